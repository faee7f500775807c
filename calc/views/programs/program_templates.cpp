/*
 * Holds the constant tables behind the editor's template and command menus. A template group is a
 * range of neighbouring templates bounded by two entries of the start table, so the order of the
 * templates matters and both tables must change together.
 */
#include "calc/views/programs/program_templates.h"

#include <cwchar>

namespace programs {

// The last number places the cursor where typing goes on. IF THEN has 15 characters and moves back
// 12, which leaves the cursor after "IF ". Changing a text means counting again.
const TProgramTemplate ProgramTemplates[ProgramTemplateCount] = {
    {L"BEGIN END", L"BEGIN\n\nEND;\n", 878, 6},
    {L"RETURN", L"RETURN;", 1254, 1},
    {L"KILL", L"KILL;", 1064, 1},
    {L"IF THEN", L"IF  THEN\n\nEND;\n", 1032, 12},
    {L"IF THEN ELSE", L"IF  THEN\n\nELSE\n\nEND;\n", 1032, 18},
    {L"CASE", L"CASE\nIF  THEN  END;\nIF  THEN  END;\nDEFAULT\nEND;\n", 896, 40},
    {L"IFERR", L"IFERR  THEN\n\nEND;\n", 1033, 12},
    {L"IFERR ELSE", L"IFERR  THEN\n\nELSE\n\nEND;\n", 1033, 18},
    {L"FOR", L"FOR  FROM  TO  DO\n\nEND;\n", 991, 20},
    {L"FOR STEP", L"FOR  FROM  TO  STEP  DO\n\nEND;\n", 991, 26},
    {L"FOR DOWN", L"FOR  FROM  DOWNTO  DO\n\nEND;\n", 991, 24},
    {L"FOR DOWN STEP", L"FOR  FROM  DOWNTO  STEP  DO\n\nEND;\n", 991, 30},
    {L"WHILE", L"WHILE  DO\n\nEND;\n", 1282, 10},
    {L"REPEAT", L"REPEAT \nUNTIL ;\n", 1460, 9},
    {L"BREAK", L"BREAK;", 891, 1},
    {L"CONTINUE", L"CONTINUE;", 918, 1},
    {L"LOCAL", L"LOCAL ;", 1084, 1},
    {L"EXPORT", L"EXPORT ;", 966, 1},
    {L"EXPORT", L"EXPORT ()\nBEGIN\n\nEND;\n", 966, 15},
    {L"VIEW", L"VIEW \"\"", 1451, 1},
    {L"KEY", L"KEY K_()", 1461, 2},
};

// Group g runs from entry g up to, but not including, entry g + 1: group 1 holds the templates 3
// to 7. This also puts the two EXPORT templates into different groups.
const uint8_t ProgramTemplateGroupStart[ProgramTemplateGroups + 1] = {0, 3, 8, 16, 18, 21};
// Changing the count stops the build here until the last start is looked at too.
static_assert(ProgramTemplateCount == 21, "the start table ends at the template count");

// title, help, category, parent category, columns, grid rows, cell width, cell height, sort mode.
const TParserChooseDefs ProgramCommandDefs[ProgramCommandDefCount] = {
    {28, 1436, 59, 0, 0, 0, 0, 0, 1},     // String
    {1031, 1438, 60, 0, 0, 0, 0, 0, 2},   // Drawing
    {1539, 1445, 63, 0, 0, 0, 0, 0, 2},   // Matrix
    {1033, 1446, 64, 0, 0, 0, 0, 0, 2},   // App Functions
    {1554, 1452, 65, 0, 0, 0, 0, 0, 2},   // Integers
    {1032, 1453, 66, 0, 0, 0, 0, 0, 2},   // I/O
    {3073, 1454, 67, 0, 0, 0, 0, 0, 2},   // More
    {1046, 1441, 61, 60, 0, 0, 0, 0, 2},  // Pixels, inside Drawing
    {1047, 1442, 62, 60, 0, 0, 0, 0, 2},  // Cartesian, inside Drawing
};

}  // namespace programs

// The program editor's menus: the templates of program structures by group, and the groups of
// the program command menu.
#pragma once

#include <cstdint>

#include "kit/menus/menu_id.h"
#include "runtime/resfile_types.h"

namespace programs {

struct TProgramTemplate {
  const wchar_t *name;  // as listed, at most 13 characters
  const wchar_t *text;  // inserted at the cursor, at most 48 characters
  uint16_t help;
  int32_t back;  // characters the cursor moves back from the end of the inserted text
};

inline constexpr long ProgramTemplateCount = 21;
inline constexpr long ProgramTemplateGroups = 5;
extern const TProgramTemplate ProgramTemplates[ProgramTemplateCount];
// The first template of each group, and the end.
extern const uint8_t ProgramTemplateGroupStart[ProgramTemplateGroups + 1];
// The header string and help of each group: Block, Branch, Loop, Variable, Function.
inline constexpr TStringID PrgmCmdHeaders[ProgramTemplateGroups] = {1041, 1030, 1027, 54, 1026};
inline constexpr THelpID PrgmCmdHeaderHelp[ProgramTemplateGroups] = {1456, 1457, 1459, 1458, 1455};

inline constexpr long ProgramCommandDefCount = 9;
extern const TParserChooseDefs ProgramCommandDefs[ProgramCommandDefCount];

}  // namespace programs

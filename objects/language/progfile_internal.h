// Parsers of the items of a program file.
#pragma once

#include "objects/language/progfile.h"

// Each parses one item after its leading word or "#" and pushes what it yields (nothing for
// pragma lines and forward declarations); *items grows by the objects pushed.
Errors ParseProgramCasSection(TParseData *pd, long *items);
Errors ParseProgramPragma(TParseData *pd);
Errors ParseProgramIcon(TParseData *pd, long *items);
Errors ParseProgramDeclaration(TParseData *pd, long *items);

// Decodes PNG data into an icon item named name and pushes it: 55 when the data is no PNG or an
// image larger than IconMaxWidth by IconMaxHeight.
Errors PushIconItem(TParseData *pd, const wchar_t *name, long nameLength, const unsigned char *png, size_t pngBytes);

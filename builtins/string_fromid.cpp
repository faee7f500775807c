// STRINGFROMID: a text of the language files, by its number in the generated table or by name.
#include "builtins/string_fromid.h"

#include "builtins/strcmd.h"
#include "runtime/resfile.h"

TZQObj *CallSTRINGFROMID(const TZQVarFuncDef *, const TZQObj **args, long) {
  const wchar_t *text;
  if (args[0]->Kind() == ZQObjString) {
    text = StringFromID(args[0]->String()->Text());
  } else {
    long long number;
    if (!args[0]->GetInteger(&number, false) || number < 0 || number >= StringFromIdCount) {
      return TZQObj::NewError(ERInvalidInput);
    }
    text = CResourceFile::StringFromID(StringFromIdTable[number], 0);
  }
  return TZQObj::NewString(text != nullptr ? text : L"", -1);
}

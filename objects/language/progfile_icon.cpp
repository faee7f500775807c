// Icons of a program file: a name and the hexadecimal digits of a PNG image.
#include <cstdlib>
#include <cwchar>

#include "objects/language/parse_names.h"
#include "objects/language/progfile_internal.h"

namespace {

// The -1 for other characters lets the caller use this both to check a digit and to convert it.
int HexValue(wchar_t c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  if (c >= L'A' && c <= L'F') return c - L'A' + 10;
  return -1;
}

}  // namespace

Errors ParseProgramIcon(TParseData *pd, long *items) {
  SkipBlanksAndComments(pd);
  Errors e = ParseIdentifier(pd, false);
  if (e != ERNone) return e;
  // Once popped, the identifier is this function's to delete on each way out. It must outlive
  // PushIconItem, which is given a pointer to its name.
  TZQObj *id = pd->PopObject();
  SkipBlanks(pd);
  const wchar_t *digits = pd->pos;
  long count = 0;
  while (digits[count] != 0 && digits[count] != pd->statementSeparator) {
    if (HexValue(digits[count]) < 0) {
      pd->pos = digits + count;
      id->Delete();
      return ERSyntax;
    }
    ++count;
  }
  // The digits must end at a statement separator and come in pairs, since two make one byte.
  if (digits[count] == 0 || count % 2 != 0) {
    pd->pos = digits + count;
    id->Delete();
    return ERSyntax;
  }
  const size_t bytes = size_t(count / 2);
  // malloc(0) may return null, which would look like a lack of memory. Empty data goes on to
  // PushIconItem, which refuses it.
  unsigned char *png = static_cast<unsigned char *>(malloc(bytes > 0 ? bytes : 1));
  if (png == nullptr) {
    id->Delete();
    return ERInsufisantMemory;
  }
  // The digits were all checked above, so HexValue cannot give -1 here: "4F" becomes 4 * 16 + 15 =
  // 79.
  for (size_t i = 0; i < bytes; ++i)
    png[i] = (unsigned char)(HexValue(digits[2 * i]) * 16 + HexValue(digits[2 * i + 1]));
  e = PushIconItem(pd, id->Idnt()->Name(), id->Idnt()->NameLength(), png, bytes);
  free(png);
  id->Delete();
  if (e != ERNone) return e;
  pd->pos = digits + count + 1;
  ++*items;
  return ERNone;
}

// The text export of a help item: every field of the authoring model on a few lines, each text
// preceded by its length, for reading and comparing help files outside.
#include <cwchar>
#include <initializer_list>

#include "runtime/resfile_author.h"

namespace {

using CItem = CResourceFile::CCompleteHelpitem;

void Number(CWideText &out, long long n) {
  wchar_t digits[24];
  swprintf(digits, sizeof digits / sizeof digits[0], L"%lld", n);
  out.Add(digits);
}

// "<length> <text>".
void Counted(CWideText &out, const wchar_t *text) {
  Number(out, text != nullptr ? long(wcslen(text)) : 0);
  out.Add(L' ');
  out.Add(text);
}

const wchar_t *FileName(const wchar_t *path) {
  const wchar_t *name = path != nullptr ? path : L"";
  for (const wchar_t *p = name; *p; ++p)
    if (*p == L'/' || *p == L'\\') name = p + 1;
  return name;
}

}  // namespace

bool CItem::CompleteExport(CWideText &out, const wchar_t *path) const {
  out.Add(L"\r\n\r\n\r\n\r\nHID ");
  Counted(out, FileName(path));
  out.Add(L' ');
  Number(out, id);
  out.Add(L' ');
  Counted(out, name);
  out.Add(L' ');
  Counted(out, recordName);
  out.Add(L' ');
  Counted(out, titleText);
  out.Add(L' ');
  Number(out, value);
  // The marks: bits 0, 1, 2, then 4 and 3.
  for (int bit : {0, 1, 2, 4, 3}) {
    out.Add(L' ');
    Number(out, (flags >> bit) & 1);
  }
  out.Add(L"\r\n");
  Number(out, childCount);
  out.Add(L' ');
  for (long c = 0; c < childCount; ++c) {
    Counted(out, ChildName(children[c]));
    out.Add(L' ');
  }
  out.Add(L"\r\n");
  Number(out, linkCount);
  out.Add(L' ');
  for (long l = 0; l < linkCount; ++l) {
    Counted(out, links[l].name);
    out.Add(L' ');
  }
  out.Add(L"\r\n");
  for (const wchar_t *text : {mainText, furtherText, examples}) {
    Counted(out, text);
    out.Add(L"\r\n");
  }
  return out.Ok();
}

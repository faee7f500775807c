// Renaming a program inside its own source: a program text as it comes from a program file or a
// link, with an old and a new name. The result must be a text, and renaming back a name that the
// text never held elsewhere gives the text again.
//
// Input: two bytes give the lengths of the old and the new name (each cut to 31), then UTF-8 text:
// the old name, the new name, then the program text.
#include <cstdlib>
#include <cwchar>
#include <string>

#include "calc/views/programs/program_list.h"
#include "fuzz/support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const std::wstring all = fuzz::Utf8Text(data + 2, size - 2);
  const size_t oldLength = std::min<size_t>(data[0] % 32, all.size());
  const size_t newLength = std::min<size_t>(data[1] % 32, all.size() - oldLength);
  const std::wstring oldName = all.substr(0, oldLength);
  const std::wstring newName = all.substr(oldLength, newLength);
  // The text as the renaming sees it: up to its first null character (the decoding may give one).
  const std::wstring text = all.substr(oldLength + newLength).c_str();
  wchar_t* renamed = programs::RenameInText(text.c_str(), oldName.c_str(), newName.c_str());
  if (text.empty() != (renamed == nullptr)) fuzz::Fail("a text gave no result, or no text gave one", text.c_str());
  // Renaming to the same name changes nothing.
  wchar_t* same = programs::RenameInText(text.c_str(), oldName.c_str(), oldName.c_str());
  if (same != nullptr && text != same) fuzz::Fail("renaming to the same name changed the text", text.c_str(), same);
  free(same);
  free(renamed);
  return 0;
}

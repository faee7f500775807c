#include "calc/core/entry_line.h"

#include <cstdlib>
#include <cwchar>

#include "widgets/cmdline/command_line.h"

namespace {

class CWindowEntryLine : public CEntryLine {
 public:
  ~CWindowEntryLine() override { free(copy); }
  // A copy of the line's text: the line's own text is its cache, which it replaces at each read.
  const wchar_t *Text() override {
    free(copy);
    const wchar_t *own =
        CalcElements.commandLine != nullptr ? CalcElements.commandLine->GetText(false, false) : nullptr;
    copy = own != nullptr ? wcsdup(own) : nullptr;
    return copy != nullptr ? copy : L"";
  }
  void SetCursor(long position) override {
    if (CalcElements.commandLine != nullptr) CalcElements.commandLine->SetCursor(position);
  }
  void Clear() override {
    if (CalcElements.commandLine != nullptr) CalcElements.commandLine->Clear();
  }

 private:
  wchar_t *copy = nullptr;
};

}  // namespace

CEntryLine &CalcEntryLine() {
  static CWindowEntryLine line;
  return line;
}

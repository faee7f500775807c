/*
 * Shows statistics results in a view with one column per analysis, and puts calculation errors in
 * a message box. A view is built from a letter and a bit mask of analyses, and its column count
 * and titles come from these. A new view deletes the one before it, and Esc closes the view and
 * wakes the editor.
 */
#include "kit/data/stat_results.h"

#include <bit>
#include <cwchar>

#include "kit/core/app_view.h"
#include "kit/data/stat_editor.h"
#include "runtime/resfile.h"
#include "ui/windows/desktop.h"
#include "ui/windows/message_box.h"

namespace {

// Esc closes the view and goes back to the data editor below it, with its soft keys.
bool BackToEditor(Cwindow *) {
  CloseResultsView();
  if (CStatEditor *editor = CStatEditor::Current()) editor->Reactivate();
  return true;
}

}  // namespace

CNColResultsView::CNColResultsView(const CPlan &plan, wchar_t letter, uint32_t mask)
    : CResultsView(plan), letter(letter), mask(mask & 0x3FF) {
  // The view opened before this one goes: one results view shows at a time.
  CNColResultsView *before = nullptr;
  // The older view is deleted after the walk, since the loop still needs its nextSibling.
  for (Cbitmap *w = Desktop != nullptr ? Desktop->firstChild : nullptr; w != nullptr; w = w->nextSibling)
    if (auto *shown = dynamic_cast<CNColResultsView *>(w); shown != nullptr && shown != this) before = shown;
  delete before;
  escHook = BackToEditor;
}

CNColResultsView::~CNColResultsView() = default;

CNColResultsView *CNColResultsView::Current() { return NewestOnDesktop<CNColResultsView>(); }

long CNColResultsView::NumDepCols() const { return std::popcount(mask); }

// Counts set bits from the lowest: mask 1010 in binary maps column 0 to 1, column 1 to 3 and
// column 2 to -1.
long CNColResultsView::AnalysisOf(long col) const {
  for (long b = 0, seen = 0; b < 10; ++b)
    if (mask >> b & 1) {
      if (seen++ == col) return b;
    }
  return -1;
}

void CNColResultsView::DepColTitle(CTextBundle &b, long col) const {
  const long analysis = AnalysisOf(col);
  if (analysis < 0) return;
  b.scaffold.Append(letter);
  // The tenth analysis, 9, is written as 0.
  b.scaffold.Append(wchar_t(L'0' + (analysis < 9 ? analysis + 1 : 0)));
}

void CloseResultsView() { delete CNColResultsView::Current(); }

void StatErrorBox(wchar_t letter, Errors code, long analysis) {
  if (Desktop == nullptr) return;
  const wchar_t *message = CResourceFile::StringFromID(ErrorMessageBaseId + code, 0);
  wchar_t text[CMessageBox::kTextSize] = {};
  // A negative analysis leaves out the prefix.
  if (analysis >= 0)
    swprintf(text, CMessageBox::kTextSize, L"%lc%ld - %ls", wint_t(letter), analysis + 1,
             message != nullptr ? message : L"");
  else
    wcsncpy(text, message != nullptr ? message : L"", CMessageBox::kTextSize - 1);
  new CMessageBox(Desktop, text, nullptr, &ErrorBitmap, nullptr, false, false, 0, 0, nullptr);
}

// A fixture for the table editor tests: the dialog fixture's desktop, soft-key bar and command
// line, and a grid of texts that records what the editor asks of it.
#pragma once

#include <cwchar>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/build_paths.h"
#include "tests/widgets/dialog_test_util.h"
#include "ui/windows/clipboard.h"
#include "widgets/table/table_edit.h"

// Qt last: its keyword macros would clash with the firmware headers.
#include <QDir>

using TCell = std::pair<long, long>;

// A function, because the plan must be complete before the base class of TGridTable is
// constructed, and an initializer list has no room for setting its fields one by one.
inline Cbitmap::CPlan TablePlan(unsigned windowFlags, long height = 219) {
  Cbitmap::CPlan plan(Cbitmap::on_desktop);
  plan.flags = windowFlags;
  plan.height = height;
  return plan;
}

// A table of rows by columns of texts, all editable unless read-only; "bad" is refused.
class TGridTable : public CTableEdit {
 public:
  TGridTable(long rows, long cols, unsigned windowFlags = 0, long fixedRows = 0, long fixedCols = 0, long colWidth = 80)
      : CTableEdit(TablePlan(windowFlags), 0, fixedRows, fixedCols, colWidth, 3),
        rows(rows),
        cols(cols),
        data(size_t(rows * cols)) {
    // Fills the cells with 1, 2, 3 and so on, row by row, so a value tells its place: with four
    // columns, 7 is cell (1, 2).
    for (long r = 0; r < rows; ++r)
      for (long c = 0; c < cols; ++c) At(r, c) = std::to_wstring(r * cols + c + 1);
  }
  // Does no range check, so row and column must lie inside the table; GetCell checks them itself.
  std::wstring& At(long r, long c) { return data[size_t(r * cols + c)]; }

  CItem* GetCell(long r, long c) const override {
    // Counted before the range check, so requests outside the table count as well.
    ++cellsAsked;
    if (r < 0 || r >= rows || c < 0 || c >= cols) return nullptr;
    return CItem::OfText(data[size_t(r * cols + c)].c_str());
  }
  long MaxRows() const override { return rows; }
  long MaxCols() const override { return cols; }
  bool CanEdit(long, long) override { return true; }
  TZQObj* VerifyTextInput(wchar_t* text, long r, long c, TStringID* error, long* errorPos) override {
    // Recorded before the text is judged, so refused cells are listed too. The list's size is also
    // the number of this call, which is compared with failAt; it is at least 1 here, so a failAt
    // of 0 never matches.
    verified.emplace_back(r, c);
    if (std::wcscmp(text, L"bad") == 0 || long(verified.size()) == failAt) {
      if (error) *error = ErrorMessageId(ERInvalidInput);
      if (errorPos) *errorPos = 1;
      return nullptr;
    }
    TZQObj* o = TZQObj::NewString(text, long(std::wcslen(text)));
    // The reference taken here goes to the caller with the object; SetCell releases it once the
    // text is stored.
    o->IncRef();
    return o;
  }
  void SetCell(long r, long c, void* value) override {
    auto* o = static_cast<TZQObj*>(value);
    // The text is copied into the table first, because the release below may destroy the object.
    At(r, c) = static_cast<TZQObj::SString*>(o)->Text();
    stored.emplace_back(r, c);
    TZQObj::Release(o);
  }
  void DelValue(long r, long c) override {
    deleted.emplace_back(r, c);
    At(r, c).clear();
  }
  // Only records the request; the texts in data stay where they are.
  void SwapRows(long a, long b) override { swaps.emplace_back(a, b); }

  // Tests may change these directly, and MaxRows and MaxCols follow at once, but data keeps its
  // size.
  long rows, cols;
  std::vector<std::wstring> data;
  std::vector<TCell> verified, stored, deleted, swaps;
  long failAt = 0;  // the call of VerifyTextInput (counted from 1) that fails
  mutable long cellsAsked = 0;
};

class TableFixture : public DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    // The search paths belong to the whole process, so the old ones are saved here and put back in
    // TearDown.
    savedPaths = QDir::searchPaths(QStringLiteral("resource"));
    QDir::setSearchPaths(QStringLiteral("resource"), {QString::fromUtf8(buildpaths::kResourceBuildDir)});
    blocks.clear();
    // GetText says through owned whether the text must be freed, and a null text is recorded as an
    // empty string. The block is freed last, and only if take hands it over, so the text is
    // finished with before its block goes.
    WindowHooks.calc.copyRecordToClipboard = [](TClipboard* block, bool take, bool) {
      bool owned = false;
      wchar_t* text = block->GetText(owned);
      blocks.push_back(text ? text : L"");
      if (owned) std::free(text);
      if (take) std::free(block);
    };
  }
  void TearDown() override {
    QDir::setSearchPaths(QStringLiteral("resource"), savedPaths);
    DialogFixture::TearDown();
  }
  // Draws the desktop as the main loop does.
  void Draw() { desktop->DoDraw(); }
  TGridTable* Open(long rows, long cols, unsigned windowFlags = 0, long fixedRows = 0, long fixedCols = 0,
                   long colWidth = 80) {
    // The draw does the first layout, which tests rely on when they read row heights or visible
    // rows. The caller owns the editor and deletes it, unless OK or modal() has ended it.
    auto* t = new TGridTable(rows, cols, windowFlags, fixedRows, fixedCols, colWidth);
    Draw();
    return t;
  }
  bool Tap(Cwindow* w, long x, long y, TMessageType type = msgTap) {
    TMouseEvent e{type, x, y, 0, 0, 0, nullptr};
    return w->MouseEvent(&e, false);
  }
  std::wstring KeyLabel(long key) {
    const wchar_t* t = bar->GetMenuItemText(key);
    return t ? t : L"";
  }
  static inline std::vector<std::wstring> blocks;
  QStringList savedPaths;
};

// The results view of the statistics apps: a read-only table of several value columns, one per
// computed analysis (the set bits of a mask, headed by a letter and the analysis' number), and a
// row per statistic with its label.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <span>

#include "kit/numview/formula_table.h"
#include "decimal/convert.h"
#include "decimal/packed.h"
#include "decimal/zqreal.h"
#include "runtime/resfile.h"
#include "ui/windows/menu.h"

class CNColResultsView : public CResultsView {
 public:
  CNColResultsView(const CPlan &plan, wchar_t letter, uint32_t mask);
  ~CNColResultsView() override;
  long NumDepCols() const override;
  void DepColTitle(CTextBundle &b, long col) const override;
  // The analysis shown in value column col (the col-th set bit of the mask), -1 past them.
  long AnalysisOf(long col) const;

  // The results view on the screen, or null; closed with the Numeric view.
  static CNColResultsView *Current();

  wchar_t letter;
  uint32_t mask;
};

// The results view's title in the statistics apps.
inline constexpr TStringID StatResultsTitle = 7681;

// The Stats soft key of a statistics app's Numeric view: its label the results view's title, its
// press the app's Show (its analyses computed and their results view opened, or the error shown).
template <void (*Show)()>
constexpr TMenuItem StatsKey() {
  return {nullptr, StatResultsTitle,
          [](const TMenuItem *, long) {
            Show();
            return true;
          },
          nullptr};
}

// A row of a results view: the statistic's place among a record's packed reals (At) and its label.
struct TStatRow {
  long place;
  TStringID label;
};

// The results view over one record per computed analysis (TRecord with At(place), an array it owns
// and frees), showing the rows it is given: a row's label, then its statistic of each analysis.
template <class TRecord, class TRow = TStatRow>
class TStatRowsView : public CNColResultsView {
 public:
  TStatRowsView(const CPlan &plan, wchar_t letter, uint32_t mask, TRecord *results, std::span<const TRow> rows)
      : CNColResultsView(plan, letter, mask), results(results) {
    Show(rows);
  }
  ~TStatRowsView() override { free(results); }

  const wchar_t *Title(CStrScaff_NC &) const override { return CResourceFile::StringFromID(StatResultsTitle, 0); }
  void DoIndepColText(CTextBundle &b, long) const override {
    if (const TRow *row = RowAt(b.x))
      if (const wchar_t *label = CResourceFile::StringFromID(row->label, 0)) b.scaffold.Paste(label);
  }
  zqreal DepColEval(long col, const CVals &vals, zqObj::CEvalAccel &) const override {
    zqreal v = ZQ_NaN;
    if (const TRow *row = RowAt(vals.x); row != nullptr && col >= 0 && col < NumDepCols())
      fUnpack(results[col].At(row->place), &v);
    return v;
  }
  // Shows other rows of the same records.
  void Show(std::span<const TRow> shown) {
    rows = shown;
    SetItemRange(0, long(rows.size()) - 1);
  }

  TRecord *results;
  std::span<const TRow> rows;

 private:
  const TRow *RowAt(const zqreal &x) const {
    long row = 0;
    return fZQToInt(&x, row) && row >= 0 && row < long(rows.size()) ? &rows[size_t(row)] : nullptr;
  }
};

// Closes the results view on the screen.
void CloseResultsView();

// The error box of a statistics computation: message 0x3400 + code, after the failing analysis'
// name (the letter and its digit) when analysis is not negative.
void StatErrorBox(wchar_t letter, Errors code, long analysis);

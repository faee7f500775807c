// The concrete numeric views: the formula table of the graphing apps (one dependent column per
// checked formula, evaluated through a formula set) and the read-only results tables of numbered
// items.
#pragma once

#include "kit/formula/dorm.h"
#include "kit/numview/unbounded.h"

class CNumView : public ABCUnboundedNumView {
 public:
  CNumView(const CPlan &plan, const CRowSource &source, const wchar_t *indepName, TStringID title);
  // Fills the formula set with the app's formulas of the mask's slots, in the independent variable.
  void Set(const CFormulaDorm::TAccess *access, uint32_t mask);

  long NumDepCols() const override { return long(dorm.Count()); }
  void DepColTitle(CTextBundle &b, long col) const override;
  void DepColDefn(CTextBundle &b) const override;
  zqreal DepColEval(long col, const CVals &vals, zqObj::CEvalAccel &accel) const override;
  bool BeginEditingBottom() override;

  static const TMenuStructure byo_num_menu, aff_num_menu;

  mutable CFormulaDorm dorm;
  const CFormulaDorm::TAccess *access = nullptr;
  TStringID titleId;

 private:
  // The values computed last, by column and packed x: a column's value depends on x alone while
  // the view is open, so scrolling one row computes only the new row. Emptied by Set.
  struct TCached {
    uint64_t x;
    long col;
    bool used;
    zqreal value;
  };
  static constexpr size_t kCacheSize = 512;
  mutable TCached cache[kCacheSize] = {};
};

class CResultsView : public ABCNumView {
 public:
  explicit CResultsView(const CPlan &plan, long fixedRowCount = 1);
  ~CResultsView() override;
  // Shows the items first .. last; the cursor goes to the first.
  void SetItemRange(int64_t first, int64_t last);
  bool CanEdit(long, long) override { return false; }
  void IndepColTitle(CTextBundle &, long) const override {}

  static const TMenuStructure res_num_menu;

  TGrating ownGrating;
  TTable ownTable;
};

class C1ColResultsView : public CResultsView {
 public:
  explicit C1ColResultsView(const CPlan &plan);
  long NumDepCols() const override { return 1; }
  void DepColTitle(CTextBundle &, long) const override {}
};

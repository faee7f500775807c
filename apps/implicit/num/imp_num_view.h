// The Implicit app's Numeric view: tables about the checked relations in X and Y, in one of the
// forms the mode word chooses. Off (and a build-your-own table) shows (x, y) rows with whether each
// relation holds there; Boundary scans the line through each row for the crossings of one
// relation's boundary (num/steppers.h); Intercepts lists each relation's crossings of an axis;
// Intersections the points where two relations both hold.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "kit/numview/xy_num_view.h"
#include "apps/implicit/implicit_app.h"
#include "apps/implicit/interval/compiled.h"
#include "apps/implicit/interval/crest.h"
#include "apps/implicit/num/steppers.h"

#include "ui/windows/menu.h"

class Cdialog;
struct TDialogDef;
struct TChoose2Container;

namespace Implicit {

// The kinds of the mode word (bits 8 and up), its selector in bits 0-7.
enum : uint32_t {
  ModeOff = 0x200,
  ModeBoundaryX = 0x400,  // + n: the n-th checked relation, rows step x
  ModeBoundaryY = 0x410,  // + n: rows step y
  ModeXIntercepts = 0x600,
  ModeYIntercepts = 0x700,
  ModeIntersections = 0x800,  // + 16 a + b: the a-th and b-th checked relations
  ModeExtremaY = 0xA00,
  ModeExtremaX = 0xB00,
  ModeInflections = 0xC00,
};
static_assert(ModeOff == NumModeOff, "the fresh app's mode word is Off");

class ABCImpNumView : public ABCXYNumView {
 public:
  // Choosing the mode of the view.
  class CAff {
   public:
    // The mode corrected for the count of checked relations: none gives Off; a Boundary selector
    // past the count gives the first relation on the same axis; an Intersections selector past the
    // count gives the first two relations, or Off with fewer than two.
    static uint32_t Valid(uint32_t mode, long checked);
    static uint32_t Valid(uint32_t mode);
    // Stores the valid mode and opens the view of its kind in place of the open one.
    static void SetTracingMode(uint32_t mode);
    // The Trace key's label: "Trace" for Off, else the checked form.
    static TStringID TraceLabel();
    static const TMenuItem mi_trace;

    // The dialog that picks the two relations of the Intersections table among the checked ones
    // (offered with three or more): OK with two different relations sets their Intersections mode,
    // the same relation twice is refused with a message and the dialog stays open.
    class CIODialog {
     public:
      // Opens the dialog on the desktop, its fields on the current pair (the first two when the
      // mode is not Intersections); null when it cannot open.
      static Cdialog *Open();
      static const TDialogDef def;
      enum : long { kFirst = 0, kSecond = 1 };
    };
  };

  ABCImpNumView(const CPlan &plan, TImplicitData &data, TGrating &grating);

  bool BYO_Active() const override { return data.numb.table.type == 1; }
  void IndepColDefn(CTextBundle &b) const override;
  void DepColDefn(CTextBundle &b) const override;
  void Reanchor(const zqreal &low, const zqreal &high) override;
  const TChooserProto<ABCNumView> *ChooserProto(long kind) const override;
  bool MoreVisibleFunc(long code, TStringID &text, THelpID &help, bool &checked) override;

  // The formula set over the checked relations, binding X and Y as the two variables when asked.
  void AddFormulas(bool withVariables);
  // The text of a dependent column: the formula's name, ": " and its definition.
  virtual void ModeColumnText(CTextBundle &b) const;
  // Bits 0-1 the count of relations behind the cursor's column, bits 2-5 the first one's slot,
  // bits 6-9 the second one's.
  virtual uint32_t ColumnFormulas() const { return 0; }
  // The view's compiled relation of formula set entry n (null when refused).
  std::unique_ptr<CCompiled> CompileEntry(uint64_t n) const;
  // Whether the table shows no data rows.
  bool TableIsEmpty() const { return MaxRows() <= fixedRows; }
  // The plot window.
  const TDRect &Window() const { return data.grdata.r; }

  // The chooser kinds beyond the framework's.
  enum : long { kChooserTrace = 3, kChooserBoundary = 4, kChooserPoi = 5 };

  TImplicitData &data;
  uint8_t defnCounter = 0;
  // The soft key the Trace chooser opened at: the follow-up choosers open there as well.
  long traceKey = 5;

 protected:
  // The soft keys: the framework's, key 4 as given (null: none), key 5 the Trace key for an
  // automatic table with a checked relation, key 6 Defn.
  void SetKeys(const TMenuItem *key4);
  // The name of formula set entry n ("V" and its digit).
  std::wstring NameOf(uint64_t n) const;
  // The name and definition of entry n: "V1: X^2+Y^2=4".
  std::wstring NameAndDefinition(uint64_t n) const;
  TMenuStructure ownMenu{};
};

// The count of checked relations.
long CheckedCount(const TImplicitData &d);
// The slot of the n-th checked relation, -1 when there is none.
long NthChecked(const TImplicitData &d, long n);
// The name of a slot: "V" and its digit (V0 for slot 9).
std::wstring SlotName(long slot);
// The checked relations by name, in slot order, as the options of a chooser or a choose field.
extern const TChoose2Container checked_options;

// A text of the app's strings with the pieces put at its marks in turn.
std::wstring TextWithMarks(TStringID id, std::initializer_list<std::wstring> pieces);
// A point as "(x, y)".
std::wstring PointText(const zqreal &x, const zqreal &y);

// The table of (x, y) rows: whether each relation holds at the row's point.
class CImpNumView_InOrOut : public ABCImpNumView {
 public:
  CImpNumView_InOrOut(const CPlan &plan, TImplicitData &data);
  bool UsesCache() const override { return false; }
  void PlaceCache() override {}
  zqreal DepColEval(long col, const CVals &vals, zqObj::CEvalAccel &accel) const override;
  void DoDepColText(CTextBundle &b, long col) const override;
};

class CAffNumView_Off : public CImpNumView_InOrOut {
 public:
  using CImpNumView_InOrOut::CImpNumView_InOrOut;
};

class CBYONumView : public CImpNumView_InOrOut {
 public:
  using CImpNumView_InOrOut::CImpNumView_InOrOut;
};

// The rows of one variable, and up to ten crossings of one relation's boundary along each row's
// line, searched cell by cell with an adaptive step.
class CAffNumView_Boundary : public ABCImpNumView {
 public:
  static constexpr long kCrossings = 10, kCacheRows = 30;
  CAffNumView_Boundary(const CPlan &plan, TImplicitData &data, bool stepsX, long formula);

  long NumIndepCols() const override { return 1; }
  long MaxCols() const override { return NumIndepCols() + 2; }
  long NumDepCols() const override { return kCrossings; }
  void IndepColTitle(CTextBundle &b, long col) const override;
  void DepColTitle(CTextBundle &b, long col) const override;
  void UpdateDataStart() override;
  void PlaceCache() override;
  void CacheScrolled(const TScrollInfo &info) override;
  void CacheCleared() override;
  void SpinAt(const TSpinInfo &info) override;
  void BottomText(CTextBundle &b) const override;
  void IndepColDefn(CTextBundle &b) const override;
  void ModeColumnText(CTextBundle &b) const override;
  uint32_t ColumnFormulas() const override;
  // The axis key: rows step the other variable, the same relation.
  static void SwapAxis();
  static const TMenuItem mi_SwapAxis;

  bool stepsX;
  long slot;  // the relation's formula slot
  std::unique_ptr<CCompiled> compiled;
  std::unique_ptr<CCrest> crest;
  CStepper stepper;
  long scanRow = kCacheRows;
  struct TSaved {
    double lower, step;
  } saved[kCacheRows] = {};

 private:
  std::wstring Header() const;
  void StartScan();
  void SetRowVariable();
  TInterval rowValue{};
  // The step and window the cache was filled for.
  zqreal seenStep{};
  TDRect seenWindow{};
};

// The tables that list the points found one after the other, row n the n-th.
class CImpNumView_Stack : public ABCImpNumView {
 public:
  static constexpr long kCacheRows = 30;
  CImpNumView_Stack(const CPlan &plan, TImplicitData &data);
  long NumIndepCols() const override { return 0; }
  long MaxRows() const override;
  void Reanchor(const zqreal &low, const zqreal &high) override;
  void UpdateDataStart() override {}
  void PlaceCache() override;
  bool CacheKeepsColMarks() const override { return true; }
  void SpinSliceDone() override;
  void ZoomByKey(bool) override;
  const TChooserProto<ABCNumView> *ChooserProto(long kind) const override;

 private:
  int64_t shownEnd = 0;
};

// The crossings of each checked relation with the x axis (or the y axis), one column each.
class CAffNumView_Intercepts : public CImpNumView_Stack {
 public:
  CAffNumView_Intercepts(const CPlan &plan, TImplicitData &data, bool xAxis);
  long NumDepCols() const override { return long(crests.size()); }
  void SpinAt(const TSpinInfo &info) override;
  void BottomText(CTextBundle &b) const override;
  void ModeColumnText(CTextBundle &b) const override;
  uint32_t ColumnFormulas() const override;

  bool xAxis;
  std::vector<std::unique_ptr<CCompiled>> compiled;
  std::vector<std::unique_ptr<CCrest>> crests;
  CStepper stepper;
  long current = 0;
  std::vector<CStepper::TSaved> saved;
};

// The points where two relations both hold, as X and Y.
class CAffNumView_Intersections : public CImpNumView_Stack {
 public:
  CAffNumView_Intersections(const CPlan &plan, TImplicitData &data, long first, long second);
  long NumDepCols() const override { return 2; }
  void DepColTitle(CTextBundle &b, long col) const override;
  void SpinAt(const TSpinInfo &info) override;
  void BottomText(CTextBundle &b) const override;
  void ModeColumnText(CTextBundle &b) const override;
  uint32_t ColumnFormulas() const override;

  long slots[2];
  std::unique_ptr<CCompiled> compiled[2];
  std::unique_ptr<CCrest> crests[2];
  CSquareStepper stepper;
  CFoundPoints found;
};

// Per checked relation the points where its x (Extrema 2560), its y (Extrema 2816) is locally
// extreme, or its inflections: an X and a Y column each, each relation with a walk and a list of
// its own.
class CAffNumView_PointsOfInterest : public CImpNumView_Stack {
 public:
  CAffNumView_PointsOfInterest(const CPlan &plan, TImplicitData &data, uint32_t mode);
  long NumDepCols() const override { return 2 * long(relations.size()); }
  void DepColTitle(CTextBundle &b, long col) const override;
  void SpinAt(const TSpinInfo &info) override;
  void BottomText(CTextBundle &b) const override;
  void ModeColumnText(CTextBundle &b) const override;
  uint32_t ColumnFormulas() const override;

  struct TRelation {
    std::unique_ptr<CCompiled> relation, condition;
    std::unique_ptr<CCrest> relationCrest, conditionCrest;
    CSquareStepper::TFrozen place{};
    CFoundPoints found;
  };
  uint32_t mode;
  std::vector<TRelation> relations;
  CSquareStepper stepper;
  long current = 0;
};

// The Numeric view's starter: a build-your-own table, or the view of the stored mode.
namespace Num {
void Start(const TView *view);
}  // namespace Num

// The Numeric Setup page: the table type and the six reals of the two gratings.
namespace NumSetup {
void Start(const TView *view);
void Exit(const TView *next);
}  // namespace NumSetup

}  // namespace Implicit

// The numeric view base: a table editor that shows one independent column of values (the x values)
// and any number of dependent columns computed from them.
//
// Rows come from an automatic table (row index i shows anchor + i * step, for indexes without end
// in both directions unless a lower bound cuts the top) or from a build-your-own table (the values
// the user typed, kept by the app as packed reals). Internal row r of the editor is table index
// firstIndex + r; the header row lies above index 0. Index sums are computed so that they never
// overflow: both unbounded ends sit at +-(2^62 - 1), far inside the 64-bit range.
#pragma once

#include <cstdint>

#include "kit/core/grapher_data.h"
#include "decimal/strscaff.h"
#include "objects/eval/zqobj.h"
#include "widgets/chooser/chooser_proto.h"
#include "widgets/table/table_edit.h"

class ABCNumView : public CTableEdit {
 public:
  // Window flag bits of the numeric views.
  static constexpr unsigned kIntegerOnly = 1u << 22;
  static constexpr unsigned kWholeRow = 1u << 23;
  static constexpr unsigned kDefnMode = 1u << 24;
  static constexpr unsigned kPaired = 1u << 26;
  static constexpr unsigned kCopyHeadings = 1u << 27;
  static constexpr unsigned kFontMores = 1u << 28;
  static constexpr unsigned kZoomable = 1u << 29;

  // Flags of SetCursor beyond the editor's own.
  static constexpr unsigned kAtTop = 0x04;
  static constexpr unsigned kCentre = 0x08;
  static constexpr unsigned kAtBottom = 0x10;
  static constexpr unsigned kFirstColumn = 0x20;
  static constexpr unsigned kReanchor = 0x40;

  // The table index of the top row of a table unbounded above: -(2^62 - 1).
  static constexpr int64_t kUnboundedFirst = -((int64_t(1) << 62) - 1);
  static constexpr int64_t kUnboundedCount = INT64_MAX;

  struct CRowSource {
    TGrating *grating;
    TTable *table;
  };

  // The values of one row: x (and y with two independent columns), the dependent value and the
  // row's table index. Missing values are the past-the-end marker.
  struct CVals {
    zqreal x, y, dep;
    uint64_t index;
  };
  // A not-a-number distinct from the plain one: kind 0, exponent 1.
  static constexpr zqreal PastTheEnd = {0, 0, 0, 1, 0};
  static bool IsPastTheEnd(const zqreal &v) { return v.kind == 0 && v.exp == 1 && v.mant == 0; }

  static constexpr long kTextCapacity = 69;
  enum TAmbition : uint8_t { kForCell = 0, kForBottom = 2, kForBottomEdit = 5, kForCopy = 7 };
  enum : uint8_t { kPurposeBottom = 1, kPurposeUnlimited = 2, kPurposeQuote = 4 };

  // One text request: the row's values and a scaffold over the caller's 70-character buffer.
  struct CTextBundle : CVals {
    CTextBundle(wchar_t *buffer, uint8_t purpose, long width, unsigned font);
    // Appends the display text of a real, fitted to the width left; nothing for past-the-end.
    const wchar_t *WithAppendedStrung(const zqreal &value);
    CStrScaff_NC scaffold;
    uint8_t purpose;
    long width;  // pixels; LONG_MAX when unlimited
    unsigned font;
    wchar_t *quoteLimit;
    bool useCellText = false;        // set by BottomText to show the cell's own text
    const Cbitmap *ruler = nullptr;  // measures the texts against the width; null: by characters
  };

  // The area a copy takes: data rows and columns, and the header columns included (first > last
  // when none).
  struct CNClipboardArea : CClipboardArea {
    CNClipboardArea(const ABCNumView *view);
    bool Contains(long row, long col) const override;
    bool ToTable(long &row, long &col) const override;
    long RowCount() const override;
    long headerLeft, headerRight;
    const ABCNumView *view;
  };

  ABCNumView(const CPlan &plan, const CRowSource &source, const wchar_t *indepName, TStringID indepDefnId,
             long fixedRowCount = 1);
  ~ABCNumView() override;

  // ---- The model --------------------------------------------------------------------------------
  virtual void SetRowSource(const CRowSource &source);
  virtual bool HasATitlebar() const { return true; }
  // The title bar's text: the standard title of an app's Numeric view, with the app's name.
  virtual const wchar_t *Title(CStrScaff_NC &out) const;
  virtual bool Allows(const zqreal &value) const;
  virtual long NumIndepCols() const { return 1; }
  virtual void IndepColTitle(CTextBundle &b, long col) const;
  virtual void DoIndepColText(CTextBundle &b, long col) const;
  virtual void IndepColDefn(CTextBundle &b) const;
  virtual long BYO_ValuesPerRow() const { return 1; }
  // False (with nothing changed) when the table cannot grow.
  virtual bool BYO_InsertRow(uint64_t index);
  virtual void BYO_SwapRows(uint64_t a, uint64_t b);
  virtual bool BYO_DeleteRow(uint64_t index);
  virtual bool BYO_SetCell(uint64_t index, uint64_t col, const zqreal &value);
  virtual void BYO_Sort(bool ascending);
  // The rows changed: the app that owns the table saves them with its data.
  static void BYO_Changed();
  virtual long NumDepCols() const = 0;
  virtual void DepColTitle(CTextBundle &b, long col) const = 0;
  virtual void DoDepColText(CTextBundle &b, long col) const;
  virtual void DepColDefn(CTextBundle &b) const {}
  virtual zqreal DepColEval(long col, const CVals &vals, zqObj::CEvalAccel &accel) const = 0;
  virtual void BottomText(CTextBundle &b) const { b.useCellText = true; }
  virtual bool BeginEditingBottom() { return false; }
  virtual void Reanchor(const zqreal &low, const zqreal &high);
  virtual bool DepColsInRange(int64_t index, long col) const { return true; }
  virtual long DepColsInRow(int64_t index) const { return NumDepCols(); }
  virtual void Aff_Set(const zqreal &value, unsigned setFlags);
  virtual void UpdateDataStart();
  virtual void ChangedAnchorOrStep() {}
  virtual zqreal Aff_RowValue(int64_t index, long col) const;
  virtual void Aff_Goto();

  void Reanchor();
  void SetAnchorAndStep(const zqreal &anchor, const zqreal &step);
  unsigned DefaultFreshPosition() const { return lowerBound.kind == ZQKindNInf ? kCentre : 0; }
  bool IsBYO() const { return table != nullptr && table->type == 1; }
  // Stored build-your-own rows.
  uint64_t BYO_Rows() const;
  int64_t FloatingT2A() const { return kUnboundedFirst; }
  // The table index of an internal row.
  int64_t IndexOf(long row) const { return firstIndex + row; }
  // The internal row of a table index (the caller keeps it within the rows).
  long RowOf(int64_t index) const { return long(uint64_t(index) - uint64_t(firstIndex)); }
  // The text of internal cell (row, col) for a purpose into buffer (kTextCapacity + 1), or null
  // for an empty cell.
  const wchar_t *TextFor(long row, long col, TAmbition ambition, long width, wchar_t *buffer) const;
  // A cell's text is drawn within the cell less these margins.
  static constexpr long kCellMarginLeft = 2, kCellMarginRight = 3;
  // The text a cell of width w shows, fitted to the room it is drawn in, or null for none.
  const wchar_t *CellText(long row, long col, long w, wchar_t *buffer) const {
    return TextFor(row, col, kForCell, w - kCellMarginLeft - kCellMarginRight, buffer);
  }
  // The evaluated value of a dependent column for the values, x itself when x is not a number.
  zqreal Eval(long col, const CVals &vals, zqObj::CEvalAccel &accel) const;
  void SetFontSize(long font);
  bool SortAvailable() const { return IsBYO() && table->count > uint64_t(BYO_ValuesPerRow()); }
  // The soft-key menu the view overlays on the editor's.
  const TMenuStructure *menu = nullptr;
  void InstallMenu();

  // ---- The editor's questions -----------------------------------------------------------------
  void PostConstruction() override;
  bool Draw() override;
  CItem *GetCell(long row, long col) const override;
  long MaxRows() const override;
  long MaxCols() const override { return NumIndepCols() + NumDepCols(); }
  unsigned BlockedShiftAlphaDirectionMove() override;
  bool CanEdit(long row, long col) override;
  TZQObj *VerifyTextInput(wchar_t *text, long row, long col, TStringID *error, long *errorPos) override;
  void SetCell(long row, long col, void *value) override;
  void DelValue(long row, long col) override;
  void Reset() override;
  void DeleteRows(long row) override;
  void InsertRows(long row) override;
  void SwapRows(long a, long b) override;
  void MoveCursorAfterTextEntry() override;
  bool ValidateUserRefGoTo(long kind, const zqreal *value, long &out, bool exact) override;
  void InternalRowColToUserRowCol(long kind, long index, zqreal *out) override;
  long GetColWidthOrNb() const override;
  long CalcFixedColsWidth() const override;
  long SuggMaxColWidth() const override;
  bool DoSetCursor(long row, long col, unsigned f) override;
  void DeferSetCursor(long row, long col, unsigned f) override;
  void CanMoveCursor(long &row, long &col, bool &collapse) override;
  bool SnapTablePosition(long &row, long &col) const override;
  bool IsInCursor(long row, long col) const override;
  bool IsInCurrSelection(long row, long col) const override;
  long ColLeftFrom(long col) const override;
  long ColRightFrom(long col) const override;
  unsigned LeftRight(void *data, long key) override;
  void JumpLeft() override;
  void JumpRight() override;
  CClipboardArea *GetClipboardArea() override;
  wchar_t *GetCellClipboardText(long row, long col, bool &owned) const override;
  wchar_t *GetBottomText(bool forEdit, bool &owned) override;
  void DrawBottomContents(long x, long y, long width) override;
  void DrawCell(CItem *item, long row, long col, long x, long y, long w, long h, long hiddenLeft, long hiddenTop,
                long visibleW, long visibleH) override;
  CCellPresentation PresentationFor(const CItem *item, long row, long col) const override;
  bool MoreVisibleFunc(long code, TStringID &text, THelpID &help, bool &checked) override;
  void MoreClickFunc(long code) override;
  bool DelClicked() override;
  bool DelVisibleFunc(long code, TStringID &text, THelpID &help) override;
  void DelClickFunc(long code) override;

  // ---- The choosers: their kinds are the menu ids of their trees ----------------------------
  enum : long { kChooserZoom = 1, kChooserSort = 2 };
  // The prototype of a chooser kind, or null when the view has none.
  virtual const TChooserProto<ABCNumView> *ChooserProto(long kind) const;
  // Opens chooser kind of the numeric view holding the keys at a soft key; the warning when there
  // is none.
  static void ShowChooser(long kind, long key);
  bool Sort_IsAvailable(long) { return SortAvailable(); }
  void Sort_OK(long item);
  // The sort chooser's title: string 7267 with the cursor column's heading at its mark, into a
  // buffer of room characters.
  void SortTitle(wchar_t *out, long room) const;
  static const TChoose2Container sort_chooser;
  static const TChooserProto<ABCNumView> sort_cp;

  static const TEasyChooser DefaultMores;
  // The default More menu with one entry more: code (10 x group + item) labelled text.
  static TEasyChooser DefaultMoresWith(long code, TStringID text);
  static const TEasyChooser DefaultDels;
  static const TMenuItem mi_aff_goto, mi_sort, mi_defn;
  // The numeric view that holds the keys, or null.
  static ABCNumView *FromKeyTarget();
  // The top-most numeric view among the desktop's windows (the one under an open chooser), or
  // null.
  static ABCNumView *OnDesktop();

  // ---- Fields -------------------------------------------------------------------------------------
  int64_t firstIndex = -1;
  int64_t rowCount = kUnboundedCount;
  zqreal anchor = ZQ_0;
  TGrating *grating = nullptr;
  TTable *table = nullptr;
  wchar_t indepVar = L'X';
  TStringID indepDefnId;
  zqreal lowerBound = ZQ_NInf;

 protected:
  // The dependent column of an internal column, -1 for an independent one.
  long DepOf(long col) const { return col >= NumIndepCols() ? col - NumIndepCols() : -1; }
  // The first and last column of the pair holding a dependent column in paired mode.
  long PairStart(long col) const;
  long PairEnd(long col) const;
  bool HasDataRows() const { return MaxRows() > fixedRows; }
  void UnquotedTextFor(CTextBundle &b, long row, long col) const;
  void RowValues(CTextBundle &b, int64_t index) const;
  // Moves the visible rows so that the cursor row is at the top, centred or at the bottom.
  void PlaceCursorLine(unsigned f, long screenLine);
  long VisibleDataRows() const;
};

// The chooser prototypes of the numeric views: the owner is the numeric view under the chooser.
template <>
const TChooserProto<ABCNumView> *ChooserProtoFor<ABCNumView>(long menuId, ABCNumView *&owner);

// Converts a real to a signed 64-bit integer: -inf and NaN give the smallest value, +inf the
// largest, a finite value is truncated toward zero and saturates.
int64_t SaturatingInt64(const zqreal &value);
// A freshly rounded real: a op b rounded to user precision.
zqreal NumAdd(const zqreal &a, const zqreal &b);
zqreal NumMul(const zqreal &a, const zqreal &b);
zqreal NumDiv(const zqreal &a, const zqreal &b);
zqreal NumSub(const zqreal &a, const zqreal &b);
zqreal NumOfIndex(int64_t index);

// The numeric view of relations and functions of two variables: two independent columns, x and y,
// each with its own grating, and dependent columns whose values may cost a search each. Dependent
// cells are never computed while drawing: a cache holds a window of rows by columns of results,
// and a 1 ms timer (the spinner) fills it cell by cell through SpinAt, in slices of about 20 ms,
// showing a turning glyph in the cell being computed and "…" in the cells still to come. Scrolling
// keeps the rows still inside the window; any change of the inputs clears it.
#pragma once

#include <cstdint>
#include <vector>

#include "kit/numview/formula_table.h"

class ABCXYNumView : public CNumView {
 public:
  // The cell being computed: its table index, its dependent column, its row within the window.
  struct TSpinInfo {
    int64_t index;
    long col;
    long row;
  };
  // A scroll of the window: the first kept row before and after the move, the number of kept rows,
  // the first new row and the number of new rows, and the spinner's row before the move.
  struct TScrollInfo {
    uint8_t keptFrom, keptTo, kept, firstNew, newCount, spinnerRow;
  };

  class CCache {
   public:
    // The three markers a cell may hold instead of a packed real.
    static constexpr uint64_t PZQ_NotYet = 0x4000000000000002ull;
    static constexpr uint64_t PZQ_Blank = 0x4000000000000001ull;
    static constexpr uint64_t PZQ_NoValue = 0x4000000000000003ull;
    // The mode bits: the glyph's phase, the spinner walking down the columns, following the view.
    static constexpr uint8_t kPhase = 3, kColumnOrder = 4, kFollowView = 8;
    // The string shown for a cell without a value.
    static constexpr TStringID kStrNoValue = 13367;
    // The least time between two turns of the glyph, and the length of one slice of computing.
    static constexpr uint32_t kTurnMs = 300, kSliceMs = 21;

    explicit CCache(ABCXYNumView *view) : view(view) {}
    ~CCache() { EnableSpinning(false); }
    CCache(const CCache &) = delete;
    CCache &operator=(const CCache &) = delete;

    // Places the window over rows first .. first + wanted - 1 (at most up to limit) with the
    // columns; rows still inside are kept unless force.
    void SetPlace(int64_t first, long wanted, int64_t limit, long columns, bool force);
    void Clear();
    void ClearRow(int64_t index);
    // Stores one result, or two in adjacent columns, when the cell lies in the window.
    void SetTo(int64_t index, long col, const zqreal &value);
    void SetTo(int64_t index, long col, const zqreal &value, const zqreal &value2);
    // Stores a raw cell (a packed real or a marker).
    void SetRaw(int64_t index, long col, uint64_t raw);
    void JustSet(long row, long col, long count);
    void BlankRestOfCols(int64_t index, long col, long count);
    void BlankRestOfRow(int64_t index, long col);
    // The cell of a table index and column: false outside the window.
    bool Cell(int64_t index, long col, uint64_t &out) const;
    // The glyph when (index, col) is the spinner's cell, else null.
    const wchar_t *SpinnerText(int64_t index, long col) const;
    // The text of a marker cell appended to the bundle; false for a result.
    bool SpecialText(int64_t index, long col, CTextBundle &b) const;
    int64_t InterestingRowsEnd(long col) const;
    void EnableSpinning(bool on);
    void RestartSpinning(long row, long col, bool start);
    bool Active() const { return spinRow < rows; }
    // Whether the visible part of the window is known.
    bool Visible() const { return visible[2] > visible[0] && visible[3] > visible[1]; }
    void MoveSpinnerBackIntoView();
    void AdvanceSpinner() { AdvanceSpinnerWithin(rows, columns); }
    void AdvanceSpinnerWithin();
    void AdvanceSpinnerWithin(long rowLimit, long colLimit);
    // One slice of computing; false when nothing is left.
    bool Spin();
    void TurnSpinner();
    static unsigned SpinCB(long timer, Cwindow *window);
    void CalcRightEnds();
    void DrawCells(long row, long col, long rowCount, long colCount);

    long rows = 0, columns = 0;
    long spinRow = 0, spinCol = 0;
    uint8_t mode = 0;
    long visible[4] = {};  // first column, first row, column end, row end
    long timer = 0;
    uint32_t lastTurn = 0;
    int64_t firstIndex = 0;
    std::vector<uint64_t> cells;
    std::vector<uint8_t> colMarks;  // columns + 1 entries when kept
    std::vector<uint8_t> rowEnds;   // rows + 1 entries when kept
    uint8_t widestEnd = 0;

   private:
    uint64_t &At(long row, long col) { return cells[size_t(row * columns + col)]; }
    uint64_t At(long row, long col) const { return cells[size_t(row * columns + col)]; }
    void RebuildMarks();
    void StartTimerIfWorkLeft();
    bool Walk(long &row, long &col, long r0, long c0, long r1, long c1) const;

    ABCXYNumView *view;
  };

  ABCXYNumView(const CPlan &plan, const CRowSource &source, TGrating &x, TGrating &y);
  ~ABCXYNumView() override;

  // ---- Added slots ----------------------------------------------------------------------------
  virtual void CacheScrolled(const TScrollInfo &) {}
  virtual void SpinAt(const TSpinInfo &) {}
  virtual bool BYO_Active() const = 0;
  virtual void IndepAxisTitle(bool y, CStrScaff_NC &out) const;
  virtual void CacheCleared() {}
  virtual bool UsesCache() const { return true; }
  virtual void SpinSliceDone() {}
  virtual bool CacheKeepsColMarks() const { return false; }
  virtual bool CacheKeepsRowEnds() const { return false; }
  virtual bool CacheTracksRightEnds() const { return false; }
  virtual void PlaceCache() = 0;

  // ---- Overrides ------------------------------------------------------------------------------
  bool Draw() override;
  long NumIndepCols() const override { return 2; }
  void IndepColTitle(CTextBundle &b, long col) const override;
  long BYO_ValuesPerRow() const override { return 2; }
  bool BYO_InsertRow(uint64_t index) override;
  bool BYO_DeleteRow(uint64_t index) override;
  bool BYO_SetCell(uint64_t index, uint64_t col, const zqreal &value) override;
  void BYO_SwapRows(uint64_t a, uint64_t b) override;
  void BYO_Sort(bool ascending) override;
  zqreal DepColEval(long col, const CVals &vals, zqObj::CEvalAccel &accel) const override;
  void DoDepColText(CTextBundle &b, long col) const override;
  void Aff_Set(const zqreal &value, unsigned setFlags) override;
  void UpdateDataStart() override;
  void ChangedAnchorOrStep() override;
  zqreal Aff_RowValue(int64_t index, long col) const override;
  const TChooserProto<ABCNumView> *ChooserProto(long kind) const override;
  void Aff_Goto() override;
  void ZoomByKey(bool) override;

  // Losing the focus stops the spinner; gaining it restarts it when work is left.
  void FocusChange(bool focused);
  bool HasFocus() const;
  // Clears the cache and tells the subclass.
  void ClearCache();

  // The zoom of x, y or both: the types of the chooser's entries beyond the one-variable ones.
  enum ZoomXYType : long { ZoomXIn = 6, ZoomYIn = 7, ZoomXOut = 8, ZoomYOut = 9 };
  void PerformZoomXY(long type);
  // The zoom chooser's entries: nine, ten with undo available; the zoom type of entry i.
  long NumZoomXYItems() const;
  long ZoomXYItem(long i) const;
  void ZoomXY_OK(long item) { PerformZoomXY(ZoomXYItem(item)); }
  // The Go To dialog's OK: x and y become the starts of the rows.
  void GotoXY(const zqreal &x, const zqreal &y);

  static const TChoose2Container zoomXY_chooser;
  static const TChooserProto<ABCNumView> zoomXY_cp;

  TGrating *xGrating;
  TGrating *yGrating;
  zqreal yAnchor;
  CCache cache;

 private:
  void SetStarts(const zqreal &x, const zqreal &y);
  bool focusing = false;  // true while the view takes the focus
};

// The Geometry app's Symbolic and Numeric views: one list window of rows with a check box, a
// colour swatch, a name and a second column, scrolled, selected, tapped, dragged, reordered and
// edited in place through the calculator's command line; the Symbolic view lists the
// construction's instructions, the Numeric view its numeric entries.
#pragma once

#include <cstdint>
#include <string>

#include "apps/geometry/geometry_data.h"
#include "runtime/resfile_types.h"
#include "ui/windows/window.h"

struct TView;

// The 20 colours of the colour keys and the colour chooser: entry 0 the automatic colour.
inline constexpr long GeoPaletteCount = 20;
extern const uint32_t GeoPalette[GeoPaletteCount];
// The entry of a colour: 0 for the automatic one, else the nearest of entries 1 to 19.
long GeoPaletteIndex(uint32_t color);

class CGeoView : public Cwindow {
 public:
  // What a row shows: the name column, the second column, the detail strip's text, the check box
  // and the colour.
  struct TRowRecord {
    std::wstring first, second, third;
    bool checked = false;
    uint32_t color = GeoNoColor;
  };
  // The check operations of CheckRow.
  enum TCheck : long { CheckToggle = 0, CheckSet = 1, CheckClear = 2 };
  // The columns of a row.
  enum TColumn : long { ColumnCheck = 0, ColumnColor = 1, ColumnName = 2, ColumnSecond = 3 };

  static constexpr long TitleHeight = 20, RowHeight = 26, DetailHeight = 26;
  static constexpr long ListMargin = TitleHeight + DetailHeight;

  CGeoView(Cbitmap *parent, long x, long y, long width, long height, TGeometry *app, TGeometry::TNumViewData *state,
           TStringID title);
  ~CGeoView() override;

  bool Draw() override;
  bool MouseEvent(TMouseEvent *event, bool captured) override;
  bool KeyEvent(TKeyEvent *event) override;
  bool TextEvent(TTextEvent *event) override;
  bool GetTestSystemText(wchar_t *&buffer, long &length, long &capacity, long arg) override;
  void DrawIndicClockTitle() override;

  // The rows the subclass supplies.
  virtual long RowCount() const = 0;
  virtual bool HasDefinitionColumn() const = 0;
  // Width of the name column in 1/128 of the width less 46 pixels.
  virtual long NameColumnShare() const = 0;
  virtual void GetRowRecord(long row, TRowRecord &record) const = 0;
  virtual void MoveRow(long from, long to) = 0;
  virtual void CheckRow(long row, long operation) = 0;
  virtual uint32_t *RowColor(long row) = 0;
  // Commits the text of an edit of column (0 the name, 1 the second column) into row, as a new
  // row there when inserting or on the new-entry row; 0, or the id of the message to show with
  // errorAt the position of the error.
  virtual TStringID CommitEdit(const wchar_t *text, long column, bool insert, long row, long &errorAt) = 0;
  virtual void DeleteRow(long row) = 0;
  // The text an edit of column (1 the definition, else the name) starts with.
  virtual std::wstring GetEditText(long row, long column) const = 0;
  virtual void WriteTestText(std::wstring &out) const = 0;
  // The command groups the view's command menu offers: the first, and how many at the end are
  // left out.
  virtual void CommandMenuRange(long &first, long &omitted) const = 0;

  // A state clamped for a list of count rows in a window height pixels high.
  static void ValidateVD(TGeometry::TNumViewData &state, long height, long count);
  void SetSelectedItem(long row);
  void ChooseColor();
  void Edit();
  void New();
  void Insert();
  // The command line's OK: the edit committed, or its error shown with the line kept open.
  void CommitLine();
  void EndEdit();
  bool Editing() const { return editing; }
  // The soft keys for the selected row and column.
  void UpdateMenu();
  // The geometry command menu with the view's groups; a command chosen is typed into the view.
  void OpenCommandMenu();
  // The construction changed: the app is marked for saving and the views draw again.
  void Changed();

  TGeometry *app;
  TGeometry::TNumViewData *state;

 protected:
  // Opens the command line for the target row with text (empty for a new row).
  void OpenLine(const std::wstring &text);
  bool OnNewEntryRow() const { return state->row >= RowCount(); }
  long LastColumn() const { return HasDefinitionColumn() ? ColumnSecond : ColumnName; }
  long ListHeight() const { return height - ListMargin; }
  long NameCellWidth() const { return (width - 46) * NameColumnShare() / 128; }
  // The row a window y falls in, limited to 0 to the count.
  long RowAt(long y) const;
  // Set while the command line edits a Num entry's name.
  bool editingName = false;
  bool editing = false;
  // Set while a new row is entered; the row the edit goes to.
  bool newRow = true;
  long targetRow = 0;

 private:
  void DrawRow(long row, long y, const TRowRecord &record, bool selected);
  void ScrollBy(long dy);
  void StepColor(long step);

  TStringID title;
  bool moving = false;
  // The drag direction of the gesture: 0 undecided, 1 horizontal, 2 vertical; the total of the
  // last drag step and the y where a held row was taken.
  long dragDirection = 0;
  long dragTotalY = 0;
  long holdY = 0;
};

class CGeoSymb : public CGeoView {
 public:
  CGeoSymb(Cbitmap *parent, long x, long y, long width, long height, TGeometry *app);

  long RowCount() const override { return app->Count(); }
  bool HasDefinitionColumn() const override { return true; }
  long NameColumnShare() const override { return 20; }
  void GetRowRecord(long row, TRowRecord &record) const override;
  void MoveRow(long from, long to) override;
  void CheckRow(long row, long operation) override;
  uint32_t *RowColor(long row) override { return &app->GeoData[row]->color; }
  TStringID CommitEdit(const wchar_t *text, long column, bool insert, long row, long &errorAt) override;
  void DeleteRow(long row) override;
  std::wstring GetEditText(long row, long column) const override;
  void WriteTestText(std::wstring &out) const override;
  void CommandMenuRange(long &first, long &omitted) const override {
    first = 1;
    omitted = 3;
  }

  // The view-table entries.
  static void Start(const TView *view);
  static void Exit(const TView *next);
};

class CGeoNum2 : public CGeoView {
 public:
  CGeoNum2(Cbitmap *parent, long x, long y, long width, long height, TGeometry *app);

  long RowCount() const override { return app->NumCount(); }
  bool HasDefinitionColumn() const override { return false; }
  long NameColumnShare() const override { return 50; }
  void GetRowRecord(long row, TRowRecord &record) const override;
  void MoveRow(long from, long to) override;
  void CheckRow(long row, long operation) override;
  uint32_t *RowColor(long row) override { return &app->NumData[row]->color; }
  TStringID CommitEdit(const wchar_t *text, long column, bool insert, long row, long &errorAt) override;
  void DeleteRow(long row) override;
  std::wstring GetEditText(long row, long column) const override;
  void WriteTestText(std::wstring &out) const override;
  void CommandMenuRange(long &first, long &omitted) const override {
    first = 7;
    omitted = 0;
  }

  // The entry's name edited on the command line (an existing row), and its commit.
  void NameClick();
  void MenuOKClick();

  static void Start(const TView *view);
  static void Exit(const TView *next);
};

// The string ids of the messages the views show.
inline constexpr TStringID GeoMessageBadDefinition = 0x2402;
inline constexpr TStringID GeoMessageNameUsed = 53;

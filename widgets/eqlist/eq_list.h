// The equation list: a static list definition shown as a scrolling list of entries (F1 to F9 and F0
// of a graphing app, say), each a line of cells: a check box, a label naming the formula, the
// formula, a colour. One cell is current; soft keys edit, check, show and evaluate it. Formulas are
// edited on the command line, choices stepped or picked. The list keeps no data of its own: every
// value goes through the definition's callbacks, which belong to the app that owns the list.
#pragma once

#include <cstdint>
#include <vector>

#include "runtime/resfile_types.h"
#include "ui/windows/menu.h"
#include "ui/windows/window.h"

struct TZQObj;
struct CStrScaff_NC;
class CEQList;
class CChoose2;

struct TEQListItem {
  enum TKind : uint8_t { Label = 0, Formula = 1, Check = 2, Choice = 3, Dynamic = 4 };

  uint8_t kind;
  uint8_t focusable;  // 1: the cell can be current
  uint8_t weight;     // share of the free width; 0: the check mark's fixed width
  uint8_t order;      // left-to-right position in its line
  TStringID labelId;  // label text when labelText is null
  // The label's text written into buf (room characters); the text shown.
  const wchar_t *(*labelText)(long entry, long item, wchar_t *buf, long room);
  // Soft keys 2 and 3 while the cell is current (first two) and while it is edited (all four:
  // the last two on soft keys 0 and 1); null entries leave the key empty.
  const TMenuItem *const *menus;
  // Formula: its text (edit or display form), null when empty.
  const wchar_t *(*formulaText)(long entry, long item, bool edit);
  // Check box: whether checked.
  bool (*checked)(long entry, long item);
  // Choice: its current value as text into buf.
  const wchar_t *(*choiceText)(long entry, long item, wchar_t *buf, long room);
  // Dynamic: the item to use.
  const TEQListItem *(*dynamic)(long entry, long item);
  // Formula: stores the object (null clears); whether accepted. A refusal may tell the user why
  // in a message box of its own; the list adds its "Invalid input" only when it did not.
  bool (*setFormula)(long entry, long item, TZQObj *object);
  // Choice: sets the value of the given index (or a colour with bit 31 set).
  void (*setChoice)(long entry, long item, long value);
  // Formula: reset to its default.
  void (*resetFormula)(long entry, long item);
  // Choice: the index of the current value, and the number of values.
  long (*currentChoice)(long entry, long item);
  long choiceCount;
  // Choice: reset to the default.
  void (*resetChoice)(long entry, long item);
  // Choice used as a colour: the colour shown in the cell (0xRRGGBB).
  unsigned (*colourOf)(long entry, long item);
  // Choice: the colours of a colour grid (choiceCount of them), null for other choices.
  const uint32_t *choiceColours;
  // Choice: opens the cell's own chooser under it (the Choose key and a tap on the current cell),
  // which sets the choice; null steps the value or drops the colour grid.
  CChoose2 *(*dropDown)(CEQList *list, long entry, long item);
  // Choice: draws the current value inside the cell's box (a mark of a grid of marks); null writes
  // choiceText.
  void (*drawChoice)(long entry, long item, Cbitmap &target, long x, long y, long width, long height);
};

struct TEQList {
  TStringID title;
  // Optional: the title written into out from the title string (replaces the string).
  const wchar_t *(*titleBuilder)(CEQList *list, TStringID title, CStrScaff_NC &out, const TEQList *def);
  THelpID helpId;
  uint8_t entryCount;
  uint8_t itemsPerLine;
  uint8_t linesPerEntry;
  void (*toggleCheck)(long entry, long item);
  bool (*canCheck)(long entry, long item);
  void (*show)(long entry, long item);
  void (*eval)(long entry, long item);
  bool (*exitCallback)(CEQList *list, bool ok);
  // itemsPerLine x linesPerEntry cells: cell c of line l at c + l x itemsPerLine; null = empty.
  const TEQListItem *const *items;
  uint8_t (*isEnabled)(long entry, long item);

  CEQList *NewOnDesktop(bool keepFocusOwner) const;
  const TEQListItem *GetEqListItem(long entry, long item) const;
};

class CEQList : public Cwindow {
 public:
  enum TDirection { Up = 0, Down = 1, Right = 2, Left = 3 };
  static constexpr long kTitleHeight = 20;
  static constexpr long kScrollBarWidth = 5;

  CEQList(const CPlan &plan, const TEQList *def, bool keepFocusOwner);
  ~CEQList() override;

  const TEQList *Definition() const { return def; }
  long CurrentEntry() const { return entry; }
  long CurrentItem() const { return item; }
  long ScrollOffset() const { return offset; }
  bool NeedsScrollBar() const { return scrollBar; }
  // The cell's rectangle, laid out (x, width) per line.
  long CellX(long e, long i) const { return cellX[CellIndex(e, i)]; }
  long CellWidth(long e, long i) const { return cellW[CellIndex(e, i)]; }
  bool CellEnabled(long e, long i) const { return enabled[CellIndex(e, i)] != 0; }
  long LineHeight(long line) const { return lineHeights[line]; }
  long GetLineY(long line) const;

  void CalcHeightsAndWidths();
  bool SetCurrent(long e, long i, TDirection direction);
  void MoveTo(long e, long i);
  void SetTopLine();
  void JumpToTop();
  void JumpToBottom();
  void JumpOneGroup(long step);
  void ChoosePlus(long step);
  void ResetSelected();
  void ResetAll();
  void UpdateMenu();
  // entry x 256 + item at a point of the window, or -1.
  long GetItemAt(long x, long y) const;
  long FindNextLineItem(long line, long after) const;

  // The soft-key actions.
  void Edit();
  void Check();
  void Show();
  void Eval();
  // Copies the current formula's or choice's text to the clipboard; false (with the warning) when
  // there is nothing to copy.
  bool CopyCurrent() const;
  // Confirms the command line's entry into the current formula; false when refused.
  bool AcceptEntry();
  void EndEdit();
  bool Editing() const { return savedHeight != 0; }

  bool Draw() override;
  bool KeyEvent(TKeyEvent *event) override;
  bool TextEvent(TTextEvent *event) override;
  bool MouseEvent(TMouseEvent *event, bool captured) override;
  bool ToCommandLine(TTextEvent *event) override;
  bool EscCancel(Cwindow *window) override;
  void BackingStorePass(const CBackingStore::CParcel &parcel) override;
  THelpID GetHelpID() override;
  unsigned GetMenuBackground() override;
  bool GetTestSystemText(wchar_t *&buffer, long &length, long &capacity, long arg) override;

  // A colour cell's grid dropped down under the cell: the item's colours, then the complex colour
  // picker; null when the cell has no colours.
  static CChoose2 *ChooseColour(CEQList *list, long entry, long item);
  // The bottom of a cell's line on the window, as last laid out.
  long CellBottom(long e, long i) const;

  // The label text of a cell with U+25C7 replaced by the entry's digit ((entry + 1) mod 10).
  static const wchar_t *LabelOf(const TEQListItem *it, long e, long i, wchar_t *buf, long room);

 private:
  long CellIndex(long e, long i) const { return e * def->itemsPerLine * def->linesPerEntry + i; }
  long ItemsPerEntry() const { return long(def->itemsPerLine) * def->linesPerEntry; }
  bool Focusable(long e, long i) const;
  const TEQListItem *CurrentCell() const { return def->GetEqListItem(entry, item); }
  // The default Eval: the formula's definitions expanded, its own name left alone; whether stored.
  bool EvalFormula(const TEQListItem *it);
  void DrawCell(const TEQListItem *it, long e, long i, long x, long y, long w, long h);

  const TEQList *def;
  long entry = 0, item = 0;
  long offset = 0;
  long totalHeight = 0;
  long savedHeight = 0;
  long checkWidth = 0;
  bool scrollBar = false;
  std::vector<long> lineHeights;
  std::vector<uint8_t> enabled;
  std::vector<long> cellX, cellW;
  Cwindow *previousTarget = nullptr;
};

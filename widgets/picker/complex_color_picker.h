// The complex colour picker: a small centred window with a palette of hues and lightnesses, a
// cross-hair that the arrow keys or a finger move, a swatch of the colour under it, and Cancel and
// OK soft keys. The caller hears of every move through onChange (to preview the colour) and of
// the choice through onChoose. The picker deletes itself when it closes and reports exactly once:
// OK through onChoose, everything else through onChange with kNoColour.
#pragma once

#include "ui/windows/window.h"

struct TMenuItem;

class CComplexColorPicker : public Cwindow {
 public:
  using TColourCB = void (*)(unsigned colour, void* data);

  // Window flags of the picker.
  static constexpr unsigned kMoved = 0x1000;        // the user has moved the cross-hair
  static constexpr unsigned kOkNeedsMove = 0x2000;  // set by the caller: OK reports only after a move
  static constexpr unsigned kOwnsData = 0x4000;     // the picker frees pickData

  static constexpr long kWidth = 148;
  static constexpr long kHeight = 178;
  static constexpr long kPaletteSize = 128;
  static constexpr long kPaletteTop = 24;
  static constexpr long kCentre = 64;
  // What onChange receives when the picker is cancelled.
  static constexpr unsigned kNoColour = 0xFF000000;

  // Opens the picker centred on parent above the soft-key bar, with the cross-hair on the first
  // palette pixel of initial (in the middle when the palette lacks it or initial is no colour).
  CComplexColorPicker(Cbitmap* parent, TColourCB onChoose, void* data, unsigned initial, TColourCB onChange);
  ~CComplexColorPicker() override;

  // Closes the picker and reports the colour under the cross-hair to onChoose (unless the caller
  // asked for a move first and none happened).
  void ok();
  // Moves the cross-hair to (x, y) clamped into the palette; true when (x, y) was inside it.
  bool SetOkPos(long x, long y);
  // The palette's colour under the cross-hair.
  unsigned Colour() const;

  // The arrow keys' repeat: moves while an arrow key is held, faster and faster.
  static unsigned MovePointer(Cwindow* window, void* data, long key);
  // The soft keys: they act on the picker that has the keys, and on no other window.
  static bool CancelClick(const TMenuItem* item, long key);
  static bool OKClick(const TMenuItem* item, long key);

  bool Draw() override;
  bool KeyEvent(TKeyEvent* event) override;
  bool MouseEvent(TMouseEvent* event, bool captured) override;
  bool EscCancel(Cwindow* window) override;

  void* pickData;
  TColourCB onChoose;
  TColourCB onChange;
  long pickX = kCentre, pickY = kCentre;
  long repeatSteps = 0;

 private:
  // Moves the cross-hair to (x, y) clamped, marks the move and previews; true when nothing was
  // clamped.
  bool MoveTo(long x, long y);
  // Takes pickData from the picker, so the destructor leaves it to the caller's report.
  void* GiveUpData();
  long PaletteLeft() const { return (width - kPaletteSize) / 2; }
};

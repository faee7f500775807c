// The placements of a chooser: where each kind is shown and which options it adds.
#pragma once

#include "widgets/chooser/choose2.h"

// A centred list with a title and its own soft-key menu.
class CChoose2Centered : public CChoose2 {
 public:
  CChoose2Centered(Cbitmap* parent, const TChoose2Obj* root, TCallback cb, long initialSelection, void* userData,
                   unsigned options);
};

// A menu dropping up from soft key `key` (0 to 5).
class CChoose2MenuSelection : public CChoose2 {
 public:
  CChoose2MenuSelection(Cbitmap* parent, const TChoose2Obj* root, TCallback cb, long key, long initialSelection,
                        void* userData, unsigned options);
  ~CChoose2MenuSelection() override;
};

// A menu placed at a point (context menus).
class CChoose2Auto : public CChoose2 {
 public:
  CChoose2Auto(Cbitmap* parent, const TChoose2Obj* root, TCallback cb, long x, long y, void* userData,
               unsigned options);
};

// The submenu of a list chooser, opened at its parent's right edge.
class CChoose2Submenu : public CChoose2 {
 public:
  CChoose2Submenu(Cbitmap* parent, const TChoose2Obj* root, TCallback cb, long depth, long x, long y, long parentWidth,
                  long, void* userData, unsigned options);
};

class CChoose2GridSubmenu : public CChoose2 {
 public:
  CChoose2GridSubmenu(Cbitmap* parent, const TChoose2Obj* root, TCallback cb, long depth, long x, long y,
                      void* userData, unsigned options);
};

// The list under a dialog field or a cell.
class CChoose2DropDown : public CChoose2 {
 public:
  CChoose2DropDown(Cbitmap* parent, const TChoose2Obj* root, TCallback cb, long x, long y, long minimumWidth,
                   long initialSelection, void* userData, unsigned options);
};

// A centred grid (quick menus).
class CChoose2Grid : public CChoose2 {
 public:
  CChoose2Grid(Cbitmap* parent, const TChoose2Obj* root, TCallback cb, long initialSelection, void* userData,
               unsigned options);
};

// A grid under a field that never scrolls (colour pickers).
class CChoose2GridDropdown : public CChoose2 {
 public:
  CChoose2GridDropdown(Cbitmap* parent, const TChoose2Obj* root, TCallback cb, long x, long y, long,
                       long initialSelection, void* userData, unsigned options);
};

// Full-screen lists and grids (catalogs).
class CChoose2Fullscreen : public CChoose2 {
 public:
  CChoose2Fullscreen(Cbitmap* parent, const TChoose2Obj* root, TCallback cb, long initialSelection, void* userData,
                     unsigned options);
};

class CChoose2FullscreenGrid : public CChoose2 {
 public:
  CChoose2FullscreenGrid(Cbitmap* parent, const TChoose2Obj* root, TCallback cb, long initialSelection, void* userData,
                         unsigned options);
};

// The small box that shows a chooser's information text.
class CInfoArea : public Cwindow {
 public:
  static constexpr long kWidth = 111;
  static constexpr long kTextWidth = 100;
  static constexpr long kMaxLines = 5;
  static constexpr long kFont = 3;

  // Opens the box with its right edge at right and its top at top.
  static CInfoArea* Start(Cbitmap* parent, long right, long top, const wchar_t* text);
  ~CInfoArea() override;

  bool Draw() override;
  bool MouseEvent(TMouseEvent* event, bool captured) override;
  bool KeyEvent(TKeyEvent* event) override;

  const wchar_t* text;
  long* lines = nullptr;  // (start, length) pairs
  long lineCount = 0;

 private:
  CInfoArea(long x, long y, long height, const wchar_t* text, long* lines, long count);
  void Close();
};

// The soft-key menu bar: six keys at the bottom of the screen that the F-keys and taps press.
//
// What the keys say and do is a menu definition (TMenuStructure): six pointers to static item
// records plus flags and an exit function, copied by value. Views install definitions, overlay
// some keys with others, and save and restore the bar's definition on a small stack while a modal
// element borrows the bar. The calculator object owns the one bar and publishes it in
// WindowHooks.menuBar.
#pragma once

#include "runtime/resfile_types.h"
#include "ui/windows/window.h"

struct CTextOutFlags;
struct CStrScaff_NC;
class Cmenu;

// One soft key; always static read-only data.
struct TMenuItem {
  using TTextCB = const wchar_t* (*)(const TMenuItem* item);
  using TClickCB = bool (*)(const TMenuItem* item, long key);
  using TDrawCB = bool (*)(const TMenuItem* item, long key, Cbitmap* b, long x, long y, long width, long height);

  TTextCB textCB;     // label function; when present stringID is ignored
  uint32_t stringID;  // low 24 bits the string id, high 8 bits (signed) the language; 0: no label
  TClickCB clickCB;   // what a press does; when absent a press types the label
  TDrawCB drawCB;     // renderer; when absent or false the bar draws the plain key

  // The label: textCB, else the string of stringID, else "". Null counts as no label.
  const wchar_t* GetText() const;
  // A press: clickCB when present (true); otherwise the label typed into the desktop's key
  // target (false without label or key target).
  bool Click(long key) const;
  // The text look of a label in a key of this width, and of a disabled one.
  static CTextOutFlags TextOutFlags(long width);
  static CTextOutFlags DisabledTextOutFlags(long width);
  // The text when it fits 50 pixels of font 3, else the longest prefix that does, copied into
  // out (English and French end it in "."); null for a null text.
  static const wchar_t* AbbreviatedToFit(const wchar_t* text, CStrScaff_NC& out);
  // The text without a final "…" when it is longer than one character, copied into out.
  static const wchar_t* WithoutEllipsis(const wchar_t* text, CStrScaff_NC& out);

  // A label function returning exactly the given one or two characters.
  template <wchar_t First, wchar_t Second = 0>
  static const wchar_t* LabelCB(const TMenuItem*) {
    static const wchar_t label[3] = {First, Second, 0};
    return label;
  }
};

// One six-key menu definition.
struct TMenuStructure {
  using TExitCB = void (*)(Cmenu* menu, bool pop, bool silent);

  static constexpr unsigned kNotDrawn = 0x01;     // << k: key k is painted by the view
  static constexpr unsigned kPassThrough = 0x80;  // << k: a tap on key k passes an open chooser
  static constexpr unsigned kSelectionMenu = 0x2000;
  static constexpr unsigned kDrawWhenInvalid = 0x8000;

  const TMenuItem* items[6];
  uint32_t flags;
  TExitCB exitCB;

  // These act on the calculator's bar (WindowHooks.menuBar); nothing without one.
  void Set() const;
  void Push() const;
  void Overlay() const;
  // This definition with every key that `over` sets taken from it, with its two flag bits;
  // kDrawWhenInvalid stays only when both have it.
  TMenuStructure operator<<(const TMenuStructure& over) const;
};

// The shared items and the empty definition.
extern const TMenuItem MenuItemNull;  // no label; a press gives the warning
extern const TMenuItem StoMenuItem;   // types "▶"
extern const TMenuStructure NullMenuStructure;
bool MenuItemNullClick(const TMenuItem* item, long key);
bool StoMenuItemClick(const TMenuItem* item, long key);

// The pictures of the bar that the calculator supplies: the menu-key gradient image (by default
// the face of the light or dark theme). Its colours are the theme's (ui/gfx/theme.h).
struct TMenuTheme {
  const TBitmap* (*keyImage)();
  // The title bar's picture (the exam one with exam); null, or a null result: the built-in one.
  const TBitmap* (*titleImage)(bool exam);
};

class Cmenu : public Cwindow {
 public:
  static constexpr long kKeys = 6;
  static constexpr long kKeyStride = 53;
  static constexpr long kKeyHeight = 21;

  // The bar on the desktop's menu strip (0, 219, 320 x 21); taps arrive at touch-down.
  Cmenu();
  ~Cmenu() override;

  bool Draw() override;
  bool MouseEvent(TMouseEvent* event, bool captured) override;

  // Installs a definition (NullMenuStructure for null), saving the current one first when asked.
  void SetMenu(const TMenuStructure& m, bool save);
  void SetMenu(const TMenuStructure* m, bool save);
  void OverlayMenu(const TMenuStructure& over, bool save);
  // Pushes the current definition on the save stack.
  void save();
  // Runs the exit function unless silent; then pops the saved definition when asked and there
  // is one (true), else shows the empty definition (false).
  bool ClearMenu(bool pop, bool silent);
  // A press of key 0 to 5; false for an empty key or a press that did nothing.
  bool Pressed(long key);
  const wchar_t* GetMenuItemText(long key) const;
  // The divider colour: the key target's menu background, else the theme background.
  static unsigned DivCol();

  // Superscript digit; n (0 to 99) as one or two super- or subscript characters at p, which
  // advances (no terminator).
  static wchar_t Superscript(long d);
  static void Superscript(long n, wchar_t*& p);
  static void Subscript(long n, wchar_t*& p);

  // Draws one key into another window.
  static void DrawMenuItem(Cwindow* w, long key, long x, long width, const TMenuItem* item);
  // Pieces of keys for renderers.
  static void DrawGradient(Cbitmap* b, long x1, long x2, long y);
  static void DrawGradientRect(Cbitmap* b, long x, long y, long width);
  static void DrawRoundedKey(Cbitmap* b, long x, long width, bool bottomOnly, long y);
  static void DrawPageUp(Cbitmap* b, long x1, long x2);
  static void DrawPageDown(Cbitmap* b, long x1, long x2);

  // Width of key k on a bar of the given width.
  static long KeyWidth(long key, long barWidth) { return key < 5 ? 52 : barWidth - 265; }

  long savedCount;
  TMenuStructure* saved;
  TMenuStructure current;

 private:
  void DrawKeys();
};

// Item renderers (the drawCB of items); true when they drew.
bool PlainMenuItem(const TMenuItem* item, long key, Cbitmap* b, long x, long y, long width, long height);
bool SubMenuItem(const TMenuItem* item, long key, Cbitmap* b, long x, long y, long width, long height);
bool ChooserMenuItem(const TMenuItem* item, long key, Cbitmap* b, long x, long y, long width, long height);
bool ChooserMenuItemIfTexted(const TMenuItem* item, long key, Cbitmap* b, long x, long y, long width, long height);
bool DisabledMenuItem(const TMenuItem* item, long key, Cbitmap* b, long x, long y, long width, long height);
bool PlainOrDisabledMenuItem(const wchar_t* label, bool disabled, Cbitmap* b, long x, long y, long width, long height);

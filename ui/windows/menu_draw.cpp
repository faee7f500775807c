// Drawing of the soft-key bar and the standard key renderers.
#include <iterator>

#include "ui/windows/backing_buffer.h"
#include "ui/gfx/color.h"
#include "ui/gfx/font.h"
#include "ui/gfx/text.h"
#include "ui/gfx/text_scaffold.h"
#include "ui/gfx/theme.h"
#include "ui/gfx/tile_blit.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"
#include "ui/windows/menu_label_fit.h"
#include "ui/windows/window_hooks.h"

namespace {

// Paints the soft-key bar, off screen when a back buffer can be had, and offers the pieces that
// key renderers are built from. Cmenu::Draw asks the draw hook first, then DrawKeys hands each key
// to its item's renderer, falling back to the plain key when there is none or it declines. A key
// is built in layers, the divider and tiled image first, then the frame, then the label, so the
// order of calls matters. Labels too wide for their key go through smaller faces before they are
// cut.
constexpr long kGradientHeight = 18;

void KeyLine(Cbitmap* b, long x1, long y1, long x2, long y2, unsigned c) {
  b->Line(x1, y1, 0, x2, y2, 0, c, c, nullptr);
}

long Min(long a, long b) { return a < b ? a : b; }

const TBitmap* KeyImage() { return WindowHooks.menuTheme.keyImage ? WindowHooks.menuTheme.keyImage() : nullptr; }

// Tiles the menu-key image along a row, from x1 while x1 <= x2.
void TileImage(Cbitmap* b, long x1, long x2, long y) {
  const TBitmap* image = KeyImage();
  if (!image || image->width <= 0 || image->height <= 0) return;
  // Both ends count: x1 = 53 and x2 = 105 tile 53 pixels. At most 18 rows of the image are used,
  // so it stays within the key's frame.
  TileBlit(*b, x1, y, x2 - x1 + 1, Min(image->height, kGradientHeight), image, kTransparent, 1, 0);
}

bool HasLabel(const wchar_t* label) { return label && *label; }

// The smallest face a label takes to fit its key.
constexpr long kSmallestLabelFont = 1;

long LabelWidth(Cbitmap* b, const wchar_t* label, long font) {
  long w = 0;
  // Measured without a width limit, so w is the width of the whole label and not of the part that
  // fits.
  b->TextSize(label, &w, nullptr, font, LONG_MAX, LONG_MAX, 0, 0, 0);
  return w;
}

// A label too wide for its key in its face is drawn in the largest smaller face in which it fits,
// centred on the same middle line; one that not even the smallest face fits is cut in that face
// as abbreviated labels are, rather than at the key's edge through a letter.
void Label(Cbitmap* b, const wchar_t* label, long x, long y, const CTextOutFlags& f) {
  if (!HasLabel(label)) return;
  CTextOutFlags fitted = f;
  const long font = long(f.flags & kTextFontMask);
  // Starts at the requested face and steps down, so the first face that fits is the largest; a
  // label in face 1 is not measured here.
  long face = font;
  while (face > kSmallestLabelFont && LabelWidth(b, label, face) > f.maxWidth) --face;
  fitted.flags = (f.flags & ~kTextFontMask) | unsigned(face);
  wchar_t room[64];
  // The capacity is one less than the array because the cutting function writes the terminator
  // itself, past the last counted character. The array must live until TextOut, as shown may point
  // into it.
  CStrScaff_NC out{long(std::size(room)) - 1, room, room};
  const wchar_t* shown = LabelCutToWidth(*b, label, out, face, f.maxWidth);
  // Half the difference in height keeps the middle line: a 12-pixel face in place of a 16-pixel
  // one moves down 2.
  b->TextOut(shown, x, y + (FontGetHeight(font) - FontGetHeight(face)) / 2, fitted, nullptr, nullptr);
}

}  // namespace

// The divider takes row y and the image starts at y + 2; row y + 1 is left for the top of the
// frame that DrawRoundedKey draws.
void Cmenu::DrawGradient(Cbitmap* b, long x1, long x2, long y) {
  KeyLine(b, x1, y, x2, y, DivCol());
  TileImage(b, x1, x2, y + 2);
}

// Paints no divider and starts one row below y, unlike DrawGradient. The area is width + 1
// columns, so a width of 0 still paints one.
void Cmenu::DrawGradientRect(Cbitmap* b, long x, long y, long width) {
  if (width < 0) return;
  const TBitmap* image = KeyImage();
  if (!image || image->width <= 0 || image->height <= 0) return;
  TileBlit(*b, x, y + 1, width + 1, Min(image->height, kGradientHeight), image, kTransparent, 1, 0);
}

void Cmenu::DrawRoundedKey(Cbitmap* b, long x, long width, bool bottomOnly, long y) {
  unsigned div = DivCol(), fg = GetColorFG();
  KeyLine(b, x, y, x + width, y, div);
  // The transparent fill keeps the image drawn before it. The frame covers rows y + 1 to y + 20,
  // and the 18 image rows from y + 2 lie just inside.
  b->Rect(x, y + 1, width, 20, fg, kTransparent);
  long right = x + width - 1;
  // Rounds one corner: three pixels of the outer row and one of the inner row take the divider
  // colour, then two inner pixels close the outline. A step of 1 works from the left edge and -1
  // from the right, so one routine serves both.
  auto corner = [&](long cx, long outer, long inner, long step) {
    for (long i = 0; i < 3; ++i) b->SetPixel(cx + i * step, outer, div);
    b->SetPixel(cx, inner, div);
    b->SetPixel(cx + step, inner, fg);
    b->SetPixel(cx + 2 * step, inner, fg);
  };
  // With bottomOnly the upper corners stay square, as the chooser keys want.
  if (!bottomOnly) {
    corner(x, y + 1, y + 2, 1);
    corner(right, y + 1, y + 2, -1);
  }
  corner(x, y + 20, y + 19, 1);
  corner(right, y + 20, y + 19, -1);
}

// Closes only the left end and leaves the right open. The rows are fixed for a 21-pixel strip at
// the top of the bitmap, since no y is passed.
void Cmenu::DrawPageUp(Cbitmap* b, long x1, long x2) {
  unsigned div = DivCol(), fg = GetColorFG();
  KeyLine(b, x1 + 2, 1, x2, 1, fg);
  KeyLine(b, x1, 3, x1, 18, fg);
  KeyLine(b, x1 + 2, 20, x2, 20, fg);
  const long divs[6][2] = {{x1, 1}, {x1 + 1, 1}, {x1, 2}, {x1, 19}, {x1, 20}, {x1 + 1, 20}};
  for (auto& d : divs) b->SetPixel(d[0], d[1], div);
  b->SetPixel(x1 + 1, 2, fg);
  b->SetPixel(x1 + 1, 19, fg);
}

// The mirror of DrawPageUp, closed on the right. Its horizontal lines start at x1 - 1, one pixel
// left of the given range.
void Cmenu::DrawPageDown(Cbitmap* b, long x1, long x2) {
  unsigned div = DivCol(), fg = GetColorFG();
  KeyLine(b, x1 - 1, 1, x2 - 3, 1, fg);
  KeyLine(b, x2 - 1, 3, x2 - 1, 18, fg);
  KeyLine(b, x1 - 1, 20, x2 - 3, 20, fg);
  const long divs[6][2] = {{x2 - 1, 1}, {x2 - 2, 1}, {x2 - 1, 2}, {x2 - 1, 19}, {x2 - 1, 20}, {x2 - 2, 20}};
  for (auto& d : divs) b->SetPixel(d[0], d[1], div);
  b->SetPixel(x2 - 2, 2, fg);
  b->SetPixel(x2 - 2, 19, fg);
}

bool PlainOrDisabledMenuItem(const wchar_t* label, bool disabled, Cbitmap* b, long x, long y, long width, long height) {
  // Counted from the bottom of the bitmap: a 21-pixel key on the 21-pixel bar starts at row 0.
  long top = b->height - height;
  Cmenu::DrawGradient(b, x, x + width, top);
  Cmenu::DrawRoundedKey(b, x, width, false, top);
  if (!disabled) Label(b, label, x + 1, y + 3, TMenuItem::TextOutFlags(width));
  return true;
}

bool PlainMenuItem(const TMenuItem* item, long, Cbitmap* b, long x, long y, long width, long height) {
  return PlainOrDisabledMenuItem(item ? item->GetText() : nullptr, false, b, x, y, width, height);
}

bool DisabledMenuItem(const TMenuItem* item, long, Cbitmap* b, long x, long y, long width, long height) {
  if (item) item->GetText();
  return PlainOrDisabledMenuItem(nullptr, true, b, x, y, width, height);
}

bool SubMenuItem(const TMenuItem* item, long, Cbitmap* b, long x, long y, long w, long h) {
  const wchar_t* label = item ? item->GetText() : nullptr;
  // False lets the caller draw the plain key instead; nothing has been painted yet.
  if (!HasLabel(label)) return false;
  unsigned fg = GetColorFG(), bg = GetColorBG();
  Cmenu::DrawGradient(b, x, x + w, 0);
  KeyLine(b, x, y, x, h, fg);
  KeyLine(b, x + w - 1, y - 1, x + w - 1, h, fg);
  KeyLine(b, x, y + h - 1, x + w - 1, y + h - 1, fg);
  // Must come before the next line: it wipes the top row to the background, and the foreground
  // from x + 3 to x + 11 is then put back as a short tab.
  KeyLine(b, x, y, x + w - 1, y, bg);
  KeyLine(b, x + 3, y, x + 11, y, fg);
  KeyLine(b, x, y + 1, x + 1, y + 1, bg);
  KeyLine(b, x + 13, y + 1, x + w - 1, y + 1, bg);
  struct Dot {
    long x, y;
    bool fore;
  };
  // These rows count from 0 and not from y, so the renderer relies on y being 0, which the bar and
  // DrawMenuItem pass.
  const Dot dots[] = {{x, 1, false},
                      {x, 2, false},
                      {x + 1, 1, false},
                      {x + 1, 2, true},
                      {x + w - 1, 2, false},
                      {x + w - 1, 3, false},
                      {x + w - 2, 2, false},
                      {x + w - 2, 3, true},
                      {x, h - 2, false},
                      {x, h - 1, false},
                      {x + 1, h - 1, false},
                      {x + 1, h - 2, true},
                      {x + w - 1, h - 2, false},
                      {x + w - 1, h - 1, false},
                      {x + w - 2, h - 1, false},
                      {x + w - 2, h - 2, true}};
  for (const Dot& d : dots) b->SetPixel(d.x, d.y, d.fore ? fg : bg);
  // The limit of 50 equals w - 2 for the 52-pixel keys.
  Label(b, label, x + 1, y + 3, CTextOutFlags{50, LONG_MAX, 0x1003, bg, bg});
  return true;
}

bool ChooserMenuItem(const TMenuItem* item, long, Cbitmap* b, long x, long y, long w, long h) {
  const wchar_t* label = item ? item->GetText() : nullptr;
  if (!HasLabel(label)) return false;
  Cmenu::DrawGradient(b, x, x + w, y);
  Cmenu::DrawRoundedKey(b, x, w, true, y);
  Label(b, label, x + 1, y + 3, TMenuItem::TextOutFlags(w));
  return true;
}

// Adds no test of its own, because ChooserMenuItem already declines an item without a label.
bool ChooserMenuItemIfTexted(const TMenuItem* item, long key, Cbitmap* b, long x, long y, long w, long h) {
  return ChooserMenuItem(item, key, b, x, y, w, h);
}

void Cmenu::DrawMenuItem(Cwindow* w, long key, long x, long width, const TMenuItem* item) {
  if (item && item->drawCB && item->drawCB(item, key, w, x, 0, width, kKeyHeight)) return;
  // PlainMenuItem ignores its key argument, so the 0 stands for no particular key.
  PlainMenuItem(item, 0, w, x, 0, width, kKeyHeight);
}

void Cmenu::DrawKeys() {
  unsigned div = DivCol();
  for (long k = 0; k < kKeys; ++k) {
    // For key 3 the bit is 0x01 << 3 = 0x08. A skipped key gets no divider either, so the view's
    // own picture stays whole.
    if (current.flags & (TMenuStructure::kNotDrawn << k)) continue;
    long x = kKeyStride * k, w = KeyWidth(k, width);
    // Key 1 covers 53 to 104 and its divider is at 105. On a 320-pixel bar key 5 is 55 wide, so
    // its line at 320 falls outside.
    KeyLine(this, x + w, 0, x + w, 20, div);
    const TMenuItem* item = current.items[k];
    if (!item || !item->drawCB || !item->drawCB(item, k, this, x, 0, w, kKeyHeight))
      PlainMenuItem(item, 0, this, x, 0, w, kKeyHeight);
  }
}

bool Cmenu::Draw() {
  // Such a definition is painted only after something set kRepaint; others are painted at every
  // call.
  if (current.flags & TMenuStructure::kDrawWhenInvalid) {
    if (!(flags & kRepaint)) return false;
  }
  // Cleared before drawing, so that a repaint requested by a hook or renderer meanwhile is kept
  // for the next round.
  flags &= ~kRepaint;
  // Drawn off screen and shown in one step; the keys left to the view keep what the screen shows.
  bool started = Desktop && CreateBackBuffer(*Desktop);
  if (started) CopyFromVisibleBufferTo(*Desktop, this);
  bool result = false;
  // A hook that returns true here replaces the keys, and its second call is skipped.
  if (!drawHook || !drawHook(this, true)) {
    DrawKeys();
    if (drawHook) result = drawHook(this, false);
  }
  if (started) KillBackBuffer(*Desktop, this, false);
  return result;
}

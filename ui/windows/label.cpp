// Text labels and image windows.
#include <climits>
#include <cwchar>

#include "runtime/resfile.h"
#include "ui/gfx/font.h"
#include "ui/gfx/text.h"
#include "ui/gfx/theme.h"
#include "ui/windows/scroll_bar.h"

// Draws text over an optional background in theme colours, swapping the two when inverted, and
// paints the two label windows and the image window. The labels pass their own flags word as the
// style. One keeps a copy of its text, the other looks its string up by id at each draw.
void CLabel::draw(Cbitmap* b, long x, long y, long w, long h, const wchar_t* text, unsigned style, long font) {
  bool inverted = (style & kInverted) != 0;
  if (!(style & kNoBackground)) b->SetPixels(x, y, w, h, inverted ? GetColorFG() : GetColorBG());
  if (style & kCentred) {
    long fontHeight = FontGetHeight(font);
    // A font as tall as the box or taller starts at y; a 15-pixel font in a 21-pixel box moves
    // down 3.
    if (fontHeight < h) y += (h - fontHeight) / 2;
  }
  if (!text) return;
  CTextOutFlags look{w, LONG_MAX, unsigned(font & kTextFontMask) | kTextEllipsis | (style & kTextCentre),
                     inverted ? GetColorBG() : GetColorFG(), kTransparent};
  b->TextOut(text, x, y, look, nullptr, nullptr);
}

void CLabel::draw(Cbitmap* b, long x, long y, long w, long h, TStringID id, unsigned style, long font) {
  draw(b, x, y, w, h, CResourceFile::StringFromID(id, 0), style, font);
}

// False means the text was cut at kCapacity - 1 characters; a null s gives an empty label and
// true.
bool CLabelString::SetText(const wchar_t* s) {
  long n = 0;
  if (s)
    for (; n < kCapacity - 1 && s[n]; ++n) labelText[n] = s[n];
  labelText[n] = 0;
  flags |= kRepaint;
  return !s || s[n] == 0;
}

bool CLabelString::SetText(TStringID id) { return SetText(CResourceFile::StringFromID(id, 0)); }

bool CLabelString::Draw() {
  return DrawWithHooks([&] { CLabel::draw(this, 0, 0, width, height, labelText, flags, 0); });
}

bool CLabelStringId::Draw() {
  return DrawWithHooks([&] { CLabel::draw(this, 0, 0, width, height, labelID, flags, 0); });
}

void Cimage::SetImage(const TBitmap* i) {
  // Only the pointer is kept, so the bitmap must outlive its use here.
  image = i;
  if (i) SetSize(i->width, i->height);
}

bool Cimage::Draw() {
  return DrawWithHooks([&] {
    if (image) Blit(0, 0, image->width, image->height, image, 0, 0, image->width, image->height, kTransparent, 1, 0);
  });
}

// Drawing the character chooser and finding the cell under a tap.
#include <algorithm>
#include <climits>
#include <cwchar>

#include "runtime/resfile.h"
#include "ui/gfx/font.h"
#include "ui/gfx/font_groups.h"
#include "ui/gfx/text.h"
#include "ui/gfx/theme.h"
#include "ui/windows/title.h"
#include "widgets/charmap/char_chooser.h"

namespace {

enum : int { kColorFG = 0, kColorBG = 2, kColorBG2 = 3, kColorSEL = 4, kColorSDW2 = 7 };
constexpr TStringID kTitle = 0x800, kEmptyEcho = 0x801;
constexpr long kHelpLineFont = 3, kSmallestHelpFont = 1;

}  // namespace

// Takes x and y in content coordinates, with the scroll added and the title taken off. The Pinyin
// view sets only index, the character view only c. With cells of 20 by 24 pixels the point (45,
// 50) is column 2 of row 2, cell 34.
bool CCharChooser::CellAt(long x, long y, wchar_t& c, long& index) {
  if (x < 0 || y < 0 || x >= kPerRow * kCellWidth) return false;
  const long column = x / kCellWidth, row = y / kCellHeight;
  if (InPinyinView()) {
    // A point past the last character counts as the last one; the inner max keeps the bound at 0
    // for an empty reading, which then returns false.
    index = std::min(row * kPerRow + column, std::max(PinyinLength() - 1, 0L));
    return PinyinLength() > 0;
  }
  // An index entry spans 240 pixels, so y 500 starts the search at entry 2 and skips the glyphs
  // before it.
  const size_t entry = size_t(y / (kRowsPerIndex * kCellHeight));
  if (entry >= rowIndex.size()) return false;
  // Number of the cell that holds the entry's first glyph: an entry at y 480 begins at cell 480 /
  // 24 * 16 = 320. Codes without a glyph take no cell, so the loop has to count from there.
  long at = rowIndex[entry].y / kCellHeight * kPerRow;
  for (long n = rowIndex[entry].first; n <= lastGlyph; ++n) {
    if (!FontGlyphExistsFast(wchar_t(n))) continue;
    if (at == row * kPerRow + column) {
      c = wchar_t(n);
      return true;
    }
    ++at;
  }
  return false;
}

bool CCharChooser::MouseEvent(TMouseEvent* e, bool captured) {
  if (mouseHook && mouseHook(this, e, true)) return true;
  if (captured) return false;
  if (e->type == msgTouchDown) return true;
  if (e->type == msgDrag) {
    // Stays at 0 when the content is shorter than the view, as std::clamp needs an upper bound not
    // below the lower one.
    const long most = std::max(0L, ContentHeight() - ViewHeight());
    Scroll() = std::clamp(Scroll() - e->y, 0L, most);
    flags |= kRepaint;
    return true;
  }
  if (e->type != msgTap) return false;
  if (e->y < kTitleHeight) return CTitle::MouseHandling(e, 0, 0, 0, 0, width);
  wchar_t c = 0;
  long index = 0;
  // With a scroll of 48, a tap at y 30 becomes content y 58, row 2.
  if (!CellAt(e->x, Scroll() + e->y - kTitleHeight, c, index)) return true;
  if (InPinyinView()) {
    // The first tap on a cell selects it and a tap on the selected one echoes it. In the Pinyin
    // view SetCurrentChar gets a position in the reading, not a character code.
    if (index == pinyinPos)
      Echo(CurrentPinyinChar());
    else
      SetCurrentChar(wchar_t(index));
  } else if (c == current) {
    Echo(c);
  } else {
    SetCurrentChar(c);
  }
  flags |= kRepaint;
  return true;
}

bool CCharChooser::Draw() {
  flags &= ~kRepaint;
  return DrawWithHooks([&] {
    const unsigned fg = ThemeColour(kColorFG), bg = ThemeColour(kColorBG), frame = ThemeColour(kColorSDW2);
    const long top = kTitleHeight, viewH = ViewHeight();
    SetPixels(0, top, width, viewH, bg);
    // y counts from the top of the view. Cells cut off by an edge get their frame but no
    // character; the band, painted after the cells, covers what hangs over it.
    auto cell = [&](long x, long y, wchar_t c, bool selected) {
      if (y + kCellHeight <= 0 || y >= viewH) return;
      Rect(x, top + y, kCellWidth, kCellHeight, frame, selected ? ThemeColour(kColorSEL) : bg);
      const wchar_t text[2] = {c, 0};
      long tw = 0, th = 0;
      TextSize(text, &tw, &th, CalcFontSizeIndex(), kCellWidth, 1, 0, 0, 0);
      if (y >= 0 && y + kCellHeight <= viewH)
        TextOut(text, x + (kCellWidth - tw) / 2, top + y + (kCellHeight - th) / 2,
                CTextOutFlags{kCellWidth, 1, unsigned(CalcFontSizeIndex()), fg, 0}, nullptr, nullptr);
    };
    if (InPinyinView()) {
      const wchar_t* chars = table.entries[pinyinEntry].chars;
      for (long i = 0, n = PinyinLength(); i < n; ++i)
        cell((i % kPerRow) * kCellWidth, (i / kPerRow) * kCellHeight - pinyinScroll, chars[i], i == pinyinPos);
    } else {
      // With an empty index size() - 1 wraps to a huge value; entry is then never used, because
      // the loop below starts past lastGlyph.
      const size_t entry = std::min(size_t(scroll / (kRowsPerIndex * kCellHeight)), rowIndex.size() - 1);
      long at = 0;
      for (long n = rowIndex.empty() ? lastGlyph + 1 : rowIndex[entry].first; n <= lastGlyph; ++n) {
        if (!FontGlyphExistsFast(wchar_t(n))) continue;
        const long y = rowIndex[entry].y + (at / kPerRow) * kCellHeight - scroll;
        if (y >= viewH) break;
        cell((at % kPerRow) * kCellWidth, y, wchar_t(n), n == current);
        ++at;
      }
    }
    const long band = height - kBandHeight;
    SetPixels(0, band, width, kBandHeight, bg);
    SetPixels(0, band, width, 1, fg);
    if (!InPinyinView()) {
      // The block's name, then the code in hexadecimal and in decimal, right-aligned.
      const wchar_t* block = groups && groups->count > 0
                                 ? CResourceFile::StringFromID(groups->groups[GetCharGroupIndex()]->nameId, 0)
                                 : nullptr;
      const CTextOutFlags right{200, 40, 1u | kTextRight | kTextAnchored, fg, 0};
      TextOut(block ? block : L"", width, band + 2, right, nullptr, nullptr);
      wchar_t code[16];
      // 'A' gives "41  65"; the longest text, for fffe, is 11 characters and fits the 16.
      swprintf(code, 16, L"%x  %ld", unsigned(current), long(current));
      TextOut(code, width, band + 2 + FontGetHeight(1), CTextOutFlags{200, 16, kTextRight | kTextAnchored, fg, 0},
              nullptr, nullptr);
    }
    const bool empty = echo[0] == 0;
    const wchar_t* line = empty ? CResourceFile::StringFromID(kEmptyEcho, 0) : echo;
    const long room = width * 8 / 9;
    long face = empty ? kHelpLineFont : CalcFontSizeIndex();
    // The help line takes a smaller face where it is too long for its room in its own.
    const auto tooWide = [&](long f) {
      long w = 0;
      TextSize(line ? line : L"", &w, nullptr, f, LONG_MAX, LONG_MAX, 0, 0, 0);
      return w > room;
    };
    // Only the help line shrinks, from face 3 down to 1 at the least, even if it is still too wide
    // there.
    if (empty)
      while (face > kSmallestHelpFont && tooWide(face)) --face;
    TextOut(line ? line : L"", 0, height - FontGetHeight(empty ? face : CalcFontSizeIndex()),
            CTextOutFlags{room, LONG_MAX, unsigned(face), fg, 0}, nullptr, nullptr);
    CTitle::Draw(this, 0, 0, width, kTitle, true, true);
  });
}

// Graphic notices, key-cancelled waits, word wrapping and the title-bar progress bar.
#include "calc/screen_utils.h"

#include <cstdlib>
#include <cstring>

#include "calc/calc.h"
#include "runtime/platform_busy.h"
#include "ui/events/message_queue.h"
#include "ui/gfx/font.h"
#include "ui/gfx/text.h"
#include "ui/gfx/text_advance.h"
#include "ui/windows/desktop.h"

namespace {

constexpr uint32_t NoDelayBit = 0x20;
constexpr unsigned GraphicDelayMs = 500;
// The array that WordWrap allocates grows by this many lines at a time, up to MostLines.
constexpr long LinesPerGrowth = 64;
constexpr long MostLines = 65536;

// A newline counts as blank too, so callers that must stop at one test for it themselves. The
// terminating zero does not, which ends their loops.
bool IsBlank(wchar_t c) { return c != 0 && unsigned(c) <= 32; }

long Advance(const wchar_t *text, long n, long font, long face, long slant, long face2) {
  long width = 0;
  for (long i = 0; i < n; ++i) width += TextCharAdvance(text[i], font, face, slant, face2);
  return width;
}

// How many of the n characters fit width, and their width.
long Fitting(const wchar_t *text, long n, long width, long font, long face, long slant, long face2, long *used) {
  // Stops before the first character that would pass the width; a result of 0 means that not even
  // one fits.
  long total = 0, i = 0;
  for (; i < n; ++i) {
    const long a = TextCharAdvance(text[i], font, face, slant, face2);
    if (total + a > width) break;
    total += a;
  }
  *used = total;
  return i;
}

unsigned Theme(int index) { return Calc != nullptr ? Calc->services.themeColors[index] : 0; }

}  // namespace

bool CalcNoDelay() { return Calc != nullptr && (Calc->calcData.VariousFlagsBitField & NoDelayBit) != 0; }

void DisplayGraphicDelay(const TBitmap *graphic) {
  if (CalcNoDelay() || graphic == nullptr || Desktop == nullptr) return;
  const long w = graphic->width, h = graphic->height;
  const long x = (Desktop->width - w) / 2, y = (Desktop->height - h) / 2;
  // Holds what lies under the graphic. It has to be filled before the graphic is drawn, because
  // the last Blit puts it back.
  Cbitmap saved(nullptr, 0, 0, w, h);
  saved.Blit(0, 0, w, h, Desktop, x, y, w, h, 0xFFFFFFFF, 0, 0);
  Desktop->Blit(x, y, w, h, graphic, 0, 0, w, h, 0xFF000000, 0, 0);
  PlatformBusy(false, nullptr, 0);
  TMessage key;
  if (MessageQueue != nullptr) MessageQueue->IsThereAKeyInTheQueue(GraphicDelayMs, key, false, false);
  Desktop->Blit(x, y, w, h, &saved, 0, 0, w, h, 0xFFFFFFFF, 0, 0);
}

long WaitOrKeyCancel(unsigned ms) {
  // Done before the early return, so the busy state is ended even when no wait follows.
  PlatformBusy(false, nullptr, 0);
  if (CalcNoDelay() || MessageQueue == nullptr) return -1;
  TMessage key;
  if (!MessageQueue->IsThereAKeyInTheQueue(ms, key, false, false)) return -1;
  return key.event.key.key;
}

long WordWrap(Cbitmap *, const wchar_t *text, long **lines, long *count, long maxWidth, long font, long face,
              long slant, long face2) {
  // A null *lines makes the array this function's own, free to grow. A caller's array has a fixed
  // *count lines, and text beyond them is left unwrapped.
  const bool own = *lines == nullptr;
  long capacity = own ? 0 : *count;
  long made = 0, widest = 0;
  long pos = 0;
  while (text != nullptr && text[pos] != 0) {
    if (made == capacity) {
      if (!own || capacity >= MostLines) break;
      // Two longs per line. If the allocation fails, the lines made so far are kept and returned.
      long *grown = static_cast<long *>(realloc(*lines, sizeof(long) * 2 * size_t(capacity + LinesPerGrowth)));
      if (grown == nullptr) break;
      *lines = grown;
      capacity += LinesPerGrowth;
    }
    const long start = pos;
    long width = 0;
    long length = -1;  // set when the line ends before pos
    // A newline at the start of a line makes a line of length 1 and width 0, so empty lines keep
    // their place.
    if (text[pos] == L'\n') {
      ++pos;
    } else {
      // The first word, with the blanks before it when the line starts with some.
      long end = pos;
      while (IsBlank(text[end]) && text[end] != L'\n') ++end;
      while (text[end] != 0 && !IsBlank(text[end])) ++end;
      const long fit = Fitting(text + pos, end - pos, maxWidth, font, face, slant, face2, &width);
      if (fit < end - pos) {
        // A word wider than the line: the part that fits, at least one character.
        pos += fit > 0 ? fit : 1;
        // One character is taken even when it does not fit, since otherwise pos would never
        // advance; the line is then wider than maxWidth.
        if (fit == 0) width = Advance(text + start, 1, font, face, slant, face2);
      } else {
        pos = end;
        // Adds one word at a time with the blanks before it. With 10 pixels per character and
        // maxWidth 50, "ab cd ef" gives 20, then 50, and " ef" would make 80: the line is {0, 5}
        // and the next starts at 6.
        for (;;) {
          long blanks = pos;
          while (IsBlank(text[blanks]) && text[blanks] != L'\n') ++blanks;
          // Blanks before a newline or the end of the text stay in this line's length, but are not
          // counted in its width.
          if (text[blanks] == L'\n' || text[blanks] == 0) {
            pos = text[blanks] == 0 ? blanks : blanks + 1;
            break;
          }
          long next = blanks;
          while (text[next] != 0 && !IsBlank(text[next])) ++next;
          const long more = Advance(text + pos, next - pos, font, face, slant, face2);
          if (width + more > maxWidth) {
            length = pos - start;
            pos = blanks;  // the blanks before the next line's first word belong to no line
            break;
          }
          width += more;
          pos = next;
        }
      }
    }
    (*lines)[2 * made] = start;
    (*lines)[2 * made + 1] = length >= 0 ? length : pos - start;
    if (width > widest) widest = width;
    ++made;
  }
  if (own) {
    if (made == 0) {
      free(*lines);
      *lines = nullptr;
    } else if (made < capacity) {
      // Gives back the unused room; if that fails, the larger block is still valid and is returned
      // as it is.
      long *cut = static_cast<long *>(realloc(*lines, sizeof(long) * 2 * size_t(made)));
      if (cut != nullptr) *lines = cut;
    }
  }
  *count = made;
  return widest;
}

void MultiLinePrint(const wchar_t *text, Cbitmap *target, long x, long &y, const CTextOutFlags &flags) {
  const long font = long(flags.flags & kTextFontMask);
  const long bold = (flags.flags >> 18) & 1, italic = (flags.flags >> 19) & 1, mono = (flags.flags >> 20) & 1;
  long *lines = nullptr;
  long count = 0;
  // With lines null WordWrap allocates the array, which is freed below; when no line was made the
  // pointer is null again, and free accepts that.
  WordWrap(target, text, &lines, &count, flags.maxWidth, font, bold, italic, mono);
  const long height = FontGetHeight(font);
  for (long i = 0; i < count; ++i) {
    CTextOutFlags line = flags;
    line.maxChars = lines[2 * i + 1];
    target->TextOut(text + lines[2 * i], x, y, line, nullptr, nullptr);
    y += height;
  }
  free(lines);
}

void DrawProgressBarInHeader(Cbitmap *screen, bool upper, long value, long total) {
  if (screen == nullptr || total <= 0) return;
  if (value < 0) value = 0;
  if (value > total) value = total;
  const long top = upper ? 1 : 10;
  // Thirty steps fall on a track of 29 pixels: 50 of 100 fills 15, while a complete transfer gives
  // 30 and is cut to 29. The test for total above keeps the division from meeting zero.
  const long filled = value * 30 / total;
  const long track = 29;
  const long bar = filled < track ? filled : track;
  screen->SetPixels(1, top, 31, 1, Theme(0));
  screen->SetPixels(1, top + 7, 31, 1, Theme(6));
  screen->SetPixels(1, top + 1, 1, 7, Theme(0));
  screen->SetPixels(31, top + 1, 1, 6, Theme(6));
  if (bar > 0) screen->SetPixels(2, top + 1, bar, 6, Theme(4));
  if (bar < track) screen->SetPixels(2 + bar, top + 1, track - bar, 6, Theme(7));
}

/*
 * Runs the benchmark's configurations one after another on a single sketch and shows their
 * pictures and counts in a window. Every run draws over the same sketch, so its picture is copied
 * into the mosaic before the next begins. The finished mosaic then moves into the window, which
 * owns it from there on. The window deletes itself at the first input event, so a caller must not
 * rely on the returned pointer after that.
 */
#include "apps/threed/app/threed_bench.h"

#include <algorithm>
#include <climits>
#include <string>

#include "decimal/zqreal.h"
#include "decimal/constants.h"
#include "decimal/factorial.h"
#include "ui/gfx/text.h"
#include "ui/gfx/theme.h"
#include "ui/windows/desktop.h"

namespace {
long DesktopWidth() { return Desktop ? Desktop->width : 320; }
long DesktopHeight() { return Desktop ? Desktop->height : 240; }
}  // namespace

// Cells whose run never takes place stay black, and their counts stay 0. Without memory for the
// pixels the counts alone are kept.
CBenchTriangles::CResults::TMosaic::TMosaic() {
  if (snapshot.pixels) std::fill_n(snapshot.pixels, size_t(snapshot.width) * size_t(snapshot.height), 0u);
}

CBenchTriangles::CResults::CResults(std::unique_ptr<TMosaic> m)
    : Cwindow(Desktop, 0, 0, DesktopWidth(), DesktopHeight()), mosaic(std::move(m)) {
  FocusAndRaise();
  flags |= kRepaint;
}

// Closing gives the keys back to the window that had them and repaints what lay beneath.
CBenchTriangles::CResults::~CResults() {
  if (Desktop) Cwindow::RepaintClanOf(Desktop);
}

// Pairs share a column, the even run above and the odd one below. Run 5 has c = 2, so it fills
// columns 54 to 80 from row 120 down. An even run is copied at full height and its odd partner
// then overwrites the lower half, so the order of the runs matters.
void CBenchTriangles::CResults::TMosaic::RecordResults(Cbitmap &picture, unsigned long f, uint64_t count) {
  if (f >= kConfigurations) return;
  counts[f] = count;
  if (!snapshot.pixels) return;
  const long c = long(f / 2 % 8), x0 = kMosaicWidth * c / 8, x1 = kMosaicWidth * (c + 1) / 8;
  const long top = f % 2 ? kHalf : 0, rows = f % 2 ? kMosaicHeight - kHalf : kMosaicHeight;
  for (long y = 0; y < rows && y < picture.height && top + y < kMosaicHeight; ++y)
    for (long x = x0; x < x1 && x < picture.width; ++x)
      snapshot.pixels[(top + y) * snapshot.width + x] = picture.GetPixel(x, y);
}

// The label with the count of configuration f on one line, the count of f + 1 on the next, both
// ending at the sidebar's right margin: a count of any length keeps clear of the other and of the
// label.
long CBenchTriangles::CResults::CountsOut(long y, const wchar_t *label, unsigned long f) {
  // The first count may reach left to 98 - 70 = 28, clear of the label at 4. The second has its
  // line to itself and may reach 98 - 94 = 4.
  constexpr long kLabelX = 4, kCountsEnd = 98, kFirstWidth = 70, kSecondWidth = 94, kLine = 10;
  const unsigned bg = GetColorBG();
  const long left = width - kSidebar;
  TextOut(label, left + kLabelX, y, CTextOutFlags{LONG_MAX, LONG_MAX, 0x800, 0x80, bg}, nullptr, nullptr);
  const std::wstring first = std::to_wstring(mosaic->counts[f]), second = std::to_wstring(mosaic->counts[f + 1]);
  TextOut(first.c_str(), left + kCountsEnd, y, CTextOutFlags{kFirstWidth, LONG_MAX, 0x6800, 0xFFFF00, bg}, nullptr,
          nullptr);
  TextOut(second.c_str(), left + kCountsEnd, y + kLine, CTextOutFlags{kSecondWidth, LONG_MAX, 0x6800, 0xFFFFFF, bg},
          nullptr, nullptr);
  return y + 2 * kLine;
}

long CBenchTriangles::CResults::CountsOut(long y) {
  for (unsigned long f = 0; f < kConfigurations; f += 2) {
    // Bit 0 tells the two runs of a pair apart, so the label shows bits 1 to 3: 10 gives "r.z".
    const wchar_t label[4] = {f & 2 ? L'r' : L'.', f & 4 ? L'a' : L'.', f & 8 ? L'z' : L'.', 0};
    y = CountsOut(y, label, f);
  }
  return y;
}

void CBenchTriangles::CResults::DrawSidebar() {
  const long left = width - kSidebar;
  for (long y = 0; y < height; ++y) SetPixels(left, y, kSidebar, 1, y % 2 ? 0x00EE22CCu : 0x00CC2299u);
  CountsOut(2);
}

bool CBenchTriangles::CResults::Draw() {
  if (!(flags & kRepaint)) return false;
  flags &= ~kRepaint;
  // Cleared first, then painted in two parts that meet on a screen 320 wide: 218 columns of mosaic
  // and 102 of sidebar.
  SetPixels(0, 0, width, height, 0);
  DrawSidebar();
  const Cbitmap &s = mosaic->snapshot;
  if (s.pixels)
    for (long y = 0; y < s.height && y < height; ++y)
      for (long x = 0; x < s.width && x < width; ++x) SetPixel(x, y, s.pixels[y * s.width + x]);
  return true;
}

bool CBenchTriangles::CResults::KeyEvent(TKeyEvent *) {
  // The window has to come from new, and nothing may touch a member after this.
  delete this;
  return true;
}
bool CBenchTriangles::CResults::MouseEvent(TMouseEvent *, bool) {
  delete this;
  return true;
}
bool CBenchTriangles::CResults::TextEvent(TTextEvent *) {
  delete this;
  return true;
}

CBenchTriangles::CResults *ThreeDPlot::RunBenchmark(Cbitmap &sketch, CZedBuf &zed) {
  unsigned long long seed = fRandomize(&ZQ_PI, nullptr);
  CBenchTriangles bench(sketch, zed, seed);
  auto mosaic = std::make_unique<CBenchTriangles::CResults::TMosaic>();
  for (unsigned long f = 0; f < CBenchTriangles::kConfigurations; ++f) {
    const uint64_t count = bench.Bench(CBenchTriangles::kShift, f);
    mosaic->RecordResults(sketch, f, count);
    // Tested after recording, so an interrupted run still shows what it reached.
    if (bench.Stopped()) break;
  }
  return new CBenchTriangles::CResults(std::move(mosaic));
}

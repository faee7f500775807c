// A room of the gallery: one example read in the current number format and theme, its layers
// refined over the room's 288 x 170 grid, and its plaque of relations.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cwchar>
#include <string>

#include "apps/implicit/carve/paint.h"
#include "apps/implicit/gallery/gallery.h"
#include "apps/implicit/interval/interval.h"
#include "decimal/realtext.h"
#include "eqw/tree.h"
#include "objects/core/object.h"
#include "ui/gfx/text.h"
#include "ui/gfx/theme.h"

namespace Implicit {

namespace {

// The drawing code works in doubles, so the lower end of the interval stands in for the decimal
// number.
double Low(const zqreal &v) {
  TInterval i;
  i.SetTo(v);
  return i.lower;
}

TInterval Exact(const zqreal &v) {
  TInterval i;
  i.SetTo(v);
  return i;
}

// The gap's line and fill colours.
unsigned GapLine() { return ThemeColour(7); }
unsigned GapFill() { return ThemeColour(3); }

// The plot flags word's decorations as the axes drawing reads them: axes, labels, grid points
// and grid lines.
unsigned AxesFlags(uint32_t flags) {
  // The default word 0x10D gives 0x10 + 0x08 + 0x04 = 0x1C; a header with "_" leaves none of these
  // bits and gives 0.
  unsigned f = 0;
  if (flags & 1) f |= 0x10;
  if (flags & 2) f |= 0x20;
  if (flags & 4) f |= 0x08;
  if (flags & 8) f |= 0x04;
  return f;
}

constexpr long kFontLarge = 2, kFontSmall = 1;
// The plaque's 70 rows less the 6 that the gap's band takes at its top.
constexpr long kPlaqueRoom = 64;

}  // namespace

// ---- Reading an example --------------------------------------------------------------------------

CGallery::CRoom::TExample CGallery::CRoom::Read(long index, long width, long height) {
  // A bad index or header returns with ok false; once the header is read, ok stays true even if no
  // plot follows.
  TExample e;
  if (index < 0 || index >= kExamples) return e;
  const TNumberModes modes = CurrentNumberModes();
  CParser parser(specs[index], modes.decimalSeparator, modes.argumentSeparator, ThemeIsDark());
  if (!parser.Domain(e.flags, width, height, e.window)) return e;
  e.ok = true;
  uint32_t colour = 0, repeat = 0;
  // Colour and relation alternate in the text, so each pass must pull both to stay in step.
  while (parser.Color(colour, repeat)) {
    wchar_t relation[kMaxRelation + 1];
    if (parser.Pull(kMaxRelation + 1, relation, CParser::kRelation) == 0) break;
    zqObj held(TZQObj::Parse(relation, nullptr, nullptr, nullptr, nullptr, false, true));
    if (held->Kind() == ZQObjError) break;
    e.plots.push_back({colour, repeat, std::move(held)});
  }
  return e;
}

// ---- The onion -----------------------------------------------------------------------------------

CGallery::CRoom::COnion::COnion(long index, long width, long height) : example(Read(index, width, height)) {
  // Without a readable header there are no plots either, and the carving starts with no layers.
  if (example.ok) {
    grid.x.InitLinear(Exact(example.window.xX.lower), Exact(example.window.xX.upper), width, false);
    grid.y.InitLinear(Exact(example.window.yY.lower), Exact(example.window.yY.upper), height, true);
  }
  for (const TPlot &plot : example.plots) {
    if (long(colours.size()) >= kMaxLayers) break;
    // A "+1" colour makes two layers of the same relation, each with its own compiled form; the
    // inner test also stops a repeat from passing ten.
    for (uint32_t k = 0; k <= plot.repeat && long(colours.size()) < kMaxLayers; ++k) {
      compiled.push_back(std::make_unique<CCompiled>(plot.relation.Get(), false));
      // The crest is built on the compiled object itself, whose address stays put when the vector
      // of pointers grows.
      crests.push_back(std::make_unique<CCrest>(*compiled.back()));
      colours.push_back(plot.colour);
    }
  }
  std::vector<CCrest *> layers;
  for (auto &c : crests) layers.push_back(c.get());
  // The skins get their size and number before the miner is handed their address. The miner is the
  // last member declared, so it is destroyed before the skins, grid and crests it was started
  // with.
  skins.Resize(width, height, long(layers.size()));
  mine.Start(layers, &skins, &grid);
}

bool CGallery::CRoom::COnion::Chisel(uint32_t budgetMs, bool (*interrupted)(void *)) {
  return mine.ChiselLoop(budgetMs, interrupted, nullptr);
}

// True on the first call for a room's grid, because Resize marks the whole plot. Each call empties
// the record, so a second reader would miss the change.
bool CGallery::CRoom::COnion::TakeChanged() { return !skins.TakeDirty().Empty(); }

void CGallery::CRoom::COnion::Render(Cbitmap &target) const {
  const long w = skins.Width(), h = skins.Height();
  target.SetPixels(0, 0, w, h, GetColorBG());
  if (example.ok && w > 1 && h > 1) {
    const double x0 = Low(example.window.xX.lower), x1 = Low(example.window.xX.upper);
    const double y0 = Low(example.window.yY.lower), y1 = Low(example.window.yY.upper);
    // Pixels per unit, taken over w - 1 steps: a window from -1.44 to 1.43 on 288 columns gives
    // 287 / 2.87 = 100, which puts the origin at column 144. Rows count down from the upper bound,
    // hence y1 below.
    const double sx = double(w - 1) / (x1 - x0), sy = double(h - 1) / (y1 - y0);
    const long column = std::lround(-x0 * sx), row = std::lround(y1 * sy);
    // Bounds that coincide as doubles give an infinite scale; the axes are then left out and the
    // layers still painted.
    if (std::isfinite(sx) && std::isfinite(sy) && sx > 0 && sy > 0)
      target.drax(x0, sx, y0, sy, 1, 1, AxesFlags(example.flags), column, row, column, row, 10000);
  }
  // Painted last, so the layers cover the axes, which show through only where no skin holds the
  // pixel.
  PaintBlended(skins, colours, target);
}

// ---- The plaque ----------------------------------------------------------------------------------

CGallery::CRoom::CPlaque::CPlaque() = default;
// Defined here because the header only declares CEqw5Tree, and deleting the trees needs the full
// type.
CGallery::CRoom::CPlaque::~CPlaque() = default;

long CGallery::CRoom::CPlaque::Shown() const {
  return long(
      std::count_if(std::begin(viewers), std::end(viewers), [](const TViewer &v) { return v.tree != nullptr; }));
}

// Lays out the relations from the top until the height runs out, collecting the marks on the way,
// and then places them. Heights are needed first because the starting row depends on their sum.
void CGallery::CRoom::CPlaque::Set(const std::vector<TZQObj *> &relations, const Cbitmap &measure) {
  marks = 0;
  // Old trees go first, as a null tree is what tells Shown and Draw that a place is unused.
  for (TViewer &v : viewers) v.tree.reset();
  const CCalcPrintData print(false);
  const auto layOut = [&](TViewer &v, TZQObj *relation, long font) {
    v.tree = std::make_unique<CEqw5Tree>(CEqw5Tree::ExpressionViewerDefaultSettings, relation, print);
    v.tree->SetExpressionFont(font);
    v.tree->Calcwh(&measure);
  };
  const long count = std::min<long>(long(relations.size()), kPlaqueRelations);
  if (count == 0) return;
  layOut(viewers[0], relations[0], kFontLarge);
  // Both marks stay set even if the small font then fits.
  if (viewers[0].tree->GetHeight() > kPlaqueRoom) {
    marks |= kFirstTaller | kNotAll;
    layOut(viewers[0], relations[0], kFontSmall);
  }
  // The 8 covers margins; each further relation adds its height and 4. Heights 20 and 16 give h =
  // 28, then 48, and the rows start at y = 4 + (64 - 48) / 2 = 12 and 12 + 20 + 4 = 36.
  long h = viewers[0].tree->GetHeight() + 8;
  for (long i = 1; i < count; ++i) {
    // Tested before the layout, so the last relation added may still overrun; the check after the
    // loop catches that.
    if (h >= kPlaqueRoom) {
      marks |= kNotAll;
      break;
    }
    layOut(viewers[i], relations[size_t(i)], kFontLarge);
    h += viewers[i].tree->GetHeight() + 4;
  }
  if (h > kPlaqueRoom) marks |= kNotAll;
  for (const TViewer &v : viewers)
    if (v.tree != nullptr && v.tree->GetWidth() >= kRoomWidth) marks |= kWider;
  // A first relation that was too tall is aligned by its bottom edge, so y may be negative and its
  // top is what gets cut.
  long y =
      (marks & kFirstTaller) ? kPlaqueRoom - viewers[0].tree->GetHeight() : std::max(4L, 4 + (kPlaqueRoom - h) / 2);
  for (TViewer &v : viewers) {
    if (v.tree == nullptr) continue;
    v.x = std::max(0L, (kRoomWidth - v.tree->GetWidth()) / 2);
    v.y = y;
    y += v.tree->GetHeight() + 4;
  }
}

void CGallery::CRoom::CPlaque::Draw(Cbitmap &target, long x, long y) const {
  // The relations are drawn through a child over the plaque's white area, which clips them; the
  // target's own size stays (the rooms above it are its children).
  {
    Cbitmap area(&target, x, y + 6, kRoomWidth, kPlaqueHeight - 6);
    // v.y counts from the plaque's top while the area begins 6 rows lower, hence the subtraction.
    for (const TViewer &v : viewers)
      if (v.tree != nullptr) v.tree->Draw(&area, v.x, v.y - 6, GetColorFG(), GetColorBG());
  }
  // The marks read in the foreground colour on their boxes, as the gap's number does on the gap.
  const auto box = [&](long bx, long by, long bw, long bh, const wchar_t *mark) {
    target.Rect(bx, by, bw, bh, GapLine(), GapLine());
    target.TextOut(mark, bx + 1, by - 2, CTextOutFlags{bw, LONG_MAX, 1, GetColorFG(), kTransparent}, nullptr, nullptr);
  };
  // The marks come after the relations so that they lie on top of them.
  if (marks & kWider) box(x + kRoomWidth - 8, y + (kPlaqueHeight - 13) / 2, 8, 13, L">");
  if (marks & kFirstTaller) box(x + (kRoomWidth - 12) / 2, y + 6, 12, 9, L"\u2227");
  if (marks & kNotAll) box(x + (kRoomWidth - 12) / 2, y + kPlaqueHeight - 9, 12, 9, L"\u2228");
}

// ---- The room ------------------------------------------------------------------------------------

CGallery::CRoom::CRoom(CGallery &owner)
    : Cwindow(&owner, kGap, 0, kRoomWidth, kRoomHeight), gallery(owner), plaque(std::make_unique<CPlaque>()) {}

CGallery::CRoom::~CRoom() = default;

Cbitmap *CGallery::CRoom::GetMouseDelegate(long, long) { return &gallery; }

long CGallery::CRoom::AmountShown() const {
  // Slot 0 puts the plot at 16 and shows all 288 columns; slot -100 shows -84 + 288 = 204, and
  // slot 204 shows 320 - 220 = 100.
  const long px = slot + kGap;
  if (px < 0) return std::max(0L, px + kRoomWidth);
  return std::max(0L, std::min(kRoomWidth, kScreenWidth - px));
}

// Index is what the room should show and loaded is what its onion holds. They differ while the
// room is off the screen, which puts off the costly build until some column is visible. Loaded
// starts at kExamples, which is no valid index, so the first visible call builds.
void CGallery::CRoom::Set(long newIndex, long x) {
  index = newIndex;
  if (x != slot) {
    slot = x;
    SetSize(kRoomWidth, kRoomHeight, x + kGap, 0);
  }
  if (AmountShown() > 0 && index != loaded) {
    // Frees the old plot before the new one is built, so the two never exist together.
    onion.reset();
    onion = std::make_unique<COnion>(index, kRoomWidth, kRoomHeight);
    loaded = index;
    std::vector<TZQObj *> relations;
    for (const TPlot &p : onion->Example().plots) relations.push_back(p.relation.Get());
    plaque->Set(relations, *this);
    if (gallery.HasFocus()) gallery.RequestActionNow(kChisel);
  }
  // The plot is drawn on the room but its gap and plaque on the gallery, so both need the flag.
  flags |= kRepaint;
  gallery.flags |= kRepaint;
}

bool CGallery::CRoom::Draw() {
  if (!(flags & kRepaint)) return true;
  flags &= ~kRepaint;
  // A room whose example is not built yet shows plain background, not the previous plot.
  if (onion != nullptr && loaded == index)
    onion->Render(*this);
  else
    SetPixels(0, 0, kRoomWidth, kRoomHeight, GetColorBG());
  return true;
}

// The column is 171 rows of line, 4 of fill and 65 of line, 240 in all. The fill lets the
// horizontal band under the plot run on into the gap.
void CGallery::CRoom::DrawGapEdge(long x) {
  gallery.SetPixels(x, 0, 1, kRoomHeight + 1, GapLine());
  gallery.SetPixels(x, kRoomHeight + 1, 1, 4, GapFill());
  gallery.SetPixels(x, kRoomHeight + 5, 1, kScreenHeight - kRoomHeight - 5, GapLine());
}

void CGallery::CRoom::DrawGap(long x, long number) {
  DrawGapEdge(x);
  // Of the gap's 16 columns the two outer ones are edges and the 14 between are filled; the number
  // is written after the fill.
  gallery.SetPixels(x + 1, 0, kGap - 2, kScreenHeight, GapFill());
  DrawGapEdge(x + kGap - 1);
  gallery.TextOut(std::to_wstring(number).c_str(), x + 1, 4,
                  CTextOutFlags{kGap - 2, LONG_MAX, 1, GetColorFG(), GapFill()}, nullptr, nullptr);
}

void CGallery::CRoom::DrawGapAndPlaque() {
  DrawGap(slot, index + 1);
  const long px = slot + kGap, py = kRoomHeight;
  gallery.SetPixels(px, py, kRoomWidth, 1, GapLine());
  gallery.SetPixels(px, py + 1, kRoomWidth, 4, GapFill());
  gallery.SetPixels(px, py + 5, kRoomWidth, 1, GapLine());
  // Rows 170 to 175 form the band, which leaves 176 to 239, 64 rows, for the relations.
  gallery.SetPixels(px, py + 6, kRoomWidth, kPlaqueHeight - 6, GetColorBG());
  // Skipped while another example is loaded, or its relations would appear under this number.
  if (loaded == index) plaque->Draw(gallery, px, py);
}

}  // namespace Implicit

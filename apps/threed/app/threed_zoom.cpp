// The menus and dialogs of the 3D Plot view: the Zoom menu and the keyboard zoom, the window a
// zoom computes per axis, the Zoom Factors dialog, the two Go To dialogs, the checks that keep a
// bad Plot Setup from plotting, the surface style in the contextual menu, the surface chooser of a
// long press and the copy of the cursor's coordinates.
#include <algorithm>
#include <iterator>

#include "kit/core/app.h"
#include "kit/core/app_core.h"
#include "kit/numview/unbounded.h"
#include "kit/pictures/plot_background.h"
#include "apps/threed/app/threed_plot.h"
#include "apps/threed/app/threed_setup.h"
#include "decimal/constants.h"
#include "decimal/strscaff.h"
#include "decimal/zq.h"
#include "kit/plot/view/plot_menus.h"
#include "kit/plot/view/zoom.h"
#include "runtime/resfile.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/desktop.h"
#include "widgets/chooser/choose2_place.h"
#include "widgets/dialog/dialog.h"
#include "widgets/dialog/dialog_fields.h"

using namespace zq;

namespace {
constexpr TChoose2Item StyleItem(TStringID text) {
  return {{Choose2Header(kChooseItem, text), nullptr}, nullptr, 0, nullptr};
}
const TChoose2Item style_items[4] = {StyleItem(15915), StyleItem(15916), StyleItem(15917), StyleItem(15948)};
}  // namespace

const TChoose2Obj *const C3PlotUI::set_surface_style_chuntab[4] = {&style_items[0], &style_items[1], &style_items[2],
                                                                   &style_items[3]};

namespace {

using TData = TThreeDData;

// Null when there is no plot view or it is not a 3D one, so callers test the result before using
// it.
C3PlotUI *View() { return dynamic_cast<C3PlotUI *>(ABCPlotUI::BaseThis()); }
zqreal Middle(const TRange<zqreal> &r) { return Round12(Div(Add(r.lower, r.upper), ZQ_2)); }
bool LE(const zqreal &a, const zqreal &b) { return fLE(&a, &b); }
// Both ends count as inside, so a strike on the window's edge stays where it is in a zoom.
bool Inside(const zqreal &v, const TRange<zqreal> &r) { return LE(r.lower, v) && LE(v, r.upper); }
// An end past the largest real of user precision becomes an infinity of its sign.
zqreal Bounded(const zqreal &v) {
  // A value that is not a number goes back unchanged, before its sign is looked at.
  if (zqIsNaN(&v) || LT(Abs(v), ZQ_PFringe)) return v;
  return zqIsNeg(&v) ? ZQ_NInf : ZQ_PInf;
}
const TData *DefaultData() {
  const CApp *app = CurrentApp();
  return app ? static_cast<const TData *>(app->GetDefaultData()) : nullptr;
}
void MarkChanged() {
  if (CApp *app = CurrentApp()) app->state |= AppStateSave;
}

// ---- The Zoom menu ------------------------------------------------------------------------------

using V = C3PlotUI;
constexpr unsigned long kAll = V::ZoomX | V::ZoomY | V::ZoomZ;
// The menu's rows: the flags of the rows that zoom (0 for the others).
struct TZoomRow {
  TStringID text;
  unsigned long flags;
};
// The order is the menu's order and also the number Zoom_OK gets. The row enum, the range 1 to 8
// of the scaled rows and zoom_items all rely on it, so a row that moves here must move there too.
constexpr TZoomRow kZoomRows[] = {
    {7207, V::ZoomCentre},
    {13825, kAll | V::ZoomIn},
    {13826, kAll | V::ZoomOut},
    {7208, V::ZoomX | V::ZoomIn},
    {7209, V::ZoomX | V::ZoomOut},
    {7210, V::ZoomY | V::ZoomIn},
    {7211, V::ZoomY | V::ZoomOut},
    {15892, V::ZoomZ | V::ZoomIn},
    {15893, V::ZoomZ | V::ZoomOut},
    {15894, V::ZoomY | V::ZoomYFromX},
    {7212, V::ZoomY | V::ZoomZ | V::ZoomYFromX | V::ZoomZFromX},
    {7213, 0},
    {13827, 0},
    {13828, 0},
    {13830, 0},
};
// RowPrevious is the last row, so the menu can drop it just by being one row shorter.
enum : unsigned long { RowFactors = 11, RowRefused = 12, RowDecimal = 13, RowPrevious = 14 };
// Row 10, for example, is Y 2, Z 4, Y from X 0x40 and Z from X 0x80, together 0xC6. It has neither
// the in nor the out bit, so no factor is applied.
static_assert(kZoomRows[1].flags == 0x17 && kZoomRows[2].flags == 0x27 && kZoomRows[9].flags == 0x42 &&
                  kZoomRows[10].flags == 0xC6 && kZoomRows[8].flags == 0x24,
              "the zoom rows pass these flags");

// Rows 1 to 8 show beside their text the factors they use: x and y for the rows of all three axes
// (the chooser's entry holds two), the one axis's factor for the others.
bool ZoomFactorsOf(const TChoose2Obj *obj, zqreal &first, zqreal &second);
bool ZoomSizeCB(CChoose2 *chooser, const TChoose2Obj *obj, long *width, long *height, bool, long) {
  return SizeScaledEntry(ZoomFactorsOf, chooser, obj, width, height);
}
bool ZoomDrawCB(const TChoose2Obj *obj, Cbitmap *b, long x, long y, long width, long height, long flags, long index) {
  return DrawScaledEntry(ZoomFactorsOf, obj, b, x, y, width, height, flags, index);
}
const TChoose2Callbacks scaled_row = {.size = ZoomSizeCB, .draw = ZoomDrawCB};

constexpr TChoose2Item ZoomItem(size_t row) {
  const bool scaled = row >= 1 && row <= 8;
  return {{Choose2Header(kChooseItem, kZoomRows[row].text), scaled ? &scaled_row : nullptr}, nullptr, 0, nullptr};
}
const TChoose2Item zoom_items[std::size(kZoomRows)] = {
    ZoomItem(0), ZoomItem(1), ZoomItem(2),  ZoomItem(3),  ZoomItem(4),  ZoomItem(5),  ZoomItem(6),  ZoomItem(7),
    ZoomItem(8), ZoomItem(9), ZoomItem(10), ZoomItem(11), ZoomItem(12), ZoomItem(13), ZoomItem(14),
};

bool ZoomFactorsOf(const TChoose2Obj *obj, zqreal &first, zqreal &second) {
  const C3PlotUI *view = View();
  long row = -1;
  // An entry does not carry its row number, so the row is found by the entry's address in
  // zoom_items. An entry from elsewhere leaves -1 and is refused below.
  for (size_t i = 0; i < std::size(zoom_items); ++i)
    if (obj == &zoom_items[i]) row = long(i);
  if (!view || row < 1 || row > 8) return false;
  const TVector3<zqreal> &z = view->Data().grdata.zoom;
  second = ZQ_NaN;
  // Rows go in pairs of in and out: 3 and 4 use x, 5 and 6 use y, 7 and 8 use z. Rows 1 and 2
  // answer x here and y as the second factor; for the other rows the second stays not a number.
  first = row <= 2 ? z.x : row <= 4 ? z.x : row <= 6 ? z.y : z.z;
  if (row <= 2) second = z.y;
  return true;
}

long ZoomNumItemsCB(CChoose2 *, const TChoose2Obj *) {
  const C3PlotUI *view = View();
  return view ? view->Zoom_NumChoices() : 0;
}
const TChoose2Obj *ZoomItemCB(CChoose2 *, long row) {
  return row >= 0 && size_t(row) < std::size(zoom_items) ? &zoom_items[row] : &TChoose2Obj::blank;
}
void ZoomActCB(ABCPlotUI *view, long row) {
  if (auto *v = dynamic_cast<C3PlotUI *>(view)) v->Zoom_OK(static_cast<unsigned long>(row));
}

// The fixed table is null and its count 0 because the number of rows varies: the callbacks supply
// the rows, one fewer when there is no previous window.
const TChoose2Container zoom_chooser = {{Choose2Header(kChooseContainer, 7169, kChooseNoHelp), nullptr},
                                        nullptr,
                                        0,
                                        ZoomItemCB,
                                        ZoomNumItemsCB,
                                        nullptr,
                                        ChooserZoom,
                                        nullptr};
const TChooserProto<ABCPlotUI> zoom3_cp = {&zoom_chooser, nullptr, ZoomActCB, nullptr, nullptr,
                                           nullptr,       nullptr, nullptr,   nullptr, nullptr};

// The surface chooser: the formulas of the view; the answer goes to the kept pick map.
void Sel_ChosenCB(ABCPlotUI *view, long item, bool chosen, void *) {
  if (auto *v = dynamic_cast<C3PlotUI *>(view)) v->Sel_Chosen(static_cast<unsigned long>(item), chosen && item >= 0);
}
long SelInitialCB(ABCPlotUI *view, TChooserStash &stash) { return view->Sel_InitialSelection(stash.flags); }
const TChooserProto<ABCPlotUI> sel_at_cp = {&sel_chooser, nullptr, nullptr,      Sel_ChosenCB, nullptr,
                                            nullptr,      nullptr, SelInitialCB, nullptr,      nullptr};

// ---- The surface style --------------------------------------------------------------------------

const TChoose2Container set_surface_style = {{Choose2Header(kChooseContainer, 15933), nullptr},
                                             C3PlotUI::set_surface_style_chuntab,
                                             4,
                                             nullptr,
                                             nullptr,
                                             nullptr,
                                             0,
                                             nullptr};

// ---- The dialogs --------------------------------------------------------------------------------

enum : long { kRecenterCheck = 0 };

const TDialogCheck zoom_checks[] = {CheckField(94, 128, 62, 7223, 7222)};
// The fields stand in the order x, y, z. The refusals below and the arrays of factors in the
// handlers use the same indexes.
const TDialogEdit zoom_edits[] = {RealEditField(50, 7216, 15896), RealEditField(76, 7218, 15897),
                                  RealEditField(102, 15899, 15898)};
constexpr TStringID kFactorRefusals[3] = {7217, 7219, 15895};

// Fills the dialog from the live data on a reset and from the defaults on a user's reset. Only the
// dialog changes; the app's factors stay as they are until ZoomFactorsExit stores them.
void ShowFactorsFrom(Cdialog *dialog, const TData &d) {
  TDialogLiveData *live = dialog->Page(0);
  if (!live) return;
  if (d.grdata.flags & ThreeD::FlagRecenter)
    live->checks |= 1u << kRecenterCheck;
  else
    live->checks &= ~(1u << kRecenterCheck);
  const zqreal *zooms[3] = {&d.grdata.zoom.x, &d.grdata.zoom.y, &d.grdata.zoom.z};
  for (long i = 0; i < 3; ++i) dialog->InternalChangeEditFieldValue(i, zooms[i]);
}

bool HandleZoomFactorsEvent(Cdialog *dialog, long event, TDialogEventCallBack *cb, long field) {
  C3PlotUI *view = View();
  if (!view) return false;
  switch (event) {
    case kDlgEvReset:
      ShowFactorsFrom(dialog, view->Data());
      return true;
    case kDlgEvUserReset:
      if (const TData *d = DefaultData()) ShowFactorsFrom(dialog, *d);
      return true;
    case kDlgEvFieldReset: {
      const TData *d = DefaultData();
      TDialogLiveData *live = dialog->Page(0);
      if (!d || !live) return false;
      // The low byte of field is the index and the bits above it are the kind: kind k with index 2
      // arrives as k * 256 + 2.
      const long kind = field >> 8, index = field & 0xFF;
      if (kind == kFieldCheck) {
        const bool on = (d->grdata.flags & ThreeD::FlagRecenter) != 0;
        // The bit is flipped only when the check differs from the default; flipping it without the
        // test would undo a check that is already right.
        if (dialog->GetCheck(kRecenterCheck) != on) live->checks ^= 1u << kRecenterCheck;
        return true;
      }
      const zqreal *zooms[3] = {&d->grdata.zoom.x, &d->grdata.zoom.y, &d->grdata.zoom.z};
      if (kind == kFieldEdit && index >= 0 && index < 3) {
        dialog->InternalChangeEditFieldValue(index, zooms[index]);
        return true;
      }
      return false;
    }
    case kDlgEvAcceptEdit:
      if ((field >> 8) == kFieldEdit && cb) {
        const long index = field & 0xFF;
        // A factor must be finite and above 1: 2 is kept and 1, which would leave the window as it
        // is, is refused. A factor below 1 would turn zooming in into zooming out. The refusal
        // travels in dialog->error, and the event counts as handled either way.
        if (!(zqIsFinite(&cb->real) && fLT(&ZQ_1, &cb->real)) && index >= 0 && index < 3)
          dialog->error = kFactorRefusals[index];
        return true;
      }
      return false;
    default:
      return false;
  }
}

// Stores the factors and the recentre flag only when the dialog was accepted. The dialog is not
// deleted here, unlike in the Go To exits, which delete it themselves and answer false.
bool ZoomFactorsExit(Cdialog *&dialog, bool accepted) {
  C3PlotUI *view = View();
  if (accepted && view) {
    T3GrapherData &g = view->Data().grdata;
    zqreal *zooms[3] = {&g.zoom.x, &g.zoom.y, &g.zoom.z};
    for (long i = 0; i < 3; ++i) dialog->GetRealValue(i, zooms[i]);
    if (dialog->GetCheck(kRecenterCheck))
      g.flags |= ThreeD::FlagRecenter;
    else
      g.flags &= ~uint32_t(ThreeD::FlagRecenter);
    MarkChanged();
  }
  return true;
}

const TDialogDef zoom_factors_dialog_proto = [] {
  TDialogDef d{};
  d.flags = kDialogModal;
  d.checkCount = 1;
  d.checks = zoom_checks;
  d.editCount = 3;
  d.edits = zoom_edits;
  d.focusKind = kFieldEdit;
  d.exit = ZoomFactorsExit;
  d.handler = HandleZoomFactorsEvent;
  d.title = 7215;
  d.help = 1476;
  return d;
}();

// Go To: X and Y while tracing (the trace moves there), X, Y and Z otherwise (the strike).
const zqreal &StrikeCoord(const C3PlotUI &view, long n) {
  const TVector3<zqreal> &s = view.Strike();
  return n == 0 ? s.x : n == 1 ? s.y : s.z;
}

bool HandleGotoEvent(Cdialog *d, long event, TDialogEventCallBack *, long field) {
  C3PlotUI *view = View();
  if (!view) return false;
  switch (event) {
    case kDlgEvReset:
    case kDlgEvUserReset:
      // The dialog opened while tracing has only the fields X and Y, so the third is filled only
      // when the view is not tracing.
      for (long i = 0; i < (view->IsTracing() ? 2 : 3); ++i) d->InternalChangeEditFieldValue(i, &StrikeCoord(*view, i));
      return true;
    case kDlgEvFieldReset:
      if ((field >> 8) != kFieldEdit) return false;
      d->InternalChangeEditFieldValue(field & 0xFF, &StrikeCoord(*view, field & 0xFF));
      return true;
    default:
      return false;
  }
}

// A field that does not hold a real reads as not a number.
zqreal FieldValue(Cdialog *d, long i) {
  zqreal v = ZQ_NaN;
  if (!d->GetRealValue(i, &v)) v = ZQ_NaN;
  return v;
}

bool GotoxyExit(Cdialog *&d, bool ok) {
  // The fields are read first because the dialog that holds them is deleted next.
  const zqreal x = FieldValue(d, 0), y = FieldValue(d, 1);
  delete d;
  // The caller's pointer is cleared through the reference so that it does not keep pointing at the
  // deleted dialog. This happens on a cancel too; only the move depends on ok.
  d = nullptr;
  if (C3PlotUI *view = View(); view && ok && view->Sketch3()) view->Sketch3()->TraceAt(x, y);
  return false;
}

// Works in the same order as GotoxyExit: read, delete, then act. A field without a real reaches
// SetStrike as not a number.
bool GotoxyzExit(Cdialog *&d, bool ok) {
  const TVector3<zqreal> v = {FieldValue(d, 0), FieldValue(d, 1), FieldValue(d, 2)};
  delete d;
  d = nullptr;
  if (C3PlotUI *view = View(); view && ok) view->SetStrike(v);
  return false;
}

// Shared by both dialogs: the one for tracing takes the first two fields by giving a count of 2.
const TDialogEdit goto_fields[3] = {RealEditField(94, 50, 219, TLabelStringDef{nullptr, 0, L"X"}, 7276),
                                    RealEditField(94, 76, 219, TLabelStringDef{nullptr, 0, L"Y"}, 7278),
                                    RealEditField(94, 102, 219, TLabelStringDef{nullptr, 0, L"Z"}, 15918)};

TDialogDef GotoDialog(long count, bool (*exit)(Cdialog *&, bool)) {
  TDialogDef page{};
  page.flags = kDialogModal;
  page.editCount = count;
  page.edits = goto_fields;
  page.exit = exit;
  page.handler = HandleGotoEvent;
  page.title = 7274;
  page.help = 1476;
  return page;
}
const TDialogDef gotoxy_dialog_proto = GotoDialog(2, GotoxyExit);
const TDialogDef gotoxyz_dialog_proto = GotoDialog(3, GotoxyzExit);

}  // namespace

// ---- Zooming ------------------------------------------------------------------------------------

void C3PlotUI::C3Sketch::CalcZoomRectDimen(TRange<zqreal> &out, unsigned long flags, unsigned long axisBit,
                                           const zqreal &strikeCoord, const C3Mapper::CDimen &dim, const zqreal &span,
                                           const zqreal &factor) const {
  // An axis that is neither zoomed nor recentred keeps its ends exactly, without going through the
  // rounding below.
  if (!(flags & (axisBit | ZoomCentre))) {
    out = dim.ends;
    return;
  }
  zqreal s = span;
  // The factor applies only to an axis whose own bit is set; an axis here just for ZoomCentre
  // moves and keeps its span. With neither ZoomIn nor ZoomOut the given span is used as it is,
  // which is how an axis takes over the span of X.
  if (flags & axisBit) {
    if (flags & ZoomIn)
      s = Div(s, factor);
    else if (flags & ZoomOut)
      s = Mul(s, factor);
  }
  // Without recentring, the centre comes from the chart, as the origin less offset steps: origin
  // 0, offset -20 and step 0.1 give 2.
  const zqreal centre =
      (flags & ZoomCentre) ? strikeCoord : Round12(Add(dim.origin, Mul(FromLong(-long(dim.offset)), dim.step)));
  // With centre 2, span 10 and factor 2, zooming in makes the span 5 and the half 2.5, so the ends
  // are -0.5 and 4.5.
  const zqreal half = Div(s, ZQ_2);
  out = {Bounded(Round12(Sub(centre, half))), Bounded(Round12(Add(centre, half)))};
}

// Only computes the window; the chart and the stored ranges change later, in ZoomTo.
void C3PlotUI::C3Sketch::CalcZoomRect(T3Rect &out, unsigned long flags) const {
  const T3GrapherData &g = view.Data().grdata;
  // The setting adds ZoomCentre for the whole window, so a zoom of X alone also moves Y and Z to
  // centre on the strike.
  if (g.flags & ThreeD::FlagRecenter) flags |= ZoomCentre;
  const TVector3<zqreal> &s = view.Strike();
  const auto span = [](const C3Mapper::CDimen &d) { return Sub(d.ends.upper, d.ends.lower); };
  CalcZoomRectDimen(out.xX, flags, ZoomX, s.x, chart.x, span(chart.x), g.zoom.x);
  // With ZoomYFromX, Y takes the width of X around its own centre: X from -4 to 4 turns Y from -10
  // to 10 into -4 to 4 when Y is not recentred.
  CalcZoomRectDimen(out.yY, flags, ZoomY, s.y, chart.y, span((flags & ZoomYFromX) ? chart.x : chart.y), g.zoom.y);
  CalcZoomRectDimen(out.zZ, flags, ZoomZ, s.z, chart.z, span((flags & ZoomZFromX) ? chart.x : chart.z), g.zoom.z);
}

void C3PlotUI::C3Sketch::ZoomTo(const T3Rect &window, unsigned long zoomFlags) {
  TVector3<zqreal> s = view.Strike();
  // One coordinate outside its range is enough to send all three to the middle of the new window;
  // otherwise the strike stays.
  if (!Inside(s.x, window.xX) || !Inside(s.y, window.yY) || !Inside(s.z, window.zZ))
    s = {Middle(window.xX), Middle(window.yY), Middle(window.zZ)};
  // Only the main sketch records the previous window and writes the new one into the app's data;
  // for another sketch just its own chart changes.
  const bool main = this == view.Sketch3();
  if (main && !(zoomFlags & ZoomToKeepPrevious)) {
    // The window being left is taken from the chart, so this must come before SetChart replaces
    // it. ZoomToForget clears the kept window instead, and ZoomToKeepPrevious skips the step and
    // leaves it alone.
    const T3Rect current{chart.x.ends, chart.y.ends, chart.z.ends};
    view.SetPreviousWindow((zoomFlags & ZoomToForget) ? nullptr : &current);
  }
  if (main) {
    view.Data().grdata.r = window;
    MarkChanged();
  }
  // The chart is replaced before the trace or the strike is placed, so that both are placed in the
  // new window.
  SetChart(C3Mapper(window, view.Data().plot.grid));
  if (view.IsTracing())
    TraceAt(s.x, s.y);
  else
    view.SetStrike(s);
}

void C3PlotUI::Zoom(const T3Rect &window, unsigned long flags) {
  if (C3Sketch *s = Sketch3()) s->ZoomTo(window, flags);
}

bool C3PlotUI::PreviousWindow(T3Rect &out) const {
  const TPlotState &st = State();
  // Not a number in the lower end of X is the one sign that no window is kept, and out is then
  // left untouched. The other five ends are not looked at.
  if (zqIsNaN(&st.beforeZoom.xX.lower)) return false;
  out = {st.beforeZoom.xX, st.beforeZoom.yY, st.beforeZoomZ};
  return true;
}

void C3PlotUI::SetPreviousWindow(const T3Rect *w) {
  TPlotState &st = State();
  if (!w) {
    // Marking this end is enough to forget the window; the other ends keep their old values, which
    // PreviousWindow does not hand out.
    st.beforeZoom.xX.lower = ZQ_NaN;
    return;
  }
  // beforeZoom takes only X and Y, so Z has a place of its own and the two must be written
  // together.
  st.beforeZoom = {w->xX, w->yY};
  st.beforeZoomZ = w->zZ;
}

long C3PlotUI::Zoom_NumChoices() const {
  T3Rect previous;
  // 15 includes RowPrevious, whose index is 14; without a kept window the menu ends at RowDecimal.
  return PreviousWindow(previous) ? 15 : 14;
}

void C3PlotUI::Zoom_OK(unsigned long item) {
  C3Sketch *s = Sketch3();
  // A negative row turned into a very large number in the cast of ZoomActCB, so this one bound
  // catches it too.
  if (!s || item >= std::size(kZoomRows)) return;
  T3Rect r;
  switch (item) {
    case RowFactors:
      ShowDialog(DialogZoomFactors);
      return;
    case RowRefused:
      CalcWarning();
      return;
    case RowDecimal:
      r = {T3Rect::decimal_xX, T3Rect::decimal_yY, T3Rect::decimal_zZ};
      break;
    case RowPrevious:
      if (!PreviousWindow(r)) return;
      break;
    // Rows 0 to 10 reach this point, each with its flags from the table.
    default:
      s->CalcZoomRect(r, kZoomRows[item].flags);
      break;
  }
  // No flags, so the window being left becomes the previous one. Choosing RowPrevious twice
  // therefore goes back and forth between two windows.
  s->ZoomTo(r, 0);
}

const TDialogDef *C3PlotUI::DialogProto(unsigned char id) const {
  if (id == DialogZoomFactors) return &zoom_factors_dialog_proto;
  // The choice follows whether the view is tracing when the dialog is asked for; HandleGotoEvent
  // makes the same test to know how many fields to fill.
  if (id == DialogGoto) return IsTracing() ? &gotoxy_dialog_proto : &gotoxyz_dialog_proto;
  return ABCPlotUI::DialogProto(id);
}

void C3PlotUI::ShowGoto() { ShowDialog(DialogGoto); }

const TChooserProto<ABCPlotUI> *C3PlotUI::ChooserProto(long kind) const {
  if (kind == ChooserZoom) return &zoom3_cp;
  if (kind == ChooserFormula) return &sel_at_cp;
  return ABCPlotUI::ChooserProto(kind);
}

void ThreeDPlot::OpenSurfaceChooser(long x, long y) {
  ABCPlotUI *view = ABCPlotUI::BaseThis();
  if (!view || !Desktop) return;
  new CChoose2Auto(Desktop, &sel_chooser, TChooserProto<ABCPlotUI>::HandleChooseEvent, x, y, nullptr, 0);
}

// ---- The set-up checks --------------------------------------------------------------------------

ABCPlotUI::CPlotSetupErr C3PlotUI::PlotSetupDimenErrMessage(uint32_t field, const TRange<zqreal> &range,
                                                            uint32_t notLess, uint32_t tooNarrow) {
  const CDialogDest dest{ThreeD::PlotSetup::Page1::HandleDialogEvent, field};
  const zqreal &lo = range.lower, &hi = range.upper;
  // Equal ends and reversed ones, such as 5 to 5 or 5 to 3, get the same message as a missing end.
  if (zqIsNaN(&lo) || zqIsNaN(&hi) || !LT(lo, hi)) return {notLess, dest};
  static constexpr zqreal k = ZQLit("1.00000000003"), tiny = ZQLit("3E-497");
  bool wide;
  // Away from zero the width is judged relative to the end nearer zero: from 1, an upper end of
  // 1.00000000002 is too narrow and 1.0000000001 is wide enough.
  if (LT(ZQ_0, lo))
    wide = LT(Mul(lo, k), hi);
  else if (LT(hi, ZQ_0))
    wide = LT(lo, Mul(hi, k));
  else
    wide = LT(tiny, Sub(hi, lo));
  return wide ? CPlotSetupErr{} : CPlotSetupErr{tooNarrow, dest};
}

ABCPlotUI::CPlotSetupErr C3PlotUI::PlotSetupErrMessage(uint32_t) {
  const T3Rect &r = data.grdata.r;
  // The order of the list is the order of report: x, then y, then z. Only the first fault is
  // shown, so a second one appears after the first is mended.
  for (const CPlotSetupErr e :
       {PlotSetupDimenErrMessage(7174, r.xX, 7252, 7253), PlotSetupDimenErrMessage(7175, r.yY, 7254, 7255),
        PlotSetupDimenErrMessage(15878, r.zZ, 15890, 15891)})
    if (e.id != 0) return e;
  const auto &axis = data.plot.tilt.axis;
  // An axis of three zeros has no direction to turn about; a single component other than zero is
  // enough to pass.
  if (zqIsZero(&axis.x) && zqIsZero(&axis.y) && zqIsZero(&axis.z))
    return {15908, {ThreeD::PlotSetup::Page4::HandleDialogEvent, 15900}};
  if (const unsigned id = ImageChoose::PlotSetupErrMessage(data.grdata.bim)) return {id, BackgroundImageDest()};
  return {};
}

// ---- Style and copy -----------------------------------------------------------------------------

void C3PlotUI::SetSurfaceStyle(unsigned long style) {
  if (style > ThreeD::StyleMax) return;
  data.plot.coloring.style = uint32_t(style);
  MarkChanged();
  // Either sketch may be absent: the cast of a null pointer gives null and the loop passes over
  // it.
  for (ABCSketch *s : {sketch, detail})
    if (auto *s3 = dynamic_cast<C3Sketch *>(s)) {
      // No style is -1, so the colours a surface holds cannot be taken for those of the new style.
      // MarkChanged sets only the save bit, which is why the repaint is asked for here.
      for (auto &surf : s3->Fabric().surfaces) surf->coloursStyle = -1;
      s3->flags |= Cwindow::kRepaint;
    }
}

void C3PlotUI::ContextualCensus(CContextual &census) {
  ABCPlotUI::ContextualCensus(census);
  census.Check(&set_surface_style, 3, nullptr, static_cast<CContextual::TSubAction>(&C3PlotUI::SurfaceStyleRow));
}

const wchar_t *C3PlotUI::Copy_Strike_ItemText(long i) const { return i == 0 ? L"X" : i == 1 ? L"Y" : L"Z"; }

void C3PlotUI::Copy_Strike_OK(long i) {
  const zqreal &v = i == 0 ? strike.x : i == 1 ? strike.y : strike.z;
  // A coordinate that is not a number has no text worth copying, and the clipboard hook may be
  // absent; both cases give the warning.
  if (zqIsNaN(&v) || !WindowHooks.calc.copyToClipboard) return CalcWarning();
  if (wchar_t *text = ExactlyStrung(v)) {
    WindowHooks.calc.copyToClipboard(text, true, false);
    return;
  }
  // Reached when the value could not be turned into text, so the user is told that nothing was
  // copied.
  CalcWarning();
}

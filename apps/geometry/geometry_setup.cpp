// The Geometry app's Plot Setup: the first page edits the live window (left and bottom edges,
// units per pixel, ticks) and the display switches straight in the app data, normalised as the
// Plot view normalises it, and shows the right and top edges; the second page is the shared
// background-picture page on the app's picture record. Ticks of 0 or below and picture ranges
// beyond 10000 are refused.
#include "apps/geometry/geometry_setup.h"

#include <cmath>
#include <cstddef>

#include "kit/core/app_core.h"
#include "kit/core/app_view.h"
#include "kit/pictures/plot_setup_image.h"
#include "apps/geometry/geometry_app.h"
#include "apps/geometry/geometry_plot.h"
#include "decfloat/decfloat.h"
#include "decimal/convert.h"
#include "decimal/zqreal.h"
#include "objects/core/object.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"
#include "ui/windows/window_hooks.h"

namespace GeoPlotSetup {
namespace {

constexpr THelpID Help = 120;
constexpr TStringID Title = 0x34;
// The edit fields: the left edge, the right edge (shown only), the bottom edge, the top edge
// (shown only), units per pixel, the two ticks.
enum TEdit : long { EditXmin, EditXmax, EditYmin, EditYmax, EditPixel, EditXtick, EditYtick, EditCount };
constexpr long CheckCount = 5;
constexpr uint32_t SwitchBits = (1u << CheckCount) - 1;
constexpr TStringID RangeX = 0x1C06, RangeY = 0x1C07, PixelLabel = 0x2424, PixelCue = 0x2425, XTickLabel = 0x2001,
                    XTickRefused = 0x2002, YTickLabel = 0x2003, YTickRefused = 0x2004, InvalidInput = 0x3418;
// Picture ranges beyond this are refused.
constexpr double ImageLimit = 10000;

TDialogEdit Edit(long x, long y, long width, TStringID label, TStringID cue, bool shownOnly) {
  TDialogEdit e = RealEditField(x, y, width, TLabelStringDef{nullptr, label, nullptr}, cue);
  if (shownOnly) e.flags = kEditReadOnly;
  return e;
}

const TDialogEdit Edits[EditCount] = {
    Edit(62, 24, 122, RangeX, 0, false),
    Edit(191, 24, 122, 0, 0, true),
    Edit(62, 50, 122, RangeY, 0, false),
    Edit(191, 50, 122, 0, 0, true),
    Edit(124, 76, 189, PixelLabel, PixelCue, false),
    // Narrower than the fields above it: the Y tick's label sits right of it.
    Edit(62, 102, 70, XTickLabel, 0, false),
    Edit(191, 102, 122, YTickLabel, 0, false),
};

TDialogCheck Check(long x, long y, TStringID label, TStringID cue) {
  TDialogCheck c{};
  c.x = x;
  c.y = y;
  c.width = 90;
  c.status = cue;
  c.label.id = label;
  return c;
}
const TDialogCheck Checks[CheckCount] = {Check(94, 128, 0x1C08, 0x1C20), Check(250, 128, 0x1C09, 0x1C22),
                                         Check(94, 154, 0x1C0A, 0x1C21), Check(250, 154, 0x1C43, 0x1C44),
                                         Check(94, 180, 0x2427, 0x2426)};

TGeometry *Data() {
  CApp *app = CurrentApp();
  TGeometry *g = GeometryDataOf(app);
  if (g != nullptr) app->state |= AppStateSave | AppStatePlot;
  return g;
}

long DesktopWidth() { return Desktop != nullptr ? Desktop->width : TGeoScreen::DefaultWidth; }
long TopEdgeRow() {
  if (WindowHooks.menuBar != nullptr) return WindowHooks.menuBar->y;
  return Desktop != nullptr ? Desktop->height - Cmenu::kKeyHeight : TGeoScreen::DefaultHeight;
}

// An edit's value; the edges that are only shown as their text.
void Show(Cdialog *d, long field, double v) {
  if (Edits[field].flags & kEditReadOnly) {
    wchar_t text[41];
    d->InternalChangeEditFieldValue(field, zqcas::DoubleToText(v, text, 40));
    return;
  }
  zqreal r{};
  d->InternalChangeEditFieldValue(field, fDoubleToZQ(v, &r));
}

void Refresh(Cdialog *d, TGeometry &g) {
  const TGeometry::TDims &w = g.dims[0];
  Show(d, EditXmin, w.window_xmin[0]);
  Show(d, EditXmax, w.window_xmin[0] + double(DesktopWidth()) * w.CartToPix[1]);
  Show(d, EditYmin, w.window_xmin[1]);
  Show(d, EditYmax, w.window_xmin[1] + double(TopEdgeRow()) * w.CartToPix[1]);
  Show(d, EditPixel, w.CartToPix[1]);
  Show(d, EditXtick, w.x_tick[0]);
  Show(d, EditYtick, w.x_tick[1]);
  for (long k = 0; k < CheckCount; ++k) {
    if (g.flagsForPersistence & (1u << k))
      d->live->checks |= 1u << k;
    else
      d->live->checks &= ~(1u << k);
  }
  d->flags |= Cwindow::kRepaint;
}

double *Field(TGeometry &g, long edit) {
  TGeometry::TDims &w = g.dims[0];
  switch (edit) {
    case EditXmin:
      return &w.window_xmin[0];
    case EditYmin:
      return &w.window_xmin[1];
    case EditPixel:
      return &w.CartToPix[1];
    case EditXtick:
      return &w.x_tick[0];
    case EditYtick:
      return &w.x_tick[1];
    default:
      return nullptr;
  }
}

// Stores a value into an edit's place; the window normalised after an edge or the pixel size.
void Store(TGeometry &g, long edit, double v) {
  double *at = Field(g, edit);
  if (at == nullptr) return;
  *at = v;
  if (edit == EditPixel) g.dims[0].CartToPix[0] = 1 / v;
  if (edit <= EditPixel) NormalizeDims(g.dims[0], DesktopWidth());
}

// The refusal of a value for an edit; 0 when it is accepted.
TStringID Refusal(long edit, double v) {
  if (!std::isfinite(v)) return InvalidInput;
  if (edit == EditPixel && v <= 0) return InvalidInput;
  if (edit == EditXtick && v <= 0) return XTickRefused;
  if (edit == EditYtick && v <= 0) return YTickRefused;
  return 0;
}

bool IsEdit(long field) { return (field >> 8) == kFieldEdit && (field & 0xFF) < EditCount; }
bool IsCheck(long field) { return (field >> 8) == kFieldCheck && (field & 0xFF) < CheckCount; }

constexpr BasePlotSetup::ImagePage::CGenericHandlerParams ImageParams = {true,
                                                                         long(offsetof(TGeometry, background) / 4)};
static_assert(offsetof(TGeometry, background) % 4 == 0, "the picture record lies on a word");

}  // namespace

bool HandleDialogEvent(Cdialog *d, long event, TDialogEventCallBack *cb, long field) {
  TGeometry *g = Data();
  if (g == nullptr) return false;
  const long index = field & 0xFF;
  switch (event) {
    case kDlgEvValueChanged:
      if (IsCheck(field)) {
        g->flagsForPersistence =
            cb->check ? g->flagsForPersistence | (1u << index) : g->flagsForPersistence & ~(1u << index);
        return false;
      }
      if (!IsEdit(field) || Field(*g, index) == nullptr) return false;
      Store(*g, index, ZQRealToDouble(&cb->real));
      Refresh(d, *g);
      return true;
    case kDlgEvAcceptEdit:
      if (!IsEdit(field)) return false;
      if (const TStringID refused = Refusal(index, ZQRealToDouble(&cb->real))) d->error = refused;
      return true;
    case kDlgEvUserReset:
      g->dims[0] = TGeometry::defaults.dims[0];
      g->flagsForPersistence =
          (g->flagsForPersistence & ~SwitchBits) | (TGeometry::defaults.flagsForPersistence & SwitchBits);
      NormalizeDims(g->dims[0], DesktopWidth());
      Refresh(d, *g);
      return true;
    case kDlgEvFieldReset:
      if (IsCheck(field)) {
        const uint32_t bit = 1u << index;
        g->flagsForPersistence = (g->flagsForPersistence & ~bit) | (TGeometry::defaults.flagsForPersistence & bit);
      } else if (IsEdit(field) && Field(*g, index) != nullptr) {
        TGeometry defaults = TGeometry::defaults;
        Store(*g, index, *Field(defaults, index));
      }
      Refresh(d, *g);
      return true;
    case kDlgEvReset:
      Refresh(d, *g);
      return true;
    default:
      return false;
  }
}

namespace PlotSetup {

bool ImgEvent(Cdialog *d, long event, TDialogEventCallBack *cb, long field) {
  const bool handled = BasePlotSetup::ImagePage::GenericHandleDialogEvent(d, event, cb, field, ImageParams);
  const long index = field & 0xFF;
  if (event == kDlgEvAcceptEdit && (field >> 8) == kFieldEdit && index >= 1 && index <= 4 &&
      std::fabs(ZQRealToDouble(&cb->real)) > ImageLimit) {
    d->error = InvalidInput;
    return false;
  }
  return handled;
}

namespace {

TDialogDef Page(long n);
const TDialogDef Page1 = Page(1), Page2 = Page(2);

TDialogDef Page(long n) {
  TDialogDef p{};
  p.title = Title;
  p.titleBuilder = Cdialog::GetAppDialogTitle;
  p.help = Help;
  if (n == 1) {
    p.editCount = EditCount;
    p.edits = Edits;
    p.checkCount = CheckCount;
    p.checks = Checks;
    p.focusKind = kFieldEdit;
    p.next = &Page2;
    p.handler = HandleDialogEvent;
  } else {
    p.chooseCount = 2;
    p.chooses = BasePlotSetup::ImagePage::chooses;
    p.editCount = 5;
    p.edits = BasePlotSetup::ImagePage::edits;
    p.focusKind = kFieldChoose;
    p.focusIndex = 1;
    p.previous = &Page1;
    p.handler = ImgEvent;
  }
  return p;
}

}  // namespace
}  // namespace PlotSetup

Cdialog *Start(const TView *) {
  Exit(nullptr);
  if (Data() == nullptr || Desktop == nullptr) return nullptr;
  // The app's open view owns the dialog until the view's exit.
  Cdialog *d = PlotSetup::Page1.NewOnDesktop(nullptr);
  OpenView<CWindowView>(d);
  return d;
}

void StartView(const TView *view) { Start(view); }

void Exit(const TView *) { CloseView(); }

}  // namespace GeoPlotSetup

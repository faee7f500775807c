// The test and measure tools, whose commands become checked Num entries instead of objects of the
// construction, and the zoom box, which zooms the window onto a box of the view's proportions.
#include <algorithm>
#include <climits>
#include <cmath>
#include <mutex>

#include "kit/core/app.h"
#include "kit/core/app_core.h"
#include "apps/geometry/geometry_app.h"
#include "apps/geometry/geometry_list.h"
#include "apps/geometry/geometry_plots.h"
#include "apps/geometry/geometry_tools.h"
#include "cas/app_cas.h"
#include "runtime/resfile.h"
#include "ui/events/event_records.h"
#include "ui/events/gestures.h"
#include "ui/events/key_codes.h"
#include "ui/windows/menu.h"
#include "widgets/chooser/palette_grid.h"
#include "ui/windows/window_hooks.h"

using CGeoData = TGeometry::CGeoData;

namespace {

// Gathers picked objects or points into commands that are stored as Num entries, and handles the
// tools that zoom, edit a measure label or move a slider. The staged tools differ mainly in
// StageCount, which depends on what the first input turned out to be, and they all finish through
// AddMeasureEntry. The label and slider tools hold an index rather than a pointer and look it up
// again at each use, because the entry may have gone. Their menu actions are static, so they find
// the tool through the current app's plot view.
constexpr uint32_t GeoPromptFirstParameter = 0x243A, GeoPromptSecondParameter = 0x243C;
// Entries shown as labels on the plot (BitField1 of a Num entry).
constexpr uint8_t GeoMeasureShown = 1u << 0;
// A box at most this many pixels wide or high is ignored.
constexpr double SmallestBox = 5;

// Goes by the defining command, not by the shape: a polygon call with three vertices is not
// recognised here.
bool IsTriangle(const CGeoData *object) {
  if (object == nullptr) return false;
  const TCasValue *def = object->def.get();
  return CasIsCallOf(def, "triangle") || CasIsCallOf(def, "isosceles_triangle") || CasIsCallOf(def, "right_triangle");
}

// Goes by what is drawn, so any command whose single display item is a circle qualifies, whatever
// its name.
bool IsSingleCircle(const CGeoData *object) {
  const TGeoDisplayData *d = CGeoStagedSequence::SingleItem(object);
  return d != nullptr && d->Kind() == GeoDisplayCircle;
}

// An object that draws nothing is refused, so an empty display does not pass as a polyline.
bool PolylinesOnly(const CGeoData *object) {
  if (object == nullptr || object->displayUsed == 0) return false;
  for (long i = 0; i < object->displayUsed; ++i)
    if (object->displayData[size_t(i)]->Kind() != GeoDisplayPolyline) return false;
  return true;
}

}  // namespace

long AddMeasureEntry(CGeoStagedSequence &tool) {
  TGeometry &app = *tool.plot->geometry;
  TGeoValue command;
  tool.BuildCommand(command);
  if (TGeometry::CNumData *entry = AddNumData(app, command.get(), INT64_MAX)) {
    // Clears the two low bits before setting the shown one, so a new label starts out unpinned.
    entry->BitField1 = uint8_t((entry->BitField1 & ~3u) | GeoMeasureShown);
    entry->x[0] = 0;
    entry->x[1] = 0;
    // CartToPix[1] is the number of units per pixel: a window 8 units wide on 320 pixels gives
    // 0.025.
    entry->x[2] = app.dims[0].CartToPix[1];
  }
  return LONG_MAX;
}

// ---- Area and perimeter -------------------------------------------------------------------------

uint8_t CareaActionSequence::StageKinds() { return count == 0 ? GeoP | GeoC | GeoL : GeoP; }

// One circle or polyline is a complete argument, so the tool ends after it; otherwise up to 15
// vertices are taken. The test needs count to be 1 because a first point must leave room for more.
long CareaActionSequence::StageCount() {
  return count == 1 && (IsSingleCircle(inputs[0].object) || PolylinesOnly(inputs[0].object)) ? 1 : 15;
}

// With no input the argument is undefined, with one it is the input itself, and with more the
// inputs become the vertices of a polygon call. Three points A, B, C therefore give
// function(polygon(A,B,C)).
void CareaActionSequence::BuildCommand(TGeoValue &out) {
  const long c = std::min<long>(StageCount(), long(count));
  TGeoValue argument;
  if (c == 0) {
    CasMakeUndefined(argument.reset());
  } else if (c == 1) {
    argument = inputs[0].value;
  } else {
    std::vector<TCasValue> vertices;
    for (long i = 0; i < c; ++i) vertices.push_back(*inputs[i].value.get());
    CasMakeCall("polygon", vertices.data(), c, argument.reset());
  }
  CasMakeCall(function, argument.get(), 1, out.reset());
}

long CareaActionSequence::AddInstruction() { return AddMeasureEntry(*this); }

// ---- Tests that take a triangle or its vertices ---------------------------------------------------

bool Cis_equilateralActionSequence::CanSelect(CGeoData *object) {
  // A triangle is accepted as the first pick only; StageCount then drops to 1, so it stands for
  // all three vertices.
  if (count == 0 && IsTriangle(object)) return true;
  return CMultiStageActionSequence<3>::CanSelect(object);
}

long Cis_equilateralActionSequence::StageCount() { return count == 1 && IsTriangle(inputs[0].object) ? 1 : 3; }

long Cis_equilateralActionSequence::AddInstruction() { return AddMeasureEntry(*this); }

// A first circle needs two more inputs, otherwise four are taken. The test is count >= 1, not ==
// 1, so the total stays at 3 while the later inputs arrive.
long Cis_conjugateActionSequence::StageCount() { return count >= 1 && IsSingleCircle(inputs[0].object) ? 3 : 4; }

long Cis_conjugateActionSequence::AddInstruction() { return AddMeasureEntry(*this); }

// The inputs after the curve are the two ends of the parameter range, hence their own prompts; the
// first input keeps the inherited one.
uint32_t CarcLenActionSequence::PromptID() {
  if (count == 1) return GeoPromptFirstParameter;
  if (count == 2) return GeoPromptSecondParameter;
  return CMultiStageActionSequence<3>::PromptID();
}

uint8_t CarcLenActionSequence::StageKinds() {
  // A hyperbola has no parameter range to measure along: nothing more is taken.
  if (count >= 1 && inputs[0].object != nullptr && CasIsCallOf(inputs[0].object->def.get(), "hyperbola")) return 0;
  return CMultiStageActionSequence<3>::StageKinds();
}

long CarcLenActionSequence::AddInstruction() { return AddMeasureEntry(*this); }

// ---- The zoom box -------------------------------------------------------------------------------

const wchar_t *CZoomBoxActionSequence::GetPrompt() {
  return CResourceFile::StringFromID(TStringID(cornerSet ? GeoPromptAnotherPoint : GeoPromptLocation), 0);
}

// Widens the box from the first corner to the pointer until it has the view's proportions, keeping
// the larger extent. With a 320 by 160 view r is 0.5: an offset of (4, 1) gives 2 > 1 and becomes
// (4, 2), while (2, -3) becomes (6, -3).
void CZoomBoxActionSequence::SecondCorner(double &x, double &y) const {
  const double r = double(plot->height) / double(std::max(1L, plot->width));
  const double dx = plot->geometry->Mouserx[0] - cornerX, dy = plot->geometry->Mouserx[1] - cornerY;
  double ox = 0, oy = 0;
  // A nearly level offset is handled apart, which keeps dy out of the division below; the box then
  // opens upwards.
  if (std::fabs(dy) < 1e-5) {
    ox = dx;
    oy = std::fabs(r * dx);
  } else if (std::fabs(r * dx / dy) > 1) {
    ox = dx;
    oy = std::fabs(r * dx) * (dy > 0 ? 1 : -1);
  } else {
    ox = std::fabs(dy / r) * (dx > 0 ? 1 : -1);
    oy = dy;
  }
  x = cornerX + ox;
  y = cornerY + oy;
}

void CZoomBoxActionSequence::Draw() {
  if (!cornerSet) return;
  double x = 0, y = 0;
  SecondCorner(x, y);
  const TGeometry::TDims &d = plot->geometry->dims[0];
  const double ppu = d.CartToPix[0], H = double(plot->height);
  // The clamp keeps the conversion to long in range for a corner far outside the window.
  const auto px = [&](double v) { return long(std::clamp((v - d.window_xmin[0]) * ppu + 0.2, -1e4, 1e4)); };
  // Window y grows upwards and pixel y downwards, so the result is taken from the height. With
  // height 200, 20 pixels per unit and a lower edge of -5, y = 0 gives 200 - 99.8 = 100.2, which
  // is pixel 100.
  const auto py = [&](double v) { return long(std::clamp(H - ((v - d.window_xmin[1]) * ppu - 0.2), -1e4, 1e4)); };
  DrawSelectionFrame(plot, px(cornerX), py(cornerY), px(x), py(y));
}

// The first call fixes a corner and the second applies the zoom. The second corner comes from the
// pointer position through SecondCorner, as in Draw, so the window matches the frame on screen; x
// and y are not used then. Returns false only once the tool has been dropped.
bool CZoomBoxActionSequence::AddInput(CGeoData *, const TCasValue *, double x, double y) {
  if (!cornerSet) {
    cornerX = x;
    cornerY = y;
    cornerSet = true;
    plot->flags |= Cwindow::kRepaint;
    return true;
  }
  double bx = 0, by = 0;
  SecondCorner(bx, by);
  TGeometry::TDims &d = plot->geometry->dims[0];
  const double w = std::fabs(bx - cornerX), h = std::fabs(by - cornerY);
  // CartToPix[1] turns the pixel limit into units: at 0.05 units per pixel a box 0.25 wide or less
  // is ignored, and the tool goes on waiting for a second corner.
  if (SmallestBox * d.CartToPix[1] >= w || SmallestBox * d.CartToPix[1] >= h) return true;
  plot->HandleWindowModification();
  d.window_xmin[0] = std::min(cornerX, bx);
  d.window_xmin[1] = std::min(cornerY, by);
  // The box has the view's proportions, so the scale found from the width also fits the height.
  // The reciprocal in CartToPix[0] must be changed along with it.
  d.CartToPix[1] = w / double(std::max(1L, plot->width));
  d.CartToPix[0] = 1 / d.CartToPix[1];
  plot->geometry->Mouserx[0] = (cornerX + bx) / 2;
  plot->geometry->Mouserx[1] = (cornerY + by) / 2;
  // Copied to a local so that no member of this tool is read once DeleteTool has run.
  CGeoPlot2 *view = plot;
  view->UpdateScreenAfterWindowChange();
  view->DeleteTool();
  return false;
}

// Takes back the first corner; false says there was none to take back.
bool CZoomBoxActionSequence::Back() {
  if (!cornerSet) return false;
  cornerSet = false;
  plot->flags |= Cwindow::kRepaint;
  return true;
}

// ---- Editing a measure label ---------------------------------------------------------------------

namespace {

constexpr uint32_t GeoPromptMeasureName = 0x242A;
constexpr TStringID UnpinLabel = 0x242B, DeleteLabel = 0x61D, ColourLabel = 0x240B;
// These two bits belong to different fields: MeasurePinned to BitField1 and LabelCurrent to
// evalFlags.
constexpr uint8_t MeasurePinned = 1u << 1, LabelCurrent = 1u << 0;
constexpr long PaletteWidth = 148, PaletteHeight = 185;

// Gives null when the current app has no geometry data or view, or when another kind of tool is
// active, so a late menu action or colour choice finds nothing to change.
CMesureNameActionSequence *ActiveMeasureTool() {
  TGeometry *app = GeometryDataOf(CurrentApp());
  CGeoPlot2 *view = app != nullptr ? app->plotView : nullptr;
  return view != nullptr ? dynamic_cast<CMesureNameActionSequence *>(view->tool) : nullptr;
}

// Checks the index against the present count on each call; Delete sets it to -1 so that nothing is
// found afterwards.
TGeometry::CNumData *MeasureOf(CMesureNameActionSequence &tool) {
  TGeometry &app = *tool.plot->geometry;
  return tool.mesure >= 0 && tool.mesure < app.NumCount() ? app.NumData[tool.mesure] : nullptr;
}

const TMenuItem UnpinKey = {nullptr, UnpinLabel, CMesureNameActionSequence::NoLocation, nullptr};
const TMenuItem DeleteKey = {nullptr, DeleteLabel, CMesureNameActionSequence::Delete, nullptr};
const TMenuItem ColourKey = {nullptr, ColourLabel, CMesureNameActionSequence::Color, nullptr};

// Looks the tool and entry up again instead of carrying a pointer from the opening of the grid,
// since the tool may have ended meanwhile.
void ColourChosen(unsigned colour, void *) {
  CMesureNameActionSequence *tool = ActiveMeasureTool();
  TGeometry::CNumData *e = tool != nullptr ? MeasureOf(*tool) : nullptr;
  if (e == nullptr) return;
  e->color = colour;
  tool->plot->flags |= Cwindow::kRepaint;
}

}  // namespace

// Feeds itself an empty text event and marks the command line as opened, so the name can be edited
// without a first key press. The menu keys are written straight into the menu bar, and the unpin
// slot is emptied for a label that is not pinned.
CMesureNameActionSequence::CMesureNameActionSequence(CGeoPlot2 *plot, long mesure)
    : CActionSequence(plot), mesure(mesure) {
  promptID = GeoPromptMeasureName;
  kinds = GeoKindTyped;
  wchar_t empty[1] = {0};
  TTextEvent event{msgText, empty, 0, 0, 0, 0, 0};
  TextEvent(&event);
  commandLineOpened = true;
  const TGeometry::CNumData *e = MeasureOf(*this);
  if (WindowHooks.menuBar != nullptr) {
    WindowHooks.menuBar->current.items[0] = e != nullptr && (e->BitField1 & MeasurePinned) ? &UnpinKey : nullptr;
    WindowHooks.menuBar->current.items[1] = &DeleteKey;
    WindowHooks.menuBar->current.items[2] = &ColourKey;
    WindowHooks.menuBar->flags |= Cwindow::kRepaint;
  }
}

// Ends a label move still under way; Delete resets movingMesure beforehand, so a removed entry is
// not moved.
CMesureNameActionSequence::~CMesureNameActionSequence() {
  if (plot->movingMesure != -1) plot->EndMoveMesure();
}

const wchar_t *CMesureNameActionSequence::InitialText() {
  const TGeometry::CNumData *e = MeasureOf(*this);
  return e != nullptr ? e->name : nullptr;
}

// Takes the text as it is, without parsing, and cuts it at GeoNameLength characters; a null text
// gives an empty name. The tool ends even if the entry has gone.
long CMesureNameActionSequence::OnCommandLineText(const wchar_t *text, const wchar_t **) {
  if (TGeometry::CNumData *e = MeasureOf(*this)) {
    long i = 0;
    for (; text != nullptr && i < GeoNameLength && text[i] != 0; ++i) e->name[i] = text[i];
    e->name[i] = 0;
    // The label was made under the former name, so it no longer counts as current.
    e->evalFlags &= uint8_t(~LabelCurrent);
    if (plot->geometry->listView != nullptr) plot->geometry->listView->flags |= Cwindow::kRepaint;
  }
  return GeoLineEndTool;
}

bool CMesureNameActionSequence::NoLocation(const TMenuItem *, long) {
  CMesureNameActionSequence *tool = ActiveMeasureTool();
  if (tool == nullptr) return true;
  if (TGeometry::CNumData *e = MeasureOf(*tool)) e->BitField1 &= uint8_t(~MeasurePinned);
  return ActionSequenceCancelClick(nullptr, 0);
}

bool CMesureNameActionSequence::Delete(const TMenuItem *, long) {
  CMesureNameActionSequence *tool = ActiveMeasureTool();
  if (tool == nullptr) return true;
  TGeometry &app = *tool->plot->geometry;
  const long index = tool->mesure;
  // The label being dragged goes with the entry.
  if (tool->plot->movingMesure == index) tool->plot->movingMesure = -1;
  // Cleared before the removal, because the old index may then name a different entry. The local
  // copy is what the removal uses.
  tool->mesure = -1;
  if (index >= 0 && index < app.NumCount()) app.RemoveNumData(index);
  return ActionSequenceCancelClick(nullptr, 0);
}

bool CMesureNameActionSequence::Color(const TMenuItem *, long) {
  CMesureNameActionSequence *tool = ActiveMeasureTool();
  const TGeometry::CNumData *e = tool != nullptr ? MeasureOf(*tool) : nullptr;
  if (e == nullptr) return true;
  // Centres the grid in the view: at 320 by 240 its corner is at (86, 27).
  OpenPaletteGrid((tool->plot->width - PaletteWidth) / 2, (tool->plot->height - PaletteHeight) / 2, e->color,
                  TPaletteGridChoice{ColourChosen, nullptr});
  return true;
}

// ---- Editing a slider ----------------------------------------------------------------------------

namespace {

constexpr uint32_t GeoPromptSlider = 0x242F;
constexpr TStringID EditLabel = 0x5;

CSliderActionSequence *ActiveSliderTool() {
  TGeometry *app = GeometryDataOf(CurrentApp());
  CGeoPlot2 *view = app != nullptr ? app->plotView : nullptr;
  return view != nullptr ? dynamic_cast<CSliderActionSequence *>(view->tool) : nullptr;
}

// The slider counterpart of MeasureOf: the index points into the construction's objects, not into
// the Num entries, and null means that the object is gone.
TGeometry::CGeoData *SliderOf(const CSliderActionSequence &tool) {
  TGeometry &app = *tool.plot->geometry;
  return tool.slider >= 0 && tool.slider < app.Count() ? app.GeoData[tool.slider] : nullptr;
}

const TMenuItem SliderEditKey = {nullptr, EditLabel, CSliderActionSequence::OnEdit, nullptr};
const TMenuItem SliderUnpinKey = {nullptr, UnpinLabel, CSliderActionSequence::NoLocation, nullptr};

}  // namespace

// The former tool is dropped before the new one is constructed, so its closing work cannot fall on
// top of the new tool's setup.
void CGeoPlot2::MesureEditName(long index) {
  DeleteTool();
  SetActionSequence(new CMesureNameActionSequence(this, index));
}

void CGeoPlot2::SliderEdit(long index) {
  DeleteTool();
  SetActionSequence(new CSliderActionSequence(this, index));
}

CSliderActionSequence::CSliderActionSequence(CGeoPlot2 *plot, long slider) : CActionSequence(plot), slider(slider) {
  promptID = GeoPromptSlider;
  kinds = GeoKindTyped;
}

CSliderActionSequence::~CSliderActionSequence() {
  if (plot->movingSlider != -1) plot->EndMoveSlider();
}

void CSliderActionSequence::Preview(TGeometry::CGeoData *, double, double, TGeoValue &out) {
  if (const TGeometry::CGeoData *g = SliderOf(*this))
    CasMakeReal(g->AnimationPos(), out.reset());
  else
    out.reset();
}

// Maps a pixel column to a value along the track, which is 11 pixels shorter than the box and
// starts 1 pixel in. With a box from 10 to 121 the track is 100 long, so x = 36 gives h = 0.25;
// over 0 to 10 with step 1 that is trunc(2.5 + 0.5) = 3.
double CSliderActionSequence::ValueAt(long x) const {
  const TGeometry::CGeoData *g = SliderOf(*this);
  if (g == nullptr) return 0;
  const double first = g->AnimationStart[0], last = g->AnimationStart[1], step = std::fabs(g->AnimationStart[2]);
  const long L = long(g->textBox[0]), R = long(g->textBox[2]);
  const double track = double(R - L - 11);
  // A box too narrow to hold a track gives the first value instead of dividing by zero or a
  // negative length.
  if (!(track > 0)) return first;
  const double h = double(x - L - 1) / track;
  if (h < 0) return first;
  if (h > 1) return last;
  // A step of 0 does not snap: the value follows the pixel.
  if (!(step > 0)) return first + h * (last - first);
  return std::trunc(h * (last - first) / step + 0.5) * step + first;
}

void CSliderActionSequence::SetValue(double v) {
  TGeometry::CGeoData *g = SliderOf(*this);
  if (g == nullptr) return;
  g->AnimationPos(v);
  plot->geometry->instructionChanged(slider, false, true);
  // Reads the position back instead of using v, so the preview shows what the object really holds.
  CasMakeReal(g->AnimationPos(), preview.reset());
  plot->flags |= Cwindow::kRepaint;
}

// Returns true while there is room to go on. Reaching an end sets exactly that end and returns
// false, which stops key repeat: from 9 with step 3 and a last value of 10, the result is 10, not
// 12.
bool CSliderActionSequence::StepValue(long key) {
  const TGeometry::CGeoData *g = SliderOf(*this);
  if (g == nullptr) return false;
  const double first = g->AnimationStart[0], last = g->AnimationStart[1], step = std::fabs(g->AnimationStart[2]);
  const double v = g->AnimationPos() + (key == K_Right ? step : -step);
  if (v <= first) {
    SetValue(first);
    return false;
  }
  if (v >= last) {
    SetValue(last);
    return false;
  }
  SetValue(v);
  return true;
}

unsigned CSliderActionSequence::CursorMove(Cwindow *window, void *tool, long key) {
  auto *view = dynamic_cast<CGeoPlot2 *>(window);
  // Compares the pointer with the view's current tool before using it, so a repeat that outlasts
  // its tool ends with 0 and does not touch it.
  if (view == nullptr || tool == nullptr || view->tool != tool) return 0;
  // 1: the key-repeat service's own first wait and period.
  return static_cast<CSliderActionSequence *>(tool)->StepValue(key) ? 1 : 0;
}

// A parse error is reported where the parser stopped. Text that parses but does not evaluate to a
// number, or whose value the slider refuses, is reported at its start; in both cases the tool
// stays open.
long CSliderActionSequence::OnCommandLineText(const wchar_t *text, const wchar_t **errorPosition) {
  TGeoValue parsed;
  if (const wchar_t *error = CasParseString(EngineCasParser, text, parsed.reset(), LONG_MAX)) {
    *errorPosition = error;
    return GeoLineError;
  }
  double v = 0;
  TGeometry::CGeoData *g = SliderOf(*this);
  if (g != nullptr && CasEvaluateToDouble(parsed.get(), &v) && g->AnimationPos(v)) {
    plot->geometry->instructionChanged(slider, false, true);
    return GeoLineEndTool;
  }
  *errorPosition = text;
  return GeoLineError;
}

bool CSliderActionSequence::KeyEvent(TKeyEvent *event) {
  if (event->key == K_Left || event->key == K_Right) {
    // Steps once here only if the repeat service did not take the key; otherwise CursorMove does
    // the stepping.
    if (!event->AutoRepeat(plot, CursorMove, this, 1ull << event->key)) StepValue(event->key);
    return true;
  }
  if (event->key != K_Bksp) return false;
  TGeometry &app = *plot->geometry;
  // The index and view are saved first because the tool is dropped before the object is deleted.
  // Old deletion marks are cleared before this object is added, so they do not join the deletion.
  const long index = slider;
  CGeoPlot2 *view = plot;
  view->DeleteTool();
  app.ClearDeletionMarks();
  if (index >= 0 && index < app.Count())
    app.InstructionDeleteAdd(index, TGeometry::InstructionDeleteDefaultcb, nullptr);
  app.InstructionDelete();
  return true;
}

bool CSliderActionSequence::MouseEvent(TMouseEvent *event, bool captured) {
  const TGeometry::CGeoData *g = SliderOf(*this);
  if (captured || g == nullptr) return false;
  // The box mixes two conventions: element 2 is the right edge, but element 3 is a height added to
  // the top. A box of 10, 20, 121, 15 covers x from 10 to 121 and y from 20 to 35.
  const auto inBox = [&](long x, long y) {
    return g->textBox[0] <= x && x <= g->textBox[2] && g->textBox[1] <= y && y <= g->textBox[1] + g->textBox[3];
  };
  switch (event->type) {
    case msgTouchUp:
      // Ends the drag but returns false, so the event is not consumed here.
      dragging = false;
      return false;
    case msgDrag: {
      long x = plot->geometry->pointerPixel[0], y = plot->geometry->pointerPixel[1];
      if (event->touch != nullptr) {
        // Kept until the end of the block, so both coordinates are read under the same hold.
        const auto hold = GestureRecognizer().Hold();
        x = event->touch->curX;
        y = event->touch->curY;
      }
      // Only the start of a drag must lie in the box; after that the pointer may leave it, and
      // ValueAt limits the value to the ends.
      if (dragging || inBox(x, y)) {
        dragging = true;
        SetValue(ValueAt(x));
      } else {
        ActionSequenceCancelClick(nullptr, 0);
      }
      return true;
    }
    case msgTap:
      // Swallows a single tap and clears itself, so the next tap acts normally.
      if (skipPress) {
        skipPress = false;
        return true;
      }
      if (inBox(event->x, event->y))
        SetValue(ValueAt(event->x));
      else
        ActionSequenceCancelClick(nullptr, 0);
      return true;
    default:
      return false;
  }
}

// Asked for one position at a time; null means no override there, which for position 1 is the case
// unless the slider is pinned.
const TMenuItem *CSliderActionSequence::MenuOverride(long position) {
  const TGeometry::CGeoData *g = SliderOf(*this);
  if (position == 0) return &SliderEditKey;
  return position == 1 && g != nullptr && (g->BitField1 & GeoTextPinned) ? &SliderUnpinKey : nullptr;
}

bool CSliderActionSequence::NoLocation(const TMenuItem *, long) {
  CSliderActionSequence *tool = ActiveSliderTool();
  if (tool == nullptr) return true;
  // Clears the pin while the tool still exists, since the cancel that follows ends the editing.
  if (TGeometry::CGeoData *g = SliderOf(*tool)) g->BitField1 &= uint8_t(~GeoTextPinned);
  tool->plot->flags |= Cwindow::kRepaint;
  return ActionSequenceCancelClick(nullptr, 0);
}

bool CSliderActionSequence::OnEdit(const TMenuItem *, long) {
  CSliderActionSequence *tool = ActiveSliderTool();
  if (tool == nullptr) return true;
  SliderEditor::Start(SliderOf(*tool), tool->slider);
  return true;
}

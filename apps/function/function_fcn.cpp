// The Fcn tools of the Function Plot view: its rows of the menu (slope, signed area, tangent), the
// signed-area chooser, the slope caption and the tangent line, with the sketch hooks that keep the tangent (and
// the signed-area band) on the trace.
#include <algorithm>
#include <cwchar>
#include <iterator>

#include "kit/core/app_core.h"
#include "apps/function/function_plot_ui.h"
#include "decimal/strscaff.h"
#include "decimal/value_ops.h"
#include "objects/core/buildins.h"
#include "kit/plot/view/fingerpaint_factory.h"
#include "kit/plot/tools/solutions.h"
#include "runtime/resfile.h"
#include "ui/events/key_codes.h"
#include "ui/gfx/theme.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/desktop.h"
#include "widgets/chooser/choose2.h"
#include "widgets/chooser/choose2_obj.h"
#include "widgets/chooser/chooser_proto.h"

namespace {

constexpr TStringID kStrCancel = 2, kStrSlope = 0x2016;
constexpr long kChooserKey = 5;

// A resource text; empty when the language files lack it.
const wchar_t *Str(TStringID id) {
  const wchar_t *t = CResourceFile::StringFromID(id, 0);
  return t ? t : L"";
}

// Marks the current app's data as needing a save and a new plot; does nothing without a current
// app.
void Changed() {
  if (CApp *app = CurrentApp()) app->state |= AppStateSave | AppStatePlot;
}

const TMenuItem mi_slope_cancel{nullptr, kStrCancel, MenuCB<&CFunctionPlotUI::Slope_Cancel>, nullptr};
// Only the sixth slot is filled, and it cancels the slope tool.
const TMenuStructure slope_menu{{nullptr, nullptr, nullptr, nullptr, nullptr, &mi_slope_cancel}, 0x801F, nullptr};

// ---- The signed-area chooser ------------------------------------------------------------------

const wchar_t *SignedArea_ChooserTitleCB(CChoose2 *, long) { return FXOtherFormulas::EQChooseTitle(0x1C64); }

const TChoose2Container signed_area_chooser{{Choose2Header(kChooseContainer, 0, kChooseNoHelp, kChooseTitle), nullptr},
                                            nullptr,
                                            0,
                                            FXOtherFormulas::EQChooseItem,
                                            FXOtherFormulas::NumEQChooseItems,
                                            SignedArea_ChooserTitleCB,
                                            CFunctionPlotUI::ChooserSignedArea,
                                            nullptr};

// The signed-area chooser stands over the caption: it comes back however the chooser closes.
void SignedArea_ItemChosen(ABCPlotUI *view, long n, bool chosen, void *) {
  // A view of another class gives null here and the choice is dropped.
  auto *v = dynamic_cast<CFunctionPlotUI *>(view);
  if (!v) return;
  v->ShowCaption();
  if (chosen) v->SignedArea_Chosen(n);
}

const TChooserProto<ABCPlotUI> signed_area_cp = {&signed_area_chooser,
                                                 nullptr,
                                                 nullptr,
                                                 SignedArea_ItemChosen,
                                                 nullptr,
                                                 nullptr,
                                                 nullptr,
                                                 nullptr,
                                                 nullptr,
                                                 nullptr};

CFunctionPlotUI &Function(ABCPlotUI &view) { return static_cast<CFunctionPlotUI &>(view); }
void Slope(ABCPlotUI &view) { Function(view).ShowSlope(); }
void SignedArea(ABCPlotUI &view) { Function(view).SignedArea_Start(); }
void Tangent(ABCPlotUI &view) { Function(view).ToggleTangent(); }

// The Function view's own tools; their runs are reached only from a CFunctionPlotUI.
const TFcnTool kFunctionTools[] = {
    {FcnSlope, 0x2014, 0x22, nullptr, Slope},
    {FcnSignedArea, 0x2015, 0x21, nullptr, SignedArea},
    {FcnTangent, 0x202F, 0x27, nullptr, Tangent},
};

}  // namespace

// ---- The view -----------------------------------------------------------------------------------

const TFcnTools &CFunctionPlotUI::FcnTools() const {
  // The table is built on the first call and links to the base class's tools. The qualified call
  // matters: an unqualified one would come back to this override.
  static const TFcnTools tools{kFunctionTools, std::size(kFunctionTools), &CFXPlotUI::FcnTools()};
  return tools;
}

// Ends a running slope or signed-area tool before the base class starts the next item. The tangent
// is the exception: it is a toggle, not a value of tool, so it can be switched while either of
// them stays active.
void CFunctionPlotUI::Fcn_Do(uint8_t item) {
  Soln_OK();
  if (tool == ToolSlope && item != FcnTangent) Slope_Cancel();
  if (tool == ToolSignedArea && item != FcnTangent) SignedArea_Cleanup();
  CFXPlotUI::Fcn_Do(item);
}

void CFunctionPlotUI::SetTracing(bool on, bool showCaption) {
  CFXPlotUI::SetTracing(on, showCaption);
  if (!on && tangent) {
    // The flag is cleared before painting because PaintTangent takes the old line off and then
    // paints a new one only if the flag is still set.
    tangent = false;
    if (CFunctionSketch *s = FunctionSketch()) s->PaintTangent();
  }
}

void CFunctionPlotUI::FormulaChanged(uint64_t n) {
  CFXPlotUI::FormulaChanged(n);
  // Forgetting the formula number makes SlopeAtTracing derive again; otherwise it would go on
  // using the derivative of the old formula text.
  if (slopeFormula == int64_t(n)) slopeFormula = -1;
}

void CFunctionPlotUI::UpdateProgVar(uint64_t kind, const zqreal &value) {
  // Kind 0 is the root and 1 the extremum; every other kind lands in the intersection slot.
  zqreal &slot = kind == 0 ? data.plot.root : kind == 1 ? data.plot.extremum : data.plot.isect;
  slot = value;
  Changed();
}

void CFunctionPlotUI::ShowSignedAreaChooser() { ShowChooser(ChooserSignedArea, kChooserKey); }

const TChooserProto<ABCPlotUI> *CFunctionPlotUI::ChooserProto(long kind) const {
  return kind == ChooserSignedArea ? &signed_area_cp : CFXPlotUI::ChooserProto(kind);
}

// ---- Slope --------------------------------------------------------------------------------------

void CFunctionPlotUI::ShowSlope() {
  // Without a formula there is nothing to trace, so the tool and caption stay as they are.
  if (FormulaCount() == 0) return CalcWarning();
  tool = ToolSlope;
  ReplaceCaption(new CSlopeCaption(*this));
  if (!IsTracing()) SetTracing(true, false);
  slope_menu.Set();
}

void CFunctionPlotUI::Slope_Cancel() {
  // The guard makes a second call harmless, since the menu, the Esc and On keys and Fcn_Do can
  // each end the tool.
  if (tool != ToolSlope) return;
  tool = ToolNone;
  SetNewCaption();
  MaximizeMenu();
}

// Gives the slope at the traced point from a cache with two levels: the derivative is kept per
// formula and its value per X. Moving from X = 2 to X = 3 on one formula evaluates the kept
// derivative again; asking twice at X = 3 evaluates nothing new. The result is NaN when no
// existing formula is traced.
zqreal CFunctionPlotUI::SlopeAtTracing() {
  const uint64_t n = LastTracedEQ();
  if (n >= FormulaCount()) return ZQ_NaN;
  if (slopeFormula != int64_t(n)) {
    slopeFormula = int64_t(n);
    derivative = formulas.DerivativeOf(formulas.Bed(n).obj);
    // The value belonged to the previous formula, so it is dropped even if the new trace stands at
    // the same X.
    slopeX = ZQ_NaN;
  }
  const zqreal v = State().tracingValue;
  // The NaN test comes first because NaN marks an empty cache.
  if (zqIsNaN(&slopeX) || !fEQ(&slopeX, &v)) {
    slopeX = v;
    // The derivative reads its variable from this cell, so the cell must be set before Eval.
    formulas.cell1.Set(v);
    zqObj::CEvalAccel accel;
    slope = accel.Eval(derivative);
  }
  return slope;
}

CSlopeCaption::CSlopeCaption(CFunctionPlotUI &view) : ABCCaption(view, kX, kY, kWidth, kHeight) {}

// Drawing the caption also records the slope as the app's latest result. A NaN slope is still
// drawn but leaves the stored result alone. Only the save flag is raised, without the plot flag
// that Changed adds.
void CSlopeCaption::Drat(const CStrScaff_NC *s) {
  auto &v = static_cast<CFunctionPlotUI &>(view);
  const zqreal m = v.SlopeAtTracing();
  if (!zqIsNaN(&m)) {
    v.Data().plot.slope = m;
    if (CApp *app = CurrentApp()) app->state |= AppStateSave;
  }
  DratBackground(s);
  std::wstring label = Str(kStrSlope);
  label += L": ";
  DratLabelVal(s, 0, width - 5, label.c_str(), m);
}

// ---- Tangent ------------------------------------------------------------------------------------

void CFunctionPlotUI::ToggleTangent() {
  // Switches the tangent on or off. The sketch may be null, in which case only the flag changes.
  CFunctionSketch *s = FunctionSketch();
  if (tangent) {
    tangent = false;
    if (s) s->PaintTangent();
    return;
  }
  if (!IsTracing()) {
    // The warning returns before the flag is set, so the tangent stays off when there is no
    // formula.
    if (FormulaCount() == 0) return CalcWarning();
    SetTracing(true, true);
  }
  tangent = true;
  if (s) {
    s->PlaceTangentLine();
    s->PaintTangent();
  }
}

// ---- The sketch ---------------------------------------------------------------------------------

CFunctionSketch::CFunctionSketch(CFunctionPlotUI &view, const Cbitmap::TDesktopPlan &plan)
    : CFXSketch(view, plan), fview(view) {}

// The tool modes replace only the key handler; the cursor is the tracing one, and a goto is passed
// on to the fallback mode.
const CPlotSketch::TSketchMode CFunctionSketch::sm_Slope{
    static_cast<TKeyHandler>(&CFunctionSketch::KeyEvent_Slope), &CPlotSketch::OverrideCursor_Tracing,
    static_cast<TGotoHandler>(&CFunctionSketch::Gotoxy_Fallback), nullptr};
const CPlotSketch::TSketchMode CFunctionSketch::sm_SignedArea{
    static_cast<TKeyHandler>(&CFunctionSketch::KeyEvent_SignedArea), &CPlotSketch::OverrideCursor_Tracing,
    static_cast<TGotoHandler>(&CFunctionSketch::Gotoxy_Fallback), nullptr};

// A zoom box keeps its own mode over a tool's.
const CPlotSketch::TSketchMode &CFunctionSketch::Mode() const {
  const TSketchMode &fallback = FallbackMode();
  // Modes are static objects told apart by address, so the references are compared by their
  // addresses, not their contents.
  if (&fallback == &sm_Boxing) return fallback;
  switch (fview.Tool()) {
    case CFunctionPlotUI::ToolSlope:
      return sm_Slope;
    case CFunctionPlotUI::ToolSignedArea:
      return sm_SignedArea;
    default:
      return fallback;
  }
}

bool CFunctionSketch::KeyEvent_Slope(const TKeyDocket &docket) {
  if (docket.key == K_Esc || docket.key == K_On) {
    fview.Slope_Cancel();
    return true;
  }
  // Keys the tool does not use go to the handler of the mode that would be active without the
  // tool.
  return (this->*FallbackMode().key)(docket);
}

// While an area is being picked, Esc and On abandon it and Enter stands for the sixth menu key. Up
// and Down are consumed without effect, so they do not reach the fallback mode.
bool CFunctionSketch::KeyEvent_SignedArea(const TKeyDocket &docket) {
  switch (docket.key) {
    case K_Esc:
    case K_On:
      fview.SignedArea_Cleanup();
      return true;
    case K_Enter:
      // The menu bar, the slot and its callback can each be missing; Enter is then consumed and
      // nothing happens.
      if (WindowHooks.menuBar && WindowHooks.menuBar->current.items[5] &&
          WindowHooks.menuBar->current.items[5]->clickCB)
        WindowHooks.menuBar->current.items[5]->clickCB(WindowHooks.menuBar->current.items[5], 5);
      return true;
    case K_Up:
    case K_Down:
      return true;
    default:
      return (this->*FallbackMode().key)(docket);
  }
}

bool CFunctionSketch::Gotoxy_Fallback(TPixL pixel, const TPix_ZQ_Real &value) {
  return (this->*FallbackMode().gotoxy)(pixel, value);
}

// Points outside the sketch are dropped. Applying the same colour twice restores the pixel:
// 0x123456 XOR 0x0000FF gives 0x1234A9, and a second XOR gives 0x123456 again.
void CFunctionSketch::XorPixel(long x, long y, unsigned colour) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  Cbitmap &picture = OverlayPicture();
  picture.SetPixel(x, y, picture.GetPixel(x, y) ^ (colour & 0xFFFFFF));
  // The screen keeps what lies over the picture (the crosshair marks, the zoom box).
  SetPixel(x, y, (GetPixel(x, y) ^ colour) & 0xFFFFFF);
}

bool CFunctionSketch::Tracing_LeftRight(long step) {
  // The base class moves the trace first, because the marks below are placed from the new
  // position.
  const bool moved = CFXSketch::Tracing_LeftRight(step);
  if (!IsMainSketch()) return moved;
  // A line still on the picture needs the call even when the flag is already off, since
  // PaintTangent is also what removes it.
  if (tangentPainted || fview.tangent) {
    PaintTangent();
  }
  SignedArea_CursorMoved();
  return moved;
}

void CFunctionSketch::JumpToTrace() {
  CFXSketch::JumpToTrace();
  if (!IsMainSketch()) return;
  if (tangentPainted || fview.tangent) PaintTangent();
  SignedArea_CursorMoved();
}

// A trace moved on the detail sketch of Plot-Detail: the main sketch's marks follow it.
void CFunctionSketch::FollowStrike() {
  CFXSketch::FollowStrike();
  if (!IsMainSketch()) return;
  if (tangentPainted || fview.tangent) PaintTangent();
  SignedArea_CursorMoved();
}

// Takes the marks off the picture (on false) and puts them back (on true). Calls must alternate:
// the band is XORed each time whatever the value of on, so two calls in a row with the same value
// would undo each other.
void CFunctionSketch::PaintOrnaments(bool on) {
  // Nothing is on a picture rendered since the marks were last painted.
  if (!IsMainSketch() || !marksPainted) return;
  // The band is XORed: painting it again takes it off.
  SignedArea_PaintBand();
  // tangentTakenOff remembers that a line was really removed, so the later call restores only what
  // was there. tangentLine must stay unchanged in between, because XorTangent draws from it both
  // times.
  if (!on && tangentPainted) {
    XorTangent();
    tangentPainted = false;
    tangentTakenOff = true;
  } else if (on && tangentTakenOff) {
    XorTangent();
    tangentPainted = true;
    tangentTakenOff = false;
  }
}

bool CFunctionSketch::Draw() {
  // This is read before the base class draws, so the steps after that call go by the state at
  // entry.
  const bool rendering = (flags & kRepaint) != 0 && IsMainSketch();
  // A render starts from a bare picture.
  if (rendering) tangentPainted = marksPainted = false;
  CFXSketch::Draw();
  if (rendering) {
    Reband_SignedArea();
    SignedArea_PaintBand();
    PaintTangent();
    marksPainted = true;
  }
  return true;
}

void CFunctionSketch::RemoveOverlayMarks() {
  SignedArea_PaintBand();
  // With the flag off for a moment, PaintTangent only removes the line; the setting is then put
  // back so that RestoreOverlayMarks can paint it again.
  const bool on = fview.tangent;
  fview.tangent = false;
  PaintTangent();
  fview.tangent = on;
}

// PaintTangent places the line anew from the current ranges, so it also fits a view that changed
// since the marks were removed.
void CFunctionSketch::RestoreOverlayMarks() {
  Reband_SignedArea();
  SignedArea_PaintBand();
  PaintTangent();
}

// Computes the line through the traced point with the slope there, from one pixel beyond the left
// edge to one pixel beyond the right, and clips it to the same margin above and below. With the
// point (1, 1), slope 2, x from -5 to 5 and y from -4 to 4, the ends (-5, -11) and (5, 9) become
// (-1.5, -4) and (2.5, 4).
void CFunctionSketch::PlaceTangentLine() {
  // Hidden until proved otherwise: every early return below leaves a line that PaintTangent will
  // not draw.
  tangentLine.shown = false;
  if (!view.IsTracing()) return;
  const zqreal m = fview.SlopeAtTracing();
  const zqreal X = view.StrikeX(), Y = view.StrikeY();
  if (zqIsNaN(&m) || zqIsNaN(&X) || zqIsNaN(&Y)) return;
  const TRange<zqreal> xr = mapper.horiz.VisibleRange(), yr = mapper.vert.VisibleRange();
  const zqreal dx = mapper.horiz.PixelStep(), dy = mapper.vert.PixelStep();
  zqreal L = zqv::Round(zqv::Sub(xr.lower, dx)), R = zqv::Round(zqv::Add(xr.upper, dx));
  const zqreal T = zqv::Round(zqv::Add(yr.upper, dy)), B = zqv::Round(zqv::Sub(yr.lower, dy));
  zqreal yL = zqv::Round(zqv::Add(Y, zqv::Mul(m, zqv::Sub(L, X)))),
         yR = zqv::Round(zqv::Add(Y, zqv::Mul(m, zqv::Sub(R, X))));
  // Moves an end that lies above T or below B along the line to that limit, by solving the line's
  // equation for x.
  auto clip = [&](zqreal &x, zqreal &y) {
    if (fLT(&T, &y)) {
      x = zqv::Round(zqv::Add(X, zqv::Div(zqv::Sub(T, Y), m)));
      y = T;
    } else if (fLT(&y, &B)) {
      x = zqv::Round(zqv::Add(X, zqv::Div(zqv::Sub(B, Y), m)));
      y = B;
    }
  };
  clip(L, yL);
  clip(R, yR);
  // A sloping line wholly above or below the view has both ends clipped to the same x, so L < R
  // fails and it stays hidden.
  if (!fLT(&L, &R) || zqIsNaN(&yL) || zqIsNaN(&yR)) return;
  tangentLine.shown = true;
  // The formula number is kept with the line so that its removal uses the same brush as its
  // painting, even after the trace has moved to another formula.
  tangentLine.formula = int64_t(view.LastTracedEQ());
  tangentLine.x1 = int64_t(mapper.horiz.MapToQuant(L)) - 2048;
  tangentLine.y1 = int64_t(mapper.vert.MapToQuant(yL)) - 2048;
  tangentLine.x2 = int64_t(mapper.horiz.MapToQuant(R)) - 2048;
  tangentLine.y2 = int64_t(mapper.vert.MapToQuant(yR)) - 2048;
  // Steep means more vertical than horizontal travel: 300 down over 100 across is steep, while
  // equal travel is not. XorTangent picks its pattern word by this.
  tangentLine.steep = std::llabs(tangentLine.y2 - tangentLine.y1) > tangentLine.x2 - tangentLine.x1;
}

// Removes the tangent painted last, then paints the current one when it is on.
void CFunctionSketch::XorTangent() {
  // XORs the line held in tangentLine, so one call paints it and the next removes it. That works
  // only while the line, its brush, the background and the mapper offsets are the same in both
  // calls.
  auto paint = [this](const TTangent &t) {
    const unsigned g = GetColorBG() & 0xFFFFFF;
    const CFormulaDorm::TAccess *access = view.Access();
    const unsigned c =
        access && access->GetBrush ? access->GetBrush(view.Formulas().GroupSlot(long(t.formula)), 0, 0) & 0xFFFFFF : 0;
    // The brush word holds red, green, blue from its first byte.
    const unsigned rgb = (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF);
    auto mix = [g, rgb](unsigned wc, unsigned wg) {
      unsigned out = 0;
      for (int shift = 0; shift <= 16; shift += 8) {
        const unsigned a = (rgb >> shift) & 0xFF, b = (g >> shift) & 0xFF;
        out |= ((wc * a + wg * b + 16) / 32) << shift;
      }
      return out ^ g;
    };
    // A is mostly the line's colour and B mostly the background's; the two alternate along the
    // line.
    const unsigned A = mix(27, 5), B = mix(5, 27);
    const unsigned plaid = t.steep ? 0x3F0000u : 0x3Fu;
    // The kept picture and the screen both get the same XOR, so a later removal works on each.
    OverlayPicture().PlaidXorPlotLine(7, long(t.x1), long(t.y1), long(t.x2), long(t.y2), A, B, mapper.horiz.offset,
                                      mapper.vert.offset, plaid);
    PlaidXorPlotLine(7, long(t.x1), long(t.y1), long(t.x2), long(t.y2), A, B, mapper.horiz.offset, mapper.vert.offset,
                     plaid);
  };
  paint(tangentLine);
}

void CFunctionSketch::PaintTangent() {
  // Removal has to come first: tangentLine still describes the line on the picture, and
  // PlaceTangentLine is about to overwrite it.
  if (tangentPainted) {
    XorTangent();
    tangentPainted = false;
  }
  if (fview.tangent && view.IsTracing()) {
    PlaceTangentLine();
    // When no line can be placed, tangentPainted stays false and the next call has nothing to
    // remove.
    if (tangentLine.shown) {
      XorTangent();
      tangentPainted = true;
    }
  }
  SetCursorPosAndType(Cursor(), false);
}

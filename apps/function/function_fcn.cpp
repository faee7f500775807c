// The Fcn tools of the Function Plot view: the dispatch of the menu's items, the intersection
// chooser, the slope caption and the tangent line, with the sketch hooks that keep the tangent (and
// the signed-area band) on the trace.
#include <algorithm>
#include <cwchar>

#include "apps/framework/app_core.h"
#include "apps/function/function_plot_ui.h"
#include "decimal/strscaff.h"
#include "decimal/value_ops.h"
#include "objects/core/buildins.h"
#include "plot/view/fingerpaint_factory.h"
#include "plot/tools/solutions.h"
#include "runtime/resfile.h"
#include "ui/events/key_codes.h"
#include "ui/gfx/theme.h"
#include "ui/windows/calc_hooks.h"
#include "ui/windows/desktop.h"
#include "widgets/chooser/choose2.h"
#include "widgets/chooser/choose2_obj.h"

namespace {

constexpr TStringID kStrCancel = 2, kStrSlope = 0x2016, kStrXAxis = 0x1C49, kStrIonTitle = 0x2019;
constexpr long kChooserKey = 5;
constexpr long kTextRoom = 160;

CFunctionPlotUI *View() { return dynamic_cast<CFunctionPlotUI *>(ABCPlotUI::BaseThis()); }

// A resource text; empty when the language files lack it.
const wchar_t *Str(TStringID id) {
  const wchar_t *t = CResourceFile::StringFromID(id, 0);
  return t ? t : L"";
}

void Changed() {
  if (CApp *app = CurrentApp()) app->state |= AppStateSave | AppStatePlot;
}

bool SlopeCancel(const TMenuItem *, long) {
  if (CFunctionPlotUI *v = View()) v->Slope_Cancel();
  return true;
}
const TMenuItem mi_slope_cancel{nullptr, kStrCancel, SlopeCancel, nullptr};
const TMenuStructure slope_menu{{nullptr, nullptr, nullptr, nullptr, nullptr, &mi_slope_cancel}, 0x801F, nullptr};

// ---- The intersection chooser -------------------------------------------------------------------

wchar_t chooser_line[kTextRoom];
wchar_t chooser_title[kTextRoom];

// A title with U+25C7 replaced by the traced formula's name.
const wchar_t *TitleWithTraced(TStringID id) {
  const CFunctionPlotUI *v = View();
  const wchar_t *text = CResourceFile::StringFromID(id, 0);
  if (!text) text = L"";
  wchar_t name[16] = L"";
  if (v && v->Access() && v->LastTracedEQ() < v->FormulaCount())
    v->Access()->GetName(const_cast<CFunctionPlotUI *>(v)->Formulas().GroupSlot(long(v->LastTracedEQ())), 0, name, 16);
  const CStrScaff_NC out{kTextRoom - 1, chooser_title, chooser_title};
  chooser_title[0] = 0;
  for (const wchar_t *c = text; *c; ++c)
    if (*c == L'\u25C7')
      out.Paste(name);
    else
      out.Append(*c);
  return chooser_title;
}

const wchar_t *OtherLine(CChoose2 *, long index) {
  CFunctionPlotUI *v = View();
  if (!v) return L"";
  const uint64_t n = v->OtherOfRow(index);
  if (n >= v->FormulaCount()) return Str(kStrXAxis);
  chooser_line[0] = 0;
  v->EQLHS(chooser_line, kTextRoom, n, L"=");
  const long slot = v->Formulas().GroupSlot(long(n));
  const wchar_t *defn = v->Access() && v->Access()->GetDefnText ? v->Access()->GetDefnText(slot, 0) : nullptr;
  const long have = long(wcslen(chooser_line));
  if (defn) wcsncat(chooser_line, defn, size_t(kTextRoom - 1 - have));
  return chooser_line;
}

long OtherCount(CChoose2 *, const TChoose2Obj *) {
  const CFunctionPlotUI *v = View();
  return v ? long(v->FormulaCount()) : 0;
}

const TChoose2Item kOtherItem{{Choose2Header(kChooseItem), nullptr}, OtherLine, 0, nullptr};
const TChoose2Obj *OtherGetter(CChoose2 *, long) { return &kOtherItem; }

const wchar_t *IonTitle(CChoose2 *, long) { return TitleWithTraced(kStrIonTitle); }
const wchar_t *AreaTitle(CChoose2 *, long) { return TitleWithTraced(0x1C64); }

const TChoose2Container ion_chooser{{Choose2Header(kChooseContainer, 0, kChooseNoHelp, kChooseTitle), nullptr},
                                    nullptr,
                                    0,
                                    OtherGetter,
                                    OtherCount,
                                    IonTitle,
                                    0,
                                    nullptr};
const TChoose2Container signed_area_chooser{{Choose2Header(kChooseContainer, 0, kChooseNoHelp, kChooseTitle), nullptr},
                                            nullptr,
                                            0,
                                            OtherGetter,
                                            OtherCount,
                                            AreaTitle,
                                            0,
                                            nullptr};

template <void (CFunctionPlotUI::*Chosen)(long)>
long ChooserEvent(CChoose2 *chooser, long event, void *param) {
  if (event != kChooseEvChoose) return event;
  const long n = static_cast<long>(reinterpret_cast<intptr_t>(param));
  chooser->CloseAll();
  if (CFunctionPlotUI *v = View()) (v->*Chosen)(n);
  return 0;
}

// The signed-area chooser stands over the caption: it comes back however the chooser closes.
long AreaChooserEvent(CChoose2 *chooser, long event, void *param) {
  if (event == kChooseEvClosing) {
    if (CFunctionPlotUI *v = View()) v->ShowCaption();
    return event;
  }
  return ChooserEvent<&CFunctionPlotUI::SignedArea_Chosen>(chooser, event, param);
}

}  // namespace

// ---- The view -----------------------------------------------------------------------------------

void CFunctionPlotUI::Fcn_Do(uint8_t item) {
  Soln_OK();
  if (tool == ToolSlope && item != FcnTangent) Slope_Cancel();
  if (tool == ToolSignedArea && item != FcnTangent) SignedArea_Cleanup();
  switch (item) {
    case FcnRoot:
      GotoRoot();
      break;
    case FcnIntersection:
      ShowIntersectionChooser();
      break;
    case FcnSlope:
      ShowSlope();
      break;
    case FcnSignedArea:
      SignedArea_Start();
      break;
    case FcnExtremum:
      GotoExtremum();
      break;
    case FcnTangent:
      ToggleTangent();
      break;
    case FcnSketch:
      ABCFingerpaintingFactory::TryToStart(*this);
      break;
    case FcnSculpt:
      ShowPopup(true);
      break;
    default:
      CFXPlotUI::Fcn_Do(item);
      break;
  }
}

void CFunctionPlotUI::SetTracing(bool on, bool showCaption) {
  CFXPlotUI::SetTracing(on, showCaption);
  if (!on && tangent) {
    tangent = false;
    if (CFunctionSketch *s = FunctionSketch()) s->PaintTangent();
  }
}

void CFunctionPlotUI::FormulaChanged(uint64_t n) {
  CFXPlotUI::FormulaChanged(n);
  if (slopeFormula == int64_t(n)) slopeFormula = -1;
}

void CFunctionPlotUI::UpdateProgVar(uint64_t kind, const zqreal &value) {
  zqreal &slot = kind == 0 ? data.plot.root : kind == 1 ? data.plot.extremum : data.plot.isect;
  slot = value;
  Changed();
}

bool CFunctionPlotUI::ToolKeyEvent(long key) {
  switch (tool) {
    case ToolSlope:
      if (key == K_Esc || key == K_On) {
        Slope_Cancel();
        return true;
      }
      return false;
    case ToolSignedArea:
      switch (key) {
        case K_Esc:
        case K_On:
          SignedArea_Cleanup();
          return true;
        case K_Enter:
          if (MenuBar && MenuBar->current.items[5] && MenuBar->current.items[5]->clickCB)
            MenuBar->current.items[5]->clickCB(MenuBar->current.items[5], 5);
          return true;
        case K_Up:
        case K_Down:
          // The traced formula stays while the area is measured.
          return true;
        default:
          return false;
      }
    default:
      return CFXPlotUI::ToolKeyEvent(key);
  }
}

uint64_t CFunctionPlotUI::OtherOfRow(long n) const {
  if (n < 0) return FormulaCount();
  return uint64_t(n) >= LastTracedEQ() ? uint64_t(n) + 1 : uint64_t(n);
}

void CFunctionPlotUI::ShowIntersectionChooser() {
  if (FormulaCount() == 0) return CalcWarning();
  ion_chooser.NewOnDesktop(kChooserKey, ChooserEvent<&CFunctionPlotUI::Ion_OK>, 0, nullptr, kChooseHasTitle);
}

void CFunctionPlotUI::ShowSignedAreaChooser() {
  signed_area_chooser.NewOnDesktop(kChooserKey, AreaChooserEvent, 0, nullptr, kChooseHasTitle);
}

void CFunctionPlotUI::Ion_OK(long n) { GotoIntersection(OtherOfRow(n)); }

// ---- Slope --------------------------------------------------------------------------------------

void CFunctionPlotUI::ShowSlope() {
  if (FormulaCount() == 0) return CalcWarning();
  tool = ToolSlope;
  SetCaption(new CSlopeCaption(*this));
  if (!IsTracing()) SetTracing(true, false);
  slope_menu.Set();
}

void CFunctionPlotUI::Slope_Cancel() {
  if (tool != ToolSlope) return;
  tool = ToolNone;
  SetNewCaption();
  MaximizeMenu();
}

zqreal CFunctionPlotUI::SlopeAtTracing() {
  const uint64_t n = LastTracedEQ();
  if (n >= FormulaCount()) return ZQ_NaN;
  if (slopeFormula != int64_t(n)) {
    slopeFormula = int64_t(n);
    derivative = formulas.DerivativeOf(formulas.Bed(n).obj);
    slopeX = ZQ_NaN;
  }
  const zqreal v = State().tracingValue;
  if (zqIsNaN(&slopeX) || !fEQ(&slopeX, &v)) {
    slopeX = v;
    formulas.cell1.Set(v);
    zqObj::CEvalAccel accel;
    slope = accel.Eval(derivative);
  }
  return slope;
}

CSlopeCaption::CSlopeCaption(CFunctionPlotUI &view) : ABCCaption(view, kX, kY, kWidth, kHeight) {}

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
  CFunctionSketch *s = FunctionSketch();
  if (tangent) {
    tangent = false;
    if (s) s->PaintTangent();
    return;
  }
  if (!IsTracing()) {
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

void CFunctionSketch::XorPixel(long x, long y, unsigned colour) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  Cbitmap &picture = OverlayPicture();
  picture.SetPixel(x, y, picture.GetPixel(x, y) ^ (colour & 0xFFFFFF));
  // The screen keeps what lies over the picture (the crosshair marks, the zoom box).
  SetPixel(x, y, (GetPixel(x, y) ^ colour) & 0xFFFFFF);
}

bool CFunctionSketch::Tracing_LeftRight(long step) {
  const bool moved = CFXSketch::Tracing_LeftRight(step);
  if (!IsMainSketch()) return moved;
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

void CFunctionSketch::ShowOrnaments(bool on) {
  // Nothing is on a picture rendered since the marks were last painted.
  if (!IsMainSketch() || !marksPainted) return;
  // The band is XORed: painting it again takes it off.
  SignedArea_PaintBand();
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
  const bool on = fview.tangent;
  fview.tangent = false;
  PaintTangent();
  fview.tangent = on;
}

void CFunctionSketch::RestoreOverlayMarks() {
  Reband_SignedArea();
  SignedArea_PaintBand();
  PaintTangent();
}

void CFunctionSketch::PlaceTangentLine() {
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
  if (!fLT(&L, &R) || zqIsNaN(&yL) || zqIsNaN(&yR)) return;
  tangentLine.shown = true;
  tangentLine.formula = int64_t(view.LastTracedEQ());
  tangentLine.x1 = int64_t(mapper.horiz.MapToQuant(L)) - 2048;
  tangentLine.y1 = int64_t(mapper.vert.MapToQuant(yL)) - 2048;
  tangentLine.x2 = int64_t(mapper.horiz.MapToQuant(R)) - 2048;
  tangentLine.y2 = int64_t(mapper.vert.MapToQuant(yR)) - 2048;
  tangentLine.steep = std::llabs(tangentLine.y2 - tangentLine.y1) > tangentLine.x2 - tangentLine.x1;
}

// Removes the tangent painted last, then paints the current one when it is on.
void CFunctionSketch::XorTangent() {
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
    const unsigned A = mix(27, 5), B = mix(5, 27);
    const unsigned plaid = t.steep ? 0x3F0000u : 0x3Fu;
    OverlayPicture().PlaidXorPlotLine(7, long(t.x1), long(t.y1), long(t.x2), long(t.y2), A, B, mapper.horiz.offset,
                                      mapper.vert.offset, plaid);
    PlaidXorPlotLine(7, long(t.x1), long(t.y1), long(t.x2), long(t.y2), A, B, mapper.horiz.offset, mapper.vert.offset,
                     plaid);
  };
  paint(tangentLine);
}

void CFunctionSketch::PaintTangent() {
  if (tangentPainted) {
    XorTangent();
    tangentPainted = false;
  }
  if (fview.tangent && view.IsTracing()) {
    PlaceTangentLine();
    if (tangentLine.shown) {
      XorTangent();
      tangentPainted = true;
    }
  }
  SetCursorPosAndType(Cursor(), false);
}

// The badge of the definition popup: the traced formula's colour pots and its name in a top
// corner. A tap on a pot opens the colour grid of the default colours and the complex colour
// picker; in views with the live grid the curve takes each colour the selection moves to, and a
// cancel puts back the colour the pot had when the grid opened.
#include <climits>
#include <cstdint>
#include <cwchar>

#include "kit/formula/brush.h"
#include "decimal/strscaff.h"
#include "kit/plot/view/plot_ui.h"
#include "kit/plot/tools/popup_defn.h"
#include "kit/plot/tools/sculptwin.h"
#include "kit/plot/sketch/sketch.h"
#include "ui/gfx/text.h"
#include "ui/gfx/theme.h"
#include "ui/windows/desktop.h"
#include "widgets/chooser/choose2.h"
#include "widgets/chooser/choose2_obj.h"
#include "widgets/chooser/color_cells.h"
#include "widgets/picker/complex_color_picker.h"

namespace {

constexpr unsigned kBadgeFont = 3;
constexpr long kLabelRoom = 9;
constexpr long kPotStep = 24;
static_assert(kColourGridColours == sizeof(ColorLoop) / sizeof(ColorLoop[0]), "the grid shows every default colour");

ABCPopupDefn *Current() { return ABCPopupDefn::This(); }

struct TSlot {
  long slot, which;
};
// In a paired dorm two formulas share a group: formula 5 gives the slot of group 2 and member 1,
// while unpaired it gives the slot of group 5 and member 0. The callers first check that the
// traced index is below FormulaCount.
TSlot TracedSlot(ABCPlotUI &view) {
  const CFormulaDorm &dorm = view.Formulas();
  const uint64_t n = view.LastTracedEQ();
  return {dorm.GroupSlot(long(dorm.Paired() ? n / 2 : n)), dorm.Paired() ? long(n % 2) : 0};
}

long NumBrushes(ABCPlotUI &view) {
  const CFormulaDorm::TAccess *a = view.Access();
  if (!a || !a->NumBrushes || view.LastTracedEQ() >= view.FormulaCount()) return 0;
  return a->NumBrushes(TracedSlot(view).slot);
}

// Unpacks the brush word from its low byte up, so 0x00332211 gives r 0x11, g 0x22 and b 0x33. The
// top byte travels along in unused. Without an access hook or a traced formula the brush stays all
// zero.
TBrush BrushOf(ABCPlotUI &view, long pot) {
  TBrush brush{};
  const CFormulaDorm::TAccess *a = view.Access();
  if (!a || !a->GetBrush || view.LastTracedEQ() >= view.FormulaCount()) return brush;
  const TSlot s = TracedSlot(view);
  const uint32_t word = a->GetBrush(s.slot, s.which, pot);
  brush.r = uint8_t(word);
  brush.g = uint8_t(word >> 8);
  brush.b = uint8_t(word >> 16);
  brush.unused = uint8_t(word >> 24);
  return brush;
}

// The open grid's cells, which the popup keeps; none once the popup is gone.
const TChoose2Obj *Cell(CChoose2 *, long n) {
  ABCPopupDefn *p = Current();
  return p != nullptr && n >= 0 && n < kColourGridCells ? &p->gridCells[n] : nullptr;
}

const TChoose2GridContainer kGrid = ColourGrid(Cell);

// The popup is looked up at the time of the call, because it may have closed while the picker was
// open; the choice is then dropped.
void PickerChose(unsigned colour, void *) {
  if (ABCPopupDefn *p = Current()) {
    p->SetColorForPotBeingSwirled(colour & 0xFFFFFF);
    p->Exposed();
  }
}

void PickerMoved(unsigned colour, void *) {
  ABCPopupDefn *p = Current();
  if (!p) return;
  // A cancel closes the picker and puts the colour back; moves preview only with the live grid.
  if (colour == CComplexColorPicker::kNoColour) {
    p->LiveFeedbackForPotBeingSwirled(colour);
    p->Exposed();
  } else if (p->View().UsesLiveColorGrid()) {
    p->LiveFeedbackForPotBeingSwirled(colour);
  }
}

long HandleColorGridEventCB(CChoose2 *chooser, long event, void *param) {
  ABCPopupDefn *p = Current();
  switch (event) {
    case kChooseEvChoose: {
      const long n = static_cast<long>(reinterpret_cast<intptr_t>(param));
      // Set before the chooser closes, so that the closing event does not take the choice for a
      // cancel and put the old colour back.
      if (p) p->gridChosen = true;
      chooser->CloseAll();
      if (!p) return 0;
      // Cells past the default colours stand for the picker, which starts from the colour the pot
      // has now.
      if (n >= kColourGridColours) {
        new CComplexColorPicker(Desktop, PickerChose, nullptr, p->ColorOfPotBeingSwirled(), PickerMoved);
        return 0;
      }
      p->SetColorForPotBeingSwirled(ColorLoop[n % kColourGridColours]);
      return 0;
    }
    case kChooseEvClosing:
      if (!p) return event;
      // Closing without a choice restores the brush saved when the grid opened, which also undoes
      // any live preview.
      if (!p->gridChosen) p->LiveFeedbackForPotBeingSwirled(CComplexColorPicker::kNoColour);
      p->Exposed();
      return event;
    default:
      return event;
  }
}

// The live grid: every move of the selection recolours the pot; the picker cell shows the colour
// the pot had.
long LiveGridEvent(CChoose2 *chooser, long event, void *param) {
  switch (event) {
    case kChooseEvLeft:
    case kChooseEvRight:
    case kChooseEvUp:
    case kChooseEvDown:
    case kChooseEvTop:
    case kChooseEvBottom: {
      // The default handling moves the selection first, so Selected below gives the new cell and
      // not the one just left.
      chooser->DefaultGridEvent(event, param);
      const long n = chooser->Selected();
      if (ABCPopupDefn *p = Current())
        p->LiveFeedbackForPotBeingSwirled(n >= 0 && n < kColourGridColours ? ColorLoop[n]
                                                                           : CComplexColorPicker::kNoColour);
      return 0;
    }
    default:
      return HandleColorGridEventCB(chooser, event, param);
  }
}

}  // namespace

void ABCPopupDefn::MeasureBadge() {
  wchar_t label[kLabelRoom + 1] = {};
  const CStrScaff_NC s{kLabelRoom - 1, label, label};
  AppendEditLabel(s);
  long advance = 0;
  TextAdvance(label, &advance, kBadgeFont, 0, 0, 0, LONG_MAX, LONG_MAX);
  // Each pot takes kPotStep pixels: a label 40 wide with two pots gives 40 + 48 + 4 = 92.
  badgeWidth = advance + kPotStep * NumBrushes(view) + 4;
}

// With frame unset, just the 14 by 14 inside of the wanted pots is filled, which is how a colour
// change is shown without redrawing the box and the label.
void ABCPopupDefn::DrawBadge(bool frame, bool pot1, bool pot2) {
  long L = BadgeLeft();
  if (frame) {
    Rect(L, -1, badgeWidth, 28, ThemeColour(7), ThemeColour(3));
    Rect(L + 3, 2, 22, 22, ThemeColour(7), GetColorBG());
  }
  if (pot1) SetPixels(L + 7, 6, 14, 14, BrushOf(view, 0).AsRGB());
  if (NumBrushes(view) >= 2) {
    if (frame) Rect(L + 27, 2, 22, 22, ThemeColour(7), GetColorBG());
    if (pot2) SetPixels(L + 31, 6, 14, 14, BrushOf(view, 1).AsRGB());
    // Moves the label along by one pot, from 28 to 52 pixels right of the badge's edge.
    L += kPotStep;
  }
  if (frame) {
    wchar_t label[kLabelRoom + 1] = {};
    const CStrScaff_NC s{kLabelRoom - 1, label, label};
    AppendEditLabel(s);
    const CTextOutFlags f{LONG_MAX, LONG_MAX, kBadgeFont | kTextDrawOverflow, GetColorFG(), ThemeColour(3)};
    TextOut(label, L + 28, 5, f, nullptr, nullptr);
  }
}

void ABCPopupDefn::HandleBadgeMouseEvent(const TMouseEvent &event) {
  if (event.type != msgTap) return;
  // The left edge of the first pot's frame, 3 pixels inside BadgeLeft in either corner. The second
  // frame begins at A + 24, so with two pots a tap from there on, label included, means the
  // second.
  const long A = (flags & BadgeAtLeft) ? 2 : width - badgeWidth + 4;
  const bool second = NumBrushes(view) >= 2 && event.x > A + 23;
  if (second)
    flags |= SecondPot;
  else
    flags &= ~SecondPot;
  // The brush to return to on a cancel, and the base of each preview, so it has to be read before
  // the grid can change the pot.
  swirled = BrushOf(view, PotBeingSwirled());
  FillColourGrid(gridCells, [](long n) { return ColorLoop[n]; });
  gridChosen = false;
  const long initial = swirled.GetGridIndexForColor();
  // The grid is placed 24 pixels further right for the second pot. A colour that matches no cell
  // starts the selection on the first cell past the default colours, the one that opens the
  // picker.
  kGrid.NewOnDesktop(x + (second ? A + 17 : A - 7), y - 1,
                     view.UsesLiveColorGrid() ? LiveGridEvent : HandleColorGridEventCB,
                     initial >= 0 && initial < kColourGridCells ? initial : kColourGridColours);
}

// Each preview starts again from the saved brush, so the result depends on the last colour alone
// and not on those passed on the way.
void ABCPopupDefn::LiveFeedbackForPotBeingSwirled(unsigned colour) {
  if (colour == CComplexColorPicker::kNoColour) return SetBrushForPotBeingSwirled(swirled);
  TBrush brush = swirled;
  brush.SetRGB(colour & 0xFFFFFF);
  SetBrushForPotBeingSwirled(brush);
}

void ABCPopupDefn::SetColorForPotBeingSwirled(unsigned colour) {
  // The grid may have previewed other colours: the pot ends with the chosen one.
  TBrush brush = swirled;
  brush.SetRGB(colour & 0xFFFFFF);
  // A live preview may already have put the chosen colour in place; then nothing is written and no
  // sketch is told to redraw.
  if (BrushOf(view, PotBeingSwirled()).AsRGB() != brush.AsRGB()) SetBrushForPotBeingSwirled(brush);
}

// The one place here that writes a brush. After the write, the main and the detail sketch, the pot
// in the badge and the sculpting window are each told, as they all show the colour.
void ABCPopupDefn::SetBrushForPotBeingSwirled(TBrush brush) {
  const CFormulaDorm::TAccess *a = view.Access();
  if (!a || !a->SetBrush || view.LastTracedEQ() >= view.FormulaCount()) return;
  const TSlot s = TracedSlot(view);
  a->SetBrush(s.slot, s.which, PotBeingSwirled(), brush);
  for (CPlotSketch *sketch : {view.Sketch(), view.Detail()})
    if (sketch) sketch->ABrushHasChanged();
  flags |= PotBeingSwirled() ? RedrawPot2 : RedrawPot1;
  if (sculptwin) sculptwin->ABrushHasChanged();
}

// Reads the formula's present brush and not the saved one, so a preview in force is included.
unsigned ABCPopupDefn::ColorOfPotBeingSwirled() const { return BrushOf(view, PotBeingSwirled()).AsRGB(); }

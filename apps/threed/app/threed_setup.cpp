/*
 * Builds the 3D plot setup as a chain of five dialog pages and handles their events; the numeric
 * setup is passed on to a shared template. Field tables say what each page shows, and porters tie
 * a field number to a place in the app's data. A page's handler first offers the event to its
 * porters, then deals itself with the settings packed as bits or choices. The dialog's live values
 * are a working copy: resets load them from the app's data, and changes are written back and mark
 * the app as changed.
 */
#include "apps/threed/app/threed_setup.h"

#include "apps/threed/app/threed_plot.h"

#include <cstddef>
#include <iterator>
#include <string>

#include "kit/core/app_core.h"
#include "kit/core/app_reels.h"
#include "kit/form/dialog_brush_porter.h"
#include "kit/curve/graphing_views.h"
#include "kit/curve/xy_num_setup.h"
#include "kit/core/plot_setup.h"
#include "kit/pictures/plot_setup_image.h"
#include "apps/threed/app/threed_app.h"
#include "apps/threed/app/threed_plot.h"
#include "runtime/resfile.h"
#include "widgets/dialog/dialog_porter.h"
#include "widgets/dialog/dialog_fields.h"

namespace ThreeD::PlotSetup {

namespace {

using TData = TThreeDData;
using L = TGraphingLayout<TData>;
using Plot = AppConstantsAndTypes::Plot;

constexpr TStringID kTitle = 0x34;
constexpr THelpID kHelp = 0x666;

// Asked for anew on each use, and null when there is no current data, so callers test the result.
TData *Data() { return TData::Kit::Current(); }
void MarkChanged() { MarkCurrentAppChanged(AppStateSave | AppStatePlot); }
// Sets or clears bits of the app's settings word.
void SetBits(uint32_t mask, uint32_t bits) {
  if (TData *d = Data()) {
    // Bits outside the mask are ignored, so a caller may pass a whole settings word. With flags
    // 0xF5, mask 0x30 and bits 0x2A, 0xC5 is kept, 0x20 is added and the result is 0xE5.
    d->grdata.flags = (d->grdata.flags & ~mask) | (bits & mask);
    MarkChanged();
  }
}
// Gives 0 without data, so every packed setting then reads as its zero choice.
uint32_t Word() {
  const TData *d = Data();
  return d ? d->grdata.flags : 0;
}
// Touches only the dialog's live copy; the stored flag needs its own SetBits call.
void SetCheck(Cdialog *d, long i, bool on) {
  if (on)
    d->live->checks |= 1u << i;
  else
    d->live->checks &= ~(1u << i);
}
// A field number carries its kind above the low byte and its index within it: 0x0203 is kind 2,
// index 3.
long FieldKind(long field) { return field >> 8; }
long FieldIndex(long field) { return field & 0xFF; }

constexpr TDialogEdit Edit(long x, long y, long width, TStringID label, TStringID cue) {
  return RealEditField(x, y, width, TLabelStringDef{nullptr, label, nullptr}, cue);
}
// A field joined to the one before it by a sign, without a colon.
constexpr TDialogEdit Joined(long x, long y, long width, const wchar_t *sign, TStringID cue) {
  TDialogEdit e = RealEditField(x, y, width, TLabelStringDef{nullptr, 0, sign}, cue);
  e.flags |= kEditNoColon;
  return e;
}
// Ties an edit field to a value in the app's data. The byte offset is turned into the porter's
// unit by Word16, and whatever is not set here stays zero or null. A check comes with the string
// id of its error text.
template <class T>
constexpr TDialogPorter<T> Porter(uint16_t field, size_t at, bool (*check)(const T *) = nullptr, TStringID error = 0) {
  TDialogPorter<T> p{};
  p.field = field;
  p.offset = L::Word16(at);
  p.check = check;
  p.error = error;
  return p;
}
// Gives brush porters, which are written as plain initializers, the same offset conversion that
// Porter applies.
constexpr uint16_t Slot(size_t at) { return L::Word16(at); }

constexpr TChoose2Item Item(TStringID text) {
  return {{Choose2Header(kChooseItem, text), nullptr}, nullptr, 0, nullptr};
}

// Holds the items together with the list of pointers to them. The list points into its own object,
// so a copy would still refer to the original's items.
template <size_t N>
struct TOptions {
  TChoose2Item items[N];
  const TChoose2Obj *list[N];
};

// Copies a page's field tables and adds what the pages share: title, help and handler slot. The
// two links form the page chain, and null marks either end.
constexpr TDialogDef Page(const TDialogDef &fields, TDialogHandler handler, const TDialogDef *previous,
                          const TDialogDef *next) {
  TDialogDef p = fields;
  p.title = kTitle;
  p.titleBuilder = Cdialog::GetAppDialogTitle;
  p.help = kHelp;
  p.handler = handler;
  p.previous = previous;
  p.next = next;
  return p;
}

// ---- Page 1: the box ----------------------------------------------------------------------------

bool Positive(const zqreal *v) { return fGT0(v); }

// The position in this table is the field number used by page1_porters. Fields 0 to 5 are lower
// and upper bounds in pairs, the second of each pair without a label, and 6 to 8 are the ticks.
const TDialogEdit page1_edits[] = {
    Edit(62, 24, 122, 0x1C06, 0x3E07),  Edit(191, 24, 122, TStringID(0), 0x3E08),
    Edit(62, 50, 122, 0x1C07, 0x3E09),  Edit(191, 50, 122, TStringID(0), 0x3E0A),
    Edit(62, 76, 122, 0x3E06, 0x3E01),  Edit(191, 76, 122, TStringID(0), 0x3E02),
    Edit(94, 102, 219, 0x2001, 0x3E36), Edit(94, 128, 219, 0x2003, 0x3E37),
    Edit(94, 154, 219, 0x3E35, 0x3E38),
};
constexpr size_t Tick(size_t axis) {
  return L::Grapher(offsetof(T3GrapherData, ticks.multiples_of) + sizeof(zqreal) * axis);
}
// The ticks alone carry a check: each must be greater than zero and has its own error text.
const TRealPorter page1_porters[] = {
    Porter<zqreal>(0, L::Window(offsetof(T3Rect, xX.lower))),
    Porter<zqreal>(1, L::Window(offsetof(T3Rect, xX.upper))),
    Porter<zqreal>(2, L::Window(offsetof(T3Rect, yY.lower))),
    Porter<zqreal>(3, L::Window(offsetof(T3Rect, yY.upper))),
    Porter<zqreal>(4, L::Window(offsetof(T3Rect, zZ.lower))),
    Porter<zqreal>(5, L::Window(offsetof(T3Rect, zZ.upper))),
    Porter<zqreal>(6, Tick(0), Positive, 0x2002),
    Porter<zqreal>(7, Tick(1), Positive, 0x2004),
    Porter<zqreal>(8, Tick(2), Positive, 0x3E39),
};

// ---- Page 2: the grid, the surface style and the key axes ---------------------------------------

const TChoose2Container surface_style = {{Choose2Header(kChooseContainer, 0x3E2A), nullptr},
                                         C3PlotUI::set_surface_style_chuntab,
                                         4,
                                         nullptr,
                                         nullptr,
                                         nullptr,
                                         0,
                                         nullptr};

// A colour field's position, its TSwatch number and its entry in page2_brushes must agree (1, 2
// and 3 here). Moving a chooser means changing all three.
const TDialogChoose page2_chooses[] = {
    ChooseField(94, 50, 219, &surface_style, 0x3E2A, 0x3E45),
    ChooseField(94, 128, 62, &TDialogBrushPorter::TSwatch<1>::color_grid, 0, 0x3E49),
    ChooseField(163, 128, 62, &TDialogBrushPorter::TSwatch<2>::color_grid, 0, 0x3E4A),
    ChooseField(232, 128, 62, &TDialogBrushPorter::TSwatch<3>::color_grid, 0, 0x3E4B),
};
const TDialogEdit page2_edits[] = {
    Edit(94, 24, 100, 0x3E0B, 0x3E0D),
    Joined(213, 24, 100, L"\u00D7", 0x3E0E),
    Edit(94, 76, 100, 0x3E52, 0x3E33),
    Joined(213, 76, 100, L"\u00D7", 0x3E34),
};
const TDialogCheck page2_checks[] = {CheckField(94, 102, 150, 0x3E47, 0x3E48)};
// Fields 0 and 1 are the grid's size and 2 and 3 the checker's, in the order of page2_edits. Each
// pair shares one check and one error text.
const TUnsignedPorter page2_porters[] = {
    Porter<unsigned>(0, L::Results(offsetof(Plot, grid.x)), Page2::OKForGridDim, 0x3E11),
    Porter<unsigned>(1, L::Results(offsetof(Plot, grid.y)), Page2::OKForGridDim, 0x3E11),
    Porter<unsigned>(2, L::Results(offsetof(Plot, coloring.checker.x)), Page2::OKForStepping, 0x3E32),
    Porter<unsigned>(3, L::Results(offsetof(Plot, coloring.checker.y)), Page2::OKForStepping, 0x3E32),
};
const TDialogBrushPorter page2_brushes[] = {
    {1, Slot(L::Results(offsetof(Plot, key_axes.x)))},
    {2, Slot(L::Results(offsetof(Plot, key_axes.y)))},
    {3, Slot(L::Results(offsetof(Plot, key_axes.z)))},
};

// The checker's sizes only with the checkerboard; the key axes' colours only with the key axes.
void UpdatePage2Visibility(Cdialog *d) {
  TDialogLiveData *live = d->live;
  // Works from the live values, so it must run after the handler has loaded or changed them.
  const bool checker = live->chooseValues[Page2::ChooseStyle] == long(StyleCheckerboard);
  const bool keys = (live->checks & 1u) != 0;
  // One bit per field: the grid edits 0 and 1 always show, and 0xC adds edits 2 and 3, giving 0xF
  // with the checkerboard.
  live->editMask = 3u | (checker ? 0xCu : 0u);
  // The style chooser always shows; 0xE adds the three colour choosers at positions 1 to 3.
  live->chooseMask = 1u | (keys ? 0xEu : 0u);
  // If the focused field has just been hidden, the focus goes to the first grid edit, which is
  // never hidden on this page.
  if (!d->Visible(DFieldType(live->focusKind), live->focusIndex)) d->SetCurrentField(kFieldEdit, 0);
  d->flags |= Cwindow::kRepaint;
}

// ---- Page 3: the box's sides and marks ----------------------------------------------------------

const TOptions<3> sides = {{Item(0x3E3A), Item(0x3E3B), Item(0x3E46)},
                           {&sides.items[0], &sides.items[1], &sides.items[2]}};
// One list serves the frame, axes, lines and dots choosers, since their choices are the same.
const TOptions<3> marks = {{Item(0x3E3A), Item(0x3E3B), Item(0x3E3C)},
                           {&marks.items[0], &marks.items[1], &marks.items[2]}};
const TChoose2Container sides_options = {
    {Choose2Header(kChooseContainer, 0x3E0F), nullptr}, sides.list, 3, nullptr, nullptr, nullptr, 0, nullptr};
const TChoose2Container marks_options = {
    {Choose2Header(kChooseContainer, 0x3E28), nullptr}, marks.list, 3, nullptr, nullptr, nullptr, 0, nullptr};

// Each mark chooser is followed directly by its colour field, at 4 and 5, 6 and 7, 8 and 9, 10 and
// 11. UpdateFieldVisibility finds the colour as the mark's field plus one, so the pairs must stay
// together.
const TDialogChoose page3_chooses[] = {
    ChooseField(94, 24, 219, &sides_options, 0x3E0F, 0x3E10),
    ChooseField(94, 50, 62, &TDialogBrushPorter::TSwatch<1>::color_grid, 0, 0x3E2F),
    ChooseField(163, 50, 62, &TDialogBrushPorter::TSwatch<2>::color_grid, 0, 0x3E30),
    ChooseField(232, 50, 62, &TDialogBrushPorter::TSwatch<3>::color_grid, 0, 0x3E31),
    ChooseField(94, 76, 150, &marks_options, 0x3E28, 0x3E29),
    ChooseField(251, 76, 62, &TDialogBrushPorter::TSwatch<5>::color_grid, 0, 0x3E41),
    ChooseField(94, 102, 150, &marks_options, 0x3E51, 0x3E42),
    ChooseField(251, 102, 62, &TDialogBrushPorter::TSwatch<7>::color_grid, 0, 0x3E3E),
    ChooseField(94, 128, 150, &marks_options, 0x3E4F, 0x3E43),
    ChooseField(251, 128, 62, &TDialogBrushPorter::TSwatch<9>::color_grid, 0, 0x3E3F),
    ChooseField(94, 154, 150, &marks_options, 0x3E50, 0x3E44),
    ChooseField(251, 154, 62, &TDialogBrushPorter::TSwatch<11>::color_grid, 0, 0x3E40),
};
const TDialogCheck page3_checks[] = {CheckField(94, 180, 150, 0x1C09, 0x3E53)};
// The colours live in two places: the box's sides and frame among the plot's results, the axes,
// lines and dots in the grapher data.
const TDialogBrushPorter page3_brushes[] = {
    {1, Slot(L::Results(offsetof(Plot, box.x)))},
    {2, Slot(L::Results(offsetof(Plot, box.y)))},
    {3, Slot(L::Results(offsetof(Plot, box.z)))},
    {5, Slot(L::Results(offsetof(Plot, box.frame)))},
    {7, Slot(L::Grapher(offsetof(T3GrapherData, box_axis)))},
    {9, Slot(L::Grapher(offsetof(T3GrapherData, ticks.box_line)))},
    {11, Slot(L::Grapher(offsetof(T3GrapherData, ticks.box_dot)))},
};
// The mark choosers: their field and the shift of their bits.
struct TMark {
  long field;
  // Lowest bit of a two-bit setting in the flags word.
  unsigned shift;
};
constexpr TMark kMarks[] = {{Page3::ChooseFrame, FlagFrameShift},
                            {Page3::ChooseAxes, FlagAxesShift},
                            {Page3::ChooseLines, FlagLinesShift},
                            {Page3::ChooseDots, FlagDotsShift}};
// Null means the chooser is not a mark, which is how the page's handler tells marks from the sides
// and colour fields.
const TMark *MarkOf(long field) {
  for (const TMark &m : kMarks)
    if (m.field == field) return &m;
  return nullptr;
}

// Loads the live values from the stored word. The sides setting is used as stored, while a mark's
// bits must first be decoded into a chooser position.
void ShowPage3(Cdialog *d) {
  const uint32_t w = Word();
  d->live->chooseValues[Page3::ChooseSides] = long(Field(w, FlagSidesShift));
  for (const TMark &m : kMarks) d->live->chooseValues[m.field] = Page3::DecodedFrontAndRear(w, m.shift);
  SetCheck(d, 0, (w & FlagLabels) != 0);
}

// ---- Page 4: the cursor, the box scale and the pose ---------------------------------------------

const TDialogChoose page4_chooses[] = {ChooseField(94, 24, 219, nullptr, 7231, 0)};
const TDialogEdit page4_edits[] = {
    Edit(94, 50, 219, 0x3E25, 0x3E26),  Edit(94, 76, 219, 0x3E1C, 0x3E20),  Edit(94, 102, 219, 0x3E1D, 0x3E21),
    Edit(94, 128, 219, 0x3E1E, 0x3E22), Edit(94, 154, 219, 0x3E1F, 0x3E23),
};
// A function rather than a plain Porter call because this field also needs a message builder,
// which fills numbers into its error text.
TRealPorter BoxScalePorter() {
  TRealPorter p = Porter<zqreal>(0, L::Results(offsetof(Plot, tilt.scale)), fBoxScaleOK, 0x3E27);
  p.message = BoxScaleMessage;
  return p;
}
const TRealPorter page4_porters[] = {
    BoxScalePorter(),
    Porter<zqreal>(1, L::Results(offsetof(Plot, tilt.axis.x))),
    Porter<zqreal>(2, L::Results(offsetof(Plot, tilt.axis.y))),
    Porter<zqreal>(3, L::Results(offsetof(Plot, tilt.axis.z))),
    Porter<zqreal>(4, L::Results(offsetof(Plot, tilt.angle))),
};
// The cursor choices are borrowed from the shared plot setup. The table above is const, so a copy
// takes the pointer, and the copy is static because page4 keeps its address. The options are read
// while page4 is being initialised, so the shared table must hold them by then.
const TDialogChoose *Page4Chooses() {
  static TDialogChoose c[1] = {page4_chooses[0]};
  c[0].options = BasePlotSetup::Page2::chooses[0].options;
  return c;
}

constexpr BasePlotSetup::ImagePage::CGenericHandlerParams kImageParams = {true, long(L::Word(L::Image()))};

}  // namespace

// ---- The handlers -------------------------------------------------------------------------------

bool Page1::HandleDialogEvent(Cdialog *d, long event, TDialogEventCallBack *cb, long field) {
  return d->HandlePorteredEvent(event, cb, field, std::size(page1_porters), page1_porters, false, 0);
}

// Both ends of the range are accepted, and a null pointer is refused.
bool Page2::OKForGridDim(const unsigned *v) { return v && *v >= GridMin && *v <= GridMax; }
bool Page2::OKForStepping(const unsigned *v) { return v && *v >= CheckerMin && *v <= CheckerMax; }

bool Page2::HandleDialogEvent(Cdialog *d, long event, TDialogEventCallBack *cb, long field) {
  TData *data = Data();
  if (!data) return false;
  // The edit porters are asked only if the brush porters did not handle the event.
  bool handled = TDialogBrushPorter::HandleBrushEvent(d, event, cb, field, std::size(page2_brushes), page2_brushes) ||
                 d->HandlePorteredEvent(event, cb, field, std::size(page2_porters), page2_porters, false, 0);
  // The style chooser and the key axes check have no porter, so the switch below moves their
  // values by hand.
  const bool style = FieldKind(field) == kFieldChoose && FieldIndex(field) == ChooseStyle;
  const bool keys = FieldKind(field) == kFieldCheck && FieldIndex(field) == 0;
  switch (event) {
    // A user reset first puts the defaults, style 0 and key axes on, into the stored data, then
    // falls through so that the page is loaded from it. A plain reset only loads.
    case kDlgEvUserReset:
      data->plot.coloring.style = 0;
      data->grdata.flags |= FlagKeyAxes;
      MarkChanged();
      [[fallthrough]];
    case kDlgEvReset:
      d->live->chooseValues[ChooseStyle] = long(data->plot.coloring.style);
      SetCheck(d, 0, (data->grdata.flags & FlagKeyAxes) != 0);
      break;
    case kDlgEvValueChanged:
      if (style) {
        data->plot.coloring.style = uint32_t(d->live->chooseValues[ChooseStyle]);
        MarkChanged();
        handled = true;
      } else if (keys) {
        // The mask and the value are the same flag, so an unchecked box clears just that bit.
        SetBits(FlagKeyAxes, d->GetCheck(0) ? uint32_t(FlagKeyAxes) : 0u);
        handled = true;
      }
      break;
    case kDlgEvFieldReset:
      if (style) {
        d->ChangeChooseFieldValue(ChooseStyle, 0);
        handled = true;
      } else if (keys) {
        // Live check and stored flag are set one after the other, since SetCheck does not reach
        // the app's data.
        SetCheck(d, 0, true);
        SetBits(FlagKeyAxes, FlagKeyAxes);
        handled = true;
      }
      break;
    default:
      break;
  }
  // Runs after every event that gets this far, handled or not, because the style or the key axes
  // may have changed which fields belong on the page.
  UpdatePage2Visibility(d);
  return handled;
}

// Replaces one two-bit setting and leaves the rest of the word as it was. With shift 4, bits 4 and
// 5 (0x30) are cleared before the new code is put in. The chooser position is translated by
// FrameKindStored, whose result must fit in two bits.
void Page3::SetFrontAndRearChoice(uint32_t &word, unsigned shift, long choice) {
  word = (word & ~(uint32_t(3) << shift)) | FrameKindStored(uint32_t(choice)) << shift;
}

// The reading side of SetFrontAndRearChoice: takes the two bits out and turns the stored code back
// into a chooser position.
long Page3::DecodedFrontAndRear(uint32_t word, unsigned shift) { return long(FrameKindChoice(Field(word, shift))); }

void Page3::UpdateFieldVisibility(Cdialog *d) {
  TDialogLiveData *live = d->live;
  const long s = live->chooseValues[ChooseSides];
  uint32_t mask = 1u << ChooseSides;
  // Choice 1 of the sides shows the X, Y and Z colours, choice 2 only Z, and choice 0 none of
  // them.
  if (s == 1) mask |= 1u << ChooseBoxX | 1u << ChooseBoxY | 1u << ChooseBoxZ;
  if (s == 2) mask |= 1u << ChooseBoxZ;
  for (const TMark &m : kMarks) {
    mask |= 1u << m.field;
    // A mark's own chooser always shows; its colour, the next field, shows only when the choice is
    // not 0.
    if (live->chooseValues[m.field] != 0) mask |= 1u << (m.field + 1);
  }
  live->chooseMask = mask;
  // The sides chooser is always in the mask, so it can take the focus from a field that has just
  // been hidden.
  if (!d->Visible(DFieldType(live->focusKind), live->focusIndex)) d->SetCurrentField(kFieldChoose, ChooseSides);
  d->flags |= Cwindow::kRepaint;
}

bool Page3::HandleDialogEvent(Cdialog *d, long event, TDialogEventCallBack *cb, long field) {
  TData *data = Data();
  if (!data) return false;
  bool handled = TDialogBrushPorter::HandleBrushEvent(d, event, cb, field, std::size(page3_brushes), page3_brushes);
  const long kind = FieldKind(field), index = FieldIndex(field);
  // Looked up only for choosers, because a check or edit field may have the same index as a mark.
  const TMark *mark = kind == kFieldChoose ? MarkOf(index) : nullptr;
  const bool sidesField = kind == kFieldChoose && index == ChooseSides, labels = kind == kFieldCheck && index == 0;
  // Resetting a single chooser goes back to the app's default record, so its defaults are not
  // repeated here.
  const uint32_t defaults = TData::defaults.grdata.flags;
  switch (event) {
    case kDlgEvUserReset:
      // Only the bits in kPageBits are replaced, so the settings other pages keep in the same word
      // survive. The fall through then shows the new state.
      SetBits(kPageBits, kResetBits);
      [[fallthrough]];
    case kDlgEvReset:
      ShowPage3(d);
      break;
    case kDlgEvValueChanged:
      if (sidesField) {
        SetBits(3u << FlagSidesShift, uint32_t(d->live->chooseValues[ChooseSides]) << FlagSidesShift);
        handled = true;
      } else if (mark) {
        // Edited as a local copy; SetBits then takes only this mark's two bits from it and marks
        // the app as changed.
        uint32_t w = data->grdata.flags;
        SetFrontAndRearChoice(w, mark->shift, d->live->chooseValues[mark->field]);
        SetBits(3u << mark->shift, w);
        handled = true;
      } else if (labels) {
        SetBits(FlagLabels, d->GetCheck(0) ? uint32_t(FlagLabels) : 0u);
        handled = true;
      }
      break;
    case kDlgEvFieldReset:
      if (sidesField) {
        d->ChangeChooseFieldValue(ChooseSides, long(Field(defaults, FlagSidesShift)));
        handled = true;
      } else if (mark) {
        d->ChangeChooseFieldValue(mark->field, DecodedFrontAndRear(defaults, mark->shift));
        handled = true;
      } else if (labels) {
        SetCheck(d, 0, true);
        SetBits(FlagLabels, FlagLabels);
        handled = true;
      }
      break;
    default:
      break;
  }
  UpdateFieldVisibility(d);
  return handled;
}

bool Page4::HandleDialogEvent(Cdialog *d, long event, TDialogEventCallBack *cb, long field) {
  bool handled = d->HandlePorteredEvent(event, cb, field, std::size(page4_porters), page4_porters, false, 0);
  const bool cursor = FieldKind(field) == kFieldChoose && FieldIndex(field) == 0;
  // The cursor setting also takes two bits of the flags word.
  constexpr uint32_t kCursorBits = 3u << FlagCursorShift;
  switch (event) {
    case kDlgEvUserReset:
      SetBits(kCursorBits, 0);
      [[fallthrough]];
    case kDlgEvReset:
      // Read back from the stored word, so after a user reset it shows the cleared setting.
      d->live->chooseValues[0] = long(Field(Word(), FlagCursorShift));
      break;
    case kDlgEvValueChanged:
      if (cursor) {
        SetBits(kCursorBits, uint32_t(d->live->chooseValues[0]) << FlagCursorShift);
        handled = true;
      }
      break;
    case kDlgEvFieldReset:
      if (cursor) {
        d->ChangeChooseFieldValue(0, 0);
        handled = true;
      }
      break;
    default:
      break;
  }
  return handled;
}

bool HandleBackgroundImageDialogEvent(Cdialog *d, long event, TDialogEventCallBack *cb, long field) {
  return BasePlotSetup::ImagePage::GenericHandleDialogEvent(d, event, cb, field, kImageParams);
}

const wchar_t *BoxScaleMessage(const zqreal *, CStrScaff_NC &out) {
  // The same string id as the porter's error, used here as a template.
  const wchar_t *text = CResourceFile::StringFromID(0x3E27, 0);
  for (const wchar_t *c = text ? text : L""; *c; ++c) {
    // The two diamond signs are placeholders, replaced by the numbers ZQ_2 and ZQ_p5; other
    // characters are copied as they are. A string that cannot be found counts as empty.
    if (*c == L'\u25C6')
      out.Paste(ZQ_2);
    else if (*c == L'\u25C7')
      out.Paste(ZQ_p5);
    else
      out.Append(*c);
  }
  // The text belongs to the caller's scaffold, so the pointer is good only as long as that buffer
  // is.
  return out.start;
}

// ---- The pages ----------------------------------------------------------------------------------

const TDialogDef page1 = [] {
  // Starts from an all-zero definition, so field kinds the page does not use have a count of 0 and
  // a null table. Only the address of page2 is taken, so it may be defined later.
  TDialogDef f{};
  f.editCount = long(std::size(page1_edits));
  f.edits = page1_edits;
  f.focusKind = kFieldEdit;
  return Page(f, Page1::HandleDialogEvent, nullptr, &page2);
}();
const TDialogDef page2 = [] {
  TDialogDef f{};
  f.chooseCount = long(std::size(page2_chooses));
  f.chooses = page2_chooses;
  f.editCount = long(std::size(page2_edits));
  f.edits = page2_edits;
  f.checkCount = long(std::size(page2_checks));
  f.checks = page2_checks;
  f.focusKind = kFieldEdit;
  return Page(f, Page2::HandleDialogEvent, &page1, &page3);
}();
const TDialogDef page3 = [] {
  TDialogDef f{};
  f.chooseCount = long(std::size(page3_chooses));
  f.chooses = page3_chooses;
  f.checkCount = long(std::size(page3_checks));
  f.checks = page3_checks;
  f.focusKind = kFieldChoose;
  return Page(f, Page3::HandleDialogEvent, &page2, &page4);
}();
const TDialogDef page4 = [] {
  TDialogDef f{};
  f.chooseCount = 1;
  f.chooses = Page4Chooses();
  f.editCount = long(std::size(page4_edits));
  f.edits = page4_edits;
  f.focusKind = kFieldChoose;
  return Page(f, Page4::HandleDialogEvent, &page3, &image_page);
}();
const TDialogDef image_page = [] {
  TDialogDef f{};
  // The tables come from the shared image page and the counts are written out here, so they must
  // be kept in step with those tables.
  f.chooseCount = 2;
  f.chooses = BasePlotSetup::ImagePage::chooses;
  f.editCount = 5;
  f.edits = BasePlotSetup::ImagePage::edits;
  f.focusKind = kFieldChoose;
  // The focus starts on the second chooser.
  f.focusIndex = 1;
  return Page(f, HandleBackgroundImageDialogEvent, &page4, nullptr);
}();

// Opens nothing without current data. The chain is entered at page1, and the other pages are
// reached through their links.
void Start(const TView *view) {
  if (Data() != nullptr) TSetupDialog<page1>::Start(view);
}
void Exit(const TView *next) { TSetupDialog<page1>::Exit(next); }

}  // namespace ThreeD::PlotSetup

namespace ThreeD::NumSetup {
void Start(const TView *view) { TXYNumSetup<TThreeDData>::Start(view); }
void Exit(const TView *next) { TXYNumSetup<TThreeDData>::Exit(next); }
}  // namespace ThreeD::NumSetup

/*
 * Keeps live numbers in a drawn formula up to date by choosing between two ways of drawing.
 * PasteReal swaps the reals that belong to a slot for nodes, and each node registers with its slot
 * and takes its box when the tree draws it. A new value that fits its box sets ValuesChanged, and
 * Draw then repaints just the nodes that have a box. A wider text, new content or a handled event
 * sets Relayout, which forgets the boxes and draws the whole window. Call DrawPrep before Draw: it
 * does the layout, and Draw clears the flags.
 */
#include "kit/plot/tools/eqw_jive.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cwchar>

#include "ui/gfx/text.h"
#include "ui/gfx/texture.h"
#include "ui/gfx/theme.h"
#include "ui/windows/window.h"

namespace {

// The theme colours of the live numbers.
unsigned TextColour() { return GetColorFG(); }
unsigned Background() { return GetColorBG(); }
unsigned Selection() { return ThemeColour(4); }
unsigned Highlight() { return ThemeColour(5); }

constexpr unsigned char kStubblePixels[12] = {0x77, 0xF7, 0x77, 0xF7, 0x77, 0xF7, 0x77, 0xF7, 0x77, 0xF7, 0x77, 0xF7};

long TextWidth(const Cbitmap &bitmap, const wchar_t *text) {
  long advance = 0;
  bitmap.TextAdvance(text, &advance, CalcFontSizeIndex(), 0, 0, 0, LONG_MAX, LONG_MAX);
  return advance;
}

}  // namespace

const TTexture CEqwJiveTree::CTheNoted::stubble{6, 6, kStubblePixels};

// ---- Slots ---------------------------------------------------------------------------------------

CEqwJiveTree::CDisplayZQReal::CDisplayZQReal() {
  value.value = zqreal{};
  value.value.refCount = 1;
}

// A node may outlive its slot. Detached, its destructor returns early instead of searching a list
// that is gone.
CEqwJiveTree::CDisplayZQReal::~CDisplayZQReal() {
  for (ABCDynamicReal *node : nodes) node->Detach();
}

bool CEqwJiveTree::CDisplayZQReal::ChangeValue(const zqreal &v, const Cbitmap &window) {
  value.Set(v);
  text[0] = 0;
  if (wchar_t *made = value.NaturallyStrung()) {
    // wcsncpy writes no terminator when the text fills the room, so the last cell is set by hand;
    // at most 29 characters stay.
    std::wcsncpy(text, made, kTextRoom - 1);
    text[kTextRoom - 1] = 0;
    std::free(made);
  }
  const long width = TextWidth(window, text);
  const bool grew = width > widest;
  if (grew) {
    widest = width;
    RequestLayout();
  }
  // With a widest of 60 and a text 44 wide, the text starts 8 pixels into the box.
  centre = (widest - width) / 2;
  return grew;
}

void CEqwJiveTree::CDisplayZQReal::Refresh(Cbitmap &window) {
  for (auto n = nodes.rbegin(); n != nodes.rend(); ++n)
    if ((*n)->Positioned()) (*n)->Render(window, true);
}

void CEqwJiveTree::CDisplayZQReal::RequestLayout() {
  for (auto n = nodes.rbegin(); n != nodes.rend(); ++n) (*n)->RequestLayout();
}

void CEqwJiveTree::CDisplayZQReal::Unpositioned() {
  for (ABCDynamicReal *node : nodes) node->Unposition();
}

void CEqwJiveTree::CDisplayZQReal::GetMinShiftToInto(long left, long top, long right, long bottom, long &dx,
                                                     long &dy) const {
  dx = dy = 0;
  long best = LONG_MAX;
  for (auto n = nodes.rbegin(); n != nodes.rend(); ++n) {
    long l, t, r, b;
    (*n)->GetBounding(l, t, r, b);
    // A node with an inverted box has no place to scroll to and is passed over.
    if (l > r || t > b) continue;
    // For a right limit of 200, a node spanning 190 to 230 gives 200 - 230 = -30. The right and
    // bottom edges are tested first, so a node too large for the area is aligned by those.
    const long sx = r > right ? right - r : l < left ? left - l : 0;
    const long sy = b > bottom ? bottom - b : t < top ? top - t : 0;
    const long size = std::max(std::labs(sx), std::labs(sy));
    // A node's cost is the larger of its two shifts. The strict comparison on a walk from the back
    // keeps the later node on ties.
    if (size < best) {
      best = size;
      dx = sx;
      dy = sy;
    }
  }
}

// ---- Nodes ---------------------------------------------------------------------------------------

CEqwJiveTree::ABCDynamicReal::ABCDynamicReal(CDisplayZQReal *slot) : slot(slot) {
  if (slot) slot->nodes.push_back(this);
}

CEqwJiveTree::ABCDynamicReal::~ABCDynamicReal() {
  if (!slot) return;
  auto &nodes = slot->nodes;
  auto at = std::find(nodes.rbegin(), nodes.rend(), this);
  // erase needs a forward iterator, and base() points one past the element a reverse iterator
  // names, hence the step with next first.
  if (at != nodes.rend()) nodes.erase(std::next(at).base());
}

void CEqwJiveTree::ABCDynamicReal::LayoutContent(CLayoutInfo &info) {
  if (slot) info.width = slot->widest;
}

void CEqwJiveTree::ABCDynamicReal::DrawContent(const DynamicDrawInfo &info) {
  x = info.x;
  y = info.y;
  w = info.width;
  // A width other than 0 is what marks the node as positioned, so from here on Refresh can redraw
  // it alone.
  h = info.height;
  if (slot && info.bitmap) Render(*info.bitmap, false);
}

void CEqwJiveTree::ABCDynamicReal::RenderStrung(Cbitmap &bitmap) const {
  if (!slot) return;
  const CTextOutFlags flags{LONG_MAX, LONG_MAX, unsigned(CalcFontSizeIndex()), TextColour(), Background()};
  bitmap.TextOut(slot->text, x + slot->centre, y, flags, nullptr, nullptr);
}

void CEqwJiveTree::CTheSpecial::Render(Cbitmap &bitmap, bool erase) const {
  // With h = 20 this clears rows y to y + 16, and the bar below covers y + 18 to y + 21. The bar
  // is painted over in place, never cleared first.
  if (erase) bitmap.SetPixels(x, y, w, h - 3, Background());
  bitmap.SetPixels(x - 1, y + h - 2, w + 2, 4, Selection());
  RenderStrung(bitmap);
}

void CEqwJiveTree::CTheNoted::Render(Cbitmap &bitmap, bool erase) const {
  if (erase) bitmap.SetPixels(x, y, w, h - 3, Background());
  const CXTCMap map{{TextColour(), Background(), Selection(), Highlight()}};
  bitmap.PatRect(x - 1, y + h - 2, w + 2, 4, stubble, map, Pix{0, 0});
  RenderStrung(bitmap);
}

// ---- The tree ------------------------------------------------------------------------------------

CEqwJiveTree::CEqwJiveTree(Cwindow &window) : CEqw5Tree(Expression2DViewerDefaultSettings), window(window) {
  UpdateContainerSize();
}

CEqwJiveTree::~CEqwJiveTree() {
  // The nodes go with the tree; the slots let go of them first.
  for (CDisplayZQReal &slot : slots)
    for (ABCDynamicReal *node : slot.Nodes()) node->Detach();
}

void CEqwJiveTree::UpdateContainerSize() { SetContainerSize(window.width, window.height); }

void CEqwJiveTree::GetMargins(int &horizontal, int &vertical) const { horizontal = vertical = 5; }

void CEqwJiveTree::GetCursorMargins(int &horizontal, int &vertical) const { horizontal = vertical = 2; }

void CEqwJiveTree::PasteReal(const zqreal *value, const CCalcPrintData &print, bool showDecimalPoint) {
  // The match is by address, not by value: an equal number stored elsewhere in the formula is
  // pasted as a plain real.
  if (value == &slots[0].Value()) {
    PasteDynamic(new CTheSpecial(&slots[0]));
    return;
  }
  for (long i = 1; i < kSlots; ++i)
    if (value == &slots[i].Value()) {
      PasteDynamic(new CTheNoted(&slots[i]));
      return;
    }
  CEqw5Tree::PasteReal(value, print, showDecimalPoint);
}

void CEqwJiveTree::Unposition() {
  for (CDisplayZQReal &slot : slots) slot.Unpositioned();
}

void CEqwJiveTree::SetRelayout() {
  state |= Relayout;
  Unposition();
}

void CEqwJiveTree::Set(const zqObj &object, bool editing, bool keepPosition) {
  const int x0 = GetX(), y0 = GetY();
  // From a widest of 0, the next ChangeTheSpecial with a text of any width counts as growth and
  // asks for a relayout.
  slots[0].ResetWidest();
  CEqw5Tree::Set(object.Get(), false);
  SetEditorOrViewer(editing);
  state &= uint8_t(~Edited);
  SetRelayout();
  if (keepPosition) {
    SetX(x0);
    SetY(y0);
  }
}

void CEqwJiveTree::ChangeTheSpecial(const zqreal &v) {
  if (slots[0].ChangeValue(v, window)) {
    if (!(state & Relayout)) SetRelayout();
  } else {
    state |= ValuesChanged;
  }
}

CEqwJiveTree::CDisplayZQReal &CEqwJiveTree::SetTheNoted(long index, const zqreal &v) {
  // Index 0 becomes 1 and 9 becomes 5, so the special cannot be overwritten here. Neither Relayout
  // nor ValuesChanged is set; a following Set brings the new text to the screen.
  CDisplayZQReal &slot = slots[std::clamp(index, 1L, kSlots - 1)];
  slot.ResetWidest();
  slot.ChangeValue(v, window);
  return slot;
}

void CEqwJiveTree::BringInTheSpecial() {
  state |= KeepSpecialInView;
  Calcwh(&window);
  long dx, dy;
  slots[0].GetMinShiftToInto(0, 0, window.width, window.height, dx, dy);
  if (dx == 0 && dy == 0) return;
  // The extra 5 goes in the direction of the shift: -30 moves the content by -35.
  if (dx != 0) SetX(GetX() + dx + (dx > 0 ? 5 : -5));
  if (dy != 0) SetY(GetY() + dy + (dy > 0 ? 5 : -5));
  // The boxes nodes hold are from before the scroll, so they must be forgotten.
  if (!(state & Relayout)) SetRelayout();
}

bool CEqwJiveTree::DrawPrep() {
  if (state & Relayout) {
    if (state & KeepSpecialInView)
      BringInTheSpecial();
    else
      Calcwh(&window);
    return true;
  }
  return (state & ValuesChanged) != 0;
}

void CEqwJiveTree::Draw() {
  if (state & Relayout) {
    window.SetPixels(0, 0, window.width, window.height, Background());
    CEqw5Tree::Draw(&window);
    state &= uint8_t(~(Relayout | ValuesChanged));
    return;
  }
  if (!(state & ValuesChanged)) return;
  // Runs from slot 5 down to 0, so the special is painted last.
  for (long i = kSlots; i-- > 0;) slots[i].Refresh(window);
  state &= uint8_t(~ValuesChanged);
}

void CEqwJiveTree::Handled() {
  // Otherwise the next DrawPrep would scroll back to the special and undo the user's own move.
  state &= uint8_t(~KeepSpecialInView);
  if (!(state & Relayout)) SetRelayout();
}

bool CEqwJiveTree::KeyEventJive(TKeyEvent *event) {
  if (!KeyEvent(event, &window)) return false;
  Handled();
  return true;
}

bool CEqwJiveTree::TextEventJive(TTextEvent *event) {
  if (!TextEvent(event, &window)) return false;
  // The first typing changes the formula's shape: every live number is laid out again.
  if (!(state & Edited)) {
    state |= Edited;
    // Handled leaves the boxes alone when a relayout is already pending, so they are forgotten
    // here in either case.
    Unposition();
  }
  Handled();
  return true;
}

bool CEqwJiveTree::MouseEventJive(TMouseEvent *event) {
  if (!MouseEvent(event, &window)) return false;
  Handled();
  return true;
}

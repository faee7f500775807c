// The list window of the Symbolic and Numeric views: layout and drawing of the rows, the soft
// keys, taps and drags (a long press holds a row that a drag then moves), the keys, the colour
// chooser and keys, and editing a cell through the command line.
#include "apps/geometry/geometry_list.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "apps/geometry/geometry_app.h"
#include "apps/geometry/geometry_menubar.h"
#include "apps/geometry/geometry_plot.h"
#include "kit/menus/menu_id.h"
#include "decimal/strscaff.h"
#include "runtime/resfile.h"
#include "widgets/cmdline/command_line.h"
#include "ui/events/key_codes.h"
#include "ui/gfx/color.h"
#include "ui/gfx/text.h"
#include "ui/gfx/theme.h"
#include "ui/windows/backing_buffer.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"
#include "ui/windows/message_box.h"
#include "ui/windows/title.h"
#include "widgets/chooser/choose2_place.h"
#include "widgets/chooser/palette_grid.h"
#include "widgets/dialog/dialog.h"

// Runs a scrolling list whose rows come from a subclass through virtual calls, with one extra
// position after the last row that stands for a new entry. Selected row, column and scroll live in
// a TNumViewData that the view only points to, so they outlast the window. Soft key callbacks get
// no view and search the desktop's children for it, while the edit line's callbacks reach it as
// the command line's owner. An edit sets newRow and targetRow, then opens the command line;
// CommitLine hands the text to CommitEdit, and EndEdit returns focus and keys to the list. Actions
// change the state and set kRepaint, and Draw paints from that state.
const uint32_t GeoPalette[GeoPaletteCount] = {GeoNoColor, 0x000000, 0xFFFFFF, 0xC0C0C0, 0x808080, 0x555555, 0xFF0000,
                                              0xFFA500,   0xFFFF00, 0xFFD700, 0x00FF00, 0x00FFFF, 0x0000FF, 0xFF00FF,
                                              0x800000,   0x808000, 0x008000, 0x008080, 0x000080, 0x800080};

// 0xFFFFFFFF counts as automatic too. The search starts at entry 1, so a real colour never maps to
// the automatic entry, and the strict comparison keeps the earlier entry on a tie. Because best
// starts at 1, the result is a valid entry even when no distance is below 65535.
long GeoPaletteIndex(uint32_t color) {
  if (color == GeoNoColor || color == 0xFFFFFFFFu) return 0;
  long best = 1, nearest = 65535;
  for (long i = 1; i < GeoPaletteCount; ++i)
    if (const long d = TColorSqDist(color, GeoPalette[i]); d < nearest) {
      nearest = d;
      best = i;
    }
  return best;
}

namespace {

constexpr long TextFont = 3, CheckFont = 1;
constexpr TStringID CheckGlyph = 8, EditLabel = 5, ColorLabel = 6, CheckLabel = 7, InsertLabel = 0x61C,
                    NewLabel = 0x3201, NameLabel = 0x2449, CancelLabel = 2, OkLabel = 3, ClearAllQuestion = 0x2401,
                    CommandsLabel = 0x2404, CommandsTitle = 0x2405, NamesLabel = 0x2403;
// Theme colours of the selected row and of the focus frame.
constexpr int ThemeSelectedRow = 3, ThemeFocus = 4;

// Takes the first desktop child that is a CGeoView of either kind. Null means no list is open, and
// the callers below test for it.
CGeoView *OpenList() {
  if (Desktop == nullptr) return nullptr;
  for (Cbitmap *child = Desktop->firstChild; child != nullptr; child = child->nextSibling)
    if (auto *view = dynamic_cast<CGeoView *>(child)) return view;
  return nullptr;
}

// The list whose edit the command line holds.
CGeoView *LineOwner() {
  // The owner is used only after OwnerAlive agrees. A line owned by another kind of window gives
  // null, and the edit line's callbacks then leave that line alone.
  CCommandLine *line = TheCommandLine();
  return line != nullptr && line->OwnerAlive() ? dynamic_cast<CGeoView *>(line->upOwner) : nullptr;
}

// ---- Soft keys ----------------------------------------------------------------------------------

const wchar_t *ActionLabel(const TMenuItem *) {
  const CGeoView *view = OpenList();
  // On the new-entry row the label stays the edit one in every column, in step with ActionClick,
  // which calls Edit there.
  long id = EditLabel;
  if (view != nullptr && view->state->row < view->RowCount()) {
    if (view->state->column == CGeoView::ColumnColor) id = ColorLabel;
    if (view->state->column == CGeoView::ColumnCheck) id = CheckLabel;
  }
  return CResourceFile::StringFromID(TStringID(id), 0);
}
bool ActionClick(const TMenuItem *, long) {
  CGeoView *view = OpenList();
  if (view == nullptr) return true;
  // Colour and check need a row to act on. On the new-entry row every column falls through to
  // Edit, which starts a new row.
  const bool existing = view->state->row < view->RowCount();
  if (existing && view->state->column == CGeoView::ColumnColor)
    view->ChooseColor();
  else if (existing && view->state->column == CGeoView::ColumnCheck)
    view->CheckRow(view->state->row, CGeoView::CheckToggle);
  else
    view->Edit();
  view->flags |= Cwindow::kRepaint;
  return true;
}
bool NameClick(const TMenuItem *, long) {
  if (auto *num = dynamic_cast<CGeoNum2 *>(OpenList())) num->NameClick();
  return true;
}
bool InsertClick(const TMenuItem *, long) {
  // InsertKey and NewKey both lead here, and the row selected at the time of the click decides
  // which action runs.
  if (CGeoView *view = OpenList()) view->state->row < view->RowCount() ? view->Insert() : view->New();
  return true;
}
template <long Step>
bool MoveClick(const TMenuItem *, long) {
  CGeoView *view = OpenList();
  if (view == nullptr) return true;
  // Step is -1 or 1. The range is tested here as well as in UpdateMenu: with 3 rows and row 2
  // selected, a step down gives 3, which is not below the count, and nothing moves.
  const long row = view->state->row, to = row + Step;
  if (row < view->RowCount() && to >= 0 && to < view->RowCount()) {
    view->MoveRow(row, to);
    // The selection follows the moved row, so repeated presses carry the same row further.
    view->SetSelectedItem(to);
  }
  return true;
}

bool CommandsClick(const TMenuItem *, long) {
  if (CGeoView *view = OpenList()) view->OpenCommandMenu();
  return true;
}

const TMenuItem CommandsKey = {nullptr, CommandsLabel, CommandsClick, ChooserMenuItem};
const TMenuItem ActionKey = {ActionLabel, 0, ActionClick, nullptr};
const TMenuItem NameKey = {nullptr, NameLabel, NameClick, nullptr};
const TMenuItem InsertKey = {nullptr, InsertLabel, InsertClick, nullptr};
const TMenuItem NewKey = {nullptr, NewLabel, InsertClick, nullptr};
const TMenuItem UpKey = {TMenuItem::LabelCB<L'\u2191'>, 0, MoveClick<-1>, nullptr};
const TMenuItem DownKey = {TMenuItem::LabelCB<L'\u2193'>, 0, MoveClick<1>, nullptr};

bool LineCancelClick(const TMenuItem *, long) {
  if (CGeoView *view = LineOwner()) view->EndEdit();
  return true;
}
bool LineOkClick(const TMenuItem *, long) {
  if (CGeoView *view = LineOwner()) view->CommitLine();
  return true;
}

// The edit line's chooser of the instructions' names: the name chosen is typed into the line.
TGeometry *LineApp() {
  CGeoView *view = LineOwner();
  return view != nullptr ? view->app : nullptr;
}
// An index outside the instructions, or an edit that has ended, gives an empty string, which
// NameChosen takes as nothing to type.
const wchar_t *NameText(CChoose2 *, long index) {
  TGeometry *g = LineApp();
  return g != nullptr && index >= 0 && index < g->Count() ? g->GeoData[index]->name : L"";
}
long NameCount(CChoose2 *, const TChoose2Obj *) {
  TGeometry *g = LineApp();
  return g != nullptr ? g->Count() : 0;
}
const TChoose2Item NameItem = {{Choose2Header(kChooseItem), nullptr}, NameText, 0, nullptr};
const TChoose2Container NameList =
    TChoose2Container::Clones<NameItem>(Choose2Header(kChooseContainer), nullptr, NameCount);
long NameChosen(CChoose2 *chooser, long event, void *) {
  if (event != kChooseEvChoose) return event;
  // The selection is read and the name copied before CloseAll; the chooser is not used after that
  // call.
  std::wstring name = NameText(chooser, chooser->Selected());
  chooser->CloseAll();
  CCommandLine *line = TheCommandLine();
  if (line != nullptr && !name.empty()) {
    TTextEvent typed{msgText, name.data(), 0, 0, 0, 0, 0};
    line->TextEvent(&typed);
  }
  return 0;
}
bool NamesClick(const TMenuItem *, long key) {
  // With no instructions there is nothing to choose, so no chooser opens.
  if (NameCount(nullptr, nullptr) > 0) new CChoose2MenuSelection(Desktop, &NameList, NameChosen, key, 0, nullptr, 0);
  return true;
}

const TMenuItem LineNamesKey = {nullptr, NamesLabel, NamesClick, ChooserMenuItem};
const TMenuItem LineCancelKey = {nullptr, CancelLabel, LineCancelClick, nullptr};
const TMenuItem LineOkKey = {nullptr, OkLabel, LineOkClick, nullptr};
const TMenuStructure LineMenu = {{&LineNamesKey, nullptr, nullptr, nullptr, &LineCancelKey, &LineOkKey}, 0, nullptr};

// The command line's keys during an edit: Enter commits, Esc on an empty line and On cancel.
bool LineKeyHook(Cwindow *window, TKeyEvent *key, bool before) {
  auto *line = dynamic_cast<CCommandLine *>(window);
  CGeoView *view = LineOwner();
  // Acts only in the call with before set, and returns true only for a key it has used up.
  if (!before || line == nullptr || view == nullptr) return false;
  // While a selection menu is up, Enter, Esc and On are left to it, so that choosing from or
  // leaving that menu does not end the edit.
  const bool selectionMenu =
      WindowHooks.menuBar != nullptr && (WindowHooks.menuBar->current.flags & TMenuStructure::kSelectionMenu);
  switch (key->key) {
    case K_Enter:
      if (selectionMenu) return false;
      view->CommitLine();
      return true;
    case K_Esc:
      // Esc on a line that still holds text is passed on; only on an empty line does it end the
      // edit.
      if (selectionMenu || !line->IsEmpty()) return false;
      view->EndEdit();
      return true;
    case K_On:
      if (selectionMenu) return false;
      view->EndEdit();
      return true;
    default:
      return false;
  }
}

void ColorChosen(unsigned colour, void *) {
  CGeoView *view = OpenList();
  // The colour goes to the row selected when the choice arrives, as no row was remembered when the
  // chooser opened. The bounds test is needed because RowColor indexes the row directly.
  if (view == nullptr || view->state->row >= view->RowCount()) return;
  *view->RowColor(view->state->row) = colour;
  view->Changed();
}

void ClearAllAnswered(Cwindow *, bool ok, void *) {
  CGeoView *view = OpenList();
  if (!ok || view == nullptr) return;
  // Counts down, so that removing a row does not shift those still to come: 3 rows go as 2, 1, 0.
  for (long row = view->RowCount() - 1; row >= 0; --row) view->DeleteRow(row);
  view->SetSelectedItem(0);
}

// The four bars are 2 pixels thick and lie inside the given box, so w and h are outer sizes and
// the content between the bars stays visible.
void Frame(Cbitmap &b, long x, long y, long w, long h, unsigned c) {
  b.Rect(x, y, w, 2, c, c);
  b.Rect(x, y + h - 2, w, 2, c, c);
  b.Rect(x, y, 2, h, c, c);
  b.Rect(x + w - 2, y, 2, h, c, c);
}

// A width of zero or less, as a very narrow name cell gives, draws nothing; text too long for the
// width ends in an ellipsis.
void Label(Cbitmap &b, const std::wstring &text, long x, long y, long w, unsigned c) {
  if (w > 0)
    b.TextOut(text.c_str(), x, y, CTextOutFlags{w, LONG_MAX, unsigned(TextFont) | kTextEllipsis, c, 0}, nullptr,
              nullptr);
}

}  // namespace

// ---- The window ---------------------------------------------------------------------------------

CGeoView::CGeoView(Cbitmap *parent, long x, long y, long width, long height, TGeometry *app,
                   TGeometry::TNumViewData *state, TStringID title)
    : Cwindow(parent, x, y, width, height), app(app), state(state), title(title) {
  // The soft keys are not set in this constructor: UpdateMenu calls RowCount, which is pure
  // virtual until the subclass's own constructor runs. Each subclass therefore clamps the state
  // and calls UpdateMenu itself.
  flags &= ~kTakesNoText;
  app->listView = this;
  FocusAndRaise();
  app->instructionChanged(0, false, true);
}

CGeoView::~CGeoView() {
  if (editing) BringDownCommandLine(this);
  // The app has one slot for its list view. It is cleared only while it still points here, so a
  // view created since then keeps its place.
  if (app != nullptr && app->listView == this) app->listView = nullptr;
  if (WindowHooks.menuBar != nullptr) WindowHooks.menuBar->ClearMenu(false, true);
}

void CGeoView::ValidateVD(TGeometry::TNumViewData &s, long height, long count) {
  // A row equal to count is valid: it is the new-entry row.
  if (s.row < 0 || s.row > count) s.row = 0;
  // The greatest scroll is (count + 1) rows less the list area. With 10 rows and height 200 that
  // is 260 - 200 + 72 = 132, the same as 286 - 154. A short list makes it negative, so the limit
  // to 0 has to come second.
  s.scroll = std::min<int32_t>(s.scroll, int32_t(count * RowHeight - height + 72));
  s.scroll = std::max<int32_t>(s.scroll, 0);
  if (s.column < ColumnCheck || s.column > ColumnSecond) s.column = ColumnName;
}

void CGeoView::SetSelectedItem(long row) {
  row = std::clamp(row, 0L, RowCount());
  state->row = int32_t(row);
  // The first limit brings a row above the window to its top, the second brings one below it to
  // the bottom. At height 200 with scroll 0, row 8 needs 208 - 200 + 72 = 80, and it then ends
  // exactly at the bottom of the 154 pixel list. Going back to row 2 lowers the scroll to 52.
  state->scroll = std::min<int32_t>(state->scroll, int32_t(row * RowHeight));
  state->scroll = std::max<int32_t>(state->scroll, int32_t(row * RowHeight - height + 72));
  state->scroll = std::max<int32_t>(state->scroll, 0);
  UpdateMenu();
  flags |= kRepaint;
}

// With scroll 52, y 75 gives (75 + 52 - 20) / 26 = 4. A y below the last row gives the count, so a
// tap on the empty space selects the new-entry row.
long CGeoView::RowAt(long y) const { return std::clamp((y + state->scroll - TitleHeight) / RowHeight, 0L, RowCount()); }

void CGeoView::ScrollBy(long dy) {
  // dy is the finger's movement, so a drag downwards lowers the scroll. The selection stays where
  // it is and may leave the visible area.
  const long most = std::max(0L, RowCount() * RowHeight - height + 72);
  state->scroll = int32_t(std::clamp(long(state->scroll) - dy, 0L, most));
  flags |= kRepaint;
}

void CGeoView::UpdateMenu() {
  // A chooser or a box over the view keeps its own keys.
  if (WindowHooks.menuBar == nullptr || editing || !HasFocus()) return;
  const long row = state->row, count = RowCount();
  TMenuStructure m{};
  m.items[0] = &CommandsKey;
  m.items[1] = &ActionKey;
  if (dynamic_cast<CGeoNum2 *>(this) != nullptr) m.items[2] = &NameKey;
  m.items[3] = row < count ? &InsertKey : &NewKey;
  // Up needs a row above and Down one below: with 3 rows, row 0 gets only Down, row 2 only Up, and
  // the new-entry row 3 neither.
  if (row > 0 && row < count) m.items[4] = &UpKey;
  if (row < count - 1) m.items[5] = &DownKey;
  WindowHooks.menuBar->SetMenu(m, false);
  WindowHooks.menuBar->flags |= kRepaint;
}

void CGeoView::ChooseColor() {
  // RowColor indexes the row arrays without a test of its own, so the new-entry row must be turned
  // away first.
  if (OnNewEntryRow()) return;
  // The y passed is the selected row's top edge, computed as in Draw, so the grid is placed by
  // that row.
  OpenPaletteGrid(52, state->row * RowHeight - state->scroll + TitleHeight, *RowColor(state->row),
                  TPaletteGridChoice{ColorChosen, nullptr});
}

void CGeoView::StepColor(long step) {
  if (OnNewEntryRow()) return;
  // Adding the count before the remainder keeps the index from going negative: from entry 0 a step
  // of -1 gives 19 % 20 = 19, and from 19 a step of 1 gives 40 % 20 = 0. A colour outside the
  // palette steps from its nearest entry.
  uint32_t *color = RowColor(state->row);
  *color = GeoPalette[(GeoPaletteIndex(*color) + step + GeoPaletteCount) % GeoPaletteCount];
  Changed();
}

void CGeoView::Changed() {
  // Nothing is recomputed here; the Symbolic view's moves and checks call instructionChanged
  // themselves before they come here.
  GeometryMarkChanged(app);
  if (app->plotView != nullptr) app->plotView->flags |= kRepaint;
  flags |= kRepaint;
}

void CGeoView::OpenCommandMenu() {
  long first = 0, omitted = 0;
  // The range is cut at both ends: first 1 and omitted 3 start at group 1 and pass the group count
  // less 4.
  CommandMenuRange(first, omitted);
  DoChooseFromMenuIdRequirementsNew(CommandsTitle, 0, GeoCommandGroups + first, GeoCommandGroupCount - first - omitted,
                                    nullptr, 0, 1, nullptr, 0, false, GeoCommandCasSegments);
}

void CGeoView::OpenLine(const std::wstring &text) {
  // While this is set UpdateMenu returns early, so Draw, which calls it each time, leaves the edit
  // line's own keys in place.
  editing = true;
  // The event points into this copy, which must live until BringUpCommandLine returns. Without
  // text the line is opened with no event at all.
  std::wstring own = text;
  TTextEvent first{msgText, own.data(), 0, 0, 0, 0, 0};
  BringUpCommandLine(this, LineMenu, LineKeyHook, own.empty() ? nullptr : &first, false, height / 3, nullptr, false,
                     false);
  flags |= kRepaint;
}

void CGeoView::Edit() {
  if (OnNewEntryRow()) {
    New();
    return;
  }
  // The check box and the swatch have no text, so an edit started there goes to the last column:
  // the definition in the Symbolic view, the name column in the Numeric view.
  if (state->column < ColumnName) state->column = int32_t(LastColumn());
  newRow = false;
  targetRow = state->row;
  // Subtracting ColumnName turns columns 2 and 3 into the 0 and 1 that GetEditText and CommitEdit
  // take.
  OpenLine(GetEditText(state->row, state->column - ColumnName));
}

void CGeoView::New() {
  state->column = int32_t(LastColumn());
  newRow = true;
  // A target equal to the count makes CommitEdit add the row at the end.
  targetRow = RowCount();
  OpenLine(L"");
}

void CGeoView::Insert() {
  state->column = int32_t(LastColumn());
  newRow = true;
  // The new row takes the selected row's place, and that row and those after it move down by one.
  targetRow = state->row;
  OpenLine(L"");
}

void CGeoView::CommitLine() {
  CCommandLine *line = TheCommandLine();
  if (line == nullptr) return;
  const wchar_t *own = line->GetText(false, false);
  const std::wstring text = own != nullptr ? own : L"";
  // The Numeric view's CommitEdit parses its text as a definition, so the edit of a name takes
  // this separate path, which stores the text as typed.
  if (editingName) {
    if (auto *num = dynamic_cast<CGeoNum2 *>(this)) num->MenuOKClick();
    return;
  }
  long errorAt = 0;
  const long before = RowCount();
  const TStringID message = CommitEdit(text.c_str(), state->column - ColumnName, newRow, targetRow, errorAt);
  if (message != 0) {
    // The edit's state is left untouched on an error, so the next OK tries the corrected text on
    // the same target.
    line->SetCursor(errorAt);
    ShowErrorMessage(message, true);
    return;
  }
  // The count is compared because a commit may succeed without adding a row. With 5 rows before, a
  // new row at target 5 selects row 6, while an insertion at 2 selects row 2. The selection
  // follows EndEdit because UpdateMenu does nothing during an edit.
  const bool added = RowCount() > before;
  Changed();
  EndEdit();
  // After a new row at the end the new-entry row is selected again, ready for the next one.
  if (added) SetSelectedItem(targetRow >= before ? RowCount() : targetRow);
}

void CGeoView::EndEdit() {
  if (!editing) return;
  editing = false;
  editingName = false;
  newRow = false;
  BringDownCommandLine(this);
  // Focus has to return before UpdateMenu, which sets no keys while the list lacks focus or
  // editing is still set.
  if (Desktop != nullptr) Desktop->SetTarget(this, nullptr, nullptr, 0, 0);
  UpdateMenu();
  flags |= kRepaint;
}

bool CGeoView::TextEvent(TTextEvent *event) {
  if (event == nullptr || event->text == nullptr || editing) return true;
  // This holds on the new-entry row too: CommitEdit still adds a row there, because the target is
  // not below the count.
  newRow = false;
  targetRow = state->row;
  // On the Symbolic view's new-entry row the name column is replaced as well, since CommitEdit
  // adds nothing for a name without a row.
  if (state->column < ColumnName || (OnNewEntryRow() && HasDefinitionColumn())) state->column = int32_t(LastColumn());
  editing = true;
  if (CCommandLine *line = TheCommandLine()) line->Clear();
  BringUpCommandLine(this, LineMenu, LineKeyHook, event, false, height / 3, nullptr, false, false);
  flags |= kRepaint;
  return true;
}

// ---- Touch --------------------------------------------------------------------------------------

bool CGeoView::MouseEvent(TMouseEvent *event, bool captured) {
  if (!HasFocus() || captured) return Cwindow::MouseEvent(event, captured);
  switch (event->type) {
    case msgLongPress:
      // The fall through selects the held row, which is the one the drag steps then move.
      moving = true;
      holdY = event->y;
      [[fallthrough]];
    case msgTap: {
      const long row = RowAt(event->y);
      // Must be worked out before SetSelectedItem changes the row. Only a tap on the row already
      // selected counts as repeated, so a long press never checks, colours or edits.
      const bool repeated = row == state->row && (event->type == msgTap ? !moving : false);
      const long before = state->column;
      SetSelectedItem(row);
      const bool existing = row < RowCount();
      // An x below 20 is the check box and one up to 45 the swatch. In a 320 wide Symbolic view
      // the second column starts at 46 + 268 * 20 / 128 = 87, and the name lies between.
      long column = ColumnName;
      if (event->x < 20) {
        column = ColumnCheck;
        if (repeated && existing) CheckRow(row, CheckToggle);
      } else if (event->x <= 45) {
        column = ColumnColor;
        if (repeated) ChooseColor();
      } else if (event->x >= 46 + (width - 52) * NameColumnShare() / 128 && HasDefinitionColumn()) {
        column = ColumnSecond;
      }
      state->column = int32_t(column);
      UpdateMenu();
      // A first tap only selects; the edit opens on a tap that hits the same row and the same
      // column again.
      if (repeated && column >= ColumnName && column == before) Edit();
      flags |= kRepaint;
      return true;
    }
    case msgDrag:
      if (moving) {
        const long row = RowAt(holdY + event->extraY);
        // Neither row may be the new-entry row, which has no data to move. After each move the
        // selection is the new position, from which the next step starts.
        if (row != state->row && row < RowCount() && state->row < RowCount()) {
          MoveRow(state->row, row);
          SetSelectedItem(row);
        }
        return true;
      }
      // The direction is settled by the first drag step and kept until the finger lifts; equal
      // distances count as vertical, and a horizontal drag does nothing.
      if (dragDirection == 0) dragDirection = std::labs(event->extraY) >= std::labs(event->extraX) ? 2 : 1;
      // extraY is the total since the drag began, so only the increase is scrolled: totals of 5
      // and then 12 scroll by 5 and then 7.
      if (dragDirection == 2) ScrollBy(event->extraY - dragTotalY);
      dragTotalY = event->extraY;
      return true;
    case msgTouchUp:
      dragDirection = 0;
      dragTotalY = 0;
      moving = false;
      return true;
    default:
      return Cwindow::MouseEvent(event, captured);
  }
}

// ---- Keys ---------------------------------------------------------------------------------------

bool CGeoView::KeyEvent(TKeyEvent *event) {
  const long count = RowCount(), row = state->row, last = LastColumn();
  const bool existing = row < count;
  // A page is the number of whole rows in the list area, at least 1: height 200 gives 154 / 26 =
  // 5.
  const long page = std::max(1L, ListHeight() / RowHeight);
  switch (event->key) {
    case K_Up:
      // Up from the first row wraps to the new-entry row, and Down wraps from there to the first.
      SetSelectedItem(row == 0 ? count : row - 1);
      return true;
    case K_Down:
      SetSelectedItem(row >= count ? 0 : row + 1);
      return true;
    case K_Left:
      // Keys that change only the column break out to the UpdateMenu and repaint at the end; those
      // that call SetSelectedItem return at once, as it does both.
      state->column = int32_t(state->column == 0 ? last : state->column - 1);
      break;
    case K_Right:
      state->column = int32_t(state->column >= last ? 0 : state->column + 1);
      break;
    case KS_Up:
      state->scroll = 0;
      SetSelectedItem(0);
      return true;
    case KS_Down:
      SetSelectedItem(count);
      return true;
    case KA_Up:
      SetSelectedItem(std::max(0L, row - page));
      return true;
    case KA_Down:
      SetSelectedItem(std::min(count, row + page));
      return true;
    case KS_Left:
    case KA_Left:
      state->column = ColumnCheck;
      break;
    case KS_Right:
    case KA_Right:
      state->column = int32_t(last);
      break;
    case K_Bksp:
      if (existing) {
        DeleteRow(row);
        // The row number is kept, so the following row becomes the selected one. Deleting the last
        // of 3 rows selects 2, now the new-entry row.
        SetSelectedItem(std::min(row, RowCount()));
      }
      return true;
    case K_Enter:
      if (state->column == ColumnColor)
        ChooseColor();
      else if (state->column == ColumnCheck) {
        if (existing) CheckRow(row, CheckToggle);
      } else if (existing) {
        // Enter puts a new row here; to change the row itself there are the soft key, a second tap
        // and typing.
        Insert();
      } else {
        New();
      }
      break;
    case K_Minus:
    case K_Plus:
      if (state->column == ColumnColor)
        StepColor(event->key == K_Plus ? 1 : -1);
      else if (state->column == ColumnCheck && existing)
        CheckRow(row, event->key == K_Plus ? CheckSet : CheckClear);
      break;
    case KS_Esc:
      new CMessageBox(Desktop, CResourceFile::StringFromID(ClearAllQuestion, 0), nullptr, &QuestionBitmap,
                      ClearAllAnswered, true, false, 0, 0, nullptr);
      return true;
    case KS_View:
      if (existing && WindowHooks.calc.copyToClipboard != nullptr) {
        TRowRecord r;
        GetRowRecord(row, r);
        WindowHooks.calc.copyToClipboard(r.third.c_str(), false, false);
      }
      return true;
    default:
      return Cwindow::KeyEvent(event);
  }
  UpdateMenu();
  flags |= kRepaint;
  return true;
}

// ---- Drawing ------------------------------------------------------------------------------------

void CGeoView::DrawRow(long row, long y, const TRowRecord &r, bool selected) {
  const unsigned fg = GetColorFG(), bg = selected ? ThemeColour(ThemeSelectedRow) : GetColorBG();
  Rect(0, y, width, RowHeight, bg, bg);
  // The new-entry row has no check box or swatch until a new row is being entered.
  const bool entry = row < RowCount() || (newRow && editing);
  if (entry) {
    Rect(2, y + 7, 12, 12, fg, GetColorBG());
    if (r.checked) {
      const wchar_t *glyph = CResourceFile::StringFromID(CheckGlyph, 0);
      TextOut(glyph != nullptr && *glyph != 0 ? glyph : L"\u2713", 3, y + 7,
              CTextOutFlags{12, LONG_MAX, unsigned(CheckFont), fg, 0}, nullptr, nullptr);
    }
    Rect(20, y + 4, 18, 18, fg, GetColorBG());
    if (r.color == GeoNoColor) {
      // Sixteen squares of 3 pixels fill the 12 pixel swatch in two greys, which tells the
      // automatic colour from a plain one.
      for (long i = 0; i < 4; ++i)
        for (long j = 0; j < 4; ++j) {
          const unsigned c = (i + j) % 2 ? 0xC0C0C0u : 0xFFFFFFu;
          Rect(23 + 3 * i, y + 7 + 3 * j, 3, 3, c, c);
        }
    } else {
      Rect(23, y + 7, 12, 12, r.color & 0xFFFFFFu, r.color & 0xFFFFFFu);
    }
  }
  const long L = NameCellWidth();
  Label(*this, r.first, 48, y + 5, L - 8, fg);
  Label(*this, r.second, L + 48, y + 5, width - 6 - (L + 48), fg);
  if (!selected) return;
  const unsigned focus = ThemeColour(ThemeFocus);
  switch (state->column) {
    case ColumnCheck:
      Frame(*this, 0, y + 5, 16, 16, focus);
      break;
    case ColumnColor:
      Frame(*this, 18, y + 2, 22, 22, focus);
      break;
    case ColumnName:
      Frame(*this, 44, y + 1, L, 24, focus);
      break;
    default:
      Frame(*this, L + 44, y + 1, width - 4 - (L + 44), 24, focus);
      break;
  }
}

bool CGeoView::Draw() {
  // The rows may have changed under a chooser that has now closed.
  UpdateMenu();
  const bool buffered = Desktop != nullptr && CreateBackBuffer(*Desktop);
  const unsigned fg = GetColorFG(), bg = GetColorBG();
  Rect(0, 0, width, height, bg, bg);
  const long count = RowCount(), bottom = TitleHeight + ListHeight();
  const bool entering = editing && newRow;
  // While a new row is entered it shows at its target, the rows from there on one lower.
  const long shown = count + 1 + (entering ? 1 : 0);
  TRowRecord record;
  for (long r = state->scroll / RowHeight; r < shown; ++r) {
    // The first row may start above the list area: scroll 60 begins with row 2 at y 12. The title
    // and the bottom strip are painted after the rows to cover such overhang.
    const long y = TitleHeight + r * RowHeight - state->scroll;
    if (y >= bottom) break;
    record = TRowRecord{};
    const long source = entering && r > targetRow ? r - 1 : r;
    if (!(entering && r == targetRow) && source < count) GetRowRecord(source, record);
    const long selectedRow = entering ? targetRow : state->row;
    DrawRow(entering && r == targetRow ? count : source, y, record, r == selectedRow);
  }
  if (shown * RowHeight > ListHeight()) {
    // With 11 lines and a track of 154 the thumb is 154 * 154 / 286 = 82 high, and at the greatest
    // scroll of 132 it starts at 92 and ends at 174, the end of the track.
    const long track = ListHeight(), thumb = std::max(8L, track * track / (shown * RowHeight));
    const long at = TitleHeight + (track - thumb) * state->scroll / std::max(1L, shown * RowHeight - track);
    Rect(width - 3, TitleHeight, 3, track, bg, bg);
    Rect(width - 3, at, 3, thumb, fg, fg);
  }
  Rect(0, bottom, width, height - bottom, bg, bg);
  Rect(0, bottom, width, 1, fg, fg);
  if (!editing && state->row < count) {
    GetRowRecord(state->row, record);
    Label(*this, record.third, 4, bottom + 5, width - 8, fg);
  }
  wchar_t buffer[41];
  CStrScaff_NC scaffold{40, buffer, buffer};
  buffer[0] = 0;
  CTitle::Draw(this, 0, 0, width, Cdialog::GetAppDialogTitle(this, title, scaffold), true, true);
  if (buffered) KillBackBuffer(*Desktop, this, true);
  return true;
}

void CGeoView::DrawIndicClockTitle() { StandardDrawIndicClock(); }

bool CGeoView::GetTestSystemText(wchar_t *&buffer, long &length, long &capacity, long) {
  std::wstring out;
  WriteTestText(out);
  AddToMallocedString(out.c_str(), buffer, length, capacity);
  return true;
}

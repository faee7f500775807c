// The rows of the two list views: the Symbolic view's instructions (name, definition, shown or
// not) and the Numeric view's entries (name, value, checked or not), how edits of them commit, how
// they move and go, and the views' starts from the view table.
#include <climits>
#include <cstdlib>
#include <cwchar>
#include <string>

#include "kit/core/app_core.h"
#include "apps/geometry/geometry_app.h"
#include "apps/geometry/geometry_list.h"
#include "apps/geometry/geometry_plot.h"
#include "cas/app_cas.h"
#include "cas/cas.h"
#include "runtime/identifier.h"
#include "widgets/cmdline/command_line.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"
#include "ui/windows/message_box.h"
#include "ui/windows/window_hooks.h"

namespace {

// Supplies the list window with two kinds of rows, both held by the app as arrays of pointers.
// Edits of a definition are parsed first and stored only when that succeeds. Symbolic moves,
// checks and new definitions then report the affected row through instructionChanged, while the
// Numeric view evaluates an edited entry itself. CommitEdit leaves the marking for saving to its
// caller CommitLine; the other row operations call Changed. Each Start deletes an open view of its
// own kind before it creates one for the current app's geometry data.
constexpr THelpID SymbHelp = 122, NumHelp = 123;
constexpr TStringID SymbTitle = 0x30, NumTitle = 0x32;

std::wstring Text(const TGeoValue &v) {
  // CasToText hands over an allocated string that has to be freed here; a null result becomes an
  // empty string.
  wchar_t *t = CasToText(v.get());
  std::wstring s = t != nullptr ? t : L"";
  free(t);
  return s;
}

// Parses the text as a definition; 0, or the message with the error's position.
TStringID Parse(const wchar_t *text, TGeoValue &out, long &errorAt) {
  // The parser returns null on success, or a pointer into text where it stopped, so the difference
  // is the character offset: 2 for an error at the third character.
  if (const wchar_t *error = CasParseString(EngineCasParser, text, out.reset(), LONG_MAX)) {
    errorAt = long(error - text);
    return GeoMessageBadDefinition;
  }
  return 0;
}

// Moves element from to position to of a counted array, the ones between shifting by one.
template <class T>
void Rotate(T **array, long from, long to) {
  // At most one of the two loops runs. Moving 1 to 3 turns A B C D into A C D B, moving 3 to 1
  // gives A D B C, and equal positions change nothing. Only pointers move, so the rows keep their
  // addresses.
  T *held = array[from];
  for (; from < to; ++from) array[from] = array[from + 1];
  for (; from > to; --from) array[from] = array[from - 1];
  array[to] = held;
}

void SetBit(uint8_t &bits, uint8_t bit, long operation) {
  // A toggle turns the bit on only if it was off, and CheckClear meets neither condition. The
  // other bits of the byte are kept.
  const bool on = operation == CGeoView::CheckSet || (operation == CGeoView::CheckToggle && !(bits & bit));
  bits = uint8_t(on ? bits | bit : bits & ~bit);
}

// The list area: the screen less the soft keys.
long ListViewHeight() {
  // Without a menu bar the standard key height is still kept free.
  return Desktop->height - (WindowHooks.menuBar != nullptr ? WindowHooks.menuBar->height : Cmenu::kKeyHeight);
}

template <class TList>
void CloseList() {
  if (Desktop == nullptr) return;
  for (Cbitmap *child = Desktop->firstChild; child != nullptr; child = child->nextSibling)
    if (auto *view = dynamic_cast<TList *>(child)) {
      // The search must end here, because going on would read nextSibling from the deleted window.
      delete view;
      return;
    }
}

}  // namespace

// ---- Symbolic view ------------------------------------------------------------------------------

CGeoSymb::CGeoSymb(Cbitmap *parent, long x, long y, long width, long height, TGeometry *app)
    : CGeoView(parent, x, y, width, height, app, &app->SymbViewData, SymbTitle) {
  // The state belongs to the app and outlives the window, so its row and scroll may no longer fit
  // the present rows.
  ValidateVD(*state, height, RowCount());
  SetHelpID(SymbHelp);
  UpdateMenu();
}

void CGeoSymb::GetRowRecord(long row, TRowRecord &r) const {
  const TGeometry::CGeoData &g = *app->GeoData[row];
  r.first = g.name;
  // The detail strip gets the same text as the second column, and has nearly the full width for a
  // definition the column cuts off.
  r.second = r.third = Text(g.def);
  r.checked = (g.BitField1 & GeoVisible) != 0;
  r.color = g.color;
}

void CGeoSymb::MoveRow(long from, long to) {
  Rotate(app->GeoData, from, to);
  // The lower of the two positions is the first row whose place changed: 1 for a move from 1 to 3
  // and for one from 3 to 1.
  app->instructionChanged(std::min(from, to), false, true);
  Changed();
}

void CGeoSymb::CheckRow(long row, long operation) {
  SetBit(app->GeoData[row]->BitField1, GeoVisible, operation);
  app->instructionChanged(row, false, true);
  Changed();
}

TStringID CGeoSymb::CommitEdit(const wchar_t *text, long column, bool insert, long row, long &errorAt) {
  const bool added = insert || row >= RowCount();
  if (column == 1) {
    TGeoValue def;
    // Parsing into a local value leaves the construction as it was when the text is refused.
    if (const TStringID refused = Parse(text, def, errorAt)) return refused;
    // A negative result means the instruction was not added. errorAt is not set in that case, so
    // the cursor goes to the 0 that CommitLine started with.
    if (added) return app->add_instruction_In_New_Var(def.get(), true, row) >= 0 ? 0 : GeoMessageBadDefinition;
    TGeometry::CGeoData &g = *app->GeoData[row];
    g.def = def;
    g.SliderDetection(app);
    app->instructionChanged(row, false, true);
    return 0;
  }
  // Without a row there is no name to change, and 0 lets the edit end with nothing added.
  if (added) return 0;
  TGeometry::CGeoData &g = *app->GeoData[row];
  // An unchanged name has to leave here, or the search below would find this very row and report
  // the name as used.
  if (std::wcscmp(g.name, text) == 0) return 0;
  // A name is an identifier of 1 to 31 characters; references to the old name stay as they are.
  const long n = FindEndOfValidIdentifier(text, 0);
  // The identifier must reach the end of the text: AB+1 stops at 2, where the plus sign stands,
  // and the cursor is put there.
  if (n < 1 || n > GeoNameLength || text[n] != 0) {
    errorAt = n;
    return ErrorMessageId(ERInvalidInput);
  }
  if (app->GetVarInstruction(text) >= 0) return GeoMessageNameUsed;
  std::wcscpy(g.name, text);
  return 0;
}

void CGeoSymb::DeleteRow(long row) {
  // InstructionDelete is given no row, so what it removes depends on the two calls before it;
  // earlier marks have to be cleared first.
  app->ClearDeletionMarks();
  app->InstructionDeleteAdd(row, TGeometry::InstructionDeleteDefaultcb, nullptr);
  app->InstructionDelete();
  Changed();
}

std::wstring CGeoSymb::GetEditText(long row, long column) const {
  const TGeometry::CGeoData &g = *app->GeoData[row];
  return column == 1 ? Text(g.def) : std::wstring(g.name);
}

void CGeoSymb::WriteTestText(std::wstring &out) const {
  for (long i = 0; i < app->Count(); ++i) {
    wchar_t *text = nullptr;
    long length = 0, capacity = 0;
    app->GeoData[i]->AddInText(text, length, capacity);
    if (text != nullptr) out += text;
    free(text);
  }
}

void CGeoSymb::Start(const TView *) {
  // The old view goes first because its destructor clears the menu, which would wipe the keys the
  // new view sets in its constructor.
  Exit(nullptr);
  TGeometry *g = GeometryDataOf(CurrentApp());
  if (g == nullptr || Desktop == nullptr) return;
  new CGeoSymb(Desktop, 0, 0, Desktop->width, ListViewHeight(), g);
}

void CGeoSymb::Exit(const TView *) { CloseList<CGeoSymb>(); }

// ---- Numeric view -------------------------------------------------------------------------------

CGeoNum2::CGeoNum2(Cbitmap *parent, long x, long y, long width, long height, TGeometry *app)
    : CGeoView(parent, x, y, width, height, app, &app->NumViewData, NumTitle) {
  ValidateVD(*state, height, RowCount());
  SetHelpID(NumHelp);
  UpdateMenu();
}

void CGeoNum2::GetRowRecord(long row, TRowRecord &r) const {
  const TGeometry::CNumData &e = *app->NumData[row];
  r.third = Text(e.def);
  // An entry without a name shows its definition in the name column.
  r.first = e.name[0] != 0 ? std::wstring(e.name) : r.third;
  r.second = Text(e.value);
  r.checked = (e.BitField1 & 1) != 0;
  r.color = e.color;
}

void CGeoNum2::MoveRow(long from, long to) {
  Rotate(app->NumData, from, to);
  Changed();
}

void CGeoNum2::CheckRow(long row, long operation) {
  SetBit(app->NumData[row]->BitField1, 1, operation);
  Changed();
}

TStringID CGeoNum2::CommitEdit(const wchar_t *text, long, bool insert, long row, long &errorAt) {
  TGeoValue def;
  // The column is ignored: text committed here is a definition, and names go through NameClick and
  // MenuOKClick.
  if (const TStringID refused = Parse(text, def, errorAt)) return refused;
  if (insert || row >= RowCount()) return AddNumData(*app, def.get(), row) != nullptr ? 0 : GeoMessageBadDefinition;
  TGeometry::CNumData &e = *app->NumData[row];
  e.def = def;
  // GetRowRecord only turns the stored value into text, so the value must be renewed here for the
  // row to show the new result.
  CasEvaluateOnce(e.def.get(), true, e.value.reset());
  flags |= kRepaint;
  return 0;
}

void CGeoNum2::DeleteRow(long row) {
  app->RemoveNumData(row);
  Changed();
}

std::wstring CGeoNum2::GetEditText(long row, long) const { return Text(app->NumData[row]->def); }

void CGeoNum2::WriteTestText(std::wstring &out) const {
  for (long i = 0; i < app->NumCount(); ++i) {
    // A checked entry named A with definition 1+2, value 3 and colour 0xFF0000 gives [A] 1+2= 3;
    // // x ff0000 and a line end; without a name the brackets are left out.
    const TGeometry::CNumData &e = *app->NumData[i];
    if (e.name[0] != 0) out += L"[" + std::wstring(e.name) + L"] ";
    out += Text(e.def) + L"= " + Text(e.value) + (e.BitField1 & 1 ? L";  // x " : L";  //   ");
    wchar_t color[16];
    std::swprintf(color, 16, L"%x\n", unsigned(e.color));
    out += color;
  }
}

void CGeoNum2::NameClick() {
  // A call during an edit is ignored, since it would change the target of the edit in progress.
  if (OnNewEntryRow() || editing) return;
  editingName = true;
  newRow = false;
  targetRow = state->row;
  OpenLine(app->NumData[state->row]->name);
}

void CGeoNum2::MenuOKClick() {
  CCommandLine *line = TheCommandLine();
  const wchar_t *text = line != nullptr ? line->GetText(false, false) : nullptr;
  if (targetRow < RowCount()) {
    wchar_t *name = app->NumData[targetRow]->name;
    // A longer name is cut to GeoNameLength characters. wcsncpy writes no closing zero in that
    // case, so the next line sets it. Empty text removes the name, and the row shows its
    // definition again.
    std::wcsncpy(name, text != nullptr ? text : L"", GeoNameLength);
    name[GeoNameLength] = 0;
    Changed();
  }
  EndEdit();
}

void CGeoNum2::Start(const TView *) {
  Exit(nullptr);
  TGeometry *g = GeometryDataOf(CurrentApp());
  if (g == nullptr || Desktop == nullptr) return;
  new CGeoNum2(Desktop, 0, 0, Desktop->width, ListViewHeight(), g);
}

void CGeoNum2::Exit(const TView *) { CloseList<CGeoNum2>(); }

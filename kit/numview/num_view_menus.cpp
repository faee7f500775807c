// The numeric views' More and Delete choosers, their Go To dialog, the soft keys they share and
// how their chooser prototypes find the view they belong to.
#include <cwchar>

#include "kit/numview/num_view.h"
#include "runtime/resfile.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/message_box.h"
#include "widgets/dialog/dialog.h"

namespace {

// Builds the More and Delete choosers, the Go To dialog and the soft keys of the numeric views,
// and connects each of them to a view. The soft keys look up the view through the key target at
// the moment of use, while ChooserProtoFor finds its owner by walking the desktop. A chosen More
// entry reaches MoreClickFunc, which handles the headings and font entries itself and translates
// the rest into codes of CTableEdit. Go To takes its first value from the cursor row and ends in
// Aff_Set.
enum : TStringID {
  kStrSortLabel = 18,
  kStrAll = 0x1D,
  kStrAffGoto = 0x611,
  kStrGotoTitle = 0x616,
  kStrSelect = 0x61D,
  kStrRow = 0x61E,
  kStrColumn = 0x61F,
  kStrSelectToggle = 0x65F,
  kStrSelectToggleOff = 0x660,
  kStrSelectGroup = 0x65E,
  kStrSwapEnds = 0x668,
  kStrDefnOff = 0x1C04,
  kStrDefnOn = 0x1C05,
  kStrCopyHeadings = 0x1C71,
  kStrFontGroup = 0x1C72,
  kStrInsertRow = 0x1C73,
  kStrSwapRows = 0x1C74,
  kStrFontLarge = 0xC47,
  kStrFontMedium = 0xC48,
  kStrFontSmall = 0xC49,
};
constexpr THelpID kNumHelp = 0x5C4;
constexpr TStringID kMoreTitle = 0x657;

// The More entries as codes of the numeric view, and the editor's codes they run.
enum : long {
  // The tens give the group in DefaultMores and the units the place within it: 23 is the fourth
  // text of group 2, kStrSwapEnds. The two must be changed together.
  kMoreInsert = 0,
  kMoreDeleteGroup = 10,
  kMoreDeleteRow = 11,
  kMoreDeleteAll = 12,
  kMoreSelectGroup = 20,
  kMoreSelectRow = 21,
  kMoreSelectCol = 22,
  kMoreSwapEnds = 23,
  kMoreCopyHeadings = 24,
  kMoreSelectToggle = 30,
  kMoreSwap = 40,
  kMoreFontGroup = 50,
};

struct TMoreToMore {
  long numeric, editor;
};
// Most codes are the same on both sides; 0, 12, 23 and 40 differ. The headings and font codes are
// absent because MoreClickFunc handles them before looking here.
constexpr TMoreToMore kMoreToMore[] = {{0, 1},   {10, 10}, {11, 11}, {12, 13}, {20, 20},
                                       {21, 21}, {22, 22}, {23, 24}, {30, 30}, {40, 41}};

long EditorMore(long code) {
  for (const TMoreToMore &m : kMoreToMore)
    if (m.numeric == code) return m.editor;
  return -1;
}

ABCNumView *TopView() { return ABCNumView::FromKeyTarget(); }

bool AffGotoClick(const TMenuItem *, long) {
  if (ABCNumView *v = TopView(); v != nullptr && !v->IsBYO())
    v->Aff_Goto();
  else
    CalcWarning();
  return true;
}

// Null stands for no label when there is no view or it cannot be sorted.
const wchar_t *SortLabel(const TMenuItem *) {
  ABCNumView *v = TopView();
  return v != nullptr && v->SortAvailable() ? CResourceFile::StringFromID(kStrSortLabel, 0) : nullptr;
}

const wchar_t *DefnLabel(const TMenuItem *) {
  ABCNumView *v = TopView();
  const bool on = v != nullptr && (v->flags & ABCNumView::kDefnMode);
  return CResourceFile::StringFromID(on ? kStrDefnOn : kStrDefnOff, 0);
}

bool SortClick(const TMenuItem *, long key) {
  ABCNumView::ShowChooser(ABCNumView::kChooserSort, key);
  return true;
}

bool DefnClick(const TMenuItem *, long) {
  if (ABCNumView *v = TopView()) {
    // The menu bar is repainted along with the view because DefnLabel shows a different text for
    // each state.
    v->flags ^= ABCNumView::kDefnMode;
    v->flags |= Cwindow::kRepaint;
    if (WindowHooks.menuBar != nullptr) WindowHooks.menuBar->flags |= Cwindow::kRepaint;
  }
  return true;
}

// ---- The Go To dialog ------------------------------------------------------------------------------------

void GotoInitial(void *data, long field, zqreal *value) {
  auto *v = static_cast<ABCNumView *>(data);
  // Only the first field is filled in, with the value of the cursor's row; the others are left as
  // they came.
  if (field == 0) *value = v->Aff_RowValue(v->IndexOf(v->cursorRow), 0);
}

// Zero means accepted; anything else is the id of the message to show.
TStringID GotoCheck(void *data, long, const zqreal *value) {
  return static_cast<ABCNumView *>(data)->Allows(*value) ? 0 : ErrorMessageId(ERInvalidInput);
}

void GotoOK(void *data, const zqreal values[4]) {
  auto *v = static_cast<ABCNumView *>(data);
  // A NaN in the first field leaves the view where it is.
  if (!zqIsNaN(&values[0])) v->Aff_Set(values[0], v->DefaultFreshPosition());
}

const TEasyDialog kGotoDialog = {
    {{kStrGotoTitle, 0x1C17}, {0, 0}, {0, 0}, {0, 0}}, kStrGotoTitle, kNumHelp, GotoOK, GotoInitial, GotoCheck,
};

}  // namespace

// An entry's position is its code, so inserting or moving a text here shifts what MoreVisibleFunc
// and MoreClickFunc see.
const TEasyChooser ABCNumView::DefaultMores = {
    {
        {{kStrInsertRow}, {}},
        {{kStrSelect, kStrRow, kStrAll}, {}},
        {{kStrSelectGroup, kStrRow, kStrColumn, kStrSwapEnds, kStrCopyHeadings}, {}},
        {{kStrSelectToggle}, {}},
        {{kStrSwapRows}, {}},
        {{kStrFontGroup, kStrFontSmall, kStrFontMedium, kStrFontLarge}, {}},
    },
    CTableEdit::DoMoreVisibleFunc,
    CTableEdit::DoMoreClickFunc,
    kMoreTitle,
    kNumHelp,
};

// Gives a copy of the default chooser with one text replaced or added; a code outside the groups
// leaves the copy equal to the default.
TEasyChooser ABCNumView::DefaultMoresWith(long code, TStringID text) {
  TEasyChooser mores = DefaultMores;
  const long group = code / TEasyChooser::kEntries, item = code % TEasyChooser::kEntries;
  if (code >= 0 && group < TEasyChooser::kGroups) mores.groups[group].text[item] = text;
  return mores;
}

const TEasyChooser ABCNumView::DefaultDels = {
    {{{kStrRow}, {}}, {{kStrAll}, {}}}, CTableEdit::DoDelVisibleFunc, CTableEdit::DoDelClickFunc, kStrRow, kNumHelp,
};

bool ABCNumView::MoreVisibleFunc(long code, TStringID &text, THelpID &, bool &checked) {
  const bool byo = IsBYO();
  const uint64_t rows = BYO_Rows();
  const int64_t index = IndexOf(cursorRow);
  // The empty row after the last stored one does not count: with 5 rows, indices 0 to 4 are stored
  // and 5 is not.
  const bool onStored = byo && index >= 0 && uint64_t(index) < rows;
  switch (code) {
    case kMoreInsert:
      return byo;
    case kMoreDeleteRow:
      return onStored;
    case kMoreDeleteAll:
    case kMoreSwap:
      // Deleting all and swapping both need at least two stored rows.
      return byo && rows > 1;
    case kMoreSelectCol:
      return !(flags & kWholeRow);
    case kMoreSelectRow:
      return MaxRows() <= 1000000;
    case kMoreSwapEnds:
      return Selecting();
    case kMoreCopyHeadings:
      checked = (flags & kCopyHeadings) != 0;
      return fixedRows > 0;
    case kMoreSelectToggle:
      if (Selecting()) text = kStrSelectToggleOff;
      return true;
    case kMoreFontGroup:
      return (flags & kFontMores) != 0;
    case kMoreFontGroup + 1:
    case kMoreFontGroup + 2:
    case kMoreFontGroup + 3:
      // The font entries 51, 52 and 53 stand for the font sizes 2, 3 and 4, the same sum as in
      // MoreClickFunc.
      checked = fontSize == code - kMoreFontGroup + 1;
      return (flags & kFontMores) != 0;
    default:
      return true;
  }
}

void ABCNumView::MoreClickFunc(long code) {
  if (code == kMoreCopyHeadings) {
    flags ^= kCopyHeadings;
    flags |= kRepaint;
    return;
  }
  if (code > kMoreFontGroup && code <= kMoreFontGroup + 3) {
    SetFontSize(code - kMoreFontGroup + 1);
    return;
  }
  // A code without a counterpart gives -1 and does nothing.
  const long editor = EditorMore(code);
  if (editor >= 0) CTableEdit::MoreClickFunc(editor);
}

bool ABCNumView::DelClicked() {
  // With nothing stored to delete, the key only warns; it still counts as handled.
  if (!IsBYO() || BYO_Rows() == 0) {
    CalcWarning();
    return true;
  }
  return CTableEdit::DelClicked();
}

bool ABCNumView::DelVisibleFunc(long code, TStringID &, THelpID &) {
  // Code 0 deletes the cursor's row and needs a stored one; the other entries are shown in any
  // case.
  if (code != 0) return true;
  const int64_t index = IndexOf(cursorRow);
  return index >= 0 && uint64_t(index) < BYO_Rows();
}

// The second group's first entry has code 10 here but 20 in the editor.
void ABCNumView::DelClickFunc(long code) { CTableEdit::DelClickFunc(code == 10 ? 20 : code); }

// The walk does not stop at the first match, so with several numeric views the last child on the
// desktop wins.
ABCNumView *ABCNumView::OnDesktop() {
  ABCNumView *found = nullptr;
  if (Desktop != nullptr)
    for (Cbitmap *b = Desktop->firstChild; b != nullptr; b = b->nextSibling)
      if (auto *v = dynamic_cast<ABCNumView *>(b)) found = v;
  return found;
}

const TChooserProto<ABCNumView> *ABCNumView::ChooserProto(long kind) const {
  return kind == kChooserSort ? &sort_cp : nullptr;
}

void ABCNumView::ShowChooser(long kind, long key) {
  ABCNumView *v = FromKeyTarget();
  // No view under the key target and a kind the view does not offer both end in the same warning.
  // Derived views add kinds by overriding ChooserProto.
  const TChooserProto<ABCNumView> *proto = v != nullptr ? v->ChooserProto(kind) : nullptr;
  if (proto == nullptr)
    CalcWarning();
  else
    proto->ShowFor(v, key);
}

template <>
const TChooserProto<ABCNumView> *ChooserProtoFor<ABCNumView>(long menuId, ABCNumView *&owner) {
  owner = ABCNumView::OnDesktop();
  return owner != nullptr ? owner->ChooserProto(menuId) : nullptr;
}

// The view itself is the dialog's data, which the three callbacks above cast back to ABCNumView.
void ABCNumView::Aff_Goto() { kGotoDialog.NewOnDesktop(this, false); }

const TMenuItem ABCNumView::mi_aff_goto = {nullptr, kStrAffGoto, AffGotoClick, nullptr};
const TMenuItem ABCNumView::mi_sort = {SortLabel, kStrSortLabel, SortClick, ChooserMenuItemIfTexted};
const TMenuItem ABCNumView::mi_defn = {DefnLabel, kStrDefnOff, DefnClick, nullptr};

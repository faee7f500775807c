// The three column lists: the export list (the run's range into the columns), the export setup
// list and the entry list of the Numeric view's capture. Each row names the target app, the
// capture mode or a column, with a check box that includes or excludes the column.
#include <cwchar>
#include <string>
#include <vector>

#include "kit/core/app.h"
#include "kit/core/app_core.h"
#include "apps/streamer/streamer.h"
#include "apps/streamer/streamer_app.h"
#include "apps/streamer/streamer_export.h"
#include "objects/core/object.h"
#include "objects/eval/names.h"
#include "objects/eval/zqobj.h"
#include "runtime/resfile.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"
#include "ui/windows/message_box.h"
#include "widgets/chooser/choose2.h"
#include "widgets/chooser/choose2_obj.h"
#include "widgets/eqlist/eq_list.h"

namespace DataStreamer {

namespace {

// The four channel headers need consecutive ids, 7697 to 7700, because HeaderText adds the port
// number to the first.
constexpr TStringID kAppHeaderId = 7767, kModeHeaderId = 7226, kTimeHeaderId = 7706, kEntryHeaderId = 7701,
                    kChannelHeaderId = 7697, kAutoNumberId = 7764, kWithEventId = 7763, kExportTitleId = 7783,
                    kCaptureTitleId = 7696, kUnequalId = 7787, kStatsOnId = 7768, kStatsOffId = 7769;
constexpr long kOneVarType = 2, kTwoVarType = 3;

const wchar_t* Text(TStringID id) {
  const wchar_t* t = CResourceFile::StringFromID(id, 0);
  return t != nullptr ? t : L"";
}

void MarkChanged() {
  if (CApp* app = CurrentApp()) app->state |= AppStateSave | AppStatePlot;
}

TDataStreamer* Record() { return Current(); }

// What a row shows: the target app, the capture mode (the entry list's second row) or a column.
enum TRowKind { kRowApp, kRowMode, kRowColumn };
struct TRow {
  TRowKind kind;
  long entry;  // the column entry of a column row (and of the mode row: entry 0)
};
// The entry list has one row more, so the same row number means different columns: row 3 is entry
// 1 there and entry 2 in the export lists. Entry 0 of the app row is only a filler, which callers
// must not treat as a column.
template <bool Entry>
TRow RowOf(long row) {
  if (row == 0) return {kRowApp, 0};
  if (Entry && row == 1) return {kRowMode, 0};
  return {kRowColumn, row - (Entry ? 2 : 1)};
}

// Filter and order must stay equal to those of ExportAppList: TargetAppPosition returns an index
// into that list, and CurrentValue passes it on as an index into this one.
std::vector<long> Candidates() {
  std::vector<long> positions;
  for (long i = 1; i < AppCount(); ++i) {
    const CApp* app = AppAt(i);
    if (app != nullptr && (app->record.type == kOneVarType || app->record.type == kTwoVarType)) positions.push_back(i);
  }
  return positions;
}

// The chooser label of a column number: the letter and the digit (D when the target is a
// one-variable app or when no app bears its name).
std::wstring ColumnLabel(long column) {
  const CApp* app = FindAppNamed(StatAppName());
  std::wstring label(1, app == nullptr || app->record.type == kOneVarType ? L'D' : L'C');
  // Column 0 is labelled 1 and column 9 is labelled 0, as in ColumnName.
  label += wchar_t(L'0' + (column + 1) % 10);
  return label;
}

// ---- Cells

template <bool Entry>
const wchar_t* HeaderText(long row, long, wchar_t* buf, long room) {
  const TRow r = RowOf<Entry>(row);
  TStringID id = kAppHeaderId;
  if (r.kind == kRowMode) id = kModeHeaderId;
  if (r.kind == kRowColumn)
    id = r.entry == 0 ? (Entry ? kEntryHeaderId : kTimeHeaderId) : kChannelHeaderId + r.entry - 1;
  // wcsncpy leaves a text of room - 1 characters or more without an end mark, so the terminator is
  // written by hand; room must be at least 1.
  std::wcsncpy(buf, Text(id), size_t(room - 1));
  buf[room - 1] = 0;
  return buf;
}

template <bool Entry>
bool IsChecked(long row, long) {
  const TDataStreamer* d = Record();
  // Bit 2 means excluded, so the box shows its inverse. Without a record no box is checked.
  return d != nullptr && (d->columns[RowOf<Entry>(row).entry].flags & 2) == 0;
}

template <bool Entry>
void ToggleCheck(long row, long) {
  TDataStreamer* d = Record();
  // RowOf gives the app row entry 0, so without the row test a toggle there would flip the first
  // column. In the entry list the mode row and the row below it do share that flag and change
  // together.
  if (d == nullptr || row == 0) return;
  d->columns[RowOf<Entry>(row).entry].flags ^= 2;
  MarkChanged();
}

bool AllowCheck(long row, long) { return row > 0; }

template <bool Entry>
const wchar_t* ValueText(long row, long, wchar_t* buf, long room) {
  const TRow r = RowOf<Entry>(row);
  const TDataStreamer* d = Record();
  std::wstring text;
  if (r.kind == kRowApp)
    text = StatAppName();
  else if (r.kind == kRowMode)
    text = Text(d != nullptr && (d->options & 2) ? kWithEventId : kAutoNumberId);
  else
    text = ColumnLabel(d != nullptr ? d->columns[r.entry].column : r.entry);
  std::wcsncpy(buf, text.c_str(), size_t(room - 1));
  buf[room - 1] = 0;
  return buf;
}

template <bool Entry>
void SetValue(long row, long, long value) {
  const TRow r = RowOf<Entry>(row);
  TDataStreamer* d = Record();
  if (d == nullptr || value < 0) return;
  if (r.kind == kRowApp) {
    const std::vector<long> apps = Candidates();
    if (value < long(apps.size())) SetStatAppName(AppAt(apps[size_t(value)])->GetDisplayName(0));
  } else if (r.kind == kRowMode) {
    // Only bit 2 is replaced; bit 1, the choice to open the target app after an export, has to
    // survive.
    d->options = uint16_t((d->options & ~2u) | (value != 0 ? 2u : 0u));
  } else if (value < 10) {
    d->columns[r.entry].column = uint8_t(value);
  }
  MarkChanged();
}

template <bool Entry>
long CurrentValue(long row, long) {
  const TRow r = RowOf<Entry>(row);
  const TDataStreamer* d = Record();
  // Asking can also write: TargetAppPosition puts the default name back when no app bears the
  // stored one. It gives -1 when the target is not among the candidates.
  if (r.kind == kRowApp) return TargetAppPosition();
  if (d == nullptr) return 0;
  if (r.kind == kRowMode) return (d->options & 2) ? 1 : 0;
  return d->columns[r.entry].column;
}

template <bool Entry>
void ResetValue(long row, long) {
  // Puts back the default name, automatic numbering or the default column number; a column's
  // include flag stays as the user set it.
  const TRow r = RowOf<Entry>(row);
  TDataStreamer* d = Record();
  if (d == nullptr) return;
  if (r.kind == kRowApp)
    SetStatAppName(kDefaultStatApp);
  else if (r.kind == kRowMode)
    d->options = uint16_t(d->options & ~2u);
  else
    d->columns[r.entry].column = TDataStreamer::defaults.columns[r.entry].column;
  MarkChanged();
}

// ---- The value chooser: the texts of the row's choices, the chosen one set on the row

struct TChoosing {
  // Borrowed, not owned: the list must outlive the chooser, as ChoiceEvent writes to it.
  CEQList* list = nullptr;
  // Here entry is the row number in the list, not a column entry; setChoice runs it through RowOf
  // again.
  long entry = 0, item = 0;
  std::vector<std::wstring> texts;
};
// The value chooser keeps its record as its user data, and ends it as it closes.
const TChoosing* ChoosingOf(CChoose2* chooser) {
  return chooser != nullptr ? static_cast<const TChoosing*>(chooser->userData) : nullptr;
}

// The returned pointer belongs to the chooser's record and is good only until the closing event
// deletes it.
const wchar_t* ChoiceItemText(CChoose2* chooser, long n) {
  const TChoosing* choosing = ChoosingOf(chooser);
  if (choosing == nullptr || n < 0 || n >= long(choosing->texts.size())) return L"";
  return choosing->texts[size_t(n)].c_str();
}
long ChoiceCount(CChoose2* chooser, const TChoose2Obj*) {
  const TChoosing* choosing = ChoosingOf(chooser);
  return choosing != nullptr ? long(choosing->texts.size()) : 0;
}

constexpr TChoose2Item ChoiceItem = {
    {Choose2Header(kChooseItem, 0, kChooseNoHelp), nullptr}, ChoiceItemText, 0, nullptr};
const TChoose2Container Choices =
    TChoose2Container::Clones<ChoiceItem>(Choose2Header(kChooseContainer, 0, kChooseNoHelp), nullptr, ChoiceCount);

long ChoiceEvent(CChoose2* chooser, long event, void* param) {
  if (event == kChooseEvClosing) {
    // Clearing userData after the delete lets a later count or text call find no record and answer
    // 0 or an empty text.
    delete ChoosingOf(chooser);
    chooser->userData = nullptr;
    return event;
  }
  if (event != kChooseEvChoose) return event;
  const long n = static_cast<long>(reinterpret_cast<intptr_t>(param));
  const TChoosing* choosing = ChoosingOf(chooser);
  // The row to set is taken before the chooser closes, which ends its record.
  CEQList* list = choosing != nullptr ? choosing->list : nullptr;
  const long entry = choosing != nullptr ? choosing->entry : 0;
  const long item = choosing != nullptr ? choosing->item : 0;
  chooser->CloseAll();
  if (list != nullptr) {
    if (const TEQListItem* cell = list->Definition()->GetEqListItem(entry, item))
      if (cell->setChoice != nullptr) cell->setChoice(entry, item, n);
    // The new text may need another width, so the list is measured before it is repainted.
    list->CalcHeightsAndWidths();
    list->flags |= Cwindow::kRepaint;
  }
  if (Desktop != nullptr) Cwindow::RepaintClanOf(Desktop);
  return 0;
}

template <bool Entry>
CChoose2* DropDown(CEQList* list, long row, long item) {
  if (Desktop == nullptr) return nullptr;
  const TRow r = RowOf<Entry>(row);
  // The chooser takes this record over and frees it in its closing event; the desktop test comes
  // first so that nothing is allocated without a chooser to own it.
  auto* choosing = new TChoosing{list, row, item, {}};
  if (r.kind == kRowApp) {
    for (long position : Candidates()) choosing->texts.emplace_back(AppAt(position)->GetDisplayName(0));
  } else if (r.kind == kRowMode) {
    // A text's position is the value SetValue receives: 0 for automatic numbers, 1 for the event
    // value. The app and column texts follow the same rule.
    choosing->texts = {Text(kAutoNumberId), Text(kWithEventId)};
  } else {
    for (long c = 0; c < 10; ++c) choosing->texts.push_back(ColumnLabel(c));
  }
  const long current = CurrentValue<Entry>(row, item);
  // A target that is not among the candidates (-1) opens the chooser on its first line.
  return Choices.NewOnDesktop(6, ChoiceEvent, current >= 0 ? current : 0, choosing, 0);
}

// ExportList's fourth key: whether the target app opens after the export.
const wchar_t* StatsKeyText(const TMenuItem*) {
  const TDataStreamer* d = Record();
  return Text(d != nullptr && (d->options & 1) ? kStatsOnId : kStatsOffId);
}
bool StatsKeyClick(const TMenuItem*, long) {
  if (TDataStreamer* d = Record()) {
    // ExportExit reads bit 1; the menu bar is repainted below so that the key shows its other
    // text.
    d->options ^= 1;
    MarkChanged();
  }
  if (WindowHooks.menuBar != nullptr) WindowHooks.menuBar->flags |= Cwindow::kRepaint;
  return true;
}
const TMenuItem StatsKey = {StatsKeyText, 0, StatsKeyClick, nullptr};
const TMenuItem* const ExportKeys[2] = {nullptr, &StatsKey};

template <bool Entry, bool Stats>
constexpr TEQListItem ValueCell(long count) {
  TEQListItem i{};
  i.kind = TEQListItem::Choice;
  i.focusable = 1;
  i.weight = 3;
  i.order = 2;
  i.choiceText = ValueText<Entry>;
  i.setChoice = SetValue<Entry>;
  i.currentChoice = CurrentValue<Entry>;
  i.choiceCount = count;
  i.resetChoice = ResetValue<Entry>;
  i.dropDown = DropDown<Entry>;
  i.menus = Stats ? ExportKeys : nullptr;
  return i;
}

template <bool Entry, bool Stats>
struct TCells {
  static constexpr TEQListItem check = [] {
    TEQListItem i{};
    i.kind = TEQListItem::Check;
    i.focusable = 0;
    i.weight = 0;
    i.order = 0;
    i.checked = IsChecked<Entry>;
    return i;
  }();
  static constexpr TEQListItem header = [] {
    TEQListItem i{};
    i.kind = TEQListItem::Label;
    i.weight = 4;
    i.order = 1;
    i.labelText = HeaderText<Entry>;
    return i;
  }();
  // The app row's count is 0 because the number of candidates is known only at run time, when
  // DropDown collects them; the mode has 2 choices and a column has 10.
  static constexpr TEQListItem app = ValueCell<Entry, Stats>(0);
  static constexpr TEQListItem mode = ValueCell<Entry, Stats>(2);
  static constexpr TEQListItem column = ValueCell<Entry, Stats>(10);
  // The app row gets no check box, as a target cannot be excluded.
  static const TEQListItem* CheckOf(long row, long) { return row == 0 ? nullptr : &check; }
  static const TEQListItem* ValueOf(long row, long) {
    const TRowKind kind = RowOf<Entry>(row).kind;
    return kind == kRowApp ? &app : kind == kRowMode ? &mode : &column;
  }
  // The definition names the same three slots for every row, so a dynamic slot picks the cell that
  // suits the row.
  static constexpr TEQListItem checkSlot = [] {
    TEQListItem i{};
    i.kind = TEQListItem::Dynamic;
    i.dynamic = CheckOf;
    return i;
  }();
  // The list lays a line out by the slots' own order.
  static constexpr TEQListItem valueSlot = [] {
    TEQListItem i{};
    i.kind = TEQListItem::Dynamic;
    i.order = 2;
    i.dynamic = ValueOf;
    return i;
  }();
  static constexpr const TEQListItem* items[3] = {&checkSlot, &header, &valueSlot};
};

// ---- Exits

bool ExportExit(CEQList* list, bool ok) {
  if (!ok) return true;
  // A failed export stops here, before the target app could open on incomplete columns.
  if (!ExportToColumns()) return false;
  const TDataStreamer* d = Record();
  if (d == nullptr || (d->options & 1) == 0) return true;
  // The list goes before the target app starts, which replaces the desktop's windows.
  delete list;
  if (WindowHooks.menuBar != nullptr) WindowHooks.menuBar->ClearMenu(true, false);
  StartTargetApp();
  // The list is already deleted, so the caller must not use it after this result.
  return false;
}

// The ok flag is ignored: edits go into the record as they are made, so leaving by cancel is also
// refused while two entries share a column.
bool SetupExit(CEQList*, bool) { return CheckColumns(); }

void EmptyIncludedColumns(Cwindow*, bool ok, void*) {
  if (!ok) return;
  const TDataStreamer* d = Record();
  if (d == nullptr) return;
  // Included columns are set to an empty list, which makes their lengths equal again at 0.
  // Excluded ones keep their data.
  for (long e = 0; e < 5; ++e) {
    if (d->columns[e].flags & 2) continue;
    const std::wstring name = ColumnName(e);
    if (!IsColumnName(name)) continue;
    zqObj empty(TZQObj::NewList());
    UserStore(empty.Get(), name.c_str());
  }
  if (WindowHooks.calc.setHome != nullptr) WindowHooks.calc.setHome();
}

bool EntryExit(CEQList*, bool ok) {
  if (!ok) return true;
  if (!CheckColumns()) return false;
  const TDataStreamer* d = Record();
  if (d == nullptr) return true;
  long reference = -1;
  for (long e = 0; e < 5; ++e) {
    if (d->columns[e].flags & 2) continue;
    // A column that cannot be read gives -1 and counts as empty, which also keeps -1 free to mean
    // that no reference is set yet.
    const long size = std::max<long>(ColumnSize(e), 0);
    // The first included column sets the length the others must have. Lengths 5, 5 and 0 bring up
    // the question and refuse the exit; confirming it empties the included columns through the
    // callback.
    if (reference < 0) {
      reference = size;
    } else if (size != reference) {
      if (Desktop != nullptr)
        new CMessageBox(Desktop, Text(kUnequalId), nullptr, &QuestionBitmap, EmptyIncludedColumns, true, false, 0, 0,
                        nullptr);
      return false;
    }
  }
  return true;
}

template <bool Entry, bool Stats>
constexpr TEQList MakeList(TStringID title, THelpID help, bool (*exit)(CEQList*, bool)) {
  TEQList l{};
  l.title = title;
  l.helpId = help;
  // The app row and five columns, plus the mode row in the entry list; RowOf relies on this same
  // layout.
  l.entryCount = Entry ? 7 : 6;
  l.itemsPerLine = 3;
  l.linesPerEntry = 1;
  l.toggleCheck = ToggleCheck<Entry>;
  l.canCheck = AllowCheck;
  l.exitCallback = exit;
  l.items = TCells<Entry, Stats>::items;
  return l;
}

const TEQList ExportList = MakeList<false, true>(kExportTitleId, 425, ExportExit);
const TEQList ExportSetupList = MakeList<false, false>(kCaptureTitleId, 425, SetupExit);
const TEQList EntryList = MakeList<true, false>(kCaptureTitleId, 426, EntryExit);

CEQList* Open(const TEQList& list) {
  // Called for its side effect: a target name that no app bears is replaced by the default before
  // the rows are first shown.
  TargetAppPosition();
  return list.NewOnDesktop(false);
}

}  // namespace

CEQList* OpenExportList() { return Open(ExportList); }
CEQList* OpenExportSetupList() { return Open(ExportSetupList); }
CEQList* OpenEntryList() { return Open(EntryList); }

}  // namespace DataStreamer

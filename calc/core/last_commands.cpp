// The paste list and the last-commands chooser: entries, picking, deleting, clearing and viewing.
#include "calc/core/last_commands.h"

#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <iterator>

#include "calc/core/calc.h"
#include "home/item_viewer.h"
#include "runtime/resfile.h"
#include "ui/events/key_codes.h"
#include "ui/windows/clipboard.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"
#include "ui/windows/window_hooks.h"
#include "widgets/chooser/choose2_place.h"
#include "widgets/table/table_edit.h"
#include "ui/windows/message_box.h"

namespace {

constexpr long SlotCount = 4;
// The loops over the slots below use SlotCount to index the commands Calc holds, so the two counts
// must agree.
static_assert(SlotCount == CCalc::RecentCommandCount);
// Bit of the text message: the text is a recalled entry.
constexpr uint32_t TextRecalled = 0x100;
// The clipboard's label shows at most this many characters.
constexpr size_t LabelLength = 32;

constexpr TStringID ClipboardTitle = 0x49, ViewLabel = 0xF, ClearLabel = 0x3C, DeleteLabel = 0x21;
constexpr TStringID DeleteQuestion = 0x47, ClearQuestion = 0x48;
constexpr THelpID PasteListHelp = 0x5C4;

bool NonEmpty(const wchar_t *text) { return text != nullptr && text[0] != 0; }

const wchar_t *String(TStringID id) { return CResourceFile::StringFromID(id, 0); }

// The clipboard's text as the list shows it: spreadsheet cells always by the spreadsheet's paste
// text, whatever paste mode was chosen last; every other block by its text form. Null when empty.
wchar_t *ClipboardEntryText(bool *owned) {
  *owned = false;
  // The caller must free the result when owned comes back true, and must leave it alone otherwise.
  TClipboard *clip = Calc != nullptr ? Calc->Clipboard() : nullptr;
  wchar_t *text = nullptr;
  if (clip != nullptr && clip->kind == kClipboardSpreadsheet) {
    if (TClipboard::IsSound(clip) && WindowHooks.clipboard.spreadsheetPasteText != nullptr) {
      text = WindowHooks.clipboard.spreadsheetPasteText(clip, false);
      *owned = true;
    }
  } else if (clip != nullptr) {
    Calc->ClipboardHasText(&text, owned);
  }
  // An empty text is released here and reported as null, so callers need a single test for a
  // clipboard without an entry.
  if (text != nullptr && text[0] == 0) {
    if (*owned) free(text);
    *owned = false;
    text = nullptr;
  }
  return text;
}

// Produces the whole text just to learn whether there is one. PasteListCount and PasteListSource
// go through here, so drawing or searching the list can convert a large block repeatedly.
bool ClipboardEntry() {
  bool owned = false;
  wchar_t *text = ClipboardEntryText(&owned);
  if (owned) free(text);
  return text != nullptr;
}

// ---- The chooser's tree ---------------------------------------------------------------------

const wchar_t *EntryLabel(CChoose2 *, long index) {
  // The clipboard's label lives in this one static buffer and holds until the next clipboard label
  // is made. Recent commands return their stored text directly and do not touch it.
  static wchar_t scratchText[LabelLength + 1];
  const long source = PasteListSource(index);
  if (source >= 0) return Calc->RecentCommand(source);
  if (source != PasteFromClipboard) return L"";
  bool owned = false;
  wchar_t *text = PasteListText(index, &owned);
  wcsncpy(scratchText, text != nullptr ? text : L"", LabelLength);
  // wcsncpy writes no terminator when the text has 32 characters or more, so it is set here; a
  // text of 40 characters shows its first 32.
  scratchText[LabelLength] = 0;
  if (owned) free(text);
  return scratchText;
}

const TChoose2Item EntryItem = {{Choose2Header(kChooseItem), nullptr}, EntryLabel, 0, nullptr};

// The paste modes of spreadsheet cells (their index is the block's paste type): outside the
// spreadsheet values or formulas; in its grid also formats, values and formats, formulas and
// formats.
const TChoose2Obj ModeValue = {Choose2Header(kChooseTextOnly, 0x4B), nullptr};
const TChoose2Obj ModeFormula = {Choose2Header(kChooseTextOnly, 0x4C), nullptr};
const TChoose2Obj ModeFormat = {Choose2Header(kChooseTextOnly, 0x4D), nullptr};
const TChoose2Obj ModeValueFormat = {Choose2Header(kChooseTextOnly, 0x4E), nullptr};
const TChoose2Obj ModeFormulaFormat = {Choose2Header(kChooseTextOnly, 0x4F), nullptr};
// The position of a mode is stored unchanged as the paste type, so the order is part of its
// meaning. Index 1 stands for formulas in this list and in the grid's.
const TChoose2Obj *const SpreadsheetModes[] = {&ModeValue, &ModeFormula};
const TChoose2Obj *const GridModes[] = {&ModeValue, &ModeFormula, &ModeFormat, &ModeValueFormat, &ModeFormulaFormat};
// A block of cell texts into a table: as cells, or (the second) as text.
const TChoose2Obj ModeCells = {Choose2Header(kChooseTextOnly, 0x71), nullptr};
const TChoose2Obj ModeText = {Choose2Header(kChooseTextOnly, 0x72), nullptr};
const TChoose2Obj *const CellBlockModes[] = {&ModeCells, &ModeText};

constexpr TChoose2Container ModeList(const TChoose2Obj *const *modes, long count) {
  return {{Choose2Header(kChooseContainer), nullptr}, modes, count, nullptr, nullptr, EntryLabel, 0, nullptr};
}
const TChoose2Container SpreadsheetPaste = ModeList(SpreadsheetModes, long(std::size(SpreadsheetModes)));
const TChoose2Container GridPaste = ModeList(GridModes, long(std::size(GridModes)));
const TChoose2Container CellBlockPaste = ModeList(CellBlockModes, long(std::size(CellBlockModes)));

bool IsGrid(const Cwindow *target) {
  return WindowHooks.clipboard.isSpreadsheetGrid != nullptr && WindowHooks.clipboard.isSpreadsheetGrid(target);
}
bool IsTable(const Cwindow *target) { return IsGrid(target) || dynamic_cast<const CTableEdit *>(target) != nullptr; }
bool Anywhere(const Cwindow *) { return true; }

// The mode list the clipboard's entry opens for a block kind and the window it pastes into; the
// first row that matches wins, none: the entry pastes at once.
struct TPasteModesRow {
  uint32_t kind;
  bool (*offers)(const Cwindow *target);
  const TChoose2Container *modes;
};
// The grid's row must stay before the one that matches anywhere. In the other order a spreadsheet
// block pasted into a grid would be offered two modes instead of five.
const TPasteModesRow PasteModeRows[] = {
    {kClipboardSpreadsheet, IsGrid, &GridPaste},
    {kClipboardSpreadsheet, Anywhere, &SpreadsheetPaste},
    {kClipboard2D, IsTable, &CellBlockPaste},
};

// Returning a mode list instead of the plain item turns the clipboard's row into a container,
// which PasteListEvent leaves to the chooser to open. The choice depends on the window beneath the
// topmost chooser, since that is where the paste goes.
const TChoose2Obj *EntryGetter(CChoose2 *chooser, long index) {
  const TClipboard *clip = Calc != nullptr ? Calc->Clipboard() : nullptr;
  if (PasteListSource(index) != PasteFromClipboard || clip == nullptr) return &EntryItem;
  const Cwindow *target = chooser != nullptr ? chooser->GetTopChooseParent()->GetPreviousWindow() : nullptr;
  for (const TPasteModesRow &row : PasteModeRows)
    if (row.kind == clip->kind && row.offers(target)) return row.modes;
  return &EntryItem;
}

long EntryCounter(CChoose2 *, const TChoose2Obj *) { return PasteListCount(); }

// Holds no fixed items: EntryCounter and EntryGetter work the rows out from the current clipboard
// and commands, so a deletion shows at the next count. The address of this object is also how
// OpenList recognizes the chooser.
const TChoose2Container PasteList = {{Choose2Header(kChooseContainer, ClipboardTitle, PasteListHelp), nullptr},
                                     nullptr,
                                     0,
                                     EntryGetter,
                                     EntryCounter,
                                     nullptr,
                                     0,
                                     nullptr};

// ---- Picking --------------------------------------------------------------------------------

// Offers the clipboard itself to target; its text form when the target does not take it.
void PasteClipboard(Cwindow *target) {
  TClipboard *clip = Calc != nullptr ? Calc->Clipboard() : nullptr;
  if (target == nullptr || clip == nullptr || target->PasteEvent(clip)) return;
  bool owned = false;
  wchar_t *text = clip->GetText(owned);
  if (NonEmpty(text)) {
    TTextEvent e{msgText, text, TextRecalled, 0, 0, 0, 0};
    target->TextEvent(&e);
  }
  if (owned) free(text);
}

// Source and text are looked up by index before CloseAll, which hands back the window to paste
// into. For the clipboard the text is dropped again, because the block itself is offered first and
// may carry more than its text.
void Pick(CChoose2 *chooser, long index) {
  const long source = PasteListSource(index);
  bool owned = false;
  wchar_t *text = PasteListText(index, &owned);
  Cwindow *target = chooser->CloseAll();
  if (source == PasteFromClipboard) {
    if (owned) free(text);
    PasteClipboard(target);
    return;
  }
  if (target != nullptr && NonEmpty(text)) {
    TTextEvent e{msgText, text, TextRecalled, 0, 0, 0, 0};
    target->TextEvent(&e);
  }
  // The event refers to this text, so it is released after TextEvent has returned.
  if (owned) free(text);
}

// ---- Delete, Clear and View -----------------------------------------------------------------

// The list itself under whatever has the keys (a submenu, a question box's return window).
CChoose2 *OpenList(Cwindow *window) {
  auto *chooser = dynamic_cast<CChoose2 *>(window);
  if (chooser == nullptr) return nullptr;
  // A paste-mode submenu leads up to its parent list, while a chooser with another root is
  // rejected. Null comes back for a null window too, as the cast yields null.
  chooser = chooser->GetTopChooseParent();
  return chooser->root == &PasteList ? chooser : nullptr;
}

void DeleteAnswered(Cwindow *previous, bool ok, void *data) {
  if (!ok) return;
  // The pointer carries the row index that Ask stored as an integer; it must not be dereferenced.
  PasteListDelete(reinterpret_cast<intptr_t>(data));
  CChoose2 *chooser = OpenList(previous);
  if (chooser == nullptr) return;
  // An empty list has no row to select, so it closes instead of being resized.
  if (PasteListCount() == 0) {
    chooser->CloseAll();
    return;
  }
  chooser->Resize();
  // Later rows have moved up: after row 1 of three is deleted, the former row 2 has index 1.
  chooser->SetSelected(chooser->Selected());
}

void ClearAnswered(Cwindow *previous, bool ok, void *) {
  if (!ok) return;
  PasteListClear();
  if (CChoose2 *chooser = OpenList(previous)) chooser->CloseAll();
}

void Ask(TStringID question, CMessageBox::TCompletion answered, intptr_t index) {
  if (Desktop == nullptr) return;
  auto *box =
      new CMessageBox(Desktop, String(question), nullptr, &QuestionBitmap, answered, true, false, 0, 0, nullptr);
  // The index is attached after construction, so the answer function has to be called later than
  // the constructor to see it.
  box->userData = reinterpret_cast<void *>(index);
}

void View(CChoose2 *chooser) {
  bool owned = false;
  wchar_t *text = PasteListText(chooser->Selected(), &owned);
  HomeScreen::CItemViewer::OfText(text);
  if (owned) free(text);
}

// The menu items reach the list through the window that has the keys, and do nothing when that is
// not this list or one of its submenus.
CChoose2 *ListWithKeys() { return Desktop != nullptr ? OpenList(Desktop->keyTarget) : nullptr; }

bool ViewClick(const TMenuItem *, long) {
  if (CChoose2 *chooser = ListWithKeys()) View(chooser);
  return true;
}

bool ClearClick(const TMenuItem *, long) {
  if (ListWithKeys() != nullptr) Ask(ClearQuestion, ClearAnswered, 0);
  return true;
}

bool DeleteClick(const TMenuItem *, long) {
  if (CChoose2 *chooser = ListWithKeys()) Ask(DeleteQuestion, DeleteAnswered, chooser->Selected());
  return true;
}

const TMenuItem ViewItem = {nullptr, ViewLabel, ViewClick, nullptr};
const TMenuItem ClearItem = {nullptr, ClearLabel, ClearClick, nullptr};
const TMenuItem DeleteItem = {nullptr, DeleteLabel, DeleteClick, nullptr};

// Returns 0 for an event dealt with here and the event itself for one left to the chooser.
long PasteListEvent(CChoose2 *chooser, long event, void *param) {
  const bool sublist = chooser->depth > 0;
  switch (event) {
    case kChooseEvKey: {
      // In a submenu the selected index counts paste modes, not entries, so Delete and Clear keys
      // are not taken there.
      if (sublist) return event;
      const long key = static_cast<TKeyEvent *>(param)->key;
      if (key == K_Bksp || key == KS_Bksp) {
        Ask(DeleteQuestion, DeleteAnswered, chooser->Selected());
        return 0;
      }
      if (key == KS_Esc) {
        Ask(ClearQuestion, ClearAnswered, 0);
        return 0;
      }
      return event;
    }
    case kChooseEvChoose: {
      const long index = chooser->Selected();
      if (sublist) {
        // The mode is written into the block before the paste, so that the target finds it when it
        // receives the clipboard.
        if (TClipboard *clip = Calc != nullptr ? Calc->Clipboard() : nullptr) clip->pasteType = uint8_t(index);
        PasteClipboard(chooser->CloseAll());
        return 0;
      }
      if (chooser->GetNthItem(index)->IsContainer()) return event;
      Pick(chooser, index);
      return 0;
    }
    default:
      return event;
  }
}

}  // namespace

// Counts i down over the entries that exist; an empty slot fails the first test and uses up no
// index. With a clipboard text and slots 0 and 2 filled, index 0 is the clipboard, 1 is slot 0 and
// 2 is slot 2. Callers take a result of 0 or more as a slot, so both special values must be
// negative.
long PasteListSource(long i) {
  if (Calc == nullptr || i < 0) return PasteNone;
  if (ClipboardEntry() && i-- == 0) return PasteFromClipboard;
  for (long slot = 0; slot < SlotCount; ++slot)
    if (NonEmpty(Calc->RecentCommand(slot)) && i-- == 0) return slot;
  return PasteNone;
}

// Applies the same tests as PasteListSource, so that an index below the count has a source. A
// change to one must be made in the other.
long PasteListCount() {
  if (Calc == nullptr) return 0;
  long count = ClipboardEntry() ? 1 : 0;
  for (long slot = 0; slot < SlotCount; ++slot) count += NonEmpty(Calc->RecentCommand(slot)) ? 1 : 0;
  return count;
}

wchar_t *PasteListText(long i, bool *owned) {
  *owned = false;
  const long source = PasteListSource(i);
  // The entries are only read through the text: the owned flag stays clear.
  if (source >= 0) return const_cast<wchar_t *>(Calc->RecentCommand(source));
  return source == PasteFromClipboard ? ClipboardEntryText(owned) : nullptr;
}

void PasteListDelete(long i) {
  const long source = PasteListSource(i);
  // The clipboard's marker is negative as well, so this test has to come before the return for
  // negative sources.
  if (source == PasteFromClipboard) {
    Calc->EmptyClipboard();
    return;
  }
  if (source < 0) return;
  Calc->DropRecentCommand(source);
}

void PasteListClear() {
  if (Calc == nullptr) return;
  Calc->EmptyClipboard();
  Calc->ClearRecentCommands();
}

// Returns the number of entries offered, or 0 when no list was opened.
long LastCmdChoose() {
  const long count = PasteListCount();
  if (count == 0 || Desktop == nullptr || Desktop->keyTarget == nullptr) return 0;
  new CChoose2Centered(Desktop, &PasteList, PasteListEvent, 0, nullptr, 0);
  if (WindowHooks.menuBar != nullptr) {
    WindowHooks.menuBar->current.items[1] = &ViewItem;
    WindowHooks.menuBar->current.items[2] = &ClearItem;
    WindowHooks.menuBar->current.items[3] = &DeleteItem;
    // The pass-through flag is shifted by an item's position, so the shifts 1 to 3 belong to the
    // items set above and must move with them.
    WindowHooks.menuBar->current.flags |=
        (TMenuStructure::kPassThrough << 1) | (TMenuStructure::kPassThrough << 2) | (TMenuStructure::kPassThrough << 3);
    WindowHooks.menuBar->flags |= Cwindow::kRepaint;
  }
  return count;
}

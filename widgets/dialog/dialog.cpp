// The dialog's life: construction from the page chain, the live values of every page, paging,
// resets, OK and Cancel, and destruction.
#include "widgets/dialog/dialog.h"

#include <algorithm>
#include <cstdlib>

#include "decimal/strscaff.h"
#include "objects/core/object.h"
#include "objects/eval/numserv.h"
#include "runtime/clock.h"
#include "runtime/resfile.h"
#include "widgets/cmdline/command_line.h"
#include "ui/events/timers.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/desktop.h"
#include "widgets/dialog/dialog_internal.h"
#include "ui/windows/message_box.h"

// Keeps a form window's values, focus and pages in step with read-only page tables. The
// constructor builds the page chain and resets each page; live and def then point at the current
// page's state and table, and move as a pair, because nearly every method works through them. The
// internal setters only store a value, while the other change methods also tell the page's
// handler. OkCancel is the way out: it asks the handler and the page's exit function, then deletes
// the dialog, whose destructor undoes the constructor's changes to menu bar, command line and key
// focus.
TDialogHooks DialogHooks = {};
uint32_t (*Cdialog::clock)() = KeldaGetNow;

namespace {

// The most pages a chain may hold; a chain that loops back on itself ends at its first repeat.
constexpr long kMaxPages = 64;

// A mask with the lowest count bits set: 3 gives 7, 0 gives 0. A full 32 is answered apart,
// because shifting a 32-bit value by 32 is undefined.
uint32_t LowBits(long count) { return count >= kDialogMaxFields ? ~0u : (1u << count) - 1; }

unsigned RefreshTitle(long, Cwindow*) {
  if (Desktop) Desktop->SetDeskFlags(kDeskTitleRedraw | kDeskClockRedraw);
  return 1;
}

}  // namespace

// The callback sees the index modulo 32, so 35 arrives as 3. The result can be null when none of
// the three sources is set.
const wchar_t* TLabelStringDef::Text(Cdialog* dialog, long index) const {
  if (text) return text(this, dialog, index % kDialogMaxFields);
  if (id) return CResourceFile::StringFromID(id, 0);
  return literal;
}

// Follows links that point into the owning dialog's pages vector, so the record must still be in
// its place there.
TDialogLiveData* TDialogLiveData::First() {
  TDialogLiveData* p = this;
  while (p->previous) p = p->previous;
  return p;
}

// Frees an object that nobody holds. One with references, or one not on the heap, is left alone,
// and null is accepted.
void DropObject(TZQObj* object) {
  if (object && object->IsHeap() && object->refCount == 0) object->Delete();
}

Cdialog* TDialogDef::NewOnDesktop(void* data) const {
  if (!Fits()) {
    CalcWarning();
    return nullptr;
  }
  // The view area above the soft-key bar: the bar stays visible over a modal dialog, which comes
  // to the front, and takes the taps on its keys; the status line stands just above it.
  Cbitmap::CPlan plan(Cbitmap::on_desktop);
  // The pointer is good only until the dialog closes, since OkCancel deletes the object itself.
  return new Cdialog(plan, this, data);
}

// live stays null until the pages vector is filled, so whatever runs before that, the handler's
// page-follows event included, must not read or set field values.
Cdialog::Cdialog(const CPlan& plan, const TDialogDef* page, void* userData)
    : Cwindow(plan), def(page), firstDef(page), live(nullptr), data(userData) {
  if (WindowHooks.menuBar && WindowHooks.menuBar->parent) {
    // The position must be read before the bar is moved to 0; the destructor puts the bar back
    // there.
    menuStackPos = WindowHooks.menuBar->parent->GetChildPosFromTop(WindowHooks.menuBar);
    WindowHooks.menuBar->parent->SetChildPos(WindowHooks.menuBar, 0);
  }
  created = clock();
  bgColor = DialogColour(kDialogShade);
  bool modal = firstDef->flags & kDialogModal;
  if (modal) {
    if (WindowHooks.menuBar) WindowHooks.menuBar->save();
    if (CCommandLine* line = TheCommandLine()) line->SaveState(this, kDialogCommandLineHelp, nullptr, nullptr, nullptr);
  }
  if (Desktop) {
    // Remembered before SetTarget replaces keyTarget; the other way round the dialog would note
    // itself as the window to return to.
    if (modal) returnFocus = Desktop->keyTarget;
    Desktop->SetTarget(this, nullptr, nullptr, 0, 0);
  }
  if (modal && parent) {
    // The window placed at 0 last ends up in front, so the dialog has to go first and the menu bar
    // second.
    parent->SetChildPos(this, 0);
    // The soft keys stay above it: its OK and Cancel are pressed there.
    if (WindowHooks.menuBar && WindowHooks.menuBar->parent == parent) parent->SetChildPos(WindowHooks.menuBar, 0);
  }

  // The page chain: the first page's handler may replace or end each page's successor; a page
  // whose fields do not fit the masks ends the chain.
  std::vector<const TDialogDef*> chain{firstDef};
  if (firstDef->Fits()) {
    // The first page's handler is asked about every successor, also where the table has none, so
    // it can lengthen the chain. The field it receives is the number the next page would get: 1 on
    // the first round, as the chain then holds one page.
    for (const TDialogDef* p = firstDef; p && long(chain.size()) < kMaxPages;) {
      TDialogEventCallBack cb;
      cb.nextPage = p->next;
      if (firstDef->handler) firstDef->handler(this, kDlgEvPageFollows, &cb, long(chain.size()));
      p = cb.nextPage;
      if (!p || !p->Fits() || std::find(chain.begin(), chain.end(), p) != chain.end()) break;
      chain.push_back(p);
    }
  }
  // Sized once, before any address is taken: live and the previous and next links point into this
  // vector and would dangle if it grew later.
  pages.resize(chain.size());
  for (size_t i = 0; i < chain.size(); ++i) {
    pages[i].def = chain[i];
    pages[i].page = long(i);
    pages[i].previous = i > 0 ? &pages[i - 1] : nullptr;
    pages[i].next = i + 1 < chain.size() ? &pages[i + 1] : nullptr;
  }
  live = &pages[0];

  if (CCommandLine* line = TheCommandLine()) line->Hide();
  ResetMenu();
  if (firstDef->HasAltTitle() && Timerss) titleTimer = Timerss->GetTimer(kDialogTitlePeriod, RefreshTitle, this);
  // Resetting works on the current page, so each page is made current in turn; its handler thus
  // finds its own table and values when the reset event arrives.
  for (TDialogLiveData& p : pages) {
    live = &p;
    def = p.def;
    ResetData_CurrentPage(kDlgEvReset);
  }
  live = &pages[0];
  def = firstDef;
  SetTextEntryFlag();
}

Cdialog::~Cdialog() {
  if (titleTimer >= 0 && Timerss) Timerss->DeleteTimer(titleTimer);
  // Page-turn with field 0 tells the page it is being left; field 1, sent by TurnTo, that it has
  // come up.
  Send(kDlgEvPageTurn, 0);
  // Tests the first page's flags, as the constructor did, so that saves and restores pair up
  // whichever page the dialog closes on.
  if (firstDef->flags & kDialogModal) {
    if (WindowHooks.menuBar) WindowHooks.menuBar->ClearMenu(true, true);
    // To the back, as it was built: the menu bar's remembered position counts from the front.
    if (parent) parent->SetChildPos(this, parent->childCount);
    if (CCommandLine* line = TheCommandLine()) line->RestoreState();
    // Focus goes back only if the dialog still has it or nobody does; a window that took the keys
    // meanwhile keeps them.
    if (Desktop && (Desktop->keyTarget == this || !Desktop->keyTarget))
      Desktop->SetTarget(returnFocus != this ? returnFocus : nullptr, nullptr, nullptr, 0, 0);
  }
  for (TDialogLiveData& p : pages) {
    live = &p;
    def = p.def;
    // Sent before the objects are released, so the handler can still read the page's values.
    Send(kDlgEvDestroy, 0);
    for (TZQObj*& o : p.editObjects) {
      TZQObj::Release(o);
      o = nullptr;
    }
  }
  if (WindowHooks.menuBar && WindowHooks.menuBar->parent && menuStackPos >= 0)
    WindowHooks.menuBar->parent->SetChildPos(WindowHooks.menuBar, menuStackPos);
  if (Timerss) Timerss->DeleteTimer(search.timer);
}

// Without a record from the caller an empty local one is passed, so handlers need not test cb for
// null. live is not switched here, even when page is not the current one.
bool Cdialog::SendTo(const TDialogDef* page, long event, long field, TDialogEventCallBack* cb) {
  if (!page->handler) return false;
  TDialogEventCallBack local;
  return page->handler(this, event, cb ? cb : &local, field);
}

bool Cdialog::Send(long event, long field, TDialogEventCallBack* cb) { return SendTo(def, event, field, cb); }

// Other methods rely on this test before they index the 32-slot arrays or shift by index.
bool Cdialog::Valid(DFieldType kind, long index) const {
  return index >= 0 && index < def->Count(kind) && index < kDialogMaxFields;
}

bool Cdialog::Visible(DFieldType kind, long index) const {
  if (!Valid(kind, index)) return false;
  uint32_t bit = 1u << index;
  switch (kind) {
    case kFieldCheck:
      return live->checkMask & bit;
    case kFieldChoose:
      // A choose field needs its bit in both masks: with chooseMask 7 and bit 1 of chooseEnable
      // cleared, fields 0 and 2 remain.
      return live->chooseMask & live->chooseEnable & bit;
    default:
      return live->editMask & bit;
  }
}

// FocusIs also checks range and visibility, so the table lookups behind it stay in bounds. A
// focused check box takes no text.
bool Cdialog::FocusTakesText() const {
  long i = live->focusIndex;
  if (FocusIs(kFieldChoose)) return def->chooses[i].typing != 0;
  if (FocusIs(kFieldEdit)) return !(def->edits[i].flags & kEditReadOnly);
  return false;
}

// Derived from page and focus, so it must run again after either changes.
void Cdialog::SetTextEntryFlag() {
  if (FocusTakesText())
    flags &= ~kTakesNoText;
  else
    flags |= kTakesNoText;
}

// ---- Values -------------------------------------------------------------------------------------

void Cdialog::InternalChangeEditFieldValue(long index, TZQObj* object) {
  // The object is disposed of even when the index is refused, so a caller may pass a fresh one
  // without checking first.
  if (!Valid(kFieldEdit, index)) {
    DropObject(object);
    return;
  }
  TDialogEventCallBack cb;
  bool custom = false;
  if (def->handler) {
    cb.object = object;
    if (object) NumservGetReal(object, &cb.real);
    // The field here is the bare index, while the accept and value-changed events carry a
    // DialogFieldId: edit field 3 is 3 here and 0x203 there.
    custom = def->handler(this, kDlgEvShowEdit, &cb, index);
    cb.object = nullptr;
  }
  std::wstring text;
  zqreal real{};
  // The handler's text wins whenever it returns true, even if empty; then come the exact digits of
  // an integer field, then the object's own print. A null object leaves the text empty.
  if (custom) {
    text = cb.text;
  } else if (object && (def->edits[index].flags & kEditInteger) && NumservGetReal(object, &real)) {
    wchar_t* s = ExactlyStrung(real);
    text = s ? s : L"";
    free(s);
  } else if (object) {
    wchar_t* s = object->print();
    text = s ? s : L"";
    free(s);
  }
  // The new reference is taken before the old one is dropped: if the same object is set again,
  // releasing first could free it.
  if (object) object->IncRef();
  TZQObj::Release(live->editObjects[index]);
  live->editObjects[index] = object;
  live->editTexts[index] = text;
}

void Cdialog::InternalChangeEditFieldValue(long index, const zqreal* value) {
  InternalChangeEditFieldValue(index, TZQObj::NewReal(value, 0, true));
}

// Leaves the field with text and no object, so GetRealValue answers false for it afterwards.
void Cdialog::InternalChangeEditFieldValue(long index, const wchar_t* text) {
  if (!Valid(kFieldEdit, index)) return;
  live->editTexts[index] = text ? text : L"";
  TZQObj::Release(live->editObjects[index]);
  live->editObjects[index] = nullptr;
}

// Widens the text unit by unit; null gives an empty text.
void Cdialog::InternalChangeEditFieldValue(long index, const unsigned short* text) {
  std::wstring wide;
  for (; text && *text; ++text) wide += wchar_t(*text);
  InternalChangeEditFieldValue(index, wide.c_str());
}

bool Cdialog::ChangeEditFieldValue(long index, const zqreal* value, bool fromEntry) {
  if (!Valid(kFieldEdit, index)) return false;
  // Cleared first so that an error left from earlier cannot refuse this value. One the handler
  // sets stays for the caller to show.
  error = 0;
  TDialogEventCallBack cb;
  cb.real = *value;
  cb.fromEntry = fromEntry;
  Send(kDlgEvAcceptEdit, DialogFieldId(kFieldEdit, index), &cb);
  if (error || cb.refused) return false;
  // The value is stored before the event goes out, so a handler that reads the field back finds
  // the new one.
  InternalChangeEditFieldValue(index, value);
  DoEditEventValueChange(index);
  return true;
}

bool Cdialog::ChangeEditFieldValue(const zqreal* value) {
  return live->focusKind == kFieldEdit && ChangeEditFieldValue(live->focusIndex, value);
}

void Cdialog::DoEditEventValueChange(long index) {
  if (!Valid(kFieldEdit, index)) return;
  TDialogEventCallBack cb;
  if (!def->handler) return;
  cb.text = live->editTexts[index];
  // The record only borrows the object; the field keeps the reference. Without an object cb.real
  // stays zero.
  cb.object = live->editObjects[index];
  if (cb.object) NumservGetReal(cb.object, &cb.real);
  def->handler(this, kDlgEvValueChanged, &cb, DialogFieldId(kFieldEdit, index));
}

// Works on a page that need not be the one shown: live and def point at it while the hook and the
// handler run, then go back.
void Cdialog::ChangeChooseFieldValue(TDialogLiveData* page, const TDialogDef* pageDef, long index, long value) {
  if (index < 0 || index >= pageDef->chooseCount || index >= kDialogMaxFields) return;
  page->chooseValues[index] = value;
  const TDialogChooseHooks* hooks = pageDef->chooses[index].Hooks();
  TDialogLiveData* shown = live;
  const TDialogDef* shownDef = def;
  live = page;
  def = pageDef;
  if (hooks && hooks->valueChanged) hooks->valueChanged(this, value);
  TDialogEventCallBack cb;
  if (pageDef->handler) {
    // Read again from the page, because the valueChanged hook may have replaced the value.
    cb.chooseValue = page->chooseValues[index];
    pageDef->handler(this, kDlgEvValueChanged, &cb, DialogFieldId(kFieldChoose, index));
  }
  live = shown;
  def = shownDef;
}

void Cdialog::ChangeChooseFieldValue(long index, long value) { ChangeChooseFieldValue(live, def, index, value); }

// Returns the handler's answer, not whether the value was stored: false can also follow a
// successful change.
bool Cdialog::ChangeChooseFieldValue(long value) {
  long index = live->focusIndex;
  if (live->focusKind != kFieldChoose || !Valid(kFieldChoose, index)) return false;
  live->chooseValues[index] = value;
  const TDialogChooseHooks* hooks = def->chooses[index].Hooks();
  if (hooks && hooks->valueChanged) hooks->valueChanged(this, value);
  TDialogEventCallBack cb;
  cb.chooseValue = live->chooseValues[index];
  return def->handler && def->handler(this, kDlgEvValueChanged, &cb, DialogFieldId(kFieldChoose, index));
}

// Acts on the focused check box: -1 toggles, 0 clears, 1 sets. Another mode leaves the bit as it
// is but still reports to the handler.
void Cdialog::ChangeCheckValue(long mode) {
  long index = live->focusIndex;
  if (def->checkCount == 0 || live->focusKind != kFieldCheck || !Valid(kFieldCheck, index)) return;
  uint32_t bit = 1u << index;
  if (mode == -1)
    live->checks ^= bit;
  else if (mode == 0)
    live->checks &= ~bit;
  else if (mode == 1)
    live->checks |= bit;
  const TDialogCheck& c = def->checks[index];
  // Only switching a radio box on clears its group. The boxes cleared here send no event of their
  // own; the handler hears of the focused one alone.
  if ((c.flags & kCheckRadio) && (live->checks & bit)) {
    // With index 4, two members before and one after, boxes 2, 3 and 5 are cleared. The loop
    // bounds keep the range inside the page's check boxes.
    long before = (c.flags >> 2) & 0xF, after = c.after & 0xF;
    for (long i = std::max(0L, index - before);
         i <= std::min({def->checkCount - 1, kDialogMaxFields - 1, index + after}); ++i)
      if (i != index) live->checks &= ~(1u << i);
  }
  TDialogEventCallBack cb;
  cb.check = (live->checks & bit) != 0;
  if (def->handler) def->handler(this, kDlgEvValueChanged, &cb, DialogFieldId(kFieldCheck, index));
}

// Stores the default without a value-changed event; callers that want one send it themselves. The
// index must already be valid.
void Cdialog::ResetEdit(long index) {
  const TDialogEdit& e = def->edits[index];
  if (e.flags & kEditReal) {
    InternalChangeEditFieldValue(index, &e.initialValue);
    return;
  }
  const wchar_t* text = e.initialText ? e.initialText(index)
                        : e.initialId ? CResourceFile::StringFromID(e.initialId, 0)
                                      : e.initialLiteral;
  if (!text) text = L"";
  if (e.flags & kEditObject) {
    TZQObj* object = TZQObj::ParseO(text, nullptr, nullptr, nullptr, nullptr, false);
    // A default that fails to parse leaves the field's former object and text in place.
    if (!object || object->IsError()) {
      DropObject(object);
      return;
    }
    object->IncRef();
    TZQObj::Release(live->editObjects[index]);
    live->editObjects[index] = object;
    // Keeps the table's own wording instead of the object's printed form, and the show-edit event
    // is not sent.
    live->editTexts[index] = text;
    return;
  }
  InternalChangeEditFieldValue(index, text);
}

void Cdialog::ResetData_CurrentPage(long event) {
  // A page that does not fit the masks shows nothing rather than index past them.
  if (!def->Fits()) return;
  // Every field starts visible; a handler that hides some must do so again at each reset.
  live->labelMask = LowBits(def->labelCount);
  live->chooseMask = LowBits(def->chooseCount);
  live->checkMask = LowBits(def->checkCount);
  live->editMask = LowBits(def->editCount);
  live->chooseEnable = ~0u;
  live->checks = 0;
  for (long i = 0; i < def->checkCount; ++i)
    if (def->checks[i].initial) live->checks |= 1u << i;
  for (long i = 0; i < def->chooseCount; ++i) live->chooseValues[i] = def->chooses[i].initial;
  for (long i = 0; i < def->editCount; ++i) ResetEdit(i);
  live->focusKind = def->focusKind;
  live->focusIndex = def->focusIndex;
  for (long& s : live->labelScroll) s = 0;
  // Sent last, with -1 for no single field, so that the handler can overwrite the defaults just
  // set.
  Send(event, -1);
}

// Resets all pages, not just the shown one, then returns to the page that was current.
void Cdialog::ResetData(long event) {
  TDialogLiveData* shown = live;
  for (TDialogLiveData& p : pages) {
    live = &p;
    def = p.def;
    ResetData_CurrentPage(event);
  }
  live = shown;
  def = shown->def;
  SetTextEntryFlag();
}

void Cdialog::ResetField() {
  if (!def->HasFields()) return;
  long kind = live->focusKind, index = live->focusIndex;
  if (!Valid(DFieldType(kind), index)) return;
  // A handler that returns true has done the reset itself.
  if (Send(kDlgEvFieldReset, DialogFieldId(DFieldType(kind), index))) return;
  // Stays set during the change events below, so handlers can tell a reset from a user's change.
  resetting = true;
  if (kind == kFieldEdit) {
    ResetEdit(index);
    // ResetEdit tells nobody, hence the explicit event; the choose and check calls below send
    // theirs.
    DoEditEventValueChange(index);
  } else if (kind == kFieldChoose) {
    ChangeChooseFieldValue(def->chooses[index].initial);
  } else {
    ChangeCheckValue(def->checks[index].initial ? 1 : 0);
  }
  resetting = false;
}

// False for a field that holds only text or an object that is not a real; out is then left
// untouched.
bool Cdialog::GetRealValue(long index, zqreal* out) {
  if (!Valid(kFieldEdit, index) || !live->editObjects[index]) return false;
  const TZQObj* o = live->editObjects[index];
  if (o->Kind() != ZQObjReal) return false;
  return NumservGetReal(o, out);
}

// The pointer belongs to the field and holds only until its text next changes.
const wchar_t* Cdialog::GetEditFieldText(long index) {
  return Valid(kFieldEdit, index) ? live->editTexts[index].c_str() : L"";
}

long Cdialog::GetChooseValue(long index) const { return Valid(kFieldChoose, index) ? live->chooseValues[index] : -1; }

bool Cdialog::GetCheck(long index) const { return Valid(kFieldCheck, index) && (live->checks & (1u << index)); }

// ---- Focus -------------------------------------------------------------------------------------

void Cdialog::SetCurrentField(long kind, long index) {
  // A hidden field is accepted; FocusIs then answers false for it.
  if (kind < kFieldCheck || kind > kFieldEdit || !Valid(DFieldType(kind), index)) return;
  live->focusKind = kind;
  live->focusIndex = index;
  SetTextEntryFlag();
}

void Cdialog::SetCurrentFieldByLabel(TStringID label) {
  for (long i = 0; i < def->editCount; ++i)
    if (Visible(kFieldEdit, i) && def->edits[i].label.id == label) {
      SetCurrentField(kFieldEdit, i);
      return;
    }
}

void Cdialog::toNextField() {
  if (live->focusKind != kFieldEdit) return;
  // Wraps round and tries the current field last: with three fields and focus on 2 the order is 0,
  // 1, 2. An empty page skips the loop, so the modulo cannot divide by zero.
  for (long step = 1; step <= def->editCount; ++step) {
    long i = (live->focusIndex + step) % def->editCount;
    if (Visible(kFieldEdit, i)) {
      SetCurrentField(kFieldEdit, i);
      return;
    }
  }
}

// ---- Paging ------------------------------------------------------------------------------------

void Cdialog::TurnTo(TDialogLiveData* to, bool forward) {
  // The page being left must hear both events while live and def still point at it; the new page
  // gets its own after the switch.
  if (def->handler) {
    Send(forward ? kDlgEvNextPage : kDlgEvPreviousPage, 0);
    Send(kDlgEvPageTurn, 0);
  }
  live = to;
  def = to->def;
  SetTextEntryFlag();
  Send(kDlgEvPageTurn, 1);
  flags |= kRepaint;
}

bool Cdialog::NextPage() {
  if (!live->next) {
    CalcWarning();
    return false;
  }
  TurnTo(live->next, true);
  return true;
}

// Without respectNoBack, a page's ban on paging back is passed over.
bool Cdialog::PreviousPage(bool respectNoBack) {
  if (!live->previous || (respectNoBack && (def->flags & kDialogNoBack))) {
    CalcWarning();
    return false;
  }
  TurnTo(live->previous, false);
  return true;
}

// Turns one page at a time, so pages in between get their events too: from 0 to 3 it passes 1 and
// 2. It stops at the first refusal, so the caller should compare the returned page with the one
// asked for.
long Cdialog::PageUpDownTo(long page, bool respectNoBack) {
  while (live->page != page) {
    bool turned = live->page < page ? NextPage() : PreviousPage(respectNoBack);
    if (!turned) break;
  }
  return live->page;
}

// Finds the first page in chain order with this handler, and pages back past a no-back flag if
// need be.
bool Cdialog::GoToFirstPageHandledBy(TDialogHandler handler) {
  for (const TDialogLiveData& p : pages)
    if (p.def->handler == handler) {
      PageUpDownTo(p.page, false);
      return live->page == p.page;
    }
  return false;
}

// ---- Closing -----------------------------------------------------------------------------------

void Cdialog::ShowMessage(TStringID id) { ErrorBox(CResourceFile::StringFromID(id, 0), nullptr); }

// False means the dialog does not have the keys. True means the press was dealt with, not that the
// dialog closed; since it may have been deleted, callers must not touch it afterwards.
bool Cdialog::OkCancel(bool ok) {
  if (!Desktop || Desktop->keyTarget != this) return false;
  if (Send(kDlgEvSoftKey, ok ? kDlgKeyOK : kDlgKeyCancel)) return true;
  if (!(def->flags & kDialogModal)) {
    CalcWarning();
    return true;
  }
  // The exit function gets this pointer by reference and may null it after deleting the dialog.
  // The test of self must therefore come before error, a member, is read.
  Cdialog* self = this;
  if (def->exit && !def->exit(self, ok)) {
    if (self && error) {
      ShowMessage(error);
      error = 0;
    }
    return true;
  }
  delete self;
  return true;
}

// On a modal page this acts as Cancel and can delete the dialog.
bool Cdialog::EscCancel(Cwindow* window) {
  if (def->flags & kDialogModal) return OkCancel(false);
  return Cwindow::EscCancel(window);
}

Cdialog* Cdialog::GetFocusedDialog() {
  if (!Desktop || !Desktop->keyTarget) return nullptr;
  if (auto* d = dynamic_cast<Cdialog*>(Desktop->keyTarget)) return d;
  // When an open chooser has the keys, its outermost parent is found first, and the window before
  // that one is the dialog, if it is one at all.
  if (auto* ch = dynamic_cast<CChoose2*>(Desktop->keyTarget)) {
    CChoose2* top = ch->GetTopChooseParent();
    return dynamic_cast<Cdialog*>((top ? top : ch)->GetPreviousWindow());
  }
  return nullptr;
}

THelpID Cdialog::GetHelpID() {
  if (FocusIs(kFieldChoose)) {
    const TChoose2Obj* options = def->chooses[live->focusIndex].options;
    THelpID id = options ? options->HelpId() : 0;
    // The options' help is used only when it is set and is not the command line's general one;
    // otherwise the page's help applies.
    if (id != 0 && id != kDialogCommandLineHelp) return id;
  }
  return def->help;
}

bool Cdialog::GetTestSystemText(wchar_t*& buffer, long& length, long& capacity, long) {
  long i = live->focusIndex;
  if (FocusIs(kFieldChoose)) {
    long v = live->chooseValues[i];
    const TChoose2Obj* options = def->chooses[i].options;
    // The stored value may lie outside the options, in which case nothing is added.
    if (options && v >= 0 && v < TChoose2Container::GetNbObjs(options))
      AddToMallocedString(TChoose2Container::GetNthItemText(options, v), buffer, length, capacity);
  } else if (FocusIs(kFieldCheck)) {
    AddToMallocedString(GetCheck(i) ? L"TRUE" : L"FALSE", buffer, length, capacity);
  } else if (FocusIs(kFieldEdit)) {
    if (!highlight) return AddToMallocedString(live->editTexts[i].c_str(), buffer, length, capacity), true;
    // Each highlighted field with text is followed by a comma, the last one too: highlight 5 over
    // the texts 1, 2 and 3 adds "1,3,".
    for (long e = 0; e < def->editCount; ++e)
      if ((highlight & (1u << e)) && !live->editTexts[e].empty()) {
        AddToMallocedString(live->editTexts[e].c_str(), buffer, length, capacity);
        AddToMallocedString(L',', buffer, length, capacity);
      }
  }
  return true;
}

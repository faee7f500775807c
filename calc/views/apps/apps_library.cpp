/*
 * Shows the calculator's apps as a grid from which they are started, moved, sorted, copied, reset,
 * deleted and sent. Ordered sorts a copy of the app array, Listed drops what the exam restrictions
 * hide, and a grid index is a position in that fresh result, so it goes stale when the list or its
 * order changes. Start joins a session and creates the grid, Exit takes both down, and the
 * callbacks between them reach the grid through Session and Library, either of which may give
 * null. App starts and the way Home are queued on the view host, so that they run after the grid's
 * event has ended.
 */
#include "calc/views/apps/apps_library.h"

#include <algorithm>
#include <climits>
#include <iterator>
#include <cwchar>
#include <vector>

#include "kit/core/app.h"
#include "kit/core/app_core.h"
#include "kit/core/app_icons.h"
#include "kit/core/program.h"
#include "objects/eval/zqobj.h"
#include "runtime/calc_services.h"
#include "calc/core/view_host.h"
#include "calc/core/view_session.h"
#include "calc/core/keys.h"
#include "link/link.h"
#include "calc/core/views.h"
#include "objects/core/exam_restrict.h"
#include "decimal/strscaff.h"
#include "objects/core/object.h"
#include "objects/eval/calc_state.h"
#include "objects/eval/eval.h"
#include "runtime/platform_language.h"
#include "runtime/resfile.h"
#include "ui/events/event_records.h"
#include "ui/events/gestures.h"
#include "ui/events/key_codes.h"
#include "ui/gfx/font.h"
#include "ui/gfx/text.h"
#include "ui/gfx/theme.h"
#include "ui/windows/calc_settings.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"
#include "ui/windows/message_box.h"
#include "widgets/chooser/choose2.h"
#include "widgets/chooser/choose2_place.h"
#include "widgets/dialog/dialog.h"
#include "ui/windows/window_hooks.h"

namespace appsView {
namespace {

constexpr long UserAppsId = 1;  // the restriction id of the apps that are not base apps
constexpr TLanguageId ChineseLanguage = 2;
constexpr THelpID kLibraryHelp = 0x5C4;
// The Send key's text, as the catalogs have it.
constexpr TStringID kSendText = 0x13;
// The longest name SaveExit passes on. Its buffer has one more element, which stays zero, so a
// name cut at 32 characters is still terminated.
constexpr long kNameCapacity = 32;

enum : int { kColorFG = 0, kColorBG = 2, kColorSEL = 4, kColorDisabled = 1 };

// The open library: its grid, the cell a long press picked up, the app the Save dialog copies and
// the view key a queued app start passes on.
class CAppsLibrary : public CViewSession {
 public:
  // Cleared by GridEvent when the grid closes itself, so that Exit does not delete it a second
  // time.
  CChoose2 *library = nullptr;
  // -1 means that no cell is picked up. DrawCell marks the picked-up cell with arrows.
  long dragIndex = -1;
  CApp *appToSave = nullptr;
  // Kept here because the queued action has room for one argument, and that carries the app.
  long pendingViewKey = 0;
};

CAppsLibrary *Session() { return CurrentSession<CAppsLibrary>(); }

CChoose2 *Library() {
  CAppsLibrary *session = Session();
  return session != nullptr ? session->library : nullptr;
}

const wchar_t *Named(const wchar_t *key) {
  const wchar_t *text = StringFromID(key);
  return text != nullptr ? text : L"";
}

// The order lives in bits 12-13 of the settings word, which the settings file keeps; a fresh
// calculator lists the apps grouped.
constexpr unsigned kSortShift = 12;
// 3 << 12 is 0x3000. Two bits can hold 0 to 3 and there are three modes, so LibrarySortMode takes
// the value modulo 3.
constexpr uint32_t kSortMask = 3u << kSortShift;
static_assert((TCalcData{}.VariousFlagsBitField & kSortMask) == SortGrouped << kSortShift,
              "a fresh calculator lists the apps grouped");
// The other settings share this word. An overlap would let a change of sort order flip one of
// them.
static_assert((kSortMask & (kSettingsTextbookResults | kSettingsClock | kSettingsNoDelay | kSettingsStillTitle |
                            kSettingsFixedClock | kSettingsNoTableBottomLine | CalcEntryMask)) == 0,
              "the order's bits are its own");

TSortMode SortMode() { return LibrarySortMode(); }

// While this slot is active, AppsMouseEvent declines to pick up or move apps.
bool FirstSlotActive() { return ExamRestrictions()[0].active != 0; }

// One restriction id does two jobs: it makes Save refuse, and it makes IsListed hide the apps that
// are not base apps.
bool CopiesBlocked() { return ExamIdBlocked(UserAppsId); }

// The apps of the list in the current order, listed or not.
std::vector<CApp *> Ordered() {
  std::vector<CApp *> out;
  if (!ViewHostPresent()) return out;
  const long n = CalcServices->appCount;
  // Sorting touches this copy only. The shared array's own order is the chronological one, which
  // the default case returns unchanged.
  out.assign(CalcServices->apps, CalcServices->apps + n);
  switch (SortMode()) {
    case SortAlphabetical:
      // A stable sort leaves apps of equal rank in array order, so repeated calls agree on what
      // each index means.
      std::stable_sort(out.begin(), out.end(),
                       [](CApp *a, CApp *b) { return a->record.alphabeticalRank < b->record.alphabeticalRank; });
      break;
    case SortGrouped:
      std::stable_sort(out.begin(), out.end(),
                       [](CApp *a, CApp *b) { return a->record.SortOrder1[1] < b->record.SortOrder1[1]; });
      break;
    default:
      break;
  }
  return out;
}

std::vector<CApp *> Listed() {
  std::vector<CApp *> out = Ordered();
  out.erase(std::remove_if(out.begin(), out.end(), [](CApp *a) { return !IsListed(a); }), out.end());
  return out;
}

// Items are disabled only by the data streamer's hidden features, which no exam setting hides yet.
bool Disabled(const CApp *) { return false; }

// Null only when no grid is open or no app is listed, since NthListedApp replaces an index out of
// range with a listed app.
CApp *Selected() {
  CChoose2 *library = Library();
  return library != nullptr ? NthListedApp(library->Selected()) : nullptr;
}

void Warn() { CalcWarning(); }

// ---- Starting an app from the grid -------------------------------------------------------------

// The app starts at the top of the next pass, once the grid's own event has ended.
void StartQueued(const TViewAction *action) {
  // The app may have been deleted between queueing and this pass, so the pointer is only compared
  // with the current list, and used once it is found there.
  CApp *app = reinterpret_cast<CApp *>(action->argument);
  if (!ViewHostPresent()) return;
  for (long i = 0; i < CalcServices->appCount; ++i)
    if (CalcServices->apps[i] == app) {
      ViewHost.startApp(app, true, true, true);
      return;
    }
}

// Reached both from the grid's choose event and from the Start soft key.
void StartSelected() {
  CApp *app = Selected();
  if (app == nullptr || Disabled(app) || !ViewHostPresent()) {
    Warn();
    return;
  }
  ViewHost.queueView(TViewAction{nullptr, StartQueued, reinterpret_cast<uintptr_t>(app)});
}

// Call this after the list or its order has changed. The grid is resized before the selection is
// set, because the number of cells may differ.
void Refresh(const CApp *select) {
  CChoose2 *library = Library();
  if (library == nullptr) return;
  library->Resize();
  // Without an app to select, the old index is limited to the last cell: with 4 selected and 4
  // apps left it becomes 3. An app that is not listed selects cell 0.
  library->SetSelected(select != nullptr ? ListedIndexOf(select) : std::min(library->Selected(), GetAppCount() - 1));
  library->flags |= Cwindow::kRepaint;
  // The soft key labels depend on the selected app, so they are redrawn too.
  if (WindowHooks.menuBar != nullptr) WindowHooks.menuBar->flags |= Cwindow::kRepaint;
}

// ---- Reset and delete ----------------------------------------------------------------------------

void AnswerDelete(Cwindow *, bool ok, void *data) {
  if (!ok) return;
  // The app must not be used after this call. The selection moves to the current app, which is
  // read after the deletion.
  onDeleteInner(static_cast<CApp *>(data));
  Refresh(ViewHostPresent() ? CalcServices->currentApp : nullptr);
}

void AnswerReset(Cwindow *, bool ok, void *data) {
  if (!ok) return;
  auto *app = static_cast<CApp *>(data);
  // An app whose program has no RESET function is left as it is.
  if (const TZQObj *reset = FindProgramFunction(app->program, L"RESET")) {
    // The result is not used: holding it frees it.
    const zqObj result(EvalUserFnc(reset, app->program, nullptr, 0));
  }
}

// The app travels as the box's user data and comes back as the answer function's data argument.
// Both answers do nothing unless the user confirmed.
void Ask(const wchar_t *question, CMessageBox::TCompletion answer, CApp *app) {
  auto *box = new CMessageBox(Desktop, Named(question), nullptr, nullptr, answer, true, false, 0, 0, nullptr);
  box->userData = app;
}

const wchar_t *ResetChoiceText(CChoose2 *, long index) { return Named(index == 0 ? L"Main_RESET" : L"Main_DELETE"); }
long ResetChoiceCount(CChoose2 *, const TChoose2Obj *) { return 2; }
const wchar_t *ResetChooserTitle(CChoose2 *, long) {
  CApp *app = Selected();
  return app != nullptr ? app->GetDisplayName(0) : L"";
}
// One item definition serves both rows; the text callback tells them apart by index. The sort and
// base choosers are built the same way.
const TChoose2Item kResetItem = {{Choose2Header(kChooseItem), nullptr}, ResetChoiceText, 0, nullptr};
const TChoose2Container kResetChooser = TChoose2Container::Clones<kResetItem>(
    Choose2Header(kChooseContainer, 0, kLibraryHelp, kChooseTitle), nullptr, ResetChoiceCount, ResetChooserTitle);

// Events other than a choice are handed back unchanged. The chosen entry arrives as a number
// inside the pointer, and both it and the app are read before the choosers close.
long ResetChosen(CChoose2 *chooser, long event, void *param) {
  if (event != kChooseEvChoose) return event;
  CApp *app = Selected();
  const long entry = long(reinterpret_cast<intptr_t>(param));
  chooser->CloseAll();
  if (app == nullptr) return 0;
  if (entry == 0)
    Ask(L"Main_AreYouSureResetThisApp", AnswerReset, app);
  else
    Ask(L"Main_AreYouSureYouWantToDeleteThisApp", AnswerDelete, app);
  return 0;
}

void ResetOrDelete() {
  CApp *app = Selected();
  if (app == nullptr) {
    Warn();
    return;
  }
  // An app with its own RESET function gets a chooser with both actions. Otherwise one question
  // follows, whose wording depends on whether it is a base app; either wording leads to
  // AnswerDelete.
  if (FindProgramFunction(app->program, L"RESET") != nullptr) {
    kResetChooser.NewOnDesktop(6, ResetChosen, 0, nullptr, kChooseHasTitle);
    return;
  }
  Ask(app->IsBaseApp() ? L"Main_AreYouSureResetThisApp" : L"Main_AreYouSureYouWantToDeleteThisApp", AnswerDelete, app);
}

void AnswerDeleteAll(Cwindow *, bool ok, void *) {
  if (!ok || !ViewHostPresent()) return;
  // Counting down keeps the indexes still to be visited valid as entries go. The count is checked
  // again each time, in case one deletion shortens the list by more than one.
  for (long i = CalcServices->appCount; i-- > 0;)
    if (i < CalcServices->appCount) ViewHost.deleteApp(CalcServices->apps[i]);
  // The change is announced once, after the loop, and not for each app.
  ViewHost.appListChanged();
  Refresh(CalcServices->currentApp);
}

// ---- Sort ------------------------------------------------------------------------------------------

const wchar_t *SortText(CChoose2 *, long index) {
  // The short menu leaves out the alphabetical order, so its entry 1 is the grouped one.
  // ChooseSort and SortEntryOf follow the same numbering and must change together with this.
  if (SortEntryCount() == 2) return Named(index == 0 ? L"Main_AppSortChronologicaly" : L"Main_AppSortGrouped");
  static const wchar_t *const keys[3] = {L"Main_AppSortChronologicaly", L"Main_AppSortAlpha", L"Main_AppSortGrouped"};
  return Named(keys[std::clamp(index, 0L, 2L)]);
}
long SortCount(CChoose2 *, const TChoose2Obj *) { return SortEntryCount(); }
const wchar_t *SortTitle(CChoose2 *, long) { return Named(L"Main_AppSortTitle"); }
const TChoose2Item kSortItem = {{Choose2Header(kChooseItem), nullptr}, SortText, 0, nullptr};
const TChoose2Container kSortChooser = TChoose2Container::Clones<kSortItem>(
    Choose2Header(kChooseContainer, 0, kLibraryHelp, kChooseTitle), nullptr, SortCount, SortTitle);

long SortChosen(CChoose2 *chooser, long event, void *param) {
  if (event != kChooseEvChoose) return event;
  const long entry = long(reinterpret_cast<intptr_t>(param));
  chooser->CloseAll();
  // Taken as an app before the order changes, because the grid only remembers an index. Refresh
  // then looks up the app's new position, so the same app stays selected.
  CApp *selected = Selected();
  ChooseSort(entry);
  Refresh(selected);
  return 0;
}

// The inverse of ChooseSort. In the short menu a stored alphabetical order has no entry of its own
// and gives entry 0.
long SortEntryOf(TSortMode mode) {
  if (SortEntryCount() == 2) return mode == SortGrouped ? 1 : 0;
  return mode == SortChronological ? 0 : mode == SortAlphabetical ? 1 : 2;
}

// ---- Save ------------------------------------------------------------------------------------------

// The base choices: none, the listed apps, then the classroom explorers, which have no app of
// their own in the list.
constexpr long kClassroomChoices = long(std::size(ClassroomExplorerTypes));

const wchar_t *BaseChoiceText(CChoose2 *, long index) {
  if (index == 0) return Named(L"Modes_StatsNoneText");
  // With 10 listed apps, index 0 is none, 1 to 10 are the apps, and 11 gives 11 - 1 - 10 = 0, the
  // first explorer. This test has to come before NthListedApp, which would answer index 11 with
  // the first listed app.
  if (const long extra = index - 1 - GetAppCount(); extra >= 0 && extra < kClassroomChoices) {
    const TBaseApp *base = BaseAppOf(ClassroomExplorerTypes[extra]);
    const wchar_t *name = base != nullptr ? CResourceFile::StringFromID(base->nameId, 0) : nullptr;
    return name != nullptr ? name : L"";
  }
  CApp *app = NthListedApp(index - 1);
  return app != nullptr ? app->GetDisplayName(0) : L"";
}
long BaseChoiceCount(CChoose2 *, const TChoose2Obj *) { return GetAppCount() + 1 + kClassroomChoices; }
const TChoose2Item kBaseItem = {{Choose2Header(kChooseItem), nullptr}, BaseChoiceText, 0, nullptr};
const TChoose2Container kBaseChoices =
    TChoose2Container::Clones<kBaseItem>(Choose2Header(kChooseContainer), nullptr, BaseChoiceCount);

const wchar_t *SaveNameInitial(long) {
  CAppsLibrary *session = Session();
  CApp *appToSave = session != nullptr ? session->appToSave : nullptr;
  return appToSave != nullptr && appToSave->GetDisplayName(0) != nullptr ? appToSave->GetDisplayName(0) : L"";
}

TDialogEdit NameField() {
  TDialogEdit e{};
  e.x = 94;
  e.y = 50;
  e.width = 219;
  e.initialText = SaveNameInitial;
  e.flags = kEditOneLine;
  e.label.literal = nullptr;
  return e;
}
const TDialogEdit kSaveEdits[1] = {NameField()};
const TDialogChoose kSaveChooses[1] = {{94, 76, 219, 0, &kBaseChoices, 0, 0, {}, nullptr, 0}};

const wchar_t *LabelText(const TLabelStringDef *def, Cdialog *, long) {
  return Named(def->literal != nullptr ? def->literal : L"");
}
const TDialogLabel kSaveLabels[2] = {
    {4, 50, 88, {LabelText, 0, L"Main_Name"}, 0, 0, {}, 0},
    {4, 76, 88, {LabelText, 0, L"Main_BaseAppLabel"}, 0, 0, {}, 0},
};

bool SaveEvent(Cdialog *d, long event, TDialogEventCallBack *, long) {
  CChoose2 *library = Library();
  // The base chooser has the none entry in front, so grid cell 0 is entry 1.
  if (event == kDlgEvReset && library != nullptr) d->ChangeChooseFieldValue(0, library->Selected() + 1);
  return false;
}

const wchar_t *SaveTitle(Cwindow *, TStringID, CStrScaff_NC &out) {
  out.Paste(Named(L"Main_TITLEChooseNewNameforApp"));
  return out.start;
}

// Returns true to let the dialog go and false when the copy was refused. A cancelled dialog passes
// without saving anything.
bool SaveExit(Cdialog *&d, bool ok) {
  if (!ok) return true;
  const wchar_t *typed = d->GetEditFieldText(0);
  wchar_t name[kNameCapacity + 1] = {};
  // wcsncpy writes no terminator when the text fills the limit; the zeroed last element of the
  // buffer supplies it.
  if (typed != nullptr) wcsncpy(name, typed, kNameCapacity);
  const long entry = d->live != nullptr ? d->live->chooseValues[0] : 0;
  // Entry 0, none, becomes -1, which SaveCopy takes as a request for an empty app.
  const long refused = SaveCopy(entry - 1, name);
  if (refused != 0) {
    // A refusal is itself the string id of the message to show.
    d->error = TStringID(refused);
    return false;
  }
  Refresh(ViewHostPresent() ? CalcServices->currentApp : nullptr);
  return true;
}

// The counts must match the arrays they stand beside. SaveEvent and SaveExit address the chooser
// and the edit field as number 0 of their kind.
const TDialogDef kSaveDialog = {.flags = kDialogModal,
                                .labelCount = 2,
                                .labels = kSaveLabels,
                                .chooseCount = 1,
                                .chooses = kSaveChooses,
                                .editCount = 1,
                                .edits = kSaveEdits,
                                .focusKind = kFieldEdit,
                                .exit = SaveExit,
                                .handler = SaveEvent,
                                .titleBuilder = SaveTitle,
                                .help = kLibraryHelp};

void Save() {
  CApp *app = Selected();
  if (app == nullptr || CopiesBlocked() || Disabled(app)) {
    Warn();
    return;
  }
  // Set before the dialog is created, since SaveNameInitial reads it for the field's first text.
  // The session exists here, because Selected found the app through it.
  Session()->appToSave = app;
  kSaveDialog.NewOnDesktop(nullptr);
}

// ---- Soft keys -------------------------------------------------------------------------------------

const wchar_t *SaveLabel(const TMenuItem *) {
  return CopiesBlocked() || Disabled(Selected()) ? nullptr : Named(L"Main_SAVE");
}
const wchar_t *ResetLabel(const TMenuItem *) {
  CApp *app = Selected();
  if (app == nullptr) return nullptr;
  // DELETE is shown only for an app that is not a base app and has no RESET function, which
  // matches the choice ResetOrDelete makes. An app with both actions shows RESET.
  const bool reset = app->IsBaseApp() || FindProgramFunction(app->program, L"RESET") != nullptr;
  return Named(reset ? L"Main_RESET" : L"Main_DELETE");
}
const wchar_t *SortLabel(const TMenuItem *) { return Named(L"Main_SORT"); }
const wchar_t *SendLabel(const TMenuItem *item) { return Selected() != nullptr ? GetSendMenuText(item) : L""; }
const wchar_t *StartLabel(const TMenuItem *) { return Disabled(Selected()) ? nullptr : Named(L"Main_START"); }

bool SaveClick(const TMenuItem *, long) {
  Save();
  return true;
}
bool ResetClick(const TMenuItem *, long) {
  ResetOrDelete();
  return true;
}
bool SortClick(const TMenuItem *, long key) {
  kSortChooser.NewOnDesktop(key, SortChosen, SortEntryOf(SortMode()), nullptr, kChooseHasTitle);
  return true;
}
// The selected app goes to every linked calculator; without one the link flashes its warning.
bool SendClick(const TMenuItem *, long) {
  CApp *app = Selected();
  if (app == nullptr || !ViewHostPresent() || ViewHost.ioNotConnected(1)) return true;
  IOSendFile(0, app->name, OT_App, false, true);
  return true;
}
bool StartClick(const TMenuItem *, long) {
  StartSelected();
  return true;
}

const TMenuItem kSaveItem = {SaveLabel, 0, SaveClick, nullptr};
const TMenuItem kResetItem2 = {ResetLabel, 0, ResetClick, nullptr};
const TMenuItem kSortItem2 = {SortLabel, 0, SortClick, ChooserMenuItem};
const TMenuItem kSendItem = {SendLabel, kSendText, SendClick, nullptr};
const TMenuItem kStartItem = {StartLabel, 0, StartClick, nullptr};
const TMenuStructure kLibraryMenu = {
    {&kSaveItem, &kResetItem2, &kSortItem2, &kSendItem, &MenuItemNull, &kStartItem}, 0, nullptr};

// ---- The grid ----------------------------------------------------------------------------------------

const wchar_t *ItemText(CChoose2 *, long index) {
  CApp *app = NthListedApp(index);
  return app != nullptr && app->GetDisplayName(0) != nullptr ? app->GetDisplayName(0) : L"";
}

bool DrawCell(const TChoose2Obj *, Cbitmap *b, long x, long y, long w, long h, long drawFlags, long index) {
  CApp *app = NthListedApp(index);
  if (app == nullptr) return false;
  const bool selected = (drawFlags & kChooseDrawSelected) != 0;
  const unsigned bg = ThemeColour(selected ? kColorSEL : kColorBG);
  b->SetPixels(x, y, w, h, bg);
  const long hf = FontGetHeight(2);
  // The offset that centres one line of text in the cell. With h 66 and hf 16 it is 33 - 8 = 25,
  // so the icon starts at y + 0 and the name at y + 39, just under the icon's 38 rows.
  const long m = h / 2 - hf / 2;
  const TBitmap *icon = app->GetIcon();
  // An app without an icon of its own gets the one for its type. The size is read from the bitmap
  // below, so the fallback has to give one.
  if (icon == nullptr) icon = GetAppIcon(app->record.type);
  b->Blit(x + w / 2 - 19, y + m - 25, 38, 38, icon, 0, 0, icon->width, icon->height, kTransparent, 1, 0);
  const wchar_t *name = app->GetDisplayName(0);
  const unsigned colour = ThemeColour(Disabled(app) ? kColorDisabled : kColorFG);
  b->TextOut(name != nullptr ? name : L"", x + w / 2, y + h / 2 - hf / 2 + 14,
             CTextOutFlags{w - 4, 32, 2 | kTextCentre | kTextAnchored | kTextEllipsis, colour, bg}, nullptr, nullptr);
  const CAppsLibrary *session = Session();
  // dragIndex is -1 when nothing is picked up, which no cell index equals, so the arrows appear
  // only during a move.
  if (selected && session != nullptr && index == session->dragIndex) {
    const CTextOutFlags arrows{LONG_MAX, LONG_MAX, 4, ThemeColour(kColorFG), bg};
    const long f4 = FontGetHeight(4);
    b->TextOut(L"\u2196", x, y, arrows, nullptr, nullptr);
    b->TextOut(L"\u2197", x + w - f4, y, arrows, nullptr, nullptr);
    b->TextOut(L"\u2199", x, y + h - f4, arrows, nullptr, nullptr);
    b->TextOut(L"\u2198", x + w - f4, y + h - f4, arrows, nullptr, nullptr);
  }
  return true;
}

const TChoose2Callbacks kCellCallbacks = {nullptr, DrawCell, nullptr, nullptr, nullptr};
const TChoose2GridItem kAppItem = {{Choose2Header(kChooseGridItem, 0, kLibraryHelp), &kCellCallbacks}, ItemText, 0, 0};
long ItemCount(CChoose2 *, const TChoose2Obj *) { return GetAppCount(); }
const wchar_t *GridTitle(CChoose2 *, long) { return Named(L"Main_AppsTitle"); }
// Each cell shares kAppItem and is known only by its index, which ItemText and DrawCell turn into
// an app through NthListedApp.
const TChoose2GridContainer kGrid = {{{Choose2Header(kChooseGridContainer, 0, kLibraryHelp, kChooseTitle), nullptr},
                                      nullptr,
                                      0,
                                      [](CChoose2 *, long) -> const TChoose2Obj * { return &kAppItem; },
                                      ItemCount,
                                      GridTitle,
                                      0,
                                      nullptr},
                                     80,
                                     66,
                                     3,
                                     4};

long GridEvent(CChoose2 *, long event, void *) {
  switch (event) {
    case kChooseEvChoose:
      StartSelected();
      return 0;
    case kChooseEvClosing:
      // From here on Library gives null, so callbacks that still run do not touch the closing
      // grid.
      if (CAppsLibrary *session = Session()) session->library = nullptr;
      return event;
    default:
      // Other events may have moved the selection, and with it the soft key labels.
      if (WindowHooks.menuBar != nullptr) WindowHooks.menuBar->flags |= Cwindow::kRepaint;
      return event;
  }
}

// To Home at the top of the next pass.
void HomeQueued(const TViewAction *) {
  if (ViewHostPresent()) ViewHost.setHome();
}

// A view key on the grid: the selected app starts without its START function, then the key goes
// to the calculator's key fallback, which opens that view of the app now current. Both run at the
// top of the next pass, once the grid's own event has ended.
void ViewKeyQueued(const TViewAction *action) {
  // Null when GridKey found no app it could start. The key is still passed on then, and acts on
  // the app that is already current.
  CApp *app = reinterpret_cast<CApp *>(action->argument);
  CAppsLibrary *session = Session();
  if (session == nullptr) return;
  // The app's start leaves the library and ends its session.
  const long pendingViewKey = session->pendingViewKey;
  if (app != nullptr)
    for (long i = 0; i < CalcServices->appCount; ++i)
      if (CalcServices->apps[i] == app) ViewHost.startApp(app, false, false, true);
  TMessage message{};
  message.event.key = TKeyEvent{msgKey, pendingViewKey};
  bool consumed = false;
  CalcKeyFallback(&message, consumed);
}

// Returns true for a key dealt with here; CLibraryGrid gives the others to the grid's own
// handling.
bool GridKey(TKeyEvent *event) {
  if (event->type != msgKey) return false;
  const long key = event->key;
  if (event->IsMainAppKey() || key == K_View || key == KS_Apps) {
    CApp *app = Selected();
    if (app == nullptr || Disabled(app)) {
      Warn();
      app = nullptr;
    }
    // Stored before the action is queued, because ViewKeyQueued reads it from the session.
    if (CAppsLibrary *session = Session()) session->pendingViewKey = key;
    if (ViewHostPresent()) ViewHost.queueView(TViewAction{nullptr, ViewKeyQueued, reinterpret_cast<uintptr_t>(app)});
    return true;
  }
  switch (key) {
    case K_Bksp:
    case KS_Bksp:
      ResetOrDelete();
      return true;
    case KS_Esc:
      new CMessageBox(Desktop, Named(L"Main_AreYouSureDeleteAllApps"), nullptr, nullptr, AnswerDeleteAll, true, false,
                      0, 0, nullptr);
      return true;
    case K_Esc:
      if (ViewHostPresent()) ViewHost.queueView(TViewAction{nullptr, HomeQueued, 0});
      return true;
    default:
      return false;
  }
}

// The grid: its keys and touches pass the library first.
class CLibraryGrid : public CChoose2FullscreenGrid {
 public:
  CLibraryGrid(long initialSelection)
      : CChoose2FullscreenGrid(Desktop, &kGrid, GridEvent, initialSelection, nullptr,
                               kChooseHasTitle | kChoosePersistent) {}
  // The base class sees the key only if GridKey declined it. MouseEvent below works the same way,
  // so a drag that moves an app does not reach the grid as well.
  bool KeyEvent(TKeyEvent *event) override { return GridKey(event) || CChoose2FullscreenGrid::KeyEvent(event); }
  bool MouseEvent(TMouseEvent *event, bool captured) override {
    return AppsMouseEvent(this, event, captured) || CChoose2FullscreenGrid::MouseEvent(event, captured);
  }
};

}  // namespace

// Two separate rules: one restriction hides the apps that are not base apps all together, and a
// base record with a nonzero examId can be hidden by that id. A record without an examId passes
// the second rule.
bool IsListed(const CApp *app) {
  if (app == nullptr) return false;
  if (!app->IsBaseApp() && CopiesBlocked()) return false;
  const TBaseApp *base = app->record.base;
  return base == nullptr || base->examId == 0 || !ExamIdBlocked(long(base->examId));
}

// Builds the filtered list anew on each call, so the count follows a change in the restrictions at
// once.
long GetAppCount() { return long(Listed().size()); }

CApp *NthListedApp(long n) {
  const std::vector<CApp *> listed = Listed();
  if (listed.empty()) return nullptr;
  // The fallback follows the array, not the displayed order, so it need not be cell 0. A list that
  // is not empty implies a present host and a match in this loop, so the indexing at the end only
  // sees a valid n.
  if (n < 0 || n >= long(listed.size())) {
    // The first listed app in list order.
    for (long i = 0; ViewHostPresent() && i < CalcServices->appCount; ++i)
      if (IsListed(CalcServices->apps[i])) return CalcServices->apps[i];
  }
  return listed[size_t(n)];
}

long ListedIndexOf(const CApp *app) {
  const std::vector<CApp *> listed = Listed();
  const auto at = std::find(listed.begin(), listed.end(), app);
  // An app that is not listed gives 0, the same as the first one. That suits a selection, but it
  // cannot serve as a test for being listed.
  return at == listed.end() ? 0 : long(at - listed.begin());
}

// Both arguments are positions among the listed apps, and the moved app ends at position to.
// Nothing happens for equal or invalid positions, or in alphabetical order.
void ReorderBaseApp(long from, long to) {
  if (!ViewHostPresent() || from == to) return;
  const std::vector<CApp *> listed = Listed();
  if (from < 0 || to < 0 || from >= long(listed.size()) || to >= long(listed.size())) return;
  CApp *moved = listed[size_t(from)];
  CApp *target = listed[size_t(to)];
  switch (SortMode()) {
    case SortGrouped: {
      // The moved app takes the target's place among all apps; those between shift by one. The
      // positions are renumbered afterwards, so that they stay 0 .. n - 1 even when hidden apps
      // lie between.
      std::vector<CApp *> all = Ordered();
      all.erase(std::find(all.begin(), all.end(), moved));
      const auto at = std::find(all.begin(), all.end(), target);
      // Removing the app first shifts the later ones down, hence the two cases. In A B C D, moving
      // 0 to 2 leaves B C D and inserts after C, giving B C A D; moving 2 to 0 inserts before A,
      // giving C A B D.
      all.insert(from < to ? at + 1 : at, moved);
      for (size_t i = 0; i < all.size(); ++i) all[i]->record.SortOrder1[1] = int32_t(i);
      ViewHost.appListChanged();
      break;
    }
    case SortChronological: {
      CApp **apps = CalcServices->apps;
      const long n = CalcServices->appCount;
      // Hidden apps also occupy the array, so the listed positions cannot index it directly; the
      // apps themselves are looked up.
      long a = -1, b = -1;
      for (long i = 0; i < n; ++i) {
        if (apps[i] == moved) a = i;
        if (apps[i] == target) b = i;
      }
      if (a < 0 || b < 0) return;
      // Only the span between the two places rotates by one. With a 0 and b 2, A B C D becomes B C
      // A D; with a 2 and b 0 it becomes C A B D.
      if (a < b)
        std::rotate(apps + a, apps + a + 1, apps + b + 1);
      else
        std::rotate(apps + b, apps + a, apps + a + 1);
      ViewHost.appListChanged();
      break;
    }
    default:
      break;
  }
}

long SortEntryCount() { return GetCurrentLanguage() == ChineseLanguage ? 2 : 3; }

void ChooseSort(long entry) {
  if (!ViewHostPresent()) return;
  // Menu entries 0, 1 and 2 become the mode values 1, 2 and 0. In the short menu the alphabetical
  // value is replaced by the grouped one, which is what its second entry shows.
  long mode = (entry + 1) % 3;
  if (SortEntryCount() == 2 && mode == SortAlphabetical) mode = SortGrouped;
  SetLibrarySortMode(TSortMode(mode));
}

TSortMode LibrarySortMode() {
  if (!ViewHostPresent()) return SortGrouped;
  return TSortMode(((CalcState->calcData.VariousFlagsBitField & kSortMask) >> kSortShift) % 3);
}

void SetLibrarySortMode(TSortMode mode) {
  if (!ViewHostPresent()) return;
  uint32_t &word = CalcState->calcData.VariousFlagsBitField;
  // Clears and rewrites the two order bits only; the other settings in the word keep their values.
  word = (word & ~kSortMask) | (uint32_t(mode % 3) << kSortShift);
}

CChoose2 *OpenLibrary() { return Library(); }

// A long press picks an app up, drags move it and lifting the finger drops it. False leaves the
// event to the grid, as for a drag with nothing picked up.
bool AppsMouseEvent(Cwindow *window, TMouseEvent *event, bool captured) {
  auto *grid = dynamic_cast<CChoose2 *>(window);
  CAppsLibrary *session = Session();
  if (session == nullptr) return false;
  long &dragIndex = session->dragIndex;
  // In alphabetical order the places follow from the ranks, so there is nothing to move by hand.
  if (captured || grid == nullptr || SortMode() == SortAlphabetical || FirstSlotActive()) return false;
  switch (event->type) {
    case msgLongPress: {
      const long cell = grid->GetItemAtGrid(event->x, event->y);
      if (cell < 0) return false;
      grid->SetSelected(cell);
      dragIndex = cell;
      grid->flags |= Cwindow::kRepaint;
      return true;
    }
    case msgDrag: {
      if (dragIndex < 0) return false;
      // A drag carries its step; the cell is the one under the finger now.
      if (event->touch == nullptr) return true;
      const long cell = grid->GetItemAtGrid(event->touch->curX, event->touch->curY);
      if (cell >= 0) {
        grid->SetSelected(cell);
        // The list is reordered at each new cell, not on release. Going from 2 over 3 to 4 makes
        // the moves 2 to 3 and 3 to 4, so dragIndex has to follow or the next move would take the
        // wrong app.
        if (cell != dragIndex) {
          ReorderBaseApp(dragIndex, cell);
          dragIndex = cell;
        }
        grid->flags |= Cwindow::kRepaint;
      }
      return true;
    }
    case msgTouchUp:
      if (dragIndex < 0) return false;
      dragIndex = -1;
      grid->flags |= Cwindow::kRepaint;
      return true;
    default:
      return false;
  }
}

// Takes the base chooser's entry less one. With 10 listed apps, -1 makes an empty app, 0 to 9 copy
// a listed app and 10 makes the first classroom explorer. Returns 0 on success and otherwise the
// string id of the reason.
long SaveCopy(long listedIndex, const wchar_t *name) {
  long refused;
  if (listedIndex < 0) {
    refused = CApp::CopyEmpty(name, nullptr);
  } else if (const long extra = listedIndex - GetAppCount(); extra >= 0 && extra < kClassroomChoices) {
    refused = CApp::NewOfType(name, ClassroomExplorerTypes[extra]);
  } else {
    CApp *base = NthListedApp(listedIndex);
    refused = base != nullptr ? base->CopyAs(name, 0) : 714;
  }
  if (refused == 0 && ViewHostPresent()) ViewHost.appListChanged();
  return refused;
}

void onDeleteInner(CApp *app) {
  if (!ViewHostPresent()) return;
  ViewHost.deleteApp(app);
  ViewHost.appListChanged();
}

void Start(const TView *) {
  // With nothing to show the library does not open; it warns and, if there is a host, queues the
  // way Home instead of switching views inside its own start.
  if (!ViewHostPresent() || Desktop == nullptr || GetAppCount() == 0) {
    Warn();
    if (ViewHostPresent()) ViewHost.queueView(TViewAction{nullptr, HomeQueued, 0});
    return;
  }
  // Done before the grid is built, so that its cells and first selection come from the list as
  // this call leaves it.
  ViewHost.appListChanged();
  CAppsLibrary *session = JoinSession<CAppsLibrary>();
  session->dragIndex = -1;
  // Opens on the current app, or on cell 0 if that app is hidden.
  session->library = new CLibraryGrid(ListedIndexOf(CalcServices->currentApp));
  if (WindowHooks.menuBar != nullptr) WindowHooks.menuBar->SetMenu(kLibraryMenu, false);
}

void Exit(const TView *) {
  if (ViewHostPresent())
    for (long i = 0; i < CalcServices->appCount; ++i) {
      CApp *app = CalcServices->apps[i];
      if (app->icon != nullptr && AppCore.freePicture != nullptr) AppCore.freePicture(app->icon);
      // Cleared along with the freeing, so that no later drawing uses a released picture.
      app->icon = nullptr;
      app->iconState = 2;
    }
  CAppsLibrary *session = Session();
  CChoose2 *grid = session != nullptr ? session->library : nullptr;
  // The session forgets the grid before it is deleted, so anything that runs during the deletion
  // finds no open library. The pointer is taken first because EndSession ends the session that
  // held it.
  if (session != nullptr) session->library = nullptr;
  delete grid;
  EndSession();
  if (WindowHooks.menuBar != nullptr) WindowHooks.menuBar->ClearMenu(false, true);
}

bool EmptyUserAppStart(CApp *) {
  // Sends the user to the Home row that InstallSystemViews wrote, in place of a view of the app's
  // own.
  if (ViewHostPresent()) ViewHost.setView(&SystemViews.rows[ViewHome], false);
  return false;
}

void EmptyUserAppLeave(CApp *, CApp *, bool, bool, bool) {}

void InstallEmptyUserApp() {
  // Static, because the app type tables go on pointing at these two records after the function
  // returns.
  static TBaseApp base;
  static TApp defaults;
  // A second call stops here. Otherwise the record would be copied onto itself and installed
  // again.
  if (BaseApps[AppTypeUser] == &base) return;
  // The existing record is copied first and only its start and leave hooks are replaced, so the
  // type keeps its other properties.
  base = *BaseApps[AppTypeUser];
  base.OnStart = EmptyUserAppStart;
  base.OnLeave = EmptyUserAppLeave;
  defaults = *SystemApps[AppTypeUser];
  defaults.base = &base;
  InstallAppType(&defaults);
}

}  // namespace appsView

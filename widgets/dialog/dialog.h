// The dialog: a form window built at run time from static, read-only page tables.
//
// Each page (TDialogDef) lists labels, check boxes, choose fields and edit fields at fixed pixel
// positions plus one event handler. The window (Cdialog) owns the live values of every page
// (TDialogLiveData), the focus, paging, the soft-key menu and OK/Cancel, and tells the page's
// handler of every step through numbered events, which it may take over, veto or answer. Fields
// are never edited in place: typing hands over to the command line (dialog_entry.cpp), whose
// result comes back through the entry's OK.
//
// Visibility and check states are 32-bit masks, so a page holds at most 32 fields of each kind.
// A page table with more is refused (it never opens, and never joins a page chain), and every
// operation that takes a field index from a handler ignores an index outside its kind.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "decimal/zqreal.h"
#include "runtime/resfile_types.h"
#include "ui/windows/menu.h"
#include "ui/windows/window.h"
#include "widgets/chooser/choose2.h"

struct TZQObj;
struct CStrScaff_NC;
class Cdialog;
class CDatePicker;

// The focusable kinds; a field id is the kind in bits 8 and up and the index in the low byte.
enum DFieldType : long { kFieldCheck = 0, kFieldChoose = 1, kFieldEdit = 2 };
inline constexpr long kDialogMaxFields = 32;
constexpr long DialogFieldId(DFieldType kind, long index) { return (long(kind) << 8) | index; }

// Page flags.
inline constexpr uint8_t kDialogModal = 0x1;         // OK and Cancel work; the dialog saves and restores
inline constexpr uint8_t kDialogTitleReserve = 0x2;  // the app title keeps 46 pixels free
inline constexpr uint8_t kDialogOkOnEntry = 0x4;     // a valid command-line entry also presses OK
inline constexpr uint8_t kDialogNoBack = 0x8;        // paging back is refused
inline constexpr uint8_t kDialogTapToggles = 0x10;   // a tap on a check sets it at once, not only focuses it

// Edit field flags.
inline constexpr uint64_t kEditReal = 1ull << 0;
inline constexpr uint64_t kEditObject = 1ull << 1;
inline constexpr uint64_t kEditTextFlag = 1ull << 2;  // text output flag 0x2000
inline constexpr uint64_t kEditCas = 1ull << 4;
inline constexpr uint64_t kEditNoColon = 1ull << 5;
inline constexpr uint64_t kEditOneLine = 1ull << 6;
inline constexpr uint64_t kEditReadOnly = 1ull << 7;
inline constexpr uint64_t kEditDate = 1ull << 32;
inline constexpr uint64_t kEditInteger = 1ull << 33;
// Allowed object kinds of an object field: 4-bit groups from bit 8 (kind + 1, ended by 0); a CAS
// field uses 5-bit groups (CAS type + 1).
constexpr uint64_t EditKinds(long k1, long k2 = -1, long k3 = -1) {
  return (uint64_t(k1 + 1) << 8) | (k2 >= 0 ? uint64_t(k2 + 1) << 12 : 0) | (k3 >= 0 ? uint64_t(k3 + 1) << 16 : 0);
}

// Check flags.
inline constexpr uint8_t kCheckNoColon = 0x1;
inline constexpr uint8_t kCheckRadio = 0x2;
constexpr uint8_t CheckRadioBefore(long n) { return uint8_t(kCheckRadio | ((n & 0xF) << 2)); }

// Handler events.
enum TDialogEvent : long {
  kDlgEvReset = 0,
  kDlgEvPreviousPage = 1,
  kDlgEvNextPage = 2,
  kDlgEvValueChanged = 3,
  kDlgEvMenuInstalled = 4,
  kDlgEvUserReset = 5,
  kDlgEvFieldReset = 6,
  kDlgEvShowEdit = 7,
  kDlgEvAcceptEdit = 8,
  kDlgEvKey = 9,
  kDlgEvDraw = 10,
  kDlgEvToCommandLine = 11,
  kDlgEvMenuText = 12,
  kDlgEvSoftKey = 13,
  kDlgEvPageFollows = 14,
  kDlgEvPageTurn = 15,
  kDlgEvDestroy = 16,
  kDlgEvMouse = 17,
  kDlgEvText = 18,
  kDlgEvDate360 = 19,
  kDialogEventCount = 20,
};
// Fields of events 12 and 13: the soft keys the handler may relabel or take.
enum : long { kDlgKeyEdit = 0, kDlgKeyChoose = 1, kDlgKeyCancel = 2, kDlgKeyOK = 3 };

// The record passed with events; every event starts from a cleared one.
struct TDialogEventCallBack {
  TZQObj* object = nullptr;
  zqreal real{};
  std::wstring text;  // events 3, 7, 11; the handler may replace it
  bool check = false;
  long chooseValue = 0;
  const struct TDialogDef* nextPage = nullptr;  // event 14
  const wchar_t* menuText = nullptr;            // event 12
  TKeyEvent* key = nullptr;
  TTextEvent* textEvent = nullptr;
  TMouseEvent* mouse = nullptr;
  bool firstPass = false;
  bool fromEntry = false;
  bool refused = false;
};

// The text of a label: the callback wins, then a non-zero string id, then the literal.
struct TLabelStringDef {
  const wchar_t* (*text)(const TLabelStringDef* def, Cdialog* dialog, long index) = nullptr;
  TStringID id = 0;
  const wchar_t* literal = nullptr;

  const wchar_t* Text(Cdialog* dialog, long index) const;
  bool Present() const { return text || id || (literal && *literal); }
};

using TDialogHandler = bool (*)(Cdialog* dialog, long event, TDialogEventCallBack* cb, long field);
using TDialogTitleBuilder = const wchar_t* (*)(Cwindow* window, TStringID title, CStrScaff_NC& out);
using TDialogLabelDrawer = bool (*)(Cdialog* dialog, const TLabelStringDef* text, long kind, long index, long x, long y,
                                    long width, bool colon, long* bottom);

// Label flags.
inline constexpr uint8_t kLabelCompanionNoColon = 0x1;
inline constexpr uint8_t kLabelUnderline = 0x2;

struct TDialogLabel {
  long x = 0, y = 0, width = 0;
  TLabelStringDef text{};
  long lines = 0;  // 0: one line; n: a word-wrapped block n lines of font 3 high, scrollable
  uint8_t style = 0;
  TLabelStringDef companion{};
  uint8_t flags = 0;
};

struct TDialogCheck {
  long x = 0, y = 0, width = 0;
  uint8_t initial = 0;
  TStringID status = 0;
  TLabelStringDef label{};
  uint8_t flags = 0;  // kCheckNoColon, kCheckRadio, bits 2-5 the group members before it
  uint8_t after = 0;  // low 4 bits: the group members after it
  const wchar_t* statusText = nullptr;
  uint8_t labelRight = 0;  // bit 0: the label stands right of the box
};

// What a choose field asks of its options beyond the chooser's own slots (the dialog entry of the
// options' callback table); the chosen option's own table may answer the draw and cue-text hooks.
struct TDialogChooseHooks {
  bool (*size)(Cdialog*, const TChoose2Obj* options, long* height) = nullptr;
  bool (*draw)(Cdialog*, const TChoose2Obj* options, const TChoose2Obj* item, long x, long y, long w, long h) = nullptr;
  bool (*info)(Cdialog*, const TChoose2Obj* options, bool* show) = nullptr;
  bool (*cueText)(Cdialog*, const wchar_t*& text) = nullptr;
  bool (*event)(Cdialog*, long event, TDialogEventCallBack* cb, long index) = nullptr;
  bool (*opens)(Cdialog*, const TChoose2Obj* options, const TMenuItem* item, long key) = nullptr;
  void (*valueChanged)(Cdialog*, long value) = nullptr;
  TStringID (*editOK)(Cdialog*, long index, zqreal& value) = nullptr;
};
// The dialog hooks of a chooser record's callback table; null when it has none.
inline const TDialogChooseHooks* DialogHooksOf(const TChoose2Obj* obj) {
  return obj && obj->callbacks ? obj->callbacks->dialog : nullptr;
}
// The key number of opens's question whether the choose key should show as a chooser key.
inline constexpr long kDialogChooserKeyQuestion = 6;

struct TDialogChoose {
  long x = 0, y = 0, width = 0;
  long initial = 0;
  const TChoose2Obj* options = nullptr;
  uint8_t typing = 0;  // non-zero: the user may type the value
  TStringID status = 0;
  TLabelStringDef label{};
  const wchar_t* statusText = nullptr;
  uint8_t flags = 0;  // bit 0: no colon

  // The dialog hooks of the options' callback table; null when it has none.
  const TDialogChooseHooks* Hooks() const { return DialogHooksOf(options); }
};

struct TDialogEdit {
  long x = 0, y = 0, width = 0;
  const wchar_t* (*initialText)(long index) = nullptr;
  TStringID initialId = 0;
  const wchar_t* initialLiteral = nullptr;
  zqreal initialValue{};
  uint64_t flags = 0;
  TStringID status = 0;
  TLabelStringDef label{};
  const wchar_t* statusText = nullptr;
};

// A real-number entry field at x, y and width, labelled by a string id or a literal text, with the
// status line's cue; the setup pages' column (x 94, width 219) when no place is given.
constexpr TDialogEdit RealEditField(long x, long y, long width, TLabelStringDef label, TStringID cue = 0) {
  TDialogEdit e{};
  e.x = x;
  e.y = y;
  e.width = width;
  e.flags = kEditReal;
  e.status = cue;
  e.label = label;
  return e;
}
constexpr TDialogEdit RealEditField(long y, TStringID label, TStringID cue = 0) {
  return RealEditField(94, y, 219, TLabelStringDef{nullptr, label, nullptr}, cue);
}
constexpr TDialogEdit RealEditField(long y, const wchar_t* label) {
  return RealEditField(94, y, 219, TLabelStringDef{nullptr, 0, label});
}

// One page.
struct TDialogDef {
  uint8_t flags = 0;
  long labelCount = 0;
  const TDialogLabel* labels = nullptr;
  long chooseCount = 0;
  const TDialogChoose* chooses = nullptr;
  long checkCount = 0;
  const TDialogCheck* checks = nullptr;
  long editCount = 0;
  const TDialogEdit* edits = nullptr;
  long focusKind = 0, focusIndex = 0;
  const TDialogDef* previous = nullptr;
  const TDialogDef* next = nullptr;
  bool (*exit)(Cdialog*& dialog, bool ok) = nullptr;
  TDialogHandler handler = nullptr;
  TStringID title = 0;
  TDialogTitleBuilder titleBuilder = nullptr;
  THelpID help = 0;
  TDialogLabelDrawer labelDrawer = nullptr;
  uintptr_t spare = 0;  // free for the page's own use
  TStringID altTitle = 0;
  TDialogTitleBuilder altTitleBuilder = nullptr;

  // Whether every field count fits the 32-slot masks; a page that does not is refused.
  constexpr bool Fits() const {
    auto fits = [](long n) { return n >= 0 && n <= kDialogMaxFields; };
    return fits(labelCount) && fits(chooseCount) && fits(checkCount) && fits(editCount);
  }
  long Count(DFieldType kind) const {
    return kind == kFieldCheck ? checkCount : kind == kFieldChoose ? chooseCount : editCount;
  }
  bool HasFields() const { return checkCount > 0 || chooseCount > 0 || editCount > 0; }
  bool HasAltTitle() const { return altTitle != 0 || altTitleBuilder != nullptr; }
  // A dialog of this page on the desktop's full screen; null (with the warning) for a page that
  // does not fit.
  Cdialog* NewOnDesktop(void* data) const;
};

// The live state of one page.
struct TDialogLiveData {
  const TDialogDef* def = nullptr;
  long page = 0;
  uint32_t labelMask = 0, chooseMask = 0, checkMask = 0, editMask = 0;
  uint32_t chooseEnable = ~0u;
  uint32_t checks = 0;
  std::wstring editTexts[kDialogMaxFields];
  TZQObj* editObjects[kDialogMaxFields] = {};  // one reference held each
  long chooseValues[kDialogMaxFields] = {};
  long editLeft[kDialogMaxFields] = {}, checkRight[kDialogMaxFields] = {}, chooseLeft[kDialogMaxFields] = {};
  long labelScrollMax[kDialogMaxFields] = {}, labelScroll[kDialogMaxFields] = {};
  long focusKind = 0, focusIndex = 0;
  TDialogLiveData* previous = nullptr;
  TDialogLiveData* next = nullptr;

  TDialogLiveData* First();
};

// Where numbers of the current app's data live, for the value porters; filled by the app
// framework (each null field: no app data).
struct TDialogAppData {
  // The current app's data record, loaded on demand; null without an app.
  void* (*data)();
  // The default data record of the current app's type; null when it has none.
  const void* (*defaults)();
  // Marks the current app changed: saved, and for the Plot view too unless setupOnly.
  void (*markChanged)(bool setupOnly);
  // The current app's display name, for app dialog titles.
  const wchar_t* (*displayName)();
};

// What dialogs need of the calculator, filled by its wiring: the parsers a field entry goes through
// (each reports its own errors, message box and command-line cursor, and returns null or an error
// object on failure) and the message box of refusals.
struct TDialogCalcHooks {
  // The calculator's real entry: parse and evaluate (the result is the caller's, not held).
  TZQObj* (*evalEntry)(const wchar_t* text);
  // Parses text as a calculator object (the result is the caller's, not held).
  TZQObj* (*parseObject)(const wchar_t* text);
  // Parses text in the CAS: false on a syntax error; *type the value's CAS type, -1 when the
  // parser cannot tell (the field's allowed types are then not checked).
  bool (*casParse)(const wchar_t* text, long* type);
  // Remembers text among the last commands.
  void (*rememberEntry)(const wchar_t* text);
  // RPN entry of an editor field (evaluates text in RPN; null until RPN Home brings it, when RPN
  // mode uses the algebraic parsers).
  TZQObj* (*rpnEval)(const wchar_t* text);
};

// The dialogs' one record of hooks: the app framework's app data and the calculator's parsers.
struct TDialogHooks {
  TDialogAppData appData;
  TDialogCalcHooks calc;
};
extern TDialogHooks DialogHooks;

template <class T>
struct TDialogPorter;

class Cdialog : public Cwindow {
 public:
  Cdialog(const CPlan& plan, const TDialogDef* def, void* data);
  ~Cdialog() override;

  // Pages.
  long PageCount() const { return long(pages.size()); }
  TDialogLiveData* Page(long index) { return index >= 0 && index < PageCount() ? &pages[index] : nullptr; }
  bool NextPage();
  bool PreviousPage(bool respectNoBack);
  long PageUpDownTo(long page, bool respectNoBack);
  bool GoToFirstPageHandledBy(TDialogHandler handler);

  // Events to the current page's handler, or to a given page's (false without one). Callers pass
  // a fresh record holding only what the event carries (none: an empty one).
  bool Send(long event, long field, TDialogEventCallBack* cb = nullptr);
  bool SendTo(const TDialogDef* page, long event, long field, TDialogEventCallBack* cb);
  // Whether index names a field of that kind on the current page.
  bool Valid(DFieldType kind, long index) const;

  // Values.
  void InternalChangeEditFieldValue(long index, TZQObj* object);
  void InternalChangeEditFieldValue(long index, const zqreal* value);
  void InternalChangeEditFieldValue(long index, const wchar_t* text);
  void InternalChangeEditFieldValue(long index, const unsigned short* text);
  bool ChangeEditFieldValue(long index, const zqreal* value, bool fromEntry = false);
  bool ChangeEditFieldValue(const zqreal* value);
  void DoEditEventValueChange(long index);
  bool ChangeChooseFieldValue(long value);
  void ChangeChooseFieldValue(long index, long value);
  void ChangeChooseFieldValue(TDialogLiveData* live, const TDialogDef* def, long index, long value);
  void ChangeCheckValue(long mode);
  void ResetField();
  void ResetData(long event);
  void ResetData_CurrentPage(long event);
  bool GetRealValue(long index, zqreal* out);
  const wchar_t* GetEditFieldText(long index);
  long GetChooseValue(long index) const;
  bool GetCheck(long index) const;

  // Focus.
  void SetCurrentField(long kind, long index);
  void SetCurrentFieldByLabel(TStringID label);
  void toNextField();
  bool FocusIs(DFieldType kind) const { return live->focusKind == kind && Visible(kind, live->focusIndex); }
  bool Visible(DFieldType kind, long index) const;
  bool LabelVisible(long index) const {
    return index >= 0 && index < def->labelCount && index < kDialogMaxFields && (live->labelMask & (1u << index));
  }
  // Whether the focused field takes typed text.
  bool FocusTakesText() const;
  void ScanAllFields(long (*scorer)(const struct TFieldScanner*));
  void MoveCursorTopBottom(bool top);
  bool FieldBounds(DFieldType kind, long index, long* out);

  // Soft keys and closing.
  void ResetMenu();
  void RestoreDialogMenu();
  bool OkCancel(bool ok);
  bool DialogEditClick();
  bool ChooseCheckClick(const TMenuItem* item, long key);
  bool ChoosePlus(long direction);
  CChoose2* NewChoose();
  static long HandleChooseEvent(CChoose2* chooser, long event, void* value);
  static void HandleDatePicker(CDatePicker* picker, void* data);

  // Command-line entry.
  bool ToCommandLine(TTextEvent* event) override;
  static bool CommandLineKeyEvent(Cwindow* owner, TKeyEvent* key, bool firstPass);
  // The entry's OK on the command line's text; true when the command line closed.
  bool EntryOK();
  // A message box with the text of id and the error icon.
  void ShowMessage(TStringID id);
  // Reports a refused real entry: the value's edit form replaces the command line's text, then
  // the error id, when set, is shown and cleared.
  void RejectRealEntry(TZQObj* result);

  // Drawing.
  long DrawLabel(const TLabelStringDef* text, long id, long kind, long index, long x, long y, long width, long lines,
                 bool colon, uint8_t style, bool advance, long* bottom);
  void DrawTitleArea();
  static const wchar_t* GetAppDialogTitle(Cwindow* window, TStringID title, CStrScaff_NC& out);
  long GetCheckWidth();
  long ChooseFieldHeight(long index);
  long NonChooseFieldHeight();
  long MinSizeToDisplayAll();
  long IsLabelField(long x, long y);
  long IsCustomMouseEventChooseField(long x, long y);

  // Value porters: a page handler body over a table of fields bound to the current app's data.
  template <class T>
  bool HandlePorteredEvent(long event, TDialogEventCallBack* cb, long field, unsigned long count,
                           const TDialogPorter<T>* table, bool setupOnly, long extra);

  // The dialog that has the keys, or whose chooser has them; null when none.
  static Cdialog* GetFocusedDialog();

  // Cwindow.
  bool GetTestSystemText(wchar_t*& buffer, long& length, long& capacity, long arg) override;
  THelpID GetHelpID() override;
  bool Draw() override;
  unsigned GetMenuBackground() override;
  bool MouseEvent(TMouseEvent* event, bool captured) override;
  bool KeyEvent(TKeyEvent* event) override;
  bool TextEvent(TTextEvent* event) override;
  bool EscCancel(Cwindow* window) override;
  void DrawIndicClockTitle() override;

  static const TMenuStructure dialogmenu;
  static const TMenuStructure commandLineMenu;

  const TDialogDef* def;  // current page
  const TDialogDef* firstDef;
  TDialogLiveData* live;  // current page
  CChoose2Search search;
  void* data;  // the handlers' context
  bool resetting = false;
  TStringID error = 0;     // set by handlers to refuse an OK or an entry
  uint32_t highlight = 0;  // highlighted edit fields, cleared at every key
  long drawing = -1;       // index of the field being drawn
  long menuStackPos = -1;
  uint32_t created = 0;
  long titleTimer = -1;

  // The clock the title alternation reads (milliseconds); tests put a fake one here.
  static uint32_t (*clock)();

 private:
  void ResetEdit(long index);
  void SetTextEntryFlag();
  void TurnTo(TDialogLiveData* page, bool forward);
  bool TapAt(TMouseEvent* event);
  bool DragAt(TMouseEvent* event);
  void OpenDatePicker();
  void Copy();
  bool EntryEdit(long index, const wchar_t* text);
  std::vector<TDialogLiveData> pages;
};

// The record a focus scorer reads.
struct TFieldScanner {
  long focus[4];
  long candidate[4];
  long bestKind, bestIndex, bestScore;
};
long ScoreRight(const TFieldScanner* s);
long ScoreLeft(const TFieldScanner* s);
long ScoreUp(const TFieldScanner* s);
long ScoreDown(const TFieldScanner* s);

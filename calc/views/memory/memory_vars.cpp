// The lists of the Home variables and of the CAS variables that the memory manager opens, and the
// value editor. A list or matrix opens in its editor, a user function in the Define dialog, any
// other value as text in a one-field dialog whose entry must keep the kind the variable holds.
// Storing swaps the variable's reference for one on the new value, so every count stays balanced;
// a text left as it opened stores nothing, since a CAS value printed and read back need not be
// the same value.
#include <cstdlib>
#include <cwchar>
#include <string>

#include "calc/core/settings.h"
#include "calc/core/view_host.h"
#include "calc/core/view_session.h"
#include "calc/views/menus/define_dialog.h"
#include "calc/views/catalogs/list_editor.h"
#include "calc/views/catalogs/matrix_editor.h"
#include "calc/views/memory/memory_rows.h"
#include "calc/views/memory/memory_view.h"
#include "calc/core/views.h"
#include "cas/cas.h"
#include "cas/variables.h"
#include "decimal/complex.h"
#include "objects/core/object.h"
#include "objects/eval/eval.h"
#include "objects/eval/zqobj.h"
#include "runtime/limitedwsprintf.h"
#include "runtime/resfile.h"
#include "runtime/textconv.h"
#include "ui/events/event_records.h"
#include "ui/events/key_codes.h"
#include "ui/gfx/text.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"
#include "widgets/chooser/choose2.h"
#include "widgets/chooser/choose2_place.h"
#include "widgets/dialog/dialog.h"
#include "widgets/table/table_edit.h"
#include "ui/windows/window_hooks.h"

namespace MemoryView {

namespace {

constexpr TStringID kTitle = 1575;
constexpr THelpID kHelp = 1354;
constexpr TStringID kEditText = 5;
constexpr TStringID kDeleteText = 33;
constexpr TStringID kResetText = 17;
constexpr TStringID kDeleteQuestion = 71;
constexpr TStringID kValueTitle = 1592;
constexpr TStringID kValueHelpLine = 1621;
constexpr THelpID kNoHelp = 1476;
constexpr long kTypeGap = 15;

struct TValueEditor;

// The open variables view: its chooser, and the value editor open over it.
class CVarsView : public CViewSession {
 public:
  CChoose2 *vars = nullptr;
  TValueEditor *openEditor = nullptr;
  Cdialog *editorDialog = nullptr;
};

CVarsView *Session() { return CurrentSession<CVarsView>(); }
CChoose2 *Shown() {
  CVarsView *session = Session();
  return session != nullptr ? session->vars : nullptr;
}

TListStruct *EntriesOf(CChoose2 *chooser) {
  return chooser != nullptr ? static_cast<TListStruct *>(chooser->userData) : nullptr;
}
TListStruct *Entries() { return EntriesOf(Shown()); }

bool VarsHaveKeys() { return Shown() != nullptr && Desktop != nullptr && Desktop->keyTarget == Shown(); }

const TListEntry *Selected() {
  TListStruct *list = Entries();
  const long n = Shown() != nullptr ? Shown()->Selected() : -1;
  return list != nullptr && n >= 0 && n < list->count ? &list->entries[n] : nullptr;
}

const wchar_t *RowText(CChoose2 *chooser, long n) {
  TListStruct *list = EntriesOf(chooser);
  return list != nullptr && n >= 0 && n < list->count ? list->entries[n].name : L"";
}

long Rows(CChoose2 *chooser, const TChoose2Obj *) {
  TListStruct *list = EntriesOf(chooser);
  return list != nullptr ? long(list->count) : 0;
}

bool DrawRow(const TChoose2Obj *, Cbitmap *b, long x, long y, long width, long height, long drawFlags, long n) {
  TListStruct *list = Entries();
  if (list == nullptr || n < 0 || n >= list->count) return false;
  const TListEntry &entry = list->entries[n];
  wchar_t type[32];
  Limitedwsprintf(type, 32, L"(%s)", TypeText(entry));
  DrawSizedRow(b, x, y, width, height, drawFlags, n, entry.name, type, kTypeGap, uint64_t(entry.size), 9);
  return true;
}

const TChoose2Container &kRoot = TSizedList<DrawRow, RowText, Rows, kTitle, kHelp>::root;

// The list is built again and the chooser laid out anew; an emptied list returns to the memory
// manager.
void Rebuild(bool leaveWhenEmpty) {
  TListStruct *list = Entries();
  if (list == nullptr) return;
  list = ListAllVarsRecreate(list);
  Shown()->userData = list;
  if (leaveWhenEmpty && (list == nullptr || list->count == 0))
    QueueView(&SystemViews.rows[ViewMemoryManager]);
  else
    Shown()->Resize();
}

void DeleteSelected() {
  TListStruct *list = Entries();
  if (list == nullptr || Shown() == nullptr || Selected() == nullptr) return;
  DeleteListedObject(list, Shown()->Selected());
  Shown()->userData = list;
  if (list == nullptr || list->count == 0)
    QueueView(&SystemViews.rows[ViewMemoryManager]);
  else
    Shown()->Resize();
}

void DeleteAnswered(Cwindow *, bool ok, void *) {
  if (ok && VarsHaveKeys()) DeleteSelected();
}

// ---- The value editor ----------------------------------------------------------------------------

// The editor's heap block: its own page and field (the label is the variable's name), the text the
// value opened with, and the variable it edits.
struct TValueEditor {
  TDialogDef def;
  TDialogEdit edit;
  std::wstring name;
  wchar_t *valueText;
  bool cas;
  TZQObj **holder;  // the calculator variable's slot
  int64_t group;    // the kind the slot must keep (ListGroup*)
};

TValueEditor *OpenEditor() {
  CVarsView *session = Session();
  return session != nullptr ? session->openEditor : nullptr;
}

void FreeEditor() {
  CVarsView *session = Session();
  if (session == nullptr || session->openEditor == nullptr) return;
  free(session->openEditor->valueText);
  delete session->openEditor;
  session->openEditor = nullptr;
  session->editorDialog = nullptr;
}

// A value of the kind the group keeps: the value itself, a complex or real made of it, or null
// when it has no such form. The result is the caller's (count 0 when new).
TZQObj *OfGroup(TZQObj *value, int64_t group) {
  if (group == ListGroupOther || value->Kind() == group) return value;
  ZQ_Complex c{};
  if (group == ListGroupComplex && value->GetComplex(&c)) return TZQObj::NewComplex(&c.re, &c.im);
  unsigned long long packed = 0;
  if (group == ListGroupReal && value->GetReal(&packed) && value->GetComplex(&c))
    return TZQObj::NewReal(&c.re, 0, true);
  return nullptr;
}

// Stores the field's value into the variable; false when it is refused.
bool StoreValue(TValueEditor &e, Cdialog *dialog) {
  if (e.cas) {
    char *utf8 = UnicodeToUtf8(dialog->GetEditFieldText(0));
    TCasValue parsed{};
    const bool ok = utf8 != nullptr && CasParseText(utf8, &parsed);
    free(utf8);
    if (ok) SetCasVar(e.name.c_str(), &parsed);
    CasValueRelease(&parsed);
    return ok;
  }
  TZQObj *field = dialog->live->editObjects[0];
  if (field == nullptr || e.holder == nullptr) return true;
  const zqObj evaluated(EvalObject(field));
  if (evaluated->IsError()) return false;
  TZQObj *value = OfGroup(evaluated.Get(), e.group);
  if (value == nullptr) return false;
  zqObj::Store(*e.holder, value);
  return true;
}

bool ValueDialogClose(Cdialog *&dialog, bool ok) {
  TValueEditor *e = OpenEditor();
  if (e == nullptr) return true;
  if (ok && std::wcscmp(dialog->GetEditFieldText(0), e->valueText) != 0 && !StoreValue(*e, dialog)) {
    CalcWarning();
    dialog->InternalChangeEditFieldValue(0, e->valueText);
    return false;
  }
  delete dialog;
  dialog = nullptr;
  FreeEditor();
  if (VarsHaveKeys()) Rebuild(false);
  return false;
}

bool ValueDialogEvent(Cdialog *dialog, long event, TDialogEventCallBack *, long) {
  TValueEditor *e = OpenEditor();
  if (event != kDlgEvReset || e == nullptr) return false;
  dialog->InternalChangeEditFieldValue(0, e->valueText);
  return true;
}

Cdialog *MakeNewDialogDefOnDesktop(const TListEntry &entry, wchar_t *valueText) {
  CVarsView *session = Session();
  if (session == nullptr) {
    free(valueText);
    return nullptr;
  }
  auto *e = new TValueEditor{};
  e->name = entry.name;
  e->valueText = valueText;
  e->cas = entry.cas;
  e->holder = entry.holder;
  e->group = entry.group;
  e->edit = {.x = 62,
             .y = 112,
             .width = 250,
             .flags = entry.cas ? kEditCas : kEditObject,
             .status = kValueHelpLine,
             .label = {.literal = e->name.c_str()}};
  e->def = {.flags = kDialogModal | kDialogTitleReserve | kDialogOkOnEntry,
            .editCount = 1,
            .edits = &e->edit,
            .focusKind = kFieldEdit,
            .exit = ValueDialogClose,
            .handler = ValueDialogEvent,
            .title = kValueTitle,
            .help = kNoHelp};
  session->openEditor = e;
  session->editorDialog = e->def.NewOnDesktop(e);
  if (session->editorDialog == nullptr) FreeEditor();
  return session->editorDialog;
}

// A CAS list or matrix edited modally on a copy, stored back when the editor closed with OK.
void EditCasVector(const TListEntry &entry, bool list) {
  TCasValue copy{};
  CasValueCopy(entry.casValue, &copy);
  const std::wstring name = entry.name;
  const long font = ViewHostPresent() ? long(ViewHost.more->ListsFont[list ? 0 : 1]) : CalcFontSizeIndex();
  bool ok = false;
  if (list) {
    TListEntry column{const_cast<wchar_t *>(name.c_str()), true, nullptr, &copy, 0, ListGroupList, false};
    TListStruct one{};
    one.count = 1;
    one.entries = &column;
    auto *edit = new listview::CListEdit(true, &one, name.c_str(), -1, font);
    edit->SetCursor(1, 1, CTableEdit::kCollapse);
    ok = edit->modal();
  } else {
    TZQMatrice *none = nullptr;
    auto *edit = new matedit::CMatrixEdit(1, &none, &copy, name.c_str(), nullptr, -4, font);
    edit->SetCursor(1, 1, CTableEdit::kCollapse);
    ok = edit->modal();
  }
  if (ok) SetCasVar(name.c_str(), &copy);
  CasValueRelease(&copy);
}

// A calculator list or matrix edited modally; the edited object takes the variable's reference.
void EditSlotObject(const TListEntry &entry) {
  TZQObj *old = *entry.holder;
  TZQObj *edited = old->Kind() == ZQObjList ? EditList(old, entry.name, nullptr, 0, nullptr, 0, false)
                                            : EditMat(old, entry.name, nullptr, 0, nullptr, 0, false);
  if (edited == nullptr) return;
  zqObj::Store(*entry.holder, edited);
}

// ---- Soft keys and keys ------------------------------------------------------------------------

const wchar_t *EditMenuText(const TMenuItem *) {
  TListStruct *list = Entries();
  return list != nullptr && list->count > 0 ? CResourceFile::StringFromID(kEditText, 0) : L"";
}

const wchar_t *DeleteMenuText(const TMenuItem *) {
  const TListEntry *entry = Selected();
  if (entry == nullptr) return L"";
  return CResourceFile::StringFromID(entry->cas || entry->homeVariable ? kDeleteText : kResetText, 0);
}

bool EditPressed(const TMenuItem *, long) {
  EditSelectedVar();
  return true;
}

bool DeletePressed(const TMenuItem *, long) {
  DeleteSelected();
  return true;
}

const TMenuItem kEditItem = {EditMenuText, 0, EditPressed, nullptr};
const TMenuItem kDeleteItem = {DeleteMenuText, 0, DeletePressed, nullptr};
const TMenuStructure kMenu = {
    {&kEditItem, &kDeleteItem, &MenuItemNull, &MenuItemNull, &MenuItemNull, &MenuItemNull}, 0, nullptr};

long SelectEvent(CChoose2 *chooser, long event, void *) {
  if (event == kChooseEvClosing) {
    // However the chooser goes, its list goes with it.
    if (TListStruct *list = EntriesOf(chooser)) list->Free();
    chooser->userData = nullptr;
    if (CVarsView *session = Session(); session != nullptr && chooser == session->vars) session->vars = nullptr;
    return event;
  }
  if (event == kChooseEvChoose) {
    EditSelectedVar();
    return 0;
  }
  return event;
}

bool KeyHook(Cwindow *, TKeyEvent *event, bool before) {
  if (!before || event->type != msgKey || !VarsHaveKeys()) return false;
  if (event->key != K_Bksp && event->key != KS_Bksp && event->key != KS_Esc) return false;
  if (Selected() == nullptr) {
    CalcWarning();
    return true;
  }
  Ask(kDeleteQuestion, DeleteAnswered, nullptr);
  return true;
}

void Open(TListStruct *list) {
  if (Desktop == nullptr) {
    if (list != nullptr) list->Free();
    return;
  }
  CVarsView *session = JoinSession<CVarsView>();
  if (session == nullptr) {
    if (list != nullptr) list->Free();
    return;
  }
  CChoose2 *vars = new CChoose2Fullscreen(Desktop, &kRoot, SelectEvent, 0, list, kChooseHasTitle | kChoosePersistent);
  session->vars = vars;
  vars->keyHook = KeyHook;
  if (WindowHooks.menuBar != nullptr) WindowHooks.menuBar->SetMenu(kMenu, false);
}

}  // namespace

const TView ViewMemoryVars = {VarsStart, VarsExit, SystemViewApp, ViewMemoryManager, 0, 0, 0, 0, 0};
const TView ViewMemoryCasVars = {CasVarsStart, VarsExit, SystemViewApp, ViewMemoryManager, 0, 0, 0, 0, 0};

void VarsStart(const TView *) { Open(ListAllVars(0, true, nullptr, false, true, false)); }

void CasVarsStart(const TView *) { Open(ListAllVars(0, true, nullptr, true, false, false)); }

void VarsExit(const TView *) {
  CVarsView *session = Session();
  if (session == nullptr) return;
  if (session->editorDialog != nullptr) {
    delete session->editorDialog;
    session->editorDialog = nullptr;
  }
  FreeEditor();
  delete session->vars;  // its closing event frees the list
  EndSession();
}

CChoose2 *VarsChooser() { return Shown(); }

Cdialog *ValueEditor() {
  CVarsView *session = Session();
  return session != nullptr ? session->editorDialog : nullptr;
}

const wchar_t *TypeText(const TListEntry &entry) {
  if (entry.cas) {
    switch (CasVariableKind(entry.casValue)) {
      case CasKindList:
        return L"List";
      case CasKindOtherVector:
        return L"Matrix";
      case 0:
      case 2:
        return L"Integer";
      case 1:
      case 3:
        return L"Real";
      case 4:
        return L"Complex";
      case 8:
      case 13:
        return L"Function";
      case 12:
        return L"String";
      default:
        return L"Other";
    }
  }
  static const wchar_t *const kObjectTypes[] = {L"Real",    L"Integer", L"String", L"Complex",  L"Matrix",
                                                L"Error",   L"List",    L"",       L"Function", L"Unit",
                                                L"Program", L"Program", L"Other",  L"",         L"CAS"};
  static_assert(sizeof kObjectTypes / sizeof *kObjectTypes == ZQObjGen + 1, "a text for every object kind");
  const TZQObj *obj = entry.holder != nullptr ? *entry.holder : nullptr;
  return obj != nullptr && obj->Kind() <= ZQObjGen ? kObjectTypes[obj->Kind()] : L"";
}

void EditSelectedVar() {
  if (!VarsHaveKeys()) return;
  const TListEntry *selected = Selected();
  if (selected == nullptr) return;
  const TListEntry entry = *selected;
  wchar_t *text = nullptr;
  if (entry.cas) {
    const long kind = CasVariableKind(entry.casValue);
    if (kind == CasKindList || kind == CasKindOtherVector) {
      EditCasVector(entry, kind == CasKindList);
      Rebuild(true);
      return;
    }
    text = CasToText(entry.casValue);
  } else {
    const TZQObj *obj = entry.holder != nullptr ? *entry.holder : nullptr;
    if (obj == nullptr) return;
    if (obj->Kind() == ZQObjList || obj->Kind() == ZQObjMatrix) {
      EditSlotObject(entry);
      Rebuild(true);
      return;
    }
    if (obj->Kind() == ZQObjUserFunction) {
      HomeScreen::PopupDefineFor(entry.name);
      return;
    }
    text = obj->print();
  }
  if (text == nullptr) text = static_cast<wchar_t *>(calloc(1, sizeof(wchar_t)));
  MakeNewDialogDefOnDesktop(entry, text);
}

}  // namespace MemoryView

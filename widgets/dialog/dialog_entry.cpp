// Entering a dialog field through the command line: the line opens under the dialog with the
// typed character or the field's text, and its Enter or OK hands the text back, parsed by the
// field's kind, validated by the page's handler and stored, or reported with the line kept open.
#include <cstdlib>
#include <string>

#include "decimal/convert.h"
#include "objects/core/object.h"
#include "objects/eval/calc_state.h"
#include "objects/eval/eval.h"
#include "objects/eval/numserv.h"
#include "objects/eval/zqobj.h"
#include "objects/print/print.h"
#include "widgets/cmdline/command_line.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/calc_settings.h"
#include "ui/windows/desktop.h"
#include "widgets/dialog/dialog.h"
#include "widgets/dialog/dialog_internal.h"

namespace {

bool RpnEntry() { return CalcIsRPN() && DialogHooks.calc.rpnEval; }

Cdialog* LineOwner() {
  CCommandLine* line = TheCommandLine();
  return line && line->OwnerAlive() ? dynamic_cast<Cdialog*>(line->upOwner) : nullptr;
}

bool EntryCancelClick(const TMenuItem*, long) {
  CCommandLine* line = TheCommandLine();
  if (line) BringDownCommandLine(line->upOwner);
  return true;
}

bool EntryOkClick(const TMenuItem*, long) {
  if (Cdialog* d = LineOwner()) d->EntryOK();
  return true;
}

const TMenuItem kEntryCancel = {nullptr, kStrCancel, EntryCancelClick, nullptr};
const TMenuItem kEntryOk = {nullptr, kStrOK, EntryOkClick, nullptr};

// Whether a kind (object kind or CAS type) is among the groups of allowed kinds in flags; no
// groups allow every kind.
bool KindAllowed(uint64_t flags, long kind, int groupBits) {
  uint64_t mask = (1u << groupBits) - 1;
  uint64_t groups = (flags >> 8) & 0xFFFFFF;
  if (groups == 0) return true;
  for (int shift = 0; shift + groupBits <= 24; shift += groupBits) {
    uint64_t g = (groups >> shift) & mask;
    if (g == 0) break;
    if (long(g) - 1 == kind) return true;
  }
  return false;
}

// Whether integer is the only kind allowed.
bool OnlyInteger(uint64_t flags) { return ((flags >> 8) & 0xFFFFFF) == uint64_t(ZQObjInt + 1); }

// For an integer-only field, a value of another kind that has an integer value: that integer in
// the calculator's word size and base (not held). Null otherwise.
TZQObj* FieldInteger(uint64_t flags, TZQObj* o) {
  long long n = 0;
  if (!o || !OnlyInteger(flags) || o->Kind() == ZQObjInt || !o->GetInteger(&n)) return nullptr;
  long bits = CalcState ? CalcState->calcData.integerBits : 32;
  long base = CalcState ? CalcState->calcData.integerBase : 3;
  return TZQObj::NewInt(n, bits, base);
}

// The entry as the field's parser reads it: evaluated in RPN, parsed otherwise (not held).
TZQObj* ParsedEntry(const wchar_t* text) {
  if (RpnEntry()) return DialogHooks.calc.rpnEval(text);
  return DialogHooks.calc.parseObject ? DialogHooks.calc.parseObject(text) : nullptr;
}

}  // namespace

const TMenuStructure Cdialog::commandLineMenu = {
    {&MenuItemNull, &MenuItemNull, &MenuItemNull, &MenuItemNull, &kEntryCancel, &kEntryOk}, 0, nullptr};

bool Cdialog::ToCommandLine(TTextEvent* event) {
  if (!Desktop || Desktop->keyTarget != this || !FocusTakesText()) return false;
  bool oneLine = true;
  bool objectField = false;
  if (live->focusKind == kFieldEdit) {
    uint64_t f = def->edits[live->focusIndex].flags;
    oneLine = (f & kEditOneLine) != 0;
    objectField = (f & kEditObject) != 0;
  }
  const wchar_t* text = event && event->text ? event->text : L"";
  bool quote = RpnEntry() && objectField && text[0] != L'\'';
  if (!quote) {
    BringUpCommandLine(this, commandLineMenu, CommandLineKeyEvent, event, oneLine, MinSizeToDisplayAll(), nullptr,
                       false, false);
    return true;
  }
  // RPN: the entry becomes a quoted algebraic expression, the typed text between the quotes.
  wchar_t quotes[] = L"''";
  TTextEvent first{msgText, quotes, 0, uint16_t(-1), 0, 0, 0};
  BringUpCommandLine(this, commandLineMenu, CommandLineKeyEvent, &first, oneLine, MinSizeToDisplayAll(), nullptr, false,
                     false);
  if (CCommandLine* line = TheCommandLine(); line && event) line->TextEvent(event);
  return true;
}

bool Cdialog::CommandLineKeyEvent(Cwindow* window, TKeyEvent* key, bool firstPass) {
  if (!firstPass) return false;
  auto* line = dynamic_cast<CCommandLine*>(window);
  Cdialog* d = LineOwner();
  if (!line || !d) return false;
  bool closes = key->key == K_On || (key->key == K_Esc && line->IsEmpty());
  if (key->key == K_Enter || closes) {
    if (WindowHooks.menuBar && (WindowHooks.menuBar->current.flags & TMenuStructure::kSelectionMenu)) {
      if (WindowHooks.calc.endSelectionMenu) WindowHooks.calc.endSelectionMenu();
      return true;
    }
    if (key->key == K_Enter)
      d->EntryOK();
    else
      BringDownCommandLine(d);
    return true;
  }
  if (key->IsViewChange()) {
    CalcWarning();
    return true;
  }
  return false;
}

void Cdialog::RejectRealEntry(TZQObj* result) {
  CCommandLine* line = TheCommandLine();
  if (result && line) {
    wchar_t* s = PrintEdit(result);
    if (s) {
      line->SetText(s);
      free(s);
    }
  }
  if (error) ShowMessage(error);
  error = 0;
}

// The calculator's real entry; false (reported) when the text gives no real.
static bool RealEntry(Cdialog* d, const wchar_t* text, zqreal* out) {
  const zqObj result(RpnEntry()                   ? DialogHooks.calc.rpnEval(text)
                     : DialogHooks.calc.evalEntry ? DialogHooks.calc.evalEntry(text)
                                                  : nullptr);
  if (result.IsDefault() || result->IsError()) return false;
  if (!NumservGetReal(result.Get(), out)) {
    d->error = kStrInvalidInput;
    d->RejectRealEntry(result.Get());
    return false;
  }
  return true;
}

bool Cdialog::EntryEdit(long index, const wchar_t* text) {
  const TDialogEdit& e = def->edits[index];
  error = 0;
  if (e.flags & kEditReal) {
    zqreal v{};
    if (!RealEntry(this, text, &v)) return false;
    if (e.flags & kEditInteger) firnd(&v, 0, &v);
    TDialogEventCallBack cb;
    cb.real = v;
    cb.fromEntry = true;
    Send(kDlgEvAcceptEdit, DialogFieldId(kFieldEdit, index), &cb);
    if (cb.refused || error) {
      if (cb.refused) error = 0;
      const zqObj shown(TZQObj::NewReal(&v, 0, true));
      RejectRealEntry(shown.Get());
      return false;
    }
    InternalChangeEditFieldValue(index, &v);
    return true;
  }
  if (e.flags & kEditObject) {
    const zqObj parsed(ParsedEntry(text));
    if (parsed.IsDefault() || parsed->IsError()) return false;
    if (KindAllowed(e.flags, parsed->Kind(), 4)) {
      InternalChangeEditFieldValue(index, parsed.Get());
      return true;
    }
    // Another kind is evaluated, and an integer-only field takes its integer value.
    const zqObj evaluated(EvalObject(parsed.Get()));
    const zqObj integer(FieldInteger(e.flags, evaluated.Get()));
    TZQObj* value = !integer.IsDefault() ? integer.Get() : evaluated.Get();
    if (value->IsError() || !KindAllowed(e.flags, value->Kind(), 4)) {
      if (!value->IsError()) ShowMessage(kStrInvalidInput);
      return false;
    }
    InternalChangeEditFieldValue(index, value);
    return true;
  }
  if (e.flags & kEditCas) {
    long type = 0;
    if (!DialogHooks.calc.casParse || !DialogHooks.calc.casParse(text, &type)) return false;
    if (type >= 0 && !KindAllowed(e.flags, type, 5)) {
      ShowMessage(kStrInvalidInput);
      return false;
    }
  } else if (DialogHooks.calc.rememberEntry) {
    DialogHooks.calc.rememberEntry(text);
  }
  InternalChangeEditFieldValue(index, text);
  return true;
}

bool Cdialog::EntryOK() {
  CCommandLine* line = TheCommandLine();
  if (!line) return false;
  const wchar_t* own = line->GetText(false, false);
  std::wstring text = own ? own : L"";
  long index = live->focusIndex;
  if (FocusIs(kFieldChoose)) {
    const TDialogChoose& c = def->chooses[index];
    const TDialogChooseHooks* hooks = c.Hooks();
    if (hooks && hooks->editOK) {
      zqreal v{};
      if (!RealEntry(this, text.c_str(), &v)) return false;
      if (TStringID id = hooks->editOK(this, index, v)) {
        ShowMessage(id);
        return false;
      }
    } else {
      CChoose2Search fresh;
      long found = CChoose2::SearchItem(c.options, 0, &fresh, text.c_str());
      if (CChoose2::StartsWith(TChoose2Container::GetNthItemText(c.options, found), text.c_str()))
        ChangeChooseFieldValue(found);
    }
    if (DialogHooks.calc.rememberEntry) DialogHooks.calc.rememberEntry(text.c_str());
  } else if (FocusIs(kFieldEdit)) {
    if (!EntryEdit(index, text.c_str())) return false;
    error = 0;
    DoEditEventValueChange(index);
    if (error) {
      BringDownCommandLine(this);
      ShowMessage(error);
      error = 0;
      return true;
    }
    toNextField();
  }
  BringDownCommandLine(this);
  flags |= kRepaint;
  if (def->flags & kDialogOkOnEntry) OkCancel(true);
  return true;
}

// The CAS view of Home: its history is the CAS history of cas/home_state.h, its entries are
// parsed and evaluated by the CAS, and its keys turn a history item into a new entry: approximate
// (shifted Enter), exact or approximate by kind (Abc), simplified (the Simplify soft key).
#include <climits>

#include "cas/cas.h"
#include "cas/home_state.h"
#include "cas/parse_link.h"
#include "eqw/tree.h"
#include "home/home_view.h"
#include "objects/core/object.h"
#include "objects/eval/zqobj.h"
#include "widgets/cmdline/command_line.h"
#include "widgets/cmdline/terminal.h"
#include "ui/events/key_codes.h"
#include "ui/windows/desktop.h"
#include "ui/windows/message_box.h"

namespace HomeScreen {

namespace {

enum TItemForm : long { FormDisplay = 0, FormCopy = 1, FormEdit = 2 };
// The separator mode the CAS reads: "." for decimals and "," between arguments.
constexpr long CasSeparatorMode = 3;
constexpr long CasHelpId = 12;
constexpr TStringID CasSyntaxErrorMessage = 0x3416;

// A CAS value held for the length of a call.
struct TValue {
  TCasValue v{};
  TValue() = default;
  TValue(const TValue &) = delete;
  TValue &operator=(const TValue &) = delete;
  ~TValue() { CasValueRelease(&v); }
};

bool CasWindowOpen() { return CalcState != nullptr && (CalcState->flags & CalcFlagCasViewOpen) != 0; }

// The CAS history window an operation acts on: the key target, or the window the key target
// returns the keys to (withCommandLine: only when the key target is the command line).
CHomeCAS *CasListOfKeys(bool fromCommandLine) {
  Cwindow *target = Desktop != nullptr ? Desktop->keyTarget : nullptr;
  if (target == nullptr) return nullptr;
  if (auto *list = dynamic_cast<CHomeCAS *>(target)) return list;
  if (fromCommandLine && target != TheCommandLine()) return nullptr;
  return dynamic_cast<CHomeCAS *>(target->returnFocus);
}

// Item n (selected, or 0) of the list made into a new entry and its result: the entry is the
// command applied to the item, unevaluated, and the result what make gives.
bool PushOperation(CHomeCAS *list, const char *command, void (*make)(const TCasValue *, TCasValue *)) {
  const long n = list->selected >= 0 ? list->selected : 0;
  const TCasValue *item = CasHistoryValue(n);
  if (item == nullptr) return true;
  TValue entry, result;
  CasSymbolicOf(command, item, &entry.v);
  make(item, &result.v);
  CasPushEntry(&entry.v, &result.v);
  list->push(2);
  list->CalculateGroup(0);
  list->ClearSelection();
  list->SetMenu(false);
  list->flags |= Cwindow::kRepaint;
  return true;
}

// The value approximated; the value itself when the CAS cannot approximate it.
void Approximate(const TCasValue *value, TCasValue *out) {
  if (CasApproximate(value, out) != ERNone) CasValueCopy(value, out);
}

void Exact(const TCasValue *value, TCasValue *out) {
  if (CasApply("exact", value, out) != ERNone) CasValueCopy(value, out);
}

void Simplify(const TCasValue *value, TCasValue *out) {
  if (CasApply("simplify", value, out) != ERNone) CasValueCopy(value, out);
}

}  // namespace

CHomeCAS::CHomeCAS(Cwindow *parent, long x, long y, long width, long height) : CHomeList(parent, x, y, width, height) {
  if (CalcState != nullptr) CalcState->flags |= CalcFlagCasViewOpen;
  SetHelpID(CasHelpId);
  CasStateLoad();
}

CHomeCAS::~CHomeCAS() {
  if (!picker && CalcState != nullptr) CalcState->flags &= ~CalcFlagCasViewOpen;
}

const wchar_t *CHomeCAS::Title() { return L"CAS"; }

long CHomeCAS::DoGetStackSize() {
  const long count = CasHistoryCount();
  return count > 0 ? count : 0;
}

TStackProperty *CHomeCAS::DoGetItemProperty(long n) { return CasHistoryProperty(n); }

bool CHomeCAS::DoDelItem(long n) { return CasHistoryRemove(n); }

const TCasValue *CHomeCAS::DoGetGen(long n) { return CasHistoryValue(n); }

wchar_t *CHomeCAS::DoGetItem(long n, long form) {
  const TCasValue *value = CasHistoryValue(n);
  if (value == nullptr) return nullptr;
  const CCasPrintScope printing(CasPrintCasView);
  // Text copied while the CAS view is open is read back by the CAS: its own separators.
  return CasToText(value, true, form == FormCopy && CasWindowOpen() ? CasSeparatorMode : -1);
}

CEqw5Tree *CHomeCAS::DoGetEqw(long n) {
  const TCasValue *value = CasHistoryValue(n);
  if (value == nullptr) return nullptr;
  const CCasPrintScope printing(CasPrintCasView);
  const zqObj object(CasToObject(value, true));
  if (object.IsDefault()) return nullptr;
  return new CEqw5Tree(CEqw5Tree::ExpressionViewerDefaultSettings, object.Get(), CCalcPrintData(false));
}

bool CHomeCAS::DoEnter(const wchar_t *text, long *errorAt, bool repeat, bool approx) {
  CasStateLoad();
  if (text == nullptr) {
    ShowErrorMessage(ErrorMessageId(ERInvalidInput), true);
    return false;
  }
  TValue parsed;
  if (const wchar_t *error = CasParseWide(CasParseAt, text, &parsed.v, LONG_MAX)) {
    *errorAt = long(error - text);
    ShowErrorMessage(CasSyntaxErrorMessage, true);
    return false;
  }
  // The terminal shows the CAS's printed output of this evaluation alone.
  if (CalcElements.terminal != nullptr) CalcElements.terminal->ClearLines();
  TValue result;
  CasEvaluateValue(&parsed.v, &result.v);
  if (approx) {
    TValue approximated;
    Approximate(&result.v, &approximated.v);
    CasValueRelease(&result.v);
    CasValueCopy(&approximated.v, &result.v);
  }
  CasPushEntry(repeat ? nullptr : &parsed.v, &result.v);
  flags |= kRepaint;
  return true;
}

void CHomeCAS::BringUpCommandLine(TTextEvent *first) { BringUpHomeCommandLine(this, first, true); }

bool CHomeCAS::DoKeyEvent(long key, long n) {
  switch (key) {
    case K_Abc:
      return exactClick();
    case KS_Enter:
      // Without a selected item the last CAS command is evaluated again, approximately.
      if (selected < 0 && Desktop != nullptr && Desktop->keyTarget == this) return EnterFromList(true);
      return approxClick();
    case KS_Esc:
      CasHistoryClear();
      return true;
    case KS_Abc:
    case KS_Mul:
      return true;  // CAS values carry no display marks
    default:
      return false;
  }
}

bool CHomeCAS::approxClick() {
  if (Desktop != nullptr && Desktop->keyTarget == TheCommandLine()) return false;
  CHomeCAS *list = CasListOfKeys(false);
  return list != nullptr && PushOperation(list, "approx", Approximate);
}

bool CHomeCAS::exactClick() {
  CHomeCAS *list = CasListOfKeys(true);
  if (list == nullptr || CasHistoryCount() <= 0) return false;
  const TCasValue *item = CasHistoryValue(list->selected >= 0 ? list->selected : 0);
  if (item != nullptr && CasHasFloat(item)) return PushOperation(list, "exact", Exact);
  return PushOperation(list, "approx", Approximate);
}

bool CHomeCAS::simplifyClick() {
  CCommandLine *line = TheCommandLine();
  if (Desktop != nullptr && line != nullptr && Desktop->keyTarget == line) {
    wchar_t text[] = L"simplify()";
    TTextEvent e{msgText, text, 0, uint32_t(uint16_t(-1)), 0, 0, 0};
    return line->TextEvent(&e);
  }
  CHomeCAS *list = CasListOfKeys(false);
  return list != nullptr && CasHistoryCount() > 0 && PushOperation(list, "simplify", Simplify);
}

}  // namespace HomeScreen

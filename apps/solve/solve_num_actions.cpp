// The Solve Numeric view's actions: Solve (one equation for the focused field's variable, or the
// checked equations as a system through the CAS), Info on the last single solve, and Show.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "apps/solve/solve_app.h"
#include "apps/solve/solve_num.h"
#include "cas/app_cas.h"
#include "decimal/constants.h"
#include "decimal/strscaff.h"
#include "objects/core/buildins.h"
#include "objects/eval/names.h"
#include "objects/eval/numserv.h"
#include "objects/eval/zqobj.h"
#include "runtime/resfile.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/desktop.h"
#include "ui/windows/message_box.h"

namespace AppNameSpace::Solve::Num {

namespace {

// Message ids picked out by name here. The text of any other solver outcome is looked up at
// kErrorBase plus its Errors code, so those strings have to keep the order of the codes.
constexpr TStringID kBadGuess = 0x1A04, kNoSolution = 0x1A07, kWrongCount = 0x1A08, kZero = 0x1A09, kConstant = 0x1A0A,
                    kErrorBase = 0x3400;

// A missing string becomes an empty one, so callers can append the result to a std::wstring
// without a null test.
const wchar_t *Text(TStringID id) {
  const wchar_t *t = CResourceFile::StringFromID(id, 0);
  return t != nullptr ? t : L"";
}

void Box(const wchar_t *text, const wchar_t *second, const TBitmap *icon) {
  if (Desktop != nullptr) new CMessageBox(Desktop, text, second, icon, nullptr, false, false, 0, 0, nullptr);
}

// The view's dialog when it has the keys.
Cdialog *KeyDialog() {
  // State() is tested before the dialog, so a non-null result also tells the callers that State()
  // is not null; SolveClickCB and InfoClickCB dereference it on that ground alone.
  TSolveNumState *s = State();
  return s != nullptr && s->dialog != nullptr && Desktop != nullptr && Desktop->keyTarget == s->dialog ? s->dialog
                                                                                                       : nullptr;
}

std::wstring Shown(const zqreal &value) {
  TStrung s;
  s.Set(value, LONG_MAX, 0);
  return s.text;
}

// Fails for a name without a variable, a value that evaluates to an error, or one that is not a
// real. The first two leave out as it was.
bool RealOf(const std::wstring &name, zqreal *out) {
  const zqObj variable = zqObj::Variable(name.c_str());
  if (variable.IsDefault()) return false;
  const zqObj value(EvalObject(variable.Get()));
  return !value->IsError() && NumservGetReal(value.Get(), out);
}

// Wraps the object for the length of the call, so a freshly made one can be passed straight in. A
// default or error object is dropped and the variable keeps its old value.
void Store(TZQObj *object, const std::wstring &name) {
  const zqObj held(object);
  if (!held.IsDefault() && !held->IsError()) UserStore(held.Get(), name.c_str());
}

// One checked equation solved for the variable of the focused field, from its value.
void SolveOne(TSolveNumState &s, Cdialog &dialog, TSolveData &d) {
  TZQObj *equation = nullptr;
  // The assignment inside the test matters: a checked group whose formula yields no object leaves
  // equation null and the search moves on, so null after the loop means that no checked group had
  // one.
  for (TFormulaGroup &g : d.symb.group)
    if ((g.flags & FormulaChecked) && (equation = g.formula.Obj()) != nullptr) break;
  const long field = dialog.live->focusIndex;
  const long at = VariableOfField(&dialog, field);
  if (equation == nullptr || at < 0) return CalcWarning();
  const std::wstring &name = s.names[size_t(at)];
  const zqObj variable = zqObj::Variable(name.c_str());
  // The search starts from 0 when the variable holds no real value; the result of RealOf is
  // ignored for that reason.
  zqreal guess = ZQ_0;
  RealOf(name, &guess);
  zqreal value1 = ZQ_0, value2 = ZQ_0;
  const Errors code = ::Solve(equation, variable.Get(), &guess, nullptr, &value1, &value2);
  // The result is recorded before any outcome is sorted out, because InfoClickCB reads it later.
  // solved is an index into names, so Info still names the right variable after the focus has
  // moved.
  s.value1 = value1;
  s.value2 = value2;
  s.outcome = code;
  s.solved = at;
  // The two outcomes excluded here end without a value worth reporting. The flag is set before
  // ResetMenu so that a menu rebuilt there finds it up to date.
  s.infoShown = code != ERZeroFinderBadGuesses && code != ERZeroFinderConstantFunction;
  dialog.ResetMenu();
  // An extremum, a pole or a sign change between two numbers also leaves a value in the field and
  // the variable, although it is not a zero; the box further down tells the user so. Other
  // failures leave both untouched.
  if (code == ERNone || code == ERZeroFinderExtemumFound || code == ERZeroFinderPoleFound ||
      code == ERZeroFinderSolInBetween) {
    dialog.InternalChangeEditFieldValue(field, &value1);
    dialog.flags |= Cwindow::kRepaint;
    Store(TZQObj::NewReal(&value1), name);
  }
  if (code == ERNone) return;
  if (code == ERZeroFinderBadGuesses) return Box(Text(kBadGuess), nullptr, &ErrorBitmap);
  if (code == ERZeroFinderConstantFunction) return Box(Text(kConstant), nullptr, &InformationBitmap);
  Box(Text(TStringID(kErrorBase + code)), nullptr, &InformationBitmap);
}

// A CAS value and its release.
struct CCas {
  TCasValue value = {};
  CCas() = default;
  CCas(const CCas &) = delete;
  CCas &operator=(const CCas &) = delete;
  // Copying is deleted, so a growing vector has to move its elements. Emptying the source keeps
  // the old element's destructor from releasing the value that the new one now holds.
  CCas(CCas &&other) noexcept : value(other.value) { other.value = {}; }
  ~CCas() { CasValueRelease(&value); }
};

// The checked equations as a system in the unknowns marked, from their values.
void SolveSystem(TSolveNumState &s, Cdialog &dialog, TSolveData &d) {
  std::vector<CCas> equations, unknowns;
  for (TFormulaGroup &g : d.symb.group) {
    if (!(g.flags & FormulaChecked) || g.formula.Obj() == nullptr) continue;
    // The slot is added first and filled in place, so an early return releases it along with the
    // rest.
    equations.emplace_back();
    if (CasFromObject(g.formula.Obj(), false, &equations.back().value) != ERNone)
      return Box(Text(kNoSolution), nullptr, &ErrorBitmap);
  }
  std::vector<long> marked;
  for (long i = 0; i < long(s.names.size()) && i < d.numb.markCount; ++i) {
    // Only a mark of exactly 1 makes a variable an unknown; the loop stops at the shorter of the
    // names and the marks.
    if (d.numb.marks[i] != 1) continue;
    const std::wstring &name = s.names[size_t(i)];
    const zqObj id(TZQObj::NewIdnt(name.c_str(), long(name.size())));
    zqreal start;
    zqObj unknown = id;
    // A variable with a real value goes in as an equation giving its start, X=2 for an X that
    // holds 2; otherwise the bare name goes in.
    if (RealOf(name, &start)) {
      const zqObj value(TZQObj::NewReal(&start));
      unknown = zqObj(TZQObj::NewFuncVar(&BuildIns[BuildInsEqual], id.Get(), value.Get()));
    }
    unknowns.emplace_back();
    if (unknown.IsDefault() || CasFromObject(unknown.Get(), false, &unknowns.back().value) != ERNone)
      return Box(Text(kNoSolution), nullptr, &ErrorBitmap);
    // Pushed once per unknown that converted, so marked[k], unknowns[k] and element k of the
    // answer belong to the same variable.
    marked.push_back(i);
  }
  if (unknowns.size() != equations.size()) {
    // Shows how many unknowns are needed. Ten equations give "(10)", five characters with the
    // terminator, which fits the six.
    wchar_t count[6];
    swprintf(count, 6, L"(%u)", unsigned(equations.size()));
    return Box(Text(kWrongCount), count, &ErrorBitmap);
  }
  // Plain copies in the contiguous form the call takes. Ownership stays with the CCas vectors,
  // which have to outlive the call.
  std::vector<TCasValue> eq, un;
  for (const CCas &e : equations) eq.push_back(e.value);
  for (const CCas &u : unknowns) un.push_back(u.value);
  CCas answer;
  // An answer with more or fewer elements than unknowns counts as no solution, since its elements
  // could not be matched to names.
  if (CasSolveSystem(eq.data(), long(eq.size()), un.data(), long(un.size()), &answer.value) != ERNone ||
      CasElementCount(&answer.value) != long(marked.size()))
    return Box(Text(kNoSolution), nullptr, &ErrorBitmap);
  for (size_t k = 0; k < marked.size(); ++k) {
    CCas element;
    if (CasElementAt(&answer.value, long(k), &element.value) != ERNone) continue;
    zqreal r;
    // A result that is not a plain real, such as a symbolic one, is stored as the object it
    // converts to.
    Store(CasRealOf(&element.value, &r) ? TZQObj::NewReal(&r) : CasToObject(&element.value, false),
          s.names[size_t(marked[k])]);
  }
  // The fields show what was stored; the focus stays.
  const long focusKind = dialog.live->focusKind, focusIndex = dialog.live->focusIndex;
  dialog.ResetData(kDlgEvReset);
  dialog.SetCurrentField(focusKind, focusIndex);
  dialog.flags |= Cwindow::kRepaint;
}

}  // namespace

// With nothing checked the count is 0 and SolveOne is the one to give the warning.
bool SolveClickCB(const TMenuItem *, long) {
  Cdialog *dialog = KeyDialog();
  TSolveData *d = TSolveData::Current();
  if (dialog == nullptr || d == nullptr) return true;
  if (CheckedCount() < 2)
    SolveOne(*State(), *dialog, *d);
  else
    SolveSystem(*State(), *dialog, *d);
  return true;
}

// The variable solved (whatever page is shown now), what was found and how the search ended; the
// whole message of an outcome.
bool InfoClickCB(const TMenuItem *, long) {
  TSolveNumState *s = State();
  // solved was recorded by an earlier solve, so it is checked against the present list of names
  // before it is used as an index.
  if (KeyDialog() == nullptr || s->solved < 0 || s->solved >= long(s->names.size())) return true;
  std::wstring text = s->names[size_t(s->solved)];
  // Two bracketing values print as "X : [1,2]", a single value as "X : 1"; the text of the outcome
  // follows on the next line.
  if (s->outcome == ERZeroFinderSolInBetween)
    text += L" : [" + Shown(s->value1) + L"," + Shown(s->value2) + L"]";
  else
    text += L" : " + Shown(s->value1);
  text += L"\n";
  text += Text(s->outcome == ERNone ? kZero : TStringID(kErrorBase + s->outcome));
  Box(text.c_str(), nullptr, &InformationBitmap);
  return true;
}

// The checked equation's text, or the list of the checked equations.
bool ShowClickCB(const TMenuItem *, long) {
  TSolveData *d = TSolveData::Current();
  if (KeyDialog() == nullptr || d == nullptr) return true;
  std::wstring text;
  if (CheckedCount() < 2) {
    // Goes on past a checked group that has no text and stops at the first text found.
    for (long g = 0; g < TFormulaHome::Groups && text.empty(); ++g)
      if (d->symb.group[g].flags & FormulaChecked)
        if (const wchar_t *t = d->symb.FormulaText(g, 0, false)) text = t;
  } else {
    const zqObj list(CheckedEquations());
    if (!list.IsDefault()) {
      // The printed string is copied into text before it is freed; free accepts null, so the
      // failed case needs no branch.
      wchar_t *printed = list->print();
      if (printed != nullptr) text = printed;
      free(printed);
    }
  }
  Box(text.c_str(), nullptr, &InformationBitmap);
  return true;
}

}  // namespace AppNameSpace::Solve::Num

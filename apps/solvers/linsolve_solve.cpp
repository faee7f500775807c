// The Linear Solver's reduction of an augmented system, the texts the dialog shows for its
// outcome, and the store of a unique solution into the home variables.
#include <cstdlib>

#include "apps/solvers/linsolve_app.h"
#include "decimal/packed.h"
#include "decimal/realtext.h"
#include "objects/eval/names.h"
#include "objects/eval/zqobj.h"
#include "runtime/resfile.h"

namespace linsolve {

namespace {

// Letters is indexed by column, and also by unknown in the text and in the store, so n must not
// exceed 3 wherever it is used.
constexpr TStringID InfiniteText = 4116, NoSolutionText = 4117;
constexpr wchar_t NoBreakSpace = 0x00A0;
const wchar_t *const Letters[] = {L"X", L"Y", L"Z"};

// A value that is not finite counts as not zero, so it can never make a row look empty.
bool IsZero(const zqreal &x) { return zqIsFinite(&x) && zqIsZero(&x); }

zqreal Element(const TZQMatrice *m, long r, long c) {
  ZQ_Complex z{};
  m->get(r, c, &z);
  return z.re;
}

std::wstring Number(const zqreal &x, bool fraction) {
  CCalcPrintData print(false);
  if (fraction) print.format |= PrintFraction;
  wchar_t text[DisplayTextCapacity];
  RealToDisplayText(&x, text, DisplayTextCapacity, &print);
  return text;
}

std::wstring String(TStringID id) {
  const wchar_t *text = CResourceFile::StringFromID(id, 0);
  return text != nullptr ? text : L"";
}

}  // namespace

// A unique system reduces to the identity with the answers in column n: rows 1 0 2 and 0 1 3 give
// the values 2 and 3. ERMainyNoSol is not a failure here; it covers both no solution and
// infinitely many, which the scan for a contradictory row tells apart. x+y=1 with x+y=2 leaves a
// row of zero coefficients and a non-zero constant, so the outcome is SolvedNone. With rows set,
// an infinite outcome carries the first n-1 rows, n+1 values each. The reduced matrix is released
// on the way out.
TSolveOutcome SolveAugmented(const TZQMatrice *system, bool rows) {
  TSolveOutcome out;
  const long n = system->rows;
  TZQMatrice *reduced = nullptr;
  const Errors code = MatRREF(system, &reduced, true, true);
  if (code != ERNone && code != ERMainyNoSol) {
    MatOld(reduced);
    out.failure = code;
    return out;
  }
  if (reduced == nullptr) {
    out.failure = ERInsufisantMemory;
    return out;
  }
  if (code == ERNone) {
    out.answer = SolvedUnique;
    for (long i = 0; i < n; ++i) out.values.push_back(Element(reduced, i, n));
  } else {
    out.answer = SolvedInfinite;
    // A row of zero coefficients with a constant that is not zero cannot be met.
    for (long i = n - 1; i >= 0 && out.answer == SolvedInfinite; --i) {
      bool allZero = true;
      for (long c = 0; c < n && allZero; ++c) allZero = IsZero(Element(reduced, i, c));
      if (allZero && !IsZero(Element(reduced, i, n))) out.answer = SolvedNone;
    }
    if (out.answer == SolvedInfinite && rows && n >= 2)
      for (long i = 0; i < n - 1; ++i)
        for (long c = 0; c <= n; ++c) out.values.push_back(Element(reduced, i, c));
  }
  MatOld(reduced);
  return out;
}

// The row 1 2 3 with n = 2 gives " 1*X+ 2*Y= 3". Zero coefficients are skipped, but a zero
// constant is still written once a term stands before it. A row of zeros gives an empty text,
// which SolutionText takes as the end of the equations.
std::wstring EquationText(const zqreal *row, long n) {
  std::wstring text;
  bool first = true;
  for (long c = 0; c <= n; ++c) {
    const bool constant = c == n;
    if (!constant && IsZero(row[c])) continue;
    if (constant && first && IsZero(row[c])) return text;
    if (!first) text += constant ? L'=' : L'+';
    text += L' ';
    text += Number(row[c], false);
    if (!constant) {
      text += L'*';
      text += Letters[c];
    }
    first = false;
  }
  return text;
}

std::wstring SolutionText(const TSolveOutcome &outcome, long n, bool fraction) {
  if (outcome.failure != ERNone) return String(ErrorMessageBaseId + outcome.failure);
  switch (outcome.answer) {
    case SolvedNone:
      return String(NoSolutionText);
    case SolvedInfinite: {
      std::wstring text = String(InfiniteText);
      const size_t width = size_t(n + 1);
      // The size test keeps the loop inside values, so an outcome solved without rows shows the
      // headline alone.
      for (long i = 0; i < n - 1 && (i + 1) * long(width) <= long(outcome.values.size()); ++i) {
        const std::wstring equation = EquationText(&outcome.values[size_t(i) * width], n);
        if (equation.empty()) break;
        text += L'\n';
        text += equation;
      }
      return text;
    }
    case SolvedUnique:
      break;
  }
  // The no-break space ties each value to its letter, so a line break can only fall between the
  // pairs.
  std::wstring text;
  for (long i = 0; i < n && i < long(outcome.values.size()); ++i) {
    if (i > 0) text += L"  ";
    text += Letters[i];
    text += L':';
    text += NoBreakSpace;
    text += Number(outcome.values[size_t(i)], fraction);
  }
  return text;
}

std::wstring SolveAndStore(const TLinearSolver &block) {
  // Any row count other than 3 is treated as 2, giving 6 words to read; 3 gives 12.
  const long n = block.Rows() == 3 ? 3 : 2;
  TZQMatrice *system = MatNew(2, n, n + 1, 1, false);
  if (system == nullptr) return String(ErrorMessageBaseId + ERInsufisantMemory);
  for (long k = 0; k < n * (n + 1); ++k) {
    // A coefficient that is no finite real leaves the system undefined: no solution set is shown.
    zqreal value{};
    fUnpack(block.words[k], &value);
    if (!zqIsFinite(&value)) {
      MatOld(system);
      return std::wstring();
    }
    // The packed word goes in unchanged; the unpacked value serves only the test above.
    system->Words()[k] = block.words[k];
  }
  const TSolveOutcome outcome = SolveAugmented(system, true);
  MatOld(system);
  // The home variables change only for a unique solution; the other outcomes leave X, Y and Z as
  // they were.
  if (outcome.failure == ERNone && outcome.answer == SolvedUnique)
    for (long i = 0; i < n; ++i) {
      const zqObj value(TZQObj::NewReal(&outcome.values[size_t(i)]));
      UserStore(value.Get(), Letters[i]);
    }
  return SolutionText(outcome, n, block.Fraction());
}

}  // namespace linsolve

#include "ui/windows/calc_hooks.h"

TCalcHooks CalcHooks = {.appIndex = -1, .viewType = kViewSymb};

namespace {

// Indexed by the number-separator setting.
const wchar_t* const kArgSeparators[] = {L",", L",", L",", L",", L";", L";", L";", L";", L";", L",", L","};
const wchar_t* const kDecSeparators[] = {L".", L".", L".", L".", L",", L",", L",", L",", L",", L".", L"."};
static_assert(sizeof(kArgSeparators) / sizeof(*kArgSeparators) == 11);
static_assert(sizeof(kDecSeparators) / sizeof(*kDecSeparators) == 11);

long SeparatorIndex(long setting) { return setting >= 0 && setting < 11 ? setting : 0; }

}  // namespace

const wchar_t* ArgSeparator(long setting) { return kArgSeparators[SeparatorIndex(setting)]; }
const wchar_t* CurrentArgSeparator() {
  return (CalcHooks.state & kCalcCasMode) != 0 ? L"," : ArgSeparator(CalcHooks.separator);
}
const wchar_t* DecSeparator(long setting) { return kDecSeparators[SeparatorIndex(setting)]; }

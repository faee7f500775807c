// Printing of strings and units.
#include <cstdlib>

#include "objects/core/buildins.h"
#include "objects/print/print_internal.h"
#include "objects/units/unit.h"

namespace {

// The escape text of a character of a string literal, or null when it is written as it is.
const wchar_t *Escape(wchar_t c) {
  switch (c) {
    case 0:
      return L"\\0";
    case L'\t':
      return L"\\t";
    case L'\n':
      return L"\\n";
    case L'\r':
      return L"\\r";
    case L'"':
      return L"\"\"";
    case L'\\':
      return L"\\\\";
    default:
      return nullptr;
  }
}

// Whether the value of a unit prints in parentheses: a complex number printed as a sum, or an
// operator call (a pair such as (1,X) parses to 1+X*i with no parenthesis node), which the unit
// would otherwise bind to its last operand only; or a name, a call without arguments included
// (X() parses to the name X), which would run together with the unit into one longer name.
bool UnitValueGrouped(const TZQObj *value, const TPrintStruct *out) {
  if (value == nullptr) return false;
  if (value->Kind() == ZQObjComplex) return (out->flags & PrintComplexPairs) == 0;
  if (value->Kind() == ZQObjIdnt) return true;
  if (value->Kind() != ZQObjCall) return false;
  const TZQVarFuncDef *row = value->Function()->row;
  return (row >= BuildIns && row < BuildIns + BuildInsNumberOfOperators) || value->Function()->ArgCount() == 0;
}

}  // namespace

bool PrintString(const TZQObj *obj, TPrintStruct *out) {
  const wchar_t *text = obj->String()->Text();
  if (!out->Add(L'"')) return false;
  for (uint32_t i = 0; i < obj->length; ++i) {
    const wchar_t *escape = Escape(text[i]);
    if (!(escape != nullptr ? out->Add(escape) : out->Add(text[i]))) return false;
  }
  return out->Add(L'"');
}

bool PrintUnit(const TZQObj *obj, TPrintStruct *out) {
  const TZQObj::SUnit *unit = obj->Unit();
  out->printData->format |= PrintFractionParens;
  const TZQObj *value = unit->value;
  const bool parens = UnitValueGrouped(value, out);
  if (parens && !out->Add(L'(')) return false;
  if (!SubPrint(value, out)) return false;
  out->printData->format &= ~uint32_t(PrintFractionParens);
  if ((parens && !out->Add(L')')) || !out->Add(L'_')) return false;
  if (unit->TextLength() > 0) {
    for (long i = 0; i < unit->TextLength(); ++i)
      if (!out->Add(unit->Text()[i])) return false;
    return true;
  }
  const long size = UnitTextSize(unit->Factors(), unit->factorBytes);
  if (size <= 0) return false;
  wchar_t *text = static_cast<wchar_t *>(malloc(size_t(size) * sizeof(wchar_t)));
  if (text == nullptr) return false;
  const bool ok = UnitText(unit->Factors(), unit->factorBytes, text, size) != nullptr && out->Add(text);
  free(text);
  return ok;
}

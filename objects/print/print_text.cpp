// Printing of strings and units.
#include <cstdlib>

#include "objects/print/print_internal.h"
#include "objects/units/unit.h"

namespace {

// The escape text of a character of a string literal, or null when it is written as it is.
const wchar_t *Escape(wchar_t c) {
  switch (c) {
    case 0: return L"\\0";
    case L'\t': return L"\\t";
    case L'\n': return L"\\n";
    case L'\r': return L"\\r";
    case L'"': return L"\"\"";
    case L'\\': return L"\\\\";
    default: return nullptr;
  }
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
  const bool parens = value != nullptr && value->Kind() == ZQObjComplex &&
                      (out->flags & PrintComplexPairs) == 0;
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

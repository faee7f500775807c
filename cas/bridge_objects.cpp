// Object helpers of the CAS bridge's converters.
#include "cas/bridge_objects.h"

#include <tommath.h>

#include <cstdlib>
#include <cwchar>
#include <memory>

#include "decimal/packed.h"
#include "objects/core/buildins.h"
#include "runtime/textconv.h"

namespace zqcas {

// Runs the converter twice: the first call has no buffer and only gives the byte count. The string
// is made one byte longer for the second call, then cut back so that its size holds no terminator.
std::string Utf8(const wchar_t *text, long count) {
  const long bytes = UnicodeToUtf8(text, nullptr, count);
  std::string out(size_t(bytes) + 1, '\0');
  UnicodeToUtf8(text, out.data(), count);
  out.resize(size_t(bytes));
  return out;
}

std::wstring Wide(const char *utf8) {
  std::unique_ptr<wchar_t, decltype(&free)> wide(Utf8ToUnicode(utf8), &free);
  return wide != nullptr ? std::wstring(wide.get()) : std::wstring();
}

const TZQVarFuncDef *RowNamed(const wchar_t *name) {
  for (const TZQVarFuncDef &row : BuildIns)
    if (row.name != nullptr && wcscmp(row.name, name) == 0) return &row;
  return nullptr;
}

TZQObj *NewCall(const TZQVarFuncDef *row, TZQObj *a, TZQObj *b) {
  TZQObj *call = TZQObj::NewFuncVar(row, a, b);
  // The arguments belong to this call from here on, whatever the outcome: a caller that frees a or
  // b after a failure would free them twice.
  if (call == nullptr || call->IsError()) {
    if (a != nullptr) a->Delete();
    if (b != nullptr) b->Delete();
  }
  return call;
}

TZQObj *CallOfName(const wchar_t *name, TZQObj *const *args, long n, uint8_t idBits) {
  TZQObj *id = TZQObj::NewIdnt(name);
  if (id == nullptr || id->IsError()) return id;
  id->type |= idBits;
  TZQObj *call = TZQObj::NewFuncVar(id, args, n);
  // Only the identifier is freed here. Unlike in NewCall, the arguments stay with the caller on
  // failure.
  if (call == nullptr || call->IsError()) id->Delete();
  return call;
}

void DeleteObjects(TZQObj *const *objects, long n) {
  for (long i = 0; i < n; ++i)
    if (objects[i] != nullptr) objects[i]->Delete();
}

Errors fMpzToZQ(const mpz_t n, zqreal *r) {
  // Through the hexadecimal digits into the big integer type the decimal layer reads.
  std::unique_ptr<char, decltype(&free)> hex(mpz_get_str(nullptr, 16, n), &free);
  mp_int big;
  if (hex == nullptr || mp_init(&big) != MP_OKAY) return ERInsufisantMemory;
  // Stands until the digits are read, so a failed read reports lack of memory too, and mp_clear
  // still runs.
  Errors e = ERInsufisantMemory;
  if (mp_read_radix(&big, hex.get(), 16) == MP_OKAY) e = fTomMathToZQ(&big, r);
  mp_clear(&big);
  return e;
}

}  // namespace zqcas

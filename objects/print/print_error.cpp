// The text of an error object: its message and its message lines with their parameters.
//
// A message line is a record {u32 size; u32 template id (low 24 bits the id, top byte the
// language); values, each a kind byte and its data; a zero byte; padding}.
#include <cstdlib>
#include <cwchar>

#include "objects/persist/image.h"
#include "objects/print/print_internal.h"
#include "runtime/resfile.h"

namespace {

constexpr TStringID ErrorMessageBase = 0x3400;
constexpr uint32_t DiscardLines = 0x80;
constexpr long RecordHeaderBytes = 8;
const wchar_t *const BadParam = L"Bad Param";

uint32_t ReadU32(const unsigned char *p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// A copy of a resource text (lookups may evict the cached block of another text), or null.
wchar_t *CopyString(TStringID id, long language) {
  const wchar_t *text = CResourceFile::StringFromID(id, language);
  if (text == nullptr) return nullptr;
  const size_t n = wcslen(text) + 1;
  wchar_t *copy = static_cast<wchar_t *>(malloc(n * sizeof(wchar_t)));
  if (copy != nullptr) wmemcpy(copy, text, n);
  return copy;
}

bool AddInteger(int32_t value, TPrintStruct *out) {
  wchar_t digits[16];
  long i = 15;
  digits[i] = 0;
  uint32_t magnitude = value < 0 ? 0u - uint32_t(value) : uint32_t(value);
  do {
    digits[--i] = wchar_t(L'0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) digits[--i] = L'-';
  return out->Add(digits + i);
}

bool AddResourceString(TStringID id, TPrintStruct *out) {
  wchar_t *text = CopyString(id, 0);
  if (text == nullptr) return out->Add(BadParam);
  const bool ok = out->Add(text);
  free(text);
  return ok;
}

// The message of an error code; nothing when no resource file has it.
bool AddMessage(TStringID id, TPrintStruct *out) {
  wchar_t *text = CopyString(id, 0);
  const bool ok = out->Add(text);
  free(text);
  return ok;
}

bool AddObject(const unsigned char *p, long remaining, TPrintStruct *out) {
  TZQObj *obj = NewFromMem2(remaining, p);
  if (obj == nullptr || obj->IsError()) return out->Add(BadParam);
  wchar_t *text = obj->print();
  obj->Delete();
  if (text == nullptr) return false;
  const bool ok = out->Add(text);
  free(text);
  return ok;
}

// The bytes of the value at p (its kind byte included), or 0 when it cannot be measured.
long ValueBytes(const unsigned char *p, const unsigned char *end) {
  const long room = long(end - p);
  switch (p[0]) {
    case ZQErrParamInt:
    case ZQErrParamValue:
      return room >= 5 ? 5 : 0;
    case ZQErrParamText:
      for (long i = 1; i + 1 < room; i += 2)
        if (p[i] == 0 && p[i + 1] == 0) return i + 2;
      return 0;
    case ZQErrParamObject: {
      long remaining = room - 1;
      const unsigned char *q = p + 1;
      TZQObj *obj = NewFromMem2(remaining, q);
      if (obj == nullptr || obj->IsError()) return 0;
      obj->Delete();
      return long(q - p);
    }
    default:
      return 0;
  }
}

// Prints parameter n (1-based) of the line whose values run from values to end.
bool AddParameter(const unsigned char *values, const unsigned char *end, long n, TPrintStruct *out) {
  const unsigned char *p = values;
  for (long i = 1; i < n; ++i) {
    if (p >= end || *p == 0) return out->Add(BadParam);
    const long bytes = ValueBytes(p, end);
    if (bytes == 0) return out->Add(BadParam);
    p += bytes;
  }
  if (p >= end || *p == 0) return out->Add(BadParam);
  switch (*p) {
    case ZQErrParamInt:
      return p + 5 <= end ? AddInteger(int32_t(ReadU32(p + 1)), out) : out->Add(BadParam);
    case ZQErrParamValue:
      return p + 5 <= end ? AddResourceString(ReadU32(p + 1), out) : out->Add(BadParam);
    case ZQErrParamObject:
      return AddObject(p + 1, long(end - p - 1), out);
    case ZQErrParamText: {
      const long bytes = ValueBytes(p, end);
      if (bytes == 0) return out->Add(BadParam);
      for (long i = 1; i + 2 < bytes; i += 2)
        if (!out->Add(wchar_t(p[i] | p[i + 1] << 8))) return false;
      return true;
    }
    default:
      return out->Add(BadParam);
  }
}

// Fills the template of one line into the output.
bool AddLine(const unsigned char *record, long size, TPrintStruct *out) {
  const uint32_t id = ReadU32(record + 4);
  wchar_t *text = CopyString(id & 0xFFFFFF, long(id >> 24));
  if (text == nullptr) return true;
  const bool ok = PrintTemplate(text, record + RecordHeaderBytes, record + size, out);
  free(text);
  return ok;
}

}  // namespace

bool PrintTemplate(const wchar_t *text, const unsigned char *values, const unsigned char *end, TPrintStruct *out) {
  bool ok = true;
  for (const wchar_t *t = text; ok && *t != 0; ++t) {
    if (*t != L'%') {
      ok = out->Add(*t);
    } else if (t[1] == L'%') {
      ok = out->Add(L'%');
      ++t;
    } else if (t[1] >= L'0' && t[1] <= L'9') {
      long n = t[1] - L'0';
      ++t;
      if (t[1] >= L'0' && t[1] <= L'9') n = n * 10 + (*++t - L'0');
      ok = n == 0 ? out->Add(BadParam) : AddParameter(values, end, n, out);
    } else {
      ok = out->Add(L'%');
    }
  }
  return ok;
}

wchar_t *ErrorToString(const TZQObj *error, const wchar_t *prefix) {
  if (error == nullptr || error->Kind() != ZQObjError) return nullptr;
  const TZQObj::SError *e = error->Error();
  const uint32_t header = error->length >> 24;
  const long lines = (header & DiscardLines) != 0 ? 0 : long(header);
  TPrintStruct out;
  bool ok = out.Grow();
  if (ok && !(e->Code() == ERNone && lines > 0)) ok = AddMessage(ErrorMessageBase + e->Code(), &out);
  const unsigned char *record = e->Records();
  for (long i = 0; ok && i < lines; ++i) {
    const long size = long(ReadU32(record));
    if (size < RecordHeaderBytes) break;
    ok = out.Add(prefix) && AddLine(record, size, &out);
    record += size;
  }
  if (out.Length() == 0) {
    free(out.begin);
    return nullptr;
  }
  return out.begin;
}

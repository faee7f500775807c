// Reading memory images: calls.
//
// A call of a built-in row is stored by the row's name and found again by name, so images keep
// working when the row table changes its order. The argument count byte allows 255 arguments;
// they are gathered in a buffer of that count, and the row's own limits are applied when the call
// is built.
#include <cstdlib>
#include <cwchar>

#include "objects/core/buildins.h"
#include "objects/persist/image_internal.h"
#include "runtime/wstring_convert.h"

namespace {

// The head's size and whether a callee image follows it (else a row name).
struct TCallHead {
  long bytes;
  bool hasCallee;
};

// False when the head does not fit.
bool ReadHead(long remaining, const unsigned char *p, long argc, TCallHead *head) {
  const unsigned marker = ImageU16(p);
  if (marker == ImageMarkerCurrent) {
    if (remaining < 5) return false;
    *head = {5, p[4] != 0};
    return true;
  }
  if (remaining < 8) return false;
  // The earlier layouts: a 12-byte head, the earliest with 4 further bytes an argument.
  const long bytes = marker == ImageMarkerWide ? 12 : 12 + 4 * argc;
  *head = {bytes, ImageU32(p + 4) != 0};
  return remaining >= bytes;
}

// The row named by the terminated 16-bit name at p; an empty name means no row. False when the
// name is malformed, too long or unknown.
bool ReadRow(long &remaining, const unsigned char *&p, const TZQVarFuncDef **row) {
  const long units = ImageTerminatedUnits(p, remaining);
  if (units < 1 || units - 1 > ImageMaxRowName) return false;
  wchar_t name[ImageMaxRowName + 1];
  zqwchartowchar_t(name, p, units);
  name[units - 1] = 0;
  p += 2 * units;
  remaining -= 2 * units;
  if (units == 1) {
    *row = nullptr;
    return true;
  }
  // All three segments: named rows, keywords and hidden rows.
  *row = FindBuildInAll(name, 2);
  return *row != nullptr;
}

// Rows that share a name (the operator and the function form of OR, AND and XOR) differ in the
// argument counts they take: of the rows with the name found first, the first that takes argc.
const TZQVarFuncDef *RowTaking(const TZQVarFuncDef *row, long argc) {
  for (const TZQVarFuncDef *r = row; r < BuildIns + BuildInsCount; ++r)
    if (argc >= r->minArgs && argc <= r->maxArgs && wcscmp(r->name, row->name) == 0) return r;
  return row;
}

// Reads the arguments into args, last first; null when all were read, else the failure (the
// arguments read are freed).
TZQObj *ReadArgs(long &remaining, const unsigned char *&p, TImageLevel level, TZQObj **args, long argc) {
  for (long read = 0; read < argc; ++read) {
    TZQObj *arg = ImageRead(remaining, p, level.Child());
    if (ImageStops(arg)) {
      for (long i = 0; i < read; ++i) args[argc - 1 - i]->Delete();
      return arg == nullptr ? ImageInvalid() : arg;
    }
    args[argc - 1 - read] = arg;
  }
  return nullptr;
}

}  // namespace

TZQObj *ImageReadCall(long &remaining, const unsigned char *&p, TImageLevel level) {
  const uint8_t type = p[2];
  const long argc = p[3];
  TCallHead head;
  if (!ReadHead(remaining, p, argc, &head)) return ImageInvalid();
  p += head.bytes;
  remaining -= head.bytes;

  TZQObj *callee = nullptr;
  const TZQVarFuncDef *row = nullptr;
  if (head.hasCallee) {
    callee = ImageRead(remaining, p, level.Child());
    if (ImageStops(callee) && callee != nullptr && callee->IsError()) return callee;
    if (callee == nullptr || callee->Kind() != ZQObjIdnt) {
      if (callee != nullptr) callee->Delete();
      return ImageInvalid();
    }
  } else if (!ReadRow(remaining, p, &row)) {
    return ImageInvalid();
  } else if (row != nullptr) {
    row = RowTaking(row, argc);
  }

  TZQObj **args = static_cast<TZQObj **>(malloc(sizeof(TZQObj *) * size_t(argc > 0 ? argc : 1)));
  if (args == nullptr) {
    if (callee != nullptr) callee->Delete();
    return ZQStaticError(ERInsufisantMemory);
  }
  TZQObj *result = ReadArgs(remaining, p, level, args, argc);
  if (result == nullptr) {
    result = row != nullptr ? TZQObj::NewFuncVar(row, args, argc) : TZQObj::NewFuncVar(callee, args, argc);
    // The argument evaluation mark is kept. A store mark is not: the image holds no value slot,
    // and the mark would make the call claim one beyond its allocation.
    if (!result->IsError()) result->type = uint8_t((result->type & ~0xE0) | (type & 0xC0));
    for (long i = 0; i < argc; ++i) args[i]->Delete();
  }
  free(args);
  if (callee != nullptr) callee->Delete();
  return result;
}

// Reading memory images: calls.
//
// A call of a built-in row is stored by the row's name and found again by name, so images keep
// working when the row table changes its order. The argument count byte allows 255 arguments;
// they are gathered in a buffer of that count, and the row's own limits are applied when the call
// is built.
#include <cstdlib>
#include <cwchar>
#include <vector>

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

// A call being read: its head, its callee or row, and its arguments (stored last first).
struct TPendingCall {
  uint8_t type;
  long argc;
  const TZQVarFuncDef *row;
  TZQObj *callee;
  TZQObj **args;

  void Free(long fromArg) {
    for (long i = fromArg; i < argc; ++i) args[i]->Delete();
    free(args);
    if (callee != nullptr) callee->Delete();
  }
};

// Reads args[to - 1] down to args[from]; null when all were read, else the failure (the
// arguments read are freed).
TZQObj *ReadArgs(long &remaining, const unsigned char *&p, TImageLevel level, TZQObj **args, long from, long to) {
  for (long i = to - 1; i >= from; --i) {
    TZQObj *arg = ImageRead(remaining, p, level.Child());
    if (ImageStops(arg)) {
      for (long j = i + 1; j < to; ++j) args[j]->Delete();
      return arg == nullptr ? ImageInvalid() : arg;
    }
    args[i] = arg;
  }
  return nullptr;
}

// Reads a call's head, its callee or row, and every argument but the first, which the image
// holds last; null when that worked, else the failure (nothing kept).
TZQObj *ReadCallStart(long &remaining, const unsigned char *&p, TImageLevel level, TPendingCall *call) {
  *call = {p[2], p[3], nullptr, nullptr, nullptr};
  TCallHead head;
  if (!ReadHead(remaining, p, call->argc, &head)) return ImageInvalid();
  p += head.bytes;
  remaining -= head.bytes;
  if (head.hasCallee) {
    TZQObj *callee = ImageRead(remaining, p, level.Child());
    if (ImageStops(callee) && callee != nullptr && callee->IsError()) return callee;
    if (callee == nullptr || callee->Kind() != ZQObjIdnt) {
      if (callee != nullptr) callee->Delete();
      return ImageInvalid();
    }
    call->callee = callee;
  } else if (!ReadRow(remaining, p, &call->row)) {
    return ImageInvalid();
  } else if (call->row != nullptr) {
    call->row = RowTaking(call->row, call->argc);
  }
  call->args = static_cast<TZQObj **>(malloc(sizeof(TZQObj *) * size_t(call->argc > 0 ? call->argc : 1)));
  TZQObj *failure = call->args == nullptr ? ZQStaticError(ERInsufisantMemory)
                                          : ReadArgs(remaining, p, level, call->args, 1, call->argc);
  if (failure != nullptr) {
    call->argc = 0;
    call->Free(0);
  }
  return failure;
}

// The call of the pending record, whose arguments are all read; the record is used up.
TZQObj *BuildCall(TPendingCall &call) {
  TZQObj *result = call.row != nullptr ? TZQObj::NewFuncVar(call.row, call.args, call.argc)
                                       : TZQObj::NewFuncVar(call.callee, call.args, call.argc);
  // The argument evaluation mark is kept. A store mark is not: the image holds no value slot,
  // and the mark would make the call claim one beyond its allocation.
  if (!result->IsError()) result->type = uint8_t((result->type & ~0xE0) | (call.type & 0xC0));
  call.Free(0);
  return result;
}

// Whether the image at p is a call.
bool CallFollows(long remaining, const unsigned char *p) {
  return remaining >= 4 && ImageU32(p) != 0xFFFFFFFF && (p[2] & ZQObjKindMask) == ZQObjCall;
}

}  // namespace

// A long sum or product nests once per operand down its first argument, which the image holds
// last: those calls are read in a loop, so that neither the stack nor the depth limit grows with
// the length of the chain.
TZQObj *ImageReadCall(long &remaining, const unsigned char *&p, TImageLevel level) {
  std::vector<TPendingCall> chain;
  TZQObj *result = nullptr;
  for (;;) {
    TPendingCall call;
    result = ReadCallStart(remaining, p, level, &call);
    if (result != nullptr) break;
    if (call.argc > 0 && CallFollows(remaining, p)) {
      chain.push_back(call);
      continue;
    }
    result = ReadArgs(remaining, p, level, call.args, 0, call.argc > 0 ? 1 : 0);
    if (result != nullptr) {
      call.Free(1);
      break;
    }
    result = BuildCall(call);
    break;
  }
  while (!chain.empty()) {
    TPendingCall call = chain.back();
    chain.pop_back();
    if (ImageStops(result)) {
      call.Free(1);
      continue;
    }
    call.args[0] = result;
    result = BuildCall(call);
  }
  return result;
}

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

// A call being read: its head, its callee or row, and its arguments, which the image stores last
// first: args[next] is the one to read next, those above it are read.
struct TPendingCall {
  uint8_t type;
  long argc;
  long next;
  const TZQVarFuncDef *row;
  TZQObj *callee;
  TZQObj **args;

  // Frees what was read and the record's buffer.
  void Free() {
    for (long i = next + 1; i < argc; ++i) args[i]->Delete();
    free(args);
    if (callee != nullptr) callee->Delete();
  }
};

// Reads a call's head and its callee or row, and makes room for its arguments; null when that
// worked, else the failure (nothing kept).
TZQObj *ReadCallStart(long &remaining, const unsigned char *&p, TImageLevel level, TPendingCall *call) {
  *call = {p[2], p[3], p[3] - 1, nullptr, nullptr, nullptr};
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
  if (call->args != nullptr) return nullptr;
  call->Free();
  return ZQStaticError(ERInsufisantMemory);
}

// The call of the pending record, whose arguments are all read; the record is used up.
TZQObj *BuildCall(TPendingCall &call) {
  TZQObj *result = call.row != nullptr ? TZQObj::NewFuncVar(call.row, call.args, call.argc)
                                       : TZQObj::NewFuncVar(call.callee, call.args, call.argc);
  // The argument evaluation mark is kept. A store mark is not: the image holds no value slot,
  // and the mark would make the call claim one beyond its allocation.
  if (!result->IsError()) result->type = uint8_t((result->type & ~0xE0) | (call.type & 0xC0));
  call.next = -1;
  call.Free();
  return result;
}

// Whether the image at p is a call.
bool CallFollows(long remaining, const unsigned char *p) {
  return remaining >= 4 && ImageU32(p) != 0xFFFFFFFF && (p[2] & ZQObjKindMask) == ZQObjCall;
}

}  // namespace

// Calls nest once per level in any argument: a long sum down its first, a power tower or a
// product written in parentheses down its last. The calls being read wait on a list of their own
// instead of the stack, so that neither the stack nor the depth limit grows with the nesting of
// calls in calls; the other kinds inside them are read as children one level down.
TZQObj *ImageReadCall(long &remaining, const unsigned char *&p, TImageLevel level) {
  std::vector<TPendingCall> open(1);
  TZQObj *result = ReadCallStart(remaining, p, level, &open.back());
  if (result != nullptr) return result;
  TZQObj *built = nullptr;  // the innermost call finished, for the argument its caller waits on
  while (!open.empty()) {
    TPendingCall &call = open.back();
    if (built != nullptr) {
      call.args[call.next--] = built;
      built = nullptr;
    }
    if (call.next < 0) {
      built = BuildCall(call);
      open.pop_back();
      if (ImageStops(built)) break;
      continue;
    }
    if (CallFollows(remaining, p)) {
      if (long(open.size()) >= ImageMaxCallNesting) {
        built = ZQStaticError(ERInsufisantMemory);
        break;
      }
      TPendingCall inner;
      built = ReadCallStart(remaining, p, level, &inner);
      if (built != nullptr) break;
      open.push_back(inner);
      continue;
    }
    TZQObj *arg = ImageRead(remaining, p, level.Child());
    if (ImageStops(arg)) {
      built = arg == nullptr ? ImageInvalid() : arg;
      break;
    }
    call.args[call.next--] = arg;
  }
  // A failure leaves the calls still open: what they read goes.
  for (TPendingCall &call : open) call.Free();
  return built;
}

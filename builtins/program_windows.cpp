// The table of live program windows, their tokens, and the calls of program functions that the
// windows make.
#include "builtins/program_windows.h"

#include <cwchar>

#include "builtins/prog_internal.h"
#include "objects/eval/eval.h"
#include "objects/eval/names.h"
#include "runtime/platform_crc.h"

namespace {

struct TUserWindowRow {
  uint64_t serial;  // of the opening; 0 while the row is free
  TUserWindowOwner owner;
};
TUserWindowRow Rows[kMostUserWindows];
uint64_t LastSerial = 0;

// A handle is the serial number above the row number.
constexpr int kRowBits = 8;
static_assert(kMostUserWindows <= (1 << kRowBits), "a handle's row number has 8 bits");

TUserWindowRow *RowOf(TUserWindowHandle handle) {
  const uint64_t row = handle & ((1u << kRowBits) - 1), serial = handle >> kRowBits;
  if (row >= uint64_t(kMostUserWindows) || serial == 0 || Rows[row].serial != serial) return nullptr;
  return &Rows[row];
}

// The token: "WINDOW", its terminator, the evaluation marker, the handle's low and high halves,
// and the CRC-32 of the 40 bytes before it.
constexpr wchar_t kTokenName[] = L"WINDOW";
constexpr long kNameChars = 7;  // with the terminator
constexpr long kMarkerAt = 7, kLowAt = 8, kHighAt = 9, kCrcAt = 10, kTokenChars = 11;
static_assert(sizeof(wchar_t) == 4, "a token character holds 32 bits");
static_assert(sizeof(kTokenName) / sizeof(wchar_t) == kNameChars, "the name and its terminator");

uint32_t TokenCrc(const wchar_t *chars) {
  return Crc32RegisterUpdate(reinterpret_cast<const unsigned char *>(chars), kCrcAt * sizeof(wchar_t), 0);
}

}  // namespace

TUserWindowHandle UserWindowOpen(const TUserWindowOwner &owner) {
  for (long i = 0; i < kMostUserWindows; ++i) {
    if (Rows[i].serial != 0) continue;
    Rows[i] = {++LastSerial, owner};
    return (Rows[i].serial << kRowBits) | uint64_t(i);
  }
  return kNoUserWindow;
}

void UserWindowClose(TUserWindowHandle handle) {
  if (TUserWindowRow *row = RowOf(handle)) *row = {};
}

const TUserWindowOwner *UserWindowFind(TUserWindowHandle handle) {
  const TUserWindowRow *row = RowOf(handle);
  return row != nullptr ? &row->owner : nullptr;
}

TZQObj *UserWindowToken(TUserWindowHandle handle) {
  if (RowOf(handle) == nullptr) return TZQObj::NewError(ERInvalidInput);
  TZQObj *token = TZQObj::NewString(kTokenChars);
  if (token->IsError()) return token;
  wchar_t *c = token->String()->Text();
  wmemcpy(c, kTokenName, kNameChars);
  c[kMarkerAt] = wchar_t(EvalEnvironmentMarker);
  c[kLowAt] = wchar_t(uint32_t(handle));
  c[kHighAt] = wchar_t(uint32_t(handle >> 32));
  c[kCrcAt] = wchar_t(TokenCrc(c));
  return token;
}

Errors UserWindowFromToken(const TZQObj *token, TUserWindowHandle *handle) {
  *handle = kNoUserWindow;
  if (token == nullptr || token->Kind() != ZQObjString || long(token->String()->length) != kTokenChars)
    return ERInvalidInput;
  const wchar_t *c = token->String()->Text();
  if (wmemcmp(c, kTokenName, kNameChars) != 0 || uint32_t(c[kMarkerAt]) != EvalEnvironmentMarker ||
      uint32_t(c[kCrcAt]) != TokenCrc(c))
    return ERInvalidInput;
  const TUserWindowHandle named = uint64_t(uint32_t(c[kLowAt])) | uint64_t(uint32_t(c[kHighAt])) << 32;
  if (RowOf(named) == nullptr) return ERInvalidInput;
  *handle = named;
  return ERNone;
}

bool CallUserWindowHandler(const TZQObj *window, const wchar_t *function, const TZQObj *data) {
  TUserWindowHandle handle;
  if (function == nullptr || UserWindowFromToken(window, &handle) != ERNone) return false;
  const TUserWindowOwner owner = *UserWindowFind(handle);
  TEvaluationEnvironment *env = owner.env;
  if (env == nullptr || env->top == nullptr) return false;
  const TZQVarFuncDef *row = nullptr;
  if (!FindInCurrentProgram(env, function, &row, false)) return false;
  TZQObj *args[2] = {const_cast<TZQObj *>(window), const_cast<TZQObj *>(data)};
  TZQObj *call = TZQObj::NewFuncVar(row, args, data != nullptr ? 2 : 1);
  call->IncRef();
  bool handled = false, stopped = false;
  if (!call->IsError()) {
    TZQObj *result = EvalOnPausedFrames(env, call);
    long long value = 0;
    handled = result->GetInteger(&value, false) && value != 0;
    stopped = ProgIsStop(result);
    result->IncRef();
    TZQObj::Release(result);
  }
  TZQObj::Release(call);
  VarFuncDefFree(row);
  // KILL or the ON key in the function ends the program. The window hears it only while it is
  // open (the calculator stopping may have closed it meanwhile).
  if ((stopped || env->top == nullptr) && UserWindowFind(handle) != nullptr && owner.programEnded != nullptr)
    owner.programEnded(owner.window);
  return handled;
}

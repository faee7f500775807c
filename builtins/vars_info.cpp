// The information commands RGB, TYPE, SERIAL, VERSION and MEMORY.
#include <cstdlib>

#include "builtins/vars_internal.h"
#include "decimal/convert.h"
#include "runtime/memstat.h"
#include "runtime/platform_hooks.h"
#include "runtime/resfile.h"

namespace {

constexpr long ColorWordBits = 32;
constexpr long MemoryWordBits = 64;
constexpr long NegativeMemoryWordBits = -63;
// The help item whose text VERSION shows.
constexpr THelpID VersionHelpItem = 2;
constexpr const wchar_t *BuildDateString = L"20171115";
constexpr int SvnRev = 13011;
constexpr const wchar_t *SoftwareVersion = L"1.4.9";

// Any error object from NewString is turned into ERInsufisantMemory, so callers get either a
// string or that one error.
TZQObj *Text(const wchar_t *text) {
  TZQObj *s = TZQObj::NewString(text, -1);
  return s->IsError() ? TZQObj::NewError(ERInsufisantMemory) : s;
}

TZQObj *SerialText() {
  // Sized in characters by the byte size of the serial field, so a terminated serial fits together
  // with its closing zero.
  wchar_t text[sizeof TCalcServices::serial];
  long i = 0;
  // Widens the serial one char at a time; without a calculator the loop ends at once and the
  // result is an empty string.
  for (const char *c = CalcState != nullptr ? CalcState->services.serial : ""; *c != 0; ++c) text[i++] = wchar_t(*c);
  text[i] = 0;
  return Text(text);
}

TZQObj *HelpText(THelpID id) {
  // The pointers start as null because free accepts null, so any that GetHelp leaves unset can
  // still be released below.
  wchar_t *text = nullptr, *title = nullptr, *examples = nullptr;
  long exampleCount = 0;
  CResourceFile::GetHelp(id, text, title, exampleCount, examples, 0);
  // The string object has to be built before the buffer it reads from is freed; a null text gives
  // an empty string.
  TZQObj *s = Text(text != nullptr ? text : L"");
  free(text);
  free(title);
  free(examples);
  return s;
}

TZQObj *MemoryFigure(uint64_t value) {
  // A figure with its top bit set, 2^63 or more, reads as negative here and takes the other word
  // size.
  const bool negative = int64_t(value) < 0;
  return TZQObj::NewInt(int64_t(value), negative ? NegativeMemoryWordBits : MemoryWordBits, ZQBaseDefault);
}

}  // namespace

// a x 2^24 + r x 2^16 + g x 2^8 + b as a 32-bit hexadecimal integer; each part 0-255.
TZQObj *CallRGB(const TZQVarFuncDef *, const TZQObj **args, long n) {
  uint64_t color = 0;
  for (long i = 0; i < 4; ++i) {
    long long part = 0;
    // Only arguments that were passed are read; a missing one leaves its part at 0.
    if (i < n && (!args[i]->GetInteger(&part, true) || part < 0 || part > 255)) {
      return TZQObj::NewError(ERInvalidInput);
    }
    // Parts 0, 1 and 2 shift by 16, 8 and 0, and the optional fourth by 24: 255, 128, 0 gives
    // FF8000h, and a fourth part of 1 gives 1FF8000h.
    const int shift = i == 3 ? 24 : 16 - 8 * int(i);
    color |= uint64_t(part) << shift;
  }
  return TZQObj::NewInt(int64_t(color), ColorWordBits, ZQBaseHex);
}

// The kind as a real; a CAS value adds its engine type code divided by 100.
TZQObj *CallTYPE(const TZQVarFuncDef *, const TZQObj **args, long) {
  const TZQObj *x = args[0];
  if (x->Kind() != ZQObjGen) return TZQObj::NewReal(int(x->Kind()));
  zqreal code, hundred, fraction, type;
  // Only the low byte of the word counts; a code of 8 adds 0.08 to the value of ZQObjGen.
  fi32ToZQ(int32_t(x->Gen()->Gen()->word & 0xFF), &code);
  fidiv(&code, fi32ToZQ(100, &hundred), &fraction);
  fiadd(fi32ToZQ(ZQObjGen, &type), &fraction, &type);
  return TZQObj::NewReal(&type);
}

TZQObj *CallSERIAL(const TZQVarFuncDef *, const TZQObj **, long) { return SerialText(); }

TZQObj *CallVERSION(const TZQVarFuncDef *, const TZQObj **args, long n) {
  if (n == 0) return HelpText(VersionHelpItem);
  long long k;
  if (!args[0]->GetInteger(&k)) return TZQObj::NewError(ERInvalidInput);
  wchar_t buffer[kOperatingSysStringSize];
  switch (k) {
    case 0:
      return Text(BuildDateString);
    case 1:
      return TZQObj::NewReal(SvnRev);
    case 2:
      GetHardwareString(buffer);
      return Text(buffer);
    case 3:
      return Text(SoftwareVersion);
    case 4:
      return SerialText();
    case 5:
      return Text(GetOperatingSysString(buffer));
    default:
      return TZQObj::NewError(ERInvalidInput);
  }
}

// 1 the free memory, 2 the free storage; without argument both in a list.
TZQObj *CallMEMORY(const TZQVarFuncDef *, const TZQObj **args, long n) {
  if (n == 0) {
    TZQObj *memory = MemoryFigure(GetFreeMemory());
    TZQObj *storage = MemoryFigure(GetFreeStorage());
    // Both figures exist by now, so when either one failed both are deleted and no list is built
    // around an error object.
    if (memory->IsError() || storage->IsError()) {
      memory->Delete();
      storage->Delete();
      return TZQObj::NewError(ERInsufisantMemory);
    }
    return TZQObj::NewList(memory, storage);
  }
  long long k;
  if (!args[0]->GetInteger(&k) || (k != 1 && k != 2)) return TZQObj::NewError(ERInvalidInput);
  return MemoryFigure(k == 1 ? GetFreeMemory() : GetFreeStorage());
}

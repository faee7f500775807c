// What the sources of the CAS bridge share: the engine's headers, the calculator's engine
// context, and the converters between calculator objects and engine values. Only the bridge's own
// sources include this header; everything else sees cas/cas.h.
#pragma once

#include <string>

#include "decfloat/decfloat.h"
#include "cas/value/casvalue.h"
#include "cas/value/giac_include.h"
#include "cas/value/parse.h"
#include <giac/identificateur.h>
#include <giac/prog.h>
#include <giac/symbolic.h>
#include <giac/unary.h>
#include <giac/usual.h>
#include <giac/vecteur.h>
#include "objects/core/object.h"

namespace zqcas {

// The calculator's engine context: made on first use and kept, so that values, programs and
// settings of the CAS live as long as the calculator.
giac::context *CalculatorContext();
// Refuses the engine's commands that reach outside the calculator; run once, before the first
// evaluation (the calculator's context does it when it is made).
void DenyHostCommands();
// The print settings of a context, kept in its globals record (which the scopes of a running CAS
// program share with it): for the calculator's context those of the print context in force
// (cas/cas.h); the process-wide record for null or a context without globals.
TCasPrintSettings &PrintSettingsOf(const giac::context *ctx);
// The calculator's print settings of the print context in force.
TCasPrintSettings &CalculatorPrintSettings();

}  // namespace zqcas

// The same settings one by one, by the names the engine's decimal float code gives them.
namespace giac {
int &bcd_decpoint(const context *ctx);
int &bcd_mantissa(const context *ctx);
int &bcd_flags(const context *ctx);
bool &bcd_printdouble(const context *ctx);
}  // namespace giac

namespace zqcas {

// The engine's error value carrying a message, as its protected evaluation returns it.
inline giac::gen ErrorValue(const std::string &message) {
  giac::gen e = giac::string2gen(message, false);
  e.subtype = -1;
  return e;
}
// Whether a value is such an error value.
inline bool IsErrorValue(const giac::gen &g) { return g.type == giac::_STRNG && g.subtype == -1; }
// Whether a value is a number held as one value: an integer, double, big integer, long real,
// complex number or fraction (and the engine's types numbered among them).
inline bool IsNumberValue(const giac::gen &g) { return g.type <= giac::_POLY || g.type == giac::_FRAC; }

inline giac::gen &AsGen(TCasValue *v) { return *reinterpret_cast<giac::gen *>(v); }
inline const giac::gen &AsGen(const TCasValue *v) { return *reinterpret_cast<const giac::gen *>(v); }

// ---- Names ------------------------------------------------------------------------------------

// Whether the name is a built-in command of the engine (out: the command) or one of its named
// integer constants (out: the integer with the constant's subtype); out is unchanged otherwise.
bool CasIsBuildInFunction(const char *name, giac::gen &out);
// strcmp of a zero-terminated key and the name that a lexer table row starts with.
int LexerTableCompare(const void *key, const void *row);

// ---- Text -------------------------------------------------------------------------------------

// The UTF-8 text of a value: geometric objects as the commands that build them, values larger
// than the display limit as "Done", everything else as the engine prints it.
std::string GenToString2(const giac::gen &g, const giac::context *ctx);
// The calculator text of a value, malloc'd (null for an empty text). decimalDoubles prints doubles
// as decimal floats; separatorMode 0-10 overrides the separator mode for the call, -1 keeps it.
wchar_t *GenToString(const giac::gen &g, const giac::context *ctx, bool decimalDoubles, long separatorMode);

// ---- Objects to values ------------------------------------------------------------------------

class CObjConverterTogen {
 public:
  CObjConverterTogen(bool equality, const giac::context *ctx) : equality_(equality), ctx_(ctx) {}
  // Converts one object into out; false when the object or a part of it has no CAS form.
  bool ZQObjToGen(giac::gen &out, const TZQObj *obj);
  giac::gen RealToGen(const zqreal *x) const;
  giac::gen PackedComplexToGen(uint64_t re, uint64_t im) const;

 private:
  bool CallToGen(giac::gen &out, const TZQObj *call);
  bool UnitToGen(giac::gen &out, const TZQObj *unit);
  bool ChainedComparison(giac::gen &out, const TZQObj *call, bool *handled);

  bool equality_;
  const giac::context *ctx_;
};

// The value of an object; false (out the integer 0) when it has no CAS form.
bool ZQObjTogen(const TZQObj *obj, bool equality, giac::gen &out);

// ---- Values to objects ------------------------------------------------------------------------

// Result codes of the conversion to objects.
enum : int {
  ConvertDone = 0,
  ConvertNoMemory = 1,
  ConvertImpossible = 2,
  ConvertPartsKept = 3,
};
// Mode flags.
enum : long {
  ConvertTopLevel = 1,
  ConvertRealRequired = 2,
};

class CObjConverterToTZQObj {
 public:
  CObjConverterToTZQObj(const giac::context *ctx, bool keepCas) : ctx_(ctx), keepCas_(keepCas) {}
  int GenToZQObj(TZQObj *&out, const giac::gen &g, long mode);
  int ConvertArgs(TZQObj **&out, const giac::gen &v);
  int GetComplex(TZQObj *&re, TZQObj *&im, const giac::gen &g, long mode);
  int GenUnitToZQObj(TZQObj *&out, const giac::gen &v);
  // Appends the factors of a unit expression at pos; the new position or -1.
  int TransformUnit(const giac::gen &g, signed char *factors, int pos);

 private:
  int Convert(TZQObj *&out, const giac::gen &g, long mode, bool &kept);
  int VectorToZQObj(TZQObj *&out, const giac::gen &g, long mode, bool &kept);
  int IdentifierToZQObj(TZQObj *&out, const giac::gen &g);
  // The symbolic value of an engine function applied to its argument.
  int SymbolicToZQObj(TZQObj *&out, const giac::gen &g, long mode, bool &kept);
  int GeneralPath(TZQObj *&out, const giac::gen &g, std::wstring name, giac::gen args, bool argList, bool &kept);
  int Geometry(TZQObj *&out, const giac::gen &g, long mode, bool &kept, bool *handled);
  int PointOf(TZQObj *&out, const giac::gen &v, bool test3d, const giac::gen &whole, long mode, bool &kept);
  // A value kept whole: a CAS object with keepCas, its printed text otherwise.
  int Kept(TZQObj *&out, const giac::gen &g, bool &kept);

  const giac::context *ctx_;
  bool keepCas_;
  std::wstring qualifier_;
};

// The object of a value, or null when it cannot be converted; code (when not null) receives the
// result code.
TZQObj *genToZQObj(const giac::gen &g, const giac::context *ctx, bool keepCas, int *code = nullptr);

// ---- Decimal approximation --------------------------------------------------------------------

// The bridge's own decimal approximation. The engine's library exports functions of the same
// names and arguments in its own namespace, for a float type that this engine does not compute
// with: call these qualified (zqcas::evalf2bcd), so that lookup through the argument's namespace
// cannot find the engine's.

// The value with its numbers approximated as 12-digit decimals; symbolic parts that cannot be
// approximated stay symbolic.
giac::gen evalf2bcd_nock(const giac::gen &g, int level, const giac::context *ctx);
// evalf2bcd_nock, then chk_inf_nan of the result.
giac::gen evalf2bcd(const giac::gen &g, int level, const giac::context *ctx);
// A not-a-number approximate number becomes the engine error "Undefined", an infinite one
// "Infinity error"; any other value comes back as it is.
giac::gen chk_inf_nan(const giac::gen &g);

}  // namespace zqcas

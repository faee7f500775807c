// The calculator object: the reference-counted value type of the firmware.
//
// Every object is one malloc block: an 8-byte header (16-bit reference count, type byte, count
// byte, 32-bit length word) followed by a payload that depends on the kind in the low nibble of
// the type byte. Objects whose type byte has the heap bit (0x10) are counted and freed; objects
// without it are shared read-only constants that every increment, decrement and release skips.
//
// Objects are born with count 0. A holder (a container, a variable, an evaluation frame) takes one
// reference and releases it later; an object with count 0 that nobody holds is freed with Delete.
// A held object is changed in place only when its count is exactly 1, otherwise it is copied first.
// Failures are returned as error objects (kind 5), normally the shared static of the code.
#pragma once

#include <cstddef>
#include <cstdint>

#include "decimal/complex.h"
#include "decimal/matrix.h"
#include "decimal/packed.h"
#include "decimal/zqreal.h"
#include "objects/core/cas_word.h"

struct TZQVarFuncDef;
struct TProgramParserInput;
struct TEvaluationEnvironment;
class CCalcPrintData;

// A complex number as two CAS float words, real part first.
struct ZQ_Complex_g {
  giac_bcdfloat re;
  giac_bcdfloat im;
};

// Id of a localized string: block times 512 plus index.
using TStringID = uint32_t;

// Kinds: the low nibble of the type byte.
enum TZQObjKind : uint8_t {
  ZQObjReal = 0,
  ZQObjInt = 1,
  ZQObjString = 2,
  ZQObjComplex = 3,
  ZQObjMatrix = 4,
  ZQObjError = 5,
  ZQObjList = 6,
  ZQObjIdnt = 7,
  ZQObjCall = 8,
  ZQObjUnit = 9,
  ZQObjBlock = 10,
  ZQObjUserFunction = 11,
  ZQObjListMap = 12,       // evaluator only, never heap-owned
  ZQObjContinuation = 13,  // evaluator only, never stored
  ZQObjGen = 14,           // a CAS value
};

// Type-byte bits.
enum : uint8_t {
  ZQObjKindMask = 0x0F,
  ZQObjHeap = 0x10,
  // Real, complex and matrix: shown in degrees-minutes-seconds form.
  ZQObjDMS = 0x20,
  // Complex: polar display.
  ZQObjPolar = 0x40,
  // Matrix: complex elements (the same bit as MatTypeComplexBit).
  ZQObjComplexMatrix = 0x80,
  // Call: one further slot after the arguments holds the value to store.
  ZQObjStoreCall = 0x20,
  // Call: the evaluator does not evaluate the arguments.
  ZQObjNoArgEval = 0x40,
  // Identifier: the name may stay undefined.
  ZQObjMayBeUndefined = 0x20,
  // Statement block: one further slot after the statements holds a malloc'd buffer it owns.
  ZQObjOwnedBuffer = 0x20,
  // User function: the quoted text after the parameter list follows the parameter names.
  ZQObjExtraText = 0x80,
};

// Integer display base codes (type-byte bits 5-7 of an integer).
enum : uint8_t {
  ZQBaseDefault = 0,
  ZQBaseBinary = 1,
  ZQBaseOctal = 2,
  ZQBaseDecimal = 3,
  ZQBaseHex = 4,
};

// Limits.
inline constexpr long ZQObjMaxListLength = 10000;
inline constexpr long ZQObjMaxStringLength = 65535;
inline constexpr long ZQObjMaxIdntLength = 65;
inline constexpr long ZQObjMaxArgs = 255;
inline constexpr long ZQObjMaxErrorRecords = 127;

// Value kinds of an error parameter record.
enum : uint8_t {
  ZQErrParamInt = 1,     // a 32-bit integer
  ZQErrParamObject = 2,  // the memory image of an object
  ZQErrParamValue = 3,   // another 32-bit value
  ZQErrParamText = 4,    // a text as 16-bit characters with a 16-bit zero
};

// One value appended to the last parameter record of an error object.
struct CAddobject {
  uint8_t kind;                // ZQErrParamInt .. ZQErrParamText
  uint32_t value;              // kinds 1 and 3
  const wchar_t *text;         // kind 4; null reads as empty
  const unsigned char *image;  // kind 2: the object's memory image, already made
  long imageBytes;             // kind 2: its size

  static CAddobject Int(int32_t v) { return {ZQErrParamInt, uint32_t(v), nullptr, nullptr, 0}; }
  static CAddobject Value(uint32_t v) { return {ZQErrParamValue, v, nullptr, nullptr, 0}; }
  static CAddobject Text(const wchar_t *t) { return {ZQErrParamText, 0, t, nullptr, 0}; }
  static CAddobject Image(const unsigned char *bytes, long n) { return {ZQErrParamObject, 0, nullptr, bytes, n}; }
};

struct TZQObj {
  mutable int16_t refCount;
  uint8_t type;
  uint8_t count;
  uint32_t length;

  // ---- Header ---------------------------------------------------------------------------------

  uint8_t Kind() const { return type & ZQObjKindMask; }
  bool IsHeap() const { return (type & ZQObjHeap) != 0; }
  bool IsError() const { return Kind() == ZQObjError; }
  // Takes one reference (heap objects only).
  void IncRef() const {
    if (IsHeap()) ++refCount;
  }
  // Drops one reference without freeing: for a temporary protected by IncRef.
  void DecRef() const {
    if (IsHeap()) --refCount;
  }
  // Drops one reference and frees the object when that was the last one. Null is ignored.
  static void Release(const TZQObj *obj);
  // Frees a heap object whose count is 0, releasing one reference on every child first. Null,
  // statics and held objects are left alone.
  void Delete() const;
  // Deep copy into fresh heap objects (count 0); ERInvalidInput for kinds above 11.
  static TZQObj *New(const TZQObj *obj);
  // Bytes of the object's own allocation (header, payload and child pointers).
  size_t ByteSize() const;

  // ---- Kinds ----------------------------------------------------------------------------------

  struct SReal;
  struct SInt;
  struct SString;
  struct SComplex;
  struct SError;
  struct SList;
  struct SIdnt;
  struct SFunction;
  struct SUnit;
  struct SUserFunction;
  struct SListMap;
  struct SContinuation;
  struct SGen;

  SReal *Real() { return reinterpret_cast<SReal *>(this); }
  const SReal *Real() const { return reinterpret_cast<const SReal *>(this); }
  SInt *Int() { return reinterpret_cast<SInt *>(this); }
  const SInt *Int() const { return reinterpret_cast<const SInt *>(this); }
  SString *String() { return reinterpret_cast<SString *>(this); }
  const SString *String() const { return reinterpret_cast<const SString *>(this); }
  SComplex *Complex() { return reinterpret_cast<SComplex *>(this); }
  const SComplex *Complex() const { return reinterpret_cast<const SComplex *>(this); }
  TZQMatrice *Matrix() { return reinterpret_cast<TZQMatrice *>(this); }
  const TZQMatrice *Matrix() const { return reinterpret_cast<const TZQMatrice *>(this); }
  SError *Error() { return reinterpret_cast<SError *>(this); }
  const SError *Error() const { return reinterpret_cast<const SError *>(this); }
  // Lists and statement blocks.
  SList *List() { return reinterpret_cast<SList *>(this); }
  const SList *List() const { return reinterpret_cast<const SList *>(this); }
  SIdnt *Idnt() { return reinterpret_cast<SIdnt *>(this); }
  const SIdnt *Idnt() const { return reinterpret_cast<const SIdnt *>(this); }
  SFunction *Function() { return reinterpret_cast<SFunction *>(this); }
  const SFunction *Function() const { return reinterpret_cast<const SFunction *>(this); }
  SUnit *Unit() { return reinterpret_cast<SUnit *>(this); }
  const SUnit *Unit() const { return reinterpret_cast<const SUnit *>(this); }
  SUserFunction *UserFunction() { return reinterpret_cast<SUserFunction *>(this); }
  const SUserFunction *UserFunction() const { return reinterpret_cast<const SUserFunction *>(this); }
  SGen *Gen() { return reinterpret_cast<SGen *>(this); }
  const SGen *Gen() const { return reinterpret_cast<const SGen *>(this); }

  // ---- Constructors (object_real.cpp, object_int.cpp, ...) -------------------------------------
  // Each returns a new object with count 0, a shared static, or an error object.

  // flags bit 1: degrees-minutes-seconds mark (always allocates). Not-a-number gives ERUndefinedResult.
  // Without forceHeap the values -9..9 come from the shared statics.
  static TZQObj *NewReal(const zqreal *value, unsigned char flags = 0, bool forceHeap = false);
  static TZQObj *NewReal(int value, bool forceHeap = false);
  static TZQObj *NewReal(unsigned int value, bool forceHeap = false);
  static TZQObj *NewReal(long value, bool forceHeap = false);
  static TZQObj *NewReal(long long value, bool forceHeap = false);
  static TZQObj *NewReal(unsigned long value, bool forceHeap = false);
  static TZQObj *NewReal(unsigned long long value, bool forceHeap = false);
  static TZQObj *NewReal(double value);
  // Codes above 1 give the error object of the code; 0 and 1 the real.
  static TZQObj *NewReal(Errors code, const zqreal *value);
  // Rounds to user precision first.
  static TZQObj *NewRealL(const zqreal *value, bool forceHeap = false);
  // The shared static object NewReal gives for the value without a display flag, or null when
  // NewReal would allocate.
  static TZQObj *SmallReal(const zqreal *value);
  static TZQObj *NewRealP(unsigned long long packed);

  // bits 0: 64 for a non-negative value, -63 for a negative one; negative sizes are signed words.
  static TZQObj *NewInt(long long value, long bits, long base);

  // Both parts rounded to user precision; type 0x13.
  static TZQObj *NewComplex(const zqreal *re, const zqreal *im);
  static TZQObj *NewComplex(unsigned long long packedRe, unsigned long long packedIm);
  // Two CAS float words.
  static TZQObj *NewComplex(const ZQ_Complex_g *value);
  // flags bit 1: degrees-minutes-seconds mark; bit 2: polar display.
  static TZQObj *NewComplex(const ZQ_Complex *value, unsigned char flags);

  // Null text means length 0; length -1 measures the text (decoded characters with unescape).
  static TZQObj *NewString(const wchar_t *text, long length, bool unescape = false);
  // a followed by b; more than 65535 characters gives ERInsufisantMemory.
  static TZQObj *NewString(const wchar_t *a, const wchar_t *b);
  static TZQObj *NewString();
  // A string of that length with a terminator; the caller writes the characters.
  static TZQObj *NewString(long length);

  // Lists of 0-4 elements; one reference taken on each.
  static TZQObj *NewList();
  static TZQObj *NewList(TZQObj *a);
  static TZQObj *NewList(TZQObj *a, TZQObj *b);
  static TZQObj *NewList(TZQObj *a, TZQObj *b, TZQObj *c);
  static TZQObj *NewList(TZQObj *a, TZQObj *b, TZQObj *c, TZQObj *d);
  // n elements, each the static ZQ_0; negative counts as 0; above 10000 gives ERInsufisantMemory.
  static TZQObj *NewList(long n);
  // count slots, the first min(count, copied) from items (all when copied < 0), references taken;
  // the rest hold the static ZQ_0 until the caller fills them (overwriting a static needs no
  // release).
  static TZQObj *NewList(TZQObj *const *items, long count, long copied);

  // separator 0: the full stop, the decimal mark of the standard number format. length -1: up to
  // the terminator, at most 65 characters. Qualifier and name keep at most 255 characters each.
  static TZQObj *NewIdnt(const wchar_t *text, long length = -1, wchar_t separator = 0);

  // n < 0: ~n arguments and one further slot for the value to store (filled by the caller).
  // The argument count must lie within the row's limits (ERBadArguementCount).
  static TZQObj *NewFuncVar(const TZQVarFuncDef *row, TZQObj *const *args, long n);
  static TZQObj *NewFuncVar(const TZQVarFuncDef *row, TZQObj *a = nullptr, TZQObj *b = nullptr);
  // A call of the built-in row of that name; null when no row has the name.
  static TZQObj *NewFuncVar(const wchar_t *name, TZQObj *a, TZQObj *b);
  // A call of a user-defined name: no row, one reference on the callee.
  static TZQObj *NewFuncVar(const TZQObj *callee, TZQObj *const *args, long n);

  // factors: 3 bytes a factor (signed prefix code, unit index, signed power). Consumes value.
  static TZQObj *NewUnit(const wchar_t *text, long textLength, const signed char *factors, long factorBytes,
                         TZQObj *value);

  // idents[0] the name, idents[1..p] the parameters, idents[p + 1] the body; the identifiers are
  // released. extra may be null.
  static TZQObj *NewUserFunction(TZQObj **idents, long p, const wchar_t *extra);
  // From n + 1 consecutive zero-terminated names; those whose bit is set in mask are parameters.
  static TZQObj *NewUserFunction(const wchar_t *name, long n, const wchar_t *names, unsigned mask, TZQObj *body);
  // From the UTF-16 strings of a memory image (a surrogate pair is one character): name, p
  // parameters, and the extra text when flags has ZQObjExtraText.
  static TZQObj *NewUserFunction(const unsigned char *strings16, long byteLength, long p, unsigned flags, TZQObj *body);

  // A vector of n packed reals (n 0: a 1 x 1 zero) / of n zeros.
  static TZQObj *NewVector(const unsigned long long *packed, long n);
  static TZQObj *NewVector(long n);
  // A matrix of rows x cols (cols -1: a vector of n elements) from n element objects, filled row
  // by row, missing elements zero; complex when an element is. Items that are not numbers are
  // evaluated now and must give a real, an integer or a complex (else 24), except with defer,
  // where an item depending on names or variables makes the result the deferred call
  // ListToMat(EVALLIST({0 vector or 1 matrix, rows, cols, items...})). More items than the shape
  // holds give 24. The items are consumed.
  static TZQObj *NewMatrix(TZQObj **items, long n, long rows, long cols, bool defer);
  // Adopts a matrix: kind 4, count 0; a zero-size matrix becomes a 1 x 1 zero; null gives 38.
  static TZQObj *FromMatrix(TZQMatrice *m);

  // The static error object of the code; code 66 a fresh heap object.
  static TZQObj *NewError(Errors code);
  // A fresh heap error object of code 0 with one parameter record naming the message.
  static TZQObj *NewError(TStringID message);

  // A CAS value object holding one more reference on the value.
  static TZQObj *NewGen(const TCasValue *value);

  // ---- Parsing text (parse_entry.cpp) ---------------------------------------------------------

  // Parses text into a new tree, never null: the error object of the code on failure (24 for a
  // null or empty text). end may be null; otherwise it is set to null, and on failure to where
  // parsing stopped; the value (const wchar_t **)-1 asks for tolerant parsing, which keeps
  // unparsable operands as raw-text strings. The grammar: rpn, else a program file when program
  // is given, else one expression with single, else a statement sequence.
  static TZQObj *Parse(const wchar_t *text, const wchar_t **end, TProgramParserInput *program,
                       long (*nameCallback)(const wchar_t *, long, TEvaluationEnvironment *),
                       TEvaluationEnvironment *env, bool rpn, bool single);
  // Parse without the single-expression option, except that a list literal (an EVALLIST call) is
  // evaluated, so that editors and dialog fields receive a plain list.
  static TZQObj *ParseO(const wchar_t *text, const wchar_t **end, TProgramParserInput *program,
                        long (*nameCallback)(const wchar_t *, long, TEvaluationEnvironment *),
                        TEvaluationEnvironment *env, bool rpn);

  // The object's text as a new string (free): settings null means the current modes (print.h).
  // Null when memory runs out or the object nests deeper than PrintMaxNesting.
  wchar_t *print(const CCalcPrintData *settings = nullptr, bool bareCas = false) const;

  // ---- Numbers out of objects (object_get.cpp) ------------------------------------------------

  // Real, integer or complex with zero imaginary part, packed; else the packed not-a-number.
  bool GetReal(unsigned long long *packed) const;
  bool GetDouble(double &out) const;
  // Real, integer (signed 64-bit) or complex; null out only tests the kind.
  bool GetComplex(ZQ_Complex *out) const;
  bool IsAnInteger(bool anyReal = false) const;
  bool GetInteger(int *out, bool anyReal = false) const;
  bool GetInteger(unsigned long long *out, bool anyReal = false) const;
  bool GetInteger(long long *out, bool anyReal = false) const;
  bool GetInteger(long *out, bool anyReal = false) const;
  bool GetInteger(unsigned long *out, bool anyReal = false) const;

  // Replaces the real matrix object in *slot by a complex copy (one reference held); 38 when no
  // memory.
  static Errors MatrixToComplex(TZQMatrice **slot);

  // ---- Arithmetic through the operator rows (object_arith.cpp) --------------------------------

  static TZQObj *add(const TZQObj *a, const TZQObj *b);
  static TZQObj *sub(const TZQObj *a, const TZQObj *b);
  static TZQObj *mul(const TZQObj *a, const TZQObj *b);
  static TZQObj *div(const TZQObj *a, const TZQObj *b);
  static TZQObj *pow(const TZQObj *a, const TZQObj *b);

  // ---- Tree operations (treeops*.cpp) ---------------------------------------------------------

  // 0 equal, -1 different, 47 not comparable. Two nulls are equal, one null differs.
  static int CompareObjects(const TZQObj *a, const TZQObj *b);
  // Whether the tree refers to the variable given as a zero-argument call.
  static bool DependsOnVariable(const TZQObj *tree, const TZQObj *var);
  // Whether an object equal to what occurs in the tree; elementwise with a list: any element.
  static bool FindObjIn(const TZQObj *tree, const TZQObj *what, bool elementwise = false);
  // The tree with every occurrence of what replaced by with (shared where nothing changes).
  static TZQObj *PointerReplace(TZQObj *tree, const TZQObj *what, TZQObj *with, bool elementwise = false);
  // Replaces, in place, every occurrence of the very object target by a fresh copy.
  static TZQObj *PointerRenew(TZQObj *tree, TZQObj *target);

  // Walk callback: op 0 visit, 1 enter, -1 leave; a non-zero answer stops the walk.
  using WalkCB = long (*)(int op, const TZQObj *obj, long depth, void *context, long index, const TZQObj *parent);
  // Depth-first walk; a null child answers -1, kinds 12, 13 and 15 answer -2. Containers are
  // entered (op 1), their children walked (a call's callee with index -1, then its arguments;
  // elements; a unit's value or a function's body with index 0), and left (op -1) even when a
  // child stopped the walk.
  long DoForAllSubObjects(WalkCB callback, void *context, long depth = 0, long index = 0,
                          const TZQObj *parent = nullptr) const;
  // Whether some object of the tree occurs among its own descendants.
  bool IsSelfRecursive() const;
};
static_assert(sizeof(TZQObj) == 8, "the object header is 8 bytes");

// Kind 0: the object is a zqreal.
struct TZQObj::SReal : TZQObj {
  uint64_t mant;  // the exponent is the header's length word

  zqreal *Value() { return reinterpret_cast<zqreal *>(this); }
  const zqreal *Value() const { return reinterpret_cast<const zqreal *>(this); }
  // Writes a computed value into the object: the sign, exponent, digits and display bits of the
  // value, keeping the object's reference count, kind and heap bit (a zqreal uses 0x10 as its
  // normalised mark, an object as its heap bit).
  void SetValue(const zqreal *value);
};

// Kind 1: count byte = signed word size, type bits 5-7 = base code.
struct TZQObj::SInt : TZQObj {
  uint64_t word;

  int Bits() const { return int8_t(count); }
  int Base() const { return type >> 5; }
  // The value as a real: the word read as signed when the size is signed and the value negative,
  // else as unsigned. Returns out.
  zqreal *Value(zqreal *out) const;
};

// Kind 2: length characters and a zero.
struct TZQObj::SString : TZQObj {
  wchar_t *Text() { return reinterpret_cast<wchar_t *>(this + 1); }
  const wchar_t *Text() const { return reinterpret_cast<const wchar_t *>(this + 1); }
};

// Kind 3: the object is a ZQ_Complex.
struct TZQObj::SComplex : TZQObj {
  uint64_t mant;  // the real part's exponent is the header's length word
  zqreal im;

  ZQ_Complex *Value() { return reinterpret_cast<ZQ_Complex *>(this); }
  const ZQ_Complex *Value() const { return reinterpret_cast<const ZQ_Complex *>(this); }
  // As SReal::SetValue for both parts.
  void SetValue(const ZQ_Complex *value);
};

// Kind 5: count byte = code; length bits 24-30 = number of parameter records, bit 31 set when their
// lines are discarded from the message.
struct TZQObj::SError : TZQObj {
  static constexpr uint32_t LinesDiscarded = 0x80000000u;
  Errors Code() const { return Errors(count); }
  long RecordCount() const { return long((length & ~LinesDiscarded) >> 24); }
  unsigned char *Records() { return reinterpret_cast<unsigned char *>(this + 1); }
  const unsigned char *Records() const { return reinterpret_cast<const unsigned char *>(this + 1); }
  // Bytes of all records.
  long RecordBytes() const;
  // Appends a record naming a message (a static error is first copied to the heap); at most 127.
  // Returns the possibly moved object (or the unchanged one when no memory).
  static TZQObj *add(TZQObj *error, TStringID message);
  // Appends a value to the last record; an error without records is returned unchanged.
  static TZQObj *add(TZQObj *error, const CAddobject &value);
};

// Kinds 6 and 10: length element pointers (a block with ZQObjOwnedBuffer has one more slot).
struct TZQObj::SList : TZQObj {
  TZQObj **Items() { return reinterpret_cast<TZQObj **>(this + 1); }
  TZQObj *const *Items() const { return reinterpret_cast<TZQObj *const *>(this + 1); }
  TZQObj *Item(long i) const { return Items()[i]; }
  long Length() const { return long(length); }

  // A new list: end 0 appends pos elements, otherwise inserts end - pos elements at pos (0-based).
  TZQObj *Grow(long pos, long end) const;
  // A new list: end 0 drops the last pos elements, otherwise removes pos..end-1.
  TZQObj *Reduce(long pos, long end) const;
  // The last error element, or the list itself when it holds none. When an error is returned the
  // list is freed if nobody holds it; the error stays alive for the caller.
  TZQObj *ToError();
  // Stores obj into slot index (releasing the old element). When obj is the list, contains it or
  // already occurs in it, a deep copy is stored instead and obj is freed if nobody holds it, so
  // that no object ever contains itself.
  void setVerify(long index, TZQObj *obj);
};

// Kind 7: count byte = qualifier length q; byte 4 = name length n.
struct TZQObj::SIdnt : TZQObj {
  long QualifierLength() const { return count; }
  long NameLength() const { return long(length & 0xFF); }
  const wchar_t *Qualifier() const { return reinterpret_cast<const wchar_t *>(this + 1); }
  const wchar_t *Name() const { return Qualifier() + QualifierLength() + 1; }
};

// Kind 8: count byte = argument count.
struct TZQObj::SFunction : TZQObj {
  TZQObj *callee;
  const TZQVarFuncDef *row;

  long ArgCount() const { return count; }
  TZQObj **Args() { return reinterpret_cast<TZQObj **>(this + 1); }
  TZQObj *const *Args() const { return reinterpret_cast<TZQObj *const *>(this + 1); }
  TZQObj *Arg(long i) const { return Args()[i]; }
  bool IsStore() const { return (type & ZQObjStoreCall) != 0; }
  // The value slot of a store call.
  TZQObj *&StoreValue() { return Args()[ArgCount()]; }
};

// Kind 9: count byte = text length.
struct TZQObj::SUnit : TZQObj {
  TZQObj *value;
  uint8_t factorBytes;
  uint8_t reserved[7];

  wchar_t *Text() { return reinterpret_cast<wchar_t *>(this + 1); }
  const wchar_t *Text() const { return reinterpret_cast<const wchar_t *>(this + 1); }
  long TextLength() const { return count; }
  signed char *Factors() { return reinterpret_cast<signed char *>(Text() + count + 1); }
  const signed char *Factors() const { return reinterpret_cast<const signed char *>(Text() + count + 1); }
  // The unit's signature, and in out (when not null) the factor that takes one of it to SI base
  // units (see UnitBaseMultiplier).
  unsigned long long GetUBaseMultiplier(zqreal *out) const;
  // The size of one `other` measured in this unit (see UnitMultiplierToUnit).
  Errors GetMultiplierToUnit(const SUnit *other, zqreal *out) const;
  // This value against other's: -2 when smaller, -1 when equal, 0 when greater (or unordered);
  // otherwise a positive error code (see CompareUnits).
  long Compare(const SUnit *other) const;
};

// Kind 11: count byte = parameter count.
struct TZQObj::SUserFunction : TZQObj {
  TZQObj *body;

  long ParamCount() const { return count; }
  bool HasExtra() const { return (type & ZQObjExtraText) != 0; }
  // The function name; the parameter names and the extra text follow, each zero-terminated.
  const wchar_t *Strings() const { return reinterpret_cast<const wchar_t *>(this + 1); }
  // Name (0), parameters (1..p), extra text (p + 1).
  const wchar_t *String(long i) const;
  // Bytes of all strings.
  long StringBytes() const;
};

// Kind 12 (evaluator only).
struct TZQObj::SListMap : TZQObj {
  TZQObj *call;
  int64_t next;
  int64_t size;
  TZQObj *result;
};

// Kind 13 (evaluator only).
struct TZQObj::SContinuation : TZQObj {
  TZQObj *next;
};

// Kind 14.
struct TZQObj::SGen : TZQObj {
  TCasValue value;

  TCasValue *Gen() { return &value; }
  const TCasValue *Gen() const { return &value; }
  // Replaces the value, keeping the engine's reference counts right.
  void SetGen(const TCasValue *gen);
};

static_assert(sizeof(TZQObj::SReal) == sizeof(zqreal), "a real object is a zqreal");
static_assert(sizeof(TZQObj::SComplex) == sizeof(ZQ_Complex), "a complex object is a ZQ_Complex");
static_assert(sizeof(TZQObj::SFunction) == 24, "call arguments start at byte 24");
static_assert(sizeof(TZQObj::SUnit) == 24, "the unit text starts at byte 24");
static_assert(sizeof(TZQObj::SUserFunction) == 16, "user function strings start at byte 16");
static_assert(sizeof(TZQObj::SListMap) == 40, "a list mapping is 40 bytes");
static_assert(sizeof(TZQObj::SGen) == 16, "a CAS value object is 16 bytes");

// Reads one character of a string literal at pos with the language's escape rules and advances
// pos past it; false (pos unchanged) where the text ends: at a character below 9, a malformed
// escape or an unknown one.
bool ReadEscapedChar(const wchar_t *&pos, wchar_t *out);

// The value as a binary double: not-a-number, the infinities and zero map to their binary
// counterparts, magnitudes beyond the double range to the infinities or zero.
double ZQRealToDouble(const zqreal *value);

// ---- Shared statics (object_statics.cpp)
// ----------------------------------------------------------

// One static error object per code 0..68.
extern const TZQObj ZQErrors[ErrorsCount];
// ZQ_N10 .. ZQ_10 as static real objects; entry 10 + d is the value d.
extern const zqreal *const ZQSmallReals[21];
// Static objects of the named constants (their 16 bytes are static real objects).
TZQObj *ZQStaticReal(const zqreal *constant);
// The static error object of a code (no allocation, also for 66).
TZQObj *ZQStaticError(Errors code);
// The static ZQ_0, default element of new lists.
TZQObj *ZQObjZero();

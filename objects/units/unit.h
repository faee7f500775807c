// Units: the unit table, the SI prefixes, dimension signatures, factors to SI base units and the
// text of a unit.
//
// A unit value is a value times a product of unit factors. A factor is 3 bytes: the prefix code
// (0..19, or -1 / 0xFF for none), the row index in UnitDefs and the power as a signed byte.
//
// A dimension signature packs eight signed exponents into a 64-bit word, byte 0 first: metre,
// second, kilogram, kelvin, ampere, candela, radian, mole. It is valid while every exponent stays
// within -127..127; UnitSignatureInvalid (-1) marks a unit that cannot be reduced to base units.
#pragma once

#include <cstdint>

#include "decimal/zqreal.h"
#include "objects/core/object.h"

// ---- The unit table (unit_table.cpp) ------------------------------------------------------------

enum : uint8_t {
  // The name is an expression of other units (in parentheses) or a prefix and a unit: the row is
  // listed in the units menu but never matched by name.
  UnitFlagCompound = 0x01,
  // A coherent SI unit, a candidate when a unit is rewritten with the fewest named SI units.
  UnitFlagCoherent = 0x02,
};

// Indices of the base quantities in a signature and in TUnitDef::dims.
enum : int {
  UnitDimLength = 0,
  UnitDimTime = 1,
  UnitDimMass = 2,
  UnitDimTemperature = 3,
  UnitDimCurrent = 4,
  UnitDimLuminosity = 5,
  UnitDimAngle = 6,
  UnitDimAmount = 7,
  UnitDimCount = 8,
};

struct TUnitDef {
  const wchar_t *name;  // the symbol as typed; empty in the terminator
  uint8_t unitFlags;    // UnitFlagCompound, UnitFlagCoherent
  uint8_t category;     // menu category 0..17; 0xFF in the terminator
  uint8_t reserved1[6];
  int8_t dims[UnitDimCount];  // the signature of one unit
  zqreal multiplier;          // one unit in SI base units
  TStringID nameId;           // the long name
  TStringID categoryId;       // the category's name
  uint8_t reserved2[8];
};
static_assert(sizeof(TUnitDef) == 56, "a unit row is 56 bytes");

// Rows of UnitDefs before the terminator.
inline constexpr long UnitDefsCount = 168;
// The 168 rows, grouped by category, and a terminator with an empty name and category 0xFF.
extern const TUnitDef UnitDefs[];

// ---- Prefixes (unit_prefix.cpp) -----------------------------------------------------------------

inline constexpr long UnitModifiersCount = 20;
inline constexpr signed char UnitNoPrefix = -1;
// The prefix characters in code order, then a zero: Y Z E P T G M k h D d c m µ n p f a z y.
extern const wchar_t UnitModifiers[UnitModifiersCount + 1];
// The string ids of the prefix names, in code order.
extern const TStringID UnitModifiersSID[UnitModifiersCount];
// The decimal exponent of each prefix code.
extern const signed char UnitModifierToMultiplier[UnitModifiersCount];

// The prefix code of the character at *text (U+00B5 and U+03BC both give micro, 13), advancing
// *text by one; -1 and *text unchanged for any other character.
long FindUnitModifier(const wchar_t **text);

// ---- Names (unit_find.cpp) ----------------------------------------------------------------------

// Reads the longest run of letters A-Z and a-z, the digit 2, U+00B0 and U+00C5 at *text and looks
// for a row that is not compound whose name is the whole run. On a match advances *text past the
// run and returns the row index; otherwise -1 and *text unchanged.
long FindUnit(const wchar_t **text);

// n when word has exactly n characters and text begins with them; 0 otherwise and for null.
long stringsStartsBy(const wchar_t *text, const wchar_t *word, long n);

// ---- Signatures and factors to base units (unit_signature.cpp) ----------------------------------

inline constexpr unsigned long long UnitSignatureInvalid = ~0ULL;

// Adds or subtracts the eight exponent bytes one by one, each byte wrapping by itself.
unsigned long long UnitSignatureAdd(unsigned long long a, unsigned long long b);
unsigned long long UnitSignatureSub(unsigned long long a, unsigned long long b);

// The signature of a factor list (length in bytes, 3 a factor), and in out (when not null) the
// factor that takes one of the unit to SI base units. An empty list gives 0 and 1.
// UnitSignatureInvalid when an exponent leaves -127..127 or a factor names no prefix or row of the
// tables.
unsigned long long UnitBaseMultiplier(const signed char *factors, long length, zqreal *out);

// The size of one unit of `other` measured in units of `unit`: out = base factor of `other` /
// base factor of `unit`, returning the code of the division; a value in `unit` divided by out is
// the value in `other`. EROverflow when either signature cannot be formed, ERInconsistentUnits when
// they differ.
Errors UnitMultiplierToUnit(const signed char *unit, long unitLength, const signed char *other, long otherLength,
                            zqreal *out);

// ---- Text (unit_text.cpp) -----------------------------------------------------------------------

// Writes the text of a factor list, such as "(m/s²)", and returns the address of its terminator;
// null when capacity (characters, terminator included) is too small or a factor names no prefix or
// row of the tables.
wchar_t *UnitText(const signed char *factors, long length, wchar_t *out, long capacity);
// The characters UnitText writes, terminator included; 0 when a factor names no prefix or row.
long UnitTextSize(const signed char *factors, long length);

struct TZQObj;
// Whether a factor of the unit value is a temperature with an offset scale (°C or °F).
bool UnitHasTemperature(const TZQObj *u);
// -2 when a < b, -1 when equal, 0 when a > b (or unordered); otherwise a positive error code.
long CompareUnits(const TZQObj *a, const TZQObj *b);

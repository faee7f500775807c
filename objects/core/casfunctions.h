// The static table naming the commands of the CAS, for the catalog, the menus and help.
//
// 524 rows: 513 named rows (general commands, integer arithmetic, upper-case matrix commands,
// geometry), an empty row, the 9 commands of the geometry views and an empty row.
#pragma once

#include <cstdint>

#include "objects/core/vardef.h"

// Bits of the flags word.
enum : uint32_t {
  // The command is written with parentheses (every row but restart).
  CasFuncParentheses = 0x00000001,
  // A rewriting command, which the menus draw in two-dimensional form.
  CasFuncRewriting = 0x00000100,
  // A geometry command (the geometry group and the second segment).
  CasFuncGeometry = 0x00010000,
};

struct TCasFunction {
  const wchar_t *name;
  // As in TZQVarFuncDef.
  uint8_t menuSections[2];
  uint16_t reserved;
  uint32_t helpId;
  uint32_t menuCaption;
  uint32_t menuOrder;
  uint32_t flags;
};
static_assert(sizeof(TCasFunction) == 32, "a CAS function row is 32 bytes");

inline constexpr long CasFunctionsCount = 524;
inline constexpr long CasFunctionsFirstSegment = 513;
// Place of the row after the first empty row.
inline constexpr long CasFunctionsSecondSegment = 514;
// The calculator's own upper-case commands: rows [CasFunctionsUpperFirst, CasFunctionsUpperEnd).
inline constexpr long CasFunctionsUpperFirst = 398;
inline constexpr long CasFunctionsUpperEnd = 415;

// CasFunctionsCount rows, checked where they are defined.
extern const TCasFunction CasFunctions[];

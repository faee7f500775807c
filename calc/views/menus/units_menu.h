// The units menu: the unit commands (Tools), the units by quantity with the SI prefixes (Units)
// and the physical constants (Const), on soft keys 1 to 3.
#pragma once

#include <cstdint>

class CChoose2;

namespace mathMenu {

struct TPhysConstant {
  uint32_t description;  // string id
  wchar_t name[5];
  double value;
  wchar_t unit[16];  // empty: dimensionless
};
inline constexpr long PhysConstantCount = 29;
extern const TPhysConstant PhysConstants[PhysConstantCount];

// The text a picked unit or prefix sends: "1_" and the unit at the start of a line (or outside the
// command line), the unit alone after "(", "*", "/", "_" or a prefix, else "_" and the unit.
void UnitInsertText(const wchar_t *item, bool commandLine, wchar_t before, wchar_t *out, long capacity);
// A constant's inserted text: its value in the standard format, with "_" and its unit when the
// value toggle is set; in CAS entry the exponent mark becomes "e".
void ConstantInsertText(long row, bool withUnit, bool cas, wchar_t *out, long capacity);
// The shown text of unit row n of the unit table: its name without the parentheses that only
// insertion needs, "mn" for the minute while the CAS view is current.
const wchar_t *UnitShownText(long row, wchar_t *out, long capacity);
// The unit table rows of menu child n (1 to 17; child 6 ends with the last row, the mole).
long UnitRowsOf(long child, long *out, long capacity);

// The three tabs; each opens its chooser and sets the soft keys. The opened chooser.
CChoose2 *ToolsTab();
CChoose2 *UnitsTab();
CChoose2 *ConstTab();
bool ValueToggle();
void SetValueToggle(bool on);

}  // namespace mathMenu

// Opens the units menu on the tab used last that exam mode allows; called for Shift+Templates.
CChoose2 *UnitsChoose();

// The Toolbox: the math menu of built-in commands by category (Math tab) and of CAS functions by
// category (CAS tab), on soft keys 1 and 2; the tab used last opens again.
#pragma once

#include "menus/menu_id.h"

class CChoose2;

namespace mathMenu {

inline constexpr long MathDefCount = 19;
inline constexpr long CasDefCount = 22;
extern const TParserChooseDefs MathDef[MathDefCount];
extern const TParserChooseDefs CasDef[CasDefCount];
long MathDefSize();

// The tab bits of the calculator's saved chooser information.
bool IsCasTabRemembered();

// Sets soft keys 1 and 2 to the Math and CAS tabs.
void mathMenus();
// Open the Math tab (forgetting the other tabs) and the CAS tab (remembered); the opened chooser.
CChoose2 *MathTab();
CChoose2 *CasTab();

}  // namespace mathMenu

// Opens the Toolbox on the tab used last; called for the Toolbox key.
CChoose2 *MathChoose();

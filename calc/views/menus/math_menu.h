// The Toolbox: the math menu of built-in commands by category (Math tab), of CAS functions by
// category (CAS tab), of the apps' functions (App tab), of the user's functions (User tab) and of
// every command (Catlg tab), on soft keys 1 to 5; the tab used last opens again.
#pragma once

#include "kit/menus/menu_id.h"

class CChoose2;

namespace mathMenu {

inline constexpr long MathDefCount = 19;
inline constexpr long CasDefCount = 22;
extern const TParserChooseDefs MathDef[MathDefCount];
extern const TParserChooseDefs CasDef[CasDefCount];
long MathDefSize();

// The tab bits of the calculator's saved chooser information.
bool IsCasTabRemembered();
bool IsAppTabRemembered();
bool IsUserTabRemembered();
bool IsCatalogTabRemembered();
// Whether the User tab has something to show: a home user function or a program exporting one.
bool AnyExportedProgramFunction();

// Sets soft keys 1 to 5 to the five tabs.
void mathMenus();
// Open a tab and remember it (the Math tab forgets the others; the App tab sets its bit alone); the
// opened chooser. The User tab warns and opens nothing while it has nothing to show.
CChoose2 *MathTab();
CChoose2 *CasTab();
CChoose2 *AppTab();
CChoose2 *UserTab();
CChoose2 *CatalogTab();

}  // namespace mathMenu

// Opens the Toolbox on the tab used last; called for the Toolbox key.
CChoose2 *MathChoose();

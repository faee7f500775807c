// The Vars menu: five views on the soft keys (Home's built-in variables, the CAS variables, the
// app variables, the user's variables and the variables catalog); the Vars key reopens the view
// used last.
#pragma once

#include "kit/menus/menu_id.h"

class CChoose2;
struct TMenuItem;

// Opens the Vars menu on the view the state names.
void VarsChoose();

namespace varsMenu {

// The flags of the view shown (none: Home).
enum : uint8_t { kViewApp = 1, kViewCas = 2, kViewUser = 4, kViewCatalog = 8 };

// The Home view's eight group definitions.
extern const TParserChooseDefs HomeDefs[8];

// The soft keys' clicks.
bool VarsHomeClick(const TMenuItem *item, long key);
bool VarsCasClick(const TMenuItem *item, long key);
bool VarsAppClick(const TMenuItem *item, long key);
bool VarsUserClick(const TMenuItem *item, long key);
bool VarsCatalogClick(const TMenuItem *item, long key);
// Installs the Vars soft keys over the open chooser's.
void menu();
// No view flag set.
bool IsHomeOn();
void ClearVarsSel();
// Whether a home user variable or a variable exported by a program exists.
bool AnyExportedVariables();
// Whether the CAS has variables.
bool HasCASContent();

long homeEvent(CChoose2 *chooser, long event, void *param);

}  // namespace varsMenu

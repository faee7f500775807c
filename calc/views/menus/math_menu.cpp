// The Toolbox's five tabs: Math and CAS (commands by category), App (the apps' functions), User
// (functions exported by programs and defined at Home) and Catlg (every command). The tab memory
// lives in the calculator's saved chooser information (saved with the settings): byte 0 bit 4 is
// the App tab, byte 2 bit 0 the CAS tab and bit 5 the User tab, byte 4 bit 0 the Catlg tab.
#include "calc/views/menus/math_menu.h"

#include "calc/core/views.h"
#include "kit/menus/menu_memory.h"
#include "kit/menus/catalog.h"
#include "kit/menus/user_menu.h"
#include "kit/menus/var_func_menu.h"
#include "runtime/resfile.h"
#include "ui/windows/menu.h"
#include "widgets/chooser/choose2.h"
#include "widgets/chooser/chooser_menu_item.h"
#include "ui/windows/window_hooks.h"

namespace mathMenu {

namespace {

constexpr THelpID kMathMenusHelp = 576;
constexpr TStringID kMathTitle = 0x1410, kCasTitle = 0x1411;
constexpr TStringID kMathKey = 0x1412, kCasKey = 0x60E, kAppKey = 0x60A, kUserKey = 0x605, kCatalogKey = 0x144F;
constexpr TStringID kAppTitle = 0x409, kUserTitle = 0x1400, kUserFunctionsTitle = 0x63E, kCatalogTitle = 0x144E;
constexpr THelpID kToolBoxAppHelp = 846, kCmdsMenuHelp = 1435, kNoHelp = 1476;
// Soft-key positions of the tabs and the remembered initial selection of the App and User tabs.
constexpr long kAppPosition = 2, kUserPosition = 3, kCatalogPosition = 4, kRememberedSelection = 11;
constexpr unsigned kChooserFlags = 0x80000;

// A list of the category's commands by their menu order keys.
constexpr TParserChooseDefs Row(TStringID name, uint16_t category, uint16_t parent) {
  return {name, kMathMenusHelp, category, parent, 0, 0, 0, 0, 1};
}

// Bits of savedChooseInfo: byte, mask.
struct TTabBit {
  long byte;
  uint8_t mask;
};
constexpr TTabBit kAppBit{0, 0x10}, kCasBit{2, 0x01}, kUserBit{2, 0x20}, kCatalogBit{4, 0x01};

// The bits live in the menus' remembered bytes (the calculator's, reached through the menus' host).
void Set(TTabBit bit, bool on) {
  uint8_t &b = MenuMemory()[bit.byte];
  b = on ? uint8_t(b | bit.mask) : uint8_t(b & ~bit.mask);
}

bool Get(TTabBit bit) { return (MenuMemory()[bit.byte] & bit.mask) != 0; }

bool MathClick(const TMenuItem *, long) {
  MathTab();
  return true;
}

bool CasClick(const TMenuItem *, long) {
  CasTab();
  return true;
}

bool AppClick(const TMenuItem *, long) {
  AppTab();
  return true;
}

bool UserClick(const TMenuItem *, long) {
  UserTab();
  return true;
}

bool CatalogClick(const TMenuItem *, long) {
  CatalogTab();
  return true;
}

// The User key is blank while the tab has nothing to show.
const wchar_t *UserText(const TMenuItem *item) {
  return AnyExportedProgramFunction() ? CResourceFile::StringFromID(item->stringID, 0) : nullptr;
}

const TMenuItem kMathItem = {nullptr, kMathKey, MathClick, ChooserTabMenuItem};
const TMenuItem kCasItem = {nullptr, kCasKey, CasClick, ChooserTabMenuItem};
const TMenuItem kAppItem = {nullptr, kAppKey, AppClick, ChooserTabMenuItem};
const TMenuItem kUserItem = {UserText, kUserKey, UserClick, ChooserTabMenuItem};
const TMenuItem kCatalogItem = {nullptr, kCatalogKey, CatalogClick, ChooserTabMenuItem};
// Keys 1 to 5: key 6 stays as the opened chooser set it.
const TMenuStructure kToolboxKeys = {
    {&kMathItem, &kCasItem, &kAppItem, &kUserItem, &kCatalogItem, nullptr}, 0, nullptr};

// After the last user function was deleted from the User tab (the menu closed): the Math tab.
void UserTabEmptied() { MathTab(); }

const TUserMenuKind kUserFunctions = {true,
                                      true,
                                      kUserTitle,
                                      kCmdsMenuHelp,
                                      kUserFunctionsTitle,
                                      kNoHelp,
                                      false,
                                      UserTabEmptied,
                                      [](CProgram *p, const wchar_t *name) { return FindProgramFunction(p, name); }};

}  // namespace

const TParserChooseDefs MathDef[MathDefCount] = {
    Row(0x1455, 17, 0),  Row(0x1454, 1, 0),   Row(0x140F, 19, 0),  Row(0x140C, 9, 0),   Row(0x140E, 18, 0),
    Row(0x602, 10, 0),   Row(0x603, 11, 0),   Row(0x1469, 8, 0),   Row(0x601, 2, 1),    Row(0x1453, 3, 1),
    Row(0x144D, 4, 18),  Row(0x1466, 5, 18),  Row(0x1467, 6, 18),  Row(0x1468, 7, 18),  Row(0x1451, 14, 11),
    Row(0x146B, 13, 11), Row(0x1452, 15, 11), Row(0x146C, 16, 11), Row(0x146A, 12, 11),
};
static_assert(sizeof MathDef / sizeof *MathDef == 19, "the Math tab has 19 categories");

const TParserChooseDefs CasDef[CasDefCount] = {
    Row(0x1402, 22, 0),  Row(0x1401, 24, 0),  Row(0x1419, 33, 0),  Row(0x1457, 39, 0),  Row(0x612, 29, 0),
    Row(0x140D, 34, 0),  Row(0x1456, 32, 0),  Row(0x1403, 23, 22), Row(0x1458, 25, 24), Row(0x1459, 26, 24),
    Row(0x145A, 27, 24), Row(0x145B, 28, 24), Row(0x145C, 30, 29), Row(0x145D, 31, 29), Row(0x145E, 35, 34),
    Row(0x145F, 36, 34), Row(0x1460, 37, 34), Row(0x1461, 40, 39), Row(0x1463, 42, 39), Row(0x1462, 41, 39),
    Row(0x1464, 43, 39), Row(0x1465, 44, 39),
};
static_assert(sizeof CasDef / sizeof *CasDef == 22, "the CAS tab has 22 categories");

long MathDefSize() { return MathDefCount; }

bool IsCasTabRemembered() { return Get(kCasBit); }

void mathMenus() { kToolboxKeys.Overlay(); }

CChoose2 *MathTab() {
  for (TTabBit bit : {kAppBit, kCasBit, kUserBit, kCatalogBit}) Set(bit, false);
  CChoose2 *chooser = DoChooseFromMenuIdRequirementsNew(kMathTitle, kMathMenusHelp, MathDef, MathDefCount, nullptr, 0,
                                                        -1, nullptr, 0, false, 0);
  mathMenus();
  return chooser;
}

CChoose2 *AppTab() {
  Set(kAppBit, true);
  auto *menu = new CVarFuncMenuProgram(kAppTitle, kToolBoxAppHelp, kAppPosition, MenuMemory()[kRememberedSelection],
                                       kChooserFlags);
  mathMenus();
  return menu->chooser;
}

CChoose2 *UserTab() {
  if (!AnyExportedProgramFunction()) {
    CalcWarning();
    return nullptr;
  }
  for (TTabBit bit : {kAppBit, kCasBit, kCatalogBit}) Set(bit, false);
  Set(kUserBit, true);
  CChoose2 *chooser = OpenUserMenu(kUserFunctions, kUserPosition, MenuMemory()[kRememberedSelection], kChooserFlags);
  mathMenus();
  return chooser;
}

CChoose2 *CatalogTab() {
  for (TTabBit bit : {kAppBit, kCasBit, kUserBit}) Set(bit, false);
  Set(kCatalogBit, true);
  CChoose2 *chooser =
      DoChooseFuncFromBuildIns(kCatalogTitle, kNoHelp, nullptr, true, true, true, 0, kCatalogPosition, true);
  if (chooser != nullptr) chooser->SetSelected(CatalogPosition());
  mathMenus();
  return chooser;
}

bool AnyExportedProgramFunction() { return AnyUserNames(true); }

bool IsAppTabRemembered() { return Get(kAppBit); }
bool IsUserTabRemembered() { return Get(kUserBit); }
bool IsCatalogTabRemembered() { return Get(kCatalogBit); }

CChoose2 *CasTab() {
  for (TTabBit bit : {kAppBit, kUserBit, kCatalogBit}) Set(bit, false);
  Set(kCasBit, true);
  CChoose2 *chooser = DoChooseFromMenuIdRequirementsNew(kCasTitle, kMathMenusHelp, CasDef, CasDefCount, nullptr, 1, -1,
                                                        nullptr, 0, false, 0);
  mathMenus();
  return chooser;
}

}  // namespace mathMenu

CChoose2 *MathChoose() {
  using namespace mathMenu;
  if (IsAppTabRemembered()) return AppTab();
  if (IsCasTabRemembered()) return CasTab();
  if (IsUserTabRemembered() && AnyExportedProgramFunction()) return UserTab();
  if (IsCatalogTabRemembered()) return CatalogTab();
  return MathTab();
}

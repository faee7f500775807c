// The units menu. Its tab memory lives in the calculator's saved chooser information: byte 8 bit 0
// is the Units tab and bit 6 the Const tab (neither: Tools). The unit grids take their units from
// the unit table by category; the constants are a table of their own.
#include "calc/views/menus/units_menu.h"

#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <vector>

#include "calc/core/settings.h"
#include "objects/eval/calc_state.h"
#include "calc/core/view_host.h"
#include "calc/core/views.h"
#include "kit/menus/menu_memory.h"
#include "decimal/convert.h"
#include "decimal/realtext.h"
#include "objects/core/buildins.h"
#include "objects/core/exam_restrict.h"
#include "objects/units/unit.h"
#include "runtime/limitedwsprintf.h"
#include "runtime/resfile.h"
#include "widgets/cmdline/command_line.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"
#include "widgets/chooser/choose2.h"
#include "widgets/chooser/choose2_place.h"
#include "widgets/chooser/chooser_menu_item.h"

namespace mathMenu {

// Offers three chooser trees, for tools, units and constants, and types the picked entry into the
// window that CloseAll returns. A tab function stores the tab in the remembered byte, opens the
// chooser and then lays the soft keys over it; the units and constants tabs first refuse to open
// while an exam blocks them. The containers' spare word tells the shared callbacks which grid or
// group they serve, so labels, counts and picks find the same table rows. Handlers copy what they
// need before CloseAll, because closing frees the label buffer.
const TPhysConstant PhysConstants[PhysConstantCount] = {
    {0x40B8, L"NA", 6.02214129E23, L"(1/mol)"},
    {0x40B9, L"k", 1.38064880E-23, L"(J/K)"},
    {0x40BA, L"Vm", 22.4139680, L"(l/mol)"},
    {0x40BB, L"R", 8.31446210, L"(J/(mol*K))"},
    {0x40BC, L"StdT", 273.15, L"K"},
    {0x40BD, L"StdP", 101.325, L"kPa"},
    {0x40BE, L"\u03C3", 5.670373E-8, L"(W/(m^2*K^4))"},
    {0x40BF, L"c", 299792458, L"(m/s)"},
    {0x40C0, L"\u03B5\u2080", 8.85418781762E-12, L"(F/m)"},
    {0x40C1, L"\u03BC\u2080", 1.25663706144E-6, L"(H/m)"},
    {0x40C2, L"g", 9.80665, L"(m/(s^2))"},
    {0x40C3, L"G", 6.67384E-11, L"(m^3/(s^2*kg))"},
    {0x40C4, L"h", 6.62606957E-34, L"(J*s)"},
    {0x40C5, L"\u0127", 1.054571726E-34, L"(J*s)"},
    {0x40C6, L"q", 1.602176565E-19, L"C"},
    {0x40C7, L"me", 9.10938291E-31, L"kg"},
    {0x40C8, L"qme", 1.758820088E11, L"(C/kg)"},
    {0x40C9, L"mp", 1.672621777E-27, L"kg"},
    {0x40CA, L"mpme", 1836.15267245, L""},
    {0x40CB, L"\u03B1", 7.2973525698E-3, L""},
    {0x40CC, L"\u03C6\u2080", 2.067833758E-15, L"Wb"},
    {0x40CD, L"F", 96485.3365, L"(C/mol)"},
    {0x40CE, L"R\u221E", 10973731.5685, L"(1/m)"},
    {0x40CF, L"a\u2080", 5.2917721092E-11, L"m"},
    {0x40D0, L"\u03BCB", 9.27400968E-24, L"(J/T)"},
    {0x40D1, L"\u03BCN", 5.05078353E-27, L"(J/T)"},
    {0x40D2, L"\u03BB\u2080", 1.2398419292E-6, L"m"},
    {0x40D3, L"f\u2080", 2.41798934961E14, L"Hz"},
    {0x40D4, L"\u03BBc", 2.4263102389E-12, L"m"},
};
// The three physical groups take 6, 6 and 17 rows from the table in its order, 29 together; a row
// added or moved shifts the groups' first rows and counts.
static_assert(sizeof PhysConstants / sizeof *PhysConstants == 29, "29 physical constants");

namespace {

constexpr long kUnitsExamId = 4, kConstantsExamId = 2;
constexpr long kUnitChildren = 18;
constexpr long kMassChild = 6;
constexpr uint8_t kUnitsBit = 0x01, kConstBit = 0x40;
constexpr long kTabByte = 8;
constexpr uint16_t kUnitCommandsGroup = 58, kMathConstantsGroup = 20;
constexpr THelpID kNoHelp = 1476;
// The help topics of the units container, the constants container and three constant groups.
constexpr THelpID UnitsMenu = 1300, PhysConstMenu = 1319, ConstChemistry = 1321, ConstPhysics = 1322,
                  ConstQuantum = 1323;
constexpr long kTextSize = 72;
constexpr wchar_t kExponentMark = 0x1D07;

// The text the label callbacks return: a buffer of kTextSize the outermost chooser keeps as its
// user data (its submenus share it) and frees as it closes; the chooser reads a label before it
// asks for the next. Null for a chooser without one.
wchar_t *LabelText(CChoose2 *chooser) {
  return chooser != nullptr ? static_cast<wchar_t *>(chooser->userData) : nullptr;
}

// Blocking needs a host, an active exam and a blocked id together; without a host neither tab is
// blocked.
bool UnitsBlocked() { return ViewHostPresent() && CalcState->examActive && ExamIdBlocked(kUnitsExamId); }
bool ConstantsBlocked() { return ViewHostPresent() && CalcState->examActive && ExamIdBlocked(kConstantsExamId); }

// The tab byte among the menus' remembered bytes (the calculator's, through the menus' host).
uint8_t &TabByte() { return MenuMemory()[kTabByte]; }

// The Tools tab is the one remembered when neither unit bit is set.
bool IsToolOn() { return (TabByte() & (kUnitsBit | kConstBit)) == 0; }
void ClearUnitMenuSel() { TabByte() &= uint8_t(~(kUnitsBit | kConstBit)); }

bool CasViewCurrent() {
  // HomeScreenCas alone is not enough: Home must also be the current view.
  return ViewHostPresent() && ViewHost.more->HomeScreenCas != 0 &&
         ViewHost.currentView() == &SystemViews.rows[ViewHome];
}

// Built-in rows whose whole menu category word is group, by name ignoring case.
std::vector<long> GroupRows(uint16_t group) {
  std::vector<long> rows;
  for (long i = 0; i < BuildInsCount; ++i) {
    const TZQVarFuncDef &r = BuildIns[i];
    // The two section bytes form one word, low byte first, and the whole word must match: bytes
    // 58, 0 belong to group 58, while bytes 58, 3 make 826 and do not.
    if (r.name != nullptr && r.name[0] != 0 && (r.menuSections[0] | r.menuSections[1] << 8) == group) rows.push_back(i);
  }
  std::stable_sort(rows.begin(), rows.end(), [](long a, long b) {
    const wchar_t *x = BuildIns[a].name, *y = BuildIns[b].name;
    // Stops at the first difference or at an end; the terminator 0 sorts below a letter, so a name
    // comes before a longer one that begins with it.
    for (; *x != 0 && *y != 0 && std::towupper(*x) == std::towupper(*y); ++x, ++y) {
    }
    return std::towupper(*x) < std::towupper(*y);
  });
  return rows;
}

const std::vector<long> &ToolRows() {
  // Built on first use and kept, so positions shown, counted and picked refer to one list; later
  // changes to the table would go unnoticed.
  static const std::vector<long> rows = GroupRows(kUnitCommandsGroup);
  return rows;
}
const std::vector<long> &MathConstantRows() {
  static const std::vector<long> rows = GroupRows(kMathConstantsGroup);
  return rows;
}

// text must not lie in the chooser's label buffer, which closing frees.
void Send(CChoose2 *chooser, const wchar_t *text, long cursor) {
  Cwindow *target = chooser->CloseAll();
  if (target == nullptr) return;
  wchar_t sent[kTextSize];
  // wcsncpy leaves no terminator when the text fills the room, so one is set by hand; longer texts
  // are cut at 71 characters.
  wcsncpy(sent, text, kTextSize - 1);
  sent[kTextSize - 1] = 0;
  TTextEvent e{msgText, sent, 0, uint32_t(uint16_t(int16_t(cursor))), 0, 0, 0};
  target->TextEvent(&e);
}

// ---- Tools ---------------------------------------------------------------------------------------

const wchar_t *ToolName(CChoose2 *, long n) {
  return n >= 0 && size_t(n) < ToolRows().size() ? BuildIns[ToolRows()[size_t(n)]].name : L"";
}
long ToolCount(CChoose2 *, const TChoose2Obj *) { return long(ToolRows().size()); }
const TChoose2Item kToolItem = {{Choose2Header(kChooseItem), nullptr}, ToolName, 0, nullptr};
const TChoose2Container kTools = TChoose2Container::Clones<kToolItem>(
    Choose2Header(kChooseContainer, 0x40EF, kNoHelp, kChooseTitle), nullptr, ToolCount);

long ToolsEvent(CChoose2 *chooser, long event, void *param) {
  const long n = long(reinterpret_cast<intptr_t>(param));
  // The right event picks as well, since the tools list has no deeper level to enter.
  if ((event != kChooseEvChoose && event != kChooseEvRight) || n < 0 || size_t(n) >= ToolRows().size()) return event;
  wchar_t text[kTextSize];
  Limitedwsprintf(text, kTextSize, L"%s()", BuildIns[ToolRows()[size_t(n)]].name);
  // Cursor -1 lands between the parentheses, ready for the argument.
  Send(chooser, text, -1);
  return 0;
}

// ---- Units ---------------------------------------------------------------------------------------

long ChildOf(CChoose2 *chooser) {
  // Without a grid as root the answer is -1, which makes UnitEvent hand the event back untouched.
  const TChoose2Container *c = chooser != nullptr ? AsGrid(chooser->root) : nullptr;
  return c != nullptr ? long(c->spare) : -1;
}

const std::vector<long> &RowsOfChild(long child) {
  static std::vector<long> rows[kUnitChildren];
  static bool made = false;
  // The first call fills the lists for children 1 to 17; list 0 stays empty and also answers for
  // the prefix grid and for numbers out of range. A category is cut at 64 units.
  if (!made) {
    made = true;
    for (long c = 1; c < kUnitChildren; ++c) {
      long ids[64];
      const long n = UnitRowsOf(c, ids, 64);
      rows[c].assign(ids, ids + n);
    }
  }
  return rows[child >= 0 && child < kUnitChildren ? child : 0];
}

const wchar_t *PrefixText(CChoose2 *chooser, long n) {
  wchar_t *text = LabelText(chooser);
  if (text == nullptr || n < 0 || n >= UnitModifiersCount) return L"";
  text[0] = UnitModifiers[n];
  text[1] = 0;
  return text;
}

const wchar_t *UnitText(CChoose2 *chooser, long n) {
  const std::vector<long> &rows = RowsOfChild(ChildOf(chooser));
  wchar_t *text = LabelText(chooser);
  if (text == nullptr || n < 0 || size_t(n) >= rows.size()) return L"";
  return UnitShownText(rows[size_t(n)], text, kTextSize);
}

long GetNbPrefixes(CChoose2 *, const TChoose2Obj *) { return UnitModifiersCount; }
long GetNbUnits(CChoose2 *, const TChoose2Obj *container) {
  return long(RowsOfChild(long(static_cast<const TChoose2Container *>(container)->spare)).size());
}

const TChoose2GridItem kPrefixItem = {{Choose2Header(kChooseGridItem, 0, kNoHelp), nullptr}, PrefixText, 0, 0};
const TChoose2GridItem kUnitItem = {{Choose2Header(kChooseGridItem, 0, kNoHelp), nullptr}, UnitText, 0, 0};
const TChoose2Obj *GetPrefixItem(CChoose2 *, long) { return &kPrefixItem; }
const TChoose2Obj *GetUnitItem(CChoose2 *, long) { return &kUnitItem; }

// child decides the callbacks and goes into the spare word. Grid(4, ...) thus lists units, and its
// rows are those of table category 3.
constexpr TChoose2GridContainer Grid(long child, TStringID title, uint8_t w, uint8_t h, uint8_t rows, uint8_t cols) {
  return {{{Choose2Header(kChooseGridContainer, title, kNoHelp), nullptr},
           nullptr,
           0,
           child == 0 ? GetPrefixItem : GetUnitItem,
           child == 0 ? GetNbPrefixes : GetNbUnits,
           nullptr,
           uintptr_t(child),
           nullptr},
          w,
          h,
          rows,
          cols};
}

// The position must equal the child number: GetUnitObj indexes by position, whereas the open grid
// finds its units by the number stored in it.
const TChoose2GridContainer kGrids[kUnitChildren] = {
    Grid(0, 0x40D5, 30, 35, 4, 5),  Grid(1, 0x40D6, 45, 35, 4, 3),  Grid(2, 0x40D7, 50, 35, 4, 3),
    Grid(3, 0x40D8, 45, 40, 4, 3),  Grid(4, 0x40D9, 40, 35, 2, 3),  Grid(5, 0x40DA, 45, 45, 4, 3),
    Grid(6, 0x40DB, 50, 30, 4, 4),  Grid(7, 0x40DC, 60, 45, 3, 2),  Grid(8, 0x40DD, 50, 45, 3, 3),
    Grid(9, 0x40DE, 50, 45, 3, 3),  Grid(10, 0x40DF, 60, 60, 3, 2), Grid(11, 0x40E0, 53, 60, 3, 3),
    Grid(12, 0x40E1, 60, 35, 2, 2), Grid(13, 0x40E2, 60, 35, 4, 3), Grid(14, 0x40E3, 60, 35, 1, 2),
    Grid(15, 0x40E4, 60, 35, 3, 3), Grid(16, 0x40E5, 50, 50, 2, 2), Grid(17, 0x40E6, 45, 35, 3, 3),
};
// Child 0 is the prefix grid, children 1 to 17 the unit categories.
const TChoose2Obj *GetUnitObj(CChoose2 *, long n) { return n >= 0 && n < kUnitChildren ? &kGrids[n] : nullptr; }
long GetNbUnitObjs(CChoose2 *, const TChoose2Obj *) { return kUnitChildren; }
const TChoose2Container kUnits = {{Choose2Header(kChooseContainer, 0xC46, UnitsMenu, kChooseTitle), nullptr},
                                  nullptr,
                                  0,
                                  GetUnitObj,
                                  GetNbUnitObjs,
                                  nullptr,
                                  0,
                                  nullptr};

void SendText(Cwindow *target, wchar_t *text) {
  TTextEvent e{msgText, text, 0, 0, 0, 0, 0};
  target->TextEvent(&e);
}

long UnitEvent(CChoose2 *chooser, long event, void *param) {
  const long child = ChildOf(chooser);
  if (event != kChooseEvChoose || child < 0) return event;
  const long n = long(reinterpret_cast<intptr_t>(param));
  wchar_t item[kTextSize];
  if (child == 0 && n >= 0 && n < UnitModifiersCount) {
    item[0] = UnitModifiers[n];
    item[1] = 0;
  } else if (child > 0 && n >= 0 && size_t(n) < RowsOfChild(child).size()) {
    const long row = RowsOfChild(child)[size_t(n)];
    // In the CAS home view min is typed as mn, the same swap UnitShownText makes for the label.
    // The whole table name is typed, even where the label shows just its parenthesised part.
    wcsncpy(item, CasViewCurrent() && wcscmp(UnitDefs[row].name, L"min") == 0 ? L"mn" : UnitDefs[row].name,
            kTextSize - 1);
    item[kTextSize - 1] = 0;
  } else {
    return event;
  }
  Cwindow *target = chooser->CloseAll();
  if (target == nullptr) return 0;
  const bool commandLine = CalcElements.commandLine != nullptr && target == CalcElements.commandLine;
  wchar_t sent[kTextSize];
  // The character before the cursor matters in the command line alone; elsewhere UnitInsertText
  // starts a fresh 1_ quantity.
  UnitInsertText(item, commandLine, commandLine ? CalcElements.commandLine->GetCharacterBeforeCursor() : 0, sent,
                 kTextSize);
  // A prefix is no unit of its own: its underscore goes first as a key of its own, so that in a
  // two-dimensional command line it opens the unit and the prefix is typed inside it, where the
  // cursor stays for the unit picked next to join it (5, k and m give 5_km).
  wchar_t *underscore = child == 0 && commandLine ? wcschr(sent, L'_') : nullptr;
  if (underscore == nullptr) {
    SendText(target, sent);
    return 0;
  }
  // Cutting sent at the underscore leaves the text before and after it as two strings: 1_k goes
  // out as 1, _ and k, while _k has an empty first part that is skipped.
  wchar_t opening[] = L"_";
  *underscore = 0;
  if (sent[0] != 0) SendText(target, sent);
  SendText(target, opening);
  SendText(target, underscore + 1);
  return 0;
}

// ---- Constants -----------------------------------------------------------------------------------

const wchar_t *MathConstantName(CChoose2 *, long n) {
  return n >= 0 && size_t(n) < MathConstantRows().size() ? BuildIns[MathConstantRows()[size_t(n)]].name : L"";
}

const wchar_t *ConstantShown(CChoose2 *chooser, long n) {
  // The spare word is the group's first row + 1: in the group with word 7, entry 2 is row 7 - 1 +
  // 2 = 8.
  const long row = long(AsContainer(chooser->root)->spare) - 1 + n;
  wchar_t *text = LabelText(chooser);
  if (text == nullptr || row < 0 || row >= PhysConstantCount) return L"";
  wchar_t value[kTextSize];
  // cas is false here, so the label keeps the display's exponent mark even where the typed text
  // will have an e.
  ConstantInsertText(row, ValueToggle(), false, value, kTextSize);
  Limitedwsprintf(text, 32, L"%s:%s", PhysConstants[row].name, value);
  return text;
}

long GetNbMathConst(CChoose2 *, const TChoose2Obj *) { return long(MathConstantRows().size()); }
long GetNbConst(CChoose2 *, const TChoose2Obj *container) {
  const uintptr_t first = static_cast<const TChoose2Container *>(container)->spare;
  // These counts go with the words given to Group: 1 covers rows 0 to 5, 7 covers rows 6 to 11 and
  // 13 covers rows 12 to 28.
  return first == 1 ? 6 : first == 7 ? 6 : 17;
}

const TChoose2Item kMathConstantItem = {{Choose2Header(kChooseItem), nullptr}, MathConstantName, 0, nullptr};
const TChoose2Item kConstantItem = {{Choose2Header(kChooseItem), nullptr}, ConstantShown, 0, nullptr};
const TChoose2Obj *GetMathConstItem(CChoose2 *chooser, long n) {
  return TChoose2Item::ClonesCB<kMathConstantItem>(chooser, n);
}
const TChoose2Obj *GetConstItem(CChoose2 *chooser, long n) { return TChoose2Item::ClonesCB<kConstantItem>(chooser, n); }

// The group's user word: 0 for the mathematical constants, else its first table row + 1.
constexpr TChoose2Container Group(TStringID title, THelpID help, uintptr_t word) {
  return {{Choose2Header(kChooseContainer, title, help, kChooseTitle), nullptr},
          nullptr,
          0,
          word == 0 ? GetMathConstItem : GetConstItem,
          word == 0 ? GetNbMathConst : GetNbConst,
          nullptr,
          word,
          nullptr};
}

// Physical groups keep their first row + 1 so that 0 marks the mathematical constants; the item
// text subtracts it again through the chooser's root.
const TChoose2Container kGroups[] = {Group(0x40E7, kNoHelp, 0), Group(0x40E9, ConstChemistry, 1),
                                     Group(0xC3C, ConstPhysics, 7), Group(0x40EA, ConstQuantum, 13)};
const TChoose2Obj *const kGroupEntries[] = {&kGroups[0], &kGroups[1], &kGroups[2], &kGroups[3]};
const TChoose2Container kConstants = {{Choose2Header(kChooseContainer, 0x40E8, PhysConstMenu, kChooseTitle), nullptr},
                                      kGroupEntries,
                                      4,
                                      nullptr,
                                      nullptr,
                                      nullptr,
                                      0,
                                      nullptr};

long PhysEvent(CChoose2 *chooser, long event, void *param) {
  if (event != kChooseEvChoose && event != kChooseEvRight) return event;
  const TChoose2Container *group = AsContainer(chooser->root);
  // At the outer list a choice names a group, not a constant, so the event goes back unhandled.
  if (group == nullptr || group == &kConstants) return event;
  const long n = long(reinterpret_cast<intptr_t>(param));
  wchar_t text[kTextSize];
  if (group->spare == 0) {
    if (n < 0 || size_t(n) >= MathConstantRows().size()) return event;
    wcsncpy(text, BuildIns[MathConstantRows()[size_t(n)]].name, 21);
    text[21] = 0;
  } else {
    const long row = long(group->spare) - 1 + n;
    if (n < 0 || row >= PhysConstantCount) return event;
    // Unlike CasViewCurrent this ignores which view is current: the CAS home setting alone chooses
    // the e notation.
    const bool cas = ViewHostPresent() && ViewHost.more->HomeScreenCas != 0;
    ConstantInsertText(row, ValueToggle(), cas, text, 30);
  }
  Send(chooser, text, 0);
  return 0;
}

// ---- Soft keys -----------------------------------------------------------------------------------

bool ToolsClick(const TMenuItem *, long) {
  ToolsTab();
  return true;
}
bool UnitClick(const TMenuItem *, long) {
  UnitsTab();
  return true;
}
bool PhysClick(const TMenuItem *, long) {
  ConstTab();
  return true;
}
const wchar_t *ConstUnitsText(const TMenuItem *) {
  return CResourceFile::StringFromID(ValueToggle() ? 0x60B : 0x60C, 0);
}
bool ConstUnitsClick(const TMenuItem *, long) {
  SetValueToggle(!ValueToggle());
  // Labels hold the value with or without its unit, so the open chooser has to be sized again.
  // With the keys held by another kind of window the switch still flips, without a resize.
  if (CChoose2 *c = Desktop != nullptr ? dynamic_cast<CChoose2 *>(Desktop->keyTarget) : nullptr) c->Resize();
  return true;
}

const TMenuItem kToolsItem = {nullptr, 0x40EF, ToolsClick, ChooserTabMenuItem};
const TMenuItem kUnitsItem = {nullptr, 0x40EB, UnitClick, ChooserTabMenuItem};
const TMenuItem kConstItem = {nullptr, 0x1413, PhysClick, ChooserTabMenuItem};
const TMenuItem kToggleItem = {ConstUnitsText, 0, ConstUnitsClick, nullptr};

// Runs after Open, since an opened chooser sets soft keys of its own. A null entry leaves a key as
// it is, whereas MenuItemNull takes the place of a blocked tab. The value switch belongs to the
// constants tab, number 2.
void unitsMenus(long tab) {
  const TMenuStructure keys = {
      {&kToolsItem, UnitsBlocked() ? &MenuItemNull : &kUnitsItem, ConstantsBlocked() ? &MenuItemNull : &kConstItem,
       nullptr, tab == 2 ? &kToggleItem : nullptr, nullptr},
      0,
      nullptr};
  keys.Overlay();
}

CChoose2 *Open(const TChoose2Obj *root, long (*event)(CChoose2 *, long, void *), long key) {
  if (Desktop == nullptr) return nullptr;
  // Zero-filled, so it reads as an empty text until the first label. If the allocation fails the
  // chooser still opens: the ownership flag stays off and the callbacks that use the buffer return
  // empty texts.
  void *labels = std::calloc(kTextSize, sizeof(wchar_t));
  // The chooser keeps the soft keys it covers and puts them back when it closes.
  return new CChoose2MenuSelection(Desktop, root, event, key, 0, labels,
                                   kChooseOwnMenu | (labels != nullptr ? kChooseOwnsUserData : 0));
}

}  // namespace

// Without a host the switch reads as off and setting it does nothing.
bool ValueToggle() { return ViewHostPresent() && CalcState->chooserValueToggle; }
void SetValueToggle(bool on) {
  if (ViewHostPresent()) CalcState->chooserValueToggle = on;
}

void UnitInsertText(const wchar_t *item, bool commandLine, wchar_t before, wchar_t *out, long capacity) {
  // before is tested for 0 first because wcschr finds the terminator when asked for 0, which would
  // make an empty line look like a match.
  const bool alone =
      commandLine && before != 0 && (wcschr(L"(*/_", before) != nullptr || wcschr(UnitModifiers, before) != nullptr);
  // With unit m: 1_m outside the command line or with no character before the cursor, _m after a
  // 5, and plain m after an operator such as *, after an underscore or after a prefix such as k,
  // where it continues what is there.
  const wchar_t *prefix = !commandLine || before == 0 ? L"1_" : alone ? L"" : L"_";
  Limitedwsprintf(out, capacity, L"%s%s", prefix, item);
}

void ConstantInsertText(long row, bool withUnit, bool cas, wchar_t *out, long capacity) {
  // out is emptied first, so a bad row leaves a valid empty text.
  out[0] = 0;
  if (row < 0 || row >= PhysConstantCount) return;
  const TPhysConstant &c = PhysConstants[row];
  zqreal value;
  fDoubleToZQ(c.value, &value);
  CCalcPrintData standard(true);
  wchar_t number[kTextSize];
  RealToDisplayText(&value, number, kTextSize, &standard);
  // A row with an empty unit gets no underscore, even with the switch on.
  if (withUnit && c.unit[0] != 0)
    Limitedwsprintf(out, capacity, L"%s_%s", number, c.unit);
  else
    Limitedwsprintf(out, capacity, L"%s", number);
  // A number has one exponent at most, so replacing the first mark is enough.
  if (cas)
    if (wchar_t *mark = wcschr(out, kExponentMark)) *mark = L'e';
}

const wchar_t *UnitShownText(long row, wchar_t *out, long capacity) {
  const wchar_t *name = CasViewCurrent() && wcscmp(UnitDefs[row].name, L"min") == 0 ? L"mn" : UnitDefs[row].name;
  const wchar_t *open = wcschr(name, L'(');
  const wchar_t *close = open != nullptr ? wcsrchr(name, L')') : nullptr;
  if (open == nullptr || close == nullptr || close < open) {
    Limitedwsprintf(out, capacity, L"%s", name);
    return out;
  }
  // Runs from the first opening to the last closing parenthesis, so inner pairs survive: (a/(b*c))
  // shows a/(b*c). The cut leaves one place for the terminator.
  const long n = std::min<long>(long(close - open - 1), capacity - 1);
  wmemcpy(out, open + 1, size_t(n));
  out[n] = 0;
  return out;
}

long UnitRowsOf(long child, long *out, long capacity) {
  long n = 0;
  if (child < 1 || child >= kUnitChildren) return 0;
  // Children count from 1 and table categories from 0: child 6 takes category 5.
  for (long row = 0; row < UnitDefsCount; ++row)
    if (UnitDefs[row].category == child - 1 && n < capacity) out[n++] = row;
  // The mass grid also ends with the table's last row, whatever category that row carries; adding
  // rows behind it would change which unit appears there.
  if (child == kMassChild && n < capacity) out[n++] = UnitDefsCount - 1;
  return n;
}

CChoose2 *ToolsTab() {
  ClearUnitMenuSel();
  CChoose2 *c = Open(&kTools, ToolsEvent, 0);
  unitsMenus(0);
  return c;
}

CChoose2 *UnitsTab() {
  // A blocked tab returns before anything changes, so the remembered tab and the soft keys stay as
  // they were.
  if (UnitsBlocked()) return nullptr;
  // One write sets this tab's bit and clears the other's, so the two are not left set together:
  // 0x42 becomes 0x03.
  TabByte() = uint8_t((TabByte() | kUnitsBit) & ~kConstBit);
  CChoose2 *c = Open(&kUnits, UnitEvent, 1);
  unitsMenus(1);
  return c;
}

CChoose2 *ConstTab() {
  if (ConstantsBlocked()) return nullptr;
  TabByte() = uint8_t((TabByte() | kConstBit) & ~kUnitsBit);
  CChoose2 *c = Open(&kConstants, PhysEvent, 2);
  unitsMenus(2);
  return c;
}

}  // namespace mathMenu

CChoose2 *UnitsChoose() {
  // A fresh opening starts with the constants' units off; moving between tabs keeps the switch as
  // set.
  mathMenu::SetValueToggle(false);
  const uint8_t tabs = MenuMemory()[8];
  // A remembered tab that is blocked falls through to Tools, which then clears the memory, so the
  // menu opens on Tools even after the block ends.
  if (!mathMenu::IsToolOn()) {
    if ((tabs & 0x40) && !mathMenu::ConstantsBlocked()) return mathMenu::ConstTab();
    if ((tabs & 0x01) && !mathMenu::UnitsBlocked()) return mathMenu::UnitsTab();
  }
  return mathMenu::ToolsTab();
}

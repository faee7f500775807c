/*
 * Builds the command and variables catalogs as sorted lists of copied names, shows them in a
 * chooser and pastes the chosen name. The two build functions collect entries through CBuilder,
 * then Finish sorts them and hooks up the callbacks. Open hands the catalog to the chooser as its
 * userData, from where each callback fetches it again through CatalogOf, and RootEvent deletes it
 * when the outermost chooser closes. Entries must not be added or reordered after Finish, because
 * the submenus refer to them by index. Paste serves both catalogs and works out the qualifier,
 * spaces and parentheses from the entry's flags.
 */
#include "kit/menus/catalog.h"

#include <algorithm>
#include <cwctype>

#include "kit/core/app.h"
#include "kit/core/app_types.h"
#include "kit/core/program.h"
#include "cas/menu_names.h"
#include "kit/menus/menu_host.h"
#include "kit/menus/menu_memory.h"
#include "kit/menus/menu_paste.h"
#include "kit/menus/var_func_menu.h"
#include "objects/core/buildins.h"
#include "objects/core/casfunctions.h"
#include "runtime/calc_services.h"
#include "runtime/wstring_compare.h"

namespace {

constexpr long kOperatorRows = 36;
constexpr long kFirstParenthesisedRow = 48;  // ∂, ∫ and every command after the program statements
constexpr long kShownCharacters = 25;
constexpr TStringID kStrTotal = 6300, kStrHome = 1545, kStrCas = 1550, kStrApp = 1546, kStrUser = 1541;

// Null once RootEvent has cleared userData, so callers test the result before using it.
TSingleAutoChoose *CatalogOf(CChoose2 *chooser) {
  return chooser != nullptr ? static_cast<TSingleAutoChoose *>(chooser->userData) : nullptr;
}

std::wstring AppDisplayName(long index) {
  CApp *app = CVarFuncMenu::AppAt(index);
  const wchar_t *name = app != nullptr ? app->GetDisplayName(0) : nullptr;
  return name != nullptr ? name : L"";
}

std::wstring ProgramName(long index) {
  if (CalcServices == nullptr || index < 0 || index >= CalcServices->programCount) return L"";
  const wchar_t *name = CalcServices->programs[index]->GetDisplayName();
  return name != nullptr ? name : L"";
}

// Needs bit 0x10 clear and the two bits of 0x60 to be anything but 0x20: flags 0x40 and 0x60 pass,
// 0x20 and 0x50 do not.
bool IsCommandRow(const TZQVarFuncDef &row) { return !(row.flags & 0x10) && (row.flags & 0x60) != 0x20; }

// Appends an entry, or, for a name some earlier entry of the same kind already has, one owner more.
class CBuilder {
 public:
  explicit CBuilder(TSingleAutoChoose &c) : c(c) {}

  void Owned(const wchar_t *name, THelpID help, bool app, long owner, bool user, bool parentheses) {
    // Only entries of the same kind merge, so an app function and a program function of one name
    // stay two entries. A merge adds an owner and nothing else: help, mark, parentheses and
    // command.owner remain those of the first owner, and the counts do not move.
    for (auto it = c.entries.rbegin(); it != c.entries.rend(); ++it) {
      const TMenuCommand &m = it->command;
      if ((app ? m.appGroup : m.exported) && !m.casVariable && wcscmp2(it->name.c_str(), name) == 0) {
        it->owners.push_back(uint16_t(owner));
        it->ownerNames.push_back(app ? AppDisplayName(owner) : ProgramName(owner));
        return;
      }
    }
    TCatalogEntry e = {};
    e.command.owner = uint16_t(owner);
    e.command.appGroup = app;
    e.command.exported = !app;
    // Entries exported by programs are always marked as the user's; for apps the caller decides.
    e.command.userMark = user || !app;
    e.command.parentheses = parentheses;
    e.name = name;
    e.help = help;
    e.owners.push_back(uint16_t(owner));
    e.ownerNames.push_back(app ? AppDisplayName(owner) : ProgramName(owner));
    c.entries.push_back(std::move(e));
    if (app)
      ++c.appCount;
    else
      ++c.userCount;
  }

  // Never merges, and leaves the counting to the caller, unlike Owned.
  void Plain(const wchar_t *name, THelpID help, TMenuCommand m) {
    TCatalogEntry e = {};
    e.command = m;
    e.name = name;
    e.help = help;
    c.entries.push_back(std::move(e));
  }

  TSingleAutoChoose &c;
};

// The name the sort compares: past a leading symbol when more follows.
const wchar_t *SortName(const std::wstring &name) {
  // "Σx" is compared as "x", while a lone "∂" keeps its symbol because nothing would be left to
  // compare. The test is for any character from 128 up, so a leading accented letter is skipped
  // too.
  return name.size() > 1 && unsigned(name[0]) >= 128 ? name.c_str() + 1 : name.c_str();
}

void Sort(TSingleAutoChoose &c) {
  // The sort is stable, so names that compare equal keep the order in which the build function
  // added them.
  std::stable_sort(c.entries.begin(), c.entries.end(), [](const TCatalogEntry &a, const TCatalogEntry &b) {
    return wcsicmp2(SortName(a.name), SortName(b.name)) < 0;
  });
}

void Summarise(TSingleAutoChoose &c) {
  // Each entry raised exactly one of the four counts when it was added, so the total is the number
  // of entries, not of owners: a name shared by three apps counts once.
  const long total = c.builtInCount + c.casCount + c.appCount + c.userCount;
  const struct {
    TStringID label;
    long count;
  } lines[] = {{kStrTotal, total},
               {kStrHome, c.builtInCount},
               {kStrCas, c.casCount},
               {kStrApp, c.appCount},
               {kStrUser, c.userCount}};
  c.summary.clear();
  for (const auto &line : lines) {
    if (!c.summary.empty()) c.summary += L"\n";
    c.summary += MenuString(line.label);
    c.summary += L": " + std::to_wstring(line.count);
  }
}

const TChoose2Obj *RootChild(CChoose2 *chooser, long n);
const wchar_t *RootText(CChoose2 *chooser, long n);
long OwnerCount(CChoose2 *chooser, const TChoose2Obj *container);
const TChoose2Obj *OwnerChild(CChoose2 *chooser, long n);
const wchar_t *OwnerText(CChoose2 *chooser, long n);

long RootCount(CChoose2 *chooser, const TChoose2Obj *) {
  TSingleAutoChoose *c = CatalogOf(chooser);
  return c != nullptr ? long(c->entries.size()) : 0;
}

long RootEvent(CChoose2 *chooser, const TChoose2Obj *, long event, void *) {
  // A submenu closes at a greater depth and shares the same catalog, so only depth 0 may free it.
  // The root container and its callback table are part of the catalog and go with it.
  if (event == kChooseEvClosing && chooser->depth == 0) {
    delete CatalogOf(chooser);
    chooser->userData = nullptr;
    return 0;
  }
  return event;
}

TChoose2Item &Scratch(TSingleAutoChoose &c) {
  // The eight slots are used in turn, so a returned item is overwritten by the eighth call after
  // it. Clearing the slot keeps an earlier row's icon from showing up on a row that sets none.
  TChoose2Item &item = c.scratch[c.nextScratch++ % 8];
  item = {};
  return item;
}

const TChoose2Obj *RootChild(CChoose2 *chooser, long n) {
  TSingleAutoChoose *c = CatalogOf(chooser);
  if (c == nullptr || n < 0 || n >= long(c->entries.size())) return &TChoose2Obj::blank;
  const TCatalogEntry &e = c->entries[n];
  const uint64_t mark = e.command.userMark ? kChooseItalic : 0;
  if (e.owners.size() > 1) {
    // The submenu of a name with several owners is made the first time its row is asked for and
    // then reused, so the row gives the same address each time. spare carries the entry index,
    // which EntryIndexOf and OwnerCount read back.
    if (c->ownerMenuOf[n] < 0) {
      TChoose2Container box = {};
      box.header = Choose2Header(kChooseContainer, 0, e.help, mark);
      box.getter = OwnerChild;
      box.counter = OwnerCount;
      box.text = RootText;
      box.spare = uintptr_t(n);
      // Adding at the end of a deque does not move its elements, so pointers to submenus returned
      // earlier stay valid.
      c->ownerMenus.push_back(box);
      c->ownerMenuOf[n] = long(c->ownerMenus.size()) - 1;
    }
    return &c->ownerMenus[c->ownerMenuOf[n]];
  }
  TChoose2Item &item = Scratch(*c);
  item.header = Choose2Header(kChooseItem, 0, e.help, mark);
  item.text = RootText;
  if (e.command.appGroup) {
    CApp *app = CVarFuncMenu::AppAt(e.command.owner);
    item.icon = app != nullptr ? app->GetIcon() : nullptr;
  }
  return &item;
}

// The entry a chooser of the catalog stands for: the root's selection inside an owners submenu.
long EntryIndexOf(CChoose2 *chooser, long n) {
  TSingleAutoChoose *c = CatalogOf(chooser);
  if (c == nullptr) return -1;
  // In the root list the row is the entry. In a submenu n is an owner's row and says nothing about
  // the entry, so the index comes from spare; -1 means that no entry can be told.
  if (chooser->root == &c->root) return n;
  const auto *box = AsContainer(chooser->root);
  return box != nullptr ? long(box->spare) : -1;
}

// Serves both as the text of a root row and as the title of an owners submenu; the chooser's root
// tells which is meant. The cut to 25 characters affects the display only, since Paste takes the
// full name from the entry.
const wchar_t *RootText(CChoose2 *chooser, long n) {
  TSingleAutoChoose *c = CatalogOf(chooser);
  const long i = chooser != nullptr && c != nullptr && chooser->root == &c->root ? n : -1;
  if (i < 0 || i >= long(c->entries.size())) {
    // A submenu's title.
    const long owner = EntryIndexOf(chooser, n);
    if (c == nullptr || owner < 0 || owner >= long(c->entries.size())) return L"";
    return MenuKeepText(c->entries[owner].name.substr(0, kShownCharacters));
  }
  return MenuKeepText(c->entries[i].name.substr(0, kShownCharacters));
}

long OwnerCount(CChoose2 *chooser, const TChoose2Obj *container) {
  TSingleAutoChoose *c = CatalogOf(chooser);
  // Reads the container passed in, not chooser->root, so the count is right whichever level the
  // chooser is showing.
  const auto *box = AsContainer(container);
  if (c == nullptr || box == nullptr || box->spare >= c->entries.size()) return 0;
  return long(c->entries[box->spare].owners.size());
}

const TChoose2Obj *OwnerChild(CChoose2 *chooser, long n) {
  TSingleAutoChoose *c = CatalogOf(chooser);
  const long i = EntryIndexOf(chooser, n);
  if (c == nullptr || i < 0 || i >= long(c->entries.size())) return &TChoose2Obj::blank;
  const TCatalogEntry &e = c->entries[i];
  if (n < 0 || n >= long(e.owners.size())) return &TChoose2Obj::blank;
  TChoose2Item &item = Scratch(*c);
  item.header = Choose2Header(kChooseItem, 0, kChooseNoHelp);
  item.text = OwnerText;
  if (e.command.appGroup) {
    CApp *app = CVarFuncMenu::AppAt(e.owners[n]);
    // The app list can change while the catalog is open, and the stored index may then point at
    // another app. The icon is therefore used only when the app now at that index still has the
    // copied name.
    item.icon = app != nullptr && app->GetDisplayName(0) != nullptr && e.ownerNames[n] == app->GetDisplayName(0)
                    ? app->GetIcon()
                    : nullptr;
  }
  return &item;
}

const wchar_t *OwnerText(CChoose2 *chooser, long n) {
  TSingleAutoChoose *c = CatalogOf(chooser);
  const long i = EntryIndexOf(chooser, n);
  if (c == nullptr || i < 0 || i >= long(c->entries.size())) return L"";
  const TCatalogEntry &e = c->entries[i];
  return n >= 0 && n < long(e.ownerNames.size()) ? MenuKeepText(e.ownerNames[n]) : L"";
}

void Finish(TSingleAutoChoose &c, TStringID title, THelpID help) {
  Sort(c);
  // Has to follow the sort and the last added entry: ownerMenuOf runs parallel to entries, and -1
  // marks a submenu not made yet.
  c.ownerMenuOf.assign(c.entries.size(), -1);
  c.rootCallbacks.event = RootEvent;
  c.root.header = Choose2Header(kChooseContainer, title, help, kChooseTitle);
  // This points into the catalog itself, so a TSingleAutoChoose must not be copied or moved once
  // finished. Passing the unique_ptr on is fine, as the object stays where it is.
  c.root.callbacks = &c.rootCallbacks;
  c.root.getter = RootChild;
  c.root.counter = RootCount;
}

CChoose2 *Open(std::unique_ptr<TSingleAutoChoose> c, CChoose2::TCallback callback, long position, long selection,
               bool flag) {
  // From here the catalog belongs to the chooser, as userData, and RootEvent deletes it.
  TSingleAutoChoose *raw = c.release();
  const unsigned options = flag ? (kChooseSearch | kChooseOwnMenu) : kChooseOwnMenu;
  CChoose2 *chooser = raw->root.NewOnDesktop(position, callback, selection, raw, options);
  if (chooser != nullptr && !raw->summary.empty()) chooser->info = raw->summary;
  return chooser;
}

// The paste shared by both catalogs; variables selects the variables catalog's rules.
long Paste(CChoose2 *chooser, long event, bool variables) {
  if (event != kChooseEvChoose && event != kChooseEvRight) return event;
  TSingleAutoChoose *c = CatalogOf(chooser);
  if (c == nullptr) return event;
  const long g = chooser->Selected();
  const TChoose2Obj *obj = chooser->GetNthItem(g);
  // A name with several owners is not pasted from the root list; the unchanged event is returned,
  // and the paste happens from a row of its submenu.
  if (obj->IsContainer()) return event;
  const bool inOwners = chooser->root != &c->root;
  const long index = EntryIndexOf(chooser, g);
  if (index < 0 || index >= long(c->entries.size())) return event;
  const TCatalogEntry &e = c->entries[index];
  const TMenuCommand &m = e.command;
  // The flags are tested before the id because id means a built-in row only when none is set. It
  // indexes another table for CAS commands and is 0 for app and program entries, which would
  // otherwise pass as operators.
  const bool op = !m.isCas && !m.appGroup && !m.homeUser && !m.exported && !m.casVariable && m.id < kOperatorRows;

  std::wstring name = e.name;
  if (!variables && MenuCasMode() && CasIsUpperCaseCommand(name.c_str()))
    for (wchar_t &ch : name) ch = wchar_t(towlower(wint_t(ch)));

  bool qualified = false;
  // A name of app 0 is pasted bare, any other app's name with its app in front. If apps 0 and 3
  // share a name, submenu row 0 gives the bare name and row 1 the qualified one. In a submenu g is
  // the owner's row, not the entry's.
  if (m.appGroup && !m.casVariable)
    qualified = !(m.owner == 0 && (!inOwners || g == 0));
  else if (m.exported && !m.casVariable)
    qualified = inOwners;
  std::wstring text;
  if (qualified) {
    std::wstring owner = inOwners && g < long(e.ownerNames.size()) ? e.ownerNames[g] : e.ownerNames.front();
    text = MenuUnderscored(owner + MenuSeparator() + name);
  } else {
    text = name;
  }

  int cursor = 0;
  bool parentheses;
  if (variables) {
    parentheses = m.parentheses != 0;
  } else {
    // Of the built-in rows, 0 to 35 get a space on each side and those from 48 on get "()" if they
    // take an argument; rows 36 to 47 get neither. As the ranges do not overlap, no space ever
    // follows "()", and the cursor offset of -1 counts from the closing parenthesis.
    if (op) text = L" " + text;
    if (m.appGroup || m.homeUser || m.exported || m.casVariable)
      parentheses = true;
    else if (m.isCas)
      parentheses = (CasFunctions[m.id].flags & CasFuncParentheses) != 0;
    else
      parentheses = m.id >= kFirstParenthesisedRow && BuildIns[m.id].maxArgs >= 1;
  }
  if (parentheses) {
    text += L"()";
    cursor = -1;
  }
  if (!variables && op) text += L" ";

  // The remembered position is a row of the root list, so from a submenu it is taken from the top
  // chooser. It is stored before the paste gets the chooser, and nothing reads the chooser or the
  // catalog afterwards.
  const long position = inOwners ? chooser->GetTopChooseParent()->Selected() : g;
  SetMenuMemory16(variables ? kMemoryVarsCatalogSelection : kMemoryCatalogPosition, uint16_t(position));
  MenuPasteBelow(chooser, text, cursor, 0);
  return 0;
}

void AddCasNames(CBuilder &b, bool programsOnly) {
  const std::vector<TCasMenuVariable> vars = CasMenuVariables();
  for (size_t i = 0; i < vars.size(); ++i) {
    if (programsOnly && !vars[i].program) continue;
    TMenuCommand m = {};
    // The index in the full list, with skipped variables counted: if only variables 0 and 2 are
    // programs, their owners are 0 and 2.
    m.owner = uint16_t(i);
    m.casVariable = 1;
    m.userMark = 1;
    b.Plain(vars[i].name.c_str(), kChooseNoHelp, m);
    ++b.c.casCount;
  }
}

}  // namespace

long CatalogPosition() { return MenuMemory16(kMemoryCatalogPosition); }

// The category filters the built-in rows and, when not 0, leaves out the CAS commands. App, user
// and CAS program entries depend on their own flags alone. The order of the blocks decides which
// of two equal names comes first in the list.
std::unique_ptr<TSingleAutoChoose> ChooseDataFromBuildIns(TStringID title, THelpID help, bool withCas, bool withApps,
                                                          bool withUser, long category) {
  auto c = std::make_unique<TSingleAutoChoose>();
  CBuilder b(*c);
  const TCalcServices *s = CalcServices;
  if (withApps && s != nullptr) {
    for (long a = 0; a < s->appCount; ++a) {
      CApp *app = s->apps[a];
      const TBaseApp *base = app->record.base;
      // An app without a base record is skipped whole, including the functions its program
      // exports.
      if (base == nullptr) continue;
      for (long g = 0; g < base->funcGroupCount; ++g)
        for (long r = 0; r < base->funcGroups[g].rows.count; ++r) {
          const TZQVarFuncDef &row = base->funcGroups[g].rows.rows[r];
          if (IsCommandRow(row)) b.Owned(row.name, THelpID(row.helpId), true, a, false, true);
        }
      CProgram *p = app->program;
      for (long f = 0; p != nullptr && f < p->record.funcCount; ++f)
        if (p->record.funcs[f].flags & ProgramEntryExported)
          b.Owned(p->record.funcs[f].name, kChooseNoHelp, true, a, true, true);
      for (long g = 0; g < base->varGroupCount; ++g)
        for (long r = 0; r < base->varGroups[g].rows.count; ++r) {
          const TZQVarFuncDef &row = base->varGroups[g].rows.rows[r];
          // Of an app's variable groups, only rows with exactly 0x60 in these three bits count as
          // commands. The variables catalog lists them too, because they also pass its test for
          // 0x20 under mask 0x30.
          if ((row.flags & 0x70) == 0x60) b.Owned(row.name, THelpID(row.helpId), true, a, false, true);
        }
    }
  }
  if (withUser && s != nullptr) {
    for (long v = s->homeVarCount - 1; v >= 0; --v) {
      const TZQObj *value = s->homeVars[v].value;
      if (value == nullptr || value->Kind() != ZQObjUserFunction) continue;
      TMenuCommand m = {};
      m.homeUser = 1;
      m.userMark = 1;
      b.Plain(s->homeVars[v].name, kChooseNoHelp, m);
      ++c->userCount;
    }
    for (long p = 0; p < s->programCount; ++p) {
      const CProgram *prog = s->programs[p];
      for (long f = 0; f < prog->record.funcCount; ++f)
        if (prog->record.funcs[f].flags & ProgramEntryExported)
          b.Owned(prog->record.funcs[f].name, kChooseNoHelp, false, p, true, true);
    }
  }
  if (withCas) AddCasNames(b, true);
  for (long i = 0; i < BuildInsSegment2End; ++i) {
    const TZQVarFuncDef &row = BuildIns[i];
    if (row.name[0] == 0 || !IsCommandRow(row)) continue;
    // The section is two bytes, low byte first: 5 and 1 make 261, which is compared with the
    // category.
    if (category != 0 && long(row.menuSections[0] | (row.menuSections[1] << 8)) != category) continue;
    TMenuCommand m = {};
    m.id = uint16_t(i);
    b.Plain(row.name, THelpID(row.helpId), m);
    ++c->builtInCount;
  }
  if (withCas && category == 0)
    for (long i = 0; i < CasFunctionsFirstSegment; ++i) {
      TMenuCommand m = {};
      m.id = uint16_t(i);
      m.isCas = 1;
      m.geometry = (CasFunctions[i].flags & CasFuncGeometry) != 0;
      b.Plain(CasFunctions[i].name, CasFunctions[i].helpId, m);
      ++c->casCount;
    }
  // The summary is made only when all three optional sources were asked for. Otherwise it stays
  // empty and Open leaves the chooser's info as it is.
  if (withCas && withApps && withUser) Summarise(*c);
  Finish(*c, title, help);
  return c;
}

CChoose2 *DoChooseFuncFromBuildIns(TStringID title, THelpID help, CChoose2::TCallback callback, bool withCas,
                                   bool withApps, bool withUser, long category, long position, bool flag) {
  return Open(ChooseDataFromBuildIns(title, help, withCas, withApps, withUser, category),
              callback != nullptr ? callback : catalogEvent, position, 0, flag);
}

long catalogEvent(CChoose2 *chooser, long event, void *) { return Paste(chooser, event, false); }

namespace varsMenu {

std::unique_ptr<TSingleAutoChoose> VarsChooseDataCatalog(TStringID title, THelpID help, bool withCas, bool withApps,
                                                         bool withUser) {
  auto c = std::make_unique<TSingleAutoChoose>();
  c->variables = true;
  CBuilder b(*c);
  const TCalcServices *s = CalcServices;
  if (withApps && s != nullptr) {
    CVarFuncMenuVars getter;
    for (long a = 0; a < s->appCount; ++a) {
      CApp *app = s->apps[a];
      const TVarGroup *groups = getter.GetVarGroup(app);
      for (long g = 0; groups != nullptr && g < getter.GetNbVarGroup(app); ++g)
        for (long r = 0; r < groups[g].rows.count; ++r) {
          const TZQVarFuncDef &row = groups[g].rows.rows[r];
          // Bit 0x40 asks for "()" on paste. When several apps own the name, the first one added
          // decides.
          if ((row.flags & 0x30) == 0x20) b.Owned(row.name, THelpID(row.helpId), true, a, false, row.flags & 0x40);
        }
      for (long u = 0; u < getter.GetNbUsers(app); ++u)
        b.Owned(getter.GetUsersName(app, u).c_str(), kChooseNoHelp, true, a, true, false);
      // Comes after the last use of groups and of the user names; Owned has copied each name by
      // then.
      getter.FreeApp(app);
    }
  }
  if (withUser && s != nullptr) {
    for (long v = s->homeVarCount - 1; v >= 0; --v) {
      const TZQObj *value = s->homeVars[v].value;
      // The reverse of the command catalog's test, so each home variable is in exactly one of the
      // two; one without a value is listed here.
      if (value != nullptr && value->Kind() == ZQObjUserFunction) continue;
      TMenuCommand m = {};
      m.homeUser = 1;
      m.userMark = 1;
      b.Plain(s->homeVars[v].name, kChooseNoHelp, m);
      ++c->userCount;
    }
    for (long p = 0; p < s->programCount; ++p) {
      const CProgram *prog = s->programs[p];
      for (long v = 0; v < prog->record.varCount; ++v)
        if (prog->record.vars[v].flags & ProgramVarExported)
          b.Owned(prog->record.vars[v].name, kChooseNoHelp, false, p, true, false);
    }
  }
  if (withCas) AddCasNames(b, false);
  for (long i = 0; i < BuildInsSegment1End; ++i) {
    const TZQVarFuncDef &row = BuildIns[i];
    if (row.name[0] == 0 || (row.flags & 0x30) != 0x20) continue;
    TMenuCommand m = {};
    m.id = uint16_t(i);
    m.parentheses = (row.flags & 0x40) != 0;
    b.Plain(row.name, THelpID(row.helpId), m);
    ++c->builtInCount;
  }
  Summarise(*c);
  Finish(*c, title, help);
  return c;
}

// The callback and the three source flags are ignored: this catalog always opens with all sources
// and its own event handler. The selection starts at the root row that Paste stored last.
CChoose2 *DoChooseVarsFromBuildIns(TStringID title, THelpID help, CChoose2::TCallback, bool, bool, bool, long position,
                                   bool flag) {
  return Open(VarsChooseDataCatalog(title, help, true, true, true), varsCatalogEvent, position,
              MenuMemory16(kMemoryVarsCatalogSelection), flag);
}

long varsCatalogEvent(CChoose2 *chooser, long event, void *) { return Paste(chooser, event, true); }

}  // namespace varsMenu

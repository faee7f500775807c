// Command menus from category tables. Each table's menu is gathered once, on its first opening,
// into one node per category (the static tables never change); the command entries are one shared
// item record whose text callback finds the command through the chooser's own category node.
#include "calc/menu_standins.h"

#include <algorithm>
#include <cwchar>
#include <map>
#include <vector>

#include "calc/calc.h"
#include "calc/views.h"
#include "decimal/realtext.h"
#include "objects/core/buildins.h"
#include "objects/core/casfunctions.h"
#include "runtime/calc_services.h"
#include "runtime/limitedwsprintf.h"
#include "ui/windows/desktop.h"
#include "widgets/chooser/choose2.h"
#include "widgets/chooser/choose2_place.h"

namespace {

// The node's spare field holds the address of this record, which is how the chooser callbacks get
// from the container they are given back to its commands and submenus.
struct TCategoryNode {
  TChoose2Container node;
  std::vector<long> commands;
  std::vector<const TChoose2Obj *> submenus;
};

struct TMenuTable {
  std::vector<TCategoryNode> categories;  // sized once: the nodes' addresses stay
  std::vector<const TChoose2Obj *> top;
  TChoose2Container root;
  bool casContext = false;
};

// Keyed by the address of the rows, not their content. Map entries don't move when others are
// added, so the root and nodes handed to a chooser stay valid.
std::map<const TParserChooseDefs *, TMenuTable> tables;

// Gives null at a table's top level, because that root is built with a spare of 0; callers take
// null as "no commands here".
const TCategoryNode *NodeOf(CChoose2 *chooser) {
  if (chooser == nullptr || chooser->root == nullptr || !chooser->root->IsContainer()) return nullptr;
  return reinterpret_cast<const TCategoryNode *>(static_cast<const TChoose2Container *>(chooser->root)->spare);
}

// One number covers both tables: values below BuildInsCount index BuildIns, and BuildInsCount + 3
// is CasFunctions[3]. The range isn't checked, so the number must come from CategoryCommands.
const wchar_t *NameOf(long command) {
  return command < BuildInsCount ? BuildIns[command].name : CasFunctions[command - BuildInsCount].name;
}

const wchar_t *CommandName(CChoose2 *chooser, long index) {
  const TCategoryNode *node = NodeOf(chooser);
  if (node == nullptr || index < 0 || size_t(index) >= node->commands.size()) return L"";
  return NameOf(node->commands[size_t(index)]);
}

const TChoose2Item kCommandItem = {{Choose2Header(kChooseItem), nullptr}, CommandName, 0, nullptr};

// Commands come first, then submenus. With 5 commands and 2 submenus, indexes 0 to 4 give the
// shared item, 5 and 6 the submenus, and 7 the blank entry. CategoryCount must keep to the same
// sum.
const TChoose2Obj *CategoryEntry(CChoose2 *chooser, long index) {
  const TCategoryNode *node = NodeOf(chooser);
  if (node == nullptr || index < 0) return &TChoose2Obj::blank;
  if (size_t(index) < node->commands.size()) return &kCommandItem;
  const size_t sub = size_t(index) - node->commands.size();
  return sub < node->submenus.size() ? node->submenus[sub] : &TChoose2Obj::blank;
}

long CategoryCount(CChoose2 *, const TChoose2Obj *container) {
  const auto *node = reinterpret_cast<const TCategoryNode *>(static_cast<const TChoose2Container *>(container)->spare);
  return node != nullptr ? long(node->commands.size() + node->submenus.size()) : 0;
}

// Title and help count only on the first call for a given rows pointer; later calls return the
// stored table unchanged.
TMenuTable &TableOf(const TParserChooseDefs *rows, long count, TStringID title, THelpID help) {
  auto found = tables.find(rows);
  if (found != tables.end()) return found->second;
  TMenuTable &t = tables[rows];
  t.categories.resize(size_t(count));
  for (long i = 0; i < count; ++i) {
    TCategoryNode &c = t.categories[size_t(i)];
    long ids[128];
    // A category holds at most 128 commands; CategoryCommands drops the rest.
    const long n = CategoryCommands(rows[i].category, ids, 128);
    c.commands.assign(ids, ids + n);
    c.node = {{Choose2Header(kChooseContainer, rows[i].name, rows[i].help, kChooseTitle), nullptr},
              nullptr,
              0,
              CategoryEntry,
              CategoryCount,
              nullptr,
              reinterpret_cast<uintptr_t>(&c),
              nullptr};
  }
  // Links categories by number: a row goes under the row whose category equals its parent, in
  // table order. Parent 0 means top level, so it is excluded from the match.
  for (long i = 0; i < count; ++i) {
    for (long j = 0; j < count; ++j)
      if (rows[j].parent != 0 && rows[j].parent == rows[i].category)
        t.categories[size_t(i)].submenus.push_back(&t.categories[size_t(j)].node);
    if (rows[i].parent == 0) t.top.push_back(&t.categories[size_t(i)].node);
  }
  // The root points straight into the storage of top, so top must be complete by now and must not
  // grow later.
  t.root = {{Choose2Header(kChooseContainer, title, help, kChooseTitle), nullptr},
            t.top.data(),
            long(t.top.size()),
            nullptr,
            nullptr,
            nullptr,
            0,
            nullptr};
  return t;
}

bool casInserts = false;  // the opened menu inserts CAS functions by their bare names

// Handles only a choose or right event on a command. On a submenu or at the top level the event
// goes back unchanged for the chooser to act on; 0 reports it as used up.
long PickEvent(CChoose2 *chooser, long event, void *param) {
  if (event != kChooseEvChoose && event != kChooseEvRight) return event;
  const TCategoryNode *node = NodeOf(chooser);
  const long index = long(reinterpret_cast<intptr_t>(param));
  if (node == nullptr || index < 0 || size_t(index) >= node->commands.size()) return event;
  TCommandText text = CommandTextOf(node->commands[size_t(index)], casInserts);
  Cwindow *target = chooser->CloseAll();
  if (target != nullptr) {
    // The cursor offset travels as 16 bits: -1 becomes 0xFFFF, with the upper half of the field
    // left zero.
    TTextEvent e{msgText, text.text, 0, uint32_t(uint16_t(int16_t(text.cursor))), 0, 0, 0};
    target->TextEvent(&e);
  }
  return 0;
}

}  // namespace

long CategoryCommands(uint16_t category, long *out, long capacity) {
  struct TRanked {
    long command;
    uint32_t order;
  };
  std::vector<TRanked> found;
  long emptyRows = 0;
  // One row without a name is skipped, and the second one ends the scan, even if the two aren't
  // adjacent.
  for (long i = 0; i < BuildInsCount && emptyRows < 2; ++i) {
    const TZQVarFuncDef &row = BuildIns[i];
    if (row.name == nullptr || row.name[0] == 0) {
      ++emptyRows;
      continue;
    }
    if (category != 0 && (row.menuSections[0] == category || row.menuSections[1] == category))
      found.push_back({i, row.menuOrder});
  }
  std::stable_sort(found.begin(), found.end(), [](const TRanked &a, const TRanked &b) { return a.order < b.order; });
  const size_t builtIns = found.size();
  for (long i = 0; i < CasFunctionsFirstSegment; ++i) {
    const TCasFunction &row = CasFunctions[i];
    if (row.menuSections[0] == category || row.menuSections[1] == category)
      found.push_back({BuildInsCount + i, row.menuOrder});
  }
  // Sorts only the CAS part, so built-ins stay ahead whatever the keys: built-ins 30 and 10 with a
  // CAS function 5 come out as 10, 30, 5. Equal keys keep table order.
  std::stable_sort(found.begin() + long(builtIns), found.end(),
                   [](const TRanked &a, const TRanked &b) { return a.order < b.order; });
  long n = 0;
  for (const TRanked &r : found)
    if (n < capacity) out[n++] = r.command;
  return n;
}

TCommandText CommandTextOf(long command, bool casContext) {
  TCommandText t{};
  if (command < BuildInsCount) {
    const TZQVarFuncDef &row = BuildIns[command];
    // Operators fill the first rows of BuildIns, so the index alone tells them apart; they get a
    // space on both sides.
    if (command < BuildInsNumberOfOperators) {
      Limitedwsprintf(t.text, 72, L" %s ", row.name);
    } else if (row.maxArgs > 0) {
      Limitedwsprintf(t.text, 72, L"%s()", row.name);
      t.cursor = -1;
    } else {
      Limitedwsprintf(t.text, 72, L"%s", row.name);
    }
    return t;
  }
  const TCasFunction &row = CasFunctions[command - BuildInsCount];
  const TNumberModes *modes = CalcServices != nullptr ? CalcServices->numberModes : nullptr;
  const wchar_t *separator = modes != nullptr && modes->decimalSeparator != nullptr ? modes->decimalSeparator : L".";
  const bool parentheses = (row.flags & CasFuncParentheses) != 0;
  Limitedwsprintf(t.text, 72, L"%s%s%s%s", casContext ? L"" : L"CAS", casContext ? L"" : separator, row.name,
                  parentheses ? L"()" : L"");
  t.cursor = parentheses ? -1 : 0;
  return t;
}

CChoose2 *DoChooseFromMenuIdRequirementsNew(TStringID title, THelpID help, const TParserChooseDefs *rows, long count,
                                            long softKeyPosition, long casContext) {
  if (Desktop == nullptr || rows == nullptr || count <= 0) return nullptr;
  TMenuTable &t = TableOf(rows, count, title, help);
  // Settled at opening, not at the pick. A negative casContext gives bare names only when the home
  // screen's CAS setting is on and the home view is current.
  casInserts = casContext < 0
                   ? Calc != nullptr && Calc->more.HomeScreenCas != 0 && Calc->currentView == &SystemViews[ViewHome]
                   : casContext != 0;
  return new CChoose2MenuSelection(Desktop, &t.root, PickEvent, softKeyPosition, 0, nullptr, 0x200);
}

// The groups are kept as records of the built menu, so that a submenu's chooser can keep its
// container; items are made on request in a few scratch records, which the chooser uses before it
// asks for the next.
#include "kit/menus/menu_id.h"

#include <algorithm>
#include <cwctype>

#include "kit/core/app.h"
#include "kit/core/app_types.h"
#include "builtins/vars.h"
#include "cas/menu_names.h"
#include "objects/core/buildins.h"
#include "objects/core/casfunctions.h"
#include "objects/core/exam_restrict.h"
#include "runtime/calc_services.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/calc_settings.h"
#include "kit/menus/menu_host.h"
#include "kit/menus/menu_id_draw.h"
#include "kit/menus/menu_paste.h"

namespace {

constexpr long kOperatorRows = 36;  // the operators and the parenthesis row
constexpr long kCasExamId = 7;
constexpr long kGeometryAppType = 15;
// Limit in characters of a pasted command, applied before the parentheses or an operator's closing
// space are added.
constexpr long kMaxCommand = 31;

TMenuIdRequirements *MenuOf(CChoose2 *chooser) {
  return chooser != nullptr ? static_cast<TMenuIdRequirements *>(chooser->userData) : nullptr;
}

// A row carries two category slots, so the same command can appear in two groups of one menu.
bool Matches(const uint8_t sections[2], uint16_t requirement) {
  return sections[0] == requirement || sections[1] == requirement;
}

// The rows of the built-in table that menus list: its first two segments.
template <typename F>
void ForEachBuiltIn(F f) {
  // Rows with an empty name are skipped but still counted, so f gets the true BuildIns index,
  // which an entry stores as its id.
  for (long i = 0; i < BuildInsSegment2End; ++i)
    if (BuildIns[i].name[0] != 0) f(i, BuildIns[i]);
}

// An empty name ends a segment of the CAS table. With extraTables 0 the scan stops at the first
// such row; with 1 it passes that one and stops at the second, so two segments are read.
template <typename F>
void ForEachCas(long extraTables, F f) {
  long segments = 0;
  for (long i = 0; i < CasFunctionsCount; ++i) {
    if (CasFunctions[i].name[0] == 0) {
      if (segments++ >= extraTables) break;
      continue;
    }
    f(i, CasFunctions[i]);
  }
}

// Lets a menu that decides its own CAS context treat a geometry view like the CAS entry mode.
bool GeometryViewCurrent() {
  const CApp *app = CalcServices != nullptr ? CalcServices->currentApp : nullptr;
  return app != nullptr && app->record.base != nullptr && long(app->record.base->id) == kGeometryAppType &&
         CalcAppView().appIndex >= 0;
}

// Only the low 16 bits of a built-in row's menuOrder are its key, while a CAS row uses the whole
// field.
uint32_t SortKey(const TMenuIdEntry &e) {
  return e.isCas ? CasFunctions[e.id].menuOrder : BuildIns[e.id].menuOrder & 0xFFFF;
}

const wchar_t *EntryName(const TMenuIdEntry &e) { return e.isCas ? CasFunctions[e.id].name : BuildIns[e.id].name; }

long RootCount(CChoose2 *chooser, const TChoose2Obj *) {
  TMenuIdRequirements *menu = MenuOf(chooser);
  return menu != nullptr ? menu->TopCount() : 0;
}

// Item n is simply definition n, so definitions without a parent must come first in the table.
// With 5 definitions of which 2 are linked, the root shows definitions 0 to 2.
const TChoose2Obj *RootChild(CChoose2 *chooser, long n) {
  TMenuIdRequirements *menu = MenuOf(chooser);
  if (menu == nullptr || n < 0 || n >= menu->TopCount()) return &TChoose2Obj::blank;
  return &menu->groups[n];
}

const TChoose2Obj *GroupChild(CChoose2 *chooser, long n);
const wchar_t *GroupItemText(CChoose2 *chooser, long n);

long RootEvent(CChoose2 *chooser, const TChoose2Obj *, long event, void *) {
  // The record belongs to the outermost chooser, so a submenu closing at a greater depth must
  // leave it alone. Clearing userData makes MenuOf answer null afterwards instead of a freed
  // pointer.
  if (event == kChooseEvClosing && chooser->depth == 0) {
    delete MenuOf(chooser);
    chooser->userData = nullptr;
    return 0;
  }
  return event;
}

const TChoose2Obj *GroupChild(CChoose2 *chooser, long n) {
  TMenuIdRequirements *menu = MenuOf(chooser);
  const long d = MenuIdGroupOf(chooser);
  if (menu == nullptr || d < 0 || n < 0 || n >= menu->GroupCount(d)) return &TChoose2Obj::blank;
  const TMenuIdEntry &e = menu->Entry(d, n);
  // A link answers with the group's own container, which lives as long as the menu, rather than
  // with a scratch record that is soon overwritten.
  if (e.isLink) return &menu->groups[e.id];
  const TParserChooseDefs &def = menu->defs[d];
  const THelpID help = e.isCas ? CasFunctions[e.id].helpId : THelpID(BuildIns[e.id].helpId & 0xFFFFFFFF);
  // The ninth request reuses the first record, so an item pointer holds only through the next
  // seven rows asked for.
  const long slot = menu->nextScratch++ % 8;
  TChoose2GridItem &item = menu->scratch[slot];
  item = {};
  item.header = Choose2Header(def.columns != 0 ? kChooseGridItem : kChooseItem, 0, help,
                              MenuIdEntryDisabled(e) ? kChooseDisabled : 0);
  item.text = GroupItemText;
  // Only list rows are drawn as formulas; grid cells keep the plain text callback, as do all rows
  // while descriptive names are off.
  if (def.columns == 0 && e.twoDimensional && MenuDescriptive()) {
    static const TChoose2Callbacks kTwoDimensional = {Draw2DTextSize, Draw2DText};
    // The item's spare field keeps a bare pointer to this text, so the string has to live in the
    // menu and not on the stack.
    menu->scratchText[slot] = MenuIdEntryText(*menu, d, n, true);
    item.callbacks = &kTwoDimensional;
    item.spare = uintptr_t(menu->scratchText[slot].c_str());
  }
  return &item;
}

const wchar_t *GroupItemText(CChoose2 *chooser, long n) {
  TMenuIdRequirements *menu = MenuOf(chooser);
  const long d = MenuIdGroupOf(chooser);
  if (menu == nullptr || d < 0 || n < 0 || n >= menu->GroupCount(d)) return L"";
  return MenuKeepText(MenuIdEntryText(*menu, d, n, true));
}

// The group is taken from the container passed in, not from chooser->root, so a group can be
// counted before it is opened.
long GroupCountCB(CChoose2 *chooser, const TChoose2Obj *container) {
  TMenuIdRequirements *menu = MenuOf(chooser);
  const auto *group = AsContainer(container);
  return menu != nullptr && group != nullptr ? menu->GroupCount(long(group->spare)) : 0;
}

}  // namespace

// Each group container carries its definition number in spare. The root carries none, so it is
// recognised by its address and answers -1.
long MenuIdGroupOf(CChoose2 *chooser) {
  TMenuIdRequirements *menu = MenuOf(chooser);
  const auto *group = chooser != nullptr ? AsContainer(chooser->root) : nullptr;
  if (menu == nullptr || group == nullptr || chooser->root == &menu->root) return -1;
  return long(group->spare);
}

// Built-in rows are checked by their own command id, but CAS rows share one id and are therefore
// blocked or allowed together. Submenu links stay open.
bool MenuIdEntryDisabled(const TMenuIdEntry &e) {
  if (e.isLink) return false;
  return ExamIdBlocked(e.isCas ? kCasExamId : long(BuildIns[e.id].commandId));
}

std::wstring MenuIdEntryText(const TMenuIdRequirements &menu, long d, long index, bool descriptive) {
  const TMenuIdEntry &e = menu.Entry(d, index);
  if (e.isLink) return MenuString(menu.defs[e.id].title);
  const uint32_t caption = e.isCas ? CasFunctions[e.id].menuCaption : BuildIns[e.id].menuCaption;
  if (descriptive && caption != 0 && MenuDescriptive()) {
    const wchar_t *text = MenuString(caption);
    // A caption whose text is empty falls through to the command name, so the row does not appear
    // blank.
    if (text[0] != 0) return text;
  }
  return EntryName(e);
}

std::unique_ptr<TMenuIdRequirements> BuildMenuIdRequirements(TStringID title, THelpID help,
                                                             const TParserChooseDefs *defs, long defCount,
                                                             long casSelect, long extraCasTables) {
  // The record points into itself (root to rootCallbacks), so it is built at its final heap
  // address and must not be copied or moved.
  auto menu = std::make_unique<TMenuIdRequirements>();
  menu->defs = defs;
  menu->defCount = defCount;
  menu->casContext = casSelect < 0 ? (MenuCasMode() || GeometryViewCurrent()) : casSelect == 1;

  // First pass: the size of every group, so that the entries are allocated once.
  long total = defCount;
  // Adds the matching rows of each group, and one link for each definition that has a parent, to
  // the defCount headers already counted.
  for (long d = 0; d < defCount; ++d) {
    ForEachBuiltIn([&](long, const TZQVarFuncDef &row) { total += Matches(row.menuSections, defs[d].requirement); });
    ForEachCas(extraCasTables,
               [&](long, const TCasFunction &row) { total += Matches(row.menuSections, defs[d].requirement); });
    if (defs[d].parentRequirement != 0) ++total;
  }
  // The first defCount records are headers, and the groups follow one after another. With 3
  // definitions and a first group of 5 rows and 1 link, the first groupStart is 3, its header's id
  // becomes 6 and the second groupStart is 9.
  menu->entries.assign(size_t(defCount), TMenuIdEntry{});
  menu->entries.reserve(size_t(total));
  menu->groupStart.assign(size_t(defCount), 0);

  for (long d = 0; d < defCount; ++d) {
    const TParserChooseDefs &def = defs[d];
    const size_t first = menu->entries.size();
    menu->groupStart[d] = long(first);
    ForEachBuiltIn([&](long i, const TZQVarFuncDef &row) {
      if (Matches(row.menuSections, def.requirement)) menu->entries.push_back({uint16_t(i), 0, 0, 0});
    });
    ForEachCas(extraCasTables, [&](long i, const TCasFunction &row) {
      if (Matches(row.menuSections, def.requirement))
        menu->entries.push_back({uint16_t(i), 1, 0, uint8_t((row.flags & CasFuncRewriting) != 0)});
    });
    // Sorting covers this group's rows only and comes before the links are added, which keeps
    // submenus at the end. Being stable, it leaves equal keys in table order, built-in rows ahead
    // of CAS rows.
    auto begin = menu->entries.begin() + long(first);
    if (def.sortMode == 1)
      std::stable_sort(begin, menu->entries.end(),
                       [](const TMenuIdEntry &a, const TMenuIdEntry &b) { return SortKey(a) < SortKey(b); });
    else if (def.sortMode == 2)
      std::stable_sort(begin, menu->entries.end(), [](const TMenuIdEntry &a, const TMenuIdEntry &b) {
        // Compares without regard to case up to the first difference. For "SIN" and "sinh" the
        // loop stops at the end of "SIN", and 0 is less than "h", so the shorter name comes first.
        const wchar_t *x = EntryName(a), *y = EntryName(b);
        for (; *x != 0 && towlower(wint_t(*x)) == towlower(wint_t(*y)); ++x, ++y) {
        }
        return towlower(wint_t(*x)) < towlower(wint_t(*y));
      });
    // Only the low byte of the parent's category is compared, so a group of category 0x0103 takes
    // children whose parentRequirement is 3. A child must match exactly one group, because
    // TopCount subtracts every link from defCount.
    for (long j = 0; j < defCount; ++j)
      if (j != d && defs[j].parentRequirement != 0 && defs[j].parentRequirement == (def.requirement & 0xFF)) {
        menu->entries.push_back({uint16_t(j), 0, 1, 0});
        ++menu->linkCount;
      }
    // Written after the links are added, since the group's count includes them.
    menu->entries[d].id = uint16_t(menu->entries.size() - first);
  }

  // Group containers, top-level definitions first as the root lists them.
  static const TChoose2Callbacks kGroupCallbacks = {};
  // Sized once and for all: choosers hold pointers to these containers, and growing the vector
  // later would leave them dangling.
  menu->groups.resize(size_t(defCount));
  for (long d = 0; d < defCount; ++d) {
    const TParserChooseDefs &def = defs[d];
    TChoose2GridContainer &g = menu->groups[d];
    g = {};
    g.header = Choose2Header(def.columns != 0 ? kChooseGridContainer : kChooseContainer, def.title, def.help);
    g.callbacks = &kGroupCallbacks;
    g.getter = GroupChild;
    g.counter = GroupCountCB;
    g.spare = uintptr_t(d);
    g.cellWidth = def.cellWidth;
    g.cellHeight = def.cellHeight;
    g.visibleRows = def.rows;
    g.columns = def.columns;
  }
  menu->rootCallbacks = {};
  menu->rootCallbacks.event = RootEvent;
  menu->root = {};
  menu->root.header = Choose2Header(kChooseContainer, title, help, kChooseTitle);
  menu->root.callbacks = &menu->rootCallbacks;
  menu->root.getter = RootChild;
  menu->root.counter = RootCount;
  return menu;
}

CChoose2 *DoChooseFromMenuIdRequirementsNew(TStringID title, THelpID help, const TParserChooseDefs *defs, long defCount,
                                            CChoose2::TCallback callback, long position, long casSelect, const void *,
                                            unsigned, bool flag, long extraCasTables) {
  auto menu = BuildMenuIdRequirements(title, help, defs, defCount, casSelect, extraCasTables);
  // Ownership passes to the chooser through userData; RootEvent deletes the record when the
  // outermost chooser closes.
  TMenuIdRequirements *raw = menu.release();
  return raw->root.NewOnDesktop(position, callback != nullptr ? callback : mathEvent, 0, raw,
                                flag ? 0 : kChooseOwnMenu);
}

// Builds the text in a fixed order: name, lower case, prefix, cut, parentheses. An operator is
// pasted between two spaces, a command with arguments as NAME() with the cursor one step back.
// Events it does not handle go back unchanged, which leaves opening a submenu to the chooser.
long mathEvent(CChoose2 *chooser, long event, void *) {
  if (event != kChooseEvChoose && event != kChooseEvRight) return event;
  TMenuIdRequirements *menu = MenuOf(chooser);
  const long d = MenuIdGroupOf(chooser);
  if (menu == nullptr || d < 0) return event;
  const long index = chooser->Selected();
  if (index < 0 || index >= menu->GroupCount(d)) return event;
  const TChoose2Obj *obj = chooser->GetNthItem(index);
  if (obj->IsContainer()) return event;
  // In a grid the right event is handed back instead of pasting; in a list it picks the row just
  // as choosing does.
  if (event == kChooseEvRight && obj->Kind() == kChooseGridItem) return event;
  const TMenuIdEntry e = menu->Entry(d, index);
  if (e.isLink) return event;
  // Returning 0 marks the event as handled, so a blocked command only warns and the menu stays
  // open.
  if (MenuIdEntryDisabled(e)) {
    CalcWarning();
    return 0;
  }
  const bool op = !e.isCas && e.id < kOperatorRows;
  std::wstring name = MenuIdEntryText(*menu, d, index, false);
  if (MenuCasMode() && CasIsUpperCaseCommand(name.c_str()))
    for (wchar_t &c : name) c = wchar_t(towlower(wint_t(c)));
  std::wstring text;
  if (op)
    text = L" ";
  else if (e.isCas && !menu->casContext)
    text = std::wstring(L"CAS") + MenuSeparator();
  text += name;
  // Cutting here, before "()" is added, means a long name can never lose its closing parenthesis.
  if (text.size() > size_t(kMaxCommand)) text.resize(size_t(kMaxCommand));
  uint32_t flags = 0;
  if (CalcIsRPN()) {
    // Looks up the bare name, without the CAS prefix or the operator's spaces, which the table
    // would not match.
    const TZQVarFuncDef *row = FindBuildInAll(name.c_str());
    if (row != nullptr && row->minArgs == row->maxArgs) flags |= kPasteFixedArgs;
  }
  int cursor = 0;
  bool parentheses;
  if (e.isCas) {
    parentheses = (CasFunctions[e.id].flags & CasFuncParentheses) != 0;
  } else {
    const TZQVarFuncDef &row = BuildIns[e.id];
    // Rows evaluated by GetLVar or GetMVar are pasted bare even though they accept an argument.
    parentheses = !op && row.maxArgs >= 1 && row.evaluate != GetLVar && row.evaluate != GetMVar;
  }
  if (parentheses) {
    text += L"()";
    cursor = -1;
    flags |= kPasteParentheses;
  }
  if (op)
    text += L" ";
  else
    flags |= kPasteName;
  // Closing the chain ends in RootEvent freeing the record, so menu must not be used after this
  // call.
  MenuPasteBelow(chooser, text, cursor, flags);
  return 0;
}

// Sets just one of row and casRow and leaves the other as the caller had it, so the caller should
// clear both beforehand.
bool ChooseFromMenuIdGetSourceDefinition(CChoose2 *chooser, long index, const TZQVarFuncDef *&row,
                                         const TCasFunction *&casRow) {
  TMenuIdRequirements *menu = MenuOf(chooser);
  const long d = MenuIdGroupOf(chooser);
  if (menu == nullptr || d < 0 || index < 0 || index >= menu->GroupCount(d)) return false;
  const TMenuIdEntry &e = menu->Entry(d, index);
  if (e.isLink) return false;
  if (e.isCas)
    casRow = &CasFunctions[e.id];
  else
    row = &BuildIns[e.id];
  return true;
}

// The small table-described menus: the chooser tree is built on the heap from the description and
// the visibility callback, and lives as long as the chooser chain that shows it.
#include "widgets/table/easy_chooser.h"

#include <memory>

#include "ui/windows/window_hooks.h"
#include "ui/windows/desktop.h"
#include "widgets/chooser/choose2_place.h"

namespace {

// Turns a static table into a chooser tree on the heap and runs the click callback once an entry
// is picked. Build filters the table through the visibility callback, Adopt ties the tree's life
// to the chooser, and EasyEvent closes the chain before reporting the code. Both ways of opening
// share these steps and differ only in the chooser class and the title.
constexpr unsigned kEasyOptions = kChooseHasTitle | kChooseOwnsUserData;
constexpr long kStashKey = 0x45415359;  // the tree a chooser shows

struct TEasyTree;

// An entry that ends the chooser with a code.
struct TEasyItem : TChoose2Item {
  long code;
  const TEasyTree* tree;
};

// Containers and entry lists point into this object's own arrays, so it must stay at one address:
// never copy or move it once built.
struct TEasyTree {
  TChoose2Container root{};
  TChoose2Container submenus[TEasyChooser::kGroups]{};
  TEasyItem items[TEasyChooser::kGroups * TEasyChooser::kEntries]{};
  const TChoose2Obj* rootEntries[TEasyChooser::kGroups]{};
  const TChoose2Obj* submenuEntries[TEasyChooser::kGroups][TEasyChooser::kEntries - 1]{};
  void* data = nullptr;
  TEasyChooser::TClick click = nullptr;
};

THelpID HelpOf(uint32_t help, uint32_t fallback) { return help == 0 || help == kChooseNoHelp ? fallback : help; }

long EasyEvent(CChoose2* chooser, long event, void* param) {
  if (event != kChooseEvChoose) return event;
  const TChoose2Obj* obj = chooser->GetNthItem(reinterpret_cast<long>(param));
  // Picking a submenu is passed on, since only plain items carry a code and a tree.
  if (!obj || obj->IsContainer()) return event;
  const auto* item = static_cast<const TEasyItem*>(obj);
  // Code, data and callback are copied first because closing the chain can delete the tree that
  // holds them.
  const long code = item->code;
  void* data = item->tree->data;
  TEasyChooser::TClick click = item->tree->click;
  chooser->CloseAll();
  if (click) click(data, code);
  return 0;
}

// Builds the tree; null when no entry is visible.
std::unique_ptr<TEasyTree> Build(const TEasyChooser& d, void* data, bool titled) {
  auto tree = std::make_unique<TEasyTree>();
  tree->data = data;
  tree->click = d.click;
  long shown = 0, used = 0;
  for (long g = 0; g < TEasyChooser::kGroups; ++g) {
    const TEasyChooser::TGroup& group = d.groups[g];
    // A zero text for the group itself skips its items as well.
    if (group.text[0] == 0) continue;
    TStringID text = group.text[0];
    THelpID help = group.help[0];
    bool checked = false;
    // Hiding the group's own entry drops the whole group without asking about its items.
    if (d.visible && !d.visible(data, 10 * g, text, help, checked)) continue;
    long kept = 0, offered = 0;
    for (long j = 1; j < TEasyChooser::kEntries; ++j) {
      if (group.text[j] == 0) continue;
      // Counted before the visibility check, so a group whose items are all hidden can be told
      // from one that has none.
      ++offered;
      TStringID itemText = group.text[j];
      THelpID itemHelp = group.help[j];
      bool itemChecked = false;
      if (d.visible && !d.visible(data, 10 * g + j, itemText, itemHelp, itemChecked)) continue;
      TEasyItem& item = tree->items[used++];
      item.header = Choose2Header(kChooseItem, itemText, HelpOf(itemHelp, d.defaultHelp));
      // Item 4 of group 3 reports 34.
      item.code = 10 * g + j;
      item.tree = tree.get();
      tree->submenuEntries[g][kept++] = &item;
    }
    // Without this, a group with every item hidden would open an empty submenu.
    if (offered > 0 && kept == 0) continue;
    if (offered == 0) {
      TEasyItem& item = tree->items[used++];
      item.header = Choose2Header(kChooseItem, text, HelpOf(help, d.defaultHelp));
      // A group without items becomes a plain entry; group 3 reports 30.
      item.code = 10 * g;
      item.tree = tree.get();
      tree->rootEntries[shown++] = &item;
    } else {
      TChoose2Container& sub = tree->submenus[g];
      sub.header = Choose2Header(kChooseContainer, text, HelpOf(help, d.defaultHelp));
      sub.entries = tree->submenuEntries[g];
      sub.count = kept;
      // Root entries are packed by shown while submenus keep their group's index, so skipped
      // groups leave no gaps in the list.
      tree->rootEntries[shown++] = &sub;
    }
  }
  if (shown == 0) return nullptr;
  tree->root.header =
      Choose2Header(kChooseContainer, d.title, HelpOf(d.defaultHelp, kChooseNoHelp), titled ? kChooseTitle : 0);
  tree->root.entries = tree->rootEntries;
  tree->root.count = shown;
  return tree;
}

// Hands the tree to the chooser that shows it.
CChoose2* Adopt(CChoose2* chooser, std::unique_ptr<TEasyTree> tree) {
  // On failure the tree is still held by the unique_ptr, so the chooser is deleted first and the
  // tree is freed on return.
  if (!chooser->Stash(kStashKey, tree.get(), Cwindow::TStashed::Delete<TEasyTree>)) {
    delete chooser;
    return nullptr;
  }
  // The stash now deletes the tree; keeping ownership here would free it twice.
  tree.release();
  return chooser;
}

}  // namespace

CChoose2* TEasyChooser::NewOnDesktop(void* data) const {
  auto tree = Build(*this, data, true);
  if (!tree) {
    CalcWarning();
    return nullptr;
  }
  // Taken before the call because the move in the argument list may empty tree before the chooser
  // is constructed. The address stays valid, as only ownership moves.
  const TChoose2Obj* root = &tree->root;
  return Adopt(new CChoose2Centered(Desktop, root, EasyEvent, 0, nullptr, kEasyOptions), std::move(tree));
}

CChoose2* TEasyChooser::NewMenu(long key, void* data) const {
  auto tree = Build(*this, data, false);
  if (!tree) {
    CalcWarning();
    return nullptr;
  }
  const TChoose2Obj* root = &tree->root;
  return Adopt(new CChoose2MenuSelection(Desktop, root, EasyEvent, key, 0, nullptr, kEasyOptions), std::move(tree));
}

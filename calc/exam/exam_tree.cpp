// The tree of restrictions of an exam configuration: apps with their functions, the features, and
// the built-in commands by math menu group. A checked node with an id restricts that id.
#include <climits>
#include <cwchar>
#include <string>
#include <iterator>

#include "kit/core/app_types.h"
#include "calc/core/calc.h"
#include "calc/exam/exam_pages.h"
#include "calc/views/menus/math_menu.h"
#include "objects/core/buildins.h"
#include "ui/gfx/text.h"
#include "ui/gfx/theme.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"
#include "widgets/tree/tree_control.h"
#include "ui/windows/window_hooks.h"

namespace exam {
namespace {

// Shows an exam configuration as a tree of checkable nodes and writes the checks back on request.
// DoTestModeConfiguration remembers the configuration, builds the nodes from its id bits and opens
// the tree with its own soft keys. Toggling changes just the nodes; ApplyClick copies their states
// into the configuration and saves the exam list, while cancelling drops them with the tree. The
// soft key handlers get no window, so they find the tree through the desktop's key target and the
// configuration through editedConfig.
constexpr TStringID kTreeTitle = 0xC00;
constexpr THelpID kTreeHelp = 1468;
constexpr long kGroupSlots = 21;
constexpr long kRowFont = 4;  // the tree's row font

struct TFeature {
  TStringID label;
  long id;
  long parent;  // -1 under the root
};
// A parent must stand before its children, because BuildTree looks it up among the nodes made so
// far: the link row comes before its wired and wireless rows.
constexpr TFeature kFeatures[] = {
    {0x1E, kExamIdUserApps, -1},
    {0xC3C, kExamIdConstants, -1},
    {0xC3D, kExamIdHelp, -1},
    {0xC46, kExamIdUnits, -1},
    {0x623, kExamIdMatrices, -1},
    {0x601, kExamIdComplex, -1},
    {0x60E, kExamIdCas, -1},
    {0xCAA, kExamIdLink, -1},
    {0xCA8, kExamIdLinkWired, kExamIdLink},
    {0xCA9, kExamIdLinkWireless, kExamIdLink},
    {0xC3F, kExamIdPrograms, -1},
    {0xC40, kExamIdEditors, -1},
};

// Borrowed from the caller of DoTestModeConfiguration, so the configuration has to outlive the
// open tree. Close sets it back to null.
CTestMode *editedConfig = nullptr;

// Adds a node for id under parent, or merges the name into a node that has the id already.
void AddOrMerge(TNode *scope, TNode *parent, long id, const wchar_t *name, const CTestMode &config,
                const wchar_t *separator) {
  // One id has one bit in the configuration, so names that share it share a node: "A" and "B"
  // under one app become "A, B", and one check restricts both.
  if (TNode *same = scope->FindID(id)) {
    std::wstring label = same->label;
    label += separator;
    label += name;
    wcsncpy(same->label, label.c_str(), TNode::kLabelSize - 1);
    // wcsncpy writes no terminator when the joined label fills the buffer, so the last place is
    // set to zero here.
    same->label[TNode::kLabelSize - 1] = 0;
    return;
  }
  new TNode(name, parent, id, config.config.Has(id) ? TNode::kChecked : TNode::kUnchecked);
}

// A group's state from its children; a group left without children goes.
void SettleGroup(TNode *group) {
  if (group->firstChild == nullptr) {
    delete group;
    return;
  }
  // Once agreed is mixed it stays mixed, since a differing child sets the same value again.
  // Checked and unchecked children give mixed; two checked ones give checked.
  long agreed = group->firstChild->CheckState();
  for (TNode *c = group->firstChild; c; c = c->next)
    if (c->CheckState() != agreed) agreed = TNode::kMixed;
  // The state sits above bit 0 of the flags, hence the shift by one; the other flag bits are kept.
  group->flags = uint8_t((group->flags & ~TNode::kStateMask) | (agreed << 1));
}

TNode *BuildTree(const CTestMode &config) {
  auto *root = new TNode(L"", nullptr, -1, TNode::kNoCheck);
  root->depth = 255;
  root->SetCollapsed(false);
  auto *apps = new TNode(CResourceFile::StringFromID(0xC3E, 0), root, kExamIdAllApps, TNode::kNoCheck);
  for (long type = 0; type < AppTypeCount; ++type) {
    const TBaseApp *base = BaseAppOf(type);
    if (base == nullptr) continue;
    auto *app = new TNode(CResourceFile::StringFromID(base->nameId, 0), apps, long(base->examId),
                          config.config.Has(long(base->examId)) ? TNode::kChecked : TNode::kUnchecked);
    // The app itself is the search scope, so an id that two apps offer gets a node under each of
    // them.
    for (long g = 0; g < base->funcGroupCount; ++g) {
      const TAppRowGroup &rows = base->funcGroups[g].rows;
      for (long r = 0; r < rows.count; ++r)
        if (rows.rows[r].commandId != 0 && rows.rows[r].name != nullptr)
          AddOrMerge(app, app, rows.rows[r].commandId, rows.rows[r].name, config, L", ");
    }
    if (base->GetExtraPTTInfo != nullptr) {
      const long extras = base->GetExtraPTTInfo(TBaseApp::ExtraCount, 0);
      for (long j = 0; j < extras; ++j)
        AddOrMerge(app, app, base->GetExtraPTTInfo(TBaseApp::ExtraId, j),
                   CResourceFile::StringFromID(TStringID(base->GetExtraPTTInfo(TBaseApp::ExtraLabel, j)), 0), config,
                   L", ");
    }
  }
  for (const TFeature &f : kFeatures) {
    TNode *parent = f.parent < 0 ? root : root->FindID(f.parent);
    new TNode(CResourceFile::StringFromID(f.label, 0), parent, f.id,
              config.config.Has(f.id) ? TNode::kChecked : TNode::kUnchecked);
  }
  auto *functions = new TNode(CResourceFile::StringFromID(0xC41, 0), root, -2, TNode::kNoCheck);
  // Indexed by the group's number; slot 0 stays empty because numbers start at 1, and 20 is the
  // highest that fits.
  TNode *groups[kGroupSlots] = {};
  // The groups of the Toolbox's Math tab (a parent category of 0 is the functions node).
  for (const TParserChooseDefs &g : mathMenu::MathDef) {
    if (g.requirement <= 0 || g.requirement >= kGroupSlots) continue;
    // A parent group is found only if its row came earlier in MathDef; otherwise the group goes
    // directly under the functions node.
    TNode *parent = g.parentRequirement > 0 && g.parentRequirement < kGroupSlots && groups[g.parentRequirement]
                        ? groups[g.parentRequirement]
                        : functions;
    // The negated number keeps a group from being taken for a restrictable id: WriteChecks skips
    // ids below 0. The unchecked state is provisional until SettleGroup runs.
    groups[g.requirement] =
        new TNode(CResourceFile::StringFromID(g.title, 0), parent, -g.requirement, TNode::kUnchecked);
  }
  for (const TZQVarFuncDef &row : BuildIns) {
    if (row.name == nullptr || row.name[0] == 0 || row.commandId == 0) continue;
    // Just the first menu section places a command, so one listed in several sections appears
    // once.
    const long category = row.menuSections[0];
    if (category <= 0 || category >= kGroupSlots || groups[category] == nullptr) continue;
    // The search scope is the whole tree here, so a command whose id already has a node adds its
    // name to that node instead of getting a second one.
    AddOrMerge(root, groups[category], row.commandId, row.name, config, L" ");
  }
  // Counting down settles a subgroup before a parent with a lower number, so the parent sees its
  // final state, or no longer sees it if it was empty and deleted.
  for (long slot = kGroupSlots - 1; slot >= 0; --slot)
    if (groups[slot] != nullptr) SettleGroup(groups[slot]);
  return root;
}

// Tells nodes that carry a restrictable id from the groups, whose ids are negative.
bool StopAtIds(TNode *node) { return node->id >= 0; }

void NodeEvent(TNode *node, long event) {
  if (event == CTreeControl::kToggleCheck && node != nullptr) node->Check(TNode::kToggle, StopAtIds);
}

// A checked node sets its id's bit, an unchecked one clears it, a mixed one leaves it.
void WriteChecks(TNode *node, CTestMode::TTestConfig *set) {
  for (; node != nullptr; node = node->next) {
    // Nodes without a check box and groups have no bit of their own; their children are still
    // visited below.
    if (node->id >= 0 && node->HasCheck() && node->CheckState() != TNode::kMixed)
      set->Set(long(node->id), node->CheckState() == TNode::kChecked);
    WriteChecks(node->firstChild, set);
  }
}

void StrikeChecked(Cbitmap *b, TNode *node, bool, long, long, long textX, long y, long rowHeight) {
  if (textX <= 0 || !node->HasCheck() || node->CheckState() != TNode::kChecked) return;
  long width = 0, height = 0;
  // Measured in the font of the rows, so that the line is as long as the label. With y 40 and a
  // row height of 20 it lies at 50.
  b->TextSize(node->label, &width, &height, kRowFont, LONG_MAX, LONG_MAX, 0, 0, 0);
  b->SetPixels(textX, y + rowHeight / 2, width, 1, GetColorFG());
}

class CExamTree : public CTreeControl {
 public:
  using CTreeControl::CTreeControl;
  bool EscCancel(Cwindow *) override {
    Close();
    return true;
  }
  // Deletes the tree, so a caller must not touch it afterwards.
  void Close() {
    if (WindowHooks.menuBar != nullptr) WindowHooks.menuBar->ClearMenu(true, true);
    editedConfig = nullptr;
    delete this;
  }
};

// Null when something other than the tree has the keys; the soft keys then do nothing.
CExamTree *OpenTree() { return Desktop ? dynamic_cast<CExamTree *>(Desktop->keyTarget) : nullptr; }

bool ToggleClick(const TMenuItem *, long) {
  if (CExamTree *tree = OpenTree()) {
    // Takes the same path as a toggle in the tree itself; NodeEvent copes with an empty selection.
    NodeEvent(tree->selection, CTreeControl::kToggleCheck);
    tree->flags |= Cwindow::kRepaint;
  }
  return true;
}
bool CancelClick(const TMenuItem *, long) {
  if (CExamTree *tree = OpenTree()) tree->Close();
  return true;
}
bool ApplyClick(const TMenuItem *, long) {
  CExamTree *tree = OpenTree();
  if (tree == nullptr) return true;
  if (editedConfig != nullptr) {
    // Has to come before Close, which clears editedConfig and deletes the nodes read here.
    WriteChecks(tree->root, &editedConfig->config);
    if (Calc != nullptr) Calc->examList.Save();
  }
  tree->Close();
  return true;
}

const TMenuItem kToggleKey = {nullptr, 7, ToggleClick, nullptr};
const TMenuItem kCancelKey = {nullptr, 2, CancelClick, nullptr};
const TMenuItem kApplyKey = {nullptr, 3, ApplyClick, nullptr};
const TMenuStructure kTreeMenu = {
    {&kToggleKey, &MenuItemNull, &MenuItemNull, &MenuItemNull, &kCancelKey, &kApplyKey}, 0, nullptr};

}  // namespace

void DoTestModeConfiguration(CTestMode *config) {
  if (config == nullptr || Desktop == nullptr) return;
  editedConfig = config;
  // Chosen before the tree exists, so that it opens over the window that has the keys now, or over
  // the desktop if none has.
  Cwindow *over = Desktop->keyTarget != nullptr ? Desktop->keyTarget : Desktop;
  auto *tree = new CExamTree(over, kTreeTitle, NodeEvent, BuildTree(*config), false, kTreeHelp);
  tree->rowDrawHook = StrikeChecked;
  if (WindowHooks.menuBar != nullptr) WindowHooks.menuBar->SetMenu(kTreeMenu, true);
}

}  // namespace exam

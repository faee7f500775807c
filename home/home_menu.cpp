/*
 * Builds the soft-key menus of the algebraic and CAS histories and carries out their items, and
 * also supplies the text for the host's Copy. A click first finds the history through the window
 * that has the keys, then works on that list's selected item. CHomeList::SetMenu asks the view for
 * one of two menus, depending on whether an item is selected, so selection changes must be
 * followed by SetMenu. Text from DoGetItem is malloc'ed and freed here after use.
 */
#include "home/home_menu.h"

#include <cstdlib>

#include "eqw/tree.h"
#include "home/home_hooks.h"
#include "home/home_view.h"
#include "home/item_viewer.h"
#include "widgets/cmdline/command_line.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/desktop.h"

namespace HomeScreen {

namespace {

constexpr uint32_t CopyLabel = 0xE, ShowLabel = 0xF;

// The history window the items act on: the key target, or the window it returns the keys to.
CHomeList *ListOfKeys(bool targetOnly) {
  Cwindow *target = Desktop != nullptr ? Desktop->keyTarget : nullptr;
  if (target == nullptr) return nullptr;
  if (auto *list = dynamic_cast<CHomeList *>(target)) return list;
  // While the command line has the keys, its returnFocus leads to the history. Copy accepts that
  // route; Show needs the list itself to have the keys.
  return targetOnly ? nullptr : dynamic_cast<CHomeList *>(target->returnFocus);
}

bool CopyClick(const TMenuItem *, long) {
  // The click counts as taken even when no list is found.
  if (CHomeList *list = ListOfKeys(false)) CopyItem(list);
  return true;
}

bool ShowClick(const TMenuItem *, long) {
  if (CHomeList *list = ListOfKeys(true)) ShowItem(list);
  return true;
}

const TMenuItem CopyMenuItem = {nullptr, CopyLabel, CopyClick, nullptr};
const TMenuItem ShowMenuItem = {nullptr, ShowLabel, ShowClick, nullptr};

bool SimplifyClick(const TMenuItem *, long) {
  CHomeCAS::simplifyClick();
  return true;
}

const wchar_t *SimplifyLabel(const TMenuItem *) { return L"simplify"; }
const TMenuItem SimplifyMenuItem = {SimplifyLabel, 0, SimplifyClick, nullptr};

const TMenuStructure AlgMenu = {{&StoMenuItem, nullptr, nullptr, nullptr, nullptr, nullptr}, 0, nullptr};
// Same as the menu without a selection, plus Copy and Show in the last two slots, so the other
// keys keep their places.
const TMenuStructure AlgMenuSel = {{&StoMenuItem, nullptr, nullptr, nullptr, &CopyMenuItem, &ShowMenuItem}, 0, nullptr};

const TMenuStructure CasMenu = {{&StoMenuItem, &SimplifyMenuItem, nullptr, nullptr, nullptr, nullptr}, 0, nullptr};
const TMenuStructure CasMenuSel = {
    {&StoMenuItem, &SimplifyMenuItem, nullptr, nullptr, &CopyMenuItem, &ShowMenuItem}, 0, nullptr};

}  // namespace

void CopyItem(CHomeList *list) {
  // CopyToCommandLine clears the selection, so the index must be read before it.
  if (list->selected < 0) return;
  list->CopyToCommandLine(list->selected);
  list->SetMenu(false);
}

bool CHomeList::GetTestSystemText(wchar_t *&buffer, long &length, long &capacity, long arg) {
  if (selected < 0) return ReportEntryOrNewest(this, buffer, length, capacity, arg);
  wchar_t *text = DoGetItem(selected, 1);
  if (text != nullptr) AddToMallocedString(text, buffer, length, capacity);
  std::free(text);
  return true;
}

bool ReportEntryOrNewest(CHomeList *list, wchar_t *&buffer, long &length, long &capacity, long arg) {
  CCommandLine *line = TheCommandLine();
  // The length is compared before and after to learn whether the command line added anything. With
  // 5 characters in the buffer, an entry of 2 gives 7 and ends the report; an empty line leaves 5,
  // and the newest item is appended. A null buffer counts as length 0.
  const long before = buffer != nullptr ? length : 0;
  if (line != nullptr) line->GetTestSystemText(buffer, length, capacity, arg);
  if ((buffer != nullptr ? length : 0) > before || list == nullptr || list->DoGetStackSize() <= 0) return true;
  wchar_t *text = list->DoGetItem(0, 2);
  if (text != nullptr) Cwindow::AddToMallocedString(text, buffer, length, capacity);
  std::free(text);
  return true;
}

bool CommandLineReport(Cwindow *line, wchar_t *&buffer, long &length, long &capacity, long arg) {
  // The cast gives null when the line returns to no history, and then only the entry is reported.
  return ReportEntryOrNewest(dynamic_cast<CHomeList *>(line->returnFocus), buffer, length, capacity, arg);
}

void ShowItem(CHomeList *list) {
  if (list->selected < 0) {
    CalcWarning();
    return;
  }
  // A CAS value the graphic viewer can show as a picture is shown so, and nothing else.
  const TCasValue *value = list->DoGetGen(list->selected);
  if (value != nullptr && HomeHooks.viewGraphicGen != nullptr && HomeHooks.viewGraphicGen(value)) return;
  CEqw5Tree *tree = list->GetObjEqw(list->selected, nullptr);
  if (tree == nullptr) {
    CalcWarning();
    return;
  }
  // The viewer gets its own copy because the tree belongs to the shared cache, which is reset when
  // the history window closes.
  new CItemViewer(new CEqw5Tree(*tree));
}

const TMenuStructure *CHomeAlg::GetMenu() { return &AlgMenu; }
const TMenuStructure *CHomeAlg::GetMenuSel() { return &AlgMenuSel; }
const TMenuStructure *CHomeCAS::GetMenu() { return &CasMenu; }
const TMenuStructure *CHomeCAS::GetMenuSel() { return &CasMenuSel; }

}  // namespace HomeScreen

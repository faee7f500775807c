// The network page of Home Settings, after the exam page (RF_dialog): the link's state, the
// wireless adapter's identification, and the chooser of the calculators the network link and the
// wireless adapters hear, which links to the one picked (over the network that calculator's user is
// asked first) or, with its first row, unlinks; after them the calculators paired, whose rows
// forget the pairing.
//
// The link keeps its copy of the targets and its linked flag under the link manager's lock
// (link/link_events.cpp) and hands the page a copy (LinkNetworkView); while the page is open a
// timer redraws it once a second, so that calculators coming and going, and the link made after
// the pairing question, show.
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "calc/core/calc.h"
#include "calc/exam/exam_pages.h"
#include "calc/settings/settings_fields.h"
#include "link/link.h"
#include "runtime/resfile.h"
#include "runtime/retained_settings.h"
#include "ui/windows/desktop.h"
#include "ui/events/timers.h"
#include "widgets/chooser/choose2.h"

namespace exam {
namespace {

constexpr TStringID kNetwork = 3224, kAdapter = 3225, kNoAdapter = 3227, kNoNetwork = 3228, kSelect = 3229,
                    kConnected = 3230, kConnecting = 3231, kStatus = 3232, kLooking = 3243, kForget = 3050;
constexpr THelpID kNetworkHelp = 0x5C4;
constexpr unsigned kRefreshMs = 1000;
constexpr long kNameUnits = 32, kAdapterUnits = 64;

const wchar_t *Text(TStringID id) {
  const wchar_t *text = CResourceFile::StringFromID(id, 0);
  return text != nullptr ? text : L"";
}

TLinkNetworkView CurrentView() {
  TLinkNetworkView view;
  LinkNetworkView(view);
  return view;
}

// ---- The chooser ---------------------------------------------------------------------------------

// The rows of the calculators heard (or of the one linked) before the paired ones.
long HeardRows(const TLinkNetworkView &view) { return view.joined ? 2 : long(view.names.size()) + 1; }

// Linked: the first row and the chosen name. Not linked: the first row with the number of
// calculators heard, then one row each. Then a row for each paired calculator, which forgets it.
const wchar_t *NetworkRowText(CChoose2 *, long index) {
  static wchar_t rows[4][64];
  static long next = 0;
  wchar_t *out = rows[next++ & 3];
  const TLinkNetworkView view = CurrentView();
  if (const long pairedRow = index - HeardRows(view); pairedRow >= 0 && pairedRow < long(view.paired.size())) {
    std::wstring text = Text(kForget);
    const size_t mark = text.find(L'\u25C7');
    if (mark != std::wstring::npos) text.replace(mark, 1, view.paired[size_t(pairedRow)]);
    std::swprintf(out, 64, L"%ls", text.c_str());
    return out;
  }
  if (index <= 0) {
    if (view.joined)
      std::swprintf(out, 64, L"%ls", Text(kSelect));
    else
      std::swprintf(out, 64, L"%ls (%d)", Text(view.names.empty() ? kNoNetwork : kSelect), int(view.names.size()));
    return out;
  }
  const std::wstring &name = view.joined                           ? view.chosenName
                             : index - 1 < long(view.names.size()) ? view.names[size_t(index - 1)]
                                                                   : view.chosenName;
  std::swprintf(out, 64, L"%ls", view.joined && name.empty() ? view.joinedName.c_str() : name.c_str());
  return out;
}
const TChoose2Item kNetworkRow = {
    {Choose2Header(kChooseItem, 0, modes::kOptionHelp), nullptr}, NetworkRowText, 0, nullptr};
long NetworkRowCount(CChoose2 *, const TChoose2Obj *) {
  const TLinkNetworkView view = CurrentView();
  return HeardRows(view) + long(view.paired.size());
}
const TChoose2Container kNetworks = TChoose2Container::Clones<kNetworkRow>(
    Choose2Header(kChooseContainer, 0, modes::kOptionHelp), nullptr, NetworkRowCount);

// ---- The state lines -----------------------------------------------------------------------------

const wchar_t *StatusText(const TLabelStringDef *, Cdialog *, long) {
  static std::wstring text;
  const TLinkNetworkView view = CurrentView();
  if (view.joined)
    text = std::wstring(Text(kConnected)) + L" (" + view.joinedName + L")";
  else
    text = Text(view.chosenName.empty() ? kLooking : kConnecting);
  return text.c_str();
}

// The state text of the first wireless adapter that has one (its identification); the network
// link has none.
const wchar_t *AdapterText(const TLabelStringDef *, Cdialog *, long) {
  static std::wstring text;
  uint16_t units[kAdapterUnits] = {};
  if (!LinkAdapterText(units, kAdapterUnits)) return Text(kNoAdapter);
  text.assign(units, units + std::char_traits<uint16_t>::length(units));
  return text.c_str();
}

// ---- Choosing ----------------------------------------------------------------------------------

void FillNetworkPage(Cdialog *d) {
  d->live->chooseValues[0] = CurrentView().joined ? 1 : 0;
  d->flags |= Cwindow::kRepaint;
}

// Links to the calculator of row k of the unlinked list (k >= 1), or unlinks (k = 0); the choice
// is kept in the retained settings.
void ChooseNetworkRow(long k) {
  if (Calc == nullptr) return;
  // A paired calculator's row forgets its pairing.
  if (const long heard = HeardRows(CurrentView()); k >= heard) {
    LinkForgetPaired(k - heard);
    return;
  }
  if (!LinkChooseTarget(k, Calc->services.secondName, kNameUnits)) return;
  SaveRetainedSettingsFile();
}

long refreshTimer = 0;

// The page's dialog comes as the timer's window. While a message box covers the page (the pairing
// question that linking asks) the timer keeps running and the page is refreshed once it is in
// front again; the page's turn away and the dialog's end stop the timer.
unsigned RefreshNetworkPage(long, Cwindow *window) {
  auto *d = static_cast<Cdialog *>(window);
  if (d == Cdialog::GetFocusedDialog() && d->def == &RF_dialog) FillNetworkPage(d);
  return 1;
}

void StopRefresh() {
  if (refreshTimer != 0 && Timerss != nullptr) Timerss->DeleteTimer(refreshTimer);
  refreshTimer = 0;
}

bool NetworkPageEvent(Cdialog *d, long event, TDialogEventCallBack *cb, long field) {
  if (Calc == nullptr) return false;
  switch (event) {
    case kDlgEvReset:
    case kDlgEvUserReset:
      FillNetworkPage(d);
      return true;
    case kDlgEvFieldReset:
      ChooseNetworkRow(0);
      FillNetworkPage(d);
      return true;
    case kDlgEvValueChanged:
      if (field == DialogFieldId(kFieldChoose, 0)) ChooseNetworkRow(cb->chooseValue);
      FillNetworkPage(d);
      return true;
    case kDlgEvPageTurn:
      StopRefresh();
      if (field == 1) {
        if (Timerss != nullptr) refreshTimer = Timerss->GetTimer(kRefreshMs, RefreshNetworkPage, d);
        FillNetworkPage(d);
      } else {
        d->RestoreDialogMenu();
      }
      return true;
    case kDlgEvDestroy:
      StopRefresh();
      return false;
    default:
      return false;
  }
}

const TDialogChoose kNetworkChooses[] = {modes::ChooseField(125, 24, 188, &kNetworks, kNetwork, kNetwork)};
const TDialogLabel kNetworkLabels[] = {
    {.x = 125, .y = 50, .width = 188, .text = {.text = StatusText}, .companion = {.id = kStatus}},
    {.x = 125, .y = 76, .width = 188, .text = {.text = AdapterText}, .companion = {.id = kAdapter}},
};

}  // namespace

const TDialogDef RF_dialog = {.labelCount = long(std::size(kNetworkLabels)),
                              .labels = kNetworkLabels,
                              .chooseCount = long(std::size(kNetworkChooses)),
                              .chooses = kNetworkChooses,
                              .focusKind = kFieldChoose,
                              .handler = NetworkPageEvent,
                              .title = kNetwork,
                              .help = kNetworkHelp};

}  // namespace exam

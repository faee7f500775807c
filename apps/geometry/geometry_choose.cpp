// The centred lists of instructions and the selection chooser built on them.
#include "apps/geometry/geometry_choose.h"

#include "kit/core/app_core.h"
#include "apps/geometry/geometry_app.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"
#include "widgets/chooser/choose2_place.h"

// Shows instructions in a centred chooser and applies an action to the one chosen or to those
// checked. CreateSelectionChoose collects the matching instructions into a TSelection, and
// OpenListed makes their texts and hands the record to the chooser as its user data. From then on
// the chooser's callbacks find the record through ListedOf, and ListedEvent passes events to the
// record's handler and deletes the record on closing. Check marks live in the chooser's layout,
// not in the record, so they can be set only once the list is open.
long TGeoListed::Position(long index) const {
  for (long k = 0; k < Count(); ++k)
    if (indices[size_t(k)] == index) return k;
  return -1;
}

bool TGeoListed::Checked(long k) const { return chooser != nullptr && chooser->IsMarked(k); }

void TGeoListed::SetChecked(long k, bool on) {
  // Marks are packed 64 to a word, so item 70 is bit 6 of word 1. An item beyond the words the
  // chooser has made is ignored.
  if (chooser == nullptr || k < 0 || size_t(k / 64) >= chooser->layout.marks.size()) return;
  uint64_t &word = chooser->layout.marks[size_t(k / 64)];
  const uint64_t bit = 1ull << (k % 64);
  word = on ? word | bit : word & ~bit;
  chooser->flags |= Cwindow::kRepaint;
}

namespace {

const wchar_t *ItemText(CChoose2 *chooser, long index) {
  const TGeoListed *list = ListedOf(chooser);
  // The pointer leads into the record's own string, so texts must stay unchanged while the list is
  // open.
  return list != nullptr && index >= 0 && index < list->Count() ? list->texts[size_t(index)].c_str() : L"";
}
long ItemCount(CChoose2 *chooser, const TChoose2Obj *) {
  const TGeoListed *list = ListedOf(chooser);
  return list != nullptr ? list->Count() : 0;
}

const TChoose2Item Item = {{Choose2Header(kChooseItem), nullptr}, ItemText, 0, nullptr};
const TChoose2Container List = TChoose2Container::Clones<Item>(Choose2Header(kChooseContainer), nullptr, ItemCount);

// The selection chooser's record: the action, its data and whether it has checks.
struct TSelection : TGeoListed {
  TGeoSelectionAction action = nullptr;
  void *data = nullptr;
  bool multi = false;
};

// Null also for a list opened with a plain TGeoListed or another type derived from it.
TSelection *SelectionOf(CChoose2 *chooser) { return dynamic_cast<TSelection *>(ListedOf(chooser)); }

// Applies the action to every item from the last to the first as it is checked, and closes.
void Confirm(TSelection &s) {
  // The indices ascend, so going backwards lets an action remove its instruction without shifting
  // those still to be handled.
  for (long k = s.Count() - 1; k >= 0; --k)
    s.action(s.chooser, s.app, s.view, s.indices[size_t(k)], k, s.Checked(k) ? GeoSelectionSet : GeoSelectionClear,
             s.data);
  // Closing deletes the record, so s must not be touched after this call, here or in the callers.
  s.chooser->CloseAll();
}

long SelectionEvent(CChoose2 *chooser, long event, void *param) {
  TSelection *s = SelectionOf(chooser);
  if (s == nullptr) return event;
  if (event == kChooseEvChoose) {
    if (s->multi) {
      Confirm(*s);
    } else {
      const long k = chooser->Selected();
      s->action(chooser, s->app, s->view, s->indices[size_t(k)], k, GeoSelectionQuery, s->data);
      chooser->CloseAll();
    }
    return 0;
  }
  if (event == kChooseEvToggleMark) {
    // For this event param carries the item's number itself, not a pointer to it.
    const long k = long(reinterpret_cast<intptr_t>(param));
    if (k >= 0 && k < s->Count())
      s->action(chooser, s->app, s->view, s->indices[size_t(k)], k, GeoSelectionToggle, s->data);
  }
  return event;
}

// The menu keys receive no chooser, so the open list is found as the desktop's key target; another
// kind of window there gives null.
CChoose2 *OpenSelection() { return Desktop != nullptr ? dynamic_cast<CChoose2 *>(Desktop->keyTarget) : nullptr; }

template <bool On>
bool CheckAllClick(const TMenuItem *, long) {
  if (TSelection *s = SelectionOf(OpenSelection())) {
    // Marks all items first, then Confirm reads the marks back: one tap applies set, or clear, to
    // the whole list and closes it.
    for (long k = 0; k < s->Count(); ++k) s->SetChecked(k, On);
    Confirm(*s);
  }
  return true;
}
bool OkClick(const TMenuItem *, long) {
  if (TSelection *s = SelectionOf(OpenSelection())) Confirm(*s);
  return true;
}

constexpr TStringID CheckAllLabel = 0x2428, UncheckAllLabel = 0x2429, OkLabel = 3;
const TMenuItem CheckAllKey = {nullptr, CheckAllLabel, CheckAllClick<true>, nullptr};
const TMenuItem UncheckAllKey = {nullptr, UncheckAllLabel, CheckAllClick<false>, nullptr};
const TMenuItem OkKey = {nullptr, OkLabel, OkClick, nullptr};
// The keys act on the open list: a tap on them reaches them with the list still open.
const TMenuStructure MultiMenu = {
    {&CheckAllKey, &UncheckAllKey, nullptr, nullptr, nullptr, &OkKey},
    TMenuStructure::kPassThrough << 0 | TMenuStructure::kPassThrough << 1 | TMenuStructure::kPassThrough << 5,
    nullptr};

}  // namespace

TGeoListed *ListedOf(CChoose2 *chooser) {
  // The root is compared before the cast because other choosers keep other data behind the same
  // untyped pointer.
  return chooser != nullptr && chooser->root == &List ? static_cast<TGeoListed *>(chooser->userData) : nullptr;
}

namespace {

// The list's own handler first; then a closing list deletes its record.
long ListedEvent(CChoose2 *chooser, long event, void *param) {
  TGeoListed *record = ListedOf(chooser);
  if (record == nullptr) return event;
  // The handler may close the list and so lose the record; after it returns, the record is used
  // again only for the closing event itself.
  const long answer = record->handler != nullptr ? record->handler(chooser, event, param) : event;
  if (event == kChooseEvClosing) {
    // Cleared before the deletion, so that a later callback finds no record and answers with no
    // items and empty texts.
    chooser->userData = nullptr;
    delete record;
  }
  return answer;
}

}  // namespace

CChoose2 *OpenListed(TGeoListed *record, CChoose2::TCallback event, bool multi, const TMenuStructure *menu) {
  if (Desktop == nullptr || record == nullptr) {
    // The record is taken over even on failure, so the caller must not delete it or use it after a
    // null result.
    delete record;
    return nullptr;
  }
  wchar_t text[128];
  record->texts.clear();
  for (long i : record->indices) {
    record->app->GetDisplayItemGenNameAndDetail(i, text, long(std::size(text)));
    record->texts.emplace_back(text);
  }
  // Texts and handler are in place before the chooser exists, as its constructor is given the
  // record. Until it returns, record->chooser is null and Checked answers false.
  record->handler = event;
  record->chooser = new CChoose2Centered(Desktop, &List, ListedEvent, 0, record, multi ? kChooseMultiMarks : 0);
  if (menu != nullptr) menu->Set();
  return record->chooser;
}

CChoose2 *CreateSelectionChoose(TGeoSelectionAction action, void *data, TGeoSelectionFilter filter, bool multi,
                                long *countOut) {
  TGeometry *g = GeometryDataOf(CurrentApp());
  if (countOut != nullptr) *countOut = 0;
  if (g == nullptr || action == nullptr || filter == nullptr) return nullptr;
  std::vector<long> matching;
  // The filter runs from the newest instruction down; inserting at the front leaves the list
  // ascending, as Confirm needs.
  for (long i = g->Count() - 1; i >= 0; --i)
    if (filter(i, g, g->plotView)) matching.insert(matching.begin(), i);
  // Null is returned both for no match and for a single one handled at once; the count tells them
  // apart.
  if (countOut != nullptr) *countOut = long(matching.size());
  if (matching.empty()) return nullptr;
  if (matching.size() == 1) {
    // No list is opened here, so the action must accept a null chooser.
    action(nullptr, g, g->plotView, matching[0], 0, GeoSelectionSet, data);
    return nullptr;
  }
  auto *s = new TSelection;
  s->app = g;
  s->view = g->plotView;
  s->indices = matching;
  s->action = action;
  // Only the pointer is kept, so what it points to has to outlive the open list.
  s->data = data;
  s->multi = multi;
  CChoose2 *chooser = OpenListed(s, SelectionEvent, multi, multi ? &MultiMenu : nullptr);
  if (chooser != nullptr && multi)
    for (long k = 0; k < s->Count(); ++k)
      s->SetChecked(k, action(chooser, g, g->plotView, s->indices[size_t(k)], k, GeoSelectionQuery, data) != 0);
  return chooser;
}

void GeometryMarkChanged(const TGeometry *g) {
  CApp *app = CurrentApp();
  // Comparing the data pointer keeps a change to another construction from marking the current
  // app.
  if (g != nullptr && app != nullptr && app->record.type == GeometryAppType && app->record.data == g)
    app->state |= AppStateSave | AppStatePlot;
}

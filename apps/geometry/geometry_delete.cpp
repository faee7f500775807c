// Deletion of instructions with their dependents: marks spread forward to everything that refers to
// a marked instruction and backward to everything a kept one refers to, both without recursion so
// that a long chain costs no stack; one marked instruction goes at once, several after a list of
// them in which the user keeps some back.
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <set>
#include <string>
#include <vector>

#include "apps/geometry/geometry_app.h"
#include "apps/geometry/geometry_choose.h"
#include "apps/geometry/geometry_data.h"
#include "cas/app_cas.h"
#include "cas/cas.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"

namespace {

using CGeoData = TGeometry::CGeoData;

// Calls visit with the name of every identifier inside the value, through calls and lists; a
// walk with a stack of its own.
template <class TVisit>
void ForEachIdentifier(const TCasValue *value, TVisit visit) {
  std::vector<TGeoValue> pending(1);
  CasValueCopy(value, pending[0].reset());
  wchar_t name[GeoNameLength + 2];
  while (!pending.empty()) {
    const TGeoValue v = pending.back();
    pending.pop_back();
    if (CasIdentifierName(v.get(), name, GeoNameLength + 2)) {
      visit(name);
      continue;
    }
    const long calls = CasCallArgumentCount(v.get());
    for (long i = 0; i < calls; ++i) {
      pending.emplace_back();
      CasCallArgumentAt(v.get(), i, pending.back().reset());
    }
    const long elements = calls < 0 ? CasElementCount(v.get()) : -1;
    for (long i = 0; i < elements; ++i) {
      pending.emplace_back();
      CasElementAt(v.get(), i, pending.back().reset());
    }
  }
}

}  // namespace

void TGeometry::RemoveInstruction(long index) {
  if (index < 0 || index >= Count()) return;
  delete GeoData[index];
  std::memmove(GeoData + index, GeoData + index + 1, sizeof(CGeoData *) * size_t(Count() - index - 1));
  if (--GeoDataCount == 0) {
    free(GeoData);
    GeoData = nullptr;
  }
}

void TGeometry::RemoveNumData(long index) {
  if (index < 0 || index >= NumCount()) return;
  delete NumData[index];
  std::memmove(NumData + index, NumData + index + 1, sizeof(CNumData *) * size_t(NumCount() - index - 1));
  if (--NumDataCount == 0) {
    free(NumData);
    NumData = nullptr;
  }
}

long TGeometry::add_instruction_In_New_Var(const TCasValue *value, bool evaluate, long position) {
  if (position < 0 || position > Count()) position = Count();
  wchar_t name[GeoNameLength + 1];
  GeometryAutomaticName(*this, name);
  if (!InstructionAddAtPos(new CGeoData(value, name, this), position)) return -1;
  if (evaluate) instructionChanged(position, false, true);
  return position;
}

TGeometry::CNumData *AddNumData(TGeometry &app, const TCasValue *definition, int64_t position) {
  auto *entry = new TGeometry::CNumData(definition);
  if (!app.NumDataAdd(entry)) return nullptr;
  const long at = position < 0 || position > app.NumCount() - 1 ? app.NumCount() - 1 : long(position);
  std::memmove(app.NumData + at + 1, app.NumData + at, sizeof(TGeometry::CNumData *) * size_t(app.NumCount() - 1 - at));
  app.NumData[at] = entry;
  CasEvaluateOnce(entry->def.get(), true, entry->value.reset());
  return entry;
}

bool TGeometry::InstructionDeleteDefaultcb(TGeometry *app, long index, void *) {
  uint8_t &flags = app->GeoData[index]->selectionFlags;
  if (flags & GeoMarkedForDeletion) return false;
  flags |= GeoMarkedForDeletion;
  return true;
}

void TGeometry::ClearDeletionMarks() {
  for (long i = 0; i < Count(); ++i) GeoData[i]->selectionFlags &= uint8_t(~GeoMarkedForDeletion);
}

long TGeometry::InstructionDeleteAdd(long index, TDeleteCB cb, void *data) {
  if (index < 0 || index >= Count() || !cb(this, index, data)) return 0;
  // Dependents always come later, so one pass in order meets every source before what refers to
  // it: an instruction joins when it names one that joined.
  std::set<std::wstring> joined{GeoData[index]->name};
  long changed = 1;
  for (long j = index + 1; j < Count(); ++j) {
    bool refers = false;
    ForEachIdentifier(GeoData[j]->def.get(), [&](const wchar_t *name) { refers = refers || joined.count(name) > 0; });
    if (refers && cb(this, j, data)) {
      joined.insert(GeoData[j]->name);
      ++changed;
    }
  }
  return changed;
}

long TGeometry::InstructionDeleteRemove(long index, TDeleteCB cb, void *data) {
  if (index < 0 || index >= Count() || !cb(this, index, data)) return 0;
  long changed = 1;
  std::vector<long> pending{index};
  while (!pending.empty()) {
    const long i = pending.back();
    pending.pop_back();
    ForEachIdentifier(GeoData[i]->def.get(), [&](const wchar_t *name) {
      const long k = GetVarInstruction(name);
      if (k >= 0 && cb(this, k, data)) {
        ++changed;
        pending.push_back(k);
      }
    });
  }
  return changed;
}

void TGeometry::GetDisplayItemGenNameAndDetail(long index, wchar_t *out, long capacity) const {
  if (capacity <= 0) return;
  out[0] = 0;
  if (index < 0 || index >= Count()) return;
  const CGeoData &g = *GeoData[index];
  std::wstring text = g.name[0] == L'G' ? g.name + 1 : g.name;
  text += L": ";
  if (wchar_t *definition = CasToText(g.def.get())) {
    text += definition;
    free(definition);
  }
  std::wcsncpy(out, text.c_str(), size_t(capacity - 1));
  out[capacity - 1] = 0;
}

// ---- The confirmation list ----------------------------------------------------------------------

namespace {

TGeoListed *ListOf(CChoose2 *chooser) { return ListedOf(chooser); }

// Checks (or unchecks) a listed instruction; true when its check changed.
template <bool On>
bool CheckListed(TGeometry *, long index, void *data) {
  auto *list = static_cast<TGeoListed *>(data);
  const long k = list->Position(index);
  if (k < 0 || list->Checked(k) == On) return false;
  list->SetChecked(k, On);
  return true;
}

// A toggled item: unchecked with what it depends on, or checked with what depends on it.
void Toggle(TGeoListed &list, long k) {
  if (k < 0 || k >= list.Count()) return;
  if (list.Checked(k))
    list.app->InstructionDeleteRemove(list.indices[size_t(k)], CheckListed<false>, &list);
  else
    list.app->InstructionDeleteAdd(list.indices[size_t(k)], CheckListed<true>, &list);
}

// The checked instructions deleted from the last to the first, the construction evaluated again
// from the first of them.
void Confirm(TGeoListed &list) {
  TGeometry *app = list.app;
  long first = -1;
  for (long k = list.Count() - 1; k >= 0; --k)
    if (list.Checked(k)) {
      first = list.indices[size_t(k)];
      app->RemoveInstruction(first);
    }
  list.chooser->CloseAll();
  if (first < 0) return;
  app->instructionChanged(first, false, true);
  GeometryMarkChanged(app);
}

long ListEvent(CChoose2 *chooser, long event, void *param) {
  TGeoListed *list = ListOf(chooser);
  switch (event) {
    case kChooseEvToggleMark:
      Toggle(*list, long(reinterpret_cast<intptr_t>(param)));
      return 0;
    case kChooseEvChoose:
      Toggle(*list, chooser->Selected());
      return 0;
    case kChooseEvClosing:
      list->app->ClearDeletionMarks();
      return event;
    default:
      return event;
  }
}

CChoose2 *OpenList() { return Desktop != nullptr ? dynamic_cast<CChoose2 *>(Desktop->keyTarget) : nullptr; }

bool ConfirmClick(const TMenuItem *, long) {
  if (TGeoListed *list = ListOf(OpenList())) Confirm(*list);
  return true;
}
bool CancelClick(const TMenuItem *, long) {
  if (CChoose2 *chooser = OpenList(); ListOf(chooser) != nullptr) chooser->CloseAll();
  return true;
}

constexpr TStringID CancelLabel = 2, OkLabel = 3;
const TMenuItem CancelKey = {nullptr, CancelLabel, CancelClick, nullptr};
const TMenuItem ConfirmKey = {nullptr, OkLabel, ConfirmClick, nullptr};
// The keys act on the open list: a tap on them reaches them with the list still open.
const TMenuStructure ListMenu = {{nullptr, nullptr, nullptr, nullptr, &CancelKey, &ConfirmKey},
                                 TMenuStructure::kPassThrough << 4 | TMenuStructure::kPassThrough << 5,
                                 nullptr};

}  // namespace

void TGeometry::InstructionDelete() {
  std::vector<long> marked;
  for (long i = 0; i < Count(); ++i)
    if (GeoData[i]->selectionFlags & GeoMarkedForDeletion) marked.push_back(i);
  if (marked.empty()) return;
  if (marked.size() == 1 || Desktop == nullptr) {
    for (auto i = marked.rbegin(); i != marked.rend(); ++i) RemoveInstruction(*i);
    ClearDeletionMarks();
    instructionChanged(marked.front(), false, true);
    GeometryMarkChanged(this);
    return;
  }
  auto *list = new TGeoListed;
  list->app = this;
  list->view = plotView;
  list->indices = marked;
  if (OpenListed(list, ListEvent, true, &ListMenu) == nullptr) return;
  for (long k = 0; k < list->Count(); ++k) list->SetChecked(k, true);
}

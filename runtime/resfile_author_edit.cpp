// Editing the item tree of the authoring model.
#include <cstdlib>
#include <cwchar>
#include <new>

#include "runtime/limitedwsprintf.h"
#include "runtime/resfile_author.h"
#include "runtime/wstring2.h"

namespace {

using CItem = CResourceFile::CCompleteHelpitem;

// Scans the whole list instead of searching by halves, so the answer does not depend on the sort
// order, which NewChild does not keep when it appends its item at the end.
bool NameTaken(CItem *const *sorted, long count, const wchar_t *name) {
  for (long k = 0; k < count; ++k)
    if (wcscmp(sorted[k]->name, name) == 0) return true;
  return false;
}

}  // namespace

CResourceFile::CCompleteHelpitem *CResourceFile::NewChild(CCompleteHelpitem *parent) {
  if (!parent) return nullptr;
  wchar_t childName[CItem::kNameSize];
  for (long n = 1;; ++n) {
    Limitedwsprintf(childName, CItem::kNameSize, L"New_%d", n);
    if (!NameTaken(nameSorted, nameSortedCount, childName)) break;
  }
  // Empty slots at the end are used again. With itemCount 5, items[4] null and items[3] set, id
  // goes from 5 to 4 and the array keeps 5 slots. An empty model gives id 0.
  long id = itemCount;  // one above the largest id
  while (id > 0 && !items[id - 1]) --id;
  auto **grownItems = static_cast<CItem **>(realloc(items, size_t(id + 1) * sizeof(CItem *)));
  if (!grownItems) return nullptr;
  items = grownItems;
  itemCount = id + 1;
  auto **grownSorted = static_cast<CItem **>(realloc(nameSorted, size_t(nameSortedCount + 1) * sizeof(CItem *)));
  if (!grownSorted) return nullptr;
  nameSorted = grownSorted;
  auto *child = new (std::nothrow) CItem;
  if (!child) return nullptr;
  // The entry's own name can stay empty because ChildName reads the name of the item once one is
  // attached. On failure the child is in no list yet, so deleting it here is enough.
  if (!parent->AddChild(L"", child)) {
    delete child;
    return nullptr;
  }
  child->id = THelpID(id);
  wcscpy2(child->name, childName, CItem::kNameSize);
  wcscpy2(child->recordName, childName, CItem::kRecordNameSize);
  child->hasParent = true;
  items[id] = child;
  nameSorted[nameSortedCount++] = child;
  return child;
}

// Removes the first entry that matches and nothing more. The item itself stays in items and
// nameSorted, still owned by the model.
bool CResourceFile::DeleteChild(const wchar_t *parent, const wchar_t *child) {
  CCompleteHelpitem *item = FindInNameSortedHIDs(parent);
  if (!item || !child) return false;
  for (long c = 0; c < item->childCount; ++c) {
    if (wcscmp(CItem::ChildName(item->children[c]), child) == 0) {
      item->RemoveChild(c);
      return true;
    }
  }
  return false;
}

THelpID CResourceFile::MoveHelpItem(THelpID item, THelpID before, bool detach) {
  CCompleteHelpitem *moved = long(item) < itemCount ? items[item] : nullptr;
  CCompleteHelpitem *target = long(before) < itemCount ? items[before] : nullptr;
  if (!moved) return before;
  for (long k = 0; detach && k < itemCount; ++k) {
    CCompleteHelpitem *holder = items[k];
    // Runs from the last entry down, because RemoveChild shifts the later entries and an upward
    // loop would skip one.
    for (long c = holder ? holder->childCount - 1 : -1; c >= 0; --c)
      if (holder->children[c].item == moved) holder->RemoveChild(c);
  }
  // Each holder of the target gets one new entry, placed before the last entry for the target: A,
  // T, B with T at 1 becomes A, moved, T, B.
  for (long k = 0; target && k < itemCount; ++k) {
    CCompleteHelpitem *holder = items[k];
    for (long c = holder ? holder->childCount - 1 : -1; c >= 0; --c) {
      if (holder->children[c].item == target) {
        holder->InsertChild(c, moved->name, moved);
        break;
      }
    }
  }
  return before;
}

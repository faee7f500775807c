/*
 * Hands out formula trees that are already laid out, building one only when no stored entry
 * matches. A lookup by text computes a checksum and a print key and scans the slots from oldest to
 * newest; on a miss it parses, lays out and stores a new tree. New entries, including trees
 * supplied by a caller, go through Insert, which empties the oldest slot and makes it the newest.
 * Slots never move, only their indexes in order do.
 */
#include "eqw/edit/cache.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "eqw/hooks.h"
#include "eqw/tree.h"
#include "objects/core/object.h"
#include "runtime/platform_crc.h"
#include "ui/gfx/bitmap.h"
#include "ui/windows/desktop.h"

TEqwCache& SharedEqwCache() {
  static TEqwCache cache;
  return cache;
}

// Status bits are masked out of the format so that they cannot cause a miss, and for
// blankAfterSeparator only its presence counts. The thousands pointer is kept without a copy, so
// its string has to outlive the entries stored with this key.
TEqwPrintKey TEqwPrintKey::Of(const CCalcPrintData* print) {
  if (!print) return TEqwPrintKey{false, 0, 0, 0, 0, nullptr, 0, 0, false};
  return TEqwPrintKey{true,
                      print->decimalMark,
                      print->exponentMark,
                      print->minusSign,
                      print->argumentSeparator,
                      print->thousands,
                      print->lengthLimit,
                      print->format & ~PrintStatusMask,
                      print->blankAfterSeparator != nullptr};
}

bool TEqwPrintKey::operator==(const TEqwPrintKey& o) const {
  if (given != o.given) return false;
  if (!given) return true;
  bool sameThousands =
      thousands == o.thousands || (thousands && o.thousands && std::wcscmp(thousands, o.thousands) == 0);
  return decimalMark == o.decimalMark && exponentMark == o.exponentMark && minusSign == o.minusSign &&
         argumentSeparator == o.argumentSeparator && sameThousands && lengthLimit == o.lengthLimit &&
         format == o.format && blankAfterSeparator == o.blankAfterSeparator;
}

TEqwCache::TEqwCache() {
  for (int i = 0; i < kEntries; ++i) {
    slots[i] = TEqwCacheEntry{nullptr, 0, 0, nullptr, TEqwPrintKey::Of(nullptr)};
    order[i] = i;
  }
}

TEqwCache::~TEqwCache() {
  for (TEqwCacheEntry& entry : slots) Empty(entry);
}

// Leaves id and key in place; lookups skip the slot because its tree is null.
void TEqwCache::Empty(TEqwCacheEntry& entry) {
  delete entry.tree;
  entry.tree = nullptr;
  free(entry.text);
  entry.text = nullptr;
}

uint32_t TEqwCache::Checksum(const wchar_t* text) {
  return Crc32RegisterUpdate(reinterpret_cast<const unsigned char*>(text), std::wcslen(text) * sizeof(wchar_t), 0);
}

TEqwCacheEntry* TEqwCache::Insert(CEqw5Tree* tree, uint32_t key, wchar_t* text, const TEqwPrintKey& print) {
  int slot = order[0];
  Empty(slots[slot]);
  // Rotates the indexes by one: 0, 1, ..., 63 becomes 1, ..., 63, 0. The order therefore stays a
  // permutation of the slots.
  for (int i = 0; i + 1 < kEntries; ++i) order[i] = order[i + 1];
  order[kEntries - 1] = slot;
  slots[slot] = TEqwCacheEntry{tree, counter++, key, text, print};
  return &slots[slot];
}

namespace {
// Trees are laid out for the desktop; without one, for a bitmap of its size (measuring does not
// depend on the target's pixels).
const Cbitmap* LayoutTarget() {
  if (Desktop) return Desktop;
  static Cbitmap screen(nullptr, 0, 0, 320, 240);
  return &screen;
}
}  // namespace

TEqwCacheEntry* TEqwCache::GetCache(const wchar_t* text, const CCalcPrintData* print) {
  EQW_FIRMWARE_THREAD_ONLY();
  if (!text) return nullptr;
  uint32_t key = Checksum(text);
  TEqwPrintKey printKey = TEqwPrintKey::Of(print);
  for (int i = 0; i < kEntries; ++i) {
    TEqwCacheEntry& entry = slots[order[i]];
    if (entry.tree && entry.key == key && entry.text && std::wcscmp(entry.text, text) == 0 && entry.print == printKey)
      return &entry;
  }
  CEqw5Tree* tree = new CEqw5Tree(CEqw5Tree::ExpressionViewerDefaultSettings);
  if (print) {
    tree->Clear();
    TZQObj* object = TZQObj::Parse(text, nullptr, nullptr, nullptr, nullptr, false, false);
    // A text that fails to parse still gets an entry, with the tree as Clear left it, so asking
    // again does not parse again.
    if (object && !object->IsError()) tree->Set(object, *print, false);
    if (object) object->Delete();
  } else {
    tree->Set(text);
  }
  tree->Calcwh(LayoutTarget());
  size_t length = std::wcslen(text);
  // Allocated with malloc because Empty releases it with free.
  wchar_t* copy = static_cast<wchar_t*>(malloc((length + 1) * sizeof(wchar_t)));
  if (copy) std::wmemcpy(copy, text, length + 1);
  // Without its text copy the entry can only be found again by id or tree.
  return Insert(tree, key, copy, printKey);
}

TEqwCacheEntry* TEqwCache::AddCache(CEqw5Tree* tree) {
  EQW_FIRMWARE_THREAD_ONLY();
  // With no text stored, a lookup by text can never return this entry, even if that text's
  // checksum happens to be 255.
  return Insert(tree, kAddedKey, nullptr, TEqwPrintKey::Of(nullptr));
}

TEqwCacheEntry* TEqwCache::FindCache(unsigned id) {
  for (int i = 0; i < kEntries; ++i) {
    TEqwCacheEntry& entry = slots[order[i]];
    if (entry.tree && entry.id == id) return &entry;
  }
  return nullptr;
}

TEqwCacheEntry* TEqwCache::GetCache(const CEqw5Tree* tree) {
  if (!tree) return nullptr;
  for (TEqwCacheEntry& entry : slots)
    if (entry.tree == tree) return &entry;
  return nullptr;
}

// The counter is not reset, so ids handed out earlier do not come to name new trees. The order
// needs no change, since any order of empty slots will do.
void TEqwCache::reset() {
  for (TEqwCacheEntry& entry : slots) {
    Empty(entry);
    entry.id = 0;
  }
}

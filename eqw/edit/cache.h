// The cache of laid-out viewer trees that lists of formulas draw from.
//
// Up to 64 trees, found again by the text (and print settings) they were built from or by the id
// handed out when they were stored; replacement is first in, first out. Entries live in fixed
// slots, so an entry pointer keeps naming the same tree until that entry itself is pushed out or
// the cache is reset. A lookup by text compares the text itself and the print settings, not only
// the text's checksum, so two texts never share a tree.
#pragma once

#include <cstdint>

#include "decimal/realtext.h"

class CEqw5Tree;

// The print settings that change how a cached text is shown.
struct TEqwPrintKey {
  bool given;
  wchar_t decimalMark, exponentMark, minusSign, argumentSeparator;
  const wchar_t* thousands;
  int64_t lengthLimit;
  uint32_t format;
  bool blankAfterSeparator;

  static TEqwPrintKey Of(const CCalcPrintData* print);
  bool operator==(const TEqwPrintKey& other) const;
};

struct TEqwCacheEntry {
  CEqw5Tree* tree;
  unsigned id;
  // The checksum of the text the tree was built from; 255 for a tree given to AddCache.
  uint32_t key;
  wchar_t* text;  // malloc'ed copy of that text; null for AddCache
  TEqwPrintKey print;
};

class TEqwCache {
 public:
  static constexpr int kEntries = 64;
  static constexpr uint32_t kAddedKey = 255;

  TEqwCache();
  ~TEqwCache();
  TEqwCache(const TEqwCache&) = delete;
  TEqwCache& operator=(const TEqwCache&) = delete;

  // The entry of the tree for text, built on a miss; null only for a null text.
  TEqwCacheEntry* GetCache(const wchar_t* text, const CCalcPrintData* print);
  // Stores a tree the caller built; the cache owns it.
  TEqwCacheEntry* AddCache(CEqw5Tree* tree);
  TEqwCacheEntry* FindCache(unsigned id);
  TEqwCacheEntry* GetCache(const CEqw5Tree* tree);
  void reset();

  // The checksum of a text: CRC-32 over its characters as held in memory.
  static uint32_t Checksum(const wchar_t* text);

  unsigned counter = 0;

 private:
  TEqwCacheEntry* Insert(CEqw5Tree* tree, uint32_t key, wchar_t* text, const TEqwPrintKey& print);
  static void Empty(TEqwCacheEntry& entry);

  TEqwCacheEntry slots[kEntries];
  // Slot indexes from the oldest entry to the newest.
  int order[kEntries];
};

// The cache the lists of formulas share, made at its first use.
TEqwCache& SharedEqwCache();

// A hash index over the names of a static table of Rows rows, built once, so that the parser finds
// a name in a few probes instead of comparing it with every row. The index only narrows the search:
// rows whose (optionally case-folded) names hash alike are listed in table order, and the caller
// tests each with its own comparison, so a lookup answers exactly as a scan of the table would.
// The index lives in fixed arrays: building it allocates nothing.
#pragma once

#include <cstdint>

#include "runtime/casefold.h"

template <long Rows>
class TNameIndex {
 public:
  // Indexes rows 0..Rows-1; nameOf(i) is the row's name, rows with a null or empty name are left
  // out. With folded, names hash after case folding.
  template <typename NameOf>
  TNameIndex(bool folded, NameOf nameOf) : folded_(folded) {
    uint32_t bucketOf[Rows];
    for (long i = 0; i < Rows; ++i) {
      const wchar_t *name = nameOf(i);
      bucketOf[i] = kBuckets;
      if (name == nullptr || name[0] == 0) continue;
      bucketOf[i] = Hash(name, -1) & (kBuckets - 1);
      ++start_[bucketOf[i] + 1];
    }
    for (uint32_t b = 0; b < kBuckets; ++b) start_[b + 1] += start_[b];
    uint16_t fill[kBuckets];
    for (uint32_t b = 0; b < kBuckets; ++b) fill[b] = start_[b];
    for (long i = 0; i < Rows; ++i)
      if (bucketOf[i] < kBuckets) rows_[fill[bucketOf[i]]++] = uint16_t(i);
  }

  // The first row, in table order, among those whose name may equal the first length characters
  // of name (all of them when length is negative) and for which match(row) holds; -1 when none.
  template <typename Match>
  long Find(const wchar_t *name, long length, Match match) const {
    uint32_t b = Hash(name, length) & (kBuckets - 1);
    for (uint32_t k = start_[b]; k < start_[b + 1]; ++k)
      if (match(long(rows_[k]))) return long(rows_[k]);
    return -1;
  }

 private:
  static constexpr uint32_t kBuckets = 2048;
  static_assert(Rows > 0 && Rows <= 0xFFFF, "row numbers are kept in 16 bits");

  // ASCII folds without a table search; other characters fold as wtolower does.
  static uint32_t Fold(wchar_t c) {
    if (c < 0x80) return c >= L'A' && c <= L'Z' ? uint32_t(c + (L'a' - L'A')) : uint32_t(c);
    return uint32_t(wtolower(c));
  }

  // FNV-1a over the characters.
  uint32_t Hash(const wchar_t *name, long length) const {
    uint32_t h = 2166136261u;
    for (long i = 0; length < 0 ? name[i] != 0 : i < length; ++i) {
      h ^= folded_ ? Fold(name[i]) : uint32_t(name[i]);
      h *= 16777619u;
    }
    return h;
  }

  bool folded_;
  uint16_t start_[kBuckets + 1] = {};  // rows of bucket b: rows_[start_[b]] .. rows_[start_[b + 1] - 1]
  uint16_t rows_[Rows] = {};
};

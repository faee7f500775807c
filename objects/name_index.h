// A hash index over the names of a static table, built once, so that the parser finds a name in
// a few probes instead of comparing it with every row. The index only narrows the search: rows
// whose (optionally case-folded) names hash alike are listed in table order, and the caller tests
// each with its own comparison, so a lookup answers exactly as a scan of the table would.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "runtime/casefold.h"

class TNameIndex {
 public:
  // Indexes rows 0..count-1; nameOf(i) is the row's name, rows with a null or empty name are left
  // out. With folded, names hash after case folding.
  template <typename NameOf>
  TNameIndex(long count, bool folded, NameOf nameOf) : folded_(folded), start_(kBuckets + 1, 0) {
    std::vector<uint32_t> bucketOf(std::size_t(count), kBuckets);
    for (long i = 0; i < count; ++i) {
      const wchar_t *name = nameOf(i);
      if (name == nullptr || name[0] == 0) continue;
      bucketOf[std::size_t(i)] = Hash(name, -1) & (kBuckets - 1);
      ++start_[bucketOf[std::size_t(i)] + 1];
    }
    for (uint32_t b = 0; b < kBuckets; ++b) start_[b + 1] += start_[b];
    rows_.resize(start_[kBuckets]);
    std::vector<uint32_t> fill(start_.begin(), start_.end() - 1);
    for (long i = 0; i < count; ++i)
      if (bucketOf[std::size_t(i)] < kBuckets) rows_[fill[bucketOf[std::size_t(i)]]++] = uint32_t(i);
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
  std::vector<uint32_t> start_;  // rows of bucket b: rows_[start_[b]] .. rows_[start_[b + 1] - 1]
  std::vector<uint32_t> rows_;
};

// A growable list of pointers. The list owns only its array, not the items it holds.
#pragma once

#include <cstdlib>

template <class T>
class CZQPointerList {
 public:
  CZQPointerList() = default;
  CZQPointerList(const CZQPointerList &) = delete;
  CZQPointerList &operator=(const CZQPointerList &) = delete;
  ~CZQPointerList() { free(items); }

  long Count() const { return count; }
  // The item at index, null out of range.
  T *operator[](long index) const { return index >= 0 && index < count ? items[index] : nullptr; }

  // Appends an item; false, with the list unchanged, when memory is short.
  bool Add(T *item) {
    if (count == capacity) {
      long grownCapacity = capacity ? capacity * 2 : 8;
      auto **grown = static_cast<T **>(realloc(items, size_t(grownCapacity) * sizeof(T *)));
      if (grown == nullptr) return false;
      items = grown;
      capacity = grownCapacity;
    }
    items[count++] = item;
    return true;
  }

 private:
  T **items = nullptr;
  long count = 0;
  long capacity = 0;
};

// The object holder: one reference on an object, taken when the holder is made and given back on
// every path out of its scope, as an evaluation frame holds its arguments.
//
// It follows the object reference rules: a copy takes one more reference, a move hands the
// reference over, and the last holder of a heap object frees it. Shared statics pass through
// unchanged, as every count operation skips them. Code outside the object library takes and gives
// back references only through this holder, including the raw object slots of shared records
// (Store, Clear, Keep, Drop) and the freeing of an object nobody came to hold (Discard).
#pragma once

#include <utility>

#include "objects/core/object.h"

class TZQObjHolder {
 public:
  TZQObjHolder() = default;
  // Takes a reference on o (null holds nothing).
  explicit TZQObjHolder(TZQObj *o) : o_(o) {
    if (o_ != nullptr) o_->IncRef();
  }
  TZQObjHolder(const TZQObjHolder &other) : TZQObjHolder(other.o_) {}
  TZQObjHolder(TZQObjHolder &&other) noexcept : o_(std::exchange(other.o_, nullptr)) {}
  // By value: the new reference is taken before the old one is given back, so assigning a holder
  // the object it already holds (or one of that object's children) frees nothing.
  TZQObjHolder &operator=(TZQObjHolder other) noexcept {
    std::swap(o_, other.o_);
    return *this;
  }
  ~TZQObjHolder() { TZQObj::Release(o_); }

  TZQObj *get() const { return o_; }
  TZQObj *operator->() const { return o_; }
  operator const TZQObj *() const { return o_; }

  // Takes over a reference taken earlier (with Keep, or handed over by the caller) without another.
  static TZQObjHolder Adopt(TZQObj *o) {
    TZQObjHolder h;
    h.o_ = o;
    return h;
  }

  // Holds o instead (its reference taken first).
  void reset(TZQObj *o = nullptr) { *this = TZQObjHolder(o); }
  // Gives up the reference without freeing and leaves the holder empty: the object goes back to
  // the caller as it came (a new object with count 0 again), for a function that returns it.
  TZQObj *release() {
    TZQObj *o = std::exchange(o_, nullptr);
    if (o != nullptr) o->DecRef();
    return o;
  }

  // A raw slot of a shared record holding one reference: value's reference is taken before the
  // slot's old object is given back.
  static void Store(TZQObj *&slot, TZQObj *value) {
    if (value != nullptr) value->IncRef();
    TZQObj::Release(std::exchange(slot, value));
  }
  static void Clear(TZQObj *&slot) { TZQObj::Release(std::exchange(slot, nullptr)); }
  // A matrix slot keeps the matrix object by its payload, which is the object itself.
  static void Store(TZQMatrice *&slot, TZQObj *matrix) { Store(reinterpret_cast<TZQObj *&>(slot), matrix); }
  static void Clear(TZQMatrice *&slot) { Clear(reinterpret_cast<TZQObj *&>(slot)); }
  // Takes a reference kept outside any holder (a slot filled later, an object owed to the caller
  // with its reference) and gives o back; null passes.
  static TZQObj *Keep(TZQObj *o) {
    if (o != nullptr) o->IncRef();
    return o;
  }
  // Gives back a reference taken with Keep; the last one frees the object.
  static void Drop(const TZQObj *o) { TZQObj::Release(o); }
  // Frees an object that nobody holds (count 0); held objects, statics and null are left alone.
  static void Discard(const TZQObj *o) {
    if (o != nullptr) o->Delete();
  }

 private:
  TZQObj *o_ = nullptr;
};

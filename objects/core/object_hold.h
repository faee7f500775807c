// A scoped reference on an object: taken when the holder is made and given back on every path out
// of its scope, as an evaluation frame holds its arguments.
#pragma once

#include "objects/core/object.h"

class TZQObjHolder {
 public:
  explicit TZQObjHolder(TZQObj *o) : o_(o) {
    if (o_ != nullptr) o_->IncRef();
  }
  TZQObjHolder(const TZQObjHolder &) = delete;
  TZQObjHolder &operator=(const TZQObjHolder &) = delete;
  ~TZQObjHolder() { TZQObj::Release(o_); }
  TZQObj *get() const { return o_; }
  TZQObj *operator->() const { return o_; }
  operator const TZQObj *() const { return o_; }

 private:
  TZQObj *o_;
};

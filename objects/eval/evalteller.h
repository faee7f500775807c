// How a built-in handler reads its arguments and has the running evaluation evaluate something.
//
// A handler never calls the evaluator itself. It asks for an object to be evaluated (EvalReq) and
// returns what EvalReq returns; the evaluator evaluates the object with the handler's frame in
// place and calls the handler again with the same arguments, the value now in the frame's result
// slot. EvalTellerT<T> also keeps a state of type T for the handler between the calls, in frame
// memory just past the handler's frame.
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "objects/eval/eval.h"

// Bits of tellerFlags.
enum : uint8_t {
  TellerNoResult = 0x1,    // the teller holds no reference on the result slot's object
  TellerReentered = 0x2,   // the handler is called again after a request
  TellerErrorCount = 0x4,  // the count came complemented: an error re-entry of a catching row
};

class EvalTeller {
 public:
  // args[n] (or args[~n] for a negative n) holds the environment when the evaluator calls.
  EvalTeller(const TZQObj **args, long n);
  virtual ~EvalTeller();
  EvalTeller(const EvalTeller &) = delete;
  EvalTeller &operator=(const EvalTeller &) = delete;

  // Reserves the teller's room on the environment's stack the first time; false when it cannot.
  virtual bool Step();

  // Hands the result slot over to the handler (the teller's reference is dropped once).
  TZQObj **Result();
  // Asks for obj to be evaluated; the handler returns what this returns (ERInsufisantMemory when the stack
  // cannot grow, ERBadArguementCount when the call has too many arguments to carry a result slot).
  TZQObj *EvalReq(const TZQObj *obj);
  // The first argument that is an error, or null.
  const TZQObj *ParamsErr() const;
  // Puts obj in place of argument i (the new reference taken before the old one is released).
  void ReplaceParam(long i, const TZQObj *obj);
  // Argument i, or, when it is the bare name of an app formula, the formula's value.
  const TZQObj *ResolveNamedFormula(long i) const;

  // Whether the handler is called again with a value.
  bool Reentered() const { return (tellerFlags & TellerReentered) != 0; }
  // Whether the call is the error re-entry of a catching row.
  bool ErrorEntry() const { return (tellerFlags & TellerErrorCount) != 0; }

  long count;
  uint8_t tellerFlags;
  TEvaluationEnvironment *env;

 protected:
  // The handler's frame (the environment's top frame), or null without environment.
  TEvalFrame *Frame() const { return env ? env->top : nullptr; }
  // Reserves units on the environment's stack past the frame.
  bool Reserve(long units);
};

template <typename T>
class EvalTellerT : public EvalTeller {
  static_assert(std::is_trivially_copyable_v<T>, "the state lives in raw frame memory");
  static_assert(alignof(T) <= 8, "the state is 8-byte aligned");

 public:
  using EvalTeller::EvalTeller;

  bool Step() override {
    if (tellerFlags & TellerReentered) return true;
    if (!Reserve(long((sizeof(T) + 3) / 4) + 4)) return false;
    tellerFlags |= TellerReentered;
    memset(static_cast<void *>(State()), 0, sizeof(T));
    return true;
  }

  // The handler's state, zero before the first request; null without environment.
  T *State() {
    TEvalFrame *f = Frame();
    if (!f) return nullptr;
    return reinterpret_cast<T *>(reinterpret_cast<char *>(f) + f->Bytes());
  }
};

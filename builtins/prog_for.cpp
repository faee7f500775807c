// FOR variable FROM start TO|DOWNTO end [STEP step] DO body END.
//
// Start, end and step arrive evaluated. The loop keeps no value of its own between the steps: the
// variable is read back after every run of the body (so a body that assigns it changes the
// iteration) and the bounds are converted again from the frame's arguments. A compiled body keeps
// the variable with the locals it uses in its registers instead, and writes them back whenever it
// hands over.
#include "builtins/arith_internal.h"
#include "builtins/prog_body.h"
#include "builtins/prog_internal.h"
#include "decimal/add_rounded.h"
#include "decimal/compare_inline.h"
#include "decimal/small_integer.h"
#include "objects/eval/access.h"
#include "objects/eval/names.h"
#include "objects/language/statement.h"
#include "runtime/calc_services.h"

namespace {

enum : uint8_t { StateFirst = 0, StateBody = 1 };

// Iterations the tree may run, in the frame's counter, before the handler stops trying the
// compiled body.
constexpr uint16_t TreeRunsTried = 4;

// The row of the loop variable: the one its call carries, or a row made for its name (freed by
// the caller with VarFuncDefFree). Null when args[0] is not a variable reference that can be
// stored into.
const TZQVarFuncDef *VariableRow(TEvaluationEnvironment *env, const TZQObj *variable) {
  if (variable->Kind() != ZQObjCall || variable->Function()->ArgCount() != 0) return nullptr;
  const TZQObj::SFunction *call = variable->Function();
  const TZQVarFuncDef *row = call->row;
  if (row == nullptr) {
    const TZQObj *callee = call->callee;
    if (callee == nullptr || callee->Kind() != ZQObjIdnt || !GetUserObject(env, callee->Idnt(), &row, true, false))
      return nullptr;
  }
  if (row != nullptr && row->store == nullptr) {
    VarFuncDefFree(row);
    return nullptr;
  }
  return row;
}

// Stores the value into the variable's row; null when stored, else the error of the store.
TZQObj *StoreVariable(TEvaluationEnvironment *env, const TZQVarFuncDef *row, const TZQObj *value) {
  const TZQObj *slots[1] = {reinterpret_cast<const TZQObj *>(env)};
  value->IncRef();
  TZQObj *r = row->store(row, const_cast<TZQObj *>(value), slots, 0);
  TZQObj *failed = nullptr;
  if (r->IsError() && r->Error()->Code() > ERInexact) {
    failed = r;
  } else {
    r->Delete();
  }
  value->DecRef();
  return failed;
}

// Whether the loop is past its end: value beyond end in the loop's direction.
[[gnu::always_inline]] inline bool PastEnd(const zqreal *value, const zqreal *end, bool down) {
  return down ? fLT_inline(value, end) : fLT_inline(end, value);
}

// The loop variable: a local's slot read and written directly, or a row whose handlers do it.
class LoopVariable {
 public:
  LoopVariable(TEvaluationEnvironment *env, const TZQObj *variable)
      : env_(env), slot_(FindBareLocal(env, variable)), row_(slot_ != nullptr ? nullptr : VariableRow(env, variable)) {}
  ~LoopVariable() { VarFuncDefFree(row_); }
  LoopVariable(const LoopVariable &) = delete;
  LoopVariable &operator=(const LoopVariable &) = delete;

  bool Found() const { return slot_ != nullptr || row_ != nullptr; }
  bool IsLocal() const { return slot_ != nullptr; }
  TZQObj **Slot() const { return slot_; }
  // The variable's value (the caller frees it with Delete).
  TZQObj *Get() const { return slot_ != nullptr ? *slot_ : evalGet(row_, nullptr, 0); }
  // Null when stored, else the error of the store.
  TZQObj *Put(const TZQObj *value) const {
    if (slot_ == nullptr) return StoreVariable(env_, row_, value);
    DoStoOnObj(slot_, value, nullptr, 0, false);
    return nullptr;
  }
  // The same for a computed real.
  TZQObj *Put(const zqreal *value) const {
    if (slot_ != nullptr) {
      TZQObj *stored = ProgPutReal(slot_, value, false);
      return stored->IsError() ? stored : nullptr;
    }
    TZQObj *stored = TZQObj::NewReal(value);
    if (stored->IsError()) return stored;
    TZQObj *failed = StoreVariable(env_, row_, stored);
    stored->Delete();
    return failed;
  }

 private:
  TEvaluationEnvironment *env_;
  TZQObj **slot_;
  const TZQVarFuncDef *row_;
};

// What moving the variable by the step did.
enum StepEnd { StepContinues, StepEnded, StepFailed };

// The variable's value after the step: false, with the error that ends the loop, when the step
// gives no number.
[[gnu::always_inline]] inline bool NextValue(const zqreal &value, const zqreal &step, bool down, zqreal *next,
                                             Errors *error) {
  const Errors e = firadd_L(&value, &step, next, down);
  if (e <= ERInexact && !zqIsNaN(next)) return true;
  // A value that is not a number ends the loop with 56 rather than going into the variable.
  *error = e > ERInexact ? e : ERUndefinedResult;
  return false;
}

// The variable's value as a binary integer while it and the step are whole numbers of at most
// twelve digits: a step then adds the binary integers and writes the record of the result, the
// bytes the adder and the rounding give, instead of adding digits.
class WholeSteps {
 public:
  WholeSteps(const zqreal &step, bool down) {
    whole_ = zqsmall::ToBinary(step, &step_);
    if (down) step_ = -step_;
  }
  // Takes the variable's value anew.
  void Take(const zqreal &value) { taken_ = whole_ && zqsmall::ToBinary(value, &value_); }
  // The variable's next value into *next: false, with nothing written, when the step must add
  // the records (a value not taken, or a result that is zero or has thirteen digits).
  bool Next(zqreal *next) {
    if (!taken_) return false;
    const int64_t sum = value_ + step_;
    if (sum == 0 || sum <= -zqsmall::kLimit || sum >= zqsmall::kLimit) return false;
    zqsmall::FromBinary(sum, next);
    value_ = sum;
    return true;
  }

 private:
  bool whole_ = false;
  bool taken_ = false;
  int64_t step_ = 0;
  int64_t value_ = 0;
};

// Moves the variable by the step (*failed: the error of a failed step).
StepEnd StepVariable(const LoopVariable &variable, const zqreal &end, const zqreal &step, bool down, TZQObj **failed) {
  TZQObj *current = variable.Get();
  zqreal value = ZQ_0;
  const bool valid = ProgConditionValue(current, &value);
  current->Delete();
  if (!valid) {
    *failed = ZQStaticError(ERBadArguementType);
    return StepFailed;
  }
  zqreal next = ZQ_0;
  Errors error;
  if (!NextValue(value, step, down, &next, &error)) {
    *failed = TZQObj::NewError(error);
    return StepFailed;
  }
  *failed = variable.Put(&next);
  if (*failed != nullptr) return StepFailed;
  return PastEnd(&next, &end, down) ? StepEnded : StepContinues;
}

// Whether the ON key went down since the evaluation last looked: the evaluator then sees it
// when it starts the body. A key that was already down counts only once released.
bool OnKeyWaiting(TEvaluationEnvironment *env) {
  const bool down = CalcEvalState.keyDownMask.load(std::memory_order_relaxed) & CalcOnKeyBit;
  if (env->flags & EvalFlagOnWasDown) {
    if (!down) env->flags &= uint8_t(~EvalFlagOnWasDown);
    return false;
  }
  return down;
}

// Writes the registers back into the locals and asks for the body to run from the tree (an error
// of the stores instead).
TZQObj *TreeRuns(EvalTeller &t, const TZQObj **args, const TProgBody &body, TProgRegisters *registers) {
  if (TZQObj *failed = ProgBodyStore(body, registers)) return failed;
  return t.EvalReq(args[4]);
}

// Runs the compiled body and the steps for as long as they can; the loop's value when it ends,
// else the request for the evaluator to run the body from the tree. The variable, when the body
// reads it or not, stays in its register between the steps.
TZQObj *RunCompiled(EvalTeller &t, const TZQObj **args, bool down, TEvalFrame *f) {
  const LoopVariable variable(t.env, args[0]);
  zqreal end = ZQ_0, step = ZQ_0;
  TProgBody body;
  int loop = -1;
  if (variable.IsLocal() && ProgConditionValue(args[2], &end) && ProgConditionValue(args[3], &step) &&
      ProgBodyCompile(t.env, args[4], &body))
    loop = ProgBodyBind(&body, variable.Slot());
  if (loop < 0) {
    f->counter = TreeRunsTried;
    return t.EvalReq(args[4]);
  }
  if (OnKeyWaiting(t.env)) return t.EvalReq(args[4]);
  TProgRegisters registers;
  if (!ProgBodyLoad(body, &registers)) {
    ++f->counter;
    return t.EvalReq(args[4]);
  }
  // The value of the body's last run by the tree is not the loop's value any more.
  TZQObj **result = t.Result();
  TZQObj *previous = *result;
  *result = ZQObjZero();
  previous->Delete();
  // The variable as the step reads it back from its local.
  zqreal current = ZQ_0;
  ProgStepOperand(registers.values[loop], &current);
  TProgValue last;
  zqreal next = ZQ_0;
  Errors error = ERNone;
  WholeSteps whole(step, down);
  whole.Take(current);
  for (;;) {
    if (ProgBodyRun(body, &registers, &last) == ProgRunTree) {
      ++f->counter;
      return TreeRuns(t, args, body, &registers);
    }
    if ((registers.written >> loop) & 1) {
      ProgStepOperand(registers.values[loop], &current);
      whole.Take(current);
    }
    if (!whole.Next(&next)) {
      if (!NextValue(current, step, down, &next, &error)) break;
      whole.Take(next);
    }
    if (PastEnd(&next, &end, down)) break;
    // The variable as the next step reads it, taken from the sum before anything else reads it: a
    // normalised finite value packs and unpacks to itself.
    const bool finite = zqIsFinite(&next);
    if (finite) current = ProgRecord(next, ZQTypeNormalised);
    ProgRegisterPut(&registers, loop, next);
    if (!finite) ProgStepOperand(registers.values[loop], &current);
    if (OnKeyWaiting(t.env)) return TreeRuns(t, args, body, &registers);
  }
  if (TZQObj *failed = ProgBodyStore(body, &registers)) return failed;
  if (error != ERNone) return TZQObj::NewError(error);
  // The body's value stays what it was when the last step changes the variable that holds it.
  TZQObj **valueSlot = ProgBodyValueSlot(body);
  TZQObj *held = valueSlot != nullptr ? *valueSlot : nullptr;
  if (held != nullptr) held->IncRef();
  if (TZQObj *failed = variable.Put(&next)) {
    TZQObj::Release(held);
    return failed;
  }
  if (held == nullptr) return ProgBodyValue(body, last);
  held->DecRef();
  return held;
}

// The body's next run, compiled when it can be.
TZQObj *RunBody(EvalTeller &t, const TZQObj **args, bool down) {
  TEvalFrame *f = ProgFrame(t);
  if (!ProgCompiledLoops() || f->counter >= TreeRunsTried || t.env->stepFlag != 0 || t.env->runTo != nullptr)
    return t.EvalReq(args[4]);
  return RunCompiled(t, args, down, f);
}

// First call: the variable takes the start value; the body runs unless the loop is empty.
TZQObj *Start(EvalTeller &t, const TZQObj **args, bool down) {
  zqreal start = ZQ_0, end = ZQ_0, step = ZQ_0;
  if (!ProgConditionValue(args[1], &start) || !ProgConditionValue(args[2], &end) || !ProgConditionValue(args[3], &step))
    return ZQStaticError(ERBadArguementType);
  TZQObj *failed = nullptr;
  {
    const LoopVariable variable(t.env, args[0]);
    if (!variable.Found()) return ZQStaticError(ERBadArguementType);
    failed = variable.Put(args[1]);
  }
  if (failed != nullptr) return failed;
  if (PastEnd(&start, &end, down)) return TZQObj::NewReal(0);
  return RunBody(t, args, down);
}

// After a run of the body: the variable moves by the step; the loop ends past the end with the
// body's last value.
TZQObj *Advance(EvalTeller &t, const TZQObj **args, bool down) {
  zqreal end = ZQ_0, step = ZQ_0;
  if (!ProgConditionValue(args[2], &end) || !ProgConditionValue(args[3], &step))
    return ZQStaticError(ERBadArguementType);
  StepEnd moved;
  TZQObj *failed = nullptr;
  {
    const LoopVariable variable(t.env, args[0]);
    if (!variable.Found()) return ZQStaticError(ERBadArguementType);
    moved = StepVariable(variable, end, step, down, &failed);
  }
  if (moved == StepFailed) return failed;
  if (moved == StepEnded) return ProgTakeResult(t);
  return RunBody(t, args, down);
}

}  // namespace

TZQObj *CallFOR(const TZQVarFuncDef *, const TZQObj **args, long n) {
  EvalTeller t(args, n);
  TEvalFrame *f = ProgFrame(t);
  if (f == nullptr) return ZQStaticError(ERInvalidInput);
  const bool down = (f->object->type & ZQObjForDownTo) != 0;
  if (t.ErrorEntry()) {
    TZQObj *error = t.env->lastError;
    if (f->handlerState == StateFirst || ProgAbandoned(f)) return error;
    const TProgAbsorb what = ProgAbsorb(error, true);
    if (what == ProgLoopEnds) return TZQObj::NewReal(0);
    if (what == ProgPassOn) return error;
    return Advance(t, args, down);
  }
  if (ProgAbandoned(f)) return ProgTakeResult(t);
  if (f->handlerState == StateFirst) {
    f->handlerState = StateBody;
    return Start(t, args, down);
  }
  return Advance(t, args, down);
}

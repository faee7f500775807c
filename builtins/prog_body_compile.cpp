// Turning a loop body into register code; constants are folded as the code is made.
#include "builtins/prog_body.h"
#include "objects/core/buildins.h"
#include "objects/core/exam_restrict.h"
#include "objects/eval/names.h"

namespace {

class Compiler {
 public:
  Compiler(TEvaluationEnvironment *env, TProgBody *body) : env_(env), body_(body) {}

  bool Statement(const TZQObj *statement) {
    if (body_->statementCount >= TProgBody::MaxStatements) return false;
    uint8_t target = TProgBody::NoTarget;
    const TZQObj *value = statement;
    if (const TZQVarFuncDef *row = RowOf(statement);
        row == &BuildIns[BuildInsAssign] || row == &BuildIns[BuildInsStore]) {
      // := takes (target, value), ▶ (value, target); the row evaluates the value only.
      const long into = row == &BuildIns[BuildInsAssign] ? 0 : 1;
      const TZQObj *const *args = statement->Function()->Args();
      if (!Evaluates(row, 1 - into) || Evaluates(row, into)) return false;
      TZQObj **slot = FindBareLocal(env_, args[into]);
      if (slot == nullptr) return false;
      target = Register(slot, false);
      if (target == Full) return false;
      value = args[1 - into];
    }
    depth_ = 0;
    if (!Expression(value)) return false;
    body_->target[body_->statementCount] = target;
    body_->statementEnd[body_->statementCount] = uint16_t(body_->codeCount);
    ++body_->statementCount;
    return true;
  }

 private:
  static constexpr uint8_t Full = TProgBody::NoTarget - 1;

  // The row of a two-argument call whose arguments go through the row's argument mask, that
  // the exam mode allows; null for anything else.
  static const TZQVarFuncDef *RowOf(const TZQObj *o) {
    if (o->Kind() != ZQObjCall || (o->type & ZQObjNoArgEval)) return nullptr;
    const TZQObj::SFunction *call = o->Function();
    const TZQVarFuncDef *row = call->row;
    if (row == nullptr || call->ArgCount() != 2 || call->IsStore()) return nullptr;
    if (ExamIdBlocked(row->commandId) || ExamIdBlocked(row->commandId2)) return nullptr;
    return row;
  }

  static bool Evaluates(const TZQVarFuncDef *row, long i) { return ((row->evalMask >> i) & 1) != 0; }

  // The register bound to the slot; Full when there is no room left.
  uint8_t Register(TZQObj **slot, bool read) {
    int r = 0;
    while (r < body_->registerCount && body_->slots[r] != slot) ++r;
    if (r == body_->registerCount) {
      if (r == TProgBody::MaxRegisters) return Full;
      body_->slots[r] = slot;
      ++body_->registerCount;
    }
    if (read) body_->readMask |= 1u << r;
    return uint8_t(r);
  }

  bool Emit(TProgOp op, int index) {
    if (body_->codeCount >= TProgBody::MaxCode) return false;
    body_->code[body_->codeCount++] = {op, uint8_t(index)};
    return true;
  }

  bool Push(TProgOp op, int index) {
    if (++depth_ > TProgBody::MaxDepth) return false;
    return Emit(op, index);
  }

  // The last instruction pushes a constant made by this statement.
  bool LastIsConstant(int back) const {
    const int at = body_->codeCount - back;
    const int count = body_->statementCount;
    const int start = count > 0 ? body_->statementEnd[count - 1] : 0;
    return at >= start && body_->code[at].op == ProgOpConstant;
  }

  bool Constant(const TProgValue &value) {
    if (body_->constantCount >= TProgBody::MaxConstants) return false;
    body_->constants[body_->constantCount] = value;
    return Push(ProgOpConstant, body_->constantCount++);
  }

  // Two constants on top fold into one when the operation gives a value; otherwise the code
  // keeps the operation, and the iteration that reaches it goes to the tree.
  bool Operation(TProgOp op) {
    if (LastIsConstant(1) && LastIsConstant(2)) {
      const TProgValue &a = body_->constants[body_->code[body_->codeCount - 2].index];
      const TProgValue &b = body_->constants[body_->code[body_->codeCount - 1].index];
      TProgValue folded;
      if (ProgCombine(op, a, b, &folded)) {
        body_->codeCount -= 2;
        body_->constantCount -= 2;
        depth_ -= 2;
        return Constant(folded);
      }
    }
    --depth_;
    return Emit(op, 0);
  }

  bool Expression(const TZQObj *o) {
    if (o->Kind() == ZQObjReal) return Constant(ProgValueOf(o));
    if (TZQObj **slot = FindBareLocal(env_, o)) {
      const uint8_t r = Register(slot, true);
      return r != Full && Push(ProgOpRegister, r);
    }
    const TZQVarFuncDef *row = RowOf(o);
    TProgOp op;
    if (row == &BuildIns[BuildInsAdd])
      op = ProgOpAdd;
    else if (row == &BuildIns[BuildInsSubtract])
      op = ProgOpSubtract;
    else if (row == &BuildIns[BuildInsMultiply])
      op = ProgOpMultiply;
    else
      return false;
    if (!Evaluates(row, 0) || !Evaluates(row, 1)) return false;
    const TZQObj *const *args = o->Function()->Args();
    return Expression(args[0]) && Expression(args[1]) && Operation(op);
  }

  TEvaluationEnvironment *env_;
  TProgBody *body_;
  int depth_ = 0;
};

}  // namespace

bool ProgBodyCompile(TEvaluationEnvironment *env, const TZQObj *block, TProgBody *body) {
  if (block->Kind() != ZQObjBlock) return false;
  body->readMask = 0;
  body->registerCount = 0;
  body->constantCount = 0;
  body->codeCount = 0;
  body->statementCount = 0;
  Compiler compiler(env, body);
  const TZQObj::SList *statements = block->List();
  for (long i = 0; i < statements->Length(); ++i)
    if (!compiler.Statement(statements->Item(i))) return false;
  return true;
}

/*
 * Turns a relation's formula into a flat program of 16-bit words over numbered registers, with a
 * table of constants beside it. The formula becomes a tree, the tree is rewritten in a fixed order
 * and then walked by a compiling state that shares equal constants, variables and instructions.
 * The words are copied into the object only once the whole walk has succeeded; otherwise a refusal
 * code is left instead of a program. For an equation, the difference of its two sides and the
 * derivatives of that difference are compiled too, when they can be.
 */
#include "apps/implicit/interval/compiled.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

#include "objects/eval/calc_state.h"

// The compiling state: the growing program and constants, the instructions emitted so far (each
// distinct one once) and the circumstance counter.
class CCompiled::CCompiling {
 public:
  explicit CCompiling(CCompiled &out) : out(out) {}

  // The register holding the node's value, or kNoRegister when it has none.
  uint32_t Compile(const TInternalNode *node, int depth);
  bool Failed() const { return failed; }
  void Finish(uint32_t result);

 private:
  // Registers are handed out in rising order and not reused, so a register number names one value
  // for the whole program. Running out sets the sticky failure flag.
  uint32_t NewRegister() {
    if (registers >= kMaxRegisters) {
      failed = true;
      return kNoRegister;
    }
    return registers++;
  }
  uint32_t Constant(double v);
  uint32_t Variable(uint16_t index);
  // The register of the instruction (opcode, count word, circumstance word, operands), emitted
  // unless the same one was.
  uint32_t Emit(uint16_t op, uint16_t circumstance, const std::vector<uint32_t> &operands);
  uint32_t CompileCommutative(const TInternalNode *node, int depth);
  // The operands of a run of the same commutative operator, flattened.
  void Gather(const TInternalNode *node, uint16_t op, std::vector<const TInternalNode *> &into, int depth);

  CCompiled &out;
  std::vector<uint16_t> words;
  // Indexed by register number, with 0.0 in the slots of registers that hold no constant: if x
  // took register 0 and the number 2 register 1, this is {0.0, 2.0}.
  std::vector<double> constants;
  std::map<std::vector<uint32_t>, uint32_t> emitted;
  std::map<uint64_t, uint32_t> constantRegisters;
  uint32_t registers = 0;
  uint16_t circumstanceCounter = 0;
  bool failed = false;
};

namespace {
constexpr int kMaxDepth = 2000;
}  // namespace

// Constants are matched by bit pattern, not by ==, so 0.0 and -0.0 keep separate registers.
uint32_t CCompiled::CCompiling::Constant(double v) {
  uint64_t bits;
  memcpy(&bits, &v, sizeof bits);
  // Not-a-number equals no other constant.
  const bool nan = v != v;
  if (!nan)
    if (auto it = constantRegisters.find(bits); it != constantRegisters.end()) return it->second;
  const uint32_t r = NewRegister();
  if (r == kNoRegister) return r;
  if (constants.size() <= r) constants.resize(r + 1, 0.0);
  constants[r] = v;
  if (!nan) constantRegisters[bits] = r;
  return r;
}

// Writes the register straight into the output object on first use, which is why Finish has to
// clear both slots when compiling fails.
uint32_t CCompiled::CCompiling::Variable(uint16_t index) {
  uint16_t &slot = index == 0 ? out.xRegister : out.yRegister;
  if (slot == kNoRegister) {
    const uint32_t r = NewRegister();
    if (r == kNoRegister) return r;
    slot = uint16_t(r);
  }
  return slot;
}

// The key holds the circumstance passed in, not the counter's value: with the counter in it, no
// two branching instructions could ever match and be shared. A repeated instruction therefore adds
// no words and uses up no circumstance number.
uint32_t CCompiled::CCompiling::Emit(uint16_t op, uint16_t circumstance, const std::vector<uint32_t> &operands) {
  std::vector<uint32_t> key;
  key.reserve(operands.size() + 2);
  key.push_back(op);
  key.push_back(circumstance);
  key.insert(key.end(), operands.begin(), operands.end());
  if (auto it = emitted.find(key); it != emitted.end()) return it->second;
  const uint16_t props = TINF_Prop::Of(op);
  const uint32_t r = NewRegister();
  if (r == kNoRegister) return r;
  words.push_back(op);
  if ((props & TINF_Prop::ClassMask) == TINF_Prop::Counted) words.push_back(uint16_t(operands.size()));
  if (props & TINF_Prop::Branching)
    words.push_back(circumstanceCounter++);
  else if (props & TINF_Prop::Sampler)
    words.push_back(circumstance);
  for (uint32_t o : operands) words.push_back(uint16_t(o));
  words.push_back(uint16_t(r));
  // The extra word is the exit instruction that Finish appends. The register is still returned, so
  // callers notice this failure through the flag and not through the result.
  if (words.size() + 1 > kMaxWords) failed = true;
  emitted.emplace(std::move(key), r);
  return r;
}

// Turns (a + b) + c into a, b, c, keeping their order. A run nested past the depth limit is not
// refused here: its remainder goes in as one operand, which Compile then gathers afresh.
void CCompiled::CCompiling::Gather(const TInternalNode *node, uint16_t op, std::vector<const TInternalNode *> &into,
                                   int depth) {
  for (int i = 0; i < node->childCount; ++i) {
    const TInternalNode *c = node->children[i];
    if (c->kind == TInternalNode::TFCBO && c->opcode == op && depth < kMaxDepth)
      Gather(c, op, into, depth + 1);
    else
      into.push_back(c);
  }
}

// Reduces the operands pair by pair, the most repeated registers first, so that repeats cost few
// instructions. With x, x, x, x the first pass emits r = x op x and replaces both pairs, leaving
// r, r; the second emits r op r, so two instructions do the work of three.
uint32_t CCompiled::CCompiling::CompileCommutative(const TInternalNode *node, int depth) {
  std::vector<const TInternalNode *> parts;
  Gather(node, node->opcode, parts, depth);
  std::vector<uint32_t> regs;
  for (const TInternalNode *p : parts) {
    const uint32_t r = Compile(p, depth + 1);
    if (r == kNoRegister) return r;
    regs.push_back(r);
  }
  if (regs.empty()) return kNoRegister;
  while (regs.size() > 1) {
    // Each operand counted by how often its register stands among the operands; of equal counts
    // the later operand is picked.
    std::map<uint32_t, size_t> counts;
    for (uint32_t r : regs) ++counts[r];
    size_t first = 0, second = 0, best = 0, next = 0;
    for (size_t i = regs.size(); i-- > 0;) {
      const size_t count = counts[regs[i]];
      if (count > best) {
        second = first;
        next = best;
        first = i;
        best = count;
      } else if (count > next) {
        second = i;
        next = count;
      }
    }
    const uint32_t a = regs[first], b = regs[second];
    const uint32_t r = Emit(node->opcode, 0, {a, b});
    if (r == kNoRegister) return r;
    // Every further pair of the same two registers becomes the new register.
    for (;;) {
      // The two positions must differ even when a and b are the same register, hence the test
      // against ia. The pair just emitted is itself found on the first turn, so each outer pass
      // shortens the list and the loop ends.
      size_t ia = regs.size(), ib = regs.size();
      for (size_t i = regs.size(); i-- > 0;)
        if (regs[i] == a && ia == regs.size()) ia = i;
      for (size_t i = regs.size(); i-- > 0;)
        if (regs[i] == b && i != ia && ib == regs.size()) ib = i;
      if (ia == regs.size() || ib == regs.size()) break;
      regs[ia] = r;
      regs.erase(regs.begin() + long(ib));
      if (regs.size() < 2) break;
    }
  }
  return regs[0];
}

// Two kinds of failure leave here: kNoRegister alone means a node that cannot be expressed, while
// the flag means a limit was passed. Finish tells them apart; a null node counts as the second
// kind.
uint32_t CCompiled::CCompiling::Compile(const TInternalNode *node, int depth) {
  if (failed || node == nullptr || depth > kMaxDepth) {
    failed = true;
    return kNoRegister;
  }
  switch (node->kind) {
    case TInternalNode::TNum:
      return Constant(node->value);
    case TInternalNode::TVar:
      return node->opcode <= 1 ? Variable(node->opcode) : kNoRegister;
    case TInternalNode::TFCBO:
      break;
    default:
      return kNoRegister;
  }
  // The class value doubles as the operand count: an operator of class 2 must have two children.
  const uint16_t props = TINF_Prop::Of(node->opcode);
  const uint16_t cls = props & TINF_Prop::ClassMask;
  // Operators without an evaluation of counted operands, and operand counts that do not match
  // the class, are not compiled.
  if (node->opcode > OpLastNative || cls == TINF_Prop::Counted || cls == 0) return kNoRegister;
  // Tested before the operand count, since a commutative run may have any number of operands from
  // one up. A single operand yields its own register without an instruction.
  if ((props & TINF_Prop::Commutative) && node->childCount >= 1) return CompileCommutative(node, depth);
  if (node->childCount != cls) return kNoRegister;
  std::vector<uint32_t> regs(node->childCount);
  // Children are compiled last to first, so the last one's new registers get the lower numbers;
  // the operands still stand in their written order.
  for (int i = node->childCount; i-- > 0;) {
    regs[size_t(i)] = Compile(node->children[i], depth + 1);
    if (regs[size_t(i)] == kNoRegister) return kNoRegister;
  }
  return Emit(node->opcode, node->param, regs);
}

void CCompiled::CCompiling::Finish(uint32_t result) {
  // The result must be the last register: a relation that is one constant or variable gets a copy.
  if (result != kNoRegister && result + 1 != registers) result = Emit(OpOr, 0, {result, result});
  if (failed || result == kNoRegister) {
    out.refusal = failed ? TooLarge : Unresolved;
    out.xRegister = out.yRegister = kNoRegister;
    return;
  }
  words.push_back(OpExit);
  out.program = static_cast<uint16_t *>(malloc(words.size() * sizeof(uint16_t)));
  if (out.program == nullptr) abort();
  memcpy(out.program, words.data(), words.size() * sizeof(uint16_t));
  out.programLength = uint16_t(words.size());
  out.registerCount = uint16_t(registers);
  out.constantCount = uint16_t(constants.size());
  if (!constants.empty()) {
    out.constants = static_cast<double *>(malloc(constants.size() * sizeof(double)));
    if (out.constants == nullptr) abort();
    memcpy(out.constants, constants.data(), constants.size() * sizeof(double));
  }
  out.resultRegister = uint16_t(registers - 1);
}

// Takes ownership of the tree and frees it, whether or not a program results. Finish needs only
// the register number.
void CCompiled::CompileTree(TInternalNode *tree) {
  CCompiling c(*this);
  const uint32_t result = c.Compile(tree, 0);
  tree->Free();
  c.Finish(result);
}

CCompiled::CCompiled(TInternalNode *tree) { CompileTree(tree); }

// The angle mode is read here and built into the program, so a later change of mode takes effect
// only by compiling again.
CCompiled::CCompiled(const TZQObj *formula, bool degrees) {
  if (TInternalNode::CanNew(formula, ReturnBool) != nullptr) {
    refusal = NotTranslatable;
    return;
  }
  TInternalNode *tree = TInternalNode::New(formula, ReturnBool);
  tree->ExpandMacros();
  if (tree->kind == TInternalNode::TFCBO) tree->RewriteRatExp();
  if (degrees && CalcAngleMode() != 0 && tree->kind == TInternalNode::TFCBO) tree->RewriteTrigForDegrees();
  // After the degree rewrite: a sine of degrees is no longer sin(a) over a.
  tree->RewriteRemovableSingularities();
  tree->RewriteGcdSteps();
  if (tree->ReferencesAnyNonNativeOpcodes()) {
    tree->Free();
    refusal = References;
    return;
  }
  // Must come before CompileTree, which frees the tree; the slopes work on copies of its two
  // sides.
  CompileSlopes(tree);
  CompileTree(tree);
}

namespace {
// The largest derivative tree whose program is worth its evaluations.
constexpr size_t kMaxSlopeNodes = 4000;
// Stops adding once the limit is passed, so a larger result means only "too many" and is not an
// exact count.
size_t NodeCount(const TInternalNode *n) {
  if (n == nullptr) return 0;
  size_t count = 1;
  if (n->kind == TInternalNode::TFCBO)
    for (int i = 0; i < n->childCount && count <= kMaxSlopeNodes; ++i) count += NodeCount(n->children[i]);
  return count;
}
}  // namespace

// Leaves slopes unset for anything but an equation of two sides. Derivatives of 2500 and 1600
// nodes are given up too, as the limit applies to their sum.
void CCompiled::CompileSlopes(const TInternalNode *equation) {
  if (equation->kind != TInternalNode::TFCBO || equation->opcode != OpEq || equation->childCount != 2) return;
  TInternalNode *difference = TInternalNode::NewOp(OpSub, equation->children[0]->Copy(), equation->children[1]->Copy());
  bool ok = true;
  TInternalNode *byX = difference->Derivative(0, ok);
  TInternalNode *byY = difference->Derivative(1, ok);
  if (!ok || NodeCount(byX) + NodeCount(byY) > kMaxSlopeNodes) {
    for (TInternalNode *t : {difference, byX, byY})
      if (t != nullptr) t->Free();
    return;
  }
  auto made = std::make_unique<TSlopes>();
  made->difference.CompileTree(difference);
  // A null derivative with ok still true stands for 0 and is left without a program.
  if (byX != nullptr) made->byX.CompileTree(byX);
  if (byY != nullptr) made->byY.CompileTree(byY);
  // A derivative that failed to compile is not 0: no slopes then.
  if (!made->difference.HasProgram() || (byX != nullptr && !made->byX.HasProgram()) ||
      (byY != nullptr && !made->byY.HasProgram()))
    return;
  slopes = std::move(made);
}

// Makes the constructor's first test only: a formula that passes, giving null, can still be
// refused later as unresolved, too large or holding non-native operators.
const TZQObj *CCompiled::PreventsUse(const TZQObj *formula) { return TInternalNode::CanNew(formula, ReturnBool); }

CCompiled::~CCompiled() { Liberate(); }

void CCompiled::Liberate() {
  slopes.reset();
  free(program);
  free(constants);
  program = nullptr;
  constants = nullptr;
  programLength = registerCount = constantCount = 0;
  resultRegister = xRegister = yRegister = kNoRegister;
}

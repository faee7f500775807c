// The bytecode compiler works on a word tree in prefix order: an operation node is its opcode
// followed by one operand word per argument; a leaf is one word (0x8000 | k a constant register,
// 0xC000 / 0xC001 the first / second variable, RANDOM a node without operands). An operand word is
// 0x4000 | i, a reference to the node at word i, until it becomes a register word. A node that is
// computed has its opcode word replaced by the register word of its result.
#include "kit/formula/bike.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <vector>

#include "decimal/constants.h"
#include "decimal/packed.h"
#include "objects/core/buildins.h"

namespace {

// The two top bits tell the kinds of word apart and the low 14 bits carry the number: 0x4003
// refers to word 3, 0x8003 is register 3. An opcode has both top bits clear, which is how
// CompileNode knows a node that is still to be computed.
enum : uint16_t {
  WordRef = 0x4000,
  WordRegister = 0x8000,
  WordVar1 = 0xC000,
  WordVar2 = 0xC001,
};

bool IsRegisterWord(uint16_t w) { return (w & 0xC000) == WordRegister; }
bool IsRefWord(uint16_t w) { return (w & 0xC000) == WordRef; }

// The rows that compile, by arity. Binary rows marked swapped take their operands in the other order.
struct TOpRow {
  const wchar_t *name;
  uint16_t op;
  // L">" shares opcode 52 with L"<": A > 3 gives the same tree as 3 < A, so the two spellings can
  // also merge into one computation.
  bool swapped;
};

constexpr TOpRow UnaryRows[] = {
    {L"NEG", 1, false},    {L"\uE004", 2, false},   {L"²", 3, false},      {L"√", 4, false},      {L"SQRT", 4, false},
    {L"!", 5, false},      {L"SIN", 6, false},      {L"ASIN", 7, false},   {L"SINH", 8, false},   {L"ASINH", 9, false},
    {L"COS", 10, false},   {L"ACOS", 11, false},    {L"COSH", 12, false},  {L"ACOSH", 13, false}, {L"TAN", 14, false},
    {L"ATAN", 15, false},  {L"TANH", 16, false},    {L"ATANH", 17, false}, {L"CSC", 18, false},   {L"ACSC", 19, false},
    {L"SEC", 20, false},   {L"ASEC", 21, false},    {L"COT", 22, false},   {L"ACOT", 23, false},  {L"ALOG", 24, false},
    {L"LOG", 25, false},   {L"LN", 26, false},      {L"EXP", 27, false},   {L"EXPM1", 28, false}, {L"LNP1", 29, false},
    {L"FLOOR", 30, false}, {L"CEILING", 31, false}, {L"IP", 32, false},    {L"FP", 33, false},    {L"SIGN", 34, false},
    {L"MANT", 35, false},  {L"ABS", 36, false},     {L"NOT", 37, false},
};

constexpr TOpRow BinaryRows[] = {
    {L"+", 38, false},   {L".+", 38, false},      {L"-", 39, false},   {L".-", 39, false},  {L"−", 39, false},
    {L"*", 40, false},   {L".*", 40, false},      {L"/", 41, false},   {L"./", 41, false},  {L"^", 42, false},
    {L".^", 42, false},  {L"NTHROOT", 43, false}, {L"MOD", 44, false}, {L"AND", 45, false}, {L"OR", 46, false},
    {L"XOR", 47, false}, {L"MAX", 48, false},     {L"MIN", 49, false}, {L"==", 50, false},  {L"=", 50, false},
    {L"<>", 51, false},  {L"≠", 51, false},       {L"<", 52, false},   {L">", 52, true},    {L"<=", 53, false},
    {L"≤", 53, false},   {L">=", 53, true},       {L"≥", 53, true},
};

// The constant rows; their value lies at the row's parameter address.
constexpr const wchar_t *ConstantRows[] = {L"MAXREAL", L"MINREAL", L"e", L"π", L"PI"};

// AND and OR stay out because their order matters when an operand is not-a-number: 0 AND NaN gives
// 0, while NaN AND 0 gives NaN.
bool Commutative(uint16_t op) { return op == 38 || op == 40 || op == 50 || op == 51; }

// The row is accepted by its address, not its name: one outside this part of the table is refused
// before any name is compared.
bool InBuiltIns(const TZQVarFuncDef *row) { return row >= BuildIns && row < BuildIns + BuildInsSegment1End; }

const TOpRow *FindOp(const TOpRow *rows, size_t n, const TZQVarFuncDef *row) {
  if (row->name == nullptr) return nullptr;
  for (size_t i = 0; i < n; ++i)
    if (wcscmp(rows[i].name, row->name) == 0) return &rows[i];
  return nullptr;
}

// The address is required as well as the name, since WalkCall reads the value through it.
bool IsConstantRow(const TZQVarFuncDef *row) {
  if (row->name == nullptr || row->paramAddress == nullptr) return false;
  for (const wchar_t *name : ConstantRows)
    if (wcscmp(name, row->name) == 0) return true;
  return false;
}

}  // namespace

class CFormulaBindery::CBike::CRip {
 public:
  CRip(CBike &bike, const TZQObj *cell1, const TZQObj *cell2) : bike(bike), cell1(cell1), cell2(cell2) {}

  bool Compile(const TZQObj *formula);

 private:
  // Constants and variables are leaves and get no node. CompileNode keeps a pointer into the list,
  // which holds because nothing is added once Walk is done.
  struct TNode {
    uint32_t at;    // word index of the opcode
    uint8_t arity;  // operands that follow
  };

  // Appends the word tree of obj; false when it cannot compile.
  bool Walk(const TZQObj *obj);
  bool WalkCall(const TZQObj *call);
  long Constant(const zqreal &value);
  // Replaces operand references to computed nodes and leaves by their register words.
  void Resolve();
  // Compiles a stage: allows[0..1] are the allowed register ranges [lo, hi).
  void CompileStage(int64_t lo1, int64_t hi1, int64_t lo2, int64_t hi2, bool final);
  void CompileNode(uint32_t at);
  bool Allowed(uint16_t w) const;
  // There is no range check here: Compile has already made sure that one register per node still
  // fits in 14 bits, and a node takes at most one.
  uint16_t NewRegister() { return uint16_t(WordRegister | registerCount++); }
  void Emit(uint16_t w) { code.push_back(w); }
  // Every other node identical to the one at `at` takes reg, and so do references to them.
  void Merge(const TNode &node, uint16_t reg);
  void ReplaceRefs(uint32_t at, uint16_t reg);
  const TNode *NodeAt(uint32_t at) const;

  CBike &bike;
  const TZQObj *cell1;
  const TZQObj *cell2;
  // Words are rewritten in place and none is added or removed after Walk, so word indices and the
  // operand references held in CompileNode stay valid.
  std::vector<uint16_t> tree;
  std::vector<TNode> nodes;
  std::vector<uint64_t> constants;  // packed, in order of appearance until pooled
  std::vector<uint32_t> constantLeaves;
  std::vector<uint16_t> code;
  // Numbers are given out in order: the pooled constants, stage 0 results, the first variable,
  // stage 1 results, the second variable, then the rest. CompileStage relies on this order to tell
  // by number what a register depends on.
  int64_t registerCount = 0;
  int64_t ranges[4] = {};
  bool final = false;
  bool usesVar1 = false;
  bool usesVar2 = false;
};

// It records the current end of the tree as the leaf's place, so the caller must push the leaf's
// word straight after this call.
long CFormulaBindery::CBike::CRip::Constant(const zqreal &value) {
  constants.push_back(fPack(&value));
  constantLeaves.push_back(uint32_t(tree.size()));
  return long(constants.size() - 1);
}

bool CFormulaBindery::CBike::CRip::Walk(const TZQObj *obj) {
  if (tree.size() >= size_t(BikeMaxWords)) return false;
  if (obj->Kind() == ZQObjReal) {
    // A variable is recognised by the identity of its cell, not by its value: a literal that
    // happens to equal the current x stays a constant. The test comes before the constant case,
    // which would otherwise freeze the cell's present value into the program.
    if (obj == cell1 && cell1 != nullptr) {
      usesVar1 = true;
      tree.push_back(WordVar1);
      return true;
    }
    if (obj == cell2 && cell2 != nullptr) {
      usesVar2 = true;
      tree.push_back(WordVar2);
      return true;
    }
    if ((obj->type & 0x20) != 0) return false;
    Constant(*obj->Real()->Value());
    // Register 0 is a placeholder; Compile puts in the real number once the constants are pooled,
    // and Resolve must not run before that.
    tree.push_back(WordRegister);
    return true;
  }
  if (obj->Kind() != ZQObjCall) return false;
  return WalkCall(obj);
}

bool CFormulaBindery::CBike::CRip::WalkCall(const TZQObj *call) {
  const TZQObj::SFunction *f = call->Function();
  const TZQVarFuncDef *row = f->row;
  if (row == nullptr || !InBuiltIns(row)) return false;
  const long n = f->ArgCount();
  // Parentheses leave no node, so (A)+1 and A+1 give the same words and can merge.
  if (n == 1 && row == &BuildIns[BuildInsParenthesis]) return Walk(f->Arg(0));
  if (n == 0) {
    if (IsConstantRow(row)) {
      Constant(*static_cast<const zqreal *>(row->paramAddress));
      tree.push_back(WordRegister);
      return true;
    }
    if (row->name == nullptr || wcscmp(row->name, L"RANDOM") != 0) return false;
    nodes.push_back({uint32_t(tree.size()), 0});
    tree.push_back(BikeOpRandom);
    return true;
  }
  const TOpRow *op = n == 1   ? FindOp(UnaryRows, std::size(UnaryRows), row)
                     : n == 2 ? FindOp(BinaryRows, std::size(BinaryRows), row)
                              : nullptr;
  if (op == nullptr) return false;
  const uint32_t at = uint32_t(tree.size());
  nodes.push_back({at, uint8_t(n)});
  tree.push_back(op->op);
  // The operand words are reserved before any argument is walked, so that they stay next to the
  // opcode. A+SIN(2) becomes 38, 0x4003, 0x4004, 0xC000, 6, 0x4006, 0x8000: word 1 refers to the
  // variable at word 3, word 2 to the SIN at word 4.
  for (long i = 0; i < n; ++i) tree.push_back(0);
  for (long i = 0; i < n; ++i) {
    const long arg = op->swapped ? n - 1 - i : i;
    // The index must fit in 14 bits, or it would spill into the tag bits of the reference made
    // next.
    if (tree.size() >= size_t(BikeMaxWords)) return false;
    tree[at + 1 + i] = uint16_t(WordRef | tree.size());
    if (!Walk(f->Arg(arg))) return false;
  }
  return true;
}

const CFormulaBindery::CBike::CRip::TNode *CFormulaBindery::CBike::CRip::NodeAt(uint32_t at) const {
  for (const TNode &n : nodes)
    if (n.at == at) return &n;
  return nullptr;
}

// Needed each time leaves gain register words: after the constants are pooled and after each
// variable gets its register. Until then a reference to such a leaf fails Allowed.
void CFormulaBindery::CBike::CRip::Resolve() {
  for (const TNode &n : nodes)
    for (uint32_t k = 1; k <= n.arity; ++k) {
      const uint16_t w = tree[n.at + k];
      if (IsRefWord(w) && IsRegisterWord(tree[w & 0x3FFF])) tree[n.at + k] = tree[w & 0x3FFF];
    }
}

bool CFormulaBindery::CBike::CRip::Allowed(uint16_t w) const {
  // A variable without a register yet, or a reference to an uncomputed node, fails here. That
  // alone keeps work on a later variable out of an earlier stage, even when the range has no upper
  // end.
  if (!IsRegisterWord(w)) return false;
  const int64_t r = w & 0x3FFF;
  return (r >= ranges[0] && r < ranges[1]) || (r >= ranges[2] && r < ranges[3]);
}

void CFormulaBindery::CBike::CRip::ReplaceRefs(uint32_t at, uint16_t reg) {
  // Overwriting the opcode marks the node as computed, so later stages pass over it and its
  // instruction is emitted once.
  tree[at] = reg;
  const uint16_t ref = uint16_t(WordRef | at);
  for (const TNode &n : nodes)
    for (uint32_t k = 1; k <= n.arity; ++k)
      if (tree[n.at + k] == ref) tree[n.at + k] = reg;
}

// Runs before the node's own opcode is overwritten, since that opcode is what the others are
// compared with. Merging works from the inside out: in SIN(A+1)*COS(1+A) the first sum takes a
// register, the second matches it with operands exchanged, and COS then reads that same register.
void CFormulaBindery::CBike::CRip::Merge(const TNode &node, uint16_t reg) {
  const uint16_t op = tree[node.at];
  for (const TNode &other : nodes) {
    if (other.at == node.at || other.arity != node.arity || tree[other.at] != op) continue;
    bool same = true;
    for (uint32_t k = 1; k <= node.arity; ++k) same = same && tree[other.at + k] == tree[node.at + k];
    if (!same && node.arity == 2 && Commutative(op))
      same = tree[other.at + 1] == tree[node.at + 2] && tree[other.at + 2] == tree[node.at + 1];
    if (same) ReplaceRefs(other.at, reg);
  }
}

void CFormulaBindery::CBike::CRip::CompileNode(uint32_t at) {
  const uint16_t w = tree[at];
  if ((w & 0xC000) != 0) return;  // computed, a register leaf or a variable
  const TNode *node = NodeAt(at);
  if (node == nullptr) return;
  if (node->arity == 0) {
    // A draw waits for the last stage, so that with variables it is repeated at each evaluation
    // instead of being fixed by the constant stage. It also skips Merge: two RANDOM nodes draw two
    // numbers.
    if (!final) return;
    const uint16_t reg = NewRegister();
    Emit(BikeOpRandom);
    Emit(reg & 0x3FFF);
    ReplaceRefs(at, reg);
    return;
  }
  bool ready = true;
  // All operands are visited even after one proves not ready, so each part that the stage can
  // compute is computed now.
  for (uint32_t k = 1; k <= node->arity; ++k) {
    uint16_t &operand = tree[at + k];
    if (IsRefWord(operand)) {
      const uint32_t child = operand & 0x3FFF;
      CompileNode(child);
      if (IsRegisterWord(tree[child])) operand = tree[child];
    }
    ready = ready && Allowed(operand);
  }
  // The node waits for a later stage; operands computed just now keep their registers and are not
  // emitted again.
  if (!ready) return;
  const uint16_t reg = NewRegister();
  // Merge and Emit both need the opcode still in the tree, so ReplaceRefs comes last. For A*A with
  // the variable in register 0 and the result in register 1 the code is 40, 1, 0, 0.
  Merge(*node, reg);
  Emit(tree[at]);
  Emit(reg & 0x3FFF);
  for (uint32_t k = 1; k <= node->arity; ++k) Emit(tree[at + k] & 0x3FFF);
  ReplaceRefs(at, reg);
}

void CFormulaBindery::CBike::CRip::CompileStage(int64_t lo1, int64_t hi1, int64_t lo2, int64_t hi2, bool isFinal) {
  ranges[0] = lo1;
  ranges[1] = hi1;
  ranges[2] = lo2;
  ranges[3] = hi2;
  final = isFinal;
  // The root is at word 0, so each stage walks the whole tree again and picks up what earlier
  // stages left. The end marker is written even for a stage without instructions.
  CompileNode(0);
  Emit(BikeOpEndStage);
}

bool CFormulaBindery::CBike::CRip::Compile(const TZQObj *formula) {
  bike.Free();
  if (formula == nullptr || !Walk(formula)) return false;
  // Pool the constants: sorted as unsigned 64-bit words, duplicates removed.
  std::vector<uint64_t> pool = constants;
  // Constants with equal packed words share a register: for the constants 5, 2, 5 the pool has two
  // entries and both leaves of 5 get the same number. That lets equal subexpressions match in
  // Merge.
  std::sort(pool.begin(), pool.end());
  pool.erase(std::unique(pool.begin(), pool.end()), pool.end());
  for (size_t i = 0; i < constants.size(); ++i) {
    const size_t k = size_t(std::lower_bound(pool.begin(), pool.end(), constants[i]) - pool.begin());
    tree[constantLeaves[i]] = uint16_t(WordRegister | k);
  }
  // The stages follow from the cells given, not from those the formula uses, so a formula without
  // its variable can still be evaluated with Eval.
  const int v = cell1 == nullptr ? 0 : cell2 == nullptr ? 1 : 2;
  // An upper bound, as merged nodes share a register. It must be tested before numbering starts,
  // because a larger number would overrun the register words.
  const size_t most = size_t(v) + pool.size() + nodes.size();
  if (most > size_t(BikeMaxWords)) return false;
  registerCount = int64_t(pool.size());
  constexpr int64_t All = INT64_MAX;

  // Stage 0: the constants, and every subexpression of constants folded at once.
  Resolve();
  CompileStage(0, All, 0, 0, v == 0);
  const int64_t stage0Registers = registerCount;
  const size_t stage0Code = code.size();
  int64_t stage1Count = registerCount;
  size_t stage1Code = code.size();
  int64_t var1 = NoRegister, var2 = NoRegister;
  if (v >= 1) {
    // An unused variable gets no register; its number stays NoRegister and Eval skips the store.
    if (usesVar1) {
      var1 = registerCount++;
      for (uint16_t &w : tree)
        if (w == WordVar1) w = uint16_t(WordRegister | var1);
      Resolve();
    }
    CompileStage(0, All, 0, 0, v == 1);
    stage1Count = registerCount;
    stage1Code = code.size();
  }
  int64_t stage2Count = stage1Count;
  size_t stage2Code = stage1Code;
  if (v == 2) {
    if (usesVar2) {
      var2 = registerCount++;
      for (uint16_t &w : tree)
        if (w == WordVar2) w = uint16_t(WordRegister | var2);
      Resolve();
    }
    // The gap between the two ranges holds the first variable and the stage 1 results. For
    // A²+SIN(B) without constants, A is register 0 and A² is 1; B becomes 2, so the ranges are
    // [0,0) and [2,All). SIN(B) goes to 3 here, and the sum waits for the last stage, which puts
    // it in 4.
    CompileStage(0, stage0Registers, stage1Count, All, false);
    stage2Count = registerCount;
    stage2Code = code.size();
    CompileStage(0, All, 0, 0, true);
  }
  if (!IsRegisterWord(tree[0])) return false;

  bike.registers = static_cast<zqreal *>(calloc(size_t(std::max<int64_t>(registerCount, 1)), sizeof(zqreal)));
  bike.code = static_cast<uint16_t *>(malloc(code.size() * sizeof(uint16_t)));
  if (bike.registers == nullptr || bike.code == nullptr) {
    bike.Free();
    return false;
  }
  for (size_t k = 0; k < pool.size(); ++k) fUnpack(pool[k], &bike.registers[k]);
  for (int64_t r = int64_t(pool.size()); r < registerCount; ++r) bike.registers[r] = ZQ_NaN;
  memcpy(bike.code, code.data(), code.size() * sizeof(uint16_t));
  // Each entry holds the totals at the end of its stage, so a stage's code starts where the
  // previous entry ends. With one variable, entries 1 to 3 have the same code end, which marks
  // stages 2 and 3 as absent.
  bike.stages[0] = {stage0Registers, int64_t(stage0Code)};
  bike.stages[1] = {stage1Count, int64_t(stage1Code)};
  bike.stages[2] = {stage2Count, int64_t(stage2Code)};
  bike.stages[3] = {registerCount, int64_t(code.size())};
  bike.var1Register = var1;
  bike.var2Register = var2;
  bike.result = tree[0] & 0x3FFF;
  // The folded values are computed here, and Eval does not run stage 0 again. A folded SIN(30)
  // therefore keeps the angle mode in force at this call until the formula is compiled again.
  bike.Execute(0);
  return true;
}

bool CFormulaBindery::CBike::Compile(const TZQObj *formula, const TZQObj *cell1, const TZQObj *cell2) {
  CRip rip(*this, cell1, cell2);
  if (rip.Compile(formula)) return true;
  Free();
  return false;
}

// May be called repeatedly and on an empty bike. The bike owns both arrays, and this leaves it as
// newly constructed.
void CFormulaBindery::CBike::Free() {
  free(registers);
  free(code);
  registers = nullptr;
  code = nullptr;
  var1Register = var2Register = NoRegister;
  result = 0;
  for (TStage &s : stages) s = {};
}

long CFormulaBindery::CBike::InstructionCount(int stage) const {
  if (code == nullptr) return 0;
  long count = 0;
  const int64_t start = stage == 0 ? 0 : stages[stage - 1].code;
  if (stage > 0 && start >= stages[3].code) return 0;
  // Steps by instruction width: 2 words for a draw, 3 for a unary and 4 for a binary operation.
  // The end marker is not counted.
  for (int64_t pc = start; code[pc] != BikeOpEndStage;) {
    const uint16_t op = code[pc];
    pc += op == BikeOpRandom ? 2 : 2 + NumArgs(op);
    ++count;
  }
  return count;
}

zqreal CFormulaBindery::CBike::Eval(const zqreal &x) {
  if (var1Register != NoRegister) registers[var1Register] = x;
  Execute(1);
  return registers[result];
}

zqreal CFormulaBindery::CBike::Eval(const zqreal &x, const zqreal &y) {
  if (var1Register != NoRegister) registers[var1Register] = x;
  if (var2Register != NoRegister) registers[var2Register] = y;
  // Stages 1 and 2 do not read each other's results, but stage 3 reads both and must come last.
  Execute(1);
  Execute(2);
  Execute(3);
  return registers[result];
}

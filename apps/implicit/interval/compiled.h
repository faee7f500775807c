// A relation compiled into a register program of 16-bit words for the interval interpreter
// (crest.h): each instruction is its opcode, its operand count (counted operators only), its
// circumstance word (branch-making and sampling operators only), its operand registers and its
// destination register; the program ends with the word 1 (exit). Every distinct subexpression
// gets one register and is computed once; sums, products and the other commutative operators are
// split into pairs chosen so that the pairs most often repeated are formed once.
#pragma once

#include <cstdint>
#include <memory>

#include "apps/implicit/interval/node.h"

struct TZQObj;

class CCompiled {
 public:
  static constexpr uint16_t kNoRegister = 0xFFFF;
  // The largest program and register count a compiled relation may have.
  static constexpr uint32_t kMaxWords = 65504;
  static constexpr uint32_t kMaxRegisters = 65535;

  // Why a formula gave no program.
  enum TRefusal : uint8_t {
    Compiled = 0,
    NotTranslatable,  // CanNew named a part the compiler cannot use
    References,       // it refers to another formula or to a variable
    TooLarge,         // past the word or register limit
    Unresolved,       // an operand had no register
  };

  CCompiled() = default;
  // Compiles a formula: translated as a relation, rewritten (the degree mode honoured when
  // degrees is set and the calculator's angle mode is degrees) and compiled; empty when refused.
  CCompiled(const TZQObj *formula, bool degrees);
  // Compiles a tree built by the caller, which is consumed.
  explicit CCompiled(TInternalNode *tree);
  ~CCompiled();
  CCompiled(const CCompiled &) = delete;
  CCompiled &operator=(const CCompiled &) = delete;

  // The part of a formula that keeps it from being compiled (TInternalNode::CanNew for a
  // relation), null when none.
  static const TZQObj *PreventsUse(const TZQObj *formula);

  void Liberate();
  bool HasProgram() const { return program != nullptr; }

  // For an equation L = R whose sides are smooth: L - R and its partial derivatives by x and by y
  // (a derivative that is 0 everywhere has no program), from which the interpreter forms the mean
  // value form of L - R over a cell. Null for any other relation.
  struct TSlopes;
  std::unique_ptr<TSlopes> slopes;

  uint16_t *program = nullptr;
  uint16_t programLength = 0;
  uint16_t registerCount = 0;
  uint16_t constantCount = 0;
  double *constants = nullptr;
  uint16_t resultRegister = kNoRegister;
  uint16_t xRegister = kNoRegister;
  uint16_t yRegister = kNoRegister;
  TRefusal refusal = Compiled;

 private:
  class CCompiling;
  void CompileTree(TInternalNode *tree);
  // Sets slopes from the equation's tree (left alone).
  void CompileSlopes(const TInternalNode *equation);
};

struct CCompiled::TSlopes {
  CCompiled difference, byX, byY;
};

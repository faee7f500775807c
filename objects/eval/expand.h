// Expanding definitions inside an expression, without computing it.
//
// References to app functions (F1(X), R2(θ), ...), to the equations E0-E9 and to one-statement
// home user functions are replaced by what they stand for, the arguments put in for the
// function's variables, recursively; operators and built-ins stay calls whose arguments are
// expanded. On request variable references become their current values. The caller's callbacks
// decide which parts are left alone (for example the independent variable).
#pragma once

#include <cstdint>

#include "objects/core/object.h"

struct TExpandVariables;
struct TZQVarFuncDef;

class CEvalFunctionality {
 public:
  // Called first for every object with the remaining budget, which it may change; false leaves
  // the object as it is.
  using TObjectCallback = bool (*)(const TZQObj *obj, long *depth, void *userData);
  // Called for argument index of call (countByte is the address of the call's count byte); false
  // leaves that argument unexpanded.
  using TArgumentFilter = bool (*)(const TZQObj *call, long index, const uint8_t *countByte, const TZQObj *sameCall);

  // The expansion stack grows by this many entries.
  static constexpr long StackStep = 16;

  CEvalFunctionality() = default;
  ~CEvalFunctionality();
  CEvalFunctionality(const CEvalFunctionality &) = delete;
  CEvalFunctionality &operator=(const CEvalFunctionality &) = delete;

  // The expanded object, or obj itself when nothing changed. depth is a budget: each level of the
  // tree uses one, an object reached with a budget of 1 is returned unexpanded, and a budget of 0
  // or less never runs out; expanding a definition uses none. An object that nobody holds is freed
  // when a different object is returned; an error met on the way is the result.
  TZQObj *RecEval(TZQObj *obj, long depth) const;
  // RecEval with a temporary reference held on obj, which therefore survives the work.
  TZQObj *Eval(TZQObj *obj, long depth) const;

  TObjectCallback objectCallback = nullptr;
  void *userData = nullptr;
  // Null expands every argument.
  TArgumentFilter argumentFilter = nullptr;
  // When set, variable references are replaced by their current values.
  uint8_t substituteVariables = 0;

 private:
  // Whether an identifier equal to id is being expanded.
  bool OnStack(const TZQObj *id) const;
  // Pushes id (one reference taken); false when no memory is left.
  bool Push(const TZQObj *id) const;
  void Pop() const;
  // Expands a replaced definition with id on the stack meanwhile.
  TZQObj *ExpandUnder(const TZQObj *id, TZQObj *definition, long depth) const;

  TZQObj *ExpandList(TZQObj *obj, long depth) const;
  TZQObj *ExpandUnit(TZQObj *obj, long depth) const;
  TZQObj *ExpandArguments(TZQObj *obj, long depth) const;
  TZQObj *ExpandReference(TZQObj *call, long depth) const;
  // An app function (vars given) or an equation whose row is resolved; call when it stays.
  TZQObj *ExpandDefinition(TZQObj *call, const TZQVarFuncDef *row, const TExpandVariables *vars, long depth) const;
  // Call when it stays; otherwise the expansion, which the caller puts in place of the call.
  TZQObj *ExpandHomeFunction(TZQObj *call, long depth) const;
  TZQObj *ExpandVariable(TZQObj *call) const;

  // The names being expanded.
  mutable TZQObj **stack_ = nullptr;
  mutable long stackCapacity_ = 0;
  mutable long stackCount_ = 0;
};

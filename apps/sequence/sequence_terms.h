// The terms of the Sequence app: how an index expression reads (a x N + b), which formula gives the
// term of an index, the analysis of the ten definitions against each other, and the requests of a
// term from Home, programs and the views, walked iteratively through the term cache.
//
// A general term may use the terms of N-1 and N-2 (N and N+1 in the forward form) of any sequence.
// The analysis refuses every cycle of same-index references (U1(N) inside U1, or U1 using U2(N)
// while U2 uses U1(N)), since such a term would ask for itself without end; and term requests
// nested deeper than the formula variables nest, or past the evaluator's frame limit, end with the
// recursion-limit error.
#pragma once

#include <cstdint>

#include "apps/sequence/sequence_app.h"
#include "objects/core/vardef.h"
#include "objects/eval/zqobj.h"

namespace Sequence {

// An index expression as coefficient x N + constant; ok when it has that form within 32 bits.
struct CEvalNK {
  int32_t coefficient = 0;
  int32_t constant = 0;
  int64_t shift;
  bool ok = false;

  CEvalNK(const TZQObj *expression, int64_t shift);

 private:
  static bool Read(const TZQObj *e, int32_t *coefficient, int32_t *constant);
};

// Which formula of a group gives the term of an index.
struct CStartIndexInfo {
  enum : uint8_t {
    HasFirst = 0x01,   // the group has a first term
    HasSecond = 0x02,  // the group has a second term
    IsFirst = 0x04,    // the index is N0 and the first term gives it
    IsSecond = 0x08,   // the index is N0 + 1 and the second term gives it
    IsGeneral = 0x10,  // the index is an integer from N0 on that no start term gives
  };
  TSequenceHome *home;
  zqreal n0;
  uint8_t flags = 0;

  CStartIndexInfo(TSequenceData &data, long group, const zqreal &index);
  bool Applies() const { return (flags & (IsFirst | IsSecond | IsGeneral)) != 0; }
};

// The index shift of a group's general term: 0, or 1 (2 with both start terms) in the forward form.
long ShiftOf(TSequenceData &data, long group);

// Clears the cache (making it), recomputes every group's status and returns the mask of groups
// that are checked but not valid.
uint32_t AnalyseDefinitions(TSequenceData &data);
// The analysis, then the groups it reports unchecked; whether any was.
bool UncheckInvalid(TSequenceData &data);
// The analysis when the cache does not exist yet (the first use after a load).
void AnalyseOnFirstUse(TSequenceData &data, CApp *app);

// The evaluate and store handlers of the rows U1 to U0 (the row's param is its group).
TZQObj *TermEvalCB(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *TermStoreCB(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **args, long n);

// The term of group at N for the views; not a number when there is none.
zqreal EvalTerm(TSequenceData &data, long group, const zqreal &n, zqObj::CEvalAccel &accel);

// The row of group g's name ("U1" ... "U0").
const TZQVarFuncDef *TermRow(long group);

}  // namespace Sequence

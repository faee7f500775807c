// Cash-flow analyses: total, net present value, net uniform series, net future value, discounted
// payback, internal rate of return, modified IRR and financial management rate of return.
//
// Cash flows come in groups read through an accessor: group 0 is the flow at time 0, and each
// group is an amount that recurs in `count` consecutive periods, the groups following one another
// without gaps. T, the time of the last flow, is the sum of the counts minus 1. Counts must be
// whole numbers of zero or more (a group of count 0 is ignored); other groups are code 24.
// Rates are annual percentages; the rate per period is RATE/P/YR/100.
#pragma once

#include "decimal/zqreal.h"
#include "numlib/finance_tvm.h"

// Returns the address of two consecutive reals, the amount and the count of group `index` of `n`.
// The accessor owns the storage; groups are read in any order, as often as needed.
using TCashFlowGetCB = const zqreal *(*)(void *data, void *context, unsigned n, unsigned index);

// Sum of amount*count and sum of the counts; either output may be null.
Errors IRRTOTAL(void *data, void *context, unsigned n, TCashFlowGetCB get, zqreal *total, zqreal *count);

// Shared evaluator at the rate per period i: NPV at time 0, dNPV its derivative with respect to
// i, NPVbefore the NPV one period before time 0 (NPV/(1+i)), onePlusI = 1+i and T. Any output may
// be null. Code 32 when no group has a non-zero count.
Errors IRRNPVCore(void *data, void *context, unsigned n, TCashFlowGetCB get, const zqreal *i, zqreal *NPV, zqreal *dNPV,
                  zqreal *NPVbefore, zqreal *onePlusI, zqreal *T);

// NPV, NUS = NPV/a(T,i) and NFV = NPV*(1+i)^T, each rounded; any output may be null.
Errors IRRNPVNUSNFV(void *data, void *context, unsigned n, TCashFlowGetCB get, const zqreal *IPYR, const zqreal *PYR,
                    zqreal *NPV, zqreal *NUS, zqreal *NFV);

// D*(1+i)^k + amount*s(k,i): a discounted balance carried over k flows of `amount`.
Errors IRRDPBGroup(const zqreal *D, const zqreal *amount, const zqreal *k, const zqreal *i, zqreal *out);
// Discounted payback in periods. Code 33 when the balance never changes sign, 32 without flows.
Errors IRRDPB(void *data, void *context, unsigned n, TCashFlowGetCB get, const zqreal *IPYR, const zqreal *PYR,
              zqreal *payback);

// IRR as an annual percentage. On entry IRR is not-a-number for the automatic starting value, or a
// starting rate in percent per period. cancel may be null. Code 26 when all flows have one sign,
// 35 (with the value stored) when a negative IRR was found from the backward scan.
Errors IRRIRR(void *data, void *context, unsigned n, TCashFlowGetCB get, const zqreal *PYR, zqreal *IRR,
              TVMCancelCB cancel);

// State of IRRSignFilter: it reads the groups of `get` and passes on the positive amounts alone
// (positive true) or the amounts that are not positive, the others reading as 0.
struct TCashFlowSignFilter {
  void *data;
  void *context;
  TCashFlowGetCB get;
  bool positive;
  zqreal group[2];
};
// An accessor over a TCashFlowSignFilter passed as its data.
const zqreal *IRRSignFilter(void *filter, void *context, unsigned n, unsigned index);

// acc*v^k + amount*(v^k - 1)/(v - 1): k flows of `amount` accumulated backwards at the factor v.
Errors FMRRAccumulate(const zqreal *k, const zqreal *v, const zqreal *amount, zqreal *acc);

// MIRR (positive flows reinvested at REINVEST, negative flows discounted at SAFE) and FMRR, as
// annual percentages; either output may be null. cancel is handed to the rate solver.
Errors IRRMIRRFMRR(void *data, void *context, unsigned n, TCashFlowGetCB get, const zqreal *SAFE,
                   const zqreal *REINVEST, const zqreal *PYR, zqreal *MIRR, zqreal *FMRR, TVMCancelCB cancel);

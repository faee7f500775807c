// The calculations of the Inference app: the tables of the Z and T procedures (their results, the
// labels of the results views and the compute routines), the chi-square tests, the regression
// inference and the one-way ANOVA. Each reads its inputs from the data block and stores its results
// there, rounded to 12 digits; on an error nothing is stored.
#pragma once

#include <cstdint>
#include <string>

#include "apps/inference/inference_app.h"
#include "numlib/infer_common.h"
#include "runtime/resfile_types.h"

namespace Inference {

using CAT = InferenceConstantsAndTypes;

// One row of a results table: its label and description, the field it shows, whether it is a
// critical value (1 the score, 2 the first value, 4 the second) and the labels of a two-sided test.
struct TTestResultRow {
  TStringID label, description;
  uint8_t field;
  uint8_t critical;
  TStringID label2, description2;
};
// A Z or T procedure: the rows its results view lists, its result count (row 0 is the level), its
// inputs (fields of the block) in the library's order, its library routine (test values as the
// library gives them, interval values as the app shows them) and how many values its app function
// answers.
struct TTestProc {
  uint8_t shown;
  uint8_t count;
  const TTestResultRow *rows;
  const uint8_t *inputs;
  uint8_t inputCount;
  Errors (*run)(const zqreal *inputs, bool pooled, InferAltHypoth alt, zqreal *out);
  uint8_t answered;
};
extern const TTestProc HypTests[6];
extern const TTestProc ConfTests[6];

// The table row of the current Z or T procedure.
const TTestProc &CurrentProc(const TInferData &d);

// Runs a procedure on its inputs: a test's first value is 1 when H0 is rejected, an interval's
// critical score is negative and its bounds come lower first; values at working precision.
Errors RunProc(const TTestProc &proc, const zqreal *inputs, bool pooled, InferAltHypoth alt, bool test, zqreal *out);

// Runs the current Z or T procedure and stores its results: for a test the rejection (1 when H0 is
// rejected) and the results, for an interval the critical score (negative) and the bounds, lower
// first. Returns the library's code (0 or 1 success).
Errors ComputeTest(TInferData &d);
Errors Calc_Chi2GOF(TInferData &d);
Errors Calc_Chi2way(TInferData &d);
// The regression t test; aux receives Sxx of the x values and text the fitted line when asked.
Errors Calc_LinReg(TInferData &d, zqreal *aux, std::wstring *text);
Errors Calc_LinRegSlope(TInferData &d);
Errors Calc_LinRegMeanResp(TInferData &d);
Errors Calc_Anova1Way(TInferData &d);
// The calculation of the current method and type (the computed bit set on success).
Errors Compute(TInferData &d);
// The text of the fitted line: the slope, "*X+" and the intercept, printed in full.
std::wstring LineText(const zqreal &slope, const zqreal &intercept);
// The number of ANOVA groups: consecutive non-empty columns from I1.
long AnovaGroupCount(const TInferData &d);

}  // namespace Inference

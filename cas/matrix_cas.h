// RANK and RREF in the engine: the matrix object goes to the engine, the engine's command runs in
// the calculator's engine context and its answer comes back as an object. The calculator installs
// the two functions as the matrix commands' round trip (MatrixCas of builtins/matrix.h).
#pragma once

struct TZQObj;

// A new object (count 0) of the engine's answer, or null when the matrix has no engine form, the
// engine fails or the answer does not convert back into plain calculator values.
TZQObj *CasMatrixRank(const TZQObj *matrix);
TZQObj *CasMatrixRref(const TZQObj *matrix);

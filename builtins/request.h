// Evaluation requests for objects a handler makes only to have them evaluated.
#pragma once

#include "objects/eval/evalteller.h"

// Asks for made (a new object nobody holds) to be evaluated. When the request cannot be made (no
// evaluation running, no frame memory) the object is freed and the error returned.
inline TZQObj *EvalReqNew(EvalTeller &t, TZQObj *made) {
  TZQObj *r = t.EvalReq(made);
  if (r->Kind() != ZQObjContinuation) made->Delete();
  return r;
}

// Evaluation requests of the operator handlers that keep their place in the frame.
#pragma once

#include "objects/eval/evalteller.h"

// The handler's frame, or null when the handler was called without an evaluation environment.
inline TEvalFrame *HandlerFrame(const EvalTeller &teller) { return teller.env != nullptr ? teller.env->top : nullptr; }

// Asks for the evaluation of an object made for the request (count 0): the evaluation's frame
// takes it over. When the request cannot be made the object is freed and the error returned.
inline TZQObj *RequestMade(EvalTeller &teller, TZQObj *made) {
  if (made->IsError()) return made;
  TZQObj *request = teller.EvalReq(made);
  if (request->Kind() != ZQObjContinuation) made->Delete();
  return request;
}

/*
 * Parses text and evaluates it, holding its own reference to the parsed object until evaluation is
 * over.
 */
#include "objects/language/eval_text.h"

#include "objects/core/object.h"
#include "objects/eval/eval.h"

TZQObj *EvalText(const wchar_t *text) {
  TZQObj *parsed = TZQObj::Parse(text, nullptr, nullptr, nullptr, nullptr, false, false);
  if (parsed->IsError()) return parsed;
  parsed->IncRef();
  TZQObj *result = EvalObject(parsed);
  // Keeps the result alive if it is the parsed object itself or depends on it.
  result->IncRef();
  TZQObj::Release(parsed);
  result->DecRef();
  return result;
}

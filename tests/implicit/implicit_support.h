// What the tests of the interval evaluator share: relations parsed from text, trees written out
// as text, and compiled relations evaluated over a cell.
#pragma once

#include <string>

#include "apps/implicit/interval/compiled.h"
#include "apps/implicit/interval/crest.h"
#include "apps/implicit/interval/node.h"
#include "objects/core/object.h"

// A parsed calculator object, released at the end of its scope.
class CParsed {
 public:
  explicit CParsed(const wchar_t *text) : object(TZQObj::Parse(text, nullptr, nullptr, nullptr, nullptr, false, true)) {
    object->IncRef();
  }
  ~CParsed() { TZQObj::Release(object); }
  CParsed(const CParsed &) = delete;
  CParsed &operator=(const CParsed &) = delete;
  const TZQObj *get() const { return object; }

 private:
  TZQObj *object;
};

// A tree as text: x and y, numbers as printed with %.17g, a hull as [lo,hi], operations as their
// mnemonic without blanks and their operands in brackets.
std::string TreeText(const TInternalNode *node);

// The compiled relation of a text (degrees not honoured).
struct TCompiledText {
  explicit TCompiledText(const wchar_t *text) : parsed(text), compiled(parsed.get(), false) {}
  CParsed parsed;
  CCompiled compiled;
};

// The result of a relation over the cell [x0, x1] x [y0, y1].
int EvaluateOver(const wchar_t *text, double x0, double x1, double y0, double y1);

// EXECON: a text template evaluated once for each position of one or more lists or matrices, the
// placeholders &d and &de replaced by elements of the containers.
#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

#include "builtins/listbuild.h"
#include "builtins/matrix_internal.h"
#include "objects/language/eval_text.h"
#include "objects/print/print.h"

namespace {

struct TPlaceholder {
  long start;      // offset of the "&" in the template
  long length;     // 2 or 3 characters
  long container;  // 0-based argument index after the template
  long offset;     // element offset added to the result's position
};

long Length(const TZQObj *c) { return c->Kind() == ZQObjList ? c->List()->Length() : c->Matrix()->Count(); }

bool IsPlaceholderDigit(wchar_t c) { return c >= L'1' && c <= L'9'; }

// Reads the placeholders of the template and lowers *limit to the count of results they allow;
// false when the template is malformed or names a missing container.
bool ReadTemplate(const TZQObj::SString *text, const TZQObj **containers, long count, std::vector<TPlaceholder> *out,
                  long *limit) {
  const wchar_t *t = text->Text();
  for (long i = 0; i < long(text->length); ++i) {
    if (t[i] != L'&') continue;
    if (!IsPlaceholderDigit(t[i + 1])) return false;
    const long d = t[i + 1] - L'0';
    TPlaceholder p{i, 2, 0, 0};
    if (IsPlaceholderDigit(t[i + 2])) {
      p = {i, 3, d - 1, t[i + 2] - L'1'};
    } else if (count == 1) {
      p.offset = d - 1;
    } else {
      p.container = d - 1;
    }
    if (p.container >= count) return false;
    *limit = std::min(*limit, Length(containers[p.container]) - p.offset);
    out->push_back(p);
    i += p.length - 1;
  }
  return true;
}

// The edit text of element index of a container, in a new string (free), or null.
wchar_t *ElementText(const TZQObj *c, long index) {
  if (c->Kind() == ZQObjList) return PrintEdit(c->List()->Item(index));
  ZQ_Complex z;
  c->Matrix()->get(index, &z);
  TZQObj *element = c->Matrix()->IsComplex() ? TZQObj::NewComplex(&z.re, &z.im) : TZQObj::NewReal(&z.re, 0, false);
  wchar_t *text = element->IsError() ? nullptr : PrintEdit(element);
  element->Delete();
  return text;
}

// The template with the placeholders replaced for result number i.
bool BuildText(const TZQObj::SString *text, const TZQObj **containers, const std::vector<TPlaceholder> &placeholders,
               long i, std::wstring *out) {
  out->clear();
  long from = 0;
  for (const TPlaceholder &p : placeholders) {
    out->append(text->Text() + from, size_t(p.start - from));
    wchar_t *element = ElementText(containers[p.container], i + p.offset);
    if (element == nullptr) return false;
    out->append(L"(").append(element).append(L")");
    free(element);
    from = p.start + p.length;
  }
  out->append(text->Text() + from, size_t(long(text->length) - from));
  return true;
}

// The matrix of results turned into a list of its first done elements, with room for count.
TZQObj *MatrixToList(TZQObj *matrix, long done, long count) {
  TZQObj *list = TZQObj::NewList(count);
  if (list->IsError()) return list;
  for (long k = 0; k < done; ++k) {
    ZQ_Complex z;
    matrix->Matrix()->get(k, &z);
    TZQObj *element =
        matrix->Matrix()->IsComplex() ? TZQObj::NewComplex(&z.re, &z.im) : TZQObj::NewReal(&z.re, 0, false);
    if (element->IsError()) {
      list->Delete();
      return element;
    }
    list->List()->setVerify(k, element);
  }
  return list;
}

// Stores the result r at position i of the container in *out (a list or a matrix, count 0),
// turning the matrix complex or into a list when r asks for it. An error code on failure, r then
// left to the caller.
Errors Store(TZQObj **out, long i, long count, TZQObj *r) {
  if ((*out)->Kind() == ZQObjMatrix) {
    ZQ_Complex z;
    if (MatNumber(r, &z)) {
      auto *m = (*out)->Matrix();
      if (!m->IsComplex() && !zqIsZero(&z.im)) {
        const Errors e = MatMakeComplex(&m);
        if (e != ERNone) return e;
        *out = reinterpret_cast<TZQObj *>(m);
      }
      const Errors e = m->put(i, &z);
      if (e > ERInexact) return e;
      r->Delete();
      return ERNone;
    }
    TZQObj *list = MatrixToList(*out, i, count);
    if (list->IsError()) return list->Error()->Code();
    (*out)->Delete();
    *out = list;
  }
  (*out)->List()->setVerify(i, r);
  return ERNone;
}

}  // namespace

TZQObj *CallEXECON(const TZQVarFuncDef *, const TZQObj **args, long n) {
  if (args[0]->Kind() != ZQObjString) return TZQObj::NewError(ERInvalidInput);
  const TZQObj **containers = args + 1;
  const long count = n - 1;
  bool allMatrices = true;
  for (long k = 0; k < count; ++k) {
    const uint8_t kind = containers[k]->Kind();
    if (kind != ZQObjList && kind != ZQObjMatrix) return TZQObj::NewError(ERInvalidInput);
    allMatrices = allMatrices && kind == ZQObjMatrix;
  }
  std::vector<TPlaceholder> placeholders;
  long limit = Length(containers[0]);
  if (!ReadTemplate(args[0]->String(), containers, count, &placeholders, &limit) || limit <= 0) {
    return TZQObj::NewError(ERInvalidInput);
  }
  TZQObj *out;
  if (allMatrices) {
    const TZQMatrice *first = containers[0]->Matrix();
    TZQMatrice *m = limit == first->Count() ? MatNew(first->dims, first->rows, first->cols, 1, false)
                                            : MatNew(1, 1, limit, 1, false);
    out = ArithMatrixResult(ERNone, &m);
  } else {
    out = TZQObj::NewList(limit);
  }
  if (out->IsError()) return out;
  std::wstring text;
  for (long i = 0; i < limit; ++i) {
    if (!BuildText(args[0]->String(), containers, placeholders, i, &text)) {
      out->Delete();
      return TZQObj::NewError(ERInsufisantMemory);
    }
    TZQObj *r = EvalText(text.c_str());
    if (r->IsError()) {
      out->Delete();
      return r;
    }
    const Errors e = Store(&out, i, limit, r);
    if (e != ERNone) {
      r->Delete();
      out->Delete();
      return TZQObj::NewError(e);
    }
  }
  return out;
}

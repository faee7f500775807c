// The entry of the parser: grammar selection, the result rules and error reporting.
#include "objects/core/buildins.h"
#include "objects/eval/eval.h"
#include "objects/language/parse.h"
#include "objects/language/progfile.h"

namespace {

// The tolerant-parsing value of the end-position argument.
const wchar_t **const TolerantEnd = reinterpret_cast<const wchar_t **>(~uintptr_t(0));

// A block of one statement or item stands for that statement; an empty one is ERInvalidInput.
Errors UnwrapBlock(TParseData *pd, TZQObj **result) {
  TZQObj *block = pd->PopObject();
  const long n = block->List()->Length();
  if (n == 0) {
    block->Delete();
    pd->pos = pd->start;
    return ERInvalidInput;
  }
  if (n == 1) {
    TZQObj *only = block->List()->Item(0);
    only->IncRef();
    block->Delete();
    only->DecRef();
    *result = only;
    return ERNone;
  }
  *result = block;
  return ERNone;
}

Errors RunGrammar(TParseData *pd, bool single) {
  if (pd->rpn) return ParseRpnEntry(pd);
  if (pd->program != nullptr) return ParseProgramFile(pd);
  if (single) return ParseExpression(pd);
  return ParseStatements(pd);
}

}  // namespace

TZQObj *TZQObj::Parse(const wchar_t *text, const wchar_t **end, TProgramParserInput *program,
                      long (*nameCallback)(const wchar_t *, long, TEvaluationEnvironment *),
                      TEvaluationEnvironment *env, bool rpn, bool single) {
  const bool tolerant = end == TolerantEnd;
  if (tolerant) end = nullptr;
  if (end != nullptr) *end = nullptr;
  if (text == nullptr) return ZQStaticError(ERInvalidInput);
  TParseData pd;
  pd.Init(text);
  pd.program = program;
  pd.nameCallback = nameCallback;
  pd.env = env;
  pd.tolerant = tolerant;
  pd.rpn = rpn;
  Errors e = RunGrammar(&pd, single && program == nullptr);
  if (e <= ERInexact) {
    SkipBlanks(&pd);
    if (*pd.pos != 0 || pd.operandCount != 1 || pd.operatorCount != 0) e = ERInvalidObject;
  }
  TZQObj *result = nullptr;
  if (e <= ERInexact) {
    const bool unwrap = rpn || (!single && program == nullptr);
    if (unwrap) {
      e = UnwrapBlock(&pd, &result);
    } else {
      result = pd.PopObject();
    }
  }
  if (e > ERInexact) {
    if (end != nullptr) *end = pd.pos;
    pd.cleanup();
    return NewError(e);
  }
  pd.cleanup();
  return result;
}

TZQObj *TZQObj::ParseO(const wchar_t *text, const wchar_t **end, TProgramParserInput *program,
                       long (*nameCallback)(const wchar_t *, long, TEvaluationEnvironment *),
                       TEvaluationEnvironment *env, bool rpn) {
  TZQObj *parsed = Parse(text, end, program, nameCallback, env, rpn, false);
  if (parsed->Kind() != ZQObjCall || parsed->Function()->row != &BuildIns[BuildInsEvalList]) return parsed;
  parsed->IncRef();
  TZQObj *value = EvalObject(parsed);
  // The value may share parts of the tree: keep it alive while the tree goes.
  value->IncRef();
  Release(parsed);
  value->DecRef();
  return value;
}

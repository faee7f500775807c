// Whether a name means something to the engine: a built-in command or a named integer constant.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "cas/bridge.h"
#include <giac/input_lexer.h>

namespace zqcas {

namespace {

using TBuiltin = giac::charptr_gen;

// The engine's table of built-in commands in name order: a copy of its rows, made once and kept
// to the end (its values must not outlive the engine's). The rows themselves cannot be pointed at:
// the engine sorts its table in place when it first parses.
const std::vector<TBuiltin> &BuiltinsByName() {
  static const std::vector<TBuiltin> *rows = [] {
    auto *v = new std::vector<TBuiltin>(giac::builtin_lexer_functions_begin(), giac::builtin_lexer_functions_end());
    std::sort(v->begin(), v->end(), [](const TBuiltin &a, const TBuiltin &b) { return strcmp(a.first, b.first) < 0; });
    return v;
  }();
  return *rows;
}

bool FindBuiltin(const char *name, giac::gen &out) {
  const auto &rows = BuiltinsByName();
  auto it = std::lower_bound(rows.begin(), rows.end(), name,
                             [](const TBuiltin &row, const char *key) { return strcmp(row.first, key) < 0; });
  if (it != rows.end() && strcmp(it->first, name) == 0 && it->second.type == giac::_FUNC) {
    out = it->second;
    return true;
  }
  // Commands registered at run time.
  giac::map_charptr_gen &registered = giac::lexer_functions();
  auto found = registered.find(name);
  if (found != registered.end() && found->second.type == giac::_FUNC) {
    out = found->second;
    return true;
  }
  return false;
}

}  // namespace

int LexerTableCompare(const void *key, const void *row) {
  return strcmp(static_cast<const char *>(key), *static_cast<const char *const *>(row));
}

bool CasIsBuildInFunction(const char *name, giac::gen &out) {
  // Named constants first: in this engine some of them (the colours) are commands as well, and
  // a name keeps its constant meaning.
  const giac::lexer_tab_int_type *begin = giac::lexer_tab_int_values_begin;
  const size_t count = size_t(giac::lexer_tab_int_values_end - begin);
  const auto *row = static_cast<const giac::lexer_tab_int_type *>(
      bsearch(name, begin, count, sizeof(giac::lexer_tab_int_type), LexerTableCompare));
  if (row == nullptr || row->subtype == 0) return FindBuiltin(name, out);
  giac::gen constant(row->value);
  constant.subtype = row->subtype;
  out = constant;
  return true;
}

}  // namespace zqcas

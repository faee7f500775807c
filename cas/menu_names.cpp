/*
 * Answers the menus' questions by scanning the upper-case rows of the command table and by walking
 * the CAS variables with callbacks that write to the caller's local through user.
 */
#include "cas/menu_names.h"

#include <cstdlib>
#include <cstring>

#include "cas/bridge.h"
#include "cas/variables.h"
#include "objects/core/casfunctions.h"
#include "runtime/textconv.h"

bool CasIsUpperCaseCommand(const char *name) {
  if (name == nullptr) return false;
  const size_t n = strlen(name);
  // Fifteen bytes leave room in upper for the terminator, which the loop below copies at i == n.
  if (n == 0 || n > 15) return false;
  char upper[16];
  for (size_t i = 0; i <= n; ++i) upper[i] = (name[i] >= 'a' && name[i] <= 'z') ? char(name[i] - 32) : name[i];
  for (long i = CasFunctionsUpperFirst; i < CasFunctionsUpperEnd; ++i) {
    const wchar_t *row = CasFunctions[i].name;
    size_t k = 0;
    while (row[k] != 0 && k < n && wchar_t(static_cast<unsigned char>(upper[k])) == row[k]) ++k;
    // Both must end together, so a prefix is no match: SIN against a row SINH stops at k = 3 with
    // row[3] still H.
    if (row[k] == 0 && k == n) return true;
  }
  return false;
}

bool CasIsUpperCaseCommand(const wchar_t *name) {
  if (name == nullptr) return false;
  char *utf8 = UnicodeToUtf8(name);
  // A null from the conversion gives false here, and free accepts it.
  const bool known = CasIsUpperCaseCommand(utf8);
  free(utf8);
  return known;
}

std::vector<TCasMenuVariable> CasMenuVariables() {
  std::vector<TCasMenuVariable> out;
  CasForEachVariable(
      [](const char *name, TCasValue *value, void *user) {
        auto *list = static_cast<std::vector<TCasMenuVariable> *>(user);
        wchar_t *wide = Utf8ToUnicode(name);
        if (wide == nullptr) return;
        const giac::gen &g = zqcas::AsGen(value);
        list->push_back({wide, g.is_symb_of_sommet(giac::at_program)});
        // The wstring in the list holds its own copy.
        free(wide);
      },
      &out);
  return out;
}

bool CasHasVariables() {
  bool any = false;
  CasForEachVariable([](const char *, TCasValue *, void *user) { *static_cast<bool *>(user) = true; }, &any);
  return any;
}

// The names the calculator reserves, as the commands inside the engine see them: home variables
// and the graphing apps' function names; and the rewriting of names into their qualified form.
#include <cstring>

#include "cas/calc_commands.h"
#include <giac/subst.h>

// Starts all null, and AskHook then answers 0 for names outside the home set.
TCasNameHooks CasNameHooks = {};

namespace zqcas {

namespace {

constexpr int kHomeName = 3;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsHomeName(const char *name) {
  const size_t n = strlen(name);
  if (n == 1) return name[0] >= 'A' && name[0] <= 'Z';
  if (n != 2) return false;
  // θ is one character but two bytes in UTF-8, so it passes the length test above and has to be
  // compared as a whole string.
  if (strcmp(name, "θ") == 0) return true;
  return (name[0] == 'L' || name[0] == 'M' || name[0] == 'Z') && IsDigit(name[1]);
}

int AskHook(const char *nameSpace, const char *name) {
  return CasNameHooks.knownName != nullptr ? CasNameHooks.knownName(nameSpace, name) : 0;
}

}  // namespace

int IsKnownNameHome(const char *name) { return IsHomeName(name) ? kHomeName : AskHook(nullptr, name); }

int IsKnownNameHome(const char *nameSpace, const char *name) {
  // A null name space takes the full check, home names first: "A" gives 3 without the hook being
  // asked, while "A" with a name space gets whatever the hook answers.
  return nameSpace == nullptr ? IsKnownNameHome(name) : AskHook(nameSpace, name);
}

bool IsFunctionAppIdentifier(const giac::gen &g) {
  if (g.type != giac::_IDNT) return false;
  const char *name = g._IDNTptr->id_name;
  // The length is tested first because strchr also finds the terminator of "FRXY", which would let
  // an empty name match. "F1" passes; "F10" and "A1" do not.
  return strlen(name) == 2 && IsDigit(name[1]) && strchr("FRXY", name[0]) != nullptr;
}

void FunctionAppIdentifiers(const giac::gen &g, giac::vecteur &list) {
  // Appends without clearing, so several expressions can be gathered into one list.
  for (const giac::gen &id : giac::lidnt(g))
    if (IsFunctionAppIdentifier(id)) list.push_back(id);
}

giac::vecteur FunctionAppIdentifiers(const giac::gen &g) {
  giac::vecteur list;
  FunctionAppIdentifiers(g, list);
  return list;
}

void Qualify(giac::gen &e, const giac::vecteur &names, const giac::gen &prefix, const giac::context *ctx) {
  if (names.empty()) return;
  // Kept in step with names, since the substitution pairs the two lists by index: F1 and X2 under
  // prefix P become P::F1 and P::X2.
  giac::vecteur qualified;
  qualified.reserve(names.size());
  for (const giac::gen &name : names)
    qualified.push_back(giac::symbolic(giac::at_double_deux_points, giac::makesequence(prefix, name)));
  e = giac::subst(e, names, qualified, true, ctx);
}

giac::gen TestFunc(const giac::gen &g, const giac::context *) { return g; }

}  // namespace zqcas

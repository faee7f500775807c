// The CAS variables of the calculator's CAS context: its table of names and values.
#include "cas/variables.h"

#include <cstdlib>
#include <new>
#include <set>
#include <string>

#include "cas/bridge.h"
#include "runtime/textconv.h"

// Works on the symbol table of the calculator's CAS context, fetched again on each call, so no
// table pointer is kept between calls. Listing, lookup and purging touch the table itself, while
// storing goes through the engine's sto once the name has passed a check and its text has been put
// in lasting storage. Saving turns the table into one list of pairs, and restoring feeds such
// pairs back through SetCasVar. Values handed out are built by placement new in the caller's raw
// storage.
static_assert(giac::_LIST__VECT == 23, "the engine's lists are the vectors of subtype 23");

namespace {

giac::sym_tab *Table() {
  giac::context *ctx = zqcas::CalculatorContext();
  return ctx->tabptr;
}

std::string Utf8(const wchar_t *name) {
  // A null name or a failed conversion ends as an empty string, which IsIdentifier refuses. The
  // converted buffer belongs to this function, so it is copied before being freed.
  char *text = name != nullptr ? UnicodeToUtf8(name) : nullptr;
  std::string s = text != nullptr ? text : "";
  free(text);
  return s;
}

// A name the engine takes as a plain identifier: a letter or a non-ASCII character first, then
// letters, digits, underscores or non-ASCII characters, and no built-in command or constant.
bool IsIdentifier(const char *name) {
  if (name == nullptr || name[0] == 0) return false;
  for (const char *p = name; *p != 0; ++p) {
    const unsigned char c = static_cast<unsigned char>(*p);
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0x80;
    const bool more = (c >= '0' && c <= '9') || c == '_';
    // Digits and underscores pass only after the first byte: "x1" is accepted, "1x" and "_x" are
    // not. Each byte of a multi-byte UTF-8 character is at least 0x80 and so counts as a letter.
    if (!letter && (p == name || !more)) return false;
  }
  giac::gen builtin;
  return !zqcas::CasIsBuildInFunction(name, builtin);
}

}  // namespace

void CasForEachVariable(void (*visit)(const char *name, TCasValue *value, void *user), void *user) {
  giac::sym_tab *table = Table();
  if (table == nullptr) return;
  // The visitor gets the address inside the table entry, which PurgeCasVar can later match. It
  // must not purge the entry being visited, since the loop still has to step on from it.
  for (auto &entry : *table) visit(entry.first, reinterpret_cast<TCasValue *>(&entry.second), user);
}

long CasVariableKind(const TCasValue *value) {
  const giac::gen &g = zqcas::AsGen(value);
  if (g.type == giac::_VECT) return g.subtype == giac::_LIST__VECT ? CasKindList : CasKindOtherVector;
  return long(g.type);
}

bool IsCasVar(const char *name, TCasValue *value) {
  giac::sym_tab *table = Table();
  if (table == nullptr || name == nullptr) return false;
  const auto it = table->find(name);
  if (it == table->end()) return false;
  if (value != nullptr) new (value) giac::gen(it->second);
  return true;
}

bool IsCasVar(const wchar_t *name, TCasValue *value) { return IsCasVar(Utf8(name).c_str(), value); }

namespace {

// The engine's table of variables keys each value by the very text of the name it was stored
// under, so a name given from a temporary buffer is kept here for the life of the program.
const char *KeptName(const char *name) {
  static std::set<std::string> names;
  // Set nodes do not move when others are inserted, so pointers returned earlier stay valid; a
  // repeated name yields the same pointer.
  return names.insert(name).first->c_str();
}

}  // namespace

bool SetCasVar(const char *given, const TCasValue *value) {
  if (!IsIdentifier(given)) return false;
  const char *name = KeptName(given);
  try {
    giac::context *ctx = zqcas::CalculatorContext();
    giac::sto(zqcas::AsGen(value), giac::gen(giac::identificateur(name)), ctx);
    // Success is judged by finding the name in the table afterwards, not by what sto returns.
    return ctx->tabptr != nullptr && ctx->tabptr->find(name) != ctx->tabptr->end();
  } catch (...) {
    return false;
  }
}

bool SetCasVar(const wchar_t *name, const TCasValue *value) { return SetCasVar(Utf8(name).c_str(), value); }

bool PurgeCasVar(const char *name) {
  giac::sym_tab *table = Table();
  if (table == nullptr || name == nullptr) return false;
  const auto it = table->find(name);
  if (it == table->end()) return false;
  table->erase(it);
  return true;
}

bool PurgeCasVar(const wchar_t *name) { return PurgeCasVar(Utf8(name).c_str()); }

bool PurgeCasVar(const TCasValue *stored) {
  giac::sym_tab *table = Table();
  if (table == nullptr) return false;
  for (auto it = table->begin(); it != table->end(); ++it) {
    // Identity is by address, not by equality, so a copy of a stored value matches nothing.
    if (reinterpret_cast<const TCasValue *>(&it->second) != stored) continue;
    table->erase(it);
    return true;
  }
  return false;
}

void PurgeAllCasVar() {
  giac::sym_tab *table = Table();
  while (table != nullptr && !table->empty()) table->erase(table->begin());
}

void CasSaveVariables(TCasValue *out) {
  // The integer 0 is in place before the table is looked at, so the early return still leaves a
  // valid value, one that CasRestoreVariables accepts as no variables.
  giac::gen &list = *new (out) giac::gen(0);
  giac::sym_tab *table = Table();
  if (table == nullptr) return;
  giac::vecteur pairs;
  for (const auto &entry : *table)
    pairs.push_back(giac::makevecteur(giac::gen(giac::identificateur(entry.first)), entry.second));
  list = giac::gen(pairs, giac::_LIST__VECT);
}

bool CasRestoreVariables(const TCasValue *saved) {
  const giac::gen &g = zqcas::AsGen(saved);
  if (g.type == giac::_INT_ && g.val == 0) return true;
  if (g.type != giac::_VECT) return false;
  // Every pair is checked before the first is stored, so a malformed list leaves the table
  // untouched. Variables absent from the list are not removed.
  for (const giac::gen &pair : *g._VECTptr) {
    if (pair.type != giac::_VECT || pair._VECTptr->size() != 2 || (*pair._VECTptr)[0].type != giac::_IDNT) return false;
  }
  for (const giac::gen &pair : *g._VECTptr) {
    const giac::gen &name = (*pair._VECTptr)[0];
    SetCasVar(name._IDNTptr->id_name, reinterpret_cast<const TCasValue *>(&(*pair._VECTptr)[1]));
  }
  return true;
}

bool CasListInsert(const TCasValue *list, long index, TCasValue *out) {
  giac::gen &result = *new (out) giac::gen(0);
  const giac::gen &g = zqcas::AsGen(list);
  // The index may equal the length here, which appends: a list of 3 takes 0 to 3, whereas
  // CasListDelete takes only 0 to 2.
  if (g.type != giac::_VECT || index < 0 || size_t(index) > g._VECTptr->size()) return false;
  giac::vecteur items = *g._VECTptr;
  items.insert(items.begin() + index, giac::gen(0));
  result = giac::gen(items, g.subtype);
  return true;
}

bool CasListDelete(const TCasValue *list, long index, TCasValue *out) {
  giac::gen &result = *new (out) giac::gen(0);
  const giac::gen &g = zqcas::AsGen(list);
  if (g.type != giac::_VECT || index < 0 || size_t(index) >= g._VECTptr->size()) return false;
  giac::vecteur items = *g._VECTptr;
  items.erase(items.begin() + index);
  result = giac::gen(items, g.subtype);
  return true;
}

#include "cas/value/archive_names.h"

#include <string>

#include <giac/derive.h>
#include <giac/intg.h>
#include <giac/rpn.h>
#include <giac/symbolic.h>
#include <giac/ti89.h>
#include <giac/usual.h>

namespace {

// A function whose name does not parse alone, and the engine's command that takes its place.
struct TArchiveName {
  const giac::unary_function_ptr *const *unreadable;
  const giac::unary_function_ptr *const *readable;
};
const TArchiveName kArchiveNames[] = {
    {&giac::at_HPINT, &giac::at_int},
    {&giac::at_HPSUM, &giac::at_sum},
    {&giac::at_HPDIFF, &giac::at_derive},
};

const giac::unary_function_ptr *Replacement(const giac::unary_function_ptr &f) {
  for (const TArchiveName &row : kArchiveNames)
    if (f == **row.unreadable) return *row.readable;
  return nullptr;
}

// Whether the value holds a function to replace; the walk below then rebuilds what holds it.
bool Holds(const giac::gen &g) {
  if (g.type == giac::_SYMB) return Replacement(g._SYMBptr->sommet) != nullptr || Holds(g._SYMBptr->feuille);
  if (g.type != giac::_VECT) return false;
  for (const giac::gen &element : *g._VECTptr)
    if (Holds(element)) return true;
  return false;
}

giac::gen Rebuilt(const giac::gen &g) {
  if (g.type == giac::_SYMB) {
    const giac::unary_function_ptr *replacement = Replacement(g._SYMBptr->sommet);
    const giac::gen argument = Rebuilt(g._SYMBptr->feuille);
    return giac::symbolic(replacement != nullptr ? *replacement : g._SYMBptr->sommet, argument);
  }
  if (g.type != giac::_VECT || !Holds(g)) return g;
  giac::vecteur elements;
  elements.reserve(g._VECTptr->size());
  for (const giac::gen &element : *g._VECTptr) elements.push_back(Rebuilt(element));
  return giac::gen(elements, g.subtype);
}

}  // namespace

giac::gen ArchivableForm(const giac::gen &value) { return Holds(value) ? Rebuilt(value) : value; }

namespace {

// Whether the name is one the archive's reader put between a pair of backquotes more: a name with
// a space is always between backquotes, so the reader's name holds two at each end.
bool Rewrapped(const giac::gen &g) {
  if (g.type != giac::_IDNT) return false;
  const std::string name = g._IDNTptr->id_name;
  return name.size() > 4 && name.compare(0, 2, "``") == 0 && name.compare(name.size() - 2, 2, "``") == 0 &&
         name.find(' ') != std::string::npos;
}

bool HoldsRewrapped(const giac::gen &g) {
  if (Rewrapped(g)) return true;
  if (g.type == giac::_SYMB) return HoldsRewrapped(g._SYMBptr->feuille);
  if (g.type != giac::_VECT) return false;
  for (const giac::gen &element : *g._VECTptr)
    if (HoldsRewrapped(element)) return true;
  return false;
}

giac::gen Unwrapped(const giac::gen &g) {
  if (Rewrapped(g)) {
    // The name within the reader's pair and the engine's own: the engine puts it between one pair.
    const std::string name = g._IDNTptr->id_name;
    return giac::identificateur(name.substr(2, name.size() - 4));
  }
  if (g.type == giac::_SYMB) return giac::symbolic(g._SYMBptr->sommet, Unwrapped(g._SYMBptr->feuille));
  if (g.type != giac::_VECT || !HoldsRewrapped(g)) return g;
  giac::vecteur elements;
  elements.reserve(g._VECTptr->size());
  for (const giac::gen &element : *g._VECTptr) elements.push_back(Unwrapped(element));
  return giac::gen(elements, g.subtype);
}

}  // namespace

giac::gen RestoredForm(const giac::gen &value) { return HoldsRewrapped(value) ? Unwrapped(value) : value; }

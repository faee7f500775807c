#include "cas/value/archive_names.h"

#include <iterator>
#include <string>

#include <giac/derive.h>
#include <giac/intg.h>
#include <giac/rpn.h>
#include <giac/symbolic.h>
#include <giac/ti89.h>
#include <giac/usual.h>

#include "cas/value/parse.h"
#include "cas/value/uncertain_text.h"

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

bool CallsUnreadable(const giac::gen &g, const giac::context *) {
  return g.type == giac::_SYMB && Replacement(g._SYMBptr->sommet) != nullptr;
}

giac::gen CallingReadable(const giac::gen &g, const giac::context *) {
  return giac::symbolic(*Replacement(g._SYMBptr->sommet), g._SYMBptr->feuille);
}

// The archive holds no uncertain number (its reader gives the list of the bounds): one is archived
// as a name of the digits it reads from, "1.5?", which no text makes a name of but between
// backquotes.
bool UncertainWithText(const giac::gen &g, const giac::context *ctx) {
  return Uncertain(g) && !UncertainText(g, ctx).empty();
}

giac::gen NamedByText(const giac::gen &g, const giac::context *ctx) {
  return giac::identificateur(UncertainText(g, ctx));
}

// Whether the name is one the archive's reader put between a pair of backquotes more: a name with
// a space is always between backquotes, so the reader's name holds two at each end.
bool Rewrapped(const giac::gen &g, const giac::context *) {
  if (g.type != giac::_IDNT) return false;
  const std::string name = g._IDNTptr->id_name;
  return name.size() > 4 && name.compare(0, 2, "``") == 0 && name.compare(name.size() - 2, 2, "``") == 0 &&
         name.find(' ') != std::string::npos;
}

// The name within the reader's pair and the engine's own: the engine puts it between one pair.
giac::gen Unwrapped(const giac::gen &g, const giac::context *) {
  const std::string name = g._IDNTptr->id_name;
  return giac::identificateur(name.substr(2, name.size() - 4));
}

// The uncertain number a name that ends in "?" was archived for.
giac::gen UncertainOfName(const giac::gen &g, const giac::context *ctx) {
  bool ok = false;
  const giac::gen number = ParseEngineText(g._IDNTptr->id_name, const_cast<giac::context *>(ctx), &ok);
  return ok && Uncertain(number) ? number : g;
}

bool NamesUncertain(const giac::gen &g, const giac::context *) {
  if (g.type != giac::_IDNT) return false;
  const std::string name = g._IDNTptr->id_name;
  return name.size() > 1 && name.back() == '?' && name.find_first_not_of("0123456789.") == name.size() - 1;
}

// The engine's answer command reads back from the archive as undef (its reader finds no function
// of that name). An answer is archived as a call of a name that no text makes but between
// backquotes, as the uncertain numbers' names are, and reads back as the answer it stands for.
constexpr char kAnswerName[] = "Ans?";

bool CallsAnswer(const giac::gen &g, const giac::context *) { return g.is_symb_of_sommet(giac::at_Ans); }

giac::gen CallingAnswerName(const giac::gen &g, const giac::context *) {
  return giac::symbolic(giac::at_of,
                        giac::makesequence(giac::gen(giac::identificateur(kAnswerName)), g._SYMBptr->feuille));
}

bool CallsAnswerName(const giac::gen &g, const giac::context *) {
  if (!g.is_symb_of_sommet(giac::at_of)) return false;
  const giac::gen &arguments = g._SYMBptr->feuille;
  if (arguments.type != giac::_VECT || arguments._VECTptr->size() != 2) return false;
  const giac::gen &callee = arguments._VECTptr->front();
  return callee.type == giac::_IDNT && std::string(callee._IDNTptr->id_name) == kAnswerName;
}

giac::gen Answer(const giac::gen &g, const giac::context *) {
  return giac::symbolic(giac::at_Ans, g._SYMBptr->feuille._VECTptr->back());
}

// A part of a value the walk below changes: whether it takes the part, and the part changed.
struct TPartChange {
  bool (*takes)(const giac::gen &part, const giac::context *ctx);
  giac::gen (*changed)(const giac::gen &part, const giac::context *ctx);
};

const TPartChange kArchivedChanges[] = {
    {CallsUnreadable, CallingReadable}, {UncertainWithText, NamedByText}, {CallsAnswer, CallingAnswerName}};
const TPartChange kRestoredChanges[] = {
    {Rewrapped, Unwrapped}, {NamesUncertain, UncertainOfName}, {CallsAnswerName, Answer}};

template <size_t N>
const TPartChange *ChangeOf(const giac::gen &g, const TPartChange (&changes)[N], const giac::context *ctx) {
  for (const TPartChange &change : changes)
    if (change.takes(g, ctx)) return &change;
  return nullptr;
}

// Whether the value holds a part to change; the walk then rebuilds what holds it.
template <size_t N>
bool Holds(const giac::gen &g, const TPartChange (&changes)[N], const giac::context *ctx) {
  if (ChangeOf(g, changes, ctx) != nullptr) return true;
  if (g.type == giac::_SYMB) return Holds(g._SYMBptr->feuille, changes, ctx);
  if (g.type != giac::_VECT) return false;
  for (const giac::gen &element : *g._VECTptr)
    if (Holds(element, changes, ctx)) return true;
  return false;
}

template <size_t N>
giac::gen Changed(const giac::gen &g, const TPartChange (&changes)[N], const giac::context *ctx) {
  if (!Holds(g, changes, ctx)) return g;
  giac::gen rebuilt = g;
  if (g.type == giac::_SYMB) {
    rebuilt = giac::symbolic(g._SYMBptr->sommet, Changed(g._SYMBptr->feuille, changes, ctx));
  } else if (g.type == giac::_VECT) {
    giac::vecteur elements;
    elements.reserve(g._VECTptr->size());
    for (const giac::gen &element : *g._VECTptr) elements.push_back(Changed(element, changes, ctx));
    rebuilt = giac::gen(elements, g.subtype);
  }
  const TPartChange *change = ChangeOf(rebuilt, changes, ctx);
  return change != nullptr ? change->changed(rebuilt, ctx) : rebuilt;
}

}  // namespace

giac::gen ArchivableForm(const giac::gen &value, const giac::context *ctx) {
  return Changed(value, kArchivedChanges, ctx);
}

giac::gen RestoredForm(const giac::gen &value, const giac::context *ctx) {
  return Changed(value, kRestoredChanges, ctx);
}

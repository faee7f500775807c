// What the stored text's printers and its walk over a value share: the scope that makes the
// printers print stored text, the records the walk puts parts under, and the tests of names and
// operators both make.
#pragma once

#include <string>

#include "cas/value/giac_include.h"

namespace storedtext {

// For its lifetime the engine's printers on this thread print stored text; scopes nest. The
// printers keep the count of open scopes themselves.
class TStoringScope {
 public:
  TStoringScope();
  ~TStoringScope();
  TStoringScope(const TStoringScope &) = delete;
  TStoringScope &operator=(const TStoringScope &) = delete;
};

// The records the walk puts parts under, which the printers print: a function or a range in
// parentheses, a parameter as it is named, a name or the "." operator between backquotes, and a
// part as the text of the string it holds.
extern const giac::unary_function_ptr *const at_parenthesised;
extern const giac::unary_function_ptr *const at_named;
extern const giac::unary_function_ptr *const at_backquoted;
extern const giac::unary_function_ptr *const at_verbatim;
// The mark before a parameter written as it is named, which the finished text drops; never printed
// by the engine outside a string.
constexpr char kNamedMark = '\x01';

// The two operands of a function of two, or null.
const giac::vecteur *Pair(const giac::gen &args);
// Whether the name, as the engine prints it outside a unit, reads back as the name.
bool ReadsAsName(const std::string &name);
// Whether a name that does not read as printed reads back between backquotes.
bool ReadsBackquoted(const std::string &name);
// Whether the tree is a name or the "." operator that is written between backquotes.
bool Backquoted(const giac::gen &tree);
// Whether the engine prints the name otherwise than it is named and the name, as it is named, is
// plain.
bool PrintedOtherwise(const giac::gen &name, const giac::context *ctx);
// Whether the engine prints the function's operands outside its function records (sums,
// products, quotients, negations, inverses), where a function or a range takes parentheses.
bool TakesParenthesisedOperands(const giac::unary_function_ptr &function);

}  // namespace storedtext

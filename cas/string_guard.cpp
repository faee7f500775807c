// The engine repeats a string that a product takes with a whole number ("ab"*3 is "ababab"),
// whatever the length asked: a product of a string and a count of billions asked for gigabytes the
// process does not have. A product whose string would pass kEngineStringLimit characters gives the
// engine's size error instead. These definitions take the place of the engine's own (it calls them
// through the dynamic linker) and hand every other product to the engine's.
#include <cstdint>

#include "cas/value/engine_definition.h"
#include "cas/value/giac_include.h"

namespace {

// Characters a string the engine makes by a product holds at most: far beyond the calculator's own
// strings (65535 characters).
constexpr uint64_t kEngineStringLimit = uint64_t(1) << 20;

using TEngineOperator = giac::gen (*)(const giac::gen &, const giac::gen &, const giac::context *);
using TEngineOperatorOfNoContext = giac::gen (*)(const giac::gen &, const giac::gen &);

constexpr char kTimes[] = "_ZN4giac14operator_timesERKNS_3genES2_PKNS_7contextE";
constexpr char kProduct[] = "_ZN4giacmlERKNS_3genES2_";

uint64_t Length(const giac::gen &text) { return text._STRNGptr->size(); }

// Whether the engine's repetition of the text by the count passes the limit.
bool RepeatedPastLimit(const giac::gen &text, const giac::gen &count) {
  if (text.type != giac::_STRNG || Length(text) == 0) return false;
  if (count.type == giac::_ZINT) return mpz_sgn(*count._ZINTptr) > 0;
  return count.type == giac::_INT_ && count.val > 0 && Length(text) * uint64_t(count.val) > kEngineStringLimit;
}

// Whether the engine's product of the two passes the limit: a string and a whole number.
bool ProductPastLimit(const giac::gen &a, const giac::gen &b) {
  return RepeatedPastLimit(a, b) || RepeatedPastLimit(b, a);
}

}  // namespace

namespace giac {

// The engine's products with a context and without (the operator its lists' arithmetic calls).
gen OperatorTimes(const gen &a, const gen &b,
                  const context *ctx) __asm__("_ZN4giac14operator_timesERKNS_3genES2_PKNS_7contextE");
gen Product(const gen &a, const gen &b) __asm__("_ZN4giacmlERKNS_3genES2_");

__attribute__((visibility("default"))) gen OperatorTimes(const gen &a, const gen &b, const context *ctx) {
  static const auto engine = EngineDefinition<TEngineOperator>(kTimes);
  return ProductPastLimit(a, b) ? gensizeerr(ctx) : engine(a, b, ctx);
}

__attribute__((visibility("default"))) gen Product(const gen &a, const gen &b) {
  static const auto engine = EngineDefinition<TEngineOperatorOfNoContext>(kProduct);
  return ProductPastLimit(a, b) ? gensizeerr(context0) : engine(a, b);
}

}  // namespace giac

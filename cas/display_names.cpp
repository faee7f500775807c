// The upper-case calculator forms of engine command names, the printers of NTHROOT, and the
// identifiers the sequence preparation shares, made once and kept for the whole run.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "cas/calc_commands.h"
#include "cas/cas.h"
#include "cas/modes.h"

namespace zqcas {

namespace {

// Turns engine spellings into calculator ones and builds the shared identifiers. Name lookup
// upper-cases a name into a static buffer and bisects a sorted table, so its answer lasts only
// until a later call refills the buffer. The two NTHROOT printers receive the argument list with
// the index first, and only the plain-text one depends on the calculator mode. The identifiers are
// built on first use and then handed out by position.
constexpr size_t kMaxDisplayName = 15;

// In strcmp order, for the bisection.
constexpr const char *kDisplayNames[] = {
    "ABS",
    "ACOS",
    "ACOSH",
    "ACOT",
    "ACSC",
    "AND",
    "ARG",
    "ASEC",
    "ASIN",
    "ASINH",
    "ATAN",
    "ATANH",
    "BINOMIAL",
    "BINOMIAL_CDF",
    "BINOMIAL_ICDF",
    "BITAND",
    "BITOR",
    "BITXOR",
    "CEILING",
    "CFACTOR",
    "CHAR",
    "CHISQUARE",
    "CHISQUARE_CDF",
    "CHISQUARE_ICDF",
    "COLNORM",
    "COMB",
    "CONCAT",
    "CONJ",
    "COS",
    "COSH",
    "COT",
    "CROSS",
    "CSC",
    "CSOLVE",
    "DET",
    "DIM",
    "DOT",
    "EXP",
    "EXPR",
    "FISHER",
    "FISHER_CDF",
    "FISHER_ICDF",
    "FLOOR",
    "FP",
    "IM",
    "INVERSE",
    "IP",
    "ISPRIME",
    "LINE",
    "LN",
    "LOG",
    "LU",
    "MAKEMAT",
    "MAX",
    "MID",
    "MIN",
    "MKSA",
    "NEG",
    "NORMALD",
    "NORMALD_CDF",
    "NORMALD_ICDF",
    "NOT",
    "OR",
    "PERM",
    "PI",
    "PIECEWISE",
    "POISSON",
    "POISSON_CDF",
    "POISSON_ICDF",
    "PRINT",
    "QR",
    "QUOTE",
    "RANDNORM",
    "RANDSEED",
    "RANK",
    "RE",
    "RETURN",
    "RIGHT",
    "ROTATE",
    "ROUND",
    "ROWNORM",
    "RREF",
    "SEC",
    "SIGN",
    "SIN",
    "SINH",
    "SIZE",
    "SORT",
    "STRING",
    "STUDENT",
    "STUDENT_CDF",
    "STUDENT_ICDF",
    "TAN",
    "TANH",
    "TAYLOR",
    "TCOLLECT",
    "TEXPAND",
    "TRN",
    "XOR",
};
// Catches a lost or extra entry, but not a misplaced one, which the bisection could miss.
static_assert(std::size(kDisplayNames) == 99, "the display-name table holds 99 names");

// Either sign of the mode counts.
bool CalculatorMode(const giac::context *ctx) { return std::abs(giac::calc_mode(ctx)) == CasCalculatorMode; }

}  // namespace

}  // namespace zqcas

char *CasDisplayName(const char *name) {
  static char buffer[zqcas::kMaxDisplayName + 1];
  const size_t n = strlen(name);
  // The longest table name, CHISQUARE_ICDF, has 14 characters, so nothing longer than the buffer
  // can match.
  if (n > zqcas::kMaxDisplayName) return nullptr;
  // The cast matters because toupper is undefined for negative char values.
  for (size_t i = 0; i < n; ++i) buffer[i] = char(toupper(static_cast<unsigned char>(name[i])));
  buffer[n] = 0;
  const auto end = std::end(zqcas::kDisplayNames);
  const auto it = std::lower_bound(std::begin(zqcas::kDisplayNames), end, static_cast<const char *>(buffer),
                                   [](const char *a, const char *b) { return strcmp(a, b) < 0; });
  // The bisection gives the first name not below the buffer: "abc" lands on ABS and fails the
  // comparison, while "zeta" reaches the end, which must not be dereferenced.
  return it != end && strcmp(*it, buffer) == 0 ? buffer : nullptr;
}

namespace zqcas {

std::string PrintNthRoot(const giac::gen &argument, const char *, const giac::context *ctx) {
  // Outside calculator mode the pair is swapped, since surd takes the index last: [3,x] prints as
  // surd(x,3). Other argument shapes use the operator form.
  if (argument.type == giac::_VECT && argument._VECTptr->size() == 2 && !CalculatorMode(ctx)) {
    const giac::vecteur &v = *argument._VECTptr;
    return "surd(" + v[1].print(ctx) + "," + v[0].print(ctx) + ")";
  }
  return giac::printsommetasoperator(argument, " NTHROOT ", ctx);
}

// The mbox keeps the spaces around the word, which TeX math mode would drop.
std::string TexNthRoot(const giac::gen &argument, const char *, const giac::context *ctx) {
  return giac::texprintsommetasoperator(argument, "\\mbox{ NTHROOT }", ctx);
}

// Position 0 is nsymbolic; sequence k then takes 1+3k to 3+3k, so U4 is at 15. Callers index by
// this order and must not free the array.
const giac::gen *StaticIdentifiers() {
  static const giac::gen *ids = [] {
    // Too few names would leave null pointers for the loop below.
    static const char *const kNames[kStaticIdentifierCount] = {
        "nsymbolic", "u0_nm1", "v0_nm2", "U0",     "u1_nm1", "v1_nm2", "U1",     "u2_nm1", "v2_nm2", "U2",     "u3_nm1",
        "v3_nm2",    "U3",     "u4_nm1", "v4_nm2", "U4",     "u5_nm1", "v5_nm2", "U5",     "u6_nm1", "v6_nm2", "U6",
        "u7_nm1",    "v7_nm2", "U7",     "u8_nm1", "v8_nm2", "U8",     "u9_nm1", "v9_nm2", "U9",
    };
    // Kept to the end of the run: values made here must not be destroyed after the engine's.
    auto *values = new giac::gen[kStaticIdentifierCount];
    for (int i = 0; i < kStaticIdentifierCount; ++i) values[i] = giac::gen(giac::identificateur(kNames[i]));
    return values;
  }();
  return ids;
}

}  // namespace zqcas

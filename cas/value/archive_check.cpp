// The walk over an archive that comes from outside, before the engine reads it.
#include "cas/value/archive_check.h"

#include <dlfcn.h>

#include <cstring>
#include <new>
#include <string>

#include "cas/value/casvalue.h"
#include "cas/value/giac_include.h"
#include <giac/symbolic.h>

namespace {

// The value kinds the walk knows, by the engine's numbers.
enum : unsigned char {
  KindInteger = 0,
  KindDouble = 1,
  KindBigInteger = 2,
  KindReal = 3,
  KindComplex = 4,
  KindName = 6,
  KindList = 7,
  KindExpression = 8,
  KindFraction = 10,
  KindString = 12,
  KindFunction = 13,
  KindModular = 15,
};
constexpr unsigned char KindMask = 0x1F;
constexpr unsigned long WordSize = 8, SizedHeader = 12;
constexpr unsigned long MaxFunctionName = 64;
// The least 32-bit integer as an integer word holds it.
constexpr uint32_t kLeastInteger = uint32_t(1) << 31;

// The list kinds a construction's values hold (plain, sequence, set, group, line, vector, point
// or curve, half line, polynomial, matrix, assumption, sorted, point, polyhedron, colour, list,
// interval, tuple). The others are program, stack, sheet, history and such states, some of
// which the engine's reader or printer does not survive.
constexpr unsigned char ListKinds[] = {0, 1, 2, 5, 6, 7, 8, 9, 10, 11, 13, 19, 20, 21, 22, 23, 26, 29};

bool ListKindAccepted(unsigned char kind) {
  for (unsigned char k : ListKinds)
    if (k == kind) return true;
  return false;
}

uint16_t U16(const unsigned char *p) { return uint16_t(p[0] | p[1] << 8); }
uint32_t U32(const unsigned char *p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Functions of programs (blocks, loops, branches, local names, returns, dialogs, the stack
// language's words): a construction's value is never one, and the engine prints them trusting
// the shape of their arguments, which an archive from outside need not have.
constexpr const char *ProgramFunctions[] = {
    "rpn_prog", "local",     "return", "Dialog", "break", "continue", "case",    "IFTE",      "RPN_CASE", "RPN_LOCAL",
    "RPN_FOR",  "RPN_WHILE", "NOP",    "ifte",   "for",   "bloc",     "program", "try_catch", "maple_lib"};

bool IsProgramFunction(const char *name) {
  for (const char *p : ProgramFunctions)
    if (std::strcmp(p, name) == 0) return true;
  return false;
}

// Functions of sides (sums, powers, relations, units, the modular assignment): the engine's
// arithmetic and printers take an expression's argument for the list of its sides without looking
// (adding 1 to a relation adds it to each side), so such an expression over anything else than a
// list is refused.
constexpr const char *SidedFunctions[] = {"+", "^", "<", "<=", ">", ">=", "!=", "=", "==", "_", "%="};

bool IsSidedFunction(const char *name) {
  for (const char *s : SidedFunctions)
    if (std::strcmp(s, name) == 0) return true;
  return false;
}

// Which function numbers of the engine's archive table an archive may name: number k is the
// table's entry k - 1; numbers past the table and the functions of programs are refused.
class TFunctionNumbers {
 public:
  TFunctionNumbers() {
    const giac::unary_function_ptr *table = giac::archive_function_tab();
    const long n = TableLength();
    for (long i = 0; i < n && i + 1 < long(sizeof accepted); ++i) {
      const giac::unary_function_abstract *f = table[i].ptr();
      accepted[i + 1] = f != nullptr && f->s != nullptr && !IsProgramFunction(f->s);
      sided[i + 1] = accepted[i + 1] && IsSidedFunction(f->s);
    }
  }
  bool Accepted(unsigned number) const { return number < sizeof accepted && accepted[number]; }
  bool Sided(unsigned number) const { return number < sizeof sided && sided[number]; }

 private:
  // The engine's count of its table, which the table's first use sets. It is read through the
  // dynamic linker: naming it would copy the engine's variable into the program.
  static long TableLength() {
    const void *length = dlsym(RTLD_DEFAULT, "_ZN4giac27archive_function_tab_lengthE");
    return length == nullptr ? 0 : *static_cast<const int *>(length);
  }
  bool accepted[256] = {};
  bool sided[256] = {};
};

const TFunctionNumbers &FunctionNumbers() {
  static const TFunctionNumbers numbers;
  return numbers;
}

bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(unsigned char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool IsNameChar(unsigned char c) { return IsDigit(c) || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') || c == '_'; }

// "0x" and one hex digit or more. The writer's form of a negative one, "0x-" and the digits, is
// refused: the engine's reader parses it into another expression (0*x minus a name or number).
bool BigIntegerText(const unsigned char *p, unsigned long n) {
  if (n < 3 || p[0] != '0' || p[1] != 'x') return false;
  for (unsigned long i = 2; i < n; ++i)
    if (!IsHexDigit(p[i])) return false;
  return true;
}

// Digits from i on; false when there is none.
bool Digits(const unsigned char *p, unsigned long n, unsigned long &i) {
  const unsigned long start = i;
  while (i < n && IsDigit(p[i])) ++i;
  return i > start;
}

// An optional "-", digits, optionally "." and digits, optionally an exponent.
bool RealText(const unsigned char *p, unsigned long n) {
  unsigned long i = 0;
  if (i < n && p[i] == '-') ++i;
  if (!Digits(p, n, i)) return false;
  if (i < n && p[i] == '.' && (++i, !Digits(p, n, i))) return false;
  if (i < n && (p[i] == 'e' || p[i] == 'E')) {
    ++i;
    if (i < n && (p[i] == '-' || p[i] == '+')) ++i;
    if (!Digits(p, n, i)) return false;
  }
  return i == n;
}

// Quoted; the reader keeps the bytes between the quotes as they are. No zero byte.
bool StringText(const unsigned char *p, unsigned long n) {
  return n >= 2 && p[0] == '"' && p[n - 1] == '"' && std::memchr(p, 0, n) == nullptr;
}

// Visible characters (UTF-8 bytes too), no quote.
bool NameText(const unsigned char *p, unsigned long n) {
  if (n == 0) return false;
  for (unsigned long i = 0; i < n; ++i)
    if (p[i] <= ' ' || p[i] == 0x7F || p[i] == '"') return false;
  return true;
}

// The writer's archive of one big integer or long real, written again to compare; one longer than
// this room (some 10,000 digits) is refused.
struct TWrittenBytes {
  unsigned char bytes[4096];
  unsigned long n = 0;
  bool overflow = false;
  static unsigned long Write(const void *data, unsigned long size, unsigned long count, void *stream) {
    auto *w = static_cast<TWrittenBytes *>(stream);
    const unsigned long total = size * count;
    if (total > sizeof w->bytes - w->n) {
      w->overflow = true;
      return 0;
    }
    std::memcpy(w->bytes + w->n, data, total);
    w->n += total;
    return count;
  }
};

// Whether a big integer's or a long real's archive of size bytes at p is the one the engine's
// writer gives the value its text parses into (the 6 bytes after kind and subkind aside, which
// the writer fills with whatever its value word held). The engine's reader parses these texts
// and counts the bytes of the rest of an expression from what it printed for them, so another
// text of the same value (a small integer, a double, other digits, leading zeros) puts it out
// of step with the bytes.
bool LeafAsWritten(const unsigned char *p, unsigned long size) {
  try {
    const giac::context *ctx = static_cast<const giac::context *>(CasArchiveContext);
    const giac::gen parsed(std::string(reinterpret_cast<const char *>(p + SizedHeader), size - SizedHeader), ctx);
    if (parsed.type != p[0]) return false;
    TWrittenBytes written;
    if (!giac::archive_save(&written, parsed, TWrittenBytes::Write, ctx) || written.overflow) return false;
    return written.n == size && written.bytes[0] == p[0] && written.bytes[1] == p[1] &&
           std::memcmp(written.bytes + WordSize, p + WordSize, size - WordSize) == 0;
  } catch (...) {
    return false;
  }
}

// Whether the engine's reader, which parses the name, finds a function by it that its table does
// not hold (the writer names a function only then): the reader treats whatever the parse gives
// as such a function.
bool NamesFunction(const char *name) {
  try {
    const giac::gen parsed(std::string(name), static_cast<const giac::context *>(CasArchiveContext));
    return parsed.type == giac::_FUNC && giac::archive_function_index(*parsed._FUNCptr) == 0;
  } catch (...) {
    return false;
  }
}

// A function's number of the engine's table, or 0 and its name of letters, digits and "_";
// sided receives whether it is a function of sides.
bool FunctionReference(const unsigned char *p, unsigned long n, bool &sided) {
  if (n < 2) return false;
  const unsigned index = U16(p);
  sided = FunctionNumbers().Sided(index);
  if (index != 0) return n == 2 && FunctionNumbers().Accepted(index);
  if (n == 2 || n - 2 > MaxFunctionName) return false;
  char name[MaxFunctionName + 1];
  for (unsigned long i = 2; i < n; ++i) {
    if (!IsNameChar(p[i])) return false;
    name[i - 2] = char(p[i]);
  }
  name[n - 2] = 0;
  sided = IsSidedFunction(name);
  return !IsProgramFunction(name) && NamesFunction(name);
}

struct TWalk {
  // The length of the value at p within n bytes, or 0; kind receives its kind.
  unsigned long Value(const unsigned char *p, unsigned long n, long depth, unsigned char &kind);
  // Whether the n content bytes at p are those of a value of the kind.
  bool Sized(const unsigned char *p, unsigned long n, unsigned char kind, unsigned char subkind, long depth);
  // Two values filling n bytes exactly, each of a kind that accept allows.
  template <typename Accept>
  bool Pair(const unsigned char *p, unsigned long n, long depth, Accept accept, const unsigned char **second);
  bool List(const unsigned char *p, unsigned long n, long depth);
};

unsigned long TWalk::Value(const unsigned char *p, unsigned long n, long depth, unsigned char &kind) {
  if (n < WordSize || depth > kCasArchiveMaxNesting) return 0;
  kind = p[0] & KindMask;
  if (kind == KindDouble) return WordSize;
  if (p[0] != kind) return 0;
  // The engine negates an integer as it is, and the negation of the least one is itself: its
  // arcsine, which takes a negative argument for minus the arcsine of its negation, called itself
  // without end. The engine's arithmetic makes a big integer of that value.
  if (kind == KindInteger) return U32(p + 4) == kLeastInteger ? 0 : WordSize;
  if (n < SizedHeader) return 0;
  const unsigned long size = U32(p + WordSize);
  if (size < SizedHeader || size > n) return 0;
  return Sized(p + SizedHeader, size - SizedHeader, kind, p[1], depth) ? size : 0;
}

template <typename Accept>
bool TWalk::Pair(const unsigned char *p, unsigned long n, long depth, Accept accept, const unsigned char **second) {
  unsigned char first = 0, other = 0;
  const unsigned long a = Value(p, n, depth + 1, first);
  if (a == 0 || !accept(first)) return false;
  const unsigned long b = Value(p + a, n - a, depth + 1, other);
  if (second != nullptr) *second = p + a;
  return b != 0 && a + b == n && accept(other);
}

bool TWalk::List(const unsigned char *p, unsigned long n, long depth) {
  if (n < 4) return false;
  const unsigned long count = U16(p), rowLength = U16(p + 2);
  unsigned long at = 4;
  for (unsigned long i = 0; i < count; ++i) {
    unsigned char kind = 0;
    const unsigned long used = Value(p + at, n - at, depth + 1, kind);
    if (used == 0) return false;
    if (rowLength != 0 && (kind != KindList || U16(p + at + SizedHeader) != rowLength)) return false;
    at += used;
  }
  return at == n;
}

bool IsNumber(unsigned char kind) {
  return kind == KindInteger || kind == KindDouble || kind == KindBigInteger || kind == KindReal;
}
bool IsInteger(unsigned char kind) { return kind == KindInteger || kind == KindBigInteger; }

bool TWalk::Sized(const unsigned char *p, unsigned long n, unsigned char kind, unsigned char subkind, long depth) {
  switch (kind) {
    case KindBigInteger:
      return BigIntegerText(p, n) && LeafAsWritten(p - SizedHeader, n + SizedHeader);
    case KindReal:
      return RealText(p, n) && LeafAsWritten(p - SizedHeader, n + SizedHeader);
    case KindString:
      return StringText(p, n);
    case KindName:
      return NameText(p, n);
    case KindFunction: {
      bool sided = false;
      return FunctionReference(p, n, sided);
    }
    case KindList:
      return ListKindAccepted(subkind) && List(p, n, depth);
    case KindComplex:
      return Pair(p, n, depth, IsNumber, nullptr);
    case KindModular:
      return Pair(p, n, depth, IsInteger, nullptr);
    case KindFraction: {
      const unsigned char *denominator = nullptr;
      const auto part = [](unsigned char k) { return IsInteger(k) || k == KindComplex; };
      if (!Pair(p, n, depth, part, &denominator)) return false;
      return denominator[0] != KindInteger || U32(denominator + 4) != 0;
    }
    case KindExpression: {
      unsigned char argumentKind = 0;
      const unsigned long arguments = Value(p, n, depth + 1, argumentKind);
      bool sided = false;
      return arguments != 0 && FunctionReference(p + arguments, n - arguments, sided) &&
             (!sided || argumentKind == KindList);
    }
    default:
      return false;
  }
}

// Hands the engine's reader the checked bytes and nothing past them.
struct TCheckedStream {
  const unsigned char *p;
  unsigned long left;
  static unsigned long Read(void *data, unsigned long size, unsigned long count, void *stream) {
    auto *s = static_cast<TCheckedStream *>(stream);
    if (size == 0) return 0;
    const unsigned long whole = s->left / size;
    const unsigned long n = count < whole ? count : whole;
    std::memcpy(data, s->p, n * size);
    s->p += n * size;
    s->left -= n * size;
    return n;
  }
};

}  // namespace

unsigned long CasArchiveWellFormedLength(const unsigned char *bytes, unsigned long size) {
  if (bytes == nullptr) return 0;
  unsigned char kind = 0;
  return TWalk().Value(bytes, size, 0, kind);
}

bool CasArchiveRestoreChecked(const unsigned char *bytes, unsigned long size, TCasValue *out, unsigned long *used) {
  // Its readers (a received variable, an older app file, the fuzz target) may come before the
  // engine's first use, which installs the calls the restore goes through.
  InstallCasValueCalls();
  const unsigned long length = CasArchiveWellFormedLength(bytes, size);
  if (length == 0) {
    new (out) giac::gen(0);
    return false;
  }
  TCheckedStream stream = {bytes, length};
  if (!CasArchiveRestore(TCheckedStream::Read, &stream, out)) return false;
  if (used != nullptr) *used = length - stream.left;
  return true;
}

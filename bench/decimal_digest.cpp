// A digest of the decimal kernels' results, to hold a faster kernel to the bytes and codes of the
// one it replaces: each operation runs on a fixed-seed stream of random and boundary operands
// (the operands of the kernels' differential test, and random fifteen-digit values of the
// benchmark's ranges), each result followed by the rounding to twelve digits a result shown to the
// user passes through, and every result record and code is folded into one 64-bit hash a line.
// Run the program of two builds and compare their output: any line that differs names an
// operation whose results changed. The sine takes a sixteenth of the count.
//
//   bench_decimal_digest [operands per operation, default 4000000]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

#include "decimal/transcendental.h"
#include "decimal/zqreal.h"

namespace {

uint64_t Bcd(uint64_t v) {
  uint64_t r = 0;
  for (int shift = 0; v != 0; shift += 4, v /= 10) r |= (v % 10) << shift;
  return r;
}

// Operands of every shape the kernels treat apart: special kinds, exponents at the ends of the
// working range, mantissas with carries, leading zeros, few digits, perfect squares and their
// neighbours; and, one time in two, a normalised value of moderate size as the benchmark draws.
class OperandStream {
 public:
  explicit OperandStream(uint64_t seed) : rng_(seed) {}

  zqreal Next() {
    if (Pick(2) == 0) return Moderate();
    return zqreal{uint16_t(rng_()), uint8_t(rng_()), Kind(), Exponent(), Mantissa()};
  }

 private:
  uint64_t Pick(uint64_t n) { return rng_() % n; }

  zqreal Moderate() {
    const int8_t kind = Pick(4) == 0 ? ZQKindNeg : ZQKindPos;
    const int32_t exp = int32_t(Pick(47)) - 23;
    return zqreal{0, ZQTypeNormalised, kind, exp, Bcd(100000000000000ULL + Pick(900000000000000ULL))};
  }

  int8_t Kind() {
    static constexpr int8_t kKinds[] = {ZQKindPos, ZQKindNeg,  ZQKindPos, ZQKindNeg,  ZQKindPos,
                                        ZQKindNeg, ZQKindDate, ZQKindNaN, ZQKindPInf, ZQKindNInf};
    const uint64_t i = Pick(40);
    return i < 10 ? kKinds[i] : int8_t(i & 1 ? ZQKindPos : ZQKindNeg);
  }

  int32_t Exponent() {
    switch (Pick(8)) {
      case 0:
        return int32_t(Pick(11)) + 49990;
      case 1:
        return -int32_t(Pick(11)) - 49990;
      case 2:
        return int32_t(Pick(21)) + 490;
      case 3:
        return int32_t(Pick(1001)) - 500;
      default:
        return int32_t(Pick(41)) - 20;
    }
  }

  uint64_t Mantissa() {
    switch (Pick(12)) {
      case 0:
        return 0;
      case 1:
        return 0x0999999999999999ULL - Pick(3);
      case 2:
        return 0x0100000000000000ULL + Pick(3);
      case 3: {
        const uint64_t v = 1 + Pick(999);
        return Bcd(v) << (4 * (12 + (v < 10) + (v < 100)));
      }
      case 4: {
        const uint64_t root = 3162277 + Pick(6837723);
        uint64_t sq = root * root + (Pick(4) == 0 ? Pick(3) : 0);
        while (sq >= 1000000000000000ULL) sq /= 10;
        while (sq < 100000000000000ULL) sq *= 10;
        return Bcd(sq);
      }
      case 5: {
        // A root's half-way case: digits ending in 5 after the twelfth, squared.
        const uint64_t root = (100000000000ULL + Pick(900000000000ULL)) * 10 + 5;
        const unsigned __int128 sq = (unsigned __int128)root * root;
        uint64_t top = uint64_t(sq / 1000000000ULL);
        while (top >= 1000000000000000ULL) top /= 10;
        return Bcd(top);
      }
      case 6:
        return Bcd(Pick(1000000000000000ULL));
      case 7:
        return Bcd(1000000000000000ULL + Pick(9000000000000000ULL));
      default:
        return Bcd(100000000000000ULL + Pick(900000000000000ULL));
    }
  }

  std::mt19937_64 rng_;
};

// FNV-1a over the bytes of the result records and codes.
class Digest {
 public:
  void Add(const zqreal &r, Errors e) {
    unsigned char bytes[sizeof(zqreal) + sizeof(Errors)];
    std::memcpy(bytes, &r, sizeof r);
    std::memcpy(bytes + sizeof r, &e, sizeof e);
    for (unsigned char b : bytes) h_ = (h_ ^ b) * 0x100000001b3ULL;
  }
  uint64_t Value() const { return h_; }

 private:
  uint64_t h_ = 0xcbf29ce484222325ULL;
};

// The result as the kernel leaves it and after the rounding to twelve digits, both digested.
template <typename Kernel>
void AddResult(Digest &d, zqreal r, Kernel kernel) {
  const Errors e = kernel(&r);
  d.Add(r, e);
  d.Add(r, fNorm_L(e, &r));
}

template <typename Op>
void Unary(const char *name, uint64_t seed, long count, Op op) {
  OperandStream s(seed);
  Digest d;
  for (long i = 0; i < count; ++i) {
    const zqreal x = s.Next(), r = s.Next();
    AddResult(d, r, [&](zqreal *out) { return op(&x, out); });
  }
  std::printf("%-6s %016llx\n", name, static_cast<unsigned long long>(d.Value()));
}

template <typename Op>
void Binary(const char *name, uint64_t seed, long count, Op op) {
  OperandStream s(seed);
  Digest d;
  for (long i = 0; i < count; ++i) {
    const zqreal a = s.Next(), b = s.Next(), r = s.Next();
    AddResult(d, r, [&](zqreal *out) { return op(&a, &b, out); });
  }
  std::printf("%-6s %016llx\n", name, static_cast<unsigned long long>(d.Value()));
}

}  // namespace

int main(int argc, char **argv) {
  const long count = argc > 1 ? std::atol(argv[1]) : 4000000;
  Unary("sqrt", 1, count, [](const zqreal *x, zqreal *r) { return fisqrt(x, r); });
  // The kernels that round to twelve digits themselves, on the operands of their plain forms:
  // the same lines as the plain forms give through fNorm_L in a build without them.
  Unary("sqrt_L", 1, count, [](const zqreal *x, zqreal *r) { return fisqrt_L(x, r); });
  Unary("exp", 2, count, [](const zqreal *x, zqreal *r) { return fiexpm(x, r, nullptr); });
  Unary("expm1", 3, count, [](const zqreal *x, zqreal *r) { return fiexpm(x, nullptr, r); });
  // The logarithm takes only well-formed operands here: a build whose logarithm reduces a mantissa
  // with leading zeros or a sixteenth digit as it stands indexes its tables below the first entry,
  // and its line would depend on how that build was linked.
  Unary("ln", 4, count, [](const zqreal *x, zqreal *r) { return zqIsWellFormed(x) ? filn(x, r) : ERNone; });
  // The sine's reduction of an exponent near the working limit takes ten thousand times a
  // moderate one's: a sixteenth of the operands keeps its share of the run's time near the others.
  Unary("sin", 5, count / 16, [](const zqreal *x, zqreal *r) { return fitrig(x, r, TrigSin, AngleRadians); });
  Binary("add", 6, count, [](const zqreal *a, const zqreal *b, zqreal *r) { return fradd(a, b, r); });
  Binary("mul", 7, count, [](const zqreal *a, const zqreal *b, zqreal *r) { return fmul(a, b, r); });
  // Rounded in its own pass, on the operands of the product: the line fNorm_L after fimul gives.
  Binary("mul_L", 7, count, [](const zqreal *a, const zqreal *b, zqreal *r) { return fimul_L(a, b, r); });
  Binary("div", 8, count, [](const zqreal *a, const zqreal *b, zqreal *r) { return fdiv(a, b, r); });
  Binary("pow", 9, count, [](const zqreal *x, const zqreal *y, zqreal *r) {
    return fpow(x, y, r, PowSpecialValues | PowZeroZeroUndefined);
  });
  return 0;
}

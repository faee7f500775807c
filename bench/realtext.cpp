// Cost of writing the display text of a real: every notation at every digit count, with and
// without fractions, over a fixed set of values from tiny to huge.
#include "decimal/realtext.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "tests/decimal/zq_test_util.h"

namespace {

using zqtest::Z;

const std::vector<zqreal> &Values() {
  static const std::vector<zqreal> values = {Z("0"),
                                             Z("1"),
                                             Z("-2.5"),
                                             Z("0.333333333333"),
                                             Z("3.14159265359"),
                                             Z("1234567"),
                                             Z("-987654.321"),
                                             Z("1.5E-7"),
                                             Z("6.02214076E23"),
                                             Z("-9.99999999999E499"),
                                             Z("0.125"),
                                             Z("100000000000"),
                                             Z("2.71828182846"),
                                             Z("-0.0000456"),
                                             Z("1E-499")};
  return values;
}

// One format word: notation, digit count and the fraction bit, the other fields standard.
uint32_t FormatWord(uint32_t notation, uint32_t digits, bool fraction) {
  uint32_t word = PrintStandardWord & ~(PrintNotationMask | PrintDigitsMask);
  word |= (notation << PrintNotationShift) & PrintNotationMask;
  word |= (digits << PrintDigitsShift) & PrintDigitsMask;
  if (fraction) word |= PrintFraction;
  return word;
}

// Arguments: notation, digit count, fraction (0 or 1).
void BM_RealToDisplayText(benchmark::State &state) {
  const auto notation = uint32_t(state.range(0));
  const auto digits = uint32_t(state.range(1));
  const bool fraction = state.range(2) != 0;
  const std::vector<zqreal> &values = Values();
  wchar_t buffer[DisplayTextCapacity];
  for (auto _ : state) {
    for (const zqreal &v : values) {
      CZQPrintData settings;
      settings.format = FormatWord(notation, digits, fraction);
      benchmark::DoNotOptimize(RealToDisplayText(&v, buffer, DisplayTextCapacity, &settings));
      benchmark::ClobberMemory();
    }
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(values.size()));
}
BENCHMARK(BM_RealToDisplayText)
    ->ArgNames({"notation", "digits", "fraction"})
    ->ArgsProduct({{NotationStandard, NotationFixed, NotationScientific, NotationEngineering, NotationSignificant,
                    NotationTrimmedFixed, NotationStandardNoFraction},
                   benchmark::CreateDenseRange(0, 11, 1),
                   {0, 1}});

}  // namespace

#include "shell/clipboard_text.h"

#include <iterator>

namespace {

struct TReplacement {
  char16_t from;
  const char* to;
};

// The private characters of the calculator's font and the marks that only lay numbers out.
constexpr TReplacement kToHost[] = {
    {u'\uE003', "i"},    // the imaginary unit
    {u'\uE004', "^-1"},  // the inverse
    {u'\u2212', "-"},    // the minus sign
    {u'\u1D07', "E"},    // the exponent mark
    {u'\uFE50', ""},     // digit-group marks of the number display
    {u'\uFE52', ""},    {u'\u2009', ""}, {u'\u02D9', ""},
};

constexpr TReplacement kFromHost[] = {
    {u'\u00D7', "*"},  // multiplication sign
    {u'\u22C5', "*"},  // dot operator
    {u'\u00B7', "*"},  // middle dot
    {u'\u00F7', "/"},  // division sign
    {u'\u2215', "/"},  // division slash
};

template <size_t N>
QString Replace(const QString& text, const TReplacement (&table)[N]) {
  QString out;
  out.reserve(text.size());
  for (const QChar c : text) {
    const TReplacement* found = nullptr;
    for (const TReplacement& r : table)
      if (c.unicode() == r.from) found = &r;
    if (found != nullptr)
      out += QLatin1String(found->to);
    else
      out += c;
  }
  return out;
}

}  // namespace

QString HostTextFromCalculator(const QString& text) { return Replace(text, kToHost); }

QString CalculatorTextFromHost(const QString& text) { return Replace(text, kFromHost); }

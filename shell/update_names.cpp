/*
 * Walks two names side by side to order them, taking each digit run out whole, and screens names
 * that are to become file names. Nothing is converted to an integer, so a run of digits can be as
 * long as it likes.
 */
#include "shell/update_names.h"

namespace {

bool IsDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// The run of digits starting at start, without its leading zeros (at least one digit kept);
// start moves past the run.
QStringView DigitRun(QStringView text, qsizetype& start) {
  qsizetype end = start;
  while (end < text.size() && IsDigit(text[end])) ++end;
  qsizetype first = start;
  while (first + 1 < end && text[first] == QLatin1Char('0')) ++first;
  start = end;
  return text.mid(first, end - first);
}

}  // namespace

int UpdateNameCompare(QStringView a, QStringView b) {
  qsizetype i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (IsDigit(a[i]) && IsDigit(b[j])) {
      const QStringView left = DigitRun(a, i);
      const QStringView right = DigitRun(b, j);
      // With leading zeros gone the longer run is the greater number: "9" comes before "10" by
      // size alone. Equal sizes compare digit by digit as text.
      if (left.size() != right.size()) return left.size() < right.size() ? -1 : 1;
      const int order = left.compare(right);
      if (order != 0) return order < 0 ? -1 : 1;
      continue;
    }
    if (a[i] != b[j]) return a[i] < b[j] ? -1 : 1;
    ++i;
    ++j;
  }
  if (i < a.size()) return 1;
  return j < b.size() ? -1 : 0;
}

bool UpdatePlainFileName(const QString& name) {
  // Two dots are refused anywhere, so "a..b" fails too.
  if (name.isEmpty() || name == QLatin1String(".") || name.contains(QLatin1String(".."))) return false;
  for (const QChar c : name)
    if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 || c.unicode() == 0x7F) return false;
  return true;
}

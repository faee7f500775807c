/*
 * Both directions treat one wchar_t as one full code point, so a character that takes two QString
 * units fills a single element.
 */
#include "runtime/filestore_qstring.h"

#include <QVector>
#include <cstdlib>

long toWCharArray(const QString &text, wchar_t *buffer) {
  QVector<uint> codes = text.toUcs4();
  long n = long(codes.size());
  for (long i = 0; i < n; ++i) buffer[i] = wchar_t(codes[int(i)]);
  buffer[n] = 0;
  return n;
}

wchar_t *toWCharArray(const QString &text) {
  QVector<uint> codes = text.toUcs4();
  // The extra element holds the terminator; an empty text therefore still gets a one-element
  // buffer.
  auto *buffer = static_cast<wchar_t *>(malloc((size_t(codes.size()) + 1) * sizeof(wchar_t)));
  if (buffer == nullptr) return nullptr;
  for (int i = 0; i < codes.size(); ++i) buffer[i] = wchar_t(codes[i]);
  buffer[codes.size()] = 0;
  return buffer;
}

QString fromWCharArray(const wchar_t *text, int length) {
  if (text == nullptr) return QString();
  static_assert(sizeof(wchar_t) == 4, "wide strings hold UTF-32");
  return QString::fromWCharArray(text, length);
}

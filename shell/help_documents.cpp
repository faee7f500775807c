#include "shell/help_documents.h"

#include <QDir>
#include <QRegularExpression>

namespace {

constexpr int BuildDateYear = 2017;
constexpr int BuildDateMonth = 11;
constexpr int BuildDateDay = 15;
constexpr unsigned long long SvnRev = 13011;

const char* const DocumentPrefixes[] = {"User_Guide_", "Quick_Start_Guide_", "Emulator_Help_", "Datastreamer_"};
static_assert(sizeof DocumentPrefixes / sizeof *DocumentPrefixes == int(THelpDocument::DataStreamer) + 1);

// A run of digits without its leading zeros (at least one digit kept).
QStringView Significant(QStringView digits) {
  int first = 0;
  while (first + 1 < digits.size() && digits[first] == QLatin1Char('0')) ++first;
  return digits.mid(first);
}

// -1, 0 or 1 as the number a is below, equal to or above b; any length.
int CompareNumbers(QStringView a, QStringView b) {
  a = Significant(a);
  b = Significant(b);
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  return a.compare(b);
}

}  // namespace

QString HelpDocumentFilter(THelpDocument document, const QString& abbreviation) {
  return QString::fromLatin1(DocumentPrefixes[int(document)]) + abbreviation + QStringLiteral("_*.pdf");
}

QString HelpDocumentDatePart(const QString& fileName) {
  static const QRegularExpression datePart(QStringLiteral("_[0-9_]+"));
  const QRegularExpressionMatch match = datePart.match(fileName);
  return match.hasMatch() ? match.captured(0).mid(1) : QString();
}

bool HelpDocumentDateBefore(const QString& a, const QString& b) {
  const QVector<QStringRef> left = a.splitRef(QLatin1Char('_'), Qt::SkipEmptyParts);
  const QVector<QStringRef> right = b.splitRef(QLatin1Char('_'), Qt::SkipEmptyParts);
  for (int n = 0; n < left.size() && n < right.size(); ++n) {
    const int order = CompareNumbers(left[n], right[n]);
    if (order != 0) return order < 0;
  }
  return left.size() < right.size();
}

QString NewestHelpDocument(const QStringList& folders, const QString& filter) {
  QString bestDate, best;
  for (const QString& folder : folders) {
    const QStringList names = QDir(folder).entryList({filter}, QDir::Files, QDir::Unsorted);
    for (const QString& name : names) {
      const QString date = HelpDocumentDatePart(name);
      if (date.isEmpty() || HelpDocumentDateBefore(date, bestDate)) continue;
      bestDate = date;
      best = name;
    }
  }
  return best;
}

QString HelpVersionString() {
  return QStringLiteral(" %1 %2 %3. Rev:%4").arg(BuildDateYear).arg(BuildDateMonth).arg(BuildDateDay).arg(SvnRev);
}

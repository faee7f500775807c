/*
 * Picks the newest help PDF by listing each folder through a name filter, cutting the date part
 * from each name and leaving the comparison to UpdateNameCompare.
 */
#include "shell/help_documents.h"

#include <QDir>
#include <QRegularExpression>

#include "runtime/build_date.h"
#include "shell/update_names.h"

namespace {

// Indexed by the enum's value: rows must keep THelpDocument's order, as the assertion checks only
// their number.
const char* const DocumentPrefixes[] = {"User_Guide_", "Quick_Start_Guide_", "Emulator_Help_", "Datastreamer_"};
static_assert(sizeof DocumentPrefixes / sizeof *DocumentPrefixes == int(THelpDocument::DataStreamer) + 1);

}  // namespace

QString HelpDocumentFilter(THelpDocument document, const QString& abbreviation) {
  return QString::fromLatin1(DocumentPrefixes[int(document)]) + abbreviation + QStringLiteral("_*.pdf");
}

QString HelpDocumentDatePart(const QString& fileName) {
  static const QRegularExpression datePart(QStringLiteral("_[0-9_]+"));
  // The match starts at the first underscore followed by a digit or underscore:
  // User_Guide_EN_2017_11_15.pdf gives "_2017_11_15", and mid(1) drops the leading one.
  const QRegularExpressionMatch match = datePart.match(fileName);
  return match.hasMatch() ? match.captured(0).mid(1) : QString();
}

bool HelpDocumentDateBefore(const QString& a, const QString& b) { return UpdateNameCompare(a, b) < 0; }

QString NewestHelpDocument(const QStringList& folders, const QString& filter) {
  QString bestDate, best;
  for (const QString& folder : folders) {
    const QStringList names = QDir(folder).entryList({filter}, QDir::Files, QDir::Unsorted);
    for (const QString& name : names) {
      const QString date = HelpDocumentDatePart(name);
      // An equal date is not skipped and replaces the best; within one folder the unsorted listing
      // decides which comes last.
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

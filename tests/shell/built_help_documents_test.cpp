// The help documents that the build lays out into its docs folder: each Help entry finds its own
// by the shell's lookup, a whole PDF of the build's date, and opens it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <map>

#include "runtime/build_date.h"
#include "runtime/shell_searchpaths.h"
#include "runtime/shell_workfolder.h"
#include "shell/help_documents.h"
#include "tests/shell/main_window_fixture.h"
#include "tests/support/build_paths.h"

namespace {

// English, the language of the documents the build writes.
constexpr TLanguageId kEnglish = 1;

const struct {
  THelpDocument document;
  void (ZQKeldaApp::*slot)();
  const char* title;  // the document's title names its entry
} Entries[] = {
    {THelpDocument::UserGuide, &ZQKeldaApp::onUserGuide, "ZQ Kelda User Guide"},
    {THelpDocument::QuickStartGuide, &ZQKeldaApp::onQSG, "ZQ Kelda Quick Start Guide"},
    {THelpDocument::EmulatorHelp, &ZQKeldaApp::onHelp, "ZQ Kelda Emulator Help"},
    {THelpDocument::DataStreamer, &ZQKeldaApp::onDataStreamer, "ZQ Kelda Data Streamer"},
};

QString BuiltDocs() { return QString::fromUtf8(buildpaths::kResourceRoot) + QStringLiteral("/docs"); }

QString BuiltDocument(THelpDocument document) {
  return NewestHelpDocument({BuiltDocs()},
                            HelpDocumentFilter(document, CLanguageSupport::get_language_abreviation(kEnglish)));
}

QByteArray Contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The document's title from the PDF's information: a string of UTF-16 after its byte-order mark;
// empty when there is none.
QString PdfTitle(const QByteArray& pdf) {
  const int start = pdf.indexOf("/Title (\xFE\xFF");
  if (start < 0) return QString();
  QString title;
  for (int at = start + 10; at + 1 < pdf.size() && pdf[at] != ')';) {
    if (pdf[at] == '\\') ++at;  // an escaped byte of a character
    const int high = static_cast<unsigned char>(pdf[at++]);
    if (at < pdf.size() && pdf[at] == '\\') ++at;
    title += QChar(char16_t(high << 8 | static_cast<unsigned char>(pdf[at++])));
  }
  return title;
}

// The byte offset that the trailer's startxref gives; -1 when there is none.
int CrossReferenceOffset(const QByteArray& pdf) {
  const int at = pdf.lastIndexOf("startxref\n");
  if (at < 0) return -1;
  bool ok = false;
  const int offset = pdf.mid(at + 10).split('\n').value(0).trimmed().toInt(&ok);
  return ok ? offset : -1;
}

TEST(BuiltHelpDocuments, EachEntryHasAWholePdfOfTheBuildDate) {
  const QString buildDate = QStringLiteral("%1_%2_%3").arg(BuildDateYear).arg(BuildDateMonth).arg(BuildDateDay);
  const QByteArray stamp = "/CreationDate (D:" + QByteArray::number(BuildDateYear) +
                           QByteArray::number(BuildDateMonth).rightJustified(2, '0') +
                           QByteArray::number(BuildDateDay).rightJustified(2, '0') + "000000";
  std::map<QString, const char*> seen;
  for (const auto& entry : Entries) {
    const QString name = BuiltDocument(entry.document);
    SCOPED_TRACE(entry.title);
    ASSERT_FALSE(name.isEmpty()) << "nothing in " << BuiltDocs().toStdString();
    EXPECT_TRUE(seen.emplace(name, entry.title).second) << name.toStdString() << " serves two entries";
    // Of the build's date, so that a document of an earlier build in the work folder never wins.
    const QString date = HelpDocumentDatePart(name);
    EXPECT_FALSE(HelpDocumentDateBefore(date, buildDate)) << date.toStdString();
    EXPECT_FALSE(HelpDocumentDateBefore(buildDate, date)) << date.toStdString();

    const QByteArray pdf = Contents(BuiltDocs() + QLatin1Char('/') + name);
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF"));
    const int crossReference = CrossReferenceOffset(pdf);
    ASSERT_GT(crossReference, 0);
    EXPECT_EQ(pdf.mid(crossReference, 4), "xref") << "the file's offsets no longer hold";
    EXPECT_EQ(PdfTitle(pdf), entry.title);
    // Text on pages, in an embedded face.
    EXPECT_GE(pdf.count("/Type /Page\n"), 1);
    EXPECT_GE(pdf.count("/FontFile2"), 1);
    // Written the same way by every build of the same sources.
    EXPECT_TRUE(pdf.contains(stamp)) << "no time stamp of the build date";
  }
}

// Closes every modal window that shows while it lives, noting its title.
class ModalCloser {
 public:
  ModalCloser() {
    QObject::connect(&timer, &QTimer::timeout, [this] {
      if (QWidget* modal = QApplication::activeModalWidget()) {
        titles.append(modal->windowTitle());
        modal->close();
      }
    });
    timer.start(10);
  }
  QStringList titles;

 private:
  QTimer timer;
};

// The window on the search paths the program sets: the build's resources, and a work folder whose
// Documentation folder is empty.
class BuiltDocuments : public MainWindow {
 protected:
  void SetUp() override {
    MainWindow::SetUp();
    for (const char* prefix : {"images", "skins", "icons", "docs", "resource", "fonts", "data"})
      saved[prefix] = QDir::searchPaths(prefix);
    CShellWorkFolder folders;
    folders.documentationFolder = documentation.path();
    ShellSetSearchPaths(QString::fromUtf8(buildpaths::kResourceRoot), folders);
  }
  void TearDown() override {
    for (const auto& [prefix, paths] : saved) QDir::setSearchPaths(prefix, paths);
    MainWindow::TearDown();
  }
  QTemporaryDir documentation;
  std::map<QString, QStringList> saved;
};

TEST_F(BuiltDocuments, EachHelpEntryOpensItsDocument) {
  for (const auto& entry : Entries) {
    SCOPED_TRACE(entry.title);
    const QString name = BuiltDocument(entry.document);
    ASSERT_FALSE(name.isEmpty());
    UrlRecorder recorder({"file"});
    ModalCloser closer;
    (window.get()->*entry.slot)();
    EXPECT_EQ(window->HelpDocument(entry.document), name);
    EXPECT_TRUE(closer.titles.isEmpty()) << closer.titles.join(", ").toStdString();
    ASSERT_EQ(recorder.urls.size(), 1);
    EXPECT_EQ(QDir::cleanPath(recorder.urls.first().toLocalFile()), QDir::cleanPath(BuiltDocs() + "/" + name));
  }
}

}  // namespace

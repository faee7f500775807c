// Builds a help document of the Help menu from its Markdown source (resources/docs/<name>.md):
// lays the text out with the DejaVu faces and prints it, paginated and with page numbers, to a
// PDF file. The source's first level-one heading is the document's title. One source always gives
// the same file.
//
//   gen_docs <source.md> <output.pdf> <help source.txt>
//
// The help source gives the topics that a line "<!-- help-topics <Name> -->" of the text asks for
// (gen_docs_help.cpp). Runs on the toolkit's offscreen platform.
#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QTextStream>
#include <cstdio>
#include <cstdlib>

#include "runtime/build_date.h"
#include "tools/gen_docs.h"

namespace {

[[noreturn]] void Fail(const QString& message) {
  std::fprintf(stderr, "gen_docs: %s\n", message.toLocal8Bit().constData());
  std::exit(1);
}

QString ReadText(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) Fail("cannot read " + path);
  QTextStream in(&file);
  in.setCodec("UTF-8");
  return in.readAll();
}

QString Title(const QString& markdown) {
  static const QRegularExpression heading(QStringLiteral("^# (.+)$"), QRegularExpression::MultilineOption);
  const QRegularExpressionMatch match = heading.match(markdown);
  if (!match.hasMatch()) Fail(QStringLiteral("the source has no title (a line \"# Title\")"));
  return match.captured(1).trimmed();
}

// The toolkit stamps a PDF with the time it was written. Every stamp ("D:" and fourteen digits,
// the zone after them as written) becomes the build date at midnight, of the same length, so the
// file's offsets stay right.
QByteArray WithBuildDate(QByteArray pdf) {
  const QByteArray date = QByteArray::number(BuildDateYear * 10000 + BuildDateMonth * 100 + BuildDateDay) + "000000";
  static_assert(BuildDateYear >= 1000 && BuildDateYear <= 9999, "a time stamp has a four-digit year");
  for (int at = pdf.indexOf("D:"); at >= 0; at = pdf.indexOf("D:", at + 2)) {
    bool digits = at + 16 <= pdf.size();
    for (int k = at + 2; digits && k < at + 16; ++k) digits = pdf[k] >= '0' && pdf[k] <= '9';
    if (digits) pdf.replace(at + 2, 14, date);
  }
  return pdf;
}

// Tables get ruled, padded cells across the text's width; code in the monospaced face, code
// blocks on a light ground.
void Polish(QTextDocument& document) {
  QList<QTextFrame*> frames{document.rootFrame()};
  while (!frames.isEmpty()) {
    QTextFrame* frame = frames.takeFirst();
    frames.append(frame->childFrames());
    auto* table = qobject_cast<QTextTable*>(frame);
    if (table == nullptr) continue;
    QTextTableFormat format = table->format();
    format.setBorder(1);
    format.setBorderBrush(QColor(0x80, 0x80, 0x80));
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setCellSpacing(0);
    format.setCellPadding(4);
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    table->setFormat(format);
  }
  // The code's places first: a format changed while the fragments are walked would split them.
  // The Markdown reader marks code by the platform's fixed face, which the offscreen platform does
  // not give: its family, or a fixed pitch, marks a fragment of code.
  const QString fixedFamily = QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
  QList<QPair<int, int>> code;
  QList<int> codeBlocks;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    if (block.blockFormat().hasProperty(QTextFormat::BlockCodeFence)) {
      codeBlocks.append(block.position());
      code.append({block.position(), block.length() - 1});
      continue;
    }
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextCharFormat format = it.fragment().charFormat();
      if (format.fontFixedPitch() || (!fixedFamily.isEmpty() && format.fontFamily() == fixedFamily))
        code.append({it.fragment().position(), it.fragment().length()});
    }
  }
  QTextCharFormat mono;
  mono.setFontFamily(QStringLiteral("DejaVu Sans Mono"));
  for (const auto& [position, length] : code) {
    QTextCursor cursor(&document);
    cursor.setPosition(position);
    cursor.setPosition(position + length, QTextCursor::KeepAnchor);
    cursor.mergeCharFormat(mono);
  }
  QTextBlockFormat ground;
  ground.setBackground(QColor(0xee, 0xee, 0xee));
  for (const int position : codeBlocks) {
    QTextCursor cursor(&document);
    cursor.setPosition(position);
    cursor.mergeBlockFormat(ground);
  }
}

void Write(const QString& path, const QByteArray& bytes) {
  const QString temporary = path + QStringLiteral(".part");
  QFile file(temporary);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush())
    Fail("cannot write " + path);
  file.close();
  QFile::remove(path);
  if (!QFile::rename(temporary, path)) Fail("cannot write " + path);
}

}  // namespace

int main(int argc, char** argv) {
  // The writer keeps its fonts in a hash table and writes them in its order: a fixed seed keeps
  // that order from one run to the next.
  qSetGlobalQHashSeed(0);
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc != 4) Fail("usage: gen_docs <source.md> <output.pdf> <help source.txt>");
  const QString sourcePath = QString::fromLocal8Bit(argv[1]);
  const QString output = QString::fromLocal8Bit(argv[2]);
  QString error;
  const QString markdown = ExpandHelpTopics(ReadText(sourcePath), QString::fromLocal8Bit(argv[3]), error);
  if (!error.isEmpty()) Fail(sourcePath + ": " + error);
  const QString title = Title(markdown);

  QTextDocument document;
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPointSizeF(10.5);
  document.setDefaultFont(font);
  document.setMarkdown(markdown, QTextDocument::MarkdownDialectGitHub);
  Polish(document);

  QByteArray pdf;
  {
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("ZQ Kelda"));
    writer.setResolution(300);
    // The printing adds a margin of 2 cm of its own, and the page numbers in it.
    writer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter));
    document.print(&writer);
  }
  if (!QDir().mkpath(QFileInfo(output).absolutePath())) Fail("cannot create the folder of " + output);
  Write(output, WithBuildDate(pdf));
  return 0;
}

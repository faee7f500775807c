// The help topics written into a document: the topics of the help source (its format is described
// in gen_resources.cpp) as Markdown list items.
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QStringList>
#include <QTextStream>
#include <vector>

#include "tools/gen_docs.h"

namespace {

struct TTopic {
  QString title;
  QStringList text, examples, children;
};

// The topics by name; false with error set when the file cannot be read.
bool ReadTopics(const QString& path, QMap<QString, TTopic>& topics, QString& error) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
    error = QStringLiteral("cannot read ") + path;
    return false;
  }
  QTextStream in(&file);
  in.setCodec("UTF-8");
  TTopic* topic = nullptr;
  while (!in.atEnd()) {
    const QString line = in.readLine();
    const QString trimmed = line.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#'))) continue;
    if (trimmed.startsWith(QLatin1Char('@'))) {
      topic = &topics[trimmed.section(QLatin1Char(' '), 1, 1)];
      continue;
    }
    const int equals = line.indexOf(QLatin1Char('='));
    if (topic == nullptr || equals < 0) continue;
    const QString key = line.left(equals).trimmed();
    QString value = line.mid(equals + 1);
    if (value.startsWith(QLatin1Char(' '))) value.remove(0, 1);
    value.replace(QStringLiteral("\\n"), QStringLiteral(" "));
    if (key == QLatin1String("title")) topic->title = value;
    if (key == QLatin1String("text")) topic->text.append(value);
    if (key == QLatin1String("example")) topic->examples.append(value);
    if (key == QLatin1String("children")) topic->children = value.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  }
  return true;
}

// Plain text as Markdown shows it: every mark that Markdown reads escaped.
QString Escaped(const QString& text) {
  QString out;
  for (const QChar c : text) {
    if (QStringLiteral("\\`*_[]<>#|~").contains(c)) out += QLatin1Char('\\');
    out += c;
  }
  return out;
}

// An example as the help viewer shows it: its input, and an arrow and its result when it has one.
QString Example(const QString& example) {
  const int arrow = example.indexOf(QStringLiteral("---->"));
  if (arrow < 0) return QLatin1Char('`') + example + QLatin1Char('`');
  return QLatin1Char('`') + example.left(arrow) + QStringLiteral("` → `") + example.mid(arrow + 5) + QLatin1Char('`');
}

// A topic's text with its examples: "__E<n>__" puts example n in its place, and the examples no
// text names follow it.
QString TopicText(const TTopic& topic) {
  static const QRegularExpression marker(QStringLiteral("__E([0-9]+)__"));
  QStringList parts;
  std::vector<bool> named(size_t(topic.examples.size()), false);
  for (const QString& line : topic.text) {
    QString out;
    int from = 0;
    for (QRegularExpressionMatchIterator it = marker.globalMatch(line); it.hasNext();) {
      const QRegularExpressionMatch match = it.next();
      out += Escaped(line.mid(from, match.capturedStart() - from));
      const int n = match.captured(1).toInt();
      if (n >= 1 && n <= topic.examples.size()) {
        out += Example(topic.examples[n - 1]);
        named[size_t(n - 1)] = true;
      }
      from = match.capturedEnd();
    }
    parts.append(out + Escaped(line.mid(from)));
  }
  for (int n = 0; n < topic.examples.size(); ++n)
    if (!named[size_t(n)] && !topic.examples[n].startsWith(QStringLiteral("__$")))
      parts.append(QStringLiteral("Example: ") + Example(topic.examples[n]) + QLatin1Char('.'));
  return parts.join(QLatin1Char(' '));
}

}  // namespace

QString ExpandHelpTopics(const QString& markdown, const QString& helpPath, QString& error) {
  static const QRegularExpression directive(QStringLiteral("^<!-- help-topics ([A-Za-z0-9_]+) -->$"));
  const QStringList lines = markdown.split(QLatin1Char('\n'));
  QMap<QString, TTopic> topics;
  bool read = false;
  QStringList out;
  for (const QString& line : lines) {
    const QRegularExpressionMatch match = directive.match(line.trimmed());
    if (!match.hasMatch()) {
      out.append(line);
      continue;
    }
    if (!read && !ReadTopics(helpPath, topics, error)) return QString();
    read = true;
    const QString name = match.captured(1);
    if (!topics.contains(name)) {
      error = QStringLiteral("no help topic ") + name + QStringLiteral(" in ") + helpPath;
      return QString();
    }
    for (const QString& child : topics[name].children) {
      if (!topics.contains(child)) {
        error = QStringLiteral("no help topic ") + child + QStringLiteral(" in ") + helpPath;
        return QString();
      }
      const TTopic& topic = topics[child];
      out.append(QStringLiteral("- **") + Escaped(topic.title) + QStringLiteral("**: ") + TopicText(topic));
    }
  }
  return out.join(QLatin1Char('\n'));
}

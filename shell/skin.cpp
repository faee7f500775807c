// Reading a skin file: a stream of XML tokens where only start elements count. Every known element
// is read wherever it stands (nesting is not checked), except the children of a key, which the key
// reads itself; unknown elements and attributes are passed over.
#include "shell/skin.h"

#include <QFile>
#include <QXmlStreamReader>
#include <cmath>

namespace {

// Integers are decimal with an optional sign; other text counts as 0. Values are held within the
// skin's number limit.
int IntAttribute(const QXmlStreamAttributes& attributes, const char* name) {
  bool ok = false;
  // Parsed in 64 bits so that a number too large for int is held at the limit instead of failing:
  // 3000000000 becomes 16777216. A missing attribute reads as empty text and gives 0.
  const qlonglong value = attributes.value(QLatin1String(name)).toLongLong(&ok);
  if (!ok) return 0;
  return int(qBound<qlonglong>(-QtSkin::kNumberLimit, value, QtSkin::kNumberLimit));
}

bool Has(const QXmlStreamAttributes& attributes, const char* name) {
  return attributes.hasAttribute(QLatin1String(name));
}

// The key transform, in double precision, truncated toward zero; held within the number limit.
int Transform(int offset, int value, double scale) {
  // For example, offset 10, value 25 and scale 1.5 give 47.5, which becomes 47.
  const double result = std::trunc(offset + value * scale);
  // An infinite scale times 0 is NaN; it must be caught before qBound, which cannot order it, and
  // before the conversion to int, which is undefined for it.
  if (std::isnan(result)) return 0;
  return int(qBound<double>(-QtSkin::kNumberLimit, result, QtSkin::kNumberLimit));
}

// Skips to the next end tag (the end of the child just read, or of its first nested element).
void SkipToEndTag(QXmlStreamReader& xml) {
  // atEnd() also turns true after a parse error, so a file cut short ends the loop.
  while (!xml.atEnd() && xml.readNext() != QXmlStreamReader::EndElement) {
  }
}

}  // namespace

QtSkin::QtSkin(QFile& file) : QtSkin(file.readAll()) {}

QtSkin::QtSkin(const QByteArray& bytes) {
  QXmlStreamReader xml(bytes);
  Read(xml);
  // Errors found by the reader and those raised by parseLanguage both arrive here. Fields may be
  // partly filled by then, but the throw leaves the constructor, so no half-read skin reaches the
  // caller.
  if (xml.hasError()) throw SkinError(QStringLiteral("parse skin xml: ") + xml.errorString());
}

void QtSkin::Read(QXmlStreamReader& xml) {
  while (!xml.atEnd() && !xml.hasError()) {
    // Only parseKey moves the reader on; the other parsers look at the attributes of the current
    // element, and its children come up in later turns. A repeated element replaces the earlier
    // values, while keys are appended.
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    const QStringRef name = xml.name();
    if (name == QLatin1String("picture")) {
      pictureFile = parsePicture(xml);
    } else if (name == QLatin1String("picture_pressed")) {
      pressedPictureFile = parsePicture(xml);
    } else if (name == QLatin1String("picture_hover")) {
      hoverPictureFile = parsePicture(xml);
    } else if (name == QLatin1String("screen")) {
      screenRect = parseScreen(xml);
    } else if (name == QLatin1String("matrix")) {
      matrixSize = parseMatrix(xml);
    } else if (name == QLatin1String("trans")) {
      const QPair<QString, QString> language = parseLanguage(xml);
      // A bad entry has raised an error in the reader, which also ends this loop.
      if (!xml.hasError()) names[language.first] = language.second;
    } else if (name == QLatin1String("maximized")) {
      const QList<int> values = parseMaximized(xml);
      // Without all four numbers the rectangle stays as it was; in its initial state the height is
      // 0, and FullScreenPart then uses the whole picture.
      if (values.size() == 4) maximizedRect = QRect(values[0], values[1], values[2], values[3]);
    } else if (name == QLatin1String("leds")) {
      const QList<int> values = parseLeds(xml);
      // The list holds only the attributes present, so one missing would shift the later numbers
      // to the wrong LED; hence all seven or none.
      if (values.size() == 7) {
        ledRadius = values[0];
        redLed = QPoint(values[1], values[2]);
        greenLed = QPoint(values[3], values[4]);
        blueLed = QPoint(values[5], values[6]);
      }
    } else if (name == QLatin1String("keys")) {
      parseKeys(xml);
    } else if (name == QLatin1String("key")) {
      keys.append(parseKey(xml));
    }
  }
}

QString QtSkin::parsePicture(QXmlStreamReader& xml) {
  const QXmlStreamAttributes attributes = xml.attributes();
  // All three picture elements write the same pictureSize, so the last width and height read are
  // the ones kept.
  if (Has(attributes, "width")) pictureSize.setWidth(IntAttribute(attributes, "width"));
  if (Has(attributes, "height")) pictureSize.setHeight(IntAttribute(attributes, "height"));
  return attributes.value(QLatin1String("file")).toString();
}

QRect QtSkin::parseScreen(QXmlStreamReader& xml) const {
  const QXmlStreamAttributes attributes = xml.attributes();
  QRect rect;
  rect.setLeft(IntAttribute(attributes, "x"));
  rect.setTop(IntAttribute(attributes, "y"));
  // Right and bottom are inclusive: x 10 and width 320 give a right edge of 329. A missing width
  // gives -1, which at x 0 makes an empty rectangle.
  rect.setRight(Has(attributes, "width") ? rect.left() + IntAttribute(attributes, "width") - 1 : -1);
  rect.setBottom(Has(attributes, "height") ? rect.top() + IntAttribute(attributes, "height") - 1 : -1);
  return rect;
}

QSize QtSkin::parseMatrix(QXmlStreamReader& xml) const {
  const QXmlStreamAttributes attributes = xml.attributes();
  // A missing side becomes -1, so HasUsableMatrix is false for it.
  return QSize(Has(attributes, "width") ? IntAttribute(attributes, "width") : -1,
               Has(attributes, "height") ? IntAttribute(attributes, "height") : -1);
}

QPair<QString, QString> QtSkin::parseLanguage(QXmlStreamReader& xml) const {
  const QXmlStreamAttributes attributes = xml.attributes();
  const QString language = attributes.value(QLatin1String("lang")).toString();
  const QString id = attributes.value(QLatin1String("id")).toString();
  // Unlike the other elements, which tolerate missing attributes, this one makes the whole skin
  // fail to load.
  if (language.isEmpty() || id.isEmpty()) xml.raiseError(QStringLiteral("Bad language info!"));
  return {language, id};
}

QList<int> QtSkin::parseMaximized(QXmlStreamReader& xml) const {
  const QXmlStreamAttributes attributes = xml.attributes();
  QList<int> values;
  // The order of this list gives the numbers their meaning in Read.
  for (const char* name : {"x", "y", "width", "height"})
    if (Has(attributes, name)) values.append(IntAttribute(attributes, name));
  return values;
}

QList<int> QtSkin::parseLeds(QXmlStreamReader& xml) const {
  const QXmlStreamAttributes attributes = xml.attributes();
  QList<int> values;
  for (const char* name : {"r", "rx", "ry", "gx", "gy", "bx", "by"})
    if (Has(attributes, name)) values.append(IntAttribute(attributes, name));
  return values;
}

void QtSkin::parseKeys(QXmlStreamReader& xml) {
  const QXmlStreamAttributes attributes = xml.attributes();
  // These numbers are applied as each key is parsed, so they affect only keys that come later in
  // the file; attributes left out keep their present values. A scale that is no number reads as 0
  // and would put every such key's edges at the offset.
  if (Has(attributes, "xoffset")) xOffset = IntAttribute(attributes, "xoffset");
  if (Has(attributes, "yoffset")) yOffset = IntAttribute(attributes, "yoffset");
  if (Has(attributes, "xscale")) xScale = attributes.value(QLatin1String("xscale")).toDouble();
  if (Has(attributes, "yscale")) yScale = attributes.value(QLatin1String("yscale")).toDouble();
  if (Has(attributes, "show_all")) showAll = IntAttribute(attributes, "show_all") != 0;
}

QtSkin::QtKey QtSkin::parseKey(QXmlStreamReader& xml) const {
  QtKey key;
  const QXmlStreamAttributes attributes = xml.attributes();
  if (Has(attributes, "code")) key.code = IntAttribute(attributes, "code");
  // With offset 5 and scale 2, x 10 and x2 19 become 25 and 43. Both corners are inclusive, so the
  // key is 19 pixels wide.
  if (Has(attributes, "x")) key.rect.setLeft(Transform(xOffset, IntAttribute(attributes, "x"), xScale));
  if (Has(attributes, "x2")) key.rect.setRight(Transform(xOffset, IntAttribute(attributes, "x2"), xScale));
  if (Has(attributes, "y")) key.rect.setTop(Transform(yOffset, IntAttribute(attributes, "y"), yScale));
  if (Has(attributes, "y2")) key.rect.setBottom(Transform(yOffset, IntAttribute(attributes, "y2"), yScale));
  while (!xml.atEnd() && !xml.hasError()) {
    const QXmlStreamReader::TokenType token = xml.readNext();
    // Each child's end tag is consumed below, so for a key with plain children the end tag met
    // here is the key's own.
    if (token == QXmlStreamReader::EndElement) break;
    if (token != QXmlStreamReader::StartElement) continue;
    const QStringRef child = xml.name();
    // Each matching child adds one sequence, so several "main" children give a key several
    // alternatives. An unknown child yields null and is skipped.
    QList<QKeySequence>* list = child == QLatin1String("main")      ? &key.main
                                : child == QLatin1String("shift")   ? &key.shift
                                : child == QLatin1String("alpha")   ? &key.alpha
                                : child == QLatin1String("shalpha") ? &key.shalpha
                                                                    : nullptr;
    if (list != nullptr) {
      const QXmlStreamAttributes sequence = xml.attributes();
      if (Has(sequence, "code")) {
        list->append(
            QKeySequence::fromString(sequence.value(QLatin1String("code")).toString(), QKeySequence::NativeText));
      } else if (list == &key.main && Has(sequence, "codeHex")) {
        bool ok = false;
        // The number is a Qt key with its modifier bits: 04000041 is Ctrl+A. It is read as
        // unsigned because 32-bit values with the top bit set do not fit an int; text that is not
        // hexadecimal adds nothing.
        const int combination = int(sequence.value(QLatin1String("codeHex")).toString().toUInt(&ok, 16));
        if (ok) list->append(QKeySequence(combination));
      }
    }
    // Needed for unknown children too: otherwise the first child's end tag would be taken for the
    // key's, and the remaining children would be lost.
    SkipToEndTag(xml);
  }
  return key;
}

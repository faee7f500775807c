// Builds a skin from its readable source (resources/skins/<name>.txt): draws the body with the
// screen area and every key labelled, the pressed and the hover pictures and a 128-pixel icon, and
// writes the skin file that names them, with each key's region and PC key sequences.
//
//   gen_skin <source.txt> <skins folder> <images folder>
//
// The pictures are drawn by the toolkit's painter on its offscreen platform with the DejaVu faces.
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRect>
#include <QStringList>
#include <QTextStream>
#include <QXmlStreamWriter>
#include <cstdio>
#include <vector>

#include "ui/events/key_codes.h"

namespace {

struct TSourceKey {
  int code = -1;
  QRect region;
  QString plain, shifted, alpha;
  QStringList main, shift;
};

struct TSource {
  QString file, picture;
  int width = 0, height = 0;
  QColor body, panel;
  QRect screen;
  QList<int> leds;
  QList<QPair<QString, QString>> names;
  QColor key, shiftedInk, alphaInk, enter;
  std::vector<TSourceKey> keys;
};

[[noreturn]] void Fail(const QString& message) {
  std::fprintf(stderr, "gen_skin: %s\n", message.toLocal8Bit().constData());
  std::exit(1);
}

int Number(const QString& text, int line) {
  bool ok = false;
  int value = text.toInt(&ok);
  if (!ok) Fail(QStringLiteral("line %1: not a number: %2").arg(line).arg(text));
  return value;
}

TSource ReadSource(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) Fail("cannot read " + path);
  QTextStream in(&file);
  in.setCodec("UTF-8");
  TSource source;
  int line = 0;
  while (!in.atEnd()) {
    const QString text = in.readLine();
    ++line;
    if (text.trimmed().isEmpty() || text.startsWith('#')) continue;
    const QString keyword = text.section(' ', 0, 0);
    const QString rest = text.section(' ', 1);
    const QStringList words = rest.split(' ', Qt::SkipEmptyParts);
    auto need = [&](int count) {
      if (words.size() < count) Fail(QStringLiteral("line %1: %2 needs %3 values").arg(line).arg(keyword).arg(count));
    };
    if (keyword == "file") {
      need(1);
      source.file = words[0];
    } else if (keyword == "picture") {
      need(1);
      source.picture = words[0];
    } else if (keyword == "size") {
      need(2);
      source.width = Number(words[0], line);
      source.height = Number(words[1], line);
    } else if (keyword == "body") {
      need(2);
      source.body = QColor(words[0]);
      source.panel = QColor(words[1]);
    } else if (keyword == "screen") {
      need(4);
      source.screen =
          QRect(Number(words[0], line), Number(words[1], line), Number(words[2], line), Number(words[3], line));
    } else if (keyword == "leds") {
      need(7);
      for (int i = 0; i < 7; ++i) source.leds.append(Number(words[i], line));
    } else if (keyword == "name") {
      need(2);
      source.names.append({words[0], rest.section(' ', 1)});
    } else if (keyword == "colors") {
      need(8);
      source.key = QColor(words[1]);
      source.shiftedInk = QColor(words[3]);
      source.alphaInk = QColor(words[5]);
      source.enter = QColor(words[7]);
    } else if (keyword == "key") {
      const QStringList fields = rest.split('|');
      // Exactly six: a legend holding the separator would shift the PC keys into another field.
      if (fields.size() != 6) Fail(QStringLiteral("line %1: a key has six fields").arg(line));
      const QStringList place = fields[0].split(' ', Qt::SkipEmptyParts);
      if (place.size() != 5) Fail(QStringLiteral("line %1: code and region expected").arg(line));
      TSourceKey key;
      key.code = Number(place[0], line);
      key.region =
          QRect(Number(place[1], line), Number(place[2], line), Number(place[3], line), Number(place[4], line));
      key.plain = fields[1].trimmed();
      key.shifted = fields[2].trimmed();
      key.alpha = fields[3].trimmed();
      key.main = fields[4].split(' ', Qt::SkipEmptyParts);
      key.shift = fields[5].split(' ', Qt::SkipEmptyParts);
      if (key.code != int(source.keys.size())) Fail(QStringLiteral("line %1: keys must come in code order").arg(line));
      source.keys.push_back(key);
    } else {
      Fail(QStringLiteral("line %1: unknown keyword %2").arg(line).arg(keyword));
    }
  }
  if (source.keys.size() != 51) Fail("a skin has 51 keys");
  if (source.width <= 0 || source.height <= 0 || source.picture.isEmpty() || source.file.isEmpty())
    Fail("size, picture and file are required");
  return source;
}

enum TKeyLook { kPlain, kPressed, kHover };

QFont Face(int pixels, bool bold) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

void DrawKey(QPainter& painter, const TSource& source, const TSourceKey& key, TKeyLook look) {
  QColor face = key.code == K_Enter     ? source.enter
                : key.code == kShiftKey ? source.shiftedInk.darker(160)
                : key.code == K_Alpha   ? source.alphaInk.darker(160)
                                        : source.key;
  if (look == kPressed) face = face.darker(170);
  if (look == kHover) face = face.lighter(135);
  const QRectF body = QRectF(key.region).adjusted(0.5, 12.5, -0.5, -0.5);
  QPainterPath path;
  path.addRoundedRect(body, 5, 5);
  painter.fillPath(path, face);
  painter.setPen(QPen(face.lighter(150), 1));
  painter.drawPath(path);
  painter.setPen(Qt::white);
  painter.setFont(Face(key.plain.size() > 4 ? 10 : 13, true));
  painter.drawText(body.translated(0, look == kPressed ? 1 : 0), Qt::AlignCenter, key.plain);
  // The shifted and alpha legends sit above the key, left and right.
  const QRectF legends(key.region.x(), key.region.y(), key.region.width(), 12);
  painter.setFont(Face(9, false));
  painter.setPen(source.shiftedInk);
  painter.drawText(legends, Qt::AlignLeft | Qt::AlignVCenter, key.shifted);
  painter.setPen(source.alphaInk);
  painter.drawText(legends, Qt::AlignRight | Qt::AlignVCenter, key.alpha);
}

QImage Draw(const TSource& source, TKeyLook look) {
  QImage image(source.width, source.height, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  QPainterPath outline;
  outline.addRoundedRect(QRectF(0.5, 0.5, source.width - 1, source.height - 1), 28, 28);
  painter.fillPath(outline, source.body);
  painter.setPen(QPen(source.panel.lighter(130), 2));
  painter.drawPath(outline);
  // The bezel around the screen, the screen area itself black until the firmware draws.
  painter.fillRect(source.screen.adjusted(-8, -8, 8, 8), source.panel);
  painter.fillRect(source.screen, Qt::black);
  painter.setPen(source.panel.lighter(170));
  painter.setFont(Face(12, true));
  painter.drawText(QRect(source.screen.x(), 12, source.screen.width() / 2, 20), Qt::AlignLeft | Qt::AlignVCenter,
                   source.names.isEmpty() ? QString() : source.names.first().second);
  for (const TSourceKey& key : source.keys) DrawKey(painter, source, key, look);
  return image;
}

void WriteSkin(const TSource& source, const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) Fail("cannot write " + path);
  QXmlStreamWriter xml(&file);
  xml.setAutoFormatting(true);
  xml.writeStartDocument();
  xml.writeComment(" Generated by gen_skin from resources/skins; edit the source, not this file. ");
  xml.writeStartElement("skin");
  for (const auto& name : source.names) {
    xml.writeEmptyElement("trans");
    xml.writeAttribute("lang", name.first);
    xml.writeAttribute("id", name.second);
  }
  auto picture = [&](const char* element, const QString& file) {
    xml.writeEmptyElement(element);
    xml.writeAttribute("file", file);
    xml.writeAttribute("width", QString::number(source.width));
    xml.writeAttribute("height", QString::number(source.height));
  };
  picture("picture", source.picture + ".png");
  picture("picture_pressed", source.picture + "_pressed.png");
  picture("picture_hover", source.picture + "_hover.png");
  xml.writeEmptyElement("screen");
  xml.writeAttribute("x", QString::number(source.screen.x()));
  xml.writeAttribute("y", QString::number(source.screen.y()));
  xml.writeAttribute("width", QString::number(source.screen.width()));
  xml.writeAttribute("height", QString::number(source.screen.height()));
  xml.writeEmptyElement("matrix");
  xml.writeAttribute("width", "320");
  xml.writeAttribute("height", "240");
  if (source.leds.size() == 7) {
    static const char* const kLedNames[] = {"r", "rx", "ry", "gx", "gy", "bx", "by"};
    xml.writeEmptyElement("leds");
    for (int i = 0; i < 7; ++i) xml.writeAttribute(kLedNames[i], QString::number(source.leds[i]));
  }
  xml.writeStartElement("keys");
  for (const TSourceKey& key : source.keys) {
    xml.writeStartElement("key");
    xml.writeAttribute("code", QString::number(key.code));
    xml.writeAttribute("x", QString::number(key.region.left()));
    xml.writeAttribute("y", QString::number(key.region.top()));
    xml.writeAttribute("x2", QString::number(key.region.right()));
    xml.writeAttribute("y2", QString::number(key.region.bottom()));
    // A key that has no text form of its own (Control alone) is written as its hexadecimal code.
    for (const QString& sequence : key.main) {
      xml.writeEmptyElement("main");
      if (sequence.startsWith(QLatin1String("0x")))
        xml.writeAttribute("codeHex", sequence.mid(2));
      else
        xml.writeAttribute("code", sequence);
    }
    for (const QString& sequence : key.shift) {
      xml.writeEmptyElement("shift");
      xml.writeAttribute("code", sequence);
    }
    xml.writeEndElement();
  }
  xml.writeEndElement();
  xml.writeEndElement();
  xml.writeEndDocument();
  if (!file.flush() || xml.hasError()) Fail("cannot write " + path);
}

void Save(const QImage& image, const QString& path) {
  if (!image.save(path, "PNG")) Fail("cannot write " + path);
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc != 4) Fail("usage: gen_skin <source.txt> <skins folder> <images folder>");
  const TSource source = ReadSource(QString::fromLocal8Bit(argv[1]));
  const QString skins = QString::fromLocal8Bit(argv[2]);
  const QString images = QString::fromLocal8Bit(argv[3]);
  if (!QDir().mkpath(skins) || !QDir().mkpath(images)) Fail("cannot create the output folders");
  Save(Draw(source, kPlain), images + '/' + source.picture + ".png");
  Save(Draw(source, kPressed), images + '/' + source.picture + "_pressed.png");
  Save(Draw(source, kHover), images + '/' + source.picture + "_hover.png");
  WriteSkin(source, skins + '/' + source.file);
  // The program's icon: the body drawn small, on a square.
  QImage icon(128, 128, QImage::Format_ARGB32_Premultiplied);
  icon.fill(Qt::transparent);
  {
    const QImage body = Draw(source, kPlain).scaled(128, 128, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter painter(&icon);
    painter.drawImage((128 - body.width()) / 2, (128 - body.height()) / 2, body);
  }
  Save(icon, images + '/' + source.picture + "_icon.png");
  return 0;
}

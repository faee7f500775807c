#include "shell/update_files.h"

#include <QIODevice>
#include <QXmlStreamReader>

#include "shell/update_names.h"

namespace {

// The greatest entry of a list by name; an empty one when the list is.
TUpdateFile Greatest(const QList<TUpdateFile>& files) {
  TUpdateFile best;
  for (const TUpdateFile& file : files)
    if (UpdateNameCompare(best.name, file.name) < 0) best = file;
  return best;
}

// Whether a text holds a "%n" placeholder that QString::arg fills.
bool HasPlaceholder(const QString& text) {
  for (int i = 0; i + 1 < text.size(); ++i)
    if (text[i] == QLatin1Char('%') && text[i + 1] >= QLatin1Char('0') && text[i + 1] <= QLatin1Char('9')) return true;
  return false;
}

QString WithPort(const TUpdateConfig& config) {
  QString address = config.protocol + QStringLiteral("://") + config.host;
  if (config.port != 80) address += QLatin1Char(':') + QString::number(config.port);
  return address + config.folder;
}

// The elements of config.xml, each storing its text.
struct TConfigRow {
  const char* name;
  void (*store)(TUpdateConfig& config, const QString& text);
};
const TConfigRow ConfigRows[] = {
    {"protocol", [](TUpdateConfig& c, const QString& text) { c.protocol = text; }},
    {"host", [](TUpdateConfig& c, const QString& text) { c.host = text; }},
    {"port",
     [](TUpdateConfig& c, const QString& text) {
       if (!text.isEmpty()) c.port = text.toInt(nullptr, 10);
     }},
    {"folder", [](TUpdateConfig& c, const QString& text) { c.folder = text; }},
    {"file", [](TUpdateConfig& c, const QString& text) { c.file = text; }},
};

// Reading update.xml: the model, the reader, and where "f" entries outside "doc" go (the
// installer or companion item of the last host system, once one is named after it).
struct TCatalogueReader {
  CUpdateData& data;
  QXmlStreamReader& reader;
  QList<TUpdateFile>* target = nullptr;
};

void Take(const QXmlStreamAttributes& attributes, const char* name, QString& field) {
  const QLatin1String key(name);
  if (attributes.hasAttribute(key)) field = attributes.value(key).toString();
}

// An "f" element at the reader: its digest attribute and its text. A child element stops the
// reader with an error, and the entry is dropped (its name is not whole).
TUpdateFile ReadFileEntry(QXmlStreamReader& reader) {
  TUpdateFile file;
  Take(reader.attributes(), "sha256", file.sha256);
  file.name = reader.readElementText();
  if (reader.hasError()) file.name.clear();
  return file;
}

void ReadSite(TCatalogueReader& r) {
  r.data.sites.append(CUpdateItem());
  Take(r.reader.attributes(), "type", r.data.sites.last().type);
  Take(r.reader.attributes(), "root", r.data.sites.last().root);
}

void ReadHost(TCatalogueReader& r) {
  r.data.hosts.append(CUpdateOsInfo());
  Take(r.reader.attributes(), "name", r.data.hosts.last().name);
  // The host list may have moved.
  r.target = nullptr;
}

// An installer or companion before the first host system has nowhere to go: it is ignored, and
// so are the entries after it.
void ReadHostItem(TCatalogueReader& r, CUpdateItem CUpdateOsInfo::*member) {
  if (r.data.hosts.isEmpty()) {
    r.target = nullptr;
    return;
  }
  CUpdateItem& item = r.data.hosts.last().*member;
  Take(r.reader.attributes(), "name", item.name);
  Take(r.reader.attributes(), "root", item.root);
  r.target = &item.files;
}

void ReadInstaller(TCatalogueReader& r) { ReadHostItem(r, &CUpdateOsInfo::installer); }
void ReadCompanion(TCatalogueReader& r) { ReadHostItem(r, &CUpdateOsInfo::companion); }

void ReadEntry(TCatalogueReader& r) {
  const TUpdateFile file = ReadFileEntry(r.reader);
  if (r.target != nullptr && !file.name.isEmpty()) r.target->append(file);
}

const char* const FamilyTypes[] = {"qsg", "ug", "streamer", "emu", "tethra"};
static_assert(sizeof FamilyTypes / sizeof *FamilyTypes == CUpdateData::kFamilyCount);

// One language group: the element's name is the language, its "f" children are the files; other
// children are passed over.
CDocLangInfo ReadLanguageGroup(QXmlStreamReader& reader) {
  CDocLangInfo group;
  group.language = reader.name().toString();
  while (reader.readNextStartElement()) {
    if (reader.name() != QLatin1String("f")) {
      reader.skipCurrentElement();
      continue;
    }
    const TUpdateFile file = ReadFileEntry(reader);
    if (!file.name.isEmpty()) group.files.append(file);
  }
  return group;
}

// A document family: its child elements other than "f" and "doc" are its language groups. A
// "doc" of no known type is passed over whole.
void ReadDocument(TCatalogueReader& r) {
  const QXmlStreamAttributes attributes = r.reader.attributes();
  const QStringRef type = attributes.value(QLatin1String("type"));
  CDocLangList* family = nullptr;
  for (int n = 0; n < CUpdateData::kFamilyCount && attributes.hasAttribute(QLatin1String("type")); ++n)
    if (type == QLatin1String(FamilyTypes[n])) family = &r.data.families[n];
  if (family == nullptr) {
    r.reader.skipCurrentElement();
    return;
  }
  while (r.reader.readNextStartElement()) {
    const QStringRef name = r.reader.name();
    if (name == QLatin1String("f") || name == QLatin1String("doc")) {
      r.reader.skipCurrentElement();
      continue;
    }
    const CDocLangInfo group = ReadLanguageGroup(r.reader);
    if (!group.files.isEmpty()) family->groups.append(group);
  }
  Take(attributes, "root", family->root);
  Take(attributes, "name", family->name);
}

struct TElementRow {
  const char* name;
  void (*read)(TCatalogueReader& r);
};
const TElementRow ElementRows[] = {
    {"site", ReadSite},        {"os", ReadHost}, {"app", ReadInstaller},
    {"tethra", ReadCompanion}, {"f", ReadEntry}, {"doc", ReadDocument},
};

}  // namespace

QString TUpdateConfig::catalogueAddress() const { return WithPort(*this) + QLatin1Char('/') + file; }

QString TUpdateConfig::folderAddress() const { return WithPort(*this); }

QString ReadUpdateConfig(QIODevice& device, TUpdateConfig& config) {
  QXmlStreamReader reader(&device);
  while (!reader.atEnd()) {
    if (reader.readNext() != QXmlStreamReader::StartElement) continue;
    for (const TConfigRow& row : ConfigRows)
      if (reader.name() == QLatin1String(row.name)) {
        const QString text = reader.readElementText();
        if (!reader.hasError()) row.store(config, text);
        break;
      }
  }
  return reader.hasError() ? reader.errorString() : QString();
}

TUpdateFile CUpdateItem::latestFile() const { return Greatest(files); }

TUpdateFile CUpdateOsInfo::getLatestAppName() const {
  TUpdateFile latest = installer.latestFile();
  latest.name = HasPlaceholder(installer.name) ? installer.name.arg(latest.name) : installer.name;
  return latest;
}

TUpdateFile CDocLangInfo::getLatestDocName() const { return Greatest(files); }

TUpdateFile CDocLangList::getLatestDoc(const QString& language) const {
  TUpdateFile best;
  for (const CDocLangInfo& group : groups) {
    if (group.language != language) continue;
    const TUpdateFile file = group.getLatestDocName();
    if (UpdateNameCompare(best.name, file.name) < 0) best = file;
  }
  QString path = name;
  path.replace(QLatin1String("%1"), language).replace(QLatin1String("%2"), best.name);
  return TUpdateFile{path, best.sha256};
}

QString CUpdateData::read(QIODevice& device) {
  QXmlStreamReader reader(&device);
  TCatalogueReader state{*this, reader};
  while (!reader.atEnd() && !reader.hasError()) {
    if (reader.readNext() != QXmlStreamReader::StartElement) continue;
    for (const TElementRow& row : ElementRows)
      if (reader.name() == QLatin1String(row.name)) {
        row.read(state);
        break;
      }
  }
  return reader.hasError() ? reader.errorString() : QString();
}

const CUpdateOsInfo& CUpdateData::getHostOs() const {
  static const CUpdateOsInfo none;
  for (const CUpdateOsInfo& host : hosts)
    if (host.name == QLatin1String(kHostSystem)) return host;
  return none;
}

// The update check's two files. "config.xml", beside the program's resources, says where the
// catalogue lies; "update.xml", fetched from there, names the newest installer of each host
// system and the newest documents of each family per language, with the SHA-256 digest of each
// file. Both are read token by token; elements count by name wherever they stand, except inside
// "doc", whose language groups are read by their nesting (so layout and whitespace do not matter).
#pragma once

#include <QList>
#include <QString>

class QIODevice;

// Where the catalogue lies. With no host the check makes no request at all.
struct TUpdateConfig {
  QString protocol = QStringLiteral("https");
  QString host;
  int port = 80;
  QString folder = QStringLiteral("/pub/calculators/Kelda");
  QString file = QStringLiteral("update.xml");

  // protocol "://" host, ":" port unless it is 80, folder "/" file.
  QString catalogueAddress() const;
  // The catalogue's folder: protocol "://" host, ":" port unless it is 80, folder.
  QString folderAddress() const;
};

// Reads "protocol", "host", "port", "folder" and "file" elements over config; an empty "port"
// keeps the port, one that is no decimal number gives 0. Returns the XML error, empty when the
// file read to its end; the values read before an error stay.
QString ReadUpdateConfig(QIODevice& device, TUpdateConfig& config);

// One file entry of the catalogue: its text and the SHA-256 digest given with it (hex; empty
// when the catalogue gives none).
struct TUpdateFile {
  QString name;
  QString sha256;
};

// A site, or a host system's installer or companion program with its file entries.
struct CUpdateItem {
  QList<TUpdateFile> files;
  QString type;
  QString name;  // installer and companion: a pattern whose lowest "%n" takes the newest entry
  QString root;

  // The greatest entry by name (dates and versions in it as numbers); empty when none.
  TUpdateFile latestFile() const;
};

struct CUpdateOsInfo {
  QString name;
  CUpdateItem installer;
  CUpdateItem companion;  // read and kept; nothing is offered from it

  // The installer's name with its lowest-numbered placeholder ("%1") replaced by the newest
  // entry, and that entry's digest; a name without a placeholder unchanged, empty when none.
  TUpdateFile getLatestAppName() const;
};

// One language group of a document family.
struct CDocLangInfo {
  QList<TUpdateFile> files;
  QString language;  // an interface language abbreviation such as "EN" or "FRA"

  TUpdateFile getLatestDocName() const;
};

// One document family: its groups in file order (none without files), the path pattern ("%1" the
// language, "%2" the file name) and the family's folder.
struct CDocLangList {
  QList<CDocLangInfo> groups;
  QString name;
  QString root;

  // The path of the newest file of every group in the language (the pattern with "%1" and then
  // "%2" replaced), with its digest; a language without a group gives the pattern with an empty
  // file name, a family never described an empty path.
  TUpdateFile getLatestDoc(const QString& language) const;
};

// The catalogue.
class CUpdateData {
 public:
  // The document families, in the order of their "doc" types "qsg", "ug", "streamer", "emu",
  // "tethra".
  enum TFamily { QuickStartGuide, UserGuide, DataStreamer, EmulatorHelp, Companion, kFamilyCount };
  // The host-system entry this program's installers are listed under.
  static constexpr const char* kHostSystem = "linux";

  // Reads a catalogue into the model. Returns the XML error, empty when the document read to its
  // end; what was read before an error stays.
  QString read(QIODevice& device);

  // The first host-system entry named kHostSystem, else an empty one.
  const CUpdateOsInfo& getHostOs() const;
  // The last site (the one every download address is built from), or null when there is none.
  const CUpdateItem* currentSite() const { return sites.isEmpty() ? nullptr : &sites.last(); }

  bool loaded = false;
  QList<CUpdateItem> sites;
  QList<CUpdateOsInfo> hosts;
  CDocLangList families[kFamilyCount];
};

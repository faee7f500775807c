// The update check's readers: the same bytes read as config.xml and as the catalogue update.xml,
// whose queries then run as the check runs them (newest installer, newest document of every
// family in every group's language and in one no group has).
#include <QBuffer>
#include <QByteArray>

#include "shell/update_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  TUpdateConfig config;
  (void)ReadUpdateConfig(buffer, config);
  (void)config.catalogueAddress();
  buffer.seek(0);
  CUpdateData catalogue;
  (void)catalogue.read(buffer);
  (void)catalogue.getHostOs().getLatestAppName();
  for (const CUpdateOsInfo& host : catalogue.hosts) (void)host.companion.latestFile();
  for (const CDocLangList& family : catalogue.families) {
    (void)family.getLatestDoc(QStringLiteral("EN"));
    for (const CDocLangInfo& group : family.groups) (void)family.getLatestDoc(group.language);
  }
  return 0;
}

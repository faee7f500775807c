#include "shell/link_keys.h"

#include <QByteArray>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdint>

#include "runtime/shell_workfolder.h"

namespace {

const QChar kSeparator = QLatin1Char(' ');

// Every running instance is a calculator of its own: the first keeps the plain names, a further
// instance n adds "_n", so that two instances of one user have two keys and can pair with each
// other (a calculator refuses a peer that shows its own key).
QString InstanceKey(const char* name) {
  const int64_t instance = ShellWorkFolder().instanceNumber;
  const QString key = QString::fromLatin1(name);
  return instance > 0 ? key + QStringLiteral("_%1").arg(instance) : key;
}

bool KeyFromHex(const QString& text, TLinkKey& key) {
  const QByteArray bytes = QByteArray::fromHex(text.toLatin1());
  if (bytes.size() != int(key.size())) return false;
  std::copy(bytes.begin(), bytes.end(), key.begin());
  return true;
}

QString KeyToHex(const TLinkKey& key) {
  return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(key.data()), int(key.size())).toHex());
}

}  // namespace

bool CLinkKeyStore::LoadIdentity(TLinkKey& secret) {
  QSettings store;
  return KeyFromHex(store.value(InstanceKey("LinkIdentityKey")).toString(), secret);
}

void CLinkKeyStore::SaveIdentity(const TLinkKey& secret) {
  QSettings store;
  store.setValue(InstanceKey("LinkIdentityKey"), KeyToHex(secret));
  store.sync();
}

std::vector<TPairedPeer> CLinkKeyStore::LoadPaired() {
  QSettings store;
  std::vector<TPairedPeer> paired;
  // Each entry: the key's hexadecimal digits, a space, the name; a damaged entry is left out.
  for (const QString& entry : store.value(InstanceKey("LinkPairedPeers")).toStringList()) {
    TPairedPeer peer;
    const int space = entry.indexOf(kSeparator);
    if (!KeyFromHex(space < 0 ? entry : entry.left(space), peer.key)) continue;
    if (space >= 0) peer.name = entry.mid(space + 1).toStdWString();
    paired.push_back(peer);
  }
  return paired;
}

void CLinkKeyStore::SavePaired(const std::vector<TPairedPeer>& paired) {
  QStringList entries;
  for (const TPairedPeer& peer : paired)
    entries.append(KeyToHex(peer.key) + kSeparator + QString::fromStdWString(peer.name));
  QSettings store;
  store.setValue(InstanceKey("LinkPairedPeers"), entries);
  store.sync();
}

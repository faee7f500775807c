/*
 * Computes an HMAC over the caller's bytes with a key that is loaded or created once per process
 * and then shared by later calls. Preparing merely triggers that load early.
 */
#include "runtime/platform_seal.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <QByteArray>
#include <QSettings>
#include <cstring>
#include <mutex>

namespace {

const QString kKey = QStringLiteral("StateSealKey");
constexpr int kKeyBytes = 32;

// A key of the right length read from the store, or a new random one written there.
QByteArray MakeKey() {
  QSettings store;
  const QByteArray kept = QByteArray::fromHex(store.value(kKey).toByteArray());
  // An entry that does not decode to 32 bytes, a missing one included, is replaced by a new key.
  if (kept.size() == kKeyBytes) return kept;
  QByteArray key(kKeyBytes, '\0');
  if (RAND_bytes(reinterpret_cast<unsigned char *>(key.data()), kKeyBytes) != 1) return {};
  store.setValue(kKey, QString::fromLatin1(key.toHex()));
  store.sync();
  return key;
}

const QByteArray &Key() {
  static std::once_flag once;
  static QByteArray key;
  // Concurrent first callers wait here for one key. An empty result is kept too, so a failed
  // creation is not retried in this run.
  std::call_once(once, [] { key = MakeKey(); });
  return key;
}

}  // namespace

uint64_t PlatformStateSeal(const unsigned char *bytes, long size) {
  const QByteArray &key = Key();
  unsigned char mac[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  static const unsigned char kNothing = 0;
  if (key.isEmpty() ||
      HMAC(EVP_sha256(), key.constData(), key.size(), size > 0 ? bytes : &kNothing, size_t(size > 0 ? size : 0), mac,
           &length) == nullptr ||
      length < 8)
    return 0;
  uint64_t seal;
  std::memcpy(&seal, mac, 8);
  // 0 is reserved for failure, so a hash that comes out as 0 becomes 2.
  return seal == 0 ? 2 : seal;
}

void PlatformStateSealPrepare() { Key(); }

/*
 * Decides which addresses may be requested and carries one download from its first bytes to its
 * final path. Bytes go through write, which feeds file and digest together; verified then judges
 * them, and keepAs moves the file. One failure flag is shared by these steps and is not reset.
 */
#include "shell/update_transfer.h"

#include <QFile>
#include <QHostAddress>
#include <QTemporaryFile>
#include <QUrl>
#include <cstdio>

bool UpdateUrlAllowed(const QUrl& url) {
  if (!url.isValid() || url.host().isEmpty()) return false;
  if (url.scheme() == QLatin1String("https")) return true;
  if (url.scheme() != QLatin1String("http")) return false;
  return url.host() == QLatin1String("localhost") || QHostAddress(url.host()).isLoopback();
}

bool UpdateRedirectAllowed(const QUrl& from, const QUrl& to) {
  if (from.scheme() == QLatin1String("https") && to.scheme() != QLatin1String("https")) return false;
  return UpdateUrlAllowed(to);
}

CUpdateTransfer::CUpdateTransfer(const QString& tempFolder, const QString& name, const QString& sha256)
    : folder(tempFolder), fileName(name), expected(sha256.trimmed().toLower().toLatin1()) {}

CUpdateTransfer::~CUpdateTransfer() = default;

QTemporaryFile* CUpdateTransfer::file() {
  // After a failed open, later calls give null without trying again.
  if (!temp && !failed) {
    temp = std::make_unique<QTemporaryFile>(folder + QStringLiteral("/ZQ_XXXXXX"));
    if (!temp->open()) {
      temp.reset();
      failed = true;
    }
  }
  return temp.get();
}

bool CUpdateTransfer::write(const QByteArray& bytes) {
  QTemporaryFile* target = file();
  if (target == nullptr || target->write(bytes) != bytes.size()) failed = true;
  if (!failed) hash.addData(bytes);
  return !failed;
}

QIODevice* CUpdateTransfer::readBack() {
  QTemporaryFile* target = file();
  if (target == nullptr || !target->flush() || !target->seek(0)) return nullptr;
  return target;
}

bool CUpdateTransfer::verified() {
  // An empty digest never matches. The digest was lower-cased on construction because toHex gives
  // lower case.
  return !failed && file() != nullptr && !expected.isEmpty() && hash.result().toHex() == expected;
}

bool CUpdateTransfer::keepAs(const QString& path) {
  QTemporaryFile* target = file();
  // Flushing first means a late write error still leaves the file at path untouched.
  if (failed || target == nullptr || !target->flush()) return false;
  // rename replaces the destination at once: there is never a moment without a document.
  if (std::rename(QFile::encodeName(target->fileName()).constData(), QFile::encodeName(path).constData()) != 0)
    return false;
  target->setAutoRemove(false);
  return true;
}

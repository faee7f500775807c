// One file of the update check on its way: which addresses may be asked for, and the file's bytes
// written to a temporary file in the work folder's Temp folder as they arrive, with their SHA-256
// digest kept up to date on the way, so that nothing needs to fit in memory and a file is checked
// before it is kept.
#pragma once

#include <QCryptographicHash>
#include <QString>
#include <memory>

class QIODevice;
class QTemporaryFile;
class QUrl;

// Whether the update check may ask for url: https to any named host; http only to the loopback
// host (a server on this machine).
bool UpdateUrlAllowed(const QUrl& url);
// Whether a request for from may follow a redirection to to: to is allowed, and https never
// turns into http.
bool UpdateRedirectAllowed(const QUrl& from, const QUrl& to);

class CUpdateTransfer {
 public:
  // A file to fetch under name (a plain file name), expected to have the SHA-256 digest sha256
  // (hex); its temporary file goes in tempFolder.
  CUpdateTransfer(const QString& tempFolder, const QString& name, const QString& sha256);
  ~CUpdateTransfer();

  const QString& name() const { return fileName; }
  // Appends bytes to the temporary file (created on the first call); false once it could not.
  bool write(const QByteArray& bytes);
  // The temporary file, flushed and at its start; null when it could not be made.
  QIODevice* readBack();
  // Whether a digest was given and the bytes written match it.
  bool verified();
  // Moves the temporary file to path, replacing a file there in one step (a file already there
  // stays when the move fails). False when it could not.
  bool keepAs(const QString& path);

 private:
  QTemporaryFile* file();

  QString folder;
  QString fileName;
  QByteArray expected;
  std::unique_ptr<QTemporaryFile> temp;
  QCryptographicHash hash{QCryptographicHash::Sha256};
  bool failed = false;
};

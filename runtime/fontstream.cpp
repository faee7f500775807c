/*
 * Finds font files by name in the registered folders and serves them to FreeType through C file
 * handles. Folders have to be registered first, as a lookup without them returns null. Both
 * callbacks expect the open file in the stream's descriptor pointer.
 */
#include "runtime/fontstream.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <climits>
#include <cstdlib>

namespace {

const QString kPrefix = QStringLiteral("fonts");

}  // namespace

bool FontSetSearchPaths(char const* const* folders, long count) {
  if (count < 0 || (count > 0 && !folders)) return false;
  // Names are collected before anything is registered, so a null in the middle leaves the earlier
  // folders in force.
  QStringList paths;
  for (long i = 0; i < count; ++i) {
    if (!folders[i]) return false;
    paths << QFile::decodeName(folders[i]);
  }
  QDir::setSearchPaths(kPrefix, paths);
  return true;
}

std::FILE* FontFilePointer(char const* name, unsigned long& size) {
  if (!name || !*name || QDir::searchPaths(kPrefix).isEmpty()) return nullptr;
  QFileInfo found(kPrefix + QLatin1Char(':') + QString::fromUtf8(name));
  if (!found.isFile()) return nullptr;
  std::FILE* file = std::fopen(QFile::encodeName(found.absoluteFilePath()).constData(), "rbe");
  if (!file) return nullptr;
  long end = -1;
  if (std::fseek(file, 0, SEEK_END) == 0) end = std::ftell(file);
  // The position must return to the start, since measuring the size left it at the end.
  if (end < 0 || std::fseek(file, 0, SEEK_SET) != 0) {
    std::fclose(file);
    return nullptr;
  }
  size = static_cast<unsigned long>(end);
  return file;
}

unsigned long FontReadFunc(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count) {
  std::FILE* file = stream ? static_cast<std::FILE*>(stream->descriptor.pointer) : nullptr;
  // fseek takes a signed long, so larger offsets are refused before the cast could make them
  // negative.
  bool moved = file && offset <= static_cast<unsigned long>(LONG_MAX) &&
               std::fseek(file, static_cast<long>(offset), SEEK_SET) == 0;
  if (count == 0) return moved ? 0 : 1;
  if (!moved || !buffer) return 0;
  return std::fread(buffer, 1, count, file);
}

void FontCloseFunc(FT_Stream stream) {
  if (!stream) return;
  if (stream->descriptor.pointer) std::fclose(static_cast<std::FILE*>(stream->descriptor.pointer));
  stream->descriptor.pointer = nullptr;
  // This block may contain the stream record itself, so it is freed last and the stream must not
  // be touched afterwards.
  std::free(stream->pathname.pointer);
}

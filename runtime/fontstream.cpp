#include "runtime/fontstream.h"

#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

char** searchFolders = nullptr;
long searchCount = 0;

void FreeFolders() {
  for (long i = 0; i < searchCount; ++i) std::free(searchFolders[i]);
  std::free(searchFolders);
  searchFolders = nullptr;
  searchCount = 0;
}

// folder + "/" + name in a new malloc'ed string, or null.
char* JoinPath(char const* folder, char const* name) {
  std::size_t a = std::strlen(folder), b = std::strlen(name);
  char* path = static_cast<char*>(std::malloc(a + b + 2));
  if (!path) return nullptr;
  std::memcpy(path, folder, a);
  path[a] = '/';
  std::memcpy(path + a + 1, name, b + 1);
  return path;
}

}  // namespace

bool FontSetSearchPaths(char const* const* folders, long count) {
  FreeFolders();
  if (count <= 0 || !folders) return true;
  searchFolders = static_cast<char**>(std::calloc(static_cast<std::size_t>(count), sizeof(char*)));
  if (!searchFolders) return false;
  for (long i = 0; i < count; ++i) {
    char const* folder = folders[i] ? folders[i] : "";
    std::size_t n = std::strlen(folder) + 1;
    searchFolders[i] = static_cast<char*>(std::malloc(n));
    searchCount = i + 1;
    if (!searchFolders[i]) {
      FreeFolders();
      return false;
    }
    std::memcpy(searchFolders[i], folder, n);
  }
  return true;
}

std::FILE* FontFilePointer(char const* name, unsigned long& size) {
  if (!name || !*name) return nullptr;
  for (long i = 0; i < searchCount; ++i) {
    char* path = JoinPath(searchFolders[i], name);
    if (!path) return nullptr;
    std::FILE* file = std::fopen(path, "rb");
    std::free(path);
    if (!file) continue;
    long end = -1;
    if (std::fseek(file, 0, SEEK_END) == 0) end = std::ftell(file);
    if (end < 0 || std::fseek(file, 0, SEEK_SET) != 0) {
      std::fclose(file);
      continue;
    }
    size = static_cast<unsigned long>(end);
    return file;
  }
  return nullptr;
}

unsigned long FontReadFunc(FT_Stream stream, unsigned long offset, unsigned char* buffer,
                           unsigned long count) {
  std::FILE* file = static_cast<std::FILE*>(stream->descriptor.pointer);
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
  std::free(stream->pathname.pointer);
}

// The authoring side of gen_resources, on a resource file already built:
//
//   gen_resources --plain-text <file> <copy> [selected]
//       writes the plain-text copy of the file's help texts: for each help item in id order its
//       short title, "\n========\n", its title, "\n========\n", its text and "\n########\n", as
//       32-bit little-endian characters; with "selected" only the items not marked as left out.
//   gen_resources --load-plain-text <file> <copy> <output> [selected]
//       reads such a copy (of the same items) back: the items marked to take texts take its short
//       title, title and text; then writes the file with them to <output>.
//   gen_resources --export <file> <export>
//       writes the text export of every help item, in UTF-8.
//
// A copy that does not fit the file's items is refused with the reason; nothing is written then.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "runtime/filestore_file.h"
#include "runtime/resfile_author.h"
#include "tools/gen_resources.h"

namespace {

std::wstring Wide(const std::string &text) { return std::wstring(text.begin(), text.end()); }
std::string PathBytes(const wchar_t *text) {
  std::string out;
  for (const wchar_t *p = text; *p; ++p) out += char(*p);
  return out;
}

bool ReadAll(const std::string &path, std::vector<unsigned char> &bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

// Reads a byte range of a file named by its host path.
long PathReader(const wchar_t *name, unsigned char *&buffer, long from, long to) {
  buffer = nullptr;
  std::vector<unsigned char> bytes;
  if (!ReadAll(PathBytes(name), bytes)) return -1;
  const long end = to < long(bytes.size()) ? to : long(bytes.size());
  if (from < 0 || from >= end) return 0;
  buffer = static_cast<unsigned char *>(malloc(size_t(end - from)));
  if (buffer == nullptr) return -1;
  memcpy(buffer, bytes.data() + from, size_t(end - from));
  return end - from;
}

bool WriteAll(const std::string &path, const unsigned char *bytes, long size) {
  FILE *handle = nullptr;
  if (!OpenFile(Wide(path).c_str(), &handle, true, true)) return false;
  const bool ok = size == 0 || Fwrite(handle, bytes, size) == size;
  Fclose(handle);
  if (!ok) std::remove(path.c_str());
  return ok;
}

void PrintReport(const wchar_t *text) { std::fprintf(stderr, "%s\n", Narrow(text).c_str()); }

std::unique_ptr<CResourceFile> Load(const std::string &path) {
  std::unique_ptr<CResourceFile> file(CResourceFile::GetResourceFile(Wide(path).c_str(), PathReader));
  if (file == nullptr || !file->FullLoad()) {
    std::fprintf(stderr, "gen_resources: %s is no resource file that can be read\n", path.c_str());
    return nullptr;
  }
  return file;
}

int SavePlainText(const std::string &path, const std::string &copy, bool selected) {
  auto file = Load(path);
  if (file == nullptr) return 1;
  CZQListBinaryBlob out;
  if (!BuildPlainText(*file, nullptr, selected, nullptr, out) || !WriteAll(copy, out.Bytes(), out.Size())) {
    std::fprintf(stderr, "gen_resources: %s could not be written\n", copy.c_str());
    return 1;
  }
  return 0;
}

int LoadPlainText(const std::string &path, const std::string &copy, const std::string &output, bool selected) {
  auto file = Load(path);
  if (file == nullptr) return 1;
  std::vector<unsigned char> bytes;
  if (!ReadAll(copy, bytes)) {
    std::fprintf(stderr, "gen_resources: %s cannot be read\n", copy.c_str());
    return 1;
  }
  if (!ReadPlainText(*file, nullptr, selected, bytes.data(), long(bytes.size()), PrintReport)) return 1;
  // The runtime form keeps no tree, so every item it holds is written again: each is made a child
  // of item 1, children that this form does not write.
  if (!file->IsAuthoringForm() && file->itemCount > 1 && file->items[1] != nullptr) {
    for (long id = 2; id < file->itemCount; ++id)
      if (file->items[id] != nullptr && !file->items[1]->AddChild(L"", file->items[id])) return 1;
  }
  TResourceImage image;
  const bool withExtras = (file->Header().bytes[kHdrFlags] & 1) != 0;
  if (!BuildResourceImage(*file, file.get(), PrintReport, withExtras, TResourceCoding::Huffman, image)) return 1;
  FILE *handle = nullptr;
  bool ok = OpenFile(Wide(output).c_str(), &handle, true, true) && WriteResourceImage(handle, image);
  Fclose(handle);
  if (!ok) {
    std::remove(output.c_str());
    std::fprintf(stderr, "gen_resources: %s could not be written\n", output.c_str());
    return 1;
  }
  return 0;
}

int Export(const std::string &path, const std::string &exported) {
  auto file = Load(path);
  if (file == nullptr) return 1;
  CWideText out;
  for (long id = 0; id < file->itemCount; ++id)
    if (file->items[id] != nullptr) file->items[id]->CompleteExport(out, Wide(path).c_str());
  const std::string text = Narrow(out.Chars());
  if (!out.Ok() || !WriteAll(exported, reinterpret_cast<const unsigned char *>(text.data()), long(text.size()))) {
    std::fprintf(stderr, "gen_resources: %s could not be written\n", exported.c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int RunAuthoring(int argc, char **argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  const bool selected = std::string(argv[argc - 1]) == "selected";
  const int args = argc - (selected ? 1 : 0);
  if (mode == "--plain-text" && args == 4) return SavePlainText(argv[2], argv[3], selected);
  if (mode == "--load-plain-text" && args == 5) return LoadPlainText(argv[2], argv[3], argv[4], selected);
  if (mode == "--export" && argc == 4) return Export(argv[2], argv[3]);
  if (mode.rfind("--", 0) == 0) {
    std::fprintf(stderr,
                 "usage: gen_resources --plain-text <file> <copy> [selected]\n"
                 "       gen_resources --load-plain-text <file> <copy> <output> [selected]\n"
                 "       gen_resources --export <file> <export>\n");
    return 2;
  }
  return -1;
}

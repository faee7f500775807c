// The replay driver of the ordinary sanitized build: runs a fuzz target's entry once on each input
// of a folder.
//
// The regression inputs are readable files: *.txt are given as their bytes, *.hex as the bytes
// their hexadecimal digits spell (blanks, line ends and "#" comments to the end of the line are
// ignored). Inputs that the pending list names are skipped: their fault is known and its fix not
// merged yet.
//
// With --seeds the folder is a generated seed corpus, replayed as libFuzzer's driver reads a
// corpus before it mutates: the empty input first, then every file's bytes cut to the length the
// fuzz runs allow (a target without seeds gets only the empty input).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/support/pending_faults.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path &path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The bytes of a .hex file; false when it holds anything but pairs of hex digits and comments.
bool DecodeHex(const std::string &text, std::vector<uint8_t> &out) {
  int high = -1;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '#') {
      while (i < text.size() && text[i] != '\n') ++i;
      continue;
    }
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;
    const int d = HexDigit(c);
    if (d < 0) return false;
    if (high < 0) {
      high = d;
    } else {
      out.push_back(uint8_t(high * 16 + d));
      high = -1;
    }
  }
  return high < 0;
}

// The longest input a fuzz run gives a target (fuzz/run.sh's -max_len); longer seeds are cut there.
constexpr size_t MaxInputLength = 8192;

std::vector<fs::path> Inputs(const fs::path &folder) {
  std::vector<fs::path> inputs;
  if (fs::is_directory(folder))
    for (const auto &entry : fs::directory_iterator(folder)) inputs.push_back(entry.path());
  std::sort(inputs.begin(), inputs.end());
  return inputs;
}

// Runs the entry on a copy of the bytes in a block of their exact size, never a null pointer (an
// empty input included), as libFuzzer's driver hands them over.
void RunCopy(const std::string &bytes) {
  const std::unique_ptr<uint8_t[]> copy(new uint8_t[bytes.size()]);
  std::copy(bytes.begin(), bytes.end(), copy.get());
  LLVMFuzzerTestOneInput(copy.get(), bytes.size());
}

int ReplaySeeds(const fs::path &folder) {
  // Every file below the folder, as libFuzzer reads a corpus.
  std::vector<fs::path> inputs;
  if (fs::is_directory(folder))
    for (const auto &entry : fs::recursive_directory_iterator(folder))
      if (entry.is_regular_file()) inputs.push_back(entry.path());
  std::sort(inputs.begin(), inputs.end());
  RunCopy(std::string());
  for (const fs::path &path : inputs) {
    std::string bytes = ReadFile(path);
    bytes.resize(std::min(bytes.size(), MaxInputLength));
    std::printf("replaying %s (%zu bytes)\n", path.filename().c_str(), bytes.size());
    std::fflush(stdout);
    RunCopy(bytes);
  }
  std::printf("%zu seeds replayed\n", inputs.size());
  return 0;
}

}  // namespace

// replay <folder of regression inputs>
// replay --seeds <seed folder>
int main(int argc, char **argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 2 && args[0] == "--seeds") return ReplaySeeds(args[1]);
  if (args.size() != 1) {
    std::fprintf(stderr, "usage: %s <input folder> | --seeds <seed folder>\n", argv[0]);
    return 2;
  }
  const std::vector<fs::path> inputs = Inputs(args[0]);
  int replayed = 0;
  for (const fs::path &path : inputs) {
    const std::string name = path.parent_path().filename().string() + "/" + path.filename().string();
    if (fuzz::PendingInput(name)) {
      std::printf("skipped (fix pending): %s\n", name.c_str());
      continue;
    }
    std::vector<uint8_t> bytes;
    const std::string content = ReadFile(path);
    if (path.extension() == ".hex") {
      if (!DecodeHex(content, bytes)) {
        std::fprintf(stderr, "not a hex file: %s\n", name.c_str());
        return 1;
      }
    } else if (path.extension() == ".txt") {
      bytes.assign(content.begin(), content.end());
    } else {
      continue;
    }
    std::printf("replaying %s (%zu bytes)\n", name.c_str(), bytes.size());
    std::fflush(stdout);
    LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    ++replayed;
  }
  std::printf("%d inputs replayed\n", replayed);
  return 0;
}

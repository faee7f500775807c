// The font streams: finding font files in the "fonts" folders and reading them for FreeType.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "runtime/fontstream.h"
#include "tests/support/build_paths.h"

namespace {

namespace fs = std::filesystem;

// Gives the tests two folders: face.ttf lies only in the second and both.ttf in both, with 5 bytes
// in the first and 7 in the second, so the reported size tells which folder was used.
class FontStream : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of one another's folders.
    root = fs::temp_directory_path() / ("zq_font_stream_" + std::to_string(::getpid()));
    fs::create_directories(root / "first");
    fs::create_directories(root / "second");
    Write(root / "second" / "face.ttf", "0123456789");
    Write(root / "first" / "both.ttf", "first");
    Write(root / "second" / "both.ttf", "second!");
    first = (root / "first").string();
    second = (root / "second").string();
    char const* folders[] = {first.c_str(), second.c_str()};
    ASSERT_TRUE(FontSetSearchPaths(folders, 2));
  }
  void TearDown() override {
    char const* folders[] = {buildpaths::kFontsBuildDir};
    FontSetSearchPaths(folders, 1);  // the other tests read the generated faces
    fs::remove_all(root);
  }
  // The temporary stream closes at the end of the statement, so the text is on disk before a test
  // opens the file.
  static void Write(fs::path const& path, char const* text) { std::ofstream(path) << text; }

  fs::path root;
  std::string first, second;
};

TEST_F(FontStream, FirstFolderHoldingTheFileWins) {
  // 99 matches no file length here, so a size that was not written shows up.
  unsigned long size = 99;
  std::FILE* file = FontFilePointer("face.ttf", size);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(size, 10u);
  std::fclose(file);
  file = FontFilePointer("both.ttf", size);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(size, 5u);
  std::fclose(file);
}

TEST_F(FontStream, MissingFileOpensNothingAndLeavesTheSize) {
  unsigned long size = 99;
  EXPECT_EQ(FontFilePointer("absent.ttf", size), nullptr);
  EXPECT_EQ(FontFilePointer("", size), nullptr);
  EXPECT_EQ(FontFilePointer(nullptr, size), nullptr);
  EXPECT_EQ(size, 99u);
  // An empty folder list is accepted and replaces the old one: face.ttf, found until now, is gone.
  ASSERT_TRUE(FontSetSearchPaths(nullptr, 0));
  EXPECT_EQ(FontFilePointer("face.ttf", size), nullptr);
}

TEST_F(FontStream, ReadsAtOffsetsAndClosesThroughThePathField) {
  unsigned long size = 0;
  // Allocated with calloc because FontCloseFunc releases the record itself; the test must not
  // touch it after that call.
  auto* stream = static_cast<FT_Stream>(std::calloc(1, sizeof(FT_StreamRec)));
  ASSERT_NE(stream, nullptr);
  stream->descriptor.pointer = FontFilePointer("face.ttf", size);
  ASSERT_NE(stream->descriptor.pointer, nullptr);
  stream->pathname.pointer = stream;

  unsigned char buffer[8] = {};
  // FreeType asks for a seek with a count of zero, and there a result of 0 means success.
  EXPECT_EQ(FontReadFunc(stream, 7, nullptr, 0), 0u);  // a pure move
  // The offset is absolute: after the move to 7, this read still starts at byte 3.
  EXPECT_EQ(FontReadFunc(stream, 3, buffer, 4), 4u);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 4), "3456");
  EXPECT_EQ(FontReadFunc(stream, 8, buffer, 8), 2u);  // only what the file has
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 2), "89");
  EXPECT_EQ(FontReadFunc(stream, 0, buffer, 1), 1u);
  EXPECT_EQ(buffer[0], '0');
  FontCloseFunc(stream);  // frees the record; the sanitizer reports a leak or a double free
}

}  // namespace

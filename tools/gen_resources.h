// The readable text sources of the language resource files and how the generator reads them.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "runtime/resfile_types.h"

// Error messages of one run, each with its file and line.
struct TSourceErrors {
  std::vector<std::string> messages;
  void Add(const std::string &file, int line, const std::string &message);
};

// A line that is neither blank nor a comment, decoded from UTF-8 (a line feed or CR LF ends it).
struct TSourceLine {
  int number;
  std::wstring text;
};
// The lines of a UTF-8 file (a leading byte-order mark skipped); false when it cannot be read.
bool ReadSourceLines(const std::string &path, std::vector<TSourceLine> &lines, TSourceErrors &errors);

// Splits "<key> = <text>": the key is the part before the first "=" without surrounding blanks;
// the text is the rest with one blank after the "=" removed and the escapes replaced (a
// backslash followed by n, t or another backslash). False when the line has no "=" or an empty key.
bool SplitEntry(const std::wstring &line, std::wstring &key, std::wstring &text);

// The strings of a language: id -> text.
bool ParseStrings(const std::string &path, std::map<TStringID, std::wstring> &strings, TSourceErrors &errors);

struct THelpTopic {
  int line = 0;
  bool valid = false;  // false for a topic line in error, whose fields are read but not used
  THelpID id = 0;
  std::wstring name;
  std::wstring shortTitle;
  std::wstring title;
  std::wstring text;
  std::vector<std::wstring> examples;
  std::vector<std::wstring> children;
  std::vector<std::wstring> links;  // the see-also topics
};
struct THelpSource {
  std::wstring labelOne;
  std::wstring labelMany;
  std::vector<THelpTopic> topics;
};
bool ParseHelp(const std::string &path, THelpSource &help, TSourceErrors &errors);

std::string Narrow(const std::wstring &text);

// The authoring modes on a file already built (gen_resources_author.cpp): the exit status, or -1
// when the first argument names none of them.
int RunAuthoring(int argc, char **argv);

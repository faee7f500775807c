// Reading the UTF-8 text sources line by line.
#include <cstdio>
#include <cstdlib>

#include "runtime/textconv.h"
#include "tools/gen_resources.h"

void TSourceErrors::Add(const std::string &file, int line, const std::string &message) {
  messages.push_back(file + ":" + std::to_string(line) + ": " + message);
}

std::string Narrow(const std::wstring &text) {
  char *utf8 = UnicodeToUtf8(text.c_str());
  std::string result = utf8 ? utf8 : "";
  free(utf8);
  return result;
}

bool ReadSourceLines(const std::string &path, std::vector<TSourceLine> &lines, TSourceErrors &errors) {
  FILE *file = fopen(path.c_str(), "rb");
  if (!file) {
    errors.Add(path, 0, "cannot be read");
    return false;
  }
  std::string bytes;
  char chunk[4096];
  for (size_t n; (n = fread(chunk, 1, sizeof chunk, file)) > 0;) bytes.append(chunk, n);
  fclose(file);
  if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) bytes.erase(0, 3);

  int number = 0;
  for (size_t start = 0; start < bytes.size();) {
    size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(start, end - start);
    start = end + 1;
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find('\0') != std::string::npos) {
      errors.Add(path, number, "holds a zero byte");
      continue;
    }
    std::vector<wchar_t> wide(line.size() + 1);
    long length = Utf8ToUnicode(line.c_str(), wide.data(), long(line.size()));
    if (UnicodeToUtf8(wide.data(), nullptr, length) != long(line.size())) {
      errors.Add(path, number, "is not valid UTF-8");
      continue;
    }
    std::wstring text(wide.data(), size_t(length));
    size_t first = text.find_first_not_of(L" \t");
    if (first == std::wstring::npos || text[first] == L'#') continue;
    lines.push_back({number, text});
  }
  return true;
}

bool SplitEntry(const std::wstring &line, std::wstring &key, std::wstring &text) {
  size_t equals = line.find(L'=');
  if (equals == std::wstring::npos) return false;
  size_t first = line.find_first_not_of(L" \t");
  if (first >= equals) return false;
  size_t last = line.find_last_not_of(L" \t", equals - 1);
  key = line.substr(first, last - first + 1);
  size_t from = equals + 1;
  if (from < line.size() && line[from] == L' ') ++from;
  text.clear();
  for (size_t k = from; k < line.size(); ++k) {
    wchar_t c = line[k];
    if (c == L'\\' && k + 1 < line.size()) {
      wchar_t next = line[k + 1];
      if (next == L'n' || next == L't' || next == L'\\') {
        text += next == L'n' ? L'\n' : next == L't' ? L'\t' : L'\\';
        ++k;
        continue;
      }
    }
    text += c;
  }
  return true;
}

// Reading the strings of a language: "<key> = <text>" lines.
#include <cwctype>

#include "runtime/stringnames.h"
#include "tools/gen_resources.h"

namespace {

// A decimal or 0x-prefixed hexadecimal id; false when the key is not a number or too large.
bool NumericId(const std::wstring &key, TStringID &id) {
  bool hex = key.size() > 2 && key[0] == L'0' && (key[1] == L'x' || key[1] == L'X');
  size_t start = hex ? 2 : 0;
  if (start >= key.size()) return false;
  uint64_t value = 0;
  for (size_t k = start; k < key.size(); ++k) {
    wchar_t c = key[k];
    int digit = c >= L'0' && c <= L'9'          ? c - L'0'
                : hex && c >= L'a' && c <= L'f' ? c - L'a' + 10
                : hex && c >= L'A' && c <= L'F' ? c - L'A' + 10
                                                : -1;
    if (digit < 0) return false;
    value = value * (hex ? 16 : 10) + unsigned(digit);
    if (value > 0xFFFFFFFFu) return false;
  }
  id = TStringID(value);
  return true;
}

// "Section.Key" names the id of Section_Key in the named string table.
bool NamedId(const std::wstring &key, TStringID &id) {
  size_t dot = key.find(L'.');
  if (dot == std::wstring::npos || dot == 0) return false;
  std::wstring name = key;
  name[dot] = L'_';
  return StringIdFromName(name.c_str(), &id);
}

}  // namespace

bool ParseStrings(const std::string &path, std::map<TStringID, std::wstring> &strings, TSourceErrors &errors) {
  std::vector<TSourceLine> lines;
  if (!ReadSourceLines(path, lines, errors)) return false;
  std::map<TStringID, int> lineOf;
  size_t before = errors.messages.size();
  for (const TSourceLine &line : lines) {
    std::wstring key, text;
    if (!SplitEntry(line.text, key, text)) {
      errors.Add(path, line.number, "expected \"<key> = <text>\"");
      continue;
    }
    TStringID id = 0;
    bool numeric = std::iswdigit(key[0]) != 0;
    if (numeric ? !NumericId(key, id) : !NamedId(key, id)) {
      errors.Add(path, line.number, "unknown key \"" + Narrow(key) + "\"");
      continue;
    }
    if (id == 0 || (id & 511) == 511) {
      errors.Add(path, line.number, "id " + std::to_string(id) + " cannot be stored");
      continue;
    }
    auto seen = lineOf.find(id);
    if (seen != lineOf.end()) {
      errors.Add(path, line.number,
                 "duplicate of the key on line " + std::to_string(seen->second) + " (id " + std::to_string(id) + ")");
      continue;
    }
    lineOf[id] = line.number;
    strings[id] = text;
  }
  return errors.messages.size() == before;
}

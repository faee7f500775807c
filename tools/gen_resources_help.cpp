// Reading the help topics of a language (the format is described in gen_resources.cpp).
#include <cwctype>
#include <set>

#include "tools/gen_resources.h"

namespace {

constexpr size_t kNameLimit = 31;
constexpr size_t kShortTitleLimit = 63;

bool ValidName(const std::wstring &name) {
  if (name.empty() || name.size() > kNameLimit) return false;
  for (wchar_t c : name)
    if (!(std::iswalnum(c) || c == L'_')) return false;
  return true;
}

// "@<id> <name>"
bool TopicStart(const std::wstring &line, THelpTopic &topic) {
  size_t k = line.find_first_not_of(L" \t");
  if (line[k] != L'@') return false;
  uint64_t id = 0;
  size_t digits = 0;
  for (++k; k < line.size() && line[k] >= L'0' && line[k] <= L'9'; ++k, ++digits)
    id = id * 10 + unsigned(line[k] - L'0');
  size_t nameStart = line.find_first_not_of(L" \t", k);
  if (digits == 0 || digits > 5 || id > 0xFFFF || nameStart == k || nameStart == std::wstring::npos) return false;
  size_t nameEnd = line.find_last_not_of(L" \t");
  topic.id = THelpID(id);
  topic.name = line.substr(nameStart, nameEnd - nameStart + 1);
  return ValidName(topic.name);
}

void SplitNames(const std::wstring &text, std::vector<std::wstring> &names) {
  size_t k = 0;
  while ((k = text.find_first_not_of(L" \t", k)) != std::wstring::npos) {
    size_t end = text.find_first_of(L" \t", k);
    names.push_back(text.substr(k, end == std::wstring::npos ? std::wstring::npos : end - k));
    k = end;
  }
}

}  // namespace

bool ParseHelp(const std::string &path, THelpSource &help, TSourceErrors &errors) {
  std::vector<TSourceLine> lines;
  if (!ReadSourceLines(path, lines, errors)) return false;
  size_t before = errors.messages.size();
  std::set<THelpID> ids;
  std::set<std::wstring> names;
  for (const TSourceLine &line : lines) {
    if (line.text[line.text.find_first_not_of(L" \t")] == L'@') {
      THelpTopic topic;
      topic.line = line.number;
      if (!TopicStart(line.text, topic)) {
        errors.Add(path, line.number, "expected \"@<id> <name>\" (id up to 65535, name of letters, digits and _)");
      } else if (ids.count(topic.id) || names.count(topic.name)) {
        errors.Add(path, line.number, "a topic with this id or name exists already");
      } else {
        ids.insert(topic.id);
        names.insert(topic.name);
        topic.valid = true;
      }
      help.topics.push_back(topic);
      continue;
    }
    std::wstring key, text;
    if (!SplitEntry(line.text, key, text)) {
      errors.Add(path, line.number, "expected \"<field> = <text>\"");
      continue;
    }
    THelpTopic *topic = help.topics.empty() ? nullptr : &help.topics.back();
    if (!topic && key == L"label.one") {
      help.labelOne = text;
    } else if (!topic && key == L"label.many") {
      help.labelMany = text;
    } else if (topic && key == L"short") {
      topic->shortTitle = text;
      if (text.size() > kShortTitleLimit) errors.Add(path, line.number, "the short title is longer than 63 characters");
    } else if (topic && key == L"title") {
      topic->title = text;
    } else if (topic && key == L"text") {
      topic->text += (topic->text.empty() ? L"" : L"\n") + text;
    } else if (topic && key == L"example") {
      topic->examples.push_back(text);
    } else if (topic && key == L"children") {
      SplitNames(text, topic->children);
    } else if (topic && key == L"see") {
      SplitNames(text, topic->links);
    } else {
      errors.Add(path, line.number, "unknown field \"" + Narrow(key) + "\" here");
    }
  }
  if (help.labelOne.size() > 31 || help.labelMany.size() > 31)
    errors.Add(path, 0, "a label is longer than 31 characters");
  return errors.messages.size() == before;
}

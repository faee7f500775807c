// Builds the language resource file of one language from its readable text sources.
//
// Usage: gen_resources <code> <strings.txt> <output> [<help.txt>]
//        and the authoring modes on a file already built, see gen_resources_author.cpp.
//   <code>   the language's two-letter code in lower case: en zh fr de es nl pt ja ru
//   <output> the file to write, normally "Help" + code with a capital first letter + ".zqresource"
//
// Both sources are UTF-8 text; a CR LF line end counts as a line feed, a leading byte-order mark
// is skipped, and blank lines and lines whose first non-blank character is "#" are ignored.
// Entries are "<key> = <text>": the key is the part before the first "=", without surrounding
// blanks; the text is everything after the "=" except one blank directly after it, kept as it
// is otherwise. In the text "\n" stands for a line feed, "\t" for a tab and "\\" for a backslash;
// any other backslash is kept.
//
// Strings (resources/lang/<code>.txt): one entry per string. The key is either Section.Key, a
// key of the named string table (Main.CANCEL is id 2), or the numeric id, decimal or with 0x in
// front. An unknown key, id 0, an index of 511 (a block holds at most 511 strings) or a second
// entry for the same id is an error.
//
// Help topics (resources/help/<code>.txt):
//   label.one = <text>     before the first topic: the label above a single example that the
//   label.many = <text>    text does not refer to, and above several (at most 31 characters)
//   @<id> <name>           starts a topic: its help id (0 to 65535) and its name (letters,
//                          digits and "_", at most 31 characters); ids and names are unique
//   short = <text>         the short title shown in lists (at most 63 characters)
//   title = <text>         the title of the topic's page
//   text = <text>          a line of the topic's text; several are joined with line feeds
//   example = <text>       one example: its input, and "---->" and the result when it has one
//   children = <names>     the names of the topic's subtopics, separated by blanks
//   see = <names>          the names of the related topics, separated by blanks
// Only the topics reachable from topic 1 through their children are stored, so every other topic
// must be somebody's child; a child name that names no topic is an error.
//
// Errors are printed with their file and line, nothing is written, and the exit status is 1.
#include "tools/gen_resources.h"

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <map>
#include <new>

#include "runtime/filestore_file.h"
#include "runtime/resfile_author.h"
#include "runtime/resfile_internal.h"
#include "runtime/wstring2.h"

namespace {

using CItem = CResourceFile::CCompleteHelpitem;
using TBlock = CResourceFile::TStringBlock;

long LanguageFromCode(const std::string &code) {
  for (long language = 1; language <= 9; ++language) {
    const wchar_t *known = LanguageCode(language);
    if (code.size() == 2 && wchar_t(std::towlower(known[0])) == wchar_t(code[0]) &&
        wchar_t(std::towlower(known[1])) == wchar_t(code[1]))
      return language;
  }
  return 0;
}

wchar_t *Copy(const std::wstring &text) { return text.empty() ? nullptr : wcsdup2(text.c_str(), long(text.size())); }

void SetLabel(THeader &header, long offset, const std::wstring &label) {
  for (size_t k = 0; k < label.size() && k < size_t(kHeaderLabelChars - 1); ++k)
    WriteLE16(header.bytes + offset + 2 * k, uint32_t(label[k]));
}

// Fills the model's string blocks, one per block number, each as long as its last string.
bool AddBlocks(CResourceFile &file, const std::map<TStringID, std::wstring> &strings) {
  std::map<uint32_t, long> counts;
  for (const auto &[id, text] : strings) counts[id >> 9] = long(id & 511) + 1;
  file.blocks = static_cast<TBlock *>(calloc(counts.size() + 1, sizeof(TBlock)));
  if (!file.blocks) return false;
  for (const auto &[block, count] : counts) {
    TBlock &model = file.blocks[file.blockModelCount++];
    model.block = block;
    model.strings = static_cast<TBlock::TString *>(calloc(size_t(count), sizeof(TBlock::TString)));
    if (!model.strings) return false;
    model.count = count;
  }
  for (const auto &[id, text] : strings) {
    long b = 0;
    while (file.blocks[b].block != id >> 9) ++b;
    file.blocks[b].strings[id & 511].text = wcsdup2(text.c_str(), long(text.size()));
  }
  return true;
}

// Fills the model's help items and links them by their children's names.
bool AddItems(CResourceFile &file, const THelpSource &help, const std::string &path, TSourceErrors &errors) {
  std::vector<const THelpTopic *> topics;
  for (const THelpTopic &topic : help.topics)
    if (topic.valid) topics.push_back(&topic);
  if (topics.empty()) return true;
  THelpID largest = 0;
  for (const THelpTopic *topic : topics) largest = topic->id > largest ? topic->id : largest;
  file.items = static_cast<CItem **>(calloc(size_t(largest) + 1, sizeof(CItem *)));
  if (!file.items) return false;
  file.itemCount = long(largest) + 1;
  std::map<std::wstring, CItem *> byName;
  for (const THelpTopic *source : topics) {
    const THelpTopic &topic = *source;
    auto *item = new (std::nothrow) CItem;
    if (!item) return false;
    file.items[topic.id] = item;
    item->id = topic.id;
    wcscpy2(item->name, topic.name.c_str(), CItem::kNameSize);
    wcscpy2(item->recordName, topic.shortTitle.c_str(), CItem::kRecordNameSize);
    item->titleText = Copy(topic.title);
    item->mainText = Copy(topic.text);
    std::wstring examples;
    for (const std::wstring &example : topic.examples) examples += (examples.empty() ? L"" : L"\n") + example;
    item->examples = Copy(examples);
    byName[topic.name] = item;
  }
  for (const THelpTopic *topic : topics) {
    for (const std::wstring &child : topic->children) {
      auto found = byName.find(child);
      if (found == byName.end())
        errors.Add(path, topic->line, "no topic is named \"" + Narrow(child) + "\"");
      else if (!file.items[topic->id]->AddChild(child.c_str(), found->second))
        return false;
    }
    for (const std::wstring &link : topic->links) {
      if (byName.find(link) == byName.end())
        errors.Add(path, topic->line, "no topic is named \"" + Narrow(link) + "\"");
      else if (!file.items[topic->id]->AddLink(link.c_str()))
        return false;
    }
  }
  file.resortNameSortedHIDs();
  // Every topic must be reachable from topic 1.
  std::vector<CItem *> pending;
  std::map<CItem *, bool> reached;
  if (file.itemCount > 1 && file.items[1]) pending.push_back(file.items[1]);
  while (!pending.empty()) {
    CItem *item = pending.back();
    pending.pop_back();
    if (reached[item]) continue;
    reached[item] = true;
    for (long c = 0; c < item->childCount; ++c) pending.push_back(item->children[c].item);
  }
  for (const THelpTopic *topic : topics)
    if (!reached[file.items[topic->id]])
      errors.Add(path, topic->line, "topic " + Narrow(topic->name) + " cannot be reached from topic 1");
  return true;
}

std::wstring reports;
void CollectReport(const wchar_t *text) { reports += std::wstring(text) + L"\n"; }

bool Write(const std::string &output, const TResourceImage &image) {
  std::wstring path(output.begin(), output.end());
  FILE *handle = nullptr;
  if (!OpenFile(path.c_str(), &handle, true, true)) return false;
  bool ok = WriteResourceImage(handle, image);
  Fclose(handle);
  if (!ok) std::remove(output.c_str());
  return ok;
}

}  // namespace

int main(int argc, char **argv) {
  if (const int status = RunAuthoring(argc, argv); status >= 0) return status;
  if (argc != 4 && argc != 5) {
    std::fprintf(stderr, "usage: gen_resources <code> <strings.txt> <output> [<help.txt>]\n");
    return 2;
  }
  long language = LanguageFromCode(argv[1]);
  if (language == 0) {
    std::fprintf(stderr, "gen_resources: unknown language code %s\n", argv[1]);
    return 2;
  }
  TSourceErrors errors;
  std::map<TStringID, std::wstring> strings;
  THelpSource help;
  ParseStrings(argv[2], strings, errors);
  if (argc == 5) ParseHelp(argv[4], help, errors);

  THeader header = {};
  SetHeaderWord(header, kHdrMagic, kResourceMagic);
  SetHeaderWord(header, kHdrVersion, kResourceVersionRuntime);
  SetHeaderWord(header, kHdrSize, kResourceHeaderSize);
  SetHeaderWord(header, kHdrChain, uint32_t(language));
  SetLabel(header, kHdrLabelOne, help.labelOne);
  SetLabel(header, kHdrLabelMany, help.labelMany);
  std::string output = argv[3];
  std::string fileName = output.substr(output.find_last_of('/') + 1);
  CResourceFile file(header, std::wstring(fileName.begin(), fileName.end()).c_str(), nullptr);
  TResourceImage image;
  bool ok = AddBlocks(file, strings) && AddItems(file, help, argc == 5 ? argv[4] : "", errors);
  if (ok && errors.messages.empty())
    ok = BuildResourceImage(file, &file, CollectReport, false, TResourceCoding::Huffman, image);
  for (const std::string &message : errors.messages) std::fprintf(stderr, "%s\n", message.c_str());
  if (!ok) std::fprintf(stderr, "gen_resources: %s could not be built\n%s", fileName.c_str(), Narrow(reports).c_str());
  if (!ok || !errors.messages.empty()) return 1;
  if (!Write(output, image)) {
    std::fprintf(stderr, "gen_resources: %s could not be written\n", output.c_str());
    return 1;
  }
  return 0;
}

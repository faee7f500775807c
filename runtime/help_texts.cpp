// The texts of a help item gathered along a file's language chain, and its short title.
#include <cstdlib>

#include "runtime/help.h"
#include "runtime/help_product.h"
#include "runtime/platform_language.h"
#include "runtime/resfile_internal.h"
#include "runtime/wstring2.h"

namespace {

enum : long { kFoundText = 1, kFoundTitle = 2, kFoundExamples = 4, kFoundAll = 7 };
constexpr long kShortTitleSize = 256;

// Takes from one file's item the parts not found yet.
void Collect(CResourceFile &file, const unsigned char *record, long &found, wchar_t *&text, wchar_t *&title,
             wchar_t *&examples) {
  unsigned flags = HelpRecordFlags(record);
  bool wanted = ((flags & kHelpHasTitle) && !(found & kFoundTitle)) ||
                ((flags & kHelpHasText) && !(found & kFoundText)) ||
                ((flags & kHelpHasExamples) && !(found & kFoundExamples));
  THelpItemTexts texts = {};
  if (wanted && DecodeHelpItemTexts(file, record, texts)) {
    if (texts.title && !(found & kFoundTitle)) {
      title = texts.title;
      texts.title = nullptr;
      found |= kFoundTitle;
    }
    if (texts.text && !(found & kFoundText)) {
      text = texts.text;
      texts.text = nullptr;
      found |= kFoundText;
    }
    if (texts.examples && !(found & kFoundExamples)) {
      examples = texts.examples;
      texts.examples = nullptr;
      found |= kFoundExamples;
    }
    FreeHelpItemTexts(texts);
  }
  if (!(found & kFoundTitle) && HelpRecordNameLength(record) > 0) {
    wchar_t name[kShortTitleSize];
    HelpRecordName(record, name, kShortTitleSize);
    title = wcsdup2(name, kShortTitleSize);
    if (title) found |= kFoundTitle;
  }
}

}  // namespace

long CResourceFile::GetHelp(THelpID id, wchar_t *&text, wchar_t *&title, long &exampleCount, wchar_t *&examples,
                            long language) {
  text = title = examples = nullptr;
  exampleCount = 0;
  long found = 0;
  CResourceLockGuard guard;
  CResourceFile *base = BaseResourceFile(language);
  for (int k = 0; base && k < kLanguageChainLength && found != kFoundAll; ++k) {
    long chained = long(HeaderWord(base->header, kHdrChain + 4 * k));
    for (int source = 0; chained != 0 && source < 2 && found != kFoundAll; ++source) {
      CResourceFile *file = GetResourceFile(chained, source == 0);
      const unsigned char *record = file ? file->GetHelp(id) : nullptr;
      if (record) Collect(*file, record, found, text, title, examples);
    }
  }
  if (text && id == kProductHelpId) {
    wchar_t *expanded = ExpandProductMarks(text);
    free(text);
    text = expanded;
    if (!text) found &= ~kFoundText;
  }
  if (!title) title = wcsdup2(L"", 0);
  if ((text || examples) && !ExpandHelpMarkup(examples, exampleCount, text, title, base, nullptr, nullptr)) {
    free(examples);
    examples = nullptr;
    found &= ~kFoundExamples;
  }
  return found;
}

const wchar_t *CResourceFile::GetHelpShort(THelpID id, long language) {
  thread_local wchar_t shortTitle[kShortTitleSize];
  CResourceLockGuard guard;
  CResourceFile *base = BaseResourceFile(language);
  for (int k = 0; base && k < kLanguageChainLength; ++k) {
    long chained = long(HeaderWord(base->header, kHdrChain + 4 * k));
    if (chained == 0) chained = GetCurrentLanguage();
    for (int source = 0; source < 2; ++source) {
      CResourceFile *file = GetResourceFile(chained, source == 0);
      const unsigned char *record = file ? file->GetHelp(id) : nullptr;
      if (record && HelpRecordNameLength(record) > 0) {
        HelpRecordName(record, shortTitle, kShortTitleSize);
        return shortTitle;
      }
    }
  }
  return nullptr;
}

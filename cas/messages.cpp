// Message translation for the engine: the engine calls gettext (the C library's) for each message
// it shows; this definition in the program wins over the library's, and looks the message up in
// the calculator's current language. A message without a text in that language shows as it is.
#include "cas/messages.h"

#include <algorithm>
#include <cstring>

#include "runtime/platform_language.h"

namespace {

// The languages with a column of their own; every other language reads the English column.
constexpr long kChinese = 2;
constexpr long kFrench = 3;
constexpr long kGerman = 4;  // reads the French column

const char *Column(const TCasMessage &row, long language) {
  if (language == kChinese) return row.chinese;
  if (language == kFrench || language == kGerman) return row.french;
  return row.english;
}

}  // namespace

bool tri2(const TCasMessage &a, const TCasMessage &b) { return strcmp(a.key, b.key) < 0; }

extern "C" __attribute__((visibility("default"))) char *gettext(const char *message) {
  if (message == nullptr) return nullptr;
  const TCasMessage probe = {message, nullptr, nullptr, nullptr};
  const TCasMessage *end = CasMessages + CasMessageCount;
  const auto found = std::equal_range(CasMessages, end, probe, tri2);
  if (found.first != found.second) {
    const char *text = Column(*found.first, GetCurrentLanguage());
    if (text != nullptr) return const_cast<char *>(text);
  }
  return const_cast<char *>(message);
}

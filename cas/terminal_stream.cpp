// Decoding of the engine's log output for the terminal. A malformed byte is dropped on its own
// (the longest well-formed start of a sequence goes with it), so that one bad byte never swallows
// the characters after it; characters above U+FFFF become their surrogate pair.
#include "cas/terminal_stream.h"

const TCasTerminal *CasTerminal = nullptr;

namespace giac {

namespace {

constexpr unsigned char kNewline = 10;
constexpr unsigned char kFormFeed = 12;

// The range the second byte of a sequence must lie in, by its lead byte; the later bytes are
// plain continuation bytes.
bool SecondByteFits(unsigned char lead, unsigned char b) {
  switch (lead) {
    case 0xE0:
      return b >= 0xA0 && b <= 0xBF;  // no overlong three-byte forms
    case 0xED:
      return b >= 0x80 && b <= 0x9F;  // no encoded surrogates
    case 0xF0:
      return b >= 0x90 && b <= 0xBF;  // no overlong four-byte forms
    case 0xF4:
      return b >= 0x80 && b <= 0x8F;  // nothing above U+10FFFF
    default:
      return b >= 0x80 && b <= 0xBF;
  }
}

}  // namespace

widgetbuf::widgetbuf(const TCasTerminal *terminal, int) : terminal_(terminal) { setp(nullptr, nullptr); }

int widgetbuf::overflow(int c) {
  if (c != traits_type::eof()) put_char(c);
  return 0;
}

int widgetbuf::sync() { return 0; }

char *widgetbuf::put_buffer() {
  setp(nullptr, nullptr);
  return pbase();
}

void widgetbuf::put_char(int c) {
  const auto b = static_cast<unsigned char>(c);
  if (b == kFormFeed) {
    if (terminal_ != nullptr && terminal_->clear != nullptr) terminal_->clear();
    count_ = 0;
    return;
  }
  if (count_ == 0) {
    Lead(b);
    return;
  }
  const bool fits = count_ == 1 ? SecondByteFits(pending_[0], b) : (b & 0xC0) == 0x80;
  if (!fits) {
    // The pending bytes can never complete: drop them and read this byte afresh.
    count_ = 0;
    Lead(b);
    return;
  }
  pending_[count_++] = b;
  if (count_ < needed_) return;
  char32_t cp = pending_[0] & (0xFF >> (needed_ + 1));
  for (int i = 1; i < needed_; ++i) cp = (cp << 6) | (pending_[i] & 0x3F);
  count_ = 0;
  Emit(cp);
}

void widgetbuf::Lead(unsigned char b) {
  if (b == 0) return;
  if (b < 0x80) {
    Emit(b);
    return;
  }
  if (b >= 0xC2 && b <= 0xDF)
    needed_ = 2;
  else if (b >= 0xE0 && b <= 0xEF)
    needed_ = 3;
  else if (b >= 0xF0 && b <= 0xF4)
    needed_ = 4;
  else
    return;  // a stray continuation byte, or a lead byte no well-formed sequence has
  pending_[0] = b;
  count_ = 1;
}

void widgetbuf::Emit(char32_t c) {
  if (c == kNewline) {
    EndLine();
    return;
  }
  if (c > 0xFFFF) {
    c -= 0x10000;
    line_.push_back(wchar_t(0xD800 + (c >> 10)));
    line_.push_back(wchar_t(0xDC00 + (c & 0x3FF)));
  } else {
    line_.push_back(wchar_t(c));
  }
}

void widgetbuf::EndLine() {
  line_.push_back(0);
  if (terminal_ != nullptr && terminal_->appendLine != nullptr) terminal_->appendLine(line_.data());
  std::vector<wchar_t>().swap(line_);
  if (terminal_ != nullptr && terminal_->show != nullptr) terminal_->show();
}

void widgetbuf::finish() {
  count_ = 0;
  if (!line_.empty()) EndLine();
}

}  // namespace giac

// A text the calculator owns: allocated with malloc, as the stored-file reader hands texts over,
// freed with the owner, and replaced only as a whole.
#pragma once

#include <cstdlib>
#include <utility>

class TOwnedText {
 public:
  TOwnedText() = default;
  TOwnedText(const TOwnedText &) = delete;
  TOwnedText &operator=(const TOwnedText &) = delete;
  ~TOwnedText() { std::free(text_); }

  const wchar_t *get() const { return text_; }
  // Takes a malloc'd text (or null) in place of the one held, which is freed.
  void Adopt(wchar_t *text) {
    std::free(text_);
    text_ = text;
  }
  void Swap(TOwnedText &other) { std::swap(text_, other.text_); }
  // Hands the text held (or null) to the caller, who frees it; none is held after.
  wchar_t *Release() { return std::exchange(text_, nullptr); }

 private:
  wchar_t *text_ = nullptr;
};

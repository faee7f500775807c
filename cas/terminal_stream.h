// The stream buffer that turns the engine's UTF-8 log output into terminal lines. It names no
// engine type, so it lives in a plain header; the log stream over it and the evaluation entry that
// routes the engine's log into it are in cas/log_eval.h.
#pragma once

#include <streambuf>
#include <vector>

#include "cas/terminal.h"

namespace giac {

// Unbuffered: every byte reaches overflow at once. Bytes are decoded as UTF-8; a newline hands
// the line collected so far to the terminal, a form feed clears the terminal.
class widgetbuf : public std::streambuf {
 public:
  // length is the size of a put area, always 0: the buffer keeps none.
  widgetbuf(const TCasTerminal *terminal, int length);
  ~widgetbuf() override = default;
  widgetbuf(const widgetbuf &) = delete;
  widgetbuf &operator=(const widgetbuf &) = delete;

  // One byte of the engine's output.
  void put_char(int c);
  // Resets the (empty) put area; returns its start.
  char *put_buffer();
  // Hands over a last line that never got its newline.
  void finish();

 protected:
  int overflow(int c) override;
  int sync() override;

 private:
  // Starts a sequence with byte b, or emits it when it stands alone.
  void Lead(unsigned char b);
  void Emit(char32_t c);
  void EndLine();

  const TCasTerminal *terminal_;
  unsigned char pending_[4] = {};
  int count_ = 0;   // bytes of the pending sequence
  int needed_ = 0;  // bytes the pending sequence has in all
  std::vector<wchar_t> line_;
};

}  // namespace giac

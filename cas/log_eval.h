// The evaluation entry of the CAS: the engine's protected evaluation with its log stream routed
// into the calculator's terminal. Bridge-internal (names engine types).
#pragma once

#include <ostream>

#include "cas/bridge.h"
#include "cas/terminal_stream.h"

namespace giac {

// The log stream over a widgetbuf, which it owns.
class owstream : public std::ostream {
 public:
  explicit owstream(widgetbuf *buf);
  ~owstream() override;
  owstream(const owstream &) = delete;
  owstream &operator=(const owstream &) = delete;

  widgetbuf *buffer() const { return buf_; }

 private:
  widgetbuf *buf_;
};

// Evaluates g at level in ctx with the engine's log (its messages, print, the debugger) written
// to the terminal; the error value of the protected evaluation on failure. Outside the call the
// log streams are null.
gen log_protecteval(const gen &g, int level, context *ctx);

}  // namespace giac

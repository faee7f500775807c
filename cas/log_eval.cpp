// The log stream is set for the context and for context-free output, and withdrawn on every path
// out, so that no engine output outlives the stream it was routed into. While the engine runs, the
// watcher of cas/onkey_watch.h turns the calculator's ON key into the engine's stop flag, which is
// all the engine heeds, and recursion goes as deep as the stack allows (cas/engine_depth.h).
#include "cas/log_eval.h"

#include "cas/bridge_objects.h"
#include "decimal/zqreal.h"
#include "cas/engine_depth.h"
#include "cas/engine_memory.h"
#include "cas/home_state.h"
#include "cas/onkey_watch.h"
#include "runtime/resfile.h"

namespace giac {

owstream::owstream(widgetbuf *buf) : std::ostream(buf), buf_(buf) {}

owstream::~owstream() { delete buf_; }

namespace {

class RoutedLog {
 public:
  RoutedLog(std::ostream *stream, context *ctx) : ctx_(ctx) {
    logptr(stream, ctx);
    logptr(stream, nullptr);
  }
  ~RoutedLog() {
    logptr(nullptr, ctx_);
    logptr(nullptr, nullptr);
  }
  RoutedLog(const RoutedLog &) = delete;
  RoutedLog &operator=(const RoutedLog &) = delete;

 private:
  context *ctx_;
};

// The engine's message on one line: each line break, with the blanks around it, becomes one
// blank. The engine puts the failing call and the reason on two lines ("rref(5) \n Error: ...");
// the calculator shows a message as one string and draws no line break inside it.
std::string OneLine(const std::string &message) {
  std::string line;
  line.reserve(message.size());
  for (size_t i = 0; i < message.size(); ++i) {
    if (message[i] != '\n') {
      line += message[i];
      continue;
    }
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
    while (i + 1 < message.size() && (message[i + 1] == ' ' || message[i + 1] == '\n')) ++i;
    if (!line.empty() && i + 1 < message.size()) line += ' ';
  }
  return line;
}

}  // namespace

gen log_protecteval(const gen &g, int level, context *ctx) {
  // The CAS variables of the state file are there before the first evaluation.
  CasStateLoad();
  owstream stream(new widgetbuf(CasTerminal, 0));
  gen result;
  {
    RoutedLog routed(&stream, ctx);
    try {
      zqcas::OnKeyWatchScope watch;
      zqcas::EngineDepthScope depth;
      zqcas::EngineMemoryScope memory;
      result = protecteval(g, level, ctx);
    } catch (const std::exception &e) {
      result = zqcas::ErrorValue(e.what());
    }
    // Stopped by ON: whatever the engine had computed so far is no answer. The evaluation ends
    // with the calculator's own interruption error, as an interrupted program does. The flags are
    // read once the scope counted the evaluation out (the watcher sets them no more); the next
    // evaluation's scope clears them.
    if (ctrl_c || interrupted) {
      const wchar_t *message = CResourceFile::StringFromID(ErrorMessageBaseId + ERUserBreak, 0);
      result = zqcas::ErrorValue(message != nullptr ? zqcas::Utf8(message) : std::string());
    }
    if (zqcas::IsErrorValue(result) && result._STRNGptr->find('\n') != std::string::npos)
      result = zqcas::ErrorValue(OneLine(*result._STRNGptr));
    stream.buffer()->finish();
  }
  return result;
}

}  // namespace giac

// The debugger screen for CAS programs. The engine calls giac::debug_loop before each instruction
// while a program runs under its debugger (the engine calls its exported functions through the
// dynamic linker, so this definition wins). Whether to stop, the stepping flags and the program
// name live in the context's debug record; the debugger keeps no state of its own.
//
// The key wait reads the key-down mask afresh every 10 ms and gives up when the calculator stops,
// so a waiting debugger neither spins a core nor keeps the firmware thread from ending. The mask
// carries one bit per physical key and no shift state: a press of Shift alone makes the next key
// shifted, and a key pressed while Shift is held is shifted too.
#include "cas/debugger.h"

#include <chrono>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "cas/bridge.h"
#include "cas/terminal.h"
#include "runtime/calc_services.h"
#include <giac/permu.h>

#define ZQ_ENGINE_EXPORT __attribute__((visibility("default")))

const TCasDebugHost *CasDebugHost = nullptr;

namespace {

// Key codes of the debugger: plain codes 0-50, a shifted key is its plain code plus 51.
enum : long {
  kKeyHelp = 3,
  kKeyEsc = 4,
  kKeyRight = 8,
  kKeyDown = 12,
  kKeyShift = 41,
  kKeyOn = 46,
  kPhysicalKeys = 51,
};

enum class TDebugAction { Help, Step, StepInto, Continue, Kill };

struct TDebugKey {
  long code;
  TDebugAction action;
};

constexpr TDebugKey kDebugKeys[] = {
    {kKeyHelp, TDebugAction::Help},
    {kKeyDown, TDebugAction::Step},
    {kKeyRight, TDebugAction::StepInto},
    {kKeyDown + kPhysicalKeys, TDebugAction::Continue},
    {kKeyRight + kPhysicalKeys, TDebugAction::Continue},
    {kKeyEsc, TDebugAction::Kill},
    {kKeyOn, TDebugAction::Kill},
};
static_assert(kKeyOn == 46 && (1ull << kKeyOn) == CalcOnKeyBit, "the ON key's bit in the key-down mask");

constexpr std::chrono::milliseconds kKeyPoll{10};
constexpr unsigned long long kShiftBit = 1ull << kKeyShift;
constexpr unsigned long long kKeyBits = (1ull << kPhysicalKeys) - 1;
// Characters of a local variable's value shown at most.
constexpr size_t kValueChars = 33;

const char kHelpLine[] = "*** Down: Step, Right: StepOver, ?: help";
const char kHelpLine2[] = "*** Shift Down: Continue, Esc: kill, ?: help";

bool Stopping() {
  return CasDebugHost != nullptr && CasDebugHost->stopRequested != nullptr && CasDebugHost->stopRequested();
}

unsigned long long KeysDown() { return CalcEvalState.keyDownMask.load(std::memory_order_relaxed); }

// Reads keys from the key-down mask. A Shift key already down when reading starts counts as held
// but not as a press of its own.
class KeyReader {
 public:
  KeyReader() : shiftStale_((KeysDown() & kShiftBit) != 0) {}

  // The code of the next key, taken once it has been released (the lowest of several keys down);
  // -1 when the calculator stops meanwhile.
  long Next() {
    for (;;) {
      if (Stopping()) return -1;
      const unsigned long long mask = KeysDown();
      const unsigned long long others = mask & kKeyBits & ~kShiftBit;
      if (others != 0) {
        const long code = __builtin_ctzll(others);
        const bool shifted = shiftLatched_ || (mask & kShiftBit) != 0;
        shiftLatched_ = false;
        shiftDown_ = false;
        shiftStale_ = (mask & kShiftBit) != 0;
        if (!WaitRelease(code)) return -1;
        if (CasDebugHost != nullptr && CasDebugHost->eraseKeyMessages != nullptr) CasDebugHost->eraseKeyMessages(code);
        return shifted ? code + kPhysicalKeys : code;
      }
      TrackShift((mask & kShiftBit) != 0);
      std::this_thread::sleep_for(kKeyPoll);
    }
  }

 private:
  static bool WaitRelease(long code) {
    while ((KeysDown() >> code) & 1) {
      if (Stopping()) return false;
      std::this_thread::sleep_for(kKeyPoll);
    }
    return true;
  }

  // A press and release of Shift alone toggles the shift of the next key.
  void TrackShift(bool down) {
    if (down) {
      if (!shiftStale_) shiftDown_ = true;
      return;
    }
    if (shiftDown_) shiftLatched_ = !shiftLatched_;
    shiftDown_ = shiftStale_ = false;
  }

  bool shiftStale_;
  bool shiftDown_ = false;
  bool shiftLatched_ = false;
};

TDebugAction ActionOf(long code, bool *known) {
  for (const TDebugKey &k : kDebugKeys) {
    if (k.code == code) {
      *known = true;
      return k.action;
    }
  }
  *known = false;
  return TDebugAction::Help;
}

// The first count characters of UTF-8 text.
std::string FirstCharacters(const std::string &text, size_t count) {
  size_t i = 0;
  for (size_t n = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && n++ == count) break;
  }
  return text.substr(0, i);
}

// The names of the context's own variables, then those of the enclosing local context.
giac::vecteur LocalNames(const giac::context *ctx) {
  giac::vecteur names;
  auto add = [&names](const giac::context *c) {
    if (c->tabptr == nullptr) return;
    for (const auto &entry : *c->tabptr) names.push_back(giac::identificateur(entry.first));
  };
  add(ctx);
  const giac::context *outer = ctx->previous;
  if (outer != nullptr && outer != ctx->globalcontextptr) add(outer);
  return names;
}

// The value of each name at level 1, evaluated with the debugger off.
giac::vecteur WatchValues(const giac::vecteur &names, giac::debug_struct *d, const giac::context *ctx) {
  giac::vecteur values;
  const bool allowed = d->debug_allowed;
  d->debug_allowed = false;
  for (const giac::gen &name : names) {
    try {
      values.push_back(name.eval(1, ctx));
    } catch (const std::exception &e) {
      values.push_back(zqcas::ErrorValue(e.what()));
    }
  }
  d->debug_allowed = allowed;
  return values;
}

// The body of a running program, from its name: undef when it has none.
giac::gen ProgramBody(const giac::gen &name, const giac::context *ctx) {
  giac::gen p = name;
  if (p.type == giac::_IDNT) p = p.eval(1, ctx);
  if (p.type == giac::_SYMB) p = p._SYMBptr->feuille;
  if (p.type == giac::_VECT && p._VECTptr->size() == 3) p = p._VECTptr->back();
  return p;
}

// The program's numbered listing around the current instruction n: the line before it marked
// "_", the current line ">" and up to two more.
void WriteListing(std::ostream &out, const std::vector<std::string> &listing, int n) {
  const long lines = long(listing.size());
  if (n - 1 >= lines || n < 1) return;
  if (n >= 2) out << "_" << n - 1 << " " << listing[size_t(n - 2)] << "\n";
  for (long k = n; k <= n + 2 && k <= lines; ++k)
    out << (k == n ? ">" : " ") << k << " " << listing[size_t(k - 1)] << "\n";
}

// The stop's screen: position, listing, help line and local variables.
std::string StopText(const giac::vecteur &info, giac::debug_struct *d, const giac::context *ctx) {
  std::ostringstream out;
  out << "=== line " << d->current_instruction;
  const giac::gen &call = info[0];
  if (call.type == giac::_VECT && !call._VECTptr->empty()) {
    const giac::vecteur &v = *call._VECTptr;
    giac::gen &remembered = *d->debug_prog_name;
    if (!(remembered == v.front())) remembered = v.front();
    giac::gen body = ProgramBody(remembered, ctx);
    if (giac::is_undef(body)) body = info[2];
    std::vector<std::string> listing;
    if (body.type == giac::_VECT)
      giac::debug_print(*body._VECTptr, listing, ctx);
    else
      giac::debug_print(body, listing, ctx);
    out << " in " << remembered.print(ctx) << "(";
    for (size_t i = 1; i < v.size(); ++i) out << (i > 1 ? "," : "") << v[i].print(ctx);
    out << ")\n";
    WriteListing(out, listing, d->current_instruction);
    const giac::gen &breakpoints = info[1];
    if (breakpoints.type == giac::_VECT && !breakpoints._VECTptr->empty())
      out << ",\nbreakpoint " << breakpoints.print(ctx) << "\n";
  } else {
    out << call.print(ctx) << "\n";
  }
  out << kHelpLine << "\n"
      << "local vars:"
      << "\n";
  const giac::gen &names = info[5], &values = info[6];
  if (names.type == giac::_VECT && values.type == giac::_VECT) {
    for (size_t i = 0; i < names._VECTptr->size() && i < values._VECTptr->size(); ++i) {
      out << (*names._VECTptr)[i].print(ctx) << " := " << FirstCharacters((*values._VECTptr)[i].print(ctx), kValueChars)
          << ",   ";
    }
  }
  out << "\n";
  return out.str();
}

void Write(const giac::context *ctx, const std::string &text) {
  if (std::ostream *log = giac::logptr(ctx)) *log << text << std::flush;
}

}  // namespace

namespace giac {

void marro_debug_loop(gen &res, const context *ctx);

ZQ_ENGINE_EXPORT void debug_loop(gen &res, const context *ctx) { marro_debug_loop(res, ctx); }

ZQ_ENGINE_EXPORT void marro_debug_loop(gen &res, const context *ctx) {
  try {
    debug_struct *d = debug_ptr(ctx);
    if (d == nullptr || !d->debug_allowed) return;
    if (!d->sst_mode && !equalposcomp(d->sst_at, d->current_instruction)) return;
    const bool running = !d->args_stack.empty();
    vecteur info(7);
    info[0] = running ? d->args_stack.back() : undef;
    info[1] = running ? gen(vector_int_2_vecteur(d->sst_at)) : undef;
    info[2] = d->fast_debug_info_ptr != nullptr ? *d->fast_debug_info_ptr : undef;
    info[3] = res;
    info[4] = d->current_instruction;
    const vecteur names = d->debug_watch.empty() && ctx != nullptr ? LocalNames(ctx) : d->debug_watch;
    info[5] = gen(names);
    info[6] = gen(WatchValues(names, d, ctx));
    if (d->debug_info_ptr != nullptr) *d->debug_info_ptr = gen(info);
    if (d->debug_prog_name == nullptr) d->debug_prog_name = new gen(0);
    d->debug_refresh = false;

    if (CasTerminal != nullptr && CasTerminal->clear != nullptr) CasTerminal->clear();
    Write(ctx, StopText(info, d, ctx));

    KeyReader keys;
    for (;;) {
      const long code = keys.Next();
      bool known;
      const TDebugAction action = code < 0 ? TDebugAction::Kill : ActionOf(code, &known);
      if (code >= 0 && !known) continue;
      switch (action) {
        case TDebugAction::Help:
          Write(ctx, std::string(kHelpLine) + "\n" + kHelpLine2 + "\n");
          continue;
        case TDebugAction::Step:
          d->sst_mode = true;
          d->sst_in_mode = false;
          return;
        case TDebugAction::StepInto:
          d->sst_mode = true;
          d->sst_in_mode = true;
          return;
        case TDebugAction::Continue:
          d->sst_mode = false;
          d->sst_in_mode = false;
          return;
        case TDebugAction::Kill:
          res = _kill(gen(0), ctx);
          return;
      }
    }
  } catch (const std::exception &e) {
    res = zqcas::ErrorValue(e.what());
  }
}

}  // namespace giac

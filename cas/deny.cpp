// The engine's commands that reach outside the calculator (files, processes, modules, raw memory,
// the console) are refused, in two ways: their implementations are interposed here (the engine
// calls its exported functions through the dynamic linker, so these definitions win, from every
// call path: text built at run time, CAS programs), and the engine's table of built-in commands
// is patched by name when the calculator's context is made, which covers the commands whose
// implementations are not exported. Factoring and primality tests never enter the external number
// theory library, which cannot be interrupted and aborts the process on large numbers.
#include <cstring>
#include <string>

#include <gmp.h>

#include "cas/bridge.h"
#include <giac/input_lexer.h>

#define ZQ_ENGINE_EXPORT __attribute__((visibility("default")))

namespace {

// Every command of the engine that touches files, processes, modules, memory or the console.
constexpr const char *kDenied[] = {
    "insmod",
    "rmmod",
    "lsmod",
    "read",
    "read16",
    "read32",
    "write16",
    "write32",
    "read_nand",
    "rm",
    "mkdir",
    "ls",
    "pwd",
    "cd",
    "pari",
    "writewav",
    "readwav",
    "export_graph",
    "import_graph",
    "csv2gen",
    "readrgb",
    "unarchive",
    "tar",
    "open",
    "fopen",
    "fprint",
    "fclose",
    "write",
    "save_history",
    "archive",
    "Archive",
    "cpp",
    "kill",
    "restart",
    "halt",
    "sleep",
    "debug_infolevel",
    "input",
    "Input",
    "INPUT",
    "InputStr",
    "Prompt",
    "getKey",
    "GETKEY",
    "WAIT",
    "Pause",
    "os_version",
    "system",
    "shell",
    "curl",
};

giac::gen Denied(const giac::gen &, const giac::context *) {
  return giac::gensizeerr("This command is not available on the calculator");
}

}  // namespace

namespace giac {

#define ZQ_DENY(fn) \
  ZQ_ENGINE_EXPORT gen fn(const gen &g, const context *ctx) { return Denied(g, ctx); }
ZQ_DENY(_insmod)
ZQ_DENY(_rmmod)
ZQ_DENY(_lsmod)
ZQ_DENY(_read)
ZQ_DENY(_rm)
ZQ_DENY(_mkdir)
ZQ_DENY(_read16)
ZQ_DENY(_read32)
ZQ_DENY(_write16)
ZQ_DENY(_write32)
ZQ_DENY(_pari)
ZQ_DENY(_writewav)
ZQ_DENY(_readwav)
ZQ_DENY(_unarchive)
ZQ_DENY(_ls)
#undef ZQ_DENY

// Primality by the arithmetic library's probabilistic test: the external library's own test
// overflows its stack on large numbers and aborts the process.
ZQ_ENGINE_EXPORT gen pari_isprime(const gen &e, int) {
  if (e.type == _ZINT) return gen(mpz_probab_prime_p(*e._ZINTptr, 25) != 0 ? 1 : 0);
  if (e.type != _INT_) return gen(0);
  mpz_t n;
  mpz_init_set_si(n, e.val);
  const int prime = mpz_probab_prime_p(n, 25);
  mpz_clear(n);
  return gen(prime != 0 ? 1 : 0);
}

// An empty answer makes the engine factor with its own, interruptible algorithms.
ZQ_ENGINE_EXPORT std::string pari_ifactor(const gen &) { return std::string(); }

}  // namespace giac

namespace zqcas {

void DenyHostCommands() {
  for (giac::charptr_gen *p = giac::builtin_lexer_functions_begin(); p != giac::builtin_lexer_functions_end(); ++p) {
    if (p->second.type != giac::_FUNC) continue;
    bool denied = false;
    for (const char *name : kDenied) denied = denied || strcmp(p->first, name) == 0;
    if (!denied) continue;
    if (auto *f = dynamic_cast<const giac::unary_function_eval *>(p->second._FUNCptr->ptr()))
      const_cast<giac::unary_function_eval *>(f)->op = &Denied;
  }
}

}  // namespace zqcas

// CAS value words as engine values: copying and dropping them keeps the engine's counts right. The
// object layer reaches these calls through the record the engine installs when it starts.
#include "cas/value/casvalue.h"

#include <clocale>
#include <cstring>
#include <new>
#include <string>

#include "cas/value/archive_names.h"
#include "cas/value/giac_include.h"
#include "cas/value/parse.h"
#include "cas/value/stored_text.h"

static_assert(sizeof(giac::gen) == sizeof(TCasValue), "a CAS value word is one engine value");

const void *CasArchiveContext = nullptr;

namespace {

void EngineCopy(const TCasValue *src, TCasValue *dst) {
  new (dst) giac::gen(*reinterpret_cast<const giac::gen *>(src));
}

void EngineRelease(TCasValue *value) {
  giac::gen *g = reinterpret_cast<giac::gen *>(value);
  g->~gen();
  new (g) giac::gen(0);
}

// The engine reports failures of its archive code by throwing; they end here as return values.

const giac::context *ArchiveContext() { return static_cast<const giac::context *>(CasArchiveContext); }

unsigned long EngineArchiveCount(const TCasValue *value) {
  try {
    return giac::archive_count(ArchivableForm(*reinterpret_cast<const giac::gen *>(value), ArchiveContext()),
                               ArchiveContext());
  } catch (...) {
    return 0;
  }
}

bool EngineArchiveSave(const TCasValue *value, TCasArchiveWrite write, void *stream) {
  try {
    return giac::archive_save(stream, ArchivableForm(*reinterpret_cast<const giac::gen *>(value), ArchiveContext()),
                              write, ArchiveContext());
  } catch (...) {
    return false;
  }
}

bool EngineArchiveRestore(TCasArchiveRead read, void *stream, TCasValue *out) {
  giac::gen *g = new (out) giac::gen(0);
  // The archive's reader parses texts of its own (a table's entries among them), with the lexer's
  // switch of the numeric locale: the calculator's state is read at the start, before any parse.
  EngineNumericLocale();
  try {
    *g = RestoredForm(giac::archive_restore(stream, read, ArchiveContext()), ArchiveContext());
    return true;
  } catch (...) {
    *g = giac::gen(0);
    return false;
  }
}

std::string CasText(const TCasValue *value) {
  return StoredText(*reinterpret_cast<const giac::gen *>(value), ArchiveContext());
}

unsigned long EngineTextCount(const TCasValue *value) {
  try {
    return CasText(value).size();
  } catch (...) {
    return 0;
  }
}

bool EngineTextSave(const TCasValue *value, TCasArchiveWrite write, void *stream) {
  try {
    const std::string text = CasText(value);
    return write(text.data(), 1, text.size(), stream) == text.size();
  } catch (...) {
    return false;
  }
}

// Whether the value's stored text reads as a value whose stored text is that text again. The
// engine prints some trees as text its parser reads otherwise; a value whose text would change at
// its next save, or not read at all, is refused when read rather than changed or lost then. The
// second parse starts in the language mode the first one started in.
bool StoredTextSettles(const giac::gen &value, giac::context *ctx, int language) {
  const std::string text = StoredText(value, ctx);
  giac::python_compat(ctx) = language;
  bool ok = false;
  const giac::gen again = ParseEngineText(text, ctx, &ok);
  return ok && StoredTextWrites(again, ctx) && StoredText(again, ctx) == text;
}

bool EngineTextRestore(const char *text, unsigned long size, TCasValue *out) {
  giac::gen *g = new (out) giac::gen(0);
  try {
    bool ok;
    const std::string source(text, size);
    if (source.find('\0') == std::string::npos) {
      giac::context *ctx = const_cast<giac::context *>(ArchiveContext());
      // The engine takes a text holding "def" for a program of another language and stays in that
      // language's mode, in which "x::y" reads otherwise: a stored text never changes the mode.
      // The mode is put back however the parse ends, a thrown error included.
      struct TLanguageKept {
        giac::context *ctx;
        int language;
        ~TLanguageKept() { giac::python_compat(ctx) = language; }
      } kept{ctx, giac::python_compat(ctx)};
      *g = ParseEngineText(source, ctx, &ok);
      if (ok && StoredTextWrites(*g, ctx) && StoredTextSettles(*g, ctx, kept.language)) return true;
    }
  } catch (...) {
  }
  *g = giac::gen(0);
  return false;
}

const TCasValueCalls EngineValueCalls = {EngineCopy,           EngineRelease,   EngineArchiveCount, EngineArchiveSave,
                                         EngineArchiveRestore, EngineTextCount, EngineTextSave,     EngineTextRestore};

}  // namespace

void InstallCasValueCalls() { CasValueCalls = &EngineValueCalls; }

void EngineNumericLocale() {
  const char *current = std::setlocale(LC_NUMERIC, nullptr);
  if (current == nullptr || std::strcmp(current, "C") != 0) std::setlocale(LC_NUMERIC, "C");
}

bool EngineTextNestingWithin(const std::string &text, size_t *at) {
  long depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '(' || c == '[' || c == '{') {
      if (++depth > kEngineTextMaxNesting) {
        *at = i;
        return false;
      }
    } else if ((c == ')' || c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return true;
}

giac::gen ParseEngineText(const std::string &text, giac::context *ctx, bool *ok) {
  size_t at = 0;
  *ok = EngineTextNestingWithin(text, &at);
  if (!*ok) return giac::gen(0);
  EngineNumericLocale();
  // The engine's error messages show the function and argument it evaluated last, which an
  // earlier evaluation may have left pointing at a value freed since (a unit the parser refuses
  // reports an error): the parse's messages show none.
  giac::last_evaled_function_name(ctx) = nullptr;
  giac::last_evaled_argptr(ctx) = nullptr;
  giac::gen parsed;
  {
    EngineParseScope scope;
    parsed = giac::gen(text, ctx);
  }
  *ok = giac::first_error_line(ctx) <= 0;
  giac::currently_scanned(ctx) = "";
  return parsed;
}

// Engine values and calculator objects that clean up after themselves, for the bridge tests.
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include "cas/cas.h"
#include "cas/caseval.h"
#include "objects/core/object.h"
#include "runtime/textconv.h"

class CasVal {
 public:
  CasVal() { CasParseText("0", &v_); }
  ~CasVal() { CasValueRelease(&v_); }
  CasVal(const CasVal &) = delete;
  CasVal &operator=(const CasVal &) = delete;
  // A value for an out parameter: the old one is given up first.
  TCasValue *Out() {
    CasValueRelease(&v_);
    return &v_;
  }
  const TCasValue *Get() const { return &v_; }

 private:
  TCasValue v_;
};

// Appends the engine's binary archive of a value, as files and transfers hold it, to out; false
// when the engine fails.
inline bool ArchiveBytes(const TCasValue *value, std::vector<unsigned char> &out) {
  return CasArchiveSave(
      value,
      [](const void *data, unsigned long size, unsigned long count, void *stream) {
        auto *o = static_cast<std::vector<unsigned char> *>(stream);
        o->insert(o->end(), static_cast<const unsigned char *>(data),
                  static_cast<const unsigned char *>(data) + size * count);
        return count;
      },
      &out);
}

// Engine text parsed, not evaluated.
inline void Parsed(const char *text, CasVal &out) { CasParseText(text, out.Out()); }
inline void Evaluated(const char *text, CasVal &out) { CasEvaluate(text, out.Out()); }

// The engine's text of a value, printed in the calculator's mode (its names, π, ∞, lists in braces).
inline std::string EngineText(const CasVal &v) {
  char *t = CasValueText(v.Get());
  std::string s = t != nullptr ? t : "";
  free(t);
  return s;
}

// The engine's text of CAS text evaluated, or "error" when the engine failed.
inline std::string CasResult(const char *text) {
  CasVal v;
  if (!CasEvaluate(text, v.Out())) return "error";
  return EngineText(v);
}

inline std::string Utf8Of(const wchar_t *w) {
  if (w == nullptr) return "";
  char *u = UnicodeToUtf8(w);
  std::string s = u != nullptr ? u : "";
  free(u);
  return s;
}

inline std::string CalcText(const CasVal &v, bool decimalDoubles = true, long mode = -1) {
  wchar_t *w = CasToText(v.Get(), decimalDoubles, mode);
  std::string s = Utf8Of(w);
  free(w);
  return s;
}

// The calculator text of an object ("" for null).
inline std::string ObjectText(const TZQObj *o) {
  if (o == nullptr) return "";
  wchar_t *w = o->print();
  std::string s = Utf8Of(w);
  free(w);
  return s;
}

// An object freed when it goes.
struct ObjPtr {
  TZQObj *p;
  explicit ObjPtr(TZQObj *o) : p(o) {}
  ~ObjPtr() {
    if (p != nullptr) p->Delete();
  }
  ObjPtr(const ObjPtr &) = delete;
  ObjPtr &operator=(const ObjPtr &) = delete;
  TZQObj *operator->() const { return p; }
};

// A calculator expression parsed from its text.
inline TZQObj *CalcObject(const wchar_t *text) {
  return TZQObj::Parse(text, nullptr, nullptr, nullptr, nullptr, false, true);
}

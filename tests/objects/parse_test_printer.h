// Test-only printer of parsed trees: a compact shape such as +(1,*(2,3)).
#pragma once

#include <string>

#include "decimal/realtext.h"
#include "objects/core/object.h"
#include "objects/units/unit.h"
#include "objects/core/vardef.h"

namespace parsetest {

// A negative n reads up to the terminator; otherwise exactly n characters are taken, embedded
// zeros included. Characters from 128 up become their hex code in angle brackets, so U+00E9 prints
// as <E9> and expected strings stay plain ASCII.
inline std::string Narrow(const wchar_t *text, long n = -1) {
  std::string s;
  for (long i = 0; n < 0 ? text[i] != 0 : i < n; ++i) {
    const wchar_t c = text[i];
    if (c < 128) {
      s += char(c);
    } else {
      // The longest result is eight hex digits, two brackets and the terminator, 11 bytes in all.
      char buf[12];
      snprintf(buf, sizeof buf, "<%X>", unsigned(c));
      s += buf;
    }
  }
  return s;
}

// The sign and exponent mark are set to ASCII characters, so Narrow passes them through instead of
// printing them as hex codes.
inline std::string Real(const zqreal *x) {
  CZQPrintData settings;
  settings.minusSign = L'-';
  settings.exponentMark = L'E';
  wchar_t buf[DisplayTextCapacity];
  RealToDisplayText(x, buf, DisplayTextCapacity, &settings);
  return Narrow(buf);
}

// Declared ahead because Children and Shape call each other.
inline std::string Shape(const TZQObj *o);

inline std::string Children(TZQObj *const *items, long n, const char *sep = ",") {
  std::string s;
  for (long i = 0; i < n; ++i) s += (i ? sep : "") + Shape(items[i]);
  return s;
}

// Recurses through the tree and returns one line of text; a null node prints as null, so a missing
// child stays visible.
inline std::string Shape(const TZQObj *o) {
  if (o == nullptr) return "null";
  switch (o->Kind()) {
    case ZQObjReal:
      return Real(o->Real()->Value());
    case ZQObjInt:
      // The # keeps an integer apart from a real, which prints bare.
      return "#" + std::to_string((long long)o->Int()->word);
    case ZQObjString:
      // Passing the length lets a string with a zero inside print whole.
      return std::string((o->type & 0x20) ? "RAW" : "") + "\"" + Narrow(o->String()->Text(), long(o->length)) + "\"";
    case ZQObjComplex: {
      const ZQ_Complex *z = o->Complex()->Value();
      return "(" + Real(&z->re) + "," + Real(&z->im) + ")";
    }
    case ZQObjMatrix: {
      const TZQMatrice *m = o->Matrix();
      std::string s = "[";
      for (long r = 0; r < m->rows; ++r) {
        // Only two dimensions get inner brackets: rows 1,2 and 3,4 print as [[1,2],[3,4]].
        if (m->dims == 2) s += (r ? ",[" : "[");
        for (long c = 0; c < m->cols; ++c) {
          ZQ_Complex z;
          // Elements are addressed by one row-major index: with 3 columns, row 1 column 0 is
          // element 3.
          m->get(r * m->cols + c, &z);
          s += (c ? "," : "") + Real(&z.re);
          if (m->IsComplex()) s += "+" + Real(&z.im) + "i";
        }
        if (m->dims == 2) s += "]";
      }
      return s + "]";
    }
    case ZQObjError:
      return "ERR" + std::to_string(o->Error()->Code());
    case ZQObjList:
      return "{" + Children(o->List()->Items(), o->List()->Length()) + "}";
    case ZQObjIdnt: {
      const TZQObj::SIdnt *id = o->Idnt();
      std::string q = id->QualifierLength() ? Narrow(id->Qualifier()) + "." : "";
      return q + Narrow(id->Name());
    }
    case ZQObjCall: {
      const TZQObj::SFunction *f = o->Function();
      // Without a table row the callee is itself a tree, printed after an @. A call without
      // arguments prints no parentheses.
      std::string s = f->row != nullptr ? Narrow(f->row->name) : "@" + Shape(f->callee);
      if (f->ArgCount() == 0) return s;
      return s + "(" + Children(f->Args(), f->ArgCount()) + ")";
    }
    case ZQObjUnit: {
      const TZQObj::SUnit *u = o->Unit();
      wchar_t buf[128];
      UnitText(u->Factors(), u->factorBytes, buf, 128);
      return Shape(u->value) + "_" + Narrow(buf);
    }
    case ZQObjBlock:
      return "BLOCK(" + Children(o->List()->Items(), o->List()->Length(), ";") + ")";
    default:
      return "kind" + std::to_string(o->Kind());
  }
}

}  // namespace parsetest

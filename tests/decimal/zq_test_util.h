// Test helpers: decimal reals from and to text, so cases read as numbers.
#pragma once

#include <cstdio>
#include <ostream>
#include <string>

#include "decimal/zqreal.h"
#include "tests/support/error_names.h"

namespace zqtest {

// Leaves set bytes in the stack area the next call's locals take, so that a result built from an
// uninitialised local shows it.
[[gnu::noinline]] inline void DirtyStack() {
  volatile unsigned char bytes[4096];
  for (unsigned char &b : const_cast<unsigned char(&)[4096]>(bytes)) b = 0xFF;
}

// Parses "[-]digits[.digits][E[-]n]" with at most 15 significant digits (more are truncated),
// or "inf", "-inf", "nan". The record has reference count 0 and type byte 0x10.
inline zqreal Z(const std::string &text) {
  if (text == "inf") return ZQ_PInf;
  if (text == "-inf") return ZQ_NInf;
  if (text == "nan") return ZQ_NaN;
  zqreal r{0, ZQTypeNormalised, ZQKindPos, 0, 0};
  size_t i = 0;
  bool neg = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) neg = text[i++] == '-';
  int digits = 0, count = 0, point = -1, lead = -1;
  for (; i < text.size() && text[i] != 'E' && text[i] != 'e'; ++i) {
    if (text[i] == '.') {
      point = count;
      continue;
    }
    int d = text[i] - '0';
    if (lead < 0 && d != 0) lead = count;
    if (lead >= 0 && digits < 15) r.mant |= uint64_t(d) << (4 * (14 - digits++));
    ++count;
  }
  if (point < 0) point = count;
  int e = 0;
  if (i < text.size()) e = std::stoi(text.substr(i + 1));
  if (lead < 0) return r;
  r.exp = point - lead - 1 + e;
  r.kind = neg ? ZQKindNeg : ZQKindPos;
  return r;
}

// Spells a real as "[-]d.dddddddddddddd E n" with all fifteen digits, or "+inf", "-inf", "nan",
// "date:...": exact, so failures show every digit.
inline std::string S(const zqreal &x) {
  switch (x.kind) {
    case ZQKindNaN:
      return x.exp == 1 ? "taboo" : "nan";
    case ZQKindPInf:
      return "+inf";
    case ZQKindNInf:
      return "-inf";
    default:
      break;
  }
  std::string s = x.kind == ZQKindDate ? "date:" : (x.kind < 0 ? "-" : "");
  for (int n = 15; n >= 0; --n) {
    int d = int((x.mant >> (4 * n)) & 0xF);
    if (n == 15) {
      if (d) s += "[" + std::to_string(d) + "]";
      continue;
    }
    s += char(d < 10 ? '0' + d : 'A' + d - 10);
    if (n == 14) s += '.';
  }
  s += "E" + std::to_string(x.exp);
  return s;
}

// Same value and kind (header bytes ignored).
inline bool Same(const zqreal &a, const zqreal &b) { return a.kind == b.kind && a.exp == b.exp && a.mant == b.mant; }

}  // namespace zqtest

inline std::ostream &operator<<(std::ostream &os, const zqreal &x) { return os << zqtest::S(x); }

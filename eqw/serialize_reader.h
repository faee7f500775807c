// The position of a reader of the serialised form within its unescaped units, shared by the
// reader table and the readers of each node class.
#pragma once

#include "eqw/editable_string.h"

struct TEqwReader {
  const unsigned short* p;
  const unsigned short* end;
  int depth;

  long Remaining() const { return end - p; }
  bool Unit(unsigned short& u) {
    if (p >= end) return false;
    u = *p++;
    return true;
  }
  bool Value32(unsigned long& v) {
    if (Remaining() < 2) return false;
    v = static_cast<unsigned long>(p[0]) | (static_cast<unsigned long>(p[1]) << 16);
    p += 2;
    return true;
  }
  // A count and that many units holding no 0 unit.
  bool Text(CEditableWString& text) {
    unsigned long n = 0;
    if (!Value32(n) || n > static_cast<unsigned long>(Remaining())) return false;
    for (unsigned long i = 0; i < n; ++i)
      if (p[i] == 0) return false;
    text = CEditableWString(p, n);
    p += n;
    return true;
  }
};

class CEqw5Node;

// Writing helpers of the node records.
// Makes room for k more units, doubling the capacity, so that a large tree is written in linear
// time.
void EqwReserve(CEditableZqString& out, long k);
// A 32-bit value, low half first.
void EqwAppend32(CEditableZqString& out, unsigned long value);
// A text as its count of units and the units.
void EqwAppendText(CEditableZqString& out, const CEditableWString& text);
// The records of the node's children and the 0 unit that ends them.
void EqwSerializeChildren(const CEqw5Node* node, CEditableZqString& out);

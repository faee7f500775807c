/*
 * Turns raw fuzz bytes into text and gives the steps of a round trip: Image writes a tree to
 * bytes, ReadBack builds a tree from such bytes, SameImage compares bytes and SameRows the
 * function rows that calls point at. Calculate runs the decimal arithmetic on the numbers a tree
 * holds. A broken expectation ends in Fail, which aborts, so the code after a check may rely on
 * it.
 */
#include "fuzz/support/fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <cwchar>

#include "decimal/matrix.h"
#include "decimal/zqreal.h"
#include "objects/core/buildins.h"
#include "objects/persist/image.h"
#include "objects/core/object.h"

namespace fuzz {

std::wstring Utf8Text(const uint8_t *data, size_t size) {
  std::wstring text;
  size_t i = 0;
  while (i < size && data[i] != 0) {
    const uint8_t lead = data[i];
    const int extra = lead >= 0xF0 && lead < 0xF5 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 ? 1 : 0;
    uint32_t c = lead;
    bool valid = lead < 0x80 || extra > 0;
    if (extra > 0) {
      // Keeps the payload bits of the lead byte: five for one continuation byte, four for two,
      // three for three. C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9.
      c = lead & (0x3F >> extra);
      for (int k = 1; valid && k <= extra; ++k) {
        // The bound is tested before the byte is read. A zero byte fails the continuation test
        // too, so no sequence runs across the end of the text.
        if (i + size_t(k) >= size || (data[i + k] & 0xC0) != 0x80)
          valid = false;
        else
          c = (c << 6) | (data[i + k] & 0x3F);
      }
    }
    if (valid && extra > 0) {
      text += wchar_t(c);
      i += size_t(extra) + 1;
    } else {
      // Steps over the lead byte alone, so the bytes after a broken sequence are decoded afresh.
      text += wchar_t(lead);
      ++i;
    }
  }
  return text;
}

std::vector<uint8_t> Image(const TZQObj *obj) {
  long size = 0;
  void *buffer = nullptr;
  if (SaveToMem(obj, &size, &buffer) != ERNone) Fail("the image of a tree could not be written");
  if (size != SaveToMemSize(obj)) Fail("the image size differs from what the writer announced");
  // The writer's buffer is the caller's to free, hence the copy into a vector first.
  std::vector<uint8_t> bytes(static_cast<uint8_t *>(buffer), static_cast<uint8_t *>(buffer) + size);
  free(buffer);
  return bytes;
}

bool SameImage(const std::vector<uint8_t> &a, const std::vector<uint8_t> &b) {
  if (a.size() != b.size()) return false;
  // The XOR of two bytes equals ZQObjHeap just when they differ in that bit and no other.
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i] && (a[i] ^ b[i]) != ZQObjHeap) return false;
  return true;
}

TZQObj *ReadBack(const std::vector<uint8_t> &image, const char *what) {
  // An exactly sized heap copy, so that the address checker sees any read past the end.
  uint8_t *copy = static_cast<uint8_t *>(malloc(image.empty() ? 1 : image.size()));
  std::copy(image.begin(), image.end(), copy);
  // The reader counts this down as it consumes bytes; anything but 0 afterwards fails the check
  // below.
  long remaining = long(image.size());
  const unsigned char *p = copy;
  TZQObj *obj = NewFromMem2(remaining, p);
  // Freed before the tree is looked at, so a tree still pointing into the image would be caught by
  // the address checker.
  free(copy);
  // An error object off the heap is taken as the reader's refusal; one on the heap passes as an
  // error value that the image itself held.
  if (obj != nullptr && obj->IsError() && !obj->IsHeap()) {
    std::fprintf(stderr, "error %u\n", unsigned(obj->Error()->Code()));
    Fail(what);
  }
  if (remaining != 0) Fail(what);
  return obj;
}

void Calculate(const zqreal *x) {
  zqreal r;
  fdiv(x, &ZQ_7, &r);
  fdiv(&ZQ_7, x, &r);
  fadd(x, &ZQ_7, &r);
  fmul(x, x, &r);
}

void Calculate(const TZQObj *tree) {
  struct Walk {
    static long Visit(int op, const TZQObj *obj, long, void *, long, const TZQObj *) {
      if (op != 0 || obj == nullptr) return 0;
      switch (obj->Kind()) {
        case ZQObjReal:
          Calculate(obj->Real()->Value());
          break;
        case ZQObjComplex:
          Calculate(&obj->Complex()->Value()->re);
          Calculate(&obj->Complex()->Value()->im);
          break;
        case ZQObjMatrix:
          for (long k = 0; k < obj->Matrix()->Count(); ++k) {
            ZQ_Complex z;
            obj->Matrix()->get(k, &z);
            Calculate(&z.re);
            Calculate(&z.im);
          }
          break;
        default:
          break;
      }
      return 0;
    }
  };
  tree->DoForAllSubObjects(Walk::Visit, nullptr);
}

namespace {

// A call's row and its argument at i, the second NTHROOT row's call taken as the first row's with
// the operands reversed, as its image reads back.
const TZQVarFuncDef *CanonicalRow(const TZQObj::SFunction *f) {
  // The condition must stay the same as in CanonicalArg, or a row would be paired with operands in
  // the wrong order. With other than two arguments the call keeps its own row.
  return f->row == &BuildIns[BuildInsNthRootSwapped] && f->ArgCount() == 2 ? &BuildIns[BuildInsNthRoot] : f->row;
}
const TZQObj *CanonicalArg(const TZQObj::SFunction *f, long i) {
  return f->row == &BuildIns[BuildInsNthRootSwapped] && f->ArgCount() == 2 ? f->Arg(1 - i) : f->Arg(i);
}

// Rows that evaluate alike: the same row, or rows of one name with the same handlers, evaluated
// arguments and parameter (the second BITAND row and the like, which an image reads back as the
// first).
bool AlikeRows(const TZQVarFuncDef *a, const TZQVarFuncDef *b) {
  if (a == b) return true;
  if (a == nullptr || b == nullptr) return false;
  // Names are compared by their text, handlers by address.
  return wcscmp(a->name, b->name) == 0 && a->evaluate == b->evaluate && a->store == b->store &&
         a->evalMask == b->evalMask && a->param == b->param;
}

}  // namespace

// Walks both trees in step. Values of leaves are not compared, so numbers 1 and 2 count as the
// same here; comparing the images covers those.
bool SameRows(const TZQObj *a, const TZQObj *b) {
  if (a == nullptr || b == nullptr) return a == b;
  if (a->Kind() != b->Kind()) return false;
  switch (a->Kind()) {
    case ZQObjCall: {
      const TZQObj::SFunction *x = a->Function(), *y = b->Function();
      // Equal argument counts are settled before the loop, which indexes both calls with the same
      // i.
      if (!AlikeRows(CanonicalRow(x), CanonicalRow(y)) || x->ArgCount() != y->ArgCount()) return false;
      for (long i = 0; i < x->ArgCount(); ++i)
        if (!SameRows(CanonicalArg(x, i), CanonicalArg(y, i))) return false;
      return true;
    }
    case ZQObjList:
    case ZQObjBlock:
      if (a->List()->Length() != b->List()->Length()) return false;
      for (long i = 0; i < a->List()->Length(); ++i)
        if (!SameRows(a->List()->Item(i), b->List()->Item(i))) return false;
      return true;
    case ZQObjUnit:
      return SameRows(a->Unit()->value, b->Unit()->value);
    case ZQObjUserFunction:
      return SameRows(a->UserFunction()->body, b->UserFunction()->body);
    default:
      return true;
  }
}

std::string Narrow(const wchar_t *text) {
  std::string s;
  for (; text != nullptr && *text != 0; ++text) {
    // Printable ASCII passes through; a line feed becomes <A> and U+00E9 becomes <E9>.
    if (*text >= 32 && *text < 127) {
      s += char(*text);
    } else {
      char buf[16];
      std::snprintf(buf, sizeof buf, "<%X>", unsigned(*text));
      s += buf;
    }
  }
  return s;
}

void Fail(const char *what, const wchar_t *first, const wchar_t *second) {
  std::fprintf(stderr, "FUZZ PROPERTY BROKEN: %s\n", what);
  if (first != nullptr) std::fprintf(stderr, "  first:  %s\n", Narrow(first).c_str());
  if (second != nullptr) std::fprintf(stderr, "  second: %s\n", Narrow(second).c_str());
  abort();
}

void FailBytes(const char *what, const std::vector<uint8_t> &first, const std::vector<uint8_t> &second) {
  size_t at = 0;
  while (at < first.size() && at < second.size() && first[at] == second[at]) ++at;
  // When one string is the start of the other, the position printed is the shorter one's size.
  std::fprintf(stderr, "sizes %zu and %zu, first difference at byte %zu\n", first.size(), second.size(), at);
  for (const std::vector<uint8_t> *bytes : {&first, &second}) {
    // Shows up to 16 bytes before the difference and 32 from it on, with a bar in front of the
    // first differing byte. For at = 20 that is bytes 4 to 51, the bar after byte 19.
    for (size_t i = at < 16 ? 0 : at - 16; i < bytes->size() && i < at + 32; ++i)
      std::fprintf(stderr, "%02x%s", (*bytes)[i], i + 1 == at ? " | " : " ");
    std::fprintf(stderr, "\n");
  }
  Fail(what);
}

}  // namespace fuzz

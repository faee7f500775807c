// Archives from outside are checked before the engine reads them: what the engine's writer gives
// a construction's values reads back as it was, and archives whose counts, function numbers,
// list kinds or parsed texts would make the engine's reader allocate without end, index past its
// table, loop or fall out of step with the bytes, or whose expressions the engine's arithmetic
// would misread, are refused, leaving the engine's integer 0.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "cas/value/archive_check.h"
#include "tests/support/cas_values.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Archives a value through the engine's own writer. The function returns a value, so a failure can
// only be recorded with EXPECT_TRUE; gtest's ASSERT macros need a void function.
Bytes Archive(const CasVal &v) {
  Bytes out;
  EXPECT_TRUE(ArchiveBytes(v.Get(), out));
  return out;
}

// Archives laid out by hand as the engine's writer lays them out.
void Put16(Bytes &b, unsigned v) {
  // Low byte first: 0x7FFF is stored as FF 7F.
  b.push_back(uint8_t(v));
  b.push_back(uint8_t(v >> 8));
}
// An integer is one bare 8-byte word with no size field: kind and subkind stay 0 in the first two
// bytes, and the value fills bytes 4 to 7.
Bytes Int(int32_t v) {
  Bytes b(8, 0);
  std::memcpy(b.data() + 4, &v, 4);
  return b;
}
// Any other kind opens with a 12-byte header: kind, subkind, six zero bytes, then a 32-bit size at
// offset 8, low byte first. The size counts the header too, so a name of kind 6 with the text x is
// 13 bytes long and says 13.
Bytes Sized(unsigned char kind, const Bytes &body, unsigned char subkind = 0) {
  Bytes b = {kind, subkind, 0, 0, 0, 0, 0, 0};
  const uint32_t size = uint32_t(12 + body.size());
  for (int i = 0; i < 4; ++i) b.push_back(uint8_t(size >> (8 * i)));
  b.insert(b.end(), body.begin(), body.end());
  return b;
}
// The terminating zero is left out, so a case that needs a zero byte in its text spells its bytes
// out.
Bytes Text(const char *t) { return Bytes(t, t + strlen(t)); }
Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes &p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}
// The default count, ~0u, stands for the real number of items; a case passes another count to make
// the announcement disagree with the body.
Bytes List(std::initializer_list<Bytes> items, unsigned char subkind = 0, unsigned count = ~0u) {
  Bytes body;
  Put16(body, count == ~0u ? unsigned(items.size()) : count);
  // The second 16-bit word lands at offset 14 of the finished block, after the 12-byte header and
  // the count. The refused case on row lengths overwrites it there.
  Put16(body, 0);
  for (const Bytes &i : items) body.insert(body.end(), i.begin(), i.end());
  return Sized(7, body, subkind);
}
// An expression of the engine's function number k, or of a named function when k is 0.
Bytes Call(const Bytes &arguments, unsigned number, const char *name = "") {
  // The arguments come first, then the function number, then the name. The name has no length of
  // its own: it runs to the end given by the header's size. Calling cos by name on the integer 1
  // takes 12 + 8 + 2 + 3 = 25 bytes.
  Bytes body = arguments;
  Put16(body, number);
  const Bytes n = Text(name);
  body.insert(body.end(), n.begin(), n.end());
  return Sized(8, body);
}
// Same number word as in Call, but without arguments or a name, so the block is always 14 bytes
// long.
Bytes FunctionValue(unsigned number) {
  Bytes body;
  Put16(body, number);
  return Sized(13, body, 1);
}

// Runs the checked restore into out. The count starts at 0, so a caller that asks for the used
// length gets a defined value on refusal too.
bool Restored(const Bytes &b, CasVal &out, unsigned long *used = nullptr) {
  unsigned long n = 0;
  const bool ok = CasArchiveRestoreChecked(b.data(), (unsigned long)b.size(), out.Out(), &n);
  if (used != nullptr) *used = n;
  return ok;
}

TEST(CasArchiveCheck, WhatTheEngineWritesReadsBackAsItWas) {
  const struct {
    const char *text;
    bool evaluate;
  } cases[] = {
      {"point(1,2)", false},
      {"segment(GA,GB)", false},
      {"element(0,1,0.5)", false},
      {"circle(GA,GB-GA)", false},
      {"[[1,2],[3,4]]", false},
      {"[x,[1,2],[]]", false},
      {"x=1..2", false},
      {"1.5+2.5*i", true},
      {"2^100", true},
      {"3/4+i", true},
      {"evalf(pi,30)", true},
      {"\"a\"", false},
      {"set[1,2]", true},
      {"3 % 5", true},
      {"1e300", false},
      {"-3/4", true},
      {"locus(GA,GB)", false},
      {"polygon(GA,GB,GC,GD)", false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    CasVal v, back;
    if (c.evaluate)
      Evaluated(c.text, v);
    else
      Parsed(c.text, v);
    Bytes a = Archive(v);
    // Taken before the stray byte is added, since the length reported as used must stop short of
    // it.
    const size_t length = a.size();
    a.push_back(0xEE);  // what follows the archive is not read
    unsigned long used = 0;
    ASSERT_TRUE(Restored(a, back, &used));
    EXPECT_EQ(used, length);
    // The two values are compared as the engine prints them, not byte by byte.
    EXPECT_EQ(EngineText(back), EngineText(v));
  }
}

TEST(CasArchiveCheck, ArchivesTheEngineWouldMisreadAreRefused) {
  const Bytes two = Join({Int(1), Int(2)});
  const Bytes shortReal = Sized(3, Text("2.5"));
  Bytes deep = Int(1);
  // Each pass wraps all earlier bytes in one more list and adds 16 bytes. Two layers more than the
  // limit are built here; the test of accepted archives goes exactly to the limit.
  for (int i = 0; i < kCasArchiveMaxNesting + 2; ++i) deep = List({deep});
  Bytes sizeBeyond = Sized(6, Text("x"));
  // Offset 8 is the low byte of the size, so the block now claims 64 bytes while holding 13.
  sizeBeyond[8] = 0x40;
  Bytes sizeBelowHeader = Sized(6, Text("x"));
  // A size of 4 would end the block inside its own 12-byte header.
  sizeBelowHeader[8] = 4;
  Bytes pointerKindBits = Sized(6, Text("x"));
  // Turns kind 6 into 0x26; the rest of the block stays well formed.
  pointerKindBits[0] |= 0x20;
  const struct {
    const char *what;
    Bytes archive;
  } cases[] = {
      {"a list announcing 65535 elements", List({Int(1), Int(2)}, 0, 0xFFFF)},
      {"a list announcing fewer than it holds", List({Int(1), Int(2)}, 0, 1)},
      {"a row length the rows do not have",
       [&] {
         Bytes l = List({List({Int(1)}), List({Int(2)})});
         // Both rows hold one element, but the outer list now announces rows of two.
         l[14] = 2;
         return l;
       }()},
      {"a sheet list, which the engine loops over", List({Int(1), Int(2)}, 14)},
      {"a function value past the table", FunctionValue(0x7FFF)},
      {"a function value numbered 0 without a name", FunctionValue(0)},
      {"an expression past the table", Call(Int(1), 0x7FFF)},
      {"a program's branch", Call(List({Int(1), Int(2)}, 1), 63)},
      {"a named function the engine has not", Call(Int(1), 0, "zqpgnone")},
      {"a named function the table holds", Call(Int(1), 0, "cos")},
      {"a named constant", Call(Int(1), 0, "pi")},
      {"a named function of programs", Call(Int(1), 0, "program")},
      // Functions of sides over one value: the engine takes the value for the list of the sides.
      {"a relation of one side", Call(Sized(6, Text("x")), 35)},
      {"a sum of one operand", Call(Int(5), 1)},
      {"a power of one operand", Call(Sized(6, Text("x")), 7)},
      {"a unit of one part", Call(Int(5), 56)},
      {"the least integer, whose negation is itself", Int(INT32_MIN)},
      {"a short real inside a named call", Call(shortReal, 0, "element")},
      {"a big integer that is small", Call(Sized(2, Text("0x1")), 0, "element")},
      {"a big integer with leading zeros", Sized(2, Text("0x0001000000000000000000000"))},
      {"a negative big integer, which the engine reads as 0*x-...", Sized(2, Text("0x-1000000000000000000000000"))},
      {"a big integer's text that is no number", Sized(2, Text("0xzz"))},
      {"a real that prints otherwise", Sized(3, Text("60628.5915961234567890123456789012345"))},
      {"a complex number of names", Sized(4, Join({Sized(6, Text("x")), Sized(6, Text("y"))}))},
      {"a fraction over zero", Sized(10, Join({Int(3), Int(0)}))},
      {"a fraction of one part", Sized(10, Int(3))},
      {"a string without its closing quote", Sized(12, Text("\"ab"))},
      {"a string holding a zero byte", Sized(12, Bytes{'"', 'a', 0, '"'})},
      {"an empty name", Sized(6, Bytes{})},
      {"a name with a space", Sized(6, Text("a b"))},
      {"a size past the bytes", sizeBeyond},
      {"a size below its own header", sizeBelowHeader},
      {"a value word with stray kind bits", pointerKindBits},
      {"a picture", Sized(19, two)},
      {"lists nested too deeply", deep},
      {"nothing", Bytes{}},
      {"a value word cut short", Bytes{0, 0, 0}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    CasVal v;
    // The length check and the restore are both asked, so neither can accept what the other
    // refuses.
    EXPECT_EQ(CasArchiveWellFormedLength(c.archive.data(), (unsigned long)c.archive.size()), 0u);
    EXPECT_FALSE(Restored(c.archive, v));
    EXPECT_EQ(EngineText(v), "0");
  }
}

TEST(CasArchiveCheck, HandMadeArchivesOfTheWritersLayoutAreRead) {
  // Builds the expected text by the same number of wrappings as the archive: two of them would
  // give seq[seq[1]].
  const std::string nested = [] {
    std::string s = "1";
    for (int i = 0; i < kCasArchiveMaxNesting; ++i) s = "seq[" + s + "]";
    return s;
  }();
  // Several of these are the accepted twins of refused cases: function 35 over a sequence of two
  // sides prints as 1<x, while over a bare x it is refused.
  const struct {
    const char *what;
    Bytes archive;
    std::string text;
  } cases[] = {
      {"a named function outside the table", Call(List({Int(0), Int(1)}, 1), 0, "element"), "element(0,1)"},
      {"a long real inside a named call", Call(Sized(3, Text("3.14159265358979323846264338328")), 0, "element"),
       "element(3.14159265358979323846264338328)"},
      {"a sequence of the table's point", Call(List({Int(1), Int(2)}, 1), 13), "point(1,2)"},
      {"a relation of its two sides", Call(List({Int(1), Sized(6, Text("x"))}, 1), 35), "1<x"},
      {"lists nested to the limit",
       [] {
         // Subkind 1 makes each layer a sequence, which is why the expected text is wrapped in
         // seq.
         Bytes l = Int(1);
         for (int i = 0; i < kCasArchiveMaxNesting; ++i) l = List({l}, 1);
         return l;
       }(),
       nested},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    CasVal v;
    ASSERT_TRUE(Restored(c.archive, v));
    EXPECT_EQ(EngineText(v), c.text);
  }
}

}  // namespace

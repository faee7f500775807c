// Shared pieces of the fuzz targets: turning the fuzzer's bytes into text, the memory image of a
// tree for comparisons, and the way a target reports a broken property.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

struct TZQObj;
struct zqreal;

namespace fuzz {

// The bytes as UTF-8 text; a byte that starts no valid sequence stands for itself (as Latin-1),
// so that every input gives some text. A zero byte ends the text, as it would for the readers.
std::wstring Utf8Text(const uint8_t *data, size_t size);

// The memory image of a tree. Aborts when the writer fails or its size differs from the one it
// announced.
std::vector<uint8_t> Image(const TZQObj *obj);

// Whether two images are equal but for the heap bit of type bytes: objects read from an image are
// always heap objects, while shared statics are written without the bit.
bool SameImage(const std::vector<uint8_t> &a, const std::vector<uint8_t> &b);

// Reads a whole image back; the tree (count 0) or null. Aborts when the reader leaves bytes over
// or refuses an image that the writer made.
TZQObj *ReadBack(const std::vector<uint8_t> &image, const char *what);

// A little arithmetic on a number, as a user's calculation would take a value read from a file:
// divisions both ways, an addition and a multiplication, results dropped.
void Calculate(const zqreal *x);
// The same on every real and complex part and matrix element of the tree.
void Calculate(const TZQObj *tree);

// Whether two trees call the same rows at the same places: images name rows, so two images can be
// equal while the rows they were read into differ. A call of the second NTHROOT row equals the
// first row's call with the operands reversed, which is how its image reads back.
bool SameRows(const TZQObj *a, const TZQObj *b);

// Narrow form of a text for reports: ASCII as it is, everything else as <hex>.
std::string Narrow(const wchar_t *text);

// Reports a broken property with the texts involved and aborts, so that the fuzzer keeps the
// input as a crash.
[[noreturn]] void Fail(const char *what, const wchar_t *first = nullptr, const wchar_t *second = nullptr);

// The same for two byte strings that should be equal: reports where they first differ.
[[noreturn]] void FailBytes(const char *what, const std::vector<uint8_t> &first, const std::vector<uint8_t> &second);

// The older app layouts as the targets take them: blocks, each behind its 32-bit size in the
// machine's order. Calls read(index, bytes, size) for at most `blocks` of them, until read answers
// false or the input holds no whole block more.
template <class TRead>
void ForEachSizedBlock(const uint8_t *data, size_t size, long blocks, TRead read) {
  size_t pos = 0;
  for (long index = 0; index < blocks && size - pos >= 4; ++index) {
    uint32_t n;
    std::memcpy(&n, data + pos, 4);
    pos += 4;
    if (n > size - pos || !read(index, data + pos, long(n))) return;
    pos += n;
  }
}

}  // namespace fuzz

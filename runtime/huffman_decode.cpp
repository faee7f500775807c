#include <cstdlib>

#include "runtime/huffman.h"
#include "runtime/resfile_types.h"
#include "runtime/wstring_convert.h"

namespace {

// Reads bits from the least significant end of each byte.
struct TBitCursor {
  const unsigned char *bytes;
  long size;
  long byte = 0;
  int bit = 0;

  bool Next(int &value) {
    if (byte >= size) return false;
    value = (bytes[byte] >> bit) & 1;
    if (++bit == 8) {
      bit = 0;
      ++byte;
    }
    return true;
  }
  // Drops the rest of the current byte.
  void Align() {
    if (bit != 0) {
      bit = 0;
      ++byte;
    }
  }
};

enum TStep { kChar, kEnd, kDamaged };

// One character from the root of the tree.
TStep DecodeChar(TBitCursor &bits, const THuffmanTree &tree, wchar_t &c) {
  long pos = 0;
  for (;;) {
    int bit;
    if (!bits.Next(bit)) return kEnd;
    if (pos >= tree.size) return kDamaged;
    unsigned kind = tree.bytes[pos];
    long nodeSize = kind == 3 ? 5 : 3;
    if (kind > 3 || tree.size - pos < nodeSize) return kDamaged;
    uint32_t v0 = ReadLE16(tree.bytes + pos + 1);
    switch (kind) {
      case 0:
        pos += nodeSize + (bit ? long(v0) : 0);
        break;
      case 1:
        if (bit) return c = wchar_t(v0), kChar;
        pos += nodeSize;
        break;
      case 2:
        if (!bit) return c = wchar_t(v0), kChar;
        pos += nodeSize;
        break;
      default:
        c = wchar_t(bit ? ReadLE16(tree.bytes + pos + 3) : v0);
        return kChar;
    }
  }
}

// A growable wide buffer.
struct TWideOut {
  wchar_t *text = nullptr;
  long length = 0;
  long capacity = 0;
  long step;

  explicit TWideOut(long growth) : step(growth > 0 ? growth : 1) {}
  bool Put(wchar_t c) {
    if (length == capacity) {
      long grown = capacity ? capacity + step : step + 1;
      auto *bigger = static_cast<wchar_t *>(realloc(text, size_t(grown) * sizeof(wchar_t)));
      if (!bigger) return false;
      text = bigger;
      capacity = grown;
    }
    text[length++] = c;
    return true;
  }
};

enum TTextEnd { kTerminated, kCut, kFailed };

// Appends the characters of one text and its terminator.
TTextEnd DecodeText(TBitCursor &bits, const THuffmanTree &tree, TWideOut &out) {
  for (;;) {
    wchar_t c;
    TStep step = DecodeChar(bits, tree, c);
    if (step == kDamaged) return kFailed;
    if (step == kEnd) return out.Put(0) ? kCut : kFailed;
    if (c == 13) continue;
    if (!out.Put(c)) return kFailed;
    if (c == 0) return kTerminated;
  }
}

// Sets the text pointers from the start offsets kept in them.
bool FinishBlock(TWideOut &out, long *starts, long count, TDecodedBlock &block) {
  auto **texts = static_cast<wchar_t **>(malloc(size_t(count > 0 ? count : 1) * sizeof(wchar_t *)));
  if (!texts || (!out.text && !out.Put(0))) {
    free(texts);
    free(out.text);
    return false;
  }
  for (long k = 0; k < count; ++k) texts[k] = out.text + starts[k];
  block = {out.text, texts, count};
  return true;
}

}  // namespace

void FreeDecodedBlock(TDecodedBlock &block) {
  free(block.buffer);
  free(block.texts);
  block = {nullptr, nullptr, 0};
}

bool HuffmanDecodeBlock(const unsigned char *data, long size, const THuffmanTree &tree, long maxTexts,
                        TDecodedBlock &out) {
  out = {nullptr, nullptr, 0};
  if (maxTexts < 0) maxTexts = 0;
  auto *starts = static_cast<long *>(malloc(size_t(maxTexts + 1) * sizeof(long)));
  if (!starts) return false;
  TWideOut text(1024);
  TBitCursor bits{data, size};
  long count = 0;
  bool ok = true;
  while (count < maxTexts && bits.byte < size) {
    long start = text.length;
    TTextEnd end = DecodeText(bits, tree, text);
    if (end == kFailed) {
      ok = false;
      break;
    }
    if (end == kCut) break;
    starts[count++] = start;
    bits.Align();
    ++bits.byte;  // the flag byte
  }
  if (!ok) {
    free(text.text);
    free(starts);
    return false;
  }
  ok = FinishBlock(text, starts, count, out);
  free(starts);
  return ok;
}

bool PlainDecodeBlock(const unsigned char *data, long size, long maxTexts, TDecodedBlock &out) {
  out = {nullptr, nullptr, 0};
  if (maxTexts < 0) maxTexts = 0;
  long units = size / 2;
  auto *starts = static_cast<long *>(malloc(size_t(maxTexts + 1) * sizeof(long)));
  if (!starts) return false;
  TWideOut text(units);
  long count = 0;
  long start = 0;
  for (long k = 0; k < units && count < maxTexts; ++k) {
    wchar_t c = wchar_t(ReadLE16(data + 2 * k));
    if (!text.Put(c)) {
      free(text.text);
      free(starts);
      return false;
    }
    if (c == 0) {
      starts[count++] = start;
      start = text.length;
    }
  }
  bool ok = FinishBlock(text, starts, count, out);
  free(starts);
  return ok;
}

wchar_t *HuffmanDecodeText(const unsigned char *&cursor, long &bytesLeft, const THuffmanTree *tree) {
  if (!cursor || bytesLeft <= 0) return nullptr;
  if (!tree) return wcharTowchar_tUnallignedinc(cursor, bytesLeft);
  TBitCursor bits{cursor, bytesLeft};
  TWideOut text(128);
  if (DecodeText(bits, *tree, text) == kFailed) {
    free(text.text);
    return nullptr;
  }
  bits.Align();
  auto *shrunk = static_cast<wchar_t *>(realloc(text.text, size_t(text.length) * sizeof(wchar_t)));
  cursor += bits.byte;
  bytesLeft -= bits.byte;
  return shrunk ? shrunk : text.text;
}

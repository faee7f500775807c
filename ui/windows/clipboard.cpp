#include "ui/windows/clipboard.h"
#include "ui/windows/window_hooks.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>

#include "ui/windows/calc_state_words.h"

namespace {

constexpr uint32_t CharSize = sizeof(wchar_t);
constexpr size_t SizeLimit = UINT32_MAX;
constexpr size_t Growth = 1024;

const unsigned char *Bytes(const TClipboard *block) { return reinterpret_cast<const unsigned char *>(block); }

uint32_t Word(const TClipboard *block, uint32_t at) {
  uint32_t w;
  memcpy(&w, Bytes(block) + at, sizeof w);
  return w;
}

// The offset past the terminator of the text at `at`, or 0 when the block ends first.
uint32_t PastText(const TClipboard *block, uint32_t at) {
  for (; uint64_t(at) + CharSize <= block->size; at += CharSize)
    if (Word(block, at) == 0) return at + CharSize;
  return 0;
}

// Whether the rows of a cell block lie within it.
bool RowsSound(const TClipboard *block) {
  const auto *items = static_cast<const TClipboard2DItems *>(block);
  uint32_t at = TClipboard2DItems::kHeaderSize;
  for (long r = 0; r < items->rows; ++r) {
    if (uint64_t(at) + 4 > block->size) return false;
    const uint32_t cells = Word(block, at);
    at += 4;
    // Every cell takes at least its terminator, so the walk ends with the block.
    for (uint32_t c = 0; c < cells; ++c)
      if ((at = PastText(block, at)) == 0) return false;
  }
  return true;
}

// A growing block of cells; every append checks the 32-bit size first.
struct TBuilder {
  unsigned char *bytes = nullptr;
  size_t size = 0, capacity = 0;

  bool Append(const void *data, size_t n) {
    if (n > SizeLimit - size) return false;
    if (size + n > capacity) {
      size_t wanted = capacity;
      while (wanted < size + n) wanted = wanted + Growth > SizeLimit ? SizeLimit : wanted + Growth;
      auto *grown = static_cast<unsigned char *>(realloc(bytes, wanted));
      if (grown == nullptr) return false;
      bytes = grown;
      capacity = wanted;
    }
    memcpy(bytes + size, data, n);
    size += n;
    return true;
  }
  bool AppendWord(uint32_t w) { return Append(&w, sizeof w); }
  TClipboard *Block() { return reinterpret_cast<TClipboard *>(bytes); }
};

wchar_t *Duplicate(const std::wstring &text) {
  auto *copy = static_cast<wchar_t *>(malloc((text.size() + 1) * CharSize));
  if (copy != nullptr) wmemcpy(copy, text.c_str(), text.size() + 1);
  return copy;
}

struct TTextForm {
  std::wstring text;
  const wchar_t *separator;
  bool bare;  // one row in normal orientation: no outer brackets
};

bool AppendToTextForm(wchar_t *text, unsigned event, TClipboard *, void *data, long, long) {
  auto &form = *static_cast<TTextForm *>(data);
  switch (event) {
    case TClipboard2DItems::kBegin:
      if (!form.bare) form.text.append(text).append(L" ");
      break;
    case TClipboard2DItems::kEnd:
      if (!form.bare) form.text.append(text);
      break;
    case TClipboard2DItems::kRowStart:
      form.text.append(text).append(L" ");
      break;
    case TClipboard2DItems::kCell:
    case TClipboard2DItems::kRowEnd:
      form.text.append(text).append(form.separator).append(L" ");
      break;
    default:  // the last cell of a row, the end of the last row
      form.text.append(text).append(L" ");
      break;
  }
  return true;
}

}  // namespace

TClipboard *TClipboard::NewText(const wchar_t *text) {
  if (text == nullptr) return nullptr;
  const size_t length = wcslen(text);
  if (length > (SizeLimit - kHeaderSize) / CharSize - 1) return nullptr;
  const size_t size = kHeaderSize + (length + 1) * CharSize;
  auto *block = static_cast<TClipboard *>(calloc(1, size));
  if (block == nullptr) return nullptr;
  block->kind = kClipboardText;
  block->size = uint32_t(size);
  wmemcpy(reinterpret_cast<wchar_t *>(reinterpret_cast<unsigned char *>(block) + kHeaderSize), text, length + 1);
  return block;
}

bool TClipboard::IsSound(const TClipboard *block) {
  if (block == nullptr || block->size < kHeaderSize) return false;
  switch (block->kind) {
    case kClipboardText:
    case kClipboardNote:
    case kClipboardEqw:
      return PastText(block, kHeaderSize) != 0;
    case kClipboardSpreadsheet:
      return WindowHooks.clipboard.spreadsheetIsSound != nullptr && WindowHooks.clipboard.spreadsheetIsSound(block);
    case kClipboard2D:
      return block->size >= TClipboard2DItems::kHeaderSize && RowsSound(block);
    default:
      return false;
  }
}

wchar_t *TClipboard::GetText(bool &owned) {
  owned = false;
  if (!IsSound(this)) return nullptr;
  switch (kind) {
    case kClipboard2D:
      owned = true;
      return TClipboard2DItems::GetPasteContentString(this);
    case kClipboardSpreadsheet:
      if (pasteType != 1 || WindowHooks.clipboard.spreadsheetPasteText == nullptr) return nullptr;
      owned = true;
      return WindowHooks.clipboard.spreadsheetPasteText(this, false);
    case kClipboardNote:
      owned = true;
      return wcsdup(DataText());
    default:
      return const_cast<wchar_t *>(DataText());
  }
}

TClipboard *TClipboard2DItems::New(long rows, wchar_t open, wchar_t close, TCell cell, void *data, bool columnsAsRows) {
  if (rows < 0 || rows > kMaxRows || cell == nullptr) return nullptr;
  TClipboard2DItems header{};
  header.kind = kClipboard2D;
  header.size = kHeaderSize;
  header.open = uint32_t(open);
  header.close = uint32_t(close);
  header.rows = uint16_t(rows);
  header.columnsAsRows = columnsAsRows ? 1 : 0;
  TBuilder b;
  bool ok = b.Append(&header, sizeof header);
  for (long r = 0; ok && r < rows; ++r) {
    const size_t countAt = b.size;
    uint32_t count = 0;
    ok = b.AppendWord(0);
    for (long c = 0; ok; ++c) {
      bool owned = false;
      const wchar_t *text = cell(c, r, data, owned);
      if (text == nullptr) break;
      ok = count < UINT32_MAX && b.Append(text, (wcslen(text) + 1) * CharSize);
      if (owned) free(const_cast<wchar_t *>(text));
      ++count;
    }
    if (ok) memcpy(b.bytes + countAt, &count, sizeof count);
  }
  if (!ok) {
    free(b.bytes);
    return nullptr;
  }
  b.Block()->size = uint32_t(b.size);
  auto *cut = static_cast<unsigned char *>(realloc(b.bytes, b.size));
  return reinterpret_cast<TClipboard *>(cut != nullptr ? cut : b.bytes);
}

bool TClipboard2DItems::ForAll(TClipboard *block, TVisit visit, void *data) {
  if (!IsSound(block) || block->kind != kClipboard2D || visit == nullptr) return false;
  auto *items = static_cast<TClipboard2DItems *>(block);
  wchar_t open[2] = {wchar_t(items->open), 0}, close[2] = {wchar_t(items->close), 0};
  const bool swap = items->columnsAsRows != 0;
  auto place = [swap](long i, long j, long &row, long &column) {
    row = swap ? j : i;
    column = swap ? i : j;
  };
  if (!visit(open, kBegin, block, data, -1, -1)) return false;
  unsigned char *bytes = reinterpret_cast<unsigned char *>(block);
  uint32_t at = kHeaderSize;
  for (long i = 0; i < items->rows; ++i) {
    long row, column;
    place(i, -1, row, column);
    if (!visit(open, kRowStart, block, data, row, column)) return false;
    const uint32_t cells = Word(block, at);
    at += 4;
    for (uint32_t j = 0; j < cells; ++j) {
      auto *text = reinterpret_cast<wchar_t *>(bytes + at);
      at = PastText(block, at);
      place(i, long(j), row, column);
      if (!visit(text, j + 1 < cells ? kCell : kLastCell, block, data, row, column)) return false;
    }
    place(i, -1, row, column);
    if (!visit(close, i + 1 < items->rows ? kRowEnd : kLastRowEnd, block, data, row, column)) return false;
  }
  return visit(close, kEnd, block, data, -1, -1);
}

wchar_t *TClipboard2DItems::GetPasteContentString(TClipboard *block) {
  if (!IsSound(block) || block->kind != kClipboard2D) return nullptr;
  const auto *items = static_cast<const TClipboard2DItems *>(block);
  TTextForm form{{}, CurrentArgSeparator(), items->rows == 1 && items->columnsAsRows == 0};
  if (!ForAll(block, AppendToTextForm, &form)) return nullptr;
  return Duplicate(form.text);
}

// The calculator's one clipboard block (Clipboard_N, saved with the settings).
#include <cstdlib>
#include <cstring>

#include "calc/core/calc.h"
#include "calc/core/screen_utils.h"
#include "ui/windows/clipboard.h"
#include "ui/windows/message_box.h"

namespace {

// Whether a sound block has a non-empty text: blocks with a built text form test its first
// character, the others the first word of their data.
bool HasText(TClipboard *block) {
  const bool built = block->kind == kClipboardNote || block->kind == kClipboard2D ||
                     (block->kind == kClipboardSpreadsheet && block->pasteType == 1);
  if (!built) return block->size >= TClipboard::kHeaderSize + sizeof(wchar_t) && block->DataText()[0] != 0;
  bool owned = false;
  wchar_t *text = block->GetText(owned);
  const bool has = text != nullptr && text[0] != 0;
  if (owned) free(text);
  return has;
}

}  // namespace

void CCalc::EmptyClipboard() {
  free(Clipboard_N);
  Clipboard_N = nullptr;
}

void CCalc::CopyToClipboard(TClipboard *block, bool handOver, bool quiet) {
  if (block == nullptr) {
    EmptyClipboard();
    return;
  }
  if (!TClipboard::IsSound(block) || !HasText(block)) {
    if (handOver) free(block);
    EmptyClipboard();
    return;
  }
  void *kept = block;
  if (!handOver) {
    kept = malloc(block->size);
    if (kept == nullptr) return;
    memcpy(kept, block, block->size);
  }
  if (kept != Clipboard_N) EmptyClipboard();
  Clipboard_N = kept;
  if (!quiet) DisplayGraphicDelay(&CopiedBitmap);
}

void CCalc::CopyToClipboard(const wchar_t *text, bool handOver, bool quiet) {
  TClipboard *block = text != nullptr && text[0] != 0 ? TClipboard::NewText(text) : nullptr;
  if (handOver) free(const_cast<wchar_t *>(text));
  if (block == nullptr) {
    EmptyClipboard();
    return;
  }
  CopyToClipboard(block, true, quiet);
}

bool CCalc::ClipboardHasText(wchar_t **text, bool *owned) {
  if (text != nullptr) *text = nullptr;
  if (owned != nullptr) *owned = false;
  TClipboard *block = Clipboard();
  if (block == nullptr) return false;
  bool own = false;
  wchar_t *t = block->GetText(own);
  const bool has = t != nullptr && t[0] != 0;
  if (has && text != nullptr) {
    *text = t;
    if (owned != nullptr) *owned = own;
  } else if (own) {
    free(t);
  }
  return has;
}

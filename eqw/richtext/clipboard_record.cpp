/*
 * Packs a document into one clipboard block and pastes such a block back. EqwDocumentRecord writes
 * header, text and serialized units; PasteEvent steps over the text, rebuilds a node from the
 * units and passes it to PasteNode.
 */
#include "eqw/richtext/clipboard_record.h"

#include <cstdlib>
#include <cstring>

#include "eqw/hooks.h"
#include "eqw/node.h"
#include "eqw/nodes/text.h"
#include "eqw/serialize.h"
#include "ui/windows/clipboard.h"

TClipboard* EqwDocumentRecord(const CEqw5Node& document, const CEditableWString& text) {
  CEditableZqString units;
  document.Serialize(units);
  const size_t textBytes = sizeof(wchar_t) * (static_cast<size_t>(text.length) + 1);
  const size_t size = TClipboard::kHeaderSize + textBytes + 2 * (static_cast<size_t>(units.length) + 1);
  // The record stores its size in 32 bits.
  if (size > 0xFFFFFFFFu) return nullptr;
  // The zeroed block already holds the terminator of the units, which is never written separately.
  unsigned char* bytes = static_cast<unsigned char*>(calloc(1, size));
  if (!bytes) return nullptr;
  TClipboard* record = reinterpret_cast<TClipboard*>(bytes);
  record->kind = kClipboardEqw;
  record->size = static_cast<uint32_t>(size);
  memcpy(bytes + TClipboard::kHeaderSize, text.c_str(), textBytes);
  if (units.length > 0)
    memcpy(bytes + TClipboard::kHeaderSize + textBytes, units.buffer, 2 * static_cast<size_t>(units.length));
  return record;
}

bool CEqw5Tree::PasteEvent(const TClipboard& clip, Cwindow*) {
  EQW_FIRMWARE_THREAD_ONLY();
  if (!editor.writable || editor.contentKind != 2 || clip.kind != kClipboardEqw || GetCursorContext() != 5)
    return false;
  if (clip.size < TClipboard::kHeaderSize + sizeof(wchar_t) + 2) return false;
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&clip);
  const unsigned char* end = bytes + clip.size;
  const unsigned char* p = bytes + TClipboard::kHeaderSize;
  // Past the text and its terminator.
  for (;;) {
    if (p + sizeof(wchar_t) > end) return false;
    wchar_t c;
    memcpy(&c, p, sizeof c);
    p += sizeof c;
    if (c == 0) break;
  }
  const size_t count = static_cast<size_t>(end - p) / 2;
  // At least one unit is needed besides the terminator.
  if (count < 2) return false;
  CEditableZqString units;
  for (size_t i = 0; i < count; ++i) {
    unsigned short u;
    memcpy(&u, p + 2 * i, sizeof u);
    units.Append(u);
  }
  // Taken only after the last Append, since growing may move the buffer.
  const unsigned short* position = units.buffer;
  const unsigned short* last = units.buffer + count - 1;  // the terminating 0 of the record
  CEqw5Node* node = EqwReadNodeRecord(position, last);
  if (!node) return false;
  // The node must use up exactly the units before the terminator; a record with leftovers is
  // refused and its node, still owned here, is deleted.
  if (position != last || *last != 0) {
    delete node;
    return false;
  }
  PasteNode(node);
  return true;
}

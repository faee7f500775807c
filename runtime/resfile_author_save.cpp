// Writing the authoring model as a resource file.
#include <cstdlib>
#include <cwchar>

#include "runtime/filestore_file.h"
#include "runtime/help.h"
#include "runtime/huffman_encode.h"
#include "runtime/resfile_author_report.h"
#include "runtime/resfile_author.h"

namespace {

using CItem = CResourceFile::CCompleteHelpitem;
using TBlock = CResourceFile::TStringBlock;

using resfile_author::Report;

// Null and empty count alike as absent. EmitItem and RecordFlags must both use this test, because
// the flags tell which texts the data holds.
bool Present(const wchar_t *text) { return text && *text; }

// Works in place, as the write position never passes the read position: "a\r\nb" becomes "a\nb".
// The model's own text is changed, not a copy.
void RemoveCarriageReturns(wchar_t *text) {
  if (!text) return;
  wchar_t *to = text;
  for (const wchar_t *p = text; *p; ++p)
    if (*p != L'\r') *to++ = *p;
  *to = 0;
}

// Marks the items reachable from item 1 through their children.
bool MarkReachable(CResourceFile &file) {
  for (long k = 0; k < file.itemCount; ++k)
    if (file.items[k]) file.items[k]->saveMark = false;
  // Without an item 1 nothing is marked, which is no error: a file may consist of string blocks
  // alone.
  if (file.itemCount < 2 || !file.items[1]) return true;
  auto **stack = static_cast<CItem **>(malloc(size_t(file.itemCount) * sizeof(CItem *)));
  if (!stack) return false;
  long depth = 0;
  file.items[1]->saveMark = true;
  stack[depth++] = file.items[1];
  while (depth > 0) {
    CItem *item = stack[--depth];
    for (long c = 0; c < item->childCount; ++c) {
      CItem *child = item->children[c].item;
      if (child && !child->saveMark) {
        // Marked before it is pushed, so an item enters the stack at most once. That keeps the
        // stack within itemCount slots and ends the walk when items refer to each other in a
        // circle.
        child->saveMark = true;
        stack[depth++] = child;
      }
    }
  }
  free(stack);
  return true;
}

// Either counts the characters of the texts or writes them with the code.
struct TTextSink {
  // A non-null counter selects counting, and out is then unused. When writing, a null code stands
  // for plain text.
  CHuffmanCode *counter;
  const CHuffmanCode *code;
  CZQListBinaryBlob *out;

  bool Text(const wchar_t *text) { return counter ? counter->Count(text) : DataAddString(*out, text, code); }
  // Bytes are stored as they are, outside the code, so the counting pass has nothing to do for
  // them.
  bool Byte(unsigned char b) { return counter || out->AddByte(b); }
};

// Counting and writing share this walk, so every character written has been counted and has a
// code. In the authoring form an empty string ends each list: children A and B with link C give
// name, A, B, "", C, "", further text.
bool EmitItem(const CItem &item, bool authoring, bool withExtras, TTextSink &sink) {
  bool ok = true;
  if (authoring) {
    ok = sink.Text(item.name);
    for (long c = 0; c < item.childCount && ok; ++c) ok = sink.Text(CItem::ChildName(item.children[c]));
    ok = ok && sink.Text(L"");
    for (long l = 0; l < item.linkCount && ok; ++l) ok = sink.Text(item.links[l].name);
    ok = ok && sink.Text(L"") && sink.Text(item.furtherText);
  }
  if (ok && Present(item.titleText)) ok = sink.Text(item.titleText);
  if (ok && Present(item.mainText)) ok = sink.Text(item.mainText);
  if (ok && Present(item.examples)) ok = sink.Text(item.examples);
  if (ok && withExtras) ok = sink.Text(item.extra[0]) && sink.Text(item.extra[1]);
  return ok;
}

// The order must match LoadModelBlock step by step, since nothing in the data marks where a field
// begins.
bool EmitBlock(const TBlock &block, bool authoring, bool coded, TTextSink &sink) {
  bool ok = true;
  for (long s = 0; s < block.count && ok; ++s) {
    const TBlock::TString &string = block.strings[s];
    ok = sink.Text(string.text ? string.text : L"");
    if (ok && coded) ok = sink.Byte(static_cast<unsigned char>(string.mark[1] * 2 + string.mark[0]));
  }
  if (!authoring || !ok) return ok;
  ok = sink.Text(block.name);
  for (long s = 0; s < block.count && ok; ++s) {
    const TBlock::TString &string = block.strings[s];
    for (int m = 0; m < 4 && ok; ++m) ok = sink.Text(string.meta[m]);
    ok = ok && sink.Byte(string.mark[0]) && sink.Byte(string.mark[1]);
  }
  // Low byte first, as LoadModelBlock reads it: position 0x0102 is written as 02, 01.
  for (long s = 0; block.order && s < block.count && ok; ++s)
    ok = sink.Byte(uint8_t(block.order[s])) && sink.Byte(uint8_t(block.order[s] >> 8));
  return ok;
}

// The presence bits come from the texts themselves, the rest from the editing marks: flags 0x19
// give 0x91 plus the presence bits.
unsigned char RecordFlags(const CItem &item) {
  unsigned flags = 0;
  if (Present(item.titleText)) flags |= kHelpHasTitle;
  if (Present(item.mainText)) flags |= kHelpHasText;
  if (Present(item.examples)) flags |= kHelpHasExamples;
  flags |= (item.flags >> 4) & 1;
  flags |= (item.flags & 0x0F) << 4;
  return static_cast<unsigned char>(flags);
}

// Twelve fixed bytes, then the record name as 16-bit units with its closing 0: a name of 2
// characters makes 12 + 6 = 18 bytes. The name length fits its single byte because recordName
// holds 63 characters at most. The caller refuses a length above 16 bits.
bool AddRecord(CZQListBinaryBlob &records, const CItem &item, uint32_t offset, long length) {
  unsigned char fixed[12];
  long n = long(wcslen(item.recordName));
  WriteLE32(fixed, item.id);
  WriteLE32(fixed + 4, offset);
  WriteLE16(fixed + 8, uint32_t(length));
  fixed[10] = RecordFlags(item);
  fixed[11] = static_cast<unsigned char>(n);
  bool ok = records.Add(fixed, 12);
  unsigned char unit[2];
  for (long k = 0; k <= n && ok; ++k) {
    WriteLE16(unit, uint32_t(item.recordName[k]));
    ok = records.Add(unit, 2);
  }
  return ok;
}

}  // namespace

bool BuildResourceImage(CResourceFile &file, CResourceFile *reference, void (*report)(const wchar_t *), bool withExtras,
                        TResourceCoding coding, TResourceImage &image) {
  bool authoring = file.IsAuthoringForm();
  bool coded = coding == TResourceCoding::Huffman;
  // The runtime form needs the reference to choose its items. The authoring form chooses from its
  // own tree and does not look at the reference.
  if (authoring ? !coded : !reference) {
    Report(report, authoring ? L"file:%s the authoring form needs a code" : L"file:%s no reference file", file.Name());
    return false;
  }

  // 1-2: clean the texts and mark the items to write.
  for (long k = 0; k < file.itemCount; ++k) {
    if (CItem *item = file.items[k]) {
      RemoveCarriageReturns(item->mainText);
      RemoveCarriageReturns(item->furtherText);
      RemoveCarriageReturns(item->examples);
    }
  }
  // For the runtime form this sets saveMark in the reference file's items, not in those being
  // written.
  if (!MarkReachable(authoring ? file : *reference)) return false;
  bool *write = static_cast<bool *>(calloc(size_t(file.itemCount ? file.itemCount : 1), sizeof(bool)));
  if (!write) return false;
  long written = 0;
  for (long k = 0; k < file.itemCount; ++k) {
    CResourceFile &source = authoring ? file : *reference;
    // Items of the two files are matched by id. If the reference reaches 1, 3 and 9 and this file
    // has 1 to 5, items 1 and 3 are written.
    write[k] = file.items[k] && k < source.itemCount && source.items[k] && source.items[k]->saveMark;
    written += write[k];
  }
  long blocksWritten = 0;
  // Blocks without strings do not count as data and get no index row later.
  for (long b = 0; b < file.blockModelCount; ++b) blocksWritten += file.blocks[b].count > 0;
  if (written == 0 && blocksWritten == 0) {
    free(write);
    Report(report, L"No data to save");
    return false;
  }

  // 3-4: count every character that will be written and build the code.
  CHuffmanCode code;
  // First pass: the code can only be built once all characters to be written have been counted, so
  // nothing goes into the image before that.
  TTextSink counter{&code, nullptr, nullptr};
  bool ok = true;
  for (long k = 0; k < file.itemCount && ok; ++k)
    if (write[k]) ok = EmitItem(*file.items[k], authoring, withExtras, counter);
  for (long b = 0; b < file.blockModelCount && ok; ++b) ok = EmitBlock(file.blocks[b], authoring, coded, counter);
  // Plain coding leaves the tree empty. Its size 0 in the header is what tells FullLoad that the
  // texts are not coded.
  ok = ok && (!coded || code.Build());
  if (ok && coded) ok = image.tree.Add(code.Tree(), code.TreeSize());
  const CHuffmanCode *use = coded ? &code : nullptr;

  // 5: the items' text data and their records.
  for (long k = 0; k < file.itemCount && ok; ++k) {
    if (!write[k]) continue;
    const CItem &item = *file.items[k];
    // Offsets in the records are relative to the start of the text part. The 16-bit value comes
    // first and is part of the length, so an item without any text still takes 2 bytes in a plain
    // runtime file without extras.
    long start = image.texts.Size();
    unsigned char value[2];
    WriteLE16(value, item.value);
    TTextSink sink{nullptr, use, &image.texts};
    ok = image.texts.Add(value, 2) && EmitItem(item, authoring, withExtras, sink);
    long length = image.texts.Size() - start;
    // The record stores the length in 16 bits; a longer one would be cut off without notice.
    if (ok && length > 0xFFFF) {
      Report(report, L"file:%s help item %d: texts longer than 65535 bytes", file.Name(), item.id);
      ok = false;
    }
    ok = ok && AddRecord(image.records, item, uint32_t(start), length);
  }
  free(write);

  // 6: the string blocks and their index rows.
  for (long b = 0; b < file.blockModelCount && ok; ++b) {
    const TBlock &block = file.blocks[b];
    if (block.count <= 0) continue;
    // Number and count share one 32-bit word of the row, so either one being too large would spill
    // out of its field.
    if (block.count > 511 || block.block > kBlockNumberMask) {
      Report(report, L"file:%s block %d: too many strings or too large a number", file.Name(), block.block);
      ok = false;
      break;
    }
    long start = image.strings.Size();
    TTextSink sink{nullptr, use, &image.strings};
    ok = EmitBlock(block, authoring, coded, sink);
    unsigned char row[kBlockRowSize];
    WriteLE32(row, block.block | uint32_t(block.count) << kBlockCountShift);
    WriteLE32(row + 4, uint32_t(start));
    // The size word also carries the mark that an order table follows, which LoadModelBlock needs
    // to know before it reads one.
    WriteLE32(row + 8, uint32_t(image.strings.Size() - start) | (authoring && block.order ? kBlockOrderTable : 0));
    ok = ok && image.blockIndex.Add(row, kBlockRowSize);
  }
  if (!ok) return false;

  // 7: the header, with the parts laid out one after the other.
  THeader &h = image.header;
  // Starts from the file's present header, so that fields not set below keep their values.
  h = file.Header();
  // Running file offset, raised by each part's size in turn. With a tree of 100 bytes the records
  // start at kResourceHeaderSize + 100. The sequence has to be the one in which WriteResourceImage
  // writes the parts.
  uint32_t at = kResourceHeaderSize;
  SetHeaderWord(h, kHdrSize, kResourceHeaderSize);
  SetHeaderWord(h, kHdrTreeOffset, at);
  SetHeaderWord(h, kHdrTreeSize, uint32_t(image.tree.Size()));
  at += uint32_t(image.tree.Size());
  SetHeaderWord(h, kHdrHelpCount, uint32_t(written));
  SetHeaderWord(h, kHdrHelpOffset, at);
  SetHeaderWord(h, kHdrHelpSize, uint32_t(image.records.Size()));
  at += uint32_t(image.records.Size());
  SetHeaderWord(h, kHdrTextOffset, at);
  SetHeaderWord(h, kHdrTextSize, uint32_t(image.texts.Size()));
  at += uint32_t(image.texts.Size());
  SetHeaderWord(h, kHdrBlockCount, uint32_t(image.blockIndex.Size() / kBlockRowSize));
  SetHeaderWord(h, kHdrBlockIndex, at);
  at += uint32_t(image.blockIndex.Size());
  SetHeaderWord(h, kHdrStringOffset, at);
  SetHeaderWord(h, kHdrStringSize, uint32_t(image.strings.Size()));
  // Bit 0 tells whether the extra texts were written; the other bits stay. A flag byte of 5 saved
  // without extras becomes 4.
  h.bytes[kHdrFlags] = static_cast<unsigned char>((h.bytes[kHdrFlags] & ~1u) | (withExtras ? 1 : 0));

  // 9: the report.
  long total = at + image.strings.Size();
  Report(report,
         L"file:%s %d bytes (header:%db, huffman:%db, THelp:%db (%d items), Help:%db, SIDGroup:%db "
         L"(%d items), SID:%db)",
         file.Name(), total, kResourceHeaderSize, image.tree.Size(), image.records.Size(), written, image.texts.Size(),
         image.blockIndex.Size(), image.blockIndex.Size() / kBlockRowSize, image.strings.Size());
  // Uncoded text is reckoned at two bytes a character: 1000 characters make 2000 bytes, and 900
  // packed bytes are then reported as 45 percent. Without characters the division is skipped.
  long raw = long(code.Counted()) * 2;
  long packed = image.texts.Size() + image.strings.Size();
  Report(report, L"file:%s %d Chars (%dkb), compressed: %dkb, %d%", file.Name(), long(code.Counted()), raw / 1024,
         packed / 1024, raw ? packed * 100 / raw : 0);
  return true;
}

bool WriteResourceImage(FILE *handle, const TResourceImage &image) {
  // Same order as the offsets in the header. An empty part is skipped, and its offset simply
  // equals that of the next one.
  const CZQListBinaryBlob *parts[] = {&image.tree, &image.records, &image.texts, &image.blockIndex, &image.strings};
  if (Fwrite(handle, image.header.bytes, kResourceHeaderSize) != kResourceHeaderSize) return false;
  for (const CZQListBinaryBlob *part : parts)
    if (part->Size() > 0 && Fwrite(handle, part->Bytes(), part->Size()) != part->Size()) return false;
  return true;
}

bool CResourceFile::Save(CResourceFile *reference, void (*report)(const wchar_t *), bool withExtras) {
  TResourceImage image;
  // The image is complete in memory before the file is opened for writing, so a model that cannot
  // be saved leaves the existing file as it was.
  if (!BuildResourceImage(*this, reference, report, withExtras, TResourceCoding::Huffman, image)) return false;
  FILE *handle = nullptr;
  if (!OpenFile(OT_ResourceMain, name, &handle, true, true)) return false;
  bool ok = WriteResourceImage(handle, image);
  Fclose(handle);
  return ok;
}

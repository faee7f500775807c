// Loading a whole resource file into the authoring model.
#include <cstdlib>
#include <cwchar>
#include <new>

#include "runtime/help.h"
#include "runtime/resfile_author.h"
#include "runtime/resfile_internal.h"
#include "runtime/wstring2.h"

namespace {

using CItem = CResourceFile::CCompleteHelpitem;
using TBlock = CResourceFile::TStringBlock;

// Help ids are 16-bit wherever the help is indexed; a larger id marks a damaged file.
constexpr THelpID kHelpIdLimit = 0x10000;

// qsort passes pointers to the array's elements, which are pointers themselves. The order must
// stay that of wcscmp, which FindInNameSortedHIDs also uses.
int CompareNames(const void *a, const void *b) {
  return wcscmp((*static_cast<CItem *const *>(a))->name, (*static_cast<CItem *const *>(b))->name);
}

// Moves the decoded texts of a record into a new item.
CItem *ItemFromTexts(const unsigned char *record, THelpItemTexts &texts, bool authoring) {
  auto *item = new (std::nothrow) CItem;
  if (!item) return nullptr;
  item->id = HelpRecordId(record);
  item->value = texts.value;
  wcscpy2(item->name, texts.name, CItem::kNameSize);
  bool ok = true;
  // The entries hold only names for now; CreateCompleteHelpitems_FindChildrens attaches the items
  // when all records are in.
  for (long k = 0; k < texts.childCount && ok; ++k) ok = item->AddChild(texts.children[k], nullptr);
  for (long k = 0; k < texts.linkCount && ok; ++k) ok = item->AddLink(texts.links[k]);
  item->furtherText = texts.further;
  item->titleText = texts.title;
  item->mainText = texts.text;
  item->examples = texts.examples;
  item->extra[0] = texts.extra[0];
  item->extra[1] = texts.extra[1];
  // The item owns the texts from here on. Clearing the pointers keeps the FreeHelpItemTexts call
  // in FullLoad from releasing them a second time.
  texts.further = texts.title = texts.text = texts.examples = nullptr;
  texts.extra[0] = texts.extra[1] = nullptr;
  unsigned flags = HelpRecordFlags(record);
  // Record flags 0x91 become 0x19 in the authoring form (0x9 from the high half, bit 0 moved to
  // bit 4) and 0x08 in the runtime form. RecordFlags does the reverse.
  item->flags = authoring ? static_cast<unsigned char>((flags >> 4) | (flags & 1) << 4)
                          : static_cast<unsigned char>((flags >> 4) & 8);
  HelpRecordName(record, item->recordName, CItem::kRecordNameSize);
  // Checked only after the texts have moved over, so that deleting the item releases them as well.
  if (!ok) {
    delete item;
    return nullptr;
  }
  return item;
}

// Decodes the data of one block row into a model block.
bool LoadModelBlock(const unsigned char *data, long size, const THuffmanTree *tree, bool authoring, bool ordered,
                    TBlock &block) {
  // Zeroed memory lets a block that breaks off early keep null texts, which EmitBlock writes as
  // empty ones. One element is requested even for count 0, so null can only mean that memory is
  // short.
  block.strings =
      static_cast<TBlock::TString *>(calloc(size_t(block.count ? block.count : 1), sizeof(TBlock::TString)));
  if (!block.strings) return false;
  const unsigned char *at = data;
  long left = size;
  for (long s = 0; s < block.count && left > 0; ++s) {
    TBlock::TString &string = block.strings[s];
    if (!(string.text = HuffmanDecodeText(at, left, tree))) return false;
    // Coded files carry one byte after each string with both marks: the value 2 gives mark[0] = 0
    // and mark[1] = 1.
    if (tree && left > 0) {
      string.mark[0] = *at & 1;
      string.mark[1] = (*at >> 1) & 1;
      ++at;
      --left;
    }
  }
  // What follows exists only in the authoring form: the block name, then metadata and marks per
  // string, then perhaps the order table. Data that ends here is accepted.
  if (!authoring || !tree || left <= 0) return true;
  if (!(block.name = HuffmanDecodeText(at, left, tree))) return false;
  for (long s = 0; s < block.count && left > 0; ++s) {
    TBlock::TString &string = block.strings[s];
    for (wchar_t *&meta : string.meta)
      if (left > 0 && !(meta = HuffmanDecodeText(at, left, tree))) return false;
    // These full bytes replace the marks taken from the byte after the string.
    for (unsigned char &mark : string.mark) {
      if (left <= 0) break;
      mark = *at++;
      --left;
    }
  }
  // The table needs two bytes per string, so 10 strings need 20. With fewer left, order stays null
  // and the block still counts as loaded.
  if (!ordered || left < 2 * block.count) return true;
  block.order = static_cast<uint16_t *>(malloc(size_t(block.count ? block.count : 1) * 2));
  if (!block.order) return false;
  for (long s = 0; s < block.count; ++s) block.order[s] = uint16_t(ReadLE16(at + 2 * s));
  return true;
}

}  // namespace

// A false return can leave a partly filled model behind; the next FreeModel releases it. The old
// model is gone in either case.
bool CResourceFile::FullLoad() {
  CResourceLockGuard guard;
  FreeModel();
  bool coded = HeaderWord(header, kHdrTreeSize) != 0;
  const THuffmanTree *code = coded ? GetHuffman() : nullptr;
  if (coded && !code) return false;
  bool authoring = IsAuthoringForm();

  if (HeaderWord(header, kHdrHelpCount) != 0 && !LoadHelpRecords()) return false;
  for (long pos = 0; records && pos < recordsEnd; pos += HelpRecordSize(records + pos)) {
    const unsigned char *record = records + pos;
    THelpID id = HelpRecordId(record);
    // Ids serve as indexes into items, so a duplicate would overwrite an item and leak it. The
    // limit also bounds the array at 65536 slots.
    if (id >= kHelpIdLimit || (long(id) < itemCount && items[id])) return false;
    if (long(id) >= itemCount) {
      auto **grown = static_cast<CCompleteHelpitem **>(realloc(items, size_t(id + 1) * sizeof(CItem *)));
      if (!grown) return false;
      items = grown;
      // Ids may have gaps, and every slot without an item must be null. With itemCount 3 and id 6,
      // slots 3 to 6 are cleared and itemCount becomes 7.
      for (long k = itemCount; k <= long(id); ++k) items[k] = nullptr;
      itemCount = long(id) + 1;
    }
    THelpItemTexts texts;
    if (!DecodeHelpItemTexts(*this, record, texts)) return false;
    items[id] = ItemFromTexts(record, texts, authoring);
    FreeHelpItemTexts(texts);
    if (!items[id]) return false;
  }
  // Has to wait for the last record, because a child may come later in the file than its parent.
  CreateCompleteHelpitems_FindChildrens();

  if (HeaderWord(header, kHdrBlockCount) == 0) return true;
  if (!LoadBlockIndex()) return false;
  blocks = static_cast<TStringBlock *>(calloc(size_t(blockCount), sizeof(TStringBlock)));
  if (!blocks) return false;
  for (long b = 0; b < blockCount; ++b) {
    const unsigned char *row = blockIndex + b * kBlockRowSize;
    // Counted before it is filled, so that FreeModel also releases a block whose loading fails
    // halfway.
    TStringBlock &block = blocks[blockModelCount++];
    block.block = ReadLE32(row) & kBlockNumberMask;
    block.count = long(ReadLE32(row) >> kBlockCountShift);
    // 64-bit values keep the sum of two 32-bit numbers from wrapping round and passing the range
    // check below.
    uint64_t offset = ReadLE32(row + 4);
    uint64_t size = ReadLE32(row + 8) & kBlockSizeMask;
    if (offset + size > HeaderWord(header, kHdrStringSize)) return false;
    unsigned char *data = ReadRange(HeaderWord(header, kHdrStringOffset) + offset, size);
    if (!data && size != 0) return false;
    bool ok = LoadModelBlock(data, long(size), code, authoring, (ReadLE32(row + 8) & kBlockOrderTable) != 0, block);
    free(data);
    if (!ok) return false;
  }
  return true;
}

// Turns child names into item pointers. Entries whose name no item bears are dropped, and the loop
// runs downwards so that dropping one does not skip another.
void CResourceFile::CreateCompleteHelpitems_FindChildrens() {
  resortNameSortedHIDs();
  for (long k = 0; k < nameSortedCount; ++k) {
    CCompleteHelpitem *item = nameSorted[k];
    for (long c = item->childCount - 1; c >= 0; --c) {
      CCompleteHelpitem *child = FindInNameSortedHIDs(item->children[c].name);
      if (!child) {
        item->RemoveChild(c);
        continue;
      }
      item->children[c].item = child;
      child->hasParent = true;
    }
  }
}

void CResourceFile::resortNameSortedHIDs() {
  free(nameSorted);
  nameSortedCount = 0;
  nameSorted = static_cast<CCompleteHelpitem **>(malloc(size_t(itemCount ? itemCount : 1) * sizeof(CItem *)));
  // Without memory the list is null with count 0, so lookups find nothing and no children are
  // resolved.
  if (!nameSorted) return;
  for (long k = 0; k < itemCount; ++k)
    if (items[k]) nameSorted[nameSortedCount++] = items[k];
  qsort(nameSorted, size_t(nameSortedCount), sizeof(CItem *), CompareNames);
}

// Binary search, which relies on the order made by resortNameSortedHIDs. An empty list starts with
// high = -1 and gives null. If several items share a name, any one of them may be returned.
CResourceFile::CCompleteHelpitem *CResourceFile::FindInNameSortedHIDs(const wchar_t *name) const {
  if (!name) return nullptr;
  long low = 0, high = nameSortedCount - 1;
  while (low <= high) {
    long middle = (low + high) / 2;
    int order = wcscmp(nameSorted[middle]->name, name);
    if (order == 0) return nameSorted[middle];
    if (order < 0)
      low = middle + 1;
    else
      high = middle - 1;
  }
  return nullptr;
}

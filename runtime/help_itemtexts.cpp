// Decoding the text data of one help item.
#include <cstdlib>

#include "runtime/help.h"

namespace {

// Walks the text data from front to back. Each text begins where the previous one ended, so texts
// must be taken in stored order.
struct TTextCursor {
  const unsigned char *at;
  long left;
  const THuffmanTree *tree;

  wchar_t *Next() { return HuffmanDecodeText(at, left, tree); }

  // Reads names until an empty text or the end of the data; false when memory runs short.
  bool NameList(wchar_t **&names, long &count) {
    while (left > 0) {
      wchar_t *name = Next();
      if (!name) return false;
      if (!*name) {
        free(name);
        break;
      }
      // The count rises only once a name is stored, so after a failure the array and count still
      // describe exactly what has to be freed.
      auto **grown = static_cast<wchar_t **>(realloc(names, size_t(count + 1) * sizeof(wchar_t *)));
      if (!grown) {
        free(name);
        return false;
      }
      names = grown;
      names[count++] = name;
    }
    return true;
  }
  // The next text when present in the data; false only when it cannot be decoded.
  bool Optional(bool present, wchar_t *&text) {
    // Data that ends early is no error: the text stays null and decoding goes on.
    if (!present || left <= 0) return true;
    text = Next();
    return text != nullptr;
  }
};

void FreeNames(wchar_t **names, long count) {
  for (long k = 0; k < count; ++k) free(names[k]);
  free(names);
}

}  // namespace

void FreeHelpItemTexts(THelpItemTexts &texts) {
  free(texts.name);
  FreeNames(texts.children, texts.childCount);
  FreeNames(texts.links, texts.linkCount);
  free(texts.further);
  free(texts.title);
  free(texts.text);
  free(texts.examples);
  free(texts.extra[0]);
  free(texts.extra[1]);
  // Clearing the pointers and counts makes a second call harmless.
  texts = {};
}

bool DecodeHelpItemTexts(CResourceFile &file, const unsigned char *record, THelpItemTexts &out) {
  out = {};
  // A tree size of 0 means the texts are not Huffman coded, and the cursor then works with a null
  // tree.
  bool coded = HeaderWord(file.Header(), kHdrTreeSize) != 0;
  const THuffmanTree *tree = coded ? file.GetHuffman() : nullptr;
  if (coded && !tree) return false;
  long length;
  unsigned char *data = file.ReadHelpData(record, length);
  // The leading 16-bit value needs two bytes; anything shorter is rejected before it is read.
  if (!data || length < 2) {
    free(data);
    return false;
  }
  out.value = ReadLE16(data);
  TTextCursor cursor{data + 2, length - 2, tree};
  unsigned flags = HelpRecordFlags(record);
  bool ok = true;
  if (file.IsAuthoringForm()) {
    ok = cursor.Optional(true, out.name) && cursor.NameList(out.children, out.childCount) &&
         cursor.NameList(out.links, out.linkCount) && cursor.Optional(true, out.further);
  }
  // The && chain keeps the stored order. A text whose flag is clear consumes nothing: with flags
  // 0x0A the examples are read straight after the title.
  ok = ok && cursor.Optional(flags & kHelpHasTitle, out.title) && cursor.Optional(flags & kHelpHasText, out.text) &&
       cursor.Optional(flags & kHelpHasExamples, out.examples);
  if (ok && (HeaderWord(file.Header(), kHdrFlags) & 1))
    ok = cursor.Optional(true, out.extra[0]) && cursor.Optional(true, out.extra[1]);
  free(data);
  if (!ok) FreeHelpItemTexts(out);
  return ok;
}

// The authoring model of a resource file: every help item and string block in editable form.
//
// FullLoad builds the model from a file; the editing operations change it; Save (and
// BuildResourceImage, which it writes out) turn it into a file again. The calculator itself never
// uses the model.
#pragma once

#include <cstdint>
#include <cstdio>

#include "runtime/resfile.h"
#include "runtime/resfile_blob.h"
#include "runtime/resfile_widetext.h"

class CResourceFile::CCompleteHelpitem {
 public:
  static constexpr long kNameSize = 32;
  static constexpr long kRecordNameSize = 64;
  // Editing marks of flags: the item takes its texts from a plain-text copy that is read back
  // (bit 3, the one mark the runtime form keeps), and the item is left out of a selected copy
  // (bit 4).
  static constexpr unsigned char kFlagTakesText = 0x08;
  static constexpr unsigned char kFlagUnselected = 0x10;

  struct TChild {
    wchar_t name[kNameSize];
    CCompleteHelpitem *item;
  };
  struct TLink {
    wchar_t name[kNameSize];
  };

  CCompleteHelpitem() = default;
  ~CCompleteHelpitem();
  CCompleteHelpitem(const CCompleteHelpitem &) = delete;
  CCompleteHelpitem &operator=(const CCompleteHelpitem &) = delete;

  // Child and link lists; false when memory is short (the list unchanged).
  bool InsertChild(long position, const wchar_t *childName, CCompleteHelpitem *child);
  bool AddChild(const wchar_t *childName, CCompleteHelpitem *child) {
    return InsertChild(childCount, childName, child);
  }
  void RemoveChild(long position);
  bool AddLink(const wchar_t *linkName);
  // Appends the item's text export: a line of its id, names, title, value and marks, its children
  // and links, then its main text, further text and examples, each with its length; path is the
  // file the item comes from (the part after its last "/" or "\\" is written). False when memory
  // is short.
  bool CompleteExport(CWideText &out, const wchar_t *path) const;
  // The name a child entry stands for: its item's name, else the entry's own.
  static const wchar_t *ChildName(const TChild &child) { return child.item ? child.item->name : child.name; }

  wchar_t name[kNameSize] = {};  // links items to each other
  wchar_t *mainText = nullptr;
  wchar_t *titleText = nullptr;
  wchar_t *examples = nullptr;
  wchar_t *furtherText = nullptr;  // kept only by the authoring form
  wchar_t *extra[2] = {};
  THelpID id = 0;
  unsigned value = 0;  // the 16-bit value stored first in the text data
  TChild *children = nullptr;
  long childCount = 0;
  TLink *links = nullptr;
  long linkCount = 0;
  // Editing marks: bits 0-3 are record flag bits 4-7, bit 4 is record flag bit 0. An item read
  // from the runtime form keeps only bit 3.
  unsigned char flags = 0;
  bool saveMark = false;  // set while a save marks the items it writes
  bool hasParent = false;
  wchar_t recordName[kRecordNameSize] = {};
};

struct CResourceFile::TStringBlock {
  struct TString {
    wchar_t *text;
    wchar_t *meta[4];  // metadata of the authoring form
    unsigned char mark[2];
  };
  uint32_t block = 0;
  wchar_t *name = nullptr;
  TString *strings = nullptr;  // index order
  long count = 0;
  uint16_t *order = nullptr;  // count positions of the authoring form, or null
};

// How the writer stores texts.
enum class TResourceCoding { Huffman, Plain };

// The six parts of a file that the writer lays out one after the other.
struct TResourceImage {
  THeader header;
  CZQListBinaryBlob tree, records, texts, blockIndex, strings;
};

// Builds the file image of a model: see CResourceFile::Save, which writes it. The reference file
// chooses the items of the runtime form (its items reachable from item 1); the authoring form
// writes the items reachable from item 1 of the model itself. Plain coding is refused for the
// authoring form. False, with a report, when there is nothing to save or the model cannot be
// written (a reference missing, an item's texts longer than 65535 bytes, a block beyond 511
// strings, memory short).
bool BuildResourceImage(CResourceFile &file, CResourceFile *reference, void (*report)(const wchar_t *), bool withExtras,
                        TResourceCoding coding, TResourceImage &image);
// The plain-text copy of a model's help texts (see CResourceFile::SavePlainText) as its bytes.
// False when memory is short.
bool BuildPlainText(CResourceFile &file, CResourceFile *reference, bool selected, void (*report)(const wchar_t *),
                    CZQListBinaryBlob &out);
// Reads the bytes of a plain-text copy back into the model (see CResourceFile::LoadPlainText).
// False, with a report and the model unchanged, for bytes that are not such a copy of the items
// that reference and selected choose: another number of entries, an entry without its marks, a
// record name longer than 63 characters, a character 0 or above U+FFFF.
bool ReadPlainText(CResourceFile &file, CResourceFile *reference, bool selected, const unsigned char *bytes, long size,
                   void (*report)(const wchar_t *));

// Writes the parts of an image to an open file in order; false at the first short write.
bool WriteResourceImage(FILE *handle, const TResourceImage &image);

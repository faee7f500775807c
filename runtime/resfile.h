// The language resource files: localized strings by id and help items.
//
// The file of a language is "Help" + its two-letter code + ".zqresource". It is read from the
// calculator store (once a calculator exists) or from the program's resources (search-path prefix
// "resource"). A lookup walks the language chain of the file of the asked language, with English
// as the last resort, and serves decoded string blocks from a cache of ten blocks.
//
// Threads: the shell's thread and the emulator thread both look strings up; every operation on
// the process-wide lists, the cache and the lazily loaded parts of a file holds one lock. A text
// returned by StringFromID stays valid until ten other blocks have been loaded after the last
// lookup that used its block; callers use it at once or copy it.
//
// Sizes, counts and offsets read from a file are checked against the file, its areas and the
// Huffman tree before use: a damaged file is treated as absent, never read out of bounds.
#pragma once

#include <cstdint>

#include "runtime/huffman.h"
#include "runtime/resfile_types.h"

class CResourceFile {
 public:
  class CCompleteHelpitem;
  struct TStringBlock;

  CResourceFile(const THeader &header, const wchar_t *name, TResourceReader reader);
  ~CResourceFile();
  CResourceFile(const CResourceFile &) = delete;
  CResourceFile &operator=(const CResourceFile &) = delete;

  // Opens a file through the reader: checks the magic, the version and the header size (12 to
  // 332), zero-extends a short header and puts English into its language chain. Null when the
  // file is missing or damaged. The caller owns the result.
  static CResourceFile *GetResourceFile(const wchar_t *name, TResourceReader reader);
  // The file of a language (0: the current one) from the calculator store or from the resources,
  // opened once and kept for the program's life; null when it is missing. The store exists only
  // while a calculator does, and a miss is remembered only once a calculator exists.
  static CResourceFile *GetResourceFile(long language, bool fromStore);

  // The text of a string in a language (0: the current one): "" for id 0, null when no file of
  // the chain has a non-empty text for it.
  static const wchar_t *StringFromID(TStringID id, long language);

  // The Huffman tree, loaded on first use; null when the file has none (plain texts) or when it
  // cannot be read.
  const THuffmanTree *GetHuffman();

  // The help record of an item (see help.h for its layout), or null.
  const unsigned char *GetHelp(THelpID id);
  // The texts of a help item gathered along the language chain (0: the current language): the
  // main text with its markup expanded, the title (the title text, else the record name; "" when
  // neither exists) and the input parts of the examples, one terminated line after the other.
  // Every output is set; the strings are malloc'ed and belong to the caller. Returns the parts
  // found: bit 0 the main text, bit 1 the title, bit 2 the examples.
  static long GetHelp(THelpID id, wchar_t *&text, wchar_t *&title, long &exampleCount, wchar_t *&examples,
                      long language);
  // The record name of an item along the chain, in a buffer of the calling thread that the next
  // call overwrites; null when no file has one.
  static const wchar_t *GetHelpShort(THelpID id, long language);

  const THeader &Header() const { return header; }
  const wchar_t *Name() const { return name; }
  bool IsAuthoringForm() const { return HeaderWord(header, kHdrVersion) == kResourceVersionAuthoring; }
  // The number of help records that lie wholly inside the record area (loading it first); 0 when
  // it cannot be read.
  long HelpRecordCount();
  // The largest help id of the records (loading them first); 0 when they cannot be read.
  THelpID LargestHelpId();
  // The record offset held by entry j (0 to 31) of the help index; -1 when there is none.
  long HelpIndexEntry(int j);

  // Decodes block `block` of this file (see huffman.h), at most as many texts as its row counts.
  // False when the file has no such block or it cannot be read or decoded.
  bool LoadBlock(uint32_t block, TDecodedBlock &out);
  // The data of a help item: [offset, offset + length) of the help-text area, in a new malloc
  // buffer. Null when it lies outside the area or cannot be read.
  unsigned char *ReadHelpData(const unsigned char *record, long &length);

  // Authoring model (resfile_author.h): loads every help item and string block for editing.
  bool FullLoad();
  void CreateCompleteHelpitems_FindChildrens();
  void resortNameSortedHIDs();
  CCompleteHelpitem *FindInNameSortedHIDs(const wchar_t *name) const;
  CCompleteHelpitem *NewChild(CCompleteHelpitem *parent);
  bool DeleteChild(const wchar_t *parent, const wchar_t *child);
  THelpID MoveHelpItem(THelpID item, THelpID before, bool detach);
  // Writes the model as a file of type 21 under the file's name.
  bool Save(CResourceFile *reference, void (*report)(const wchar_t *), bool withExtras);
  // Writes the plain-text copy of the help texts under the file's name as a text file (type 20),
  // beside the resource file: for each item in id order its record name, title and main text.
  // With selected only the items whose mark is clear, in the reference file when one is given.
  bool SavePlainText(CResourceFile *reference, bool selected, void (*report)(const wchar_t *));
  // Reads that copy back, walking the same items: the items marked to take texts take its record
  // name, title and main text; the others keep theirs. False, with a report, and nothing changed,
  // when the copy is missing or is not a copy of those items.
  bool LoadPlainText(CResourceFile *reference, bool selected, void (*report)(const wchar_t *));

 private:
  bool LoadBlockIndex();
  bool LoadHelpRecords();
  // Reads exactly [from, from + size) of the file; null on a short read.
  unsigned char *ReadRange(uint64_t from, uint64_t size);
  void FreeModel();

  THeader header;
  wchar_t name[kResourceNameSize];
  TResourceReader reader;

  unsigned char *blockIndex = nullptr;
  long blockCount = 0;

  unsigned char *treeBytes = nullptr;
  THuffmanTree tree = {nullptr, 0};

  unsigned char *records = nullptr;
  long recordCount = 0;
  long recordsEnd = 0;  // bytes of the record area that the valid records fill
  long helpIndex[32] = {};
  THelpID largestHelpId = 0;

 public:
  // The authoring model; empty in normal use.
  CCompleteHelpitem **items = nullptr;  // position = help id; gaps are null
  long itemCount = 0;
  CCompleteHelpitem **nameSorted = nullptr;
  long nameSortedCount = 0;
  TStringBlock *blocks = nullptr;
  long blockModelCount = 0;
};

// Reads a byte range of a file of the calculator store (object type 0, the name used as given).
// Returns the bytes read into a new malloc buffer (fewer when the file is shorter); -1 when the
// file cannot be opened, 0 with no buffer for an empty range.
long GetStruct(const wchar_t *name, unsigned char *&buffer, long from, long to);

// The text of a string given by name: section, "_" and key. "" when no section and key match;
// null when they match but no file has the string.
const wchar_t *StringFromID(const wchar_t *name);

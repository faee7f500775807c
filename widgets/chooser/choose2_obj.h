// The static description of what a chooser shows: trees of read-only records.
//
// Every record begins with a 64-bit header word (kind, string id and its language, help id, style
// bits) and a pointer to an optional callback table. Containers list their entries through a
// static array or through getter and counter callbacks, which lets one item template stand for
// every element of live data. Owners declare these trees as constant tables.
#pragma once

#include <cstdint>
#include <iterator>

#include "runtime/resfile_types.h"

class CChoose2;
class Cbitmap;
struct TBitmap;

// Kinds (bits 0-3 of the header word).
enum TChoose2Kind : unsigned {
  kChooseContainer = 0,
  kChooseItem = 1,
  kChooseGridContainer = 3,
  kChooseGridItem = 4,
  kChooseTextOnly = 5,
};

// Header bits above the help id.
inline constexpr uint64_t kChooseSkip = 1ull << 48;      // up and down movement passes over it
inline constexpr uint64_t kChooseTitle = 1ull << 49;     // a container shows its text as a title
inline constexpr uint64_t kChooseDisabled = 1ull << 51;  // choosing it beeps
inline constexpr uint64_t kChooseItalic = 1ull << 52;
inline constexpr uint64_t kChooseUnderline = 1ull << 53;
inline constexpr uint64_t kChooseFace2 = 1ull << 54;
inline constexpr uint64_t kChooseFace3 = 1ull << 55;

// The help id of entries without help of their own.
inline constexpr THelpID kChooseNoHelp = 1476;

// A header word from its parts.
constexpr uint64_t Choose2Header(TChoose2Kind kind, TStringID text = 0, THelpID help = kChooseNoHelp, uint64_t bits = 0,
                                 unsigned language = 0) {
  return uint64_t(kind) | (uint64_t(text & 0xFFFFFF) << 4) | (uint64_t(language & 0xF) << 28) |
         (uint64_t(help & 0xFFFF) << 32) | bits;
}

struct TChoose2Obj;
struct TDialogChooseHooks;

// The callback table of a record; any slot may be null.
struct TChoose2Callbacks {
  // Sets the size of the record; false to use the default.
  bool (*size)(CChoose2* chooser, const TChoose2Obj* obj, long* width, long* height, bool keep, long index) = nullptr;
  // Draws the record; false to use the default.
  bool (*draw)(const TChoose2Obj* obj, Cbitmap* b, long x, long y, long width, long height, long drawFlags,
               long index) = nullptr;
  // A container's inner margins; false for the defaults 1, 2, 1, 2.
  bool (*info)(const TChoose2Obj* obj, long* left, long* right, long* top, long* bottom) = nullptr;
  // 0 consumes the event; any other value is the code with which processing goes on.
  long (*event)(CChoose2* chooser, const TChoose2Obj* obj, long event, void* param) = nullptr;
  // What a dialog's choose field asks of its options and of the chosen option (dialog.h).
  const TDialogChooseHooks* dialog = nullptr;
};

using TChoose2TextCB = const wchar_t* (*)(CChoose2* chooser, long index);
using TChoose2Getter = const TChoose2Obj* (*)(CChoose2* chooser, long index);
using TChoose2Counter = long (*)(CChoose2* chooser, const TChoose2Obj* container);

struct TChoose2Obj {
  uint64_t header;
  const TChoose2Callbacks* callbacks;  // always null for text-only entries

  TChoose2Kind Kind() const { return TChoose2Kind(header & 0xF); }
  TStringID StringId() const { return TStringID((header >> 4) & 0xFFFFFF); }
  long Language() const { return long((header >> 28) & 0xF); }
  THelpID HelpId() const { return THelpID((header >> 32) & 0xFFFF); }
  bool Has(uint64_t bit) const { return (header & bit) != 0; }
  bool IsContainer() const { return Kind() == kChooseContainer || Kind() == kChooseGridContainer; }
  // The text-drawing flag bits of the style bits.
  unsigned TextStyle() const;

  // The text: the record's text callback when it has one, else its string.
  static const wchar_t* Text(CChoose2* chooser, const TChoose2Obj* obj, long index);
  // Measures and draws through the callback table and then the defaults of the kind.
  static void Size(CChoose2* chooser, const TChoose2Obj* obj, long* width, long* height, bool keep, long index);
  static void Draw(CChoose2* chooser, const TChoose2Obj* obj, Cbitmap* b, long x, long y, long width, long height,
                   long drawFlags, long index);
  // The container's event slot and then the default handler of its kind; 0 when handled.
  static long Event(CChoose2* chooser, const TChoose2Obj* obj, long code, void* param);

  // A shared text-only entry with no text.
  static const TChoose2Obj blank;
};

struct TChoose2Item : TChoose2Obj {
  TChoose2TextCB text;
  uintptr_t spare;
  const TBitmap* icon;  // drawn at the right edge, widening the entry by 21 pixels

  // A getter that answers the same static item for every index.
  template <const TChoose2Item& Item>
  static const TChoose2Obj* ClonesCB(CChoose2*, long) {
    return &Item;
  }
};

struct TChoose2GridItem : TChoose2Obj {
  TChoose2TextCB text;
  uintptr_t spare;
  uint32_t colour;  // the swatch of DefaultColorDraw
};

struct TChoose2Container : TChoose2Obj {
  const TChoose2Obj* const* entries;
  long count;
  TChoose2Getter getter;    // null: the static array
  TChoose2Counter counter;  // null: the static count
  TChoose2TextCB text;      // the container's own name and title
  uintptr_t spare;
  const TBitmap* icon;

  // A container whose entries are all Item, as many as the counter answers, with its header, its
  // callbacks and optionally its own text and icon.
  template <const TChoose2Item& Item>
  static constexpr TChoose2Container Clones(uint64_t header, const TChoose2Callbacks* callbacks,
                                            TChoose2Counter counter, TChoose2TextCB text = nullptr,
                                            const TBitmap* icon = nullptr) {
    return {{header, callbacks}, nullptr, 0, TChoose2Item::ClonesCB<Item>, counter, text, 0, icon};
  }

  // A getter that answers entry n of the constant array Items, null outside it.
  template <const auto& Items>
  static const TChoose2Obj* EntryCB(CChoose2*, long n) {
    return n >= 0 && n < long(std::size(Items)) ? &Items[n] : nullptr;
  }
  // A container listing the constant array Items, with the help id of the list.
  template <const auto& Items>
  static constexpr TChoose2Container Listing(THelpID help = kChooseNoHelp) {
    return {{Choose2Header(kChooseContainer, 0, help), nullptr},
            nullptr,
            long(std::size(Items)),
            EntryCB<Items>,
            nullptr,
            nullptr,
            0,
            nullptr};
  }

  // Entry n (getter or static array); a non-container answers itself.
  static const TChoose2Obj* GetNthItem(const TChoose2Obj* container, long n, CChoose2* chooser = nullptr);
  // Entry count (counter or static count); 0 for other kinds.
  static long GetNbObjs(const TChoose2Obj* container, CChoose2* chooser = nullptr);
  static const wchar_t* GetNthItemText(const TChoose2Obj* container, long n);
  // Opens this container on the desktop: centred for key 6, else as a menu above soft key `key`.
  CChoose2* NewOnDesktop(long key, long (*callback)(CChoose2*, long, void*), long initialSelection, void* userData,
                         unsigned options) const;
};

struct TChoose2GridContainer : TChoose2Container {
  uint8_t cellWidth;
  uint8_t cellHeight;
  uint8_t visibleRows;
  uint8_t columns;

  // Opens this grid centred on the desktop, or as a drop-down at (x, y).
  CChoose2* NewOnDesktop(long (*callback)(CChoose2*, long, void*), long initialSelection) const;
  CChoose2* NewOnDesktop(long x, long y, long (*callback)(CChoose2*, long, void*), long initialSelection) const;
};

// The record a container pointer names, as a grid container; null for other kinds.
inline const TChoose2GridContainer* AsGrid(const TChoose2Obj* obj) {
  return obj && obj->Kind() == kChooseGridContainer ? static_cast<const TChoose2GridContainer*>(obj) : nullptr;
}
inline const TChoose2Container* AsContainer(const TChoose2Obj* obj) {
  return obj && obj->IsContainer() ? static_cast<const TChoose2Container*>(obj) : nullptr;
}

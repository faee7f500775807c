// The command menus built from the tables: a small table of group definitions names, per group, a
// category; every row of the built-in table and of the CAS command table that carries the category
// becomes an item of the group. Groups may nest one level (a child group is listed at the end of
// its parent). Choosing an item pastes its command into the window below the menus.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/resfile_types.h"
#include "widgets/chooser/choose2.h"

struct TZQVarFuncDef;
struct TCasFunction;

// One group of a command menu.
struct TParserChooseDefs {
  TStringID title;
  THelpID help;
  uint16_t requirement;        // the category of the group's rows
  uint16_t parentRequirement;  // 0: top level; else shown inside the group of that category
  uint8_t columns;             // 0: a list; else a grid of this many columns
  uint8_t rows;
  uint8_t cellWidth;
  uint8_t cellHeight;
  uint32_t sortMode;  // 0 table order, 1 by sort key, 2 by name
};

// One entry: a row of a table, a group header (id = the group's entry count) or a submenu link
// (id = the linked definition).
struct TMenuIdEntry {
  uint16_t id;
  uint8_t isCas;
  uint8_t isLink;
  uint8_t twoDimensional;
};

// A built menu: the chooser's user data, freed when its outermost chooser closes.
struct TMenuIdRequirements {
  const TParserChooseDefs *defs = nullptr;
  long defCount = 0;
  bool casContext = false;
  std::vector<TMenuIdEntry> entries;
  std::vector<long> groupStart;  // index in entries of each definition's first row
  long linkCount = 0;
  TChoose2Callbacks rootCallbacks;
  TChoose2Container root;
  std::vector<TChoose2GridContainer> groups;  // one per definition, grid or list
  // Item records handed to the chooser, reused in turn.
  TChoose2GridItem scratch[8];
  std::wstring scratchText[8];  // the formulas of two-dimensional items
  long nextScratch = 0;

  // The entries of definition d.
  long GroupCount(long d) const { return entries[d].id; }
  const TMenuIdEntry &Entry(long d, long index) const { return entries[groupStart[d] + index]; }
  // The top-level definitions (those without a parent).
  long TopCount() const { return defCount - linkCount; }
};

// Builds a menu without opening it. casSelect: -1 decides from the CAS entry mode and the current
// view, 1 and 0 force the CAS context on and off. extraCasTables: further segments of the CAS
// command table to scan.
std::unique_ptr<TMenuIdRequirements> BuildMenuIdRequirements(TStringID title, THelpID help,
                                                             const TParserChooseDefs *defs, long defCount,
                                                             long casSelect, long extraCasTables);

// Builds and opens a menu dropping from soft key position; callback null pastes with mathEvent.
CChoose2 *DoChooseFromMenuIdRequirementsNew(TStringID title, THelpID help, const TParserChooseDefs *defs, long defCount,
                                            CChoose2::TCallback callback, long position, long casSelect,
                                            const void *content, unsigned topCategory, bool flag, long extraCasTables);

// The menu's default paste: 0 when it pasted, else the event unchanged.
long mathEvent(CChoose2 *chooser, long event, void *index);

// The table row behind item index of a menu's chooser; false for groups and links.
bool ChooseFromMenuIdGetSourceDefinition(CChoose2 *chooser, long index, const TZQVarFuncDef *&row,
                                         const TCasFunction *&casRow);

// The definition shown by a chooser of the menu (-1 at the top level).
long MenuIdGroupOf(CChoose2 *chooser);
// The text of entry index of definition d (descriptive names allowed or not).
std::wstring MenuIdEntryText(const TMenuIdRequirements &menu, long d, long index, bool descriptive);
// Whether the entry is refused by an active exam restriction.
bool MenuIdEntryDisabled(const TMenuIdEntry &entry);

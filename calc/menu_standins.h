// Command menus built from category tables: a chooser whose top level lists the categories without
// a parent and whose categories list their commands (built-in and CAS) in menu order, followed by
// their sub-categories. Picking a command types its text into the window that had the keys.
#pragma once

#include <cstdint>

#include "runtime/resfile_types.h"

class CChoose2;

// One category of a command menu.
struct TParserChooseDefs {
  TStringID name;
  THelpID help;
  uint16_t category;
  uint16_t parent;  // the category this one is a submenu of; 0 at the top level
  uint32_t reserved;
  uint32_t sort;  // 1: by the commands' menu order keys
};

// Opens the menu of the rows on the desktop under soft key softKeyPosition; casContext 1 inserts
// CAS functions by their bare names (-1: the current view decides). The opened chooser.
CChoose2 *DoChooseFromMenuIdRequirementsNew(TStringID title, THelpID help, const TParserChooseDefs *rows, long count,
                                            long softKeyPosition, long casContext);

// The text a pick of a command inserts, and where the cursor goes (0 or -1 between "()").
struct TCommandText {
  wchar_t text[72];
  long cursor;
};
// Of built-in row index (below BuildInsCount) or of CAS function index (BuildInsCount + n).
TCommandText CommandTextOf(long command, bool casContext);
// The commands a category of a table lists, in order, by the numbering of CommandTextOf; then the
// rows of its submenus. Returns the number of commands.
long CategoryCommands(uint16_t category, long *out, long capacity);

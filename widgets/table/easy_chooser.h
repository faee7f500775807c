// Small menus and number dialogs described by static tables: the table editor's More and Delete
// choosers and its Go To, Select and Swap dialogs, and any other view's that are built the same way.
//
// A chooser description has ten groups of a text and up to nine items; the code of group g's own
// entry is 10 g and that of its item j is 10 g + j. Before the chooser opens a visibility callback
// sees every entry (and may rename or hide it); the click callback gets the chosen code after the
// chooser chain has closed.
#pragma once

#include <cstdint>

#include "decimal/zqreal.h"
#include "runtime/resfile_types.h"

class CChoose2;
class Cdialog;

struct TEasyChooser {
  using TVisible = bool (*)(void* data, long code, TStringID& text, THelpID& help, bool& checked);
  using TClick = void (*)(void* data, long code);

  static constexpr long kGroups = 10;
  static constexpr long kEntries = 10;  // the group's own text, then nine items

  struct TGroup {
    uint32_t text[kEntries];
    uint32_t help[kEntries];
  };
  TGroup groups[kGroups];
  TVisible visible;
  TClick click;
  TStringID title;
  uint32_t defaultHelp;

  // Opens the chooser centred on the desktop, or as a menu from soft key `key` (0 to 5); null when
  // no entry is visible.
  CChoose2* NewOnDesktop(void* data) const;
  CChoose2* NewMenu(long key, void* data) const;
};
static_assert(sizeof(TEasyChooser::TGroup) == 80, "a group is ten string ids and ten help ids");

// A dialog of up to four number fields.
struct TEasyDialog {
  struct TField {
    TStringID label;
    uint32_t help;  // 0: the field is not shown
  };
  using TOK = void (*)(void* data, const zqreal values[4]);
  using TInitial = void (*)(void* data, long field, zqreal* value);
  // The error string id of a refused value, 0 when accepted.
  using TCheck = TStringID (*)(void* data, long field, const zqreal* value);

  TField fields[4];
  TStringID title;
  uint32_t help;
  TOK ok;
  TInitial initial;
  TCheck check;

  // Opens the dialog: the fields two by two (pairs) or stacked; null when it could not open.
  Cdialog* NewOnDesktop(void* data, bool pairs) const;
};

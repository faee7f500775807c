// The command and variables catalogs: one alphabetical list of every command (built-in rows, CAS
// commands, app functions, user functions, exported program functions, CAS programs) or every
// variable. A name owned by several apps or programs is one entry whose submenu lists the owners.
//
// The catalog copies every name it shows when it is built, so that a link event that deletes or
// restores apps, programs or variables while it is open leaves it with nothing dangling.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "runtime/resfile_types.h"
#include "widgets/chooser/choose2.h"

struct TMenuCommand {
  uint16_t id;     // row in the built-in or CAS table
  uint16_t owner;  // first owning app or program; for CAS names the place in the CAS variables
  uint8_t isCas;
  uint8_t appGroup;
  uint8_t geometry;
  uint8_t userMark;
  uint8_t casVariable;
  uint8_t homeUser;
  uint8_t exported;
  uint8_t parentheses;  // variables catalog: paste with "()"
};

// One entry with its copied name and, for names owned by apps or programs, every owner.
struct TCatalogEntry {
  TMenuCommand command;
  std::wstring name;
  THelpID help;
  std::vector<uint16_t> owners;          // the first is command.owner
  std::vector<std::wstring> ownerNames;  // display names, in the same order
};

struct TSingleAutoChoose {
  bool variables = false;  // the variables catalog
  TChoose2Callbacks rootCallbacks = {};
  TChoose2Container root = {};
  std::wstring summary;
  std::vector<TCatalogEntry> entries;
  long builtInCount = 0, casCount = 0, appCount = 0, userCount = 0;
  std::deque<TChoose2Container> ownerMenus;  // the owners submenus made so far
  std::vector<long> ownerMenuOf;             // per entry: its owners submenu, or -1
  TChoose2Item scratch[8] = {};
  long nextScratch = 0;
};

// The command catalog's contents (category 0: everything; otherwise only built-in rows of that
// category).
std::unique_ptr<TSingleAutoChoose> ChooseDataFromBuildIns(TStringID title, THelpID help, bool withCas, bool withApps,
                                                          bool withUser, long category);
// Builds and opens it from soft key position (callback null: catalogEvent).
CChoose2 *DoChooseFuncFromBuildIns(TStringID title, THelpID help, CChoose2::TCallback callback, bool withCas,
                                   bool withApps, bool withUser, long category, long position, bool flag);
long catalogEvent(CChoose2 *chooser, long event, void *param);

// The position of the command catalog's last paste.
long CatalogPosition();

namespace varsMenu {

std::unique_ptr<TSingleAutoChoose> VarsChooseDataCatalog(TStringID title, THelpID help, bool withCas, bool withApps,
                                                         bool withUser);
CChoose2 *DoChooseVarsFromBuildIns(TStringID title, THelpID help, CChoose2::TCallback callback, bool withCas,
                                   bool withApps, bool withUser, long position, bool flag);
long varsCatalogEvent(CChoose2 *chooser, long event, void *param);

}  // namespace varsMenu

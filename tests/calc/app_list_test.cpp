// The list of apps the calculator installs: each listed install function puts in place exactly the
// type its line names, and the table the build generates holds every line of the list.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "kit/core/app_types.h"
#include "calc/app_list.h"
#include "tests/support/source_path.h"

namespace {

// The type records and default records of every type, put back when the test ends.
class CTypeTableGuard {
 public:
  CTypeTableGuard() {
    std::copy(std::begin(BaseApps), std::end(BaseApps), std::begin(bases));
    std::copy(std::begin(SystemApps), std::end(SystemApps), std::begin(defaults));
  }
  ~CTypeTableGuard() {
    std::copy(std::begin(bases), std::end(bases), std::begin(BaseApps));
    std::copy(std::begin(defaults), std::end(defaults), std::begin(SystemApps));
  }

 private:
  const TBaseApp *bases[AppTypeCount];
  const TApp *defaults[AppTypeCount];
};

TEST(AppList, EachInstallFunctionPutsInPlaceTheTypeItsLineNames) {
  ASSERT_GT(ListedAppCount, 0);
  CTypeTableGuard guard;
  for (long i = 0; i < ListedAppCount; ++i) {
    const TListedApp &app = ListedApps[i];
    SCOPED_TRACE(app.folder);
    // With every place emptied, the install fills only its own.
    std::fill(std::begin(BaseApps), std::end(BaseApps), nullptr);
    app.install();
    std::vector<long> filled;
    for (long type = 0; type < AppTypeCount; ++type)
      if (BaseApps[type] != nullptr) filled.push_back(type);
    EXPECT_EQ(filled, std::vector<long>{app.type});
    const TBaseApp *base = BaseAppOf(app.type);
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(long(base->id), app.type);
    EXPECT_EQ(SystemApps[app.type]->base, base);
    EXPECT_GT(base->viewCount, 0) << "the type is still the table's placeholder";
  }
}

TEST(AppList, TheGeneratedTableHoldsEveryLineOfTheListInItsOrder) {
  std::ifstream list(SourcePath("apps/apps.txt"));
  ASSERT_TRUE(list.is_open());
  std::vector<std::string> folders;
  std::vector<long> types;
  for (std::string line; std::getline(list, line);) {
    line = line.substr(0, line.find('#'));
    std::istringstream fields(line);
    std::string folder, library;
    long type = -1;
    if (fields >> folder >> library >> type) {
      folders.push_back(folder);
      types.push_back(type);
    }
  }
  std::vector<std::string> generatedFolders;
  std::vector<long> generatedTypes;
  for (long i = 0; i < ListedAppCount; ++i) {
    generatedFolders.emplace_back(ListedApps[i].folder);
    generatedTypes.push_back(ListedApps[i].type);
  }
  EXPECT_EQ(generatedFolders, folders);
  EXPECT_EQ(generatedTypes, types);
}

}  // namespace

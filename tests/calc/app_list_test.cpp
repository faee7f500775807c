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

// The rows the name resolution reads of a type are its variable groups' rows and its function
// groups' rows, group for group in the groups' order (a name is found in the group the Vars menu
// lists it in, and a name listed twice resolves to the first group's row).
void ExpectNamesAreTheGroupsRows(const TBaseApp &base) {
  EXPECT_EQ(base.names.id, long(base.id));
  ASSERT_EQ(base.names.varGroupCount, long(base.varGroupCount));
  for (long g = 0; g < base.names.varGroupCount; ++g) {
    SCOPED_TRACE(g);
    EXPECT_EQ(base.names.varGroups[g].count, base.varGroups[g].rows.count);
    EXPECT_EQ(base.names.varGroups[g].rows, base.varGroups[g].rows.rows);
  }
  ASSERT_EQ(base.names.funcGroupCount, long(base.funcGroupCount));
  for (long g = 0; g < base.names.funcGroupCount; ++g) {
    SCOPED_TRACE(g);
    EXPECT_EQ(base.names.funcGroups[g].count, base.funcGroups[g].rows.count);
    EXPECT_EQ(base.names.funcGroups[g].rows, base.funcGroups[g].rows.rows);
  }
}

// The counts of each type's name groups (variables, functions) as the types have always listed them.
struct TNameCounts {
  long type, vars, funcs;
};
constexpr TNameCounts ListedNameCounts[] = {
    {0, 5, 1},  {1, 3, 1},  {5, 4, 1},  {6, 4, 1},  {7, 4, 1},  {2, 5, 1},  {3, 5, 1},
    {4, 5, 1},  {16, 2, 1}, {8, 12, 9}, {17, 4, 1}, {15, 2, 0}, {18, 4, 1}, {9, 2, 1},
    {10, 2, 1}, {12, 1, 1}, {11, 1, 1}, {19, 3, 1}, {13, 1, 0}, {14, 1, 0},
};

TEST(AppList, EachTypeFindsNamesInTheRowsOfItsGroups) {
  CTypeTableGuard guard;
  // The types as they stand, placeholders among them (the user app's type has no app of its own).
  for (long type = 0; type < AppTypeCount; ++type) {
    SCOPED_TRACE(type);
    ASSERT_NE(BaseAppOf(type), nullptr);
    ExpectNamesAreTheGroupsRows(*BaseAppOf(type));
  }
  const TBaseApp &userApp = *BaseAppOf(20);
  EXPECT_EQ(userApp.names.varGroupCount, 1);
  EXPECT_EQ(userApp.names.varGroups[0].rows, ModesVarsGroup.rows.rows);
  EXPECT_EQ(userApp.names.funcGroupCount, 0);
  // Every listed app's own type, with the counts it has always had.
  ASSERT_EQ(long(std::size(ListedNameCounts)), ListedAppCount);
  for (long i = 0; i < ListedAppCount; ++i) {
    const TListedApp &app = ListedApps[i];
    SCOPED_TRACE(app.folder);
    app.install();
    const TBaseApp &base = *BaseAppOf(app.type);
    ExpectNamesAreTheGroupsRows(base);
    EXPECT_EQ(ListedNameCounts[i].type, app.type);
    EXPECT_EQ(base.names.varGroupCount, ListedNameCounts[i].vars);
    EXPECT_EQ(base.names.funcGroupCount, ListedNameCounts[i].funcs);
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

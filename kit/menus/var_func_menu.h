// The app variables (and app functions) menu: the list of apps; for the chosen app its groups (or
// the rows of its only group directly) and a last "Program" group of the user's own names; the
// rows of a group. Choosing a row pastes its name, qualified by the app when that is not the
// current app, or its value when the value toggle is on. The getters are virtual so that the
// functions menu and the catalogs share the tree with other sources.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "runtime/resfile_types.h"
#include "widgets/chooser/choose2.h"

class CApp;
struct TVarGroup;
struct TZQVarFuncDef;

class CVarFuncMenuGetters {
 public:
  virtual ~CVarFuncMenuGetters() = default;
  virtual long GetNbVarGroup(CApp *app) = 0;
  virtual const TVarGroup *GetVarGroup(CApp *app) = 0;
  virtual long GetNbUsers(CApp *app) = 0;
  virtual std::wstring GetUsersName(CApp *app, long n) = 0;
  // May replace *name by the name to paste; 0 when it did not.
  virtual long GetRecallName(CApp *app, const TZQVarFuncDef *row, const wchar_t **name) = 0;
  // Releases what the app loaded for the menu.
  virtual long FreeApp(CApp *app) = 0;
  virtual bool IsGlobalContext(CApp *, const TZQVarFuncDef *) { return false; }
};

class CVarFuncMenu : public CVarFuncMenuGetters {
 public:
  // A menu with the root's title and help; Open shows it.
  CVarFuncMenu(TStringID title, THelpID help, bool functions);
  ~CVarFuncMenu() override;
  // Opens the menu from soft key position with the initial selection and chooser options; the
  // chooser owns the menu from then on and deletes it when it closes.
  CChoose2 *Open(long position, long selection, unsigned chooserFlags);

  // The chooser's event callback: pastes rows, refuses disabled apps.
  static long AppEventHandler(CChoose2 *chooser, long event, void *param);

  // What a node of the tree stands for.
  struct TNode {
    long app;    // index in the app list
    long group;  // -1 the app itself, -2 its users, else a group
  };
  // The node a chooser shows (null at the root).
  const TNode *NodeOf(CChoose2 *chooser) const;
  // The text of item n of a node, with the recall name while choosing.
  std::wstring ItemText(const TNode &node, long n, bool choosing);
  // The app at an index of the list, or null.
  static CApp *AppAt(long index);

  TChoose2Callbacks rootCallbacks = {};
  TChoose2Container root = {};
  bool functions;
  CChoose2 *chooser = nullptr;

 protected:
  // A bare getter for the catalogs (no chooser).
  explicit CVarFuncMenu(bool functions) : functions(functions) {}

 private:
  const TChoose2Obj *Container(long app, long group);
  // A list item of the scratch records (the app groups are lists).
  const TChoose2Obj *Item(THelpID help, uintptr_t userValue);
  friend struct CVarFuncMenuAccess;
  std::deque<TChoose2GridContainer> containers;
  std::deque<TNode> nodes;
  TChoose2Item scratch[8] = {};
  long nextScratch = 0;
};

namespace varsMenu {

// The variables getter: the app type's variable groups, its program's exported variables and the
// app's own variables.
class CVarFuncMenuVars : public CVarFuncMenu {
 public:
  CVarFuncMenuVars(TStringID title, THelpID help) : CVarFuncMenu(title, help, false) {}
  CVarFuncMenuVars() : CVarFuncMenu(false) {}
  long GetNbVarGroup(CApp *app) override;
  const TVarGroup *GetVarGroup(CApp *app) override;
  long GetNbUsers(CApp *app) override;
  std::wstring GetUsersName(CApp *app, long n) override;
  long GetRecallName(CApp *app, const TZQVarFuncDef *row, const wchar_t **name) override;
  long FreeApp(CApp *app) override;
};

}  // namespace varsMenu

namespace mathMenu {

// The functions getter of the Toolbox's App tab: the app type's function groups and the functions
// its program exports. Opening it clears the value toggle, so that picks paste names.
class CVarFuncMenuProgram : public CVarFuncMenu {
 public:
  CVarFuncMenuProgram(TStringID title, THelpID help, long position, long selection, unsigned chooserFlags);
  CVarFuncMenuProgram();
  long GetNbVarGroup(CApp *app) override;
  const TVarGroup *GetVarGroup(CApp *app) override;
  long GetNbUsers(CApp *app) override;
  std::wstring GetUsersName(CApp *app, long n) override;
  long GetRecallName(CApp *app, const TZQVarFuncDef *row, const wchar_t **name) override;
  long FreeApp(CApp *app) override;
  bool IsGlobalContext(CApp *app, const TZQVarFuncDef *row) override;
};

}  // namespace mathMenu

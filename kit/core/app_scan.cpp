// The start-up scan of the store: every app folder and every program file.
#include <cwchar>

#include "kit/core/app.h"
#include "kit/core/app_core.h"
#include "kit/core/program.h"
#include "runtime/filestore.h"

namespace {

struct TScan {
  void (*found)(CApp *, void *);
  void *context;
  long count;
  bool hasBase[AppTypeCount];
};

void Hand(TScan &scan, CApp *app) {
  if (app->IsBaseApp() && app->record.type >= 0 && app->record.type < AppTypeCount)
    scan.hasBase[app->record.type] = true;
  ++scan.count;
  if (AppCore.appendApp != nullptr) {
    if (!AppCore.appendApp(app)) delete app;
  } else if (scan.found != nullptr) {
    scan.found(app, scan.context);
  } else {
    delete app;
  }
}

}  // namespace

long ScanAppFolders(void (*found)(CApp *app, void *context), void *context) {
  TScan scan = {found, context, 0, {}};
  GetObjectList(
      nullptr, OT_AppDir,
      [](const wchar_t *name, void *ctx, long) {
        TScan *s = static_cast<TScan *>(ctx);
        if (wcslen(name) > 31) return false;
        CApp *app = new CApp(name, -1);
        if (name[0] == L'&' && !app->IsBaseApp()) {
          wchar_t folder[32];
          wcscpy(folder, name);
          delete app;
          CApp::EraseAppFiles(folder);
          return false;
        }
        Hand(*s, app);
        return false;
      },
      &scan, true);
  for (long type = 0; type < AppTypeUser; ++type) {
    if (IsClassroomExplorerType(type) || scan.hasBase[type]) continue;
    Hand(scan, new CApp(type, nullptr));
  }
  return scan.count;
}

long ScanPrograms(void (*found)(CProgram *program, void *context), void *context) {
  struct TPrograms {
    void (*found)(CProgram *, void *);
    void *context;
    long count;
  } p = {found, context, 0};
  GetObjectList(
      nullptr, OT_Program,
      [](const wchar_t *name, void *ctx, long) {
        TPrograms *s = static_cast<TPrograms *>(ctx);
        CProgram *program = new CProgram(name, false);
        if (!program->IsDescribed() || s->found == nullptr) {
          delete program;
          return false;
        }
        s->found(program, s->context);
        ++s->count;
        return false;
      },
      &p, false);
  return p.count;
}

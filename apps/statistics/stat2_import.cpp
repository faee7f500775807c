// The two-variable app's export of values into a column of the app that bears the base app's name.
#include "kit/core/app_core.h"
#include "apps/statistics/stat2_app.h"
#include "runtime/resfile.h"

namespace {

// The base app's name.
constexpr TStringID BaseName = 11264;

// The last app of the list that bears the base app's name, when it is a two-variable app.
CApp *NamedLikeTheBase() {
  const wchar_t *name = CResourceFile::StringFromID(BaseName, 0);
  if (name == nullptr) return nullptr;
  for (long i = AppCount() - 1; i >= 0; --i)
    if (CApp *app = AppAt(i); app != nullptr && app->IsNameFor(name)) return app;
  return nullptr;
}

}  // namespace

long PutStat2VarCol(const zqreal &value, long n, long op) {
  CApp *app = NamedLikeTheBase();
  TStat2Data *d = app != nullptr ? Stat2DataOf(app) : nullptr;
  TStatColumn *column = d != nullptr ? d->numb.dat.Column(n) : nullptr;
  if (column == nullptr) return op;
  if (op == -2) return long(column->count);
  if (op == -1) {
    column->InsertReal(0, &value);
  } else if (op >= 1) {
    column->InsertReal(op - 1, &value);
  } else if (op == 0) {
    column->Clear();
  } else {
    return op;
  }
  d->Invalidate();
  app->state |= AppStateSave;
  return op;
}

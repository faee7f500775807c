// The app mode variables AAngle, AFormat, ADigits and AComplex, and the shared group of mode and
// app-object variables every type lists last.
#include "kit/core/app.h"
#include "kit/core/app_core.h"
#include "kit/core/app_types.h"
#include "kit/core/app_vars.h"

namespace {

constexpr int32_t ModeLargest[4] = {3, 6, 11, 2};

int32_t *ModeField(TApp &record, long locator) {
  switch (locator) {
    case 0:
      return &record.angleMode;
    case 1:
      return &record.displayMode;
    case 2:
      return &record.displayPrecision;
    case 3:
      return &record.Complex;
    default:
      return nullptr;
  }
}

constexpr uint16_t Flags = VarFuncVariable | VarFuncAppVisible | VarFuncCaseSensitive;

constexpr TZQVarFuncDef Row(const wchar_t *name, TZQEvaluate get, TZQStore set, uint8_t minArgs, uint8_t maxArgs,
                            int64_t locator) {
  return VarFuncRow(name, get, set, minArgs, maxArgs, 0xFFFF, locator, Flags, NoHelpId);
}

}  // namespace

const TZQVarFuncDef ModesVars[ModesVarCount] = {
    Row(L"AAngle", ModeVariableGet, ModeVariableSet, 0, 0, 0),
    Row(L"AFormat", ModeVariableGet, ModeVariableSet, 0, 0, 1),
    Row(L"ADigits", ModeVariableGet, ModeVariableSet, 0, 0, 2),
    Row(L"AComplex", ModeVariableGet, ModeVariableSet, 0, 0, 3),
    Row(L"AFiles", VariableGetAFiles, VariableSetAFiles, 0, 2, 0),
    Row(L"AFilesB", VariableGetAFilesB, VariableSetAFilesB, 0, 3, 0),
    Row(L"DelAFiles", VariableDelAFiles, nullptr, 1, 1, 0),
    Row(L"ANote", VariableGetANote, VariableSetANote, 0, 0, 0),
    Row(L"AProgram", VariableGetAProgram, VariableSetAProgram, 0, 0, 0),
    Row(L"AVars", VariableGetAVars, VariableSetAVars, 0, 1, 0),
    Row(L"DelAVars", VariableDelAVars, nullptr, 1, 1, 0),
};

CApp *AppOfRow(const TZQVarFuncDef *row) { return row != nullptr && row->owner != nullptr ? row->owner : CurrentApp(); }

TZQObj *ModeVariableGet(const TZQVarFuncDef *row, const TZQObj **, long) {
  CApp *app = AppOfRow(row);
  int32_t *field = app != nullptr ? ModeField(app->record, long(row->param)) : nullptr;
  if (field == nullptr) return ZQStaticError(ERInvalidInput);
  return TZQObj::NewReal(long(*field));
}

TZQObj *ModeVariableSet(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **, long) {
  CApp *app = AppOfRow(row);
  int32_t *field = app != nullptr ? ModeField(app->record, long(row->param)) : nullptr;
  if (field == nullptr || value == nullptr) return ZQStaticError(ERInvalidInput);
  const uint8_t kind = value->Kind();
  long long v = 0;
  if ((kind != ZQObjReal && kind != ZQObjInt) || !value->IsAnInteger() || !value->GetInteger(&v) || v < 0 ||
      v > ModeLargest[row->param])
    return ZQStaticError(ERInvalidInput);
  *field = int32_t(v);
  app->state |= AppStateSave | AppStatePlot;
  if (AppCore.updateModes != nullptr) AppCore.updateModes();
  if (AppCore.invalidateHomeStack != nullptr) AppCore.invalidateHomeStack();
  return value;
}

// The Home histories and the list and matrix variables L0-L9 and M0-M9.
#include "objects/eval/calc_state.h"

#include "decimal/matrix.h"
#include "objects/core/object.h"

// Creates list and matrix variables on first use and keeps the two Home histories as arrays with
// the newest entry first. Each filled slot owns one reference, and a failed creation leaves the
// variable null, so a later call tries again.
TZQObj **CCalcState::ListsGetList(long n) {
  if (n < 0 || n >= CalcSlotVarCount) return nullptr;
  if (lists[n] == nullptr) {
    TZQObj *list = TZQObj::NewList();
    if (list->IsError()) return nullptr;
    list->IncRef();
    lists[n] = list;
  }
  return &lists[n];
}

TZQMatrice **CCalcState::MatriceGetData(long n) {
  if (n < 0 || n >= CalcSlotVarCount) return nullptr;
  if (matrices[n] == nullptr) {
    TZQObj *m = TZQObj::FromMatrix(MatNew(2, 1, 1, 1, false));
    if (m->IsError()) return nullptr;
    m->IncRef();
    matrices[n] = m->Matrix();
  }
  return &matrices[n];
}

bool CCalcState::AddToStack(TZQObj *obj, TStackProperty property, bool rpn) {
  TZQObj **entries = rpn ? RPNstacko : stacko;
  TStackProperty *properties = rpn ? calcData.RPNstackProperty : calcData.stackProperty;
  int32_t &size = rpn ? calcData.RPNstackSize : calcData.stackSize;
  if (size == CalcHistorySize) {
    // A full history gives up its oldest entry here, because the shift below overwrites that
    // pointer.
    TZQObj::Release(entries[CalcHistorySize - 1]);
  } else {
    ++size;
  }
  // Moving from the end down copies each entry before it is overwritten; going upwards would
  // spread entry 0 over the whole history.
  for (long i = size - 1; i > 0; --i) {
    entries[i] = entries[i - 1];
    properties[i] = properties[i - 1];
  }
  obj->IncRef();
  entries[0] = obj;
  // The caller's pan is ignored: a new entry starts unpanned.
  properties[0] = TStackProperty{property.tag, 0};
  return true;
}

void CCalcState::ClearStack(bool rpn) {
  TZQObj **entries = rpn ? RPNstacko : stacko;
  int32_t &size = rpn ? calcData.RPNstackSize : calcData.stackSize;
  for (long i = 0; i < size; ++i) {
    TZQObj::Release(entries[i]);
    entries[i] = nullptr;
  }
  size = 0;
}

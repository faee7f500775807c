// The Function app's data from outside and formulas compiled to bytecode. The first byte chooses
// the reader: 0 the struct record of the app (the "TApp" record with its data block), 1 the older
// layout (the second byte is the record tag, 28 a raw image, then blocks of a 32-bit size: the
// data record, the ten formula images, the numeric view's own data), 2 a formula as UTF-8 text,
// bound to X, compiled and run by bytecode and by the evaluator. Loaded data has every formula
// text printed and is freed as the app frees it.
#include <cstdlib>

#include "kit/formula/bike.h"
#include "apps/function/function_app.h"
#include "decimal/constants.h"
#include "fuzz/support/fuzz_support.h"
#include "objects/core/object.h"
#include "fuzz/support/app_struct.h"

namespace {

void Exercise(TApp &record) {
  auto *d = static_cast<TFunctionData *>(record.data);
  if (d == nullptr) return;
  for (long g = 0; g < TFormulaHome::Groups; ++g) {
    d->symb.FormulaText(g, 0, false);
    d->symb.FormulaText(g, 0, true);
  }
  d->symb.FirstEmptyFormula();
  d->symb.FreeFormulas();
  free(d->numb.table.data);
  free(record.data);
  record.data = nullptr;
}

void StructRecord(const uint8_t *data, size_t size) {
  TApp record = fuzz::LoadAppStruct(AppFunction, data, size);
  Exercise(record);
}

void OlderLayout(const uint8_t *data, size_t size) {
  if (size < 1) return;
  TApp record = AppFunction;
  record.data = nullptr;
  const int32_t tag = data[0];
  fuzz::ForEachSizedBlock(data + 1, size - 1, 13, [&](long index, const uint8_t *block, long n) {
    return TFunctionData::Load(index, block, n, &record, tag);
  });
  fuzz::FinishAppRecord(record);
  Exercise(record);
}

void Bytecode(const uint8_t *data, size_t size) {
  const std::wstring text = fuzz::Utf8Text(data, size);
  TZQObj *parsed = TZQObj::Parse(text.c_str(), nullptr, nullptr, nullptr, nullptr, false, true);
  const zqObj formula(parsed);
  CFormulaBindery bindery;
  bindery.var1 = zqObj::Variable(L"X");
  const zqObj bound = bindery.Bound(formula);
  CFormulaBindery::CBike bike;
  if (!bike.Compile(bound.Get(), bindery.cell1.Obj(), nullptr)) return;
  zqObj::CEvalAccel accel;
  for (const zqreal &x : {ZQ_0, ZQ_N1, ZQ_2p56, ZQ_Max_L}) {
    bike.Eval(x);
    bindery.cell1.Set(x);
    accel.Eval(bound);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static const bool installed = (FunctionAppInstall(), true);
  (void)installed;
  if (size < 1) return 0;
  switch (data[0] % 3) {
    case 0:
      StructRecord(data + 1, size - 1);
      break;
    case 1:
      OlderLayout(data + 1, size - 1);
      break;
    default:
      Bytecode(data + 1, size - 1);
      break;
  }
  return 0;
}

#include "kit/formula/formula.h"

#include <cstddef>
#include <cstdlib>

#include "decimal/constants.h"
#include "objects/persist/image.h"
#include "objects/print/print.h"
#include "ui/gfx/tuplepack_bytes.h"

namespace {

TZQObj *ParseFormulaText(const wchar_t *source) {
  return TZQObj::Parse(source, nullptr, nullptr, nullptr, nullptr, false, true);
}

bool IsEmptyString(const TZQObj *obj) { return obj->Kind() == ZQObjString && obj->length == 0; }

const TPersistedType<1> FormulaType = {
    {FormulaTypeId, sizeof(TFormula), 0, 0, nullptr, L"TFormula", nullptr, nullptr, 1, 0},
    {PersistMember(PersistKey(PersistObject, PersistInline, 1, offsetof(TFormula, obj), 0, PersistKeyHoldObjects),
                   1 | PersistCountLast, L"obj.f")}};

}  // namespace

const TPersistedTypeBase *const FormulaPersistedType = &FormulaType;

const zqreal &COwnedZQReal::ZQ_NaNValue() { return ZQ_NaN; }

void COwnedZQReal::Set(const zqreal &v) {
  value = v;
  value.refCount = 1;
  value.type = uint8_t(v.type & 0xE0);
}

wchar_t *COwnedZQReal::NaturallyStrung() const { return Obj()->print(); }

TFormula::TdeObj &TFormula::TdeObj::operator=(TZQObj *obj) {
  if (obj != nullptr) obj->IncRef();
  TZQObj::Release(f);
  f = obj;
  return *this;
}

bool TFormula::IsAcceptable(const TZQObj *obj) {
  if (obj == nullptr) return false;
  const uint8_t k = obj->Kind();
  return k == ZQObjReal || k == ZQObjInt || k == ZQObjCall;
}

TZQObj *TFormula::FancySet(TZQObj *object) {
  if (!IsAcceptable(object)) return ZQStaticError(ERBadArguementType);
  free(text);
  text = nullptr;
  obj = object;
  return nullptr;
}

TZQObj *TFormula::FancySet(const wchar_t *source) {
  TZQObj *parsed = ParseFormulaText(source);
  if (parsed->IsError()) return parsed;
  if (!IsAcceptable(parsed)) {
    parsed->Delete();
    return ZQStaticError(ERInvalidInput);
  }
  return FancySet(parsed);
}

bool TFormula::Set(TZQObj *object) {
  TZQObj *e = FancySet(object);
  if (e == nullptr) return true;
  e->Delete();
  return false;
}

bool TFormula::SetData(TZQObj *object) {
  if (object == nullptr || object->Kind() != ZQObjList) return Set(object);
  free(text);
  text = nullptr;
  obj = object;
  return true;
}

bool TFormula::Set(const wchar_t *source) {
  TZQObj *e = FancySet(source);
  if (e == nullptr) return true;
  e->Delete();
  return false;
}

int TFormula::STO(TZQObj *&value) {
  if (IsEmptyString(value)) {
    Clear();
    return 0;
  }
  TZQObj *result = nullptr;
  int code = 1;
  if (value->Kind() == ZQObjString) {
    TZQObj *parsed = ParseFormulaText(value->String()->Text());
    if (parsed->IsError()) {
      result = parsed;
      code = 2;
    } else if (!IsAcceptable(parsed)) {
      parsed->Delete();
      result = ZQStaticError(ERInvalidInput);
      code = 2;
    } else {
      FancySet(parsed);
      result = obj.f;
    }
  } else if (TZQObj *e = FancySet(value); e != nullptr) {
    result = e;
    code = 2;
  } else {
    result = obj.f;
  }
  if (result != value) {
    // The slot's object may be the value itself: keep it alive across the release.
    result->IncRef();
    TZQObj::Release(value);
    result->DecRef();
    value = result;
  }
  return code;
}

TZQObj *TFormula::Obj() {
  if (obj.f != nullptr || text == nullptr) return obj.f;
  TZQObj *parsed = ParseFormulaText(text);
  if (!parsed->IsError() && IsAcceptable(parsed)) {
    obj = parsed;
    return obj.f;
  }
  parsed->Delete();
  return nullptr;
}

wchar_t *TFormula::Print(bool editForm) const {
  if (obj.f == nullptr) return nullptr;
  return editForm ? PrintEdit(obj.f) : obj.f->print();
}

void TFormula::ReprintText(bool editForm) {
  free(text);
  text = Print(editForm);
}

void TFormula::DefaultInit(const TFormula &defaults) {
  text = nullptr;
  if (defaults.text != nullptr) Set(defaults.text);
}

bool TFormula::PackUnpack(XferBytewise &x, long count, TFormula *target, const TFormula *source) {
  uint8_t same = target == source ? 1 : 0;
  if (x.mode != XferBytewise::kRaw && !x.ShuffleBlock(1, &same)) return false;
  if (x.mode != XferBytewise::kRead && x.mode != XferBytewise::kRaw) return true;
  bool result = true;
  for (long i = count; i-- > 0;) {
    const wchar_t *text = source[i].text;
    target[i].DropText();
    result = same == 0 || text == nullptr || target[i].Set(text);
  }
  return result;
}

void TFormula::Load(const unsigned char *bytes, long size) {
  if (size > 0 && bytes != nullptr) {
    long remaining = size;
    const unsigned char *p = bytes;
    TZQObj *made = NewFromMem2(remaining, p);
    if (made != nullptr && !made->IsError() && IsAcceptable(made)) {
      obj = made;
    } else if (made != nullptr) {
      made->Delete();
    }
  }
}

void TFormula::Clear() {
  free(text);
  text = nullptr;
  obj = nullptr;
}

void ReapDefaults(uint32_t &flags, long count, TFormula *slots) {
  bool anyObject = false;
  for (long i = 0; i < count; ++i) anyObject = anyObject || slots[i].obj.f != nullptr;
  if ((flags & FormulaReaped) == 0 && !anyObject) {
    flags |= FormulaReaped;
    for (long i = count - 1; i >= 0; --i) {
      const wchar_t *source = slots[i].text;
      slots[i].text = nullptr;
      if (source != nullptr) slots[i].Set(source);
    }
    return;
  }
  flags |= FormulaReaped;
  for (long i = 0; i < count; ++i) slots[i].DropText();
}

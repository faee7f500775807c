// Sizes of memory images.
#include <cwchar>

#include "objects/persist/image_internal.h"
#include "objects/core/vardef.h"

namespace {

// The bytes of the image of one object, its children summed through SaveToMemSize.
long ImageSizeOf(const TZQObj *obj);

// The bytes of a call's head, its name or callee and its arguments but the first.
long CallSizeButFirst(const TZQObj::SFunction *f) {
  long size = 5;
  if (f->callee != nullptr)
    size += SaveToMemSize(f->callee);
  else
    size += 2 * (f->row == nullptr ? 1 : ImageText(f->row->name, long(wcslen(f->row->name))).units + 1);
  for (long i = 1; i < f->ArgCount(); ++i) size += SaveToMemSize(f->Arg(i));
  return size;
}

}  // namespace

long SaveToMemSize(const TZQObj *obj) {
  // Calls nested in first arguments are summed in a loop: a sum of many terms nests once per term.
  long calls = 0;
  while (obj != nullptr && obj->Kind() == ZQObjCall && obj->Function()->ArgCount() > 0) {
    calls += CallSizeButFirst(obj->Function());
    obj = obj->Function()->Arg(0);
  }
  return calls + ImageSizeOf(obj);
}

namespace {

long ImageSizeOf(const TZQObj *obj) {
  if (obj == nullptr) return 4;
  switch (obj->Kind()) {
    case ZQObjReal:
    case ZQObjInt:
      return 16;
    case ZQObjString:
      return 8 + 2 * (ImageText(obj->String()->Text(), long(obj->length)).units + 1);
    case ZQObjComplex:
      return 32;
    case ZQObjMatrix:
      return 16 + 8 * obj->Matrix()->WordCount();
    case ZQObjList:
    case ZQObjBlock: {
      long size = 8;
      for (long i = 0; i < obj->List()->Length(); ++i) size += SaveToMemSize(obj->List()->Item(i));
      return size;
    }
    case ZQObjIdnt:
      return 2 * (ImageText(obj->Idnt()->Qualifier(), obj->Idnt()->QualifierLength(), ImageByteCountedUnits).units +
                  ImageText(obj->Idnt()->Name(), obj->Idnt()->NameLength(), ImageByteCountedUnits).units) +
             10;
    case ZQObjCall:
      return CallSizeButFirst(obj->Function()) +
             (obj->Function()->ArgCount() > 0 ? SaveToMemSize(obj->Function()->Arg(0)) : 0);
    case ZQObjUnit:
      return 14 + 2 * ImageText(obj->Unit()->Text(), obj->Unit()->TextLength(), ImageByteCountedUnits).units +
             obj->Unit()->factorBytes + SaveToMemSize(obj->Unit()->value);
    case ZQObjUserFunction:
      return 8 +
             2 * ImageText(obj->UserFunction()->Strings(), obj->UserFunction()->StringBytes() / long(sizeof(wchar_t)))
                     .units +
             SaveToMemSize(obj->UserFunction()->body);
    case ZQObjGen:
      return ImageGenSize(obj);
    default:
      return 8;
  }
}

}  // namespace

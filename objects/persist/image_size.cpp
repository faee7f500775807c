// Sizes of memory images.
#include <cwchar>

#include "objects/persist/image_internal.h"
#include "objects/core/vardef.h"

long SaveToMemSize(const TZQObj *obj) {
  if (obj == nullptr) return 4;
  switch (obj->Kind()) {
    case ZQObjReal:
    case ZQObjInt:
      return 16;
    case ZQObjString:
      return 8 + 2 * (long(obj->length) + 1);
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
      return 2 * (obj->Idnt()->QualifierLength() + obj->Idnt()->NameLength()) + 10;
    case ZQObjCall: {
      const TZQObj::SFunction *f = obj->Function();
      long size = 5;
      if (f->callee != nullptr)
        size += SaveToMemSize(f->callee);
      else
        size += 2 * (f->row == nullptr ? 1 : long(wcslen(f->row->name)) + 1);
      for (long i = 0; i < f->ArgCount(); ++i) size += SaveToMemSize(f->Arg(i));
      return size;
    }
    case ZQObjUnit:
      return 14 + 2 * obj->Unit()->TextLength() + obj->Unit()->factorBytes + SaveToMemSize(obj->Unit()->value);
    case ZQObjUserFunction:
      return 8 + obj->UserFunction()->StringBytes() / long(sizeof(wchar_t)) * 2 +
             SaveToMemSize(obj->UserFunction()->body);
    case ZQObjGen:
      return ImageGenSize(obj);
    default:
      return 8;
  }
}

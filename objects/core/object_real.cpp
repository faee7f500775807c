// Real and complex objects.
#include <cstring>

#include "decimal/convert.h"
#include "decimal/packed.h"
#include "objects/core/object_internal.h"

namespace {

constexpr uint64_t LeadDigitMask = 0x0F00000000000000ULL;
constexpr uint8_t DisplayBits = 0xE0;

// The shared static for a value -9..9 that carries no display bits, or null.
TZQObj *SmallStatic(const zqreal *v) {
  if (v->kind != ZQKindPos && v->kind != ZQKindNeg) return nullptr;
  if ((v->type & DisplayBits) != 0 || v->exp != 0 || (v->mant & ~LeadDigitMask) != 0) return nullptr;
  const int d = int((v->mant & LeadDigitMask) >> 56);
  return ZQStaticReal(ZQSmallReals[10 + (v->kind == ZQKindNeg ? -d : d)]);
}

}  // namespace

void TZQObj::SReal::SetValue(const zqreal *value) {
  count = uint8_t(value->kind);
  length = uint32_t(value->exp);
  mant = value->mant;
  type = uint8_t((value->type & DisplayBits) | (type & (ZQObjHeap | ZQObjKindMask)));
}

void TZQObj::SComplex::SetValue(const ZQ_Complex *value) {
  Real()->SetValue(&value->re);
  const uint16_t holders = im.refCount;
  im = value->im;
  im.refCount = holders;
}

TZQObj *TZQObj::SmallReal(const zqreal *value) { return SmallStatic(value); }

TZQObj *TZQObj::NewReal(const zqreal *value, unsigned char flags, bool forceHeap) {
  if (zqIsNaN(value)) return ZQStaticError(ERUndefinedResult);
  const bool dms = (flags & 2) != 0;
  if (!forceHeap && !dms) {
    if (TZQObj *shared = SmallStatic(value)) return shared;
  }
  TZQObj *o = ZQObjAllocate(ZQObjReal, sizeof(zqreal));
  if (o == nullptr) return ZQStaticError(ERInsufisantMemory);
  memcpy(o, value, sizeof(zqreal));
  o->refCount = 0;
  o->type = uint8_t((value->type & DisplayBits) | (dms ? ZQObjDMS : 0) | ZQObjHeap);
  return o;
}

TZQObj *TZQObj::NewReal(int value, bool forceHeap) {
  zqreal z = ZQ_0;
  return NewReal(fi32ToZQ(value, &z), 0, forceHeap);
}

TZQObj *TZQObj::NewReal(unsigned int value, bool forceHeap) {
  zqreal z = ZQ_0;
  return NewReal(fu32ToZQ(value, &z), 0, forceHeap);
}

TZQObj *TZQObj::NewReal(long value, bool forceHeap) {
  zqreal z = ZQ_0;
  return NewReal(fi64ToZQ(value, &z), 0, forceHeap);
}

TZQObj *TZQObj::NewReal(long long value, bool forceHeap) {
  zqreal z = ZQ_0;
  return NewReal(fi64ToZQ(value, &z), 0, forceHeap);
}

TZQObj *TZQObj::NewReal(unsigned long value, bool forceHeap) {
  zqreal z = ZQ_0;
  return NewReal(fu64ToZQ(value, &z), 0, forceHeap);
}

TZQObj *TZQObj::NewReal(unsigned long long value, bool forceHeap) {
  zqreal z = ZQ_0;
  return NewReal(fu64ToZQ(value, &z), 0, forceHeap);
}

TZQObj *TZQObj::NewReal(double value) {
  zqreal z = ZQ_0;
  return NewReal(fDoubleToZQ(value, &z));
}

TZQObj *TZQObj::NewReal(Errors code, const zqreal *value) {
  if (code > ERInexact) return NewError(code);
  return NewReal(value);
}

TZQObj *TZQObj::NewRealL(const zqreal *value, bool forceHeap) {
  zqreal z = *value;
  fNorm_L(ERNone, &z);
  return NewReal(&z, 0, forceHeap);
}

TZQObj *TZQObj::NewRealP(unsigned long long packed) {
  zqreal z = ZQ_0;
  return NewReal(fUnpack(packed, &z));
}

TZQObj *TZQObj::NewComplex(const ZQ_Complex *value, unsigned char flags) {
  TZQObj *o = ZQObjAllocate(ZQObjComplex, sizeof(ZQ_Complex));
  if (o == nullptr) return ZQStaticError(ERInsufisantMemory);
  ZQ_Complex *z = o->Complex()->Value();
  *z = *value;
  fNorm_L(ERNone, &z->re);
  fNorm_L(ERNone, &z->im);
  z->im.refCount = 0;
  o->refCount = 0;
  o->type = uint8_t(uint8_t(ZQObjComplex) | ZQObjHeap | ((flags & 2) ? ZQObjDMS : 0) | ((flags & 4) ? ZQObjPolar : 0));
  return o;
}

TZQObj *TZQObj::NewComplex(const zqreal *re, const zqreal *im) {
  const ZQ_Complex z{*re, *im};
  return NewComplex(&z, 0);
}

TZQObj *TZQObj::NewComplex(unsigned long long packedRe, unsigned long long packedIm) {
  ZQ_Complex z{ZQ_0, ZQ_0};
  fUnpack(packedRe, &z.re);
  fUnpack(packedIm, &z.im);
  return NewComplex(&z, 0);
}

TZQObj *TZQObj::NewComplex(const ZQ_Complex_g *value) {
  ZQ_Complex z{ZQ_0, ZQ_0};
  fExpand(value->re, &z.re);
  fExpand(value->im, &z.im);
  return NewComplex(&z, 0);
}

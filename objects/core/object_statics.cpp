// The shared read-only objects: one error object per code and the small reals.
#include "objects/core/object.h"

// {count 1, type 0x05, code, length 0}: never heap-owned, so never counted or freed.
const TZQObj ZQErrors[ErrorsCount] = {
    {1, ZQObjError, 0, 0},  {1, ZQObjError, 1, 0},  {1, ZQObjError, 2, 0},  {1, ZQObjError, 3, 0},
    {1, ZQObjError, 4, 0},  {1, ZQObjError, 5, 0},  {1, ZQObjError, 6, 0},  {1, ZQObjError, 7, 0},
    {1, ZQObjError, 8, 0},  {1, ZQObjError, 9, 0},  {1, ZQObjError, 10, 0}, {1, ZQObjError, 11, 0},
    {1, ZQObjError, 12, 0}, {1, ZQObjError, 13, 0}, {1, ZQObjError, 14, 0}, {1, ZQObjError, 15, 0},
    {1, ZQObjError, 16, 0}, {1, ZQObjError, 17, 0}, {1, ZQObjError, 18, 0}, {1, ZQObjError, 19, 0},
    {1, ZQObjError, 20, 0}, {1, ZQObjError, 21, 0}, {1, ZQObjError, 22, 0}, {1, ZQObjError, 23, 0},
    {1, ZQObjError, 24, 0}, {1, ZQObjError, 25, 0}, {1, ZQObjError, 26, 0}, {1, ZQObjError, 27, 0},
    {1, ZQObjError, 28, 0}, {1, ZQObjError, 29, 0}, {1, ZQObjError, 30, 0}, {1, ZQObjError, 31, 0},
    {1, ZQObjError, 32, 0}, {1, ZQObjError, 33, 0}, {1, ZQObjError, 34, 0}, {1, ZQObjError, 35, 0},
    {1, ZQObjError, 36, 0}, {1, ZQObjError, 37, 0}, {1, ZQObjError, 38, 0}, {1, ZQObjError, 39, 0},
    {1, ZQObjError, 40, 0}, {1, ZQObjError, 41, 0}, {1, ZQObjError, 42, 0}, {1, ZQObjError, 43, 0},
    {1, ZQObjError, 44, 0}, {1, ZQObjError, 45, 0}, {1, ZQObjError, 46, 0}, {1, ZQObjError, 47, 0},
    {1, ZQObjError, 48, 0}, {1, ZQObjError, 49, 0}, {1, ZQObjError, 50, 0}, {1, ZQObjError, 51, 0},
    {1, ZQObjError, 52, 0}, {1, ZQObjError, 53, 0}, {1, ZQObjError, 54, 0}, {1, ZQObjError, 55, 0},
    {1, ZQObjError, 56, 0}, {1, ZQObjError, 57, 0}, {1, ZQObjError, 58, 0}, {1, ZQObjError, 59, 0},
    {1, ZQObjError, 60, 0}, {1, ZQObjError, 61, 0}, {1, ZQObjError, 62, 0}, {1, ZQObjError, 63, 0},
    {1, ZQObjError, 64, 0}, {1, ZQObjError, 65, 0}, {1, ZQObjError, 66, 0}, {1, ZQObjError, 67, 0},
    {1, ZQObjError, 68, 0},
};

const zqreal *const ZQSmallReals[21] = {
    &ZQ_N10, &ZQ_N9, &ZQ_N8, &ZQ_N7, &ZQ_N6, &ZQ_N5, &ZQ_N4, &ZQ_N3, &ZQ_N2, &ZQ_N1, &ZQ_0,
    &ZQ_1,   &ZQ_2,  &ZQ_3,  &ZQ_4,  &ZQ_5,  &ZQ_6,  &ZQ_7,  &ZQ_8,  &ZQ_9,  &ZQ_10,
};

// The named constants have count 0 and no heap bit, so their 16 bytes serve as static real objects.
// Nothing writes to a static object: every reference operation skips objects without the heap bit.
TZQObj *ZQStaticReal(const zqreal *constant) { return reinterpret_cast<TZQObj *>(const_cast<zqreal *>(constant)); }

TZQObj *ZQStaticError(Errors code) {
  if (code >= ErrorsCount) code = ERInvalidInput;
  return const_cast<TZQObj *>(&ZQErrors[code]);
}

TZQObj *ZQObjZero() { return ZQStaticReal(&ZQ_0); }

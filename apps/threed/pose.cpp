/*
 * Turns a quaternion and a box size into the integer matrices used for drawing. Matrices takes the
 * rotation, scales its rows to the units of the three axes and then its depth column to a fixed
 * span. The inverse is built from the same unrounded factors, so the two have to be changed
 * together.
 */
#include "apps/threed/pose.h"

#include "apps/threed/mapper.h"
#include "decimal/constants.h"

using namespace zq;

namespace {

int64_t Rounded(const zqreal &v) { return RoundToLong(v); }

}  // namespace

void RotationFromQuaternion(const TQuaternion &q, zqreal r[3][3]) {
  const zqreal n = Add(Add(Mul(q.x, q.x), Mul(q.y, q.y)), Add(Mul(q.z, q.z), Mul(q.w, q.w)));
  // Dividing by the squared length makes a unit quaternion unnecessary: (0,0,1,1) has n = 2 and s
  // = 1 and turns x onto y. With s = 0 the identity remains.
  const zqreal s = zqIsZero(&n) ? ZQ_0 : Div(ZQ_2, n);
  const zqreal xs = Mul(q.x, s), ys = Mul(q.y, s), zs = Mul(q.z, s);
  const zqreal wx = Mul(q.w, xs), wy = Mul(q.w, ys), wz = Mul(q.w, zs);
  const zqreal xx = Mul(q.x, xs), xy = Mul(q.x, ys), xz = Mul(q.x, zs);
  const zqreal yy = Mul(q.y, ys), yz = Mul(q.y, zs), zz = Mul(q.z, zs);
  const zqreal rows[3][3] = {{Sub(ZQ_1, Add(yy, zz)), Add(xy, wz), Sub(xz, wy)},
                             {Sub(xy, wz), Sub(ZQ_1, Add(xx, zz)), Add(yz, wx)},
                             {Add(xz, wy), Sub(yz, wx), Sub(ZQ_1, Add(xx, yy))}};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r[i][j] = rows[i][j];
}

TTransformMatrices Matrices(const TQuaternion &pose, const TPretA &pret, uint64_t cellsX, uint64_t cellsY,
                            const zqreal &boxScale) {
  TTransformMatrices t{};
  const zqreal A = Mul(FromLong(long(pret.size) << 19), boxScale);
  const zqreal N[3] = {FromLong(long(cellsX * 256)), FromLong(long(cellsY * 256)), FromLong(long(C3Mapper::kZLevels))};
  zqreal R[3][3], M[3][3], T[3][3];
  RotationFromQuaternion(pose, R);
  for (int r = 0; r < 3; ++r) {
    const zqreal perUnit = Div(A, N[r]);
    for (int c = 0; c < 3; ++c) {
      // Screen y points down, so the y column changes its sign.
      M[r][c] = c == 1 ? Neg(R[r][c]) : R[r][c];
      T[r][c] = Mul(M[r][c], perUnit);
    }
  }
  zqreal span = ZQ_0;
  for (int r = 0; r < 3; ++r) span = Add(span, Mul(Abs(T[r][2]), N[r]));
  // The sum is the depth of the box in this pose. The minus sign makes depth grow away from the
  // viewer: unturned, one level up is 128427936 / 1018, rounded to 126157, units nearer.
  const zqreal scale = Div(FromLong(-TTransformMatrices::kBoxDepth), span);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      t.view[r][c] = Rounded(c == 2 ? Mul(T[r][c], scale) : T[r][c]);
      t.rotation[r][c] = Rounded(Mul(M[r][c], FromLong(1024)));
    }
  const int64_t box = valutils::Convert(Mul(FromLong(long(pret.size) * 256), boxScale));
  t.keyAxisScale = box != 0 ? 251658240 / box : 0;
  if (pret.flags & TPretA::kInverse)
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) {
        // A rotation's inverse is its transpose; the scales are inverted, and the y sign and the
        // depth scale are undone on their rows.
        zqreal v = Mul(R[c][r], Div(N[c], A));
        if (r == 1) v = Neg(v);
        if (r == 2) v = Div(v, scale);
        t.inverse[r][c] = v;
      }
  return t;
}

// The transform of a pose: the integer view matrix that carries one fine unit along x and y, and
// one height level along z, to screen x and y in 2^-19 pixel (y downward) and to depth (larger
// farther), scaled so that the whole box spans 128427936 depth units; the rotation times 1024
// for the normals; on request the inverse back to fine coordinates; and the key axes' scale.
#pragma once

#include <cstdint>

#include "decimal/zq.h"

// A rotation as a quaternion: the vector part, then w.
struct TQuaternion {
  zqreal x, y, z, w;
};

struct TTransformMatrices {
  // The depth span of the whole box.
  static constexpr int64_t kBoxDepth = 128427936;

  int64_t view[3][3];
  int64_t rotation[3][3];
  zqreal inverse[3][3];
  int64_t keyAxisScale;
};

// What the view asks of a pose: the box's size in pixels, and the flags.
struct TPretA {
  static constexpr unsigned kRestartWalk = 1, kInverse = 2;
  int64_t size;
  unsigned flags;
};

// The rotation of a quaternion (the identity for a zero one): row r is the rotated unit vector of
// axis r.
void RotationFromQuaternion(const TQuaternion &q, zqreal r[3][3]);

// The matrices of a pose over a grid of cells (x, y), for a box scale.
TTransformMatrices Matrices(const TQuaternion &pose, const TPretA &pret, uint64_t cellsX, uint64_t cellsY,
                            const zqreal &boxScale);

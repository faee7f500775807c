// The three-dimensional forms of LINE and TRIANGLE: a vertex pack (a string object whose
// characters hold the projected vertices and the transform) and the clipped drawing of lines and
// triangles over it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "decimal/zqreal.h"
#include "objects/core/object.h"

class Cbitmap;

struct T3DClippingDataPack {
  struct TPoint {
    int64_t px, py, depth;
    uint64_t x, y, z;  // packed reals, model coordinates
    uint32_t colour;   // 0xFF000000: none
    uint8_t clip;      // 1 x < xmin, 2 x > xmax, 4 y < ymin, 8 y > ymax, 16 z < zmin, 32 z > zmax
    uint8_t planes;    // the box planes by which clipping made this vertex
    uint16_t reserved;
  };

  static constexpr uint32_t kMagic = 0x78485415;
  static constexpr long kSpare = 13;
  static constexpr uint16_t kScreenMapping = 0x1, kBox = 0x2, kEye = 0x4, kMatrix = 0x8, kMaking = 0x10,
                            kNormalise = 0x20, kCull = 0x80, kEdges = 0x100;

  uint8_t header[8];  // the string object's header
  uint32_t magic;
  uint32_t reserved;
  zqreal box[6];  // xmin, xmax, ymin, ymax, zmin, zmax
  zqreal eye[3];
  zqreal m[12];  // three rows of four
  zqreal x0, sx, y0, sy;
  zqreal depthMin, depthMax;  // once made: the depth offset and scale
  uint16_t flags;
  uint8_t reserved2[6];
  int64_t count;
  TPoint points[1];

  static constexpr long Length(long n) { return 14 * n + 297; }

  // The string's length for n vertices: the records, 13 spare ones and the fields before them.
  // A pack from vertices and a transform (null: none), or the vertices themselves when they are a
  // pack made by a row of the same kind; null when none can be made.
  static TZQObj *Create(const TZQObj *vertices, const TZQObj *transform, bool plotCoordinates);
  // The pack a string holds: its first character is the magic and its length 14 n + 297 with
  // n >= 1 the vertex count it records; null otherwise.
  static T3DClippingDataPack *Of(const TZQObj *string);
  // Whether a string starts as a pack does (its first character is the magic).
  static bool LooksLikePack(const TZQObj *string);
  // Projects a record's model fields: clip code, pixel position and depth.
  void Transform(TPoint &p);
};

// Draws the lines (LINE) or triangles (TRIANGLE) of a list or matrix over a pack into a bitmap;
// false for a list of the wrong shape or a vertex number outside the pack.
bool DrawPackLines(T3DClippingDataPack *pack, Cbitmap *b, const TZQObj *lines, unsigned char *depth);
bool DrawPackTriangles(T3DClippingDataPack *pack, Cbitmap *b, const TZQObj *triangles, unsigned char *depth);

static_assert(sizeof(T3DClippingDataPack::TPoint) == 56, "a vertex record has 56 bytes");
static_assert(offsetof(T3DClippingDataPack, magic) == 8);
static_assert(offsetof(T3DClippingDataPack, box) == 16);
static_assert(offsetof(T3DClippingDataPack, eye) == 112);
static_assert(offsetof(T3DClippingDataPack, m) == 160);
static_assert(offsetof(T3DClippingDataPack, x0) == 352);
static_assert(offsetof(T3DClippingDataPack, depthMin) == 416);
static_assert(offsetof(T3DClippingDataPack, flags) == 448);
static_assert(offsetof(T3DClippingDataPack, count) == 456);
static_assert(offsetof(T3DClippingDataPack, points) == 464);
// Draws the primitives over the pack with the target's windows detached: the pack, or
// ERInvalidInput (a pack made for the call released).
TZQObj *DrawPack(bool triangles, TZQObj *pack, const TZQObj *vertices, Cbitmap *b, const TZQObj *primitives,
                 unsigned char *depth);

// One drawable piece of a construction object's value, in pixel coordinates, and the tests that
// tell whether a pixel lies on it.
#pragma once

#include <cstdint>
#include <memory>

// The kinds of a display item (bits 0-2 of its flags); kinds with bit 2 set are neither drawn nor
// hit-tested.
enum TGeoDisplayKind : uint16_t {
  GeoDisplayPoint = 0,
  GeoDisplayStraight = 1,
  GeoDisplayCircle = 2,
  GeoDisplayPolyline = 3,
  GeoDisplayKindMask = 7,
  GeoDisplayHidden = 4,
  GeoDisplayArc = 0x08,            // a circle item that is an arc
  GeoDisplayBeyondEnds = 0x10,     // a straight item that extends beyond its end points
  GeoDisplayDrawingBits = 0xFFE0,  // kept for the drawing code when a record is reused
  GeoDisplayUpperByte = 0xFF00,
  GeoDisplayVector = 0x0100,  // the upper byte of a straight item drawn as an arrow
};

// Angles of an arc in units of 1/4096 of a turn.
constexpr long GeoTurn = 4096;

struct TGeoDisplayData {
  struct Tpoint {
    int64_t x, y;
  };

  uint16_t flags = 0;
  // A point: x, y; a straight piece: x1, y1, x2, y2; a circle: centre x, y, radius and the arc's
  // angles (start in the low 16 bits, signed; end in the high 16 bits).
  int64_t w[4] = {};
  double plot[2] = {};  // a point's exact position in plot units
  long count = 0;       // points of a polyline
  long room = 0;        // points the record has room for
  std::unique_ptr<Tpoint[]> points;

  long Kind() const { return flags & GeoDisplayKindMask; }
  void SetArc(long start, long end) {
    w[3] = int64_t(uint32_t(uint16_t(int16_t(start))) | (uint32_t(uint16_t(end)) << 16));
  }
  long ArcStart() const { return int16_t(uint16_t(uint64_t(w[3]) & 0xFFFF)); }
  long ArcEnd() const { return long((uint64_t(w[3]) >> 16) & 0xFFFF); }

  bool IsCloseTo(long px, long py, long tolerance) const;
  static bool IsCloseToPoint(long x, long y, long px, long py, long tolerance);
  static bool IsCloseToLine(long x1, long y1, long x2, long y2, long px, long py, long tolerance);
  static bool IsCloseToCircle(long cx, long cy, long r, bool arc, long start, long end, long px, long py,
                              long tolerance);
  static bool IsCloseToCurve(const Tpoint *points, long count, long px, long py, long tolerance);
  // The angle of the pixel offset (dx, dy) from a centre, 0 to 4095.
  static long ArcAngle(long dx, long dy);
};

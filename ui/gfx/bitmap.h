// The bitmap tree: pixel rectangles stacked in parent/child lists, with clipping and drawing.
//
// Only a root (a bitmap without parent) owns pixels; every bitmap below it draws straight into the
// root's buffer at its accumulated offset. Children are listed from the bottom of the stack to the
// top: a later sibling covers an earlier one. Drawing calls take (x, y, width, height) in the
// bitmap's own coordinates; the clipping engine hands inclusive pieces in root coordinates to a
// paint callback together with the root whose buffer is touched.
#pragma once

#include <atomic>

#include "runtime/limitedwsprintf.h"
#include "ui/gfx/color.h"

class Cbitmap;
class Cwindow;
struct CTextOutFlags;
struct CStrScaff_NC;
struct TGlyph;
struct TTexture;
struct TCursor;
struct CXTCMap;
struct TExtent;

// The plain data part of a bitmap. Alone it describes a raw buffer (all links zero), an image or
// a temporary view of a buffer.
struct TBitmap {
  long x;                // left edge in the parent's coordinates (0 for a root)
  long y;                // top edge in the parent's coordinates
  long width;            // width in pixels; also the row stride of an owned buffer
  long height;           // height in pixels
  unsigned* pixels;      // row-major buffer, or null; 16-bit pixels when formatFlags bit 0 is set
  Cbitmap* parent;       // null for a root
  Cbitmap* firstChild;   // bottom-most child
  Cbitmap* nextSibling;  // sibling just above this one
  short childCount;
  unsigned char formatFlags;  // bit 0: the buffer holds 16-bit pixels

  // Own coordinates to root coordinates; returns the root's record (itself without parent).
  TBitmap* ParentCoordinates(long* px, long* py);
  // Clamps a column span (either order) into 0 .. width-1; false when it lies wholly outside.
  bool ClipX(long& a, long& b) const;
  // Moves the pixels of (x, y, w, h) of the own 32-bit buffer by (dx, dy), without clipping.
  void LowLevelUScroll(long x, long y, long w, long h, long dx, long dy);

  // The stored pixel, 16-bit pixels widened; 0xFF000000 without buffer. No bounds test.
  unsigned LowLevelGetPixel(long x, long y) const;
  // Fill blend over the rectangle (corners in either order); the caller keeps it inside.
  void LowLevelRect(long x, long y, long width, long height, unsigned colour);
  // Inclusive runs, either order, clipped to the bitmap; fill blend.
  void LowLevelHLine(long x1, long x2, long y, unsigned colour);
  void LowLevelVLine(long x, long y1, long y2, unsigned colour);
  // Grey copy into destination, or into a new root bitmap when destination is null.
  Cbitmap* GrayScale(Cbitmap* destination, unsigned background) const;
  // Position of the non-transparent pixel nearest in colour; x, y untouched when none.
  void FindPixel(unsigned colour, long& x, long& y) const;
  // True when no pixel has a transparency value (no buffer counts as opaque).
  bool IsFullyOpaque() const;
  // The point moved into the bitmap.
  Pix Clamped(Pix const& point) const;

  // Copies source pixels into a plain 32-bit buffer, skipping transparent ones; no blending.
  static void LowLevelBlit(unsigned* buffer, long x, long y, long bufferWidth, long bufferHeight, TBitmap const* source,
                           long sx, long sy, long sw, long sh);
};

class Cbitmap : public TBitmap {
 public:
  // Receives one surviving piece of a clipped rectangle, inclusive, in root coordinates.
  using PaintCallback = void (*)(long x0, long y0, long x1, long y1, void* context, Cbitmap* root);
  // Per-character hook of TextOut: phase 0 before the glyph is drawn, 1 after; returning 0 stops
  // further calls for the string. Phase 0 may change the colour of this and later glyphs.
  using TextOutCB = long (*)(Cbitmap* bitmap, long phase, wchar_t const* character, long glyphX, long baselineY,
                             long glyphWidth, long glyphTop, unsigned& colour);

  // Occluder marker for Clip: the bitmap's own children cover the drawing.
  inline static Cbitmap* const OwnChildren = reinterpret_cast<Cbitmap*>(~0ul);

  // Flag bit: hidden (neither covers nor is hit).
  static constexpr unsigned kHidden = 0x2;
  // Most pushed sizes a bitmap may hold.
  static constexpr long kSizeStackDepth = 15;

  // Static placement of a window on the desktop.
  struct TDesktopPlan {
    long x, y, width, height;
    unsigned flags;
  };
  static const TDesktopPlan on_entire_desktop;
  static const TDesktopPlan on_desktop;
  static const TDesktopPlan on_entire_desktop_menu;
  static const TDesktopPlan on_desktop_menu;
  static const TDesktopPlan on_desktop_menu_prompt;
  static const TDesktopPlan on_desktop_menu_posting;
  static const TDesktopPlan on_desktop_menu_notice;

  // Placement of a new window. Its constructors and destructor belong to the window system:
  // they name the desktop and run the window's PostConstruction hook.
  struct CPlan {
    Cbitmap* parent;
    long x, y, width, height;
    unsigned flags;
    Cwindow* created;
    explicit CPlan(TDesktopPlan const& plan);
    explicit CPlan(unsigned flags);
    ~CPlan();
  };

  // What a transient window saves from the windows it covers (ui/gfx/backing_store.h): null when
  // nothing is saved, kMarker when the covered windows only need telling, else a malloc'ed block
  // of packed 3-byte tuples.
  class CBackingStore {
   public:
    struct CParcel;
    struct Traversal;
    inline static unsigned char* const kMarker = reinterpret_cast<unsigned char*>(~0ul);

    CBackingStore() : buffer(nullptr) {}
    ~CBackingStore() { Clear(); }
    CBackingStore(CBackingStore const&) = delete;
    CBackingStore& operator=(CBackingStore const&) = delete;

    // Frees the saved data.
    void Clear();
    // Asks every bitmap under the extents (in b's coordinates) to save what it needs; an earlier
    // save is freed first.
    void Save(Cbitmap& b, long count, TExtent const* extents);
    // Hands the saved data back to the bitmaps under the extents, in the order of the save.
    void Restore(Cbitmap& b, long count, TExtent const* extents);
    // Save and Restore over the whole of b.
    CBackingStore& operator<<(Cbitmap& b);
    CBackingStore& operator>>(Cbitmap& b);

    unsigned char* buffer;
  };

  // Paint bundles of the texture, pattern and hatching painters.
  template <int Painter>
  struct CXTCBlitBundle;
  struct CPatRectBundle;
  struct TIIDiagonalsBundle;

  long* sizeStack;  // count, then up to 15 entries of x, y, width, height
  // 0x2 hidden; higher bits belong to windows and the desktop. The touch recogniser on the
  // hardware-timer thread reads the hidden bits of the tree while the firmware thread sets other
  // bits of the same words, so each word is atomic.
  std::atomic<unsigned> flags;

  Cbitmap(Cbitmap* parent, long x, long y, long width, long height);
  explicit Cbitmap(CPlan const& plan);
  Cbitmap(Cbitmap const&) = delete;
  Cbitmap& operator=(Cbitmap const&) = delete;
  virtual ~Cbitmap();
  virtual bool SetSize(long width, long height);
  virtual void Hide();
  virtual void BackingStorePass(CBackingStore::CParcel const& parcel);

  // Repeats the linking part of construction on a bitmap whose fields are set.
  void Init();

  // Tree.
  bool SetParent(Cbitmap* p);
  bool AddChild(Cbitmap* child, long posFromTop);
  bool RemoveChild(Cbitmap* child, bool noBuffer);
  long GetChildPos(Cbitmap const* child) const;
  long GetChildPosFromTop(Cbitmap const* child) const;
  void SetChildPos(Cbitmap* child, long posFromTop);
  unsigned PackedFlags(unsigned const* masks) const;
  void UnpackFlags(unsigned const* masks, unsigned bits);
  bool IsHidden() const { return (flags & kHidden) != 0; }

  // Size and position.
  bool SetSize(long width, long height, long x, long y);
  bool SetSize2(long width, long height);
  bool PushSize(long width, long height, long x, long y);
  bool PopSize();

  // Root buffers.
  void sizeFrameBuffer();
  bool ResizeFrameBuffer(long width, long height);
  bool ResizeFrameBuffer2(long width, long height);

  // Coordinates.
  Pix FBDelta(Cbitmap** root);
  Pix FBOriginalDelta(Cbitmap** root);
  Cbitmap* ParentCoordinates(long* px, long* py);
  void FromParentDomainToMine(long* px, long* py);
  void FromParentDomainToMineOriginal(long* px, long* py);

  // Hit tests.
  Cbitmap* GetBitmapAt(long* px, long* py);
  Cbitmap* GetBitmapAtOriginal(long* px, long* py);
  Cbitmap* ClipIntercept(long* px, long* py);

  // Visibility; the bitmap's own visible children count as covering.
  bool IsCovered();
  bool IsColVisible(long col);
  bool IsVisibleIn(long x, long y, long w, long h);
  long GetVisibleHeight();

  // Clipping: the inclusive rectangle in own coordinates is cut into the pieces no visible bitmap
  // above covers; firstOccluder is OwnChildren, null (no occluder at this level) or a sibling.
  void Clip(long x0, long y0, long x1, long y1, void* context, PaintCallback cb, Cbitmap* firstOccluder);
  void ClipInternal(long x0, long y0, long x1, long y1, Cbitmap* occluder, void* context, PaintCallback cb);

  // Scrolling of the visible content, piece by piece.
  void NEEScroll(long dx, long dy);

  // Pixels and rectangles.
  void SetPixel(long x, long y, unsigned colour);
  unsigned GetPixel(long x, long y);
  void Rect(long x, long y, long width, long height, unsigned border, unsigned fill);
  void SetPixels(long x, long y, long width, long height, unsigned colour);
  void SetOthers(long x, long y, long width, long height, unsigned keep, unsigned colour);
  void Invert(long x, long y, long width, long height);
  void ToGrayScale(long x, long y, long width, long height);
  void Checkerboard(long x, long y, long width, long height, unsigned first, unsigned second);

  // Lines.
  void Line(long x1, long y1, long z1, long x2, long y2, long z2, unsigned colour1, unsigned colour2,
            unsigned char* depth);
  void StippleLine(long x1, long y1, long x2, long y2, unsigned const* pattern, long, long);
  void PlotLine(long bits, long x1, long y1, long x2, long y2, unsigned colour);
  void PlaidXorPlotLine(long bits, long x1, long y1, long x2, long y2, unsigned colour1, unsigned colour2, long xPhase,
                        long yPhase, unsigned plaid);

  // Blits and rotations.
  void Blit(long x, long y, long width, long height, TBitmap const* source, long sx, long sy, long sw, long sh,
            unsigned key, long mode, long transparency);
  void BlitIn2(long& left, long& right, long& top, long& bottom, TBitmap const* image);
  void UUBlit(long x, long y, long width, long height, Cbitmap* source, long sx, long sy);
  void UHScroll(long columns);
  void UVScroll(long rows);
  bool RotateRight();
  bool RotateLeft();

  // Arcs, polygons and triangles (angles in 1/4096 turn, clockwise on the screen).
  void Arc(long cx, long cy, bool counterClockwise, long radius, unsigned colour, long start, long end);
  void FillArc(long cx, long cy, long rx, long ry, unsigned fill, long start, long end, unsigned edge);
  void FillPoly(long* points, long count, unsigned colour);
  void Triangle(long x0, long y0, long x1, long y1, long x2, long y2, unsigned colour0, unsigned colour1,
                unsigned colour2, unsigned char* depth, long z0, long z1, long z2);

  // Axes, grid and range labels over the whole bitmap.
  void drax(double xLeft, double xScale, double yBase, double yScale, double xStep, double yStep, unsigned flags,
            long yAxisColumn, long xAxisRow, long gridOriginX, long gridOriginY, long);

  // Textures, patterns and resampling.
  void XTCBlit(Pix position, TTexture const* texture, CXTCMap const& map);
  void XTCBlit(Pix hotSpot, TCursor const* cursor, CXTCMap const& map);
  void XTCBlit(long scale, Pix position, TTexture const* texture, CXTCMap const& map);
  void PatRect(long x, long y, long width, long height, TTexture const& pattern, CXTCMap const& map, Pix const& phase);
  void FunRect(long x, long y, long width, long height, unsigned long value);
  void PaintDiagonals(long x, long y, long width, long height, unsigned long mask, unsigned colour);
  void InvoDiagonals(long x, long y, long width, long height, unsigned long mask);
  Cbitmap* stretch(long width, long height);
  Cbitmap* stretchOn(Cbitmap* destination);
  void bilinearStretch(long x, long y, long width, long height, Cbitmap* source, long sx, long sy, long sw, long sh,
                       long weight, unsigned colour);
  void map(Cbitmap const* source, long x0, long y0, long x1, long y1, long x2, long y2, long x3, long y3, long s0,
           long t0, long s1, long t1, long s2, long t2, long s3, long t3);

  // Text measurement and output (defined with the fonts and text code).
  long TextOut(wchar_t const* text, long x, long y, CTextOutFlags const& flags, CStrScaff_NC const* scaffold,
               TextOutCB callback);
  long TextOutAboveAll(wchar_t const* text, long x, long y, CTextOutFlags const& flags, CStrScaff_NC const* scaffold);
  long TextSize(wchar_t const* text, long* width, long* height, long index, long maxWidth, long maxChars, long bold,
                long italic, long mono) const;
  long TextAdvance(wchar_t const* text, long* advance, long index, long bold, long italic, long mono, long maxWidth,
                   long maxChars) const;
  long TextCharacterWidths(wchar_t const* text, unsigned char* widths, long index, long bold, long italic,
                           long mono) const;
  long DrawGlyph(TGlyph const* glyph, long x, long baselineY, long maxWidth, unsigned colour);
  void TextOutFont8(long x, long y, long maxWidth, wchar_t const* text, unsigned foreground, unsigned background);
  // Formats with the firmware printer (cut to kFont8FormatSize - 1 characters) and writes the
  // text black on white across the rest of the bitmap's width.
  template <typename... A>
  void TextOutFont8(long x, long y, wchar_t const* format, A... args) {
    wchar_t buffer[kFont8FormatSize];
    Limitedwsprintf(buffer, kFont8FormatSize, format, args...);
    TextOutFont8(x, y, width, buffer, 0x00000000, 0x00FFFFFF);
  }
  static constexpr long kFont8FormatSize = 200;

 private:
  void Unlink();
  void LinkAtBottom(Cbitmap* p);
};

// The Geometry app's data: a construction, an ordered list of named CAS instructions evaluated in
// order, each value turned into display items that the Plot view draws and hit-tests, and the
// Num view's entries.
#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "kit/core/app_types.h"
#include "kit/core/grapher_data.h"
#include "apps/geometry/geometry_display.h"
#include "cas/value/casvalue.h"

// Longest name of an instruction, in wide characters.
constexpr long GeoNameLength = 31;

// Display switches of the Plot view (flagsForPersistence).
enum TGeoFlags : uint32_t {
  GeoAxes = 1u << 0,
  GeoLabels = 1u << 1,
  GeoGridDots = 1u << 2,
  GeoGridLines = 1u << 3,
  GeoScrollText = 1u << 4,
  GeoAnimationsStopped = 1u << 5,
  GeoDefaultFlags = 0x0D,
};

// BitField1 of an instruction.
enum TGeoBits1 : uint8_t {
  GeoVisible = 1u << 0,
  GeoFilled = 1u << 1,
  GeoPointStyleShift = 2,
  GeoPointStyleMask = 7u << 2,
  GeoTraced = 1u << 5,
  GeoTextPinned = 1u << 6,
  GeoLabelHidden = 1u << 7,
  GeoDefaultBits1 = 0x11,
};

// BitField2 of an instruction: animation mode, direction, speed and pause.
enum TGeoBits2 : uint16_t {
  GeoAnimModeMask = 3,
  GeoAnimNone = 0,
  GeoAnimReady = 1,
  GeoAnimBackAndForth = 2,
  GeoAnimWrapping = 3,
  GeoAnimRunning = 1u << 1,
  GeoAnimIncreasing = 1u << 2,
  GeoAnimSpeedShift = 3,
  GeoAnimSpeedMask = 0xFu << 3,
  GeoAnimPauseShift = 8,
  GeoAnimPauseMask = 0xFu << 8,
  GeoDefaultBits2 = (3u << 3) | (3u << 8),
};

// Selection flags of an instruction.
enum TGeoSelection : uint8_t {
  GeoNearPointer = 1u << 0,
  GeoSelected = 1u << 1,
  GeoSelectedAtDragStart = 1u << 2,
  GeoMarkedForDeletion = 1u << 3,
};

// The colour meaning that none was chosen: views draw with their default colour.
constexpr uint32_t GeoNoColor = 0xFF000000u;

// An owned CAS value: released with its holder, copied by the engine's reference count.
class TGeoValue {
 public:
  TGeoValue() = default;
  TGeoValue(const TGeoValue &other) { CasValueCopy(&other.v, &v); }
  TGeoValue &operator=(const TGeoValue &other) {
    if (this != &other) {
      TCasValue copy;
      CasValueCopy(&other.v, &copy);
      CasValueRelease(&v);
      v = copy;
    }
    return *this;
  }
  ~TGeoValue() { CasValueRelease(&v); }
  const TCasValue *get() const { return &v; }
  // Releases the value and gives its room for an out parameter (which then holds one reference).
  TCasValue *reset() {
    CasValueRelease(&v);
    v = {};
    return &v;
  }

 private:
  TCasValue v = {};
};

class CGeoPlot2;
class CGeoView;

struct TGeometry {
  struct TDims {
    double window_xmin[2] = {-16, -11};
    double zoom = 2;
    double x_tick[2] = {1, 1};
    double CartToPix[2] = {10, 0.1};  // pixels per unit, units per pixel
  };
  struct TNumViewData {
    int32_t scroll = 0, row = 0, column = 0;
  };

  struct CGeoData {
    using TDisplayData = TGeoDisplayData;
    struct TTrace {
      double rx = 0, ry = 0;
      int64_t pixel[2] = {};  // recomputed whenever the display is rebuilt
    };

    TGeoValue def;
    TGeoValue value;
    wchar_t name[GeoNameLength + 1] = {};
    uint32_t color = GeoNoColor;
    uint8_t BitField1 = GeoDefaultBits1;
    uint8_t font1 = 0;
    uint16_t BitField2 = GeoDefaultBits2;
    double AnimationStart[3] = {0, 1, 0.1};
    double dpi = 0;
    double textX = 0, textY = 0;
    std::vector<TTrace> Trace;
    uint8_t selectionFlags = 0;
    TGeoValue moveX0, moveY0;
    std::vector<std::unique_ptr<TDisplayData>> displayData;  // records beyond displayUsed kept for reuse
    long displayUsed = 0;
    uint8_t animState = 0, pauseLeft = 0;
    // The slider label's box as last drawn: left, top, right, height in pixels.
    int64_t textBox[4] = {};

    // An instruction of the definition (one more holder of it) named with at most 31 characters
    // of name, with its default animation range when it is a slider or a point on an object.
    CGeoData(const TCasValue *definition, const wchar_t *name, TGeometry *app);

    // The instruction of an older app file's record at offset in the block (offset then past it);
    // null when the record does not fit in the rest of the block or its definition does not
    // restore.
    static CGeoData *Inflate(const unsigned char *block, long length, long &offset, TGeometry *app);

    // Appends the instruction's line of the text form to a growing malloc'ed wide string.
    void AddInText(wchar_t *&text, long &length, long &capacity) const;
    // Reads one line of the text form at text. With app data, the newest instruction of the
    // line's name takes its definition, or a new one is appended; without, a new unlinked one is
    // returned. Null when the line is refused (nothing changed); text is left where reading
    // stopped, at the line's end on success.
    static CGeoData *FromText(const wchar_t *&text, TGeometry *app);

    bool SliderDetection(TGeometry *app);
    double AnimationPos() const;
    bool AnimationPos(double t);
    void AnimationStartStopUpdate();
    TDisplayData *AddDisplayData(long kind, long count);
    long AnimationMode() const { return BitField2 & GeoAnimModeMask; }
    void SetAnimationMode(long mode) {
      BitField2 = uint16_t((BitField2 & ~GeoAnimModeMask) | (mode & GeoAnimModeMask));
    }
  };

  struct CNumData {
    TGeoValue def;
    TGeoValue value;
    wchar_t name[GeoNameLength + 1] = {};
    uint8_t BitField1 = 0;
    uint8_t font = 0;
    double x[3] = {};
    uint32_t color = GeoNoColor;
    uint8_t evalFlags = 0;  // bit 0: labelText is current
    // The label as last made (cut to 63 characters) and its box as last drawn: left, top, right,
    // height in pixels.
    wchar_t labelText[64] = {};
    int64_t labelBox[4] = {};

    explicit CNumData(const TCasValue *definition);
    // The Num entry of an older app file's record, as CGeoData::Inflate.
    static CNumData *Inflate(const unsigned char *block, long length, long &offset);
  };

  // The open views (not owned), attached by the views themselves.
  CGeoPlot2 *plotView = nullptr;
  CGeoView *listView = nullptr;
  TDims dims[2];
  uint32_t flagsForPersistence = GeoDefaultFlags;
  // The instructions and the Num entries: owned arrays of owned records, each followed by its
  // count (the struct file's counted pointer arrays).
  CGeoData **GeoData = nullptr;
  int64_t GeoDataCount = 0;
  CNumData **NumData = nullptr;
  int64_t NumDataCount = 0;
  double Mouserx[2] = {};
  int32_t pointerPixel[2] = {};
  // The seed of the random pointer and the random point (a linear congruential generator); not
  // saved with the app.
  uint32_t Simpleu32Randseed = 0;
  TNumViewData NumViewData = {0, 0, 2};
  TNumViewData SymbViewData = {0, 0, 3};
  TImageAsBackground background = DefaultBackground();
  // The header block of an older app file while its later blocks are read (malloc'ed).
  unsigned char *legacyHeader = nullptr;
  int64_t legacyHeaderSize = 0;
  // The groups the Vars menu or the app-function menu lists while it is open: groups[0] to
  // groups[built - 1] made from the construction (their rows malloc'ed), then static ones; the
  // whole array malloc'ed.
  struct TVarsListing {
    uint16_t count = 0, built = 0;
    TVarGroup *groups = nullptr;
  };
  TVarsListing varsListing;

  // The block of a fresh app, which the framework copies bytewise.
  static const TGeometry defaults;
  static TImageAsBackground DefaultBackground();

  const TCasValue *GetVar(const char *name, bool) const;
  const TCasValue *GetVar(const wchar_t *name, bool) const;
  long GetVarInstruction(const char *name) const;
  long GetVarInstruction(const wchar_t *name) const;
  // Inserts the item (taking it) at pos, 0 to the count; false, the item deleted, when memory runs
  // out.
  bool InstructionAddAtPos(CGeoData *item, long pos);
  // Appends a Num entry (taking it); false, the entry deleted, when memory runs out.
  bool NumDataAdd(CNumData *item);
  // A new instruction of the value under the first free automatic name, inserted at position
  // (at most the count), evaluated from there when asked; its index, -1 when memory runs out.
  long add_instruction_In_New_Var(const TCasValue *value, bool evaluate, long position);
  // Instruction index deleted, the list closed up (no re-evaluation).
  void RemoveInstruction(long index);
  // The Num entry at index deleted, the list closed up.
  void RemoveNumData(long index);

  // Deletion with dependencies. A callback changes the deletion mark (or a chooser's check) of
  // one instruction and answers whether it changed it.
  using TDeleteCB = bool (*)(TGeometry *app, long index, void *data);
  // The instruction and, through the callback, every later one that refers to it directly or
  // through others; the number of instructions the callback changed.
  long InstructionDeleteAdd(long index, TDeleteCB cb, void *data);
  // The instruction and, through the callback, every instruction it refers to directly or through
  // others; the number the callback changed.
  long InstructionDeleteRemove(long index, TDeleteCB cb, void *data);
  // Sets the deletion mark; true when it was clear.
  static bool InstructionDeleteDefaultcb(TGeometry *app, long index, void *);
  void ClearDeletionMarks();
  // Deletes the marked instructions: one at once, several after the confirmation list.
  void InstructionDelete();
  // The name without a leading G, ": " and the definition, at most capacity - 1 characters.
  void GetDisplayItemGenNameAndDetail(long index, wchar_t *out, long capacity) const;
  void instructionChanged(long n, bool, bool rebuild);
  bool AnimationPos(long index, double t);
  // Block `part` of an older app file after its header (0 the instructions, 1 the Num entries;
  // later blocks are ignored). False when the kept header is not 208 bytes long.
  bool Load(long part, const unsigned char *block, long length);
  // Block `stage` of an older app file: 0 the header, kept; then Load(stage - 1).
  bool LoadStage(long stage, const unsigned char *block, long length);
  // An empty construction: the listing, every instruction and Num entry deleted, the older
  // file's header freed.
  void Reset();
  // The Vars menu's listing: groups of the instructions by kind (evaluated first) and the app's
  // static groups; the app-function menu's: the geometry commands in nine groups. Each does
  // nothing while a listing exists.
  void InitVarsListing(CApp *app);
  void InitFuncsListing(CApp *app);
  void ResetVarsListing();
  void OnFree() { Reset(); }
  // After a bytewise copy of the defaults or a load: the view pointers cleared, nothing freed.
  void InitPointers();
  long Count() const { return long(GeoDataCount); }
  long NumCount() const { return long(NumDataCount); }
};
static_assert(std::is_trivially_copyable_v<TGeometry> && std::is_standard_layout_v<TGeometry>,
              "the framework copies the app data bytewise and the struct file finds its members by offset");

// A construction that deletes what it holds when it goes (the framework's blocks are freed by
// TGeometry::OnFree instead).
struct TOwnedGeometry : TGeometry {
  TOwnedGeometry() = default;
  TOwnedGeometry(const TOwnedGeometry &) = delete;
  TOwnedGeometry &operator=(const TOwnedGeometry &) = delete;
  ~TOwnedGeometry() { Reset(); }
};

// A new Num entry of the definition inserted at position (at most the count) and evaluated; null
// when memory runs out.
TGeometry::CNumData *AddNumData(TGeometry &app, const TCasValue *definition, int64_t position);

// Whether a construction is being evaluated now: what would change its list then is refused.
bool GeometryEvaluating();
// The first automatic name that no instruction has: GA to GZ, then GAA, GAB and on.
void GeometryAutomaticName(const TGeometry &app, wchar_t *name);

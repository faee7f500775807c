// The construction tools of the Geometry Plot view: the base every tool derives from, the staged
// tool that collects points, objects and typed values one input at a time, previews the result at
// the pointer and adds one CAS command with the new points it stands for, and the free functions
// the view and the command line call.
#pragma once

#include <climits>
#include <cstdint>

#include "apps/geometry/geometry_plot.h"

struct TKeyEvent;
struct TMouseEvent;
struct TTextEvent;
struct TMenuItem;
struct TMenuStructure;

// The kinds of object a stage accepts, one bit per kind of an object's first display item; the
// typed-value kind stands for a value typed on the command line.
enum TGeoKinds : uint8_t {
  GeoKindPoints = 0x01,
  GeoKindStraight = 0x02,
  GeoKindCircles = 0x04,
  GeoKindPolylines = 0x08,
  GeoKindTyped = 0x10,
};
// The kind number of a typed value (no display item has it).
constexpr uint16_t GeoDisplayTypedValue = 4;

// What a tool does with the command line's text.
enum TGeoLineCode : long {
  GeoLineNotTaken = 0,  // parsed as a CAS expression, the next input
  GeoLineError = 1,     // refused at the error position
  GeoLineClose = 2,     // the line closes, nothing more
  GeoLineKeep = 3,      // the line stays up
  GeoLineEndTool = 4,   // the line closes and the tool ends
};

// The prompts of the stages (strings of the Geometry block).
enum TGeoPrompt : uint32_t {
  GeoPromptNone = 0,
  GeoPromptPoint = 0x240E,
  GeoPromptStraight = 0x240F,
  GeoPromptPointOrStraight = 0x2410,
  GeoPromptCircle = 0x2411,
  GeoPromptCurve = 0x2412,
  GeoPromptStraightOrCurve = 0x2413,
  GeoPromptObject = 0x2414,
  GeoPromptLocation = 0x2415,
  GeoPromptAnotherPoint = 0x2416,
  GeoPromptPointOrSegment = 0x2417,
  GeoPromptAngle = 0x2419,
  GeoPromptScale = 0x241A,
  GeoPromptRandom = 0x2422,
};

// A tool: the view it works in, its prompt, the kinds its plain CanSelect accepts and its preview
// (the integer 0 for none). Constructing one deletes the view's current tool; the caller installs
// the new one (SetActionSequence).
class CGeoPlot2::CActionSequence {
 public:
  explicit CActionSequence(CGeoPlot2 *plot);
  virtual ~CActionSequence();
  CActionSequence(const CActionSequence &) = delete;
  CActionSequence &operator=(const CActionSequence &) = delete;

  // Draws the preview into the view.
  virtual void Draw();
  virtual const wchar_t *GetPrompt();
  // Whether the object may be the next input.
  virtual bool CanSelect(TGeometry::CGeoData *object);
  // The preview for the object near the pointer (null: a new point at x, y) into *out.
  virtual void Preview(TGeometry::CGeoData *object, double x, double y, TGeoValue &out) = 0;
  // Takes one input: an object and its identifier, a typed value, or (undefined value) a new point.
  virtual bool AddInput(TGeometry::CGeoData *object, const TCasValue *value, double x, double y);
  // Steps back one input; false when there is none.
  virtual bool Back() { return false; }
  // The text the command line starts with when the user begins typing.
  virtual const wchar_t *InitialText() { return nullptr; }
  // Lets the tool take the command line's text itself (TGeoLineCode).
  virtual long OnCommandLineText(const wchar_t *text, const wchar_t **errorPosition);
  // Keys and touches before the view's own; true when consumed.
  virtual bool KeyEvent(TKeyEvent *event);
  virtual bool MouseEvent(TMouseEvent *, bool) { return false; }
  // A replacement for the command bar's button 0 or 1; null keeps the bar's own.
  virtual const TMenuItem *MenuOverride(long) { return nullptr; }
  virtual long EditedSlider() { return -1; }
  virtual long EditedMesure() { return -1; }

  // ENTER: the object near the pointer (a chooser asks among several), else a new point there.
  void UserPressEnter();
  bool UserHasPressedEnter(double x, double y, TGeometry::CGeoData *object);
  // Typed text while the tool is active.
  bool TextEvent(TTextEvent *event);
  bool HasPreview() const;

  CGeoPlot2 *plot;
  uint32_t promptID = 0;
  uint32_t kinds = 0;
  TGeoValue preview;
  bool commandLineOpened = false;
};

// One recorded input of a staged tool.
struct TStageInput {
  bool existing = false;  // an existing object or a typed value; false: a new point still to be made
  double x = 0, y = 0;    // the pointer in plot units when it was given (0, 0 for a typed value)
  TGeoValue value;        // the object's identifier, the typed value, or point(x, y)
  TGeometry::CGeoData *object = nullptr;
};

// The staged protocol on inputs[0..capacity]: CMultiStageActionSequence<N> gives it room for N
// inputs and the one the preview borrows.
class CGeoStagedSequence : public CGeoPlot2::CActionSequence {
 public:
  CGeoStagedSequence(CGeoPlot2 *plot, TStageInput *inputs, long capacity, uint32_t stageKinds, const char *function,
                     bool repeat);

  const wchar_t *GetPrompt() override;
  bool CanSelect(TGeometry::CGeoData *object) override;
  void Preview(TGeometry::CGeoData *object, double x, double y, TGeoValue &out) override;
  bool AddInput(TGeometry::CGeoData *object, const TCasValue *value, double x, double y) override;
  bool Back() override;

  virtual uint32_t PromptID();
  virtual uint8_t StageKinds();
  // Builds the command and adds it to the construction; its instruction index.
  virtual long AddInstruction();
  virtual long StageCount() { return capacity; }
  // Rewrites the argument list (room for capacity + 10) before the command is built.
  virtual void AdjustArguments(TGeoValue *, long &) {}
  // The command of inputs 0 to count - 1 into *out.
  virtual void BuildCommand(TGeoValue &out);

  void RecordInput(TGeometry::CGeoData *object, const TCasValue *value, bool prompt, double x, double y);
  // The new points the inputs stand for appended as instructions, in input order.
  void CreatePendingPoints(bool evaluate);
  // The input's object when it draws as exactly one display item, else null.
  static const TGeoDisplayData *SingleItem(const TGeometry::CGeoData *object);

  int64_t count = 0;
  int64_t firstPointStage = -1;
  bool repeat = true;
  int64_t firstNewIndex = INT64_MAX;
  TStageInput *inputs;
  long capacity;
  uint32_t stageKinds;
  const char *function;  // the engine command built
};

template <long N>
class CMultiStageActionSequence : public CGeoStagedSequence {
 public:
  static_assert(N >= 1 && N <= 15, "a staged tool takes one to fifteen inputs");
  CMultiStageActionSequence(CGeoPlot2 *plot, uint32_t stageKinds, const char *function, bool repeat = true)
      : CGeoStagedSequence(plot, storage, N, stageKinds, function, repeat) {}

 private:
  TStageInput storage[N + 1];
};

// Whether the tool's current stage accepts a typed value; with only, whether it accepts nothing else.
bool StageTakesTypedValue(CGeoPlot2::CActionSequence &tool, bool only);
// A new instruction of the value at position (the end for the largest index), evaluated from it
// when asked; its index.
long AddSymbolicInstruction(TGeometry &app, const TCasValue *value, bool evaluate, long position);
// The command line's OK and Cancel while a tool uses it.
bool ActionSequenceOKClick(const TMenuItem *item, long key);
bool ActionSequenceCancelClick(const TMenuItem *item, long key);
// The soft keys of a tool's command line.
extern const TMenuStructure ActionSequenceMenu;
// The translucent rectangle between two pixel corners.
void DrawSelectionFrame(Cbitmap *bitmap, long x1, long y1, long x2, long y2);
// The next random pixel of a view of that size (the app's Simpleu32Randseed stepped twice).
void RandomPixel(TGeometry &app, long width, long height, long &px, long &py);

// The Implicit app's gallery: a full-screen, circular strip of the 28 built-in examples, each a
// live implicit plot refined in the background with its relations typeset on a plaque below and
// its number in the gap before it. Two room windows are reused as the strip moves, one for the
// odd-numbered examples and one for the even ones. The user slides with the arrow keys, taps and
// drags, jumps by typing a number, and saves the example shown as a new Implicit app.
//
// The examples are texts: a header that places the plot window and up to ten plots of a colour
// and a relation. Numbers and separators are written with "." and ","; the parser turns them into
// the marks of the current number format, so that every relation parses under every format.
#pragma once

#include <climits>
#include <cstdint>
#include <memory>
#include <vector>

#include "kit/core/grapher_data.h"
#include "apps/implicit/carve/grid.h"
#include "apps/implicit/carve/mine.h"
#include "apps/implicit/carve/skin.h"
#include "apps/implicit/interval/compiled.h"
#include "apps/implicit/interval/crest.h"
#include "decimal/zqreal.h"
#include "objects/eval/zqobj.h"
#include "ui/windows/window.h"

class CEqw5Tree;
class Cdialog;
struct TDialogDef;
struct TDialogEdit;
struct TMenuItem;
struct TMenuStructure;
struct TView;
class CApp;

namespace Implicit {

class CGallery : public Cwindow {
 public:
  // Each example takes a slot: a gap of 16 pixels, then the room's plot of 288 x 170 with its
  // plaque of 288 x 70 below. The strip of 28 slots wraps: example 28 is followed by example 1.
  static constexpr long kGap = 16, kSlot = 304, kRoomWidth = 288, kRoomHeight = 170, kPlaqueHeight = 70;
  static constexpr long kScreenWidth = 320, kScreenHeight = 240;
  static constexpr long kCoverWidth = 265;
  static constexpr uint32_t kSlidePeriod = 50, kTypingMs = 1000, kFlingMs = 99;
  static constexpr long kFlingDrag = 16;
  // RequestActionNow / StopAction: the background refinement, the slide.
  enum : unsigned { kChisel = 1, kSlide = 2 };

  class CRoom : public Cwindow {
   public:
    static constexpr long kExamples = 28;
    static constexpr long kMaxRelation = 499;
    static constexpr long kMaxLayers = 10;
    static constexpr long kPlaqueRelations = 4;
    // The examples, numbered 1 to 28 in the gallery: "header`plot`plot…" with plot = colour
    // blank relation.
    static const char *const specs[kExamples];

    class CParser {
     public:
      // Reads an example's text with the number format's decimal mark and argument separator, choosing the
      // dark theme's colours when dark.
      CParser(const char *text, const wchar_t *decimalMark, const wchar_t *argumentSeparator, bool dark);
      enum : unsigned { kRelation = 1, kThemed = 2 };
      // Copies the next token into buffer (n wide characters with the terminating 0): up to a
      // blank, or with kRelation up to a backquote with the abbreviations expanded; with kThemed
      // the part of the theme when a "/" separates two. The number of characters, 0 at the end
      // of the text or when the buffer would overflow.
      long Pull(long n, wchar_t *buffer, unsigned flags);
      // The plot window for a grid of width x height pixels and the plot flags word.
      bool Domain(uint32_t &flags, long width, long height, TDRect &window);
      // The next number; not-a-number when it cannot be read.
      zqreal Num();
      // The next colour token: 0xRRGGBB and the count of repeats of a "+n" suffix.
      bool Color(uint32_t &colour, uint32_t &repeat);
      bool AtEnd() const { return *at == 0; }

     private:
      const char *at;
      const wchar_t *decimalMark, *argumentSeparator;
      bool dark;
    };

    // One plot of an example as the current number format and theme read it.
    struct TPlot {
      uint32_t colour, repeat;
      zqObj relation;
    };
    // An example read: its window for a grid of width x height, its flags word and its plots up
    // to the first relation that does not parse.
    struct TExample {
      bool ok = false;
      TDRect window{};
      uint32_t flags = 0;
      std::vector<TPlot> plots;
    };
    static TExample Read(long index, long width, long height);

    class COnion;
    class CPlaque;

    explicit CRoom(CGallery &gallery);
    ~CRoom() override;
    // Shows example index with its slot at x: the plot moves to x + 16 and, when some of it is on
    // the screen and another example is loaded, that example is built.
    void Set(long index, long x);
    // The plot's columns on the screen.
    long AmountShown() const;
    bool Draw() override;
    // On the gallery: the gap at x with its number; only its edge column; the room's gap and
    // plaque.
    void DrawGap(long x, long number);
    void DrawGapEdge(long x);
    void DrawGapAndPlaque();
    // Touches on a room go to the gallery.
    Cbitmap *GetMouseDelegate(long, long) override;
    // Writes the example into an Implicit app's data, reset to its defaults first: the window of a
    // 319 x 219 grid, the flags word, the colours and relations of its plots (a "+n" colour in
    // n + 1 slots, ten slots at most), each checked; the other slots stay empty and unchecked.
    bool SetDATA(CApp &app) const;

    long Index() const { return index; }
    long Slot() const { return slot; }
    long Loaded() const { return loaded; }
    COnion *Onion() { return onion.get(); }

   private:
    CGallery &gallery;
    long index = 0, slot = LONG_MIN, loaded = kExamples;
    std::unique_ptr<COnion> onion;
    std::unique_ptr<CPlaque> plaque;
  };

  // Draws nothing over the menu bar's left keys and hands their touches to the gallery, so that
  // only the rightmost soft key stays live.
  class CMenuCover : public Cwindow {
   public:
    CMenuCover(CGallery &gallery, long y);
    bool Draw() override { return true; }
    Cbitmap *GetMouseDelegate(long, long) override;

   private:
    CGallery &gallery;
  };

  CGallery();
  ~CGallery() override;
  // The open gallery, or null.
  static CGallery *Current();

  // Stops sliding and shows example n (1 to 28) at slot 0 and the next one after it.
  void JumpTo(long n);
  // Shows example index at slot x (an x of 304 or more is taken 8512 less) and the next one at
  // x + 304, each in the room of its parity.
  void SetLRRooms(long index, long x);
  void SetEORooms(long indexA, long xA, long indexB, long xB);
  // Moves the strip's content by delta pixels (positive to the right) and redraws at once.
  void Pan(long delta);
  void ScrollX(long dx);
  // Slides count rooms (positive: toward lower numbers).
  void SetSlideDir(long count);
  // After a release: one room in the fling's direction, else to the nearer alignment.
  void SlideToTidyUp(long fling);
  // Whether text's leading digits, appended to the number typed within the last second, keep it
  // at most 28 (recorded then).
  bool TextIsJumpable(const wchar_t *text);
  void RequestActionNow(unsigned what);
  void StopAction(unsigned what);
  // One slide step (the 50 ms timer), and one idle call's refinement of the rooms on the screen.
  void SlideStep();
  void Chisel();

  bool Draw() override;
  bool KeyEvent(TKeyEvent *event) override;
  bool TextEvent(TTextEvent *event) override;
  bool MouseEvent(TMouseEvent *event, bool captured) override;
  bool AcceptsFlick() override { return false; }
  bool SetFocused(bool focused) override;
  bool EscCancel(Cwindow *window) override;
  THelpID GetHelpID() override { return 101; }

  // The save dialog (sixth soft key): a new Implicit app named by the user, holding the example
  // that shows more of its plot.
  static bool Save(const TMenuItem *item, long key);
  static bool SaveDialogExit(Cdialog *&dialog, bool ok);
  // 0, or the string id of the refusal.
  long New(const wchar_t *name);
  static const TDialogEdit save_dialog_edits[1];
  static const TDialogDef save_dialog_def;
  static const TMenuItem mi_save;
  static const TMenuStructure menu;

  CRoom &RoomA() { return *rooms[0]; }
  CRoom &RoomB() { return *rooms[1]; }
  long SlideCount() const { return slideCount; }
  long Typed() const { return typed; }
  bool Chiseling() const { return chiselTimer != 0; }
  bool Sliding() const { return slideTimer != 0; }
  // The clock the slides and typed numbers read (the calculator's unless replaced by a test).
  uint32_t (*clock)() = nullptr;

 private:
  uint32_t Now() const;
  static void ChiselCB(uintptr_t);
  static unsigned SlideCB(long, Cwindow *);
  static unsigned KeepAwake(long, Cwindow *);
  // Runs draw with the menu bar moved out of the way of the left keys' area.
  template <class F>
  void WithMenuBarAside(F draw);

  std::unique_ptr<CRoom> rooms[2];
  std::unique_ptr<CMenuCover> cover;
  long slideCount = 0;
  uint32_t lastSlide = 0;
  long typed = 0;
  uint32_t lastDigit = 0;
  bool typing = false;
  long chiselTimer = 0, slideTimer = 0;
  struct TFingerState {
    uint32_t time = 0;
    long fling = 0, drag = 0, x = 0, y = 0;
    bool down = false;
  } fingers[2];
  Cdialog *saveDialog = nullptr;
};

// An example's plot: a layer per relation (n + 1 for a "+n" colour, ten at most), each refined
// over the room's grid in the background.
class CGallery::CRoom::COnion {
 public:
  COnion(long index, long width, long height);
  long LayerCount() const { return long(colours.size()); }
  uint32_t PlotCol(long n) const { return colours[size_t(n)]; }
  uint32_t Flags() const { return example.flags; }
  const TExample &Example() const { return example; }
  // Refines for up to budgetMs milliseconds; whether work is left.
  bool Chisel(uint32_t budgetMs, bool (*interrupted)(void *));
  bool Finished() const { return mine.Finished(); }
  // Whether the skins changed since the last call.
  bool TakeChanged();
  // The background, the decorations of the flags word and the layers, the first on top.
  void Render(Cbitmap &target) const;
  CMine &Mine() { return mine; }
  const ::COnion &Skins() const { return skins; }

 private:
  TExample example;
  std::vector<std::unique_ptr<CCompiled>> compiled;
  std::vector<std::unique_ptr<CCrest>> crests;
  std::vector<uint32_t> colours;
  ::COnion skins;
  CGrid grid;
  CMine mine;
};

// The relations of an example typeset below its plot (at most four), with the marks of what does
// not fit.
class CGallery::CRoom::CPlaque {
 public:
  enum : unsigned { kFirstTaller = 1, kWider = 2, kNotAll = 4 };
  CPlaque();
  ~CPlaque();
  void Set(const std::vector<TZQObj *> &relations, const Cbitmap &measure);
  // Draws the plaque's relations with its top-left corner at (x, y) of target.
  void Draw(Cbitmap &target, long x, long y) const;
  unsigned Marks() const { return marks; }
  long Shown() const;

 private:
  struct TViewer {
    std::unique_ptr<CEqw5Tree> tree;
    long x = 0, y = 0;
  };
  TViewer viewers[kPlaqueRelations];
  unsigned marks = 0;
};

namespace Gallery {
// The gallery's place in the Implicit app's table of views.
inline constexpr long kViewIndex = 10;
// The Implicit app's Gallery view: opens the gallery window; closing deletes it.
void Start(const TView *view);
void Exit(const TView *next);
}  // namespace Gallery

}  // namespace Implicit

// The window base class: a bitmap of the tree that handles messages and draws itself.
//
// Every screen element is a window: views, dialogs, choosers, the menu bar, the command line, the
// title bar, message boxes and the desktop. Owners customise a plain window through its hook
// functions (each tried before and after the default handling) instead of subclassing it. Windows
// belong to the firmware thread; only the touch hit test runs elsewhere (see NothingToRedraw).
#pragma once

#include "runtime/resfile_types.h"
#include "ui/events/event_records.h"
#include "ui/events/message_queue.h"
#include "ui/gfx/bitmap.h"

struct TClipboard;
struct TChoose2Container;
class CChoose2;

class Cwindow : public Cbitmap {
 public:
  // Window flags (bits of Cbitmap::flags; 0x2 is the bitmap's hidden bit).
  static constexpr unsigned kForwardMouse = 0x4;        // unconsumed touches go to the parent
  static constexpr unsigned kForwardKeys = 0x8;         // unconsumed keys go to the parent
  static constexpr unsigned kForwardText = 0x10;        // unconsumed text goes to the parent
  static constexpr unsigned kBypassPreDispatch = 0x20;  // messages skip the queue's hook
  static constexpr unsigned kTakesNoText = 0x40;        // set by every constructor; editors clear it
  static constexpr unsigned kRepaint = 0x80;            // window classes redraw and clear it
  static constexpr unsigned kTouchClick = 0x100;        // a tap at touch-down instead of a down
  static constexpr unsigned kOwnsText = 0x200;          // text is freed with the window
  static constexpr unsigned kTouchMoves = 0x400;        // raw move messages are delivered

  // The help id of a window without help of its own.
  static constexpr THelpID kNoHelp = 1476;

  using TFocusWatcher = bool (*)(Cwindow* window, bool focused);
  using TTestTextHook = bool (*)(Cwindow* window, wchar_t*& buffer, long& length, long& capacity, long arg);
  using THelpShower = bool (*)(Cwindow* window);
  using TDrawHook = bool (*)(Cwindow* window, bool before);
  using TMouseHook = bool (*)(Cwindow* window, TMouseEvent* event, bool before);
  using TKeyHook = bool (*)(Cwindow* window, TKeyEvent* event, bool before);
  using TTextHook = bool (*)(Cwindow* window, TTextEvent* event, bool before);
  using TEscHook = bool (*)(Cwindow* window);
  using TCallback = void (*)(Cwindow* window);

  // Data attached to a window and released with it by its deleter.
  struct TStashed {
    long key;
    void* pointer;
    void (*deleter)(long key, void* pointer);
    static void Free(long key, void* pointer);
    template <class T>
    static void Delete(long, void* pointer) {
      delete static_cast<T*>(pointer);
    }
  };

  // The customisable part of a window, saved and put back by Cast and Unveil.
  struct Shadow {
    unsigned flags;
    TFocusWatcher focusWatcher;
    TTestTextHook testTextHook;
    unsigned long help;
    TDrawHook drawHook;
    Cbitmap* auxBitmap;
    TMouseHook mouseHook;
    TKeyHook keyHook;
    TTextHook textHook;
    Cwindow* returnFocus;
    wchar_t* text;
  };

  Cwindow(Cbitmap* parent, long x, long y, long width, long height);
  explicit Cwindow(const CPlan& plan);
  // A root window with its own buffer, filled with opaque white.
  Cwindow(long width, long height);
  ~Cwindow() override;

  // Sets bgColor to the theme background and returns it.
  unsigned SetBGColor();

  // Releases the key focus when this window holds it, then hides the window.
  void Hide() override;
  // Runs after the constructor chain of a window built from a plan.
  virtual void PostConstruction() {}
  // Asked before the window gains or loses the key focus; false refuses the change.
  virtual bool SetFocused(bool focused);
  // Appends the window's text for the automated test system; false when it failed.
  virtual bool GetTestSystemText(wchar_t*& buffer, long& length, long& capacity, long arg) { return true; }
  virtual THelpID GetHelpID();
  // Handles one message; true when it was consumed. A key that KeyEvent does not take and that
  // types a text (TMessage::keyText) becomes that text message and goes to TextEvent.
  virtual bool ProcessMessage(TMessage* message);
  // Draws the window's own content; the result of the draw hook's after-call, else false.
  virtual bool Draw();
  // Runs a subclass's own drawing between the draw hook's two calls, as Draw runs the background:
  // a hook that answers true before replaces it.
  template <class F>
  bool DrawWithHooks(F own) {
    if (!drawHook || !drawHook(this, true)) own();
    return drawHook ? drawHook(this, false) : false;
  }
  virtual void EndDraw() {}
  // The drawing pass over this window and its child windows.
  virtual void DoDraw();
  virtual void DoEndDraw();
  virtual unsigned GetMenuBackground();
  // Handles a touch message; captured is true when the window gets it through the queue's
  // capture stack before its target does. True when it was consumed.
  virtual bool MouseEvent(TMouseEvent* event, bool captured);
  // Whether two fingers moving on this window are always read as a pinch.
  virtual bool PrefersPinch() { return false; }
  // Whether a fast drag released on this window goes on as a flick.
  virtual bool AcceptsFlick() { return true; }
  // The bitmap that takes the touches that hit this window at (x, y), in own coordinates.
  virtual Cbitmap* GetMouseDelegate(long x, long y) { return this; }
  // The key hook's first call, then KeyEventPastHook.
  virtual bool KeyEvent(TKeyEvent* event);
  // The default key handling after the key hook's first call: Esc and On end a selection menu,
  // soft keys, Help, the parent with kForwardKeys, and the key hook's second call. A window that
  // runs the first call itself and then its own keys goes on here, so the hook sees each key once
  // before and once after.
  bool KeyEventPastHook(TKeyEvent* event);
  virtual bool TextEvent(TTextEvent* event);
  virtual bool PasteEvent(TClipboard* clipboard) { return false; }
  // The default of Esc for views: back to the main view or home.
  virtual bool EscCancel(Cwindow* window);
  // Whether the screen's title strip belongs to this window when it shows there.
  virtual bool ShowsScreenTitle() { return true; }
  // Windows that close when the calculator closes all opened windows do so and answer true.
  virtual bool CleanSlate() { return false; }
  // Windows with a title bar draw their indicators and clock here.
  virtual void DrawIndicClockTitle() {}
  // The indicators and the clock of a standard title bar across the window's top, as far as the
  // desktop asks for them.
  void StandardDrawIndicClock();
  // Windows with a command line pass typed text to it.
  virtual bool ToCommandLine(TTextEvent* event) { return false; }

  // The nothing-to-redraw bit of a root window, which the message queue and the timer table
  // clear before each handler and read after it. A plain window keeps it in flags; the desktop
  // keeps it in an atomic word of its own, so that this bookkeeping on the firmware thread never
  // writes the flags word that a host thread reads while it hit-tests a touch.
  virtual bool NothingToRedraw() const;
  virtual void SetNothingToRedraw(bool set);

  // Focus.
  bool HasFocus() const;
  // Takes the key focus (remembering the old key target in returnFocus) and raises the window.
  void FocusAndRaise();

  // Help.
  void SetHelpID(THelpID id);
  // Help shown by a function of the window's own, which returns true when it showed help.
  void SetHelpFunction(THelpShower shower);
  void ShowHelp();

  // Test-system text.
  bool DoGetTestSystemText(wchar_t*& buffer, long& length, long& capacity, long arg);
  // Append to a 0-terminated malloc'ed wide buffer (capacity in characters): a string, a
  // character, or room for n more characters. False when the buffer could not grow.
  static bool AddToMallocedString(const wchar_t* s, wchar_t*& buffer, long& length, long& capacity);
  static bool AddToMallocedString(wchar_t c, wchar_t*& buffer, long& length, long& capacity);
  static bool AddToMallocedString(long n, wchar_t*& buffer, long& length, long& capacity);

  // Calls the title drawing of this window and its child windows and clears the desktop's title
  // flags.
  void DoClockIndicTitleDraw();
  // Asks b and every window below it for a repaint (flag kRepaint).
  static void RepaintClanOf(Cbitmap* b);

  // Called on the desktop with a screen point: the bitmap that takes a touch there, with the
  // point converted into its coordinates (through original positions); null when none does.
  Cbitmap* GetMouseTargetAt(long* px, long* py);

  // Posts a message of this type alone to this window on the firmware's queue (see
  // CMessageQueue::Post); false when it was not queued.
  bool PostMessage(TMessageType type) { return MessageQueue && MessageQueue->Post(this, type, true); }

  // Attaches data released with the window; false when the record could not be stored.
  bool Stash(long key, void* pointer, void (*deleter)(long key, void* pointer));
  // Takes the last entry of the key off the stash without its deleter; its pointer, or null.
  void* RemoveStashed(long key);
  // The pointer of the last entry of the key, or null.
  void* FindStashed(long key) const;

  unsigned Cast(Shadow& s) const;
  void Unveil(const Shadow& s, bool withFlags);

  TFocusWatcher focusWatcher;
  TTestTextHook testTextHook;
  // 0 none; odd: help id * 2 + 1; even and non-zero: a THelpShower shifted left by one, since a
  // function's address may itself be odd (see SetHelpFunction).
  unsigned long help;
  TDrawHook drawHook;
  TMouseHook mouseHook;
  TKeyHook keyHook;
  TTextHook textHook;
  TEscHook escHook;
  unsigned bgColor;
  Cbitmap* auxBitmap;
  // The context menu (Menu key): may move the point where it opens; the window's own entries, whose
  // callbacks receive the full menu index; and what choosing one of them does (0 when handled).
  void (*contextPosition)(Cwindow* window, long* x, long* y);
  const TChoose2Container* contextChooser;
  long (*contextEvent)(Cwindow* window, CChoose2* chooser, long event, void* param);
  // The key target before FocusAndRaise; focus goes back to it when this window closes.
  Cwindow* returnFocus;
  wchar_t* text;
  TCallback auxCallback;
  TStashed* stash;
  long stashCount;
  CBackingStore backingStore;

 private:
  void InitDefaults();
  // Points every returnFocus naming this window at this one's returnFocus.
  void RelinkReturnFocus();

  // Every window alive, so that a dying one can reach all pointers to it wherever the windows
  // that hold them sit (in the desktop's tree, detached or under another root).
  static Cwindow* liveWindows;
  Cwindow* liveNext;
  Cwindow* livePrevious;
};

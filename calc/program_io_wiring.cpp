// What a running program's input and output commands reach: the message queue (keys and touches
// as the program sees them), the firmware thread's sleep and stop flag, the terminal and the
// message box with its nested main loop.
#include "calc/program_io_wiring.h"

#include <atomic>
#include <chrono>
#include <thread>

#include "builtins/builtins_hooks.h"
#include "builtins/program_io.h"
#include "calc/core/calc.h"
#include "calc/program_choose_wiring.h"
#include "calc/program_input_wiring.h"
#include "calc/program_screen_wiring.h"
#include "widgets/cmdline/terminal.h"
#include "ui/events/event_host.h"
#include "ui/events/gestures.h"
#include "ui/events/message_queue.h"
#include "ui/gfx/text.h"
#include "ui/gfx/theme.h"
#include "ui/windows/desktop.h"
#include "ui/windows/message_box.h"

namespace {

// A touch's point in screen coordinates: the finger's touch-down point for a tap, its current
// point otherwise, both kept in its window's coordinates.
void TouchPoint(const TMouseEvent &m, TProgramInput &in) {
  const TFinger *f = m.touch != nullptr ? m.touch : &GestureRecognizer().Finger(m.finger & 1);
  long x = m.type == msgTap ? f->downX : f->curX, y = m.type == msgTap ? f->downY : f->curY;
  if (f->target != nullptr) f->target->ParentCoordinates(&x, &y);
  in.x = x;
  in.y = y;
}

bool NextInput(unsigned ms, bool touchToo, bool dropOthers, TProgramInput *out) {
  if (MessageQueue == nullptr) return false;
  TMessage m{};
  if (!MessageQueue->IsThereAKeyInTheQueue(ms, m, touchToo, dropOthers)) return false;
  *out = {};
  out->kind = int(m.event.type);
  if (m.event.type == msgKey) {
    out->key = m.event.key.key;
  } else if (m.event.type == msgPinch || m.event.type == msgRotate) {
    out->x = m.event.mouse.x, out->y = m.event.mouse.y;
    out->a = m.event.mouse.extraX, out->b = m.event.mouse.extraY;
  } else {
    TouchPoint(m.event.mouse, *out);
  }
  return true;
}

// The finger reports reach the recogniser first, so that the finger records see every lift.
void ClearQueue() {
  if (MessageQueue == nullptr) return;
  MessageQueue->RecogniseFingers();
  MessageQueue->ClearQueue();
}

void Print(const wchar_t *text) {
  if (CalcElements.terminal == nullptr) return;
  if (text == nullptr) {
    CalcElements.terminal->ClearLines();
  } else {
    CalcElements.terminal->append(text, CalcFontSizeIndex(), GetColorFG(), 0);
  }
}

bool MessageBox(const wchar_t *text, bool okCancel) {
  if (Calc == nullptr || Desktop == nullptr) return false;
  const bool ok = AnswerBox(text, nullptr, okCancel, true);
  RedrawUnderClosedWindow();
  return ok;
}

// The screen shows what the program drew so far while it sleeps, since no draw pass runs meanwhile.
void SleepShowingTheScreen(unsigned ms) {
  if (EventHost.presentScreen != nullptr) EventHost.presentScreen();
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace

void InstallProgramIORecords() {
  BuiltinsHooks.programIO.nextInput = NextInput;
  BuiltinsHooks.programIO.clearQueue = ClearQueue;
  BuiltinsHooks.programIO.sleep = SleepShowingTheScreen;
  BuiltinsHooks.programIO.stopRequested = [] { return Calc != nullptr && Calc->stopFlag.load(); };
  BuiltinsHooks.programIO.powerOffDelay = [] { return Calc != nullptr ? long(Calc->calcData.AutoPowerOffTime) : 0L; };
  BuiltinsHooks.programIO.print = Print;
  BuiltinsHooks.programIO.messageBox = MessageBox;
  InstallProgramChooseRecords();
  InstallProgramScreenRecords();
  InstallProgramInputRecords();
}

void ClearProgramIORecords() { BuiltinsHooks.programIO = {}; }

bool AnswerBox(const wchar_t *text, const TBitmap *icon, bool question, bool layout) {
  if (Calc == nullptr || Desktop == nullptr) return false;
  struct TAnswer {
    std::atomic<bool> done{false};
    bool ok = false;
  } answer;
  auto *box = new CMessageBox(
      Desktop, text, nullptr, icon,
      [](Cwindow *, bool ok, void *data) {
        auto *a = static_cast<TAnswer *>(data);
        a->ok = ok;
        a->done = true;
      },
      question, layout, 0, 0, nullptr);
  box->userData = &answer;
  Calc->ExecuteREPLoop(&answer.done, true);
  return answer.ok;
}

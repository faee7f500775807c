// The command line, a Home-like screen and the terminal: what one keystroke costs from its post
// to the drawn screen, a full draw pass against the 25 ms screen refresh, and drawing a terminal
// whose 128 object lines rebuild their trees.
#include <benchmark/benchmark.h>

#include <string>

#include "objects/core/object.h"
#include "runtime/clock.h"
#include "runtime/fontstream.h"
#include "tests/support/build_paths.h"
#include "widgets/cmdline/command_line.h"
#include "widgets/cmdline/terminal.h"
#include "ui/events/message_queue.h"
#include "ui/events/timers.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"
#include "ui/windows/title.h"
#include "ui/windows/window_hooks.h"

namespace {

const TMenuItem kItem = {TMenuItem::LabelCB<L'F'>, 0, nullptr, nullptr};
const TMenuStructure kHomeMenu = {{&kItem, &kItem, &kItem, &kItem, &kItem, &kItem}, 0, nullptr};

// The firmware's screen: timers, queue, desktop, the menu bar, a title window, a history view
// and the command line brought up for it.
struct Home {
  CTimers timers{KeldaGetNow};
  CMessageQueue queue;
  CDesktop* desktop;
  Cmenu* bar;
  CTitle* title;
  Cwindow* history;
  CCommandLine* line;

  Home() {
    char const* folders[] = {buildpaths::kFontsBuildDir};
    FontSetSearchPaths(folders, 1);
    Timerss = &timers;
    MessageQueue = &queue;
    desktop = new CDesktop(320, 240);
    bar = new Cmenu();
    WindowHooks.menuBar = bar;
    bar->SetMenu(kHomeMenu, false);
    history = new Cwindow(desktop, 0, 20, 320, 195);
    title = new CTitle(desktop, 0, 0, 320, 20);
    title->SetText(L"Function");
    line = new CCommandLine();
    CalcElements.commandLine = line;
    BringUpCommandLine(history, kHomeMenu, nullptr, nullptr, true, 0, nullptr, false, false);
  }
  ~Home() {
    delete line;
    delete title;
    delete history;
    delete bar;
    WindowHooks.menuBar = nullptr;
    delete desktop;
    MessageQueue = nullptr;
    Timerss = nullptr;
  }
  void DrawAll() {
    desktop->SetNothingToRedraw(false);
    desktop->DoDraw();
  }
};

std::wstring Entry300() {
  std::wstring s;
  while (s.size() < 300) s += L"SIN(2.5)+3*X^2-";
  return s.substr(0, 300);
}

// One character posted as the host posts text, dispatched to the command line and drawn.
void KeystrokeToDrawn(benchmark::State& state) {
  Home home;
  const std::wstring entry = Entry300();
  long typed = 0;
  for (auto _ : state) {
    if (typed % 50 == 0) {
      state.PauseTiming();
      home.line->SetText(entry.c_str());
      home.DrawAll();
      state.ResumeTiming();
    }
    static wchar_t digit[] = L"7";
    TTextEvent event{msgText, digit, 0, 0, 0, 0, 0};
    home.queue.Post(nullptr, &event, true);
    home.queue.ProcessMessages(nullptr);
    home.DrawAll();
    ++typed;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(KeystrokeToDrawn)->Unit(benchmark::kMicrosecond);

// A full draw pass of title bar, history view, command line and soft keys; the screen refreshes
// every 25 ms.
void HomeScreenDraw(benchmark::State& state) {
  Home home;
  home.line->SetText(L"2+3*SIN(X)");
  for (auto _ : state) home.DrawAll();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(HomeScreenDraw)->Unit(benchmark::kMicrosecond);

// A terminal full of object lines, drawn whole.
void TerminalObjectLines(benchmark::State& state) {
  Home home;
  auto* terminal = new CTerminal();
  CalcElements.terminal = terminal;
  for (long i = 0; i < CTerminal::kMaxLines; ++i) terminal->append(TZQObj::NewReal(i * 7 + 1, true), 3, 0, 0);
  for (auto _ : state) terminal->Draw();
  state.SetItemsProcessed(state.iterations());
  delete terminal;
  CalcElements.terminal = nullptr;
}
BENCHMARK(TerminalObjectLines)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

#include "ui/windows/debug_window.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <thread>

#include "runtime/calc_services.h"
#include "runtime/clock.h"
#include "runtime/platform_trace.h"
#include "ui/events/gestures.h"
#include "ui/windows/desktop.h"

namespace {

constexpr unsigned kBlack = 0x00000000;
constexpr unsigned kWhite = 0x00FFFFFF;
constexpr long kWindowX = 20, kWindowY = 20, kWidthLess = 45, kWindowHeight = 196;
constexpr long kShownFields = 4;
// The pause between two looks at the held keys while addfnb waits for their release.
constexpr auto kKeyPoll = std::chrono::milliseconds(10);

void CopyRow(wchar_t* row, long size, const wchar_t* text) {
  std::wcsncpy(row, text != nullptr ? text : L"", size_t(size - 1));
  row[size - 1] = 0;
}

}  // namespace

CDebugWindow* CDebugWindow::w = nullptr;
wchar_t CDebugWindow::nbtext[kScreenRows][kRowChars] = {};
bool CDebugWindow::NoWait = false;
uint32_t (*CDebugWindow::clock)() = KeldaGetNow;

CDebugWindow::CDebugWindow() : Cwindow(Desktop, kWindowX, kWindowY, Desktop->width - kWidthLess, kWindowHeight) {
  Desktop->SetChildPos(this, 0);
}

CDebugWindow::~CDebugWindow() {
  if (w == this) w = nullptr;
}

CDebugWindow* CDebugWindow::Get() {
  if (w == nullptr && Desktop != nullptr && Desktop->keyTarget != nullptr) w = new CDebugWindow;
  return w;
}

void CDebugWindow::DrawPaced() {
  const uint32_t now = clock();
  if (int32_t(now - nextDraw) < 0) return;
  nextDraw = now + kDrawInterval;
  Draw();
}

void CDebugWindow::add(const wchar_t* text, bool quiet) {
  if (Desktop == nullptr || Desktop->keyTarget == nullptr) return;
  CDebugWindow* window = Get();
  if (window == nullptr || window->stopped) return;
  if (!quiet) Desktop->SetChildPos(window, 0);
  std::memmove(window->logRows[0], window->logRows[1], sizeof window->logRows - sizeof window->logRows[0]);
  CopyRow(window->logRows[kRows - 1], kRowChars, text);
  if (!quiet) window->DrawPaced();
}

void CDebugWindow::SetTop(long i, const wchar_t* text) {
  CDebugWindow* window = Get();
  if (window == nullptr || window->stopped || i < 0 || i >= kFields) return;
  CopyRow(window->topFields[i], kFieldChars, text);
  Desktop->SetChildPos(window, 0);
  window->DrawPaced();
}

void CDebugWindow::color(unsigned colour) {
  if (w != nullptr) w->frameColour = colour;
}

void CDebugWindow::clear() {
  CDebugWindow* window = Get();
  if (window == nullptr) return;
  for (auto& row : window->logRows) row[0] = 0;
  window->logScroll = kNewestScroll;
  window->frameColour = 0;
}

void CDebugWindow::drawNow() {
  if (Desktop == nullptr || Desktop->keyTarget == nullptr) return;
  if (CDebugWindow* window = Get()) window->Draw();
}

void CDebugWindow::stopall() {
  if (CDebugWindow* window = Get()) window->stopped = true;
}

void CDebugWindow::AddScreenRow(long ms, const wchar_t* text) {
  std::memmove(nbtext[0], nbtext[1], sizeof nbtext - sizeof nbtext[0]);
  CopyRow(nbtext[kScreenRows - 1], kRowChars, text);
  if (Desktop != nullptr)
    for (long i = 0; i < kScreenRows; ++i)
      Desktop->TextOutFont8(0, i * kRowHeight, Desktop->width, nbtext[i], kBlack, kWhite);
  if (NoWait) return;
  std::this_thread::sleep_for(std::chrono::milliseconds(std::max(ms, 0L)));
  if (ms == 0 || CalcServices == nullptr) return;
  while (CalcEvalState.keyDownMask.load() != 0) std::this_thread::sleep_for(kKeyPoll);
}

void CDebugWindow::ScreenText(long x, long y, const wchar_t* text) {
  if (Desktop != nullptr) Desktop->TextOutFont8(x, y, Desktop->width - x, text, kBlack, kWhite);
}

wchar_t* CDebugWindow::TraceBuffer() {
  static wchar_t* const buffer = static_cast<wchar_t*>(std::malloc(kTraceBufferSize * sizeof(wchar_t)));
  return buffer;
}

void CDebugWindow::WriteTrace(const wchar_t* text) { TraceText(text); }

bool CDebugWindow::Draw() {
  return DrawWithHooks([this] {
    const long W = width, H = height;
    Line(0, 0, 0, W - 1, 0, 0, frameColour, frameColour, nullptr);
    Line(0, H - 1, 0, W - 1, H - 1, 0, frameColour, frameColour, nullptr);
    Line(0, 0, 0, 0, H - 1, 0, frameColour, frameColour, nullptr);
    Line(W - 1, 0, 0, W - 1, H - 1, 0, frameColour, frameColour, nullptr);
    Line(1, 1, 0, W - 2, 1, 0, kWhite, kWhite, nullptr);
    const long field = W / kShownFields;
    for (long i = 0; i < kShownFields; ++i) {
      const long x = 1 + i * field;
      TextOutFont8(x, 2, field - 1, topFields[i], kBlack, kWhite);
      if (i < kShownFields - 1) Line(x + field - 1, 1, 0, x + field - 1, 9, 0, frameColour, frameColour, nullptr);
    }
    Line(1, 9, 0, W - 2, 9, 0, frameColour, frameColour, nullptr);
    Line(1, 10, 0, W - 2, 10, 0, kWhite, kWhite, nullptr);
    for (long k = 0; k < kShownRows; ++k)
      TextOutFont8(1, 11 + kRowHeight * k, W - 2, logRows[logScroll + k], kBlack, kWhite);
  });
}

bool CDebugWindow::MouseEvent(TMouseEvent* event, bool) {
  nextDraw = 0;
  switch (event->type) {
    case msgLongPress:
      delete this;
      return true;
    case msgTap:
      clear();
      return true;
    case msgDrag: {
      const long rows = event->extraY / kScrollStep;
      logScroll = std::clamp(logScroll - rows, 0L, kNewestScroll);
      if (event->touch != nullptr) event->touch->downY += rows * kScrollStep;
      return true;
    }
    default:
      return true;
  }
}

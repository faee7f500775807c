// The calculator's side of remote control: one command of the peers' buffers per call, its
// effect complete before the call returns, and the answers to queries posted to the endpoint
// that sent the buffer.
#include <cstdlib>
#include <vector>

#include "kit/core/app.h"
#include "kit/core/app_core.h"
#include "kit/core/program.h"
#include "io/checksums.h"
#include "io/io_manager.h"
#include "io/link_packet.h"
#include "link/link.h"
#include "link/link_state.h"
#include "link/multi_command.h"
#include "link/screen_transfer.h"
#include "objects/eval/calc_state.h"
#include "runtime/clock.h"
#include "runtime/textconv.h"
#include "ui/events/message_queue.h"
#include "ui/windows/calc_settings.h"
#include "ui/windows/desktop.h"

namespace {

// While set, the firmware skips its timed waits (the warning picture's pause among them); the
// title bar and the clock shown stay as they are.
constexpr uint32_t kAutomationBit = kSettingsNoDelay;
constexpr size_t kTouchBytes = 6;  // sub-code, 0, x and y

void Answer(uint32_t endPoint, const std::vector<uint8_t> &answer) {
  if (answer.empty()) return;
  if (TIOMessage *message = TIOMessage::Copy(answer.data(), long(answer.size()))) IOManager().PostTo(endPoint, message);
}

void TypeText(const uint8_t *utf8, size_t length) {
  if (Desktop == nullptr || Desktop->keyTarget == nullptr || length == 0) return;
  std::vector<char> narrow(utf8, utf8 + length);
  narrow.push_back(0);
  std::vector<wchar_t> wide(length + 1, 0);
  const long units = Utf8ToUnicode(narrow.data(), wide.data(), long(length));
  if (units <= 0) return;
  wide[size_t(units)] = 0;
  TTextEvent event{msgText, wide.data(), 0, 0, 0, 0, 0};
  Desktop->keyTarget->TextEvent(&event);
}

void Tap(long x, long y) {
  if (MessageQueue == nullptr) return;
  const long now = long(KeldaGetNow());
  MessageQueue->PostFinger(x, y, 0, now);
  MessageQueue->PostFinger(kFingerLifted, 0, 0, now);
  MessageQueue->ProcessMessages(LinkHost().keyFallback);
}

void RunSystem(const uint8_t *arguments, size_t count) {
  // A byte not read and the 32-bit length come first.
  const uint8_t *body = arguments + 5;
  const size_t length = count - 5;
  if (length == 0) return;
  if (body[0] == kMultiSystemOff && LinkHost().powerOff != nullptr) LinkHost().powerOff();
  if (body[0] == kMultiSystemTouch && length >= kTouchBytes && body[1] == 0)
    Tap(long(body[2] | body[3] << 8), long(body[4] | body[5] << 8));
}

void ResetCurrentApp() {
  CApp *app = CurrentApp();
  if (app == nullptr || app->record.base == nullptr) return;
  app->CopyFromROM(long(app->record.base->id));
  if (CProgram *program = app->program) program->Delete();
}

std::vector<uint8_t> TextAnswer(const CLink &link, const uint8_t *arguments) {
  wchar_t *text = LinkHost().currentText != nullptr ? LinkHost().currentText() : nullptr;
  std::vector<uint16_t> units;
  for (const wchar_t *c = text; c != nullptr && *c != 0; ++c) units.push_back(uint16_t(*c));
  std::free(text);
  return TextQueryAnswer(arguments, units.data(), units.size(), link.GetIoProtVersionNum());
}

// The screen as the peer asked: the CRC-32 of the full-resolution picture (its 15-bit pixels,
// little-endian), and unless the peer has it, the PNG of that picture or, with the half-screen
// flag, of the half-resolution picture in 16 colours.
std::vector<uint8_t> ScreenAnswer(const CLink &link, const uint8_t *arguments) {
  if (Desktop == nullptr || Desktop->pixels == nullptr || (Desktop->formatFlags & 1) != 0) return {};
  TScreenImage full;
  ScreenImageOf(Desktop->pixels, Desktop->width, Desktop->height, 1, full);
  std::vector<uint8_t> samples(2 * full.pixels.size());
  for (size_t i = 0; i < full.pixels.size(); ++i) {
    samples[2 * i] = uint8_t(full.pixels[i]);
    samples[2 * i + 1] = uint8_t(full.pixels[i] >> 8);
  }
  const uint32_t crc = crc32(samples.data(), samples.size(), 0);
  std::vector<uint8_t> png;
  if (crc != ReadLittleEndian32(arguments + 5)) {
    const bool half = (arguments[0] & kQueryHalfScreen) != 0;
    TScreenImage shown;
    if (half) ScreenImageOf(Desktop->pixels, Desktop->width, Desktop->height, 2, shown);
    if (!ScreenPng(half ? shown : full, half, png)) return {};
  }
  return ScreenQueryAnswer(arguments, crc, png, link.GetIoProtVersionNum());
}

std::vector<uint8_t> LedAnswer(const uint8_t *arguments) {
  bool active = false;
  long mode = 0;
  uint8_t pattern = 0;
  if (LinkHost().examLeds != nullptr) LinkHost().examLeds(active, mode, pattern);
  uint8_t status[6];
  LedStatusBytes(active, mode, pattern, status);
  return LedQueryAnswer(arguments, status);
}

void RunQuery(const CLink &link, const uint8_t *arguments, uint32_t endPoint) {
  const uint8_t flags = arguments[0];
  if ((flags & kQueryRedraw) && Desktop != nullptr) {
    Desktop->ClearDeskFlags(kDeskNothingToRedraw);
    Desktop->DoDraw();
    Desktop->SetDeskFlags(kDeskNothingToRedraw);
  }
  switch ((flags & kQueryKindMask) >> kQueryKindShift) {
    case kQueryText:
      Answer(endPoint, TextAnswer(link, arguments));
      break;
    case kQueryScreen:
      Answer(endPoint, ScreenAnswer(link, arguments));
      break;
    case kQueryLed:
      Answer(endPoint, LedAnswer(arguments));
      break;
    default:
      // Kind 3 asks for no answer.
      break;
  }
}

}  // namespace

bool CLink::DoMultiIn() {
  TMultiCommand command{};
  uint32_t endPoint = 0;
  std::vector<uint8_t> arguments;
  if (!multiIn.Next(command, endPoint, arguments)) return false;
  if (CalcState != nullptr) CalcState->calcData.VariousFlagsBitField |= kAutomationBit;
  switch (command.code) {
    case kMultiReset:
      DoIOReset(command.arguments[0]);
      break;
    case kMultiText:
      TypeText(command.arguments + 2, command.argumentBytes - 2);
      break;
    case kMultiAppReset:
      ResetCurrentApp();
      break;
    case kMultiAppSwitch:
      DoIOAppSwitch(command.arguments[0]);
      break;
    case kMultiSystem:
      RunSystem(command.arguments, command.argumentBytes);
      break;
    case kMultiQuery:
      RunQuery(*this, command.arguments, endPoint);
      break;
    default:
      if (LinkHost().keyPressed != nullptr) LinkHost().keyPressed(command.code);
      break;
  }
  return true;
}

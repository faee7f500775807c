/*
 * Packs and unpacks text messages for the link and runs the window that lists and types them. The
 * messages, their direction bits and the pointer to the open window live in Link; the window holds
 * the wrapped rows that updateSizes builds from them, in the same order. Menu callbacks and key
 * hooks reach the window through OpenChat, since it can be deleted between events. While typing is
 * set the command line is up and TypingKeyHook sees its keys; EndTyping takes it down and gives
 * the keys back to the window.
 */
#include "link/chat.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cwchar>

#include "io/io_manager.h"
#include "io/link_packet.h"
#include "link/link.h"
#include "link/link_state.h"
#include "link/object_transfer.h"
#include "objects/eval/calc_state.h"
#include "runtime/resfile.h"
#include "widgets/cmdline/command_line.h"
#include "ui/gfx/font.h"
#include "ui/gfx/text.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"
#include "ui/windows/title.h"
#include "ui/windows/word_wrap.h"

namespace {

constexpr TStringID kTitleId = 1604;
constexpr TStringID kReplyId = 1622, kHelpId = 1556, kHelpCalledId = 1557, kOkId = 3, kCancelId = 2, kSendId = 19;
constexpr unsigned kSentTextFlag = 0x2000;
constexpr long kMessageOffset = kPacketHeadBytes;

const wchar_t *Text(TStringID id) { return CResourceFile::StringFromID(id, 0); }

// The fallback palette stands in while CalcServices is null; it has three entries, so index must
// be 0 to 2.
unsigned ThemeColour(int index) {
  static const unsigned Light[3] = {0x000000, 0xEFEFEF, 0xFFFFFF};
  return CalcServices != nullptr ? CalcServices->themeColors[index] : Light[index];
}

long ChatFont() { return CalcFontSizeIndex(); }

// ---- The chat's keys --------------------------------------------------------------------------

bool ChatTypeClick(const TMenuItem *, long) {
  CChat *chat = OpenChat();
  if (chat != nullptr && !chat->typing) chat->Type(nullptr);
  return true;
}

const wchar_t *GetHelpMenuText(const TMenuItem *) {
  return Text(CalcState != nullptr && (CalcState->flags & CalcFlagHelpCalled) ? kHelpCalledId : kHelpId);
}

// Marks the help call in CalcState only after a send that succeeded, then repaints the menu bar
// because GetHelpMenuText picks its label from that flag.
bool ChatCallClick(const TMenuItem *, long) {
  if (CalcState == nullptr || LinkNotConnected(1)) return true;
  if (IOSendUserMessage(nullptr)) CalcState->flags |= CalcFlagHelpCalled;
  if (WindowHooks.menuBar != nullptr) WindowHooks.menuBar->flags |= Cwindow::kRepaint;
  return true;
}

bool ChatCloseClick(const TMenuItem *, long) {
  CChat *chat = OpenChat();
  if (chat != nullptr && !chat->typing) delete chat;
  return true;
}

bool pollcancelclick(const TMenuItem *, long) {
  if (CChat *chat = OpenChat()) chat->EndTyping();
  return true;
}

bool ChatSendLine(const TMenuItem *, long) {
  if (CChat *chat = OpenChat()) chat->SendLine();
  return true;
}

const TMenuItem kReplyKey = {nullptr, kReplyId, ChatTypeClick, nullptr};
const TMenuItem kHelpKey = {GetHelpMenuText, 0, ChatCallClick, nullptr};
const TMenuItem kCloseKey = {nullptr, kOkId, ChatCloseClick, nullptr};
const TMenuStructure kChatMenu = {{&kReplyKey, nullptr, &kHelpKey, nullptr, nullptr, &kCloseKey}, 0, nullptr};
const TMenuItem kCancelKey = {nullptr, kCancelId, pollcancelclick, nullptr};
const TMenuItem kSendKey = {nullptr, kSendId, ChatSendLine, nullptr};
const TMenuStructure kTypingMenu = {{nullptr, nullptr, nullptr, nullptr, &kCancelKey, &kSendKey}, 0, nullptr};

// The command line's keys while a message is typed: Enter sends, Esc on an empty line and On
// give up, keys that change the view are refused.
bool TypingKeyHook(Cwindow *window, TKeyEvent *key, bool before) {
  auto *line = dynamic_cast<CCommandLine *>(window);
  CChat *chat = OpenChat();
  if (!before || line == nullptr || chat == nullptr) return false;
  const bool selectionMenu =
      WindowHooks.menuBar != nullptr && (WindowHooks.menuBar->current.flags & TMenuStructure::kSelectionMenu);
  if (selectionMenu) return false;
  switch (key->key) {
    case K_Enter:
      chat->SendLine();
      return true;
    case K_Esc:
      if (!line->IsEmpty()) return false;
      chat->EndTyping();
      return true;
    case K_On:
      chat->EndTyping();
      return true;
    default:
      if (!key->IsViewChange()) return false;
      CalcWarning();
      return true;
  }
}

// Looks the window up on each repeat, as it may have been closed since the last one, and returns 0
// when it is gone or the view can move no further.
unsigned RepeatScroll(Cwindow *, void *, long key) {
  CChat *chat = OpenChat();
  if (chat == nullptr) return 0;
  // A page is the area below the title: a height of 220 gives 200 pixels. Positive steps go to
  // older messages.
  const long page = chat->height - CChat::kTitleHeight, line = FontGetHeight(ChatFont());
  const long step = key == K_Up ? line : key == K_Down ? -line : key == KS_Up ? page : -page;
  return chat->Scroll(step) ? 1 : 0;
}

}  // namespace

// Null text counts as zero units. For "Hi" there are 2 units, the count is 2 * (2 + 1) = 6 and the
// packet is the head plus 6 bytes.
std::vector<uint8_t> UserMessagePacket(const uint16_t *text, uint8_t version) {
  size_t units = 0;
  while (text != nullptr && text[units] != 0) ++units;
  std::vector<uint8_t> packet(kMessageOffset + 2 * (units + 1), 0);
  packet[0] = kPacketChat;
  packet[1] = version;
  WriteBigEndian32(packet.data() + 2, uint32_t(2 * (units + 1)));
  for (size_t i = 0; i < units; ++i) {
    packet[kMessageOffset + 2 * i] = uint8_t(text[i]);
    packet[kMessageOffset + 2 * i + 1] = uint8_t(text[i] >> 8);
  }
  return packet;
}

bool IOSendUserMessage(const uint16_t *text) {
  if (Link == nullptr) return false;
  // A blocked link warns for both kinds, but a call signal that no endpoint took fails silently.
  const bool call = text == nullptr || text[0] == 0;
  if (IOLinkBlocked()) {
    LinkWarning();
    return false;
  }
  const std::vector<uint8_t> packet = UserMessagePacket(text, Link->GetIoProtVersionNum());
  TIOMessage *message = TIOMessage::Copy(packet.data(), long(packet.size()));
  const bool sent = message != nullptr && IOManager().IOPostToAll(message);
  if (!sent && !call) LinkWarning();
  return sent;
}

void ReceiveUserMessage(const uint8_t *bytes, long size) {
  if (Link == nullptr || size < long(kMessageOffset)) return;
  if (Desktop != nullptr) Desktop->ClearDeskFlags(kDeskNothingToRedraw);
  // An odd last byte is dropped: 5 bytes after the head make 2 units. The terminator is optional,
  // since the loop also ends at the last unit.
  const long units = (size - long(kMessageOffset)) / 2;
  std::wstring text;
  for (long i = 0; i < units; ++i) {
    const wchar_t c = wchar_t(bytes[kMessageOffset + 2 * i] | bytes[kMessageOffset + 2 * i + 1] << 8);
    if (c == 0) break;
    text += c;
  }
  Link->MessagePush(text.c_str(), false);
  if (!text.empty()) UpdateChat();
}

void UpdateChat() {
  if (CChat *chat = OpenChat()) {
    // This also sets scroll to 0, so the view jumps to the newest message.
    chat->updateSizes();
    chat->flags |= Cwindow::kRepaint;
    return;
  }
  // Without a desktop, or when closeAllOpened is unset or reports failure, no window opens; a
  // message already pushed is left in the list.
  if (Link == nullptr || Desktop == nullptr || Link->host.closeAllOpened == nullptr || !Link->host.closeAllOpened())
    return;
  // The constructor stores the pointer in Link->chatWindow and reads Desktop, which must not be
  // null.
  new CChat();
}

bool ChatIsThere() { return OpenChat() != nullptr; }
CChat *OpenChat() { return Link != nullptr ? Link->chatWindow : nullptr; }

// ---- The window ---------------------------------------------------------------------------------

CChat::CChat() : Cwindow(Desktop, 0, 0, Desktop->width, Desktop->height - Cmenu::kKeyHeight) {
  if (Link != nullptr) Link->chatWindow = this;
  SetBGColor();
  FocusAndRaise();
  SetMenu();
  updateSizes();
}

CChat::~CChat() {
  if (typing) BringDownCommandLine(this);
  if (WindowHooks.menuBar != nullptr) WindowHooks.menuBar->ClearMenu(false, true);
  if (Link != nullptr && Link->chatWindow == this) Link->chatWindow = nullptr;
}

void CChat::SetMenu() {
  if (WindowHooks.menuBar != nullptr) WindowHooks.menuBar->SetMenu(typing ? kTypingMenu : kChatMenu, false);
}

void CChat::updateSizes() {
  rows.clear();
  const long font = ChatFont(), lineHeight = std::max(1L, FontGetHeight(font));
  long total = 0;
  if (Link != nullptr) {
    for (const std::wstring &message : Link->chat) {
      long *wraps = nullptr, count = 0;
      std::vector<std::wstring> lines;
      // wraps holds a start and a length per line: {0, 5, 6, 4} with count 2 gives substr(0, 5)
      // and substr(6, 4). If wrapping fails the message still gets an empty entry, which keeps
      // rows[m] matched to Link->chat and to bit m of chatDirections.
      if (WordWrap(this, message.c_str(), &wraps, &count, width * 7 / 8, font))
        for (long i = 0; i < count; ++i)
          lines.push_back(message.substr(size_t(wraps[2 * i]), size_t(wraps[2 * i + 1])));
      std::free(wraps);
      total += long(lines.size()) * lineHeight;
      rows.push_back(std::move(lines));
    }
  }
  // What does not fit below the title: 12 lines of 20 make 240, and a height of 220 leaves 200, so
  // maxScroll is 40.
  maxScroll = std::max(0L, total - height + kTitleHeight);
  scroll = 0;
}

bool CChat::Scroll(long pixels) {
  // Steps beyond the range are clamped, which lets callers pass maxScroll or -scroll to jump to
  // either end.
  const long to = std::clamp(scroll + pixels, 0L, maxScroll);
  if (to == scroll) return false;
  scroll = to;
  flags |= kRepaint;
  return true;
}

bool CChat::Draw() {
  const long font = ChatFont(), lineHeight = std::max(1L, FontGetHeight(font));
  const unsigned fg = ThemeColour(0), bg = ThemeColour(2);
  // Rows are painted upwards from the newest. y starts scroll pixels below the bottom edge: scroll
  // 40 and height 220 start at 260, so the newest 40 pixels fall outside the window.
  long y = scroll + height;
  for (size_t m = 0; m < rows.size() && y > kTitleHeight; ++m) {
    // Bit m belongs to rows[m], so bit 0 is the newest message; a set bit means it was sent.
    const bool sent = Link != nullptr && ((Link->chatDirections >> m) & 1) != 0;
    const std::vector<std::wstring> &lines = rows[m];
    for (size_t i = lines.size(); i-- > 0 && y > kTitleHeight;) {
      y -= lineHeight;
      Rect(0, y, width, lineHeight, bg, bg);
      const unsigned textFlags = unsigned(font) | (sent ? kSentTextFlag : 0);
      // Sent text starts an eighth in and may reach the right edge: at width 320, 40 + 280.
      // Received text starts at 0.
      TextOut(lines[i].c_str(), sent ? width / 8 : 0, y, CTextOutFlags{width * 7 / 8, LONG_MAX, textFlags, fg, bg},
              nullptr, nullptr);
    }
  }
  if (y > kTitleHeight) Rect(0, kTitleHeight, width, y - kTitleHeight, bg, bg);
  // Drawn last because the topmost row can reach above kTitleHeight and has to be covered.
  CTitle::Draw(this, 0, 0, width, kTitleId, true, true);
  flags &= ~kRepaint;
  return true;
}

void CChat::DrawIndicClockTitle() { StandardDrawIndicClock(); }

bool CChat::MouseEvent(TMouseEvent *event, bool captured) {
  if (event->type == msgDrag) {
    Scroll(event->extraY);
    return true;
  }
  if (event->type == msgTap) return CTitle::MouseHandling(event, x, y, event->x, event->y, width);
  return Cwindow::MouseEvent(event, captured);
}

bool CChat::KeyEvent(TKeyEvent *event) {
  switch (event->key) {
    case K_Up:
    case K_Down:
    case KS_Up:
    case KS_Down:
      // The first step is taken at once; the repeat goes on while the key is held.
      event->AutoRepeat(this, RepeatScroll, nullptr, 0);
      return true;
    case KA_Up:
      Scroll(maxScroll);
      return true;
    case KA_Down:
      Scroll(-scroll);
      return true;
    case K_Bksp:
    case KS_Esc:
    case KS_Bksp:
      if (Link != nullptr) {
        // List and direction bits are cleared together, since the bits are matched to messages by
        // position.
        Link->chat.clear();
        Link->chatDirections = 0;
      }
      UpdateChat();
      return true;
    case K_Esc:
    case K_Enter:
    case K_On:
      delete this;
      return true;
    default:
      if (event->IsViewChange()) {
        CalcWarning();
        return true;
      }
      return Cwindow::KeyEvent(event);
  }
}

bool CChat::TextEvent(TTextEvent *event) {
  if (!typing) Type(event);
  return true;
}

void CChat::Type(TTextEvent *first) {
  typing = true;
  if (CCommandLine *line = TheCommandLine()) line->Clear();
  BringUpCommandLine(this, kTypingMenu, TypingKeyHook, first, false, height / 2, nullptr, false, false);
  flags |= kRepaint;
}

void CChat::EndTyping() {
  if (!typing) return;
  // Cleared before SetMenu, which chooses between the two menus by this flag.
  typing = false;
  BringDownCommandLine(this);
  if (Desktop != nullptr) Desktop->SetTarget(this, nullptr, nullptr, 0, 0);
  SetMenu();
  flags |= kRepaint;
}

bool CChat::SendLine() {
  CCommandLine *line = TheCommandLine();
  if (!typing || line == nullptr || Link == nullptr) return false;
  // The text is copied out before EndTyping takes the line down. GetText returns a buffer that is
  // freed here.
  wchar_t *text = line->GetText(true, false);
  std::wstring message = text != nullptr ? text : L"";
  std::free(text);
  EndTyping();
  if (message.empty()) return false;
  std::vector<uint16_t> units(message.begin(), message.end());
  // UserMessagePacket counts units up to a zero, so the vector needs this terminator.
  units.push_back(0);
  // Only a message that went out is recorded as sent.
  if (!IOSendUserMessage(units.data())) return false;
  Link->MessagePush(message.c_str(), true);
  updateSizes();
  flags |= kRepaint;
  return true;
}

bool CChat::GetTestSystemText(wchar_t *&buffer, long &length, long &capacity, long) {
  if (Link == nullptr) return true;
  // Oldest first, a line feed between two: a copy of a single message is that message.
  for (auto m = Link->chat.rbegin(); m != Link->chat.rend(); ++m) {
    if (m != Link->chat.rbegin()) AddToMallocedString(L"\n", buffer, length, capacity);
    AddToMallocedString(m->c_str(), buffer, length, capacity);
  }
  return true;
}

bool CChat::EscCancel(Cwindow *) {
  delete this;
  return true;
}

bool CChat::CleanSlate() {
  delete this;
  return true;
}

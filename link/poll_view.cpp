// The poll view: the held poll as a dialog with one page per question, built from the blob, its
// answers kept when it closes and put back when it opens again, and its Send key.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "link/link.h"
#include "link/link_state.h"
#include "link/poll.h"
#include "objects/eval/calc_state.h"
#include "runtime/resfile.h"
#include "ui/gfx/text.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"
#include "ui/windows/message_box.h"
#include "widgets/chooser/choose2_obj.h"
#include "widgets/dialog/dialog.h"

namespace {

// A page shows seven rows of 22 pixels, the first at y 24. BuildPage uses these numbers to centre
// a short page and to step from one field to the next.
constexpr long kRowHeight = 22, kFirstRow = 24, kRowsShown = 7;
constexpr uint8_t kPageStyle = 0x0A, kPageStyleFlagged = 0x02;
constexpr TStringID kIncompleteId = 1626, kOneSendId = 1627, kSendId = 19;
constexpr uint32_t kSendingFlag = 0x1000;
constexpr long kSendSlot = 5;
// Each slot is one instance of PollChoiceText, so this is also the length of kChoiceTexts. A
// checked poll has at most 32 fields of a kind on a page, which keeps the index of a drop-down
// inside the table.
constexpr long kDropDownSlots = 32;

}  // namespace

// One question page: its fields, and where each item's answers are found among them.
struct TPollPage {
  std::vector<TDialogLabel> labels;
  std::vector<TDialogChoose> chooses;
  std::vector<TDialogCheck> checks;
  std::vector<TDialogEdit> edits;
  struct TItem {
    long kind;
    // An index into labels, chooses, checks or edits, whichever holds this kind. The same index
    // finds the field's value in the page's live data, so the order of these vectors must not
    // change after BuildPage.
    long first;  // its first field of its kind
    long count;  // its fields
  };
  std::vector<TItem> items;
  // The drop-down lists: the entries' texts, their records and the list.
  std::vector<std::vector<std::wstring>> dropDownTexts;
  // Three layers that point at each other: the entries hold addresses of the items, and the list
  // holds the address of the entries. None of these vectors may grow once BuildPage has linked
  // them.
  std::vector<std::vector<TChoose2Item>> dropDownItems;
  std::vector<std::vector<const TChoose2Obj *>> dropDownEntries;
  std::vector<TChoose2Container> dropDowns;
};

// The dialog of the held poll; its pages point into this record, which lives while it is open.
struct TPollDefinition {
  // The id as the blob carries it. Answers bear it with bit 0 set, so comparisons with kept
  // answers use id | 1.
  uint32_t id = 0;
  std::vector<TDialogDef> defs;
  std::vector<TPollPage> pages;
  // A deque, because adding at its end never moves the strings already in it. In a vector, growth
  // would move short strings stored inside the string object and leave the fields with dangling
  // pointers.
  std::deque<std::wstring> texts;  // labels, which the fields point at
  std::wstring title;
  // How many integer and text answers all pages together give. RestoreAnswers compares kept
  // answers with these totals before it reads them without further bounds checks.
  long integers = 0, textAnswers = 0;
  bool singleSubmission = false;
};

// Defined here, where TPollDefinition is a complete type, because deleting it has to run the
// destructors of its pages, definitions and texts.
void TPollDefinitionEnd::operator()(TPollDefinition *definition) const { delete definition; }

namespace {

// The open poll view's record and dialog: the link state's, none without one.
TPollDefinition *Definition() { return Link != nullptr ? Link->pollDefinition.get() : nullptr; }
Cdialog *PollDialog() { return Link != nullptr ? Link->pollDialog : nullptr; }
void SetPollDialog(Cdialog *dialog) {
  if (Link != nullptr) Link->pollDialog = dialog;
}
void EndDefinition() {
  if (Link != nullptr) Link->pollDefinition.reset();
}

// Copies the text into the definition and returns a pointer that stays valid until EndDefinition,
// which is what the dialog's field records need.
const wchar_t *Keep(TPollDefinition &d, const std::wstring &text) { return d.texts.emplace_back(text).c_str(); }

// A field's label: the dialog draws its colon, so a label written with one of its own keeps one.
const wchar_t *KeepLabel(TPollDefinition &d, std::wstring text) {
  while (!text.empty() && text.back() == L' ') text.pop_back();
  // Only one colon goes, after the trailing spaces: "Name: " becomes "Name", while "Name::"
  // becomes "Name:" and so still shows a colon of its own besides the drawn one.
  if (!text.empty() && text.back() == L':') text.pop_back();
  return Keep(d, text);
}

// The drop-down entry texts: the entry's own record names its list by the slot of the text
// function, one per drop-down of a page.
template <long Slot>
const wchar_t *PollChoiceText(CChoose2 *, long index) {
  // The dialog is registered only after NewOnDesktop has returned, so a call during its
  // construction gets an empty text. The same holds for a call after the dialog was unregistered.
  if (Definition() == nullptr || PollDialog() == nullptr || PollDialog()->live == nullptr) return L"";
  // The slot says which drop-down of a page is meant but not which page, so the page comes from
  // the live dialog. Slot 0 therefore gives other texts on page 0 than on page 1.
  const long page = PollDialog()->live->page;
  if (page < 0 || page >= long(Definition()->pages.size())) return L"";
  const TPollPage &p = Definition()->pages[size_t(page)];
  if (Slot >= long(p.dropDownTexts.size()) || index < 0 || index >= long(p.dropDownTexts[Slot].size())) return L"";
  return p.dropDownTexts[Slot][size_t(index)].c_str();
}

// Expands the sequence 0 to 31 into PollChoiceText<0> to PollChoiceText<31>, so that a slot known
// only at run time can pick its function by index.
template <long... Slots>
constexpr std::array<TChoose2TextCB, sizeof...(Slots)> ChoiceTextTable(std::integer_sequence<long, Slots...>) {
  return {PollChoiceText<Slots>...};
}
constexpr auto kChoiceTexts = ChoiceTextTable(std::make_integer_sequence<long, kDropDownSlots>{});

const wchar_t *PollTitleCB(Cwindow *, TStringID, CStrScaff_NC &) {
  return Definition() != nullptr ? Definition()->title.c_str() : L"";
}

bool PollDialogEventCB(Cdialog *dialog, long event, TDialogEventCallBack *, long);
bool PollViewExitCB(Cdialog *&dialog, bool ok);

// Edit field types from bytes 4-5 of a field item: 3 plain text, 1 a real, n an object of kind
// n - 1.
uint64_t FieldFlags(long type) {
  if (type == 3) return 0;
  if (type == 1) return 0x103;
  return uint64_t(256 * type + 2);
}

long RowsOf(const TPoolQuizz::TQuestion &q) {
  if (q.kind == kPollText) return 1 + q.extraLines;
  if (q.kind == kPollSingleChoice || q.kind == kPollMultipleChoice) return q.choices;
  return 1;
}

// Works in three passes: read the items and count their rows, lay out the fields from top to
// bottom, then link the drop-down lists. Each item also gets a TItem record, by which
// AgregateState and RestoreAnswers later find its fields.
void BuildPage(TPollDefinition &d, const uint8_t *blob, long question, long width) {
  TPollPage &page = d.pages[size_t(question)];
  std::vector<TPoolQuizz::TQuestion> items;
  long rows = 0;
  for (long i = 0; i < TPoolQuizz::Items(blob, question); ++i) {
    TPoolQuizz::TQuestion q;
    if (!TPoolQuizz::Question(blob, question, i, q)) continue;
    rows += RowsOf(q);
    items.push_back(std::move(q));
  }
  page.dropDownTexts.reserve(kDropDownSlots);
  // Half of the free rows go above the fields: with 3 rows, (7 - 3) / 2 = 2 rows are skipped and y
  // starts at 24 + 44 = 68. With more than 7 rows the maximum keeps y at 24.
  long y = kFirstRow + kRowHeight * std::max(0L, (kRowsShown - rows) / 2);
  for (const TPoolQuizz::TQuestion &q : items) {
    const TLabelStringDef label1{nullptr, 0, q.hasLabel1 ? KeepLabel(d, q.label1) : nullptr};
    switch (q.kind) {
      case kPollText: {
        TDialogLabel l{};
        l.x = 0;
        l.y = y;
        l.width = width;
        l.text.literal = Keep(d, q.texts.empty() ? L"" : q.texts[0]);
        l.lines = q.extraLines > 0 ? 1 + q.extraLines : 0;
        page.items.push_back({q.kind, long(page.labels.size()), 1});
        page.labels.push_back(l);
        y += kRowHeight * (1 + q.extraLines);
        break;
      }
      case kPollDropDown: {
        page.dropDownTexts.push_back(q.texts);
        TDialogChoose c{};
        // A labelled field takes the right half and leaves the left one to its label; an
        // unlabelled one is centred over three quarters. On a width of 320 that is x 160 and width
        // 160, or x 40 and width 240.
        c.x = q.hasLabel1 ? width / 2 : width / 8;
        c.y = y;
        c.width = q.hasLabel1 ? width / 2 : width * 3 / 4;
        c.label = label1;
        page.items.push_back({q.kind, long(page.chooses.size()), 1});
        page.chooses.push_back(c);
        y += kRowHeight;
        break;
      }
      case kPollSingleChoice:
      case kPollMultipleChoice: {
        // The record is made before the boxes are added, so that the size is the index of the
        // first one. Three choices followed by an item of four give first 0, count 3 and then
        // first 3, count 4.
        page.items.push_back({q.kind, long(page.checks.size()), q.choices});
        for (long n = 0; n < q.choices; ++n) {
          TDialogCheck c{};
          c.x = width / 3;
          c.y = y;
          c.width = width * 2 / 3;
          c.label.literal = Keep(d, q.texts[size_t(n)]);
          c.labelRight = 1;
          if (q.kind == kPollSingleChoice) {
            c.flags = CheckRadioBefore(n);
            c.after = uint8_t((q.choices - 1 - n) & 0xF);
          }
          page.checks.push_back(c);
          y += kRowHeight;
        }
        break;
      }
      default: {
        const long fields = q.kind == kPollTwoFields ? 2 : 1;
        page.items.push_back({q.kind, long(page.edits.size()), fields});
        for (long n = 0; n < fields; ++n) {
          const bool labelled = n == 0 ? q.hasLabel1 : q.hasLabel2;
          TDialogEdit e{};
          e.x = labelled ? width / 2 : width / 8;
          e.y = y;
          e.width = labelled ? width / 2 : width * 3 / 4;
          e.flags = FieldFlags(q.fieldType) | kEditOneLine;
          e.label.literal = labelled ? KeepLabel(d, n == 0 ? q.label1 : q.label2) : nullptr;
          page.edits.push_back(e);
          y += kRowHeight;
        }
        // A two-field item counts twice, since AppendAnswerText gives one text per field, even for
        // an empty one.
        d.textAnswers += fields;
        break;
      }
    }
    if (q.kind >= kPollDropDown && q.kind <= kPollMultipleChoice) ++d.integers;
  }
  // The drop-down lists, once their texts no longer move.
  const size_t lists = page.dropDownTexts.size();
  // The outer vectors get their final size before any address is taken, as a later resize would
  // move the lists that the choose fields point at.
  page.dropDownItems.resize(lists);
  page.dropDownEntries.resize(lists);
  page.dropDowns.resize(lists);
  for (size_t s = 0; s < lists; ++s) {
    for (size_t n = 0; n < page.dropDownTexts[s].size(); ++n) {
      TChoose2Item item{};
      item.header = Choose2Header(kChooseItem);
      item.text = kChoiceTexts[s];
      page.dropDownItems[s].push_back(item);
    }
    // A second loop, because push_back in the first one may move the items; only when all are in
    // place can their addresses be stored.
    for (const TChoose2Item &item : page.dropDownItems[s]) page.dropDownEntries[s].push_back(&item);
    TChoose2Container &list = page.dropDowns[s];
    list = TChoose2Container{};
    list.header = Choose2Header(kChooseContainer);
    list.entries = page.dropDownEntries[s].data();
    list.count = long(page.dropDownEntries[s].size());
  }
  long slot = 0;
  // Drop-down n of the page is both chooses[n] and dropDownTexts[n], since the layout pass adds to
  // the two together. That shared order links each field to its own list.
  for (TDialogChoose &c : page.chooses) c.options = &page.dropDowns[size_t(slot++)];
}

}  // namespace

// ---- The definition ----------------------------------------------------------------------------

bool CreateDialogDefinition(const uint8_t *blob, long width) {
  // The old record goes first, even when the new poll is then refused. No dialog built from it may
  // still be open, because its pages point into it.
  EndDefinition();
  if (Link == nullptr || blob == nullptr || TPoolQuizz::Id(blob) == 0) return false;
  auto d = std::make_unique<TPollDefinition>();
  d->id = TPoolQuizz::Id(blob);
  d->singleSubmission = (TPoolQuizz::Flags(blob) & kPollSingleSubmission) != 0;
  // A title that fills all 32 units has no terminating zero, so the count ends the loop as well.
  for (size_t i = 0; i < kPollTitleUnits && TPoolQuizz::Title(blob)[i] != 0; ++i)
    d->title += wchar_t(TPoolQuizz::Title(blob)[i]);
  const long questions = TPoolQuizz::Questions(blob);
  if (questions == 0) return false;
  // Both vectors are sized once, before the pages are built and linked: previous and next hold
  // addresses inside defs, which must not move afterwards.
  d->pages.resize(size_t(questions));
  d->defs.resize(size_t(questions));
  for (long q = 0; q < questions; ++q) BuildPage(*d, blob, q, width);
  for (long q = 0; q < questions; ++q) {
    TDialogDef &def = d->defs[size_t(q)];
    TPollPage &page = d->pages[size_t(q)];
    def.flags = uint8_t((TPoolQuizz::PageStyleFlag(blob, q) ? kPageStyleFlagged : kPageStyle) | kDialogModal |
                        kDialogTapToggles);
    def.labelCount = long(page.labels.size());
    def.labels = page.labels.data();
    def.chooseCount = long(page.chooses.size());
    def.chooses = page.chooses.data();
    def.checkCount = long(page.checks.size());
    def.checks = page.checks.data();
    def.editCount = long(page.edits.size());
    def.edits = page.edits.data();
    // The focus goes to the first kind present in the order drop-down, check box, edit field. A
    // page with texts alone also ends at kFieldEdit.
    def.focusKind = !page.chooses.empty() ? kFieldChoose : !page.checks.empty() ? kFieldCheck : kFieldEdit;
    def.previous = q > 0 ? &d->defs[size_t(q - 1)] : nullptr;
    def.next = q + 1 < questions ? &d->defs[size_t(q + 1)] : nullptr;
    def.exit = PollViewExitCB;
    def.handler = PollDialogEventCB;
    def.titleBuilder = PollTitleCB;
  }
  // The record is handed to the link state only when complete, so on an earlier false return there
  // is none. Its definitions live on the heap and keep their addresses through this change of
  // owner.
  Link->pollDefinition.reset(d.release());
  return true;
}

// ---- Answers -----------------------------------------------------------------------------------

namespace {

// The texts of a field item as its fields show them (an empty field gives an empty text).
void AppendAnswerText(TPollAnswers &answers, const TDialogLiveData &live, const TPollPage::TItem &item) {
  for (long n = 0; n < item.count; ++n) answers.texts.push_back(live.editTexts[item.first + n]);
}

}  // namespace

// The answers in the dialog, and the questions (from 0) whose choice items have nothing checked.
TPollAnswers AgregateState(Cdialog *dialog, std::wstring *unanswered) {
  // Needs an open dialog and its definition; neither is checked here. Answers are added page by
  // page in item order, the order in which RestoreAnswers takes them out again.
  TPollAnswers answers;
  answers.id = Definition()->id | 1;
  for (long p = 0; p < dialog->PageCount() && p < long(Definition()->pages.size()); ++p) {
    const TDialogLiveData &live = *dialog->Page(p);
    const TPollPage &page = Definition()->pages[size_t(p)];
    bool asked = false;
    for (const TPollPage::TItem &item : page.items) {
      if (item.kind == kPollDropDown) answers.integers.push_back(uint32_t(live.chooseValues[item.first]));
      if (item.kind == kPollSingleChoice || item.kind == kPollMultipleChoice) {
        // Moves the item's boxes down to bit 0 and cuts off those of later items. With first 3,
        // count 4 and checks 0x58, the shift gives 0xB and the mask 0xF leaves 0xB: boxes 0, 1 and
        // 3.
        const uint32_t bits = uint32_t((uint64_t(live.checks) >> item.first) & ((1ull << item.count) - 1));
        answers.integers.push_back(bits);
        // A page is named once however many of its choice items are empty, so gaps on pages 1 and
        // 3 give "1, 3". Drop-downs and text fields never count as unanswered.
        if (bits == 0 && unanswered != nullptr && !asked) {
          if (!unanswered->empty()) *unanswered += L", ";
          *unanswered += std::to_wstring(p);
          asked = true;
        }
      }
      if (item.kind == kPollField || item.kind == kPollTwoFields) AppendAnswerText(answers, live, item);
    }
  }
  return answers;
}

namespace {

// Replaces the stored answers with those in the dialog and notes the page shown. It reads the live
// fields through the definition, so it has to run before either is gone.
void KeepAnswers(Cdialog *dialog) {
  TPollStore *polls = LinkPolls();
  if (polls == nullptr || Definition() == nullptr) return;
  const std::vector<uint8_t> blob = AgregateState(dialog, nullptr).Blob();
  std::free(polls->pollList.bytes);
  polls->pollList = {std::malloc(blob.size()), int64_t(blob.size())};
  if (polls->pollList.bytes == nullptr) {
    // Without memory the record is emptied, so that no size stays beside a null pointer. The
    // former answers are already freed by then.
    polls->pollList = {};
    return;
  }
  std::memcpy(polls->pollList.bytes, blob.data(), blob.size());
  polls->pollDialog = uint32_t(dialog->live != nullptr ? dialog->live->page : 0);
}

// Puts the kept answers back when they belong to this poll and fit its fields.
void RestoreAnswers(Cdialog *dialog) {
  const TPollStore *polls = LinkPolls();
  if (polls == nullptr || polls->pollList.bytes == nullptr) return;
  TPollAnswers kept;
  if (!TPollAnswers::FromBlob(static_cast<const uint8_t *>(polls->pollList.bytes), size_t(polls->pollList.count), kept))
    return;
  // Answers to another poll, or with other totals, are left alone. The check must come before the
  // loops, which advance through both vectors without testing their ends.
  if (kept.id != (Definition()->id | 1) || long(kept.integers.size()) != Definition()->integers ||
      long(kept.texts.size()) != Definition()->textAnswers)
    return;
  size_t integer = 0, text = 0;
  for (long p = 0; p < dialog->PageCount() && p < long(Definition()->pages.size()); ++p) {
    TDialogLiveData &live = *dialog->Page(p);
    for (const TPollPage::TItem &item : Definition()->pages[size_t(p)].items) {
      if (item.kind == kPollDropDown) live.chooseValues[item.first] = long(kept.integers[integer++]);
      if (item.kind == kPollSingleChoice || item.kind == kPollMultipleChoice) {
        // Only the item's own bits are replaced: first 3 and count 4 give the mask 0x78, and kept
        // bits beyond the item's count fall outside it.
        const uint32_t mask = uint32_t(((1ull << item.count) - 1) << item.first);
        live.checks = (live.checks & ~mask) | ((kept.integers[integer++] << item.first) & mask);
      }
      if (item.kind == kPollField || item.kind == kPollTwoFields)
        for (long n = 0; n < item.count; ++n) live.editTexts[item.first + n] = kept.texts[text++];
    }
  }
  // Returns to the page that was shown when the answers were kept, limited to the last page of
  // this dialog.
  dialog->PageUpDownTo(std::min(long(polls->pollDialog), dialog->PageCount() - 1), false);
}

bool Answered() {
  const uint8_t *blob = HeldPoll();
  return blob != nullptr && (TPoolQuizz::Flags(blob) & kPollAnswered) != 0;
}

// A poll that allows one submission is refused once its answered bit is set; any other may be sent
// again. Without a definition there is nothing to send.
bool SendRefused() { return Definition() == nullptr || (Definition()->singleSubmission && Answered()); }

void PollSendFinalCB() {
  Cdialog *dialog = PollDialog();
  TPollStore *polls = LinkPolls();
  if (dialog == nullptr || polls == nullptr || CalcState == nullptr || SendRefused()) return;
  const std::vector<uint8_t> blob = AgregateState(dialog, nullptr).Blob();
  CalcState->flags |= kSendingFlag;
  // Only an answer that went out marks the poll answered.
  if (!IOSendPoolAnswer(blob.data(), blob.size())) return;
  // The bit is set in the held blob itself, at its flags byte, so it outlasts the dialog and
  // Answered finds it at the next opening. A fresh copy from MakeCopy starts with the bit cleared.
  if (polls->pollBlock != nullptr) static_cast<uint8_t *>(polls->pollBlock)[69] |= kPollAnswered;
  KeepAnswers(dialog);
  // Unregistering first makes the destroy event skip its own KeepAnswers. The definition goes
  // last, because the dialog being deleted still points into it.
  SetPollDialog(nullptr);
  delete dialog;
  EndDefinition();
}

void PollSendConfirmCB(Cwindow *, bool ok, void *) {
  if (ok) PollSendFinalCB();
}

// The second step of sending, reached from the message about unanswered questions or directly from
// PollSendClick. A single-submission poll asks once more before PollSendFinalCB runs; others are
// sent at once.
void PollIncompleteCB(Cwindow *, bool ok, void *) {
  if (!ok || Definition() == nullptr || Desktop == nullptr) return;
  if (Definition()->singleSubmission)
    new CMessageBox(Desktop, CResourceFile::StringFromID(kOneSendId, 0), nullptr, &QuestionBitmap, PollSendConfirmCB,
                    true, false, 0, 0, nullptr);
  else
    PollSendFinalCB();
}

// Refuses first, then looks for questions without an answer and lets the user decide whether to go
// on. Nothing is sent from here directly; the path leads through PollIncompleteCB.
bool PollSendClick(const TMenuItem *, long) {
  if (PollDialog() == nullptr || Desktop == nullptr) return true;
  if (SendRefused()) {
    CalcWarning();
    return true;
  }
  std::wstring unanswered;
  AgregateState(PollDialog(), &unanswered);
  if (!unanswered.empty()) {
    const std::wstring text = std::wstring(CResourceFile::StringFromID(kIncompleteId, 0)) + L"\n" + unanswered;
    new CMessageBox(Desktop, text.c_str(), nullptr, &QuestionBitmap, PollIncompleteCB, true, false, 0, 0, nullptr);
    return true;
  }
  PollIncompleteCB(nullptr, true, nullptr);
  return true;
}

const wchar_t *PollSendMenuText(const TMenuItem *) {
  return SendRefused() ? L"" : CResourceFile::StringFromID(kSendId, 0);
}

const TMenuItem kSendKey = {PollSendMenuText, 0, PollSendClick, nullptr};

// Puts the address of kSendKey into the current menu, which is why that item has static lifetime.
// It runs again on a page turn as well as when the menu is installed.
void InstallSendKey() {
  if (WindowHooks.menuBar == nullptr) return;
  WindowHooks.menuBar->current.items[kSendSlot] = &kSendKey;
  WindowHooks.menuBar->flags |= Cwindow::kRepaint;
}

bool PollDialogEventCB(Cdialog *dialog, long event, TDialogEventCallBack *, long) {
  switch (event) {
    case kDlgEvMenuInstalled:
      InstallSendKey();
      return true;
    case kDlgEvPageTurn:
      InstallSendKey();
      return false;
    case kDlgEvDestroy:
      // However the dialog goes, its answers stay for the next opening.
      if (dialog == PollDialog()) {
        KeepAnswers(dialog);
        SetPollDialog(nullptr);
      }
      return false;
    default:
      return false;
  }
}

// Keeps the answers while the dialog is still whole and unregisters it. The definition is not
// freed here, as the dialog still points into it; the next CreateDialogDefinition replaces it.
bool PollViewExitCB(Cdialog *&dialog, bool) {
  KeepAnswers(dialog);
  SetPollDialog(nullptr);
  return true;
}

}  // namespace

// Does nothing while a poll view is open, which also protects the record that
// CreateDialogDefinition would drop. The answers go back only after the dialog is registered.
void PollViewStart() {
  const uint8_t *blob = HeldPoll();
  if (blob == nullptr || Desktop == nullptr || PollDialog() != nullptr) return;
  if (LinkHost().closeAllOpened != nullptr && !LinkHost().closeAllOpened()) return;
  if (!CreateDialogDefinition(blob, Desktop->width)) return;
  Cdialog *dialog = Definition()->defs.front().NewOnDesktop(nullptr);
  SetPollDialog(dialog);
  if (dialog != nullptr) RestoreAnswers(dialog);
}

void PollViewExit() {
  if (PollDialog() == nullptr) return;
  // The same order as after sending: keep, unregister, delete, then drop the definition. Each step
  // still needs what the later ones remove.
  Cdialog *dialog = PollDialog();
  KeepAnswers(dialog);
  SetPollDialog(nullptr);
  delete dialog;
  EndDefinition();
}

bool PollViewOpen() { return PollDialog() != nullptr; }

Cdialog *PollViewDialog() { return PollDialog(); }

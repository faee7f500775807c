// The help viewer's pages. The text page draws the topic itself: its title, its text wrapped at
// word boundaries and its examples, scrolled by the cursor keys. The tree page is a tree control
// child built once from the generated topic tree; the key-help page waits for one key. The soft
// keys of each page are set whenever the page changes.
#include "calc/views/help/help_viewer.h"

#include "calc/core/test_mode.h"
#include "objects/core/exam_restrict.h"

#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <string>
#include <vector>

#include "calc/core/view_host.h"
#include "calc/core/views.h"
#include "calc/views/help/help_tables.h"
#include "calc/core/key_text.h"
#include "runtime/platform_language.h"
#include "runtime/resfile.h"
#include "ui/events/key_codes.h"
#include "ui/gfx/text.h"
#include "ui/gfx/theme.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/calc_state_words.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"
#include "widgets/chooser/choose2_place.h"
#include "widgets/dialog/dialog.h"
#include "widgets/tree/tree_control.h"

namespace _help {

namespace {

constexpr long kHeight = 219;
constexpr long kMargin = 4;
constexpr long kFont = 3;
constexpr TStringID kOkText = 0x3, kShowCurrentText = 0x2, kTreeText = 0x2D, kKeysText = 0x2C, kExampleText = 0x6E,
                    kSeeText = 0x67, kSearchText = 0x68, kNextText = 0x69, kFindLabel = 0x6A, kFindStatus = 0x6B,
                    kInTextLabel = 0x6C, kInTextStatus = 0x6D, kHelpTitle = 0x28, kPressKeyText = 0x2B;
// Given to the tree control as its own help id. The same id is in the hidden list below, so
// ShowHelp does nothing when asked for it.
constexpr THelpID kTreeHelpId = 1476;
enum : int { kColorFG = 0, kColorBG = 2, kColorBG2 = 3, kColorSDW2 = 7 };

// Topics that are never shown.
constexpr THelpID kHiddenHelpIds[] = {1476, 229,  230,  443,  448,  548,  857,  858, 1200,
                                      1489, 1490, 1492, 1493, 1495, 1496, 1634, 1678};
static_assert(sizeof kHiddenHelpIds / sizeof *kHiddenHelpIds == 17, "17 hidden topics");
// The data streamer's topics, shown only where its app runs.
constexpr THelpID kDataStreamerHelpIds[] = {424, 426, 425};
static_assert(sizeof kDataStreamerHelpIds / sizeof *kDataStreamerHelpIds == 3, "3 data streamer topics");

// The example program mark that starts an example naming a program.
constexpr wchar_t kProgramMark[] = L"__$";

const wchar_t *String(TStringID id) { return CResourceFile::StringFromID(id, 0); }

// ---- Soft keys --------------------------------------------------------------------------------

bool CloseClick(const TMenuItem *, long) {
  // Deletes the help window, so nothing of it may be used after this call.
  CloseHelp();
  return true;
}
bool TreeClick(const TMenuItem *, long) {
  CHelp *help = CHelp::Current();
  if (help != nullptr) help->Tree();
  return true;
}
bool KeyHelpClick(const TMenuItem *, long) {
  CHelp *help = CHelp::Current();
  if (help != nullptr) help->KeyHelp();
  return true;
}
bool BackFromKeyHelpClick(const TMenuItem *, long) {
  CHelp *help = CHelp::Current();
  if (help != nullptr) help->BackFromKeyHelp();
  return true;
}
bool ShowCurrentClick(const TMenuItem *, long) {
  CHelp *help = CHelp::Current();
  // helpId, not the tree's selection, decides the topic here: moving through the tree leaves
  // helpId alone, while a successful search changes it.
  if (help != nullptr) help->Text(help->helpId);
  return true;
}
bool ShowSelectedClick(const TMenuItem *, long) {
  CHelp *help = CHelp::Current();
  // The tree is built on first use and its selection can be null. A node's id is the help id that
  // CreateSubtree gave it.
  if (help != nullptr && help->tree != nullptr && help->tree->selection != nullptr)
    help->Text(THelpID(help->tree->selection->id));
  return true;
}
bool NextClick(const TMenuItem *, long) {
  CHelp *help = CHelp::Current();
  if (help == nullptr) return true;
  // Without a search text there is nothing to repeat, so the key warns; NextText leaves its label
  // empty in the same case.
  if (help->searchText[0] == 0) {
    CalcWarning();
  } else {
    help->FindNext();
  }
  return true;
}
const wchar_t *NextText(const TMenuItem *) {
  CHelp *help = CHelp::Current();
  return help != nullptr && help->searchText[0] != 0 ? String(kNextText) : L"";
}

// The search dialog: its text and whether bodies are searched.
bool SearchEntered(Cdialog *&dialog, bool ok) {
  CHelp *help = CHelp::Current();
  if (ok && help != nullptr) {
    // The text is stored in the viewer before the search runs, so that the next-match key can
    // repeat it after the dialog is gone. Index 0 is the one edit field and the one check box of
    // kSearchPage.
    help->SetSearch(dialog->GetEditFieldText(0), dialog->GetCheck(0));
    help->FindNext();
  }
  return true;
}
const wchar_t *SearchInitialText(long) {
  CHelp *help = CHelp::Current();
  // Offers the previous search text again when the dialog is reopened.
  return help != nullptr ? help->searchText : L"";
}
const TDialogEdit kSearchField[] = {{.x = 100,
                                     .y = 40,
                                     .width = 212,
                                     .initialText = SearchInitialText,
                                     .flags = kEditOneLine,
                                     .status = kFindStatus,
                                     .label = {.id = kFindLabel}}};
const TDialogCheck kBodiesField[] = {
    {.x = 100, .y = 70, .width = 212, .status = kInTextStatus, .label = {.id = kInTextLabel}}};
const TDialogDef kSearchPage = {.flags = kDialogModal,
                                .checkCount = 1,
                                .checks = kBodiesField,
                                .editCount = 1,
                                .edits = kSearchField,
                                .focusKind = kFieldEdit,
                                .exit = SearchEntered,
                                .title = kSearchText};
bool SearchClick(const TMenuItem *, long) {
  if (CHelp::Current() != nullptr) kSearchPage.NewOnDesktop(nullptr);
  return true;
}

// ---- Examples and see-also choosers -----------------------------------------------------------

const wchar_t *NthExample(long n) {
  CHelp *help = CHelp::Current();
  const wchar_t *example = help != nullptr ? help->examples : nullptr;
  // The examples lie one after another, each ended by a zero. With "ab" and "cde", n = 1 steps
  // over 3 characters to reach "cde". n has to be below exampleCount, because the walk stops early
  // only for a null block.
  for (long i = 0; example != nullptr && i < n; ++i) example += wcslen(example) + 1;
  return example;
}

const wchar_t *ExampleLabel(CChoose2 *, long index) {
  const wchar_t *example = NthExample(index);
  return example != nullptr ? example : L"";
}
const TChoose2Item kExampleItem = {{Choose2Header(kChooseItem), nullptr}, ExampleLabel, 0, nullptr};
// One item serves every row; the row's index, passed to ExampleLabel, selects the text shown.
const TChoose2Obj *ExampleGetter(CChoose2 *, long) { return &kExampleItem; }
long ExampleCounter(CChoose2 *, const TChoose2Obj *) {
  CHelp *help = CHelp::Current();
  return help != nullptr ? help->exampleCount : 0;
}
const TChoose2Container kExamples = {{Choose2Header(kChooseContainer, kExampleText), nullptr},
                                     nullptr,
                                     0,
                                     ExampleGetter,
                                     ExampleCounter,
                                     nullptr,
                                     0,
                                     nullptr};

// Sends an example to the window that has the keys once help is closed, replacing the command
// word help was asked for.
void PasteExample(const wchar_t *example, long wordStart, long wordLength) {
  std::wstring text(example);
  // Examples are written with "." and ","; with the decimal comma the argument separator differs.
  const wchar_t separator = CurrentArgSeparator()[0];
  // Both replacements happen in one pass, so a "." turned into "," is not then taken for an
  // argument separator. With ";" as separator, MAX(1.5,2) becomes MAX(1,5;2).
  if (separator != L',') {
    for (wchar_t &c : text) {
      if (c == L',')
        c = separator;
      else if (c == L'.')
        c = L',';
    }
  }
  // Read after help has closed: the destructor hands the keys back to the window that had them,
  // and that window is to receive the example. While help was open this would have been a help
  // page.
  Cwindow *target = Desktop != nullptr ? Desktop->keyTarget : nullptr;
  if (target == nullptr) return;
  TTextEvent event{msgText, text.data(), 0, 0, 0, 0, 0};
  // The word's start is counted from the cursor: the cursor first moves to the word's end, then
  // the word is replaced.
  const long end = wordStart + wordLength;
  // end has to fit a signed byte and the length is limited to 127; outside these limits the
  // example is sent without replacing anything. A word starting at -6 with length 4 ends at -2,
  // sent as the byte 254. One starting at -1 with length 3 ends at 2.
  if (wordLength > 0 && wordLength <= 127 && end >= -128 && end <= 127) {
    event.skipForward = static_cast<unsigned char>(static_cast<int8_t>(end));
    event.replaceBack = static_cast<unsigned char>(wordLength);
  }
  target->TextEvent(&event);
}

long ExamplesEvent(CChoose2 *chooser, long event, void *) {
  CHelp *help = CHelp::Current();
  // Events other than a choice go back unchanged for the chooser to handle.
  if (event != kChooseEvChoose || help == nullptr) return event;
  const wchar_t *picked = NthExample(chooser->Selected());
  if (picked == nullptr) return 0;
  // A copy is needed because CloseHelp frees the block that picked points into. The word's place
  // is copied for the same reason: it is a member of the help window that is about to be deleted.
  const std::wstring example(picked);
  const long wordStart = help->wordStart, wordLength = help->wordLength;
  chooser->CloseAll();
  // True only when the mark stands at the very start. This branch leaves the help window open,
  // while an ordinary example closes it.
  if (example.rfind(kProgramMark, 0) == 0) {
    // An example program: opened by whoever provides them, under a plain single-component name.
    const wchar_t *name = example.c_str() + wcslen(kProgramMark);
    // The name is checked before the provider sees it. A bad name, no provider and a provider that
    // fails all end in the same warning.
    if (!HelpExampleNameValid(name) || SystemViews.calls.createAndEditExampleProgram == nullptr ||
        !SystemViews.calls.createAndEditExampleProgram(name)) {
      CalcWarning();
    }
    return 0;
  }
  CloseHelp();
  PasteExample(example.c_str(), wordStart, wordLength);
  return 0;
}

bool ExamplesClick(const TMenuItem *, long key) {
  CHelp *help = CHelp::Current();
  // Without examples the key does nothing. SetPageKeys offers it only for topics that have some.
  if (help != nullptr && help->exampleCount > 0 && Desktop != nullptr)
    new CChoose2MenuSelection(Desktop, &kExamples, ExamplesEvent, key, 0, nullptr, 0);
  return true;
}

const wchar_t *SeeAlsoLabel(CChoose2 *, long index) {
  CHelp *help = CHelp::Current();
  // One buffer serves all rows, so a label holds only until the next call. Names longer than 63
  // characters are cut, and the last element is set to zero because wcsncpy does not end a cut
  // string.
  static wchar_t label[64];
  const uint16_t *links = help != nullptr ? SeeAlsoLinks(help->helpId) : nullptr;
  const wchar_t *name = links != nullptr ? CResourceFile::GetHelpShort(links[index], 0) : nullptr;
  wcsncpy(label, name != nullptr ? name : L"", 63);
  label[63] = 0;
  return label;
}
const TChoose2Item kSeeAlsoItem = {{Choose2Header(kChooseItem), nullptr}, SeeAlsoLabel, 0, nullptr};
const TChoose2Obj *SeeAlsoGetter(CChoose2 *, long) { return &kSeeAlsoItem; }
long SeeAlsoCounter(CChoose2 *, const TChoose2Obj *) {
  CHelp *help = CHelp::Current();
  // The count and the links are both looked up by helpId, so they stay in step as long as helpId
  // does not change while the chooser is open.
  return help != nullptr ? SeeAlsoCount(help->helpId) : 0;
}
const TChoose2Container kSeeAlso = {{Choose2Header(kChooseContainer, kSeeText), nullptr},
                                    nullptr,
                                    0,
                                    SeeAlsoGetter,
                                    SeeAlsoCounter,
                                    nullptr,
                                    0,
                                    nullptr};

long SeeAlsoEvent(CChoose2 *chooser, long event, void *) {
  CHelp *help = CHelp::Current();
  if (event != kChooseEvChoose || help == nullptr) return event;
  const uint16_t *links = SeeAlsoLinks(help->helpId);
  const long index = chooser->Selected();
  // The selection is checked against the topic's own run of links, because the rows that follow in
  // SeeAlsoIds belong to other topics.
  if (links == nullptr || index < 0 || index >= SeeAlsoCount(help->helpId)) return 0;
  // Read before the chooser closes and before Text changes helpId, which selects the run of links.
  const THelpID id = links[index];
  chooser->CloseAll();
  if (help != nullptr) help->Text(id);
  return 0;
}

bool SeeAlsoClick(const TMenuItem *, long key) {
  CHelp *help = CHelp::Current();
  if (help != nullptr && SeeAlsoCount(help->helpId) > 0 && Desktop != nullptr)
    new CChoose2MenuSelection(Desktop, &kSeeAlso, SeeAlsoEvent, key, 0, nullptr, 0);
  return true;
}

const TMenuItem kOkItem = {nullptr, kOkText, CloseClick, nullptr};
const TMenuItem kTreeItem = {nullptr, kTreeText, TreeClick, nullptr};
const TMenuItem kKeysItem = {nullptr, kKeysText, KeyHelpClick, nullptr};
const TMenuItem kExamplesKey = {nullptr, kExampleText, ExamplesClick, nullptr};
const TMenuItem kSeeAlsoKey = {nullptr, kSeeText, SeeAlsoClick, nullptr};
const TMenuItem kSearchItem = {nullptr, kSearchText, SearchClick, nullptr};
const TMenuItem kNextItem = {NextText, 0, NextClick, nullptr};
const TMenuItem kShowCurrentItem = {nullptr, kShowCurrentText, ShowCurrentClick, nullptr};
const TMenuItem kShowSelectedItem = {nullptr, kOkText, ShowSelectedClick, nullptr};
const TMenuItem kBackItem = {nullptr, kOkText, BackFromKeyHelpClick, nullptr};

const TMenuStructure kTreePageMenu = {
    {&MenuItemNull, &kKeysItem, &kSearchItem, &kNextItem, &kShowCurrentItem, &kShowSelectedItem}, 0, nullptr};
const TMenuStructure kKeyHelpPageMenu = {
    {&MenuItemNull, &MenuItemNull, &MenuItemNull, &MenuItemNull, &MenuItemNull, &kBackItem}, 0, nullptr};

// ---- The tree's hooks ---------------------------------------------------------------------------

void OnTreeNode(TNode *node, long event) {
  CHelp *help = CHelp::Current();
  // Opening a node switches to the text page. Text hides the tree without deleting it, so the node
  // stays valid while this hook returns.
  if (event == CTreeControl::kActivate && help != nullptr && node != nullptr) help->Text(THelpID(node->id));
}

// Keys in the tree: a view-change key closes help and is pressed again; On and Esc close help.
bool TreeKeyHook(Cwindow *, TKeyEvent *event, bool before) {
  // The hook acts only on the call made before the tree handles the key.
  if (!before) return false;
  if (event->key == K_On || event->key == K_Esc) {
    CloseHelp();
    return true;
  }
  if (event->IsViewChange()) {
    // The key is kept in a local because CloseHelp deletes the viewer together with the tree this
    // hook belongs to. Help has to be gone first so that the view host, not help, acts on the key.
    const long key = event->key;
    CloseHelp();
    if (ViewHostPresent()) ViewHost.keyPressed(key);
    return true;
  }
  return false;
}

// ---- Text page layout ---------------------------------------------------------------------------

long LineHeight(Cbitmap *b) {
  long w = 0, h = 0;
  b->TextSize(L"Ag", &w, &h, kFont, LONG_MAX, LONG_MAX, 0, 0, 0);
  // Falls back to 16 when nothing is measured, so that the drawing loop still advances down the
  // page.
  return h > 0 ? h : 16;
}

// The lines of text wrapped to width at blanks (a word longer than the width gets a line of its
// own); line feeds end lines.
std::vector<std::wstring> Wrap(Cbitmap *b, const wchar_t *text, long width) {
  // If a line holds 8 characters of equal width, "one two three" gives "one two" and "three".
  // Several blanks in a row count as one, since an empty word is skipped. An empty text still
  // gives one empty line, while null gives none.
  std::vector<std::wstring> lines;
  if (text == nullptr) return lines;
  std::wstring line, word;
  auto fits = [&](const std::wstring &s) {
    long w = 0, h = 0;
    b->TextSize(s.c_str(), &w, &h, kFont, LONG_MAX, LONG_MAX, 0, 0, 0);
    return w <= width;
  };
  auto flushWord = [&] {
    if (word.empty()) return;
    const std::wstring joined = line.empty() ? word : line + L" " + word;
    // An empty line takes the word even when it does not fit; otherwise a word wider than the page
    // could not be placed.
    if (fits(joined) || line.empty()) {
      line = joined;
    } else {
      lines.push_back(line);
      line = word;
    }
    word.clear();
  };
  for (const wchar_t *p = text;; ++p) {
    if (*p == L' ' || *p == L'\n' || *p == 0) {
      flushWord();
      // The final zero is treated like a line feed, so the last line is stored too. Two line feeds
      // in a row leave an empty line between paragraphs.
      if (*p == L'\n' || *p == 0) {
        lines.push_back(line);
        line.clear();
      }
      if (*p == 0) break;
    } else {
      word += *p;
    }
  }
  return lines;
}

// Removes every example program mark from text.
void RemoveProgramMarks(wchar_t *text) {
  if (text == nullptr) return;
  const size_t mark = wcslen(kProgramMark);
  // The tail moves down onto the mark, its ending zero included, so the search resumes at the same
  // place and also catches a mark that followed directly.
  for (wchar_t *found = wcsstr(text, kProgramMark); found != nullptr; found = wcsstr(found, kProgramMark))
    wmemmove(found, found + mark, wcslen(found + mark) + 1);
}

// Gives a page of the viewer the keys and puts it in front, leaving the window that focus returns
// to when it closes as it was when the page was made.
void TakeKeys(Cwindow *page) {
  if (Desktop == nullptr) return;
  // Skipped when the page already has the keys, so that it is not made its own predecessor in
  // focus.
  if (Desktop->keyTarget != page) Desktop->SetTarget(page, nullptr, nullptr, 0, 0);
  if (page->parent != nullptr) page->parent->SetChildPos(page, 0);
}

bool ContainsNoCase(const wchar_t *text, const wchar_t *what) {
  if (text == nullptr) return false;
  const size_t n = wcslen(what);
  for (const wchar_t *p = text; *p; ++p) {
    size_t k = 0;
    while (k < n && p[k] && towlower(wint_t(p[k])) == towlower(wint_t(what[k]))) ++k;
    if (k == n) return true;
  }
  // Reached without a match or with an empty text. An empty what counts as found in both cases,
  // which is why SearchTopics refuses it beforehand.
  return n == 0;
}

}  // namespace

bool HelpExampleNameValid(const wchar_t *name) {
  // A name of 64 characters is accepted, one of 65 is not.
  if (name == nullptr || name[0] == 0 || wcslen(name) > 64) return false;
  if (wcscmp(name, L".") == 0 || wcscmp(name, L"..") == 0) return false;
  // Separators, colons and control characters are refused, so "a/b" and "C:x" fail while "Demo 1"
  // passes.
  for (const wchar_t *p = name; *p; ++p)
    if (*p == L'/' || *p == L'\\' || *p == L':' || *p < 32) return false;
  return true;
}

THelpID SearchTopics(THelpID after, const wchar_t *what, bool bodies) {
  // An empty search would match every topic that has a name, so it finds nothing instead.
  if (what == nullptr || what[0] == 0) return 0;
  CResourceFile *file = CResourceFile::GetResourceFile(0, false);
  // One past the largest id. Without a resource file it is 0 and the loop does not run.
  const THelpID end = file != nullptr ? file->LargestHelpId() + 1 : 0;
  // The search starts behind after and does not wrap round: with after = 10 and 12 as the largest
  // id, it tries 11 and 12 and then gives 0.
  for (THelpID id = after + 1; id < end; ++id) {
    bool match = ContainsNoCase(CResourceFile::GetHelpShort(id, 0), what);
    // The short name is tried first, so the whole topic is loaded only when that fails and bodies
    // are wanted.
    if (!match && bodies) {
      wchar_t *body = nullptr, *heading = nullptr, *samples = nullptr;
      long count = 0;
      CResourceFile::GetHelp(id, body, heading, count, samples, 0);
      match = ContainsNoCase(heading, what) || ContainsNoCase(body, what);
      // GetHelp hands over the three buffers, so they are freed for each topic tried; they start
      // as null, which free accepts.
      free(body);
      free(heading);
      free(samples);
    }
    // Topics hidden in this setup are passed over, and the search goes on to the next match.
    if (match && ValidHelpIdForVersion(id)) return id;
  }
  return 0;
}

CHelp::CHelp(THelpID id, long start, long length)
    : Cwindow(Desktop, 0, 0, Desktop != nullptr ? Desktop->width : 320, kHeight), wordStart(start), wordLength(length) {
  // The menu is set here with true once; later page changes go through SetPageKeys with false, and
  // the destructor clears it. Text at the end replaces these keys with those of the text page.
  if (WindowHooks.menuBar != nullptr) WindowHooks.menuBar->SetMenu(kTreePageMenu, true);
  FocusAndRaise();
  Text(id);
}

CHelp::~CHelp() {
  closing = true;  // Current() no longer finds it
  // The tree is a child window that draws and takes keys on its own, so it goes before the
  // viewer's texts and menu.
  delete tree;
  tree = nullptr;
  FreeTexts();
  if (WindowHooks.menuBar != nullptr) WindowHooks.menuBar->ClearMenu(true, true);
  // The keys are given back only if help still has them; a window that took them in the meantime
  // keeps them.
  if (Desktop != nullptr && Desktop->keyTarget == this) Desktop->SetTarget(returnFocus, nullptr, nullptr, 0, 0);
  // A chooser help was opened from comes back on top, with the submenus of its chain.
  if (auto *chooser = dynamic_cast<CChoose2 *>(returnFocus)) {
    // Goes from the outermost chooser to the innermost, putting each in front, so the deepest
    // submenu ends on top.
    for (CChoose2 *c = chooser->GetTopChooseParent(); c != nullptr; c = c->Child())
      if (c->parent != nullptr) c->parent->SetChildPos(c, 0);
  }
}

void CHelp::FreeTexts() {
  free(title);
  free(text);
  free(examples);
  // Cleared so that a second call frees nothing twice and the example functions see an empty list.
  title = text = examples = nullptr;
  exampleCount = 0;
}

void CHelp::SetPageKeys() {
  if (WindowHooks.menuBar == nullptr) return;
  switch (page) {
    case kTreePage:
      WindowHooks.menuBar->SetMenu(kTreePageMenu, false);
      break;
    case kKeyHelpPage:
      WindowHooks.menuBar->SetMenu(kKeyHelpPageMenu, false);
      break;
    default: {
      // Depends on the topic just loaded, so helpId and exampleCount have to be set first. Key
      // help takes the second place when the topic has no examples, and the fifth place stays
      // empty without see-also links.
      TMenuStructure keys = {{&kTreeItem, exampleCount > 0 ? &kExamplesKey : &kKeysItem, &MenuItemNull, &MenuItemNull,
                              SeeAlsoCount(helpId) > 0 ? &kSeeAlsoKey : &MenuItemNull, &kOkItem},
                             0,
                             nullptr};
      WindowHooks.menuBar->SetMenu(keys, false);
    }
  }
}

void CHelp::Text(THelpID id) {
  page = kTextPage;
  // The old topic's buffers have to go before GetHelp stores new pointers in the same members.
  FreeTexts();
  helpId = id;
  scroll = 0;
  // Remembered so that LanguageChanged can tell at the next drawing whether the texts are out of
  // date.
  language = long(GetCurrentLanguage());
  CResourceFile::GetHelp(id, text, title, exampleCount, examples, 0);
  // Only the body loses the marks. The examples keep theirs, because ExamplesEvent needs them to
  // tell a program from a line to paste.
  if (exampleCount > 0) RemoveProgramMarks(text);
  SetHelpID(id);
  // Hidden rather than deleted, so the tree keeps its selection and its open branches for the next
  // visit.
  if (tree != nullptr) tree->flags |= kHidden;
  TakeKeys(this);
  SetPageKeys();
  flags |= kRepaint;
}

// Builds a node and its children from the preorder list. On return p stands just after the node's
// closing 0, whether the node was made or skipped, and the loop over the children depends on that.
TNode *CHelp::CreateSubtree(const uint16_t *&p, TNode *parent) {
  // A hidden topic takes its whole subtree with it, even children that could be shown by
  // themselves.
  if (!ValidHelpIdForVersion(*p)) {
    p = SkipTree(p);
    return nullptr;
  }
  const THelpID id = *p++;
  const wchar_t *label = CResourceFile::GetHelpShort(id, 0);
  // The parent passed here links the node into the tree, so the result of the recursive calls is
  // not needed.
  auto *node = new TNode(label != nullptr ? label : L"", parent, id, TNode::kNoCheck);
  while (*p != 0) CreateSubtree(p, node);
  ++p;
  return node;
}

void CHelp::Tree() {
  page = kTreePage;
  if (tree == nullptr) {
    const uint16_t *p = HelpTree;
    TNode *root = CreateSubtree(p, nullptr);
    if (root == nullptr) return;
    root->SetCollapsed(false);
    tree = new CTreeControl(this, kHelpTitle, OnTreeNode, root, true, kTreeHelpId);
    tree->keyHook = TreeKeyHook;
  }
  // When the selection is already on the shown topic, the branches are left as the user set them.
  if (tree->selection == nullptr || THelpID(tree->selection->id) != helpId) {
    // Hidden topics have no node; the selection then stays where it was.
    if (TNode *node = tree->root->FindID(int64_t(helpId))) {
      // Opens every ancestor so that the selected node can be seen.
      for (TNode *up = node->parent; up != nullptr; up = up->parent) up->SetCollapsed(false);
      tree->SetSelection(node);
    }
  }
  tree->flags &= ~kHidden;
  TakeKeys(tree);
  tree->flags |= kRepaint;
  SetPageKeys();
}

void CHelp::KeyHelp() {
  // Without this test a second call would record the key-help page itself, and BackFromKeyHelp
  // would then go to the tree even if the text page had been showing.
  if (page != kKeyHelpPage) previousPage = page;
  page = kKeyHelpPage;
  if (tree != nullptr) tree->flags |= kHidden;
  TakeKeys(this);
  SetPageKeys();
  flags |= kRepaint;
}

void CHelp::BackFromKeyHelp() {
  // helpId may have changed in KeyEvent, so going back shows the topic of the pressed key, or
  // selects it in the tree.
  if (previousPage == kTextPage)
    Text(helpId);
  else
    Tree();
}

void CHelp::SetSearch(const wchar_t *what, bool bodies) {
  wcsncpy(searchText, what != nullptr ? what : L"", kSearchTextSize);
  // wcsncpy writes no ending zero when the text fills the space, so it is set here; searchText
  // needs kSearchTextSize + 1 elements.
  searchText[kSearchTextSize] = 0;
  searchBodies = bodies;
}

bool CHelp::FindNext() {
  // Starts from the tree's selection if there is one, so the user can move in the tree and search
  // on from there.
  const THelpID from = tree != nullptr && tree->selection != nullptr ? THelpID(tree->selection->id) : helpId;
  const THelpID found = SearchTopics(from, searchText, searchBodies);
  if (found == 0) {
    CalcWarning();
    return false;
  }
  // Set before Tree, which moves the selection to helpId; the next call then continues from this
  // match. With matches at 12 and 30, starting from 5, the calls find 12, then 30, then warn and
  // leave the page as it is.
  helpId = found;
  Tree();
  return true;
}

void CHelp::LanguageChanged() {
  if (language == long(GetCurrentLanguage())) return;
  // Text below changes page, so the page to return to is noted first. From key help this is the
  // page under it, so a language change also leaves key help.
  const long shown = page == kKeyHelpPage ? previousPage : page;
  // The node labels were taken in the old language, so the tree is dropped and Tree builds it
  // anew.
  delete tree;
  tree = nullptr;
  Text(helpId);
  if (shown == kTreePage) Tree();
}

bool CHelp::GetTestSystemText(wchar_t *&buffer, long &length, long &capacity, long) {
  const wchar_t *name = CResourceFile::GetHelpShort(helpId, 0);
  // A topic without a name adds nothing and still counts as success.
  return name == nullptr || AddToMallocedString(name, buffer, length, capacity);
}

void CHelp::DrawTextPage() {
  const unsigned fg = ThemeColour(kColorFG), bg = ThemeColour(kColorBG);
  SetPixels(0, 0, width, height, bg);
  const long lineHeight = LineHeight(this);
  SetPixels(0, 0, width, lineHeight + 4, ThemeColour(kColorBG2));
  TextOut(title != nullptr ? title : L"", kMargin, 2,
          CTextOutFlags{width - 2 * kMargin, LONG_MAX, unsigned(kFont) | kTextEllipsis, fg, ThemeColour(kColorBG2)},
          nullptr, nullptr);
  SetPixels(0, lineHeight + 4, width, 1, ThemeColour(kColorSDW2));
  // Wrapped afresh at each drawing, to the width between the two margins.
  std::vector<std::wstring> lines = Wrap(this, text, width - 2 * kMargin);
  const wchar_t *example = examples;
  for (long i = 0; i < exampleCount && example != nullptr; ++i) {
    // Examples are added as single lines after the body and are not wrapped; they scroll together
    // with it.
    lines.push_back(example);
    example += wcslen(example) + 1;
  }
  // With a line height of 16, the title bar takes 0 to 19, the rule is at 20 and the text starts
  // at 23.
  long y = lineHeight + 7;
  // scroll counts lines, not pixels: it is the index of the first line drawn.
  for (size_t i = size_t(scroll); i < lines.size() && y < height; ++i, y += lineHeight)
    TextOut(lines[i].c_str(), kMargin, y, CTextOutFlags{width - 2 * kMargin, LONG_MAX, unsigned(kFont), fg, bg},
            nullptr, nullptr);
}

void CHelp::DrawKeyHelpPage() {
  const unsigned fg = ThemeColour(kColorFG), bg = ThemeColour(kColorBG);
  const long lineHeight = LineHeight(this);
  SetPixels(0, 0, width, 20, ThemeColour(kColorBG2));
  const wchar_t *heading = String(kHelpTitle);
  // Centres the heading in the bar of 20 pixels: a line height of 16 leaves 2 above it.
  TextOut(heading != nullptr ? heading : L"", kMargin, (20 - lineHeight) / 2,
          CTextOutFlags{width - 2 * kMargin, LONG_MAX, unsigned(kFont) | kTextEllipsis, fg, ThemeColour(kColorBG2)},
          nullptr, nullptr);
  SetPixels(0, 20, width, height - 20, bg);
  const wchar_t *prompt = String(kPressKeyText);
  TextOut(prompt != nullptr ? prompt : L"", 0, 99,
          CTextOutFlags{width, LONG_MAX, unsigned(kFont) | kTextCentre, fg, bg}, nullptr, nullptr);
}

bool CHelp::Draw() {
  return DrawWithHooks([&] {
    // Has to come before the page is tested, because it can reload the topic and change the page.
    // On the tree page nothing is drawn here, as the tree control covers it.
    LanguageChanged();
    if (page == kKeyHelpPage)
      DrawKeyHelpPage();
    else if (page == kTextPage)
      DrawTextPage();
  });
}

bool CHelp::KeyEvent(TKeyEvent *event) {
  if (page == kKeyHelpPage && event->key >= 0) {
    // Esc and On go back without choosing a topic. A key that has no topic leaves helpId alone as
    // well, so the earlier topic returns.
    if (event->key != K_Esc && event->key != K_On) {
      const TKeyInfo *info = GetKeyInfo(event->key);
      if (info != nullptr && info->help != 0) helpId = info->help;
    }
    BackFromKeyHelp();
    return true;
  }
  switch (event->key) {
    // Esc closes help in the alpha planes too: help opened from a chooser searching by letters
    // keeps the alpha lock the chooser set.
    case K_Esc:
    case KA_Esc:
    case KSA_Esc:
    case K_On:
      CloseHelp();
      return true;
    case K_Down:
      ++scroll;
      flags |= kRepaint;
      return true;
    case K_Up:
      // Scrolling stops at the first line, since scroll is used as an index into the lines.
      if (scroll > 0) --scroll;
      flags |= kRepaint;
      return true;
    case KS_View: {
      if (ViewHostPresent()) {
        wchar_t *current = ViewHost.currentText(0);
        if (current != nullptr) ViewHost.copyToClipboard(current, true, false);
      }
      return true;
    }
    default:
      break;
  }
  if (event->IsViewChange()) {
    // CloseHelp deletes this object, so the key is copied first and only globals are used
    // afterwards.
    const long key = event->key;
    CloseHelp();
    if (ViewHostPresent()) ViewHost.keyPressed(key);
    return true;
  }
  // The soft keys work; every other key stops here while help is open.
  Cwindow::KeyEvent(event);
  return true;
}

bool CHelp::EscCancel(Cwindow *) {
  // Deletes this object; the caller must not use it after the call.
  CloseHelp();
  return true;
}

bool CHelp::CleanSlate() {
  CloseHelp();
  return true;
}

void CHelp::DrawIndicClockTitle() {
  // While the tree is showing it stands in for the viewer, so its title is the one drawn.
  if (page == kTreePage && tree != nullptr) tree->DrawIndicClockTitle();
}

bool ValidHelpIdForVersion(THelpID id) {
  // 0 stands for no topic, as in HelpIdOfName and SearchTopics.
  if (id == 0) return false;
  for (THelpID hidden : kHiddenHelpIds)
    if (id == hidden) return false;
  // Without a view host the data streamer topics count as available.
  const bool noDataStreamer = ViewHostPresent() && ViewHost.noDataStreamer();
  if (noDataStreamer)
    for (THelpID streamer : kDataStreamerHelpIds)
      if (id == streamer) return false;
  return true;
}

void ShowHelp(THelpID id, long start, long length) {
  // No desktop or a hidden topic is ignored silently; help that is already open or blocked by the
  // exam settings gives a warning.
  if (Desktop == nullptr || !ValidHelpIdForVersion(id)) return;
  if (CHelp::Current() != nullptr || ExamIdBlocked(kExamIdHelp)) {
    CalcWarning();
    return;
  }
  // The pointer is not kept: the window belongs to the desktop's children, where Current finds it
  // and CloseHelp deletes it.
  new CHelp(id, start, length);
}

CHelp *CHelp::Current() {
  // The help window is a child of the desktop; the topmost one is the newest.
  CHelp *shown = nullptr;
  // A later match replaces an earlier one. A window being destroyed is passed over, so calls made
  // during its destructor cannot delete it a second time.
  for (Cbitmap *b = Desktop != nullptr ? Desktop->firstChild : nullptr; b != nullptr; b = b->nextSibling)
    if (auto *help = dynamic_cast<CHelp *>(b); help != nullptr && !help->closing) shown = help;
  return shown;
}

// Does nothing when no help is open, since deleting null has no effect.
void CloseHelp() { delete CHelp::Current(); }

}  // namespace _help

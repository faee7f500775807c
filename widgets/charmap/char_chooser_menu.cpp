// The character chooser's soft keys and its opening: Echo, the page keys and OK; while a syllable
// is selected by its letters the keys show its tones, and in the Pinyin view OK returns.
#include <algorithm>
#include <cwchar>

#include "runtime/resfile.h"
#include "ui/gfx/font.h"
#include "ui/gfx/font_groups.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"
#include "widgets/charmap/char_chooser.h"
#include "widgets/chooser/choose2_place.h"

namespace {

constexpr TStringID kStrOK = 0x3, kStrEcho = 0x600, kStrBlocks = 0x802, kStrBlockKey = 0xC01;
constexpr THelpID kBlockHelp = 0x5C4;

// The character chooser, also while its syllable or block chooser has the keys.
CCharChooser* Chooser() {
  // A chooser holding the keys is followed to its outermost parent and on to the window that had
  // the keys before it. The result is null when that is no character chooser, so callers test it.
  Cwindow* w = Desktop ? Desktop->keyTarget : nullptr;
  if (auto* ch = dynamic_cast<CChoose2*>(w)) w = ch->GetTopChooseParent()->GetPreviousWindow();
  return dynamic_cast<CCharChooser*>(w);
}

bool EchoClick(const TMenuItem*, long) {
  if (CCharChooser* c = Chooser()) c->Echo(c->InPinyinView() ? c->CurrentPinyinChar() : c->current);
  return true;
}

// The block chooser: the font's blocks by name; choosing one goes to its first character.
CCharChooser* OwnerOf(CChoose2* ch) {
  return ch ? dynamic_cast<CCharChooser*>(ch->GetTopChooseParent()->GetPreviousWindow()) : nullptr;
}

const wchar_t* BlockText(CChoose2* ch, long i) {
  CCharChooser* c = OwnerOf(ch);
  if (!c || !c->groups || i < 0 || i >= c->groups->count) return L"";
  const wchar_t* name = CResourceFile::StringFromID(c->groups->groups[i]->nameId, 0);
  return name ? name : L"";
}

long BlockCount(CChoose2* ch, const TChoose2Obj*) {
  CCharChooser* c = OwnerOf(ch);
  return c && c->groups ? c->groups->count : 0;
}

// Codes other than choosing go back unchanged, which lets the default handling run.
long BlockEvent(CChoose2* ch, long event, void* param) {
  if (event != kChooseEvChoose) return event;
  CCharChooser* c = OwnerOf(ch);
  const long i = reinterpret_cast<long>(param);
  if (!c || !c->groups || i < 0 || i >= c->groups->count) return event;
  // A block's first code may have no glyph; the search then moves up, past the block's end if need
  // be, and stops at lastGlyph.
  long first = long(c->groups->groups[i]->first);
  while (first <= c->lastGlyph && !FontGlyphExistsFast(wchar_t(first))) ++first;
  // Deletes ch, so the owner and the block's code are read before. The return of 0 makes RunEvent
  // leave at once without touching the deleted chooser.
  ch->CloseAll();
  c->SetCurrentChar(wchar_t(first <= c->lastGlyph ? first : c->lastGlyph));
  return 0;
}

const TChoose2Item kBlockItem = {{Choose2Header(kChooseItem, 0, kBlockHelp), nullptr}, BlockText, 0, nullptr};
const TChoose2Container kBlocks =
    TChoose2Container::Clones<kBlockItem>(Choose2Header(kChooseContainer, kStrBlocks, kBlockHelp), nullptr, BlockCount);

bool BlocksClick(const TMenuItem*, long) {
  if (CCharChooser* c = Chooser()) c->ShowCharGroupChoose();
  return true;
}

bool PageClick(const TMenuItem*, long key) {
  CCharChooser* c = Chooser();
  if (!c) return true;
  const long page = c->ViewHeight();
  long& scroll = c->Scroll();
  // Key 2 is page up, the third slot of MainMenu counted from 0; going up stops at 0.
  scroll = key == 2 ? (scroll - page > 0 ? scroll - page : 0)
                    : (scroll + page < c->ContentHeight() ? scroll + page : c->ContentHeight());
  c->flags |= Cwindow::kRepaint;
  return true;
}

bool PageUpDraw(const TMenuItem*, long, Cbitmap* b, long x, long, long width, long) {
  Cmenu::DrawPageUp(b, x, x + width - 1);
  return true;
}

bool PageDownDraw(const TMenuItem*, long, Cbitmap* b, long x, long, long width, long) {
  Cmenu::DrawPageDown(b, x, x + width - 1);
  return true;
}

bool OKClick(const TMenuItem*, long) {
  if (CCharChooser* c = Chooser()) c->OK();
  return true;
}

// The tone keys 1 to 5 show their digit while the selected syllable has that tone.
template <long Tone>
const wchar_t* ToneLabel(const TMenuItem*) {
  // Static, one array for each Tone, because the pointer is used after the return.
  static const wchar_t digit[2] = {wchar_t(L'0' + Tone), 0};
  CCharChooser* c = Chooser();
  auto* grid = Desktop ? dynamic_cast<CChoose2*>(Desktop->keyTarget) : nullptr;
  // While the syllable grid has the keys its selection decides, so the labels follow it; otherwise
  // the stored syllable does. With none, -1 finds no entry and the key gets no label.
  const long s = grid ? grid->Selected() : c ? c->syllable : -1;
  return c && c->table.Entry(s, Tone) >= 0 ? digit : nullptr;
}

bool ToneClick(const TMenuItem*, long key) {
  CCharChooser* c = Chooser();
  if (!c) return true;
  auto* grid = Desktop ? dynamic_cast<CChoose2*>(Desktop->keyTarget) : nullptr;
  // Copied before the grid closes and its selection is gone.
  if (grid) c->syllable = grid->Selected();
  // Tested while the grid is still open, so a tone the syllable lacks only warns and leaves the
  // grid up. Keys count from 0: key 2 asks for tone 3.
  if (c->table.Entry(c->syllable, key + 1) < 0) {
    CalcWarning();
    return true;
  }
  // Closing runs SyllableEvent, which takes the tone keys off if they are the current menu.
  // PinyinMenu therefore goes on only afterwards; set earlier, it would make that test fail.
  if (grid) grid->CloseAll();
  if (c->NumClick(key + 1) && WindowHooks.menuBar) WindowHooks.menuBar->SetMenu(CCharChooser::PinyinMenu, true);
  return true;
}

// The syllable chooser: a grid of the syllables, each shown by its first reading.
const wchar_t* SyllableText(CChoose2*, long i) {
  CCharChooser* c = Chooser();
  return c && i >= 0 && i < c->table.indexCount ? c->table.entries[c->table.index[i].first].name : L"";
}

long SyllableCount(CChoose2*, const TChoose2Obj*) {
  CCharChooser* c = Chooser();
  return c ? c->table.indexCount : 0;
}

// Choosing does nothing (a tone key picks the reading); closing the grid puts the main keys back.
long SyllableEvent(CChoose2*, long event, void*) {
  if (event == kChooseEvChoose) return 0;
  // The first item tells whether the tone keys are on; another menu is left in place.
  if (event == kChooseEvClosing && WindowHooks.menuBar &&
      WindowHooks.menuBar->current.items[0] == CCharChooser::ToneMenu.items[0])
    WindowHooks.menuBar->ClearMenu(true, false);
  return event;
}

const TChoose2GridItem kSyllableItem = {{Choose2Header(kChooseGridItem, 0, kBlockHelp), nullptr}, SyllableText, 0, 0};
const TChoose2GridContainer kSyllables = {{{Choose2Header(kChooseGridContainer, 0x800, kBlockHelp), nullptr},
                                           nullptr,
                                           0,
                                           [](CChoose2*, long) -> const TChoose2Obj* { return &kSyllableItem; },
                                           SyllableCount,
                                           nullptr,
                                           0,
                                           nullptr},
                                          64,
                                          22,
                                          9,
                                          5};

bool PinyinOKClick(const TMenuItem*, long) {
  CCharChooser* c = Chooser();
  if (!c) return true;
  // An empty echo line takes the character at the cursor before the view is left, so the choice is
  // not lost.
  if (c->echo[0] == 0) c->Echo(c->CurrentPinyinChar());
  c->EscCancel(c);
  return true;
}

const TMenuItem kEcho = {nullptr, kStrEcho, EchoClick, nullptr};
const TMenuItem kBlocksKey = {nullptr, kStrBlockKey, BlocksClick, ChooserMenuItem};
const TMenuItem kPageUp = {nullptr, 0, PageClick, PageUpDraw};
const TMenuItem kPageDown = {nullptr, 0, PageClick, PageDownDraw};
const TMenuItem kOK = {nullptr, kStrOK, OKClick, nullptr};
const TMenuItem kTones[5] = {{ToneLabel<1>, 0, ToneClick, nullptr},
                             {ToneLabel<2>, 0, ToneClick, nullptr},
                             {ToneLabel<3>, 0, ToneClick, nullptr},
                             {ToneLabel<4>, 0, ToneClick, nullptr},
                             {ToneLabel<5>, 0, ToneClick, nullptr}};
const TMenuItem kPinyinOK = {nullptr, kStrOK, PinyinOKClick, nullptr};

}  // namespace

const TMenuStructure CCharChooser::MainMenu = {{&kEcho, &kBlocksKey, &kPageUp, &kPageDown, nullptr, &kOK}, 0, nullptr};
// Order matters: ToneClick takes the slot plus 1 as the tone, and SyllableEvent knows this menu by
// its first item.
const TMenuStructure CCharChooser::ToneMenu = {
    {&kTones[0], &kTones[1], &kTones[2], &kTones[3], &kTones[4], nullptr}, 0, nullptr};
const TMenuStructure CCharChooser::PinyinMenu = {{nullptr, nullptr, nullptr, nullptr, nullptr, &kPinyinOK}, 0, nullptr};

long CCharChooser::GetCharGroupIndex() const {
  // Both ends of a block belong to it. The result 0 also stands for no match or no blocks, so it
  // may index groups only after a test of the count, as Draw does.
  for (long i = 0; groups && i < groups->count; ++i)
    if (unsigned(current) >= groups->groups[i]->first && unsigned(current) <= groups->groups[i]->last) return i;
  return 0;
}

CChoose2* CCharChooser::ShowSyllableChoose(const wchar_t* typed) {
  // The constructor gives the grid the keys, and only then does the tone menu go on, since
  // ToneLabel reads the syllable from the grid that has them. Without a selected syllable (-1) the
  // grid starts at cell 0.
  auto* grid = new CChoose2FullscreenGrid(Desktop, &kSyllables, SyllableEvent, std::max(syllable, 0L), nullptr, 0);
  if (WindowHooks.menuBar) WindowHooks.menuBar->SetMenu(ToneMenu, true);
  if (typed) grid->SearchItem(typed);
  return grid;
}

CChoose2* CCharChooser::ShowCharGroupChoose() {
  if (!groups || groups->count == 0) {
    CalcWarning();
    return nullptr;
  }
  return new CChoose2MenuSelection(Desktop, &kBlocks, BlockEvent, 1, GetCharGroupIndex(), nullptr, 0);
}

CCharChooser* CharsChoose() {
  if (!Desktop) return nullptr;
  // The window ends where the soft keys begin, or at the bottom of the Desktop without a menu bar.
  const long barTop = WindowHooks.menuBar ? WindowHooks.menuBar->y : Desktop->height;
  auto* chooser = new CCharChooser(Desktop, 0, 0, Desktop->width, barTop);
  if (WindowHooks.menuBar) {
    WindowHooks.menuBar->SetMenu(CCharChooser::MainMenu, true);
    Desktop->SetChildPos(WindowHooks.menuBar, 0);
  }
  // Set only when a menu was put on above, so closing does not restore one that was never
  // replaced.
  chooser->ownsMenu = WindowHooks.menuBar != nullptr;
  return chooser;
}

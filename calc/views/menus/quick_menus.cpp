// The quick grids. Their cells are one shared item record per grid whose text callback reads the
// tables by cell index.
#include "calc/views/menus/quick_menus.h"

#include "objects/eval/calc_state.h"
#include "calc/core/view_host.h"
#include "calc/core/key_text.h"
#include "calc/views/menus/template_images.h"
#include "widgets/cmdline/command_line.h"
#include "ui/gfx/theme.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/desktop.h"
#include "widgets/chooser/choose2.h"
#include "widgets/chooser/choose2_place.h"

namespace quickMenus {

// Opens one of three grids on the desktop and turns the picked cell into typed text. A grid record
// supplies the cell count and a getter for the item records, and the items supply the text or the
// drawing. A pick reaches the grid's event handler with the cell number in the pointer argument;
// the handler closes the choosers and sends text events to the window that CloseAll returns. The
// cell number is the link between the tables, so texts, help topics and pictures must stay in the
// same order.
const wchar_t *const Relations[RelationCount] = {L"<",     L"\u2264", L">",     L"\u2265", L"==", L"\u2260",
                                                 L" AND ", L" OR ",   L" NOT ", L" XOR ",  L"EQ"};
const wchar_t *const Characters[CharacterCount] = {L"!",      L"\u2192", L"\u221E", L"\u00B0", L"\u2032", L"\u2033",
                                                   L"&",      L"\u00C5", L"\u03B1", L"\u03B2", L"\u03B3", L"\u0394",
                                                   L"\u03B4", L"\u03B5", L"\u03B8", L"\u03BB", L"\u03BC", L"\u03C1",
                                                   L"\u03A3", L"\u03C3", L"\u03C4", L"\u03C6", L"\u03C7", L"\u03A9"};
// A negative cursor steps back from the end of the inserted text. The 2 by 2 matrix text has nine
// characters, so -7 leaves the cursor after the two opening brackets, before the first comma;
// logb(,) with -2 leaves it before its comma.
const TQuickTemplate Templates[TemplateCount] = {{L"/", 0},
                                                 {L"^", 0},
                                                 {L"|", -1},
                                                 {L"\u2202()", -1},
                                                 {L"PIECEWISE()", -1},
                                                 {L"[[,],[,]]", -7},
                                                 {L"\u221A", 0},
                                                 {L" NTHROOT ", 0},
                                                 {L"limit()", -1},
                                                 {L"\u222B()", -1},
                                                 {L"[[,]]", -3},
                                                 {L"[[],[]]", -5},
                                                 {L"ABS()", -1},
                                                 {L"+/", -1},
                                                 {L"\u03A3()", -1},
                                                 {L"product()", -1},
                                                 {L"logb(,)", -2},
                                                 {L"\u00B0\u2032\u2033", -2}};
static_assert(sizeof Templates / sizeof *Templates == 18, "18 templates");

namespace {

constexpr THelpID kNoHelp = 1476;
constexpr long kEqCell = 10;
constexpr uint32_t kNoAns = 0x04;
constexpr long kRpnStackLine = 4;
// The help topics of the grids and of the relation cells.
constexpr THelpID kRelationsHelp = 1361, SpecCharsKey = 1412, MathTemplate = 1358;
constexpr THelpID TESTS_LESS_THAN = 1414, TESTS_LESS_THAN_EQUAL_TO = 1415, TESTS_GREATER_THAN = 1416,
                  TEST_GREATER_THAN_EQUAL_TO = 1417, TESTS_EQUALS = 1418, TESTS_NOT_EQUAL_TO = 1419, TESTS_AND = 863,
                  TESTS_OR = 1122, TESTS_NOT = 1117, TESTS_XOR = 1275, TESTS_EQ = 1472;
const THelpID kRelationHelp[RelationCount] = {TESTS_LESS_THAN,
                                              TESTS_LESS_THAN_EQUAL_TO,
                                              TESTS_GREATER_THAN,
                                              TEST_GREATER_THAN_EQUAL_TO,
                                              TESTS_EQUALS,
                                              TESTS_NOT_EQUAL_TO,
                                              TESTS_AND,
                                              TESTS_OR,
                                              TESTS_NOT,
                                              TESTS_XOR,
                                              TESTS_EQ};

const wchar_t *GetQuickTestText(CChoose2 *, long n) { return n >= 0 && n < RelationCount ? Relations[n] : L""; }
const wchar_t *GetQuickCharText(CChoose2 *, long n) { return n >= 0 && n < CharacterCount ? Characters[n] : L""; }
// Template cells show their pictures, no text.
const wchar_t *GetQuickTemplText(CChoose2 *, long) { return L""; }

// Same order as Templates, since the picture and the typed text of a cell share its index: cell 0
// draws the fraction and types the slash.
const TBitmap *const kTemplatePictures[TemplateCount] = {
    &TemplateFractionPicture,   &TemplatePowerPicture,         &TemplateWherePicture,
    &TemplateDerivativePicture, &TemplatePiecewisePicture,     &TemplateMatrix2x2Picture,
    &TemplateSquareRootPicture, &TemplateNthRootPicture,       &TemplateLimitPicture,
    &TemplateIntegralPicture,   &TemplateRow2Picture,          &TemplateColumn2Picture,
    &TemplateAbsolutePicture,   &TemplateMixedFractionPicture, &TemplateSumPicture,
    &TemplateProductPicture,    &TemplateLogBasePicture,       &TemplateDegreesMinutesSecondsPicture};
constexpr long kTemplateRows = 3, kTemplateColumns = 6;
static_assert(kTemplateRows * kTemplateColumns == TemplateCount, "the grid holds every template");
// Theme colours of a cell: text, plain and second background, selection, the two line colours.
constexpr int kInk = 0, kCellPlain = 2, kCellShade = 3, kCellSelected = 4, kLineOdd = 6, kLineEven = 7;
constexpr long kSelectedFlag = 0x200;
constexpr unsigned long kPlainCellsFlag = 0x1000000;

// The colour a fraction ink of the way from background to ink.
unsigned Mix(unsigned ink, unsigned background, unsigned ink31) {
  // Mixes the three low bytes one by one and leaves the top byte 0. ink31 must lie in 0 to 31, as
  // 31 - ink31 is unsigned and would wrap. With ink 0, background 255 and ink31 15 a channel gets
  // 255 * 16 / 31 = 131.
  unsigned out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const unsigned a = ink >> shift & 0xFF, b = background >> shift & 0xFF;
    out |= ((a * ink31 + b * (31 - ink31)) / 31) << shift;
  }
  return out;
}

// A picture's pixels: 16-bit, bit 15 transparent; the darker the pixel, the more ink.
void DrawPicture(Cbitmap *b, const TBitmap &picture, long x, long y, unsigned ink, unsigned background) {
  const auto *pixels = reinterpret_cast<const unsigned short *>(picture.pixels);
  for (long row = 0; row < picture.height; ++row)
    for (long column = 0; column < picture.width; ++column) {
      const unsigned short p = pixels[row * picture.width + column];
      if (p & 0x8000) continue;
      // Bits 5 to 9 hold the brightness: 0 gives 31 parts ink, 31 gives pure background, 10 gives
      // 21 parts ink.
      b->SetPixel(x + column, y + row, Mix(ink, background, 31 - (p >> 5 & 0x1F)));
    }
}

// Paints a cell from back to front: fill, dividing lines, picture. The fill covers the whole cell,
// so it has to come first.
bool DrawQuickTemplItem(const TChoose2Obj *, Cbitmap *b, long x, long y, long width, long height, long drawFlags,
                        long index) {
  if (index < 0 || index >= TemplateCount) return false;
  const auto *grid = dynamic_cast<Cwindow *>(b);
  // Selection wins over the window's plain flag; a bitmap that is no window gets the shaded fill.
  const int fill = (drawFlags & kSelectedFlag)                          ? kCellSelected
                   : grid != nullptr && (grid->flags & kPlainCellsFlag) ? kCellPlain
                                                                        : kCellShade;
  const unsigned background = ThemeColour(fill);
  b->SetPixels(x, y, width, height, background);
  // Lines lie on the inner edges alone: the last row gets no bottom line and the last column no
  // right one. Cell 7 (row 1, column 1) gets both, its right line in the odd colour; cell 17 gets
  // neither.
  if (index / kTemplateColumns < kTemplateRows - 1) b->SetPixels(x, y + height - 1, width, 1, ThemeColour(kLineEven));
  if (index % kTemplateColumns < kTemplateColumns - 1)
    b->SetPixels(x + width - 1, y, 1, height, ThemeColour(index % 2 != 0 ? kLineOdd : kLineEven));
  const TBitmap &picture = *kTemplatePictures[index];
  // Centres the picture: in a cell 38 wide, a picture 20 wide starts at x + 19 - 10 = x + 9.
  DrawPicture(b, picture, x + width / 2 - picture.width / 2, y + height / 2 - picture.height / 2, ThemeColour(kInk),
              background);
  return true;
}
const TChoose2Callbacks kTemplateCallbacks = {.draw = DrawQuickTemplItem};

// The help topic is part of the item record, so the relations need a record per cell, unlike the
// other two grids.
template <long Cell>
constexpr TChoose2GridItem RelationItem() {
  return {{Choose2Header(kChooseGridItem, 0, kRelationHelp[Cell]), nullptr}, GetQuickTestText, 0, 0};
}
const TChoose2GridItem kRelationItems[RelationCount] = {
    RelationItem<0>(), RelationItem<1>(), RelationItem<2>(), RelationItem<3>(), RelationItem<4>(), RelationItem<5>(),
    RelationItem<6>(), RelationItem<7>(), RelationItem<8>(), RelationItem<9>(), RelationItem<10>()};
const TChoose2GridItem kCharacterItem = {{Choose2Header(kChooseGridItem, 0, kNoHelp), nullptr}, GetQuickCharText, 0, 0};
const TChoose2GridItem kTemplateItem = {
    {Choose2Header(kChooseGridItem, 0, kNoHelp), &kTemplateCallbacks}, GetQuickTemplText, 0, 0};

// A bad index falls back to the first record, so the chooser gets a valid pointer; the text
// callback still answers such an index with an empty text.
const TChoose2Obj *GetQuickTestItem(CChoose2 *, long n) { return &kRelationItems[n >= 0 && n < RelationCount ? n : 0]; }
const TChoose2Obj *GetQuickCharItem(CChoose2 *, long) { return &kCharacterItem; }
const TChoose2Obj *GetQuickTemplItem(CChoose2 *, long) { return &kTemplateItem; }

// The count is fixed here, so the count callback stays null. w and h size a cell, rows and cols
// the grid: 3 by 4 leaves one place over for the 11 relations.
constexpr TChoose2GridContainer Grid(THelpID help, long count, TChoose2Getter getter, uint8_t w, uint8_t h,
                                     uint8_t rows, uint8_t cols) {
  return {
      {{Choose2Header(kChooseGridContainer, 0, help), nullptr}, nullptr, count, getter, nullptr, nullptr, 0, nullptr},
      w,
      h,
      rows,
      cols};
}
const TChoose2GridContainer kRelations = Grid(kRelationsHelp, RelationCount, GetQuickTestItem, 40, 35, 3, 4);
const TChoose2GridContainer kCharacters = Grid(SpecCharsKey, CharacterCount, GetQuickCharItem, 30, 35, 3, 8);
const TChoose2GridContainer kTemplates = Grid(MathTemplate, TemplateCount, GetQuickTemplItem, 38, 36, 3, 6);

bool Rpn() { return ViewHostPresent() && CalcState->IsRPN(); }

void SendText(Cwindow *target, const wchar_t *text, long cursor, uint32_t flags) {
  if (target == nullptr) return;
  // The cursor travels in the low 16 bits with the upper half 0: -1 becomes 0xFFFF, -7 becomes
  // 0xFFF9. The cast drops const merely to fit the event field, so a receiver must not write to
  // the text, which may be a literal.
  TTextEvent e{msgText, const_cast<wchar_t *>(text), flags, uint32_t(uint16_t(int16_t(cursor))), 0, 0, 0};
  target->TextEvent(&e);
}

long QuickTestEvent(CChoose2 *chooser, long event, void *param) {
  const long n = long(reinterpret_cast<intptr_t>(param));
  // Events other than a pick, and picks outside the table, go back unchanged; 0 reports the pick
  // as handled.
  if (event != kChooseEvChoose || n < 0 || n >= RelationCount) return event;
  const TKeyInfo info{
      0, kNoHelp, uint8_t(KeyTrailingSpace | (n == kEqCell ? KeyParentheses : 0)), Relations[n], L"", L"", 0, nullptr};
  chooser->flags |= 0x800;  // the spacing bit
  TTextEvent e{};
  // The text is built while the chooser is open; after CloseAll just the returned window is used.
  // If no text was made, the grid still closes and nothing is typed.
  const bool made = BuildKeyText(&e, &info, 0, Rpn(), false);
  Cwindow *target = chooser->CloseAll();
  if (made && target != nullptr) target->TextEvent(&e);
  return 0;
}

long QuickCharEvent(CChoose2 *chooser, long event, void *param) {
  const long n = long(reinterpret_cast<intptr_t>(param));
  if (event != kChooseEvChoose || n < 0 || n >= CharacterCount) return event;
  SendText(chooser->CloseAll(), Characters[n], 0, 0);
  return 0;
}

long QuickTemplEvent(CChoose2 *chooser, long event, void *param) {
  const long n = long(reinterpret_cast<intptr_t>(param));
  if (event != kChooseEvChoose || n < 0 || n >= TemplateCount) return event;
  // The cursor context and the RPN state are taken before the choosers close, so the event list is
  // settled before a window receives input. Without the hook the context is 0, which is below a
  // stack line.
  const long context = WindowHooks.calc.entryCursorContext != nullptr ? WindowHooks.calc.entryCursorContext() : 0;
  const TTemplateEvents events = TemplateEvents(n, Rpn(), context);
  Cwindow *target = chooser->CloseAll();
  for (long i = 0; i < events.count; ++i) {
    SendText(target, events.text[i], events.cursor[i], events.flags[i]);
    // An event may move the key focus, so the next one goes to the window that holds it then, not
    // to the one CloseAll returned.
    if (Desktop != nullptr) target = Desktop->keyTarget;
  }
  return 0;
}

CChoose2 *Open(const TChoose2GridContainer &grid, CChoose2::TCallback event) {
  if (Desktop == nullptr) return nullptr;
  return new CChoose2Grid(Desktop, &grid, event, 0, nullptr, 0x80000);
}

}  // namespace

TTemplateEvents TemplateEvents(long cell, bool rpn, long cursorContext) {
  TTemplateEvents e{};
  if (cell < 0 || cell >= TemplateCount) return e;
  // Cell 0 in RPN at context 4 gives two events: '' with the cursor stepped back between the
  // quotes, then / with kNoAns. At context 3, or outside RPN, the template goes alone. A bad cell
  // gives count 0, so the sender's loop does nothing.
  if (rpn && cursorContext >= kRpnStackLine) {
    e.text[e.count] = L"''";
    e.cursor[e.count] = -1;
    e.flags[e.count++] = 0;
  }
  e.text[e.count] = Templates[cell].text;
  e.cursor[e.count] = Templates[cell].cursor;
  e.flags[e.count++] = kNoAns;
  return e;
}

}  // namespace quickMenus

CChoose2 *QuickTest() { return quickMenus::Open(quickMenus::kRelations, quickMenus::QuickTestEvent); }
CChoose2 *QuickChar() { return quickMenus::Open(quickMenus::kCharacters, quickMenus::QuickCharEvent); }
CChoose2 *QuickTemplate() { return quickMenus::Open(quickMenus::kTemplates, quickMenus::QuickTemplEvent); }

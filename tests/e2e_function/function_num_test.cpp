// The Num key of the Function app, end to end: the table of the checked functions, moving,
// zooming by key and by the Zoom menu, Go To, and the build-your-own table sorted.
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <initializer_list>
#include <thread>
#include <string>
#include <vector>

#include "kit/numview/base_num.h"
#include "kit/numview/num_view.h"
#include "kit/numview/unbounded.h"
#include "kit/core/app.h"
#include "calc/core/calc.h"
#include "calc/core/idle_save.h"
#include "tests/support/graphing_app_session.h"
#include "tests/support/harness_calc.h"
#include "tests/support/home_session.h"
#include "ui/events/key_codes.h"
#include "ui/gfx/text.h"
#include "decimal/strscaff.h"
#include "apps/function/function_app.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"
#include "ui/windows/message_box.h"
#include "widgets/chooser/choose2.h"
#include "widgets/dialog/dialog.h"
#include "ui/windows/window_hooks.h"

namespace {

struct TRowText {
  std::wstring x, f1;
};

// The texts of the cursor row, read through the view on the firmware thread.
TRowText CursorRow(CCalcHarness &h) {
  TRowText out;
  h.RunOnCalc([&](CCalc &) {
    ABCNumView *v = BaseNum::Current();
    ASSERT_NE(v, nullptr);
    wchar_t buffer[ABCNumView::kTextCapacity + 1];
    const wchar_t *x = v->TextFor(v->cursorRow, 0, ABCNumView::kForCell, 200, buffer);
    out.x = x ? x : L"";
    const wchar_t *f = v->TextFor(v->cursorRow, 1, ABCNumView::kForCell, 200, buffer);
    out.f1 = f ? f : L"";
  });
  return out;
}

std::wstring StepText(CCalcHarness &h) {
  std::wstring out;
  h.RunOnCalc([&](CCalc &) {
    ABCNumView *v = BaseNum::Current();
    ASSERT_NE(v, nullptr);
    TStrung s;
    s.Set(v->grating->step, LONG_MAX, 0);
    out = s.text;
  });
  return out;
}

constexpr auto Enter = homeentry::EnterAndWait;

// F1, F2, ... defined as the formulas and checked, the settings entered, then the Num key.
void TableOf(CCalcHarness &h, std::initializer_list<const wchar_t *> formulas,
             std::initializer_list<const wchar_t *> settings = {}) {
  int n = 0;
  for (const wchar_t *formula : formulas) {
    ++n;
    Enter(h, (L"F" + std::to_wstring(n) + L":=\"" + formula + L"\"").c_str());
    Enter(h, (L"CHECK(" + std::to_wstring(n) + L")").c_str());
  }
  for (const wchar_t *setting : settings) Enter(h, setting);
  h.PostKey(K_Num);
  h.WaitIdle();
}

TEST(FunctionNum, TableOfTheCheckedFunction) {
  CCalcFolder folder;
  CCalcHarness h;
  TableOf(h, {L"X^2"});
  EXPECT_EQ(CursorRow(h).x, L"0");
  h.RunOnCalc([&](CCalc &) {
    ABCNumView *v = BaseNum::Current();
    ASSERT_NE(v, nullptr);
    wchar_t buffer[ABCNumView::kTextCapacity + 1];
    EXPECT_EQ(std::wstring(v->TextFor(v->cursorRow + 1, 0, ABCNumView::kForCell, 200, buffer)), L"0.1");
    EXPECT_EQ(std::wstring(v->TextFor(v->cursorRow + 1, 1, ABCNumView::kForCell, 200, buffer)), L"0.01");
    EXPECT_EQ(std::wstring(v->TextFor(0, 1, ABCNumView::kForCell, 200, buffer)), L"F1");
  });
  for (int i = 0; i < 5; ++i) h.PostKey(K_Down);
  h.WaitIdle();
  EXPECT_EQ(CursorRow(h).x, L"0.5");
  EXPECT_EQ(CursorRow(h).f1, L"0.25");
  // + zooms in about the cursor row.
  h.PostKey(K_Plus);
  h.WaitIdle();
  EXPECT_EQ(StepText(h), L"0.05");
  EXPECT_EQ(CursorRow(h).x, L"0.5");
  // Zoom, then its last entry (Undo).
  h.PostKey(-1);
  for (int i = 0; i < 5; ++i) h.PostKey(K_Down);
  h.PostKey(K_Enter);
  h.WaitIdle();
  EXPECT_EQ(StepText(h), L"0.1");
  // Go To 3.
  h.PostKey(-3);
  h.PostText(L"3");
  h.PostKey(K_Enter);
  h.PostKey(K_Enter);
  h.WaitIdle();
  EXPECT_EQ(CursorRow(h).x, L"3");
  EXPECT_EQ(CursorRow(h).f1, L"9");
  // Home and back: the start setting names the top row and the table comes back there.
  h.PostKey(K_Home);
  h.WaitIdle();
  h.RunOnCalc([](CCalc &) { EXPECT_EQ(BaseNum::Current(), nullptr); });
}

// The number of numeric views among the desktop's windows.
long NumViewsShown(CCalcHarness &h) {
  long shown = 0;
  h.RunOnCalc([&](CCalc &) {
    for (Cbitmap *w = Desktop->firstChild; w != nullptr; w = w->nextSibling)
      shown += dynamic_cast<ABCNumView *>(w) ? 1 : 0;
  });
  return shown;
}

// Starts the base app of the type on its first view, as the Apps library does.
void StartOnItsFirstView(CCalcHarness &h, long type) {
  h.RunOnCalc([type](CCalc &calc) {
    for (long i = 0; i < AppCount(); ++i)
      if (CApp *app = AppAt(i); app->record.type == type && app->record.base == BaseApps[type]) {
        calc.StartApp(app, false, true, true);
        return;
      }
  });
  h.WaitIdle();
}

// The table is the Function app's open view. Another app started on its first view ends it (that
// app is current before the table's view ends), and the Num key in the Function app again opens
// one table, which takes the keys.
TEST(FunctionNum, TheTableComesBackAfterAnotherAppRan) {
  CCalcFolder folder;
  CCalcHarness h;
  TableOf(h, {L"X^2"});
  ASSERT_EQ(NumViewsShown(h), 1);
  StartOnItsFirstView(h, 2);
  h.RunOnCalc([](CCalc &) { EXPECT_EQ(BaseNum::Current(), nullptr); });
  EXPECT_EQ(NumViewsShown(h), 0) << "the other app's start ended the table";
  graphingapp::StartAppOfType(h, 0);
  h.PostKey(K_Num);
  h.WaitIdle();
  EXPECT_EQ(NumViewsShown(h), 1);
  EXPECT_EQ(CursorRow(h).x, L"0");
  for (int i = 0; i < 3; ++i) h.PostKey(K_Down);
  h.WaitIdle();
  EXPECT_EQ(CursorRow(h).x, L"0.3");
  EXPECT_EQ(CursorRow(h).f1, L"0.09");
  h.PostKey(K_Num);
  h.WaitIdle();
  EXPECT_EQ(NumViewsShown(h), 1) << "the Num key again replaces the table";
}

// Go To shows its dialog with the field the value is typed into, over the table.
TEST(FunctionNum, GoToShowsTheFieldForTheValue) {
  CCalcFolder folder;
  CCalcHarness h;
  TableOf(h, {L"X^2"});
  const std::vector<unsigned> table = h.Framebuffer();
  h.PostKey(-3);
  h.WaitIdle();
  h.RunOnCalc([](CCalc &) {
    auto *d = dynamic_cast<Cdialog *>(Desktop->keyTarget);
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(d->IsHidden());
  });
  const std::vector<unsigned> shown = h.Framebuffer();
  long changed = 0;
  for (long y = 40; y < 110; ++y)
    for (long x = 0; x < 320; ++x) changed += shown[size_t(y * 320 + x)] != table[size_t(y * 320 + x)];
  EXPECT_GT(changed, 1000) << "the dialog and its field over the table";
  h.PostKey(K_Esc);
  h.WaitIdle();
}

// The title bar names the app and the view, as the other views of the app do; the letter of the
// independent variable is the text of its column's definition, not the title.
TEST(FunctionNum, TheTitleNamesTheAppAndTheView) {
  CCalcFolder folder;
  CCalcHarness h;
  TableOf(h, {L"X^2"});
  h.RunOnCalc([](CCalc &) {
    ABCNumView *v = BaseNum::Current();
    ASSERT_NE(v, nullptr);
    ASSERT_NE(v->title, nullptr);
    EXPECT_STREQ(v->title, L"Function Numeric View");
  });
}

// A value too long for its column is shortened until it fits the column's pixels: a small sine
// keeps its exponent whole instead of losing its last digit under the next column.
TEST(FunctionNum, LongValuesFitTheirColumns) {
  CCalcFolder folder;
  CCalcHarness h;
  TableOf(h, {L"X^2-4", L"2*X+1", L"SIN(X)"});
  h.RunOnCalc([](CCalc &) {
    ABCNumView *v = BaseNum::Current();
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(v->colWidths.size(), 4u);
    wchar_t buffer[ABCNumView::kTextCapacity + 1];
    for (long row = v->cursorRow; row < v->cursorRow + 10; ++row)
      for (long col = 0; col < 4; ++col) {
        const long room = v->colWidths[size_t(col)] - 3;
        const wchar_t *text = v->TextFor(row, col, ABCNumView::kForCell, room, buffer);
        ASSERT_NE(text, nullptr);
        long w = 0;
        v->TextSize(text, &w, nullptr, v->fontSize, LONG_MAX, LONG_MAX, 0, 0, 0);
        EXPECT_LE(w, room) << "row " << row << " column " << col;
      }
    const std::wstring sine = v->TextFor(v->cursorRow + 1, 3, ABCNumView::kForCell, v->colWidths[3] - 3, buffer);
    EXPECT_EQ(sine.substr(0, 4), L"9.98") << "sin 0.1";
    EXPECT_EQ(sine.substr(sine.size() - 3), L"\u1D07\u22122") << "sin 0.1";
  });
}

TEST(FunctionNum, BuildYourOwnTableSorts) {
  CCalcFolder folder;
  CCalcHarness h;
  TableOf(h, {L"X^2"}, {L"NumType:=1", L"NumIndep:={3,1,2}"});
  h.RunOnCalc([&](CCalc &) {
    ABCNumView *v = BaseNum::Current();
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->IsBYO());
    EXPECT_EQ(v->BYO_Rows(), 3u);
    EXPECT_EQ(v->MaxRows(), 5);
  });
  // Sort, ascending (its first entry).
  h.PostKey(-4);
  h.PostKey(K_Enter);
  h.WaitIdle();
  std::vector<std::wstring> xs, fs;
  h.RunOnCalc([&](CCalc &) {
    ABCNumView *v = BaseNum::Current();
    ASSERT_NE(v, nullptr);
    wchar_t buffer[ABCNumView::kTextCapacity + 1];
    for (long r = 1; r <= 3; ++r) {
      xs.push_back(v->TextFor(r, 0, ABCNumView::kForCell, 200, buffer));
      fs.push_back(v->TextFor(r, 1, ABCNumView::kForCell, 200, buffer));
    }
  });
  EXPECT_EQ(xs, (std::vector<std::wstring>{L"1", L"2", L"3"}));
  EXPECT_EQ(fs, (std::vector<std::wstring>{L"1", L"4", L"9"}));
}

// The chooser the last key opened, with its title and entries.
struct TOpenChooser {
  bool open = false;
  std::wstring title;
  std::vector<std::wstring> entries;
};

TOpenChooser OpenChooser(CCalcHarness &h) {
  TOpenChooser out;
  h.RunOnCalc([&](CCalc &) {
    auto *chooser = dynamic_cast<CChoose2 *>(Desktop->keyTarget);
    if (chooser == nullptr) return;
    out.open = true;
    out.title = TChoose2Obj::Text(chooser, chooser->root, -1);
    for (long i = 0; i < chooser->GetNbObjs(); ++i) out.entries.push_back(chooser->GetNthItemText(i));
  });
  return out;
}

TEST(FunctionNum, TheSortTitleNamesTheCursorColumn) {
  CCalcFolder folder;
  CCalcHarness h;
  TableOf(h, {L"X^2"}, {L"NumType:=1", L"NumIndep:={-3,1,2}"});
  const struct {
    long rights;
    std::wstring title;
    std::vector<std::wstring> xs;
  } cases[] = {
      {0, L"Sort by X", {L"2", L"1", L"\u22123"}},
      {1, L"Sort by F1", {L"\u22123", L"2", L"1"}},
  };
  for (const auto &c : cases) {
    h.RunOnCalc([](CCalc &) { BaseNum::Current()->SetCursor(1, 0, ABCNumView::kCollapse); });
    for (long i = 0; i < c.rights; ++i) h.PostKey(K_Right);
    h.PostKey(-4);  // Sort
    h.WaitIdle();
    const TOpenChooser sort = OpenChooser(h);
    ASSERT_TRUE(sort.open);
    EXPECT_EQ(sort.title, c.title);
    EXPECT_EQ(sort.entries, (std::vector<std::wstring>{L"Ascending", L"Descending"}));
    h.PostKey(K_Down);
    h.PostKey(K_Enter);  // descending
    h.WaitIdle();
    std::vector<std::wstring> xs;
    h.RunOnCalc([&](CCalc &) {
      ABCNumView *v = BaseNum::Current();
      ASSERT_NE(v, nullptr);
      EXPECT_EQ(dynamic_cast<CChoose2 *>(Desktop->keyTarget), nullptr);
      wchar_t buffer[ABCNumView::kTextCapacity + 1];
      for (long r = 1; r <= 3; ++r) xs.push_back(v->TextFor(r, 0, ABCNumView::kForCell, 200, buffer));
    });
    EXPECT_EQ(xs, c.xs) << c.title;
  }
}

TEST(FunctionNum, TheZoomInAndOutEntriesShowTheFactor) {
  CCalcFolder folder;
  CCalcHarness h;
  Enter(h, L"F1:=\"X^2\"");
  Enter(h, L"CHECK(1)");
  h.PostKey(K_Num);
  h.PostKey(-1);  // Zoom
  h.WaitIdle();
  const TOpenChooser zoom = OpenChooser(h);
  ASSERT_TRUE(zoom.open);
  EXPECT_EQ(zoom.title, L"Zoom");
  EXPECT_EQ(zoom.entries, (std::vector<std::wstring>{L"Zoom In", L"Zoom Out", L"Decimal", L"Integer", L"Trig"}))
      << "no Undo before a zoom";
  // The dark pixels in the last columns of each entry: the factor ends one pixel before the right
  // edge of In and Out; the other entries are shorter.
  std::vector<long> inks;
  h.RunOnCalc([&](CCalc &) {
    auto *chooser = dynamic_cast<CChoose2 *>(Desktop->keyTarget);
    ASSERT_NE(chooser, nullptr);
    CDrawOrSize_ScalingItem in;
    in.For(0x1C1A, BaseNum::Current()->grating->zoom, CalcFontSizeIndex());
    EXPECT_STREQ(in.factor.text, L"2");
    long width = 0, height = 0;
    TChoose2Obj::Size(chooser, chooser->GetNthItem(0), &width, &height, false, 0);
    EXPECT_EQ(width, in.Width()) << "the entry is measured with its factor";
    EXPECT_GT(in.factorWidth, 0);
    Desktop->DoDraw();
  });
  long left = 0, top = 0, right = 0;
  std::vector<std::pair<long, long>> rows;
  h.RunOnCalc([&](CCalc &) {
    auto *chooser = dynamic_cast<CChoose2 *>(Desktop->keyTarget);
    ASSERT_NE(chooser, nullptr);
    long x = 0, y = 0;
    chooser->ParentCoordinates(&x, &y);
    left = x;
    top = y + chooser->marginTop + chooser->layout.titleHeight - chooser->layout.scroll;
    right = x + chooser->width - chooser->marginRight - 1;
    for (long i = 0; i < chooser->GetNbObjs(); ++i)
      rows.emplace_back(chooser->layout.Top(i), chooser->layout.Bottom(i));
  });
  ASSERT_EQ(rows.size(), 5u);
  for (const auto &[rowTop, rowBottom] : rows) {
    long ink = 0;
    for (long y = top + rowTop + 2; y < top + rowBottom - 1; ++y)
      for (long x = right - 8; x < right; ++x)
        if (h.Pixel(x, y) == 0) ++ink;
    inks.push_back(ink);
  }
  EXPECT_GT(inks[0], 0) << "Zoom In shows its factor at the right";
  EXPECT_GT(inks[1], 0) << "Zoom Out shows its factor at the right";
  for (long i = 2; i < 5; ++i) EXPECT_EQ(inks[size_t(i)], 0) << "entry " << i << " has no factor";
  EXPECT_GT(right - left, 0);
}

TEST(FunctionNum, NumSetupTakesStartAndStepFromThePlot) {
  CCalcFolder folder;
  CCalcHarness h;
  h.PostKey(KS_Num);
  h.WaitIdle();
  h.RunOnCalc([](CCalc &) {
    auto *d = dynamic_cast<Cdialog *>(Desktop->keyTarget);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(std::wstring(d->GetEditFieldText(1)), L"0.1");
    // The title names the app where its text holds the mark.
    ASSERT_NE(d->def->titleBuilder, nullptr);
    wchar_t title[41] = {};
    CStrScaff_NC out{40, title, title};
    EXPECT_STREQ(d->def->titleBuilder(d, d->def->title, out), L"Function Numeric Setup");
    EXPECT_NE(WindowHooks.menuBar->current.items[3], nullptr);
  });
  h.PostKey(-4);  // Get from Plot: the proposal
  h.WaitIdle();
  h.RunOnCalc([](CCalc &) { EXPECT_NE(dynamic_cast<CMessageBox *>(Desktop->keyTarget), nullptr); });
  h.PostKey(-6);  // OK
  h.WaitIdle();
  h.RunOnCalc([](CCalc &) {
    auto *d = dynamic_cast<Cdialog *>(Desktop->keyTarget);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(std::wstring(d->GetEditFieldText(0)), L"\u221215.9");
    TFunctionData *data = TFunctionData::Current();
    ASSERT_NE(data, nullptr);
    TStrung start, step;
    start.Set(data->numb.grating.start, LONG_MAX, 0);
    step.Set(data->numb.grating.step, LONG_MAX, 0);
    EXPECT_EQ(std::wstring(start.text), L"\u221215.9");
    EXPECT_EQ(std::wstring(step.text), L"0.1");
  });
}

}  // namespace

namespace {

// Waits until the idle save has written the current app.
void IdleSaveOf(CCalcHarness &h) {
  h.Advance(CIdleSave::kPeriod);
  bool saved = false;
  for (int i = 0; i < 500 && !saved; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    h.RunOnCalc([&](CCalc &calc) { saved = !(calc.services.currentApp->state & AppStateSave); });
  }
  EXPECT_TRUE(saved);
}

// The rows typed into a build-your-own table are saved with the app: they survive a kill after
// the idle save. A minus typed first into a cell is a negative sign, not a subtraction from Ans.
TEST(FunctionNum, BuildYourOwnRowsSurviveAKillAfterTheIdleSave) {
  CCalcFolder folder;
  {
    CCalcHarness h;
    Enter(h, L"1");  // Ans is 1
    TableOf(h, {L"X^2"}, {L"NumType:=1"});
    IdleSaveOf(h);  // the open table saved before its rows are typed
    for (const wchar_t *x : {L"7", L"8"}) {
      ASSERT_TRUE(h.PostText(x));
      ASSERT_TRUE(h.PostKey(K_Enter));
      h.WaitIdle();
    }
    // The minus key zooms the table out; the minus typed as text starts a cell.
    ASSERT_TRUE(h.PostText(L"-"));
    ASSERT_TRUE(h.PostText(L"3"));
    ASSERT_TRUE(h.PostKey(K_Enter));
    h.WaitIdle();
    EXPECT_EQ(homeentry::EvalPlain(h, L"NumIndep"), L"{7,8,-3}");
    IdleSaveOf(h);
    // The harness ends without the host's save, as a kill would.
  }
  CCalcHarness again;
  EXPECT_EQ(homeentry::EvalPlain(again, L"NumIndep"), L"{7,8,-3}");
}

}  // namespace

namespace {

// A cell's text read back as a number: the minus sign and the exponent mark as the C library
// reads them, the grouping marks left out; the count of significant digits shown. False when the text is not a number.
bool ReadBack(const std::wstring &text, double *value, int *digits) {
  std::string plain;
  *digits = 0;
  bool exponent = false;
  for (wchar_t c : text) {
    if (c == L'\u2212') {
      plain += '-';
    } else if (c == L'\u1D07') {
      plain += 'e';
      exponent = true;
    } else if (c == L'\uFE50') {
      continue;  // the digits' grouping mark
    } else if (c < 128) {
      plain += char(c);
      if (!exponent && c >= L'0' && c <= L'9' && (*digits > 0 || c != L'0')) ++*digits;
    } else {
      return false;
    }
  }
  if (plain.empty() || plain.back() == 'e' || plain.back() == '-') return false;
  size_t used = 0;
  try {
    *value = std::stod(plain, &used);
  } catch (...) {
    return false;
  }
  return used == plain.size();
}

struct TNumViewApp {
  long type;
  const wchar_t *formula;  // the letter of the formulas' names, one column each
  const wchar_t *second;   // the letter of a second formula of each number (a pair of columns), or null
  long most;               // formulas to try, up to four columns
};

// Every numeric view's dependent cells, at one to four columns, show each hard number whole:
// the text fits the room the cell draws it in (the cell less 2 pixels left and 3 right) and reads
// back as the same number to the digits shown, its exponent kept.
TEST(NumericViews, EveryColumnWidthShowsEachNumberWhole) {
  const TNumViewApp apps[] = {{0, L"F", nullptr, 4}, {6, L"R", nullptr, 4}, {5, L"X", L"Y", 2}};
  const wchar_t *const numbers[] = {L"-5.83741434276E-2", L"5.83741434276E-2",  L"-1.23456789012E-99",
                                    L"9.87654321098E99",  L"-9.87654321098E99", L"123456789012",
                                    L"-123456789012",     L"0.123456789012",    L"-1.5"};
  CCalcFolder folder;
  CCalcHarness h;
  for (const TNumViewApp &app : apps) {
    graphingapp::StartAppOfType(h, app.type);
    for (long n = 1; n <= app.most; ++n)
      for (const wchar_t *number : numbers) {
        h.PostKey(K_Home);
        h.WaitIdle();
        for (long k = 1; k <= n; ++k) {
          const std::wstring index = std::to_wstring(k);
          for (const wchar_t *name : {app.formula, app.second})
            if (name != nullptr) Enter(h, (name + index + L":=\"" + number + L"\"").c_str());
          if (number == numbers[0]) Enter(h, (L"CHECK(" + index + L")").c_str());
        }
        h.PostKey(K_Num);
        h.WaitIdle();
        const double expected = std::stod(std::wstring(number));
        h.RunOnCalc([&](CCalc &) {
          ABCNumView *v = BaseNum::Current();
          ASSERT_NE(v, nullptr);
          const long first = v->NumIndepCols();
          EXPECT_EQ(v->MaxCols() - first, app.second ? 2 * n : n);
          for (long c = first; c < v->MaxCols(); ++c) {
            SCOPED_TRACE("app " + std::to_string(app.type) + ", " + std::to_string(n) + " formulas, column " +
                         std::to_string(c));
            wchar_t buffer[ABCNumView::kTextCapacity + 1];
            const long w = v->VerifyColWidth(c);
            const wchar_t *text = v->CellText(v->cursorRow, c, w, buffer);
            ASSERT_NE(text, nullptr);
            long tw = 0, th = 0;
            v->TextSize(text, &tw, &th, v->fontSize, LONG_MAX, LONG_MAX, 0, 0, 0);
            EXPECT_LE(tw, w - 5) << std::wstring(text) << " for " << std::wstring(number);
            double shown = 0;
            int digits = 0;
            ASSERT_TRUE(ReadBack(text, &shown, &digits)) << std::wstring(text) << " for " << std::wstring(number);
            const double unit = std::pow(10.0, std::floor(std::log10(std::fabs(expected))) - digits + 1);
            EXPECT_LE(std::fabs(shown - expected), 0.5 * unit * (1 + 1e-9))
                << std::wstring(text) << " for " << std::wstring(number);
          }
        });
      }
  }
}

}  // namespace

// The background picture page of the Function app's Plot Setup, end to end: the placement, the
// picture strip (typed prefixes, taps, names not in the list, names too long for the record), the
// opacity, fitting a range bound and the import from another app, reached by keys, text and
// touches as a user reaches them.
// The firmware's headers come before Qt's, whose keyword macros would clash with them.
#include "kit/core/app.h"
#include "kit/core/app_core.h"
#include "kit/core/app_folder.h"
#include "kit/pictures/image_strip.h"
#include "kit/pictures/plot_setup_image.h"
#include "apps/function/function_app.h"
#include "objects/persist/persist.h"
#include "runtime/resfile.h"
#include "tests/support/build_paths.h"
#include "tests/support/harness_calc.h"
#include "tests/support/home_entries.h"
#include "tests/support/soft_keys.h"
#include "ui/events/key_codes.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/desktop.h"
#include "widgets/dialog/dialog.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <chrono>
#include <string>
#include <thread>

namespace {

using homeentry::Enter;
using homeentry::Eval;

// The first bytes of a PNG of that size, which is read from its header alone.
QByteArray PngHeader(unsigned width, unsigned height) {
  QByteArray b("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR", 16);
  for (unsigned v : {width, height})
    for (int shift = 24; shift >= 0; shift -= 8) b.append(char((v >> shift) & 0xFF));
  return b + QByteArray(16, '\0');
}

std::atomic<int> beeps{0};

class PlotSetupImage : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = QDir::searchPaths(QStringLiteral("data"));
    QDir::setSearchPaths(QStringLiteral("data"), {QString::fromUtf8(buildpaths::kBackgroundsDir)});
    folder = std::make_unique<CCalcFolder>();
    h = std::make_unique<CCalcHarness>();
    h->RunOnCalc([](CCalc &) { WindowHooks.calc.warning = [] { ++beeps; }; });
    beeps = 0;
  }
  void TearDown() override {
    h.reset();
    folder.reset();
    QDir::setSearchPaths(QStringLiteral("data"), saved);
  }

  // Plot Setup, its third page.
  void OpenImagePage() {
    h->PostKey(KS_Plot);
    h->WaitIdle();
    h->PostKey(KA_Down);
    h->PostKey(KA_Down);
    h->WaitIdle();
  }
  void Key(long code, int times = 1) {
    for (int i = 0; i < times; ++i) h->PostKey(code);
    h->WaitIdle();
  }
  // Moves the fake clock on; the pause lets the main loop find the queue empty and go on to its
  // timers, as it does between a user's presses.
  void Tick(uint32_t ms) {
    h->Advance(ms);
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
    for (int i = 0; i < 3; ++i) h->WaitIdle();
  }
  void Text(const wchar_t *text) {
    h->PostText(text);
    h->WaitIdle();
  }
  void TapSoftKey(long n) { softkeys::Tap(*h, n); }
  // What the page's strip shows, read on the calculator's thread.
  struct TStripState {
    bool found = false, unlisted = false, storable = true;
    long selected = -2, value = -1, count = 0, glideTimer = 0, position = 0, width = 0;
    long firstX = 0, lastX = 0, lastWidth = 0, firstWidth = 0;
    std::wstring name, typed, cue;
  };
  TStripState Strip() {
    TStripState s;
    h->RunOnCalc([&](CCalc &) {
      CLightbox *strip = CLightbox::Find(Cdialog::GetFocusedDialog());
      if (strip == nullptr) return;
      s.found = true;
      s.unlisted = strip->unlisted;
      s.selected = strip->selected;
      s.value = strip->Value();
      s.count = strip->NumItems();
      s.name = strip->ItemName(strip->selected);
      s.storable = strip->Storable(strip->selected);
      s.typed = strip->typed;
      s.cue = strip->Cue();
      s.glideTimer = strip->glideTimer;
      s.position = strip->position;
      s.width = strip->W;
      s.firstX = strip->CellX(strip->FirstItem());
      s.lastX = strip->CellX(strip->LastItem());
      s.firstWidth = strip->ThumbnailWidthFor(strip->FirstItem(), nullptr);
    });
    return s;
  }
  std::wstring String(TStringID id) {
    std::wstring s;
    h->RunOnCalc([&](CCalc &) { s = CResourceFile::StringFromID(id, 0); });
    return s;
  }
  // Writes a file into the folder of the app of that index in the list (-1: the current app); its
  // name, or empty when there is no such app.
  std::wstring WriteAppFile(long index, const wchar_t *file, const QByteArray &bytes) {
    std::wstring app;
    h->RunOnCalc([&](CCalc &) {
      CApp *a = index < 0 ? CurrentApp() : index < AppCount() ? AppAt(index) : nullptr;
      TAppPath path;
      if (a == nullptr || !AppFilePath(path, a->name, file)) return;
      if (SaveStruct(OT_FullPath, path.c_str(), reinterpret_cast<const unsigned char *>(bytes.constData()),
                     long(bytes.size())) == 0)
        app = a->name;
    });
    return app;
  }

  QStringList saved;
  std::unique_ptr<CCalcFolder> folder;
  std::unique_ptr<CCalcHarness> h;
};

TEST_F(PlotSetupImage, ABuiltInPictureChosenOnTheImagePageShowsBehindThePlot) {
  Enter(*h, L"F1:=\"2*X+3\"");
  Enter(*h, L"CHECK(1)");
  Key(K_Plot);
  const long x = 293, y = 34;
  const unsigned bare = h->Pixel(x, y) & 0xFFFFFF;
  OpenImagePage();
  EXPECT_EQ(h->KeyTargetText(), String(7312)) << "the placement, none at first";
  // Stretched: the strip and the opacity show.
  Key(K_Plus, 2);
  EXPECT_EQ(h->KeyTargetText(), String(7316));
  Key(K_Down);
  Text(L"Rocket.jpg");
  EXPECT_EQ(h->KeyTargetText(), L"Rocket.jpg");
  EXPECT_EQ(Eval(*h, L"ImageName"), L"\"Rocket.jpg\"");
  EXPECT_EQ(Eval(*h, L"ImageOpacity"), L"75") << "the light theme's default opacity of the picture";
  EXPECT_EQ(Eval(*h, L"ImageDisplay"), L"2");
  Key(K_Plot);
  EXPECT_NE(h->Pixel(x, y) & 0xFFFFFF, bare);
  EXPECT_EQ(h->Pixel(160, 109 - 30) & 0xFFFFFF, 0x0000FFu) << "the curve over the picture";
}

TEST_F(PlotSetupImage, TypedPrefixesSelectAndAMismatchBeepsAndClears) {
  Enter(*h, L"ImageDisplay:=2");
  OpenImagePage();
  Key(K_Down);
  ASSERT_TRUE(Strip().found);
  Text(L"ro");
  EXPECT_EQ(Strip().name, L"Rocket.jpg");
  EXPECT_EQ(Strip().typed, L"ro");
  Text(L"c");
  EXPECT_EQ(Strip().name, L"Rocket.jpg") << "\"roc\" still begins it";
  EXPECT_EQ(Strip().typed, L"roc");
  EXPECT_EQ(beeps, 0);
  Text(L"q");
  EXPECT_EQ(beeps, 1) << "nothing begins with a tail of \"rocq\"";
  EXPECT_EQ(Strip().typed, L"");
  EXPECT_EQ(Strip().name, L"Rocket.jpg");
  EXPECT_EQ(Eval(*h, L"ImageName"), L"\"Rocket.jpg\"");
  // Only a tail of the typed text needs to match; the text is wiped after 5 seconds.
  Text(L"xsat");
  EXPECT_EQ(Strip().name, L"Saturn.jpg");
  EXPECT_EQ(Strip().typed, L"sat");
  Tick(4000);
  EXPECT_EQ(Strip().typed, L"sat");
  Tick(1000);
  EXPECT_EQ(Strip().typed, L"");
  // + and - step through the strip as through any choice.
  Key(K_Plus);
  EXPECT_EQ(Strip().name, L"Skatepark.jpg");
  EXPECT_EQ(Eval(*h, L"ImageName"), L"\"Skatepark.jpg\"");
}

TEST_F(PlotSetupImage, TheChosenThumbnailGlidesToTheMiddleOnlyWhileItsPageShows) {
  Enter(*h, L"ImageDisplay:=2");
  OpenImagePage();
  Key(K_Down);
  Text(L"ro");
  TStripState s = Strip();
  ASSERT_NE(s.glideTimer, 0);
  // Fifteen ticks of 50 ms put Rocket.jpg in the middle.
  for (int i = 0; i < 15; ++i) Tick(50);
  s = Strip();
  EXPECT_EQ(s.glideTimer, 0);
  long w = 0;
  h->RunOnCalc([&](CCalc &) {
    CLightbox *strip = CLightbox::Find(Cdialog::GetFocusedDialog());
    w = strip->ThumbnailWidthFor(strip->selected, nullptr);
  });
  EXPECT_EQ(s.position, (s.width - w) / 2);
  // Another picture, then the page turns at once: the glide stops where it was.
  Text(L"t");
  ASSERT_NE(Strip().glideTimer, 0);
  const long before = Strip().position;
  Key(KA_Up);
  for (int i = 0; i < 15; ++i) Tick(50);
  bool stopped = false;
  long after = 0;
  h->RunOnCalc([&](CCalc &) {
    if (CLightbox *strip = CLightbox::Find(Cdialog::GetFocusedDialog())) {
      stopped = strip->glideTimer == 0;
      after = strip->position;
    }
  });
  EXPECT_TRUE(stopped);
  EXPECT_EQ(after, before) << "not one step after the page turned";
}

TEST_F(PlotSetupImage, DraggingPastTheEndsKeepsTheEndThumbnailsInView) {
  Enter(*h, L"ImageDisplay:=2");
  OpenImagePage();
  // Drag steps as the touch handling gives them to the strip's field.
  auto drag = [&](long dx) {
    h->RunOnCalc([&](CCalc &) {
      Cdialog *d = Cdialog::GetFocusedDialog();
      CLightbox *strip = CLightbox::Find(d);
      for (int i = 0; i < 100; ++i) {
        TMouseEvent e{msgDrag, dx, 0, 0, 0, 0, nullptr};
        strip->ForwardedMouseEvent(&e, d->def->chooses[0].x);
      }
    });
  };
  drag(-40);
  TStripState s = Strip();
  EXPECT_EQ(s.lastX, -4) << "the last cell starts no further left";
  drag(40);
  s = Strip();
  EXPECT_EQ(s.firstX, s.width - s.firstWidth - 6) << "the first cell starts no further right";
  EXPECT_EQ(Eval(*h, L"ImageName"), L"\"\"") << "dragging chooses nothing";
}

TEST_F(PlotSetupImage, ANameNotInTheListIsTheFirstItemAndStaysStored) {
  Enter(*h, L"ImageName:=\"Gone.png\"");
  Enter(*h, L"ImageDisplay:=1");
  Enter(*h, L"ImageOpacity:=40");
  OpenImagePage();
  Key(K_Down);
  TStripState s = Strip();
  ASSERT_TRUE(s.found);
  EXPECT_TRUE(s.unlisted);
  EXPECT_EQ(s.value, 0);
  EXPECT_EQ(s.selected, -1);
  EXPECT_EQ(s.count, 17) << "the sixteen built-in pictures after it";
  EXPECT_EQ(h->KeyTargetText(), L"Gone.png");
  std::wstring cue = String(7323);
  cue.replace(cue.find(L'\u25C7'), 1, L"Gone.png");
  EXPECT_EQ(s.cue, cue);
  // Away and back: the name is stored again; an app file has no default opacity.
  Key(K_Plus);
  EXPECT_EQ(Eval(*h, L"ImageName"), L"\"Bridge.jpg\"");
  EXPECT_EQ(Eval(*h, L"ImageOpacity"), L"100");
  Key(K_Minus);
  EXPECT_EQ(Eval(*h, L"ImageName"), L"\"Gone.png\"");
  EXPECT_EQ(Eval(*h, L"ImageOpacity"), L"100") << "no default opacity: left as it was";
}

TEST_F(PlotSetupImage, ANameTooLongForTheRecordIsGreyedAndRefusedNotCut) {
  // A picture of another app's folder, named by a path longer than the record's 31 characters.
  const std::wstring other = WriteAppFile(1, L"a_picture_of_some_length.png", PngHeader(40, 20));
  ASSERT_FALSE(other.empty());
  const std::wstring path = other + L".zqappdir/a_picture_of_some_length.png";
  ASSERT_GT(path.size(), 31u);
  Enter(*h, L"ImageName:=\"Rocket.jpg\"");
  Enter(*h, L"ImageDisplay:=2");
  OpenImagePage();
  Key(K_Down);
  bool storable = true;
  long value = -1;
  h->RunOnCalc([&](CCalc &) {
    CLightbox *strip = CLightbox::Find(Cdialog::GetFocusedDialog());
    strip->StartWith(CurrentApp(), path.c_str());
    storable = strip->Storable(strip->selected);
    value = strip->Value();
  });
  EXPECT_FALSE(storable);
  EXPECT_EQ(value, 0) << "listed first";
  // Choosing it beeps and leaves the record as it was.
  h->RunOnCalc([&](CCalc &) { Cdialog::GetFocusedDialog()->ChangeChooseFieldValue(0, value); });
  h->WaitIdle();
  EXPECT_EQ(beeps, 1);
  EXPECT_EQ(Eval(*h, L"ImageName"), L"\"Rocket.jpg\"");
  EXPECT_EQ(Strip().name, L"Rocket.jpg") << "the strip shows what the record holds";
}

TEST_F(PlotSetupImage, AnAppFileWhosePathIsLongerThanTheRecordIsListedAndStoredByItsName) {
  const wchar_t *file = L"a_picture_of_the_app.png";
  const std::wstring app = WriteAppFile(-1, file, PngHeader(40, 20));
  ASSERT_FALSE(app.empty());
  ASSERT_GT((app + L".zqappdir/" + file).size(), 31u);
  Enter(*h, L"ImageDisplay:=2");
  OpenImagePage();
  Key(K_Down);
  Text(L"a_pic");
  EXPECT_EQ(h->KeyTargetText(), file);
  EXPECT_EQ(Eval(*h, L"ImageName"), std::wstring(L"\"") + file + L"\"");
  EXPECT_EQ(beeps, 0);
}

TEST_F(PlotSetupImage, FittingARangeBoundToThePicture) {
  Enter(*h, L"ImageName:=\"Rocket.jpg\"");
  OpenImagePage();
  Key(K_Plus, 4);
  EXPECT_EQ(h->KeyTargetText(), String(7320));
  // The range fields: x min, x max, y min, y max from the plot window.
  Key(K_Down, 2);
  EXPECT_EQ(h->KeyTargetText(), L"\u221215.9");
  Key(K_Right);
  EXPECT_EQ(h->KeyTargetText(), L"15.9");
  TapSoftKey(2);
  // x max = x min + (y max - y min) x 320 / 220 = -15.9 + 21.8 x 320 / 220.
  EXPECT_EQ(h->KeyTargetText(), L"15.8090909091");
  // An empty y range: the message of the y range, x max left as it was.
  Key(K_Down);
  Text(L"-20");
  Key(K_Enter);
  // Back to x max by a tap on it.
  h->Touch(200, 160, 0);
  h->Release(0);
  h->WaitIdle();
  EXPECT_EQ(h->KeyTargetText(), L"15.8090909091");
  TapSoftKey(2);
  EXPECT_NE(h->KeyTargetText().find(String(7297)), std::wstring::npos) << h->KeyTargetText();
  Key(K_Enter);
  EXPECT_EQ(h->KeyTargetText(), L"15.8090909091");
}

TEST_F(PlotSetupImage, AnOpacityOutsideZeroToAHundredIsRefused) {
  Enter(*h, L"ImageDisplay:=2");
  OpenImagePage();
  Key(K_Right);
  EXPECT_EQ(h->KeyTargetText(), L"100");
  Text(L"101");
  Key(K_Enter);
  EXPECT_NE(h->KeyTargetText().find(String(7295)), std::wstring::npos) << h->KeyTargetText();
  Key(K_Enter);
  Key(K_Bksp, 3);
  Text(L"33.6");
  Key(K_Enter);
  EXPECT_EQ(Eval(*h, L"ImageOpacity"), L"33.6");
  EXPECT_EQ(h->KeyTargetText(), L"34") << "shown rounded to a whole percent";
}

TEST_F(PlotSetupImage, ThePlacementChoosesTheFieldsShown) {
  Enter(*h, L"ImageName:=\"Rocket.jpg\"");
  OpenImagePage();
  for (int type = 0; type < 5; ++type) {
    h->RunOnCalc([&](CCalc &) {
      Cdialog *d = Cdialog::GetFocusedDialog();
      const bool strip = d->Visible(kFieldChoose, 0), opacity = d->Visible(kFieldEdit, 0),
                 range = d->Visible(kFieldEdit, 1) && d->Visible(kFieldEdit, 4);
      EXPECT_EQ(strip, type != 0) << type;
      EXPECT_EQ(opacity, type != 0) << type;
      EXPECT_EQ(range, type == 4) << type;
    });
    EXPECT_EQ(Eval(*h, L"ImageDisplay"), std::to_wstring(type));
    Key(K_Plus);
  }
  // A user reset of the page puts the default placement back.
  Key(KS_Esc);
  EXPECT_EQ(Eval(*h, L"ImageDisplay"), L"0");
  EXPECT_EQ(h->KeyTargetText(), String(7312));
}

TEST_F(PlotSetupImage, APageWithoutPlacementByRangeOffersFourRows) {
  OpenImagePage();
  long withRange = 0, without = 0, rowOfRange = -1, rowOfFitted = -1;
  h->RunOnCalc([&](CCalc &) {
    using namespace BasePlotSetup::ImagePage;
    Cdialog *d = Cdialog::GetFocusedDialog();
    withRange = CSchemeParams(d).NumItems();
    // The newest copy of the page's parameters counts.
    d->Stash(kParamsStash, new CGenericHandlerParams{false, 34}, Cwindow::TStashed::Delete<CGenericHandlerParams>);
    const CSchemeParams schemes(d);
    without = schemes.NumItems();
    rowOfRange = schemes.ChooserIndexFor(ImageChoose::ImageByRange);
    rowOfFitted = schemes.ChooserIndexFor(ImageChoose::ImageFitted);
  });
  EXPECT_EQ(withRange, 5);
  EXPECT_EQ(without, 4);
  EXPECT_EQ(rowOfRange, 0) << "a stored placement by range selects the first row";
  EXPECT_EQ(rowOfFitted, 3);
  // The chooser offers the four rows: + from the last one wraps to the first.
  Key(K_Minus);
  EXPECT_EQ(h->KeyTargetText(), String(7318));
  Key(K_Plus);
  EXPECT_EQ(h->KeyTargetText(), String(7312));
}

TEST_F(PlotSetupImage, ImportingAPictureOfAnotherApp) {
  ASSERT_FALSE(WriteAppFile(1, L"moon.png", PngHeader(64, 32)).empty());
  // The apps by the names the user sees.
  std::wstring other, current;
  h->RunOnCalc([&](CCalc &) {
    other = AppAt(1)->GetDisplayName(0);
    current = CurrentApp()->GetDisplayName(0);
  });
  ASSERT_NE(other, current);
  Enter(*h, L"ImageDisplay:=2");
  OpenImagePage();
  TapSoftKey(5);
  std::vector<std::wstring> offered;
  h->RunOnCalc([&](CCalc &) {
    Cdialog *d = Cdialog::GetFocusedDialog();
    auto *apps = d ? static_cast<ImageImport::CAppsWithImages *>(d->FindStashed(ImageImport::kAppsStash)) : nullptr;
    if (apps) offered = apps->names;
  });
  ASSERT_FALSE(offered.empty());
  for (const std::wstring &name : offered) EXPECT_NE(name, current) << "never the current app";
  // Step to the app with the picture, then down to its strip.
  long row = -1;
  for (size_t i = 0; i < offered.size(); ++i)
    if (offered[i] == other) row = long(i);
  ASSERT_GE(row, 0);
  Key(K_Plus, int(row));
  EXPECT_EQ(h->KeyTargetText(), other);
  Key(K_Down);
  TStripState s = Strip();
  EXPECT_EQ(s.count, 2) << "no picture chosen yet, then the other app's pictures without the built-in ones";
  EXPECT_TRUE(s.unlisted);
  Key(K_Plus);
  EXPECT_EQ(Strip().name, L"moon.png");
  // OK: the soft keys stay above the import dialog.
  TapSoftKey(6);
  EXPECT_EQ(Eval(*h, L"ImageName"), L"\"moon.png\"");
  bool copied = false;
  h->RunOnCalc([&](CCalc &) {
    TAppPath path;
    copied = AppFilePath(path, CurrentApp()->name, L"moon.png") && GetFileSize(path.c_str()) == 40;
  });
  EXPECT_TRUE(copied);
  s = Strip();
  EXPECT_EQ(s.name, L"moon.png") << "the page's strip shows the copy";
  EXPECT_FALSE(s.unlisted);
  // The source emptied after it was listed: nothing is copied, the copy stays, the error shows.
  TapSoftKey(5);
  Key(K_Plus, int(row));
  Key(K_Down);
  Key(K_Plus);
  ASSERT_EQ(Strip().name, L"moon.png");
  ASSERT_FALSE(WriteAppFile(1, L"moon.png", QByteArray()).empty());
  TapSoftKey(6);
  EXPECT_NE(h->KeyTargetText().find(String(TStringID(ErrorMessageBaseId + ERInvalidInput))), std::wstring::npos)
      << h->KeyTargetText();
  h->RunOnCalc([&](CCalc &) {
    TAppPath path;
    copied = AppFilePath(path, CurrentApp()->name, L"moon.png") && GetFileSize(path.c_str()) == 40;
  });
  EXPECT_TRUE(copied);
}

// Every page of Plot Setup titles itself with the app's name in place of the title's mark, the
// picture page as much as the first two.
TEST_F(PlotSetupImage, EveryPageNamesTheApp) {
  const auto title = [&] {
    std::wstring text;
    h->RunOnCalc([&](CCalc &) {
      auto *d = dynamic_cast<Cdialog *>(Desktop->keyTarget);
      ASSERT_NE(d, nullptr);
      wchar_t buffer[41] = {};
      CStrScaff_NC out{40, buffer, buffer};
      const wchar_t *built = d->def->titleBuilder != nullptr ? d->def->titleBuilder(d, d->def->title, out)
                                                             : CResourceFile::StringFromID(d->def->title, 0);
      text = built != nullptr ? built : L"";
    });
    return text;
  };
  Key(KS_Plot);
  EXPECT_EQ(title(), L"Function Plot Setup");
  Key(KA_Down);
  EXPECT_EQ(title(), L"Function Plot Setup");
  Key(KA_Down);
  EXPECT_EQ(title(), L"Function Plot Setup");
}

}  // namespace

// The Function app's stored forms pinned: a struct file written from fixed settings has the same
// bytes, and it and an older tag-28 block load to the same data block, whatever the code that
// lays the block out.
#include <cstring>

#include "apps/function/function_app.h"
#include "decimal/constants.h"
#include "objects/language/eval_text.h"
#include "objects/persist/image.h"
#include "tests/apps/app_world.h"
#include "tests/support/printed.h"

namespace {

QByteArray Le32(std::initializer_list<uint32_t> words) {
  QByteArray b;
  for (uint32_t w : words) b.append(reinterpret_cast<const char *>(&w), 4);
  return b;
}

QByteArray Chunk(const QByteArray &bytes) { return Le32({uint32_t(bytes.size())}) + bytes; }

// FNV-1a over the bytes of the block that are stored: the formulas' pointers, the text cache's
// words, the numeric list's pointer and the image's preparation state are left out.
uint64_t StoredDigest(const TFunctionData &d) {
  TFunctionData copy;
  memcpy(static_cast<void *>(&copy), &d, sizeof copy);
  copy.symb.format = copy.symb.displayMask = 0;
  for (TFormulaGroup &g : copy.symb.group) memset(static_cast<void *>(&g.formula), 0, sizeof g.formula);
  copy.numb.table.data = nullptr;
  memset(copy.grdata.bim.state, 0, sizeof copy.grdata.bim.state);
  uint64_t h = 0xCBF29CE484222325u;
  const auto *p = reinterpret_cast<const unsigned char *>(&copy);
  for (size_t i = 0; i < sizeof copy; ++i) h = (h ^ p[i]) * 0x100000001B3u;
  return h;
}

class FunctionStoredForm : public AppWorld {
 protected:
  void SetUp() override {
    AppWorld::SetUp();
    FunctionAppInstall();
  }
  long Store(CApp *app, const wchar_t *name, TZQObj *value, std::vector<TZQObj *> args = {}) {
    value->IncRef();
    TZQObj *r = TAppRowCall(app, name).Set(value, args);
    const long code = CodeOf(r);
    TZQObj::Release(value);
    for (TZQObj *a : args) a->Delete();
    return code;
  }
  std::wstring Read(CApp *app, const wchar_t *name) {
    TZQObj *r = TAppRowCall(app, name).Get();
    std::wstring s = r->IsError() ? L"error" : PrintedText(r);
    r->Delete();
    return s;
  }
  // An app with formulas, a colour, checks, the window, results and the numeric settings.
  void Fill(CApp *app) {
    ASSERT_EQ(Store(app, L"F1", Str(L"X^2-4")), -1);
    ASSERT_EQ(Store(app, L"F0", Str(L"SIN(X)")), -1);
    ASSERT_EQ(
        Store(app, L"F2", TZQObj::NewReal(0x123456), {TZQObj::NewFuncVar(FindBuildInAll(L"COLOR"), nullptr, nullptr)}),
        -1);
    ASSERT_EQ(Store(app, L"NumIndep", EvalText(L"{1,2.5}")), -1);
    // The reals set in place: a real an evaluation made carries its object header's bytes.
    TFunctionData *d = FunctionDataOf(app);
    d->grdata.r.xX.lower = ZQLit("-5");
    d->grdata.r.yY.upper = ZQLit("7.25");
    d->grdata.tick[1] = ZQLit("0.5");
    d->grdata.zoom[1] = ZQ_3;
    d->grdata.flags |= GraphLabels | 2u << GraphCursorShift;
    d->grdata.bim.opacity = ZQLit("40");
    d->plot.root = ZQLit("7");
    d->plot.slope = ZQLit("-0.25");
    d->plot.isect = ZQLit("1E-20");
    d->numb.grating.start = ZQ_2;
    d->numb.grating.step = ZQLit("0.5");
    d->numb.grating.zoom = ZQLit("4");
    d->numb.table.type = 1;
    app->state |= AppStateSave;
    FunctionDataOf(app)->symb.group[0].flags |= FormulaChecked;
    FunctionDataOf(app)->symb.group[9].flags |= FormulaChecked;
  }
};

// The digests of the blocks and of the file as the Function app's code made and read them before
// its data moved onto the graphing kit. A new app's block made from the defaults has its defaults
// reaped as a loaded one has, so the block the settings make is the block the file loads to, and
// the file holds the flag each group gets once its defaults are reaped. An older raw block is
// finished as a struct-read one is, so its groups carry that flag too: that flag is all that
// differs from the digest the older code read it to (14301379428039439497).
constexpr uint64_t kLoadedDigest = 11033896357913464556u;
constexpr uint64_t kMadeDigest = kLoadedDigest;
constexpr uint64_t kRawDigest = 6276959804458179641u;
constexpr uint64_t kStructFileDigest = 16391659151112369153u;  // images mark every object heap-owned

TEST_F(FunctionStoredForm, AStructFileKeepsItsBytesAndLoadsToTheSameBlock) {
  uint64_t made = 0;
  {
    CApp app(0L, L"Pin");
    Fill(&app);
    made = StoredDigest(*FunctionDataOf(&app));
    ASSERT_TRUE(app.Save());
  }
  const QByteArray file = AppWorld::Read(L"Pin", L"Pin.zqapp");
  ASSERT_FALSE(file.isEmpty());
  uint64_t fileDigest = 0xCBF29CE484222325u;
  for (char c : file) fileDigest = (fileDigest ^ uint8_t(c)) * 0x100000001B3u;
  EXPECT_EQ(fileDigest, kStructFileDigest) << "the struct file's bytes";
  EXPECT_EQ(made, kMadeDigest) << "the block the settings make";
  CApp again(L"Pin", -1);
  TFunctionData *d = FunctionDataOf(&again);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(StoredDigest(*d), kLoadedDigest) << "the block the file loads to";
  EXPECT_EQ(Read(&again, L"F1"), L"X^2-4");
  EXPECT_EQ(Read(&again, L"F0"), L"SIN(X)");
  EXPECT_EQ(Read(&again, L"NumIndep"), L"{1,2.5}");
  EXPECT_EQ(d->symb.CheckedMask(), 0x201u);
  for (long g = 0; g < 10; ++g) EXPECT_EQ(d->symb.group[g].flags & FormulaReaped, FormulaReaped) << g;
}

TEST_F(FunctionStoredForm, AnOlderRawBlockLoadsToTheSameBlock) {
  QByteArray record(440, 0);
  auto put = [&](int at, uint32_t w) { memcpy(record.data() + at, &w, 4); };
  for (int i = 0; i < 8; ++i) {
    const zqreal v = i % 2 == 0 ? ZQLit("-4.5") : ZQLit("6");
    memcpy(record.data() + 16 * i, &v, 16);
  }
  put(128, 0x1CB);
  put(132, 0x3F0);
  for (int n = 0; n < 10; ++n) put(140 + 4 * n, uint32_t(0x030201 * (n + 2)));
  for (int i = 0; i < 10; ++i) {
    const zqreal v = i == 6 ? ZQLit("0.25") : i == 7 ? ZQLit("3") : ZQLit("1.5");
    memcpy(record.data() + 264 + 16 * i, &v, 16);
  }
  put(424, 1);
  Write(L"Raw", L"Raw.zqapp",
        Le32({0, 28, 0, 0, 4, 0}) + Chunk(record) + Chunk(QByteArray()) + Chunk(QByteArray()) + Chunk(QByteArray()));
  CApp app(L"Raw", -1);
  TFunctionData *d = FunctionDataOf(&app);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(StoredDigest(*d), kRawDigest);
  EXPECT_EQ(d->symb.CheckedMask(), 0x3F0u);
  EXPECT_EQ(d->symb.group[3].brush.AsRGB(), 0x050A0Fu);
  EXPECT_EQ(Read(&app, L"NumStep"), L"0.25");
  EXPECT_EQ(Read(&app, L"Xmax"), L"6");
}

}  // namespace

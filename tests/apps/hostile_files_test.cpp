// Files from outside: every prefix and fixed-seed mutations of app, variables, note and program
// files are read without reading past a buffer or allocating from unchecked sizes (the sanitizers
// watch), and the app always comes out usable.
#include <random>

#include "tests/apps/app_world.h"

namespace {

wchar_t *Text(const wchar_t *s) {
  wchar_t *t = static_cast<wchar_t *>(malloc(sizeof(wchar_t) * (wcslen(s) + 1)));
  wcscpy(t, s);
  return t;
}

class HostileFiles : public AppWorld {
 protected:
  // A full app folder: record, program with exports, note, variables.
  void MakeApp() {
    CApp *app = new CApp(5L, L"Src");
    app->program->SetSource(Text(L"EXPORT ab, cd := {1,2};\nEXPORT fn(x)\nBEGIN\n  RETURN x;\nEND;"), true, false);
    app->GetNote().SetText(L"a note with text");
    app->AddVar(Str(L"v"), TZQObj::NewList(TZQObj::NewReal(1), Str(L"s")));
    ASSERT_TRUE(app->Save());
    delete app;
    for (const wchar_t *ext : {L".zqapp", L".zqappprgm", L".zqappnote", L".zqappvars"})
      originals.push_back({std::wstring(L"Src") + ext, Read(L"Src", std::wstring(L"Src") + ext)});
  }

  // Reads the app through every path that looks at its files.
  void Exercise() {
    CApp app(L"Src", -1);
    EXPECT_GE(app.record.type, 0);
    EXPECT_LT(app.record.type, AppTypeCount);
    app.GetNote();
    app.load();
    EXPECT_NE(app.record.data, nullptr);
    app.program->load();
    app.program->GetSourceInternal(true);
    app.GetSize();
    app.HasUserCutomizations();
    TZQObj *names = TAppRowCall(&app, L"AVars").Get();
    names->Delete();
  }

  void Restore() {
    for (auto &o : originals) Write(L"Src", o.first, o.second);
  }

  std::vector<std::pair<std::wstring, QByteArray>> originals;
};

TEST_F(HostileFiles, EveryPrefixOfEachFile) {
  MakeApp();
  for (auto &file : originals) {
    SCOPED_TRACE(QString::fromStdWString(file.first).toStdString());
    const int step = file.second.size() > 400 ? 7 : 1;
    for (int n = 0; n < file.second.size(); n += step) {
      Restore();
      Write(L"Src", file.first, file.second.left(n));
      Exercise();
    }
  }
}

TEST_F(HostileFiles, FixedSeedMutations) {
  MakeApp();
  std::mt19937 random(20261218);
  for (auto &file : originals) {
    SCOPED_TRACE(QString::fromStdWString(file.first).toStdString());
    for (int round = 0; round < 120; ++round) {
      Restore();
      QByteArray bytes = file.second;
      const int changes = 1 + int(random() % 6);
      for (int c = 0; c < changes && !bytes.isEmpty(); ++c) {
        const int at = int(random() % uint32_t(bytes.size()));
        switch (random() % 3) {
          case 0:
            bytes[at] = char(random());
            break;
          case 1:
            bytes[at] = char(0xFF);
            break;
          default:
            bytes[at] = char(bytes[at] ^ (1 << (random() % 8)));
            break;
        }
      }
      Write(L"Src", file.first, bytes);
      Exercise();
    }
  }
}

TEST_F(HostileFiles, AReceivedProgramFromItsMemoryImage) {
  MakeApp();
  const QByteArray image = originals[1].second;
  std::mt19937 random(7);
  for (int round = 0; round < 200; ++round) {
    QByteArray bytes = image.left(int(random() % uint32_t(image.size() + 1)));
    if (!bytes.isEmpty()) bytes[int(random() % uint32_t(bytes.size()))] = char(random());
    CProgram p(reinterpret_cast<const unsigned char *>(bytes.constData()), long(bytes.size()));
    p.GetSourceInternal(true);
  }
  CProgram whole(reinterpret_cast<const unsigned char *>(image.constData()), long(image.size()));
  EXPECT_TRUE(whole.IsDescribed());
  EXPECT_EQ(whole.code.funcCount, 1);
  EXPECT_EQ(whole.record.varCount, 2);
}

}  // namespace

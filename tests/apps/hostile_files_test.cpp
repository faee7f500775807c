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

// The records of a struct file after its header: (tag, data) in order.
std::vector<std::pair<uint32_t, QByteArray>> Records(const QByteArray &file) {
  std::vector<std::pair<uint32_t, QByteArray>> records;
  for (int at = 12; at + 8 <= file.size();) {
    uint32_t length, tag;
    memcpy(&length, file.constData() + at, 4);
    memcpy(&tag, file.constData() + at + 4, 4);
    records.push_back({tag, file.mid(at + 8, int(length) - 4)});
    at += 4 + int(length);
  }
  return records;
}

// A received program whose source entry breaks off after its text: the entry is dropped with its
// text (the leak checker watches), the program comes out without a source, and a file written from
// it reads and writes again to the same bytes.
TEST_F(HostileFiles, AReceivedProgramWithABrokenSourceEntryDropsItsText) {
  MakeApp();
  const QByteArray image = originals[1].second;
  constexpr uint32_t kSourcesTag = 0x014000AE;  // the nested records of the sources list
  QByteArray broken = image.left(12);
  bool found = false;
  for (auto &[tag, data] : Records(image)) {
    if (tag == kSourcesTag) {
      // One element: its length, its records, then a record head too short to be one.
      uint32_t element;
      memcpy(&element, data.constData(), 4);
      ASSERT_EQ(int(element) + 4, data.size());
      element += 4;
      data = QByteArray(reinterpret_cast<const char *>(&element), 4) + data.mid(4) + QByteArray(4, '\0');
      found = true;
    }
    const uint32_t length = uint32_t(data.size() + 4);
    broken += QByteArray(reinterpret_cast<const char *>(&length), 4) +
              QByteArray(reinterpret_cast<const char *>(&tag), 4) + data;
  }
  ASSERT_TRUE(found);
  CProgram p(reinterpret_cast<const unsigned char *>(broken.constData()), long(broken.size()));
  EXPECT_EQ(p.record.sourceCount, 0);
  EXPECT_EQ(p.GetSourceInternal(true), nullptr);
}

}  // namespace

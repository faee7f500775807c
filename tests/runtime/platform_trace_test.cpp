// Trace lines in the debug log.
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <string>

#include "runtime/platform_trace.h"

namespace {

QStringList captured;
void Capture(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type == QtDebugMsg) captured << text;
}

class Trace : public ::testing::Test {
 protected:
  void SetUp() override {
    captured.clear();
    previous = qInstallMessageHandler(Capture);
    SetTraceEnabled(true);
  }
  void TearDown() override {
    SetTraceEnabled(false);
    qInstallMessageHandler(previous);
  }
  QtMessageHandler previous = nullptr;
};

TEST_F(Trace, WideAndNarrowFormatsWriteOneLineEach) {
  mytrace(L"%d files in %s", 12, L"Apps");
  mytrace("x=%d \xE9\n", -3);  // each byte of a narrow format is one character
  mytrace(static_cast<const wchar_t*>(nullptr));
  ASSERT_EQ(captured.size(), 2);
  EXPECT_EQ(captured[0], QStringLiteral("12 files in Apps"));
  EXPECT_EQ(captured[1], QStringLiteral("x=-3 \u00e9")) << "the line end is the line's own";
}

TEST(TraceSwitch, OffByDefaultSoNothingIsWritten) {
  captured.clear();
  const QtMessageHandler previous = qInstallMessageHandler(Capture);
  EXPECT_FALSE(TraceEnabled());
  mytrace(L"%d files", 3);
  mytrace("App type %d\n", 4);
  qInstallMessageHandler(previous);
  EXPECT_TRUE(captured.isEmpty());
}

TEST_F(Trace, LongTextsAreCutToTheLine) {
  std::wstring text(3000, L'a');
  mytrace(L"%s!", text.c_str());
  ASSERT_EQ(captured.size(), 1);
  EXPECT_EQ(captured[0], QString(int(kTraceSize - 1), QLatin1Char('a')));
}

}  // namespace

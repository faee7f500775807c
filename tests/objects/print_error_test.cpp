// Error objects print their message from the language resource files, then their message lines
// with the parameters filled in.
#include <gtest/gtest.h>

#include <QDir>
#include <cstdlib>
#include <string>

#include "objects/persist/image.h"
#include "objects/print/print_internal.h"
#include "runtime/platform_language.h"
#include "runtime/resfile.h"
#include "tests/objects/print_test_util.h"
#include "tests/support/build_paths.h"

namespace {

constexpr TStringID ErrorMessage = 0x3400;
// Strings that the program answers without any resource file (app names).
constexpr TStringID FunctionText = 1026;   // "Function", in French "Fonction"
constexpr TStringID InferenceText = 3651;  // "Inference"
constexpr long French = 3;

// The message of an error code as the resource files give it, "" when no file has it. The
// generated files are on the search path, but a file that an earlier test of the same process
// looked for in vain is not looked for again, so the expectation follows the lookup.
std::wstring Message(Errors code) {
  const wchar_t *text = CResourceFile::StringFromID(ErrorMessage + code, 0);
  return text != nullptr ? text : L"";
}

class PrintError : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = QDir::searchPaths(QStringLiteral("resource"));
    savedLanguage = GetCurrentLanguage();
    QDir::setSearchPaths(QStringLiteral("resource"), {QString::fromUtf8(buildpaths::kResourceBuildDir)});
    SetCurrentLanguage(1);
  }
  void TearDown() override {
    QDir::setSearchPaths(QStringLiteral("resource"), saved);
    SetCurrentLanguage(savedLanguage);
  }
  QStringList saved;
  TLanguageId savedLanguage = 1;
};

TEST_F(PrintError, CodesPrintTheirMessage) {
  if (CResourceFile::StringFromID(ErrorMessage + ERDivZ, 1) != nullptr) {
    EXPECT_EQ(Message(ERDivZ), L"Division by zero");
    EXPECT_EQ(Message(ERSyntax), L"Syntax Error");
  }
  EXPECT_EQ(printtest::Print(TZQObj::NewError(ERDivZ)), Message(ERDivZ));
  EXPECT_EQ(printtest::Print(TZQObj::NewError(ERSyntax)), Message(ERSyntax));
  // Inside a list the message stands as an element.
  EXPECT_EQ(printtest::Print(TZQObj::NewList(TZQObj::NewReal(1), TZQObj::NewError(ERDivZ))),
            L"{1," + Message(ERDivZ) + L"}");
}

TEST_F(PrintError, MessageLinesFollowWithThePrefix) {
  // Code 4 with a line: the message, the prefix, the line.
  TZQObj *e = TZQObj::SError::add(TZQObj::NewError(ERDivZ), FunctionText);
  wchar_t *text = ErrorToString(e, L"|");
  EXPECT_EQ(printtest::Take(text), Message(ERDivZ) + L"|Function");
  // Code 0 with lines: no message, only the lines; the top byte of an id picks the language.
  TZQObj *lines = TZQObj::NewError(FunctionText);
  lines = TZQObj::SError::add(lines, InferenceText);
  lines = TZQObj::SError::add(lines, FunctionText | TStringID(French) << 24);
  EXPECT_EQ(printtest::Take(ErrorToString(lines, L"/")), L"/Function/Inference/Fonction");
  // The discard bit hides the lines: the message of code 0 alone, or nothing.
  lines->length |= 0x80u << 24;
  wchar_t *discarded = ErrorToString(lines, L"/");
  EXPECT_EQ(discarded == nullptr, Message(ERNone).empty());
  EXPECT_EQ(printtest::Take(discarded), Message(ERNone).empty() ? L"<null>" : Message(ERNone));
  lines->Delete();
  e->Delete();
  EXPECT_EQ(ErrorToString(nullptr, L""), nullptr);
}

// The values of the last record of an error built with the given parameters.
struct Line {
  explicit Line(std::initializer_list<CAddobject> values) {
    error = TZQObj::NewError(FunctionText);
    for (const CAddobject &v : values) error = TZQObj::SError::add(error, v);
    const unsigned char *r = error->Error()->Records();
    const long size = long(r[0] | r[1] << 8 | r[2] << 16 | r[3] << 24);
    begin = r + 8;
    end = r + size;
  }
  ~Line() { error->Delete(); }
  std::wstring Fill(const wchar_t *templ) const {
    TPrintStruct out;
    EXPECT_TRUE(PrintTemplate(templ, begin, end, &out));
    std::wstring s = out.begin != nullptr ? out.begin : L"";
    free(out.begin);
    return s;
  }
  TZQObj *error;
  const unsigned char *begin;
  const unsigned char *end;
};

TEST_F(PrintError, TemplatesTakeTheLinesParameters) {
  void *image = nullptr;
  long imageSize = 0;
  TZQObj *list = TZQObj::NewList(TZQObj::NewReal(1), TZQObj::NewString(L"x", 1));
  ASSERT_EQ(SaveToMem(list, &imageSize, &image), ERNone);
  list->Delete();
  const Line line({CAddobject::Int(-42), CAddobject::Value(InferenceText),
                   CAddobject::Image(static_cast<unsigned char *>(image), imageSize), CAddobject::Text(L"abc")});
  free(image);
  struct Case {
    const wchar_t *templ;
    const wchar_t *text;
  } cases[] = {
      {L"%1 done", L"-42 done"},
      {L"[%2]", L"[Inference]"},
      {L"%3", L"{1,\"x\"}"},
      {L"%4%1", L"abc-42"},
      {L"100%%", L"100%"},
      {L"%0", L"Bad Param"},
      {L"%5", L"Bad Param"},
      {L"%99", L"Bad Param"},
      {L"%01", L"-42"},
      {L"%x%", L"%x%"},
      {L"", L""},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(line.Fill(c.templ), c.text) << std::string(c.templ, c.templ + wcslen(c.templ));
  }
}

TEST_F(PrintError, ParametersThatCannotBeReadPrintBadParam) {
  // A truncated object image is not read.
  const unsigned char truncated[] = {0x06, 0x00};
  const Line line({CAddobject::Image(truncated, 2), CAddobject::Int(7)});
  EXPECT_EQ(line.Fill(L"%1"), L"Bad Param");
  // The parameters after one that cannot be measured are missing.
  EXPECT_EQ(line.Fill(L"%2"), L"Bad Param");
  const Line ints({CAddobject::Int(7), CAddobject::Int(8)});
  EXPECT_EQ(ints.Fill(L"%2,%1"), L"8,7");
}

}  // namespace

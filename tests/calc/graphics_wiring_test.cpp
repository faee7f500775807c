// Picture strings made in memory reach G0-G9, the apps and the equation writer through the
// calculator's wiring of the drawing commands.
#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

#include "kit/core/app_core.h"
#include "builtins/graphics.h"
#include "calc/core/calc.h"
#include "eqw/hooks.h"
#include "eqw/nodes/bitmap.h"
#include "eqw/tree.h"
#include "objects/print/print.h"
#include "objects/core/buildins.h"
#include "objects/language/eval_text.h"
#include "tests/builtins/lang_test_util.h"
#include "tests/support/png_writer.h"
#include "ui/gfx/bitmap.h"

namespace {

using testpng::Png;

// The picture string of a file: the header "PNG" and a 0, then the bytes four to a character.
TZQObj *PictureString(std::vector<unsigned char> bytes) {
  // Rounds up to whole groups of four, padding with zeros: 69 bytes become 72, which makes 18
  // characters after the 4 of the header.
  bytes.resize((bytes.size() + 3) / 4 * 4);
  TZQObj *s = TZQObj::NewString(long(4 + bytes.size() / 4));
  wchar_t *t = s->String()->Text();
  t[0] = L'P', t[1] = L'N', t[2] = L'G', t[3] = 0;
  // Copies raw bytes, so four bytes fill one character only where wchar_t is four bytes wide.
  memcpy(t + 4, bytes.data(), bytes.size());
  return s;
}

// Stores through the variable's own table row, as a named variable. Getting the same object back
// counts as success; for another result its shown text is returned, such as an error's name.
std::wstring Store(const wchar_t *name, TZQObj *value) {
  const TZQVarFuncDef *row = FindBuildInAll(name);
  // No indices are passed: the list is a placeholder and its count is 0.
  const TZQObj *none[1] = {nullptr};
  TZQObj *r = row->store(row, value, none, 0);
  return r == value ? L"stored" : langtest::Shown(r);
}

TEST(PictureStrings, StoredIntoPicturesAndReadByAppsAndTrees) {
  CCalc calc;
  TZQObj *picture = PictureString(Png(7, 3));
  EXPECT_EQ(Store(L"G3", picture), L"stored");
  EXPECT_EQ(langtest::Run(L"{GROBW_P(G3),GROBH_P(G3)}"), L"{7,3}");

  // A reference to G3 rather than its contents, so getTheBitmap() has to find the stored picture
  // through the name.
  TZQObj *g3 = TZQObj::NewFuncVar(FindBuildInAll(L"G3"));
  TPictureView view{};
  ASSERT_TRUE(AppCore.getTheBitmap(g3, &view));
  EXPECT_EQ(view.width, 7);
  ASSERT_TRUE(AppCore.getTheBitmap(picture, &view)) << "a picture string is a picture too";
  EXPECT_EQ(view.height, 3);
  g3->Delete();

  Cbitmap *decoded = EqwHooks.objects.stringToPng(picture);
  ASSERT_NE(decoded, nullptr);
  EXPECT_EQ(decoded->width, 7);
  // The decoded bitmap belongs to the caller and is deleted here, unlike those graphicsBitmap()
  // returns.
  delete decoded;
  ASSERT_NE(EqwHooks.objects.graphicsBitmap(3), nullptr);
  EXPECT_EQ(EqwHooks.objects.graphicsBitmap(3)->height, 3);
  EXPECT_EQ(EqwHooks.objects.graphicsBitmap(4), nullptr) << "an unused picture is not shown";
  picture->Delete();
}

// The size of the first picture node of a tree made from the object; -1, -1 without one.
std::pair<long, long> FirstPictureOfTree(TZQObj *object) {
  CEqw5Tree::Attributes::Editor editor = CEqw5Tree::ExpressionEditorDefaultSettings;
  editor.expressionDisplay = CEqw5Tree::Display2D;
  CEqw5Tree tree(editor);
  // The extra reference keeps the object alive across Set(), whatever becomes of the one the
  // caller passed in.
  object->IncRef();
  tree.Set(object, CCalcPrintData(true), false);
  TZQObj::Release(object);
  // Only direct children of the root are looked at, and bitmap nodes without a picture are passed
  // over.
  for (CEqw5Node *n = tree.root != nullptr ? tree.root->firstChild : nullptr; n != nullptr; n = n->next)
    if (auto *node = dynamic_cast<CEqw5NodeBitmap *>(n); node != nullptr && node->picture != nullptr)
      return {node->picture->width, node->picture->height};
  return {-1, -1};
}

TEST(PictureStrings, TreesShowPictureStringsAndStoredPictures) {
  CCalc calc;
  TZQObj *picture = PictureString(Png(7, 3));
  // The picture is needed again for Store() after the tree has had it, hence a second reference,
  // released once G2 is stored.
  picture->IncRef();
  EXPECT_EQ(FirstPictureOfTree(picture), std::make_pair(7L, 3L)) << "a picture string";
  EXPECT_EQ(Store(L"G2", picture), L"stored");
  TZQObj::Release(picture);
  EXPECT_EQ(FirstPictureOfTree(TZQObj::NewFuncVar(FindBuildInAll(L"G2"))), std::make_pair(7L, 3L)) << "G2";
  EXPECT_EQ(FirstPictureOfTree(TZQObj::NewFuncVar(FindBuildInAll(L"G5"))), std::make_pair(-1L, -1L))
      << "an unused picture stays a name";
}

TEST(PictureStrings, DamagedPicturesAreRefused) {
  CCalc calc;
  std::vector<unsigned char> png = Png(4, 4);
  // Half the bytes are dropped, so the start of the PNG is intact but its data breaks off.
  png.resize(png.size() / 2);
  TZQObj *damaged = PictureString(png);
  EXPECT_EQ(Store(L"G3", damaged), L"ERInvalidObject");
  // The refused string was not taken over by G3, so the test still has to delete it.
  damaged->Delete();
  EXPECT_EQ(langtest::Run(L"GROBW_P(G3)"), L"0") << "G3 keeps what it held";
}

}  // namespace

// Picture strings and vertex packs as programs made elsewhere carry them. The first byte picks the
// reader: bit 1 clear, a picture string (bit 0: JPEG, else PNG) whose file is the rest of the
// bytes, four to a character, stored into G1 as the store operator does and rotated when it
// decodes; bit 1 set, a string of the rest of the bytes drawn as a vertex pack by TRIANGLE_P and
// LINE_P on a screen of its own.
#include <cstring>

#include "builtins/builtins_hooks.h"
#include "builtins/graphics.h"
#include "calc/core/screen_utils.h"
#include "fuzz/support/fuzz_support.h"
#include "objects/core/buildins.h"
#include "objects/core/object.h"
#include "ui/gfx/bitmap.h"

namespace {

Cbitmap *Screen() {
  static Cbitmap screen(nullptr, 0, 0, 320, 240);
  return &screen;
}

void DrawAsPack(const uint8_t *data, size_t size) {
  BuiltinsHooks.graphics.screen = Screen;
  TZQObj *s = TZQObj::NewString(long((size + 3) / 4));
  if (s->IsError()) return;
  memset(s->String()->Text(), 0, sizeof(wchar_t) * ((size + 3) / 4));
  if (size > 0) memcpy(s->String()->Text(), data, size);
  TZQObj *one = TZQObj::NewReal(1), *two = TZQObj::NewReal(2), *three = TZQObj::NewReal(3);
  TZQObj *triangle = TZQObj::NewList(one, two, three);
  TZQObj *line = TZQObj::NewList(one, three);
  TZQObj *triangles = TZQObj::NewList(triangle), *lines = TZQObj::NewList(line), *none = TZQObj::NewList();
  const struct {
    const wchar_t *name;
    const TZQObj *args[4];
    long n;
  } calls[] = {{L"TRIANGLE_P", {s, triangles, nullptr}, 2}, {L"LINE_P", {s, lines, none, nullptr}, 3}};
  for (const auto &call : calls) {
    const TZQVarFuncDef *row = FindBuildInAll(call.name);
    const TZQObj *args[4] = {call.args[0], call.args[1], call.args[2], call.args[3]};
    TZQObj *r = row->evaluate(row, args, call.n);
    if (r != s) r->Delete();
  }
  triangles->Delete();
  lines->Delete();
  none->Delete();
  s->Delete();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size == 0) return 0;
  if (data[0] & 2) {
    DrawAsPack(data + 1, size - 1);
    BuiltinsHooks.graphics = {};
    return 0;
  }
  BuiltinsHooks.graphics.decodePicture = PngJpgInRamToCbitmap;
  const size_t bytes = size - 1;
  TZQObj *s = TZQObj::NewString(long(4 + (bytes + 3) / 4));
  if (s->IsError()) return 0;
  wchar_t *t = s->String()->Text();
  const bool jpeg = (data[0] & 1) != 0;
  t[0] = jpeg ? L'J' : L'P', t[1] = jpeg ? L'P' : L'N', t[2] = L'G', t[3] = 0;
  memset(t + 4, 0, sizeof(wchar_t) * ((bytes + 3) / 4));
  if (bytes > 0) memcpy(t + 4, data + 1, bytes);
  const TZQVarFuncDef *g1 = FindBuildInAll(L"G1");
  const TZQObj *none[1] = {nullptr};
  TZQObj *r = g1->store(g1, s, none, 0);
  if (r != s) {
    if (!r->IsError()) fuzz::Fail("a refused picture gave no error");
    r->Delete();
  } else if (Cbitmap *picture = GraphicsBitmap(1); picture->width > 0 && picture->height > 0) {
    if (picture->pixels == nullptr) fuzz::Fail("a stored picture has no pixels");
    TZQObj *g1Call = TZQObj::NewFuncVar(g1);
    TZQObj *angle = TZQObj::NewReal(1000);
    const TZQObj *args[] = {g1Call, angle, nullptr};
    TZQObj *rotated = RotateGraphic(args, 2);
    rotated->Delete();
    angle->Delete();
    g1Call->Delete();
  }
  s->Delete();
  FreeGraphicsBitmaps();
  BuiltinsHooks.graphics = {};
  return 0;
}

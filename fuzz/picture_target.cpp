// Picture strings as programs made elsewhere carry them: the first byte picks the header (PNG or
// JPEG) and the rest are the file's bytes, four to a character. The string is stored into G1 as
// the store operator does; a picture that decodes is then rotated, measured and copied.
#include <cstring>

#include "builtins/graphics.h"
#include "calc/screen_utils.h"
#include "fuzz/support/fuzz_support.h"
#include "objects/core/buildins.h"
#include "objects/core/object.h"
#include "ui/gfx/bitmap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size == 0) return 0;
  GraphicsHost.decodePicture = PngJpgInRamToCbitmap;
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
  GraphicsHost = {};
  return 0;
}

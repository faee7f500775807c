// The pictures G0-G9: G0 is the screen, G1-G9 bitmaps made on first use; storing a picture string
// decodes it into one of them.
#include <cstring>
#include <cwchar>

#include "builtins/builtins_hooks.h"
#include "builtins/graphics_internal.h"

namespace {

// Gn is kept at index n - 1, and an entry is null until it is first used. The table owns these
// bitmaps; G0 belongs to the screen hook and is not in it.
Cbitmap *G0G9Bitmaps[9] = {};

// The picture headers: "PNG" or "JPG" and a 0 character.
bool HasPictureHeader(const TZQObj *s) {
  // The length is tested first because the fourth character is read below. It has to be the stored
  // length, since the header contains a 0 character.
  if (s == nullptr || s->Kind() != ZQObjString || s->length < 4) return false;
  const wchar_t *t = s->String()->Text();
  return t[3] == 0 && t[2] == L'G' && ((t[0] == L'P' && t[1] == L'N') || (t[0] == L'J' && t[1] == L'P'));
}

}  // namespace

Cbitmap *GraphicsBitmap(int n) {
  if (n == 0) return BuiltinsHooks.graphics.screen != nullptr ? BuiltinsHooks.graphics.screen() : nullptr;
  if (n < 1 || n > 9) return nullptr;
  // The new bitmap is empty, 0 by 0, so a caller gets an object it can resize.
  if (G0G9Bitmaps[n - 1] == nullptr) G0G9Bitmaps[n - 1] = new Cbitmap(nullptr, 0, 0, 0, 0);
  return G0G9Bitmaps[n - 1];
}

int GraphicNumber(const TZQObj *value) {
  return graphics::IsGraphicName(value) ? int(value->Function()->row->param) : -1;
}

// Unlike GraphicsBitmap this creates nothing, and it reports a picture without pixels as null.
Cbitmap *StoredGraphicsBitmap(int n) {
  if (n == 0) return GraphicsBitmap(0);
  if (n < 1 || n > 9) return nullptr;
  Cbitmap *b = G0G9Bitmaps[n - 1];
  return b != nullptr && b->width > 0 && b->height > 0 ? b : nullptr;
}

void FreeGraphicsBitmaps() {
  // The loop variable is a reference, so the null lands in the table and a later use makes a new
  // bitmap.
  for (Cbitmap *&b : G0G9Bitmaps) {
    delete b;
    b = nullptr;
  }
}

Cbitmap *StringToPng(const TZQObj *string) {
  if (!HasPictureHeader(string) || BuiltinsHooks.graphics.decodePicture == nullptr) return nullptr;
  // Four bytes of the file per character after the header, in memory order.
  const long bytes = long(string->length - 4) * long(sizeof(uint32_t));
  // The header takes four characters, so a string of length 104 holds 400 bytes of file data.
  const wchar_t *data = string->String()->Text() + 4;
  static_assert(sizeof(wchar_t) == sizeof(uint32_t), "a character carries four bytes of the file");
  return BuiltinsHooks.graphics.decodePicture(reinterpret_cast<const unsigned char *>(data), bytes);
}

TZQObj *SetGVar(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **, long) {
  if (value == nullptr || value->Kind() != ZQObjString) return TZQObj::NewError(ERInvalidInput);
  Cbitmap *picture = StringToPng(value);
  if (picture == nullptr) return TZQObj::NewError(ERInvalidObject);
  const long n = long(row->param);
  if (n == 0) {
    Cbitmap *screen = GraphicsBitmap(0);
    // The screen cannot be replaced by the decoded picture, so the pixels are copied onto it and
    // the picture is freed.
    if (screen != nullptr) {
      graphics::CDetached detached(screen);
      screen->Blit(0, 0, picture->width, picture->height, picture, 0, 0, picture->width, picture->height,
                   graphics::kNoColour, 1, 0);
    }
    delete picture;
    return value;
  }
  // The old bitmap goes only after decoding has succeeded, so a bad string leaves it unchanged.
  // Pointers to it obtained earlier become invalid, and the table now owns the new picture.
  delete G0G9Bitmaps[n - 1];
  G0G9Bitmaps[n - 1] = picture;
  return value;
}

// The font manager: FreeType, its cache manager and caches, and the face requester.
#include <cstdint>
#include <cstdlib>

#include "runtime/fontstream.h"
#include "ui/gfx/font.h"

namespace {

// File names of the TrueType faces 1, 2 and 3.
char const* const kFaceFiles[3] = {"KeldaSansFull.ttf", "KeldaSansBold.ttf", "KeldaSansMono.ttf"};

// The italic shear, 16.16 fixed point: x' = x + 0.22 y.
constexpr FT_Fixed kShear = 14417;

constexpr FT_UInt kMaxFaces = 4;
constexpr FT_UInt kMaxSizes = 24;
constexpr FT_ULong kMaxBytes = 131072;

void ShutDownAtExit() { fontManger().ReleaseFontManager(); }

TManagedFont* BuildFontManager() {
  static TManagedFont manager{};
  manager.CreateFontManager();
  std::atexit(ShutDownAtExit);
  return &manager;
}

// Builds the manager at static initialisation; a static initialiser elsewhere that draws text
// first builds it through fontManger.
[[maybe_unused]] TManagedFont& builtAtStart = fontManger();

}  // namespace

TManagedFont& fontManger() {
  static TManagedFont* const manager = BuildFontManager();
  return *manager;
}

void TManagedFont::CreateFontManager() {
  library = nullptr;
  if (FT_Init_FreeType(&library)) return;
  if (FTC_Manager_New(library, kMaxFaces, kMaxSizes, kMaxBytes, FtcFaceRequester, nullptr, &manager)) return;
  if (FTC_CMapCache_New(manager, &cmapCache)) return;
  FTC_SBitCache_New(manager, &sbitCache);
}

void TManagedFont::ReleaseFontManager() {
  if (manager) FTC_Manager_Done(manager);
  if (library) FT_Done_FreeType(library);
  manager = nullptr;
  library = nullptr;
  sbitCache = nullptr;
  cmapCache = nullptr;
  lastGlyph = nullptr;
  for (FT_Face& face : faces) face = nullptr;
}

FT_Error FontResourceGetter(FT_Library library, char const* name, FT_Long index, FT_Face* face) {
  unsigned long size = 0;
  std::FILE* file = FontFilePointer(name, size);
  if (!file) return FT_Err_Cannot_Open_Resource;
  FT_Stream stream = static_cast<FT_Stream>(std::calloc(1, sizeof(FT_StreamRec)));
  if (!stream) {
    std::fclose(file);
    return FT_Err_Out_Of_Memory;
  }
  stream->descriptor.pointer = file;
  stream->pathname.pointer = stream;  // the close callback frees the record through this field
  stream->size = size;
  stream->pos = 0;
  stream->base = nullptr;
  stream->read = FontReadFunc;
  stream->close = FontCloseFunc;
  FT_Open_Args args = {};
  args.flags = FT_OPEN_STREAM;
  args.stream = stream;
  return FT_Open_Face(library, &args, index, face);
}

FT_Error FtcFaceRequester(FTC_FaceID faceId, FT_Library library, FT_Pointer, FT_Face* face) {
  auto id = reinterpret_cast<std::uintptr_t>(faceId);
  FT_Error error;
  if (id >= 1 && id <= 3)
    error = FontResourceGetter(library, kFaceFiles[id - 1], 0, face);
  else if (id == 4)
    error = FT_New_Memory_Face(library, miniFontBDF, sizeofminiFontBDF(), 0, face);
  else
    error = FT_Err_Invalid_Argument;
  if (error) return error;
  FT_Matrix shear = {0x10000, kShear, 0, 0x10000};
  FT_Vector delta = {0, 0};
  FT_Set_Transform(*face, &shear, &delta);
  return 0;
}

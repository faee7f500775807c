// The pictures a program carries: the picture items of the running programs, looked up by name
// and drawn on or copied through views of their pixels.
#include <cstdint>

#include "builtins/graphics_internal.h"
#include "objects/eval/eval.h"
#include "objects/eval/names_host.h"
#include "objects/language/progfile.h"
#include "runtime/wstring_compare.h"

static_assert(sizeof(unsigned) == sizeof(uint32_t), "a view reads the item's 32-bit pixels as they are");

bool GetBitmapFromStringInProgram(const TZQObj *item, TBitmap &view) {
  const TIconImage *image = IconImageOf(item);
  if (image == nullptr) return false;
  view.width = long(image->width);
  view.height = long(image->height);
  // The item is a heap object of the program's compiled block: commands may draw into its pixels.
  view.pixels = const_cast<unsigned *>(reinterpret_cast<const unsigned *>(image->Pixels()));
  view.formatFlags = 0;
  return true;
}

namespace graphics {

namespace {

// The picture item of that name among the items of a program's top-level block, or null.
const TZQObj *ProgramPicture(CProgram *program, const wchar_t *name) {
  if (NameHost == nullptr || NameHost->programCode == nullptr) return nullptr;
  const TProgramCode *code = NameHost->programCode(program);
  const TZQObj *block = code != nullptr ? code->compiled : nullptr;
  if (block == nullptr || block->Kind() != ZQObjBlock) return nullptr;
  for (long i = 0; i < block->List()->Length(); ++i) {
    const TZQObj *item = block->List()->Item(i);
    if (IconImageOf(item) != nullptr && wcscmp2(item->String()->Text(), name) == 0) return item;
  }
  return nullptr;
}

}  // namespace

CCarriedPictures::CCarriedPictures(const TZQObj **args, long n) : env(HandlerEnv(args, n)) {}

CCarriedPictures::~CCarriedPictures() {
  for (long i = 0; i < taken; ++i) {
    // The pixels are the item's: the view lets go of them before it goes.
    views[i]->pixels = nullptr;
    views[i]->width = views[i]->height = 0;
    delete views[i];
  }
}

Cbitmap *CCarriedPictures::Take(const wchar_t *name) {
  if (env == nullptr || name == nullptr || taken == kMostTaken) return nullptr;
  CProgram *searched = nullptr;
  for (TEvalFrame *f = env->top; f != nullptr; f = TEvaluationEnvironment::Previous(f)) {
    if (f->object->Kind() != ZQObjBlock || f->program == nullptr || f->program == searched) continue;
    searched = f->program;
    const TZQObj *item = ProgramPicture(f->program, name);
    if (item == nullptr) continue;
    Cbitmap *view = new Cbitmap(nullptr, 0, 0, 0, 0);
    GetBitmapFromStringInProgram(item, *view);
    views[taken++] = view;
    return view;
  }
  return nullptr;
}

}  // namespace graphics

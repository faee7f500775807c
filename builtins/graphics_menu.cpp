// DRAWMENU and FREEZE: a program's own soft-key labels, and the screen kept as the program drew it.
#include <cstdlib>

#include "builtins/builtins_hooks.h"
#include "builtins/graphics_internal.h"

TZQObj *CallDRAWMENU(const TZQVarFuncDef *, const TZQObj **args, long n) {
  // A single list supplies the items.
  const TZQObj *const *items = args;
  long count = n;
  if (n == 1 && args[0]->Kind() == ZQObjList) {
    items = args[0]->List()->Items();
    count = args[0]->List()->Length();
  }
  if (count > kMenuCells) count = kMenuCells;
  const wchar_t *texts[kMenuCells] = {};
  Cbitmap *pictures[kMenuCells] = {};
  wchar_t *owned[kMenuCells] = {};
  graphics::CCarriedPictures carried(args, n);
  for (long i = 0; i < count; ++i) {
    const TZQObj *item = items[i];
    // A picture (G0-G9, or a string naming a picture the program carries), else a label.
    graphics::TArgCursor c{const_cast<const TZQObj **>(&items[i]), 1};
    if ((pictures[i] = graphics::GetTheBitmap(c, &carried, true)) != nullptr) continue;
    if (item->Kind() == ZQObjString) {
      texts[i] = item->String()->Text();
    } else {
      texts[i] = owned[i] = item->print();
    }
  }
  if (BuiltinsHooks.graphics.drawMenu != nullptr) BuiltinsHooks.graphics.drawMenu(texts, pictures);
  for (wchar_t *text : owned) free(text);
  return graphics::Done();
}

TZQObj *CallFREEZE(const TZQVarFuncDef *, const TZQObj **args, long n) {
  if (!graphics::Accelerated(args, n) && BuiltinsHooks.graphics.freeze != nullptr) BuiltinsHooks.graphics.freeze();
  return graphics::Done();
}

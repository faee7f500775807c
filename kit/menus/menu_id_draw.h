// The size and draw callbacks of the command menus' two-dimensional items; the item's spare field
// holds the text of its formula.
#pragma once

class CChoose2;
class Cbitmap;
struct TChoose2Obj;

bool Draw2DTextSize(CChoose2 *chooser, const TChoose2Obj *obj, long *width, long *height, bool keep, long index);
bool Draw2DText(const TChoose2Obj *obj, Cbitmap *b, long x, long y, long width, long height, long drawFlags,
                long index);

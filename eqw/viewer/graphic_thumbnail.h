// The small picture of a CAS graphic value that a tree shows in place of its text.
#pragma once

class Cbitmap;
struct TCasValue;

// A new parentless 66 by 66 bitmap: a frame in the foreground colour around a transparent inside
// holding the value's axes and shapes, framed as the viewer frames them. Null when the value is
// not entirely graphic or no CAS bridge is installed. The caller owns the bitmap.
Cbitmap* GraphicThumbnail(const TCasValue* value);

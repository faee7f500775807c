// The graphic object viewer: a full-screen window over the views that shows a CAS graphic value
// (points, segments, lines, polygons, curves, circles) and lets the user pan with the arrow keys
// or a drag, zoom with + and - or a pinch, and close it with Esc, On or the OK soft key.
#pragma once

struct TCasValue;

// Opens the viewer of value on the desktop (320 x 219, above the soft-key bar), with the key focus
// and the OK soft key. False, with nothing opened, when the value is not entirely graphic or no
// CAS bridge is installed: the caller then treats it as any other value.
bool ViewGraphicGen(const TCasValue* value);

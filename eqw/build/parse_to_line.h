// Calculator text to a line of nodes.
#pragma once

class CEqw5NodeLine;

// The text as a new line. Until the text-to-tree parser exists the line holds the text as one
// text node; writable asks for the editing accessories of matrices.
CEqw5NodeLine* ParseToLine(const wchar_t* text, bool writable);

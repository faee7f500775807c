// The drawing commands of programs: their rows' handlers, the pictures G0-G9 and the record
// through which they reach the screen and the current app's plot window above them.
#pragma once

#include <cstdint>

#include "objects/core/vardef.h"

class Cbitmap;
struct TBitmap;
struct TZQObj;

// What the drawing commands need of the layers above. Each null field is a missing part: without
// a screen G0 cannot be drawn on (ERInvalidInput), without a plot mapper the standard plot window
// maps plot coordinates, without a decoder no picture string can be stored.
struct TGraphicsHost {
  // The screen bitmap (G0), or null.
  Cbitmap *(*screen)();
  // Maps a plot point to pixels, and pixels back to a plot point, with the current app's mapper.
  void (*plotToPixel)(double x, double y, double *px, double *py);
  void (*pixelToPlot)(double px, double py, double *x, double *y);
  // A new parentless bitmap (made with new) decoded from PNG or JPEG bytes, or null.
  Cbitmap *(*decodePicture)(const unsigned char *bytes, long size);
  // Stops the busy indicator: a program that draws on the screen shows what it drew.
  void (*stopBusy)();
  // Draws the six soft keys of the menu bar on the screen: cell i shows pictures[i] when not null,
  // else texts[i] when not null, else nothing.
  void (*drawMenu)(const wchar_t *const texts[6], Cbitmap *const pictures[6]);
  // Keeps what the program drew on the screen until a view change: drawing deferred, no text
  // cursor, no title-bar clock.
  void (*freeze)();
};
// The soft keys DRAWMENU draws.
inline constexpr long kMenuCells = 6;

// The largest picture a command may make: sides and pixel count.
inline constexpr long kMaxPictureSide = 4096;
inline constexpr long kMaxPicturePixels = 320L * 240 * 16;

// How many times a drawing command has taken the screen (G0) to draw on or read: a view that
// draws itself whole on every pass leaves the screen alone, keeping what a program drew, while
// this count has moved on since its last draw and it has nothing new to show.
unsigned long ScreenDrawings();

// The bitmap of Gn (0 the screen, 1-9 the pictures, made empty on first use); null for n outside
// 0-9 or without screen.
Cbitmap *GraphicsBitmap(int n);
// The picture number 0-9 of a call of a row G0-G9, else -1.
int GraphicNumber(const TZQObj *value);
// The bitmap Gn holds: the screen for 0, G1-G9 only when something was stored or drawn into them
// (never made here); null otherwise.
Cbitmap *StoredGraphicsBitmap(int n);
// Frees G1-G9 (the calculator discards them at its end).
void FreeGraphicsBitmaps();
// A new parentless bitmap decoded from a picture string (the header "PNG\0" or "JPG\0", then the
// file's bytes four to a character), or null.
Cbitmap *StringToPng(const TZQObj *string);

// Points view at the picture that follows the name in a picture item of a program (the string an
// ICON declaration makes): its size, and its pixels, which stay the item's. False, the view
// untouched, for any other object.
bool GetBitmapFromStringInProgram(const TZQObj *item, TBitmap &view);

// Rows of the drawing commands; the row's param is 0 for plot coordinates, 1 for pixels.
TZQObj *CallARC(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallBLIT(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallDIMGROB(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallGETPIX(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallGROBH(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallGROBW(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallINVERT(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallLINE(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallPIXOFF(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallPIXON(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallRECT(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallSUBGROB(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallTEXTOUT(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallFILLPOLY(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallTRIANGLE(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallDRAWMENU(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallFREEZE(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallCtoPX(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallPXtoC(const TZQVarFuncDef *row, const TZQObj **args, long n);
// ROTATE with a first argument that is not a string.
TZQObj *RotateGraphic(const TZQObj **args, long n);
// Store handler of G0-G9: a picture string decoded into the picture (G0: onto the screen).
TZQObj *SetGVar(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **args, long n);

// The drawing commands' part of the calculator's wiring (CCalcWiring).
#pragma once

// Fills BuiltinsHooks.graphics (the screen, the picture decoder, the busy indicator), AppCore.getTheBitmap
// and EqwHooks.objects.stringToPng and graphicsBitmap; ClearGraphicsRecords empties the same fields
// and frees the pictures G1-G9.
void InstallGraphicsRecords();
void ClearGraphicsRecords();

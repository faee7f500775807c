// The app's background picture under a framebuffer sketch: prepared for the sketch's window
// before a render, then shown through every pixel the underlay left transparent, so that the
// plots drawn afterwards lie over it.
#pragma once

#include "kit/core/grapher_data.h"

struct Mapper;
class Cbitmap;

// Prepares an app's background image record's picture for the window the mapper shows and the sketch's picture of
// that size; when there is one to draw, the sketch's picture is left see-through (to be drawn over
// without clearing) and the answer is true.
bool PrepareSketchBackground(const TImageAsBackground &bim, const Mapper &mapper, Cbitmap &picture,
                             unsigned background);
// Every transparent pixel of the picture takes the prepared picture's pixel at its place, or the
// background colour where the picture does not reach.
void CompositeSketchBackground(const TImageAsBackground &bim, Cbitmap &picture, unsigned background);

// The app's background picture under a framebuffer sketch: prepared for the sketch's window
// before a render, then shown through every pixel the underlay left transparent, so that the
// plots drawn afterwards lie over it.
#pragma once

#include "apps/framework/grapher_data.h"

struct Mapper;
class Cbitmap;

// Prepares the picture for the window the mapper shows; true when there is one to draw.
bool PrepareSketchBackground(const TGrapherData &g, const Mapper &mapper, long width, long height, unsigned background);
// Every transparent pixel of the picture takes the prepared picture's pixel at its place, or the
// background colour where the picture does not reach.
void CompositeSketchBackground(const TGrapherData &g, Cbitmap &picture, unsigned background);

// A small texture shown on top of a bitmap that keeps the pixels it covers (the tracing cursor of
// framebuffer plots).
//
// An honest overlay is really drawn on its target with the background saved; a dishonest one is
// only remembered, so that the window below can redraw and the overlay be put back afterwards.
// The colour map is the four-colour CXTCMap that the texture blit takes.
#pragma once

#include "ui/gfx/bitmap.h"
#include "ui/gfx/texture.h"

class COverlay {
 public:
  // The honest state: this bit of saveArea's flags.
  static constexpr unsigned kHonest = 0x4;

  // saveArea is a root bitmap of size; nothing is shown and the overlay is not honest.
  COverlay(Cbitmap& target, Pix const& size);
  ~COverlay();
  COverlay(COverlay const&) = delete;
  COverlay& operator=(COverlay const&) = delete;

  // Shows t at `at` with map m, putting back the background of the texture shown before. The
  // same texture at the same place with the same map draws nothing.
  void ShowAt(Pix const& at, TTexture const& t, CXTCMap const& m);
  // Forgets the texture, putting its background back first when restore is set; returns it.
  TTexture const* Unshow(bool restore);
  // Draws the shown texture again with a new map, over what is there.
  void Restamp(CXTCMap const& m);
  // Draws a remembered texture (saving its background) and becomes honest.
  void BeHonest();
  // Takes a drawn texture off the target and becomes dishonest.
  void BeDishonest();

  bool IsHonest() const { return (saveArea->flags & kHonest) != 0; }

  Cbitmap& drawTarget;
  Cbitmap* saveArea;
  Pix position;
  TTexture const* texture;
  CXTCMap map;

 private:
  // Puts the saved background of the shown texture back on the target.
  void PutBack();
  // Saves the background under the shown texture and draws it.
  void Stamp();
};

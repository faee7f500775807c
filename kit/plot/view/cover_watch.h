// The sketch and the caption paint only when asked, so a chooser, dialog or message box that lay
// over them leaves its pixels behind when it goes. The watch remembers, pass by pass, which pieces
// of the bitmap showed; when part was hidden at the previous pass and the pieces that show are no
// longer the same, they paint again what shows. A window that stays over them (a popup left open)
// does not make them paint at every pass.
#pragma once

#include <array>
#include <vector>

class Cbitmap;

class CCoverWatch {
 public:
  // True when part of the bitmap was hidden at the previous pass and what shows of it changed
  // since; then records this pass.
  bool Uncovered(Cbitmap &bitmap);

 private:
  using TPiece = std::array<long, 4>;  // x0, y0, x1, y1 of a visible piece
  std::vector<TPiece> shown, showing;
  bool hidden = false;
};

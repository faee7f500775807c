// The sketch and the caption paint only when asked, so a chooser, dialog or message box that lay
// over them leaves its pixels behind when it goes. The watch remembers, pass by pass, whether a
// window above hid part of them; the pass after one did, they paint again what shows.
#pragma once

class Cbitmap;

class CCoverWatch {
 public:
  // True when part of the bitmap was hidden at the previous pass; then records this pass.
  bool Uncovered(Cbitmap &bitmap);

 private:
  bool hidden = false;
};

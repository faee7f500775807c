// Small screen elements: the 5-pixel vertical scroll bar, text labels and image windows.
//
// Each element is a static drawing function that any window may call on its own bitmap, plus a
// thin window class that shows it as a window of its own.
#pragma once

#include "runtime/resfile_types.h"
#include "ui/windows/window.h"

class CVScrollBar : public Cwindow {
 public:
  static constexpr long kWidth = 5;
  static constexpr long kMinThumb = 15;

  using Cwindow::Cwindow;

  // Draws a bar over columns x to x + 4 and rows y to y + height - 1 for `visible` of `total`
  // units seen from `pos`. False, with nothing drawn, when everything is visible.
  static bool draw(Cbitmap* b, long x, long y, long height, long total, long pos, long visible, unsigned background);
  // The thumb's length and its top offset for these figures (total > visible).
  static long ThumbLength(long height, long total, long visible);
  static long ThumbTop(long height, long total, long pos, long visible);

  bool Draw() override;

  long scrollTotal = 0;
  long scrollPos = 0;
  long scrollVisible = 0;
};

// A text label. Its style bits live in the window's flag word.
class CLabel : public Cwindow {
 public:
  static constexpr unsigned kCentred = 0x1000;
  static constexpr unsigned kNoBackground = 0x4000;
  static constexpr unsigned kInverted = 0x8000;

  using Cwindow::Cwindow;

  static void draw(Cbitmap* b, long x, long y, long width, long height, const wchar_t* text, unsigned style, long font);
  static void draw(Cbitmap* b, long x, long y, long width, long height, TStringID id, unsigned style, long font);
};

class CLabelString : public CLabel {
 public:
  static constexpr long kCapacity = 40;

  using CLabel::CLabel;

  // Keeps at most 39 characters; true when the whole text fitted.
  bool SetText(const wchar_t* text);
  bool SetText(TStringID id);
  bool Draw() override;

  wchar_t labelText[kCapacity] = {};
};

class CLabelStringId : public CLabel {
 public:
  using CLabel::CLabel;
  bool Draw() override;

  TStringID labelID = 0;
};

// Shows an image it does not own, at the image's size.
class Cimage : public Cwindow {
 public:
  using Cwindow::Cwindow;
  void SetImage(const TBitmap* image);
  bool Draw() override;

  const TBitmap* image = nullptr;
};

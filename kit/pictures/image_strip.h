// The picture strip: a horizontal row of picture thumbnails standing in a dialog as a custom-drawn
// choose field. It lists the pictures of an app (and, when asked, the built-in ones); a name that
// is not in the list shows as an extra first item. The user scrolls it by dragging, picks a
// thumbnail by tapping, through the field's list pop-up, by stepping with + and -, or by typing
// the beginning of a name; the chosen thumbnail glides to the middle.
//
// One strip belongs to one dialog, kept in the dialog's stash under kStashKind and deleted with
// it. The first creator decides whether the built-in pictures are listed. Thumbnails are decoded
// into a cache of at most three widest thumbnails, which is scrolled by whole thumbnails.
//
// A picture whose name as the record would hold it cannot be stored (longer than the record's 31
// characters, or against the name rule) is shown greyed, and storing it is refused rather than
// cutting it into a name that would not be found.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kit/pictures/plot_background.h"
#include "widgets/dialog/dialog.h"

class CApp;

class CLightbox {
 public:
  static constexpr long kStashKind = 0;
  static constexpr long kFieldHeight = 98;
  // A cell is the thumbnail with a frame of 5 pixels left and right and 3 above and below;
  // cells are 12 pixels apart.
  static constexpr long kFrameX = 5, kFrameY = 3, kGap = 12, kStride = 2 * kFrameX + kGap;
  static constexpr unsigned kGlidePeriod = 50, kWipePeriod = 5000;
  static constexpr long kGlideSteps = 20;

  CLightbox(Cdialog &dialog, bool includeBuiltins);
  ~CLightbox();
  CLightbox(const CLightbox &) = delete;
  CLightbox &operator=(const CLightbox &) = delete;

  // The dialog's strip, made with the flag when it has none yet.
  static CLightbox *Of(Cdialog *dialog, bool includeBuiltins);
  // The dialog's strip when it has one.
  static CLightbox *Find(const Cwindow *dialog);

  // Lists the pictures of the app (none: an empty list) and selects the name.
  void StartWith(CApp *app, const wchar_t *name);
  // Writes the selected name into the image record at wordPosition of the current app's data.
  // False, with the record unchanged, when the name cannot be stored; the selection then goes
  // back to what the record holds.
  bool StoreSelectionInDATA();
  // The field's value changed to value (the item index plus the unlisted flag).
  void Chosen(long value);
  // Sizes the strip once, then builds the offsets and the cache.
  void InitFor(long width, long height);
  void Init();
  // Drops the cache: the next draw sizes the strip again.
  void DeleteCache();
  void RenderAt(Cbitmap *target, long x, long y);
  bool ForwardedMouseEvent(TMouseEvent *event, long fieldX);
  bool ForwardedTextEvent(TTextEvent *event);

  // The name without its leading folder part when that is the strip app's folder.
  std::wstring NameForUser(const wchar_t *name) const;
  // Item k (-1 the unlisted one) as the user sees it.
  std::wstring ItemName(long k) const;
  // Whether item k's name can go into the record.
  bool Storable(long k) const;
  // Thumbnail width of item k; height receives the height of the picture drawn in it.
  long ThumbnailWidthFor(long k, long *height) const;
  // The field's item count: the list and the unlisted item.
  long NumItems() const { return list.count + (unlisted ? 1 : 0); }
  long Value() const { return selected + (unlisted ? 1 : 0); }
  // The selected entry of the list; null for the unlisted item or none.
  const ImageChoose::CImageInfoList::TEntry *SelectedEntry() const {
    return selected >= 0 && selected < list.count ? &list.entries[selected] : nullptr;
  }
  // The x of item k's cell in the field, from the selected item's.
  long CellX(long k) const;
  long FirstItem() const { return unlisted ? -1 : 0; }
  long LastItem() const { return list.count - 1; }
  // The help line shown while the strip has the focus.
  const wchar_t *Cue();

  void Butlerize(long k);
  void Butler();
  void Wipe();

  // The choose field's container and the list pop-up's.
  static const TChoose2Container chooser;
  static const TChoose2Container menu_chooser;

  Cdialog &owner;
  const TDialogDef *ownerPage;  // the page the strip stands on; it glides only while that shows
  wchar_t app[32] = {};
  bool includeBuiltins;
  bool unlisted = false;
  long unlistedWidth = 0;
  std::wstring unlistedName;
  ImageChoose::CImageInfoList list;
  long selected = -1;
  long position = 0;  // x of the selected item's cell in the field
  long glideStart = 0, glideTarget = 0, glideStep = 0;
  long glideTimer = 0;
  std::wstring typed;
  long wipeTimer = 0;
  long wordPosition = 34;  // the image record's place in the app data, in 32-bit words

  // Geometry, set by InitFor.
  long W = 0, H = 0;
  bool sized = false;

 private:
  long Offset(long k) const { return offsets[size_t(k + 1)]; }  // left of item k in the sums
  long Width(long k) const { return offsets[size_t(k + 2)] - offsets[size_t(k + 1)]; }
  long Widest() const { return W - 68; }
  long Tall() const { return H - 6; }
  bool Enabled() const;
  unsigned ItemColour(bool selectedItem) const;
  void EnsureThumbnailIsInStrip(long k);
  void GenerateThumbnail(long k);
  void DrawNotFound(long x, long c, const std::wstring &name, TStringID id);
  void StopGlide();
  void StopWipe();
  void Select(long k);
  // Selects the record's name again, after a refusal.
  void SelectStored(const TImageAsBackground &bim);
  // The strip field's value on the strip's page, without telling the page.
  void SetFieldValue(long value);

  std::vector<long> offsets;   // n + 2 running sums of the thumbnail widths
  std::vector<bool> covering;  // the thumbnail covers its cell with opaque pixels
  Cbitmap *cache = nullptr;    // thumbnails of items [first, end) side by side
  long first = 0, end = 0;
  bool cacheEnabled = true;
  std::wstring cue;
};

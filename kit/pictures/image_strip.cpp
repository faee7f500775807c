#include "kit/pictures/image_strip.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <cwchar>

#include "kit/core/app.h"
#include "kit/core/app_core.h"
#include "kit/pictures/image_choice.h"
#include "runtime/resfile.h"
#include "ui/events/timers.h"
#include "ui/gfx/font.h"
#include "ui/gfx/text.h"
#include "ui/gfx/theme.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"
#include "widgets/chooser/choose2_place.h"

namespace {

constexpr TStringID kCueEntry = 7322, kCueNotFound = 7323, kCueNotSet = 7328;
constexpr TStringID kNoteNotFound = 7326, kNoteNotSet = 7327;
constexpr long kStripField = 0;
constexpr size_t kTypedLength = 95;

// The gliding weights 65536 x (1 - j x j / 200) in 16.16 fixed point, to the nearest unit.
constexpr long GlideWeight(long j) { return (65536 * (200 - j * j) + 100) / 200; }
static_assert(GlideWeight(0) == 65536 && GlideWeight(1) == 65208 && GlideWeight(3) == 62587 &&
                  GlideWeight(6) == 53740 && GlideWeight(9) == 38994 && GlideWeight(10) == 32768,
              "the gliding weights");

unsigned Grey(unsigned c) {
  return ((76 * ((c >> 16) & 0xFF) + 150 * ((c >> 8) & 0xFF) + 29 * (c & 0xFF)) >> 8) * 0x010101u;
}

// Half of a and half of b, per channel.
unsigned HalfWay(unsigned a, unsigned b) {
  unsigned out = 0;
  for (int shift : {16, 8, 0}) out |= ((((a >> shift) & 0xFF) + ((b >> shift) & 0xFF)) / 2) << shift;
  return out;
}

// A picture pixel (its top byte the transparency) over an opaque one.
unsigned Over(unsigned picture, unsigned under) {
  const unsigned t = picture >> 24;
  if (t == 0) return picture;
  unsigned out = 0;
  for (int shift : {16, 8, 0}) {
    const unsigned a = (picture >> shift) & 0xFF, b = (under >> shift) & 0xFF;
    out |= ((a * (255 - t) + b * t) / 255) << shift;
  }
  return out;
}

long TextWidth(const Cbitmap &b, const wchar_t *text, long font) {
  long w = 0, h = 0;
  b.TextSize(text, &w, &h, font, LONG_MAX, LONG_MAX, 0, 0, 0);
  return w;
}

std::wstring Text(TStringID id) {
  const wchar_t *t = CResourceFile::StringFromID(id, 0);
  return t ? t : L"";
}

// Replaces the first marker in text by what.
void Put(std::wstring &text, wchar_t marker, const std::wstring &what) {
  const size_t at = text.find(marker);
  if (at != std::wstring::npos) text.replace(at, 1, what);
}

void Deleter(long, void *pointer) { delete static_cast<CLightbox *>(pointer); }

unsigned GlideCB(long, Cwindow *window) {
  CLightbox *strip = CLightbox::Find(window);
  if (strip == nullptr) return 0;
  strip->Butler();
  return strip->glideTimer != 0 ? 1 : 0;
}

unsigned WipeCB(long, Cwindow *window) {
  if (CLightbox *strip = CLightbox::Find(window)) {
    strip->wipeTimer = 0;
    strip->Wipe();
  }
  return 0;
}

// The dialog whose strip a chooser callback serves: the chooser's dialog, else the first dialog
// with a strip from the key target down its chain of previous windows.
Cdialog *StripDialog(CChoose2 *chooser) {
  if (chooser != nullptr) {
    CChoose2 *top = chooser->GetTopChooseParent();
    if (auto *d = dynamic_cast<Cdialog *>((top ? top : chooser)->GetPreviousWindow())) return d;
  }
  // A few steps down: the chain is short, and may loop.
  Cwindow *w = Desktop ? Desktop->keyTarget : nullptr;
  for (int step = 0; w != nullptr && step < 16; ++step, w = w->returnFocus) {
    auto *d = dynamic_cast<Cdialog *>(w);
    if (d != nullptr && CLightbox::Find(d) != nullptr) return d;
  }
  return Cdialog::GetFocusedDialog();
}

CLightbox *StripOf(CChoose2 *chooser) {
  Cdialog *d = StripDialog(chooser);
  return d ? CLightbox::Of(d, true) : nullptr;
}

// ---- The chooser records ---------------------------------------------------------------------------

long NumItemsCB(CChoose2 *chooser, const TChoose2Obj *) {
  CLightbox *strip = StripOf(chooser);
  return strip ? strip->NumItems() : 1;
}

const wchar_t *ItemTextCB(CChoose2 *chooser, long index) {
  static std::wstring text;
  CLightbox *strip = StripOf(chooser);
  text = strip ? strip->ItemName(index - (strip->unlisted ? 1 : 0)) : L"";
  if (text.empty() && strip && strip->unlisted && index == 0) text = Text(kNoteNotSet);
  return text.c_str();
}

const TChoose2Item ci_chooser_item = {{Choose2Header(kChooseItem), nullptr}, ItemTextCB, 0, nullptr};

bool SizeCB(Cdialog *, const TChoose2Obj *, long *height) {
  *height = CLightbox::kFieldHeight;
  return true;
}

bool DrawCB(Cdialog *d, const TChoose2Obj *, const TChoose2Obj *, long x, long y, long w, long h) {
  CLightbox *strip = CLightbox::Of(d, true);
  if (!strip->sized) strip->InitFor(w, h);
  strip->RenderAt(d, x, y);
  return true;
}

// The strip has no drop-down button.
bool InfoCB(Cdialog *, const TChoose2Obj *, bool *show) {
  *show = false;
  return true;
}

bool CueCB(Cdialog *d, const wchar_t *&text) {
  text = CLightbox::Of(d, true)->Cue();
  return true;
}

bool EventCB(Cdialog *d, long event, TDialogEventCallBack *cb, long index) {
  CLightbox *strip = CLightbox::Of(d, true);
  if (event == kDlgEvMouse && cb->mouse) return strip->ForwardedMouseEvent(cb->mouse, d->def->chooses[index].x);
  if (event == kDlgEvText && cb->textEvent) return strip->ForwardedTextEvent(cb->textEvent);
  return false;
}

// The list pop-up, centred, for every key but the question whether the key is a chooser key.
bool OpensCB(Cdialog *d, const TChoose2Obj *, const TMenuItem *, long key) {
  if (key == kDialogChooserKeyQuestion) return true;
  CLightbox *strip = CLightbox::Of(d, true);
  new CChoose2Centered(Desktop, &CLightbox::menu_chooser, Cdialog::HandleChooseEvent, strip->Value(), nullptr, 0);
  return true;
}

void ValueChangedCB(Cdialog *d, long value) { CLightbox::Of(d, true)->Chosen(value); }

const TDialogChooseHooks strip_hooks = {.size = SizeCB,
                                        .draw = DrawCB,
                                        .info = InfoCB,
                                        .cueText = CueCB,
                                        .event = EventCB,
                                        .opens = OpensCB,
                                        .valueChanged = ValueChangedCB};
const TChoose2Callbacks chooser_chuntab = {.dialog = &strip_hooks};

}  // namespace

const TChoose2Container CLightbox::chooser = {{Choose2Header(kChooseContainer), &chooser_chuntab},
                                              nullptr,
                                              0,
                                              TChoose2Item::ClonesCB<ci_chooser_item>,
                                              NumItemsCB,
                                              nullptr,
                                              0,
                                              nullptr};
const TChoose2Container CLightbox::menu_chooser = {{Choose2Header(kChooseContainer), nullptr},
                                                   nullptr,
                                                   0,
                                                   TChoose2Item::ClonesCB<ci_chooser_item>,
                                                   NumItemsCB,
                                                   nullptr,
                                                   0,
                                                   nullptr};

// ---- Life ------------------------------------------------------------------------------------------

CLightbox::CLightbox(Cdialog &dialog, bool builtins)
    : owner(dialog), ownerPage(dialog.def), includeBuiltins(builtins) {}

CLightbox::~CLightbox() {
  StopGlide();
  StopWipe();
  delete cache;
}

CLightbox *CLightbox::Of(Cdialog *dialog, bool builtins) {
  if (dialog == nullptr) return nullptr;
  if (CLightbox *strip = Find(dialog)) return strip;
  auto *strip = new CLightbox(*dialog, builtins);
  if (!dialog->Stash(kStashKind, strip, Deleter)) {
    delete strip;
    return nullptr;
  }
  return strip;
}

CLightbox *CLightbox::Find(const Cwindow *dialog) {
  return dialog && dynamic_cast<const Cdialog *>(dialog) ? static_cast<CLightbox *>(dialog->FindStashed(kStashKind))
                                                         : nullptr;
}

// ---- Filling and storing ---------------------------------------------------------------------------

std::wstring CLightbox::NameForUser(const wchar_t *name) const {
  if (name == nullptr) return L"";
  const std::wstring folder = std::wstring(app) + L".zqappdir/";
  if (app[0] != 0 && wcsncmp(name, folder.c_str(), folder.size()) == 0) return name + folder.size();
  return name;
}

std::wstring CLightbox::ItemName(long k) const {
  if (k == -1) return unlisted ? unlistedName : L"";
  return k >= 0 && k < list.count ? NameForUser(list.entries[k].name) : L"";
}

bool CLightbox::Storable(long k) const { return ImageChoose::IsStorableName(ItemName(k).c_str()); }

void CLightbox::StartWith(CApp *forApp, const wchar_t *name) {
  if (name == nullptr) name = L"";
  memset(app, 0, sizeof app);
  if (forApp != nullptr) wcsncpy(app, forApp->name, 31);
  ImageChoose::TFillOptions fill;
  fill.builtins = includeBuiltins;
  list.Refill(forApp, fill);
  selected = -1;
  for (long i = list.count; i-- > 0;)
    if (wcscmp(list.entries[i].name, name) == 0) {
      selected = i;
      break;
    }
  if (selected < 0 && name[0] != 0) {
    if (wcschr(name, L'/') != nullptr) {
      selected = list.AddFile(name, false, fill);
    } else if (forApp != nullptr) {
      const std::wstring path = std::wstring(app) + L".zqappdir/" + name;
      for (long i = list.count; i-- > 0;)
        if (path == list.entries[i].name) {
          selected = i;
          break;
        }
    }
  }
  unlisted = selected < 0;
  unlistedName = unlisted ? NameForUser(name) : L"";
  if (unlisted) {
    const long note = TextWidth(owner, Text(unlistedName.empty() ? kNoteNotSet : kNoteNotFound).c_str(), 3);
    unlistedWidth = std::max(TextWidth(owner, unlistedName.c_str(), 3), note) + 24;
  }
  if (sized) Init();
  SetFieldValue(Value());
}

void CLightbox::SetFieldValue(long value) {
  for (TDialogLiveData *page = owner.Page(0); page; page = page->next)
    if (page->def == ownerPage) page->chooseValues[kStripField] = value;
}

bool CLightbox::StoreSelectionInDATA() {
  const std::wstring name = ItemName(selected);
  void *data = DialogHooks.appData.data ? DialogHooks.appData.data() : nullptr;
  auto *bim = data ? reinterpret_cast<TImageAsBackground *>(static_cast<uint32_t *>(data) + wordPosition) : nullptr;
  if (bim == nullptr || !ImageChoose::IsStorableName(name.c_str())) {
    if (bim != nullptr) SelectStored(*bim);
    owner.flags |= Cwindow::kRepaint;
    return false;
  }
  if (DialogHooks.appData.markChanged) DialogHooks.appData.markChanged(true);
  ImageChoose::StoreName(*bim, name.c_str());
  return true;
}

void CLightbox::SelectStored(const TImageAsBackground &bim) {
  wchar_t name[32] = {};
  wcsncpy(name, bim.name, 31);
  for (long k = unlisted ? -1 : 0; k < list.count; ++k)
    if (ItemName(k) == name) {
      Chosen(k + (unlisted ? 1 : 0));
      SetFieldValue(Value());
      return;
    }
  // Not in the list: listed again with it.
  CApp *listed = nullptr;
  for (long i = 0; i < AppCount(); ++i)
    if (AppAt(i) != nullptr && wcscmp(AppAt(i)->name, app) == 0) listed = AppAt(i);
  StartWith(listed, name);
}

// ---- Geometry and the cache -------------------------------------------------------------------------

long CLightbox::ThumbnailWidthFor(long k, long *height) const {
  const long tall = Tall(), widest = Widest();
  if (k < 0 || k >= list.count) {
    if (height) *height = tall;
    return k == -1 && unlisted ? std::min(unlistedWidth, widest) : 0;
  }
  const long w = long(list.entries[k].width), h = long(list.entries[k].height);
  // A tall picture is cut at top and bottom, a wide one letterboxed.
  long drawn = tall;
  if (tall * w < 20 * h)
    drawn = 20 * h / w;
  else if (h * widest < tall * w)
    drawn = widest * h / w;
  if (height) *height = drawn;
  return ImageChoose::ThumbnailWidth(w, h, W, H);
}

void CLightbox::InitFor(long width, long height) {
  W = width;
  H = height;
  sized = true;
  Init();
}

void CLightbox::Init() {
  const long n = list.count;
  offsets.assign(size_t(n + 2), 0);
  for (long k = -1; k < n; ++k) offsets[size_t(k + 2)] = offsets[size_t(k + 1)] + ThumbnailWidthFor(k, nullptr);
  covering.assign(size_t(n), false);
  first = end = 0;
  const long cacheWidth = std::max(1L, std::min(offsets.back(), 3 * Widest()));
  if (cache == nullptr || cache->width < cacheWidth) {
    delete cache;
    cache = new Cbitmap(nullptr, 0, 0, cacheWidth, std::max(1L, Tall()));
  }
  position = (W + Offset(selected) - Offset(selected + 1)) / 2;
  glideTarget = glideStart = position;
}

void CLightbox::DeleteCache() {
  StopGlide();
  delete cache;
  cache = nullptr;
  sized = false;
}

bool CLightbox::Enabled() const { return (owner.live->chooseEnable & (1u << kStripField)) != 0; }

unsigned CLightbox::ItemColour(bool selectedItem) const {
  unsigned c = selectedItem ? ChooseSelectionColour(true) : ChooseListColour();
  return cacheEnabled ? c & 0x00FFFFFF : HalfWay(Grey(c), 0x808080);
}

void CLightbox::DrawNotFound(long x, long c, const std::wstring &name, TStringID id) {
  const long L = FontGetHeight(3);
  const unsigned fg = GetColorFG(), bg = cache->GetPixel(x, 0);
  const unsigned flags = 3 | kTextEllipsis | kTextCentre;
  const std::wstring note = Text(id);
  if (!name.empty()) {
    const long y = (H - 2 * (L + 4) - 6) / 2;
    cache->TextOut(name.c_str(), x, y, CTextOutFlags{c, LONG_MAX, flags, fg, bg}, nullptr, nullptr);
    cache->TextOut(note.c_str(), x, y + L + 4, CTextOutFlags{c, LONG_MAX, flags | kTextItalic, fg, bg}, nullptr,
                   nullptr);
  } else {
    cache->TextOut(note.c_str(), x, (H - (L + 4) - 6) / 2, CTextOutFlags{c, LONG_MAX, flags, fg, bg}, nullptr, nullptr);
  }
}

void CLightbox::GenerateThumbnail(long k) {
  long drawn = 0;
  const long c = ThumbnailWidthFor(k, &drawn), tall = Tall();
  const long x = Offset(k) - Offset(first);
  if (cache == nullptr || c <= 0 || x < 0 || x + c > cache->width) return;
  cache->SetPixels(x, 0, c, tall, ItemColour(k == selected));
  if (k == -1) {
    DrawNotFound(x, c, unlistedName, unlistedName.empty() ? kNoteNotSet : kNoteNotFound);
    return;
  }
  Cbitmap *picture = ImageChoose::loadImage(CurrentApp(), list.entries[k].name);
  if (picture == nullptr || picture->pixels == nullptr || picture->width <= 0 || picture->height <= 0) {
    ImageChoose::FreePicture(picture);
    covering[size_t(k)] = false;
    DrawNotFound(x, c, ItemName(k), kNoteNotFound);
    return;
  }
  covering[size_t(k)] = picture->IsFullyOpaque() && drawn == tall;
  Cbitmap scaled(nullptr, 0, 0, c, std::max(1L, drawn));
  scaled.bilinearStretch(0, 0, c, drawn, picture, 0, 0, picture->width, picture->height, 0, 0);
  ImageChoose::FreePicture(picture);
  const long top = (tall - drawn) / 2;
  if (scaled.pixels != nullptr && cache->pixels != nullptr)
    for (long row = std::max(0L, -top); row < drawn && top + row < tall; ++row) {
      unsigned *out = cache->pixels + (top + row) * cache->width + x;
      const unsigned *in = scaled.pixels + row * scaled.width;
      for (long i = 0; i < c; ++i) out[i] = Over(in[i], out[i]);
    }
  // A disabled field, or a name the record cannot hold: greyed.
  if (!cacheEnabled || !Storable(k)) {
    const unsigned cover = ThemeIsDark() ? 0x000000 : 0x808080;
    for (long row = 0; row < tall; ++row) {
      unsigned *out = cache->pixels + row * cache->width + x;
      for (long i = 0; i < c; ++i) out[i] = HalfWay(Grey(out[i]), cover);
    }
  }
}

void CLightbox::EnsureThumbnailIsInStrip(long k) {
  if (cache == nullptr || (k >= first && k < end)) return;
  const long span = cache->width;
  auto scroll = [this](long dx) {
    for (long row = 0; row < cache->height; ++row) {
      unsigned *p = cache->pixels + row * cache->width;
      if (dx > 0)
        memmove(p + dx, p, size_t(cache->width - dx) * sizeof(unsigned));
      else
        memmove(p, p - dx, size_t(cache->width + dx) * sizeof(unsigned));
    }
  };
  if (end > first && k == first - 1) {
    scroll(Width(k));
    first = k;
    while (end > first + 1 && Offset(end) - Offset(first) > span) --end;
  } else if (end > first && k == end) {
    end = k + 1;
    while (end > first + 1 && Offset(end) - Offset(first) > span) {
      scroll(-Width(first));
      ++first;
    }
  } else {
    first = k;
    end = k + 1;
  }
  GenerateThumbnail(k);
}

// ---- Drawing -----------------------------------------------------------------------------------------

void CLightbox::RenderAt(Cbitmap *target, long fx, long fy) {
  if (Enabled() != cacheEnabled) {
    cacheEnabled = Enabled();
    first = end = 0;
  }
  const unsigned background = ItemColour(false), chosen = ItemColour(true);
  auto fill = [&](long a, long b, long top, long h, unsigned colour) {
    a = std::max(a, 0L);
    b = std::min(b, W);
    if (b > a) target->SetPixels(fx + a, fy + top, b - a, h, colour);
  };
  const long lo = unlisted ? -1 : 0, hi = list.count - 1;
  if (cache == nullptr || hi < lo || offsets.size() != size_t(list.count + 2)) {
    fill(0, W, 0, H, background);
    return;
  }
  long k = std::clamp(selected, lo, hi), x = position;
  while (x > 0 && k > lo) {
    --k;
    x -= Width(k) + kStride;
  }
  while (k < hi && x + Width(k) + 2 * kFrameX <= 0) {
    x += Width(k) + kStride;
    ++k;
  }
  fill(0, x, 0, H, background);
  for (;; ++k) {
    EnsureThumbnailIsInStrip(k);
    const long c = Width(k);
    const unsigned frame = k == selected ? chosen : background;
    fill(x, x + c + 2 * kFrameX, 0, H, frame);
    // The thumbnail from the cache, cut to the field.
    const long from = std::max(0L, -(x + kFrameX)), to = std::min(c, W - (x + kFrameX));
    if (to > from && k >= first && k < end)
      target->UUBlit(fx + x + kFrameX + from, fy + kFrameY, to - from, Tall(), cache, Offset(k) - Offset(first) + from,
                     0);
    x += c + 2 * kFrameX;
    if (k == hi || x >= W) break;
    fill(x, x + kGap, 0, H, background);
    x += kGap;
    if (x >= W) break;
  }
  fill(x, W, 0, H, background);
}

// ---- Choosing ----------------------------------------------------------------------------------------

void CLightbox::Select(long k) {
  if (owner.live->focusKind != kFieldChoose || owner.live->focusIndex != kStripField)
    owner.SetCurrentField(kFieldChoose, kStripField);
  owner.ChangeChooseFieldValue(kStripField, k + (unlisted ? 1 : 0));
  owner.flags |= Cwindow::kRepaint;
}

void CLightbox::Chosen(long value) {
  StopWipe();
  typed.clear();
  const long k = value - (unlisted ? 1 : 0);
  if (cache == nullptr || !sized) {
    selected = k;
    return;
  }
  Butlerize(k);
  if (k == selected) return;
  const long old = selected;
  const long shift = Offset(k) - (old - k) * kStride - Offset(old);
  position += shift;
  glideStart += shift;
  glideTarget += shift;
  selected = k;
  // Only thumbnails that show the selection colour are drawn again.
  for (long item : {old, k})
    if (item >= first && item < end && (item < 0 || !covering[size_t(item)])) GenerateThumbnail(item);
}

void CLightbox::Butlerize(long k) {
  const long target = (W + Offset(k) - Offset(k + 1)) / 2 + Offset(selected) + (selected - k) * kStride - Offset(k);
  if (target == position) {
    StopGlide();
    return;
  }
  if (glideTimer != 0 && glideTarget == target) return;
  glideStart = position;
  glideTarget = target;
  glideStep = 0;
  if (glideTimer == 0 && Timerss) glideTimer = Timerss->GetTimer(kGlidePeriod, GlideCB, &owner);
}

void CLightbox::Butler() {
  if (owner.def != ownerPage) {
    StopGlide();
    return;
  }
  long startWeight;
  if (glideStep < 10) {
    startWeight = GlideWeight(glideStep + 2);
    glideStep += 2;
  } else {
    startWeight = 65536 - GlideWeight(19 - glideStep);
    glideStep += 1;
  }
  position = long((int64_t(startWeight) * glideStart + int64_t(65536 - startWeight) * glideTarget) / 65536);
  owner.flags |= Cwindow::kRepaint;
  if (glideStep >= kGlideSteps) StopGlide();
}

void CLightbox::StopGlide() {
  if (glideTimer != 0 && Timerss) Timerss->DeleteTimer(glideTimer);
  glideTimer = 0;
}

void CLightbox::StopWipe() {
  if (wipeTimer != 0 && Timerss) Timerss->DeleteTimer(wipeTimer);
  wipeTimer = 0;
}

void CLightbox::Wipe() {
  StopWipe();
  typed.clear();
  owner.flags |= Cwindow::kRepaint;
}

// ---- Input -------------------------------------------------------------------------------------------

bool CLightbox::ForwardedMouseEvent(TMouseEvent *e, long fieldX) {
  if (owner.live->focusKind != kFieldChoose || owner.live->focusIndex != kStripField)
    owner.SetCurrentField(kFieldChoose, kStripField);
  owner.flags |= Cwindow::kRepaint;
  const long lo = FirstItem(), hi = LastItem();
  if (cache == nullptr || hi < lo) return true;
  auto cellX = [this](long k) { return CellX(k); };
  switch (e->type) {
    case msgTouchDown:
      StopGlide();
      break;
    case msgTap: {
      long k = lo, x = cellX(lo);
      while (x + Width(k) + 2 * kFrameX <= 0 && k < hi) {
        x += Width(k) + kStride;
        ++k;
      }
      while (k < hi && e->x - fieldX >= x + Width(k) + 16) {
        x += Width(k) + kStride;
        ++k;
      }
      Select(k);
      break;
    }
    case msgDrag: {
      // The last cell starts no further left than -4, the first no further right than its width
      // and 6 pixels from the right edge.
      const long least = position - cellX(hi) - 4, most = position - cellX(lo) + W - Width(lo) - 6;
      position = std::clamp(position + e->x, std::min(least, most), std::max(least, most));
      StopGlide();
      break;
    }
    default:
      break;
  }
  return true;
}

long CLightbox::CellX(long k) const {
  return offsets.size() == size_t(list.count + 2) ? position + Offset(k) - Offset(selected) + (k - selected) * kStride
                                                  : 0;
}

bool CLightbox::ForwardedTextEvent(TTextEvent *e) {
  if (e == nullptr || e->text == nullptr) return true;
  typed += e->text;
  if (typed.size() > kTypedLength) typed.erase(0, typed.size() - kTypedLength);
  std::vector<std::wstring> names;
  const long lo = unlisted ? -1 : 0;
  for (long k = lo; k < list.count; ++k) names.push_back(ItemName(k));
  long matched = 0;
  const long found = ImageChoose::MatchTyped(names, typed.c_str(), &matched);
  if (found < 0) {
    Wipe();
    CalcWarning();
    return true;
  }
  const std::wstring tail = typed.substr(typed.size() - size_t(matched));
  Select(found + lo);
  typed = tail;
  StopWipe();
  if (Timerss) wipeTimer = Timerss->GetTimer(kWipePeriod, WipeCB, &owner);
  return true;
}

const wchar_t *CLightbox::Cue() {
  if (const ImageChoose::CImageInfoList::TEntry *e = SelectedEntry()) {
    cue = Text(kCueEntry);
    Put(cue, L'\u25B6', std::to_wstring(e->width));
    Put(cue, L'\u25BC', std::to_wstring(e->height));
    Put(cue, L'\u25C7', ItemName(selected));
  } else {
    cue = Text(unlistedName.empty() ? kCueNotSet : kCueNotFound);
    Put(cue, L'\u25C7', unlistedName);
  }
  return cue.c_str();
}

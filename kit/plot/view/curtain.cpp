/*
 * Covers the plot and the caption strip with patterned windows and puts a message box over them.
 * Answering the box leads to MessageDone, which finds the curtain through the current view,
 * forgets the box and runs the curtain's OK. The OK overrides remove the curtain first, then start
 * the plot or open Plot Setup. A box pointer that is still set tells the destructor that the box
 * is its to delete.
 */
#include "kit/plot/view/curtain.h"

#include "ui/gfx/texture.h"
#include "ui/gfx/theme.h"
#include "ui/windows/desktop.h"

namespace {

// The curtain's texture: 6 by 6, two bits a texel.
const unsigned char kCurtainPixels[] = {0x96, 0xF5, 0x59, 0xF6, 0x65, 0xF9, 0x96, 0xF5, 0x59, 0xF6, 0x65, 0xF9};
const TTexture kCurtainTexture{6, 6, kCurtainPixels};

const TBitmap *IconOf(ABCPlotUI::CMsgCurtain::TType type) {
  switch (type) {
    case ABCPlotUI::CMsgCurtain::Error:
      return &ErrorBitmap;
    case ABCPlotUI::CMsgCurtain::Warning:
      return &WarningBitmap;
    case ABCPlotUI::CMsgCurtain::Information:
      return &InformationBitmap;
  }
  return &WarningBitmap;
}

}  // namespace

void ABCPlotUI::CPlotMessageBox::GetShadowForDraw(TShadow &shadow) {
  if (const ABCPlotUI *view = BaseThis(); view && view->PlainMessageBoxes()) shadow = {0, 0, 0};
}

unsigned ABCPlotUI::CPlotMessageBox::GetMenuBackground() {
  const ABCPlotUI *view = BaseThis();
  return view && view->PlainMessageBoxes() ? 0 : CMessageBox::GetMenuBackground();
}

ABCPlotUI::CCurtain::CCurtain(const ABCPlotUI &view, const Cbitmap::TDesktopPlan &strip)
    : CPatWindow(kPlan, kCurtainTexture, view.CurtainTCMap()),
      strip(new CPatWindow(strip, kCurtainTexture, view.CurtainTCMap())) {}

ABCPlotUI::CCurtain::~CCurtain() { delete strip; }

ABCPlotUI::CMsgCurtain::CMsgCurtain(ABCPlotUI &view, CConstStrArg title, CConstStrArg text, TType type)
    : CCurtain(view, kCaptionPlan),
      view(view),
      box(new CPlotMessageBox(Desktop, title.Get(), text.Get(), IconOf(type), MessageDone, false, false, 0, 0,
                              nullptr)) {
  box->userData = this;
}

ABCPlotUI::CMsgCurtain::~CMsgCurtain() {
  // A curtain that goes before its box was answered takes the box along, without its answer.
  if (box) {
    box->quiet = true;
    delete box;
  }
}

void ABCPlotUI::CMsgCurtain::MessageDone(Cwindow *, bool, void *userData) {
  // The box deleted itself before calling here.
  ABCPlotUI *view = BaseThis();
  // The userData pointer is only compared and not followed, since the curtain it names may be gone
  // or replaced by another.
  auto *curtain = view ? dynamic_cast<CMsgCurtain *>(view->curtain) : nullptr;
  if (!curtain || curtain != userData) return;
  curtain->box = nullptr;
  curtain->OK();
}

bool ABCPlotUI::CMsgCurtain_StartPlot::DismissToPlot() {
  // The click may end in OK, which deletes this object, so no member is touched after it.
  if (box) box->Click(true);
  return true;
}

void ABCPlotUI::CMsgCurtain_StartPlot::OK() {
  ABCPlotUI &owner = view;
  // The flags and the view are copied to locals because the members die with the curtain.
  const uint32_t flags = startFlags;
  owner.RemoveCurtain();  // deletes this
  owner.Start(flags);
}

void ABCPlotUI::CMsgCurtain_PlotSetup::OK() {
  const CDialogDest where = dest;
  view.RemoveCurtain();  // deletes this
  VisitPlotSetup(where);
}

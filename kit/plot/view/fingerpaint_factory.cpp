/*
 * Answers whether sketch-to-fit may start, and starts it, through a factory that is built for the
 * single call and destroyed on return.
 */
#include "kit/plot/view/fingerpaint_factory.h"

#include <memory>

#include "kit/plot/view/plot_ui.h"
#include "runtime/resfile.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/desktop.h"
#include "ui/windows/message_box.h"

void ABCFingerpaintingFactory::TryToStart(CPlotUI &view) {
  const std::unique_ptr<ABCFingerpaintingFactory> factory(view.NewFingerpaintingFactory());
  if (!factory || factory->IsDisabled()) {
    CalcWarning();
    return;
  }
  const long k = factory->NaturalConferree();
  if (k < 0) {
    new CMessageBox(Desktop, CResourceFile::StringFromID(0x201D, 0), nullptr, &WarningBitmap, nullptr, false, false, 0,
                    0, nullptr);
    return;
  }
  view.AnnounceTheComingOfCod();
  // The factory dies when this function returns while the tool window stays, so the window must
  // not keep a pointer to it.
  factory->NewFingerpainting(k);
}

bool ABCFingerpaintingFactory::IsDisabledFor(CPlotUI &view) {
  const std::unique_ptr<ABCFingerpaintingFactory> factory(view.NewFingerpaintingFactory());
  return !factory || factory->IsDisabled();
}

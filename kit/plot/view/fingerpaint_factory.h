// The entry to sketch-to-fit of an x-y Plot view. A view that offers the tool returns a factory
// from CPlotUI::NewFingerpaintingFactory; the factory tells whether the tool may start, which
// formula slot receives the next fit, and builds the app's tool window. A view that returns none
// keeps its Fingerpaint key disabled.
#pragma once

class CPlotUI;

class ABCFingerpaintingFactory {
 public:
  explicit ABCFingerpaintingFactory(CPlotUI &view) : view(view) {}
  virtual ~ABCFingerpaintingFactory() = default;
  ABCFingerpaintingFactory(const ABCFingerpaintingFactory &) = delete;
  ABCFingerpaintingFactory &operator=(const ABCFingerpaintingFactory &) = delete;

  // True when the tool may not start now.
  virtual bool IsDisabled() const = 0;
  // Creates the tool window for the slot; it stays on the desktop.
  virtual void NewFingerpainting(long conferree) = 0;
  // The slot that will receive the next fit, -1 when none is free.
  virtual long NaturalConferree() const = 0;

  // The view's Fingerpaint entry: a beep when the tool is disabled, warning 0x201D when no slot
  // is free, else the tool window.
  static void TryToStart(CPlotUI &view);
  // Whether the view's Fingerpaint entry is drawn disabled.
  static bool IsDisabledFor(CPlotUI &view);

 protected:
  CPlotUI &view;
};

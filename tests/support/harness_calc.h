// The headless firmware with the calculator itself: the firmware thread runs CCalc::run on a
// temporary work folder (and a settings store of its own for the persistent bits), with the same
// post and read calls as CFirmwareHarness.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "tests/support/harness.h"

class CCalc;
class QTemporaryDir;

class CCalcHarness : public CFirmwareHarness {
 public:
  // prepare runs on the firmware thread once the calculator exists, before run starts (to set up
  // files, persistent bits or its clock). Without firstStart the calculator starts as one already
  // set up: a missing retained settings file does not bring the first-start wizard.
  explicit CCalcHarness(std::function<void(CCalc &)> prepare = nullptr, bool firstStart = false);
  ~CCalcHarness();

  // Runs job with the calculator on the firmware thread.
  void RunOnCalc(const std::function<void(CCalc &)> &job);

  // Called once from the calculator's first pass.
  void MarkReadyFromLoop();

  // Set by the firmware thread before the constructor returns (so not initialised here, which
  // would overwrite it after the base's constructor); null once run has returned.
  CCalc *calc;
};

// A temporary work folder and settings store, prepared before a calculator harness starts and
// kept after it stops, so that a second harness can start on the same state. Unless firstStart,
// the folder holds the retained settings of a calculator already set up (English, the light
// theme with its default shade), so that no first-start wizard opens.
class CCalcFolder {
 public:
  explicit CCalcFolder(bool firstStart = false);
  ~CCalcFolder();
  // The path of a file of the object store.
  std::string Path(const std::string &name) const;

 private:
  std::unique_ptr<QTemporaryDir> temp;
};

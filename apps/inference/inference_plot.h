// The Plot view of the Inference app's Z and T procedures: a window over the view that draws the
// sampling distribution of the test or interval with its region shaded and its key numbers, with
// the mode key (p-value or rejection region of a test; the level keys of an interval) and the level
// shown on the second soft key.
#pragma once

#include <cstdint>
#include <vector>

#include "decimal/zqreal.h"
#include "ui/windows/window.h"

struct TView;
struct TKeyEvent;
template <typename CAT>
struct GutsDatatype;
struct InferenceConstantsAndTypes;

namespace Inference {

// How the plot of a procedure reads its fields (0xFF: none, the value zero or no degrees of
// freedom): its degrees of freedom, the labels of its score and score text, its score, the names of
// its axes, its centre, the label of its value (or level) and its value, and whether its region is
// given in score units.
struct TPlotDesc {
  uint8_t df;
  uint32_t scoreLabel, scoreTextLabel;
  uint8_t score;
  uint32_t scoreAxis, valueAxis;
  uint8_t center;
  uint32_t valueLabel;
  uint8_t value;
  bool scoreScale;
};

class CInfHypConfPlot final : public Cwindow {
 public:
  explicit CInfHypConfPlot(const CPlan &plan);
  ~CInfHypConfPlot() override;

  bool Draw() override;
  bool KeyEvent(TKeyEvent *event) override;

  // Whether Up and Down step the level: the display flag of the current method is set.
  bool LevelKeys() const;
  // The auto-repeat step of the level (data +1 up, -1 down): 50 (ms) to go on, 0 to stop.
  static unsigned StepLevelCB(Cwindow *window, void *data, long key);
  // The plot on the screen (the current app's open view), or null.
  static CInfHypConfPlot *Current();

  // Where the curve lies: its centre, standard deviation, extents, column step, degrees of
  // freedom (a Student curve up to 30 of them) and the region's bounds u and v.
  struct TLayout {
    const TPlotDesc *desc = nullptr;
    zqreal center, sd, xmin, xmax, step, df, u, v;
    bool student = false;
  };
  bool Layout(const GutsDatatype<InferenceConstantsAndTypes> &d, TLayout &l) const;
  // The curve's height in pixels at every column, cached while the extents stay.
  const std::vector<long> &Heights(const TLayout &l, long plotHeight, long lineHeight, bool test);
  bool InRegion(const GutsDatatype<InferenceConstantsAndTypes> &d, const TLayout &l, const zqreal &x) const;

  uint8_t hypothesis = 0;  // tests: 1 shows the rejection region and the critical values
  uint8_t interval = 0;    // intervals: 1 enables the level keys

 private:
  zqreal Density(const TLayout &l, const zqreal &x) const;
  long Column(const TLayout &l, const zqreal &x) const;

  struct TCacheKey {
    uint64_t center, sd, df, xmin, xmax;
    long width, height;
    bool operator==(const TCacheKey &) const = default;
  };
  bool cacheValid = false;
  TCacheKey cacheKey{};
  std::vector<long> heights;
};

namespace Plot {
void Start(const TView *view);
// The Plot-detail view: the split plot with its detail for the statistics plot view.
void StartDetail(const TView *view);
// The Autoscale view: the statistics plot view fitted to what it shows.
void StartAutoscale(const TView *view);
void Exit(const TView *view);
}  // namespace Plot

}  // namespace Inference

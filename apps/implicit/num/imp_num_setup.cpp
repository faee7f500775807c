// The Implicit app's Numeric Setup page: the starts, steps and zoom factors of the x and y
// gratings, and the table type (the page of the apps of two independent variables).
#include "kit/curve/xy_num_setup.h"
#include "apps/implicit/num/imp_num_view.h"

namespace Implicit::NumSetup {
void Start(const TView *view) { TXYNumSetup<TImplicitData>::Start(view); }
void Exit(const TView *next) { TXYNumSetup<TImplicitData>::Exit(next); }
}  // namespace Implicit::NumSetup

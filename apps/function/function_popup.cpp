// The definition popup of the Function Plot view: while editing, the letters F and X on the
// second and third soft keys, so that functions and the variable are typed with one press.
#include "apps/function/function_plot_ui.h"
#include "kit/plot/tools/popup_defn.h"

namespace {

class CFunctionPopupDefn : public CXPopupDefn {
 public:
  using CXPopupDefn::CXPopupDefn;
  void EditMenuHook(TMenuStructure &menu) override {
    static const TMenuItem mi_f{TMenuItem::LabelCB<L'F'>, 0, nullptr, nullptr};
    CXPopupDefn::EditMenuHook(menu);
    menu.items[1] = &mi_f;
  }
};

}  // namespace

ABCPopupDefn *CFunctionPlotUI::NewPopupDefn(bool forSculpting) { return new CFunctionPopupDefn(*this, forSculpting); }

// The tab order: tab index first, then control index for equal tab indices.
#include "forms/focus.h"

#include <algorithm>

namespace forms {

namespace {

// The controls that can take the focus, in tab order; tab stops only if asked.
std::vector<int> TabOrder(const std::vector<Control>& controls, bool stops_only) {
  std::vector<int> order;
  for (int i = 1; i < static_cast<int>(controls.size()); ++i)
    if (CanTakeFocus(controls[i]) && (!stops_only || controls[i].desc.tab_stop)) order.push_back(i);
  std::stable_sort(order.begin(), order.end(), [&controls](int a, int b) {
    return controls[a].desc.tab_index < controls[b].desc.tab_index;
  });
  return order;
}

}  // namespace

bool CanTakeFocus(const Control& control) {
  return (control.is(ControlKind::CommandButton) || control.is(ControlKind::TextBox)) &&
         control.desc.visible && control.desc.enabled;
}

int FirstFocus(const std::vector<Control>& controls) {
  if (auto stops = TabOrder(controls, true); !stops.empty()) return stops.front();
  if (auto any = TabOrder(controls, false); !any.empty()) return any.front();
  return 0;
}

int NextFocus(const std::vector<Control>& controls, int current, bool forward) {
  std::vector<int> order = TabOrder(controls, true);
  if (order.empty()) return current;
  const int n = static_cast<int>(order.size());
  auto here = std::find(order.begin(), order.end(), current);
  if (here == order.end()) {
    // The focus stands on no tab stop: go to the first one in tab order past
    // its tab index (or before it, backwards).
    int tab = current > 0 && current < static_cast<int>(controls.size())
                  ? controls[current].desc.tab_index
                  : -1;
    if (forward) {
      for (int i : order)
        if (controls[i].desc.tab_index > tab) return i;
      return order.front();
    }
    for (int k = n - 1; k >= 0; --k)
      if (controls[order[k]].desc.tab_index < tab) return order[k];
    return order.back();
  }
  int at = static_cast<int>(here - order.begin());
  return order[(at + (forward ? 1 : n - 1)) % n];
}

}  // namespace forms

#pragma once
// The general overlay layout stored as the layout window stores it: the items given at (column,
// row) ticked, every other item unticked.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/beeldtekst.h"
#include "core/module1.h"
#include "core/opstart.h"
#include "platform/settings.h"

namespace testsupport {

inline void beeldtekst_indeling(const std::map<int, std::pair<std::string, std::string>>& items, int aantal = 68) {
  std::vector<std::string> posten;
  for (int i = 0; i < aantal; ++i) {
    const auto it = items.find(i);
    posten.push_back(it == items.end() ? Module1::layoutpost_tekst(i, "0", "0", false)
                                       : Module1::layoutpost_tekst(i, it->second.first, it->second.second, true));
  }
  platform::SaveSetting(Module1::kApp, Module1::kLayoutSectie, Module1::kLayoutAlgemeen, Module1::layout_samenvoegen(posten));
}

}  // namespace testsupport

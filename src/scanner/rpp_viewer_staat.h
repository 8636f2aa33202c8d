#pragma once
// The viewer's state that the inspection window shares: whether it is on for the selected pipe,
// the first loaded strip and the width of a full strip as last loaded.
#include <string>

namespace Scanner {

struct Viewerstaat {
  bool rpp_viewer_aan = false;
  int rpp_positie = 0;
  float rpp_strookbreedte = 0;
  double eind_afstand = 0;  // start of strip 0, kept from the last log read
};
Viewerstaat& viewer_staat();

}  // namespace Scanner

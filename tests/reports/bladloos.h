#pragma once
// The pipe sheet's window without a screen: the sheet and its preview draw on one picture in
// memory, and the window's scroll bars, buttons and hourglass are not there.
#include "platform/tekenvlak.h"
#include "reports/strengrapport.h"

namespace proef {

class Bladloos : public Rapport::Strengvenster {
 public:
  Bladloos(int breedte, int hoogte) : vlak{breedte, hoogte} {}
  platform::Beeldvlak vlak;
  platform::Tekenvlak& blad() override { return vlak; }
  platform::Tekenvlak& voorbeeld() override { return vlak; }
  void scherm2(double) override {}
  void scrollstappen(int, int) override {}
  void knoppen(bool) override {}
  void zandloper(bool) override {}
};

}  // namespace proef

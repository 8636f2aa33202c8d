#pragma once
// The driver of the Vokarel data unit (type 1). The program also drives the video recorder of
// recorder type 6 through this one object: the unit passes the keys on to the recorder attached
// to it and reads the tape counter.
#include <functional>

#include "drivers/dataunit/vokarel_protocol/vokarel.h"

namespace vokarel {

class clsVokarel : public Vokarel, public platform::videorecorder_stuurprogramma {
 public:
  explicit clsVokarel(std::function<void(platform::Component&)> venster = {},
                      platform::Klok& klok = platform::systeemklok())
      : Vokarel(vokarel_soort(), std::move(venster), klok) {}

  // the recorder's member set, on the same exchanges
  using Vokarel::Video_Tellerstand;
  void video_record(Waarde& tekst) override { Vokarel::video_record(tekst); }
  void video_Pause(Waarde& tekst) override { Vokarel::video_Pause(tekst); }
  void video_stop(Waarde& tekst) override { Vokarel::video_stop(tekst); }
  Waarde Video_Tellerstand() override { return Vokarel::Video_Tellerstand(); }
};

}  // namespace vokarel

#pragma once
// The Quarnet card's class. It drives the card through the component's encoder window: it writes
// the window's lists, boxes and scroll bars and presses its buttons, each press running its
// handler to the end. The members run on the object's exchange runner; their window work runs on
// the window's thread.
#include <string>

#include "platform/stuurprogrammas.h"

namespace quarnet {

class cls_Quarnet : public platform::opname_stuurprogramma {
 public:
  cls_Quarnet();
  ~cls_Quarnet() override;

  bool KanPauze() override;
  void KanPauze(bool waarde) override;
  void settings() override;
  bool BenJeEr() override;
  bool OpnameStarten(std::string& Naam) override;
  void OpnameStoppen() override;
  void OpnamePauze() override;
  void OpnameDoorgaan() override;
  void KaartKlaarzetten() override;
  bool StartKaart(std::string& Dirr) override;
  void StopKaart() override;
  platform::Waarde KaartOpen() override;
  void Preview(bool& Waarde) override;
  platform::Waarde OpnameBytes() override;

  // On the window's thread: one pass over the top-level windows that places, respectively stores
  // the place of, the decode-while-encode window.
  static void dwe_venster_plaatsen();
  static void dwe_venster_bewaren();

 private:
  void klaarzetten();
  bool ben_je_er();

  bool kan_pauze_ = true;
  bool kaart_open_ = false;
  std::string opname_naam_;
  bool opname_loopt_ = false;  // the encoder window reached the recording state at the last start
};

}  // namespace quarnet

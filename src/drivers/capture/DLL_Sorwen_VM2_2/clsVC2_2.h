#pragma once
// The Sorwen card's class: capture card and photo card in one object. It works the card through a
// shell object (`DeviceHandle`) and shows the live picture in the component's preview window.
// Its members run on the object's exchange runner; work on its windows runs on the window's
// thread through `Vensters`.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "drivers/capture/DLL_Sorwen_VM2_2/LiveWireShell.h"
#include "platform/stuurprogrammas.h"
#include "platform/vensterdraad.h"

namespace sorwen {

// The component's windows as the class uses them.
class Vensters {
 public:
  virtual ~Vensters() = default;
  // The video box of the preview window (loading the window, hidden, when it is not loaded).
  virtual Videovenster* preview_beeldvak() = 0;
  virtual bool preview_zichtbaar() = 0;
  virtual void preview_tonen(bool zichtbaar) = 0;
  virtual void preview_bovenop(bool bovenop) = 0;
  // The settings window, modeless.
  virtual void instellingen_tonen() = 0;
};

// Where the configuration is read (the per-user copy, else the one beside the component) and
// where it is saved (the per-user folder: the program's folder may be read-only).
std::string configuratie_leespad();
std::string configuratie_schrijfpad();
// The folder of the component's library.
std::string componentmap();

class clsVC2_2 : public platform::opname_stuurprogramma, public platform::fotokaart_stuurprogramma {
 public:
  using ShellMaker = std::function<std::shared_ptr<LiveWireShell>()>;
  // Creation runs the preparation; a failure fails the creation.
  explicit clsVC2_2(std::shared_ptr<Vensters> vensters, ShellMaker maak_shell = {});
  ~clsVC2_2() override;

  bool PreviewAan();
  void PreviewAan(bool waarde);
  bool KanPauze() override;
  void KanPauze(bool waarde) override;
  std::shared_ptr<LiveWireShell> DeviceHandle();
  void DeviceHandle(std::shared_ptr<LiveWireShell> shell);
  void settings() override;
  bool OpnameStarten(std::string& FilmNaam) override;
  void OpnameStoppen() override;
  void KaartKlaarzetten() override;
  bool BenJeEr() override;
  platform::Waarde OpnameBytes() override;
  platform::Waarde KaartOpen() override;
  void KaartOpen(bool waarde);
  bool StartKaart(std::string& Dirr) override;
  platform::Waarde TekstReset();
  // `X` and `Y` are 1-based character cells; they come back as pixels, 20 apart.
  platform::Waarde TekstZetten(std::string& Tekst, int& X, int& Y);
  void StopKaart() override;
  void OpnamePauze() override;
  void OpnameDoorgaan() override;
  void Preview(bool& Waarde) override;
  void FormOnTop(bool& Waarde);
  void FotoTest(std::string& Naam, int& Status);
  void Foto(std::string& Naam, int& Status) override;
  std::string WaarZoekJeXML();

 private:
  void voorbereiden();
  void preview_zetten(bool waarde);
  LiveWireShell& shell();
  void bmp_naar_jpeg(const std::string& naam);

  std::shared_ptr<Vensters> vensters_;
  ShellMaker maak_shell_;
  std::shared_ptr<LiveWireShell> shell_;
  bool preview_aan_ = false;
  bool kan_pauze_ = true;
  bool kaart_open_ = false;
  std::int32_t opnamestand_ = 0;  // 0 idle, 1 recording, 2 paused
  bool osd_gestart_ = false;
  bool hardware_ok_ = false;  // the last preparation found the card
  std::string configuratiepad_;
};

using platform::op_vensterdraad;

}  // namespace sorwen

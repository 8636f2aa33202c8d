#pragma once
// The frame every data-unit driver class is built on: it takes over the port object the program
// hands it, opens and closes the port with the class's line settings, keeps the port number and
// the message switch, and shows the class's test window bound to an object. A class gives its
// differences in its row; its own members run their exchanges through `uitwisseling`, so that
// they run on the object's exchange thread, whole and in call order.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/poort.h"
#include "platform/stuurprogrammas.h"
#include "platform/uitvoerder.h"

namespace kader {

class Kader;

// A class's row of the frame table.
struct Rij {
  std::string settings;  // set on every opening, e.g. "4800,O,8,1"
  int handshaking = 0;   // set on every opening
  // The message when opening fails; with `met_beschrijving` the error's description follows it,
  // also alone when closing fails.
  std::string fouttekst = "Illegal port number";
  bool met_beschrijving = false;
  // A failed close shows the error's description (without it the box would stand empty).
  bool sluitfout_met_beschrijving = false;
  bool comobject_get = false;             // `ComObject` can be read back
  bool comobject_leest_portopen = false;  // `ComObject` let reads `PortOpen` once
  std::function<void(Kader&)> voor_openclose;  // first step of every `OpenClose`
  std::function<void(Kader&)> na_openen;       // after the port opened
  // Shows the class's one test window bound to the object (on the window's thread).
  std::function<void(platform::Component&)> venster_tonen;
};

class Kader : public virtual platform::stuurprogramma_basis {
 public:
  explicit Kader(Rij rij, platform::Klok& klok = platform::systeemklok());
  ~Kader() override;

  std::shared_ptr<platform::Poort> mvarComObject() override;
  void mvarComObject(std::shared_ptr<platform::Poort> poort) override;
  std::shared_ptr<platform::Poort> ComObject() override;
  void ComObject(std::shared_ptr<platform::Poort> vNewValue) override;
  int Poort_nummer() override;
  void Poort_nummer(int iNewValue) override;
  void OpenClose(bool& blnValue) override;
  // Type mismatch when `test` is not an object of this same class.
  void settings(platform::Component& test) override;
  void meldingen() override;

  bool meldingen_aan() const { return meldingen_aan_; }
  const Rij& rij() const { return rij_; }
  platform::Klok& klok() { return klok_; }
  // Expires when the object ends: a test window bound to it then acts as bound to none.
  std::weak_ptr<const void> levensteken() const { return levend_; }

 protected:
  // The port, or the error of an unset object naming the member that needed it.
  platform::Poort& poort(const std::string& lid);
  // A diagnostic message box, shown only while the message switch is on.
  void melding(const std::string& tekst);
  // One request in flight per unit. A request that got no whole reply within the driver's wait
  // (`wacht_ms`) stays outstanding: the unit may still answer it, and nothing in a reply tells
  // every unit's replies apart. `heel` counts the whole replies the bytes since that request
  // hold (none: a reply has come when bytes came and the line went quiet); `ontvangen` is what
  // of them the driver already took; `aantal` the replies still to come (a request repeated).
  using Herkenner = std::function<std::size_t(const std::string&)>;
  void onbeantwoord(Herkenner heel = {}, int wacht_ms = 300, std::string ontvangen = {}, std::size_t aantal = 1);
  void beantwoord();
  // Before every request: while one is outstanding, waits for its reply and lets it pass, so that
  // it is never taken for the reply to this one. A reply that did not come within
  // `langste_antwoord_ms` after its request was given up never comes: the wait ends there.
  void late_antwoord_laten_passeren(platform::Poort& p);
  // How long after giving up a request its reply may still come: twice the driver's wait, and
  // never less than 3 s.
  static int langste_antwoord_ms(int wacht_ms) { return std::max(3000, 2 * wacht_ms); }
  // Runs one exchange of a member on the object's exchange thread.
  template <class F>
  auto uitwisseling(F&& f) {
    return uitvoerder().uitvoeren(std::forward<F>(f));
  }

 private:
  Rij rij_;
  platform::Klok& klok_;
  std::shared_ptr<platform::Poort> poort_;
  bool meldingen_aan_ = false;
  struct Uitstaand {
    Herkenner heel;
    int wacht_ms = 0;
    std::size_t aantal = 1;
    std::int64_t sinds = 0;  // given up at this time
    std::string ontvangen;   // what came of its reply so far
  };
  std::optional<Uitstaand> uitstaand_;
  std::shared_ptr<const int> levend_ = std::make_shared<const int>(0);
};

// A number argument of a late-bound call: a number as itself, or a text that is one (with "." or
// ","); any other text is a type mismatch naming `lid`.
double getal_argument(const platform::Waarde& w, const std::string& lid);

}  // namespace kader

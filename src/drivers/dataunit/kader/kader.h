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
#include "platform/schrijffout.h"
#include "platform/stuurprogrammas.h"
#include "platform/uitvoerder.h"

namespace kader {

class Kader;

// A write the unit did not acknowledge (`Kader::schrijven_mislukt`), apart from one it refused: the
// unit may have taken it all the same.
class Onbevestigd : public platform::Schrijffout {
 public:
  using platform::Schrijffout::Schrijffout;
};

// A class's row of the frame table.
struct Rij {
  std::string settings;  // set on every opening, e.g. "4800,O,8,1"
  int handshaking = 0;   // set on every opening
  // The message when opening fails (none: the table's invalid port number, in the user's
  // language); with `met_beschrijving` the error's description follows it, also alone when
  // closing fails.
  std::string fouttekst;
  bool met_beschrijving = false;
  // A failed close shows the error's description (without it the box would stand empty).
  bool sluitfout_met_beschrijving = false;
  bool comobject_get = false;             // `ComObject` can be read back
  bool comobject_leest_portopen = false;  // `ComObject` let reads `PortOpen` once
  std::function<void(Kader&)> voor_openclose;  // first step of every `OpenClose`
  std::function<void(Kader&)> na_openen;       // after the port opened
  // Shows the class's one test window bound to the object (on the window's thread).
  std::function<void(platform::Component&)> venster_tonen;

  // The message when opening fails, as shown.
  std::string opentekst() const;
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
  // (`wacht_ms`) stays owed: the unit may still answer it, and nothing in a reply tells every
  // unit's replies apart. `heel` counts the whole replies the bytes since that request hold (none:
  // a reply has come when bytes came and the line went quiet); `ontvangen` is what of them the
  // driver already took; `aantal` the replies still to come (a request repeated).
  // `waarde` false: the reply owed is an acknowledgement only (ACK or NAK), no value: it is let
  // pass when it comes within the wait, and after that wait the line is free again, since no
  // reader takes an acknowledgement for a value.
  // A reply stays owed for the unit's recovery time (`herstel_ms`) at most: a unit that has not
  // answered by then lost the request (a frame dropped on the cable, a unit switched on later),
  // and the line is drained and free for the next request.
  using Herkenner = std::function<std::size_t(const std::string&)>;
  // With more than one reply owed (a request repeated, every repeat recorded in `aantal`), a reply
  // cut short does not free the line: the replies to the other repeats are owed until they came or
  // are given up, so that a late or cut reply of a repeat is never another read's value.
  // `herstel_ms`: the recovery time from now, where the unit's replies may come later than
  // `kader::herstel_ms` allows (replies to repeats cut with long pauses, a slow line's reply to a
  // unit that waits 2 s); none: that time.
  // `stilte_ms`: the read took the reply to one of its repeats just now, and the unit answers in
  // order: the reply to a later repeat begins within this time of the one before it. A line that
  // gives nothing at all for that long lost the requests still owed (a request lost on the cable),
  // and the next read asks the unit once that time is over, instead of giving its failure value.
  void onbeantwoord(Herkenner heel = {}, int wacht_ms = 300, std::string ontvangen = {}, std::size_t aantal = 1,
                    bool waarde = true, int herstel_ms = -1, int stilte_ms = 0);
  void beantwoord();
  // Before every read: whether the line is free for it. While a reply is owed, its bytes are
  // taken as they come, for at most the driver's wait; once it came whole it is let pass and the
  // line is free. A reply that is still owed after that wait keeps the line: the caller sends
  // nothing and gives its failure value at once, so that a reply that comes within its recovery
  // time is never taken for another request's. Opening or closing the port frees the line too,
  // and so does a reply cut short: part of it came before this wait and nothing more during it;
  // and the recovery time run out: the line is drained until it is quiet for a quarter of the
  // wait (longer than a pause within a reply or chatter), and the request goes,
  // unless this read waited for that time: it gives its failure value then, within its wait, and
  // the next read asks the unit at once.
  // `wacht_ms`: the wait of the request to come, when it is longer than the owed one's.
  [[nodiscard]] bool vrij_voor_verzoek(platform::Poort& p, int wacht_ms = 0);
  // Before a write (a preset, overlay text, any command): waits for the line as long as the reply
  // owed may still come, so that the write goes once that reply came or was given up. A line that
  // stays taken all the same fails the write (`schrijven_mislukt`): no write is dropped in silence.
  void lijn_voor_schrijven(platform::Poort& p);
  // The acknowledgement of a write (`heel` tells it came), awaited as a reply is owed: its wait,
  // then the unit's recovery time, from the moment the write went (`verzonden`, the clock's ms;
  // none: now), so that an acknowledgement that comes late makes the write done however long the
  // driver's own wait for it. What came with it; none when it never came: the line is then free
  // for the next request once it is quiet, and the write failed.
  std::optional<std::string> bevestiging_afwachten(platform::Poort& p, const Herkenner& heel, int wacht_ms,
                                                   std::string gekomen = {}, std::int64_t verzonden = -1);
  // A write the unit did not acknowledge within its wait: the error that the unit does not respond, for the
  // caller to show, whether the message switch is on or not.
  [[noreturn]] static void schrijven_mislukt();
  // A preset of the unit's counter (`schrijven`) whose acknowledgement never came: where the
  // protocol reports the counter, it is read back (`teruglezen`; none when no value came) before
  // the write is called failed. Holding the value sent (`waarde`, within `marge`, the unit's
  // resolution), the unit took the preset and the write is done. A refusal is never read back.
  void voorzetten_nagaan(const std::function<void()>& schrijven,
                         const std::function<std::optional<double>()>& teruglezen, double waarde, double marge);
  // A write the unit refused (its NAK): it did not take it, and fails as an unacknowledged one
  // does, with `tekst`, the refusal as the driver names it.
  [[noreturn]] static void schrijven_geweigerd(const std::string& tekst);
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
    std::string ontvangen;   // what came of its reply so far
    bool waarde = true;      // the reply owed carries a value
    std::int64_t herstel = 0;  // when it is given up (the clock's ms)
    int stilte_ms = 0;         // see `onbeantwoord`
    std::int64_t laatst = 0;   // when the last byte came, or the reply taken before it
  };
  // Waits for the owed reply until `eind`; see `vrij_voor_verzoek`. `opgegeven`: the reply was given up.
  bool lijn_vrijmaken(platform::Poort& p, std::int64_t eind, bool* opgegeven = nullptr);
  std::optional<Uitstaand> uitstaand_;
  std::shared_ptr<const int> levend_ = std::make_shared<const int>(0);
};

// How long a reply stays owed after the driver's wait of `wacht_ms` for it ran out: till 3 s after
// the request, and a second past the wait at least. No working unit answers that late, and a unit
// that lost a request is read again within a few seconds.
inline constexpr int kHerstelMs = 3000;
int herstel_ms(int wacht_ms);

// A number argument of a late-bound call: a number as itself, or a text that is one (with "." or
// ","); any other text is a type mismatch naming `lid`.
double getal_argument(const platform::Waarde& w, const std::string& lid);

// What a component tells the crew of its unit, from the program's message table in the crew's
// language (the Dutch text where a host has no table).
namespace tekst {
std::string geen_reactie();      // the unit does not answer
std::string niet_aanvaard();     // the unit refused the command
std::string antwoord_te_kort();  // an answer shorter than its frame
std::string controlegetal_fout();
std::string vorm_fout();  // an answer of another form than the command's
std::string bytes_niet_gelezen(const std::string& aantal, const std::string& opdracht);  // `opdracht` in hex
std::string aangevuld_met_nullen();
std::string poort_al_open();
std::string poort_al_dicht();
std::string in_invoerbuffer();  // what came before the request, the bytes follow
}  // namespace tekst

}  // namespace kader

// The completion of an observation entry: once the observation window says the entry is over
// (`waarneming_invoer_bezig` False), a cancelled new observation goes again and the live work is
// put back as it was before the entry: the timers, the photo card's live picture, the key
// preview and the tree's focus; the observation goes onto the overlay when its line is new. A
// start node, end node or abandonment is then held to the distances of the pipe's other
// observations, the recording is offered to stop there, a finished Belgian pipe gets its end
// line, and the pipe is drawn and evaluated again.
#include <algorithm>

#include "core/apparaten.h"
#include "core/bestand_schrijven.h"
#include "core/getallen.h"
#include "core/haken.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/records.h"
#include "core/regel_sleutel.h"
#include "core/sufrib_regels.h"
#include "core/tekst.h"
#include "core/waarnemingentabel.h"
#include "inspection/boom_bediening.h"
#include "inspection/knoop_selecteren.h"
#include "inspection/knoopsoort.h"
#include "inspection/live_toetsen.h"
#include "inspection/opname.h"
#include "inspection/waarneming_invoer.h"
#include "platform/boom.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "records/editorstaat.h"

namespace Inspectie {

namespace {

// The remark of an end line as it stands in its field, after the field mark.
constexpr const char* kEindOpmerking = "|End          ";

std::string zonder_blanco(std::string t) {
  t.erase(std::remove(t.begin(), t.end(), ' '), t.end());
  return t;
}

bool streng_of_put(const platform::Knoop& k) {
  const Knoopsoort soort = knoopsoort(k.Cells(1000));
  return soort == Knoopsoort::streng || soort == Knoopsoort::put;
}

// The pipe or manhole of a row: the row itself, or its parent.
platform::Knoop* eigenaar_van(platform::Knoop* k) {
  if (streng_of_put(*k)) return k;
  platform::Knoop* ouder = k->Parent();
  return ouder && streng_of_put(*ouder) ? ouder : nullptr;
}

}  // namespace

Knooptekst knooptekst_lezen(const std::string& tekst) {
  Knooptekst t;
  const auto dubbelepunt = tekst.find(':');
  if (dubbelepunt == std::string::npos) return t;
  const std::size_t p = dubbelepunt + 1;
  t.afstand = Module1::getal_lezen(std::string_view(tekst).substr(0, dubbelepunt));
  if (tekst.size() > p + 4) t.gecodeerd = zonder_blanco(tekst.substr(p, tekst.size() - p - 1));
  if (tekst.size() > p + 3) t.hele_code = zonder_blanco(tekst.substr(p));
  return t;
}

bool is_knooppunt(const std::string& gecodeerd) {
  return gecodeerd == "BCD" || gecodeerd == "BCE" || gecodeerd == "BDC";
}

std::optional<Afstandcorrectie> knooppuntafstand(const std::string& gecodeerd, bool richting1, double d, double min,
                                                 double max) {
  // Seen from the start manhole the start node lies before every observation and the end node
  // beyond them; seen from the end manhole the two change places. An abandonment lies beyond.
  const bool vooraan = (gecodeerd == "BCD" && richting1) || (gecodeerd == "BCE" && !richting1);
  const bool achteraan = gecodeerd == "BDC" || (gecodeerd == "BCD" && !richting1) || (gecodeerd == "BCE" && richting1);
  if (vooraan && d > min) return Afstandcorrectie{300, min};
  if (achteraan && d < max) return Afstandcorrectie{299, max};
  return std::nullopt;
}

bool is_tegenhanger(const std::string& nieuw, const std::string& ander) {
  if (nieuw == "BCE") return ander == "BCD";
  if (nieuw == "BCD") return ander == "BCE";
  if (nieuw == "BDC") return ander == "BCD" || ander == "BCE";
  return false;
}

Afgerond streng_afgerond(bool startknoop, bool eindknoop, int afbrekingen, bool eindregel) {
  if (!startknoop || !eindknoop) return Afgerond::nee;
  if (afbrekingen == 0) return Afgerond::ja;
  if (afbrekingen == 2 && !eindregel) return Afgerond::vragen;
  return Afgerond::nee;
}

bool knoop_op_cd(std::string_view cel) {
  const auto sleutel = Module1::regel_sleutel_lezen(cel);
  return sleutel && platform::schijf_gegevens(sleutel->pad).type == platform::schijf_cdrom;
}

bool Waarnemingsinvoer::op_cd(const std::string& cel) {
  if (!knoop_op_cd(cel)) return false;
  if (!cd_gemeld_) platform::MsgBox(Module1::schermmelding(Module1::kCdDvdMelding), platform::vbOKOnly | platform::vbExclamation);
  cd_gemeld_ = true;
  return true;
}

void Waarnemingsinvoer::wachten(int ms) {
  if (venster.wachten) venster.wachten(ms);
  else wachten_tot(nu() + ms);
}

void Waarnemingsinvoer::live_terug() {
  auto& s = Module1::state();
  bediening_.KeyPreview = true;
  if (s.fotokaart_aanwezig && s.foto_preview_aan) bediening_.preview(true);
  s.waarnemingen_geladen = false;
  timer_zetten(kTimerCamerapositie, timerstand_camerapositie);
  timer_zetten(kTimerRecorder, timerstand_recorder);
  timer_zetten(kTimerFilmpositie, timerstand_filmpositie);
  timer_zetten(kTimerDigvid, timerstand_digvid);
  focus();
  if (rijen_.waarneming_naar_scherm) {
    Module1::haken().waarneming_op_scherm_zetten();
    rijen_.waarneming_naar_scherm = false;
  }
  // The observation window is done with its entry; one still on screen goes, and no key is sent
  // to whatever window happens to be active.
  if (venster.waarneming_venster_sluiten) venster.waarneming_venster_sluiten();
}

bool Waarnemingsinvoer::waarneming_afwerken_Timer(const std::function<void()>& verwijderen) {
  auto& s = Module1::state();
  if (s.waarneming_invoer_bezig || afwerken_bezig_) return false;
  // The data unit answers one call at a time; the next tick tries again.
  if (Module1::apparaat_bezig(Module1::apparaten().objde)) return false;
  if (venster.afwerken_zetten) venster.afwerken_zetten(false);
  afwerken_bezig_ = true;
  cd_gemeld_ = false;
  // Every way out puts the live work back and ends the entry, so that the timers, the key
  // preview and the working-function switch are never held by an entry that is over.
  struct Einde {
    Waarnemingsinvoer& i;
    bool live = false;
    ~Einde() {
      if (!live) i.live_terug();
      // An entry begun while this one was completed keeps its own mark.
      if (!Module1::state().waarneming_invoer_bezig) i.bediening_.invoer_loopt = false;
      i.afwerken_bezig_ = false;
    }
  } einde{*this};

  // The row and code of this entry, taken now: a key pressed while the completion waits cannot
  // turn it onto another row. The row is known by its line's key (file and position), which
  // stays with the line when a refresh of the pipe puts its rows in another order.
  rij_ = {};
  if (const platform::Knoop* k = boom_.ExtractNode(s.geselecteerde_rij)) {
    rij_.id = k->ItemId();
    rij_.sleutel = k->Cells(1000).substr(0, Module1::kSleutelLengte);
    rij_.ouder = k->Parent() ? k->Parent()->ItemId() : 0;
  }
  std::string& code = s.waarnemingscode;
  if (!code.empty() && code.back() == 'q') {
    rijen_.waarneming_naar_scherm = false;
    code.pop_back();
    platform::Knoop* k = invoerrij();
    if (k) boom_.SetSelected(k->ItemId());
    // Selecting it may load its pipe and put the rows in another order: then once more.
    if (k = invoerrij(); k && boom_.Selected() != k->ItemId()) boom_.SetSelected(k->ItemId());
    if (!k || boom_.Selected() != k->ItemId()) {
      platform::MsgBox(Module1::schermmelding(577));
      return true;
    }
    // The tree's delete goes without a question for a code of one letter, and asks twice else.
    if (!op_cd(k->Cells(1000))) verwijderen();
    if (rij_.ouder != 0 && boom_.ExtractNode(rij_.ouder)) boom_.SetSelected(rij_.ouder);
  }
  const std::string waarcode = code;
  live_terug();
  einde.live = true;
  afwerken(waarcode);
  return true;
}

void Waarnemingsinvoer::invoer_afbreken(const std::function<void()>& verwijderen) {
  auto& s = Module1::state();
  if (!s.waarneming_invoer_bezig) return;
  platform::Knoop* k = boom_.ExtractNode(s.geselecteerde_rij);
  if (!k || !k->Parent() || knoop_op_cd(k->Cells(1000))) return;
  const std::string kaptie = Module1::bijsnijden(k->Text);
  if (!kaptie.ends_with(": B") && !kaptie.ends_with(": D")) return;
  boom_.SetSelected(k->ItemId());
  if (boom_.Selected() == k->ItemId()) verwijderen();
}

platform::Knoop* Waarnemingsinvoer::invoerrij() const {
  if (rij_.sleutel.empty()) return nullptr;
  const auto eigen = [this](const platform::Knoop* k) {
    return k && k->Cells(1000).compare(0, Module1::kSleutelLengte, rij_.sleutel) == 0;
  };
  platform::Knoop* k = boom_.ExtractNode(rij_.id);
  if (eigen(k)) return k;
  return rij_van_regel(boom_.ExtractNode(rij_.ouder), rij_.sleutel);
}

void Waarnemingsinvoer::afwerken(const std::string& code) {
  auto& s = Module1::state();
  auto& haken = Module1::haken();
  const bool afbreking = code.starts_with("BDC");
  if (afbreking) wachten(1000);

  // The row and its pipe or manhole, found again after every step that lets events run.
  platform::Knoop* k = nullptr;
  platform::Knoop* eigenaar = nullptr;
  auto vinden = [&] {
    k = invoerrij();
    eigenaar = k && !k->Path().empty() ? eigenaar_van(k) : nullptr;
    return eigenaar != nullptr;
  };
  if (!vinden()) return;
  eigenaar->SetExpanded(true);
  boom_.SetSelected(k->ItemId());
  if (!vinden()) return;

  // The row's distance against the other observations of its direction (the same image).
  Knooptekst t = knooptekst_lezen(k->Text);
  if (!t.gecodeerd.empty()) {
    if (afbreking) {
      wachten(1000);
      if (!vinden()) return;
      t = knooptekst_lezen(k->Text);
    }
    if (is_knooppunt(t.gecodeerd)) {
      double max = 0, min = 9999;
      for (int i = 0; i < eigenaar->Count(); ++i) {
        const platform::Knoop* ander = eigenaar->Item(i);
        const auto dubbelepunt = ander->Text.find(':');
        if (ander->ImageIndex != k->ImageIndex || dubbelepunt == std::string::npos || dubbelepunt == 0) continue;
        const double a = knooptekst_lezen(ander->Text).afstand;
        max = std::max(max, a);
        min = std::min(min, a);
      }
      if (const auto c = knooppuntafstand(t.gecodeerd, k->ImageIndex == 0, t.afstand, min, max)) {
        platform::MsgBox(Module1::schermmelding(c->melding));
        afstand_herschrijven(*k, c->afstand, code);
        if (!vinden()) return;
      }
      opname_aanbieden(eigenaar, *k, t.gecodeerd);
      if (!vinden()) return;
    }
  }

  // A finished pipe: start and end node, and no abandonment (or two, when the crew says so).
  bool af = false;
  t = knooptekst_lezen(k->Text);
  if (is_knooppunt(t.gecodeerd)) {
    bool start = false, eind = false, eindregel = false;
    int afbrekingen = 0;
    for (int i = 0; i < eigenaar->Count(); ++i) {
      const platform::Knoop* ander = eigenaar->Item(i);
      const Knooptekst a = knooptekst_lezen(ander->Text);
      start = start || a.gecodeerd == "BCD";
      eind = eind || a.gecodeerd == "BCE";
      if (a.gecodeerd == "BDC") ++afbrekingen;
      eindregel = eindregel || (a.hele_code == "BDB" && ander->Cells(1000).find(kEindOpmerking) != std::string::npos);
    }
    const Afgerond oordeel = streng_afgerond(start, eind, afbrekingen, eindregel);
    af = oordeel == Afgerond::ja ||
         (oordeel == Afgerond::vragen && platform::MsgBox(Module1::schermmelding(193), platform::vbYesNo) == platform::vbYes);
    if (!vinden()) return;
    if (af && !eindregel && s.inspectiesysteem == 1) {
      eindregel_toevoegen(eigenaar);
      if (!vinden()) return;
    }
  }

  // The pipe or manhole drawn and evaluated anew.
  if (eigenaar->Count() > 0) {
    const bool streng = knoopsoort(eigenaar->Cells(1000)) == Knoopsoort::streng;
    haken.waarnemingen_van_knoop_bijwerken(eigenaar);
    if (streng) haken.RIOOL_tekening(eigenaar);
    else haken.put_tekening(eigenaar);
    haken.Waarneming_kleurtjes(eigenaar, 0);
    haken.kavorintje(eigenaar);
    haken.waarnemingen_van_knoop_bijwerken(eigenaar);
  }
  if (af && venster.toets) {
    int f8 = kToetsF8;
    venster.toets(f8, 0);
  }
}

bool Waarnemingsinvoer::afstand_herschrijven(platform::Knoop& k, double afstand, const std::string& code) {
  const std::string cel = k.Cells(1000);
  if (op_cd(cel)) return false;
  // The row's own line with its distance changed, and nothing else: every other byte stays as it
  // stands on disk.
  Module1::Waarrecord w;
  if (!Module1::waarregel_ontleden(w, Module1::regel_uit_tekst(cel))) return false;
  w.waar_afstand = Module1::getal_naar_tekst(afstand);
  const std::string regel = Module1::waarregel_samenstellen(w);
  if (!Module1::knoop_regel_herschrijven(cel, regel).gelukt()) return false;  // the writer has said why
  // What the file reader keeps after the line ("|" and the row's id) stays.
  const std::size_t eind = Module1::kSleutelLengte + regel.size();
  k.SetCell(1000, cel.substr(0, Module1::kSleutelLengte) + regel + (cel.size() > eind ? cel.substr(eind) : ""));
  k.SetText(w.waar_afstand.str() + ": " + code);
  return true;
}

void Waarnemingsinvoer::opname_aanbieden(platform::Knoop* eigenaar, const platform::Knoop& knoop,
                                         const std::string& gecodeerd) {
  const auto& s = Module1::state();
  const auto icoon = [](const std::function<std::string()>& lezen) { return lezen ? lezen() : std::string(); };
  if (s.digitale_videokaart_aanwezig) {
    const std::string digvid = icoon(venster.digvid_icoon);
    if (digvid != kDigvidOpname && digvid != kDigvidPauze) return;
    bool tegenhanger = false;
    for (int i = 0; i < eigenaar->Count() && !tegenhanger; ++i) {
      const platform::Knoop* ander = eigenaar->Item(i);
      tegenhanger = ander->ImageIndex == knoop.ImageIndex && is_tegenhanger(gecodeerd, knooptekst_lezen(ander->Text).gecodeerd);
    }
    if (tegenhanger) Module1::haken().Picture3_Click();
  } else if (s.video_poort_open) {
    const std::string recorder = icoon(venster.recorder_icoon);
    if (recorder != kRecorderOpname && recorder != kRecorderPauze) return;
    if (platform::MsgBox(Module1::schermmelding(34), platform::vbYesNo) == platform::vbYes) Module1::haken().Picture5_Click();
  }
}

void Waarnemingsinvoer::eindregel_toevoegen(platform::Knoop* eigenaar) {
  const auto& s = Module1::state();
  auto& r = Module1::records();
  if (op_cd(eigenaar->Cells(1000))) return;
  const bool put = knoopsoort(eigenaar->Cells(1000)) == Knoopsoort::put;
  // The reference comes from the owner's own line, whichever pipe or manhole was read last.
  std::string lijn(Module1::regel_uit_tekst(eigenaar->Cells(1000)));
  if (put) static_cast<void>(Module1::putregel_splitsen(lijn));
  else static_cast<void>(Module1::rioolregel_splitsen(lijn));
  Module1::waarneming_leegmaken();
  r.waar_afstand = Module1::evaluatie().huidige_afstand.tekst();
  r.waar_hoofdcode = put ? "DDB" : "BDB";
  r.waar_referentie = put ? r.put_waarden[0] : r.riool_waarden[0];
  r.waar_digitale_video = s.opname_bestand;
  r.waar_videotijd = records::staat().videotellerstand;
  r.waar_putonderdeel = put ? " " : records::staat().inspectierichting;
  r.waar_opmerking = "End";
  if (regel_invoegen(eigenaar) == 0) return;  // not written; the writer has said why
  Module1::haken().waarnemingen_van_knoop_bijwerken(eigenaar);
}

}  // namespace Inspectie

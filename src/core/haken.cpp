#include "core/haken.h"

#include "core/apparaten.h"
#include "core/module1.h"
#include "core/records.h"
#include "core/sufrib_regels.h"
#include "core/tekst.h"
#include "core/waarnemingentabel.h"
#include "platform/boom.h"
#include "platform/cp1252.h"
#include "platform/folders.h"
#include "platform/herstel.h"

namespace Module1 {

namespace {
// Builds a fresh table at each call. `xml_nbn_exporteren` is left unset, and calling an empty
// std::function throws, so that entry has to be tested before use; the other entries can be called
// straight away.
Haken eenvoudig() {
  Haken b;
  b.toestandsklasse_bepalen = toestandsklasse_eenvoudig;
  b.gegevensblok_naar_de = gegevensblok_eenvoudig;
  // The flag is set although nothing is evaluated, so that code looking at it finds the row's
  // observations loaded.
  b.kavorintje = [](platform::Knoop*) { state().waarnemingen_geladen = true; };
  b.RIOOL_tekening = [](platform::Knoop*) {};
  b.put_tekening = [](platform::Knoop*) {};
  b.waarnemingen_van_knoop_bijwerken = [](platform::Knoop*) {};
  b.Waarneming_kleurtjes = [](platform::Knoop*, int) {};
  b.Inspectierichting_zetten = [] {};
  b.Rijrichting_zetten = [] {};
  b.waarnemingentabel_legen = waarnemingentabel_legen;
  b.diagram_wissen = [] {};
  b.toestand_inspectie_camera_positie = [](double, double) {};
  b.film_positie_timer_loopt = [] { return false; };
  b.filmpje_naam_controleren = [] {};
  b.LaadFilmpje = [] {};
  b.zet_film_positie = [](const std::string&, const std::string&) {};
  b.film_stoppen = [] {};
  b.foto_zetten = [](const std::string&, const std::string&) {};
  b.foto_wissen = [] {};
  b.Mnu_streng_RPP_viewer_Click = [] {};
  b.rpp_view_zichtbaar = [] { return false; };
  b.rpp_view_zetten = [](bool) {};
  b.beheerrecords_tonen = [](int) {};
  b.rpp_positie = [](const std::string&) {};
  b.frmMain_laden = [] {};
  b.inspectiesysteem_aanvinken = [](int) {};
  b.waarneming_venster_tonen = [](const std::string&) {};
  b.waarneming_venster_ontladen = [] {};
  b.waarneming_code_intypen = [](const std::string&) {};
  b.sneltoetsenlijst_zetten = [](const std::vector<std::string>&) {};
  b.gebeurtenissen = [] {};
  b.Label7_zetten = [](const std::string&) {};
  b.terugrijden_loopt = [] { return false; };
  b.zandloper = [](bool) {};
  b.xml_naar_SUBRIB20 = [](const std::string&) { return true; };
  b.dataregel_PC_DE_update_foto = [](std::string& nummer) {
    // For another type of unit, or with its port closed, the number stays as the caller gave it.
    if (state().de_type != 3 || !state().de_poort_open) return;
    apparaat_aanroepen("dataregel_PC_DE_update_foto: ", [&] {
      const auto objde = apparaten().objde;
      if (!objde) throw Apparaatfout("Object variable or With block variable not set");
      // The unit works on a copy, which is taken back only after the call returns; if the call
      // throws, `nummer` keeps its old value.
      platform::Waarde w(nummer);
      objde->dataregel_PC_DE_update_foto(w);
      nummer = w.tekst();
    });
  };
  b.fotonummering_zetten = [](int) {};
  b.fotonummering_schrijven = [](int, int) { return false; };
  b.ook_hellinggrafieken = [](bool) {};
  b.paginanummer = [](double, std::optional<double>) {};
  b.inhoudsopgave = [] { return false; };
  b.film_pauzeren = [] {};
  b.waarneming_op_scherm_zetten = [] {};
  b.Picture3_Click = [] {};
  b.Picture5_Click = [] {};
  b.opname_plaatje = [](const std::string&, bool) {};
  b.scherm_vastleggen = [](const std::string&, std::string& fout) {
    // The cause is filled in along with the refusal, so that the caller has something to report.
    fout = "geen venster om vast te leggen";
    return false;
  };
  return b;
}
}  // namespace

Haken& haken() {
  static Haken b = eenvoudig();
  // Registered once, at the first call. The table is declared first because the registered
  // function assigns to it.
  static const bool herstel = platform::herstel_aanmelden([] { b = eenvoudig(); });
  (void)herstel;
  return b;
}

// Assigns into the existing table, so references got from haken() stay valid, but the calls
// installed in it are gone.
void haken_herstellen() { haken() = eenvoudig(); }

void toestandsklasse_eenvoudig() {
  const auto& r = records();
  state().waarnemingscode = r.waar_hoofdcode.getrimd() + r.waar_kar1.getrimd() + r.waar_kar2.getrimd();
}

void gegevensblok_eenvoudig(platform::Knoop* knoop, const std::string&) {
  if (!knoop) return;
  const std::string& cel = knoop->Cells(1000);
  // A pipe or manhole by the tag of its line, not by a tag anywhere in the cell.
  const std::string_view regel = regel_uit_tekst(cel);
  const bool streng_of_put = regel.starts_with("*RIOO|") || regel.starts_with("*PUT|");
  auto& s = state();
  // The same cell text again leaves `waarnemingen_geladen` as it is, so a row selected twice is
  // not marked for loading again; a row of another kind does not disturb the remembered one.
  if (!streng_of_put || cel.empty() || cel == s.laatste_de_gegevens) return;
  s.laatste_de_gegevens = cel;
  s.waarnemingen_geladen = false;
}

}  // namespace Module1

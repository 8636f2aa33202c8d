// Commands of the Converteren menu that carry the settings to another computer and follow a
// renumbering of manholes.
#include "inspection/forms/frm_inspectie.h"

#include "core/meldingen.h"
#include "core/haken.h"
#include "core/tekst.h"
#include "inspection/evaluatie.h"
#include "inspection/kaartexport.h"
#include "inspection/reparatiebestand.h"
#include "core/mappen.h"
#include "inspection/putnummers.h"
#include "inspection/xml_conversie.h"
#include "inspection/werkfunctie.h"
#include "platform/dialogs.h"
#include "platform/cp1252.h"
#include "platform/folders.h"
#include "platform/schermtekst.h"

namespace {
// The title of the save dialog of the settings' export, in the user's language.
constexpr int kRegisterbestand = 1000;
}  // namespace

void Frm_inspectie::mnu_converteren_exporteer_register_Click() {
  const std::string bestand =
      platform::dialogs().BestandOpslaan(Module1::schermmelding(kRegisterbestand), "Kavorint_EN.reg", "*.reg|*.reg");
  if (bestand.empty()) return;
  if (platform::bestand_bestaat(bestand) &&
      platform::MsgBox(platform::pad_als_tekst(bestand) + Module1::schermmelding(862) + "\r\n" + Module1::schermmelding(863),
                       platform::vbYesNo + platform::vbExclamation + platform::vbDefaultButton2) != platform::vbYes)
    return;
  Inspectie::register_exporteren("Kartodeel_EN", bestand);
}

void Frm_inspectie::mnu_converteren_wijzig_putnummers_Click() { Inspectie::putnummers_wijzigen(TreeView1->boom()); }

void Frm_inspectie::mnu_converteren_dollarweg_Click() { Inspectie::dollarregels_verwijderen(TreeView1->boom()); }

void Frm_inspectie::mnu_converteren_autosweg_Click() { Inspectie::automatische_verwijderen(TreeView1->boom()); }

void Frm_inspectie::mnu_converteren_klik_id_aan_Click() {
  Inspectie::Opschoonvenster v;
  v.strook_tonen = [this](bool ja) { Picture2->setVisible(ja); };
  v.kaptie = [this](const std::string& tekst) {
    if (QWidget* hoofd = window(); hoofd != this) hoofd->setWindowTitle(platform::cp1252_naar_unicode(tekst));
  };
  Inspectie::alle_ids_aanklikken(TreeView1->boom(), *boomrijen_, v);
}

// The exports for the management map hide the strip and show each pipe in both captions.
static Inspectie::Opschoonvenster exportvenster(Frm_inspectie& frm, QWidget* strook) {
  Inspectie::Opschoonvenster v;
  v.strook_tonen = [strook](bool ja) { strook->setVisible(ja); };
  v.kaptie = [&frm](const std::string& tekst) {
    frm.setWindowTitle(platform::cp1252_naar_unicode(tekst));
    if (QWidget* hoofd = frm.window(); hoofd != &frm) hoofd->setWindowTitle(platform::cp1252_naar_unicode(tekst));
  };
  return v;
}

// The condition aspects for the management map, into the per-user folder.
static void kaart_klaarzetten(Frm_inspectie& frm, Inspectie::Kaartsoort soort, platform::Boom& boom,
                              Inspectie::Boomrijen& rijen, QWidget* strook) {
  std::string map;
  Beheer_Module1::gebruikersmap_bepalen(map);
  Inspectie::klaarzetten_voor_kaart(soort, boom, rijen, exportvenster(frm, strook), map);
}

void Frm_inspectie::mnu_converteren_Maak_reparatie_bestand_Tarvelo_Click() {
  std::string map;
  Beheer_Module1::gebruikersmap_bepalen(map);
  Inspectie::reparatiebestand_maken(TreeView1->boom(), *boomrijen_, exportvenster(*this, Picture2), map);
}

void Frm_inspectie::mnu_converteren_toestandaspecten_Click() {
  kaart_klaarzetten(*this, Inspectie::Kaartsoort::kaart, TreeView1->boom(), *boomrijen_, Picture2);
}

void Frm_inspectie::mnu_converteren_toestandaspecten_vervuiling_Click() {
  kaart_klaarzetten(*this, Inspectie::Kaartsoort::vervuiling, TreeView1->boom(), *boomrijen_, Picture2);
}

// The Belgian XML items work once the export is part of the program; until then they stay disabled.
void Frm_inspectie::xml_menus_koppelen() {
  if (!Module1::haken().xml_nbn_exporteren) return;
  menu_koppelen("mnu_converteren_XML_NBN_rijdend", [this] {
    // the tree reads a file again that the sort put into its order, each row once
    Inspectie::xml_nbn_rijdend([this](const std::string& pad) {
      auto& boom = TreeView1->boom();
      for (int i = 0; i < boom.TopCount(); ++i)
        if (Module1::bijsnijden(boom.Top(i)->Cells(1000)) == pad) return Inspectie::boom_opnieuw_lezen(boom, pad);
    });
  });
  menu_koppelen("mnu_converteren_XML_NBN_stationair", [] { Inspectie::xml_nbn_stationair(); });
  menu_koppelen("mnu_converteren_XML_NBN_putinspectie", [] { Inspectie::xml_nbn_putinspectie(); });
}

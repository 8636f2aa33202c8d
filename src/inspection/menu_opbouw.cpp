/*
 * Builds the menu structure as one flat list of rows in which each row names its parent, and
 * answers questions about that list. A builder collects the rows in call order, and the finished
 * list is made once, on first use, and then shared read-only. The lookup by name and the gathering
 * of print kinds both walk that shared list. A second, smaller table says which names depend on
 * the working function. The two tables are joined by name alone, compared exactly, so a renamed
 * row must be renamed in the visibility table and in the list of inspection tab menus too.
 */
#include "inspection/menu_opbouw.h"

#include <algorithm>
#include <utility>

namespace Inspectie {
namespace {

// Rows are kept in the order of the calls, and a parent is added before its children. The
// references that menu and item give out point into the vector, so the next added row can make
// them dangle: set a flag in the same statement, or before anything else is added.
struct Bouwer {
  std::vector<Menuregel> regels;

  // Only the name, parent, caption and kind are filled here; flags such as hidden or disabled are
  // set by the caller through the returned reference. An empty parent makes the row a top-level
  // menu.
  Menuregel& menu(const std::string& naam, const std::string& ouder, const std::string& kaptie) {
    regels.push_back({naam, ouder, kaptie, Menusoort::menu});
    return regels.back();
  }
  // Works as menu does but marks the row as a command rather than a holder of other rows. The
  // parent is not looked up, so a misspelled one goes unnoticed here.
  Menuregel& item(const std::string& naam, const std::string& ouder, const std::string& kaptie) {
    regels.push_back({naam, ouder, kaptie, Menusoort::item});
    return regels.back();
  }
  // A menu array: one item per index, each "name_index", carrying a check mark when chosen.
  void reeks(const std::string& naam, const std::string& ouder, int eerste, const std::vector<std::string>& kapties) {
    // The position in the list decides the number in the name: with first index 1 and captions 1x
    // to 4x, the names end in _1 to _4. An empty list adds no rows.
    for (size_t i = 0; i < kapties.size(); ++i) {
      // The reference is used for the check mark and dropped before the next round, which may move
      // the vector's contents.
      auto& r = item(naam + "_" + std::to_string(eerste + static_cast<int>(i)), ouder, kapties[i]);
      r.vinkbaar = true;
    }
  }
};

// The statements run from top to bottom and that order is the order of the finished list. It also
// decides the order in which afdruksoorten reports the print kinds, so moving a report row can
// change that result.
std::vector<Menuregel> opbouwen() {
  Bouwer b;
  // A popup is a menu row without a parent, told apart from the main menus by its flag. The lambda
  // returns the name and not the row, so a further flag has to be set by way of the builder's last
  // row.
  auto popup = [&](const std::string& naam, const std::string& kaptie) {
    auto& m = b.menu(naam, "", kaptie);
    m.popup = true;
    return naam;
  };

  // Folder menu of the folder tree and file menu of the file list.
  popup("mnu_bestand", "Bestand");
  b.item("Mnu_Bestand_Nieuwefolder", "mnu_bestand", "Nieuwe folder");
  b.item("Mnu_Bestand_Kopieer", "mnu_bestand", "Kopieer folder");
  b.item("Mnu_Bestand_verwijderfolder", "mnu_bestand", "Verwijderen");
  b.item("mnu_bestand_map_omhoog", "mnu_bestand", "Een map omhoog");
  // Hidden is only the starting state of this row. The visibility table lists the same name as
  // shown in every working function, so zichtbaar_in_werkfunctie answers true for it.
  b.item("mnu_bestand_instellen_verkennerboom", "mnu_bestand", "Zet bureaublad als basis").verborgen = true;
  b.item("mnu_bestand_zet_als_opstartmap_Kavorint", "mnu_bestand", "Zet als basismap Kavorint");
  b.item("mnu_bestand_zet_als_opstartmap_Inspecteren", "mnu_bestand", "Zet als basismap Inspecteren");
  popup("mnu_rapport", "Nieuw rapport");
  b.item("Mnu_bewerk_rapport", "mnu_rapport", "Bewerk rapport");
  b.item("Mnu_nieuw_rapport", "mnu_rapport", "Nieuw rapport");
  b.item("Mnu_kopieer_rapport", "mnu_rapport", "Kopieer rapport");
  b.item("Mnu_verwijder_rapport", "mnu_rapport", "Verwijder rapport");
  b.item("Mnu_open_rapport", "mnu_rapport", "Open rapport");
  b.item("Mnu_inspectierapport_naamwijzigen", "mnu_rapport", "Naamwijzigen");

  // Settings.
  const std::string inst = "Instellingen";
  b.menu(inst, "", "Instellingen");
  const std::string hw = "mnu_instelling_instellen_hardware";
  b.menu(hw, inst, "Instellen hardware");
  b.menu("mnu_instelling_instellen_hardware_commports", hw, "Communicatie poorten");
  b.menu("mnu_instelling_instellen_hardware_commports_DE", "mnu_instelling_instellen_hardware_commports", "DE");
  {
    std::vector<std::string> poorten;
    // Sixteen captions, "0" to "15", start at index 0, so the number at the end of the item's name
    // is equal to the port number in its caption.
    for (int i = 0; i <= 15; ++i) poorten.push_back(std::to_string(i));
    b.reeks("mnu_instelling_instellen_hardware_commports_DE_x", "mnu_instelling_instellen_hardware_commports_DE", 0,
            poorten);
    b.menu("mnu_instelling_instellen_hardware_commports_video", "mnu_instelling_instellen_hardware_commports",
           "Videorecorder");
    // Shrinks the same list to "0" to "7" for the recorder. It has to come after the series for
    // the DE, which needs all sixteen.
    poorten.resize(8);
    b.reeks("mnu_instelling_instellen_hardware_commports_video_x", "mnu_instelling_instellen_hardware_commports_video",
            0, poorten);
  }
  // The name is kept in a constant so that the children repeat exactly the same spelling as their
  // parent. The spelling is part of the key: changing a letter here changes what menuregel can
  // find.
  const std::string de = "mnu_instelleingen_instellen_hardware_DE";
  b.menu(de, hw, "Type DE");
  b.item("mnu_instelleingen_instellen_hardware_BedieningDE", de, "Bediening DE");
  // The suffix follows from the place in the list: "Geen DE" gets _0, "Dumo nieuwer" _6 and
  // "Vokarel OSD1.0" _14. A caption inserted halfway renumbers the ones after it, so a new type
  // belongs at the end if the existing names are to keep their meaning.
  b.reeks("mnu_instelleingen_instellen_hardware_DE_x", de, 0,
          {"Geen DE", "Vokarel", "Zandrift", "Kavu", "Tolm", "Vyn", "Dumo nieuwer", "Dumo nieuw", "Brelix", "Kavu7",
           "Tolm sewer vision", "Dumo USB", "Klant DE", "P350", "Vokarel OSD1.0"});
  const std::string vr = "mnu_instelleingen_instellen_hardware_videorecorder";
  b.menu(vr, hw, "Videorecorder");
  b.item("mnu_instelleingen_instellen_hardware_BedieningVideorecorder", vr, "Bediening videorecorder");
  b.menu("mnu_instelleingen_instellen_hardware_BedieningVideorecorder_teller", vr, "Teller op inspectiemonitor");
  // This series counts from 1, so the analogue counter ends in _1 and the digital one in _2; no
  // row ends in _0.
  b.reeks("mnu_instelleingen_instellen_hardware_BedieningVideorecorder_teller_x",
          "mnu_instelleingen_instellen_hardware_BedieningVideorecorder_teller", 1, {"Analoge teller", "Digitale teller"});
  b.reeks("mnu_instelleingen_instellen_hardware_videorecorder_x", vr, 0,
          {"Geen", "Panasonic AG5700", "Panasonic MD830", "JVC", "Sony", "Panasonic AG5700_19200_7_2_O", "Via Vokarel",
           "JVC SR-DVM700E", "EDR810H"});
  const std::string foto = "mnu_instelleingen_instellen_hardware_foto";
  b.menu(foto, hw, "Foto");
  b.menu("mnu_instelleingen_instellen_hardware_fotokaart", foto, "Fotokaart");
  b.item("mnu_instelleingen_instellen_hardware_foto_fotokaart_bediening", "mnu_instelleingen_instellen_hardware_fotokaart",
         "Bediening");
  b.reeks("mnu_instelleingen_instellen_hardware_fotokaart_x", "mnu_instelleingen_instellen_hardware_fotokaart", 0,
          {"Geen", "Leutron Picport", "Sorwen_VM2_2"});
  b.item("mnu_instelleingen_instellen_hardware_zelf_nummering", foto, "Zelf beginnummer bepalen");
  b.menu("mnu_instelleingen_instellen_hardware_foto_nummering", foto, "Nummering");
  // The last caption holds its e with diaeresis as the single byte EB, as in Latin-1 and
  // Windows-1252; on its own that byte is not valid UTF-8. The closing parenthesis also ends the
  // escape: a hexadecimal digit placed directly after it would be read as part of the number.
  b.reeks("mnu_instelleingen_instellen_hardware_foto_nummering_x", "mnu_instelleingen_instellen_hardware_foto_nummering",
          0, {"Eenvoudige nummering", "YMMDDNNN", "MMDDNNN(bus)", "HYMMDDNNN", "Bestek 250 (Belgi\xEB)"});
  const std::string dv = "mnu_instelleingen_instellen_hardware_digitalevideo";
  b.menu(dv, hw, "Digitale videokaart");
  b.item("mnu_instelleingen_instellen_hardware_digitalevideo_bediening", dv, "Bediening digitale videokaart");
  b.reeks("mnu_instelleingen_instellen_hardware_digitalevideo_X", dv, 0, {"Geen", "Quarnet", "Sorwen_VM2_2"});
  b.menu("mnu_instelleingen_instellen_hardware_integriteit", hw, "Controle integriteit bestand");
  b.reeks("mnu_instelleingen_instellen_hardware_integriteit_x", "mnu_instelleingen_instellen_hardware_integriteit", 0,
          {"Wel doen", "Niet doen"});
  const std::string vw = "mnu_instelling_instellen_hardware_voegwijdte";
  b.menu(vw, hw, "Voegwijdte meting");
  b.menu("mnu_instelling_instellen_hardware_voegwijdte_type", vw, "Type meting");
  // The second argument alone places a row in the tree. These items hang under the row ending in
  // _type although their own names lack that part, so a parent can't be worked out by cutting up a
  // name. The capital X counts as well, since names are compared with case.
  b.reeks("mnu_instelling_instellen_hardware_voegwijdte_X", "mnu_instelling_instellen_hardware_voegwijdte_type", 0,
          {"Standaard", "Laserpuntjes"});
  b.menu("mnu_instelling_instellen_hardware_voegwijdte_instellingen", vw, "Instelling voegwijdte");
  b.item("mnu_instelling_instellen_hardware_voegwijdte_instellingen_wijdtepuntje",
         "mnu_instelling_instellen_hardware_voegwijdte_instellingen", "Afstand laserputnjes");
  const std::string wn = "mnu_instelling_instellen_hardware_Waarneming";
  b.menu(wn, hw, "Waarneming");
  b.item("mnu_instelling_instellen_hardware_Waarneming_standtijd", wn, "Standtijd waarneming");
  b.menu("mnu_instelling_instellen_hardware_Waarneming_op_digitale_foto", wn, "Waarneming op digitale foto");
  b.reeks("mnu_instelling_instellen_hardware_Waarneming_op_digitale_foto_x",
          "mnu_instelling_instellen_hardware_Waarneming_op_digitale_foto", 0, {"Ja", "Nee"});
  b.menu("mnu_instelling_instellen_hardware_Waarneming_inlaten_meten", wn, "Inlaten / Leidingen (BCA / DCG) meten");
  b.reeks("mnu_instelling_instellen_hardware_Waarneming_inlaten_meten_x",
          "mnu_instelling_instellen_hardware_Waarneming_inlaten_meten", 0, {"Wel meten", "Niet meten"});
  b.menu("mnu_instelling_instellen_hardware_RPP", hw, "RPP-Online");
  b.reeks("mnu_instelling_instellen_hardware_RPP_X", "mnu_instelling_instellen_hardware_RPP", 0, {"Aan", "Uit"});
  b.menu("mnu_instelling_instellen_hardware_Alt_afstand", hw, "Alternatieve afstandmeter");
  b.reeks("mnu_instelling_instellen_hardware_Alt_afstand_x", "mnu_instelling_instellen_hardware_Alt_afstand", 0,
          {"Geen", "Advantech 1784", "Lizzy"});
  b.item("mnu_instelling_instellen_hardware_Alt_afstand_pulsen", "mnu_instelling_instellen_hardware_Alt_afstand",
         "Pulsen per meter");
  b.menu("mnu_instelling_instellen_hardware_Diversen", hw, "Diversen");
  b.item("mnu_instelling_instellen_hardware_Diversen_tekstgrootte", "mnu_instelling_instellen_hardware_Diversen",
         "Tekstgrootte datascherm");
  b.item("mnu_instelling_instellen_hardware_Diversen_sneltoetsen", "mnu_instelling_instellen_hardware_Diversen",
         "Sneltoetsen direct");

  b.menu("mnu_instellingen_inspecteren", inst, "Inspecteren");
  b.item("mnu_instellingen_inspecteren_functie", "mnu_instellingen_inspecteren", "Functie inspecteren");
  const std::string kav = "mnu_instellingen_kavorint";
  b.menu(kav, inst, "Kavorint");
  // A check mark outside a series: this single command is an on/off setting, so the flag that
  // reeks sets for its items is set here by hand.
  b.item("mnu_instellingen_kavorint_niet_schrijven", kav, "Geen schrijfbewerkingen SUF-bestanden").vinkbaar = true;
  b.item("mnu_instellingen_kavorint_functie_kavorint", kav, "Functie Kavorint");
  b.item("mnu_instellingen_kavorint_locatie_fotos", kav, "Locatie foto's");
  b.item("mnu_instellingen_kavorint_locatie_digitale_videos", kav, "Locatie digitale video's");
  b.item("mnu_instellingen_kavorint_locatie_gebruikersbestanden", kav, "Locatie gebruikersbestanden");
  b.menu("mnu_instellingen_kavorint_digitale_videos_spelen", kav, "Digitale video's afspelen");
  // Index 0 is the "off" choice here and in the RPP_view series below, whereas in the Ja/Nee,
  // Aan/Uit and Wel/Niet series of the hardware menu 0 is the "on" choice. The index can't be read
  // as one truth value across the menus.
  b.reeks("mnu_instellingen_kavorint_digitale_videos_spelen_x", "mnu_instellingen_kavorint_digitale_videos_spelen", 0,
          {"Niet afspelen", "Wel afspelen"});
  b.menu("mnu_instellingen_kavorint_RPPview", kav, "RPP_view");
  b.reeks("mnu_instellingen_kavorint_RPP_x", "mnu_instellingen_kavorint_RPPview", 0, {"View uit", "View aan"});
  b.item("mnu_instellingen_kavorint_kavu", kav, "Menu Kavu viewer");
  b.menu("mnu_instellingen_Inspectiesysteem", inst, "Inspectiesysteem");
  b.reeks("mnu_instellingen_Inspectiesysteem_x", "mnu_instellingen_Inspectiesysteem", 0, {"NEN3399", "NBN-EN-13508-2 "});
  b.menu("mnu_instellingen_taal", inst, "Taal");
  b.menu("Mnu_taal", "mnu_instellingen_taal", "Taal rapporten e.d.");
  b.reeks("Mnu_taalx", "Mnu_taal", 0, {"Nederlands", "Frans", "Duits", "Engels", "Vlaams"});
  b.menu("mnu_instellingen_inspecteren_Taal", "mnu_instellingen_taal", "Taal gebruiker");
  b.reeks("mnu_instellingen_inspecteren_Taalx", "mnu_instellingen_inspecteren_Taal", 0, {"Nederlands", "Frans"});
  b.menu("mnu_instelling_koppleing_beheersysteem", inst, "Koppeling beheersysteem");
  b.reeks("mnu_instelling_koppleing_beheersysteem_x", "mnu_instelling_koppleing_beheersysteem", 0,
          {"Geen", "GBI", "BS8 Stelkader", "Bremolt"});
  b.item("mnu_instelling_koppleing_beheersysteem_locatie_beheerrsc", "mnu_instelling_koppleing_beheersysteem",
         "Locatie Beheer.rsc");
  b.item("mnu_instelling_Layout_Z1_blok", inst, "Layout begin blok");
  b.item("mnu_instelling_layout_DE", inst, "Layout DE algemeen");
  b.menu("mnu_instellingen_bus", inst, "Bus");
  b.menu("mnu_instellingen_nummerbus", "mnu_instellingen_bus", "Nummer bus");
  // Counting from 1 keeps the suffix equal to the bus number in the caption, from _1 to _5.
  b.reeks("mnu_instellingen_nummerbus_x", "mnu_instellingen_nummerbus", 1, {"1", "2", "3", "4", "5"});
  b.item("mnu_instellingen_printer", inst, "Printer");
  b.item("mnu_instellingen_scherm", inst, "Scherm");

  // Conversion commands.
  const std::string conv = "mnu_converteren";
  b.menu(conv, "", "Converteren");
  b.item("mnu_converteren_statistiek_bestand", conv, "Statistiek bestand");
  b.item("mnu_converteren_dollarweg", conv, "Verwijder $-regels");
  b.item("mnu_converteren_autosweg", conv, "Verwijder alle automatische waarnemingen");
  b.item("mnu_converteren_repareer_waarneming", conv, "Verwijder / repareer waarneming");
  b.item("mnu_converteren_klik_id_aan", conv, "Klik alle ID's aan");
  b.menu("mnu_converteren_XML_NBN", conv, "Converteer naar XML_NBN");
  b.item("mnu_converteren_XML_NBN_rijdend", "mnu_converteren_XML_NBN", "Rijdende camera");
  b.item("mnu_converteren_XML_NBN_stationair", "mnu_converteren_XML_NBN", "Stationaire camera");
  b.item("mnu_converteren_XML_NBN_putinspectie", "mnu_converteren_XML_NBN", "Putinspectie");
  b.item("mnu_converteren_toestandaspecten", conv, "Zet klaar voor kaart");
  b.item("mnu_converteren_toestandaspecten_vervuiling", conv, "Zet klaar voor vervuilingsberekening");
  b.item("mnu_converteren_vervuiling", conv, "Bereken vervuiling");
  b.item("mnu_converteren_wijzig_putnummers", conv, "Wijzig putnummer");
  b.item("mnu_converteren_Maak_reparatie_bestand_Tarvelo", conv, "Maak reparatie bestand Tarvelo");
  b.item("mnu_converteren_exporteer_register", conv, "Exporteer register");

  // Reports; all but the tab-separated day report are disabled at design.
  const std::string rap = "mnu_rapportage";
  b.menu(rap, "", "Rapportage");
  using A = Afdruk;
  // Sets the print kinds and hands the same row back, so that the disabled flag can be chained
  // after it. The written reference return type is needed: with a deduced type the lambda would
  // return a copy, and the flag would be set on that copy and lost.
  auto drukt = [](Menuregel& r, std::vector<Afdruk> a) -> Menuregel& {
    r.afdrukken = std::move(a);
    return r;
  };
  drukt(b.item("mnu_rapportage_dagrapport", rap, "Dagrapport"), {A::dagrapport}).uitgeschakeld = true;
  // An empty list still counts as a value, so this row differs from one that never received print
  // kinds. In afdruksoorten it passes the test for a value and then adds nothing.
  drukt(b.item("mnu_rapportage_dagrapport_tab", rap, "Dagrapport_TAB_gescheiden"), {});
  // One command can lead to several kinds of print. The photo sheets are named here and again at
  // the manhole report, and afdruksoorten reports them once.
  drukt(b.item("mnu_rapportage_inspectierapport", rap, "Streng(en) rapport"), {A::strengrapport, A::fotobladen}).uitgeschakeld =
      true;
  drukt(b.item("mnu_rapportage_inspectierapport_put", rap, "Put(ten) rapport"), {A::putrapport, A::fotobladen}).uitgeschakeld = true;
  drukt(b.item("mnu_rapportage_overzichten", rap, "Overzichten"), {A::overzichten}).uitgeschakeld = true;
  // The flag is on the submenu row only; its two items don't carry it themselves.
  b.menu("mnu_rapportage_hellinggrafiek", rap, "Helling grafiek").uitgeschakeld = true;
  drukt(b.item("mnu_rapportage_hellinggrafiek_geselecteerde", "mnu_rapportage_hellinggrafiek", "Alleen de geselecteerde"),
        {A::hellinggrafiek});
  drukt(b.item("mnu_rapportage_hellinggrafiek_alle", "mnu_rapportage_hellinggrafiek", "Alle grafieken"), {A::hellinggrafiek});
  drukt(b.item("mnu_rapportage_schadeadvies", rap, "Advies m.b.t. schade"), {A::schadeverslag}).uitgeschakeld = true;
  // Added directly to the list because the builder's two helpers can only make rows of the kinds
  // menu and item. This row is a command at the top level, with an empty parent and no children.
  b.regels.push_back({"Mnu_rld", "", "Restlevensduur", Menusoort::opdracht});

  b.menu("mnu_zoeken", "", "Zoeken");
  b.item("mnu_zoeken_indexeren", "mnu_zoeken", "Indexeren");
  b.item("mnu_zoeken_vaste_gegevens", "mnu_zoeken", "Zoeken");

  b.menu("mnu_hellingmeting", "", "Hellingmeting");
  b.item("mnu_hellingmeting_start", "mnu_hellingmeting", "Start hellingmeting");

  // Exchange menus of the management systems, shown by the chosen link.
  b.menu("Mnu_GBI", "", "GBI").verborgen = true;
  b.item("Mnu_GBI_lees_GBI_uit", "Mnu_GBI", "Lees GBI uit");
  b.item("Mnu_GBI_deze_naar_GBI", "Mnu_GBI", "Deze naar GBI");
  b.item("Mnu_GBI_geselecteerden_naar_Gbi", "Mnu_GBI", "Alle geselecteerden naar GBI");
  b.item("Mnu_GBI_hele_lijst_naar_Gbi", "Mnu_GBI", "Hele lijst naar GBI");
  // Only the top row is marked hidden, as with the GBI menu above. Its items keep their default
  // state, so showing the menu again takes a change to one row.
  b.menu("mnu_bremolt", "", "Bremolt/BS8").verborgen = true;
  b.item("mnu_bremolt_deze_naar_bremolt", "mnu_bremolt", "Deze naar beheer");
  b.item("mnu_bremolt_Alle_geselecteerden_naar_Bremolt", "mnu_bremolt", "Alle geselecteerden naar beheer");
  b.item("mnu_bremolt_hele_lijst_naar_Bremolt", "mnu_bremolt", "Hele lijst naar beheer");
  b.item("mnu_bremolt_lees_bremolt_uit", "mnu_bremolt", "Lees beheer uit");

  b.menu("mnu_info", "", "Info");
  b.item("mnu_info_reset_schermen", "mnu_info", "Zet schermen op 0,0");
  b.item("mnu_info_versie", "mnu_info", "Versie");
  b.item("mnu_info_uitwisseling", "mnu_info", "Uitwisseling");

  // Popups of the inspection tree's rows.
  popup("mnu_rapportnaam", "Rapportnaam");
  b.item("mnu_rapportnaam_nieuwe_streng", "mnu_rapportnaam", "Nieuwe streng");
  b.item("mnu_rapportnaam_nieuwe_put", "mnu_rapportnaam", "Nieuwe put");
  b.item("Mnu_streng_zoek_straat", "mnu_rapportnaam", "Zoek straat");
  b.item("Mnu_streng_Toon_alleen_laatste_streng", "mnu_rapportnaam", "Toon alleen laatste streng");
  b.item("Mnu_streng_Toon_alleen_laatste_10_streng", "mnu_rapportnaam", "Toon alleen laatste 10 strengen");
  b.item("Mnu_streng_Toon_alle_strengen", "mnu_rapportnaam", "Toon alle strengen");
  b.item("mnu_rapportnaam_maak_inspectietekening", "mnu_rapportnaam", "Maak inspectietekening");
  b.item("mnu_rapportnaam_inspectietekening", "mnu_rapportnaam", "Toon inspectietekening");
  b.item("mnu_rapportnaam_streng_tulpo", "mnu_rapportnaam", "Streng uit tulpo toevoegen");
  popup("mnu_streng", "Streng");
  // Disables the popup row just added, reached as the last one in the list. This must stay ahead
  // of the first item below, or that item would be disabled instead of the popup.
  b.regels.back().uitgeschakeld = true;
  b.item("mnu_streng_klap_in", "mnu_streng", "Klap alles in");
  b.item("mnu_streng_helling", "mnu_streng", "Hellingmeting").uitgeschakeld = true;
  b.item("Mnu_streng_verwijder", "mnu_streng", "Verwijder streng");
  b.item("mnu_streng_bewerken", "mnu_streng", "Bewerk strenggegevens");
  b.item("mnu_streng_nieuw", "mnu_streng", "Nieuwe streng");
  b.item("mnu_streng_put_nieuw", "mnu_streng", "Nieuwe put");
  b.item("mnu_streng_nieuwe_waarneming", "mnu_streng", "Nieuwe waarneming");
  b.item("Mnu_streng_gegevensblok_naar_DE", "mnu_streng", "Gegevensblok naar DE (F6)");
  b.item("Mnu_streng_gegevensnaarDE", "mnu_streng", "Gegevens naar DE (F7)");
  b.item("Mnu_streng_terugrijden", "mnu_streng", "Terugrijden");
  b.item("Mnu_streng_RPP_viewer", "mnu_streng", "RPP-viewer").verborgen = true;
  b.menu("Mnu_streng_RPP", "mnu_streng", "RPP 3D opnemen");
  b.item("Mnu_streng_RPP_terugrijden_start", "Mnu_streng_RPP", "Start terugrij opname");
  b.item("Mnu_streng_RPP_terugrijden_stop", "Mnu_streng_RPP", "Stop terugrijden opname");
  b.item("Mnu_streng_RPP_Menu", "Mnu_streng_RPP", "Menu RPP");
  popup("Mnu_put", "Put");
  b.item("Mnu_put_verwijder_put", "Mnu_put", "Verwijder put");
  b.item("mnu_put_bewerk_putgegevens", "Mnu_put", "Bewerk putgegevens");
  b.item("Mnu_put_nieuwe_waarneming", "Mnu_put", "Nieuwe Waarneming");
  popup("mnu_waarneming", "Waarneming");
  b.item("Mnu_waarneming_bewerken", "mnu_waarneming", "Waarneming bewerken");
  b.item("Mnu_waarneming_verwijderen", "mnu_waarneming", "Waarneming verwijderen");
  b.item("Mnu_waarneming_nieuw", "mnu_waarneming", "Waarneming nieuw");
  b.item("mnu_waarneming_Waarneming_op_scherm", "mnu_waarneming", "Waarneming op scherm");
  b.item("mnu_waarneming_klap_in", "mnu_waarneming", "Klap alles in");
  b.item("mnu_waarneming_terugrijden", "mnu_waarneming", "Terugrijden");
  popup("mnu_streng_kavorint", "Kavorint streng");
  b.item("mnu_streng_kavorint_maatregel_bepalen", "mnu_streng_kavorint", "Maatregel bepalen");
  // The same print kind as the damage advice in the reports menu, which comes earlier in the list,
  // so this row doesn't lengthen the result of afdruksoorten.
  b.item("mnu_streng_kavorint_raparatie_advies", "mnu_streng_kavorint", "Reparatie advies").afdrukken = std::vector{Afdruk::schadeverslag};
  popup("mnu_waarneming_kavorint", "Kavorint_waarneming");
  b.item("mnu_waarneming_kavorint_maatregel_bepalen", "mnu_waarneming_kavorint", "Maatregel bepalen");
  // The zoom of the enlarged scanner image on the strip.
  popup("mnu_vergroten", "Vergroting");
  // With the first index at 1 the suffix is the zoom factor: the name ending in _3 is 3x.
  b.reeks("mnu_vergroten_x", "mnu_vergroten", 1, {"1x", "2x", "3x", "4x"});
  // Returning a member of a local object copies the vector instead of moving it. That costs
  // little, as menu_opbouw runs this function only once.
  return b.regels;
}

}  // namespace

// The list is built at the first call and lives until the program ends; since C++11 simultaneous
// first calls wait for that one construction. References and pointers to its rows therefore stay
// valid, but the rows are const: a check mark or visibility that changes while the program runs
// can't be stored in them.
const std::vector<Menuregel>& menu_opbouw() {
  static const std::vector<Menuregel> regels = opbouwen();
  return regels;
}

// Gives each print kind once, in the order in which the rows first name it: dagrapport,
// strengrapport, fotobladen, putrapport, overzichten, hellinggrafiek, schadeverslag. The vector is
// built anew at every call.
std::vector<Afdruk> afdruksoorten() {
  std::vector<Afdruk> soorten;
  // The test for a value must come before the inner loop, because most rows have no print kinds
  // and reading an empty optional is undefined.
  for (const auto& r : menu_opbouw())
    if (r.afdrukken)
      for (Afdruk a : *r.afdrukken)
        if (std::find(soorten.begin(), soorten.end(), a) == soorten.end()) soorten.push_back(a);
  return soorten;
}

// Searches from the top for an exact match, case included: "Mnu_put" is found, "mnu_put" gives a
// null pointer. The caller has to test for null; a pointer that is found stays valid, since it
// points into the shared list.
const Menuregel* menuregel(std::string_view naam) {
  // The loop variable must remain a reference. With a copy, the returned address would be that of
  // a local that is gone after the return.
  for (const auto& r : menu_opbouw())
    if (r.naam == naam) return &r;
  return nullptr;
}

namespace {
// With altijd true the item is shown in every working function; with false it disappears in the
// viewer function.
struct Zichtbaarheid {
  const char* naam;
  bool altijd;
};
// Each name must be spelled as in opbouwen; nothing here checks that. An entry speaks for its own
// name only: the hardware menu is listed, but a question about one of the rows below it finds no
// entry.
const std::vector<Zichtbaarheid>& zichtbaarheden() {
  static const std::vector<Zichtbaarheid> tabel = {
      {"mnu_bestand_instellen_verkennerboom", true},
      {"Mnu_Bestand_Nieuwefolder", false},
      {"Mnu_Bestand_Kopieer", false},
      {"mnu_bestand_zet_als_opstartmap_Kavorint", true},
      {"mnu_bestand_zet_als_opstartmap_Inspecteren", false},
      {"Mnu_bewerk_rapport", false},
      {"Mnu_nieuw_rapport", false},
      {"Mnu_kopieer_rapport", false},
      {"mnu_rapportnaam_nieuwe_put", false},
      {"mnu_streng_nieuwe_waarneming", false},
      {"mnu_streng_helling", false},
      {"Mnu_streng_verwijder", false},
      {"mnu_put_bewerk_putgegevens", false},
      {"Mnu_put_nieuwe_waarneming", false},
      {"Mnu_waarneming_nieuw", false},
      {"Mnu_waarneming_verwijderen", false},
      {"mnu_waarneming_Waarneming_op_scherm", false},
      {"mnu_hellingmeting", false},
      {"mnu_instellingen_Inspectiesysteem", true},
      {"mnu_instelling_instellen_hardware", false},
      {"mnu_instelling_layout_DE", false},
      {"mnu_instelling_Layout_Z1_blok", false},
      {"mnu_instellingen_bus", false},
  };
  return tabel;
}
}  // namespace

// There are three answers. For "Mnu_nieuw_rapport" it is false in the function "kavorint" and true
// in any other; for "mnu_info_versie", which isn't in the table, it is empty, meaning the working
// function has no say. Test for a value first and then read it: an optional that holds false still
// counts as true in a condition.
std::optional<bool> zichtbaar_in_werkfunctie(std::string_view naam, const std::string& programmafunctie) {
  const bool kijkfunctie = programmafunctie == "kavorint";  // exact, as the working function writes it
  // The comparison is between a string view and a C string, so it goes by the characters and not
  // by the address of the text.
  for (const auto& z : zichtbaarheden())
    if (naam == z.naam) return z.altijd || !kijkfunctie;
  return std::nullopt;
}

// Taken from the visibility table itself, so each name in this list gets a real answer from
// zichtbaar_in_werkfunctie and the two can't drift apart. The order is that of the table.
const std::vector<std::string>& werkfunctie_items() {
  // The lambda is called on the spot, which lets the list be filled in a loop and still be const.
  // It runs once, at the first call.
  static const std::vector<std::string> namen = [] {
    std::vector<std::string> uit;
    for (const auto& z : zichtbaarheden()) uit.emplace_back(z.naam);
    return uit;
  }();
  return namen;
}

// These seven rows all start disabled in opbouwen. The tab-separated day report starts enabled and
// is absent here; "mnu_streng_helling" also starts disabled but is not part of this list, so the
// list can't be replaced by a search for disabled rows.
const std::vector<std::string>& inspectietab_menus() {
  static const std::vector<std::string> namen = {
      "mnu_rapportage_inspectierapport", "mnu_rapportage_inspectierapport_put", "mnu_rapportage_dagrapport",
      "mnu_rapportage_overzichten",      "mnu_rapportage_hellinggrafiek",       "mnu_rapportage_schadeadvies",
      "mnu_streng"};
  return namen;
}

}  // namespace Inspectie

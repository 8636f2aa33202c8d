/*
 * Handles the selection of rows in the inspection tree: it recognises what a row holds, loads the
 * pipe, manhole or observation with its drawing, photo and film, and refuses rows that may not be
 * left. A click enters at `OnSelectCell` and goes through `TreeView1_NodeClick` to `streng_of_put`
 * or `waarneming`, which selects its parent first when that is not loaded. `lees_waarnemingen_in`
 * fills a row's observations on demand, and `regel_in_boom_invoegen` adds a new one. The parsed
 * fields live in shared records that each parse overwrites, so the order of parsing and reading
 * matters throughout.
 */
#include "inspection/knoop_selecteren.h"

#include <cstdio>
#include <map>
#include <tuple>

#include "core/getallen.h"
#include "core/mappen.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/tekst.h"
#include "core/records.h"
#include "diagram/strookklik.h"
#include "core/regel_sleutel.h"
#include "core/sufrib_regels.h"
#include "core/inspectiebestand.h"
#include "core/haken.h"
#include "core/waarnemingsindex.h"
#include "diagram/kavorintje.h"
#include "observation/toestandsklasse.h"
#include "inspection/filmnamen.h"
#include "inspection/tekst.h"
#include "platform/boom.h"
#include "platform/cp1252.h"
#include "platform/dialogs.h"
#include "platform/folders.h"

namespace Inspectie {

namespace {

// Photo names kept for the photo naming of one file.
constexpr size_t kFotoLijstSlots = 10001;

enum class Rijsoort { bestand_of_anders, streng, put, waarneming };

// The tag is searched for in the whole cell, because the row's key with path and position stands
// before the line. The file row holds its bare path and matches none of the tags.
Rijsoort rijsoort(const std::string& cel) {
  if (cel.find("*RIOO") != std::string::npos) return Rijsoort::streng;
  if (cel.find("*PUT") != std::string::npos) return Rijsoort::put;
  if (cel.find("*WAAR") != std::string::npos || cel.find("%WAAR") != std::string::npos) return Rijsoort::waarneming;
  return Rijsoort::bestand_of_anders;
}

// `zoek` must be given in capitals, as the text alone is converted.
bool bevat_hoofdletters(const std::string& tekst, const char* zoek) {
  return platform::cp1252_hoofdletters(tekst).find(zoek) != std::string::npos;
}

// Right-aligns to a fixed width: "12.5" in 6 becomes two blanks and "12.5". A longer text loses
// its leading characters.
std::string rechts(const std::string& s, size_t breedte) {
  return s.size() >= breedte ? s.substr(s.size() - breedte) : std::string(breedte - s.size(), ' ') + s;
}

}  // namespace

Boomrijen::Boomrijen(platform::Boom& boom) : boom_(boom) {}

void Boomrijen::OnSelectCell(int rij) {
  if (selectie_negeren) {
    // The flag covers one event and is used up by it, so that the next real click is handled
    // again.
    selectie_negeren = false;
    return;
  }
  platform::Knoop* k = boom_.GetNodeAtRow(rij);
  // A row selected inside a collapsed row has no grid row; it is still the selected one.
  if (!k) k = boom_.ExtractNode(boom_.Selected());
  if (k) TreeView1_NodeClick(k);
}

void Boomrijen::pano_zetten(bool ja) {
  pano_film_geladen = ja;
  // In the viewer function the record's remark says whether its film is panoramic.
  if (Module1::state().programmafunctie == "kavorint") Module1::state().is_panoramafilm = ja;
  if (venster.pano_film) venster.pano_film(ja);
}

void Boomrijen::weigeren() {
  platform::MsgBox(Module1::schermmelding(51), platform::vbOKOnly);
  // Putting the old row back must not load it again, hence the flag. Callers refuse before they
  // change `vorige_knoop_id`; otherwise the selection would return to the refused row.
  selectie_negeren = true;
  boom_.SetSelected(vorige_knoop_id);
  selectie_negeren = false;
}

void Boomrijen::TreeView1_NodeClick(platform::Knoop* node) {
  auto& s = Module1::state();
  if (s.waarneming_invoer_bezig) {
    // Already on the row being entered, as happens when the selection is put back, so there is
    // nothing to undo.
    if (boom_.Selected() == s.geselecteerde_rij) return;
    selectie_negeren = true;
    platform::Beep();
    boom_.SetSelected(s.geselecteerde_rij);
    // Normally the event of the selection above uses up the flag. If the row no longer exists no
    // such event comes, and the flag would swallow the next click.
    if (!boom_.ExtractNode(s.geselecteerde_rij)) selectie_negeren = false;
    return;
  }
  if (!node || (venster.boom_zichtbaar && !venster.boom_zichtbaar()) || node->Path().empty()) return;
  if (venster.meeloper_controle) venster.meeloper_controle(false);
  const std::string cel = node->Cells(1000);
  switch (rijsoort(cel)) {
    case Rijsoort::streng: return streng_of_put(node, true);
    case Rijsoort::put: return streng_of_put(node, false);
    case Rijsoort::waarneming: waarneming(node); break;
    case Rijsoort::bestand_of_anders: break;
  }
  if (cel == s.huidig_inspectiebestand) {
    // While a recording runs with a pipe or manhole loaded, going to the file row is refused too.
    // Otherwise the file row is just remembered and loads nothing.
    if (opname_loopt() && !s.laatste_de_gegevens.empty()) return weigeren();
    vorige_knoop_id = node->ItemId();
  }
}

void Boomrijen::streng_of_put(platform::Knoop* node, bool streng) {
  auto& s = Module1::state();
  auto& r = Module1::records();
  auto& b = Module1::haken();
  const std::string cel = node->Cells(1000);
  if (venster.meeloper_controle) venster.meeloper_controle(true);
  b.foto_wissen();
  // During a recording the row loaded last is the one that may be selected again; its cell is
  // compared, not its item ID.
  if (opname_loopt() && cel != s.laatste_de_gegevens) return weigeren();
  vorige_knoop_id = node->ItemId();
  geladen_rij = node->ItemId();
  std::string regel(Module1::regel_uit_tekst(cel));
  // A manhole's observations are read before its line is split, a pipe's after it, because the
  // repair question in `lees_waarnemingen_in` names the pipe by the record's two manhole fields.
  if (!streng && node->Count() == 0) lees_waarnemingen_in(node);
  b.zandloper(true);
  if (streng) {
    (void)Module1::rioolregel_splitsen(regel);
    pano_zetten(bevat_hoofdletters(r.riool_waarden[45], "PANORAMO"));
    if (node->Count() == 0) lees_waarnemingen_in(node);
    if (r.alg_waarden[4] == "C") {
      for (int i = 0; i < node->Count(); ++i) {
        platform::Knoop* kind = node->Item(i);
        if (kind->Text.find("BDA") == std::string::npos) continue;
        const auto delen = Module1::splitsen_views(kind->Cells(1000), '|');
        // The photo name is field 15 of the observation; a shorter line has none and is passed
        // over. With several BDA rows the hook is called for each, in tree order.
        if (delen.size() > 15) b.foto_zetten(std::string(delen[15]), s.fotomap);
      }
    }
  } else {
    (void)Module1::putregel_splitsen(regel);
  }
  if (s.programmafunctie == "inspecteren" && venster.opnameknoppen) {
    // "A" in the field, at a different index for pipes and manholes, switches the first button
    // setting off even when a video card is present.
    const bool analoog = Module1::bijsnijden(streng ? r.riool_waarden[19] : r.put_waarden[13]) == "A";
    venster.opnameknoppen(!analoog && s.digitale_videokaart_aanwezig, s.video_poort_open);
  }
  b.gegevensblok_naar_de(node, "layout_DE");
  // While the observations count as loaded, drawing and evaluation are skipped. Code that removes
  // or changes the rows must clear this flag to have them done again.
  if (!s.waarnemingen_geladen) {
    if (streng && s.rpp_online_view == 1) b.Mnu_streng_RPP_viewer_Click();
    auto tekening = streng ? b.RIOOL_tekening : b.put_tekening;
    // Without observations the drawing is made first and the table emptied after it. With
    // observations the table is brought up to date before the drawing and the colours.
    if (node->Count() == 0) {
      tekening(node);
      b.waarnemingentabel_legen();
    } else {
      b.film_stoppen();
      b.waarnemingen_van_knoop_bijwerken(node);
      tekening(node);
      b.Waarneming_kleurtjes(node, 0);
      b.kavorintje(node);
    }
    if (streng) b.Inspectierichting_zetten();
  }
  s.huidig_filmpje = Module1::bijsnijden(streng ? r.riool_waarden[23] : r.put_waarden[17]);
  filmpje_naam_controleren();
  const bool kijken = s.programmafunctie == "kavorint";
  if (kijken || (streng && s.examenmodus)) {
    if (!streng) {
      // The manhole line is split once more, since the hooks called in between work with the same
      // shared records. A pipe's panoramic mark was already set right after its first split.
      regel = std::string(Module1::regel_uit_tekst(cel));
      (void)Module1::putregel_splitsen(regel);
      pano_zetten(bevat_hoofdletters(r.put_waarden[37], "PANORAMO"));
    }
    videomap_zetten(cel);
    if (!s.overzicht_bezig) b.LaadFilmpje();
  }
  b.zandloper(false);
}

void Boomrijen::videomap_zetten(const std::string& cel) {
  auto& s = Module1::state();
  // The row's file becomes the open file (rows of a search may come from several files).
  const auto sleutel = Module1::regel_sleutel_lezen(cel);
  // A cell without a readable key leaves the open file and the video folder as they were.
  if (!sleutel) return;
  s.huidig_inspectiebestand = sleutel->pad;
  std::string naam = sleutel->pad;
  if (naam.size() >= 4) {
    // The comparison ignores case, so "werk.suf" and "werk.SUF" both give "werk". Any other ending
    // stays part of the folder name.
    const std::string ext = platform::cp1252_hoofdletters(naam.substr(naam.size() - 4));
    if (ext == ".SUF" || ext == ".RIB") naam.resize(naam.size() - 4);
  }
  s.videomap = naam;
  Module1::fotomap_zoeken(s.videomap);
  if (!s.video_pad.empty()) {
    const size_t p = s.videomap.find_last_of('/');
    // With a separate video path set, the last part of the folder is looked up there:
    // ".../project/werk" becomes "werk" under `video_pad`. A name without a slash is used whole.
    s.videomap = platform::pad_samenvoegen(s.video_pad, p == std::string::npos ? s.videomap : s.videomap.substr(p + 1));
    Module1::fotomap_zoeken(s.videomap);
  }
}

void Boomrijen::waarneming(platform::Knoop* node) {
  auto& s = Module1::state();
  auto& r = Module1::records();
  auto& b = Module1::haken();
  if (venster.meeloper_controle) venster.meeloper_controle(true);
  platform::Knoop* ouder = node->Parent();
  if (!ouder) return;
  // The test is on the parent's cell, so during a recording the observations of the loaded pipe or
  // manhole stay selectable.
  if (opname_loopt() && ouder->Cells(1000) != s.laatste_de_gegevens) return weigeren();
  if (ouder->Cells(1000) != s.laatste_de_gegevens) {
    // Load the pipe or manhole first: selecting it runs its own row selection.
    boom_.SetSelected(ouder->ItemId());
    // The load may have been refused or not have happened. Going on would show this observation
    // against another pipe's data, so the click ends here.
    if (ouder->Cells(1000) != s.laatste_de_gegevens) return;
    // The clicked row is the selected one again, without a second selection.
    selectie_negeren = true;
    boom_.SetSelected(node->ItemId());
    selectie_negeren = false;
  }
  vorige_knoop_id = node->ItemId();
  geladen_rij = node->ItemId();
  if (venster.popups) venster.popups(false, true);
  const std::string cel = node->Cells(1000);
  (void)Module1::waarregel_ontleden(cel);
  // Copied out of the record, because the hooks called before its last use may parse another line.
  const std::string afstand = r.waar_afstand.str();
  if (s.rpp_online_view == 1 && b.rpp_view_zichtbaar()) b.rpp_positie(afstand);
  s.huidig_filmpje = r.waar_digitale_video.getrimd();
  filmpje_naam_controleren();
  if (!s.huidig_filmpje.empty() && s.programmafunctie == "kavorint") {
    const bool pano = pano_film_geladen;
    std::string film = Module1::bijsnijden(s.videomap + "/" + s.huidig_filmpje);
    // A film found elsewhere is addressed relative to the video folder, four levels up; panoramic
    // films keep the normal path.
    if (!pano && s.film_elders_gevonden) film = s.videomap + "/../../../../video/" + s.huidig_filmpje;
    const double seconden = Module1::tijd_naar_seconden(r.waar_videotijd.str());
    const std::string tekst = Module1::getal_naar_tekst(seconden);
    // Another film must be loaded before it can be positioned, and is then moved just for a time
    // above 0. In the film already loaded 0 is a real target too, as it may stand anywhere.
    if (film != s.geladen_film) {
      b.LaadFilmpje();
      if (seconden > 0) b.zet_film_positie(tekst, afstand);
    } else if (seconden >= 0) {
      b.zet_film_positie(tekst, afstand);
    }
  }
  b.toestandsklasse_bepalen();
  b.Rijrichting_zetten();
  b.Waarneming_kleurtjes(ouder, node->Index());
  (void)Module1::waarregel_ontleden(cel);
  // The cell was parsed again just above, because the hooks since the first parse may have changed
  // the shared record.
  const std::string foto = r.waar_foto.getrimd();
  if (!foto.empty()) {
    const auto sleutel = Module1::regel_sleutel_lezen(cel);
    if (sleutel) {
      // The photo folder follows the file of this row, which in a search need not be the file
      // opened last.
      s.fotomap = Module1::bestand_basis(sleutel->pad);
      Module1::fotomap_zoeken(s.fotomap);
      b.foto_zetten(foto, s.fotomap);
    }
  }
}

bool Boomrijen::lees_waarnemingen_in(platform::Knoop* node) {
  auto& s = Module1::state();
  auto& r = Module1::records();
  auto& b = Module1::haken();
  std::string reparaties;
  // Closing rows are numbered from 50 again for each pipe or manhole: `afsluitrij` hands out 50,
  // 51 and so on.
  doorlopend_teller = 50;
  // The observations of one pipe are classified against one code table.
  const Module1::Klasseringsronde ronde;
  const std::string cel = node->Cells(1000);
  const auto sleutel = Module1::regel_sleutel_lezen(cel);
  const std::string id = Module1::bijsnijden(veld(cel, 1));
  auto regel_doen = [&](int64_t positie, std::string_view regel) {
    if (!Module1::waarneming_voor_lader(regel)) return;
    // Only a line of this pipe or manhole is parsed.
    if (Module1::waarneming_referentie(regel) != id) return;
    // The parse sets every field of the record and forgets the line before it.
    (void)Module1::waarregel_ontleden(regel);
    if (s.programmafunctie != "kavorint") {
      // The list for naming new photos is kept outside the viewer function. It stops growing when
      // full, without a message.
      const std::string foto = r.waar_foto.getrimd();
      if (!foto.empty() && s.foto_lijst.size() < kFotoLijstSlots) s.foto_lijst.push_back(foto);
    }
    // Goes before the label is made, which shows the observation code from the shared state.
    b.toestandsklasse_bepalen();
    if (regel[0] == Module1::kHersteld) reparaties += r.waar_afstand.str() + ": " + s.waarnemingscode + "\r\n";
    const int kind = node->Add(r.waar_afstand.str() + ": " + s.waarnemingscode, 1, -1, -1, -1);
    laatste_knoop = boom_.ExtractNode(kind);
    // The cell holds path, position and line, so that a later click can parse the row and find its
    // file without reading it again.
    laatste_knoop->SetCell(1000, Module1::regel_sleutel(sleutel->pad, positie, regel));
    if (regel[0] == Module1::kLevend && s.programmafunctie == "kavorint")
      afsluitrij(node, Module1::regel_sleutel(sleutel->pad, positie), std::string(regel));
  };
  // The observations of a row are those of its reference that belong to its own line
  // (Module1::Waarnemingstoewijzing): the index of the row's file names them, and only they are
  // read. The rows of a search may come from several files: each has its index.
  bool gelezen = sleutel && sleutel->positie >= 1;
  if (gelezen) {
    boom_.BeginUpdate();
    const auto posities = Module1::waarnemingsposities(sleutel->pad, id, sleutel->positie);
    gelezen = posities && Module1::regels_op_posities(sleutel->pad, *posities, regel_doen);
  }
  if (!gelezen) {
    // The update was begun just under this same condition, so it is ended here under it, before
    // the message is shown.
    if (sleutel && sleutel->positie >= 1) boom_.EndUpdate();
    platform::MsgBox(Module1::schermmelding(305), platform::vbOKOnly);
    return false;
  }
  if (!s.beheermap.empty()) {
    const std::string rioo5 = platform::bestaand_pad(s.beheermap, "rioo5.txt");
    if (platform::bestand_bestaat(rioo5)) {
      if (const auto tabel = bestand_inhoud(rioo5)) {
        // The first line of every key (from node, to node, distance, code) in file order.
        std::map<std::tuple<std::string, std::string, std::string, std::string>, std::pair<size_t, std::vector<std::string>>> regels;
        size_t nummer = 0;
        for (std::string_view lijn : Module1::splitsen_views(*tabel, '\n')) {
          if (!lijn.empty() && lijn.back() == '\r') lijn.remove_suffix(1);
          const auto k = Module1::splitsen_views(lijn, '\t');
          // Counted before short lines are skipped, so that the number is the true line order by
          // which the two directions are compared below.
          ++nummer;
          if (k.size() < 9) continue;
          std::vector<std::string> velden;
          // Missing columns become empty texts, so that `velden` has three entries and the indexes
          // 0 to 2 below are valid.
          for (size_t i = 20; i <= 22; ++i) velden.push_back(i < k.size() ? Module1::bijsnijden(k[i]) : std::string());
          regels.emplace(std::tuple(Module1::bijsnijden(k[3]), Module1::bijsnijden(k[4]), Module1::bijsnijden(k[5]), Module1::bijsnijden(k[8])), std::pair(nummer, velden));
        }
        const auto [knoop1, knoop2] = knopen_uit_kaptie(node->Text);
        for (int i = 0; i < node->Count(); ++i) {
          platform::Knoop* kind = node->Item(i);
          const size_t dp = kind->Text.find(':');
          std::string afstand = Module1::bijsnijden(kind->Text.substr(0, dp)), plain;
          Beheer_Module1::getal_opmaken(afstand, plain);
          const std::string code = dp == std::string::npos ? std::string() : Module1::bijsnijden(kind->Text.substr(dp + 1)).substr(0, 3);
          const auto omgekeerd = regels.find(std::tuple(knoop2, knoop1, plain, code));
          const auto gelijk = regels.find(std::tuple(knoop1, knoop2, plain, code));
          std::string eerste_veld, tweede_veld;
          if (omgekeerd != regels.end() && (gelijk == regels.end() || omgekeerd->second.first < gelijk->second.first)) {
            eerste_veld = omgekeerd->second.second[0];
            tweede_veld = omgekeerd->second.second[1];
          } else if (gelijk != regels.end()) {
            eerste_veld = gelijk->second.second[1];
            tweede_veld = gelijk->second.second[2];
          } else {
            continue;
          }
          // The second value takes precedence with "U:". Without it the first is shown with "P:",
          // even when that is empty.
          kind->SetCell(2, tweede_veld.empty() ? "P:" + eerste_veld : "U:" + tweede_veld);
        }
      }
    }
  }
  boom_.EndUpdate();
  if (!reparaties.empty() && !reparaties_niet_tonen) {
    const std::string vraag = Module1::schermmelding(881) + id + " (" + Module1::bijsnijden(r.riool_waarden[3]) + "->" +
                              Module1::bijsnijden(r.riool_waarden[5]) + ")\r\n" + reparaties + Module1::schermmelding(882);
    // No suppresses the question for later pipes as well, as long as this object lives.
    if (platform::MsgBox(vraag, platform::vbYesNo) == platform::vbNo) reparaties_niet_tonen = true;
  }
  return true;
}

void Boomrijen::afsluitrij(platform::Knoop* node, const std::string& sleutel, const std::string& regel) {
  auto& s = Module1::state();
  auto& r = Module1::records();
  // An observation that already has a number or a sign for a continuous defect gets no extra
  // closing row.
  if (!r.waar_doorlopend_nummer.getrimd().empty() || !r.waar_doorlopend_teken.getrimd().empty()) return;
  const std::string code = s.waarnemingscode.substr(0, 3);
  const std::string kar1 = r.waar_kar1.getrimd(), kar2 = r.waar_kar2.getrimd();
  auto een_van = [&code](std::initializer_list<const char*> codes) {
    for (const char* c : codes)
      if (code == c) return true;
    return false;
  };
  // Whether the defect counts as continuous depends on its code group. For example BAA needs a
  // first quantity above 0, BAB a first characteristic and a second other than "B", and BAF a
  // second other than "A". A code in none of the groups gets no closing row.
  bool doorlopend = false;
  if (een_van({"BAA", "BAE", "BBB", "BBC", "BDD"})) doorlopend = Module1::getal_lezen(r.waar_kwan1.str()) > 0;
  else if (een_van({"BAB", "DAB"})) doorlopend = !kar1.empty() && kar2 != "B";
  else if (een_van({"BAC", "BAD", "BAM", "DAC", "DAD", "DAM", "DBB", "DBC", "DCB"})) doorlopend = !kar1.empty();
  else if (een_van({"BAK", "DAK"})) doorlopend = (s.waarnemingscode.size() < 5 || s.waarnemingscode[4] != 'B') && !kar1.empty();
  else if (een_van({"BAF", "DAF"})) doorlopend = !kar1.empty() && kar2 != "A";
  if (!doorlopend) return;
  // The closing row lies 0.5 further on: 12.3 gives 12.8. The shared record is changed for it,
  // which `lees_waarnemingen_in` can bear because its next parse sets all fields anew.
  const std::string afstand = Module1::getal_naar_tekst(Module1::getal_lezen(r.waar_afstand.str()) + 0.5);
  r.waar_afstand = afstand;
  r.waar_doorlopend_teken = "B";
  r.waar_doorlopend_nummer = std::to_string(doorlopend_teller++);
  Module1::haken().toestandsklasse_bepalen();
  std::string nieuw = regel;
  // The distance takes characters 6 to 11 of the line, right-aligned. The "B" and the number are
  // in the record but not in this text, and the key still points at the original observation, as
  // the file holds no line for this row.
  if (nieuw.size() >= 12) nieuw.replace(6, 6, rechts(afstand, 6));
  const int kind = node->Add(r.waar_afstand.str() + ": " + s.waarnemingscode, 1, -1, -1, -1);
  laatste_knoop = boom_.ExtractNode(kind);
  laatste_knoop->SetCell(1000, sleutel + nieuw);
}

void Boomrijen::laatste_waarneming_bepalen(platform::Knoop* node, float& afstand_max_b, float& afstand_max_e) {
  diagram::laatste_waarneming_bepalen(node, afstand_max_b, afstand_max_e);
}

Module1::SchrijfUitkomst Boomrijen::regel_in_boom_invoegen(platform::Knoop* node, const std::string& tekst_o, int& itemid) {
  auto& s = Module1::state();
  auto& r = Module1::records();
  itemid = 0;
  const auto sleutel = Module1::regel_sleutel_lezen(node->Cells(1000));
  if (sleutel) s.huidig_inspectiebestand = sleutel->pad;
  Module1::SchrijfUitkomst u = Module1::knoop_regel_toevoegen(node->Cells(1000), tekst_o);
  // The line goes into the file first. If that fails the tree gets no row and `itemid` stays 0.
  if (!u.gelukt()) return u;
  if (s.inspecteren_actief) Module1::alge_regel_controleren();
  Module1::haken().toestandsklasse_bepalen();
  // The label comes from the shared record and code, not from `tekst_o`, so these must describe
  // the same observation.
  const int id = node->Add(r.waar_afstand.str() + ": " + s.waarnemingscode, 1, -1, -1, -1);
  laatste_knoop = boom_.ExtractNode(id);
  const std::string richting = r.waar_putonderdeel.str();
  if (richting == "1" || richting == "2") {
    laatste_knoop->ImageIndex = richting == "1" ? 0 : 1;
    laatste_knoop->SelectedIndex = laatste_knoop->ImageIndex;
  }
  // The cell must be filled before the selection below, because selecting runs
  // `TreeView1_NodeClick`, which tells the kind of row from it.
  laatste_knoop->SetCell(1000, u.cel);
  boom_.SetSelected(id);
  itemid = id;
  if (venster.focus) venster.focus();
  waarneming_naar_scherm = true;
  return u;
}

}  // namespace Inspectie

/*
 * Runs the tree's add and delete commands against both the open file and the rows that show it. A
 * command finds out what is selected from the key in cell 1000, which is the path alone for a file
 * row and a keyed line for a record or observation. Adding has the record code append line and
 * row, after which `na_nieuwe_rij` makes it the current record, selects it and opens its editor.
 * Deleting runs the other way round: questions, then the mark in the file, and only when that
 * succeeded the row, the registry and the films. Both ends reapply the view in `weergave`.
 */
#include "inspection/boombewerking.h"

#include <algorithm>
#include <filesystem>

#include "core/bestand_schrijven.h"
#include "core/haken.h"
#include "core/inspectiebestand.h"
#include "core/mappen.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/records.h"
#include "core/regel_sleutel.h"
#include "core/registers.h"
#include "core/sufrib_regels.h"
#include "core/tekst.h"
#include "inspection/integriteit.h"
#include "inspection/knoop_selecteren.h"
#include "inspection/knoopsoort.h"
#include "inspection/strengsjabloon.h"
#include "platform/boom.h"
#include "platform/cp1252.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "platform/schermtekst.h"
#include "records/editorstaat.h"
#include "records/puteditor.h"
#include "records/riooleditor.h"

namespace Inspectie {
namespace {

// The second part of the length warnings names who to call.
constexpr int kBel = 852;  // message number

// Field `veld` of a record line as it stands, with its blanks.
std::string veld_van(const std::string& regel, size_t veld) {
  const auto delen = Module1::splitsen_views(regel, '|');
  // Field 0 is the part after the first bar: in "X|A1|B2" field 1 is "B2", and field 2, which is
  // not there, reads as empty.
  return veld + 1 < delen.size() ? std::string(delen[veld + 1]) : std::string();
}

bool ja(const std::string& vraag) {
  // No is the default button, so a stray Enter does not confirm a delete.
  return platform::MsgBox(vraag, platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2) == platform::vbYes;
}

// Whether `k` is `rij` or one of its rows; `k` is only compared, never followed.
bool onder(const platform::Knoop* k, const platform::Knoop* rij) {
  if (k == rij) return true;
  // Looks one level down only; a null `k` matches nothing.
  for (int i = 0; i < rij->Count(); ++i)
    if (k == rij->Item(i)) return true;
  return false;
}

}  // namespace

std::vector<std::string> videonamen(const std::vector<std::string>& regels) {
  std::vector<std::string> namen;
  for (const auto& regel : regels) {
    // The name takes up to 15 characters from offset 258, so a line needs at least 259 to hold any
    // of it; a shorter one is passed over before `substr` could throw.
    if (regel.size() < 259) continue;
    const std::string naam = platform::cp1252_hoofdletters(Module1::bijsnijden(std::string_view(regel).substr(258, 15)));
    // Compared after the upper-casing, so a film that several observations name in different
    // letter case is asked about once.
    if (!naam.empty() && std::find(namen.begin(), namen.end(), naam) == namen.end()) namen.push_back(naam);
  }
  return namen;
}

Boombewerking::Boombewerking(platform::Boom& boom, Boomrijen& rijen) : boom_(boom), rijen_(rijen) {}

bool Boombewerking::kijkfunctie_weigeren() const { return records::in_kijkfunctie_weigeren(); }

platform::Knoop* Boombewerking::bestandsrij_gekozen() const {
  platform::Knoop* k = boom_.ExtractNode(boom_.Selected());
  if (!k) return nullptr;
  const std::string& cel = k->Cells(1000);
  // A record row fails here as well: its cell holds more than the path, so it cannot equal the
  // caption.
  if (knoopsoort(*k) != Knoopsoort::bestand || cel.empty() ||
      platform::cp1252_hoofdletters(k->Text) != platform::cp1252_hoofdletters(cel))
    return nullptr;
  return k;
}

void Boombewerking::mnu_rapportnaam_nieuwe_streng_Click() {
  if (kijkfunctie_weigeren()) return;
  controle_snel();
  platform::Knoop* wortel = bestandsrij_gekozen();
  if (!wortel) {
    platform::MsgBox(Module1::schermmelding(844), platform::vbOKOnly);
    return;
  }
  const int id = records::streng_met_default_toevoegen(boom_, *wortel, {true, streng_sjabloon});
  if (id == 0) return;
  // Emptied before the window's callbacks run in `na_nieuwe_rij`, so a pipe added from there does
  // not start from the same template.
  streng_sjabloon.clear();
  na_nieuwe_rij(id, true);
}

void Boombewerking::mnu_rapportnaam_nieuwe_put_Click() {
  if (kijkfunctie_weigeren()) return;
  controle_snel();
  auto& s = Module1::state();
  // A yes raises the flag, and while it stays up further manholes are added without this question.
  if (!s.bestand_heeft_putten) {
    if (platform::MsgBox(Module1::schermmelding(160), platform::vbYesNo) != platform::vbYes) return;
    s.bestand_heeft_putten = true;
  }
  platform::Knoop* wortel = bestandsrij_gekozen();
  if (!wortel) {
    platform::MsgBox(Module1::schermmelding(844), platform::vbOKOnly);
    return;
  }
  const int id = records::put_met_default_toevoegen(boom_, *wortel);
  if (id != 0) na_nieuwe_rij(id, false);
}

// `item_id` must be that of a row now in the tree, as its node is used without a check; both
// callers stop at id 0 first.
void Boombewerking::na_nieuwe_rij(int item_id, bool streng) {
  auto& s = Module1::state();
  auto& r = Module1::records();
  if (s.inspecteren_actief) Module1::alge_regel_controleren();
  platform::Knoop* k = boom_.ExtractNode(item_id);
  // The new record is the current one.
  std::string regel = records::regel_van_knoop(*k);
  const auto sleutel = Module1::regel_sleutel_lezen(k->Cells(1000));
  if (streng) {
    (void)Module1::rioolregel_splitsen(regel);
    r.riool_positie = sleutel ? sleutel->positie : 0;
  } else {
    (void)Module1::putregel_splitsen(regel);
    r.put_positie = sleutel ? sleutel->positie : 0;
  }
  boom_.SetSelected(item_id);
  const auto& bewerken = streng ? venster.streng_bewerken : venster.put_bewerken;
  if (bewerken) bewerken(item_id);
  // No need to show all rows first: the last-pipe view hides the row that was last until now, and
  // with 12 rows the last-ten view hides rows 0 and 1 and shows 2 to 11.
  weergave_opnieuw(boom_, weergave, false);
  if (venster.toetsvoorbeeld) venster.toetsvoorbeeld();
}

void Boombewerking::mnu_streng_nieuw_Click() {
  // `bestandsrij_gekozen` accepts nothing but a selected file row; with a pipe still selected the
  // command would end in message 844.
  if (platform::Knoop* rij0 = boom_.GetNodeAtRow(0)) boom_.SetSelected(rij0->ItemId());
  mnu_rapportnaam_nieuwe_streng_Click();
}

void Boombewerking::mnu_streng_put_nieuw_Click() {
  if (platform::Knoop* rij0 = boom_.GetNodeAtRow(0)) boom_.SetSelected(rij0->ItemId());
  mnu_rapportnaam_nieuwe_put_Click();
}

void Boombewerking::mnu_rapportnaam_streng_tulpo_Click() {
  std::string map;
  Module1::tijdelijke_map_bepalen(map);
  const auto regel = sjabloon_lezen(platform::bestaand_pad(map, kSjabloonBestand), Module1::state().sufrib21);
  // Without a template line nothing changes, and a template still pending stays.
  if (!regel) return;
  streng_sjabloon = *regel;
  mnu_rapportnaam_nieuwe_streng_Click();
}

void Boombewerking::Mnu_streng_verwijder_Click() {
  if (kijkfunctie_weigeren()) return;
  platform::Knoop* k = boom_.ExtractNode(boom_.Selected());
  if (!k) return;
  const Knoopsoort soort = knoopsoort(k->Cells(1000));
  if (soort != Knoopsoort::streng && soort != Knoopsoort::put) return;
  const bool streng = soort == Knoopsoort::streng;
  // The questions name the record of the row itself.
  const std::string regel = records::regel_van_knoop(*k);
  const std::string id = veld_van(regel, 0);
  const std::string vraag = streng ? Module1::schermmelding(845) + "\rID:" + id + "\r\n" + Module1::schermmelding(846) + veld_van(regel, 3) +
                                         "\r\n" + Module1::schermmelding(847) + veld_van(regel, 5) + "\rID:" + id + "\r\n"
                                   : Module1::schermmelding(848) + "\rID:" + id + "\r\n";
  if (!ja(vraag) || !ja(Module1::schermmelding(849))) return;

  // The observation rows come with the row's first selection; a row never selected reads them now.
  if (k->Count() == 0) rijen_.lees_waarnemingen_in(k);
  std::vector<std::string> cellen{k->Cells(1000)};
  std::vector<std::string> waarregels;
  for (int i = 0; i < k->Count(); ++i) {
    const std::string& cel = k->Item(i)->Cells(1000);
    const Knoopsoort ks = knoopsoort(cel);
    if (ks != Knoopsoort::waarneming && ks != Knoopsoort::herstelde_waarneming) continue;
    cellen.push_back(cel);
    // The key is cut off so that the offsets in `videonamen` count from the start of the line
    // itself.
    waarregels.push_back(cel.substr(Module1::kSleutelLengte));
  }
  // Another length only brings a warning; the delete goes on.
  if (streng && regel.size() != 635 && regel.size() != 561)
    platform::MsgBox(Module1::schermmelding(850) + Module1::schermmelding(kBel), platform::vbOKOnly);
  if (!streng && regel.size() != 498 && regel.size() != 471)
    platform::MsgBox(Module1::schermmelding(851) + Module1::schermmelding(kBel), platform::vbOKOnly);

  // The file comes before the tree: when marking fails the rows stay, so the tree does not lose a
  // record that the file still has.
  if (!Module1::knoop_regels_markeren(cellen, Module1::kVerwijderd).gelukt()) return;
  auto& s = Module1::state();
  if (s.inspecteren_actief) Module1::alge_regel_controleren();
  if (const auto sleutel = Module1::regel_sleutel_lezen(cellen[0])) Module1::records().riool_positie = sleutel->positie;

  // The remembered row may be this one or one of its observations, and after `Delete` the pointer
  // would dangle.
  if (onder(rijen_.laatste_knoop, k)) rijen_.laatste_knoop = nullptr;
  // Raised around `Delete` alone, since removing the selected row can move the selection.
  rijen_.selectie_negeren = true;
  k->Delete();
  rijen_.selectie_negeren = false;
  auto& reg = Module1::registers();
  (streng ? reg.riool_ids : reg.put_ids).verwijderen(id);

  // `waarregels` holds copies of the lines, so the names can still be read after the rows are
  // gone.
  videos_verwijderen(videonamen(waarregels));
  if (venster.focus) venster.focus();
  // All rows must be shown first here: with five rows in the last-pipe view and the fifth deleted,
  // the fourth is now last but still hidden, and that view leaves the last row as it is.
  weergave_opnieuw(boom_, weergave, true);
}

void Boombewerking::videos_verwijderen(const std::vector<std::string>& namen) {
  const std::string& map = Module1::state().videomap;
  for (const auto& naam : namen) {
    // A name from the file never leaves the video folder.
    if (!platform::veilige_bestandsnaam(naam)) continue;
    if (!ja(naam + Module1::schermmelding(770))) continue;
    // The names were upper-cased by `videonamen`, so the film is looked up whatever its letter
    // case; one that is not found is passed over silently.
    if (const auto pad = platform::zoek_zonder_hoofdletters(map, naam)) {
      std::error_code fout;
      // With the error code a failed removal is reported and the loop goes on to the next film,
      // where the other form would throw.
      std::filesystem::remove(*pad, fout);
      if (fout) platform::MsgBox(platform::pad_als_tekst(*pad) + ": " + fout.message(), platform::vbOKOnly | platform::vbExclamation);
    }
  }
}

void Boombewerking::Mnu_put_verwijder_put_Click() {
  if (kijkfunctie_weigeren()) return;
  Mnu_streng_verwijder_Click();
}

void Boombewerking::Mnu_waarneming_verwijderen_Click() {
  platform::Knoop* k = boom_.ExtractNode(boom_.Selected());
  if (!k) return;
  if (kijkfunctie_weigeren()) return;
  // A copy, because the key is still needed for marking and the node is deleted further on.
  const std::string cel = k->Cells(1000);
  platform::Knoop* ouder = k->Parent();
  if (knoopsoort(cel) != Knoopsoort::waarneming || !ouder) return;
  const int ouder_id = ouder->ItemId();
  // A code holding only its first letter (a cancelled entry) goes without a question.
  const std::string kaptie = Module1::bijsnijden(k->Text);
  // A caption ending in ": BAF" does not end in ": B", so a complete code still gets both
  // questions.
  if (!kaptie.ends_with(": B") && !kaptie.ends_with(": D")) {
    const std::string vraag = Module1::schermmelding(853) + "\rID:" + veld_van(records::regel_van_knoop(*ouder), 0) +
                              "\r\n" + Module1::schermmelding(854) + k->Text + "\n";
    if (!ja(vraag) || !ja(Module1::schermmelding(849))) return;
  }
  const auto sleutel = Module1::regel_sleutel_lezen(cel);
  // Without a readable key and a position above 0 there is no line to mark, and the row stays.
  if (!sleutel || sleutel->positie <= 0) return;
  if (!Module1::knoop_regel_markeren(cel, Module1::kVerwijderd).gelukt()) return;
  auto& s = Module1::state();
  if (s.inspecteren_actief) Module1::alge_regel_controleren();

  if (onder(rijen_.laatste_knoop, k)) rijen_.laatste_knoop = nullptr;
  rijen_.selectie_negeren = true;
  k->Delete();
  rijen_.selectie_negeren = false;
  // The loaded observations still include the deleted one; table and flag are reset before the
  // parent is selected.
  Module1::haken().waarnemingentabel_legen();
  s.waarnemingen_geladen = false;
  boom_.SetSelected(ouder_id);
  if (venster.focus) venster.focus();
  // The parent is looked up again by its id instead of through the old pointer, as selecting and
  // focusing may have changed the tree.
  if (platform::Knoop* o = boom_.ExtractNode(ouder_id)) Module1::haken().kavorintje(o);
}

// These four only hide or show rows, so they go without the `kijkfunctie_weigeren` check; the view
// they leave in `weergave` is the one applied again after an add or delete.
void Boombewerking::Mnu_streng_zoek_straat_Click() { zoek_straat_vragen(boom_, weergave); }
void Boombewerking::Mnu_streng_Toon_alleen_laatste_streng_Click() { toon_alleen_laatste_streng(boom_, weergave); }
void Boombewerking::Mnu_streng_Toon_alleen_laatste_10_streng_Click() { toon_alleen_laatste_10_strengen(boom_, weergave); }
void Boombewerking::Mnu_streng_Toon_alle_strengen_Click() { toon_alle_strengen(boom_, weergave); }

}  // namespace Inspectie

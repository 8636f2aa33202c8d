/*
 * Rewrites the open inspection file without the lines a test picks out, rebuilds the tree from a
 * file, and evaluates the pipe and manhole rows in one pass. Both removals share one path: the
 * refusals come first, then the text is read, filtered in memory, written over the old file and
 * read into a fresh tree. The pass over the rows loads a row's record and observations before its
 * drawing and evaluation, because those steps work on the shared record and tables. The hooks set
 * at installation let the diagram code add rows to the tree without knowing the tree's own types.
 */
#include "inspection/evaluatie.h"

#include "core/bestand_schrijven.h"
#include "core/haken.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/records.h"
#include "core/registers.h"
#include "core/sufrib_regels.h"
#include "core/tekst.h"
#include "core/waarnemingsindex.h"
#include "diagram/kavorintje.h"
#include "inspection/boom_lezen.h"
#include "inspection/knoop_selecteren.h"
#include "inspection/tekst.h"
#include "observation/waarnemingen_ordenen.h"
#include "platform/boom.h"
#include "platform/cp1252.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "platform/schermtekst.h"

namespace Inspectie {

// The second hook holds `rijen` by reference, so that object must live for as long as the diagram
// code can call the hook.
void evaluatie_installeren(Boomrijen& rijen) {
  Module1::haken().kavorintje = [](platform::Knoop* node) { diagram::kavorintje(node); };
  diagram::evaluatiehaken().regel_in_boom_invoegen = [&rijen](platform::Knoop* node, const std::string& regel) {
    // The new row is selected by the appender; its own selection would evaluate this pipe again
    // inside the evaluation.
    rijen.selectie_negeren = true;
    // The insertion hands back the new row's id here; the diagram side learns only whether the
    // insertion succeeded.
    int itemid = 0;
    const bool gelukt = rijen.regel_in_boom_invoegen(node, regel, itemid).gelukt();
    rijen.selectie_negeren = false;
    return gelukt;
  };
}

// Line ends come out as CR LF whatever they were: "a\nb" becomes "a\r\nb\r\n". The two extra bytes
// reserved cover the end added to a last line that had none. Empty input gives empty output.
std::string regels_filteren(std::string_view inhoud, const std::function<bool(std::string_view)>& weglaten) {
  std::string uit;
  uit.reserve(inhoud.size() + 2);
  size_t p = 0;
  while (p < inhoud.size()) {
    size_t e = inhoud.find('\n', p);
    if (e == std::string_view::npos) e = inhoud.size();
    std::string_view regel = inhoud.substr(p, e - p);
    // Without a final line end this passes the size and ends the loop; with one it lands exactly
    // on the size, so no extra empty line is produced.
    p = e + 1;
    // The test sees the line without its CR, so it can compare the last field as it stands.
    if (!regel.empty() && regel.back() == '\r') regel.remove_suffix(1);
    if (weglaten(regel)) continue;
    uit.append(regel);
    uit.append("\r\n");
  }
  return uit;
}

// The tag is compared from the second character on, so whatever mark stands in front of "WAAR"
// makes no difference. The remark is piece 16 with the tag counted as piece 0.
bool automatische_waarneming(std::string_view regel) {
  if (regel.substr(1, 4) != "WAAR") return false;
  const auto velden = Module1::splitsen_views(regel, '|');
  // A line too short to hold a remark is kept: leaving it out would lose what it holds.
  return velden.size() > 16 && velden[16].find(diagram::kGegenereerd) != std::string_view::npos;
}

namespace {

// A tree without rows, an empty first row and the two placeholder texts count as no open file; the
// second placeholder is recognised in any letter case.
bool geen_bestand_open(platform::Boom& boom) {
  platform::Knoop* eerste = boom.GetNodeAtRow(0);
  return !eerste || eerste->Text.empty() || eerste->Text == "VOroNode" || platform::cp1252_hoofdletters(eerste->Text) == "KAVORINT";
}

// The refusals the two rewrites share; the file to rewrite, or empty.
std::string te_herschrijven(platform::Boom& boom) {
  // The kind of medium is also stored in the state, so this check has a side effect even when it
  // refuses. With no file open it returns empty without a message.
  auto& s = Module1::state();
  const std::string pad = s.huidig_inspectiebestand;
  s.schijftype_bestand = platform::schijf_gegevens(pad).type;
  if (s.schijftype_bestand == platform::schijf_cdrom) {
    platform::MsgBox(Module1::schermmelding(Module1::kCdDvdMelding), platform::vbOKOnly);
    return {};
  }
  if (Module1::kijkfunctie()) {
    platform::MsgBox(Module1::schermmelding(49), platform::vbOKOnly);
    return {};
  }
  if (geen_bestand_open(boom)) return {};
  return pad;
}

// Writes the filtered file over the open one and reads it into the tree anew. A failure leaves
// file and tree as they were (the writer has told the user).
void herschrijven(platform::Boom& boom, bool kop_controleren, const std::function<bool(std::string_view)>& weglaten) {
  auto& s = Module1::state();
  auto& b = Module1::haken();
  const std::string pad = te_herschrijven(boom);
  if (pad.empty()) return;
  // Both failing exits below switch the hourglass off themselves; on success `boom_opnieuw_lezen`
  // does it.
  b.zandloper(true);
  const auto inhoud = bestand_inhoud(pad);
  if (!inhoud) {
    b.zandloper(false);
    platform::MsgBox(platform::pad_als_tekst(pad) + Module1::schermmelding(890));
    return;
  }
  // The complete new text exists in memory before the file is replaced, so a failed read never
  // touches the file.
  const std::string nieuw = regels_filteren(*inhoud, weglaten);
  if (kop_controleren && s.inspecteren_actief) Module1::alge_regel_controleren();
  if (!Module1::bestand_vervangen(pad, nieuw).gelukt()) {
    b.zandloper(false);
    return;
  }
  // Reached only after a successful replacement, so the tree is not cleared while the old file
  // still stands.
  boom_opnieuw_lezen(boom, pad);
}

}  // namespace

void boom_opnieuw_lezen(platform::Boom& boom, const std::string& pad) {
  auto& s = Module1::state();
  auto& b = Module1::haken();
  b.zandloper(true);
  b.diagram_wissen();
  b.waarnemingentabel_legen();
  boom.Clear();
  // This held the data of a row that has just been cleared away, and the observations loaded for
  // it no longer count either.
  s.laatste_de_gegevens.clear();
  s.waarnemingen_geladen = false;
  const int wortel = boom.Add(pad, 0, -1, -1, -1);
  // Cell 1000 of the root carries the path, as the same cell of the rows below it carries their
  // line.
  boom.ExtractNode(wortel)->SetCell(1000, pad);
  if (s.de_type == 3 && s.de_poort_open) {
    std::string nul = "0";
    b.dataregel_PC_DE_update_foto(nul);
  }
  b.zandloper(false);
  // The registers and the observation index are emptied before the file is read, so that nothing
  // of the previous contents mixes with the new.
  Module1::registers_leegmaken();
  Module1::waarnemingsindex_leegmaken();
  ZoekInhoudBestand(boom, pad);
}

// An empty line has no first character to test and is kept.
void dollarregels_verwijderen(platform::Boom& boom) {
  herschrijven(boom, true, [](std::string_view regel) { return !regel.empty() && regel[0] == Module1::kVerwijderd; });
}

void automatische_verwijderen(platform::Boom& boom) { herschrijven(boom, false, automatische_waarneming); }

void alle_ids_aanklikken(platform::Boom& boom, Boomrijen& rijen, const Opschoonvenster& venster) {
  auto& b = Module1::haken();
  auto& s = Module1::state();
  platform::Knoop* bestand = boom.GetNodeAtRow(0);
  if (!bestand || bestand->Count() == 0) return;
  b.zandloper(true);
  if (venster.strook_tonen) venster.strook_tonen(false);
  for (int i = 0; i < bestand->Count(); ++i) {
    platform::Knoop* rij = bestand->Item(i);
    std::string regel(Module1::regel_uit_tekst(rij->Cells(1000)));
    // This one flag picks both the way the line is split and the drawing made further on, so the
    // two cannot disagree.
    const bool streng = regel.substr(0, 5) == "*RIOO";
    // Each row is evaluated with its own record.
    if (streng) (void)Module1::rioolregel_splitsen(regel);
    else if (regel.substr(0, 4) == "*PUT") (void)Module1::putregel_splitsen(regel);
    else continue;
    // A row that already has children keeps them; reading again could list its observations twice.
    if (rij->Count() == 0) rijen.lees_waarnemingen_in(rij);
    Module1::waarnemingen_van_knoop_bijwerken(rij);
    (streng ? b.RIOOL_tekening : b.put_tekening)(rij);
    // The tree is held still while the evaluation inserts rows, and released before waiting events
    // are handled.
    boom.BeginUpdate();
    diagram::kavorintje(rij);
    boom.EndUpdate();
    if (venster.kaptie) venster.kaptie(bestand->Text);
    b.gebeurtenissen();
  }
  // The row selected before evaluates again when it is selected next.
  s.waarnemingen_geladen = false;
  if (venster.strook_tonen) venster.strook_tonen(true);
  b.zandloper(false);
}

}  // namespace Inspectie

/*
 * Turns the pipe rows of the tree into name pairs in a text file and builds the tree again from
 * the pairs such a file holds. Writing gathers the whole text in memory before the file is
 * replaced; reading goes from index and file checks through pairs to a rebuild by the index. Both
 * directions ask the settings anew for folder and separator, so a changed setting counts from the
 * next call. The session record remembers what was read and which warnings were given, and it is
 * updated just before the rebuild, once file and index have both loaded.
 */
#include "reports/beheeruitwisseling.h"

#include "core/bestand_schrijven.h"
#include "core/mappen.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/sufrib_regels.h"
#include "core/tekst.h"
#include "inspection/inspectie_instellingen.h"
#include "platform/boom.h"
#include "platform/cp1252.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "platform/herstel.h"
#include "platform/schermtekst.h"
#include "reports/indexboom.h"

namespace Rapport {
namespace {

// Names going out and names coming in pass through this same trimming and upper-casing, so a pair
// read back compares equal to the pair written.
std::string knoopnaam(std::string_view veld) { return platform::cp1252_hoofdletters(Module1::bijsnijden_view(veld)); }

// Once a session: the message, then the note that it will not come again.
void eenmaal_melden(bool& gemeld, const std::string& tekst) {
  // The flag belongs to the caller's session record; resetting that record lets the message appear
  // again.
  if (gemeld) return;
  platform::MsgBox(tekst);
  platform::MsgBox(Module1::schermmelding(kNietMeerGemeld));
  gemeld = true;
}

// The first line of a file's bytes (up to CR or LF).
std::string_view eerste_regel(std::string_view inhoud) { return inhoud.substr(0, inhoud.find_first_of("\r\n")); }

}  // namespace

char beheerscheiding(int beheersysteem) { return beheersysteem == 2 ? '|' : ' '; }

std::string beheermap_bepalen(const std::string& beheersysteem_pad) {
  if (!beheersysteem_pad.empty()) return beheersysteem_pad;
  std::string map;
  Beheer_Module1::gebruikersmap_bepalen(map);
  return map;
}

std::string beheerbestand_pad() {
  return platform::pad_samenvoegen(beheermap_bepalen(Inspectie::tekst_lezen("Beheersysteem_pad")), kBeheerbestand);
}

std::optional<std::string> beheerregel(const platform::Knoop& rij, char scheiding) {
  const std::string_view regel = Module1::regel_uit_tekst(rij.Cells(1000));
  if (!regel.starts_with("*RIOO")) return std::nullopt;
  const auto stukken = Module1::splitsen_views(regel, '|');
  // Piece 0 is the tag, so field n sits in piece n + 1. "*RIOO|a|b|c|k1|d|k2" has exactly the
  // seven pieces needed and gives "Beheer K1 K2" with a space as separator.
  if (stukken.size() < 7) return std::nullopt;
  std::string uit = "Beheer";
  uit += scheiding;
  uit += knoopnaam(stukken[4]);
  uit += scheiding;
  uit += knoopnaam(stukken[6]);
  return uit;
}

std::optional<std::pair<std::string, std::string>> beheerregel_lezen(std::string regel, char scheiding) {
  // The shrinking must come before the split: with a space as separator, each extra space would
  // make an empty field and push the names along. "Beheer   K1  K2" becomes "Beheer K1 K2", whose
  // fields 1 and 2 are the names. It also runs when the separator is "|", so double spaces inside
  // a name shrink too.
  for (const char* run : {"     ", "    ", "   ", "  "}) Module1::alles_vervangen(regel, run, " ");
  const auto velden = Module1::splitsen_views(regel, scheiding);
  if (velden.size() < 3) return std::nullopt;
  return std::pair{knoopnaam(velden[1]), knoopnaam(velden[2])};
}

bool naar_beheer_schrijven(platform::Boom& boom, Beheerkeuze keuze) {
  if (Module1::state().schijftype_bestand == platform::schijf_cdrom) {
    platform::MsgBox(Module1::schermmelding(Module1::kCdDvdMelding));
    return false;
  }
  const char scheiding = beheerscheiding(Inspectie::geheel_lezen("Beheersysteem"));
  std::string inhoud;
  const auto regel_erbij = [&](const platform::Knoop& rij) {
    if (const auto r = beheerregel(rij, scheiding)) inhoud += *r + "\r\n";
  };
  if (keuze == Beheerkeuze::deze) {
    const platform::Knoop* rij = boom.ExtractNode(boom.Selected());
    // An observation stands for the row it hangs under; whether that row is a pipe is left to
    // beheerregel.
    if (rij && Module1::regel_uit_tekst(rij->Cells(1000)).starts_with("*WAAR")) rij = rij->Parent();
    if (!rij) return false;
    regel_erbij(*rij);
    // Only a pipe goes out; a manhole leaves the file as the management system last saw it.
    if (inhoud.empty()) return false;
  } else if (const platform::Knoop* wortel = boom.GetNodeAtRow(0)) {
    // Just the direct children of the root are visited. When none of them yields a line the text
    // stays empty and the file is still replaced, by one of zero bytes, which beheer_lezen then
    // reports as empty.
    for (int i = 0; i < wortel->Count(); ++i) {
      const platform::Knoop* kind = wortel->Item(i);
      if (keuze == Beheerkeuze::alles || kind->Selected()) regel_erbij(*kind);
    }
  }
  // A new file renamed over the old: the management system never reads half a list.
  return Module1::bestand_aanmaken_of_vervangen(beheerbestand_pad(), inhoud).gelukt();
}

Beheerlezing& beheerlezing() {
  static Beheerlezing l;
  // The static makes the reset callback register a single time, on the first call. The callback
  // assigns a fresh record, clearing the warning flags as well as the remembered stamp and first
  // line.
  static const bool herstel = platform::herstel_aanmelden([] { l = Beheerlezing{}; });
  (void)herstel;
  return l;
}

bool film_van_indexregel(std::string_view pad, std::string_view regel) {
  const auto stukken = Module1::splitsen_views(regel, '|');
  // The film name is piece 24, so a line needs at least 25 pieces.
  if (stukken.size() < 25) return false;
  const std::string naam = Module1::bijsnijden(stukken[24]);
  std::string map = Module1::bijsnijden(pad);
  if (naam.empty() || !platform::veilige_bestandsnaam(naam) || map.size() < 4) return false;
  // Cuts a dot and a three-letter extension: "/insp/a.rib" becomes the folder "/insp/a". The
  // length test above keeps the subtraction from going below zero.
  map.resize(map.size() - 4);
  const auto gevonden = platform::zoek_zonder_hoofdletters(map, naam);
  return gevonden && platform::bestand_bestaat(*gevonden);
}

Leesuitkomst beheer_lezen(platform::Boom& boom, Leesaanleiding aanleiding) {
  Beheerlezing& l = beheerlezing();
  std::string gebruikersmap;
  Beheer_Module1::gebruikersmap_bepalen(gebruikersmap);
  // The index is looked for in the per-user folder, even when the settings put the exchange file
  // somewhere else.
  const std::string index = platform::pad_samenvoegen(gebruikersmap, "inhoud.txt");
  if (!platform::bestand_bestaat(index)) {
    eenmaal_melden(l.geen_index_gemeld, Module1::schermmelding(kMeldingGeenIndex));
    return {};
  }
  const std::string map = beheermap_bepalen(Inspectie::tekst_lezen("Beheersysteem_pad"));
  const std::string bestand = platform::pad_samenvoegen(map, kBeheerbestand);
  const auto stempel = Module1::bestandsstempel(bestand);
  if (!stempel) {
    eenmaal_melden(l.geen_beheerbestand_gemeld, Module1::schermmelding(kMeldingGeenBeheerbestand) + platform::pad_als_tekst(map));
    return {};
  }
  if (aanleiding == Leesaanleiding::timer && l.stempel == stempel) {
    // Unchanged since the last read: the tree stays as the user has it now.
    std::string eerste;
    // An equal stamp is not enough to skip the read: a rewrite of the same size within the
    // resolution of the file time is still noticed when its first line differs.
    Module1::regels_lezen(bestand, 0, [&](int64_t, std::string_view r) {
      eerste = r;
      return false;
    });
    if (eerste == l.eerste_regel) return {};
  }
  // Cleared only after the check for an unchanged file, so an idle timer tick leaves the loaded
  // observations alone. It stays cleared when a later step gives up.
  Module1::state().waarnemingen_geladen = false;
  if (stempel->grootte == 0) {
    eenmaal_melden(l.leeg_beheerbestand_gemeld, Module1::schermmelding(kMeldingLeegBeheerbestand));
    return {};
  }
  auto gelezen = Module1::bestand_lezen(bestand, platform::Leessoort::beheer);
  if (!gelezen) {
    eenmaal_melden(l.geen_beheerbestand_gemeld, Module1::schermmelding(kMeldingGeenBeheerbestand) + platform::pad_als_tekst(map));
    return {};
  }
  const std::string eerste(eerste_regel(gelezen->inhoud));
  // Right after the window loaded, the timer takes an empty first line for the one it last read.
  if (aanleiding == Leesaanleiding::timer && !l.stempel && eerste == l.eerste_regel) return {};
  auto kaart = Indexkaart::lezen(index, Codevergelijking::hoofdletters);
  if (!kaart) {
    eenmaal_melden(l.geen_index_gemeld, Module1::schermmelding(kMeldingGeenIndex));
    return {};
  }
  // Remembered only now that file and index are both in memory: had the index failed to load, the
  // next timer tick would try again. The stamp is the one that came with the bytes, not the
  // earlier one, so it belongs to the content used.
  l.eerste_regel = eerste;
  l.stempel = gelezen->stempel;
  Inspectie::tekst_opslaan("Beheersysteem_vorige_streng", eerste);

  const char scheiding = beheerscheiding(Inspectie::geheel_lezen("Beheersysteem"));
  std::vector<Knooppaar> paren;
  Module1::regels_doorlopen(gelezen->inhoud, [&](int64_t, std::string_view regel) {
    if (auto p = beheerregel_lezen(std::string(regel), scheiding)) paren.push_back({std::move(p->first), std::move(p->second)});
  });

  platform::Maplijsten lijsten;
  Herbouwwijze wijze;
  wijze.item_id_in_cel = false;
  wijze.na_toevoegen = [](platform::Knoop& rij, const Indexregel& r) {
    // The split works on a copy and is called for the shared pipe values it fills; its result is
    // not used.
    std::string regel(r.regel);
    (void)Module1::rioolregel_splitsen(regel);
    rij.SetCell(1, film_van_indexregel(r.pad, r.regel) ? "Video" : "");
  };
  const Herbouw h = boom_herbouwen(boom, *kaart, paren, wijze);
  // The root is touched only when rows were added. With none, the outcome still says rebuilt, with
  // a row count of 0.
  if (h.toegevoegd > 0) boom.ExtractNode(h.wortel)->SetExpanded(true);
  overgeslagen_melden(h.overgeslagen);
  return {true, h.toegevoegd};
}

}  // namespace Rapport

/*
 * Decides the name for the next film of a row, stores it in the inspection file, and completes a
 * stored name to a film on disk. A recording passes one `Filmnaam` through three steps: decide,
 * read the distance, record; the last step relies on the values the earlier ones filled in.
 * Whether the stored name already exists in the video folder decides between a first film and a
 * further part. The lookup returns nothing: it reads and changes the current film, the video
 * folder and the film flags in the shared state.
 */
#include "inspection/filmnamen.h"

#include "core/meldingen.h"
#include "core/de_koppeling.h"
#include "core/haken.h"
#include "core/mappen.h"
#include "core/module1.h"
#include "core/records.h"
#include "core/sufrib_regels.h"
#include "core/tekst.h"
#include "core/waarnemingentabel.h"
#include "inspection/knoop_selecteren.h"
#include "platform/boom.h"
#include "platform/cp1252.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "records/editorstaat.h"

namespace Inspectie {

namespace {

// The longest name that is accepted, extension included. With "_0.mpg" added, an id of 9
// characters gives 15 and fits; one of 10 gives 16 and does not.
constexpr size_t kNaamBreedte = 15;
// Exclusive bound: 999 is the last part number tried.
constexpr int kLaatsteDeel = 1000;

bool bestaat(const std::string& map, const std::string& naam) { return platform::naam_in_map(map, naam, true); }

// The alternative folder of the video folder asked last: the films of one file are all looked for
// beside the same video folder.
const std::string& andere_videomap_van(const std::string& videomap) {
  // One remembered pair per thread. The empty test forces the first calculation even when the
  // folder asked for is itself empty. The returned reference shows another folder's result after a
  // call with a different one.
  thread_local std::string map, andere;
  if (andere.empty() || map != videomap) {
    map = videomap;
    andere = andere_videomap(videomap);
  }
  return andere;
}

// The leading whole number of a text, as the counters of names read it ("12abc" -> 12).
int voorloopgetal(std::string_view t) {
  int n = 0;
  size_t i = 0;
  while (i < t.size() && t[i] == ' ') ++i;
  // The bound stops the reading at six digits, so the sum cannot overflow: "1234567" gives 123456.
  for (; i < t.size() && t[i] >= '0' && t[i] <= '9' && n < 100000; ++i) n = n * 10 + (t[i] - '0');
  return n;
}

struct Rijvelden {
  // True for a "*RIOO" line, false for a "*PUT" line; it selects the name field and later the
  // record to rewrite.
  bool streng = false;
  std::vector<std::string> velden;  // counted from 0 after the tag
};

// Rows with another tag give no value, which the callers use to refuse them.
std::optional<Rijvelden> rijvelden(const platform::Knoop& rij) {
  const std::string regel = records::regel_van_knoop(rij);
  Rijvelden v;
  if (regel.starts_with("*RIOO|")) v.streng = true;
  else if (!regel.starts_with("*PUT|")) return std::nullopt;
  auto delen = Module1::splitsen(regel, '|');
  // With the tag gone the indexes equal those used on `riool_waarden` and `put_waarden`, so 23 and
  // 17 mean the same field in both.
  delen.erase(delen.begin());
  v.velden = std::move(delen);
  return v;
}

size_t naamveld(bool streng) { return streng ? 23 : 17; }

}  // namespace

std::string andere_videomap(const std::string& videomap) {
  return platform::pad_samenvoegen(videomap, "../../../../video");
}

// Looks only at the direct children of the row, and counts names in the lines, not films on disk.
int hoogste_deelnummer(const platform::Knoop& rij) {
  int n = 0;
  for (int i = 0; i < rij.Count(); ++i) {
    const std::string regel = records::regel_van_knoop(*rij.Item(i));
    Module1::Waarrecord w;
    if (!Module1::waarregel_ontleden(w, regel) || w.waar_hoofdcode.getrimd() != "AEA") continue;
    std::string naam = w.waar_digitale_video.getrimd();
    // Takes off the extension with its dot: "P12_3.mpg" becomes "P12_3". A name of four characters
    // or fewer becomes empty, has no underscore and is skipped.
    naam.resize(naam.size() > 4 ? naam.size() - 4 : 0);
    // The first underscore counts, as it does for the base in `filmnaam_bepalen`; the two must
    // split a name at the same place.
    const size_t streep = naam.find('_');
    if (streep == std::string::npos) continue;
    n = std::max(n, voorloopgetal(std::string_view(naam).substr(streep + 1)));
  }
  return n;
}

Filmnaam filmnaam_bepalen(const platform::Knoop& rij, const std::string& videomap) {
  Filmnaam f;
  const auto v = rijvelden(rij);
  // Without a recognised line the 0 is only a filler: the next test stops on `v` before using it.
  const size_t veld = v ? naamveld(v->streng) : 0;
  if (!v || v->velden.size() <= veld) return f;
  const std::string id = Module1::bijsnijden(v->velden[0]);
  const std::string opgeslagen = Module1::bijsnijden(v->velden[veld]);
  const std::string& bestand = Module1::state().huidig_inspectiebestand;
  // The stored name is about to be looked up inside the video folder, so a name that does not
  // qualify is refused before the disk is asked.
  if (!opgeslagen.empty() && !platform::veilige_bestandsnaam(opgeslagen)) {
    platform::MsgBox(Module1::schermmelding(kOngeldigeFilmnaam) + opgeslagen);
    return f;
  }

  if (!opgeslagen.empty() && bestaat(videomap, opgeslagen)) {
    // A further part: the parts named so far are counted on, and a free name is sought.
    std::string basis = opgeslagen.substr(0, opgeslagen.find('_'));
    // Starts after the highest part registered and passes over names already on disk. With
    // "P12_0.mpg" stored and parts 1 and 2 in the tree, "P12_3.mpg" is tried first. Gaps in the
    // numbering are not filled.
    for (int k = hoogste_deelnummer(rij) + 1; k < kLaatsteDeel; ++k) {
      std::string naam = basis + "_" + std::to_string(k) + ".mpg";
      if (naam.size() > kNaamBreedte) {
        // Record, line and file must carry the same name: a name too long for the field takes
        // the file's counter as its base.
        basis = std::to_string(Module1::videoteller_volgende(bestand));
        naam = basis + "_" + std::to_string(k) + ".mpg";
      }
      if (bestaat(videomap, naam)) continue;
      f.gelukt = true;
      f.deel = true;
      f.naam = naam;
      return f;
    }
    // Reached when every number up to 999 is taken, or when the highest registered part is already
    // 999 or more.
    platform::MsgBox(Module1::schermmelding(kGeenVrijeNaam));
    return f;
  }

  // From here on nothing is stored, or the stored name has no film yet; the latter is used as it
  // is when it has an underscore.
  std::string naam = opgeslagen;
  if (!naam.empty() && naam.find('_') == std::string::npos) {
    platform::MsgBox(Module1::schermmelding(kGeenUnderscore));
    naam.clear();
  }
  if (naam.empty()) {
    // An id "P12" gives "P12_0.mpg". Part 0 is the first film, so further parts start at 1.
    naam = id + "_0.mpg";
    if (naam.size() > kNaamBreedte) naam = Module1::videoteller_naam(bestand);
  }
  f.gelukt = true;
  f.naam = naam;
  // False when the stored name is used unchanged; the record is then not rewritten.
  f.herschrijven = naam != opgeslagen;
  return f;
}

void deel_afstand_lezen(Filmnaam& film) {
  if (!film.deel) return;
  // A reference into the evaluation state: reading the distance also changes the current distance
  // there.
  auto& afstand = Module1::evaluatie().huidige_afstand;
  Module1::lees_afstand_uit_de(afstand);
  film.afstand = afstand.tekst();
  // The line needs a point whatever sign the text was made with: "12,5" becomes "12.5".
  for (char& c : film.afstand)
    if (c == ',') c = '.';
}

Module1::SchrijfUitkomst filmnaam_vastleggen(const Filmnaam& film, platform::Knoop& rij, Boomrijen& rijen) {
  auto& s = Module1::state();
  auto& r = Module1::records();
  Module1::SchrijfUitkomst u;
  // Starts as success, so a first film whose name is already in the record returns a good result
  // without any writing.
  u.status = Module1::SchrijfStatus::geschreven;
  const auto v = rijvelden(rij);
  if (!v) {
    u.status = Module1::SchrijfStatus::ongeldige_regel;
    return u;
  }
  if (!film.deel) {
    if (film.herschrijven) {
      std::string regel = records::regel_van_knoop(rij);
      // The cell as it was before the change goes to the writer, which gets the new values from
      // the record.
      const std::string cel = rij.Cells(1000);
      if (v->streng) {
        (void)Module1::rioolregel_splitsen(regel);
        // The split above has just filled the record from this row, so only the name differs when
        // the line is written back.
        r.riool_waarden[23] = film.naam;
        u = Module1::rioolregel_wegschrijven(cel);
      } else {
        (void)Module1::putregel_splitsen(regel);
        r.put_waarden[17] = film.naam;
        u = Module1::putregel_wegschrijven(cel);
      }
      // A refusal leaves the row's cell and `opname_bestand` as they were.
      if (!u.gelukt()) return u;
      rij.SetCell(1000, records::knoopcel(u.cel, rij));
      s.laatste_de_gegevens = rij.Cells(1000);
    }
    s.opname_bestand = film.naam;
    r.waar_digitale_video = film.naam;
    return u;
  }

  // Cleared first, so that no value of an earlier observation ends up in the new line.
  Module1::waarneming_leegmaken();
  r.waar_afstand = film.afstand;
  r.waar_hoofdcode = "AEA";
  r.waar_referentie = Module1::bijsnijden(v->velden[0]);
  r.waar_kwan1 = film.naam;
  r.waar_digitale_video = film.naam;
  r.waar_putonderdeel = records::staat().inspectierichting;
  r.waar_videotijd = "00:00:00";
  const std::string regel = Module1::waarregel_samenstellen(r);
  int id = 0;
  u = rijen.regel_in_boom_invoegen(&rij, regel, id);
  if (!u.gelukt()) return u;
  Module1::haken().waarnemingen_van_knoop_bijwerken(&rij);
  s.opname_bestand = film.naam;
  // Set again after the insertion and the table update, so the record carries this name whatever
  // those calls left in it.
  r.waar_digitale_video = film.naam;
  return u;
}

void filmpje_naam_controleren() {
  auto& s = Module1::state();
  const std::string naam = Module1::bijsnijden(s.huidig_filmpje);
  // A name shorter than four characters is compared whole. The view points into `naam`, which
  // therefore must not change below; `kaal` is a separate copy.
  if (naam.empty()) return;
  // Asked for every pipe of a file: the kind is compared where it stands, without a copy.
  const std::string_view soort = std::string_view(naam).substr(naam.size() >= 4 ? naam.size() - 4 : 0);
  const auto is = [soort](std::string_view s) { return platform::gelijk_zonder_hoofdletters(soort, s); };
  if (is(".AVI") || is(".WMV")) {
    s.is_panoramafilm = false;
    return;
  }
  if (is(".MPG")) {
    s.is_panoramafilm = false;
    if (bestaat(andere_videomap_van(s.videomap), naam)) s.film_elders_gevonden = true;
    return;
  }
  if (is(".IPF")) {
    s.is_panoramafilm = true;
    return;
  }
  std::string kaal = naam;
  const size_t procent = kaal.find('%');
  if (procent != std::string::npos) {
    const std::string sub = Module1::bijsnijden(kaal.substr(0, procent));
    // "2024%P12" gives subfolder "2024" and name "P12_0". Both are checked before either is stored
    // in the state.
    kaal = kaal.substr(procent + 1) + "_0";
    // The subfolder comes from the file: it never leads out of the video folder.
    if (!platform::veilige_bestandsnaam(sub) || !platform::veilige_bestandsnaam(kaal)) return;
    platform::Beep();
    s.videomap = platform::pad_samenvoegen(s.videomap, sub);
    // The stored name no longer has a percent sign, so a second call for the same film does not go
    // down into the subfolder again.
    s.huidig_filmpje = kaal;
  }
  if (!platform::veilige_bestandsnaam(kaal)) return;
  // The order decides when several films share a name: ".MPG" goes before the three names tried
  // below, and the panoramic film comes last. If none exists the name stays without extension.
  if (bestaat(s.videomap, kaal + ".MPG")) {
    s.huidig_filmpje = kaal + ".MPG";
    s.is_panoramafilm = false;
    return;
  }
  if (bestaat(andere_videomap_van(s.videomap), kaal)) s.film_elders_gevonden = true;
  for (const std::string& kandidaat : {kaal + ".AVI", "id-" + kaal + ".AVI", kaal + ".WMV"}) {
    if (bestaat(s.videomap, kandidaat)) {
      s.huidig_filmpje = kandidaat;
      s.is_panoramafilm = false;
      return;
    }
  }
  if (bestaat(s.videomap, kaal + ".IPF")) {
    s.huidig_filmpje = kaal + ".IPF";
    s.is_panoramafilm = true;
  }
}

}  // namespace Inspectie

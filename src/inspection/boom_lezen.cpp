#include "inspection/boom_lezen.h"
#include "platform/schermtekst.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstring>
#include <map>
#include <unordered_map>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/bestand_schrijven.h"
#include "core/inspectiebestand.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/tekst.h"
#include "core/records.h"
#include "core/registers.h"
#include "core/regel_sleutel.h"
#include "core/sufrib_regels.h"
#include "core/waarnemingsindex.h"
#include "core/tabellen.h"
#include "core/haken.h"
#include "inspection/filmnamen.h"
#include "inspection/inspectie_instellingen.h"
#include "inspection/integriteit.h"
#include "inspection/tekst.h"
#include "platform/cp1252.h"
#include "platform/boom.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "platform/geheugen.h"
#include "platform/settings.h"

namespace Inspectie {

namespace {
// The row puts "|" + its ItemId after the line it takes over.
constexpr size_t kRuimteVoorId = 12;

// The numbered film of a video package reference: "Video" + its last three characters after
// "000" + ".mpg" (reference 12 gives Video012.mpg).
std::string genummerde_film(std::string_view referentie) {
  std::string film = "Video000.mpg";
  const size_t n = std::min<size_t>(referentie.size(), 3);
  film.replace(8 - n, n, referentie.substr(referentie.size() - n));
  return film;
}

// Whether a film's path in its folder, folder + "/" + name, holds a doubled slash: the folder's
// part, and the name's.
bool dubbele_schuine_streep_in_map(std::string_view map) {
  return map.find("//") != std::string_view::npos || map.ends_with('/');
}
bool dubbele_schuine_streep_in_naam(std::string_view film) {
  return film.starts_with('/') || film.find("//") != std::string_view::npos;
}

// Whether a file of this name lies in the folder, in exactly this letter case or (with
// `letters_negeren`) in any (the name must stay in its folder).
bool film_in_map(const std::string& map, const std::string& naam, bool letters_negeren) {
  return platform::naam_in_map(map, naam, letters_negeren);
}

void standaard_overnemen(int systeem) {
  auto& s = Module1::state();
  if (s.inspectiesysteem == systeem) return;
  platform::MsgBox(Module1::schermmelding(systeem == 0 ? 190 : 191), platform::vbOKOnly);
  s.inspectiesysteem = systeem;
  Module1::haken().inspectiesysteem_aanvinken(systeem);
  platform::SaveSetting(kApp, kSectie, "inspectie_systeem", std::to_string(systeem));
  Module1::rapportlengtes_laden();
}

// The header widths in force add up, with the tag and the ten separators, to the 417 of the
// Belgian header.
bool belgische_breedtes() {
  int som = 5 + 10;
  const auto breedtes = Module1::rapportlengtes_laden();
  for (size_t i = 0; i < breedtes.size() && i <= 10; ++i) som += breedtes[i];
  return som == 417;
}

// The observation lines of one pipe or manhole follow each other in a file. In a line of the
// record's own widths ("*WAAR", its fifth separator at byte 19) the check and the index both take
// the reference from bytes 20 to 49 alone, so a line whose bytes there are those of the
// observation line before it belongs to the same reference: the check and the index file it
// under the entry they found for that line, without reading and looking the reference up again.
// The pipe and manhole lines between are given to the index always, to the check when it counts
// them during the read.
class VorigeWaarneming {
 public:
  bool zelfde(std::string_view regel) const {
    return geldig_ && regel.size() >= kEind && std::memcmp(regel.data() + kBegin, veld_, kBreedte) == 0 &&
           eigen_breedtes(regel);
  }
  // After a line given to the check and the index in full.
  void na(std::string_view regel) {
    geldig_ = regel.size() >= kEind && eigen_breedtes(regel);
    if (geldig_) std::memcpy(veld_, regel.data() + kBegin, kBreedte);
  }

 private:
  static constexpr size_t kScheiding = 19, kBegin = 20, kBreedte = 30, kEind = kBegin + kBreedte;
  static bool eigen_breedtes(std::string_view regel) {
    if (regel.substr(0, 5) != "*WAAR" || regel[kScheiding] != '|') return false;
    // The tag's first three letters hold no separator: the four before byte 19 stand in the
    // sixteen bytes after them, which are counted at once.
#if defined(__SSE2__)
    // Summed in the vector unit: a processor without its own bit count instruction counts the
    // bits of a mask in a library call, which cost more than the rest of the check.
    const __m128i zestien = _mm_loadu_si128(reinterpret_cast<const __m128i*>(regel.data() + kScheiding - 16));
    const __m128i enen = _mm_and_si128(_mm_cmpeq_epi8(zestien, _mm_set1_epi8('|')), _mm_set1_epi8(1));
    const __m128i helften = _mm_sad_epu8(enen, _mm_setzero_si128());
    return _mm_cvtsi128_si32(helften) + _mm_extract_epi16(helften, 4) == 4;
#else
    int scheidingen = 0;
    for (size_t i = 0; i < 16; ++i) scheidingen += regel[kScheiding - 16 + i] == '|';
    return scheidingen == 4;
#endif
  }
  char veld_[kBreedte] = {};
  bool geldig_ = false;
};

}  // namespace

std::optional<Bestandskop> bestandskop_lezen(const std::string& pad, std::string* waarom) {
  if (waarom) waarom->clear();
  Bestandskop k;
  const auto stempel = Module1::bestandsstempel(pad);
  if (!stempel) return std::nullopt;
  k.stempel = *stempel;
  Module1::Regelstroom stroom(pad);
  int64_t positie = 0;
  std::string_view regel;
  if (stroom.volgende(positie, regel)) k.eerste_regel = regel;
  if (stroom.fout()) {
    if (waarom) *waarom = Module1::leesfout_melding(pad, stroom);
    return std::nullopt;
  }
  return k;
}

std::optional<Bestandslezing> bestand_doorlezen(const std::string& pad, Module1::Meelezer* meelezer,
                                                std::optional<bool> records_tellen, std::string* waarom) {
  if (waarom) waarom->clear();
  Bestandslezing l;
  if (records_tellen) l.controle.versie(*records_tellen);
  l.records_geteld = records_tellen;
  l.pad = pad;
  const auto stempel = Module1::bestandsstempel(pad);
  if (!stempel) return std::nullopt;
  l.stempel = *stempel;
  l.index.verwachten(stempel->grootte);
  // The rows and indexes of a file take about half its size of the heap (45 MB for the 104 MB
  // field archive): made ready in one go, a page costs a fraction of what it costs faulted in
  // when first written, where a file larger than the room made ready at the start would fault
  // in the rest (the 104 MB archive's first opening took 319 ms of the processor, now 273 ms).
  platform::heap_klaarzetten(static_cast<size_t>(stempel->grootte / 2), true);
  // Room for a record per kilobyte, which is not copied as the list grows (a file of pipes alone
  // grows it once); room never touched costs nothing.
  l.records.reserve(static_cast<size_t>(stempel->grootte / 1024) + 16);
  bool eerste = true;
  // With a copy along the file is read through the stream's ring, whose few pages are touched
  // once and read into again.
  Module1::Regelstroom stroom(pad, 0, meelezer ? Module1::kMeeleesruimte : Module1::kLeesbuffer);
  stroom.meelezer_instellen(meelezer);
  int64_t positie = 0;
  std::string_view regel;
  VorigeWaarneming vorige;
  while (stroom.volgende(positie, regel)) {
    if (eerste) {
      l.eerste_regel = regel;
      eerste = false;
    }
    const std::string_view tag = regel.substr(0, 4);
    if (tag == "*ALG" || tag == "*RIO" || tag == "*PUT") {
      l.records.push_back({positie, Module1::regel_sleutel_rest(positie, regel, kRuimteVoorId)});
      if (records_tellen) l.controle.regel(regel);
      // where the observations of the pipe or manhole line before of the same ID end
      l.index.regel(positie, regel);
    } else if (vorige.zelfde(regel)) {
      l.controle.waarneming_als_vorige(regel);
      l.index.regel_als_vorige(positie, regel);
    } else {
      l.controle.regel(regel);
      l.index.regel(positie, regel);
      vorige.na(regel);
    }
  }
  if (stroom.fout()) {
    if (waarom) *waarom = Module1::leesfout_melding(pad, stroom);
    return std::nullopt;
  }
  return l;
}

LeesUitkomst ZoekInhoudBestand(platform::Boom& boom, const std::string& suf_bestand, const std::string& lijstnaam,
                               std::optional<Bestandslezing> gelezen) {
  LeesUitkomst u;
  auto& s = Module1::state();
  auto& r = Module1::records();
  auto& b = Module1::haken();
  // the notes of the file's pipe lines short of fields, written together once it is read
  const Module1::Notitiebundel notities;
  s.putnummer_teller.clear();
  s.bestand_heeft_putten = false;
  s.huidig_filmpje.clear();
  platform::Knoop* ouder = boom.ExtractNode(boom.Selected());
  if (!ouder) ouder = boom.Top(0);
  if (!ouder) return u;
  const int kinderen_vooraf = ouder->Count();
  boom.BeginUpdate();
  const std::string basis = Module1::bestand_basis(Module1::bijsnijden(suf_bestand));
  // Every pipe looks for its film in the same few folders: each is listed once for the reading.
  platform::Maplijsten maplijsten;

opnieuw:
  // A read whose check counted the pipe and manhole lines under another version would count them wrong.
  if (gelezen && (gelezen->pad != suf_bestand || gelezen->stempel != Module1::bestandsstempel(suf_bestand) ||
                  (gelezen->records_geteld && *gelezen->records_geteld != s.sufrib21))) {
    if (!u.kop_hersteld && gelezen->stempel != Module1::bestandsstempel(suf_bestand)) u.opnieuw_gelezen = true;
    gelezen.reset();
  }
  std::string waarom;
  if (!gelezen) gelezen = bestand_doorlezen(suf_bestand, nullptr, controleversie(), &waarom);
  if (!gelezen) {
    boom.EndUpdate();
    u.fout = (waarom.empty() ? platform::pad_als_tekst(suf_bestand) + Module1::schermmelding(889) : waarom);
    platform::MsgBox(u.fout, platform::vbOKOnly);
    return u;
  }
  if (s.integriteit != 1) {
    Integriteitstelling& controle = gelezen->controle;
    if (!gelezen->records_geteld) {
      controle.versie(s.sufrib21);
      for (const auto& r : gelezen->records) controle.regel(gelezen->tekst(r));
    }
    controle_snel(controle.uitkomst());
  }

  bool herstart = false;
  // The window stays answering while a large file is read: it gets its events this often.
  constexpr std::chrono::milliseconds kTussenBeurten{20};
  auto volgende_beurt = std::chrono::steady_clock::now() + kTussenBeurten;
  constexpr int kRijenPerKlok = 32;
  int rijen_zonder_klok = 0;
  // The texts of one record, kept between records so that their room is reused.
  std::string gesplitst, id, van, naar;
  // A row needs a few fields of its pipe or manhole line; only the last line of each kind is split
  // into the records' state, which holds one line of a kind at a time: the state after the reading
  // is that of the last pipe and the last manhole, as when every line was split in turn.
  // `uitgesteld` is such a line taken without a split, waiting for it.
  struct Uitgesteld {
    Module1::Ontleding (*splitsen)(std::string&);
    std::string regel;
    void doen() {
      if (regel.empty()) return;
      (void)splitsen(regel);
      regel.clear();
    }
  };
  Uitgesteld uitgestelde_streng{Module1::rioolregel_splitsen, {}}, uitgestelde_put{Module1::putregel_splitsen, {}};
  constexpr size_t kStrengvelden = 24, kPutvelden = 18;
  std::string_view veld[kStrengvelden];
  // The fields a row needs, taken from the line when `genomen`; else the line is split in turn,
  // as it always was: the split notes a line short of fields and mends a manhole line one field
  // short, and one of another kind leaves the fields of the record before.
  auto velden_nemen = [&](std::string_view lijn, bool genomen, Uitgesteld& uitgesteld, const auto& waarden, size_t n) {
    if (genomen) {
      uitgesteld.regel.assign(lijn);
      return;
    }
    uitgesteld.doen();
    gesplitst.assign(lijn);
    (void)uitgesteld.splitsen(gesplitst);
    for (size_t i = 0; i < n; ++i) veld[i] = waarden[i];
  };
  // The video folder's part of the doubled slash, asked for every pipe of a folder that seldom
  // changes during the reading.
  std::optional<std::string> gekeken_videomap;
  bool videomap_dubbel = false;
  // Every line but the header, pipe and manhole lines is skipped here. `cel` is the rest of the
  // line's key, the line after it: the row takes it over, beside the file's part all rows share.
  const std::string* sleutelbegin = boom.gedeeld(Module1::regel_sleutel_pad(gelezen->pad));
  auto regel_doen = [&](int64_t positie, std::string& cel) {
    const std::string_view lijn = std::string_view(cel).substr(Module1::kSleutelPositieBreedte);
    const std::string_view tag = lijn.substr(0, 4);
    if (tag == "*ALG") {
      standaard_overnemen(lijn.substr(0, 5) == "*ALGE" ? 0 : 1);
      if (lijn.substr(0, 5) == "*ALGB") {
        Module1::rapportlengtes_laden();
        if (lijn.size() == 382 && belgische_breedtes()) {
          platform::MsgBox(Module1::schermmelding(301), platform::vbOKOnly);
          std::string hersteld(lijn.substr(0, 208));
          hersteld += std::string(35, ' ');
          hersteld += lijn.substr(lijn.size() - 174);
          if (s.programmafunctie == "inspecteren") {
            // Everything before and after the header stays as it was; the old file is kept as .BAK.
            const size_t begin = static_cast<size_t>(positie - 1);
            const auto oud = Module1::bestand_lezen(suf_bestand, platform::Leessoort::inspectiebestand);
            if (oud && oud->inhoud.compare(begin, lijn.size(), lijn) == 0 &&
                Module1::bestand_vervangen(suf_bestand,
                                           oud->inhoud.substr(0, begin) + hersteld + oud->inhoud.substr(begin + lijn.size()),
                                           oud->stempel, Module1::backup_naam(suf_bestand))
                    .gelukt()) {
              u.kop_hersteld = true;
              herstart = true;
              return;
            }
          } else {
            platform::Beep();
          }
        } else {
          platform::Beep();
        }
      }
      gesplitst.assign(lijn);
      (void)Module1::alge_regel_splitsen(gesplitst);
      b.waarneming_venster_ontladen();
      return;
    }
    const bool streng = tag == "*RIO";
    if (!streng && tag != "*PUT") return;

    // A duplicate ID beeps (the quick check has counted it). Its row is a row like any other: each
    // line of a pipe held twice is an inspection of its own, with its own observations
    // (Module1::Waarnemingstoewijzing); a row marked deleted could not be selected.
    std::string referentie;
    std::string kaptie;
    if (streng) {
      velden_nemen(lijn, Module1::rioolregel_velden(lijn, veld, kStrengvelden), uitgestelde_streng, r.riool_waarden, kStrengvelden);
      Module1::straatnaam_registreren(Module1::bijsnijden_view(veld[9]));
      if (s.putnummer_teller.empty()) s.putnummer_teller = veld[23];
      if (!s.indexeren_bezig) {
        id.assign(veld[0]);
        if (Module1::streng_id_registreren(id) == Module1::Registratie::aanwezig &&
            lijstnaam.find("fouten.suf") == std::string::npos)
          platform::Beep();
      }
      van.assign(veld[3]);
      naar.assign(veld[5]);
      Module1::knooppuntnaam_registreren(van);
      Module1::knooppuntnaam_registreren(naar);
      // The caption is the row's own text: as long as it is, no longer.
      const std::string_view van_kaal = Module1::bijsnijden_view(veld[3]), naar_kaal = Module1::bijsnijden_view(veld[5]),
                             id_kaal = Module1::bijsnijden_view(veld[0]);
      kaptie.reserve(van_kaal.size() + naar_kaal.size() + id_kaal.size() + 6);
      kaptie.append(van_kaal).append(" - ").append(naar_kaal).append("...").append(id_kaal);
      referentie = Module1::bijsnijden(veld[23]);
      ++u.strengen;
    } else {
      s.bestand_heeft_putten = true;
      velden_nemen(lijn, Module1::putregel_velden(lijn, veld, kPutvelden), uitgestelde_put, r.put_waarden, kPutvelden);
      Module1::straatnaam_registreren(Module1::bijsnijden_view(veld[2]));
      if (s.putnummer_teller.empty()) s.putnummer_teller = veld[17];
      if (!s.indexeren_bezig) {
        id.assign(veld[0]);
        (void)Module1::put_id_registreren(id);
      }
      kaptie = Module1::bijsnijden(veld[0]);
      referentie = Module1::bijsnijden(veld[17]);
      ++u.putten;
    }
    // The window takes its events now and then, not once per row: a turn of its event loop looks
    // at all its sources, which cost more than the row itself.
    // The clock is read once per some rows: on a virtual machine a reading costs a tenth of a row.
    if (++rijen_zonder_klok == kRijenPerKlok) {
      rijen_zonder_klok = 0;
      if (std::chrono::steady_clock::now() >= volgende_beurt) {
        b.gebeurtenissen();
        volgende_beurt = std::chrono::steady_clock::now() + kTussenBeurten;
      }
    }
    const int knoop_id = ouder->Add(std::move(kaptie), 0, -1, -1, -1);
    platform::Knoop* knoop = boom.ExtractNode(knoop_id);
    cel += '|';
    char getal[16];
    cel.append(getal, static_cast<size_t>(std::to_chars(getal, getal + sizeof getal, knoop_id).ptr - getal));
    knoop->SetCell1000(sleutelbegin, std::move(cel));
    u.laatste_knoop = knoop_id;

    bool gevonden = false;
    if (streng) {
      s.huidig_filmpje = referentie;
      s.film_elders_gevonden = false;
      filmpje_naam_controleren();
      gevonden = s.film_elders_gevonden;
      if (!gekeken_videomap || *gekeken_videomap != s.videomap) {
        gekeken_videomap = s.videomap;
        videomap_dubbel = dubbele_schuine_streep_in_map(s.videomap);
      }
      if (!videomap_dubbel && !dubbele_schuine_streep_in_naam(s.huidig_filmpje)) {
        if (!referentie.empty() && film_in_map(s.videomap, s.huidig_filmpje, true)) {
          gevonden = true;
          s.bestand_zonder_video = false;
        }
        if (!referentie.empty() && film_in_map(basis, genummerde_film(referentie), false)) {
          gevonden = true;
          s.bestand_zonder_video = true;
        }
      }
    } else if (!referentie.empty()) {
      if (film_in_map(basis, referentie, false)) {
        gevonden = true;
        s.bestand_zonder_video = false;
      } else if (film_in_map(basis, genummerde_film(referentie), false)) {
        gevonden = true;
        s.bestand_zonder_video = true;
      }
    }
    knoop->SetCell(1, gevonden ? "Video" : "");
  };
  for (auto& r : gelezen->records) {
    regel_doen(r.positie, r.cel);
    if (herstart) break;
  }
  uitgestelde_streng.doen();
  uitgestelde_put.doen();

  if (herstart) {
    // Read the repaired file from the start; rows of lines before the header go again.
    while (ouder->Count() > kinderen_vooraf) ouder->Item(ouder->Count() - 1)->Delete();
    u.strengen = u.putten = 0;
    u.laatste_knoop = 0;
    gelezen.reset();
    platform::Maplijsten::vergeten();
    goto opnieuw;
  }
  Module1::waarnemingsindex_vastleggen(suf_bestand, std::move(gelezen->index), gelezen->stempel);
  gelezen.reset();

  if (s.inspecteren_actief) Module1::alge_regel_controleren();
  if (!s.beheermap.empty()) {
    const std::string rioo5 = platform::bestaand_pad(s.beheermap, "rioo5.txt");
    if (platform::bestand_bestaat(rioo5)) beheer_aantallen_zetten(boom, rioo5);
  }
  boom.EndUpdate();
  if (!s.examenmodus) b.LaadFilmpje();
  u.gelezen = true;
  return u;
}

void beheer_aantallen_zetten(platform::Boom& boom, const std::string& rioo5, bool zoekregels) {
  const auto inhoud = bestand_inhoud(rioo5);
  platform::Knoop* wortel = boom.GetNodeAtRow(0);
  if (!inhoud || !wortel) return;
  // Measures per pair of nodes, in either direction: planned (no date carried out) and done.
  struct Telling {
    int gepland = 0, uitgevoerd = 0;
  };
  std::map<std::pair<std::string, std::string>, Telling> tellingen;
  auto paar = [zoekregels](std::string a, std::string b) {
    if (zoekregels) {
      a = platform::cp1252_hoofdletters(a);
      b = platform::cp1252_hoofdletters(b);
    }
    return a < b ? std::pair(a, b) : std::pair(b, a);
  };
  for (std::string_view regel : Module1::splitsen_views(*inhoud, '\n')) {
    if (!regel.empty() && regel.back() == '\r') regel.remove_suffix(1);
    const auto kolommen = Module1::splitsen_views(regel, '\t');
    if (kolommen.size() < 23 && !zoekregels) continue;
    auto kolom = [&kolommen](size_t i) { return i < kolommen.size() ? Module1::bijsnijden(kolommen[i]) : std::string(); };
    Telling& t = tellingen[paar(kolom(3), kolom(4))];
    if (kolom(22).empty()) ++t.gepland;
    else ++t.uitgevoerd;
  }
  for (int i = 0; i < wortel->Count(); ++i) {
    platform::Knoop* k = wortel->Item(i);
    // The line is in the row's own part of its key.
    if (k->Cel1000Rest().find("*RIOO") == std::string::npos) continue;
    const std::string& kaptie = k->Text;
    const auto [van, naar] = knopen_uit_kaptie(kaptie);
    auto it = tellingen.find(paar(van, naar));
    if (it == tellingen.end()) continue;
    k->SetCell(2, "P: " + std::to_string(it->second.gepland) + " / U: " + std::to_string(it->second.uitgevoerd));
  }
}

}  // namespace Inspectie

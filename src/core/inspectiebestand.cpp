/*
 * Knows the names, line kinds and open-file handling that belong to an inspection file. Companion
 * names are derived from its path by exchanging the extension, and lines are recognised by their
 * first characters. Opening claims the file, finishes an interrupted write and then marks it
 * read-only; closing lifts the mark and releases the claim. Both skip the attributes on a CD-ROM
 * or when writing is switched off, and both leave a file held by another copy alone.
 */
#include "core/inspectiebestand.h"

#include "core/bestand_lezen.h"
#include "core/bestand_schrijven.h"
#include "core/mappen.h"
#include "core/module1.h"
#include "platform/bestandsattributen.h"
#include "platform/cp1252.h"
#include "platform/folders.h"

namespace Module1 {

// Cuts off four characters whatever they are, so the path must end in a point and a three-letter
// extension; a shorter path gives an empty text.
std::string bestand_basis(const std::string& pad) { return pad.size() >= 4 ? pad.substr(0, pad.size() - 4) : std::string(); }

std::string xml_suf_pad(const std::string& xml_pad) {
  const size_t schuine = xml_pad.find_last_of('/');
  const size_t begin = schuine == std::string::npos ? 0 : schuine + 1;
  // Only the file name is put in capitals, the folder stays as written: "map/a.xml" becomes
  // "map/A_XML.SUF".
  std::string naam = platform::cp1252_hoofdletters(std::string_view(xml_pad).substr(begin));
  for (size_t i = naam.find(".XML"); i != std::string::npos; i = naam.find(".XML", i + 4)) naam[i] = '_';
  return xml_pad.substr(0, begin) + naam + ".SUF";
}

// "map/a.SUF" opened an hour after midnight gives "map/a_3600.BAK", a name apart from the plain
// ".BAK" of backup_naam.
std::string openingskopie_naam(const std::string& pad, int seconden_na_middernacht) {
  return bestand_basis(pad) + "_" + std::to_string(seconden_na_middernacht) + ".BAK";
}

std::string werkbestand_naam(const std::string& pad) { return bestand_basis(pad) + ".TMP"; }
std::string backup_naam(const std::string& pad) { return bestand_basis(pad) + ".BAK"; }

std::string rmb_naam(const std::string& pad) {
  const std::string basis = bestand_basis(pad);
  const size_t p = basis.find_last_of('/');
  // A bare name is looked up in the current folder, and the "./" this puts in front is taken off
  // again.
  if (p == std::string::npos) return platform::bestaand_pad(".", basis + ".RMB").substr(2);
  // For a file in the root the part before the slash is empty, so "/" is passed instead.
  return platform::bestaand_pad(p == 0 ? "/" : basis.substr(0, p), basis.substr(p + 1) + ".RMB");
}

std::string foto_video_map(const std::string& pad) {
  std::string map = bestand_basis(pad);
  fotomap_zoeken(map);
  return map;
}

// Only lines that still begin with "*" get a kind; an observation starting with "%WAAR" is `geen`
// here, though waarneming_voor_lader accepts it.
RecordSoort record_soort(std::string_view regel) {
  const std::string_view kop = regel.substr(0, 4);
  if (kop == "*ALG") return regel.substr(0, 5) == "*ALGB" ? RecordSoort::algb : RecordSoort::alge;
  if (kop == "*RIO") return RecordSoort::rioo;
  if (kop == "*PUT") return RecordSoort::put;
  if (kop == "*WAA") return RecordSoort::waar;
  return RecordSoort::geen;
}

bool waarneming_voor_lader(std::string_view regel) {
  const std::string_view kop = regel.substr(0, 5);
  return kop == "*WAAR" || kop == "%WAAR";
}

bool is_markering(char c) { return c == kLevend || c == kVerwijderd || c == kHersteld; }

// Overwrites the first character instead of inserting one, so the line keeps its length and the
// lines after it their positions.
std::string met_markering(std::string_view regel, char teken) {
  std::string s(regel);
  if (!s.empty()) s[0] = teken;
  return s;
}

// The version is the three characters from the thirteenth on; a line of twelve or fewer gives an
// empty text.
std::string versie_lezen(std::string_view eerste_regel) {
  if (eerste_regel.size() <= 12) return {};
  return std::string(eerste_regel.substr(12, 3));
}

// Any version other than these two leaves `sufrib21` as it was; the caller can tell from the
// returned text.
std::string versie_toepassen(std::string_view eerste_regel) {
  const std::string v = versie_lezen(eerste_regel);
  if (v == "2.1") state().sufrib21 = true;
  if (v == "2.0") state().sufrib21 = false;
  return v;
}

size_t regel_lengte(RecordSoort soort, bool sufrib21) {
  switch (soort) {
    case RecordSoort::alge: return sufrib21 ? 322 : 257;
    case RecordSoort::algb: return 417;
    case RecordSoort::rioo: return sufrib21 ? 635 : 561;
    case RecordSoort::put: return sufrib21 ? 498 : 471;
    case RecordSoort::waar: return 399;
    case RecordSoort::geen: break;
  }
  return 0;
}

// Each line is copied, so the result outlives `inhoud`.
std::vector<Bestandsregel> regels_met_posities(std::string_view inhoud) {
  std::vector<Bestandsregel> regels;
  regels_doorlopen(inhoud, [&regels](int64_t p, std::string_view r) { regels.push_back({p, std::string(r)}); });
  return regels;
}

// The first line end decides for the whole text; with none at all the answer is false.
bool regeleinden_alleen_lf(std::string_view inhoud) {
  const size_t p = inhoud.find_first_of("\r\n");
  return p != std::string_view::npos && inhoud[p] == '\n';
}

// Also records the drive type in the state, whatever the answer.
bool attribuutbeheer(const std::string& pad) {
  state().schijftype_bestand = platform::schijf_gegevens(pad).type;
  return state().schijftype_bestand != platform::schijf_cdrom && !state().geen_schrijfbewerkingen;
}

bool alleen_lezen_markeren(const std::string& pad) { return attribuutbeheer(pad) && platform::alleen_lezen_maken(pad); }

bool markering_opheffen(const std::string& pad) {
  // The mark of a file that another copy of the program has open is that copy's.
  if (elders_geopend(pad)) return false;
  const bool opgeheven = attribuutbeheer(pad) && platform::schrijfbaar_maken(pad);
  // Released last, and also when the attribute was not changed, so that the hold does not outlast
  // the closing.
  bestand_loslaten(pad);
  return opgeheven;
}

bool bij_openen_herstellen(const std::string& pad) {
  // Where the attributes are handled the file is held for writing while it is open; a file that
  // another copy of the program holds is left as that copy has it.
  if (attribuutbeheer(pad) && !bestand_vasthouden(pad)) return false;
  const bool afgerond = onderbroken_schrijven_afronden(pad);
  // Marked only after the interrupted write is finished, which would otherwise meet a file just
  // made read-only.
  alleen_lezen_markeren(pad);
  return afgerond;
}

}  // namespace Module1

#include "exchange/frm_xml.h"

#include "core/bestand_lezen.h"
#include "core/bestand_schrijven.h"
#include "core/getallen.h"
#include "core/haken.h"
#include "core/mappen.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/tekst.h"
#include "inspection/programmaversie.h"
#include "platform/cp1252.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "platform/herstel.h"
#include "platform/settings.h"

#include <QFileInfo>
#include <QString>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unordered_map>

using exchange::Velden;

namespace {

const char* kOnbekend = "Onbekend";

bool begint_met(std::string_view s, std::string_view b) { return s.substr(0, b.size()) == b; }

// The lines of a file's text, without their line ends.
std::vector<std::string_view> regels_van(std::string_view inhoud) {
  std::vector<std::string_view> uit;
  size_t begin = 0;
  while (begin < inhoud.size()) {
    size_t einde = inhoud.find('\n', begin);
    const size_t volgende = einde == std::string_view::npos ? inhoud.size() : einde + 1;
    if (einde == std::string_view::npos) einde = inhoud.size();
    std::string_view r = inhoud.substr(begin, einde - begin);
    if (!r.empty() && r.back() == '\r') r.remove_suffix(1);
    uit.push_back(r);
    begin = volgende;
  }
  return uit;
}

bool is_waarneming(std::string_view r) { return begint_met(r, "*WAA") || begint_met(r, "%WAA"); }

// The distance of an observation with the mask "0.00".
std::string afstand(const std::string& veld) { return exchange::masker(Module1::getal_lezen(veld.empty() ? "0.0" : veld), 1, 2); }

}  // namespace

const std::map<std::string, frm_XML::Codeblok>& frm_XML::pijpcodes() {
  static const std::map<std::string, Codeblok> codes = [] {
    std::map<std::string, Codeblok> m;
    for (const char* c : {"AEA", "AEB", "AEC", "AED", "AEE", "AEF", "AEG", "BAA", "BAB", "BAC", "BAD",
                          "BAE", "BAF", "BAG", "BAH", "BAI", "BAJ", "BAK", "BAL", "BAM", "BAN", "BAO",
                          "BAP", "BBA", "BBB", "BBC", "BBD", "BBE", "BBF", "BBG", "BBH", "BCA", "BCB",
                          "BCC", "BCD", "BCE", "BDA", "BDB", "BDC", "BDD", "BDE", "BDF", "BDG"})
      m[c] = nullptr;
    return m;
  }();
  return codes;
}

std::string frm_XML::uitvoerpad(const std::string& invoer, const std::string& achtervoegsel) {
  const size_t scheiding = invoer.find_last_of('/');
  const std::string map = scheiding == std::string::npos ? std::string() : invoer.substr(0, scheiding + 1);
  std::string naam = scheiding == std::string::npos ? invoer : invoer.substr(scheiding + 1);
  const size_t punt = naam.find_last_of('.');
  if (punt != std::string::npos && punt > 0) naam.resize(punt);
  return map + platform::qstring_naar_pad(platform::pad_naar_qstring(naam).toUpper()) + achtervoegsel;
}

void frm_XML::Command1_Click(int Index) {
  laatste = {};
  if (platform::schijf_gegevens(Text2).type == platform::schijf_cdrom) {
    platform::MsgBox(Module1::kCdDvdMelding);
    return;
  }
  rijdend = Index == 0;
  const std::string achtervoegsel = rijdend ? "_DP.XML" : "_IP.XML";
  const std::string schema = rijdend ? "BEFDSS_01_01_DP.xsd" : "BEFDSS_01_01_IP.xsd";
  const std::string groep = rijdend ? "DIRECT_OPTICAL_PIPELINE_INSPECTION" : "INDIRECT_OPTICAL_PIPELINE_INSPECTION";

  const std::string uitvoer = uitvoerpad(Text2, achtervoegsel);
  // The inspection file is never written over, whatever its name.
  if (QFileInfo(platform::pad_naar_qstring(uitvoer)).canonicalFilePath() ==
          QFileInfo(platform::pad_naar_qstring(Text2)).canonicalFilePath() &&
      platform::bestand_bestaat(uitvoer)) {
    platform::MsgBox("Ongeldig bestand: " + uitvoer);
    return;
  }

  // The schema beside the output, as the client's system looks for it there.
  const std::string bron = Module1::programmabestand(schema);
  if (!platform::bestand_bestaat(bron)) {
    platform::MsgBox(Module1::melding(168));
  } else {
    const size_t scheiding = uitvoer.find_last_of('/');
    const std::string doel = (scheiding == std::string::npos ? std::string() : uitvoer.substr(0, scheiding + 1)) + schema;
    std::string fout;
    if (!platform::bestand_bestaat(doel) && !Module1::kopie_schrijven(bron, doel, fout))
      platform::MsgBox(doel + ": " + fout, platform::vbExclamation);
  }

  const auto gelezen = Module1::bestand_lezen(Text2);
  if (!gelezen) {
    platform::MsgBox(Text2 + ": " + std::strerror(errno), platform::vbExclamation);
    return;
  }
  const std::vector<std::string_view> regels = regels_van(gelezen->inhoud);
  if (regels.empty() || !begint_met(regels[0], "*ALG")) {
    platform::MsgBox("Ongeldig bestand");
    return;
  }
  const std::string alge(regels[0]);

  // The observations of every reference, in file order: a pipe takes those after its own line.
  std::unordered_map<std::string, std::vector<size_t>> waarnemingen;
  for (size_t i = 1; i < regels.size(); ++i)
    if (is_waarneming(regels[i])) waarnemingen[Velden(regels[i])[5]].push_back(i);

  exchange::XmlDocument document("XML-bestand gegenereerd uit SUFRIB2.0 EN13508-2 NBN 2005 (Kavorint_EN " +
                                     Inspectie::programmaversie() + ")",
                                 exchange::kBefdssNaamruimte, schema);
  Text1.legen();
  Text1.regel_open("PIPELINE");
  document.blok(Text1);
  Text1.legen();

  for (size_t i = 1; i < regels.size(); ++i) {
    if (!begint_met(regels[i], "*RIOO")) continue;
    doorlopend_tabel.clear();
    Text1.regel_open(groep);
    RIOOL_regel(std::string(regels[i]), alge);
    waarneming_teller = 0;
    bool geschreven = false;
    if (auto it = waarnemingen.find(Text3); it != waarnemingen.end()) {
      for (auto w = std::upper_bound(it->second.begin(), it->second.end(), i); w != it->second.end(); ++w) {
        ++waarneming_teller;
        waar_regel(std::string(regels[*w]), waarneming_teller);
        geschreven = true;
      }
    }
    if (geschreven) {
      Text1.regel_sluit(groep);
      document.blok(Text1);
    } else {
      laatste.weggelaten.push_back(Text3);
    }
    Text1.legen();
  }
  Text1.regel_sluit("PIPELINE");
  Text1.regel_sluit("INSPECTION");
  document.blok(Text1);

  if (!Module1::bestand_aanmaken_of_vervangen(uitvoer, document.tekst()).gelukt()) return;
  laatste.uitvoer = uitvoer;
  std::string einde = Module1::melding(170);
  if (!laatste.weggelaten.empty()) {
    einde += "\r\n" + Module1::melding(422) + " " + std::to_string(laatste.weggelaten.size()) + ":";
    for (const auto& id : laatste.weggelaten) einde += " " + id;
  }
  if (laatste.fotos_niet_gekopieerd > 0)
    einde += "\r\n" + Module1::melding(423) + " " + std::to_string(laatste.fotos_niet_gekopieerd);
  platform::MsgBox(einde);
}

void frm_XML::code_met_opmerking(const std::string& code, const std::string& waarde, const std::string& opmerking) {
  if (!waarde.empty() && waarde != "Z") {
    Text1.regel(code + "_CODE1_1", waarde);
    return;
  }
  Text1.regel_open(code + "_CODE1_2");
  Text1.regel("CODE_WITH_GENERAL_REMARK", "Z");
  Text1.regel("ADE", exchange::opmerking_opzoeken(code, opmerking, kOnbekend));
  Text1.regel_sluit(code + "_CODE1_2");
}

void frm_XML::code_met_commentaar(const std::string& code, const std::string& z_element, const std::string& waarde,
                                  const std::string& opmerking) {
  if (!waarde.empty() && waarde != "Z") {
    Text1.regel(code + "_CODE1_1", waarde);
    return;
  }
  Text1.regel_open(code + "_CODE1_2");
  Text1.regel(z_element, "Z");
  Text1.regel("COMMENT", exchange::opmerking_opzoeken(code, opmerking, kOnbekend));
  Text1.regel_sluit(code + "_CODE1_2");
}

void frm_XML::code_met_voorvoegsel(const std::string& code, const std::string& waarde, const std::string& opmerking) {
  if (waarde.empty() || waarde == "Z") {
    Text1.regel_open(code + "_CODE1_3");
    Text1.regel("CODE_WITH_GENERAL_REMARK", "Z");
    Text1.regel("ADE", exchange::opmerking_opzoeken(code, opmerking, kOnbekend));
    Text1.regel_sluit(code + "_CODE1_3");
  } else if (waarde.size() == 2 || waarde[0] == 'X') {
    Text1.regel_open(code + "_CODE1_2");
    Text1.regel("CODE_WITH_PREFIX", "X");
    Text1.regel("SUBCODE_X", waarde);
    Text1.regel_sluit(code + "_CODE1_2");
  } else {
    Text1.regel(code + "_CODE1_1", waarde);
  }
}

void frm_XML::positie(const std::string& code, const exchange::Coordinaat& c) {
  Text1.regel_open(code);
  Text1.regel("X_POSITION", c.x);
  Text1.regel("Y_POSITION", c.y);
  Text1.regel_sluit(code);
}

void frm_XML::RIOOL_regel(const std::string& rioo, const std::string& alge) {
  const Velden p(rioo);
  const Velden h(alge);
  const std::string opmerking = p[46];
  Text3 = p[1];
  Text1.element("PIPELINE_IDNR", p[1]);

  const exchange::Coordinaat k1 = exchange::coordinaat(p[5]);
  const exchange::Coordinaat k2 = exchange::coordinaat(p[7]);
  knoop1_ref = p[4];
  knoop1_x = k1.x;
  knoop1_y = k1.y;
  knoop2_ref = p[6];
  knoop2_x = k2.x;
  knoop2_y = k2.y;
  bool volledig = true;
  for (size_t v : {1, 2, 4, 5, 6, 7})
    if (p[v].empty()) volledig = false;
  if (!volledig) {
    Text1.regel_open("POSITIONING_FINDING_ACCORDING_TO_NBN_EN_13508-2");
    Text1.regel("AAD", p[4]);
    Text1.regel("AAF", p[6]);
    Text1.regel_sluit("POSITIONING_FINDING_ACCORDING_TO_NBN_EN_13508-2");
  } else {
    Text1.regel_open("FULL_POSITIONING_FINDING");
    Text1.regel("AAA", p[1]);
    Text1.regel("AAB", p[2]);
    positie("AAC", exchange::coordinaat(p[3]));
    Text1.regel("AAD", p[4]);
    positie("AAE", k1);
    Text1.regel("AAF", p[6]);
    positie("AAG", k2);
    Text1.regel_sluit("FULL_POSITIONING_FINDING");
  }

  auto of = [](const std::string& v, const char* leeg) { return v.empty() ? std::string(leeg) : v; };

  // location
  Text1.regel("AAJ", p[10]);
  Text1.regel("AAK", of(p[11], "C"));
  Text1.regel_open("AAL");
  code_met_voorvoegsel("AAL", p[12], opmerking);
  Text1.regel_sluit("AAL");
  Text1.regel("AAM", of(h[2], " "));
  Text1.regel("AAN", h[3]);
  Text1.regel("AAO", of(p[13], "n.v.t."));
  Text1.regel("AAP", of(p[14], "n.v.t."));
  Text1.regel("AAQ", of(p[15], "A"));

  // inspection
  const std::string norm = h[1];
  Text1.regel("ABA", norm.empty() ? "SUFRIB2.0" : norm.find("NBN") != std::string::npos ? "NBN EN 13508-2:2003" : norm);
  Text1.regel_open("ABC");
  code_met_opmerking("ABC", p[17], opmerking);
  Text1.regel_sluit("ABC");
  Text1.regel("ABE", h[5]);
  Text1.regel("ABF", p[18]);
  Text1.regel("ABG", exchange::tijd_masker(of(p[19], "00:00:00")));
  Text1.regel_open("ABH");
  const std::string inspecteur_veld = h[6];
  const size_t streep = inspecteur_veld.find('/');
  if (streep == std::string::npos) {
    inspecteur = inspecteur_veld;
    Text1.regel("NAME_INSPECTOR", inspecteur);
    Text1.regel("NAME_INSPECTORS_COMPANY", exchange::bedrijf_van_klantprofiel(Module1::state().klantprofiel));
  } else {
    inspecteur = inspecteur_veld.substr(0, streep);
    const size_t tweede = inspecteur_veld.find('/', streep + 1);
    Text1.regel("NAME_INSPECTOR", inspecteur);
    Text1.regel("NAME_INSPECTORS_COMPANY", inspecteur_veld.substr(streep + 1, tweede == std::string::npos
                                                                                   ? std::string::npos
                                                                                   : tweede - streep - 1));
  }
  Text1.regel_sluit("ABH");
  Text1.regel("ABI", of(h[7], " "));
  abj_waarde = of(h[8], " ");
  Text1.regel("ABJ", abj_waarde);
  Text1.regel_open("ABK");
  code_met_opmerking("ABK", p[20], opmerking);
  Text1.regel_sluit("ABK");
  const std::string fotoopslag = of(p[21], "B");
  if (fotoopslag == "A") {
    Text1.regel_open("ABL");
    Text1.regel("ABL_CODE1_1", "A");
    Text1.regel_sluit("ABL");
  } else if (fotoopslag == "B") {
    Text1.regel_open("ABL");
    Text1.regel_open("ABL_CODE1_2");
    Text1.regel(rijdend ? "ABL_CODE1_2_1" : "CODE1_2_1", "B");
    Text1.regel("COMMENT", exchange::opmerking_opzoeken("ABL", opmerking, kOnbekend));
    Text1.regel_sluit("ABL_CODE1_2");
    Text1.regel_sluit("ABL");
  } else if (fotoopslag == "Z") {
    Text1.regel_open("ABL");
    Text1.regel_open("ABL_CODE1_3");
    Text1.regel("CODE_WITH_GENERAL_REMARK", "Z");
    Text1.regel("ADE", exchange::opmerking_opzoeken("ABL", opmerking, kOnbekend));
    Text1.regel_sluit("ABL_CODE1_3");
    Text1.regel_sluit("ABL");
  }
  Text1.regel_open("ABM");
  const std::string positionering = of(p[22], "A");
  if (positionering != "Z") {
    Text1.regel("ABM_CODE1_1", positionering);
  } else {
    code_met_opmerking("ABM", "Z", opmerking);
  }
  Text1.regel_sluit("ABM");
  Text1.regel("ABN", "PS_" + abj_waarde + "_" + inspecteur + "_" + p[23]);
  Text1.regel("ABO", "VS_" + abj_waarde + "_" + inspecteur + "_" + p[24]);
  Text1.regel_open("ABP");
  code_met_opmerking("ABP", h[9], opmerking);
  Text1.regel_sluit("ABP");
  std::string lengte = of(p[25], "000.00");
  std::replace(lengte.begin(), lengte.end(), ',', '.');
  Text1.regel("ABQ", exchange::masker(Module1::getal_lezen(lengte), 3, 2));

  pijpgegevens(p);
}

void frm_XML::pijpgegevens(const Velden& p) {
  const std::string opmerking = p[46];
  auto of = [](const std::string& v, const char* leeg) { return v.empty() ? std::string(leeg) : v; };
  auto diepte = [](std::string v) {
    std::replace(v.begin(), v.end(), ',', '.');
    if (v.empty() || v == "999.99") v = "999.00";
    return exchange::masker(Module1::getal_lezen(v), 3, 2);
  };

  Text1.regel_open("ACA");
  code_met_voorvoegsel("ACA", p[26], opmerking);
  Text1.regel_sluit("ACA");
  const std::string hoogte = of(p[27], "0");
  Text1.regel("ACB", hoogte);
  Text1.regel("ACC", p[28].empty() ? hoogte : p[28]);
  Text1.regel_open("ACD");
  code_met_commentaar("ACD", "CODE_WITH_COMMENT", p[29], opmerking);
  Text1.regel_sluit("ACD");
  if (!p[30].empty()) {
    Text1.regel_open("ACE");
    code_met_opmerking("ACE", p[30], opmerking);
    Text1.regel_sluit("ACE");
    Text1.regel_open("ACF");
    code_met_commentaar("ACF", "ACF_CODE1_2_1", p[31], opmerking);
    Text1.regel_sluit("ACF");
  }
  const double eenheid = Module1::getal_lezen(p[32]) * 1000;
  const std::string eenheid_tekst = exchange::getal_tekst(eenheid);
  Text1.regel("ACG", Module1::getal_lezen(eenheid_tekst) == 0 ? "1000" : eenheid_tekst);
  Text1.regel("ACH", diepte(p[33]));
  Text1.regel("ACI", diepte(p[34]));
  Text1.regel("ACJ", of(p[35], "A"));
  Text1.regel_open("ACK");
  code_met_opmerking("ACK", p[36], opmerking);
  Text1.regel_sluit("ACK");
  Text1.regel("ACL", of(p[37], " "));
  Text1.regel("ACM", of(p[38], "B"));
  Text1.regel_open("ACN");
  const std::string jaar = p[39];
  if (Module1::getal_lezen(jaar) == 0)
    Text1.regel("YEAR_RANGE_C_I_O", "*UNKNOWN*");
  else if (jaar.find('-') != std::string::npos)
    Text1.regel("YEAR_RANGE_C_I_O", jaar);
  else
    Text1.regel("YEAR_C_I_O", jaar);
  Text1.regel_sluit("ACN");

  Text1.regel("ADA", of(p[43], "A"));
  Text1.regel_open("ADB");
  const std::string temperatuur = p[44];
  if (temperatuur.empty() || temperatuur == "A" || temperatuur == "B")
    Text1.regel("ADB_CODE1_1", of(temperatuur, "A"));
  else
    Text1.regel("VALUE_TEMPERATURE_CELCIUS", temperatuur);
  Text1.regel_sluit("ADB");
  Text1.regel_open("ADC");
  code_met_opmerking("ADC", p[45], opmerking);
  Text1.regel_sluit("ADC");
  Text1.regel("ADE", exchange::vrije_opmerking(opmerking));
}

void frm_XML::waar_regel(const std::string& tekst_o, long& teller) {
  const Velden w(tekst_o);
  const std::string code = w[6];
  const bool doorlopend = rijdend && !w[4].empty();
  const std::string element = rijdend ? "DIRECT_OPTICAL_PIPELINE_OBSERVATION" : "INDIRECT_OPTICAL_PIPELINE_OBSERVATION";

  // The end of a continuous defect repeats its start, with its own number and distance.
  if (doorlopend && w[3].empty()) {
    for (DoorlopendRij& rij : doorlopend_tabel) {
      if (rij.sleutel != code) continue;
      std::vector<exchange::XmlStuk> kopie;
      bool nummer = false, lengte = false, type = false;
      for (exchange::XmlStuk s : rij.tekst) {
        if (s.soort == exchange::XmlStuk::Soort::element) {
          if (s.naam == "PHOTO_REF") continue;
          if (s.naam == "OBSERVATION_IDNR" && !nummer) {
            s.waarde = std::to_string(teller) + (s.waarde.empty() ? std::string() : s.waarde.substr(s.waarde.size() - 1));
            nummer = true;
          } else if (s.naam == "LONGITUDINAL_LOCATION" && !lengte) {
            s.waarde = afstand(w[1]);
            lengte = true;
          } else if (s.naam == "TYPE" && !type) {
            s.waarde = "B";
            type = true;
          }
        }
        kopie.push_back(std::move(s));
      }
      Text1.stukken.insert(Text1.stukken.end(), kopie.begin(), kopie.end());
      ++teller;
      rij.sleutel = "Gebruikt";
      return;
    }
  }

  const size_t begin = Text1.stukken.size();
  Text1.regel_open(element);
  Text1.regel("OBSERVATION_IDNR", std::to_string(teller) + (w.ruw(2) == "2" ? "C" : "N"));
  Text1.regel("PIPELINE_IDNR", w[5]);
  if (rijdend) Text1.regel("LONGITUDINAL_LOCATION", afstand(w[1]));
  if (doorlopend) {
    Text1.regel_open("CONTINUOUS_DEFECT");
    Text1.regel("TYPE", w[3].empty() ? "A" : w[3]);
    Text1.regel("CODE", exchange::getal_tekst(Module1::getal_lezen(w[4]) + 1));
    Text1.regel_sluit("CONTINUOUS_DEFECT");
  }
  if (!w[13].empty()) Text1.regel("JOINT", w[13]);
  if (!w[15].empty()) {
    const std::string foto = w[15];
    const std::string prefix = "P_" + abj_waarde + "_" + inspecteur;
    const std::string naam = foto.find(prefix) != std::string::npos ? foto : prefix + "_" + foto;
    Text1.regel("PHOTO_REF", naam);
    foto_kopieren(foto, naam);
  }
  std::string video = w[14];
  video.erase(std::remove(video.begin(), video.end(), '-'), video.end());
  if (video.size() > 8) video.resize(8);
  Text1.regel("VIDEO_REF", video.empty() ? "00:00:00" : video);
  if (auto blok = pijpcodes().find(code); blok != pijpcodes().end() && blok->second) blok->second(*this, w);
  Text1.regel_sluit(element);
  Text1.regeleinde();

  if (doorlopend)
    doorlopend_tabel.push_back({code, std::vector<exchange::XmlStuk>(Text1.stukken.begin() + static_cast<long>(begin),
                                                                      Text1.stukken.end())});
}

void frm_XML::foto_kopieren(const std::string& foto, const std::string& naam) {
  if (naam == foto) return;  // the photo already carries its exported name
  // A name from the file never leaves the photo folder ("2024/15" in a job number).
  if (!platform::veilige_bestandsnaam(foto + ".jpg") || !platform::veilige_bestandsnaam(naam + ".jpg")) {
    ++laatste.fotos_niet_gekopieerd;
    return;
  }
  std::string map = Text2;
  const size_t scheiding = map.find_last_of('/');
  const size_t punt = map.find_last_of('.');
  if (punt != std::string::npos && (scheiding == std::string::npos || punt > scheiding)) map.resize(punt);
  Module1::fotomap_zoeken(map);
  const auto bron = platform::zoek_zonder_hoofdletters(map, foto + ".jpg");
  std::string fout;
  if (!bron || !Module1::kopie_schrijven(*bron, platform::pad_samenvoegen(map, naam + ".jpg"), fout))
    ++laatste.fotos_niet_gekopieerd;
}

namespace exchange {

frm_XML& frm_xml() {
  static frm_XML venster;
  static const bool herstel = platform::herstel_aanmelden([] { venster = frm_XML{}; });
  (void)herstel;
  return venster;
}

std::string bedrijf_van_klantprofiel(const std::string& klantprofiel) {
  const std::string woord = platform::cp1252_hoofdletters(klantprofiel);
  for (const char* profiel : {"profiel_xml_1", "profiel_xml_2", "profiel_xml_3"})
    if (woord == platform::cp1252_hoofdletters(profiel)) return platform::GetSetting("Kartodeel_EN", "frm_XML", profiel, "");
  return {};
}

void xml_export_aansluiten() {
  Module1::haken().xml_nbn_exporteren = [](int knop, const std::string& pad) {
    frm_XML& f = frm_xml();
    f.Text2 = pad;
    f.Command1_Click(knop);
  };
}

}  // namespace exchange

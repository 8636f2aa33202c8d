/*
 * Makes inspection files for tests by filling the program's global records and passing them
 * through its own line builders, then offers helpers that write such a file, alter its text and
 * look into the documents exported from it. The two file builders switch the global inspection
 * system to 1 and the sufrib21 flag off while they work and put both back before returning. The
 * global records are not put back: they keep what was filled in last. The helpers after them work
 * on plain text, apart from the schema check, which runs an external program.
 */
#include "exchange/belgisch_bestand.h"

#include <gtest/gtest.h>

#include "common/programma.h"
#include "common/testsupport.h"
#include "core/module1.h"
#include "core/records.h"
#include "core/sufrib_regels.h"
#include "core/tekst.h"

#include <filesystem>
#include <regex>

namespace exchange_test {

namespace {

// Filled by position from brace lists, so the order of the members is part of every call. The
// default of kwan1 lets a list stop after the marking.
struct Waarneming {
  const char* afstand;
  const char* onderdeel;
  const char* teken;
  const char* nummer;
  const char* referentie;
  const char* code;
  const char* kar1;
  const char* voeg;
  const char* video;
  const char* foto;
  char markering;
  const char* kwan1 = "";
};

std::string waarneming(const Waarneming& w) {
  Module1::Waarrecord r;
  r.wissen();
  r.waar_afstand = w.afstand;
  r.waar_putonderdeel = w.onderdeel;
  r.waar_doorlopend_teken = w.teken;
  r.waar_doorlopend_nummer = w.nummer;
  r.waar_referentie = w.referentie;
  r.waar_hoofdcode = w.code;
  r.waar_kar1 = w.kar1;
  r.waar_aan_de_voeg = w.voeg;
  r.waar_videotijd = w.video;
  r.waar_foto = w.foto;
  r.waar_kwan1 = w.kwan1;
  std::string regel = Module1::waarregel_samenstellen(r);
  // The marking replaces the first character the line builder wrote, so the line keeps its length
  // and its other fields.
  regel[0] = w.markering;
  return regel;
}

}  // namespace

std::string belgisch_bestand() {
  using namespace Module1;
  auto& s = state();
  // Kept for the end of the function: the state is shared by the whole program, and a test that
  // calls this must find its own settings again.
  const int systeem = s.inspectiesysteem;
  const bool versie = s.sufrib21;
  s.inspectiesysteem = 1;
  s.sufrib21 = false;
  auto& r = records();
  std::string uit;
  auto regel = [&uit](const std::string& t) { uit += t + "\r\n"; };

  // Emptied first, so that nothing an earlier caller left in the shared record ends up in the
  // header. The header is filled by index from 0, unlike the pipes below.
  r.alg_waarden.fill("");
  r.alg_gelezen = {};
  r.alg_waarden[0] = "NBN EN 13508-2";
  r.alg_waarden[1] = "Stad Gent";
  r.alg_waarden[2] = "Gent";
  r.alg_waarden[4] = "B";
  r.alg_waarden[5] = "Jan Peeters/Rioolzorg NV";
  r.alg_waarden[6] = "J-77";
  r.alg_waarden[7] = "2024-15";
  r.alg_waarden[8] = "A";
  regel(alge_regel_bouwen());

  // Takes element numbers counted from 1 and stores them one lower: {39, "1965"} lands in
  // riool_waarden[38]. Elements not named stay empty; number 0 would fall outside the array.
  auto pijp = [&](std::initializer_list<std::pair<int, const char*>> velden) {
    r.riool_waarden.fill("");
    r.riool_gelezen = {};
    for (const auto& [veld, waarde] : velden) r.riool_waarden[static_cast<size_t>(veld - 1)] = waarde;
    regel(rioolregel_bouwen());
  };
  // The street name is split in two literals because a hex escape takes every hex digit that
  // follows: unsplit, the e after \xE9 would join the escape. Decimal commas and points are mixed
  // on purpose of variety, and the remark holds an ampersand and quotes, which XML output has to
  // handle.
  pijp({{1, "S1"}, {2, "K1"}, {3, "104000.25/194000.75"}, {4, "K1"}, {5, "104000.25/194000.75"}, {6, "K2"},
        {7, "104030.5/194010"}, {10, "Chauss\xE9" "e de Gand"}, {11, "A"}, {12, "Z"}, {15, "A"}, {17, "A"},
        {18, "2026-03-02"}, {19, "9:05"}, {20, "A"}, {21, "B"}, {22, "A"}, {23, "F1"}, {24, "V1"}, {25, "45,5"},
        {26, "A"}, {27, "300"}, {29, "AB"}, {32, "2.4"}, {33, "1,25"}, {35, "A"}, {36, "A"}, {38, "A"},
        {39, "1965"}, {43, "A"}, {44, "12"}, {45, "A"},
        {46, "Wortels & slib\"AAL: achter kerk\"\"ABL: JPG\" "}});
  regel(waarneming({"1.50", "", "", "", "S1", "BAB", "A", "", "00:01:02", "F001", '*'}));
  // Shares number 1 and code BBA with the line at 5.25 further down; the two form one continuous
  // defect over a distance of 3.25.
  regel(waarneming({"2.00", "", "A", "1", "S1", "BBA", "A", "", "00:02:00-7", "F002", '*'}));
  regel(waarneming({"3.1", "2", "", "", "S1", "BCA", "A", "A", "", "", '*'}));
  regel(waarneming({"5.25", "", "", "1", "S1", "BBA", "A", "", "00:05:00", "", '*'}));
  pijp({{1, "S2"}, {4, "K2"}, {6, "K3"}});
  regel(waarneming({"0.50", "", "", "", "S2", "BAB", "A", "", "", "", '$'}));
  r.put_waarden.fill("");
  r.put_gelezen = {};
  r.put_waarden[0] = "K2";
  regel(putregel_bouwen());
  regel(waarneming({"0.00", "", "", "", "K2", "DAB", "A", "", "", "", '*'}));
  pijp({{1, "S3"}, {2, "K3"}, {4, "K3"}, {6, "K4"}, {21, "C"}});
  regel(waarneming({"", "", "", "", "S3", "BAF", "A", "", "", "", '*'}));
  regel(waarneming({"1.00", "", "", "", "S3", "BAA", "A", "", "", "", '%'}));
  // Names S1 while it stands below S3, so only the reference field ties it to its pipe, not its
  // place in the file.
  regel(waarneming({"7.00", "", "", "", "S1", "BDA", "", "", "", "", '%'}));

  s.inspectiesysteem = systeem;
  s.sufrib21 = versie;
  return uit;
}

std::string putten_bestand() {
  using namespace Module1;
  auto& s = state();
  const int systeem = s.inspectiesysteem;
  const bool versie = s.sufrib21;
  s.inspectiesysteem = 1;
  s.sufrib21 = false;
  auto& r = records();
  std::string uit;
  auto regel = [&uit](const std::string& t) { uit += t + "\r\n"; };
  // The + 2 keeps the header's own CR LF. The nested calls save and restore the settings made just
  // above, so these still hold for the lines built below.
  uit = belgisch_bestand().substr(0, belgisch_bestand().find("\r\n") + 2);  // the same header

  auto put = [&](std::initializer_list<std::pair<int, const char*>> velden) {
    r.put_waarden.fill("");
    r.put_gelezen = {};
    for (const auto& [element, waarde] : velden) r.put_waarden[static_cast<size_t>(element - 1)] = waarde;
    regel(putregel_bouwen());
  };
  put({{1, "P1"}, {2, "104000.5/194000.25"}, {3, "Kerkstraat"}, {4, "X3"}, {6, "Gent-Zuid"}, {8, "Z"},
       {11, "C"}, {12, "2026-03-03"}, {13, "9:05"}, {14, "B"}, {16, "A"}, {17, "F1"}, {18, "V1"}, {20, "800"},
       {22, "AB"}, {23, "1.25"}, {24, "A"}, {27, "1975-1980"}, {28, "A"}, {31, "600"}, {32, "E"}, {36, "A"},
       {37, "Z"}, {38, "Deksel & ring \xE9\"CBK: DVD\" "}});
  regel(waarneming({"0.50", "", "", "", "P1", "AEA", "", "", "", "", '*', "film1.mpg"}));
  regel(waarneming({"1.2", "B", "", "01", "P1", "DAB", "A", "J", "00-12-34", "F7", '*', ""}));
  regel(waarneming({"", "", "", "", "P1", "XYZ", "", "", "00:12:34:56", "", '*', ""}));
  put({{1, "P2"}});
  // Stands under P2 but refers to P1, which leaves P2 without a line of its own.
  regel(waarneming({"1.00", "", "", "", "P1", "DAC", "", "", "", "", '$', ""}));
  r.riool_waarden.fill("");
  r.riool_gelezen = {};
  r.riool_waarden[0] = "S1";
  regel(rioolregel_bouwen());
  regel(waarneming({"3.00", "", "", "", "S1", "BAB", "A", "", "", "", '*', ""}));
  // Returns to P1 after a pipe and its observation, with three decimals in the distance.
  regel(waarneming({"2.456", "", "", "", "P1", "DAC", "", "", "", "", '*', ""}));

  s.inspectiesysteem = systeem;
  s.sufrib21 = versie;
  return uit;
}

void belgisch_bestand_schrijven(const std::string& pad) {
  testsupport::schrijf_bestand(pad, belgisch_bestand());
  // Cuts at the last dot: "x/a.RIB" gives the folder "x/a". The path needs an extension, otherwise
  // the folder would have the name of the file just written.
  const std::string fotomap = pad.substr(0, pad.find_last_of('.'));
  std::filesystem::create_directories(fotomap);
  testsupport::schrijf_bestand(fotomap + "/F001.jpg", "foto 1");
  testsupport::schrijf_bestand(fotomap + "/F002.jpg", "foto 2");
}

std::vector<std::string> meldingen(testsupport::Omgeving& o) {
  std::vector<std::string> v;
  for (const auto& g : o.dialogs().getoond)
    if (g.soort == "msgbox") v.push_back(g.tekst);
  return v;
}

std::string vervangen(std::string t, const std::string& wat, const std::string& door) {
  const size_t p = t.find(wat);
  // A missing text marks the test as failed but does not stop it; the caller then gets the text
  // back unchanged.
  EXPECT_NE(p, std::string::npos) << wat;
  if (p != std::string::npos) t.replace(p, wat.size(), door);
  return t;
}

std::string lijn(const Lijn& l, const std::string& referentie) {
  std::string v[23];
  v[0] = "*WAAR";
  v[1] = "1.00";
  v[5] = referentie;
  v[6] = l.code;
  v[7] = l.kar1;
  v[8] = l.kar2;
  v[9] = l.kwan1;
  v[10] = l.kwan2;
  v[11] = l.klok1;
  v[12] = l.klok2;
  v[16] = l.opmerking;
  v[19] = l.coordinaat;
  std::string uit;
  // An empty result means no separator yet. That works because field 0 is never empty, so later
  // empty fields still get their bar: code BAB with letter A begins "*WAAR|1.00||||S1|BAB|A".
  for (const auto& s : v) uit += (uit.empty() ? "" : "|") + s;
  return uit;
}

std::string lf(std::string t) {
  // Searches from the start after each replacement, so "\r\r\n" also ends as a single "\n". A CR
  // without LF stays.
  for (size_t p; (p = t.find("\r\n")) != std::string::npos;) t.replace(p, 2, "\n");
  return t;
}

std::vector<std::vector<std::string>> complete_knopen(const std::string& naam) {
  std::vector<std::vector<std::string>> uit;
  for (const auto& r : Module1::splitsen(testsupport::lees_bestand(std::string(KV_DATA_DIR) + "/" + naam), '\n')) {
    if (r.empty()) continue;
    // The CR is dropped before splitting, or it would stick to the last column and spoil a
    // comparison such as the one with "1".
    auto v = Module1::splitsen(r.back() == '\r' ? r.substr(0, r.size() - 1) : r, '|');
    if (v.size() > 13 && v[13] == "1") uit.push_back(v);
  }
  return uit;
}

std::string code_element(const std::string& tekst, const std::string& sluit) {
  // 12 is the length of the closing tag. The tag has to be present: a failed search plus 12 wraps
  // around to 11, and the piece would start there.
  const size_t begin = tekst.find("</VIDEO_REF>") + 12;
  return tekst.substr(begin, tekst.find("\n" + sluit, begin) - begin);
}

std::string element_waarde(const std::string& tekst, const std::string& naam) {
  // Matches only a bare tag. An element with attributes or a self-closing one counts as absent and
  // gives "-", while an empty pair of tags gives an empty string.
  const size_t p = tekst.find("<" + naam + ">");
  if (p == std::string::npos) return "-";
  const size_t begin = p + naam.size() + 2;
  return tekst.substr(begin, tekst.find("</" + naam + ">", begin) - begin);
}

std::string ontbrekende_letters(const std::string& element, const Lijn& knoop) {
  std::string uit;
  // For code BAB with letter A this accepts A as the whole content of BAB_C1_1, C1_1 or one of the
  // two CODE_WITH elements. Code and letters go into the pattern unescaped, so they must be plain
  // characters.
  const std::regex een("<(" + knoop.code + "_C1_[0-9]|C1_1|CODE_WITH_COMMENT|CODE_WITH_PREFIX)>" + knoop.kar1 + "</");
  const std::regex twee("<(" + knoop.code + "_C2_[0-9]|CODE_WITH_COMMENT)>" + knoop.kar2 + "</");
  if (!knoop.kar1.empty() && !std::regex_search(element, een)) uit += knoop.code + " " + knoop.kar1 + " ";
  if (!knoop.kar2.empty() && !std::regex_search(element, twee)) uit += knoop.code + " " + knoop.kar1 + knoop.kar2;
  // The element is added to the missing letters so that a failed expectation shows where they were
  // looked for.
  return uit.empty() ? uit : uit + "\n" + element;
}

std::string schema_pad(const std::string& naam) { return std::string(KV_DATA_DIR) + "/" + naam; }

std::string schemafouten(const std::string& document, const std::string& schema) {
  const testsupport::Afloop a = testsupport::draaien({"xmllint", "--noout", "--schema", schema, document});
  // Checked before the exit code, which says nothing about the document when xmllint never started
  // or did not finish.
  if (!a.geeindigd) return a.gestart ? "xmllint did not finish" : a.fout;
  if (a.code == 0) return {};
  const std::string uit = a.uit + a.fout;
  // Empty means valid to the caller, so a failure without any output still has to return a text.
  return uit.empty() ? "xmllint failed with " + std::to_string(a.code) : uit;
}

}  // namespace exchange_test

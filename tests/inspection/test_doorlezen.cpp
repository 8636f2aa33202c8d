#include <gtest/gtest.h>

#include <set>

#include "common/testsupport.h"
#include "inspection/veldweigering.h"
#include "core/bestand_lezen.h"
#include "core/waarnemingsindex.h"
#include "inspection/boom_lezen.h"
#include "inspection/integriteit.h"
#include "kleine_bestanden.h"

using namespace kleine_bestanden;

namespace {

bool is_record(std::string_view regel) {
  const std::string_view tag = regel.substr(0, 4);
  return tag == "*ALG" || tag == "*RIO" || tag == "*PUT";
}

// The read of a file gives the check and the index exactly what they make of its lines one by
// one: the quick check's counts (with the pipe and manhole lines counted after it, as the
// reading into the tree does) and the observation positions of every reference in the file.
void zoals_regel_voor_regel(const std::string& pad, const std::string& inhoud) {
  const auto gelezen = Inspectie::bestand_doorlezen(pad);
  ASSERT_TRUE(gelezen);
  Inspectie::Integriteitstelling controle(true);
  Module1::Waarnemingsindex index;
  std::set<std::string> referenties = {"", "R1", "R2", "R9"};
  std::vector<std::string> records;
  testsupport::elke_regel(inhoud, [&](int64_t p, std::string_view regel) {
    if (is_record(regel)) {
      records.emplace_back(regel);
      // the index knows where each pipe's and manhole's observations end
      index.regel(p, regel);
      return;
    }
    controle.regel(regel);
    index.regel(p, regel);
    referenties.emplace(Module1::waarneming_referentie(regel));
    if (regel.size() > 20) referenties.emplace(Module1::bijsnijden(regel.substr(20, 30)));
  });
  ASSERT_EQ(gelezen->records.size(), records.size());
  for (const auto& ref : referenties) {
    SCOPED_TRACE("'" + ref + "'");
    EXPECT_EQ(gelezen->index.posities(ref, 0), index.posities(ref, 0));
  }
  Inspectie::Integriteitstelling na_records = gelezen->controle;
  for (const auto& r : records) {
    controle.regel(r);
    na_records.regel(r);
  }
  EXPECT_EQ(na_records.uitkomst(), controle.uitkomst());
  EXPECT_FALSE(gelezen->records_geteld);
  // A read told the version counts the pipe and manhole lines where they stand, as the whole
  // file's check does under that version.
  for (const bool sufrib21 : {true, false}) {
    SCOPED_TRACE(sufrib21 ? "2.1" : "older");
    const auto geteld = Inspectie::bestand_doorlezen(pad, nullptr, sufrib21);
    ASSERT_TRUE(geteld);
    EXPECT_EQ(geteld->records_geteld, sufrib21);
    EXPECT_EQ(geteld->controle.uitkomst(), Inspectie::integriteit_tellen(inhoud, sufrib21));
    ASSERT_EQ(geteld->records.size(), records.size());
    for (size_t i = 0; i < records.size(); ++i) EXPECT_EQ(Inspectie::Bestandslezing::tekst(geteld->records[i]), records[i]);
    for (const auto& ref : referenties) EXPECT_EQ(geteld->index.posities(ref, 0), index.posities(ref, 0)) << ref;
  }
}

// A line whose reference field is byte for byte that of the line before is not looked up again;
// where that field does not make the same reference for both, or the line is not an observation
// of the record's own widths, the line is read in full.
TEST(Doorlezen, LinesSharingTheReferenceFieldOfTheLineBeforeCountAsReadInFull) {
  testsupport::Omgeving o;
  const std::string w1 = waar("R1", "1.00", "BAB");
  const std::string w2 = waar("R2", "2.00", "BAC");
  // bytes 20 to 49 of an R1 line, with a separator at byte 19 that is not the fifth: the fourth
  // (the fifth stands after the field) and the sixth
  const std::string vierde = "*WAAR|1234567|12|ab|" + w1.substr(20);
  const std::string zesde = "*WAAR|1|2|3|45|6789|" + w1.substr(20);
  ASSERT_EQ(vierde[19], '|');
  ASSERT_EQ(zesde[19], '|');
  // the fifth separator at byte 18, the field's bytes where they stand in an R1 line
  std::string vroeg = w1;
  std::swap(vroeg[18], vroeg[19]);
  ASSERT_EQ(vroeg[18], '|');
  // no separator at byte 19: the fifth stands after the field
  std::string zonder = w1;
  zonder[19] = ' ';
  // a separator inside the field: the index reads "R1", the check the whole field
  std::string binnen = w1;
  binnen.replace(22, 3, "|xy");
  // a reference over 30 wide: both read its first 30
  const std::string lang = "R" + std::string(29, '7');
  std::string lang_a = w1, lang_b = w1;
  lang_a.replace(20, 30, lang);
  lang_b.replace(20, 30, lang);
  lang_a.replace(50, 1, "A|");
  lang_b.replace(50, 1, "B|");
  // one that differs from it in its 30th byte alone
  std::string lang_x = w1;
  lang_x.replace(20, 30, lang.substr(0, 29) + "X");
  const std::string inhoud = bestand(
      kop21(), streng("R1", "P1", "P2"), w1, w1, waar("R1", "3.00", "BAD"), vierde, w1, zesde, w1, vroeg, w1, zonder, w1,
      streng("R2", "P2", "P3"), w1,  // a pipe between two of R1
      w2, met('$', w2), w2, met('%', w2), met('$', w1), w1, "", w1, "    ", w2,
      w2.substr(0, 49), w2, w2.substr(0, 50), w2, w2.substr(0, 51), w2,  // cut in and after the field
      binnen, binnen, w1, binnen, "*WAAX" + w1.substr(5), w1, lang_a, lang_b, lang_a, lang_x, lang_a, put("P1"),
      waar("P1", "0.5", "DAB"), waar("P1", "0.7", "DAC"), waar("R9", "0", "BAB"), w1.substr(0, 20), w1,
      // a reference of no pipe or manhole, its lines on both sides of a pipe's line
      waar("R8", "0", "BAB"), streng("R3", "P3", "P4"), waar("R8", "0", "BAB"), put("P3"), waar("R8", "0", "BAB"));
  const std::string pad = o.pad("a.RIB");
  testsupport::schrijf_bestand(pad, inhoud);
  zoals_regel_voor_regel(pad, inhoud);
}

TEST(Doorlezen, EveryFieldFileGivesTheCheckAndIndexOfItsLines) {
  const auto namen = testsupport::veldbestanden();
  ASSERT_FALSE(namen.empty()) << testsupport::veldmap();
  for (const std::string& bron : namen) {
    SCOPED_TRACE(bron);
    testsupport::Omgeving o;
    const std::string pad = testsupport::kopieer_veldbestand(bron, o.pad("veld"));
    const std::string inhoud = testsupport::lees_bestand(pad);
    // a crew's file the read does not take is refused with a message that names it
    std::string waarom;
    if (!Inspectie::bestand_doorlezen(pad, nullptr, std::nullopt, &waarom)) {
      EXPECT_EQ(inspection_test::weigering_fout(bron, pad, inhoud, waarom), "");
      continue;
    }
    zoals_regel_voor_regel(pad, inhoud);
  }
}

}  // namespace

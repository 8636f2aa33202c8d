// The code elements of the manhole observations: per main code the rows it writes, in the order
// the chain tests the codes.
#include "exchange/codeblokken.h"
#include "exchange/frm_xml.h"

#include <cmath>

using namespace exchange;

namespace {

// The "Z" pair standing directly inside the code element, without a group of its own.
Rijen commentaar_los(Waarde letter, Voorwaarde als) {
  // The letter is used once and can be moved; the condition is needed by both rows and is copied.
  // Without opening or closing rows this pair must be placed between those of the code itself.
  return rijen({regel("CODE_WITH_COMMENT", std::move(letter), als), regel("COMMENT", opmerking_of_blank(), als)});
}

// The "X" of a characterisation: the whole field, and its second letter ("A" for a lone "X").
Rijen voorvoegsel(const std::string& groep, Voorwaarde als) {
  // The length test keeps a one-letter field from yielding an empty subcode: "XB" gives "B", "XBC"
  // also gives "B", and "X" gives "A".
  const Waarde subcode = [](const Codewaarneming& c) { return c.kar1.size() > 1 ? c.kar1.substr(1, 1) : std::string("A"); };
  // CODE_WITH_PREFIX holds the whole field, so "XB" appears there in full and its "B" again as the
  // subcode. The four rows share one condition, which keeps the group complete or absent.
  return rijen({open(groep, als), regel("CODE_WITH_PREFIX", veld(Veld::kar1), als), regel("SUBCODE_X", subcode, als),
                sluit(groep, als)});
}

// The letters of `letters` as C1_1, "Z" as the comment group C1_2, anything else nothing.
Rijen letter_of_commentaar(const std::string& code, Veld v, const std::string& letters) {
  // Writes no element around the two rows, so the caller supplies open and sluit. The field is a
  // parameter because some codes read kar1 and others werk1, which also needs a Geheugen in their
  // entry.
  return rijen({regel(code + "_C1_1", veld(v), is_letter(v, letters)), commentaar(code + "_C1_2", vast("Z"), is(v, "Z"))});
}

// A quantity that counts 0 as 1: the number text of quantity 1 or 2, fraction included.
Waarde minstens_een(int kwantiteit) {
  // Only an exact 0 is replaced: 0 gives 1, while 0.5 stays 0.5. A `kwantiteit` other than 1 reads
  // the second quantity.
  return [kwantiteit](const Codewaarneming& c) {
    const double q = kwantiteit == 1 ? c.q1 : c.q2;
    return getal_tekst(q == 0 ? 1 : q);
  };
}

// Gives the entries for all manhole codes by value. The conditions and values named at the top are
// shared by many rows, so a change to one of them reaches each code that uses it.
std::map<std::string, Codetabel> puttabellen() {
  using B = Geheugen::Bijwerken;
  // `een` belongs to entries that read werk1 alone and `twee` to those that read werk2 as well. A
  // row that starts to use werk2 needs `twee` in its entry.
  const Geheugen een{B::altijd, false};
  const Geheugen twee{B::altijd, true};
  // Despite its name this average also fills percentages and a count; the element named beside it
  // in hoeveelheid decides what the number means.
  const Waarde mm = gemiddelde();
  const Voorwaarde w1z = is(Veld::werk1, "Z");
  const Voorwaarde z1 = is(Veld::kar1, "Z");
  const Voorwaarde a1 = is(Veld::kar1, "A");
  std::map<std::string, Codetabel> t;

  // The general code: the film's name behind a "+"; the other general codes write no element.
  t["AEA"] = {{}, regel("AEA", [](const Codewaarneming& c) { return "+" + c.kwan1; })};
  // These codes get an entry without rows, which keeps them in the map: a lookup finds them and
  // writes nothing, whereas a code that is absent would not be found.
  for (const char* c : {"AEB", "AEC", "AED", "AEE", "AEF", "AEG"}) t[c] = {};

  t["DAA"] = {{},
              rijen({open("DAA"), regel("DAA_C1_1", veld_of(Veld::kar1, "A")),
                     hoeveelheid("DAA_Q1_1", "VALUE_PERCENTAGE", mm), klok(Klok::alleen_cl1), sluit("DAA")})};
  // Widths under 0.1, zero included, are written as 0.1; larger ones keep their value.
  const Waarde tiende_mm = [](const Codewaarneming& c) { return getal_tekst(c.q1 < 0.1 ? 0.1 : c.q1); };
  t["DAB"] = {twee,
              rijen({open("DAB"), regel("DAB_C1_1", veld(Veld::werk1)), regel("DAB_C2_1", veld(Veld::werk2)),
                     hoeveelheid("DAB_Q1_1", "VALUE_MM_DECIMAL", tiende_mm), klok(Klok::beide), sluit("DAB")})};
  // Both limits are exclusive and apply to the average before rounding: 999.6 passes, while 0 and
  // 1000 leave out the whole quantity.
  const Voorwaarde onder_1000 = [](const Codewaarneming& c) {
    const double m = gemiddelde_ruw(c);
    return m > 0 && m < 1000;
  };
  // Rounding down keeps the written number within the limit of its element: 999.6 becomes 999,
  // where rounding to the nearest would give 1000.
  const Waarde heel_gemiddelde = [](const Codewaarneming& c) { return getal_tekst(std::floor(gemiddelde_ruw(c))); };
  t["DAC"] = {een,
              rijen({open("DAC"), regel("DAC_C1_1", veld(Veld::werk1)),
                     hoeveelheid("DAC_Q1_1", "VALUE_LESS_THEN_1000_MM", heel_gemiddelde, onder_1000), klok(Klok::beide),
                     sluit("DAC")})};
  // werk2 is written only beside "B". The clock rows have no condition and use the form cl2_volgt,
  // which no other code in this table has.
  t["DAD"] = {twee,
              rijen({open("DAD"), regel("DAD_C1_1", veld(Veld::werk1), is_letter(Veld::werk1, "AC")),
                     regel("DAD_C1_2", veld(Veld::werk1), is(Veld::werk1, "B")),
                     regel("DAD_C2_1", veld(Veld::werk2), is(Veld::werk1, "B")), klok(Klok::cl2_volgt), sluit("DAD")})};
  t["DAE"] = {{}, rijen({open("DAE"), hoeveelheid("DAE_Q1_1", "VALUE_MM", mm), klok(Klok::beide), sluit("DAE")})};
  // The comment pair stands directly in DAF, with no group around it, so it uses commentaar_los
  // and not commentaar. werk2 follows in both cases.
  t["DAF"] = {twee,
              rijen({open("DAF"), commentaar_los(veld(Veld::werk1), w1z), regel("DAF_C1_1", veld(Veld::werk1), niet(w1z)),
                     regel("DAF_C2_1", veld(Veld::werk2)), klok(Klok::beide), sluit("DAF")})};
  t["DAG"] = {{}, rijen({open("DAG"), hoeveelheid("DAG_Q1_1", "VALUE_MM", mm), klok(Klok::alleen_cl1), sluit("DAG")})};
  t["DAH"] = {{},
              rijen({open("DAH"), commentaar_los(veld(Veld::kar1), z1), regel("DAH_C1_1", veld(Veld::kar1), niet(z1)),
                     klok(Klok::alleen_cl1), sluit("DAH")})};
  // kar2 goes with "A" and the percentage with "Z"; for other letters only the clock rows are
  // left.
  t["DAI"] = {{},
              rijen({open("DAI"), regel("DAI_C1_1", veld(Veld::kar1), a1), regel("DAI_C2_1", veld(Veld::kar2), a1),
                     commentaar("DAI_C1_2", veld(Veld::kar1), z1), hoeveelheid("DAI_Q1_1", "VALUE_PERCENTAGE", mm, z1),
                     klok(Klok::beide), sluit("DAI")})};
  const Voorwaarde bc1 = is_letter(Veld::kar1, "BC");
  // The quantity is written for every letter, but "A" gets no clock position, and the clock rows
  // come before the quantity.
  t["DAJ"] = {{},
              rijen({open("DAJ"), regel("DAJ_C1_1", veld(Veld::kar1), a1), regel("DAJ_C1_2", veld(Veld::kar1), bc1),
                     klok(Klok::alleen_cl1, bc1), hoeveelheid("DAJ_Q1_1", "VALUE_MM", mm), sluit("DAJ")})};

  const Voorwaarde dak_d = is(Veld::werk1, "D");
  // "A", "C" and "E" use Q1_1, "D" uses Q1_2 and "Z" uses Q1_3, so one average ends up in one
  // element at most; "B" writes its letter without a quantity.
  t["DAK"] = {twee,
              rijen({open("DAK"), regel("DAK_C1_1", veld(Veld::werk1), is_letter(Veld::werk1, "ACE")),
                     hoeveelheid("DAK_Q1_1", "VALUE_MM", mm, is_letter(Veld::werk1, "ACE")),
                     regel("DAK_C1_2", veld(Veld::werk1), is(Veld::werk1, "B")),
                     regel("DAK_C1_3", veld(Veld::werk1), dak_d), regel("DAK_C2_1", veld(Veld::werk2), dak_d),
                     hoeveelheid("DAK_Q1_2", "VALUE_MM", mm, dak_d), commentaar("DAK_C1_4", vast("Z"), w1z),
                     hoeveelheid("DAK_Q1_3", "VALUE_MM", mm, w1z), klok(Klok::beide), sluit("DAK")})};
  t["DAL"] = {een,
              rijen({open("DAL"), regel("DAL_C1_1", veld(Veld::werk1), is_letter(Veld::werk1, "AB")),
                     commentaar("DAL_C1_2", vast("Z"), w1z), klok(Klok::beide), sluit("DAL")})};
  // Two clock rows with conditions that cannot both hold: "A" takes the first position alone, "B"
  // and "C" the beide form, and another letter writes neither.
  t["DAM"] = {een,
              rijen({open("DAM"), regel("DAM_C1_1", veld(Veld::werk1), is(Veld::werk1, "A")),
                     klok(Klok::alleen_cl1, is(Veld::werk1, "A")),
                     regel("DAM_C1_2", veld(Veld::werk1), is_letter(Veld::werk1, "BC")),
                     klok(Klok::beide, is_letter(Veld::werk1, "BC")), sluit("DAM")})};
  t["DAN"] = {{}, rijen({open("DAN"), klok(Klok::beide), sluit("DAN")})};
  t["DAO"] = {{}, regel("DAO", vast("true"))};
  t["DAP"] = {{}, regel("DAP", vast("true"))};
  t["DAQ"] = {{},
              rijen({open("DAQ"), commentaar("DAQ_C1_2", vast("Z"), z1), regel("DAQ_C1_1", veld(Veld::kar1), niet(z1)),
                     hoeveelheid("DAQ_Q1_1", "VALUE_NUMBER", mm), sluit("DAQ")})};
  const Voorwaarde gh = is_letter(Veld::kar1, "GH");
  // Only "G" and "H" carry a measure, and their letter goes to C1_2; "A" to "F" go to C1_1 without
  // one.
  t["DAR"] = {{},
              rijen({open("DAR"), commentaar("DAR_C1_3", vast("Z"), z1),
                     regel("DAR_C1_1", veld(Veld::kar1), is_letter(Veld::kar1, "ABCDEF")),
                     regel("DAR_C1_2", veld(Veld::kar1), gh), hoeveelheid("DAR_Q1_1", "VALUE_MM", mm, gh), sluit("DAR")})};
  t["DBA"] = {{}, rijen({open("DBA"), regel("DBA_C1_1", veld(Veld::kar1)), klok(Klok::beide), sluit("DBA")})};
  for (const char* code : {"DBB", "DBC"}) {
    // A std::string is needed here, since adding a suffix to the bare character pointer would not
    // compile.
    const std::string c = code;
    t[c] = {een,
            rijen({open(c), letter_of_commentaar(c, Veld::werk1, "ABC"), hoeveelheid(c + "_Q1_1", "VALUE_MM", mm),
                   klok(Klok::beide), sluit(c)})};
  }

  // DBD's second clock position after a given first one is the hour after it.
  t["DBD"] = {{}, rijen({open("DBD"), klok(Klok::uur_later), sluit("DBD")})};
  t["DBE"] = {{},
              rijen({open("DBE"), letter_of_commentaar("DBE", Veld::kar1, "ABCDEFGH"), hoeveelheid("DBE_Q1_1", "VALUE_MM", mm),
                     klok(Klok::beide), sluit("DBE")})};
  t["DBF"] = {{},
              rijen({open("DBF"), regel("DBF_C1_1", veld(Veld::kar1)), regel("DBF_C2_1", veld(Veld::kar2)),
                     klok(Klok::beide), sluit("DBF")})};
  t["DBG"] = {{}, regel("DBG", vast("true"))};
  // A count of 0 becomes 1 first, then the fraction is cut off: 3.9 gives 3.
  const Waarde telling = [](const Codewaarneming& c) { return getal_tekst(std::floor(c.q1 == 0 ? 1 : c.q1)); };
  // Each characterisation tests its own field, so one can be a letter while the other is a comment
  // group.
  t["DBH"] = {{},
              rijen({open("DBH"), letter_of_commentaar("DBH", Veld::kar1, "AB"),
                     regel("DBH_C2_1", veld(Veld::kar2), is_letter(Veld::kar2, "ABC")),
                     commentaar("DBH_C2_2", vast("Z"), is(Veld::kar2, "Z")), hoeveelheid("DBH_Q1_1", "VALUE_NUMBER", telling),
                     sluit("DBH")})};
  // DCA keeps the crew's own texts of its quantities, "?" for none
  t["DCA"] = {{},
              rijen({open("DCA"), letter_of_commentaar("DCA", Veld::kar1, "ABCDEF"), open("DCA_Q1_1"),
                     tekst_regel(veld_of(Veld::kwan1, "?")), sluit("DCA_Q1_1"), open("DCA_Q2_1"),
                     tekst_regel(veld_of(Veld::kwan2, "?")), sluit("DCA_Q2_1"), klok(Klok::alleen_cl1), sluit("DCA")})};
  t["DCB"] = {{},
              rijen({open("DCB"), letter_of_commentaar("DCB", Veld::kar1, "ABC"), klok(Klok::beide), sluit("DCB")})};
  const Voorwaarde zz = begint_met(Veld::kar1, "Z");
  const Voorwaarde xx = begint_met(Veld::kar1, "X");
  // The first letter of kar1 selects the plain, prefix or comment form. The quantities treat 0
  // differently: the first is then written as 1, the second is left out.
  t["DCG"] = {{},
              rijen({open("DCG"), regel("DCG_C1_1", veld(Veld::kar1), niet(begint_met(Veld::kar1, "ZX"))),
                     voorvoegsel("DCG_C1_2", xx), commentaar("DCG_C1_3", veld(Veld::kar1), zz),
                     element_erbij("DCG_C2_1", veld(Veld::kar2)), hoeveelheid("DCG_Q1_1", "VALUE_MM", minstens_een(1)),
                     hoeveelheid("DCG_Q2_1", "VALUE_MM", getal(2), [](const Codewaarneming& c) { return c.q2 != 0; }),
                     klok(Klok::alleen_cl1), sluit("DCG")})};
  t["DCH"] = {{}, rijen({open("DCH"), regel("C1_1", veld(Veld::kar1)), sluit("DCH")})};
  // Here the second quantity has no condition either, so two zeros give 1 and 1, where DCG would
  // leave the second out.
  t["DCI"] = {{},
              rijen({open("DCI"), regel("DCI_C1_1", veld(Veld::kar1)), hoeveelheid("DCI_Q1_1", "VALUE_MM", minstens_een(1)),
                     hoeveelheid("DCI_Q2_1", "VALUE_MM", minstens_een(2)), sluit("DCI")})};
  t["DCJ"] = {{}, rijen({open("DCJ"), regel("DCJ_C1_1", veld(Veld::kar1)), sluit("DCJ")})};
  t["DCK"] = {{},
              rijen({open("DCK"), regel("DCK_C1_1", veld(Veld::kar1), niet(zz)),
                     commentaar("DCK_C1_2", veld(Veld::kar1), zz),
                     regel("DCK_C2_1", veld(Veld::kar2), is_letter(Veld::kar2, "AB")), klok(Klok::beide), sluit("DCK")})};

  t["DCL"] = {{},
              rijen({open("DCL"), element_erbij("DCL_C1_1", veld(Veld::kar1)), element_erbij("DCL_C2_1", veld(Veld::kar2)),
                     sluit("DCL")})};
  t["DCM"] = {{}, rijen({open("DCM"), regel("DCM_C1_1", veld(Veld::kar1)), sluit("DCM")})};
  t["DCN"] = {{}, rijen({open("DCN"), regel("DCN_C1_1", veld(Veld::kar1)), sluit("DCN")})};
  // These quantities are the entered texts and not the parsed numbers: an empty kwan1 becomes "1"
  // but "0" stays "0", and kwan2 is written whenever it holds text.
  t["DCO"] = {{},
              rijen({open("DCO"), commentaar("DCO_C1_3", veld(Veld::kar1), zz), voorvoegsel("DCO_C1_2", xx),
                     regel("DCO_C1_1", veld(Veld::kar1), niet(begint_met(Veld::kar1, "ZX"))),
                     hoeveelheid("DCO_Q1_1", "VALUE_MM", veld_of(Veld::kwan1, "1")),
                     hoeveelheid("DCO_Q2_1", "VALUE_MM", veld(Veld::kwan2), niet(is(Veld::kwan2, ""))), sluit("DCO")})};
  t["DDA"] = {{}, rijen({open("DDA"), klok(Klok::beide), sluit("DDA")})};
  t["DDB"] = {{}, regel("DDB", opmerking())};
  t["DDC"] = {{}, rijen({open("DDC"), letter_of_commentaar("DDC", Veld::kar1, "ABCD"), sluit("DDC")})};
  t["DDD"] = {{}, regel("DDD", vast("true"))};
  const Voorwaarde y = begint_met(Veld::kar1, "Y");
  // Without a "Y" in front both letters are written as they stand; with it only the last character
  // of kar1 is, so "YB" gives "B" and "YY" gives "Y". Taking that character needs a non-empty
  // kar1, which condition y requires.
  t["DDE"] = {{},
              rijen({open("DDE"), regel("DDE_C1_1", veld(Veld::kar1), niet(y)), regel("DDE_C2_1", veld(Veld::kar2), niet(y)),
                     regel("DDE_C1_2", [](const Codewaarneming& c) { return c.kar1.substr(c.kar1.size() - 1); }, y),
                     hoeveelheid("DDE_Q1_1", "VALUE_PERCENTAGE", mm), klok(Klok::alleen_cl1), sluit("DDE")})};
  // A positive percentage keeps the ppm out: quantities 20 and 300 write only the 20, and 300 ppm
  // appears only when the first is not positive.
  t["DDF"] = {{},
              rijen({open("DDF"), letter_of_commentaar("DDF", Veld::kar1, "ABC"),
                     hoeveelheid("DDF_Q1_1", "VALUE_PERCENTAGE", heel(1), positief(1)),
                     hoeveelheid("DDF_Q2_1", "VALUE_PPM", heel(2), en(niet(positief(1)), positief(2))), sluit("DDF")})};
  t["DDG"] = {{}, rijen({open("DDG"), letter_of_commentaar("DDG", Veld::kar1, "ABC"), sluit("DDG")})};
  return t;
}

}  // namespace

// Built once, at the first call, and then shared by all callers; the reference stays valid until
// the program ends.
const std::map<std::string, frm_XML::Codeblok>& frm_XML::putcodes() {
  static const std::map<std::string, Codeblok> codes = als_codeblokken(puttabellen());
  return codes;
}

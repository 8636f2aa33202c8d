// The code elements of the pipe observations: per main code the rows it writes.
#include "exchange/codeblokken.h"
#include "exchange/frm_xml.h"

#include <cmath>

using namespace exchange;

namespace {

// The photo or film name of AEA and AEB: the prefix, the header's job number and inspector, and
// quantity 1, also when that already carries such a name.
Waarde referentie(std::string voorvoegsel) {
  // The prefix is captured by value because the function it returns is called long after this one
  // has ended. With prefix "VS_", abj_waarde "12", inspecteur "AB" and kwan1 "7" the text is
  // "VS_12_AB_7"; an empty part still leaves its underscore.
  return [voorvoegsel](const Codewaarneming& c) {
    return voorvoegsel + c.f.abj_waarde + "_" + c.f.inspecteur + "_" + c.kwan1;
  };
}

// The comment group with its opening on the line before it, as the AE codes write it.
Rijen commentaar_erbij(const std::string& groep, Voorwaarde als) {
  // All four rows carry the same condition, so the group is written whole or not at all. Giving
  // one of them another condition would leave an opening without its closing. The letter is the
  // fixed "Z", since callers test only how the field begins.
  return rijen({open_erbij(groep, als), regel("CODE_WITH_COMMENT", vast("Z"), als),
                regel("COMMENT", opmerking_of_blank(), als), sluit(groep, als)});
}

// The comment group as the BD codes write it: the letter on the group's line, the closing on the
// remark's.
Rijen commentaar_kort(const std::string& groep, Voorwaarde als) {
  // The rows and their shared condition match commentaar_erbij; only the line breaks between them
  // differ, so the two cannot be swapped without changing the text of the output.
  return rijen({open(groep, als), element_erbij("CODE_WITH_COMMENT", vast("Z"), als),
                regel("COMMENT", opmerking_of_blank(), als), sluit_erbij(groep, als)});
}

// "A", "B" or "C" as the letter, "Z" as the comment group, anything else nothing.
Codetabel letter_of_commentaar(const std::string& code, Rijen erna = {}) {
  // `erna` stands before the closing row, so a caller's extra rows land inside the code's element.
  // They carry their own conditions and do not depend on the letter: with kar1 "D" both letter
  // rows drop out, but `erna` and the outer element remain.
  return {{},
          rijen({open(code), regel(code + "_C1_1", veld(Veld::kar1), is_letter(Veld::kar1, "ABC")),
                 commentaar_kort(code + "_C1_2", is(Veld::kar1, "Z")), erna, sluit(code)})};
}

// BCD and BCE: the node of the pipe, its coordinates from the line when it gives them.
Codetabel knoop(const std::string& code, int n) {
  // Part 0 is x and part 1 is y. Both `n` and `deel` are captured by value, because the inner
  // function is kept in the table after this call has returned.
  auto coordinaat = [n](int deel) -> Waarde {
    return [n, deel](const Codewaarneming& c) {
      const std::string t = c.w[19];
      // Without a slash the coordinates come from c.f, node 1 or node 2 by `n`. Both parts make
      // the same test on the same text, so x and y cannot come from different sources.
      if (t.find('/') == std::string::npos)
        return n == 1 ? (deel == 0 ? c.f.knoop1_x : c.f.knoop1_y) : (deel == 0 ? c.f.knoop2_x : c.f.knoop2_y);
      const size_t eerste = t.find('/');
      // Everything before the first slash is x, without a check that it is a number; a text that
      // starts with a slash gives an empty x.
      if (deel == 0) return t.substr(0, eerste);
      // A second slash ends y, and what follows it is dropped: "12/345/6" has its slashes at 2 and
      // 6, so y is 6 - 2 - 1 = 3 characters from position 3, "345". Without a second slash y runs
      // to the end of the text.
      const size_t tweede = t.find('/', eerste + 1);
      return t.substr(eerste + 1, tweede == std::string::npos ? std::string::npos : tweede - eerste - 1);
    };
  };
  // The node's reference is taken from c.f even when the coordinates come from the line.
  const Waarde ref = [n](const Codewaarneming& c) { return n == 1 ? c.f.knoop1_ref : c.f.knoop2_ref; };
  // The first character of kar1 chooses one of three forms: "X" the prefix group with the remark
  // as its subcode, "Z" the comment group, anything else C1_1. The reference and the position rows
  // have no condition and follow each of the three.
  return {{},
          rijen({open(code),
                 regel(code + "_C1_1", veld_of(Veld::kar1, "B"), niet(begint_met(Veld::kar1, "ZX"))),
                 open(code + "_C1_2", begint_met(Veld::kar1, "X")),
                 regel("CODE_WITH_PREFIX", veld(Veld::kar1), begint_met(Veld::kar1, "X")),
                 regel("SUBCODE_X", opmerking_of_blank(), begint_met(Veld::kar1, "X")),
                 sluit(code + "_C1_2", begint_met(Veld::kar1, "X")),
                 commentaar(code + "_C1_3", veld(Veld::kar1), begint_met(Veld::kar1, "Z")), regel(code + "_Q1_2", ref),
                 open(code + "_Q2_2"), regel("X_POSITION", coordinaat(0)), regel("Y_POSITION", coordinaat(1)),
                 sluit(code + "_Q2_2"), sluit(code)})};
}

// Builds the whole table by value. An entry whose rows read werk1 or werk2 names an update mode
// for the Geheugen, with true as second value where werk2 is read; entries that read only kar1 and
// kar2 leave it {}. Keep the two in step when a row changes to another field.
std::map<std::string, Codetabel> pijptabellen() {
  using B = Geheugen::Bijwerken;
  // z1 and w1z ask for the whole field to be "Z", while zz and xx look only at its beginning: "ZA"
  // meets zz but not z1. Choosing the wrong one sends longer values to another row.
  const Voorwaarde z1 = is(Veld::kar1, "Z");
  const Voorwaarde w1z = is(Veld::werk1, "Z");
  const Voorwaarde zz = begint_met(Veld::kar1, "Z");
  const Voorwaarde xx = begint_met(Veld::kar1, "X");
  // The same averaging that the millimetre quantities use; only the value element named in
  // hoeveelheid makes it a percentage.
  const Waarde procent = gemiddelde();
  std::map<std::string, Codetabel> t;

  // Changes of the pipe's data during the inspection.
  t["AEA"] = {{}, rijen({open("AEA"), element_erbij("AEA_Q1_1", referentie("VS_")), sluit_erbij("AEA")})};
  t["AEB"] = {{}, rijen({open("AEB"), element_erbij("AEB_Q1_1", referentie("PS_")), sluit_erbij("AEB")})};
  // This tests the text and not the number, so a second measure entered as "0" is still written
  // and only an empty one is left out.
  const Voorwaarde tweede = niet(is(Veld::kwan2, ""));
  // The three forms of the characterisation exclude each other by the first letter, so their order
  // here matters only for reading. The rows of AEC_Q2_1 all need `tweede`, its opening and closing
  // too, or an empty or half-open group would remain.
  t["AEC"] = {{},
              rijen({open("AEC"), commentaar_erbij("AEC_C1_3", zz), open_erbij("AEC_C1_2", xx),
                     regel("CODE_WITH_PREFIX", vast("X"), xx), regel("SUBCODE_X", opmerking(), xx),
                     sluit("AEC_C1_2", xx), element_erbij("AEC_C1_1", veld(Veld::kar1), niet(begint_met(Veld::kar1, "ZX"))),
                     open("AEC_Q1_1"), element_erbij("VALUE_MM", veld(Veld::kwan1)), sluit_erbij("AEC_Q1_1"),
                     open("AEC_Q2_1", tweede), element_erbij("VALUE_MM", veld(Veld::kwan2), tweede),
                     sluit_erbij("AEC_Q2_1", tweede),
                     sluit_erbij("AEC")})};
  // A condition and its negation cover every value, so exactly one of the two forms is written; an
  // empty kar1 goes to AED_C1_1.
  t["AED"] = {{},
              rijen({open("AED"), commentaar_erbij("AED_C1_2", zz),
                     element_erbij("AED_C1_1", veld(Veld::kar1), niet(zz)), sluit_erbij("AED")})};
  // Each characterisation is split on its own field, so a "Z" in kar1 says nothing about kar2, and
  // both comment groups can appear in one element.
  t["AEE"] = {{},
              rijen({open("AEE"), commentaar_erbij("AEE_C1_2", zz), element_erbij("AEE_C1_1", veld(Veld::kar1), niet(zz)),
                     commentaar("AEE_C2_2", vast("Z"), begint_met(Veld::kar2, "Z")),
                     regel("AEE_C2_1", veld(Veld::kar2), niet(begint_met(Veld::kar2, "Z"))), sluit_erbij("AEE")})};
  t["AEF"] = {{},
              rijen({open("AEF"), open_erbij("AEF_Q1_1"), element_erbij("VALUE_MM", veld(Veld::kwan1)),
                     sluit_erbij("AEF_Q1_1"), sluit_erbij("AEF")})};
  t["AEG"] = {{}, rijen({open("AEG"), element_erbij("AEG_C1_1", veld(Veld::kar1)), sluit_erbij("AEG")})};

  // Structural codes.
  t["BAA"] = {{},
              rijen({open("BAA"), regel("BAA_C1_1", veld_of(Veld::kar1, "A")),
                     hoeveelheid("BAA_Q1_1", "VALUE_PERCENTAGE", procent), klok(Klok::beide), sluit("BAA")})};
  // Raises anything below 0.1 to 0.1: a width of 0 or 0.05 is written as 0.1, while 0.3 stays as
  // it is.
  const Waarde tiende_mm = [](const Codewaarneming& c) { return getal_tekst(c.q1 < 0.1 ? 0.1 : c.q1); };
  t["BAB"] = {{B::niet_leeg, true},
              rijen({open("BAB"), regel("BAB_C1_1", veld(Veld::werk1)), regel("BAB_C2_1", veld(Veld::werk2)),
                     hoeveelheid("BAB_Q1_1", "VALUE_MM_DECIMAL", tiende_mm, rijdend()), klok(Klok::beide),
                     sluit("BAB")})};
  t["BAC"] = {{B::altijd, false},
              rijen({open("BAC"), regel("BAC_C1_1", veld(Veld::werk1)), klok(Klok::beide), sluit("BAC")})};
  // Each letter of werk1 has its own element: "A" and "D" go to C1_1, "B" to C1_2 together with
  // werk2 as C2_1, "C" to C1_3 together with the quantity. Another letter leaves only the clock
  // rows.
  t["BAD"] = {{B::altijd, true},
              rijen({open("BAD"), regel("BAD_C1_1", veld(Veld::werk1), is_letter(Veld::werk1, "AD")),
                     regel("BAD_C1_2", veld(Veld::werk1), is(Veld::werk1, "B")),
                     regel("BAD_C2_1", veld(Veld::werk2), is(Veld::werk1, "B")),
                     regel("BAD_C1_3", veld(Veld::werk1), is(Veld::werk1, "C")),
                     hoeveelheid("BAD_Q1_1", "VALUE_MM", gemiddelde(), is(Veld::werk1, "C")), klok(Klok::beide),
                     sluit("BAD")})};
  t["BAE"] = {{},
              rijen({open("BAE"), hoeveelheid("BAE_Q1_1", "VALUE_MM", gemiddelde(), rijdend()), klok(Klok::beide),
                     sluit("BAE")})};
  // werk2 is written whichever form werk1 takes, so a "Z" with its comment is still followed by
  // BAF_C2_1.
  t["BAF"] = {{B::altijd, true},
              rijen({open("BAF"), commentaar("BAF_C1_2", veld(Veld::werk1), w1z),
                     regel("BAF_C1_1", veld(Veld::werk1), niet(w1z)), regel("BAF_C2_1", veld(Veld::werk2)),
                     klok(Klok::uur_later), sluit("BAF")})};
  t["BAG"] = {{},
              rijen({open("BAG"), hoeveelheid("BAG_Q1_1", "VALUE_PERCENTAGE", procent), klok(Klok::alleen_cl1),
                     sluit("BAG")})};
  t["BAH"] = {{},
              rijen({open("BAH"), commentaar("BAH_C1_2", veld(Veld::kar1), z1),
                     regel("BAH_C1_1", veld(Veld::kar1), niet(z1)), klok(Klok::alleen_cl1), sluit("BAH")})};
  const Voorwaarde a1 = is(Veld::kar1, "A");
  // The row for kar2 depends on kar1 being "A", not on its own value. "Z" brings the comment group
  // and the percentage; any other letter leaves just the clock rows.
  t["BAI"] = {{},
              rijen({open("BAI"), regel("BAI_C1_1", veld(Veld::kar1), a1), regel("BAI_C2_1", veld(Veld::kar2), a1),
                     commentaar("BAI_C1_2", veld(Veld::kar1), z1),
                     hoeveelheid("BAI_Q1_1", "VALUE_PERCENTAGE", procent, z1), klok(Klok::cl2_gegeven),
                     sluit("BAI")})};
  const Voorwaarde b1 = is(Veld::kar1, "B");
  const Voorwaarde c1 = is(Veld::kar1, "C");
  // "A" and "B" keep their letter in every case and lose only the millimetres when rijdend() does
  // not hold. "C" changes element instead: C1_3 with degrees under rijdend(), C1_2 without a
  // quantity under stationair(). "A" has no clock position.
  t["BAJ"] = {{},
              rijen({open("BAJ"), regel("BAJ_C1_1", veld(Veld::kar1), a1),
                     hoeveelheid("BAJ_Q1_1", "VALUE_MM", gemiddelde(), en(a1, rijdend())),
                     regel("BAJ_C1_2", veld(Veld::kar1), b1),
                     hoeveelheid("BAJ_Q1_2", "VALUE_MM", gemiddelde(), en(b1, rijdend())),
                     regel("BAJ_C1_3", veld(Veld::kar1), en(c1, rijdend())),
                     hoeveelheid("BAJ_Q1_3", "VALUE_DEGREES", gemiddelde_een_decimaal(), en(c1, rijdend())),
                     regel("BAJ_C1_2", veld(Veld::kar1), en(c1, stationair())), klok(Klok::alleen_cl1, of(b1, c1)),
                     sluit("BAJ")})};
  const Voorwaarde bak_d = is(Veld::werk1, "D");
  // At most one of the three quantities is written: Q1_1 for "A", "C" and "E", Q1_2 for "D", Q1_3
  // for "Z"; "B" has none. Q1_3 is spelled out row by row with its unit, so each of its four rows
  // must repeat w1z.
  t["BAK"] = {{B::altijd, true},
              rijen({open("BAK"), regel("BAK_C1_1", veld(Veld::werk1), is_letter(Veld::werk1, "ACE")),
                     hoeveelheid("BAK_Q1_1", "VALUE_PERCENTAGE", procent, is_letter(Veld::werk1, "ACE")),
                     regel("BAK_C1_2", veld(Veld::werk1), is(Veld::werk1, "B")),
                     regel("BAK_C1_3", veld(Veld::werk1), bak_d), regel("BAK_C2_1", veld(Veld::werk2), bak_d),
                     hoeveelheid("BAK_Q1_2", "VALUE_PERCENTAGE", procent, bak_d),
                     commentaar("BAK_C1_4", veld(Veld::werk1), w1z), open("BAK_Q1_3", w1z),
                     regel("VALUE_PERCENTAGE", procent, w1z), regel("UNIT_PERCENTAGE", vast("%"), w1z),
                     sluit("BAK_Q1_3", w1z), klok(Klok::beide), sluit("BAK")})};
  t["BAL"] = {{B::altijd, false},
              rijen({open("BAL"), regel("BAL_C1_1", veld(Veld::werk1), is_letter(Veld::werk1, "AB")),
                     commentaar("BAL_C1_2", veld(Veld::werk1), w1z), sluit("BAL")})};
  // The clock rows stand twice with conditions that exclude each other, so an element holds one
  // set at most: the first position alone for "A", the beide form for "B" and "C", nothing for
  // other letters.
  t["BAM"] = {{B::altijd, false},
              rijen({open("BAM"), regel("BAM_C1_1", veld(Veld::werk1), is(Veld::werk1, "A")),
                     klok(Klok::alleen_cl1, is(Veld::werk1, "A")),
                     regel("BAM_C1_2", veld(Veld::werk1), is_letter(Veld::werk1, "BC")),
                     klok(Klok::beide, is_letter(Veld::werk1, "BC")), sluit("BAM")})};
  t["BAN"] = {{}, rijen({open("BAN"), klok(Klok::beide), sluit("BAN")})};
  t["BAO"] = {{}, regel("BAO", vast("true"))};
  t["BAP"] = {{}, regel("BAP", vast("true"))};

  // Operational codes.
  t["BBA"] = {{},
              rijen({open("BBA"), regel("BBA_C1_1", veld(Veld::kar1)),
                     hoeveelheid("BBA_Q1_1", "VALUE_PERCENTAGE", procent), klok(Klok::beide), sluit("BBA")})};
  // Capturing by reference works because neerslag is called only within this function, while
  // procent and w1z exist. The table it returns lives on, so nothing in it may refer to the
  // arguments or to these locals.
  auto neerslag = [&](const std::string& code, const std::string& letters) {
    return Codetabel{{B::niet_leeg, false},
                     rijen({open(code), regel(code + "_C1_1", veld(Veld::werk1), is_letter(Veld::werk1, letters)),
                            commentaar(code + "_C1_2", vast("Z"), w1z),
                            hoeveelheid(code + "_Q1_1", "VALUE_PERCENTAGE", procent), klok(Klok::beide),
                            sluit(code)})};
  };
  t["BBB"] = neerslag("BBB", "ABC");
  t["BBC"] = neerslag("BBC", "ABC");
  // Here "D" is a letter of its own. In BBB and BBC it would match neither the letter row nor the
  // comment group, leaving a quantity and clock without a characterisation.
  t["BBD"] = neerslag("BBD", "ABCD");
  t["BBE"] = {{},
              rijen({open("BBE"), regel("BBE_C1_1", veld(Veld::kar1), is_letter(Veld::kar1, "ABCDEFGH")),
                     commentaar("BBE_C1_2", vast("Z"), z1), hoeveelheid("BBE_Q1_1", "VALUE_PERCENTAGE", procent),
                     klok(Klok::beide), sluit("BBE")})};
  t["BBF"] = {{}, rijen({open("BBF"), regel("BBF_C1_1", veld(Veld::kar1)), klok(Klok::beide), sluit("BBF")})};
  t["BBG"] = {{}, rijen({open("BBG"), klok(Klok::beide), sluit("BBG")})};
  // Zero is replaced before rounding down, so a count left at 0 becomes 1, and 2.7 becomes 2.
  const Waarde telling = [](const Codewaarneming& c) { return getal_tekst(std::floor(c.q1 == 0 ? 1 : c.q1)); };
  t["BBH"] = {{},
              rijen({open("BBH"), regel("BBH_C1_1", veld(Veld::kar1), is_letter(Veld::kar1, "AB")),
                     commentaar("BBH_C1_2", vast("Z"), z1),
                     regel("BBH_C2_1", veld(Veld::kar2), is_letter(Veld::kar2, "ABC")),
                     commentaar("BBH_C2_2", vast("Z"), is(Veld::kar2, "Z")),
                     hoeveelheid("BBH_Q1_1", "VALUE_NUMBER", telling), sluit("BBH")})};

  // Inventory codes.
  const Waarde aansluiting_mm = [](const Codewaarneming& c) { return c.q1 == 0 ? std::string("1") : getal_tekst(c.q1); };
  // The letters and both diameters need rijdend(); otherwise only the clock rows and a non-empty
  // remark are left. A first diameter of 0 is written as "1", but a second one that is not
  // positive is left out altogether.
  t["BCA"] = {{},
              rijen({open("BCA"), regel("BCA_C1_1", veld(Veld::kar1), en(rijdend(), is_letter(Veld::kar1, "ABCDEFG"))),
                     commentaar("BCA_C1_2", veld(Veld::kar1), en(rijdend(), z1)),
                     regel("BCA_C2_1", veld(Veld::kar2), rijdend()),
                     hoeveelheid("BCA_Q1_1", "VALUE_MM", aansluiting_mm, rijdend()),
                     hoeveelheid("BCA_Q2_1", "VALUE_MM", getal(2), en(rijdend(), positief(2))),
                     klok(Klok::alleen_cl1),
                     regel("Remarks", opmerking(), [](const Codewaarneming& c) { return !c.opmerking.empty(); }),
                     sluit("BCA")})};
  t["BCB"] = {{},
              rijen({open("BCB"), regel("BCB_C1_1", veld(Veld::kar1), is_letter(Veld::kar1, "ABCDE")),
                     commentaar("BCB_C1_2", veld(Veld::kar1), z1), klok(Klok::beide), sluit("BCB")})};
  // Both letters must fit together before either is written. "A" with "C" meets bocht1 and "C"
  // with "B" meets bocht2; the two cannot hold at once, as they ask for different values of kar1.
  const Voorwaarde bocht1 = en(is_letter(Veld::kar1, "AB"), is_letter(Veld::kar2, "ABC"));
  const Voorwaarde bocht2 = en(c1, is_letter(Veld::kar2, "AB"));
  // "C" with "C" fits neither pair and is reported through bevinding instead of written. Other
  // pairs that do not fit, such as "A" with "D", leave out both letters without that report.
  t["BCC"] = {{},
              rijen({open("BCC"), regel("BCC_C1_1", veld(Veld::kar1), bocht1), regel("BCC_C2_1", veld(Veld::kar2), bocht1),
                     regel("BCC_C1_2", veld(Veld::kar1), bocht2), regel("BCC_C2_2", veld(Veld::kar2), bocht2),
                     bevinding("BCC C C kan niet", en(c1, is(Veld::kar2, "C"))),
                     hoeveelheid("BCC_Q1_1", "VALUE_DEGREES", getal(1), en(rijdend(), positief(1))), sluit("BCC")})};
  // The number selects which node of c.f supplies the reference and the fallback coordinates; it
  // has no influence on coordinates that stand in the line.
  t["BCD"] = knoop("BCD", 1);
  t["BCE"] = knoop("BCE", 2);

  // Other codes.
  t["BDA"] = {{},
              rijen({open("BDA"), klok(Klok::beide, rijdend()), tekst_erbij(vast("true\r\n"), stationair()),
                     sluit("BDA")})};
  t["BDB"] = {{}, regel("BDB", opmerking())};
  t["BDC"] = letter_of_commentaar("BDC");
  t["BDD"] = {{B::altijd, false},
              rijen({open("BDD"), regel("BDD_C1_1", veld_of(Veld::werk1, "B")),
                     hoeveelheid("BDD_Q1_1", "VALUE_PERCENTAGE", procent), sluit("BDD")})};
  // One condition on kar1 decides for both letters, so kar2 is written unchecked after "A" or "B"
  // and not at all after "YY", which has an element of its own.
  const Voorwaarde bde_ab = is_letter(Veld::kar1, "AB");
  t["BDE"] = {{},
              rijen({open("BDE"), regel("BDE_C1_1", veld(Veld::kar1), bde_ab), regel("BDE_C2_1", veld(Veld::kar2), bde_ab),
                     regel("BDE_C1_2", veld(Veld::kar1), is(Veld::kar1, "YY")),
                     hoeveelheid("BDE_Q1_1", "VALUE_PERCENTAGE", procent), klok(Klok::alleen_cl1), sluit("BDE")})};
  // The percentage goes before the ppm, so at most one of them is written: quantities 30 and 500
  // give only 30 percent, 0 and 500 give 500 ppm, and two zeros give neither.
  t["BDF"] = letter_of_commentaar(
      "BDF", rijen({hoeveelheid("BDF_Q1_1", "VALUE_PERCENTAGE", heel(1), positief(1)),
                    hoeveelheid("BDF_Q2_1", "VALUE_PPM", heel(2), en(niet(positief(1)), positief(2)))}));
  t["BDG"] = letter_of_commentaar("BDG");
  return t;
}

}  // namespace

// The table is built at the first call and kept until the program ends, so callers may hold on to
// the reference. Because the result is shared and built once, no row may depend on data of a
// single observation except through the Codewaarneming it is handed.
const std::map<std::string, frm_XML::Codeblok>& frm_XML::pijpcodes() {
  static const std::map<std::string, Codeblok> codes = als_codeblokken(pijptabellen());
  return codes;
}

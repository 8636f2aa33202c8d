// Checks of generated code-tree files: what the loader, the tree builder, the code walks, the
// classification and the readers of texts and fixed rows expect of them.
#include <fstream>
#include <set>
#include <sstream>

#include "codeboom.h"

namespace codeboom {

namespace {

// Takes an optional minus, digits and at most one point, with at least one digit: "-5", "2.5" and
// ".5" pass, while "", "-", "+3" and "1,5" do not.
bool is_getal(const std::string& s) {
  if (s.empty()) return false;
  size_t i = (s[0] == '-') ? 1 : 0;
  bool cijfer = false, punt = false;
  for (; i < s.size(); ++i) {
    if (s[i] >= '0' && s[i] <= '9') {
      cijfer = true;
    } else if (s[i] == '.' && !punt) {
      punt = true;
    } else {
      return false;
    }
  }
  return cijfer;
}

// A string shorter than the prefix compares unequal, so callers need not test the length first.
bool begint_met(const std::string& s, const std::string& p) { return s.compare(0, p.size(), p) == 0; }

// Collects faults without stopping, so one run reports them all. It refers to the caller's
// options, which must outlive it.
struct Controle {
  const Opties& o;
  std::vector<Fout> fouten;
  void fout(const std::string& regel, int rij, const std::string& uitleg) {
    fouten.push_back({regel, rij, uitleg});
  }
};

// Looks at the raw bytes, before they are split. `rij` counts line feeds, which equals the row
// index of bestand_splitsen as long as every line ends with CR LF.
void bytes_controleren(Controle& c, const std::string& b) {
  if (b.empty()) {
    c.fout("bytes", -1, "the file is empty");
    return;
  }
  if (begint_met(b, "\xEF\xBB\xBF")) c.fout("bytes", -1, "the file begins with a byte-order mark");
  int rij = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    unsigned char ch = static_cast<unsigned char>(b[i]);
    // LF looks back for its CR and CR looks ahead for its LF, so a proper pair passes both tests
    // and either one alone is reported.
    if (ch == '\n') {
      if (i == 0 || b[i - 1] != '\r') c.fout("bytes", rij, "line ended by LF without CR");
      ++rij;
    } else if (ch == '\r') {
      if (i + 1 >= b.size() || b[i + 1] != '\n') c.fout("bytes", rij, "CR without LF");
    } else if (ch < 0x20 || ch == 0x7F) {
      // The same five bytes for which utf8_naar_cp1252 has a 0 in its table.
      c.fout("bytes", rij, "control character " + std::to_string(ch));
    } else if (ch == 0x81 || ch == 0x8D || ch == 0x8F || ch == 0x90 || ch == 0x9D) {
      c.fout("bytes", rij, "byte without a Windows-1252 character");
    }
  }
  // bestand_splitsen would turn such an ending into an extra row with one field.
  if (b.size() >= 2 && b.compare(b.size() - 2, 2, "\r\n") == 0)
    c.fout("bytes", rij, "the file ends with a line end (an empty last row)");
}

}  // namespace

// Walks the rows once in file order, keeping the open parent at each level and the codes and keys
// seen so far, then checks the groups and the rows that must stand at a fixed distance from their
// main code. The walk relies on a parent standing before its children. Faults are collected, and
// the walk goes on after each.
std::vector<Fout> controleer(const std::string& bytes, const Opties& o) {
  Controle c{o, {}};
  bytes_controleren(c, bytes);
  auto rijen = bestand_splitsen(bytes);
  const bool nbn = o.norm == Norm::NBN;
  if (rijen.size() > 1201) c.fout("I9", -1, std::to_string(rijen.size()) + " rows, at most 1201");

  // For each level, the index of the row that is open there, or -1 for none. Levels run from 1 to
  // 6, so slot 0 is unused.
  int huidig[7] = {-1, -1, -1, -1, -1, -1, -1};
  // The letters of the group rows in the order met, compared as a whole after the loop.
  std::string groepen;
  // `afgesloten` holds the main codes whose rows have ended because another main code began;
  // meeting one again means its rows do not stand together.
  std::set<std::string> codes, sleutels, nbn_sleutels, afgesloten;
  std::string open_hoofdcode;
  std::map<std::string, std::set<std::string>> compleet_per_code;

  for (int i = 0; i < static_cast<int>(rijen.size()); ++i) {
    const Rij& r = rijen[i];
    // Such a row is passed over, since the checks below index fields up to 20. It does not become
    // a parent either.
    if (r.size() != 21) {
      c.fout("bytes", i, std::to_string(r.size()) + " fields, a row has 21");
      continue;
    }
    for (size_t k = 0; k < r.size(); ++k) {
      const auto& v = r[k];
      if (!v.empty() && (v.front() == ' ' || v.back() == ' '))
        c.fout("bytes", i, "column " + std::to_string(k) + " has a leading or trailing blank");
    }
    for (int k = 18; k <= 20; ++k)
      if (!r[k].empty()) c.fout("bytes", i, "column " + std::to_string(k) + " is not empty");

    int teksten = 0;
    for (int k = 1; k <= 6; ++k) teksten += r[k].empty() ? 0 : 1;
    if (teksten != 1) c.fout("I2", i, std::to_string(teksten) + " text columns, a row has one");
    const int nv = niveau_van(r);
    // Without a text column the row has no level, and the checks below all depend on one. A row
    // with several texts goes on with the first of them.
    if (nv == 0) continue;
    const std::string& stuk = r[0];
    const std::string& code = r[11];

    // Flags.
    if (r[12] != "0" && r[12] != "1" && r[12] != "2") c.fout("vlaggen", i, "column 12 is not 0, 1 or 2");
    for (int k : {13, 14, 15, 16, 17})
      if (r[k] != "0" && r[k] != "1") c.fout("vlaggen", i, "column " + std::to_string(k) + " is not 0 or 1");
    // bestand_schrijven fills both columns from the same master value.
    if (r[16] != r[13]) c.fout("vlaggen", i, "column 16 differs from column 13");
    if (nbn) {
      // "1" is required, "2" optional and "-1" none, as codelijst_schrijven prints them.
      for (int k : {9, 10})
        if (r[k] != "1" && r[k] != "2" && r[k] != "-1")
          c.fout("I12", i, "column " + std::to_string(k) + " is '" + r[k] + "', not 1, 2 or -1");
    } else {
      // Here the columns hold limits or other values, so empty is allowed.
      for (int k : {9, 10})
        if (!r[k].empty() && !is_getal(r[k]))
          c.fout("getal", i, "column " + std::to_string(k) + " is no number");
    }
    const bool compleet = r[13] == "1";
    // Rows of levels 1 and 2, and deeper rows not marked complete, may ask for no clock positions
    // and, under NBN, for no measured values.
    if (nv <= 2 || !compleet) {
      if (r[12] != "0") c.fout("I10", i, "a group or intermediate row asks for clocks");
      if (nv <= 2 && compleet) c.fout("I10", i, "a group row is marked complete");
      if (nbn && (r[9] != "-1" || r[10] != "-1"))
        c.fout("I10", i, "an intermediate row asks for measured values");
    }

    // Structure.
    if (stuk.size() != 1 || !((stuk[0] >= 'A' && stuk[0] <= 'Z') || (stuk[0] >= '0' && stuk[0] <= '9')))
      c.fout("I4", i, "column 0 is not one letter or digit");
    // A group row has no parent; its code is its own letter. The letters must rise, which also
    // reports a group given twice.
    if (nv == 1) {
      if (code != stuk || (code != "A" && code != "B" && code != "D"))
        c.fout("I3", i, "a group row's columns 0 and 11 must both be A, B or D");
      else if (!groepen.empty() && code[0] <= groepen.back())
        c.fout("I3", i, "groups out of the order A, B, D");
      // The question mark keeps an empty code visible in the string, so the comparison after the
      // loop fails.
      groepen += code.empty() ? '?' : code[0];
    } else {
      // The parent is the open row one level up. A jump from level 3 to level 5 finds -1 there and
      // is reported. Otherwise the code must be the parent's plus this row's letter: "BAB" and "B"
      // give "BABB".
      const int ouder = huidig[nv - 1];
      if (ouder < 0) {
        c.fout("I1", i, "level-" + std::to_string(nv) + " row without a parent row before it");
      } else if (code != rijen[ouder][11] + stuk) {
        c.fout("I4", i, "full code '" + code + "' is not the parent's '" + rijen[ouder][11] + "' + '" + stuk + "'");
      }
    }
    huidig[nv] = i;
    // Closes the deeper levels, so a later row cannot be hung under a parent from an earlier
    // branch.
    for (int k = nv + 1; k <= 6; ++k) huidig[k] = -1;

    if (!codes.insert(code).second) c.fout("I5", i, "full code '" + code + "' given twice");
    if (nv >= 3 && code.size() >= 3) {
      const std::string hoofd = code.substr(0, 3);
      if (nv == 3) {
        // Reported when the main code is still open or was closed before, so each has one level-3
        // row and that row comes first.
        if (afgesloten.count(hoofd) || hoofd == open_hoofdcode)
          c.fout("I7", i, "the level-3 row of " + hoofd + " is not its first row");
        // A new main code closes the previous one.
        if (!open_hoofdcode.empty()) afgesloten.insert(open_hoofdcode);
        open_hoofdcode = hoofd;
        if (code[0] == 'B' && i > 1000) c.fout("I3", i, "main code of group B beyond row 1000");
      } else if (hoofd != open_hoofdcode) {
        // Deeper rows must share the first three letters of the level-3 row last met.
        c.fout("I1", i, "row of " + hoofd + " outside its code's subtree");
      }
      if (nv >= 4) {
        const int k3 = huidig[3];
        const std::string k3code = k3 >= 0 ? rijen[k3][11] : std::string("?");
        // Built from the main code and the row's own letter, not from the path between them.
        // Letter "A" under BAB with empty characterisations, q1 "1" and q2 "-1" gives
        // "BABklsAkar1kar2kwan11kwan2-1", so rows in different branches can collide.
        const std::string kort = k3code + "kls" + stuk + "kar1" + r[7] + "kar2" + r[8];
        const std::string sleutel = kort + "kwan1" + r[9] + "kwan2" + r[10];
        if (!sleutels.insert(sleutel).second) c.fout("I5", i, "node key " + sleutel + " given twice");
        // Under NBN the part before kwan1 must be unique by itself, so two rows that differ only
        // in columns 9 and 10 are reported.
        if (nbn && !nbn_sleutels.insert(kort).second)
          c.fout("I5", i, "node key " + kort + " (cut before kwan1) given twice");
      }
      if (compleet) {
        // Exempt are single codes under NBN and whole branches under NEN, hence the equality in
        // one case and the prefix in the other.
        const bool vrijgesteld = nbn ? (code == "BAE1" || code == "DAE1")
                                     : (begint_met(code, "BAJA") || begint_met(code, "DAJA"));
        const std::string waarden = r[7] + "|" + r[8] + "|" + r[9] + "|" + r[10];
        // The set is kept per main code. An exempt row is not inserted, so it cannot make a later
        // row look like a repeat.
        if (!vrijgesteld && !compleet_per_code[hoofd].insert(waarden).second)
          c.fout("I11", i, "characterisations and values '" + waarden + "' fit an earlier row of " + hoofd);
      }
    }
    // Together with the stationary writer, which drops rows by this same flag, this ensures that
    // no row there loses its parent.
    if (r[14] == "1" && nv > 1 && huidig[nv - 1] >= 0 && rijen[huidig[nv - 1]][14] != "1")
      c.fout("I8", i, "offered for stationary inspections under a parent that is not");
    if (!code.empty() && code[0] == 'D' && r[14] != "0") c.fout("D-4", i, "a manhole row with column 14 = 1");
    if (o.soort == Soort::Stationair) {
      if (r[14] != "1") c.fout("stationair", i, "a row not offered for stationary inspections");
      if (r[15] != "0") c.fout("stationair", i, "a continuous-defect flag in the stationary file");
    }

    // Texts.
    const std::string& tekst = r[nv];
    // The shortest text allowed is the letter, "=" and one more character; a class row, whose own
    // character is a digit from level 4 on, needs at least two after the "=".
    if (nv >= 3) {
      if (!begint_met(tekst, stuk + "=") || tekst.size() <= 2)
        c.fout("tekst", i, "text '" + tekst + "' does not begin with '" + stuk + "=' and a text");
      if (nv >= 4 && stuk[0] >= '0' && stuk[0] <= '9' && tekst.size() <= 3)
        c.fout("tekst", i, "a class text must be longer than three characters");
    }
    // Looks in rows of BA to BD for a B, then A to D, then any capital. In "A=ABDIJ" it finds
    // "BDI", inside a word as well. Only the first hit of a row is reported.
    if (code.size() >= 2 && code[0] == 'B' && code[1] >= 'A' && code[1] <= 'D') {
      for (size_t p = 0; p + 2 < tekst.size(); ++p) {
        if (tekst[p] == 'B' && tekst[p + 1] >= 'A' && tekst[p + 1] <= 'D' && tekst[p + 2] >= 'A' &&
            tekst[p + 2] <= 'Z') {
          c.fout("tekst", i, "text holds a code-like '" + tekst.substr(p, 3) + "'");
          break;
        }
      }
    }
    // Five characters means BAJA plus one more, which leaves out deeper codes.
    if (!nbn && o.nederlands && nv == 5 && begint_met(code, "BAJA") && code.size() == 5 &&
        tekst.find("bijlage B") == std::string::npos)
      c.fout("tekst", i, "a Dutch BAJA class text without 'bijlage B'");
  }

  // A stationary file has no group D, since manhole rows may not carry the stationary flag (rule
  // D-4).
  if (groepen != "ABD" && o.soort == Soort::Rijdend) c.fout("I3", -1, "groups are '" + groepen + "', not A, B, D");
  if (o.soort == Soort::Stationair && groepen != "AB") c.fout("I3", -1, "stationary groups are '" + groepen + "', not A, B");
  if (nbn) {
    // Checked only when the main code is present; a file without it passes.
    for (const char* hoofd : {"BAE", "DAE"})
      if (codes.count(hoofd) && !codes.count(std::string(hoofd) + "1"))
        c.fout("I6", -1, std::string("classification returns ") + hoofd + "1, which is no node");
  }

  // Fixed rows after a main code (node-kind list, search window, lifetime panel).
  std::map<std::string, int> hoofdrij;
  // The row index of each main code, from which the fixed distances below are counted.
  for (int i = 0; i < static_cast<int>(rijen.size()); ++i)
    if (rijen[i].size() == 21 && niveau_van(rijen[i]) == 3) hoofdrij[rijen[i][11]] = i;
  // Gives an empty code for an index outside the file or a malformed row, so the callers report a
  // mismatch and do not read past the end.
  auto code_op = [&](int i) -> std::string {
    return (i >= 0 && i < static_cast<int>(rijen.size()) && rijen[i].size() == 21) ? rijen[i][11] : std::string();
  };
  // With BDE at row 200, verwacht("BDE", 5, "BDEB") wants BDEB at row 205. A main code that is
  // absent is passed over without a fault.
  auto verwacht = [&](const std::string& hoofd, int plus, const std::string& code) {
    auto h = hoofdrij.find(hoofd);
    if (h == hoofdrij.end()) return;
    if (code_op(h->second + plus) != code)
      c.fout("vast", h->second + plus, hoofd + " +" + std::to_string(plus) + " must be " + code + ", is '" +
                                           code_op(h->second + plus) + "'");
  };
  // The first letter belongs at +1, so "ABCZ" after BDC wants BDCA at +1 to BDCZ at +4. That
  // leaves no room for deeper rows in between.
  auto letters = [&](const std::string& hoofd, const std::string& reeks) {
    for (size_t k = 0; k < reeks.size(); ++k) verwacht(hoofd, static_cast<int>(k) + 1, hoofd + reeks[k]);
  };
  for (const char* hoofd : {"BCD", "BCE"}) {
    auto h = hoofdrij.find(hoofd);
    if (h == hoofdrij.end()) continue;
    letters(hoofd, "ABCDEFZ");
    // Runs to the end of the subtree, beyond the listed letters, and reports every row that is not
    // level 4.
    for (int i = h->second + 1; i < static_cast<int>(rijen.size()) && begint_met(code_op(i), hoofd); ++i)
      if (niveau_van(rijen[i]) != 4)
        c.fout("vast", i, std::string("the node kinds of ") + hoofd + " have no deeper rows");
  }
  letters("BCB", "ABCDEZ");
  for (const char* hoofd : {"BDC", "BDF", "BDG"}) letters(hoofd, "ABCZ");
  // BDEA has three children, which stand at +2 to +4, so BDEB comes at +5.
  verwacht("BDE", 1, "BDEA");
  verwacht("BDE", 2, "BDEAA");
  verwacht("BDE", 3, "BDEAB");
  verwacht("BDE", 4, "BDEAC");
  verwacht("BDE", 5, "BDEB");
  if (!nbn) {
    // Tests level and text instead of code, for rows that must be found by how their text begins.
    // The distances are positive, so only the upper bound needs a test.
    auto tekst_op = [&](const std::string& hoofd, int plus, int kolom, const std::string& begin) {
      auto h = hoofdrij.find(hoofd);
      if (h == hoofdrij.end()) return;
      const int i = h->second + plus;
      if (i >= static_cast<int>(rijen.size()) || rijen[i].size() != 21 || niveau_van(rijen[i]) != kolom ||
          !begint_met(rijen[i][kolom], begin))
        c.fout("vast", i, hoofd + " +" + std::to_string(plus) + " must be a level-" + std::to_string(kolom) +
                              " row whose text begins '" + begin + "'");
    };
    tekst_op("BAB", 4, 5, "B=");
    tekst_op("BAF", 3, 5, "A=");
    // The distance of six leaves room for BAIA's five class rows at +2 to +6; BAJA and BAJB below
    // are spaced in the same way.
    verwacht("BAI", 1, "BAIA");
    verwacht("BAI", 7, "BAIZ");
    verwacht("BAJ", 1, "BAJA");
    verwacht("BAJ", 7, "BAJB");
    verwacht("BAJ", 13, "BAJC");
    // The number is the distance of the parent row: BAJB stands at +7, so its class rows are
    // expected at +8 to +12.
    for (const auto& [van, tot] : {std::pair{"BAIA", 1}, std::pair{"BAJA", 1}, std::pair{"BAJB", 7}}) {
      const std::string hoofd = std::string(van).substr(0, 3);
      auto h = hoofdrij.find(hoofd);
      if (h == hoofdrij.end()) continue;
      for (int k = 1; k <= 5; ++k) {
        const std::string cd = code_op(h->second + tot + k);
        // Each must be a direct child, its parent's four letters plus one character. That there is
        // no sixth follows from the row verwacht demands right after them.
        if (!begint_met(cd, van) || cd.size() != 5)
          c.fout("vast", h->second + tot + k, std::string(van) + " must be followed by exactly 5 class rows");
      }
    }
    verwacht("BCC", 1, "BCCH");
    verwacht("BCC", 4, "BCCV");
    // BCCH at +1 has its children at +2 and +3, BCCV at +4 has them at +5 and +6.
    for (int plus : {2, 3, 5, 6}) {
      auto h = hoofdrij.find("BCC");
      if (h != hoofdrij.end() && !begint_met(code_op(h->second + plus), plus < 4 ? "BCCH" : "BCCV"))
        c.fout("vast", h->second + plus, "BCC +" + std::to_string(plus) + " must be a child of " +
                                             (plus < 4 ? "BCCH" : "BCCV"));
    }
  }
  return c.fouten;
}

// Not symmetrical: both files must fill the same columns, but only the texts of `b` are tested for
// having content.
std::vector<Fout> controleer_uitlijning(const std::string& a, const std::string& b) {
  std::vector<Fout> fouten;
  auto ra = bestand_splitsen(a), rb = bestand_splitsen(b);
  if (ra.size() != rb.size()) {
    fouten.push_back({"uitlijning", -1, std::to_string(ra.size()) + " rows against " + std::to_string(rb.size())});
    // With unequal counts rows cannot be paired by index, and each later row would give a fault of
    // its own.
    return fouten;
  }
  for (size_t i = 0; i < ra.size(); ++i) {
    const Rij& x = ra[i];
    const Rij& y = rb[i];
    if (x.size() != 21 || y.size() != 21) continue;
    for (int k = 0; k <= 20; ++k) {
      if (k >= 1 && k <= 6) {
        if (x[k].empty() != y[k].empty()) {
          fouten.push_back({"uitlijning", static_cast<int>(i), "text column " + std::to_string(k) + " filled in one file only"});
        } else if (!x[k].empty()) {
          // Drops the "X=" from level 3 on, so "A=" leaves nothing and is reported. The minimum
          // keeps substr within a text shorter than two characters.
          const std::string rest = k >= 3 ? y[k].substr(std::min<size_t>(2, y[k].size())) : y[k];
          if (rest.size() < 2 || rest == x[0])
            fouten.push_back({"uitlijning", static_cast<int>(i), "text '" + y[k] + "' is no more than its code letter"});
        }
      } else if (x[k] != y[k]) {
        fouten.push_back({"uitlijning", static_cast<int>(i), "column " + std::to_string(k) + " differs"});
      }
    }
  }
  return fouten;
}

// Pairs the flagged crawler rows with the stationary rows by position, so a row out of order shows
// as differing columns.
std::vector<Fout> controleer_stationair(const std::string& rijdend, const std::string& stationair) {
  std::vector<Fout> fouten;
  auto rr = bestand_splitsen(rijdend), rs = bestand_splitsen(stationair);
  // Points into `rr`, which must stay unchanged while these are in use.
  std::vector<const Rij*> gekozen;
  // Ancestors are not added here: they are among the chosen rows because rule I8 wants them
  // flagged as well.
  for (const auto& r : rr)
    if (r.size() == 21 && r[14] == "1") gekozen.push_back(&r);
  if (gekozen.size() != rs.size()) {
    fouten.push_back({"stationair", -1, std::to_string(rs.size()) + " rows, the crawler file flags " +
                                            std::to_string(gekozen.size())});
    return fouten;
  }
  for (size_t i = 0; i < rs.size(); ++i) {
    const Rij& x = *gekozen[i];
    const Rij& y = rs[i];
    if (y.size() != 21) continue;
    for (int k : {0, 1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 13, 14, 17})
      if (x[k] != y[k])
        fouten.push_back({"stationair", static_cast<int>(i), "column " + std::to_string(k) + " differs from the crawler row"});
    // A stationary row may drop a measured value by setting -1, but may not bring in another one.
    for (int k : {9, 10})
      if (x[k] != y[k] && y[k] != "-1")
        fouten.push_back({"stationair", static_cast<int>(i), "column " + std::to_string(k) + " neither the crawler's nor -1"});
    // Columns 15 and 16 are left out of the comparison above: 15 is 0 here whatever the crawler
    // row says, and 16 follows 13 of its own row.
    if (y[15] != "0" || y[16] != y[13])
      fouten.push_back({"stationair", static_cast<int>(i), "columns 15/16 not as a stationary row"});
  }
  return fouten;
}

// The names must match the keys genereer returns, including upper and lower case. The list is
// built on the first call and the reference stays valid afterwards.
const std::vector<Bestandssoort>& bestanden() {
  static const std::vector<Bestandssoort> lijst = {
      {"Code_NBN_EN_tree_nw_2.csv", {Norm::NBN, Soort::Rijdend, false}},
      {"Code_NBN_EN_tree_nw_2_stationair.csv", {Norm::NBN, Soort::Stationair, false}},
      {"Code_NBN_EN_tree_nw_2_fr.csv", {Norm::NBN, Soort::Rijdend, false}},
      {"code_EN_tree_NW_2.csv", {Norm::NEN, Soort::Rijdend, true}},
      {"Code_EN_tree_nw_2_wal.csv", {Norm::NEN, Soort::Rijdend, false}},
      {"Code_EN_tree_nw_2.csv", {Norm::NEN, Soort::Rijdend, true}},
  };
  return lijst;
}

std::vector<Fout> controleer_map(const std::string& map) {
  std::vector<Fout> fouten;
  std::map<std::string, std::string> inhoud;
  for (const auto& b : bestanden()) {
    std::ifstream in(map + "/" + b.naam, std::ios::binary);
    // A file that cannot be opened is passed over without a fault, and so are the comparisons that
    // need it.
    if (!in) continue;
    std::ostringstream ss;
    ss << in.rdbuf();
    inhoud[b.naam] = ss.str();
    // Each fault is copied, so the file name can be put before its text.
    for (auto f : controleer(inhoud[b.naam], b.opties)) {
      f.uitleg = b.naam + ": " + f.uitleg;
      fouten.push_back(f);
    }
  }
  // The order of the names matters: the first file is the reference, the second the one measured
  // against it.
  auto paar = [&](const std::string& a, const std::string& b, auto functie) {
    if (!inhoud.count(a) || !inhoud.count(b)) return;
    for (auto f : functie(inhoud[a], inhoud[b])) {
      f.uitleg = a + " / " + b + ": " + f.uitleg;
      fouten.push_back(f);
    }
  };
  paar("Code_NBN_EN_tree_nw_2.csv", "Code_NBN_EN_tree_nw_2_fr.csv", controleer_uitlijning);
  paar("Code_NBN_EN_tree_nw_2.csv", "Code_NBN_EN_tree_nw_2_stationair.csv", controleer_stationair);
  paar("code_EN_tree_NW_2.csv", "Code_EN_tree_nw_2_wal.csv", controleer_uitlijning);
  // Compares the bytes directly, so any difference gives one fault without a row.
  if (inhoud.count("code_EN_tree_NW_2.csv") && inhoud.count("Code_EN_tree_nw_2.csv") &&
      inhoud["code_EN_tree_NW_2.csv"] != inhoud["Code_EN_tree_nw_2.csv"])
    fouten.push_back({"D-1", -1, "Code_EN_tree_nw_2.csv is not a byte copy of code_EN_tree_NW_2.csv"});
  return fouten;
}

}  // namespace codeboom

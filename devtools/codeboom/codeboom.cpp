/*
 * Builds the code-tree files and printed code lists in memory from the tab-separated tables of a
 * master folder. genereer drives the work: master_lezen and grenzen_lezen take their rows from
 * tabelregels, then bestand_schrijven and codelijst_schrijven walk the same rows once for each
 * output. Texts stay UTF-8 until a writer passes them through utf8_naar_cp1252. A malformed table
 * row ends the run with an exception, so the caller gets no half-filled map. bestand_splitsen and
 * niveau_van work the other way and take finished bytes apart for the checks.
 */
#include "codeboom.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace codeboom {

namespace {

// Empty fields are kept, also at the end: "a||b|" gives "a", "", "b", "". An empty string gives
// one empty field, so the result is never empty and its size can be compared with a column count.
std::vector<std::string> splits(const std::string& s, char teken) {
  std::vector<std::string> delen;
  std::string::size_type begin = 0;
  while (true) {
    auto pos = s.find(teken, begin);
    if (pos == std::string::npos) {
      delen.push_back(s.substr(begin));
      return delen;
    }
    delen.push_back(s.substr(begin, pos - begin));
    begin = pos + 1;
  }
}

// Binary mode leaves CR LF as it stands; tabelregels takes the CR off.
std::string lees_alles(const std::string& pad) {
  std::ifstream in(pad, std::ios::binary);
  if (!in) throw std::runtime_error(pad + ": cannot be read");
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Lines of a UTF-8 text file; "#" lines and empty lines are left out, with their numbers kept.
std::vector<std::pair<int, std::string>> tabelregels(const std::string& pad) {
  std::istringstream in(lees_alles(pad));
  std::vector<std::pair<int, std::string>> regels;
  std::string regel;
  int nr = 0;
  while (std::getline(in, regel)) {
    // Counted before any line is skipped, so messages name the line as an editor shows it.
    ++nr;
    // getline stops at LF only; a CR left here would become part of the last cell, and of the last
    // column name in the header.
    if (!regel.empty() && regel.back() == '\r') regel.pop_back();
    if (regel.empty() || regel[0] == '#') continue;
    regels.emplace_back(nr, regel);
  }
  return regels;
}

// The columns a master header must have, in any order. Every other column name counts as a
// language.
const char* const kVasteKolommen[] = {"niveau", "stuk", "code", "kar1", "kar2", "q1", "q2",
                                      "klok", "compleet", "stat", "lijn", "voeg", "sq1", "sq2"};

}  // namespace

// The first line that is neither empty nor a comment is the header. Cells are found by column name
// through `kolom`, so columns may be moved freely.
Master master_lezen(const std::string& pad) {
  auto regels = tabelregels(pad);
  if (regels.empty()) throw std::runtime_error(pad + ": no header");
  auto kop = splits(regels[0].second, '\t');
  std::map<std::string, size_t> kolom;
  for (size_t i = 0; i < kop.size(); ++i) kolom[kop[i]] = i;
  for (const char* naam : kVasteKolommen)
    if (!kolom.count(naam)) throw std::runtime_error(pad + ": header lacks column " + naam);
  std::vector<std::string> talen;
  for (const auto& k : kop) {
    bool vast = false;
    for (const char* naam : kVasteKolommen) vast = vast || k == naam;
    if (!vast) talen.push_back(k);
  }
  Master m;
  for (size_t i = 1; i < regels.size(); ++i) {
    auto cellen = splits(regels[i].second, '\t');
    // Must come before `cel` is used, which indexes the row with positions taken from the header.
    if (cellen.size() != kop.size())
      throw std::runtime_error(pad + ":" + std::to_string(regels[i].first) + ": " +
                               std::to_string(cellen.size()) + " cells, header has " +
                               std::to_string(kop.size()));
    // operator[] would quietly add an unknown name with position 0; the header check above ensures
    // that each name asked here exists.
    auto cel = [&](const char* naam) { return cellen[kolom[naam]]; };
    MasterRij r;
    r.regelnr = regels[i].first;
    try {
      // The range 1 to 6 is not tested here but in bestand_schrijven, before the level serves as a
      // field index.
      r.niveau = std::stoi(cel("niveau"));
    } catch (const std::exception&) {
      throw std::runtime_error(pad + ":" + std::to_string(r.regelnr) + ": level is no number");
    }
    r.stuk = cel("stuk");
    r.code = cel("code");
    r.kar1 = cel("kar1");
    r.kar2 = cel("kar2");
    r.q1 = cel("q1");
    r.q2 = cel("q2");
    r.klok = cel("klok");
    r.compleet = cel("compleet");
    r.stat = cel("stat");
    r.lijn = cel("lijn");
    r.voeg = cel("voeg");
    r.sq1 = cel("sq1");
    r.sq2 = cel("sq2");
    // An empty cell is stored as an empty text: bestand_schrijven refuses it, codelijst_schrijven
    // prints it empty.
    for (const auto& t : talen) r.tekst[t] = cellen[kolom[t]];
    m.rijen.push_back(std::move(r));
  }
  return m;
}

// The limits stay text, just as they are copied into the output fields. A table with no rows below
// its header gives an empty map.
std::map<std::string, std::pair<std::string, std::string>> grenzen_lezen(const std::string& pad) {
  std::map<std::string, std::pair<std::string, std::string>> grenzen;
  auto regels = tabelregels(pad);
  for (size_t i = 1; i < regels.size(); ++i) {  // line 0 is the header
    auto cellen = splits(regels[i].second, '\t');
    if (cellen.size() != 3)
      throw std::runtime_error(pad + ":" + std::to_string(regels[i].first) + ": expects 3 cells");
    // emplace leaves the first entry in place and reports false for a key already there.
    if (!grenzen.emplace(cellen[0], std::make_pair(cellen[1], cellen[2])).second)
      throw std::runtime_error(pad + ":" + std::to_string(regels[i].first) + ": " + cellen[0] +
                               " given twice");
  }
  return grenzen;
}

// Decodes one code point at a time and then looks for its single byte. The euro sign E2 82 AC
// gives 0x20AC, found at index 0 of kBoven and so written as 0x80; C3 A9 gives 0xE9, which is its
// own byte.
std::string utf8_naar_cp1252(std::string_view s) {
  // Code points of the bytes 0x80-0x9F; 0 where Windows-1252 has no character.
  static const unsigned kBoven[32] = {
      0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
  std::string uit;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    unsigned cp = 0;
    int extra = 0;
    if (c < 0x80) {
      cp = c;
    } else if ((c & 0xE0) == 0xC0) {
      cp = c & 0x1F;
      extra = 1;
    } else if ((c & 0xF0) == 0xE0) {
      cp = c & 0x0F;
      extra = 2;
    } else {
      // Reached by four-byte sequences, whose characters Windows-1252 does not have, and by a
      // continuation byte without a lead byte.
      throw std::runtime_error("text holds a character outside Windows-1252: " + std::string(s));
    }
    // The last byte of the sequence is at i + extra, so this test keeps the loop below inside the
    // string.
    if (extra > 0 && i + extra >= s.size())
      throw std::runtime_error("broken UTF-8 in: " + std::string(s));
    for (int k = 1; k <= extra; ++k) {
      unsigned char v = static_cast<unsigned char>(s[i + k]);
      if ((v & 0xC0) != 0x80) throw std::runtime_error("broken UTF-8 in: " + std::string(s));
      cp = (cp << 6) | (v & 0x3F);
    }
    i += 1 + extra;
    // These code points equal their Windows-1252 byte. U+0080 to U+009F do not, and go through the
    // table, where they find no match.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
      uit += static_cast<char>(cp);
      continue;
    }
    bool gevonden = false;
    for (unsigned b = 0; b < 32; ++b) {
      if (kBoven[b] != 0 && kBoven[b] == cp) {
        uit += static_cast<char>(0x80 + b);
        gevonden = true;
        break;
      }
    }
    if (!gevonden)
      throw std::runtime_error("text holds a character outside Windows-1252: " + std::string(s));
  }
  return uit;
}

namespace {

// Cuts the code after its first digit, looking from the fourth character on: "BAJB3A" gives
// "BAJB3". A code without such a digit is its own key.
std::string klassesleutel(const std::string& code) {
  for (size_t i = 3; i < code.size(); ++i)
    if (code[i] >= '0' && code[i] <= '9') return code.substr(0, i + 1);
  return code;
}

// One variant of a tree file: `taal` is the key into MasterRij::tekst, `stationair` limits the
// rows and applies their stationary values.
struct Uitvoer {
  std::string taal;
  bool stationair = false;
};

// Fills 21 fields for each row; 18 to 20 stay empty. CR LF stands between rows and not after the
// last, because bytes_controleren reports a file that ends with a line end.
std::string bestand_schrijven(const Master& m, const Uitvoer& u,
                              const std::map<std::string, std::pair<std::string, std::string>>& grenzen) {
  std::string uit;
  bool eerste = true;
  for (const auto& r : m.rijen) {
    // Skipped before the checks below, so a fault in such a row shows only when a non-stationary
    // file is written.
    if (u.stationair && r.stat != "1") continue;
    auto waar = [&](const std::string& wat) {
      return "master line " + std::to_string(r.regelnr) + " (" + r.code + "): " + wat;
    };
    // Has to precede the use of the level as an index into `rij`, where another value would hit a
    // field that is no text column.
    if (r.niveau < 1 || r.niveau > 6) throw std::runtime_error(waar("level outside 1-6"));
    auto t = r.tekst.find(u.taal);
    if (t == r.tekst.end() || t->second.empty()) throw std::runtime_error(waar("no " + u.taal + " text"));
    Rij rij(21);
    rij[0] = r.stuk;
    // From level 3 on the text carries its letter, so "A" with "Scheur" becomes "A=Scheur"; levels
    // 1 and 2 hold the bare text.
    rij[r.niveau] = utf8_naar_cp1252(r.niveau >= 3 ? r.stuk + "=" + t->second : t->second);
    rij[7] = r.kar1;
    rij[8] = r.kar2;
    rij[9] = r.q1;
    rij[10] = r.q2;
    // Each "L" is replaced on its own, so a row may take one limit from the table and keep a fixed
    // value for the other.
    if (r.q1 == "L" || r.q2 == "L") {
      auto g = grenzen.find(klassesleutel(r.code));
      if (g == grenzen.end()) throw std::runtime_error(waar("no class limits for " + klassesleutel(r.code)));
      if (r.q1 == "L") rij[9] = g->second.first;
      if (r.q2 == "L") rij[10] = g->second.second;
    }
    // Class texts may name their limits, so a corrected limit needs one edit only.
    for (const auto& [naam, waarde] : {std::pair{std::string("{onder}"), rij[9]}, std::pair{std::string("{boven}"), rij[10]}}) {
      // Needs the limits already filled in: with 5 and 15 in fields 9 and 10, "{onder} - {boven}
      // %" becomes "5 - 15 %".
      for (auto pos = rij[r.niveau].find(naam); pos != std::string::npos; pos = rij[r.niveau].find(naam))
        rij[r.niveau].replace(pos, naam.size(), waarde);
    }
    rij[11] = r.code;
    rij[12] = r.klok;
    rij[13] = r.compleet;
    rij[14] = r.stat;
    rij[15] = r.lijn;
    rij[16] = r.compleet;
    rij[17] = r.voeg;
    // Comes after the placeholders are replaced, so a text keeps the ordinary values even where
    // sq1 or sq2 changes the field.
    if (u.stationair) {
      if (!r.sq1.empty()) rij[9] = r.sq1;
      if (!r.sq2.empty()) rij[10] = r.sq2;
      rij[15] = "0";
    }
    if (!eerste) uit += "\r\n";
    eerste = false;
    for (size_t k = 0; k < rij.size(); ++k) {
      if (k) uit += '|';
      uit += rij[k];
    }
  }
  return uit;
}

// The printed code list: one row per code of the tree (code, text, characterisations,
// quantification), cells joined by "," with every "," of a text made a blank.
std::string codelijst_schrijven(const Master& m, const std::string& taal, bool nbn,
                                const std::map<std::string, std::pair<std::string, std::string>>& grenzen) {
  auto cel = [](std::string t) {
    for (char& c : t)
      if (c == ',') c = ' ';
    return t;
  };
  std::string uit;
  for (const auto& r : m.rijen) {
    const auto t = r.tekst.find(taal);
    // A missing language gives an empty text here, where bestand_schrijven throws.
    std::string tekst = t == r.tekst.end() ? std::string() : utf8_naar_cp1252(t->second);
    std::string q1 = r.q1, q2 = r.q2;
    // q1 alone decides: when it is "L", both values come from the table. A key without limits
    // leaves them as they are.
    if (!nbn && r.q1 == "L") {
      const auto g = grenzen.find(klassesleutel(r.code));
      if (g != grenzen.end()) q1 = g->second.first, q2 = g->second.second;
    }
    for (const auto& [naam, waarde] : {std::pair{std::string("{onder}"), q1}, std::pair{std::string("{boven}"), q2}})
      for (auto pos = tekst.find(naam); pos != std::string::npos; pos = tekst.find(naam)) tekst.replace(pos, naam.size(), waarde);
    std::string kwantificering;
    if (nbn) {
      // 1: required, 2: optional, -1: none.
      for (const auto& [q, naam] : {std::pair{r.q1, std::string("Q1")}, std::pair{r.q2, std::string("Q2")}}) {
        // Other values add nothing. q1 "1" with q2 "2" gives "Q1 (Q2)".
        if (q != "1" && q != "2") continue;
        if (!kwantificering.empty()) kwantificering += ' ';
        kwantificering += q == "1" ? naam : "(" + naam + ")";
      }
    } else if (r.q1 == "L") {
      kwantificering = q1 + " - " + q2;
    }
    // `cel` cleans each cell before joining, so the only commas left are the four separators.
    uit += cel(r.code) + "," + cel(tekst) + "," + cel(r.kar1) + "," + cel(r.kar2) + "," + cel(kwantificering) + "\r\n";
  }
  return uit;
}

bool bestaat(const std::string& pad) { return std::ifstream(pad).good(); }

}  // namespace

// Each standard is written only when its table exists; with neither table the map is empty. Once
// nen.tsv is there, the limits table is required too, as reading it throws when it cannot be
// opened.
std::map<std::string, std::string> genereer(const std::string& mastermap) {
  std::map<std::string, std::string> uit;
  const std::string nbn = mastermap + "/nbn.tsv";
  if (bestaat(nbn)) {
    Master m = master_lezen(nbn);
    // No limits are passed for this standard, so an "L" in its table makes bestand_schrijven
    // throw.
    std::map<std::string, std::pair<std::string, std::string>> geen;
    uit["Code_NBN_EN_tree_nw_2.csv"] = bestand_schrijven(m, {"vl", false}, geen);
    uit["Code_NBN_EN_tree_nw_2_stationair.csv"] = bestand_schrijven(m, {"vl", true}, geen);
    uit["Code_NBN_EN_tree_nw_2_fr.csv"] = bestand_schrijven(m, {"fr", false}, geen);
    uit["coderingslijst_NBN.txt"] = codelijst_schrijven(m, "vl", true, geen);
  }
  const std::string nen = mastermap + "/nen.tsv";
  if (bestaat(nen)) {
    Master m = master_lezen(nen);
    auto grenzen = grenzen_lezen(mastermap + "/nen_klassegrenzen.tsv");
    uit["code_EN_tree_NW_2.csv"] = bestand_schrijven(m, {"nl", false}, grenzen);
    uit["Code_EN_tree_nw_2_wal.csv"] = bestand_schrijven(m, {"fr", false}, grenzen);
    // German, English and other languages read the Dutch texts.
    uit["Code_EN_tree_nw_2.csv"] = uit["code_EN_tree_NW_2.csv"];
    uit["coderingslijst.txt"] = codelijst_schrijven(m, "nl", false, grenzen);
    uit["coderingslijst_waals.txt"] = codelijst_schrijven(m, "fr", false, grenzen);
  }
  return uit;
}

std::vector<Rij> bestand_splitsen(const std::string& bytes) {
  std::vector<Rij> rijen;
  if (bytes.empty()) return rijen;
  std::string::size_type begin = 0;
  // The equals sign matters: after a final CR LF `begin` equals the size, and one more row with a
  // single empty field is added.
  while (begin <= bytes.size()) {
    auto pos = bytes.find("\r\n", begin);
    std::string regel = bytes.substr(begin, pos == std::string::npos ? std::string::npos : pos - begin);
    rijen.push_back(splits(regel, '|'));
    if (pos == std::string::npos) break;
    begin = pos + 2;
  }
  return rijen;
}

// The size is tested before each field, so rows with too few fields can be passed.
int niveau_van(const Rij& r) {
  for (int k = 1; k <= 6; ++k)
    if (static_cast<int>(r.size()) > k && !r[k].empty()) return k;
  return 0;
}

std::string beschrijf(const Fout& f) {
  std::string s = f.regel;
  // Row 12 of rule I4 reads "I4 row 12: ..."; a fault of the whole file leaves the row out.
  if (f.rij >= 0) s += " row " + std::to_string(f.rij);
  return s + ": " + f.uitleg;
}

}  // namespace codeboom

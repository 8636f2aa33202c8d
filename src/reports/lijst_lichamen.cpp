// The list bodies of the location and construction lists: their column lines, the walk over
// the tree's pipe and manhole rows and the rows they put into the store.
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/tabellen.h"
#include "core/tekst.h"
#include "platform/boom.h"
#include "reports/lijst.h"

namespace Rapport {

namespace {

const char* const kWaarnemingenInlezen = "Waarnemingen moeten nog ingelezen worden. Duurt even";

// The record of a row: element k is field k - 1 (element 0 the key with the record tag).
class Record {
 public:
  explicit Record(const std::string& cel1000) {
    std::size_t begin = 0;
    for (;;) {
      const std::size_t streep = cel1000.find('|', begin);
      delen_.push_back(cel1000.substr(begin, streep == std::string::npos ? std::string::npos : streep - begin));
      if (streep == std::string::npos) break;
      begin = streep + 1;
    }
  }
  // Field k as stored.
  std::string veld(std::size_t k) const { return k + 1 < delen_.size() ? delen_[k + 1] : std::string(); }
  std::string getrimd(std::size_t k) const { return Module1::bijsnijden(veld(k)); }

 private:
  std::vector<std::string> delen_;
};

std::string rioolcode(int veld, const Record& r) {
  std::string code = r.veld(static_cast<std::size_t>(veld));
  std::string tekst;
  Module1::rioolcode_vertalen(veld, code, tekst);
  return tekst;
}

std::string putcode(int veld, const Record& r) {
  std::string code = r.veld(static_cast<std::size_t>(veld));
  std::string tekst;
  Module1::putcode_vertalen(veld, code, tekst);
  return tekst;
}

// A street cut to `hoogstens` characters: longer ones keep `hoogstens` - 2 and "..".
std::string straat_kort(const std::string& straat, std::size_t hoogstens) {
  const std::string s = cel(straat);
  return s.size() > hoogstens ? s.substr(0, hoogstens - 2) + ".." : s;
}

// A code text longer than 22 characters: its first 10, "..." and its last `achter`.
std::string tekst_kort(const std::string& t, std::size_t achter) {
  return t.size() > 22 ? t.substr(0, 10) + "..." + t.substr(t.size() - achter) : t;
}

// Cells joined, each followed by "," unless `laatste_zonder`.
std::string rij_van(const std::vector<std::string>& cellen, bool laatste_zonder = false) {
  std::string r;
  for (std::size_t i = 0; i < cellen.size(); ++i) {
    r += cel(cellen[i]);
    if (!(laatste_zonder && i + 1 == cellen.size())) r += ',';
  }
  return dataregel(r);
}

std::string kopregel(const Rapportkoppen& k, int lijst, int rij, int van, int tot) {
  std::string s;
  for (int c = van; c <= tot; ++c) {
    if (c > van) s += ',';
    s += k.kolommen[static_cast<std::size_t>(lijst)][static_cast<std::size_t>(rij)][static_cast<std::size_t>(c)];
  }
  return s;
}

// The row's observations when they are not in the tree yet; false when they could not be read.
bool waarnemingen_zeker(platform::Knoop* k, Lijstbron& bron, bool boom_tonen) {
  if (k->Count() > 0) return true;
  if (bron.voortgang) bron.voortgang(std::string(kWaarnemingenInlezen) + k->Text);
  if (boom_tonen && bron.boom_tonen) bron.boom_tonen(true);
  return !bron.lees_waarnemingen_in || bron.lees_waarnemingen_in(k);
}

}  // namespace

bool Lijstbouwer::locatielijst(int lijst, Lijstbron& bron) {
  const bool putten = lijst == 12;
  const bool nbn = Module1::state().inspectiesysteem == 1;
  regel("kolommen");
  regel(putten ? "32,32,25,15,12,12" : nbn ? "32,32,25,15,26,12,12,14,12" : "32,32,25,15,26,12,12,12");
  regel("kolomtekst2");
  regel(kopregel(koppen, lijst, 3, 1, 8) + (nbn ? ",Hgte/brdte" : ""));
  if (bron.boom_tonen) bron.boom_tonen(false);
  platform::Knoop* w = wortel(bron);
  if (!w) return false;
  const char* soort = putten ? "*PUT" : "*RIOO";
  for (int i = 0; i < w->Count(); ++i) {
    platform::Knoop* k = w->Item(i);
    if (!bron.geselecteerd || !bron.geselecteerd(k->ItemId())) continue;
    const std::string& c = k->Cells(1000);
    if (c.find(soort) == std::string::npos) continue;
    if (!waarnemingen_zeker(k, bron, true)) return false;
    const Record r(c);
    const std::string stad = plaats(c);
    std::vector<std::string> cellen;
    if (!putten) {
      std::string lengte = "0";
      if (k->Count() > 0 && bron.laatste_waarneming) {
        float b = 0, e = 0;
        bron.laatste_waarneming(k, b, e);
        lengte = enkele_precisie_tekst(b + e);
      }
      cellen = {stad,
                r.getrimd(12),
                straat_kort(r.getrimd(9), 26),
                r.getrimd(0),
                r.getrimd(3) + "-" + r.getrimd(5),
                r.getrimd(17),
                "^" + twee_decimalen(r.veld(24)),
                "^" + twee_decimalen(lengte),
                r.veld(26) + "/" + r.veld(27)};
      opslag.toevoegen(rij_van(cellen), r.getrimd(9) + "," + idsleutel(r.veld(0)), idsleutel(r.veld(0)));
    } else {
      cellen = {stad,
                r.getrimd(4),
                straat_kort(r.getrimd(2), 26),
                r.getrimd(0),
                r.getrimd(11),
                putcode(25, r),
                r.veld(26) + "/" + r.veld(27)};
      opslag.toevoegen(rij_van(cellen), r.getrimd(2) + "," + idsleutel(r.veld(0)), idsleutel(r.veld(0)));
    }
  }
  return true;
}

bool Lijstbouwer::constructielijst(int lijst, Lijstbron& bron) {
  const auto& s = Module1::state();
  regel("kolommen");
  if (lijst == 2) {
    regel("15,26,25,28,25,17,22,17,16");
    regel("kolomtekst");
    regel(kopregel(koppen, 2, 3, 1, 9));
    regel("kolomtekst2");
    regel(kopregel(koppen, 2, 4, 1, 9));
  } else if (s.sufrib21) {
    regel("15,26,15,8,8,14,14,9,12,7,21,8,8");
    regel("kolomtekst");
    regel(kopregel(koppen, 1, 4, 2, 16));
    regel("kolomtekst2");
    regel(kopregel(koppen, 1, 3, 2, 16));
  } else {
    regel("25,15,26,15,8,8,14,14,9,12,7,21");
    regel("kolomtekst2");
    regel(kopregel(koppen, 1, 3, 1, 14));
  }
  if (bron.boom_tonen) bron.boom_tonen(false);
  platform::Knoop* w = wortel(bron);
  if (!w) return false;
  for (int i = 0; i < w->Count(); ++i) {
    platform::Knoop* k = w->Item(i);
    if (!bron.geselecteerd || !bron.geselecteerd(k->ItemId())) continue;
    const std::string& c = k->Cells(1000);
    if (c.find("*RIOO") == std::string::npos) continue;
    if (lijst == 1 && !waarnemingen_zeker(k, bron, false)) return false;
    const Record r(c);
    std::vector<std::string> cellen;
    if (lijst == 2) {
      cellen = {r.getrimd(0),      r.getrimd(3) + "-" + r.getrimd(5), r.getrimd(15), rioolcode(29, r), rioolcode(30, r),
                rioolcode(34, r),  rioolcode(35, r),                  rioolcode(44, r), rioolcode(37, r)};
    } else {
      if (!s.sufrib21) cellen.push_back(straat_kort(r.getrimd(9), 24));
      cellen.push_back(r.getrimd(0));
      cellen.push_back(r.getrimd(3) + "-" + r.getrimd(5));
      cellen.push_back(rioolcode(s.taal == 2 ? 37 : 41, r));
      cellen.push_back(r.veld(s.sufrib21 ? 46 : 32));
      cellen.push_back(r.veld(s.sufrib21 ? 47 : 33));
      cellen.push_back(rioolcode(25, r));
      cellen.push_back(r.veld(26) + "/" + r.veld(27));
      cellen.push_back(r.veld(31));
      cellen.push_back(rioolcode(39, r));
      cellen.push_back(r.veld(40));
      cellen.push_back(tekst_kort(rioolcode(28, r), 9));
      if (s.sufrib21) {
        cellen.push_back(r.veld(32));
        cellen.push_back(r.veld(33));
      }
    }
    opslag.toevoegen(rij_van(cellen, lijst == 2), r.getrimd(9) + "," + idsleutel(r.veld(0)), idsleutel(r.veld(0)));
  }
  return true;
}

bool Lijstbouwer::putconstructielijst(Lijstbron& bron) {
  regel("kolommen");
  regel("25,15,12,25,15,12,25,15,25,25");
  regel("kolomtekst2");
  regel(kopregel(koppen, 13, 3, 1, 12));
  if (bron.boom_tonen) bron.boom_tonen(false);
  platform::Knoop* w = wortel(bron);
  if (!w) return false;
  for (int i = 0; i < w->Count(); ++i) {
    platform::Knoop* k = w->Item(i);
    if (!bron.geselecteerd || !bron.geselecteerd(k->ItemId())) continue;
    const std::string& c = k->Cells(1000);
    if (c.find("*PUT") == std::string::npos) continue;
    const Record r(c);
    const std::vector<std::string> cellen = {straat_kort(r.getrimd(2), 24),
                                             r.getrimd(0),
                                             putcode(18, r),
                                             tekst_kort(putcode(21, r), 10),
                                             r.veld(19) + " x " + r.veld(20),
                                             putcode(27, r),
                                             tekst_kort(putcode(28, r), 10),
                                             r.veld(29) + " x " + r.veld(30),
                                             tekst_kort(putcode(31, r), 10),
                                             tekst_kort(putcode(32, r), 10)};
    opslag.toevoegen(rij_van(cellen), r.getrimd(2) + "," + idsleutel(r.veld(0)), idsleutel(r.veld(0)));
  }
  return true;
}

}  // namespace Rapport

#include "inspection/toelichting.h"

#include <functional>
#include <vector>

#include "core/codetabel.h"
#include "inspection/codewandeling.h"
#include "core/getallen.h"
#include "core/karakterisering.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/records.h"
#include "core/tabellen.h"
#include "core/tekst.h"

namespace Inspectie {

namespace {

constexpr const char* kRegeleinde = "\r\n";

// Field n of a split line: item n + 1 after the tag for a pipe or manhole, item n for an
// observation (whose fields count from 1); empty when the line has no such item.
std::string stuk_toelichting(const std::vector<std::string_view>& stukken, size_t n) {
  return n < stukken.size() ? std::string(stukken[n]) : std::string();
}

// A code value as the text of its entry in the field's pick list: the entry whose code, cut to
// `knip` characters, equals the trimmed value. Every entry of the list counts, as in the other
// lookups of the lists.
std::string codetekst(const Module1::Keuzelijst& lijst, const std::string& waarde, size_t knip, bool zonder_bijsnijden) {
  const std::string gezocht = Module1::bijsnijden(waarde);
  for (const auto& k : lijst)
    if (k.code.substr(0, knip) == gezocht) return k.tekst;
  return zonder_bijsnijden ? waarde : gezocht;
}

}  // namespace

std::string rijtoelichting(std::string_view regel) {
  const auto stukken = Module1::splitsen_views(regel, '|');
  const std::string tag = stuk_toelichting(stukken, 0);
  auto veld = [&](size_t n) { return stuk_toelichting(stukken, n + 1); };
  auto getrimd = [&](size_t n) { return Module1::bijsnijden(veld(n)); };
  const auto& t = Module1::tabellen();
  std::string tekst;
  auto regel_toevoegen = [&tekst](const std::string& r) { tekst += r + kRegeleinde; };
  if (tag == "$PUT") return veld(4);
  if (tag == "$RIOO") return veld(12);
  if (tag == "*PUT") {
    regel_toevoegen(getrimd(4));
    regel_toevoegen(getrimd(2));
    regel_toevoegen(getrimd(11));
    regel_toevoegen(codetekst(t.codelijsten_put[21], veld(21), 2, true));
    regel_toevoegen(Module1::bijsnijden(codetekst(t.codelijsten_put[18], veld(18), 1, false)));
    regel_toevoegen(veld(19) + " / " + veld(20));
    regel_toevoegen(" ");
    return tekst;
  }
  regel_toevoegen(getrimd(12));
  regel_toevoegen(getrimd(9));
  regel_toevoegen(getrimd(17));
  regel_toevoegen(codetekst(t.codelijsten_riool[28], veld(28), 2, true));
  regel_toevoegen(codetekst(t.codelijsten_riool[25], veld(25), 1, false));
  regel_toevoegen(veld(26) + " / " + veld(27));
  regel_toevoegen(t.label_streng + ": " + veld(24));
  regel_toevoegen("Video: " + veld(23));
  if (!getrimd(45).empty()) regel_toevoegen(getrimd(45));
  return tekst;
}

namespace {

// A blank or non-numeric measured value counts as 0.
bool is_nul(const std::string& waarde) { return Module1::getal_lezen(waarde) == 0; }

}  // namespace

Waarnemingtoelichting waarnemingtoelichting(std::string_view kaptie, std::string_view regel) {
  Waarnemingtoelichting uit;
  const auto delen = Module1::splitsen_views(kaptie, ':');
  if (delen.size() < 2) return uit;
  uit.getoond = true;
  const auto& s = Module1::state();
  const bool nen = s.inspectiesysteem == 0;
  const bool stationair = Module1::records().alg_waarden[4] == "C";
  std::string code = Module1::bijsnijden(delen[1]);

  const auto stukken = Module1::splitsen_views(regel, '|');
  auto veld = [&](size_t n) { return stuk_toelichting(stukken, n); };
  auto getrimd = [&](size_t n) { return Module1::bijsnijden(veld(n)); };
  const std::string hoofdcode = veld(6);
  const std::string hoofdcode_getrimd = Module1::bijsnijden(hoofdcode);

  std::string t1, t2, t3, u, k1, k2, k3, v;
  // The manhole part of a manhole observation.
  const std::string deel = getrimd(2);
  if (code.starts_with('D') && !deel.empty()) {
    for (const std::string& rij : frm_bestanden::lijst("Onderdelen_put")) {
      if (rij.substr(0, 1) != deel) continue;
      const auto kolommen = Module1::splitsen(rij, '\t');
      const size_t k = static_cast<size_t>(s.taal - 1);
      if (k < kolommen.size()) u = kolommen[k];
    }
  }
  std::string kar1 = getrimd(7);
  // NEN 3399 has no BAH "C" of its own: it is read as "D". Under NBN EN 13508-2 the code tree has
  // a row for every letter, so the letter stands as it is.
  if (nen && hoofdcode.starts_with("BAH") && kar1 == "C") kar1 = "D";

  Module1::codetabel_bijwerken();
  Codewandeling w(Module1::codetabel());
  if (w.naar_begin(hoofdcode.substr(0, 1))) t1 = w.kolom(1);
  if (w.naar_begin(hoofdcode.substr(0, 2))) t2 = w.kolom(2);
  if (w.naar_begin(hoofdcode.substr(0, 3))) t3 = w.kolom(3);
  const bool groepen = nen && (hoofdcode_getrimd == "BAF" || hoofdcode_getrimd == "DAF");
  if (w.op_rij() && !groepen) {
    if (w.naar_kolom(7, kar1)) {
      k1 = w.kolom(4);
      const std::string samen = hoofdcode_getrimd + kar1;
      if (samen == "BAJA") {
        k2 = getrimd(9) + "/" + getrimd(10);
      } else if (samen == "BAJB") {
        if (w.naar_kolom(10, getrimd(10))) k2 = w.kolom(5);
      } else if (w.naar_kolom(8, getrimd(8))) {
        k2 = w.kolom(5);
      }
    }
  } else if (w.op_rij()) {
    const std::string groep = baf_groep(kar1);
    if (groep.empty()) {
      w.stoppen();
    } else if (w.naar_kolom(7, groep)) {
      k1 = w.kolom(4);
      if (w.naar_kolom(8, getrimd(8))) k2 = w.kolom(5);
    }
  }

  k3 = veld(18);
  Module1::karakterisering_vertalen(code, k3);

  const std::string q1 = veld(9);
  if (code.starts_with("BAJA")) {
    if (!is_nul(q1)) {
      k2 = " Meetwaarde: " + getrimd(9) + " mm";
      if (stationair) k2 = Module1::melding(166);
    } else if (stationair) {
      k2 = Module1::melding(is_nul(veld(10)) ? 167 : 166);
    }
  } else if (code.starts_with("BAJC")) {
    if (!is_nul(q1)) v = " Meetwaarde: " + getrimd(9);
  }
  if ((code.starts_with("BCA") || code.starts_with("DCA")) && !is_nul(q1))
    k2 = " Meetwaarde: " + getrimd(9) + "/" + getrimd(10) + " mm";

  if (w.op_rij() && stationair) {
    std::string volle_code = w.kolom(11);
    Module1::klassetekst_bepalen(volle_code, k1, k2);
  }

  std::string tekst;
  if (!t1.empty()) tekst = Module1::bijsnijden(t1);
  if (!u.empty()) tekst += ": " + Module1::bijsnijden(u);
  // A value of blanks is not empty: it adds an empty line.
  for (const std::string* waarde : {&t2, &t3, &k1, &k2, &k3, &v}) {
    if (!waarde->empty()) tekst += kRegeleinde + Module1::bijsnijden(*waarde);
  }
  const std::string opmerking = veld(16);
  if (!opmerking.empty()) tekst += kRegeleinde + Module1::bijsnijden(opmerking);
  uit.tekst = tekst;
  uit.opmerking = Module1::bijsnijden(opmerking);
  uit.foto = getrimd(15);
  return uit;
}

}  // namespace Inspectie

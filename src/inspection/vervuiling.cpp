/*
 * Asks the user for three weights, adds up weighted condition classes per pipe and writes the sums
 * into fixed columns of rio3.txt. A pipe's row number in the loaded drawing ties the data
 * together: a line of Excel_EN.txt finds the row by its manhole names, and the record at the same
 * position in rio3.txt gets the score. The calculation works on texts in memory, and the file is
 * replaced only once all records have been rebuilt, so a record that does not fit leaves it as it
 * was.
 */
#include "inspection/vervuiling.h"

#include <cctype>
#include <charconv>
#include <map>
#include <vector>

#include "core/meldingen.h"
#include "core/beheer.h"
#include "core/bestand_schrijven.h"
#include "core/getallen.h"
#include "core/module1.h"
#include "core/tabellen_lezen.h"
#include "core/tekst.h"
#include "platform/dialogs.h"
#include "platform/schermtekst.h"
#include "platform/settings.h"

namespace Inspectie {

namespace {

constexpr size_t kVakBegin = 194;  // character 195, 0-based
constexpr size_t kVakBreedte = 10;

std::string hoofdletters_vervuiling(std::string s) {
  // The cast to unsigned char is needed: names may hold bytes above 127, and toupper is undefined
  // for negative values.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

bool weegfactor_lezen(const std::string& tekst, double& waarde) {
  std::string t = Module1::bijsnijden(tekst);
  const std::string& sep = Module1::state().decimaalteken;
  if (sep != "." && !sep.empty()) {
    // With a decimal comma, "1,5" becomes "1.5" for from_chars, which knows only the point. A
    // typed "1.5" is refused rather than read as a number.
    if (t.find('.') != std::string::npos) return false;
    Module1::alles_vervangen(t, sep, ".");
  }
  if (t.empty()) return false;
  const char* eind = t.data() + t.size();
  const auto [p, ec] = std::from_chars(t.data(), eind, waarde);
  // The whole text must be used up: "2x" fails, though `waarde` may hold 2 by then, so callers go
  // by the result alone.
  return ec == std::errc() && p == eind;
}

Vervuilingsrekening vervuiling_rekenen(std::string_view rio3, std::string_view excel, const Weegfactoren& w) {
  Vervuilingsrekening u;
  const auto& net = Beheer_Module1::beheernet();
  // The pipe index: the first row of each manhole pair.
  std::map<std::string, int> index;
  const int rijen = std::min<int>(net.beheer_aantal + 1, static_cast<int>(net.beheer_strengen.size()));
  for (int i = 0; i < rijen; ++i) {
    const auto& s = net.beheer_strengen[static_cast<size_t>(i)];
    if (s[0] == Beheer_Module1::kGeenKnoop || s[1] == Beheer_Module1::kGeenKnoop) continue;
    const std::string b = Beheer_Module1::knooppuntnaam(s[0]), e = Beheer_Module1::knooppuntnaam(s[1]);
    if (b.empty() && e.empty()) continue;
    // emplace keeps the row already there, so of several pipes between the same manholes the first
    // one collects the scores. The names stay in drawing order here; the lookup below tries the
    // other order.
    index.emplace("key_" + hoofdletters_vervuiling(Module1::bijsnijden(b)) + "_" + hoofdletters_vervuiling(Module1::bijsnijden(e)), i);
  }

  const auto records = Module1::regels_views(rio3);
  std::vector<double> score(records.size(), 0.0);
  std::vector<char> vlag(records.size(), ' ');
  for (std::string_view r : Module1::regels_views(excel)) {
    const auto f = Module1::splitsen(r, '\t');
    if (f.size() < 8) continue;
    const std::string b = hoofdletters_vervuiling(Module1::bijsnijden(f[1])), e = hoofdletters_vervuiling(Module1::bijsnijden(f[2]));
    auto gevonden = index.find("key_" + b + "_" + e);
    if (gevonden == index.end()) gevonden = index.find("key_" + e + "_" + b);
    if (gevonden == index.end()) continue;
    const auto i = static_cast<size_t>(gevonden->second);
    if (i >= score.size()) continue;  // a row rio3.txt has no record for
    const std::string c = f[7].substr(0, 3);
    const char laatste = f[7].empty() ? ' ' : f[7].back();
    // The class is the last character of the code when that is a digit, else 0. With a weight of
    // 1.5 for BBB, "BBBA3" adds 1.5 * 3 = 4.5.
    const int k = laatste >= '0' && laatste <= '9' ? laatste - '0' : 0;
    if (c == "BBB") score[i] += w.bbb * k, ++u.teller;
    else if (c == "BBC") score[i] += w.bbc * k, ++u.teller;
    else if (c == "BDD" && k > 2) score[i] += w.bdd * k, ++u.teller;
    // Set for each line matched to a record, also when it adds nothing, such as a BDD of class 2.
    // A "1" with a score of 0 is therefore a normal result.
    vlag[i] = '1';
  }

  for (size_t i = 0; i < records.size(); ++i) {
    std::string r(records[i]);
    // The field ends at character 204, and replace would lengthen a shorter record. On this return
    // and the next, `gelukt` stays false and `u.rio3` may hold only the records before this one.
    if (r.size() < kVakBegin + kVakBreedte) {
      u.fout = "rio3.txt: record " + std::to_string(i + 1) + " is korter dan 204 tekens";
      return u;
    }
    const std::string getal = Module1::getal_kale_vorm(score[i]);
    if (getal.size() > kVakBreedte - 1) {
      u.fout = "rio3.txt: record " + std::to_string(i + 1) + ": de vervuiling" + getal + " past niet in 9 tekens";
      return u;
    }
    // Flag, padding and number always fill 10 characters, so the fields behind keep their place: a
    // number of 4 characters gets 9 - 4 = 5 blanks, and 1 + 5 + 4 = 10.
    r.replace(kVakBegin, kVakBreedte, std::string(1, vlag[i]) + std::string(kVakBreedte - 1 - getal.size(), ' ') + getal);
    u.rio3 += r + "\r\n";
  }
  u.gelukt = true;
  return u;
}

void vervuiling_berekenen(const std::string& map) {
  // read on the screen alone: in the user's language
  std::string uitleg = Module1::schermmelding(793) + "\r\nBBB\r\nBBC\r\n";
  for (int n : {794, 795, 796, 797, 798}) uitleg += Module1::schermmelding(n) + "\r\n";
  if (platform::MsgBox(uitleg, platform::vbYesNo + platform::vbDefaultButton2) != platform::vbYes)
    return;
  Weegfactoren w;
  // A weight that is not a number is asked again; an empty answer or Cancel ends the command.
  auto vragen = [](const std::string& code, double& waarde) {
    for (;;) {
      const std::string t = platform::InputBox(Module1::schermmelding(799) + code, {}, Module1::getal_naar_locale_tekst(waarde));
      if (Module1::bijsnijden(t).empty()) return false;
      if (weegfactor_lezen(t, waarde)) return true;
    }
  };
  // Any answer but Yes to the summary asks the three weights again, each box proposing the value
  // entered before.
  for (;;) {
    if (!vragen("BBB", w.bbb) || !vragen("BBC", w.bbc) || !vragen("BDD", w.bdd)) return;
    if (platform::MsgBox(Module1::schermmelding(800) + Module1::getal_kale_vorm(w.bbb) +
                             Module1::getal_kale_vorm(w.bbc) + Module1::getal_kale_vorm(w.bdd),
                         platform::vbYesNo) == platform::vbYes)
      break;
  }
  if (Beheer_Module1::beheernet().beheer_aantal == 0) {
    platform::MsgBox(Module1::schermmelding(801), platform::vbOKOnly);
    return;
  }
  const std::string& beheermap = Module1::state().beheermap;
  // Without a management folder there is no rio3.txt to write, and never one in the root folder.
  if (beheermap.empty()) {
    platform::MsgBox(Module1::schermmelding(802), platform::vbOKOnly);
    return;
  }
  const std::string excel_pad = map + "Excel_EN.txt";
  std::string excel, rio3;
  if (!Module1::bestand_lezen(excel_pad, excel, platform::Leessoort::lijst)) {
    platform::MsgBox(platform::pad_als_tekst(excel_pad) + Module1::schermmelding(803) + " " + Module1::schermmelding(797),
                     platform::vbOKOnly);
    return;
  }
  const std::string rio3_pad = Beheer_Module1::beheerbestand("rio3.txt");
  if (!Module1::bestand_lezen(rio3_pad, rio3, platform::Leessoort::beheer)) {
    platform::MsgBox(platform::pad_als_tekst(rio3_pad) + Module1::schermmelding(803), platform::vbOKOnly);
    return;
  }
  const std::string applicatie = Beheer_Module1::beheer_applicatie(beheermap);
  // Set before the calculation, so the setting is False even when a return below leaves rio3.txt
  // unwritten.
  platform::SaveSetting(applicatie, "Beheer_tekening", "ge\xEFndexeerd", "False");
  const Vervuilingsrekening u = vervuiling_rekenen(rio3, excel, w);
  if (!u.gelukt) {
    platform::MsgBox(u.fout, platform::vbOKOnly);
    return;
  }
  if (!Module1::bestand_aanmaken_of_vervangen(rio3_pad, u.rio3).gelukt()) return;
  platform::SaveSetting(applicatie, "Beheer_tekening", "ge\xEFndexeerd", "False");
  platform::MsgBox(std::to_string(u.teller), platform::vbOKOnly);
}

}  // namespace Inspectie

#include "observation/waarnemingen_ordenen.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "core/getallen.h"
#include "core/module1.h"
#include "core/records.h"
#include "core/sufrib_regels.h"
#include "core/tekst.h"
#include "platform/boom.h"
#include "platform/herstel.h"

namespace Module1 {

namespace {

// One observation row while the rows are ordered.
struct Rij {
  int item_id = 0;
  std::string cel;    // cell 1000: the key and the line
  std::string tekst;  // "distance: code"
  double positie = 0;
  std::string video, videotijd;
  std::string richting;  // measuring direction of a pipe observation, as held
  std::string teken;     // continuous-defect marker, trimmed
  int nummer = -1;       // continuous-defect number 0-99; -1 when none or not such a number
  int image = 0, selected = 0;
  std::string hoofd;  // the first three letters of the code
  int klasse = 0;     // value of the code's fourth character, 0 when it is no digit
};

// A distance of the tree text, with "." or "," as decimal sign.
double afstand_van(std::string_view tekst) {
  std::string s(tekst.substr(0, tekst.size() < 6 ? tekst.size() : 6));
  std::replace(s.begin(), s.end(), ',', '.');
  return getal_lezen(s);
}

int nummer_van(std::string_view veld) {
  const std::string_view n = bijsnijden_view(veld);
  if (n.empty() || n.size() > 2) return -1;
  for (char c : n)
    if (c < '0' || c > '9') return -1;
  return std::stoi(std::string(n));
}

// Rows that ask to change places: `links` stands before `rechts` at the same position.
bool start_voor_einde(const Rij& links, const Rij& rechts) {
  if (links.tekst != rechts.tekst) return false;
  if (links.richting == "1" && rechts.richting == "1") return links.teken == "B" && rechts.teken == "A";
  if (links.richting == "2" && rechts.richting == "2") return links.teken == "A" && rechts.teken == "B";
  return false;
}
bool klasse_oplopend(const Rij& links, const Rij& rechts) {
  return links.richting == rechts.richting && links.hoofd == rechts.hoofd && rechts.klasse < links.klasse;
}
bool richting1_eerst(const Rij& links, const Rij& rechts) { return links.richting == "2" && rechts.richting == "1"; }

// Moves each row before the first earlier row that must follow it; the rows it passes keep their
// order. Each rule is an order among the rows it compares, so every earlier row between keeps
// standing rightly.
template <typename Regel>
void invoegen(std::vector<Rij>::iterator begin, std::vector<Rij>::iterator eind, Regel wisselen) {
  for (auto k = begin; k != eind; ++k) {
    auto p = std::find_if(begin, k, [&](const Rij& links) { return wisselen(links, *k); });
    if (p != k) std::rotate(p, k, k + 1);
  }
}

}  // namespace

Doorlopend& doorlopend() {
  static Doorlopend d;
  static const bool herstel = platform::herstel_aanmelden([] { d = Doorlopend{}; });
  (void)herstel;
  return d;
}

void waarnemingen_van_knoop_bijwerken(platform::Knoop* knoop) {
  auto& d = doorlopend();
  d.open_doorlopende = 0;
  if (!knoop || knoop->Count() <= 1) return;
  const auto& r = records();
  double lengte = getal_lezen(r.riool_waarden[24]);
  if (lengte == 0) lengte = 100;
  const bool put = knoop->Cells(1000).find("*PUT") != std::string::npos;
  const bool put_vanaf_a = bijsnijden(r.put_waarden[9]) == "A";

  std::vector<Rij> rijen(static_cast<size_t>(knoop->Count()));
  Waarrecord w;
  for (int i = 0; i < knoop->Count(); ++i) {
    const platform::Knoop* kind = knoop->Item(i);
    Rij& rij = rijen[static_cast<size_t>(i)];
    rij.item_id = kind->ItemId();
    rij.cel = kind->Cells(1000);
    rij.tekst = kind->Text;
    rij.image = kind->ImageIndex;
    rij.selected = kind->SelectedIndex;
    w.wissen();
    (void)waarregel_ontleden(w, regel_uit_tekst(rij.cel));
    rij.video = w.waar_digitale_video.str();
    rij.videotijd = w.waar_videotijd.str();
    rij.richting = w.waar_putonderdeel.str();
    rij.teken = w.waar_doorlopend_teken.getrimd();
    rij.nummer = nummer_van(w.waar_doorlopend_nummer.str());
    const double afstand = afstand_van(rij.tekst);
    if (put) rij.positie = put_vanaf_a ? 10 - afstand : afstand;
    else if (rij.richting == "1" || rij.richting == " ") rij.positie = afstand;
    else if (rij.richting == "2") rij.positie = lengte - afstand;
    const size_t dubbelepunt = rij.tekst.find(':');
    const std::string code = dubbelepunt == std::string::npos ? std::string() : bijsnijden(rij.tekst.substr(dubbelepunt + 1));
    rij.hoofd = code.substr(0, code.size() < 3 ? code.size() : 3);
    rij.klasse = code.size() > 3 && code[3] >= '0' && code[3] <= '9' ? code[3] - '0' : 0;
  }

  // By position, ties in tree order; then the rules for rows at one position.
  std::stable_sort(rijen.begin(), rijen.end(), [](const Rij& a, const Rij& b) { return a.positie < b.positie; });
  for (auto begin = rijen.begin(); begin != rijen.end();) {
    const auto eind = std::find_if(begin, rijen.end(), [&](const Rij& x) { return x.positie != begin->positie; });
    invoegen(begin, eind, start_voor_einde);
    invoegen(begin, eind, klasse_oplopend);
    invoegen(begin, eind, richting1_eerst);
    begin = eind;
  }
  // The start node first and the end node last, among the rows at their position.
  if (rijen[0].tekst.find("BCD") == std::string::npos) {
    for (size_t j = 1; j < rijen.size() && rijen[j].positie == rijen[0].positie; ++j) {
      if (rijen[j].tekst.find("BCD") == std::string::npos) continue;
      std::rotate(rijen.begin(), rijen.begin() + static_cast<long>(j), rijen.begin() + static_cast<long>(j) + 1);
      break;
    }
  }
  const size_t laatste = rijen.size() - 1;
  if (rijen[laatste].tekst.find("BCE") == std::string::npos) {
    for (size_t j = 0; j < laatste; ++j) {
      if (rijen[j].positie != rijen[laatste].positie || rijen[j].tekst.find("BCE") == std::string::npos) continue;
      std::rotate(rijen.begin() + static_cast<long>(j), rijen.begin() + static_cast<long>(j) + 1, rijen.end());
      break;
    }
  }

  // The rows back into the children, with their marks.
  size_t gelezen = 0;  // the row whose line the shared record is left holding
  for (size_t k = 0; k < rijen.size(); ++k) {
    platform::Knoop* kind = knoop->Item(static_cast<int>(k));
    Rij& rij = rijen[k];
    // The row's texts move into the child; the rows after it still read only the other fields.
    kind->SetCell(1000, std::move(rij.cel));
    kind->SetText(std::move(rij.tekst));
    gelezen = k;
    auto icoon = [kind](int i) { kind->ImageIndex = i, kind->SelectedIndex = i; };
    kind->ImageIndex = rij.image;
    kind->SelectedIndex = rij.selected;
    // Which of the two kinds of icon: from the start (or a manhole measured from elsewhere than
    // point A) or from the end.
    int soort = -1;
    if (put) soort = put_vanaf_a ? 1 : 0;
    else if (rij.richting == "1") soort = 0;
    else if (rij.richting == "2") soort = 1;
    std::string markering;
    if (soort >= 0) {
      icoon(soort);
      if (rij.teken == "A") {
        markering = "Start";
        ++d.open_doorlopende;
        icoon(soort == 0 ? 2 : 4);
      }
    }
    if (rij.nummer >= 0 && rij.teken.empty()) markering = "Change";
    if (rij.teken == "B") {
      markering = "Stop";
      --d.open_doorlopende;
      if (soort >= 0) {
        icoon(soort == 0 ? 3 : 5);
        for (size_t j = k + 1; j-- > 0;) {
          const Rij& begin = rijen[j];
          if (begin.teken != "A" || begin.nummer < 0 || begin.nummer != rij.nummer) continue;
          if (!put && begin.richting != rij.richting) continue;
          platform::Knoop* start = knoop->Item(static_cast<int>(j));
          start->ImageIndex = start->SelectedIndex = soort == 0 ? 6 : 7;
        }
        gelezen = 0;  // the search back reads every row down to the first
      }
    }
    kind->SetCell(1, markering);
  }
  (void)waarregel_ontleden(regel_uit_tekst(knoop->Item(static_cast<int>(gelezen))->Cells(1000)));

  // The films of the observations in order.
  d.film_posities.fill(Filmpositie{});
  d.film_posities[0] = Filmpositie{rijen[0].video, "0:00:00", 0, 0, {}};
  int wissels = 0;
  for (size_t p = 1; p < d.film_posities.size() && p - 1 < rijen.size(); ++p) {
    const Rij& rij = rijen[p - 1];
    if (p > 1 && rij.video != rijen[p - 2].video) ++wissels;
    const std::string tijd = bijsnijden(rij.videotijd) == "error" ? "00:00:00" : rij.videotijd;
    d.film_posities[p] = Filmpositie{rij.video, tijd, rij.positie, wissels, rij.richting};
  }
}

}  // namespace Module1

#include "observation/waardata_indeling.h"

#include <algorithm>
#include <cmath>

#include "core/getallen.h"
#include "core/tekst.h"
#include "observation/klokkiezer.h"

namespace Module1 {

namespace {

// A number written with "." (a blank before it allowed); no other character.
std::optional<double> getal_met_punt(std::string_view t) {
  t = bijsnijden_view(t);
  size_t i = (!t.empty() && t[0] == '-') ? 1 : 0;
  bool cijfer = false, punt = false;
  for (size_t j = i; j < t.size(); ++j) {
    if (t[j] >= '0' && t[j] <= '9') cijfer = true;
    else if (t[j] == '.' && !punt) punt = true;
    else return std::nullopt;
  }
  if (!cijfer) return std::nullopt;
  return getal_lezen(t);
}

}  // namespace

std::string plaats_tekst(const std::vector<double>& getallen) {
  std::string uit;
  for (size_t i = 0; i < getallen.size(); ++i) {
    if (i) uit += '\t';
    if (getallen[i] >= 0) uit += ' ';
    uit += getal_naar_tekst(getallen[i]);
  }
  return uit;
}

std::optional<std::vector<double>> plaats_lezen(const std::string& tekst, size_t aantal) {
  const auto velden = splitsen(tekst, '\t');
  if (velden.size() != aantal) return std::nullopt;
  std::vector<double> uit;
  for (const auto& v : velden) {
    const auto g = getal_met_punt(v);
    if (!g) return std::nullopt;
    uit.push_back(*g);
  }
  return uit;
}

std::map<std::string, Rechthoek> image1_plaats(double W, double H, double boom_wijdte, bool groot, double knoppen_wijdte) {
  std::map<std::string, Rechthoek> p;
  const double links = groot ? 0 : boom_wijdte;
  const double hoogte = groot ? H : H / 2;
  const double wijdte = std::min(hoogte * 4 / 3, std::max(0.0, W - links - knoppen_wijdte));
  p["Image1"] = {links, 0, wijdte, wijdte * 3 / 4};
  return p;
}

std::pair<double, double> paneel_passen(double links, double boven, double wijdte, double hoogte, double W, double H) {
  auto passen = [](double plek, double maat, double ruimte) { return std::max(0.0, std::min(plek, ruimte - maat)); };
  return {passen(links, wijdte, W), passen(boven, hoogte, H)};
}

namespace {

// The area `a` and `b` share; none where they only touch.
double gedeeld(const Rechthoek& a, const Rechthoek& b) {
  const double x = std::min(a.links + a.wijdte, b.links + b.wijdte) - std::max(a.links, b.links);
  const double y = std::min(a.boven + a.hoogte, b.boven + b.hoogte) - std::max(a.boven, b.boven);
  return x > 0 && y > 0 ? x * y : 0;
}

}  // namespace

std::vector<Rechthoek> panelen_stapelen(const Rechthoek& grond, const std::vector<std::pair<double, double>>& maten, double balk) {
  const size_t n = maten.size();
  // what each needs of the height with the bar it scrolls sideways by where it is too wide
  std::vector<double> nodig(n);
  for (size_t i = 0; i < n; ++i) nodig[i] = maten[i].second + (maten[i].first > grond.wijdte ? balk : 0);
  // the height shared: the lowest first, each its share of what is left, whole where it is lower
  std::vector<size_t> volgorde(n);
  for (size_t i = 0; i < n; ++i) volgorde[i] = i;
  std::stable_sort(volgorde.begin(), volgorde.end(), [&](size_t a, size_t b) { return nodig[a] < nodig[b]; });
  std::vector<double> hoogte(n);
  double over = grond.hoogte;
  for (size_t k = 0; k < n; ++k) {
    const size_t i = volgorde[k];
    hoogte[i] = std::max(0.0, std::min(nodig[i], over / static_cast<double>(n - k)));
    over -= hoogte[i];
  }
  std::vector<Rechthoek> uit;
  double boven = grond.boven;
  for (size_t i = 0; i < n; ++i) {
    const double wijdte = std::min(grond.wijdte, maten[i].first + (hoogte[i] < maten[i].second ? balk : 0));
    uit.push_back({grond.links, boven, std::max(0.0, wijdte), hoogte[i]});
    boven += hoogte[i];
  }
  return uit;
}

Rechthoek vrije_plaats(const Rechthoek& gewenst, double W, double H, const std::vector<Rechthoek>& bezet) {
  const double w = gewenst.wijdte, h = gewenst.hoogte;
  const auto [x0, y0] = paneel_passen(gewenst.links, gewenst.boven, w, h, W, H);
  auto bedekt = [&](double x, double y) {
    double som = 0;
    for (const Rechthoek& b : bezet) som += gedeeld({x, y, w, h}, b);
    return som;
  };
  const bool binnen = x0 == gewenst.links && y0 == gewenst.boven;
  if ((binnen && bedekt(x0, y0) == 0) || w > W || h > H) return {x0, y0, w, h};
  // The places worth trying: where the control was wanted, against the window's edges, and
  // where an edge of the control meets an edge of a control it must not cover. Between those the
  // area covered changes as a product of two straight lines, so the least lies on one of them,
  // and so does the free place nearest to the wanted one.
  std::vector<double> xs{x0, 0, W - w}, ys{y0, 0, H - h};
  for (const Rechthoek& b : bezet)
    for (const double rand : {0.0, 1.0}) {
      const double x = b.links + rand * b.wijdte, y = b.boven + rand * b.hoogte;
      xs.insert(xs.end(), {x - w, x});
      ys.insert(ys.end(), {y - h, y});
    }
  Rechthoek beste{x0, y0, w, h};
  double beste_bedekt = bedekt(x0, y0), beste_afstand = 0;
  for (const double x : xs) {
    if (x < 0 || x > W - w) continue;
    for (const double y : ys) {
      if (y < 0 || y > H - h) continue;
      const double b = bedekt(x, y), afstand = std::hypot(x - x0, y - y0);
      if (b < beste_bedekt || (b == beste_bedekt && afstand < beste_afstand)) {
        beste = {x, y, w, h};
        beste_bedekt = b;
        beste_afstand = afstand;
      }
    }
  }
  return beste;
}

WaardataIndeling indeling_zetten(const WaardataMaten& m, const std::function<std::string(const std::string&)>& bewaard) {
  WaardataIndeling uit;
  auto& p = uit.plaats;
  // What a panel must not cover: every control the layout places in the normal view, the still
  // at its normal size with its photo buttons beside it, the code tree. The lists open beside the
  // panels and keep clear of them themselves.
  std::vector<Rechthoek> bezet;
  // A panel keeps its saved place when that reads as two numbers and the panel lies there whole
  // inside the window, covering no control, off the ground of the panels and off a panel placed
  // before it; every other panel stands on the ground. In the large still the panels stand below
  // the window's bottom edge, out of view. What is saved again is the place the panel has in the
  // normal view.
  std::map<std::string, Rechthoek> normaal;
  auto herstellen = [&](const std::string& naam, const std::string& sleutel) {
    Rechthoek r{uit.grond.links, uit.grond.boven, 0, 0};
    const auto maat = m.paneelmaten.find(naam);
    if (const auto g = plaats_lezen(bewaard(sleutel), 2); g && maat != m.paneelmaten.end()) {
      const Rechthoek gewenst{(*g)[0], (*g)[1], maat->second.first, maat->second.second};
      const bool binnen = gewenst.links >= 0 && gewenst.boven >= 0 && gewenst.links + gewenst.wijdte <= m.W &&
                          gewenst.boven + gewenst.hoogte <= m.H;
      bool vrij = binnen && gedeeld(gewenst, uit.grond) == 0;
      for (const Rechthoek& b : bezet) vrij = vrij && gedeeld(gewenst, b) == 0;
      for (const auto& [ander, plek] : uit.eigen_plaats) vrij = vrij && gedeeld(gewenst, plek) == 0;
      if (vrij) {
        r = gewenst;
        uit.eigen_plaats[naam] = gewenst;
      }
    }
    normaal[naam] = {r.links, r.boven, 0, 0};
    p[naam] = normaal[naam];
    if (m.foto_groot && naam != "Frame6") p[naam].boven = m.H;
  };

  // The value boxes' frame: each unit as wide as the widest unit shown needs, the boxes narrower
  // by what the units take more than designed but never below seven digits; what that leaves
  // short widens the frame and the code above it to the left, the data rows moving with them.
  const double eenheid = std::max(kEenheidWijdte, m.eenheid_nodig);
  const double q_vak = std::max(m.q_vak_nodig, kQVakWijdte - (eenheid - kEenheidWijdte));
  const double eenheid_links = kQVakLinks + q_vak + 50, ok_links = eenheid_links + eenheid + 50;
  const double frame5_wijdte = std::max(kLabel4Wijdte, ok_links + kOkWijdte + 100);
  for (int i = 0; i < 2; ++i) {
    const double boven = 330 + i * 400;
    p["Label9_" + std::to_string(i)] = {100, boven, 500, 300};
    p["Text11_" + std::to_string(i)] = {kQVakLinks, boven, q_vak, 300};
    p["Label10_" + std::to_string(i)] = {eenheid_links, boven, eenheid, 300};
  }
  p["Command6"] = {ok_links, 730, kOkWijdte, 300};

  Rechthoek label4{0, m.H - kLabel4Hoogte - kFrame5Hoogte, frame5_wijdte, kLabel4Hoogte};
  // the tree under the observation's place on the pipe and the instruction at its top right, so
  // that they stand over none of its rows
  const double boom_boven = kPicture3Hoogte + kPicture2Hoogte;
  const Rechthoek boom{0, boom_boven, 0.55 * m.W, std::max(0.0, label4.boven - boom_boven)};
  const double boom_onder = label4.boven;
  p["TreeView2"] = boom;
  label4.links = boom.wijdte - frame5_wijdte;
  p["Label4"] = label4;

  Rechthoek frame1;
  frame1.wijdte = kCommand9Wijdte + 50 + 50 + std::max(m.label1_0_wijdte, m.label1_nodig) + kText1Wijdte + 50;
  frame1.hoogte = kFrame5Hoogte + kLabel4Hoogte;
  frame1.boven = boom_onder;
  frame1.links = label4.links - frame1.wijdte;
  p["Frame1"] = frame1;
  // the captions of the data rows as wide as the language shown needs, never narrower than designed
  const double label1 = std::max(1500.0, m.label1_nodig);
  for (int i = 0; i < 6; ++i) {
    const double boven = 120 + i * kLabel1Hoogte;
    p["Label1_" + std::to_string(i)] = {kLabel1Links, boven, label1, kLabel1Hoogte};
    p["Text1_" + std::to_string(i)] = {kLabel1Links + label1, boven, kText1Wijdte, 0};
  }
  p["Command9_1"] = {0, 120 + 5 * kLabel1Hoogte, 0, 0};

  for (const auto& [naam, r] : image1_plaats(m.W, m.H, boom.wijdte, m.foto_groot, m.fotoknoppen_wijdte)) p[naam] = r;
  const Rechthoek beeld_normaal = image1_plaats(m.W, m.H, boom.wijdte, false, m.fotoknoppen_wijdte).at("Image1");

  p["Frame5"] = {label4.links, label4.boven + label4.hoogte, label4.wijdte, kFrame5Hoogte};

  Rechthoek klok;
  klok.links = 0;
  klok.boven = boom_onder;
  klok.hoogte = 0.75 * (m.H - klok.boven);
  klok.wijdte = klok.hoogte;
  p["Picture1_0"] = klok;
  for (const auto& [naam, r] : klok_opmaken(klok)) p[naam] = r;


  Rechthoek frame2{boom.wijdte, m.H - m.frame2_hoogte, m.W - boom.wijdte, 0};
  p["Text2"] = {50, 250, frame2.wijdte - 100, m.text2_hoogte};
  frame2.hoogte = m.text2_hoogte + 250 + 50;
  p["Frame2"] = frame2;

  const Rechthoek picture3{boom.wijdte - kPicture3Wijdte, 0, kPicture3Wijdte, kPicture3Hoogte};
  p["Picture3"] = picture3;
  p["Picture2"] = {picture3.links, kPicture3Hoogte, kPicture3Wijdte, kPicture2Hoogte};
  p["List1"] = {boom.wijdte, 0, 0, 0};
  const double list2_hoogte = m.list2_regels * 1.4 * m.tekst_hoogte_W;
  p["List2"] = {boom.wijdte, boom_onder - list2_hoogte, m.W - boom.wijdte, list2_hoogte};
  p["Label3"] = {0, 0, kPicture3Wijdte, kPicture2Hoogte};

  for (const char* naam : {"TreeView2", "Label4", "Frame1", "Frame5", "Picture1_0", "Command1_0", "Command1_1", "Frame2", "Picture3", "Picture2"})
    if (const auto r = p.find(naam); r != p.end()) bezet.push_back(r->second);
  bezet.push_back(beeld_normaal);
  if (m.fotoknoppen_wijdte > 0)
    bezet.push_back({m.W - m.fotoknoppen_wijdte, 0, m.fotoknoppen_wijdte, std::max(beeld_normaal.hoogte, m.fotoknoppen_hoogte)});
  const double grond_boven = std::max(beeld_normaal.hoogte, m.fotoknoppen_hoogte);
  uit.grond = {boom.wijdte, grond_boven, std::max(0.0, m.W - boom.wijdte), std::max(0.0, frame2.boven - grond_boven)};
  herstellen("Frame6", "frame6");
  herstellen("Frame4", "frame4");
  herstellen("Frame3", "frame3");

  auto links_boven = [&](const std::string& naam) {
    const Rechthoek& r = normaal.count(naam) ? normaal[naam] : p[naam];
    return plaats_tekst({r.links, r.boven});
  };
  uit.opslaan = {{"frame2", links_boven("Frame2")},
                 {"frame3", links_boven("Frame3")},
                 {"frame5", links_boven("Frame5")},
                 {"frame4", links_boven("Frame4")},
                 {"frame1", links_boven("Frame1")},
                 {"picture1(0)", plaats_tekst({klok.links, klok.boven, klok.wijdte, klok.hoogte})}};
  return uit;
}

std::string panel_sleutel(const std::string& panel) {
  if (panel == "Picture1_0") return "picture1(0)";
  std::string s = panel;
  if (!s.empty()) s[0] = 'f';
  return s;
}

std::optional<std::string> panel_neerzetten(const std::string& panel, bool op_boom) {
  static const std::vector<std::string> achtergrond{"Picture1_0", "Frame1", "Frame4", "Frame5", "Frame3", "Frame2"};
  static const std::vector<std::string> boom{"Frame5", "Frame4", "Frame3", "Frame2", "Frame6"};
  for (const auto& kandidaat : op_boom ? boom : achtergrond)
    if (kandidaat == panel) return panel_sleutel(panel);
  return std::nullopt;
}

std::optional<std::pair<double, std::string>> frame1_vouwen(const std::string& knoptekst) {
  if (knoptekst == "-") return std::make_pair(120 + 1.1 * kLabel1Hoogte, std::string("+"));
  if (knoptekst == "+") return std::make_pair(120 + 5 * kLabel1Hoogte + 1.2 * kLabel1Hoogte, std::string("-"));
  return std::nullopt;
}

}  // namespace Module1

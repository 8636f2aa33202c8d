/*
 * Selects the film that belongs to the current row, plays it, and moves a line in the drawing
 * along with it. The free functions do the choosing and calculating; `Filmspeler` applies their
 * results to the player and the window. Loading takes the choice from `film_kiezen`, which falls
 * back on a black film, so the player is still given something to open when a film is missing. On
 * each timer tick the film time is turned into a distance through the list of film positions, and
 * a finished part is followed by the next. The name, the video folder and the loaded film live in
 * the shared state, so a change of name takes effect at the next load.
 */
#include "inspection/filmspeler.h"


#include <cmath>

#include "core/getallen.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/records.h"
#include "core/tekst.h"
#include "core/waarnemingentabel.h"
#include "inspection/filmnamen.h"
#include "inspection/functiewissel.h"
#include "platform/cp1252.h"
#include "platform/deur.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "platform/media/panoramo.h"
#include "platform/media/speler.h"
#include "platform/meldingen.h"
#include "platform/schermtekst.h"

namespace Inspectie {
namespace {

// the film named that cannot be played
constexpr int kOnspeelbaar = 1042;

// Names are compared trimmed and in capitals, so neither padding nor letter case separates them.
std::string groot(const std::string& t) { return platform::cp1252_hoofdletters(Module1::bijsnijden(t)); }

// A run of blanks counts as one separator, so no empty words come out; line ends are dropped in
// the same way.
std::vector<std::string> woorden(const std::string& regel) {
  std::vector<std::string> uit;
  std::string w;
  for (char c : regel) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      if (!w.empty()) uit.push_back(w);
      w.clear();
    } else {
      w += c;
    }
  }
  if (!w.empty()) uit.push_back(w);
  return uit;
}

// "h:m:s" with three whole numbers; none otherwise.
std::optional<double> hms(const std::string& t) {
  const auto delen = Module1::splitsen_views(t, ':');
  if (delen.size() != 3) return std::nullopt;
  double s = 0;
  for (std::string_view d : delen) {
    // At most six digits, so `stoi` stays within the range of an int.
    if (d.empty() || d.size() > 6) return std::nullopt;
    for (char c : d)
      if (c < '0' || c > '9') return std::nullopt;
    // "1:02:03" runs through 1, 62 and 3723 seconds. Minutes and seconds above 59 are accepted and
    // simply counted: "0:90:0" gives 5400.
    s = s * 60 + std::stoi(std::string(d));
  }
  return s;
}

// The file of `naam` in `map` in whatever case it has; none for a name that would leave it.
std::optional<std::string> in_map(const std::string& map, const std::string& naam) {
  if (!platform::veilige_bestandsnaam(naam)) return std::nullopt;
  return platform::zoek_zonder_hoofdletters(map, naam);
}

}  // namespace

// Looks for a line whose first two words are the two names, in either order, and takes the start
// time from the line after it. That time is the first word of the second tab-separated column.
std::optional<double> daten_starttijd(const std::string& daten_pad, const std::string& put1, const std::string& put2) {
  // through the door, within the bound of a film list: a pipe, a device or a file of gigabytes
  // under the name is told and gives no start
  platform::Weigering w = platform::Weigering::geen;
  const auto gelezen = platform::bytes_lezen(daten_pad, platform::Leessoort::filmlijst, &w);
  if (!gelezen) {
    // A file that cannot be opened gives no start without a message; the other refusals are shown.
    if (w != platform::Weigering::niet_te_openen) platform::MsgBox(platform::weigering_melding(daten_pad, w), platform::vbOKOnly | platform::vbExclamation);
    return std::nullopt;
  }
  std::vector<std::string> regels;
  for (size_t begin = 0; begin < gelezen->inhoud.size();) {
    const size_t lf = gelezen->inhoud.find('\n', begin);
    const size_t eind = lf == std::string::npos ? gelezen->inhoud.size() : lf + 1;
    regels.push_back(gelezen->inhoud.substr(begin, eind - begin));
    begin = eind;
  }
  const std::string a = groot(put1), b = groot(put2);
  // Stops one line early, because a heading on the last line has no line with a time after it.
  for (size_t i = 0; i + 1 < regels.size(); ++i) {
    const auto w = woorden(regels[i]);
    if (w.size() < 3) continue;
    const std::string w0 = groot(w[0]), w1 = groot(w[1]);
    if (!((w0 == a && w1 == b) || (w0 == b && w1 == a))) continue;
    platform::Beep();
    const auto kolommen = Module1::splitsen_views(regels[i + 1], '\t');
    // The first matching heading decides: if its time cannot be used the search ends, and later
    // headings are not tried.
    if (kolommen.size() < 2) return std::nullopt;
    const auto tijd = woorden(std::string(kolommen[1]));
    if (tijd.empty()) return std::nullopt;
    return hms(tijd[0]);
  }
  return std::nullopt;
}

// Pads to three digits and keeps the last three: "7" gives "Video007.mpg", "1234" gives
// "Video234.mpg", and an empty field "Video000.mpg".
std::string genummerde_film(const std::string& veld23) {
  const std::string n = "000" + Module1::bijsnijden(veld23);
  return "Video" + n.substr(n.size() - 3) + ".mpg";
}

// The button text is the memory of the current speed. Its last character picks the next one: x1,
// x2, x3, x4, x0.5 and back to x1, where '5' stands for x0.5. Any other text starts again at x1.
Snelheid volgende_snelheid(const std::string& tekst) {
  if (tekst.size() >= 2 && tekst[0] == 'x') {
    switch (tekst.back()) {
      case '1':
        return {"x2", 2};
      case '2':
        return {"x3", 3};
      case '3':
        return {"x4", 4};
      case '4':
        return {"x0.5", 0.5};
      case '5':
        return {"x1", 1};
      default:
        break;
    }
  }
  return {"x1", 1};
}

Videorechthoek video_rechthoek(int breedte, int hoogte, int knophoogte) {
  Videorechthoek r{0, knophoogte, std::max(0, breedte), 0};
  // The picture keeps the ratio 355 to 288. Multiplying before dividing keeps the whole-number
  // result from collapsing to 0.
  r.hoogte = r.breedte * 288 / 355;
  const int ruimte = std::max(0, hoogte - knophoogte);
  if (r.hoogte > ruimte) {
    // Too high, so the height left under the buttons decides. For 710 by 600 with buttons of 100
    // the first height is 576 against 500 left; the width becomes 616 and the height, calculated
    // again from it, 499.
    r.breedte = ruimte * 355 / 288;
    r.hoogte = r.breedte * 288 / 355;
  }
  return r;
}

std::string pano_lijst(const std::string& film, const std::optional<std::string>& afstand) {
  std::string lijst = "\"\",\"" + film + "\"";
  // Without a distance the item is left out altogether, not passed as an empty one.
  if (afstand) lijst += ",\"" + *afstand + "\"";
  return lijst + ",\"0\",\"0\",\"0\",\"120\",\"1\"";
}

std::string pano_afstand(const std::string& afstand, const std::string& decimaalteken) {
  if (decimaalteken != "," && decimaalteken != ".") return {};
  std::string t = Module1::bijsnijden(afstand);
  const size_t punt = t.find_first_of(".,");
  if (punt == std::string::npos) return t;
  t[punt] = decimaalteken[0];
  // Cuts after two decimals without rounding: "12.3456" with a decimal comma gives "12,34". A text
  // without a decimal sign was returned whole above.
  return t.substr(0, std::min(t.size(), punt + 3));
}

// The list may name a film without its extension, so "P12_0" matches "p12_0.mpg". An empty name in
// the list matches nothing.
bool rij_van_film(const std::string& rijfilm, const std::string& film) {
  const std::string r = groot(rijfilm), f = groot(film);
  if (r.empty()) return false;
  return f == r || f == r + ".AVI" || f == r + ".MPG" || f == r + ".WMV" || f == r + ".IPF";
}

// Searches for the pair of neighbouring rows whose times enclose `cur` and interpolates between
// their positions. The list ends at the first row without a film name. The result is 0 when no
// pair fits.
double film_afstand(const std::array<Module1::Filmpositie, 1001>& posities, const std::string& film, double cur) {
  for (size_t i = 0; i + 1 < posities.size() && !posities[i].video.empty(); ++i) {
    if (!rij_van_film(posities[i].video, film)) continue;
    const auto& volgende = posities[i + 1];
    // Without a time in the next row the stretch has no end to interpolate to, and the search
    // stops.
    if (Module1::bijsnijden(volgende.tijd).empty()) break;
    double t1 = Module1::tijd_naar_seconden(posities[i].tijd), t2 = Module1::tijd_naar_seconden(volgende.tijd);
    double d1 = posities[i].positie, d2 = volgende.positie;
    // For direction "2" the times run down through the list, so the ends are swapped to keep `t1`
    // the earlier one.
    if (Module1::bijsnijden(posities[i].richting) == "2") {
      std::swap(t1, t2);
      std::swap(d1, d2);
    }
    // Time 60 at position 10 and time 120 at position 30 give 20 for `cur` 90. Equal times return
    // the first position, which avoids dividing by zero.
    if (t1 <= cur && cur <= t2) return t2 == t1 ? d1 : d1 + (cur - t1) / (t2 - t1) * (d2 - d1);
  }
  return 0;
}

// The order of parts follows the `wissels` number of the rows: up by one for a film with the flow
// of the list, down by one for direction "2".
Volgend_deel volgend_deel(const std::array<Module1::Filmpositie, 1001>& posities, const std::string& film) {
  size_t einde = 0;
  while (einde < posities.size() && !posities[einde].video.empty()) ++einde;
  std::optional<size_t> laatste;
  // The last row of the film counts, because its number and direction describe where the film
  // ends.
  for (size_t i = 0; i < einde; ++i)
    if (rij_van_film(posities[i].video, film)) laatste = i;
  if (!laatste) return {};
  const bool tegen = Module1::bijsnijden(posities[*laatste].richting) == "2";
  const int gezocht = posities[*laatste].wissels + (tegen ? -1 : 1);
  for (size_t i = 0; i < einde; ++i) {
    if (posities[i].wissels != gezocht) continue;
    const bool rij_tegen = Module1::bijsnijden(posities[i].richting) == "2";
    // When the next rows run in the opposite direction, the sequence goes on from the far end of
    // the list and then works back; otherwise the first row with the number sought names the film.
    if (!tegen) return {Volgend_deel::Soort::film, Module1::bijsnijden(rij_tegen ? posities[einde - 1].video : posities[i].video)};
    if (rij_tegen) return {Volgend_deel::Soort::film, Module1::bijsnijden(posities[i].video)};
    // Going back has arrived at rows that run forward again. Those belong to the first half, so
    // there is nothing left to play.
    return {Volgend_deel::Soort::geen_deel, {}};
  }
  return {};
}

// The margin of 0.1 second catches a player that stops just short of the end: 59.95 of 60 counts
// as finished. With a duration of 0 only the player's own report counts.
bool film_ten_einde(bool einde_gemeld, double cur, double duur) { return einde_gemeld || (duur > 0 && cur >= duur - 0.1); }

std::string filmtijd_tekst(double seconden) {
  // Fractions are cut off and negative times shown as zero: 3723.9 gives "01:02:03".
  const long s = seconden > 0 ? static_cast<long>(seconden) : 0;
  char t[32];
  std::snprintf(t, sizeof t, "%02ld:%02ld:%02ld", s / 3600, (s / 60) % 60, s % 60);
  return t;
}

std::optional<double> examen_afstand(double lengte, double cur, double duur) {
  if (!(lengte > 0) || !(duur > 0)) return std::nullopt;
  // Takes the distance as proportional to the time played: length 50 at 30 of 120 seconds gives
  // 12.5. The result is rounded down to two decimals; the tiny addition keeps a value just below a
  // whole hundredth through rounding error from losing that hundredth.
  return std::floor(lengte * cur / duur * 100 + 1e-9) / 100;
}

Filmsprong filmsprong(double tijd, double afstand, double duur, double lengte) {
  // A given time goes first, and a distance up to 1 counts as none. A time at or past the duration
  // falls through to the distance.
  if ((tijd != 0 || afstand <= 1) && tijd < duur) return {tijd, false};
  Filmsprong s{std::nullopt, true};
  // Distance 25 of length 50 in a film of 120 seconds gives second 60. Without a length there is
  // no position, but the jump still counts as one by distance.
  if (lengte > 0) s.positie = std::floor(duur * afstand / lengte);
  return s;
}

Filmkeuze film_kiezen() {
  auto& s = Module1::state();
  auto& r = Module1::records();
  Filmkeuze k;
  s.huidig_filmpje = Module1::bijsnijden(s.huidig_filmpje);
  const std::string zwart = platform::bestaand_pad(platform::programmamap(), "zwart.mpg");
  k.laden = true;
  auto zwarte = [&] {
    k.film = zwart;
    k.zwart = true;
  };
  if (s.huidig_filmpje.empty()) {
    zwarte();
    k.positie_verbergen = true;
    return k;
  }
  // Such a file names no films of its own: the numbered film is tried first, then the general
  // "Video.mpg", then the black film. The start time is looked up separately from these.
  if (s.bestand_zonder_video) {
    if (const auto daten = in_map(s.videomap, "daten.txt"))
      k.starttijd = daten_starttijd(*daten, r.riool_waarden[3], r.riool_waarden[5]);
    if (const auto f = in_map(s.videomap, genummerde_film(r.riool_waarden[23])))
      k.film = *f;
    else if (const auto v = in_map(s.videomap, "Video.mpg"))
      k.film = *v;
    else
      zwarte();
    return k;
  }
  if (s.is_panoramafilm) {
    filmpje_naam_controleren();
    if (const auto f = in_map(s.videomap, s.huidig_filmpje)) {
      k.film = *f;
      k.panorama = true;
    } else {
      zwarte();
    }
    return k;
  }
  filmpje_naam_controleren();
  s.is_panoramafilm = false;
  const std::string naam = s.huidig_filmpje;
  // The folder is read after the name check, because that check may have moved `videomap` into a
  // subfolder or found the film in the alternative folder.
  const auto f = in_map(s.film_elders_gevonden ? andere_videomap(s.videomap) : s.videomap, naam);
  if (f)
    k.film = *f;
  else
    zwarte();
  return k;
}

Filmspeler::Filmspeler(platform::media::Filmbediening& speler, Filmvenster venster)
    : speler_(speler), v_(std::move(venster)) {}

std::string Filmspeler::zwarte_film() const { return platform::bestaand_pad(platform::programmamap(), "zwart.mpg"); }

void Filmspeler::LaadFilmpje() {
  auto& s = Module1::state();
  // While inspecting no stored film is loaded, except in exam mode.
  if (s.programmafunctie == "inspecteren" && !s.examenmodus) return;
  // Cleared before the remaining checks, so the timer may move the line again after an earlier
  // jump by distance.
  film_op_afstand_gezet = false;
  if (digitale_videos_spelen() == 0 || s.film_niet_laden) return;
  Filmkeuze k = film_kiezen();
  if (k.positie_verbergen) {
    v_.positielijn_tonen(false);
    if (!s.is_panoramafilm) v_.picture10_tonen(false);
  }
  if (k.panorama && panoramaviewer) {
    pano_laden(k);
  } else if (pano_toont || (s.is_panoramafilm && k.zwart)) {
    // A missing panoramic film, or another film after one: the panoramic view closes.
    v_.picture10_tonen(false);
    if (panoramaviewer && s.panoramaviewer_gestart) panoramaviewer->Show(v_.venster(), false, "");
    pano_toont = false;
  }
  // The same film is already open, so it is started without opening it again. A film that failed
  // to open does not qualify and is tried anew.
  if (k.film == s.geladen_film && film_geladen) {
    if (k.starttijd) speler_.positie_zetten(*k.starttijd);
    speler_.starten();
    knop0 = "||";
    v_.knoppen_bijwerken();
    return;
  }
  s.geladen_film = k.film;
  film_geladen = speler_.openen(k.film);
  v_.video_plaatsen();
  // In exam mode the film waits for the user. The button shows what a click will do: ">" while
  // paused, "||" while playing.
  if (s.examenmodus) {
    speler_.pauzeren();
    knop0 = ">";
  } else {
    speler_.starten();
    knop0 = "||";
  }
  v_.knoppen_bijwerken();
  // Without a film name there is no position to follow, so the timer is not started here.
  if (!s.huidig_filmpje.empty()) v_.positietimer_zetten(true);
}

void Filmspeler::onspeelbaar(const std::string& film) {
  v_.melden(platform::invullen(Module1::schermmelding(kOnspeelbaar), {platform::pad_als_tekst(film)}));
}

void Filmspeler::pano_laden(const Filmkeuze& k) {
  auto& s = Module1::state();
  // The viewer is created and tied to the window once; later films only adjust its size.
  if (!s.panoramaviewer_gestart) {
    panoramaviewer->CreateUse(v_.venster(), "," + platform::programmamap());
    panoramaviewer->SetLang("");
    panoramaviewer->SetParent(v_.venster(), v_.videovenster());
    s.panoramaviewer_gestart = true;
  } else {
    const auto [b, h] = v_.picture10_maat();
    panoramaviewer->SetWindowPos(1, 0, 0, static_cast<int>(b / 15), static_cast<int>(h / 50));
  }
  panoramaviewer->SetUnfoldedViewParent(v_.picture10());
  std::optional<std::string> afstand;
  // The viewer is given a distance only when the decimal sign is known, the same condition
  // `pano_afstand` sets.
  if (s.decimaalteken == "," || s.decimaalteken == ".") afstand = "0" + s.decimaalteken + "0";
  panoramaviewer->Show(v_.venster(), true, pano_lijst(k.film, afstand));
  panoramaviewer->OpenUnfoldedView();
  v_.picture10_tonen(true);
  v_.positietimer_zetten(true);
  // Lets a later load close the view again, and lets `zet_film_positie` pass distances on to it.
  pano_toont = true;
}

void Filmspeler::zet_film_positie(const std::string& tekst_o, const std::string& afstand_o) {
  auto& s = Module1::state();
  if (!v_.positietimer_loopt() || digitale_videos_spelen() == 0) return;
  // The panoramic viewer hears the distance; the film itself moves as any film.
  if (s.is_panoramafilm && panoramaviewer && s.panoramaviewer_gestart && pano_toont) {
    panoramaviewer->Show(v_.venster(), true, pano_lijst(s.geladen_film, pano_afstand(afstand_o, s.decimaalteken)));
  }
  const double lengte = Module1::getal_lezen(Module1::records().riool_waarden[24]);
  const Filmsprong sprong =
      filmsprong(Module1::getal_lezen(tekst_o), Module1::getal_lezen(afstand_o), speler_.duur(), lengte);
  // After a jump by distance the timer leaves the line where it is, until a load or a jump by time
  // clears this flag; exam mode goes on regardless.
  film_op_afstand_gezet = sprong.op_afstand;
  if (sprong.positie) speler_.positie_zetten(*sprong.positie);
}

void Filmspeler::Timer_filmpositie_Timer() {
  auto& s = Module1::state();
  if (digitale_videos_spelen() == 0) return;
  if (s.programmafunctie == "inspecteren" && !s.examenmodus) return;
  if (film_op_afstand_gezet && !s.examenmodus) return;
  if (s.overzicht_keuze == 99) return;
  // Without a film name the loader hid the line; the black film moves nothing.
  if (Module1::bijsnijden(s.huidig_filmpje).empty()) return;
  const auto& posities = Module1::doorlopend().film_posities;
  double cur = speler_.positie();
  double afstand = film_afstand(posities, s.huidig_filmpje, cur);
  // A part that ends hands over to the next part of the pipe's film, once per tick.
  if (film_geladen && film_ten_einde(speler_.aan_einde(), cur, speler_.duur())) {
    const Volgend_deel volgend = volgend_deel(posities, s.huidig_filmpje);
    if (volgend.soort == Volgend_deel::Soort::geen_deel) {
      // With the name emptied the loader picks the black film, and the following ticks return
      // early at the check on the name.
      s.huidig_filmpje.clear();
      LaadFilmpje();
      return;
    }
    if (volgend.soort == Volgend_deel::Soort::film) {
      s.huidig_filmpje = volgend.film;
      // The position list may hold the name without extension, so it is completed before loading.
      filmpje_naam_controleren();
      LaadFilmpje();
      if (!film_geladen || s.geladen_film == zwarte_film()) return;
      v_.gebeurtenissen();
      // The earlier time and distance belong to the part that ended; both are read again for the
      // new one.
      cur = speler_.positie();
      afstand = film_afstand(posities, s.huidig_filmpje, cur);
    }
  }
  const auto& e = Module1::evaluatie();
  // Turns the distance into a place in the drawing: with a start of 100 and a scale of 20,
  // distance 3 lands on 160.
  v_.positielijn_zetten(e.tekening_begin + afstand * e.tekening_schaal);
  v_.positielijn_tonen(true);
  v_.filmtijd_tonen(filmtijd_tekst(cur));
  if (s.examenmodus) {
    // In exam mode the share of the film played sets the current distance. Without a pipe length
    // or a duration the old value stays.
    if (const auto d = examen_afstand(Module1::getal_lezen(Module1::records().riool_waarden[24]), cur, speler_.duur()))
      Module1::evaluatie().huidige_afstand = platform::Waarde(*d);
  }
}

// Asks the disk on each call, so a film removed since it was loaded no longer counts as present.
bool Filmspeler::film_aanwezig() const {
  const auto& s = Module1::state();
  if (Module1::bijsnijden(s.huidig_filmpje).empty()) return false;
  return in_map(s.videomap, Module1::bijsnijden(s.huidig_filmpje)).has_value() && film_geladen;
}

void Filmspeler::pauzeren() {
  if (!film_geladen) return;
  speler_.pauzeren();
  knop0 = ">";
  v_.knoppen_bijwerken();
}

void Filmspeler::Command3_Click(int index) {
  if (!film_aanwezig()) return;
  switch (index) {
    case 0:
      // The caption decides, not the player, so other code that starts or pauses the film must
      // keep the caption in step.
      if (knop0 != ">") {
        knop0 = ">";
        speler_.pauzeren();
      } else {
        knop0 = "||";
        speler_.starten();
      }
      break;
    case 1:
      // Jumps two seconds only when that stays within the film: at 59 of 60 nothing happens.
      if (speler_.positie() + 2 <= speler_.duur()) speler_.positie_zetten(speler_.positie() + 2);
      break;
    case 2:
      // Jumps back only from beyond two seconds, so the position never becomes zero or negative.
      if (speler_.positie() > 2) speler_.positie_zetten(speler_.positie() - 2);
      break;
    case 3: {
      const Snelheid n = volgende_snelheid(knop3);
      knop3 = n.tekst;
      speler_.snelheid_zetten(n.rate);
      break;
    }
    case 5: {
      // Switches fast forward on or off; switching it off leaves the film paused.
      const bool aan = !v_.snelvooruit_loopt();
      v_.snelvooruit_zetten(aan);
      if (aan)
        speler_.starten();
      else
        speler_.pauzeren();
      break;
    }
    default:
      break;
  }
  v_.knoppen_bijwerken();
}

void Filmspeler::snelvooruit_film_Timer() {
  if (!film_aanwezig()) return;
  // The film keeps playing between these jumps, so the last two seconds run at the player's own
  // speed.
  if (speler_.positie() + 2 <= speler_.duur()) speler_.positie_zetten(speler_.positie() + 2);
  v_.gebeurtenissen();
}

}  // namespace Inspectie

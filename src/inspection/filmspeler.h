#pragma once
// The film of the selected pipe or manhole in the inspection window: which film is loaded (its
// own, a numbered film of a file without films, the black film), the player's buttons, and the
// line on the diagram strip that follows the camera through the film. A half-second tick finds
// the distance of the film's moment between the observations around it, shows it on the strip,
// and when a part of the pipe's film ends loads the next part. In exam mode the film stands
// paused at load and the distance follows the film over the pipe length.
//
// A panoramic film plays in the same player, with the same buttons, line and timer; the panoramic
// viewer shows it over the video box as a view the user looks around in, and its unfolded wall in
// Picture10.
//
// Names from the file never leave their folder: a film named with a separator or ".." shows the
// black film.
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "observation/waarnemingen_ordenen.h"

class QWidget;

namespace platform::media {
class Filmbediening;
class IPanoramoViewer;
}  // namespace platform::media

namespace Inspectie {

// "daten.txt" of a file without films: the start time in seconds of the pipe between manholes
// `put1` and `put2` (either order, trimmed, any case) in the shared film; none when the file, the
// pipe's line or a readable "h:m:s" time is missing.
std::optional<double> daten_starttijd(const std::string& daten_pad, const std::string& put1, const std::string& put2);

// The numbered film of a pipe: "Video" + the last three digits of its video field + ".mpg".
std::string genummerde_film(const std::string& veld23);

// The speed button: the caption after `tekst` and its rate ("x1" -> "x2" -> "x3" -> "x4" ->
// "x0.5" -> "x1"); anything else gives "x1" at rate 1.
struct Snelheid {
  std::string tekst;
  double rate = 1;
};
Snelheid volgende_snelheid(const std::string& tekst);

// The video picture inside a box of `breedte` × `hoogte` pixels below buttons `knophoogte` high:
// as wide as the box at 355:288, narrower when it would be too high.
struct Videorechthoek {
  int links = 0, boven = 0, breedte = 0, hoogte = 0;
};
Videorechthoek video_rechthoek(int breedte, int hoogte, int knophoogte);

// The panoramic viewer's value list: eight values in double quotes, separated by commas; the
// distance is left out (seven values) when it is none.
std::string pano_lijst(const std::string& film, const std::optional<std::string>& afstand);
// The distance as the panoramic viewer takes it: with the locale's separator and at most two
// decimals; empty when the separator is neither "," nor ".".
std::string pano_afstand(const std::string& afstand, const std::string& decimaalteken);

// Whether a row of the film table belongs to the film: the trimmed names equal regardless of
// case, or the film is the row's name with ".avi", ".mpg", ".wmv" or (panoramic) ".ipf".
bool rij_van_film(const std::string& rijfilm, const std::string& film);

// The distance at moment `cur` (seconds) of the film, between the two rows whose times hold it
// (times and distances swapped in a part recorded against the pipe, direction "2"); 0 when no
// rows of the film hold it.
double film_afstand(const std::array<Module1::Filmpositie, 1001>& posities, const std::string& film, double cur);

// The part that follows the film at its end.
struct Volgend_deel {
  enum class Soort { geen_rij, geen_deel, film } soort = Soort::geen_rij;
  std::string film;
};
Volgend_deel volgend_deel(const std::array<Module1::Filmpositie, 1001>& posities, const std::string& film);

// The film has ended: the player says so, or the moment lies within 0.1 s of the duration.
bool film_ten_einde(bool einde_gemeld, double cur, double duur);

// "hh:mm:ss" of a moment in seconds.
std::string filmtijd_tekst(double seconden);

// The exam distance: the pipe length times the film's fraction, cut to whole hundredths; none
// without a length or a duration.
std::optional<double> examen_afstand(double lengte, double cur, double duur);

// Where a click moves the film: to its time when it has one (or the distance is at most 1 m)
// within the film, else by the distance over the pipe length (whole seconds; none without a
// length).
struct Filmsprong {
  std::optional<double> positie;
  bool op_afstand = false;
};
Filmsprong filmsprong(double tijd, double afstand, double duur, double lengte);

// The film a load puts in the player.
struct Filmkeuze {
  bool laden = false;            // false: the load stops without touching the player
  std::string film;              // full path of the film to play
  bool zwart = false;            // it is the black film
  bool positie_verbergen = false;  // no film name: the strip's line goes
  std::optional<double> starttijd;  // numbered scheme: the pipe's start in the shared film
  bool panorama = false;         // a panoramic film that exists: the panoramic viewer shows it
};
// Steps of the load that decide the film, from the program's state and the current records;
// resolves the film's name as the loader does.
Filmkeuze film_kiezen();

// The window's parts that the film works with.
struct Filmvenster {
  std::function<void(bool)> positielijn_tonen;    // Label3 on the strip
  std::function<void(double y_twips)> positielijn_zetten;
  std::function<void(bool)> picture10_tonen;
  std::function<void()> knoppen_bijwerken;        // the captions of Command3 from the player's state
  std::function<void(const std::string&)> filmtijd_tonen;  // Text2
  std::function<void()> video_plaatsen;           // the new film's picture into the video box
  std::function<void(bool)> positietimer_zetten;  // Timer_filmpositie
  std::function<bool()> positietimer_loopt;
  std::function<void(bool)> snelvooruit_zetten;   // snelvooruit_film at 500 ms
  std::function<bool()> snelvooruit_loopt;
  std::function<void()> gebeurtenissen;
  std::function<void(const std::string&)> melden;
  // The window, the video box and Picture10, and Picture10's size in twips, for the panoramic
  // viewer.
  std::function<QWidget*()> venster;
  std::function<QWidget*()> videovenster;
  std::function<QWidget*()> picture10;
  std::function<std::pair<double, double>()> picture10_maat;
};

class Filmspeler {
 public:
  Filmspeler(platform::media::Filmbediening& speler, Filmvenster venster);

  // Frm_inspectie.LaadFilmpje.
  void LaadFilmpje();
  // The film loaded cannot be played (damaged, or no film): named in a message.
  void onspeelbaar(const std::string& film);
  // Frm_inspectie.zet_film_positie: seconds of the observation in its part, and its distance.
  void zet_film_positie(const std::string& tekst_o, const std::string& afstand_o);
  // Timer_filmpositie: every 500 ms.
  void Timer_filmpositie_Timer();
  // The player's buttons (0 run/pause, 1 two seconds on, 2 back, 3 speed, 5 fast forward; 4
  // is the window's) and the fast-forward tick.
  void Command3_Click(int index);
  void snelvooruit_film_Timer();
  // The film of the selected row exists (the buttons act only then).
  bool film_aanwezig() const;

  platform::media::Filmbediening& speler() { return speler_; }
  // Exam mode pauses the film for the observation entry and the still.
  void pauzeren();

  // Captions of the run/pause and the speed button.
  std::string knop0 = "||";
  std::string knop3 = "x1";
  bool film_op_afstand_gezet = false;
  // The panoramic viewer, when there is one; it is started once (`panoramaviewer_gestart` of the
  // program's state) and then shows every panoramic film over the player's picture.
  platform::media::IPanoramoViewer* panoramaviewer = nullptr;
  // The panoramic viewer's view stands over the video box.
  bool pano_toont = false;
  // A film is in the player (not the black film, and a load that found one).
  bool film_geladen = false;

 private:
  void pano_laden(const Filmkeuze& k);
  std::string zwarte_film() const;
  platform::media::Filmbediening& speler_;
  Filmvenster v_;
};

}  // namespace Inspectie

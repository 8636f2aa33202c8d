// testfilm: writes a film from the simulated source, its frames numbered from 0, as fast as the
// encoder goes ("testfilm maak UIT.mpg [--seconden N] [--zwart] [--mpeg1] [--panorama]"), or
// opens a film in the program's player, paused at a moment, and says what it shows
// ("testfilm lees FILM [--op S]": "duur <s> beeld <nummer> <b>x<h>").
//
// With --panorama the film is a panoramic film as a forward-looking wide-angle camera makes it:
// the round picture holds twelve numbered sectors, each in its own colour at its clock position;
// the frame number stays at the bottom.
#include <QGuiApplication>
#include <QImage>

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "platform/media/media.h"
#include "platform/media/panorama.h"
#include "platform/media/speler.h"

namespace {
int gebruik() {
  std::cerr << "gebruik: testfilm maak UIT.mpg [--seconden N] [--zwart] [--mpeg1] [--panorama]\n"
               "         testfilm lees FILM [--op S]\n";
  return 2;
}

int lees(const std::string& film, double op) {
  using std::chrono::milliseconds;
  platform::media::Speler speler;
  if (!speler.openen(film)) {
    std::cerr << "testfilm: " << film << ": niet gevonden\n";
    return 1;
  }
  speler.pauzeren();
  if (!speler.beeld_afwachten(milliseconds(30000))) {
    std::cerr << "testfilm: " << film << ": geen beeld\n";
    return 1;
  }
  if (op > 0) {
    speler.positie_zetten(op);
    if (!speler.beeld_afwachten(milliseconds(30000))) {
      std::cerr << "testfilm: " << film << ": geen beeld op " << op << "\n";
      return 1;
    }
  }
  const QImage beeld = speler.beeld();
  std::cout << "duur " << QString::number(speler.duur(), 'f', 2).toStdString() << " beeld "
            << platform::media::beeldnummer_lezen(beeld) << " " << beeld.width() << "x" << beeld.height() << "\n";
  return 0;
}
}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QGuiApplication app(argc, argv);
  if (argc >= 3 && std::strcmp(argv[1], "lees") == 0) {
    double op = 0;
    for (int i = 3; i < argc; ++i) {
      if (std::strcmp(argv[i], "--op") == 0 && i + 1 < argc) {
        bool goed = false;
        op = QString(argv[++i]).toDouble(&goed);
        if (!goed || op < 0) return gebruik();
      } else {
        return gebruik();
      }
    }
    return lees(argv[2], op);
  }
  if (argc < 3 || std::strcmp(argv[1], "maak") != 0) return gebruik();
  const std::string uit = argv[2];
  int seconden = 2;
  platform::media::Bronkeuze bron;
  platform::media::Filmkeuze film;
  bool panorama = false;
  for (int i = 3; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--seconden" && i + 1 < argc) {
      seconden = std::atoi(argv[++i]);
      if (seconden <= 0) return gebruik();
    } else if (a == "--zwart") {
      bron.zwart = true;
    } else if (a == "--mpeg1") {
      film.mpeg1 = true;
    } else if (a == "--panorama") {
      panorama = true;
    } else {
      return gebruik();
    }
  }
  bron.gesimuleerd = true;
  bron.live = false;
  bron.aantal = seconden * bron.norm.rate_teller() / bron.norm.rate_noemer();
  try {
    platform::media::Mpegschrijver schrijver;
    schrijver.openen(uit, film);
    platform::media::Bron b(bron);
    b.luisteraar_toevoegen([&](const QImage& beeld) {
      if (!panorama) return schrijver.beeld(beeld);
      QImage rond = beeld;
      platform::media::panorama_tekenen(rond);
      schrijver.beeld(rond);
    });
    // The frames come as fast as the machine makes them: on a busy machine a film takes long, and
    // only a source that stops giving frames is an error.
    const std::chrono::milliseconds stilte(30000);
    std::string fout;
    if (!b.openen(&fout, stilte) || !b.einde_afwachten(stilte)) {
      std::cerr << "testfilm: " << (fout.empty() ? "de bron viel stil" : fout) << "\n";
      b.sluiten();
      schrijver.sluiten();
      return 1;
    }
    b.sluiten();
    schrijver.sluiten();
    std::cout << uit << ": " << schrijver.beelden() << " beelden, " << schrijver.bytes() << " bytes\n";
  } catch (const std::exception& e) {
    std::cerr << "testfilm: " << e.what() << "\n";
    return 1;
  }
  return 0;
}

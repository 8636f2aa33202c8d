// testfilm: writes a film from the simulated source, its frames numbered from 0, as fast as the
// encoder goes. "testfilm maak UIT.mpg [--seconden N] [--zwart] [--mpeg1]"
#include <QGuiApplication>

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "platform/media/media.h"

namespace {
int gebruik() {
  std::cerr << "gebruik: testfilm maak UIT.mpg [--seconden N] [--zwart] [--mpeg1]\n";
  return 2;
}
}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QGuiApplication app(argc, argv);
  if (argc < 3 || std::strcmp(argv[1], "maak") != 0) return gebruik();
  const std::string uit = argv[2];
  int seconden = 2;
  platform::media::Bronkeuze bron;
  platform::media::Filmkeuze film;
  for (int i = 3; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--seconden" && i + 1 < argc) {
      seconden = std::atoi(argv[++i]);
      if (seconden <= 0) return gebruik();
    } else if (a == "--zwart") {
      bron.zwart = true;
    } else if (a == "--mpeg1") {
      film.mpeg1 = true;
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
    b.luisteraar_toevoegen([&](const QImage& beeld) { schrijver.beeld(beeld); });
    std::string fout;
    if (!b.openen(&fout) || !b.einde_afwachten(std::chrono::milliseconds(10000 + 2000 * seconden))) {
      std::cerr << "testfilm: " << (fout.empty() ? "de bron hield niet op" : fout) << "\n";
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

/*
 * Drives the scanner client from arguments: options are taken out first, the remaining words
 * become steps, and these run in order on one link. Address and port are put in the client before
 * the start, and the client is unloaded at the end.
 */
#include "scanner/rpp_proef.h"

#include "platform/dialogs.h"
#include "platform/settings.h"
#include "scanner/rpp_client.h"

#include <QCoreApplication>
#include <QThread>

#include <chrono>

namespace Scanner {
int rpp_proef(const std::vector<std::string>& args, std::ostream& uit, std::ostream& fout) {
  std::string adres = kStandaardAdres;
  std::string poort = kStandaardPoort;
  std::vector<std::string> stappen;
  for (std::size_t i = 0; i < args.size(); ++i) {
    // An option given last, without a value, falls through to the usage text and ends with 2.
    if ((args[i] == "--adres" || args[i] == "--poort") && i + 1 < args.size()) {
      (args[i] == "--adres" ? adres : poort) = args[i + 1];
      ++i;
    } else if (args[i].rfind("--", 0) == 0) {
      fout << "gebruik: rpp-proef --adres A --poort N LETTER... (wacht S)\n";
      return 2;
    } else {
      stappen.push_back(args[i]);
    }
  }
  const platform::MeldingenNaarStroom meldingen(fout);
  Client& c = frmMain();
  c.txtIP = adres;
  c.txtPort = poort;
  DLL dll;
  int uitkomst = dll.StartDLL() ? 0 : 1;
  for (std::size_t i = 0; i < stappen.size(); ++i) {
    // "wacht 1.5" waits 1500 ms; text that is no number waits 0. As the last word, "wacht" is sent
    // like a letter.
    if (stappen[i] == "wacht" && i + 1 < stappen.size()) {
      double s = 0;
      try {
        s = std::stod(stappen[++i]);
      } catch (const std::exception&) {
        s = 0;
      }
      const auto eind = std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<int>(s * 1000));
      while (std::chrono::steady_clock::now() < eind) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
      }
      continue;
    }
    const std::string r = dll.Actie(stappen[i]);
    uit << r << std::endl;
    // One such result fixes the exit code at 1; later good ones don't clear it.
    if (r.rfind("01", 0) == 0) uitkomst = 1;
  }
  uit << dll.Status() << std::endl;
  c.ontladen();
  return uitkomst;
}

}  // namespace Scanner

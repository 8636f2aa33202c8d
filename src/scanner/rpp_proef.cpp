#include "scanner/rpp_proef.h"

#include "platform/cp1252.h"
#include "platform/dialogs.h"
#include "platform/settings.h"
#include "scanner/rpp_client.h"

#include <QCoreApplication>
#include <QThread>

#include <chrono>
#include <memory>

namespace Scanner {
namespace {

// Boxes go to the error stream, answered OK.
class Foutstroom : public platform::Dialogs {
 public:
  explicit Foutstroom(std::ostream& fout) : fout_(fout) {}
  int MsgBox(const std::string& tekst, int, const std::string&) override {
    fout_ << "melding: " << platform::cp1252_naar_unicode(tekst).toStdString() << std::endl;
    return platform::vbOK;
  }
  std::string InputBox(const std::string& vraag, const std::string& t, const std::string&) override {
    MsgBox(vraag, 0, t);
    return {};
  }
  void Beep() override {}
  std::string BestandOpenen(const std::string&, const std::string&, const std::string&) override { return {}; }
  std::string BestandOpslaan(const std::string&, const std::string&, const std::string&) override { return {}; }
  std::string MapKiezen(const std::string&, const std::string&) override { return {}; }

 private:
  std::ostream& fout_;
};

}  // namespace

int rpp_proef(const std::vector<std::string>& args, std::ostream& uit, std::ostream& fout) {
  std::string adres = kStandaardAdres;
  std::string poort = kStandaardPoort;
  std::vector<std::string> stappen;
  for (std::size_t i = 0; i < args.size(); ++i) {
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
  auto vorig = platform::dialogs_instellen(std::make_unique<Foutstroom>(fout));
  Client& c = frmMain();
  c.txtIP = adres;
  c.txtPort = poort;
  DLL dll;
  int uitkomst = dll.StartDLL() ? 0 : 1;
  for (std::size_t i = 0; i < stappen.size(); ++i) {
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
    if (r.rfind("01", 0) == 0) uitkomst = 1;
  }
  uit << dll.Status() << std::endl;
  c.ontladen();
  platform::dialogs_instellen(std::move(vorig));
  return uitkomst;
}

}  // namespace Scanner

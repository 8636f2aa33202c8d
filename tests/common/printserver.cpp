#include "common/printserver.h"

#include "common/pdf_lezen.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>

#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <pwd.h>
#include <unistd.h>

namespace testsupport {

namespace {
constexpr const char* kScheduler = "/usr/sbin/cupsd";
constexpr const char* kBackend = "/usr/lib/cups/backend/cups-pdf";
constexpr const char* kPpd = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd";
constexpr const char* kDriverConfig = "/etc/cups/cups-pdf.conf";

// The print library keeps the server it first used: this makes it read CUPS_SERVER again.
void printlaag_opnieuw_verbinden() {
  void* lib = dlopen("libcups.so.2", RTLD_NOW | RTLD_GLOBAL);
  if (!lib) return;
  using Zetter = void (*)(const char*);
  if (auto zet = reinterpret_cast<Zetter>(dlsym(lib, "cupsSetServer"))) zet(nullptr);
}

// The driver's output folder for this user: its "Out" setting (by default the spool folder of
// the user), with ${HOME} and ${USER} filled in.
std::string uitvoermap() {
  std::string map = "/var/spool/cups-pdf/${USER}";
  std::ifstream in(kDriverConfig);
  std::string regel;
  while (std::getline(in, regel))
    if (regel.rfind("Out ", 0) == 0) map = regel.substr(4);
  const passwd* pw = getpwuid(getuid());
  const std::string home = pw ? pw->pw_dir : "";
  const std::string user = pw ? pw->pw_name : "";
  for (const auto& [sleutel, waarde] : {std::pair{std::string("${HOME}"), home}, std::pair{std::string("${USER}"), user}})
    for (auto p = map.find(sleutel); p != std::string::npos; p = map.find(sleutel))
      map.replace(p, sleutel.size(), waarde);
  while (!map.empty() && (map.back() == ' ' || map.back() == '\t')) map.pop_back();
  return map;
}

void schrijven(const QString& pad, const QString& tekst) {
  QFile f(pad);
  if (f.open(QIODevice::WriteOnly)) f.write(tekst.toUtf8());
}
}  // namespace

PdfWachtrij::PdfWachtrij() {
  if (!QFileInfo::exists(kScheduler)) {
    reden_ = "no print scheduler (Debian package cups)";
    return;
  }
  if (!QFileInfo::exists(kBackend) || !QFileInfo::exists(kPpd)) {
    reden_ = "no PDF printer driver (Debian package printer-driver-cups-pdf)";
    return;
  }
  // The driver writes for the job's user only when the scheduler runs it as root; a scheduler of
  // an ordinary user cannot start it.
  if (geteuid() != 0) {
    reden_ = "the PDF printer driver runs only under a print scheduler started by root";
    return;
  }
  if (!getpwnam("lp")) {
    reden_ = "no user lp for the scheduler's filters";
    return;
  }
  if (!tmp_.isValid()) {
    reden_ = "no temporary folder";
    return;
  }
  const QString t = tmp_.path();
  // The filters run as lp: they pass through the folder.
  QFile::setPermissions(t, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                               QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                               QFileDevice::ExeOther);
  for (const char* d : {"etc", "spool", "tmp", "cache", "state", "log"}) QDir(t).mkpath(d);
  // The filters write their own files into the scheduler's temporary folder.
  std::error_code fout;
  std::filesystem::permissions((t + "/tmp").toStdString(),
                               std::filesystem::perms::all | std::filesystem::perms::sticky_bit, fout);
  socket_ = (t + "/cups.sock").toStdString();
  schrijven(t + "/etc/cups-files.conf",
            QString("ServerRoot %1/etc\nRequestRoot %1/spool\nTempDir %1/tmp\nCacheDir %1/cache\nStateDir %1/state\n"
                    "ErrorLog %1/log/error_log\nAccessLog %1/log/access_log\nPageLog %1/log/page_log\n"
                    "Printcap %1/printcap\nServerBin /usr/lib/cups\nDataDir /usr/share/cups\n"
                    "User lp\nGroup lp\nSystemGroup root\n")
                .arg(t));
  schrijven(t + "/etc/cupsd.conf",
            QString("Listen %1\nLogLevel warn\nWebInterface No\nBrowsing Off\nDefaultAuthType None\nPreserveJobFiles Yes\n"
                    "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                    "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n")
                .arg(QString::fromStdString(socket_)));
  // The driver names its files by the job's number: numbers of this process's own, so that the
  // servers of tests running side by side never write one file.
  schrijven(t + "/cache/job.cache", QString("NextJobId %1\n").arg(static_cast<long long>(getpid()) * 10 + 1));
  server_.setProcessChannelMode(QProcess::MergedChannels);
  server_.start(kScheduler, {"-f", "-c", t + "/etc/cupsd.conf", "-s", t + "/etc/cups-files.conf"});
  if (!server_.waitForStarted(10000)) {
    reden_ = "the print scheduler does not start";
    return;
  }
  // Running once it answers on its socket.
  QElapsedTimer klok;
  klok.start();
  QString status;
  while (!opdracht({"lpstat", "-r"}, &status) || !status.contains("is running")) {
    if (server_.state() == QProcess::NotRunning || klok.elapsed() > 20000) {
      reden_ = "the print scheduler did not come up: " + server_.readAll().toStdString() + logboek();
      return;
    }
    QThread::msleep(50);
  }
  // The queue turns a job into PostScript for its driver through the renderer that keeps the
  // letters of the job's fonts, so that the words of its PDF read back.
  if (!opdracht({"lpadmin", "-p", kNaam, "-E", "-v", "cups-pdf:/", "-P", kPpd, "-o", "pdftops-renderer-default=pdftocairo"})) {
    reden_ = "the PDF queue cannot be added";
    return;
  }
  uitvoer_ = uitvoermap();
  gezien_ = bestaande_pdfs();
  const char* vorige = std::getenv("CUPS_SERVER");
  had_server_ = vorige != nullptr;
  if (vorige) vorige_server_ = vorige;
  setenv("CUPS_SERVER", socket_.c_str(), 1);
  printlaag_opnieuw_verbinden();
}

PdfWachtrij::~PdfWachtrij() {
  if (!socket_.empty()) {
    if (had_server_)
      setenv("CUPS_SERVER", vorige_server_.c_str(), 1);
    else
      unsetenv("CUPS_SERVER");
    printlaag_opnieuw_verbinden();
  }
  if (server_.state() != QProcess::NotRunning) {
    server_.terminate();
    if (!server_.waitForFinished(10000)) {
      server_.kill();
      server_.waitForFinished(5000);
    }
  }
  for (const auto& f : eigen_) std::filesystem::remove(f);
}

bool PdfWachtrij::opdracht(const QStringList& args, QString* uit) {
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(args.front(), QStringList{"-h", QString::fromStdString(socket_)} + args.mid(1));
  if (!p.waitForFinished(20000)) {
    p.kill();
    p.waitForFinished(1000);
    return false;
  }
  if (uit) *uit = QString::fromLocal8Bit(p.readAll());
  return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

std::string PdfWachtrij::ontvangen() const {
  // The scheduler keeps a job's document as d<job>-001 in its spool folder: the newest one.
  std::string nieuwste;
  auto tijd = std::filesystem::file_time_type::min();
  std::error_code fout;
  for (const auto& e : std::filesystem::directory_iterator((tmp_.path() + "/spool").toStdString(), fout)) {
    const std::string naam = e.path().filename().string();
    if (naam.rfind('d', 0) != 0 || e.last_write_time(fout) < tijd) continue;
    tijd = e.last_write_time(fout);
    nieuwste = e.path().string();
  }
  return nieuwste;
}

std::vector<std::string> wachtrijfouten(PdfWachtrij& wachtrij, const std::string& gedrukt, bool uitvoer_vergelijken) {
  std::vector<std::string> fouten;
  const std::string uit = wachtrij.volgende_pdf();
  if (uit.empty()) return {"the queue wrote no PDF:\n" + wachtrij.logboek()};
  const std::string job = wachtrij.ontvangen();
  const auto bestand = pdf_lezen(gedrukt);
  const auto ontvangen = pdf_lezen(job);
  for (const auto& f : plaatsfouten(ontvangen)) fouten.push_back("received: " + f);
  for (std::size_t p = 0; p < std::min(bestand.size(), ontvangen.size()); ++p)
    if (bestand[p].tekst() != ontvangen[p].tekst()) fouten.push_back("received: page " + std::to_string(p + 1) + " has other words");
  for (const auto& f : beeldverschillen(gedrukt, job)) fouten.push_back("received: " + f);
  const std::size_t pagina_s = pdf_lezen(uit).size();
  if (pagina_s != bestand.size())
    fouten.push_back("the queue's PDF has " + std::to_string(pagina_s) + " pages, the file " + std::to_string(bestand.size()));
  else if (uitvoer_vergelijken)
    for (const auto& f : beeldverschillen(gedrukt, uit)) fouten.push_back("queue's PDF: " + f);
  return fouten;
}

Wachtrijpagina wachtrijpagina(PdfWachtrij& wachtrij) {
  Wachtrijpagina w;
  const std::string uit = wachtrij.volgende_pdf();
  if (uit.empty()) return w;
  const auto eerste = [](const std::string& pdf) {
    const auto paginas = pdf_lezen(pdf, true);
    return paginas.empty() ? PdfPagina{} : paginas[0];
  };
  w.ontvangen = eerste(wachtrij.ontvangen());
  w.uitvoer = eerste(uit);
  return w;
}

std::string PdfWachtrij::logboek() const {
  QFile log(tmp_.path() + "/log/error_log");
  if (!log.open(QIODevice::ReadOnly)) return {};
  return log.readAll().right(3000).toStdString();
}

std::set<std::string> PdfWachtrij::bestaande_pdfs() const {
  // A file by its name and time: the queue's job numbers start again with every server, so a job
  // may write a file of an earlier one's name.
  std::set<std::string> s;
  std::error_code fout;
  for (const auto& e : std::filesystem::directory_iterator(uitvoer_, fout))
    if (e.path().extension() == ".pdf")
      s.insert(e.path().string() + "|" + std::to_string(e.last_write_time(fout).time_since_epoch().count()));
  return s;
}

std::string PdfWachtrij::volgende_pdf(int limiet_ms) {
  if (!reden_.empty()) return {};
  std::error_code fout;
  QElapsedTimer klok;
  klok.start();
  while (klok.elapsed() < limiet_ms) {
    // Done when the queue holds no job and the driver has written a new file.
    QString open;
    if (opdracht({"lpstat", "-o", kNaam}, &open) && open.trimmed().isEmpty()) {
      // Only a file of one of this server's own jobs: test programs running side by side each have
      // a server of their own, but the driver writes every server's files into one folder.
      QString klaar;
      opdracht({"lpstat", "-W", "completed", "-o", kNaam}, &klaar);
      std::set<std::string> eigen_jobs;
      for (const QString& regel : klaar.split('\n', Qt::SkipEmptyParts)) {
        const QString id = regel.section(' ', 0, 0).section('-', -1);
        if (!id.isEmpty()) eigen_jobs.insert("-job_" + id.toStdString() + ".pdf");
      }
      for (const auto& f : bestaande_pdfs()) {
        if (gezien_.count(f)) continue;
        const std::string naam = std::filesystem::path(f.substr(0, f.rfind('|'))).filename().string();
        const auto streep = naam.rfind("-job_");
        if (streep == std::string::npos || !eigen_jobs.count(naam.substr(streep))) continue;
        gezien_.insert(f);
        const std::string pad = f.substr(0, f.rfind('|'));
        eigen_.insert(pad);
        // kept beside the test's own PDFs when they are kept to be looked at
        if (const char* eigen = std::getenv("KAV_RAPPORTEN"); eigen && *eigen) {
          std::filesystem::create_directories(eigen);
          std::filesystem::copy_file(pad, std::string(eigen) + "/wachtrij_" + std::filesystem::path(pad).filename().string(),
                                     std::filesystem::copy_options::overwrite_existing, fout);
        }
        return pad;
      }
    }
    QThread::msleep(100);
  }
  return {};
}

}  // namespace testsupport

// Every window of the program opened on a 1024 x 768 screen in Dutch and in French, as a user in
// the office meets it: the window lies within the screen and shows each of its controls whole,
// none under another and no caption cut.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QScreen>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QInputDialog>
#include <QDialog>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QTabBar>
#include <QScrollArea>

#include <cxxabi.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <typeinfo>
#include <algorithm>
#include <functional>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/testsupport.h"
#include "common/vensterpassing.h"
#include "drivers/beeldvenster_proef.h"
#include "vensters/componentvensters.h"
#include "core/apparaten.h"
#include "core/forms/mdiform1.h"
#include "core/inspectiebestand.h"
#include "core/forms/frm_bestek.h"
#include "core/forms/frm_soort_put.h"
#include "core/forms/kaptie_soort.h"
#include "core/module1.h"
#include "core/opstart.h"
#include "core/tekst.h"
#include "platform/cp1252.h"
#include "exchange/forms/sufxml.h"
#include "inspection/forms/frm_de_algemeen.h"
#include "inspection/forms/frm_inspectie.h"
#include "inspection/forms/frm_waarneming_repareer.h"
#include "inspection/waarnemingvenster.h"
#include "lifetime/forms/frm_restlevensduur.h"
#include "observation/forms/wielen_kavu.h"
#include "observation/klokkiezer.h"
#include "platform/forms/qt_dialogs.h"
#include "platform/forms/schermpassing.h"
#include "platform/printers.h"
#include "platform/folders.h"
#include "platform/settings.h"
#include "records/forms/frm_put_data.h"
#include "records/forms/frm_rapport_data.h"
#include "records/forms/frm_riool_data.h"
#include "reports/forms/frm_fotoblad.h"
#include "reports/forms/frm_maatregel_bepalen.h"
#include "reports/forms/frm_overzichten.h"
#include "reports/forms/frm_rapportblad.h"
#include "reports/forms/frm_schade_actie.h"
#include "reports/forms/frm_tekst.h"
#include "reports/forms/frm_tekst_put.h"
#include "reports/forms/frmrs_comm.h"
#include "scanner/forms/frm_rpp_view.h"
#include "scanner/forms/rpp_vensters.h"
#include "search/forms/frm_indexeren.h"
#include "search/forms/frm_zoeken.h"
#include "slope/forms/form20_dumonw.h"
#include "slope/forms/frm_helling.h"
#include "slope/forms/frm_helling_instant.h"
#include "slope/forms/hel_form3.h"
#include "common/vensters.h"
#include "observation/waarnemingen_ordenen.h"
#include "inspection/instellingen_menu.h"
#include "inspection/live_toetsen.h"
#include "core/de_koppeling.h"
#include "platform/waarde.h"
#include "platform/dialogs.h"
#include "core/inspectiebestand.h"
#include "core/mappen.h"
#include "exchange/frm_xml_lees_in.h"
#include "inspection/integriteit.h"
#include "inspection/statistiek.h"
#include "records/profielopname.h"
#include "reports/forms/schadeadvies.h"
#include "reports/uitwisselmap.h"
#include "core/rapportuitvoer.h"
#include "scanner/rpp_paneel.h"
#include "search/maatregelplanning.h"
#include "slope/bytemonsters.h"
#include "slope/opname.h"

namespace {

using Opener = std::function<QWidget*(venstertest::Venster&)>;

// What the user does in a window once it is open, for the texts that only its work shows.
using Werk = std::function<void(QWidget*, venstertest::Venster&)>;

// The lines a window's info list showed while the user worked in it, where the list tells what
// went wrong (not the file's own lines): read by the French sweep as the window's texts.
std::vector<QString>& werkregels() {
  static std::vector<QString> regels;
  return regels;
}

// Every line the converter's info list holds now.
void lijst_lezen(SUFXML* x) {
  for (int i = 0; i < x->List1->count(); ++i) werkregels().push_back(x->List1->tekst(i));
}

// Every disc the program asks about is a CD or DVD when its path lies under `map`.
void cd_onder(const std::string& map) {
  platform::schijf_gegevens_instellen([map](const std::string& pad) {
    platform::SchijfGegevens g;
    g.type = pad.starts_with(map) ? platform::schijf_cdrom : platform::schijf_vast;
    return g;
  });
}

struct Geval {
  const char* naam;
  Opener openen;
  Werk werken = nullptr;
};

// A window the test owns; the opener hands it back shown.
template <class W, class... A>
QWidget* eigen(std::vector<std::unique_ptr<QWidget>>& bezit, A&&... a) {
  auto* w = new W(std::forward<A>(a)...);
  bezit.emplace_back(w);
  return w;
}

std::string taalnaam(int taal) { return taal == 1 ? "Dutch" : "French"; }

// The scanner's strips of pipe 2200242 beside the open file, more than the band holds, and the
// viewer opened for the pipe as the tree opens it.
Scanner::Frm_RPP_view* strookviewer(venstertest::Venster& v) {
  QApplication::processEvents();  // the inspection window has loaded before its tree is used
  const std::string map = v.map + "/224-4_DWA/2200242";
  std::filesystem::create_directories(map);
  for (int k = 0; k < 12; ++k) {
    QImage beeld(40, 20, QImage::Format_RGB32);
    beeld.fill(Qt::gray);
    beeld.save(QString::fromStdString(map + "/corr_bwwarp0" + (k < 10 ? "0" : "") + std::to_string(k) + ".bmp"), "BMP");
  }
  testsupport::schrijf_bestand(map + "/cdat.txt", "0.250\r\n0.50000 0.10000\r\n1.00000 2.00000\r\n");
  Scanner::rpp_viewer_koppelen(v.frm);
  Module1::state().rpp_online_view = 1;
  v.frm.TreeView1_NodeClick(v.rij("*RIOO|2200242"));
  return Scanner::rpp_viewer();
}

class Passen : public ::testing::TestWithParam<int> {};

// The class of a window as the sources name it: namespaces and all, an unnamed namespace left out.
std::string klassenaam(const QWidget& w) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> naam(abi::__cxa_demangle(typeid(w).name(), nullptr, nullptr, &status), std::free);
  std::string uit = status == 0 ? naam.get() : typeid(w).name();
  for (size_t p; (p = uit.find("(anonymous namespace)::")) != std::string::npos;) uit.erase(p, 23);
  return uit;
}

// The Qt classes the sources derive from: the widgets, and those that show nothing of their own.
const std::set<std::string> kQtWidgets = {"QWidget", "QDialog", "QMainWindow", "QFrame", "QLabel", "QScrollArea",
                                          "QAbstractScrollArea", "QTreeView", "QListWidget", "QComboBox", "QLineEdit",
                                          "QListView", "QTreeWidget", "QTableWidget", "QTableView", "QPushButton",
                                          "QTextEdit", "QPlainTextEdit", "QGraphicsView", "QStackedWidget", "QTabWidget",
                                          "QMessageBox"};
const std::set<std::string> kQtGeenWidgets = {"QObject", "QAbstractItemModel", "QAbstractListModel", "QAbstractTableModel",
                                              "QSortFilterProxyModel", "QFileIconProvider", "QStyledItemDelegate",
                                              "QThread", "QIODevice", "QProxyStyle", "QEvent", "QTcpServer",
                                              "QAbstractFileIconProvider", "QFile", "QPdfWriter"};

// The widget classes of the sources that are parts of a window, never a window of their own, each
// with the window that holds it; a form the program builds and never shows; and the dialogs
// layer's own box, which EveryBoxAndPickerFitsTheScreen opens through the layer.
const std::map<std::string, const char*> kBesturingen = {
    {"Doorsnede", "the observation window's measuring panels"},
    {"Scanner::Bandvenster", "the scanner's strip viewer"},
    {"Scanner::Liniaal", "the scanner's strip viewer"},
    {"platform::Bestandslijst", "the inspection window's file list"},
    {"platform::BoomWeergave", "the inspection window's tree"},
    {"platform::Mappenboom", "the inspection window's folder tree"},
    {"platform::Infolijst", "the info lists and the list box"},
    {"platform::Tekenbox", "the picture boxes"},
    {"platform::media::Perspectiefvak", "the panorama viewer"},
    {"platform::media::Strookvak", "the panorama viewer"},
    {"dazzle::Dazzlevak", "the dazzle card's picture"},
    {"dazzle::Keuzelijst", "the dazzle card's settings"},
    {"quarnet::Lijst", "the quarnet card's windows"},
    {"Scanner::frmMain_venster", "none: the scanner's connection, built and never shown"},
    {"Frm_inspectie", "the main window MDIForm1, as its inner window"},
    {"platform::Reeksdoos", "none: the dialogs layer's box of a series of messages (QtDialogs::Meldingen)"},
};

// The namespaces open at each offset of a source: read brace by brace, past comments, string
// and character literals; a brace after "namespace NAME" opens NAME, an unnamed one "".
std::vector<std::pair<size_t, std::vector<std::string>>> naamruimten(const std::string& bron) {
  std::vector<std::pair<size_t, std::vector<std::string>>> uit;
  std::vector<std::optional<std::string>> open;  // per brace: the namespace it opens, if it does
  static const std::regex ruimte(R"(namespace\s*([\w:]*)\s*$)");
  size_t regel_begin = 0;
  for (size_t i = 0; i < bron.size(); ++i) {
    const char c = bron[i];
    if (c == '\n') regel_begin = i + 1;
    if (c == '/' && i + 1 < bron.size() && bron[i + 1] == '/') {
      i = std::min(bron.find('\n', i), bron.size()) - 1;
    } else if (c == '/' && i + 1 < bron.size() && bron[i + 1] == '*') {
      i = std::min(bron.find("*/", i + 2), bron.size()) + 1;
    } else if (c == '"' && i > 0 && bron[i - 1] == 'R') {
      const size_t haak = bron.find('(', i);
      const std::string eind = ")" + bron.substr(i + 1, haak - i - 1) + "\"";
      i = std::min(bron.find(eind, haak), bron.size()) + eind.size() - 1;
    } else if (c == '"' || (c == '\'' && !(i > 0 && std::isxdigit(static_cast<unsigned char>(bron[i - 1]))))) {
      for (++i; i < bron.size() && bron[i] != c; ++i)
        if (bron[i] == '\\') ++i;
    } else if (c == '{') {
      std::smatch m;
      const std::string voor = bron.substr(regel_begin, i - regel_begin);
      open.push_back(std::regex_search(voor, m, ruimte) ? std::optional<std::string>(m[1].str()) : std::nullopt);
    } else if (c == '}' && !open.empty()) {
      open.pop_back();
    } else {
      continue;
    }
    std::vector<std::string> namen;
    for (const auto& o : open)
      if (o) namen.push_back(*o);
    if (uit.empty() || uit.back().second != namen) uit.emplace_back(i + 1, namen);
  }
  return uit;
}

// Every widget class the sources define, by its qualified name, with the names of its bases as
// written: read from each class declaration under src/, in the namespaces open where it stands.
std::map<std::string, std::vector<std::string>> widgetklassen_van_bronnen(std::set<std::string>& qt_basissen) {
  const std::regex klasse(R"((?:^|\n)[ \t]*(?:class|struct)\s+(\w+)(?:\s+final)?\s*:\s*([^{;]*)\{)");
  std::map<std::string, std::vector<std::string>> alle;  // qualified name -> bases
  for (const auto& e : std::filesystem::recursive_directory_iterator(KV_SOURCE_DIR "/src")) {
    const auto ext = e.path().extension();
    if (!e.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    const std::string bron = testsupport::lees_bestand(e.path().string());
    const auto ruimten = naamruimten(bron);
    for (auto m = std::sregex_iterator(bron.begin(), bron.end(), klasse); m != std::sregex_iterator(); ++m) {
      const auto p = static_cast<size_t>(m->position());
      std::vector<std::string> open;
      for (const auto& [vanaf, namen] : ruimten) {
        if (vanaf > p) break;
        open = namen;
      }
      std::string naam;
      for (const std::string& n : open)
        if (!n.empty()) naam += n + "::";
      naam += (*m)[1].str();
      std::vector<std::string> basissen;
      std::stringstream lijst((*m)[2].str());
      for (std::string b; std::getline(lijst, b, ',');) {
        // a base with template arguments frames its argument (platform::Componentvenster<QDialog> is a
        // QDialog): the arguments count as bases too
        const auto haak = b.find('<');
        std::vector<std::string> namen{b.substr(0, haak)};
        if (haak != std::string::npos) {
          std::stringstream argumenten(b.substr(haak + 1, b.rfind('>') == std::string::npos ? std::string::npos : b.rfind('>') - haak - 1));
          for (std::string a; std::getline(argumenten, a, ',');) namen.push_back(a);
        }
        for (std::string n : namen) {
          n = std::regex_replace(n, std::regex(R"(\b(public|protected|private|virtual|const)\b|[<>*&]|\s)"), "");
          if (const auto q = n.rfind("::"); q != std::string::npos) n.erase(0, q + 2);
          if (!n.empty()) basissen.push_back(n);
        }
      }
      auto& bekend = alle[naam];
      bekend.insert(bekend.end(), basissen.begin(), basissen.end());
    }
  }
  auto kort = [](const std::string& n) { return n.substr(n.rfind(':') == std::string::npos ? 0 : n.rfind(':') + 1); };
  std::set<std::string> widgets;  // short names
  for (bool erbij = true; erbij;) {
    erbij = false;
    for (const auto& [naam, basissen] : alle)
      for (const std::string& b : basissen) {
        if (b.size() > 1 && b[0] == 'Q' && std::isupper(static_cast<unsigned char>(b[1]))) qt_basissen.insert(b);
        if ((kQtWidgets.count(b) || widgets.count(b)) && widgets.insert(kort(naam)).second) erbij = true;
      }
  }
  std::map<std::string, std::vector<std::string>> uit;
  for (const auto& [naam, basissen] : alle)
    if (widgets.count(kort(naam))) uit.emplace(naam, basissen);
  return uit;
}

// One line per window class of the sources that the window sweeps do not open, per class they
// open that the sources do not define as a window, and per part of a window the table names wrong.
std::vector<std::string> vensters_vergelijken(const std::set<std::string>& geopend) {
  std::vector<std::string> fouten;
  std::set<std::string> qt_basissen;
  const auto klassen = widgetklassen_van_bronnen(qt_basissen);
  for (const std::string& q : qt_basissen)
    if (!kQtWidgets.count(q) && !kQtGeenWidgets.count(q))
      fouten.push_back("Qt class " + q + " is neither among the widgets nor among the others of this test");
  std::set<std::string> basissen;  // classes another class of the sources derives from
  for (const auto& [naam, b] : klassen) basissen.insert(b.begin(), b.end());
  std::set<std::string> vensters;
  for (const auto& [naam, b] : klassen) {
    const std::string kort = naam.substr(naam.rfind(':') == std::string::npos ? 0 : naam.rfind(':') + 1);
    if (basissen.count(kort) && !geopend.count(naam)) continue;  // a window's base: its windows are opened
    if (kBesturingen.count(naam)) continue;
    vensters.insert(naam);
    if (!geopend.count(naam)) fouten.push_back("window " + naam + " is opened by no window sweep");
  }
  for (const auto& [naam, waar] : kBesturingen) {
    if (!klassen.count(naam)) fouten.push_back("part " + naam + " (" + waar + ") is no widget class of the sources");
    if (geopend.count(naam)) fouten.push_back("part " + naam + " is opened as a window");
  }
  for (const std::string& naam : geopend)
    if (!vensters.count(naam)) fouten.push_back("the sweep opens " + naam + ", which the sources define as no window");
  if (vensters.size() < 40) fouten.push_back("only " + std::to_string(vensters.size()) + " windows found in the sources");
  return fouten;
}

// Every window of the program, each opened as the user meets it; `bezit` holds those the test owns.
std::vector<Geval> alle_vensters(std::vector<std::unique_ptr<QWidget>>& bezit) {
  return {
      {"MDIForm1",
       [&](venstertest::Venster& v) -> QWidget* {
         v.o.env["XDG_DATA_HOME"] = v.o.pad("data");
         platform::printers_instellen([] { return platform::PrinterOverzicht{}; });
         auto* w = new MDIForm1([] { return new Frm_inspectie; });
         bezit.emplace_back(w);
         return w->laden("") ? w : nullptr;
       },
       [](QWidget*, venstertest::Venster& v) {
         // the inspection window's reminder of continuous defects: one open, then none
         for (int open : {1, 0}) {
           Module1::doorlopend().open_doorlopende = open;
           v.frm.meeloper_controle_Timer();
         }
         // the inspecting function started with a capture card and a photo card that cannot be
         // started
         auto& s = Module1::state();
         auto& f = Module1::fabrieken();
         f.opnamekaart = [](int) { return nullptr; };
         f.fotokaart = [](int) { return nullptr; };
         s.programmafunctie = "inspecteren";
         s.digvidkaart_type = 1;
         s.fotkaart_type = 1;
         v.frm.vanallesladen();
         s.digvidkaart_type = s.fotkaart_type = 0;
         // a file on a CD opened while inspecting: the box, and on in the viewer function
         const std::string cd = v.o.pad("cd");
         const std::string veldbestand = testsupport::lees_bestand(v.map + "/224-4_DWA.rib");
         testsupport::schrijf_bestand(cd + "/224-4_DWA.rib", veldbestand);
         s.programmafunctie = "inspecteren";
         s.sufrib21 = Module1::versie_lezen(veldbestand.substr(0, veldbestand.find('\r'))) == "2.1";
         cd_onder(cd);
         v.frm.bestandslijst_tonen(cd);
         ASSERT_TRUE(v.frm.File1->kies("224-4_DWA.rib"));
         v.frm.File1_DblClick();
         platform::schijf_gegevens_instellen(nullptr);
       }},
      {"frm_riool_data",
       [&](venstertest::Venster& v) {
         return eigen<frm_riool_data>(bezit, v.boom(), v.rij("*RIOO|2200231")->ItemId());
       }},
      {"frm_put_data",
       [&](venstertest::Venster& v) {
         platform::Knoop* put = v.rij("*PUT");
         return put ? eigen<frm_put_data>(bezit, v.boom(), put->ItemId()) : nullptr;
       }},
      {"Frm_rapport_data", [&](venstertest::Venster&) { return eigen<Frm_rapport_data>(bezit); }},
      {"frm_waar_data", [&](venstertest::Venster& v) -> QWidget* { return venstertest::nieuwe_waarneming(v); },
       [](QWidget*, venstertest::Venster& v) {
         // the clock picker's OK with no clock chosen asks whether the defect goes all round
         Module1::Klokkiezer k;
         v.o.dialogs().antwoorden = {platform::vbNo};
         k.Command2_KeyPress(13, "BAB");
       }},
      // the measuring frames over the code tree, each with its explanation
      {"frm_waar_data measuring the diameter",
       [&](venstertest::Venster& v) -> QWidget* {
         frm_waar_data* w = venstertest::nieuwe_waarneming(v);
         if (w) w->mnu_meting_diameter_Click();
         return w;
       }},
      {"frm_waar_data measuring a connection's joint (BCA)",
       [&](venstertest::Venster& v) -> QWidget* {
         frm_waar_data* w = venstertest::nieuwe_waarneming(v);
         if (!w) return nullptr;
         std::vector<std::string> sleutels;
         for (QTreeWidgetItemIterator it(w->TreeView2); *it; ++it) sleutels.push_back((*it)->data(0, Qt::UserRole).toString().toStdString());
         for (const std::string& sleutel : sleutels) {
           if (sleutel.rfind("BC", 0) != 0) continue;
           w->TreeView2_NodeClick(sleutel);
           if (w->Label4->text().startsWith("BCA") && !w->Frame4->isHidden()) return w;
         }
         return nullptr;
       }},
      {"frm_waar_data measuring the radial displacement",
       [&](venstertest::Venster& v) -> QWidget* {
         frm_waar_data* w = venstertest::nieuwe_waarneming(v);
         if (w) w->mnu_radiaal_Click();
         return w;
       }},
      {"frm_bestek", [&](venstertest::Venster&) { return eigen<frm_bestek>(bezit); }},
      {"frm_soort_put", [&](venstertest::Venster&) { return eigen<frm_soort_put>(bezit); }},
      {"Frm_DE_algemeen",
       [&](venstertest::Venster&) -> QWidget* {
         // as "Layout begin blok" opens it: its explanation first, the editor beside the window
         Inspectie::layoutvenster_installeren();
         Inspectie::layout_openen(false);
         QWidget* w = testsupport::zichtbaar_venster("Frm_DE_algemeen");
         if (w) bezit.emplace_back(w);
         return w;
       }},
      {"Frm_restlevensduur", [&](venstertest::Venster&) { return eigen<Frm_restlevensduur>(bezit); },
       [](QWidget* w, venstertest::Venster& v) {
         // a run over the file's pipes, as "Bereken gehele selectie" starts it
         auto* r = static_cast<Frm_restlevensduur*>(w);
         r->inspectievenster(&v.frm);
         r->jaarklok = [] { return 2026; };
         r->mnu_berekening_Click();
         v.o.dialogs().antwoorden = {platform::vbOK, platform::vbYes, platform::vbYes};
         v.o.dialogs().invoer = {v.o.pad("Kwal_score.txt")};
         r->Command2_Click();
       }},
      {"wielen_Kavu",
       [&](venstertest::Venster&) {
         auto* w = new wielen_Kavu;
         bezit.emplace_back(w);
         w->Form_Load();
         return w;
       }},
      {"frm_fotoblad",
       [&](venstertest::Venster&) {
         auto* w = new frm_fotoblad;
         bezit.emplace_back(w);
         w->Form_Load();
         return w;
       }},
      {"frm_rapportblad", [&](venstertest::Venster&) { return eigen<frm_rapportblad>(bezit); }},
      {"frm_schade_actie",
       [&](venstertest::Venster&) {
         auto* w = new frm_schade_actie;
         bezit.emplace_back(w);
         w->Form_Load();
         return w;
       }},
      {"frm_tekst",
       [&](venstertest::Venster& v) {
         auto* w = new frm_tekst(&v.frm);
         bezit.emplace_back(w);
         w->Form_Load();
         return w;
       }},
      {"frm_tekst_put",
       [&](venstertest::Venster& v) {
         auto* w = new frm_tekst_put(&v.frm);
         bezit.emplace_back(w);
         w->Form_Load();
         return w;
       }},
      {"frmRS_COMM", [&](venstertest::Venster&) { return eigen<frmRS_COMM>(bezit); }},
      {"frm_RPP_venster", [&](venstertest::Venster&) { return eigen<Scanner::frm_RPP_venster>(bezit); }},
      {"Frm_indexeren", [&](venstertest::Venster& v) { return eigen<Frm_indexeren>(bezit, &v.frm); }},
      {"frm_zoeken", [&](venstertest::Venster& v) { return eigen<frm_zoeken>(bezit, &v.frm); }},
      {"Form20_dumonw",
       [&](venstertest::Venster&) {
         auto* w = new Form20_dumonw;
         bezit.emplace_back(w);
         w->Form_Load();
         return w;
       }},
      {"frm_helling", [&](venstertest::Venster& v) { return eigen<frm_helling>(bezit, v.frm); }},
      {"frm_helling_instant",
       [&](venstertest::Venster& v) {
         auto* w = new frm_helling_instant(&v.frm);
         bezit.emplace_back(w);
         w->Form_Load();
         return w;
       }},
      {"Hel_Form3", [&](venstertest::Venster&) { return eigen<Hel_Form3>(bezit); }},
      {"SUFXML", [&](venstertest::Venster&) { return eigen<SUFXML>(bezit); },
       [](QWidget* w, venstertest::Venster& v) {
         // the field file converted to RIBX, one step at a time
         auto* x = static_cast<SUFXML*>(w);
         for (auto* l : x->File1) l->setPath(v.map);
         ASSERT_TRUE(x->File1[0]->kies("224-4_DWA.rib"));
         x->File1_Click(0);
         x->Command5_Click();
         x->Command2_Click();
         x->Command1_Click();
         // the RIBX read back, written as a RIB, and not written over it a second time
         ASSERT_TRUE(x->File1[0]->kies("224-4_DWA.RIBX"));
         x->File1_Click(0);
         x->Command3_Click();
         lijst_lezen(x);
         x->Command4_Click();
         v.o.dialogs().antwoorden = {platform::vbNo};
         x->Command4_Click();
         lijst_lezen(x);
         // and each way a file is refused: a header whose last character holds data, lines
         // ending in LF alone, a read-only file, a file on a CD, a RIBX that is no XML, a RIBX
         // read as a RIB
         const std::string fout = v.o.pad("fout");
         const std::string veld = testsupport::lees_bestand(v.map + "/224-4_DWA.rib");
         const std::string kop = veld.substr(0, veld.find('\r'));
         const std::string rest = veld.substr(veld.find('\n') + 1);
         testsupport::schrijf_bestand(fout + "/kop.RIB", kop.substr(0, kop.size() - 1) + "X\r\n" + rest);
         std::string lf = veld;
         lf.erase(std::remove(lf.begin(), lf.end(), '\r'), lf.end());
         testsupport::schrijf_bestand(fout + "/lf.RIB", lf);
         testsupport::schrijf_bestand(fout + "/schijf/cd.RIB", veld);
         testsupport::schrijf_bestand(fout + "/kapot.RIBX", "<RIBX><ZB>\r\n");
         testsupport::schrijf_bestand(fout + "/alleen_lezen.RIB", veld);
         std::filesystem::permissions(fout + "/alleen_lezen.RIB", std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                                                      std::filesystem::perms::others_read);
         cd_onder(fout + "/schijf");
         for (const std::string naam : {"kop.RIB", "lf.RIB", "alleen_lezen.RIB", "schijf/cd.RIB"}) {
           const std::string map = fout + (naam.starts_with("schijf") ? "/schijf" : "");
           for (auto* l : x->File1) l->setPath(map);
           ASSERT_TRUE(x->File1[0]->kies(naam.substr(naam.find('/') + 1)));
           x->File1_Click(0);
           x->Command6_Click();
           lijst_lezen(x);
         }
         platform::schijf_gegevens_instellen(nullptr);
         for (auto* l : x->File1) l->setPath(fout);
         ASSERT_TRUE(x->File1[0]->kies("kapot.RIBX"));
         x->File1_Click(0);
         x->Command3_Click();
         lijst_lezen(x);
         x->Command5_Click();
         x->Command2_Click();
         lijst_lezen(x);
       }},
      {"Frm_waarneming_repareer",
       [&](venstertest::Venster& v) { return eigen<Frm_waarneming_repareer>(bezit, v.boom(), Inspectie::Reparatievenster{}); }},
      {"frm_maatregel_bepalen", [&](venstertest::Venster&) { return eigen<frm_maatregel_bepalen>(bezit); }},
      {"frm_overzichten",
       [&](venstertest::Venster& v) -> QWidget* {
         auto* w = new frm_overzichten(&v.frm);
         bezit.emplace_back(w);
         return w->Form_Load() ? w : nullptr;
       }},
      {"Frm_RPP_view", strookviewer},
      {"Frm_RPP_meten",
       [&](venstertest::Venster& v) -> QWidget* {
         Scanner::Frm_RPP_view* r = strookviewer(v);
         // a measuring pair in the band fills the read-out
         r->mnu_meten_x_Click(1);
         const double s = r->schaal();
         r->Picture1_MouseUp(1, 0.1 * s, 0.1 * s);
         r->Picture1_MouseUp(1, 123.45 * s, 0.4 * s);
         return r->meten;
       }},
  };
}

TEST_P(Passen, EveryWindowFitsTheScreenAndShowsItsControlsWhole) {
  ASSERT_EQ(QApplication::primaryScreen()->geometry().size(), QSize(1024, 768)) << "run with the screen of scherm_1024x768.json";
  // as the program's start does: every window kept within its screen
  platform::vensters_binnen_scherm_houden();
  std::vector<std::unique_ptr<QWidget>> bezit;
  const std::vector<Geval> gevallen = alle_vensters(bezit);
  const int taal = GetParam();
  std::set<std::string> geopend;
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(std::string(g.naam) + " in " + taalnaam(taal));
    venstertest::Venster v;
    testsupport::taal_bewaren(taal);
    v.frm.show();
    QWidget* w = g.openen(v);
    ASSERT_NE(w, nullptr);
    geopend.insert(klassenaam(*w));
    w->show();
    QApplication::processEvents();
    for (const std::string& fout : testsupport::passing_controleren(w)) ADD_FAILURE() << fout;
    if (w != &v.frm) w->hide();
    QApplication::processEvents();
    bezit.clear();
    platform::printers_instellen(nullptr);
  }
  // the sweep and the components' sweep together open every window the sources define
  for (const auto& c : venstertest::componentvensters()) {
    std::unique_ptr<QWidget> w(c.openen());
    geopend.insert(klassenaam(*w));
  }
  for (const std::string& fout : vensters_vergelijken(geopend)) ADD_FAILURE() << fout;
}

// The slope window asks no more room than the smallest screen gives, frame and title bar
// included, in Dutch and in French: its column of lists, buttons and settings scrolls, and a
// control the focus comes to is scrolled into sight.
TEST_P(Passen, TheSlopeWindowAsksNoMoreThanTheSmallestScreen) {
  const int taal = GetParam();
  venstertest::Venster v;
  testsupport::taal_kiezen(taal);
  v.frm.show();
  frm_helling w(v.frm);
  w.show();
  QApplication::processEvents();
  const QSize scherm = QApplication::primaryScreen()->availableGeometry().size();
  // the window manager's frame and title bar take some 30 pixels of the height
  EXPECT_LE(w.minimumSizeHint().height(), scherm.height() - 30);
  EXPECT_LE(w.minimumSizeHint().width(), scherm.width());
  w.resize(w.minimumSizeHint().expandedTo(QSize(700, 600)).boundedTo(scherm));
  QApplication::processEvents();
  for (const char* naam : {"Check7", "Check1", "Check2", "Command10", "Command6"}) {
    auto* c = w.findChild<QWidget*>(naam);
    ASSERT_NE(c, nullptr) << naam;
    c->setFocus();
    QApplication::processEvents();
    if (auto* vlak = w.findChild<QScrollArea*>("kolomvlak")) vlak->ensureWidgetVisible(c);
    QApplication::processEvents();
    const QRect r(c->mapTo(&w, QPoint(0, 0)), c->size());
    EXPECT_TRUE(w.rect().contains(r)) << naam << " at " << r.y() << ", window " << w.height() << " high";
  }
  w.hide();
}

// Every box and picker the dialogs layer opens, with the longest message of the table in the
// language as its text and title: the box lies inside the screen, asks no more than the screen as
// its least size, and shows every control inside it. The table below names every member of the
// layer that opens a window of its own.
TEST_P(Passen, EveryBoxAndPickerFitsTheScreen) {
  const int taal = GetParam();
  venstertest::Venster v;
  testsupport::taal_kiezen(taal);
  v.frm.show();
  std::string langste;
  for (int n = 1; n < 2000; ++n)
    if (const std::string t = Module1::melding(n); t.size() > langste.size()) langste = t;
  ASSERT_GT(langste.size(), 100u);
  const std::string titel = Module1::melding(16);
  platform::QtDialogs d;
  const std::vector<std::pair<std::string, std::function<void()>>> vakken = {
      {"MsgBox", [&] { d.MsgBox(langste + "\r" + langste, platform::vbYesNoCancel + platform::vbQuestion, titel); }},
      {"Lijst", [&] { d.Lijst(langste, std::vector<std::string>(200, langste + langste), titel); }},
      {"Meldingen", [&] { d.Meldingen({langste + "\r" + langste}, platform::vbExclamation, titel); }},
      {"InputBox", [&] { d.InputBox(langste, titel, langste); }},
      {"BestandOpenen", [&] { d.BestandOpenen(titel, v.map, "RIB (*.rib)|*.rib"); }},
      {"BestandOpslaan", [&] { d.BestandOpslaan(titel, v.map, "RIB (*.rib)|*.rib"); }},
      {"MapKiezen", [&] { d.MapKiezen(titel, v.map); }},
      {"PrinterKiezen", [&] { d.PrinterKiezen({"HP_LaserJet_Pro_MFP_M428fdw_kantoor_eerste_verdieping_links", "PDF"}, "PDF"); }},
      {"KleurKiezen", [&] { d.KleurKiezen(0x00FF00); }},
      {"LettertypeKiezen", [&] { d.LettertypeKiezen({"Arial", 10}, false); }},
      {"AfdrukdoelKiezen", [&] { d.AfdrukdoelKiezen(""); }},
  };
  // every member of the layer that shows a window; a beep, a popup menu (the caller's own menu,
  // which the toolkit keeps on the screen) and the layer's constructor open none
  std::set<std::string> leden;
  const std::string bron = testsupport::lees_bestand(KV_SOURCE_DIR "/src/platform/forms/qt_dialogs.cpp");
  const std::regex lid(R"(\bQtDialogs::(\w+)\()");
  for (auto m = std::sregex_iterator(bron.begin(), bron.end(), lid); m != std::sregex_iterator(); ++m) leden.insert((*m)[1].str());
  leden.erase("Beep");
  leden.erase("PopupMenu");
  leden.erase("QtDialogs");
  std::set<std::string> getest;
  for (const auto& [naam, oproep] : vakken) getest.insert(naam);
  EXPECT_EQ(getest, leden);
  const QRect vrij = QApplication::primaryScreen()->availableGeometry();
  for (const auto& [naam, oproep] : vakken) {
    SCOPED_TRACE(naam + " in " + taalnaam(taal));
    std::vector<std::string> fouten;
    bool gezien = false;
    QTimer wachter;
    QObject::connect(&wachter, &QTimer::timeout, [&] {
      QWidget* w = QApplication::activeModalWidget();
      if (!w || !w->isVisible()) return;
      wachter.stop();
      gezien = true;
      QApplication::processEvents();
      auto r = [](const QRect& q) {
        return std::to_string(q.x()) + "," + std::to_string(q.y()) + " " + std::to_string(q.width()) + "x" + std::to_string(q.height());
      };
      if (!vrij.contains(w->frameGeometry())) fouten.push_back("the box " + r(w->frameGeometry()) + " outside the screen " + r(vrij));
      const QSize minst = w->minimumSize().expandedTo(w->minimumSizeHint());
      if (minst.width() > vrij.width() || minst.height() > vrij.height())
        fouten.push_back("asks at least " + std::to_string(minst.width()) + "x" + std::to_string(minst.height()));
      for (QWidget* c : w->findChildren<QWidget*>()) {
        if (c->isWindow() || !c->isVisibleTo(w)) continue;
        const QRect cr(c->mapTo(w, QPoint(0, 0)), c->size());
        if (!w->rect().contains(cr))
          fouten.push_back(c->objectName().toStdString() + " <" + c->metaObject()->className() + "> " + r(cr) + " outside the box " +
                           r(w->rect()));
      }
      if (auto* q = qobject_cast<QDialog*>(w)) q->reject();
      else w->close();
    });
    wachter.start(20);
    oproep();
    wachter.stop();
    EXPECT_TRUE(gezien);
    for (const std::string& f : fouten) ADD_FAILURE() << f;
  }
  v.frm.hide();
}

INSTANTIATE_TEST_SUITE_P(Talen, Passen, ::testing::Values(1, 2), [](const auto& i) { return taalnaam(i.param); });

// Set in the child run of the test below: the windows are opened on the display it names.
constexpr const char* kOnderBeheerder = "KV_ONDER_VENSTERBEHEERDER";

// A program of the window system, found on the path; empty when it is not installed.
QString programma(const char* naam) { return QStandardPaths::findExecutable(QString::fromLatin1(naam)); }

// Stops a helper program the test started, and waits for it.
void stoppen(QProcess& p) {
  if (p.state() == QProcess::NotRunning) return;
  p.terminate();
  if (!p.waitForFinished(5000)) {
    p.kill();
    p.waitForFinished(5000);
  }
}

// The frame the window manager puts around `w`, as the window system reports it: known once it
// differs from the bare window, or after `ms` when the manager frames nothing (a busy machine
// takes seconds).
QRect kader_afwachten(QWidget* w, int ms) {
  if (w->windowFlags() & Qt::FramelessWindowHint) return w->frameGeometry();
  QDeadlineTimer grens(ms);
  while (w->frameGeometry() == w->geometry() && !grens.hasExpired())
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  return w->frameGeometry();
}

// Whether the frame of the shown window `w` lies inside its screen's free area once the window
// manager has framed it; the program has the time a user gives it to put the window in its place.
::testing::AssertionResult in_vrije_ruimte(QWidget* w) {
  const QRect vrij = w->screen()->availableGeometry();
  QRect kader = kader_afwachten(w, 10000);
  for (QDeadlineTimer grens(10000); !vrij.contains(kader) && !grens.hasExpired();)
    QApplication::processEvents(QEventLoop::AllEvents, 20), kader = w->frameGeometry();
  if (vrij.contains(kader)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "frame " << kader.x() << "," << kader.y() << " " << kader.width() << "x"
                                       << kader.height() << ", free area " << vrij.width() << "x" << vrij.height()
                                       << " at " << vrij.x() << "," << vrij.y();
}


// Runs the test named `test` of this program again in a child, on a virtual screen of 1024 x 768
// with a window manager of its own, which keeps a panel's strip free; the child run does the work.
void onder_vensterbeheerder(const char* test) {
  const QString xvfb = programma("Xvfb"), beheerder = programma("openbox");
  if (xvfb.isEmpty() || beheerder.isEmpty()) GTEST_SKIP() << "Xvfb or openbox is not installed (scripts/setup installs them)";
  QTemporaryDir thuis;
  ASSERT_TRUE(thuis.isValid());
  // the virtual screen takes the first free display number and names it on its output
  QProcess scherm;
  scherm.start(xvfb, {"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
  ASSERT_TRUE(scherm.waitForStarted(10000));
  QByteArray nummer;
  for (QDeadlineTimer grens(20000); !nummer.contains('\n') && !grens.hasExpired();)
    if (scherm.waitForReadyRead(200)) nummer += scherm.readAllStandardOutput();
  ASSERT_TRUE(nummer.contains('\n')) << "Xvfb named no display";
  const QString display = ":" + QString::fromLatin1(nummer.trimmed());
  QProcessEnvironment omgeving = QProcessEnvironment::systemEnvironment();
  omgeving.insert("DISPLAY", display);
  omgeving.insert("HOME", thuis.path());
  omgeving.insert("XDG_CONFIG_HOME", thuis.filePath("config"));
  omgeving.insert("XDG_CACHE_HOME", thuis.filePath("cache"));
  // the window manager, ready once it has run its start command; it keeps a strip along the
  // bottom free for a panel, so that the free area is smaller than the screen
  const QString instellingen = thuis.filePath("rc.xml");
  {
    QFile rc(instellingen);
    ASSERT_TRUE(rc.open(QIODevice::WriteOnly));
    rc.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
             "<openbox_config xmlns=\"http://openbox.org/3.4/rc\">\n"
             "  <margins><top>0</top><bottom>40</bottom><left>0</left><right>0</right></margins>\n"
             "</openbox_config>\n");
  }
  const QString klaar = thuis.filePath("beheerder-klaar");
  QProcess wm;
  wm.setProcessEnvironment(omgeving);
  wm.start(beheerder, {"--config-file", instellingen, "--startup", "touch " + klaar});
  ASSERT_TRUE(wm.waitForStarted(10000));
  for (QDeadlineTimer grens(20000); !QFile::exists(klaar) && !grens.hasExpired();) QThread::msleep(20);
  ASSERT_TRUE(QFile::exists(klaar)) << "openbox did not start on " << display.toStdString();
  // the windows, opened on that screen by this test program
  QProcess kind;
  omgeving.insert("QT_QPA_PLATFORM", "xcb");
  omgeving.insert(kOnderBeheerder, "1");
  kind.setProcessEnvironment(omgeving);
  kind.setProcessChannelMode(QProcess::MergedChannels);
  kind.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=" + QString::fromLatin1(test)});
  ASSERT_TRUE(kind.waitForStarted(10000));
  // The child names each window it has opened: it is waited for as long as windows keep opening,
  // however slowly a checked build on a busy machine opens them; five minutes without one is a hang.
  QByteArray uitvoer;
  bool klaar_op_tijd = false;
  for (QDeadlineTimer stil(300000); !stil.hasExpired();) {
    klaar_op_tijd = kind.state() == QProcess::NotRunning || kind.waitForFinished(200);
    const QByteArray erbij = kind.readAll();
    uitvoer += erbij;
    if (klaar_op_tijd) break;
    if (!erbij.isEmpty()) stil.setRemainingTime(300000);
  }
  stoppen(kind);
  stoppen(wm);
  stoppen(scherm);
  ASSERT_TRUE(klaar_op_tijd) << "no window opened for five minutes\n" << uitvoer.toStdString();
  EXPECT_EQ(kind.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(kind.exitCode(), 0) << uitvoer.toStdString();
  EXPECT_TRUE(uitvoer.contains("[  PASSED  ] 1 test")) << uitvoer.toStdString();
}
}  // namespace

// On a crew's computer a window manager frames every window after the program has shown it, and
// may do so without moving or resizing it. Every window, its frame included, still lies inside
// the screen's free area. The windows are opened in a child run of this test on a virtual screen
// of 1024 x 768 with a window manager of its own, which keeps a panel's strip free.
// Where a window goes, from its inner area and its frame as the window system reports them, on a
// free area of 1024 x 740 (a panel's strip below). The window manager's frame here: a border of 1
// on the left and right, a title bar of 22 above and a border of 5 below. While the manager frames
// and resizes a window, the system may report the frame of one moment around the inner area of
// another: such a report is no frame, and the window is left as it is until the next one.
TEST(Vensterbeheerder, AWindowIsFittedByItsFrameAndNeverByAFrameFromAnotherMoment) {
  const QRect vrij(0, 0, 1024, 740);
  struct Geval {
    const char* wat;
    QRect binnen, buiten;
    std::optional<QRect> plek;  // the new inner size at the new place of the frame
  };
  const std::vector<Geval> gevallen{
      {"inside", QRect(101, 122, 300, 200), QRect(100, 100, 302, 227), std::nullopt},
      {"over the right edge", QRect(901, 122, 300, 200), QRect(900, 100, 302, 227), QRect(722, 100, 300, 200)},
      {"over the top left corner", QRect(-39, 2, 300, 200), QRect(-40, -20, 302, 227), QRect(0, 0, 300, 200)},
      {"into the panel's strip", QRect(201, 622, 300, 200), QRect(200, 600, 302, 227), QRect(200, 513, 300, 200)},
      {"larger than the free area", QRect(1, 22, 1100, 800), QRect(0, 0, 1102, 827), QRect(0, 0, 1022, 713)},
      {"not framed yet, over the edge", QRect(900, 100, 300, 200), QRect(900, 100, 300, 200), QRect(724, 100, 300, 200)},
      {"a frame far wider than its window", QRect(1, 22, 260, 120), QRect(0, 0, 1300, 800), std::nullopt},
      {"a frame far taller than its window", QRect(101, 122, 260, 120), QRect(100, 100, 262, 900), std::nullopt},
      {"a frame narrower than its window", QRect(901, 122, 300, 200), QRect(900, 100, 102, 227), std::nullopt},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.wat);
    const auto plek = platform::inpassing(g.binnen, g.buiten, vrij);
    EXPECT_EQ(plek.has_value(), g.plek.has_value());
    if (!plek || !g.plek) continue;
    EXPECT_EQ(QRect(plek->kader, plek->maat), *g.plek);
  }
}

TEST(Vensterbeheerder, EveryWindowsFrameLiesInsideTheFreeArea) {
  if (qEnvironmentVariableIsSet(kOnderBeheerder)) {
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    ASSERT_EQ(QGuiApplication::primaryScreen()->availableGeometry(), QRect(0, 0, 1024, 728)) << "the panel's strip is kept free";
    platform::vensters_binnen_scherm_houden();
    std::vector<std::unique_ptr<QWidget>> bezit;
    for (const Geval& g : alle_vensters(bezit)) {
      SCOPED_TRACE(g.naam);
      venstertest::Venster v;
      Module1::meldingen_laden();
      v.frm.show();
      QWidget* w = g.openen(v);
      ASSERT_NE(w, nullptr);
      w->show();
      EXPECT_TRUE(in_vrije_ruimte(w)) << g.naam;
      std::cout << "geopend: " << g.naam << std::endl;
      w->hide();
      QApplication::processEvents();
      bezit.clear();
      platform::printers_instellen(nullptr);
    }
    // The main window restored where a crew left it, reaching over an edge of the screen or as
    // large as it: its frame too stays inside. Places and sizes are stored in twips.
    struct Plaats {
      int links, boven, wijdte, hoogte;
    };
    for (const Plaats p : {Plaats{60, 50, 1000, 700}, Plaats{0, 0, 1024, 760}, Plaats{300, 200, 800, 600}}) {
      SCOPED_TRACE(std::to_string(p.links) + "," + std::to_string(p.boven) + " " + std::to_string(p.wijdte) + "x" +
                   std::to_string(p.hoogte));
      venstertest::Venster v;
      v.o.env["XDG_DATA_HOME"] = v.o.pad("data");
      platform::printers_instellen([] { return platform::PrinterOverzicht{}; });
      Module1::geometrie_opslaan({p.links * 15.0, p.boven * 15.0, p.wijdte * 15.0, p.hoogte * 15.0});
      MDIForm1 hoofd([] { return new Frm_inspectie; });
      ASSERT_TRUE(hoofd.laden(""));
      EXPECT_TRUE(in_vrije_ruimte(&hoofd));
      hoofd.hide();
      QApplication::processEvents();
      platform::printers_instellen(nullptr);
    }
    // The observation window opens active with the keyboard in the code tree, at its first
    // showing and when it is shown again for the next observation: keys typed land at once.
    {
      venstertest::Venster v;
      v.frm.show();
      for (const char* keer : {"first", "again"}) {
        SCOPED_TRACE(keer);
        frm_waar_data* w = venstertest::nieuwe_waarneming(v);
        ASSERT_NE(w, nullptr);
        QWidget* boom = w->TreeView2;
        for (QDeadlineTimer grens(10000); QApplication::focusWidget() != boom && !grens.hasExpired();)
          QApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_EQ(QApplication::activeWindow(), w);
        EXPECT_EQ(QApplication::focusWidget(), boom)
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "no focus");
        w->hide();
        v.frm.activateWindow();
        for (QDeadlineTimer grens(10000); QApplication::activeWindow() != &v.frm && !grens.hasExpired();)
          QApplication::processEvents(QEventLoop::AllEvents, 20);
      }
      frm_waar_data::ontladen();
    }
    for (const auto& g : venstertest::componentvensters()) {
      SCOPED_TRACE(g.naam);
      std::unique_ptr<QWidget> w(g.openen());
      w->show();
      EXPECT_TRUE(in_vrije_ruimte(w.get())) << g.naam;
      std::cout << "geopend: " << g.naam << std::endl;
    }
    return;
  }
  onder_vensterbeheerder("Vensterbeheerder.EveryWindowsFrameLiesInsideTheFreeArea");
}

// The remaining-life window grows as the user opens a weight panel and shows the model's
// assumptions: under the window manager its frame stays inside the free area at every step.
TEST(Vensterbeheerder, TheRemainingLifeWindowStaysInsideAsItsPanelsOpen) {
  if (!qEnvironmentVariableIsSet(kOnderBeheerder)) {
    onder_vensterbeheerder("Vensterbeheerder.TheRemainingLifeWindowStaysInsideAsItsPanelsOpen");
    return;
  }
  platform::vensters_binnen_scherm_houden();
  venstertest::Venster v;
  Module1::meldingen_laden();
  v.frm.show();
  Frm_restlevensduur w;
  w.show();
  EXPECT_TRUE(in_vrije_ruimte(&w)) << "opened";
  for (int p = 0; p < 4; ++p) {
    w.Command1_Click(p);
    EXPECT_TRUE(in_vrije_ruimte(&w)) << "panel " << p;
  }
  w.Mnu_uitgangspunten_Click();
  EXPECT_TRUE(in_vrije_ruimte(&w)) << "the assumptions";
  w.Mnu_model_huidige_model_Click();
  EXPECT_TRUE(in_vrije_ruimte(&w)) << "the model again";
}

namespace {

// What the user met in a question the program asked through the system's dialogs: the box as the
// window manager showed it, taken once it had the keyboard (or after ten seconds), then closed.
struct Vraag {
  QString titel;
  QRect kader;
  QRect binnen;         // the inner area, beside the frame
  bool vrij = false;    // its frame inside the screen's free area
  bool actief = false;  // the active window
  QString focus;        // the class of the control with the keyboard, empty when none
};

Vraag vraag_bekijken(const std::function<void()>& stellen) {
  Vraag v;
  QTimer wachter;
  wachter.setInterval(20);
  QDeadlineTimer grens(20000), box_grens;
  bool gezien = false;
  QObject::connect(&wachter, &QTimer::timeout, [&] {
    QWidget* d = QApplication::activeModalWidget();
    if (!d) {
      if (grens.hasExpired()) wachter.stop();
      return;
    }
    // the box has the keyboard when a control of its own has the focus and it is the active window;
    // it is seen as the user sees it once the window manager's frame, as the X server has it,
    // surrounds its inner area (the toolkit's own idea of the frame can lag behind for long)
    QWidget* f = QApplication::focusWidget();
    const QRect op_scherm = proef::frame_op_scherm(*d);
    const bool klaar = QApplication::activeWindow() == d && f && d->isAncestorOf(f) && op_scherm.isValid() &&
                       op_scherm.contains(d->geometry());
    if (!gezien) {
      gezien = true;
      box_grens = QDeadlineTimer(10000);
    }
    if (!klaar && !box_grens.hasExpired()) return;
    wachter.stop();
    v.titel = d->windowTitle();
    v.vrij = in_vrije_ruimte(d);
    v.kader = op_scherm.isValid() ? op_scherm : d->frameGeometry();
    v.binnen = d->geometry();
    v.actief = QApplication::activeWindow() == d;
    if (f && d->isAncestorOf(f)) v.focus = QString::fromLatin1(f->metaObject()->className());
    if (auto* q = qobject_cast<QDialog*>(d)) q->reject();
  });
  wachter.start();
  stellen();
  return v;
}

// The width the window manager's title bar needs for `titel` whole: its text in openbox's title
// font (sans, bold, 8 points) and beside it the bar's icon, its three buttons and their spacing,
// 112 pixels in its own theme (measured: "Afstand ingeven" is cut in a window 200 pixels wide and
// whole in one of 216).
int titelruimte(const QString& titel) {
  return QFontMetrics(QFont(QStringLiteral("Sans"), 8, QFont::Bold)).horizontalAdvance(titel) + 112;
}

}  // namespace

// The questions of the coding, asked while the inspection or the observation window is in front
// under a window manager: the distance typed by hand, the distance corrected, the full circle of
// the clock and the next photo's number. Each box opens active with the keyboard in it, inside the
// free area and wide enough for its title, in every language.
TEST(Vensterbeheerder, TheCodingsQuestionsOpenActiveWithTheKeyboardAndShowTheirTitleWhole) {
  if (!qEnvironmentVariableIsSet(kOnderBeheerder)) {
    onder_vensterbeheerder("Vensterbeheerder.TheCodingsQuestionsOpenActiveWithTheKeyboardAndShowTheirTitleWhole");
    return;
  }
  platform::vensters_binnen_scherm_houden();
  venstertest::Venster v;
  platform::QtDialogs dialogen;
  auto bekijk = [&](const std::string& wat, const QString& tekstvak_of_knop, const std::function<void()>& stellen) {
    SCOPED_TRACE(wat);
    const Vraag q = vraag_bekijken(stellen);
    EXPECT_TRUE(q.vrij) << q.kader.x() << "," << q.kader.y() << " " << q.kader.width() << "x" << q.kader.height();
    EXPECT_TRUE(q.actief);
    EXPECT_EQ(q.focus.toStdString(), tekstvak_of_knop.toStdString());
    EXPECT_GE(q.kader.width(), titelruimte(q.titel)) << q.titel.toStdString() << ", inner area " << q.binnen.width() << "x" << q.binnen.height();
  };
  v.frm.show();
  v.frm.activateWindow();
  for (QDeadlineTimer grens(10000); QApplication::activeWindow() != &v.frm && !grens.hasExpired();)
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  bekijk("the distance by hand", "QLineEdit", [&] { dialogen.InputBox("Geef handmatig de afstand:", "Afstand ingeven", ""); });
  for (int taal = 1; taal <= 5; ++taal) {
    testsupport::taal_kiezen(taal);
    bekijk("the distance corrected in language " + std::to_string(taal), "QLineEdit",
           [&] { dialogen.InputBox(Module1::melding(15), Module1::melding(16), "12.5"); });
  }
  Module1::state().taal = Module1::state().taal_inspectie = 1;
  Module1::meldingen_laden();
  frm_waar_data* w = venstertest::nieuwe_waarneming(v);
  ASSERT_NE(w, nullptr);
  for (QDeadlineTimer grens(10000); QApplication::activeWindow() != w && !grens.hasExpired();)
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  ASSERT_EQ(QApplication::activeWindow(), w);
  bekijk("the full circle", "QPushButton",
         [&] { dialogen.MsgBox("Rondom 12-12??", platform::vbYesNo + platform::vbDefaultButton2, {}); });
  bekijk("the next photo's number", "QLineEdit", [&] { dialogen.InputBox(Module1::melding(65), {}, {}); });
  w->hide();
  frm_waar_data::ontladen();
}

namespace {

// The words of four letters or more in the Dutch (taal 1), the French (taal 2) or the English
// (taal 4) cells of the caption and the message file.
std::set<QString> woorden_van_taal(int taal) {
  std::set<QString> uit;
  auto woorden = [](const std::string& cel, std::set<QString>& in) {
    for (const QString& w : platform::cp1252_naar_unicode(cel).toLower().split(QRegularExpression("[^\\p{L}]+"), Qt::SkipEmptyParts))
      if (w.size() >= 4) in.insert(w);
  };
  for (const char* bestand : {"kaptions.txt", "meldingen.txt"}) {
    std::istringstream in(testsupport::lees_bestand(std::string(KV_DATA_DIR) + "/" + bestand));
    const size_t nl_kolom = std::string(bestand) == "kaptions.txt" ? 2 : 1;
    for (std::string regel; std::getline(in, regel);) {
      const auto cellen = Module1::splitsen(regel, '\t');
      if (cellen.size() <= nl_kolom + 1) continue;
      // a Dutch cell that is its row's English one is a caption the window was built with in its
      // maker's English ("File:", "OK"): no Dutch word
      if (taal == 1 && cellen.size() > nl_kolom + 3 && cellen[nl_kolom] == cellen[nl_kolom + 3]) continue;
      woorden(cellen[nl_kolom + static_cast<size_t>(taal) - 1], uit);
    }
  }
  return uit;
}

// The words only the Dutch texts of the program use: in a Dutch cell of the caption or the
// message file and in none of their French cells.
std::set<QString> alleen_nederlandse_woorden() {
  const std::set<QString> nl = woorden_van_taal(1), fr = woorden_van_taal(2);
  std::set<QString> uit;
  std::set_difference(nl.begin(), nl.end(), fr.begin(), fr.end(), std::inserter(uit, uit.end()));
  return uit;
}

// The words only the English texts of the program use: in an English cell and in no French or
// Dutch one (a word of both Dutch and English is counted as Dutch).
std::set<QString> alleen_engelse_woorden() {
  const std::set<QString> en = woorden_van_taal(4), fr = woorden_van_taal(2), nl = woorden_van_taal(1);
  std::set<QString> uit;
  for (const QString& w : en)
    if (!fr.count(w) && !nl.count(w)) uit.insert(w);
  return uit;
}

// The captions a window shows: its title, the texts of its visible labels, buttons, frames and
// tabs, the tips of its controls, and its menus. Boxes, lists and trees hold data, not captions.
std::vector<std::pair<std::string, QString>> kapties_van(QWidget* w) {
  std::vector<std::pair<std::string, QString>> uit{{w->objectName().toStdString(), w->windowTitle()}};
  for (QWidget* c : w->findChildren<QWidget*>()) {
    if (!c->isVisibleTo(w) || c->property(Module1::kGegevensvak).toBool()) continue;
    bool in_lijst = false;
    for (QWidget* a = c->parentWidget(); a && a != w; a = a->parentWidget()) in_lijst = in_lijst || a->inherits("QAbstractItemView");
    if (in_lijst) continue;
    const std::string naam = c->objectName().toStdString();
    if (auto* l = qobject_cast<QLabel*>(c); l && l->pixmap().isNull()) uit.emplace_back(naam, l->text());
    if (auto* b = qobject_cast<QAbstractButton*>(c)) uit.emplace_back(naam, b->text());
    if (auto* g = qobject_cast<QGroupBox*>(c)) uit.emplace_back(naam, g->title());
    // and the tip the mouse shows over it; a drop-down's tip is its value
    if (!c->toolTip().isEmpty() && !c->inherits("QComboBox")) uit.emplace_back(naam + " (tip)", c->toolTip());
    if (auto* t = qobject_cast<QTabBar*>(c))
      for (int i = 0; i < t->count(); ++i) uit.emplace_back(naam + "_" + std::to_string(i), t->tabText(i));
  }
  std::function<void(const QList<QAction*>&)> menu = [&](const QList<QAction*>& acties) {
    for (QAction* a : acties) {
      if (!a->isVisible() || a->isSeparator()) continue;
      uit.emplace_back(a->objectName().toStdString(), a->text());
      if (a->menu()) menu(a->menu()->actions());
    }
  };
  for (QMenuBar* balk : w->findChildren<QMenuBar*>())
    if (balk->isVisibleTo(w)) menu(balk->actions());
  return uit;
}

// Every caption a window shows at any moment of its work: caught as a control appears or is
// painted or a window's title changes, so that a text the code sets and clears again is seen too.
class Kaptievanger : public QObject {
 public:
  std::set<std::pair<std::string, QString>> gezien;
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::Show && e->type() != QEvent::Paint && e->type() != QEvent::WindowTitleChange) return false;
    auto* c = qobject_cast<QWidget*>(o);
    if (!c || c->property(Module1::kGegevensvak).toBool()) return false;
    for (QWidget* a = c->parentWidget(); a; a = a->parentWidget())
      if (a->inherits("QAbstractItemView")) return false;
    const std::string naam = c->objectName().toStdString();
    // a title set before the window shows is read when it shows
    if (c->isWindow() && c->isVisible()) gezien.emplace(naam, c->windowTitle());
    if (e->type() == QEvent::WindowTitleChange) return false;
    if (auto* l = qobject_cast<QLabel*>(c); l && l->pixmap().isNull()) gezien.emplace(naam, l->text());
    if (auto* b = qobject_cast<QAbstractButton*>(c)) gezien.emplace(naam, b->text());
    if (auto* g = qobject_cast<QGroupBox*>(c)) gezien.emplace(naam, g->title());
    if (!c->toolTip().isEmpty() && !c->inherits("QComboBox")) gezien.emplace(naam + " (tip)", c->toolTip());
    return false;
  }
};

// The boxes and questions of the inspection window's own work, each reached as the user reaches
// it: a menu item, a key, a click on a row or an icon, with the answers a user gives.
using Pad = std::function<void(venstertest::Venster&)>;

void kies(venstertest::Venster& v, const char* item) {
  QAction* a = v.frm.menu(item);
  ASSERT_TRUE(a) << item;
  a->trigger();
}

void selecteer(venstertest::Venster& v, platform::Knoop* k) {
  ASSERT_TRUE(k);
  v.frm.TreeView1_NodeClick(k);
  v.boom().SetSelected(k->ItemId());
}

std::vector<std::pair<const char*, Pad>> inspectiepaden() {
  return {
      {"Frm_inspectie: file management",
       [](venstertest::Venster& v) {
         auto& d = v.o.dialogs();
         // the open report is not deleted; another is asked about twice; none chosen
         // in the folder of the open report, as the user chose it in the folder tree
         v.frm.bestandslijst_tonen(v.map);
         ASSERT_TRUE(v.frm.File1->kies("224-4_DWA.rib"));
         kies(v, "Mnu_verwijder_rapport");
         const std::string geopend = Module1::schermmelding(768);
         EXPECT_TRUE(std::any_of(d.getoond.begin(), d.getoond.end(),
                                 [&](const auto& g) { return g.tekst.ends_with(geopend); }))
             << "the open report's refusal is shown";
         testsupport::schrijf_bestand(v.map + "/b2.rib", "");
         v.frm.bestandslijst_tonen(v.map);
         ASSERT_TRUE(v.frm.File1->kies("b2.rib"));
         d.antwoorden = {platform::vbYes, platform::vbNo};
         kies(v, "Mnu_verwijder_rapport");
         v.frm.File1->setListIndex(-1);
         kies(v, "Mnu_verwijder_rapport");
         // an empty file's tip
         ASSERT_TRUE(v.frm.File1->kies("b2.rib"));
         v.frm.File1_MouseDown(1, 0, 1, 1);
         // a new folder and a new report, named by the user; a folder not deleted
         ASSERT_TRUE(v.frm.FolderTreeview1->setRootFolder(v.map));
         ASSERT_TRUE(v.frm.FolderTreeview1->setSelectedFolder(v.map));
         d.invoer = {"nieuw"};
         kies(v, "Mnu_Bestand_Nieuwefolder");
         ASSERT_TRUE(v.frm.FolderTreeview1->setSelectedFolder(v.map));
         d.invoer = {"a/b"};
         kies(v, "Mnu_nieuw_rapport");
         d.antwoorden = {platform::vbNo};
         v.frm.FolderTreeview1_KeyDown(46, 0);
       }},
      {"Frm_inspectie: map and repair exports, pollution",
       [](venstertest::Venster& v) {
         auto& d = v.o.dialogs();
         // the per-user folder the exports write in, as the first start makes it
         std::filesystem::create_directories(Module1::gebruikersmap_onder(Module1::gebruikersmap_basis()));
         kies(v, "mnu_converteren_toestandaspecten");
         d.antwoorden = {platform::vbNo};
         kies(v, "mnu_converteren_Maak_reparatie_bestand_Tarvelo");
         d.antwoorden = {platform::vbYes, platform::vbYes};
         d.invoer = {"1", "2", "3"};
         kies(v, "mnu_converteren_vervuiling");
       }},
      {"Frm_inspectie: live keys",
       [](venstertest::Venster& v) {
         auto& d = v.o.dialogs();
         selecteer(v, v.rij("*RIOO|2200231"));
         d.invoer = {"zzz"};
         int toets = Inspectie::kToetsF3;
         v.frm.Form_KeyDown(toets, 0);
         selecteer(v, v.rij("*RIOO|2200231"));
         d.antwoorden = {platform::vbNo};
         toets = Inspectie::kToetsF8;
         v.frm.Form_KeyDown(toets, 0);
         Module1::state().de_poort = 1;
         d.antwoorden = {platform::vbYes};
         toets = 'K';
         v.frm.Form_KeyDown(toets, Inspectie::kShiftCtrl);
         Module1::state().de_poort = 0;
       }},
      {"Frm_inspectie: a distance typed by hand",
       [](venstertest::Venster&) {
         Module1::state().de_poort_open = false;
         platform::Waarde afstand(std::string("1.5"));
         Module1::lees_afstand_uit_de(afstand, true);
       }},
      {"Frm_inspectie: hardware settings",
       [](venstertest::Venster& v) {
         auto& d = v.o.dialogs();
         d.antwoorden = {platform::vbOK};
         d.invoer = {"0"};
         kies(v, "mnu_instelleingen_instellen_hardware_zelf_nummering");
         for (const char* item : {"mnu_instelling_instellen_hardware_voegwijdte_instellingen_wijdtepuntje",
                                  "mnu_instelling_instellen_hardware_Diversen_tekstgrootte",
                                  "mnu_instelling_instellen_hardware_Diversen_sneltoetsen",
                                  "mnu_instelling_instellen_hardware_Waarneming_standtijd",
                                  "mnu_instelling_instellen_hardware_Alt_afstand_pulsen"}) {
           d.invoer = {"99999"};
           kies(v, item);
         }
         // a device that is not there: the photo card's control without a card
         kies(v, "mnu_instelleingen_instellen_hardware_foto_fotokaart_bediening");
       }},
      {"Frm_inspectie: settings menu",
       [](venstertest::Venster& v) {
         auto& d = v.o.dialogs();
         d.antwoorden = {platform::vbCancel};
         kies(v, "mnu_instellingen_kavorint_locatie_gebruikersbestanden");
         // the program's printer is the PDF file, whose name the program keeps in Dutch
         Module1::state().printer_object = platform::kPdfPrinter;
         platform::printers_instellen([] {
           platform::PrinterOverzicht p;
           p.namen = {"Kantoor", platform::kPdfPrinter};
           return p;
         });
         kies(v, "mnu_instellingen_printer");
         platform::printers_instellen(nullptr);
       }},
      {"Frm_inspectie: recording",
       [](venstertest::Venster& v) {
         auto& d = v.o.dialogs();
         auto& s = Module1::state();
         selecteer(v, v.rij("*RIOO|2200231"));
         s.inspecteren_actief = false;
         v.frm.Picture3_Click();
         s.video_poort_open = true;
         d.antwoorden = {platform::vbNo};
         v.frm.Picture5_Click();
         s.video_poort_open = false;
       }},
      {"Frm_inspectie: tree edits and views",
       [](venstertest::Venster& v) {
         auto& d = v.o.dialogs();
         selecteer(v, v.rij("*RIOO|2200231"));
         kies(v, "mnu_rapportnaam_nieuwe_streng");
         d.antwoorden = {platform::vbYes, platform::vbNo};
         kies(v, "Mnu_streng_verwijder");
         platform::Knoop* waar = v.waarneming(v.rij("*RIOO|2200231"), "*WAAR");
         selecteer(v, waar);
         d.antwoorden = {platform::vbYes, platform::vbNo};
         kies(v, "Mnu_waarneming_verwijderen");
         if (platform::Knoop* put = v.rij("*PUT")) {
           selecteer(v, put);
           d.antwoorden = {platform::vbNo};
           kies(v, "Mnu_put_verwijder_put");
         }
         kies(v, "Mnu_streng_zoek_straat");
         selecteer(v, v.rij("*RIOO|2200231"));
         kies(v, "mnu_converteren_wijzig_putnummers");
       }},
      {"Frm_inspectie: repairing an observation",
       [](venstertest::Venster& v) {
         // the window over a pipe row: "Verwijder" refuses the row, then the user cancels
         selecteer(v, v.rij("*RIOO|2200231"));
         int geklikt = 0;
         QTimer klikker;
         QObject::connect(&klikker, &QTimer::timeout, [&] {
           for (QWidget* w : QApplication::topLevelWidgets())
             if (auto* d = dynamic_cast<Frm_waarneming_repareer*>(w); d && d->isVisible() && geklikt < 2)
               d->Command1[geklikt++ == 0 ? 1 : 2]->click();
         });
         klikker.start(10);
         kies(v, "mnu_converteren_repareer_waarneming");
         EXPECT_EQ(geklikt, 2);
       }},
  };
}

// The windows that show the user's language (their captions come from the caption file).
const std::set<std::string> kVertaald = {
    "MDIForm1",   "frm_put_data",  "Frm_rapport_data", "frm_waar_data",    "frm_bestek",
    "frm_soort_put", "wielen_Kavu", "frm_fotoblad",    "frm_rapportblad",  "frm_schade_actie",
    "frm_tekst",  "frm_tekst_put", "frmRS_COMM",       "Frm_indexeren",    "Form20_dumonw",
    "frm_helling", "Hel_Form3",    "frm_maatregel_bepalen", "frm_riool_data", "Frm_DE_algemeen",
    "Frm_restlevensduur", "frm_zoeken", "frm_overzichten", "SUFXML", "Frm_RPP_view", "Frm_RPP_meten", "frm_RPP_venster",
    "Frm_waarneming_repareer"};

// The paths a French crew takes through the slope, search, scanner, report, record and
// observation work that end in a box or a line of their own: each opens its window (or works in
// the inspection window) and does what shows the text.
std::vector<Geval> franse_paden(std::vector<std::unique_ptr<QWidget>>& bezit) {
  return {
      {"frm_helling (flattening, restoring)",
       [&](venstertest::Venster& v) {
         auto* w = eigen<frm_helling>(bezit, v.frm);
         v.o.dialogs().antwoorden = {platform::vbNo, platform::vbNo};
         static_cast<frm_helling*>(w)->helling().vlak_trekken();
         static_cast<frm_helling*>(w)->helling().origineel_terugzetten();
         return w;
       }},
      {"byte samples",
       [&](venstertest::Venster& v) -> QWidget* {
         // a slope file that is not there, then one without its inspection file beside it
         slope::bytemonsters_schrijven(v.o.pad("weg/Q.HEL"));
         testsupport::schrijf_bestand(v.o.pad("hel/P.HEL"), "*HELL,P12\r\n0,0\r\n0.1,0\r\n");
         slope::bytemonsters_schrijven(v.o.pad("hel/P.HEL"));
         return &v.frm;
       }},
      {"Form20_dumonw (no pipe length, then started)",
       [&](venstertest::Venster& v) {
         auto* w = new Form20_dumonw;
         bezit.emplace_back(w);
         w->Form_Load();
         w->opname().Text6 = "0";
         w->opname().starten(v.o.pad("P.HEL"));
         w->opname().Text6 = "25";
         EXPECT_TRUE(w->opname().starten(v.o.pad("P.HEL")));
         werkregels().push_back(platform::cp1252_naar_unicode(w->opname().Text4));
         return w;
       }},
      {"byte samples beyond range",
       [&](venstertest::Venster& v) -> QWidget* {
         try {
           (void)slope::naar_bytemonsters("*HELL,P12\r\n0,1000000000000\r\n", "", "P.HEL");
           ADD_FAILURE() << "a slope beyond range converts";
         } catch (const std::exception& e) {
           werkregels().push_back(platform::cp1252_naar_unicode(e.what()));
         }
         return &v.frm;
       }},
      {"XML read in (a file there already, broken XML)",
       [&](venstertest::Venster& v) -> QWidget* {
         std::string xml = v.o.pad("xml/A.XML");
         testsupport::schrijf_bestand(xml, "<INSPECTION><a></b>");
         testsupport::schrijf_bestand(Module1::xml_suf_pad(xml), "oud");
         auto& l = exchange::frm_xml_lees_in_venster();
         v.o.dialogs().antwoorden = {platform::vbNo};
         l.xml_naar_SUBRIB20(xml);
         xml = v.o.pad("xml/A.XML");
         v.o.dialogs().antwoorden = {platform::vbYes};
         l.xml_naar_SUBRIB20(xml);
         return &v.frm;
       }},
      {"frm_helling_instant (SUFRIB2.1, an ID measured before)",
       [&](venstertest::Venster& v) {
         Module1::state().sufrib21 = true;
         auto* w = new frm_helling_instant(&v.frm);
         bezit.emplace_back(w);
         w->Form_Load();
         Module1::state().sufrib21 = false;
         const std::string pad = slope::opname_pad(Module1::state().huidig_inspectiebestand);
         testsupport::schrijf_bestand(pad, "*HELL," + w->Text10->text().toStdString() + "\r\n0,0\r\n");
         v.o.dialogs().antwoorden = {platform::vbNo};
         w->Command3_Click();
         return w;
       }},
      {"measure planning",
       [&](venstertest::Venster& v) -> QWidget* {
         // without the damage list, without the decision model, and with both
         std::string map;
         Beheer_Module1::gebruikersmap_bepalen(map);
         Zoeken::Schadetabel tabel;
         v.o.dialogs().antwoorden = {platform::vbYes};
         Zoeken::lekkage_plannen(tabel);
         testsupport::schrijf_bestand(map + "/excel_en.txt", "");
         v.o.dialogs().antwoorden = {platform::vbYes, platform::vbYes};
         Zoeken::lekkage_plannen(tabel);
         testsupport::schrijf_bestand(map + "/maat_filter_lekkage.txt", "model\r\n");
         v.o.dialogs().antwoorden = {platform::vbYes, platform::vbYes};
         Zoeken::lekkage_plannen(tabel);
         return &v.frm;
       }},
      {"search summary",
       [&](venstertest::Venster& v) -> QWidget* {
         werkregels().push_back(platform::cp1252_naar_unicode(Zoeken::Zoekuitkomst{}.samenvatting()));
         return &v.frm;
       }},
      {"Frm_indexeren (no file chosen)",
       [&](venstertest::Venster& v) {
         Module1::state().huidig_inspectiebestand.clear();
         auto* w = eigen<Frm_indexeren>(bezit, &v.frm);
         static_cast<Frm_indexeren*>(w)->Check2->setChecked(true);
         static_cast<Frm_indexeren*>(w)->Command5_Click();
         return w;
       }},
      {"scanner panel (a CD, no pipe, no path)",
       [&](venstertest::Venster& v) -> QWidget* {
         auto& p = Scanner::frm_RPP();
         auto& s = Module1::state();
         s.schijftype_bestand = platform::schijf_cdrom;
         p.Command1_Click(0);
         s.schijftype_bestand = platform::schijf_vast;
         Module1::records().riool_waarden[0].clear();
         p.Command1_Click(0);
         p.Text3 = v.o.pad("geen/map");
         p.Command3_Click();
         return &v.frm;
       }},
      {"exchange folder",
       [&](venstertest::Venster& v) -> QWidget* {
         // no drawing open; then one whose files are counted, not exchanged
         Module1::state().beheermap.clear();
         Rapport::mnu_info_uitwisseling();
         Module1::state().beheermap = v.o.pad("beheer");
         std::filesystem::create_directories(v.o.pad("beheer"));
         v.o.dialogs().antwoorden = {platform::vbOK, platform::vbNo};
         Rapport::mnu_info_uitwisseling();
         Module1::state().beheermap.clear();
         return &v.frm;
       }},
      {"repair advice (another standard, no pipe chosen)",
       [&](venstertest::Venster& v) -> QWidget* {
         auto& s = Module1::state();
         const int systeem = s.inspectiesysteem;
         s.inspectiesysteem = 0;
         Rapport::mnu_rapportage_schadeadvies_Click(v.frm, {});
         s.inspectiesysteem = 1;
         v.frm.TreeView1->boom().SetSelected(v.rij("*RIOO|2200231")->Parent()->ItemId());
         Rapport::mnu_rapportage_schadeadvies_Click(v.frm, {});
         s.inspectiesysteem = systeem;
         return &v.frm;
       }},
      {"frm_riool_data (refused IDs)",
       [&](venstertest::Venster& v) {
         auto* w = eigen<frm_riool_data>(bezit, v.boom(), v.rij("*RIOO|2200231")->ItemId());
         auto& e = static_cast<frm_riool_data*>(w)->editor();
         for (const std::string id : {"A/1", "2200242"}) {
           e.model.tekst_zetten(0, id);
           std::string melding;
           e.combo1_valideren(0, melding, false);
         }
         return w;
       }},
      {"profile recording",
       [&](venstertest::Venster& v) -> QWidget* {
         Module1::state().de_poort_open = true;
         v.o.dialogs().antwoorden = {platform::vbNo};
         records::profielopname_starten(1, "2200231");
         Module1::state().de_poort_open = false;
         return &v.frm;
       }},
      {"frm_waar_data (holding the wall distance)",
       [&](venstertest::Venster& v) -> QWidget* {
         auto* w = venstertest::nieuwe_waarneming(v);
         static_cast<frm_waar_data*>(w)->Text102_MouseUp();
         return w;
       }},
      {"frm_waar_data (measuring the diameter, the radial displacement)",
       [&](venstertest::Venster& v) -> QWidget* {
         auto* w = venstertest::nieuwe_waarneming(v);
         // each item of the measuring menu explains in the frame "Toelichting" what to do
         for (const char* item : {"mnu_meting_diameter", "mnu_radiaal"}) {
           QAction* a = w->findChild<QAction*>(item);
           EXPECT_TRUE(a) << item;
           if (!a) continue;
           w->Label22->clear();
           a->trigger();
           EXPECT_FALSE(w->Label22->text().isEmpty()) << item;
           werkregels().push_back(w->Label22->text());
         }
         return w;
       }},
      {"frm_rapportblad (a printer that cannot be opened)",
       [&](venstertest::Venster& v) -> QWidget* {
         testsupport::schrijf_bestand(Module1::rapportbestand("rapport.tmp"), "tekst\r\nregel\r\n");
         Module1::state().printer_aanwezig = true;
         // a queue the computer does not have: the print layer cannot open it
         v.o.dialogs().afdrukprinters = {"Xq9"};
         Rapport::rapportvenster().mnu_printer_Click();
         EXPECT_FALSE(v.o.dialogs().getoond.empty());
         return &v.frm;
       }},
      {"file statistics and quick check (lone observations)",
       [&](venstertest::Venster& v) -> QWidget* {
         Inspectie::Statistiek st;
         st.losse_waarnemingen = 2;
         // the summary's count lines are the file statistics' own; its last line counts the lone ones
         const std::string samenvatting = Inspectie::statistiek_samenvatting(st);
         werkregels().push_back(platform::cp1252_naar_unicode(samenvatting.substr(samenvatting.rfind('\r') + 1)));
         Inspectie::Integriteit i;
         i.losse_waarnemingen = 3;
         for (const auto& m : Inspectie::integriteit_meldingen(i)) werkregels().push_back(platform::cp1252_naar_unicode(m));
         return &v.frm;
       }},
  };
}

}  // namespace

// A French crew whose reports are written in Dutch opens every window in French and works in it:
// no caption it shows, at any moment, and no message, question or title its opening and its work
// show holds a word that only the program's Dutch or only its English texts use.
TEST(Frans, NoWindowShowsADutchCaption) {
  platform::vensters_binnen_scherm_houden();
  const std::set<QString> nederlands = alleen_nederlandse_woorden();
  const std::set<QString> engels = alleen_engelse_woorden();
  ASSERT_TRUE(engels.count("file") && engels.count("window")) << "the English words are read";
  ASSERT_TRUE(nederlands.count("bestand") && nederlands.count("kaart")) << "the Dutch words are read";
  const std::set<QString> frans = woorden_van_taal(2);
  ASSERT_TRUE(frans.count("fichier") && !frans.count("bestand")) << "the French words are read";
  std::vector<std::unique_ptr<QWidget>> bezit;
  std::vector<Geval> gevallen;
  for (Geval& g : alle_vensters(bezit))
    if (kVertaald.count(g.naam)) gevallen.push_back(std::move(g));
  for (Geval& g : franse_paden(bezit)) gevallen.push_back(std::move(g));
  // and the inspection window itself, through each of its paths
  for (const auto& naam_pad : inspectiepaden())
    gevallen.push_back({naam_pad.first, [](venstertest::Venster& v) -> QWidget* { return &v.frm; },
                        [pad = naam_pad.second](QWidget*, venstertest::Venster& v) { pad(v); }});
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.naam);
    venstertest::Venster v;
    // The window is built in Dutch and turned French below, which the program itself only does by a
    // restart. Its reminder of continuous defects sets the title every second, so on a busy machine
    // it has set a Dutch one while the file opened: here it always has.
    v.frm.meeloper_controle_Timer();
    Module1::state().taal = 1;
    Module1::state().taal_inspectie = 2;
    // as the settings menu stores both languages, for a window that reads them at its start
    platform::SaveSetting("Kartodeel_EN", "frm_inspectie", "Taal", "0");
    platform::SaveSetting("Kartodeel_EN", "frm_inspectie", "Taal_inspectie", "1");
    Module1::meldingen_laden();
    // the reminder's next tick, in French as a French user's window has it from its start
    v.frm.meeloper_controle_Timer();
    v.frm.show();
    v.o.dialogs().getoond.clear();
    werkregels().clear();
    Kaptievanger vanger;
    qApp->installEventFilter(&vanger);
    QWidget* w = g.openen(v);
    ASSERT_NE(w, nullptr);
    w->show();
    QApplication::processEvents();
    if (g.werken) g.werken(w, v);
    QApplication::processEvents();
    qApp->removeEventFilter(&vanger);
    std::vector<std::pair<std::string, QString>> teksten = kapties_van(w);
    teksten.insert(teksten.end(), vanger.gezien.begin(), vanger.gezien.end());
    for (const QString& r : werkregels()) teksten.emplace_back("(info)", r);
    // and every message, question and picker title its opening and its work showed
    for (const auto& d : v.o.dialogs().getoond)
      for (const std::string& t : {d.tekst, d.titel}) teksten.emplace_back("(" + d.soort + ")", platform::cp1252_naar_unicode(t));
    std::set<std::pair<std::string, QString>> gemeld;
    for (auto [naam, tekst] : teksten) {
      // a path names folders and files, not a caption: to the end of a file name, blanks and all;
      // so does a file's own name
      // and a member of a device named before its failure ("objfoto.settings:") names a part of
      // the program
      const QString zonder_map = QString(tekst).remove(QRegularExpression(
          "/[^\\n\\r]*\\.\\w{2,4}\\b|/\\S+|[\\w-]+\\.(txt|TXT|rib|RIB|HEL|hel|SUF|suf)\\b|\\bobj\\w+\\.\\w+:"));
      for (const QString& woord : zonder_map.toLower().split(QRegularExpression("[^\\p{L}]+"), Qt::SkipEmptyParts))
        if ((nederlands.count(woord) || engels.count(woord)) && gemeld.emplace(naam, tekst).second)
          ADD_FAILURE() << naam << ": \"" << tekst.toStdString() << "\" (" << woord.toStdString() << ")";
    }
    // The window's own title is a caption of its own: a word in it that no French text of the
    // program uses is a design title left as it was ("Riooldata"), a name only where the French
    // texts name it too.
    const QString titel = w->windowTitle().remove(QRegularExpression("/[^\\n\\r]*\\.\\w{2,4}\\b|/\\S+"));
    for (const QString& woord : titel.toLower().split(QRegularExpression("[^\\p{L}]+"), Qt::SkipEmptyParts))
      EXPECT_TRUE(woord.size() < 4 || frans.count(woord)) << "title \"" << w->windowTitle().toStdString() << "\" (" << woord.toStdString() << ")";
    w->hide();
    QApplication::processEvents();
    bezit.clear();
    platform::printers_instellen(nullptr);
  }
  // and the components the program loads: what a card, its media layer or a missing component says
  for (const auto& pad : venstertest::componentpaden()) {
    SCOPED_TRACE(pad.naam);
    venstertest::Venster v;
    Module1::state().taal = 1;
    Module1::state().taal_inspectie = 2;
    Module1::meldingen_laden();
    const std::vector<std::string> teksten = pad.doorlopen();
    EXPECT_FALSE(teksten.empty());
    for (const std::string& t : teksten) {
      const QString tekst = platform::cp1252_naar_unicode(t);
      const QString zonder_map = QString(tekst).remove(QRegularExpression("/[^\\n\\r]*\\.\\w{2,4}\\b|/\\S+"));
      for (const QString& woord : zonder_map.toLower().split(QRegularExpression("[^\\p{L}]+"), Qt::SkipEmptyParts))
        if (nederlands.count(woord)) {
          ADD_FAILURE() << "\"" << tekst.toStdString() << "\" (" << woord.toStdString() << ")";
          break;
        }
    }
  }
}

// The converter started on its own opens before any start: it reads the languages itself, so a
// French crew with Dutch reports sees it in French.
TEST(Frans, TheConverterStartedOnItsOwnSpeaksTheUsersLanguage) {
  const std::set<QString> nederlands = alleen_nederlandse_woorden();
  venstertest::Venster v;
  Module1::state().taal = 1;
  Module1::state().taal_inspectie = 1;
  platform::SaveSetting("Kartodeel_EN", "frm_inspectie", "Taal", "0");
  platform::SaveSetting("Kartodeel_EN", "frm_inspectie", "Taal_inspectie", "1");
  Module1::talen_laden();
  EXPECT_EQ(Module1::state().taal, 1);
  EXPECT_EQ(Module1::state().taal_inspectie, 2);
  SUFXML omzetter;
  omzetter.show();
  QApplication::processEvents();
  std::vector<std::string> dutch;
  for (const auto& [naam, tekst] : kapties_van(&omzetter))
    for (const QString& woord : tekst.toLower().split(QRegularExpression("[^\\p{L}]+"), Qt::SkipEmptyParts))
      if (nederlands.count(woord)) dutch.push_back(naam + ": " + tekst.toStdString());
  EXPECT_TRUE(dutch.empty()) << dutch.front();
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Oui"));
  omzetter.hide();
  Module1::state().taal = Module1::state().taal_inspectie = 1;
}

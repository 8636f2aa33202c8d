/*
 * Lets the user choose a source folder and turns the text files in it into a DXF drawing. Label1
 * holds the chosen folder, and every change to it must be followed by controleer_bronbestanden,
 * which reads the label, looks up the files and sets the flag that Command1_Click tests before it
 * asks for a target. Form_Load and the tree's signal both feed that label and store the folder in
 * the settings. The drawing itself is left to clsKBnaarDXF; its exceptions end here as message
 * boxes.
 */
#include "tools/kb_naar_acad/forms/frm_main.h"

#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QResizeEvent>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <optional>
#include <string_view>

#include "core/bestand_lezen.h"
#include "core/meldingen.h"
#include "platform/bestandsbrowser.h"
#include "platform/componenten.h"
#include "platform/cp1252.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "platform/forms/mappenboom.h"
#include "platform/schermtekst.h"
#include "platform/settings.h"
#include "tools/kb_naar_acad/tekening.h"

namespace kb_naar_acad {

namespace {

// The section both remembered paths share: "BronLokatie" for the source folder and "DoelLokatie"
// for the last target.
constexpr const char* kSectie = "Instellingen";
// The hand-off holds a folder and a file name, a line each: a path is never longer than this.
constexpr size_t kGrootsteOverdracht = 64 << 10;

// A message as the window shows it: its bytes read as the letters they are.
QString scherm(int nummer) { return platform::cp1252_naar_unicode(Module1::schermmelding(nummer)); }

// The window was laid out in twips.
int px(double twips) { return static_cast<int>(twips / 15); }

// Draws the tick in fractions of the given size, so it keeps its shape at other sizes. The fill
// must come first, because a new QPixmap starts with undefined contents.
QPixmap vinkje(int b, int h) {
  QPixmap p(b, h);
  p.fill(Qt::transparent);
  QPainter v(&p);
  v.setRenderHint(QPainter::Antialiasing);
  v.setPen(QPen(QColor(0, 150, 0), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  v.drawPolyline(QPolygonF({QPointF(b * 0.15, h * 0.55), QPointF(b * 0.42, h * 0.85), QPointF(b * 0.88, h * 0.15)}));
  return p;
}

// A folder's path as the label shows it: with its closing "/".
std::string met_streep(std::string map) { return platform::met_scheidingsteken(std::move(map)); }

}  // namespace

frmMain::frmMain(QWidget* parent) : QWidget(parent) {
  setObjectName("frmMain");
  setWindowTitle(scherm(947));
  resize(px(6150), px(4545));

  Picture2 = new QFrame(this);
  Picture2->setObjectName("Picture2");
  Label2 = new QLabel(scherm(948), Picture2);
  Label2->setObjectName("Label2");
  Label2->move(px(60), px(60));
  Label2->adjustSize();

  FolderTreeview1 = new platform::Mappenboom(this);
  FolderTreeview1->setObjectName("FolderTreeview1");
  FolderTreeview1->setRootFolder("/");
  // Stays hidden while Form_Load deals with a hand-off, and is shown there afterwards.
  FolderTreeview1->hide();

  Picture1 = new QFrame(this);
  Picture1->setObjectName("Picture1");
  Label1 = new QLabel(Picture1);
  Label1->setObjectName("Label1");
  Label1->setAttribute(Qt::WA_TranslucentBackground);
  Label1->move(px(45), px(30));
  Image1 = new QLabel(Picture1);
  Image1->setObjectName("Image1");
  Image1->setGeometry(0, 0, px(315), px(285));
  Image1->setScaledContents(true);
  Image1->setPixmap(vinkje(px(315), px(285)));
  Image1->hide();

  Picture3 = new QLabel(this);
  Picture3->setObjectName("Picture3");
  Picture3->setGeometry(px(60), 0, px(1935), px(735));
  Picture3->setText("KavorintBeheer");
  QFont logo("Arial", 14);
  logo.setBold(true);
  logo.setItalic(true);
  Picture3->setFont(logo);
  Picture3->setStyleSheet("color: rgb(0, 51, 153);");
  // as wide as the name in its font
  Picture3->resize(std::max(Picture3->width(), Picture3->sizeHint().width()), Picture3->height());

  Command2 = new QPushButton("Command2", this);
  Command2->setObjectName("Command2");
  Command2->setGeometry(px(2520), px(3960), px(1215), px(495));
  Command1 = new QPushButton(scherm(949), this);
  Command1->setObjectName("Command1");
  QFont vet = Command1->font();
  vet.setBold(true);
  Command1->setFont(vet);
  Command1->resize(px(1935), px(435));

  // The three strips are stacked by each other's heights: 25, 212 and 26 pixels, since px drops
  // the fraction. resizeEvent repeats the stacking for other sizes.
  Picture2->setGeometry(0, 0, width(), px(375));
  FolderTreeview1->setGeometry(0, Picture2->height(), width(), px(3180));
  Picture1->setGeometry(0, FolderTreeview1->y() + FolderTreeview1->height(), width(), px(390));

  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  connect(FolderTreeview1, &platform::Mappenboom::FolderChange, this,
          [this](const QString& pad) { FolderTreeview1_FolderChange(pad.toStdString()); });
  // Must stay last: it uses the widgets made above and can already run Command1_Click and a whole
  // drawing.
  Form_Load();
}

// Takes a hand-off first, then restores the remembered source folder. An accepted hand-off has
// just stored its folder under "BronLokatie", so the second half selects that same folder in the
// tree.
void frmMain::Form_Load() {
  const std::string eigen_map = met_streep(platform::componentenmap());
  const std::string overdracht = eigen_map + "dxf.tmp";
  std::error_code ec;
  // The hand-off is read as every file is: only a regular file, opened without waiting for a
  // pipe's writer, and no larger than its two lines can be. Anything else under its name is said
  // at once and left where it is.
  std::optional<Module1::Gelezen> gelezen;
  // symlink_status does not follow links, so a link that leads nowhere also counts as present and
  // goes on to bestand_lezen.
  if (std::filesystem::exists(std::filesystem::symlink_status(overdracht, ec))) {
    Module1::Leesweigering reden = Module1::Leesweigering::geen;
    gelezen = Module1::bestand_lezen(overdracht, &reden, kGrootsteOverdracht);
    if (const std::string waarom = Module1::leesweigering_melding(overdracht, reden); !gelezen && !waarom.empty())
      platform::MsgBox(waarom, platform::vbOKOnly, kTitel);
  }
  if (gelezen) {
    std::string_view rest = gelezen->inhoud;
    // Cuts the next line off the front of `rest`, without its LF or CR LF. A last line without a
    // line end is taken whole, and once the text is used up each call gives "". From "/a\r\nb.dxf"
    // the calls give "/a", then "b.dxf".
    const auto regel = [&rest] {
      const size_t eind = std::min(rest.find('\n'), rest.size());
      std::string r(rest.substr(0, eind));
      rest.remove_prefix(std::min(eind + 1, rest.size()));
      if (!r.empty() && r.back() == '\r') r.pop_back();
      return r;
    };
    std::string map = regel();
    voorgestelde_doelnaam_ = regel();
    map = met_streep(map);
    if (platform::map_bestaat(map)) {
      Label1->setText(QString::fromStdString(map));
      Label1->adjustSize();
      // The label has to be set before controleer_bronbestanden, and that check has to run before
      // Command1_Click, which otherwise only reports missing files. The hand-off file is removed
      // after the click returns, also when the user cancelled or the drawing failed.
      platform::SaveSetting(kTitel, kSectie, "BronLokatie", map);
      controleer_bronbestanden();
      Command1_Click();
      std::remove(overdracht.c_str());
    }
  }
  FolderTreeview1->show();
  const std::string bron = platform::GetSetting(kTitel, kSectie, "BronLokatie");
  if (!bron.empty() && platform::map_bestaat(bron)) {
    FolderTreeview1->setSelectedFolder(platform::zonder_scheidingsteken(bron));
    // a folder the tree cannot show (or shows already) is taken as its selection would take it
    if (Label1->text().toStdString() != met_streep(bron)) {
      Label1->setText(QString::fromStdString(met_streep(bron)));
      Label1->adjustSize();
      platform::SaveSetting(kTitel, kSectie, "BronLokatie", met_streep(bron));
    }
  }
  bronbestanden_gevonden_ = false;
  controleer_bronbestanden();
}

// `pad` serves only to recognise the desktop; for other selections the folder is asked from the
// tree itself. When the tree has none, the label's own folder is taken again, and an empty label
// ends the call.
void frmMain::FolderTreeview1_FolderChange(const std::string& pad) {
  // My Computer and the network have no folder of their own here: the label keeps its folder.
  const std::string bureaublad = platform::Mappenboom::SpecialFolderPath(platform::kBureaublad);
  std::string map = Label1->text().toStdString();
  if (!bureaublad.empty() && platform::zonder_scheidingsteken(pad) == platform::zonder_scheidingsteken(bureaublad))
    map = bureaublad;
  else if (!FolderTreeview1->SelectedFolder().empty())
    map = FolderTreeview1->SelectedFolder();
  if (map.empty()) return;
  map = met_streep(map);
  Label1->setText(QString::fromStdString(map));
  Label1->adjustSize();
  platform::SaveSetting(kTitel, kSectie, "BronLokatie", map);
  controleer_bronbestanden();
}

// Looks up the source files in the label's folder, ignoring case, and keeps the paths found. The
// flag and the tick go off first and come back only when both required files are there.
void frmMain::controleer_bronbestanden() {
  Image1->hide();
  bronbestanden_gevonden_ = false;
  const std::string f = Label1->text().toStdString();
  if (f.empty()) return;
  const auto strengen = platform::zoek_zonder_hoofdletters(f, kStrengen);
  const auto putten = platform::zoek_zonder_hoofdletters(f, kPutten);
  // The paths of an earlier folder stay in the members here; the cleared flag keeps Command1_Click
  // from using them.
  if (!strengen || !putten) return;
  bestand_strengen_ = *strengen;
  bestand_putten_ = *putten;
  // an optional file that is absent is handed on as the bare folder
  bestand_legenda_ = platform::zoek_zonder_hoofdletters(f, kLegenda).value_or(f);
  bestand_maten_ = platform::zoek_zonder_hoofdletters(f, kMaten).value_or(f);
  Image1->show();
  bronbestanden_gevonden_ = true;
}

// Asks for a target and draws the files found by the last controleer_bronbestanden. Form_Load
// calls it too, so it must not let a drawing's error escape.
void frmMain::Command1_Click() {
  if (!bronbestanden_gevonden_) {
    platform::MsgBox(Module1::schermmelding(950), platform::vbOKOnly, kTitel);
    return;
  }
  std::string begin;
  const std::string vorige = platform::GetSetting(kTitel, kSectie, "DoelLokatie");
  // The dialog starts in the previous target's folder: "/w/a.dxf" gives "/w/". If that path no
  // longer exists, `begin` stays empty and only the proposed name is offered.
  if (!vorige.empty() && platform::map_bestaat(vorige))
    begin = met_streep(vorige);
  else if (!vorige.empty() && platform::bestand_bestaat(vorige))
    begin = met_streep(vorige.substr(0, vorige.find_last_of('/') + 1));
  const std::string doel = platform::dialogs().BestandOpslaan(kTitel, begin + voorgestelde_doelnaam_,
                                                               Module1::schermmelding(953));
  if (doel.empty()) return;
  if (platform::bestand_bestaat(doel)) {
    const std::string naam = doel.substr(doel.find_last_of('/') + 1);
    if (platform::MsgBox(platform::pad_als_tekst(naam) + Module1::schermmelding(951), platform::vbYesNo, kTitel) != platform::vbYes) return;
  }
  // Stored before drawing, so the choice is remembered even if the drawing fails. The closing
  // message reads it back from the settings.
  platform::SaveSetting(kTitel, kSectie, "DoelLokatie", doel);
  try {
    maak_tekening(doel);
  } catch (const std::exception& e) {
    platform::MsgBox(e.what(), platform::vbCritical, kTitel);
    return;
  }
  platform::MsgBox(platform::GetSetting(kTitel, kSectie, "DoelLokatie") + Module1::schermmelding(952), platform::vbOKOnly, kTitel);
}

void frmMain::bezig(bool ja) {
  // One drawing at a time: the window's events run while a drawing reads its lines.
  Command1->setEnabled(!ja);
  Command2->setEnabled(!ja);
}

void frmMain::maak_tekening(const std::string& doel) {
  clsKBnaarDXF dxf;
  dxf.venster = this;
  // SchrijfTekening takes non-const references, so it gets copies and the members stay as the
  // folder check set them.
  std::string d = doel, putten = bestand_putten_, strengen = bestand_strengen_, legenda = bestand_legenda_,
              maten = bestand_maten_;
  bezig(true);
  // The buttons must be enabled again on failure too; the exception then goes on to
  // Command1_Click, which shows it.
  try {
    dxf.SchrijfTekening(d, putten, strengen, legenda, maten);
  } catch (...) {
    bezig(false);
    throw;
  }
  bezig(false);
}

// Draws the one-line test file in the temporary folder; it needs no source folder and asks for no
// target.
void frmMain::Command2_Click() {
  clsKBnaarDXF dxf;
  try {
    dxf.SchrijfTest();
  } catch (const std::exception& e) {
    platform::MsgBox(e.what(), platform::vbCritical, kTitel);
    return;
  }
  platform::MsgBox(platform::pad_als_tekst(clsKBnaarDXF::testbestand()) + Module1::schermmelding(952), platform::vbOKOnly, kTitel);
}

// Lays the window out from top to bottom: label strip, tree, folder strip, buttons. Each position
// builds on the one before, so the order matters.
void frmMain::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  const int breedte = width();
  Picture2->setGeometry(0, 0, breedte, Picture2->height());
  FolderTreeview1->setGeometry(0, Picture2->height(), breedte, FolderTreeview1->height());
  Picture1->setGeometry(0, FolderTreeview1->y() + FolderTreeview1->height(), breedte, Picture1->height());
  Image1->move(Picture1->width() - Image1->width() - px(100), Image1->y());
  // The tree gets what remains after both strips and twice the button's height. At the opening
  // height of 303 pixels that is 303 - 58 - 26 - 25 = 194.
  const int boom = height() - 2 * Command1->height() - Picture1->height() - Picture2->height();
  // a window too small for the tree keeps the tree's height; the rest of the layout still follows
  if (boom >= 0) {
    FolderTreeview1->resize(breedte, boom);
    Picture1->move(0, FolderTreeview1->y() + boom);
  }
  // Reads Picture1's position, so it must follow the move above. The button sits half its height
  // below the strip; its distance from the right edge is set last.
  Command1->move(Command1->x(), Picture1->y() + Picture1->height() + Command1->height() / 2);
  Picture3->move(Picture3->x(), Picture1->y() + Picture1->height() + px(60));
  Command1->move(width() - Command1->width() - px(60), Command1->y());
}

}  // namespace kb_naar_acad

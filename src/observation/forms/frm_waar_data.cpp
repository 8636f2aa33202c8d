#include "observation/forms/frm_waar_data.h"
#include "observation/codepaneel.h"
#include "platform/deur_beeld.h"
#include "observation/forms/waar_data_bouwen.h"

#include "core/codetabel.h"
#include "core/forms/kaptie_soort.h"
#include "core/forms/kapties_vertalen.h"
#include "core/forms/twips.h"
#include "core/getallen.h"
#include "core/haken.h"
#include "core/mappen.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/opstart.h"
#include "core/records.h"
#include "core/tekst.h"
#include "observation/codeboom.h"
#include "observation/waardata.h"
#include "observation/waardata_indeling.h"
#include "platform/boom.h"
#include "platform/cp1252.h"
#include "platform/dialogs.h"
#include "platform/forms/schermpassing.h"
#include "platform/settings.h"

#include <QAction>
#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QTableWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace {

QPointer<frm_waar_data> geladen_venster;
const char* const kPanelMime = "application/x-kavorint-panel";
const char* const kSectie = "frm_waar_data";

using waar_data_bouwen::bytes;
using waar_data_bouwen::maak;
using waar_data_bouwen::tekst;
using waar_data_bouwen::zet;

void kleur(QWidget* w, bool rood) {
  w->setAutoFillBackground(true);
  QPalette p = w->palette();
  p.setColor(QPalette::Window, rood ? QColor(255, 0, 0) : QApplication::palette().color(QPalette::Button));
  w->setPalette(p);
}

}  // namespace

frm_waar_data* frm_waar_data::venster() { return geladen_venster.data(); }

frm_waar_data::frm_waar_data(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
  setObjectName("frm_waar_data");
  setWindowTitle("Waardata");
  setAcceptDrops(true);
  resize(800, 600);

  menubalk = new QMenuBar(this);
  menubalk->setObjectName("menubalk");
  Mnu_putten = menubalk->addMenu("Putten_EN/NEN");
  Mnu_putten->setObjectName("Mnu_putten");
  connect(Mnu_putten, &QMenu::aboutToShow, this, [this] { Mnu_putten_Click(); });
  const char* putten[2] = {"Conform NEN3399", "Conform EN113508-2"};
  for (int i = 0; i < 2; ++i) {
    auto* a = Mnu_putten->addAction(putten[i]);
    a->setObjectName(QString("Mnu_putten_x_%1").arg(i));
    a->setCheckable(true);
    connect(a, &QAction::triggered, this, [this, i] { Mnu_putten_x_Click(i); });
    Mnu_putten_x[static_cast<size_t>(i)] = a;
  }
  Mnu_vertraging = menubalk->addAction("Zet vertraging DE");
  Mnu_vertraging->setObjectName("Mnu_vertraging");
  connect(Mnu_vertraging, &QAction::triggered, this, [this] { Mnu_vertraging_Click(); });
  mnu_sneltoetsen = menubalk->addAction("Sneltoetsen");
  mnu_sneltoetsen->setObjectName("mnu_sneltoetsen");
  connect(mnu_sneltoetsen, &QAction::triggered, this, [this] { mnu_sneltoetsen_Click(); });

  // The window's inner area below its menu bar; the layout's twips count from its corner.
  vlak_ = new QWidget(this);
  vlak_->setObjectName("vlak");
  vlak_->setAcceptDrops(true);
  vlak_->installEventFilter(this);

  TreeView2 = new QTreeWidget(vlak_);
  TreeView2->setObjectName("TreeView2");
  TreeView2->setHeaderHidden(true);
  TreeView2->setAcceptDrops(true);
  TreeView2->viewport()->installEventFilter(this);
  TreeView2->installEventFilter(this);

  Label4 = maak<QLabel>(vlak_, "Label4");
  Label4->setProperty(Module1::kGegevensvak, true);  // shows the code
  QFont groot = Label4->font();
  groot.setPointSize(24);
  groot.setBold(true);
  Label4->setFont(groot);

  Frame1 = maak<QFrame>(vlak_, "Frame1");
  Frame1->setFrameShape(QFrame::Box);
  const char* rijen[6] = {"Afstand:", "Foto:", "Digitale video:", "Video tijd:", "Meetwaarde 1:", "Meetwaarde2:"};
  for (int i = 0; i < 6; ++i) {
    Label1[static_cast<size_t>(i)] = maak<QLabel>(Frame1, QString("Label1_%1").arg(i), rijen[i]);
    Text1[static_cast<size_t>(i)] = maak<QLineEdit>(Frame1, QString("Text1_%1").arg(i));
  }
  for (int i = 0; i < 2; ++i) {
    Command9[static_cast<size_t>(i)] = maak<QPushButton>(Frame1, QString("Command9_%1").arg(i), "-");
    connect(Command9[static_cast<size_t>(i)], &QPushButton::clicked, this, [this, i] { Command9_Click(i); });
  }
  zet(Command9[0], {0, 0, Module1::kCommand9Wijdte, 255});
  zet(Command9[1], {0, 0, Module1::kCommand9Wijdte, 255});

  Frame2 = maak<QGroupBox>(vlak_, "Frame2", "Opmerking");
  Text2 = maak<QLineEdit>(Frame2, "Text2");

  Frame5 = maak<QGroupBox>(vlak_, "Frame5", "Q1 / Q2");
  for (int i = 0; i < 2; ++i) {
    const auto k = static_cast<size_t>(i);
    Label9[k] = maak<QLabel>(Frame5, QString("Label9_%1").arg(i), i == 0 ? "Q1" : "Q2");
    Text11[k] = maak<QLineEdit>(Frame5, QString("Text11_%1").arg(i));
    Label10[k] = maak<QLabel>(Frame5, QString("Label10_%1").arg(i), "mm");
    Label10[k]->setProperty(Module1::kGegevensvak, true);  // the unit of the code
  }
  // the layout places the boxes, the units and "Ok" in their two rows
  Command6 = maak<QPushButton>(Frame5, "Command6", "Ok");
  connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
  for (auto* t : Text11) t->installEventFilter(this);
  connect(Text1[4], &QLineEdit::textChanged, this, [this] { Text1_Change(4); });
  connect(Text1[5], &QLineEdit::textChanged, this, [this] { Text1_Change(5); });
  Frame5->hide();

  Picture1_0 = maak<QFrame>(vlak_, "Picture1_0");
  Picture1_0->setToolTip(platform::cp1252_naar_unicode(Module1::schermmelding(551)));
  for (int i = 0; i < 12; ++i) {
    auto* l = maak<QLabel>(Picture1_0, QString("Label2_%1").arg(i), QString("%1").arg(i + 1, 2, 10, QChar('0')));
    l->setFrameShape(QFrame::Box);
    l->setAlignment(Qt::AlignCenter);
    l->setProperty(Module1::kGegevensvak, true);  // the clock numbers are the same in every language
    QFont f = l->font();
    f.setPointSize(6);
    l->setFont(f);
    l->installEventFilter(this);
    Label2[static_cast<size_t>(i)] = l;
  }
  Command2 = maak<QPushButton>(Picture1_0, "Command2", "OK");
  Command2->setToolTip(platform::cp1252_naar_unicode(Module1::schermmelding(552)));
  Command2->installEventFilter(this);
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  Picture1_0->hide();

  const char* klaar[2] = {"Klaar", "Klaar+foto"};
  for (int i = 0; i < 2; ++i) {
    Command1[static_cast<size_t>(i)] = maak<QPushButton>(vlak_, QString("Command1_%1").arg(i), klaar[i]);
    Command1[static_cast<size_t>(i)]->setEnabled(false);
    Command1[static_cast<size_t>(i)]->installEventFilter(this);
    connect(Command1[static_cast<size_t>(i)], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
  }

  Picture3 = maak<QFrame>(vlak_, "Picture3");
  Option1[0] = maak<QRadioButton>(Picture3, "Option1_0", "Waarneming aan de leiding");
  Option1[1] = maak<QRadioButton>(Picture3, "Option1_1", "Waarneming aan de voeg");
  zet(Option1[0], {50, 20, 2800, 250});
  zet(Option1[1], {50, 280, 2800, 250});
  Option1[0]->setChecked(true);
  Picture2 = maak<QFrame>(vlak_, "Picture2");
  Label3 = maak<QLabel>(Picture2, "Label3", "Als focus op Klaar dan Ctrl+F is foto");
  Label3->setWordWrap(true);

  List1 = maak<QListWidget>(vlak_, "List1");
  List1->hide();
  List2 = maak<QListWidget>(vlak_, "List2");
  List2->setSelectionMode(QAbstractItemView::MultiSelection);
  List2->hide();
  List3 = maak<QListWidget>(vlak_, "List3");
  List3->hide();
  Image1 = maak<QLabel>(vlak_, "Image1");
  Image1->setScaledContents(true);
  Image1->setProperty(Module1::kGegevensvak, true);

  // The measurement panels; the image measurements fill and show them.
  Frame3 = maak<QGroupBox>(vlak_, "Frame3", "Voegwijdtemeting met laserpuntjes");
  zet(Frame3, {3240, 8880, 4000, 2500});
  Frame10 = maak<QGroupBox>(Frame3, "Frame10", "Hoekmeting");
  zet(Frame10, {100, 300, 3800, 1200});
  Command7 = maak<QPushButton>(Frame3, "Command7", "Bereken voegwijdte");
  zet(Command7, {100, 1600, 2500, 400});
  Frame3->hide();
  Frame4 = maak<QGroupBox>(vlak_, "Frame4", "Voegwijdtemeting standaard");
  zet(Frame4, {0, 0, 4500, Module1::kFrame4Hoogte});
  const std::pair<const char*, const char*> vakken[] = {
      {"Diameter", "Text101"}, {"Verbinding", "Text103"}, {"Lens boven bodem", "Text104"}, {"Materiaal", "Text105"}, {"Klasse", "Text107"}};
  QLineEdit** doelen[] = {&Text101, &Text103, &Text104, &Text105, &Text107};
  int rij = 0;
  for (const auto& [label, naam] : vakken) {
    const QString n(naam);
    auto* l = maak<QLabel>(Frame4, "Label" + n.mid(4), label);
    zet(l, {100, 300.0 + rij * 350, 2000, 300});
    *doelen[rij] = maak<QLineEdit>(Frame4, n);
    zet(*doelen[rij], {2200, 300.0 + rij * 350, 1500, 300});
    ++rij;
  }
  Text101->setText("400");
  Text104->setText("180");
  // The measurement rows, shown for the joint codes that are measured on the still.
  const char* rijen_meting[3] = {"Meting 1", "Meting 2", "Hoek"};
  QLabel** meetlabels[3] = {&Label1011, &Label1012, &Label1013};
  QLineEdit** meetvakken[3] = {&Text1014, &Text1015, &Text1016};
  for (int i = 0; i < 3; ++i) {
    *meetlabels[i] = maak<QLabel>(Frame4, QString("Label101%1").arg(i + 1), rijen_meting[i]);
    zet(*meetlabels[i], {100, 300.0 + (rij + i) * 350, 2000, 300});
    *meetvakken[i] = maak<QLineEdit>(Frame4, QString("Text101%1").arg(i + 4));
    zet(*meetvakken[i], {2200, 300.0 + (rij + i) * 350, 1500, 300});
  }
  Command101_2 = maak<QPushButton>(Frame4, "Command101_2", "Neer");
  Command101_2->hide();
  Frame4->hide();
  Frame6 = maak<QGroupBox>(vlak_, "Frame6", "Wielstellen KAVU");
  zet(Frame6, {0, 0, 4000, 2500});
  Frame6->hide();
  Frame12 = maak<QGroupBox>(vlak_, "Frame12", "Meting diameter");
  zet(Frame12, {0, 0, 3000, 1500});
  Frame12->hide();
  metingen_maken();
  // Every measuring panel in its place, which scrolls it where the window is too small for it;
  // the place shows and hides with its panel.
  for (QWidget* paneel : meetpanelen()) {
    const bool verborgen = paneel->isHidden();
    auto* plaats = new QScrollArea(vlak_);
    plaats->setObjectName(paneel->objectName() + "_plaats");
    plaats->setFrameShape(QFrame::NoFrame);
    plaats->setFocusPolicy(Qt::NoFocus);
    plaats->setGeometry(paneel->geometry());
    plaats->setWidget(paneel);
    paneel->setVisible(!verborgen);
    plaats->setVisible(!verborgen);
    paneel->installEventFilter(this);
    paneelplaatsen_[paneel] = plaats;
  }
  // The keyboard finishes an entry: Enter presses the focused button (Klaar, Klaar+foto, "Ok",
  // the picker's "OK"), and Tab leaves the multi-line box and the grid instead of staying in them.
  for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(true);
  Text1011->setTabChangesFocus(true);
  MSFlexGrid1->setTabKeyNavigation(false);

  for (QWidget* w : std::initializer_list<QWidget*>{Frame1, Frame2, Frame3, Frame4, Frame5, Frame6, Frame12, Picture1_0})
    w->installEventFilter(this);
  // Every panel stands on its own ground: what lies under it never shows through its captions.
  for (QObject* o : vlak_->children())
    if (auto* paneel = qobject_cast<QWidget*>(o); paneel && (qobject_cast<QGroupBox*>(o) || o->metaObject() == &QFrame::staticMetaObject))
      paneel->setAutoFillBackground(true);
  wandeling_ = std::make_unique<Module1::Codewandeling>(scherm_, Module1::waardata().klok, vorm_);
  wandeling_->gebeurtenissen = [] { QApplication::processEvents(); };
  wandeling_->label4_gewijzigd = [this] { Label4_Change(); };

  // The pick lists and the remark box.
  connect(List1, &QListWidget::itemClicked, this, [this] { List1_Click(); });
  connect(List1, &QListWidget::currentRowChanged, this, [this](int rij) {
    if (rij >= 0) List1_Click();
  });
  connect(List2, &QListWidget::itemClicked, this, [this] { List2_Click(); });
  connect(List3, &QListWidget::itemClicked, this, [this] { List3_Click(); });
  for (QWidget* w : std::initializer_list<QWidget*>{Label4, List1, List2, List3, Text2}) w->installEventFilter(this);
  // The key preview: every key released in the window is seen before its control sees it.
  struct Voorbeeld : QObject {
    explicit Voorbeeld(frm_waar_data* v) : venster(v) {}
    bool eventFilter(QObject* o, QEvent* e) override { return venster->toets_vooraf_bekijken(o, e); }
    frm_waar_data* venster;
  };
  toetsvoorbeeld_ = std::make_unique<Voorbeeld>(this);
  qApp->installEventFilter(toetsvoorbeeld_.get());
  connect(TreeView2, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
    TreeView2_NodeClick(item->data(0, Qt::UserRole).toString().toStdString());
  });
}

frm_waar_data::~frm_waar_data() {
  toetsvoorbeeld_.reset();  // the application stops showing its keys to this window
  // Form_Unload: the joint-width measurement is prepared again at the next load.
  Module1::waardata().voegwijdte_geinitialiseerd = false;
}

void frm_waar_data::tonen(platform::Boom* boom, const std::string& code) {
  frm_waar_data* v = venster();
  if (!v) {
    v = new frm_waar_data;
    v->setAttribute(Qt::WA_DeleteOnClose);
    geladen_venster = v;
    v->inspectieboom_ = boom;
    v->Form_Load();
  }
  v->inspectieboom_ = boom;
  v->show();
  v->raise();
  v->activateWindow();
  v->Form_Activate();
  v->label4_zetten(Module1::bijsnijden(code));
}

void frm_waar_data::ontladen() {
  if (frm_waar_data* v = venster()) {
    geladen_venster = nullptr;
    v->hide();
    delete v;
  }
}

// ---- life cycle ----

void frm_waar_data::Form_Load() {
  Module1::waardata() = Module1::Waardata{};
  Module1::kapties_vertalen(this, "Waardata");
  standaardpaneel_maten();
  setWindowState(windowState() | Qt::WindowMaximized);
  if (QScreen* s = screen()) setGeometry(s->geometry());
  // A window not yet shown gets its resize only when it shows: its area is laid out at the size
  // just given, so that the first pass places the panels in the window that opens (at a child's
  // first size the measuring panel went far above the window's top, and that place was saved).
  vlak_indelen();
  Module1::codetabel_bijwerken();
  laad_codes_en();
  list2_vullen();
  laad_sneltoetsen();
  Mnu_putten_Click();

  auto& r = Module1::records();
  if (r.waar_klok1 == "0 ") r.waar_klok1 = "";
  if (r.waar_klok2 == "0 ") r.waar_klok2 = "";
  auto& klok = Module1::waardata().klok;
  klok.klok_rondom = false;
  klok.klokstanden_zetten(r.waar_klok1, r.waar_klok2);
  klok_tonen();

  Label4->setToolTip(tekst(Module1::schermmelding(42)));
  voegwijdte_initialiseren();
  indeling_zetten();
  List1->move(TreeView2->width() - List1->width(), 0);

  List3->clear();
  const auto& s = Module1::state();
  if (s.schijftype_bestand == 5 || s.geen_schrijfbewerkingen) return;
  for (const auto& t : Module1::opmerkingen_lijst()) List3->addItem(tekst(t));
  geladen_ = true;
}

void frm_waar_data::Form_Activate() {
  Module1::codetabel_bijwerken();
  auto& s = Module1::state();
  auto& w = Module1::waardata();
  const std::string methode = Module1::bijsnijden(Module1::records().alg_waarden[4]);
  if (Module1::herbouwen_bij_activatie(w, s.waarnemingscode, methode)) laad_codes_en();
  auto& b = Module1::haken();
  if (b.rpp_view_zichtbaar()) {
    b.rpp_view_zetten(false);
    rpp_verborgen_ = true;
  }
  if (s.waarneming_bewerken) {
    const auto& r = Module1::records();
    Text1[0]->setText(tekst(r.waar_afstand));
    Text1[1]->setText(tekst(r.waar_foto));
    Text1[2]->setText(tekst(r.waar_digitale_video));
    Text1[3]->setText(tekst(r.waar_videotijd));
    Text2->setText(tekst(r.waar_opmerking.getrimd()));
    const std::string q1 = r.waar_kwan1.getrimd(), q2 = r.waar_kwan2.getrimd();
    Option1[r.waar_aan_de_voeg == "A" ? 1 : 0]->setChecked(true);

    std::string ouderregel;
    if (inspectieboom_)
      if (platform::Knoop* k = inspectieboom_->ExtractNode(inspectieboom_->Selected()); k && k->Parent())
        ouderregel = k->Parent()->Cells(1000);
    const auto paneel = Module1::paneelwaarden(ouderregel);
    if (paneel.riool || paneel.put) {
      Text101->setText(tekst(paneel.diameter));
      Text103->setText(tekst(paneel.verbinding));
      Text105->setText(tekst(paneel.materiaal));
      if (paneel.put) Text107->clear();
    }
    if (paneel.riool) List2->hide();
    w.putonderdeel_lijst = paneel.put;
    if (paneel.put) {
      List2->show();
      const std::string deel = r.waar_putonderdeel.getrimd();
      List2->clearSelection();
      if (!deel.empty())
        for (int i = 0; i < List2->count(); ++i)
          if (bytes(List2->item(i)->text()).substr(0, 1) == deel) List2->item(i)->setSelected(true);
    }

    code_tonen();
    Text1[4]->setText(tekst(q1));
    Text11[0]->setText(tekst(q1));
    Text1[5]->setText(tekst(q2));
    Text11[1]->setText(tekst(q2));
    Frame5->setVisible(!q1.empty() || !q2.empty());
    if (!List1->isHidden()) {
      const std::string kar3 = r.waar_kar3.getrimd();
      for (int i = 0; i < List1->count(); ++i)
        if (!kar3.empty() && bytes(List1->item(i)->text()).substr(0, 1) == kar3) {
          List1->setCurrentRow(i);
          break;
        }
    }
    KeyPreview = true;
    std::string melding;
    const QPixmap foto = QPixmap::fromImage(platform::beeld_lezen(Module1::stilbeeld_pad(), melding));
    if (!melding.empty()) platform::MsgBox(melding, platform::vbOKOnly | platform::vbExclamation);
    Image1->setPixmap(foto);  // a missing still leaves the picture empty
    image1_goedzetten();
    if (isVisible()) {
      TreeView2->setFocus();
      s.waarneming_bewerken = false;
    }
  }
  const std::string code = Module1::bijsnijden(s.waarnemingscode);
  List2->setVisible(!code.empty() && code[0] == 'D');
}

void frm_waar_data::Form_Deactivate() {
  KeyPreview = false;
  if (rpp_verborgen_) {
    rpp_verborgen_ = false;
    Module1::haken().rpp_view_zetten(true);
  }
  // The focus comes back from the program's other windows while an entry runs; a message box of
  // this window keeps it until it is answered.
  if (!Module1::state().waarneming_invoer_bezig || QApplication::activeModalWidget()) return;
  QTimer::singleShot(0, this, [this] {
    if (Module1::state().waarneming_invoer_bezig && isVisible() && !QApplication::activeModalWidget() &&
        QApplication::activeWindow() != this)
      activateWindow();
  });
}

void frm_waar_data::Form_DblClick() { indeling_zetten(); }

void frm_waar_data::Mnu_putten_Click() {
  const std::string p = Module1::putten_en_lezen();
  for (int i = 0; i < 2; ++i) Mnu_putten_x[static_cast<size_t>(i)]->setChecked(p == std::to_string(i));
}

void frm_waar_data::Mnu_putten_x_Click(int index) {
  Module1::putten_en_opslaan(index);
  laad_codes_en();
}

void frm_waar_data::Mnu_vertraging_Click() {
  const std::string antwoord = platform::InputBox(Module1::schermmelding(571), Module1::schermmelding(572), Module1::vertraging_lezen());
  Module1::vertraging_opslaan(antwoord);
}

bool frm_waar_data::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate && geladen_venster == this) Form_Activate();
  if (e->type() == QEvent::WindowDeactivate && geladen_venster == this) Form_Deactivate();
  // The window has no close box: Klaar, Klaar+foto and Esc end an entry, each as the inspection
  // window expects. A close from the window manager (Alt+F4) would end none and leave the
  // inspection window waiting for it; the program itself only hides or unloads the window.
  if (e->type() == QEvent::Close) {
    e->ignore();
    return true;
  }
  return QWidget::event(e);
}

void frm_waar_data::vlak_indelen() {
  const int menu = menubalk->sizeHint().height();
  menubalk->setGeometry(0, 0, width(), menu);
  vlak_->setGeometry(0, menu, width(), std::max(0, height() - menu));
}

void frm_waar_data::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  vlak_indelen();
  if (geladen_venster == this) indeling_zetten();
}

QPoint frm_waar_data::paneel_gepast(const QWidget* paneel, double links, double boven) const {
  const auto [x, y] = Module1::paneel_passen(links, boven, pixels_naar_twips(paneel->width()), pixels_naar_twips(paneel->height()),
                                             pixels_naar_twips(vlak_->width()), pixels_naar_twips(vlak_->height()));
  return {twips_naar_pixels(x), twips_naar_pixels(y)};
}

// ---- code tree ----

void frm_waar_data::laad_codes_en() {
  auto& w = Module1::waardata();
  w.klok.leegmaken();
  w.klok.klok_rondom = false;
  klok_tonen();
  TreeView2->clear();
  knopen_.clear();
  w.codeboom_methode = Module1::bijsnijden(Module1::records().alg_waarden[4]);
  auto& code = Module1::state().waarnemingscode;
  code = Module1::bijsnijden(code);
  w.codeboom_letter = code.substr(0, 1);
  const auto boom = Module1::codeboom_bouwen_voor_venster();
  vorm_.vullen(boom);
  scherm_.uitgeklapt.clear();
  scherm_.geselecteerd = Module1::kWortelsleutel;
  for (const auto& k : boom.knopen) {
    QTreeWidgetItem* item = k.ouder.empty() ? new QTreeWidgetItem(TreeView2) : new QTreeWidgetItem(knopen_.at(k.ouder));
    item->setText(0, tekst(k.tekst));
    item->setData(0, Qt::UserRole, QString::fromLatin1(k.sleutel.c_str()));
    knopen_[k.sleutel] = item;
  }
}

QTreeWidgetItem* frm_waar_data::knoop(const std::string& sleutel) const {
  const auto it = knopen_.find(sleutel);
  return it == knopen_.end() ? nullptr : it->second;
}

// The observation's code shown from the root, as a replay with KeyCode 0 does.
void frm_waar_data::code_tonen() {
  TreeView2->setCurrentItem(knoop(Module1::kWortelsleutel));
  int k = 0;
  TreeView2_KeyUp(k, 0);
}

// ---- the walk's screen state ----

void frm_waar_data::scherm_lezen() {
  if (QTreeWidgetItem* item = TreeView2->currentItem())
    scherm_.geselecteerd = item->data(0, Qt::UserRole).toString().toStdString();
  // The nodes the user opened by hand stay open: a click or a chosen node opens and closes nothing.
  scherm_.uitgeklapt.clear();
  for (const auto& [sleutel, item] : knopen_)
    if (item->isExpanded()) scherm_.uitgeklapt.insert(sleutel);
  for (size_t i = 0; i < 2; ++i) {
    scherm_.q[i] = bytes(Text11[i]->text());
    scherm_.meet[i] = bytes(Text1[i + 4]->text());
    scherm_.naam[i] = bytes(Label9[i]->text());
  }
  scherm_.opmerking = bytes(Text2->text());
  scherm_.positie = Option1[1]->isChecked() ? 1 : 0;
  scherm_.label4 = bytes(Label4->text());
  // Controls the window itself shows or hides between steps.
  scherm_.list2 = !List2->isHidden();
  scherm_.frame5 = !Frame5->isHidden();
  scherm_.focus = Module1::Focus::blijft;
}

void frm_waar_data::scherm_toepassen() {
  toepassen_bezig_ = true;
  setWindowTitle(tekst(scherm_.titel));
  Label4->setText(tekst(scherm_.label4));
  for (auto& [sleutel, item] : knopen_) item->setExpanded(scherm_.uitgeklapt.count(sleutel) > 0);
  if (QTreeWidgetItem* item = knoop(scherm_.geselecteerd); item && TreeView2->currentItem() != item) {
    TreeView2->setCurrentItem(item);
    TreeView2->scrollToItem(item);
  }
  Picture1_0->setVisible(scherm_.picker);
  List2->setVisible(scherm_.list2);
  Frame5->setVisible(scherm_.frame5);
  for (size_t i = 0; i < 2; ++i) {
    Label9[i]->setVisible(scherm_.box[i]);
    Label10[i]->setVisible(scherm_.box[i]);
    Text11[i]->setVisible(scherm_.box[i]);
    Label10[i]->setText(tekst(Module1::eenheid_op_scherm(scherm_.eenheid[i], Module1::state().taal_inspectie)));
    if (bytes(Text11[i]->text()) != scherm_.q[i]) Text11[i]->setText(tekst(scherm_.q[i]));
    if (bytes(Text1[i + 4]->text()) != scherm_.meet[i]) Text1[i + 4]->setText(tekst(scherm_.meet[i]));
  }
  if (scherm_.frame5 && eenheid_nodig() != eenheid_nodig_) waardenkader_zetten();
  Option1[scherm_.positie == 1 ? 1 : 0]->setChecked(true);
  klok_tonen();
  if (QTreeWidgetItem* item = TreeView2->currentItem()) gekozen_knoop_ = item->data(0, Qt::UserRole).toString().toStdString();
  toepassen_bezig_ = false;
  using F = Module1::Focus;
  switch (scherm_.focus) {
    case F::blijft: break;
    case F::boom: TreeView2->setFocus(); break;
    case F::ok: Command2->setFocus(); break;
    case F::klaar: Command1[0]->setFocus(); break;
    case F::klaar_foto: Command1[1]->setFocus(); break;
    case F::text11_0: Text11[0]->setFocus(); break;
    case F::text11_1: Text11[1]->setFocus(); break;
    case F::command6: Command6->setFocus(); break;
    case F::text2: Text2->setFocus(); break;
    case F::text1_0: Text1[0]->setFocus(); break;
    case F::text1_4: Text1[4]->setFocus(); break;
    case F::text1_5: Text1[5]->setFocus(); break;
  }
  scherm_.focus = F::blijft;
  if (scherm_.verborgen) {
    scherm_.verborgen = false;
    hide();
  }
}

void frm_waar_data::TreeView2_KeyUp(int& keycode, int shift) {
  scherm_lezen();
  wandeling_->TreeView2_KeyUp(keycode, shift);
  scherm_toepassen();
}

void frm_waar_data::TreeView2_NodeClick(const std::string& sleutel) {
  scherm_lezen();
  wandeling_->TreeView2_NodeClick(sleutel);
  scherm_toepassen();
}

void frm_waar_data::Text1_Change(int index) {
  if (toepassen_bezig_) return;
  scherm_lezen();
  wandeling_->Text1_Change(index);
  scherm_toepassen();
}

void frm_waar_data::Text11_KeyUp(int index, int keycode) {
  scherm_lezen();
  wandeling_->Text11_KeyUp(index, keycode);
  scherm_toepassen();
}

void frm_waar_data::Command6_Click() {
  scherm_lezen();
  wandeling_->Command6_Click();
  scherm_toepassen();
}

// The key codes the walk knows: letters and digits as typed, the numeric keypad as 96 to 105.
int frm_waar_data::toetscode(const QKeyEvent* k) const {
  const int key = k->key();
  if (k->modifiers() & Qt::KeypadModifier && key >= Qt::Key_0 && key <= Qt::Key_9) return 96 + (key - Qt::Key_0);
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return key;
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return key;
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Space: return 32;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Tab: return 9;
    default: return -1;
  }
}

// ---- clock picker ----

void frm_waar_data::klok_tonen() {
  const auto& klok = Module1::waardata().klok;
  kleur(Picture1_0, klok.box_rood);
  for (size_t i = 0; i < 12; ++i) kleur(Label2[i], klok.rood[i]);
  Command2->setText(ok_kaptie());
  for (auto* k : Command1) k->setEnabled(klok.klaar_aan);
}

// "OK" shows the clock digits still to be typed, and says "OK" while none wait.
QString frm_waar_data::ok_kaptie() const {
  const auto& cijfers = Module1::waardata().klok.klok_cijfers;
  return cijfers.empty() ? QStringLiteral("OK") : tekst(cijfers);
}

void frm_waar_data::Label2_Click(int index) {
  Module1::waardata().klok.Label2_Click(index);
  klok_tonen();
}

void frm_waar_data::Label2_DblClick(int index) {
  (void)index;
  Module1::waardata().klok.Label2_DblClick();
  klok_tonen();
}

void frm_waar_data::klokstanden_zetten() {
  const auto& r = Module1::records();
  Module1::waardata().klok.klokstanden_zetten(r.waar_klok1, r.waar_klok2);
  klok_tonen();
}

void frm_waar_data::Command2_KeyPress(int keyascii) {
  using V = Module1::Klokkiezer::Vervolg;
  auto& klok = Module1::waardata().klok;
  const V v = klok.Command2_KeyPress(keyascii, Module1::bijsnijden(Module1::state().waarnemingscode));
  klok_tonen();
  switch (v) {
    case V::klaar_focus: Command1[0]->setFocus(); return;
    case V::klaar_foto_focus: Command1[1]->setFocus(); return;
    case V::niets: return;
    case V::opnieuw: {  // the code walk starts afresh
      int k = 32;
      TreeView2_KeyUp(k, 0);
      return;
    }
    case V::letter:
      if (!List1->isHidden()) {
        const QChar c(keyascii);
        for (int i = 0; i < List1->count(); ++i) {
          const QString t = List1->item(i)->text();
          if (!t.isEmpty() && (t[0] == c || t[0].toLower() == c)) {
            List1->setCurrentRow(i);
            if (Module1::state().waarnemingscode.rfind("BDB", 0) == 0) platform::Beep();
            break;
          }
        }
      }
      [[fallthrough]];
    case V::ok_focus:
    case V::boom_focus:
      Command2->setFocus();
      Command2->setText(ok_kaptie());
      return;
  }
}

void frm_waar_data::Command2_Click() { Command2_KeyPress(13); }

void frm_waar_data::klok_opmaken() {
  const Module1::Rechthoek box = plaats_van(Picture1_0);
  plaatsen(Module1::klok_opmaken(box));
  klaar_onder_klok();
}

int frm_waar_data::fotoknoppen_wijdte() const {
  int b = twips_naar_pixels(1400);
  for (const QPushButton* k : Command16) b = std::max(b, platform::kaptiebreedte(k));
  return b;
}

void frm_waar_data::klaar_onder_klok() {
  // The buttons start just below the box (each place is rounded to pixels on its own, so they
  // could take the picker's last row, where "06" stands), each as wide as its caption needs in the
  // language shown. Side by side and centred under the box where the room left of the data boxes
  // holds them; else one above the other at the box's left, the box smaller to make room.
  QPushButton* klaar = Command1[0];
  QPushButton* foto = Command1[1];
  const int b0 = std::max(klaar->width(), platform::kaptiebreedte(klaar));
  const int b1 = std::max(foto->width(), platform::kaptiebreedte(foto));
  const bool frame1_ernaast = !Frame1->isHidden() && Frame1->x() > Picture1_0->x();
  const int ruimte = (frame1_ernaast ? Frame1->x() : vlak_->width()) - Picture1_0->x();
  if (b0 + b1 <= ruimte) {
    const int onder = Picture1_0->y() + Picture1_0->height();
    const int h = klaar->height();
    const int links = std::clamp(Picture1_0->x() + Picture1_0->width() / 2 - b0, Picture1_0->x(), Picture1_0->x() + ruimte - b0 - b1);
    klaar->setGeometry(links, onder, b0, h);
    foto->setGeometry(links + b0, onder, b1, h);
    return;
  }
  const int h = std::max(klaar->sizeHint().height(), foto->sizeHint().height());
  const int vrij = vlak_->height() - Picture1_0->y() - 2 * h;
  if (vrij > 0 && Picture1_0->height() > vrij) {
    Picture1_0->resize(vrij, vrij);
    plaatsen(Module1::klok_opmaken(plaats_van(Picture1_0)));
  }
  const int b = std::max(b0, b1);
  const int onder = Picture1_0->y() + Picture1_0->height();
  klaar->setGeometry(Picture1_0->x(), onder, b, h);
  foto->setGeometry(Picture1_0->x(), onder + h, b, h);
}

// ---- layout ----

std::vector<QWidget*> frm_waar_data::meetpanelen() const { return {Frame4, Frame3, Frame6, Frame12, Picture4}; }

bool frm_waar_data::is_meetpaneel(const QObject* o) const {
  for (const QWidget* p : meetpanelen())
    if (o == p) return true;
  return false;
}

QWidget* frm_waar_data::paneelplaats(const QWidget* paneel) const {
  const auto p = paneelplaatsen_.find(paneel);
  return p == paneelplaatsen_.end() ? const_cast<QWidget*>(paneel) : p->second;
}

// The size a pick list asks on the ground: as wide as its longest choice with the bar it scrolls
// by, as high as its rows (the parts list as the layout gives it, the remarks as far as the still
// leaves room).
QSize frm_waar_data::lijstmaat(const QListWidget* l) const {
  const int breed = l->sizeHintForColumn(0) + 2 * l->frameWidth() + l->verticalScrollBar()->sizeHint().width();
  const double W = pixels_naar_twips(QFontMetrics(font()).height());
  if (l == List1) return {std::max(l->width(), breed), twips_naar_pixels(Module1::list1_hoogte(l->count(), W))};
  if (l == List2) {
    const auto r = indeling_.plaats.find("List2");
    return {std::max(breed, r == indeling_.plaats.end() ? 0 : twips_naar_pixels(r->second.wijdte)),
            r == indeling_.plaats.end() ? l->height() : twips_naar_pixels(r->second.hoogte)};
  }
  return {std::max(breed, Frame2->width()), twips_naar_pixels(Module1::list1_hoogte(l->count(), W)) + 2 * l->frameWidth()};
}

void frm_waar_data::panelen_plaatsen() {
  if (panelen_bezig_ || paneelplaatsen_.size() != meetpanelen().size()) return;
  panelen_bezig_ = true;
  const bool groot = platform::GetSetting(Module1::kApp, "frm_waar_dat_foto", "Groot") == "True";
  // The ground in pixels, as the controls around it stand: right of the tree, under the still
  // and the photo buttons, above the remark.
  const Module1::Rechthoek& g = indeling_.grond;
  int links = std::max(twips_naar_pixels(g.links), TreeView2->geometry().right() + 1);
  int boven = twips_naar_pixels(g.boven);
  if (!groot) boven = std::max({boven, Image1->geometry().bottom() + 1, Command16[2]->geometry().bottom() + 1});
  const int rechts = std::min(twips_naar_pixels(g.links + g.wijdte), vlak_->width());
  const int onder = std::min(twips_naar_pixels(g.boven + g.hoogte), Frame2->isHidden() ? vlak_->height() : Frame2->y());
  const Module1::Rechthoek grond{double(links), double(boven), double(std::max(0, rechts - links)), double(std::max(0, onder - boven))};
  // On the ground, one under the other: the panels shown, then the pick lists shown. Each takes
  // its share where they do not fit together and scrolls inside it, so that none lies over
  // another, the tree, the still or the remark.
  std::vector<QWidget*> op_grond;
  std::vector<std::pair<double, double>> maten;
  for (QWidget* paneel : meetpanelen()) {
    QWidget* plaats = paneelplaats(paneel);
    plaats->setVisible(!paneel->isHidden());
    if (paneel->isHidden()) continue;
    plaats->raise();
    // In the large still the panels stand below the window's bottom edge, out of view.
    if (groot && paneel != Frame6) {
      plaats->setGeometry(plaats->x(), vlak_->height(), paneel->width(), paneel->height());
      continue;
    }
    if (const auto e = indeling_.eigen_plaats.find(paneel->objectName().toStdString()); e != indeling_.eigen_plaats.end()) {
      plaats->setGeometry(twips_naar_pixels(e->second.links), twips_naar_pixels(e->second.boven), paneel->width(), paneel->height());
      continue;
    }
    op_grond.push_back(plaats);
    maten.emplace_back(paneel->width(), paneel->height());
  }
  const size_t panelen = op_grond.size();
  for (QListWidget* l : {List2, List1, List3}) {
    if (!l->isVisibleTo(vlak_)) continue;
    const QSize m = lijstmaat(l);
    op_grond.push_back(l);
    maten.emplace_back(m.width(), m.height());
  }
  // a list scrolls by itself: it asks no room for a bar beside it
  const double balk = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  auto plekken = Module1::panelen_stapelen(grond, maten, balk);
  // the lists stand at the ground's foot, beside the tree's bottom, as the layout has them
  if (!plekken.empty() && op_grond.size() > panelen) {
    const double zakken = grond.boven + grond.hoogte - (plekken.back().boven + plekken.back().hoogte);
    for (size_t i = panelen; i < plekken.size(); ++i) {
      plekken[i].boven += std::max(0.0, zakken);
      plekken[i].wijdte = std::min(grond.wijdte, maten[i].first);
    }
  }
  for (size_t i = 0; i < op_grond.size(); ++i) {
    const Module1::Rechthoek& r = plekken[i];
    const int y = static_cast<int>(std::lround(r.boven));
    op_grond[i]->setGeometry(static_cast<int>(std::lround(r.links)), y, static_cast<int>(std::floor(r.wijdte)),
                             static_cast<int>(std::lround(r.boven + r.hoogte)) - y);
    if (i >= panelen) op_grond[i]->raise();
  }
  panelen_bezig_ = false;
}

Module1::Rechthoek frm_waar_data::plaats_van(const QWidget* w) const {
  const QRect g = w->geometry();
  return {pixels_naar_twips(g.x()), pixels_naar_twips(g.y()), pixels_naar_twips(g.width()), pixels_naar_twips(g.height())};
}

QWidget* frm_waar_data::besturing(const std::string& naam) const {
  return findChild<QWidget*>(QString::fromStdString(naam));
}

void frm_waar_data::plaatsen(const std::map<std::string, Module1::Rechthoek>& plaats) {
  for (const auto& [naam, r] : plaats) {
    QWidget* w = besturing(naam);
    if (!w || is_meetpaneel(w)) continue;  // the panels stand where panelen_plaatsen puts them
    if (r.wijdte <= 0 && r.hoogte <= 0 && (naam == "List1" || naam == "Command9_1"))
      w->move(twips_naar_pixels(r.links), twips_naar_pixels(r.boven));
    else if (r.hoogte <= 0 && naam.rfind("Text1_", 0) == 0)  // one row of the data boxes high
      w->setGeometry(twips_naar_pixels(r.links), twips_naar_pixels(r.boven), twips_naar_pixels(r.wijdte),
                     twips_naar_pixels(Module1::kLabel1Hoogte));
    else
      zet(w, r);
  }
}

Module1::WaardataMaten frm_waar_data::maten() const {
  Module1::WaardataMaten m;
  m.W = pixels_naar_twips(vlak_->width());
  m.H = pixels_naar_twips(vlak_->height());
  m.label1_0_wijdte = label1_0_wijdte_;
  m.frame2_hoogte = frame2_hoogte_;
  m.text2_hoogte = 285;
  m.list2_regels = List2->count();
  m.tekst_hoogte_W = pixels_naar_twips(QFontMetrics(font()).height());
  m.foto_groot = platform::GetSetting(Module1::kApp, "frm_waar_dat_foto", "Groot") == "True";
  for (QLabel* l : Label1) m.label1_nodig = std::max(m.label1_nodig, pixels_naar_twips(l->sizeHint().width() + 2));
  m.eenheid_nodig = eenheid_nodig();
  const QLineEdit* vak = Text11[0];
  const QMargins marge = vak->textMargins();
  m.q_vak_nodig = pixels_naar_twips(vak->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + marge.left() + marge.right() + 2 * 2 +
                                    2 * vak->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, vak));
  m.fotoknoppen_wijdte = pixels_naar_twips(fotoknoppen_wijdte());
  m.fotoknoppen_hoogte = pixels_naar_twips(3 * Command16[2]->height());
  for (const char* naam : {"Frame4", "Frame3", "Frame6"}) {
    const QWidget* paneel = besturing(naam);
    m.paneelmaten[naam] = {pixels_naar_twips(paneel->width()), pixels_naar_twips(paneel->height())};
  }
  return m;
}

void frm_waar_data::lijsten_vrijhouden() {
  if (lijsten_bezig_) return;
  lijsten_bezig_ = true;
  panelen_plaatsen();
  lijsten_bezig_ = false;
}

double frm_waar_data::eenheid_nodig() const {
  double nodig = 0;
  for (const QLabel* l : Label10)
    if (!l->isHidden()) nodig = std::max(nodig, pixels_naar_twips(l->sizeHint().width() + 2));
  return nodig;
}

void frm_waar_data::waardenkader_zetten() {
  // Units of another width: the value boxes' frame, the code above it and the data rows beside it
  // take their places again; every other control stays as it is shown, the data rows folded or not.
  const Module1::WaardataMaten m = maten();
  eenheid_nodig_ = m.eenheid_nodig;
  indeling_ = Module1::indeling_zetten(m, [](const std::string& k) { return platform::GetSetting(Module1::kApp, kSectie, k); });
  std::map<std::string, Module1::Rechthoek> kader;
  for (const auto& [naam, r] : indeling_.plaats)
    if (const QWidget* w = besturing(naam); w && (w == Frame5 || w == Label4 || w->parentWidget() == Frame5)) kader[naam] = r;
  plaatsen(kader);
  Frame1->move(twips_naar_pixels(indeling_.plaats.at("Frame1").links), Frame1->y());
  klaar_onder_klok();
  tabvolgorde_zetten();
}

void frm_waar_data::indeling_zetten() {
  const Module1::WaardataMaten m = maten();
  eenheid_nodig_ = m.eenheid_nodig;
  const auto uit = Module1::indeling_zetten(m, [](const std::string& k) { return platform::GetSetting(Module1::kApp, kSectie, k); });
  plaatsen(uit.plaats);
  indeling_ = uit;
  label1_0_wijdte_ = 1500;
  frame2_hoogte_ = uit.plaats.at("Frame2").hoogte;
  image1_goedzetten();
  Label3->setText(tekst(Module1::schermmelding(43)));
  Label3->setStyleSheet("background-color: #00ff00");
  for (const auto& [k, v] : uit.opslaan) platform::SaveSetting(Module1::kApp, kSectie, k, v);
  klaar_onder_klok();
  lijsten_vrijhouden();
  tabvolgorde_zetten();
}

void frm_waar_data::tabvolgorde_zetten() {
  std::vector<QWidget*> volgorde;
  std::function<void(QWidget*)> langs = [&](QWidget* ouder) {
    std::vector<QWidget*> kinderen;
    for (QObject* o : ouder->children())
      if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow()) kinderen.push_back(w);
    // Read as a page: the topmost control opens a band of every control that begins above its
    // bottom edge; a band is read from left to right, the bands from top to bottom. The code tree
    // beside the panels at its right is one band with them.
    // The code tree opens the page, also where the observation's place stands above it.
    const auto boven = [this](const QWidget* w) { return w == TreeView2 ? 0 : w->y(); };
    std::stable_sort(kinderen.begin(), kinderen.end(), [&boven](const QWidget* a, const QWidget* b) {
      return boven(a) != boven(b) ? boven(a) < boven(b) : a->x() < b->x();
    });
    std::vector<QWidget*> gelezen;
    while (!kinderen.empty()) {
      const int onder = kinderen.front()->geometry().bottom();
      auto band_einde =
          std::stable_partition(kinderen.begin(), kinderen.end(), [onder, &boven](const QWidget* w) { return boven(w) < onder; });
      std::vector<QWidget*> band(kinderen.begin(), band_einde);
      std::stable_sort(band.begin(), band.end(), [](const QWidget* a, const QWidget* b) {
        return a->x() != b->x() ? a->x() < b->x() : a->y() < b->y();
      });
      gelezen.insert(gelezen.end(), band.begin(), band.end());
      kinderen.erase(kinderen.begin(), band_einde);
    }
    kinderen = std::move(gelezen);
    for (QWidget* w : kinderen) {
      if (w->focusPolicy() & Qt::TabFocus) volgorde.push_back(w);  // a control: its parts are its own
      else langs(w);
    }
  };
  langs(vlak_);
  // "Klaar+foto" follows "Klaar", also where the two stand one above the other
  auto klaar = std::find(volgorde.begin(), volgorde.end(), Command1[0]);
  auto foto = std::find(volgorde.begin(), volgorde.end(), Command1[1]);
  if (klaar != volgorde.end() && foto != volgorde.end() && foto != klaar + 1) {
    QWidget* f = *foto;
    volgorde.erase(foto);
    volgorde.insert(std::find(volgorde.begin(), volgorde.end(), Command1[0]) + 1, f);
  }
  for (size_t i = 1; i < volgorde.size(); ++i) QWidget::setTabOrder(volgorde[i - 1], volgorde[i]);
}

void frm_waar_data::Form_DragDrop(const std::string& panel, double x, double y) {
  const auto sleutel = Module1::panel_neerzetten(panel, false);
  if (!sleutel) return;
  QWidget* w = besturing(panel);
  if (is_meetpaneel(w)) {
    // kept where it covers nothing, else back on the ground
    const QPoint p = paneel_gepast(w, x, y);
    platform::SaveSetting(Module1::kApp, kSectie, *sleutel, Module1::plaats_tekst({pixels_naar_twips(p.x()), pixels_naar_twips(p.y())}));
    indeling_zetten();
    return;
  }
  w->move(paneel_gepast(w, x, y));
  const auto r = plaats_van(w);
  platform::SaveSetting(Module1::kApp, kSectie, *sleutel,
                        panel == "Picture1_0" ? Module1::plaats_tekst({r.links, r.boven, r.wijdte, r.hoogte})
                                              : Module1::plaats_tekst({r.links, r.boven}));
  if (panel == "Picture1_0") klok_opmaken();
}

void frm_waar_data::TreeView2_DragDrop(const std::string& panel, double x, double y) {
  const auto sleutel = Module1::panel_neerzetten(panel, true);
  if (!sleutel) return;
  QWidget* w = besturing(panel);
  const QPoint p = paneel_gepast(w, x, y);
  platform::SaveSetting(Module1::kApp, kSectie, *sleutel, Module1::plaats_tekst({pixels_naar_twips(p.x()), pixels_naar_twips(p.y())}));
  if (is_meetpaneel(w)) {
    indeling_zetten();
    return;
  }
  w->move(p);
}

void frm_waar_data::Command9_Click(int index) {
  (void)index;
  const auto v = Module1::frame1_vouwen(bytes(Command9[0]->text()));
  if (!v) return;
  Frame1->resize(Frame1->width(), twips_naar_pixels(v->first));
  Command9[0]->setText(tekst(v->second));
}

bool frm_waar_data::eventFilter(QObject* o, QEvent* e) {
  // A list that opens or grows, a panel that shows, hides or moves: the lists keep clear of the panels.
  const bool lijst = o == List1 || o == List2 || o == List3;
  const bool paneel = is_meetpaneel(o);
  const auto soort = e->type();
  // A panel that shows, hides or changes its size takes its place again.
  if (paneel && (soort == QEvent::ShowToParent || soort == QEvent::HideToParent || soort == QEvent::Resize)) panelen_plaatsen();
  if ((lijst && (soort == QEvent::Show || soort == QEvent::Hide || soort == QEvent::Resize)) ||
      (paneel && (soort == QEvent::ShowToParent || soort == QEvent::HideToParent || soort == QEvent::Resize)))
    lijsten_vrijhouden();
  // The window's background: drops of panels and the double click.
  if (o == vlak_) {
    if (e->type() == QEvent::MouseButtonDblClick) {
      Form_DblClick();
      return true;
    }
    if (e->type() == QEvent::DragEnter || e->type() == QEvent::DragMove) {
      auto* d = static_cast<QDropEvent*>(e);
      if (d->mimeData()->hasFormat(kPanelMime)) d->acceptProposedAction();
      return true;
    }
    if (e->type() == QEvent::Drop) {
      auto* d = static_cast<QDropEvent*>(e);
      const QPoint p = d->position().toPoint();
      Form_DragDrop(d->mimeData()->data(kPanelMime).toStdString(), pixels_naar_twips(p.x()), pixels_naar_twips(p.y()));
      d->acceptProposedAction();
      return true;
    }
    return false;
  }
  // The code label and the lists are no panels to drag.
  if (o == Label4) {
    if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::RightButton)
      Label4_MouseUp(2);
    return false;
  }
  if (o == List1) {
    if (e->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(e)->key() != Qt::Key_Delete) return false;
    List1_KeyDown(46);
    return true;
  }
  if (o == List2 && e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      List2_KeyPress(13);
      return true;
    }
    return false;
  }
  for (int i = 0; i < 2; ++i) {
    if (o != Command1[static_cast<size_t>(i)]) continue;
    if (e->type() == QEvent::FocusIn) Command1_GotFocus(i);
    if (e->type() == QEvent::FocusOut) Command1_LostFocus(i);
    if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) {
      auto* k = static_cast<QKeyEvent*>(e);
      const Qt::KeyboardModifiers m = k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
      const int shift = (m & Qt::ShiftModifier ? 1 : 0) + (m & Qt::ControlModifier ? 2 : 0) + (m & Qt::AltModifier ? 4 : 0);
      if (e->type() == QEvent::KeyPress) {
        if (k->isAutoRepeat()) return true;
        const int ascii = k->key() == Qt::Key_F && (m & Qt::ControlModifier) ? 6 : k->text().isEmpty() ? 0 : k->text().at(0).unicode();
        if (ascii) Command1_KeyPress(i, ascii, m == Qt::ControlModifier);
        return ascii == 6;
      }
      if (k->isAutoRepeat()) return true;
      // The key press of Ctrl+F has run the photo sequence; its release does not run it again.
      if (k->key() == Qt::Key_F && ctrl_f_verwerkt_) {
        ctrl_f_verwerkt_ = false;
        return true;
      }
      Command1_KeyUp(i, k->key() == Qt::Key_Right ? 39 : k->key() == Qt::Key_Escape ? 27 : k->key() == Qt::Key_Space ? 32 : k->key() == Qt::Key_F ? 70 : 0, shift);
      return false;
    }
    return false;
  }
  if (o == Text2) {
    if (e->type() == QEvent::MouseButtonDblClick) Text2_DblClick();
    // after the box's own focus handling, which would place the cursor
    if (e->type() == QEvent::FocusIn) QTimer::singleShot(0, Text2, [this] { Text2_GotFocus(); });
    if (e->type() == QEvent::KeyRelease) {
      const int k = static_cast<QKeyEvent*>(e)->key();
      if (k == Qt::Key_Return || k == Qt::Key_Enter) Text2_KeyUp(13);
    }
    return false;
  }
  // Clock labels: a click marks, a double click beeps.
  for (int i = 0; i < 12; ++i) {
    if (o != Label2[static_cast<size_t>(i)]) continue;
    if (e->type() == QEvent::MouseButtonPress) Label2_Click(i);
    if (e->type() == QEvent::MouseButtonDblClick) Label2_DblClick(i);
    return e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick;
  }
  if (o == Command2 && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    // Tab moves on to the next control; the picker's keys never see it.
    if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) return false;
    int ascii = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter ? 13
                : k->key() == Qt::Key_Escape                            ? 27
                : k->text().isEmpty()                                   ? 0
                                                                        : k->text().at(0).unicode();
    if (ascii) {
      Command2_KeyPress(ascii);
      return true;
    }
  }
  if (o == Command2 && e->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
    TreeView2->setFocus();
    return true;
  }
  // Keys in the code tree go to the walk, not to the tree's own search.
  if (o == TreeView2 && (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease)) {
    auto* k = static_cast<QKeyEvent*>(e);
    const int code = toetscode(k);
    // Tab leaves the tree for the next control; the walk has no use for it.
    if (code < 0 || k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) return false;
    if (e->type() == QEvent::KeyRelease && !k->isAutoRepeat()) {
      const Qt::KeyboardModifiers m = k->modifiers();
      int shift = (m & Qt::ShiftModifier ? 1 : 0) + (m & Qt::ControlModifier ? 2 : 0) + (m & Qt::AltModifier ? 4 : 0);
      // Return or Space on a node the arrow keys moved to chooses that node, as a click does;
      // on the node of the code in hand they keep their meaning for the walk.
      QTreeWidgetItem* huidig = TreeView2->currentItem();
      const std::string sleutel = huidig ? huidig->data(0, Qt::UserRole).toString().toStdString() : std::string();
      if ((code == 13 || code == 32) && shift == 0 && huidig && sleutel != gekozen_knoop_) {
        TreeView2_NodeClick(sleutel);
        return true;
      }
      int keycode = code;
      TreeView2_KeyUp(keycode, shift);
    }
    return true;
  }
  for (int i = 0; i < 2; ++i)
    if (o == Text11[static_cast<size_t>(i)] && e->type() == QEvent::KeyRelease) {
      const int code = toetscode(static_cast<QKeyEvent*>(e));
      // A Tab released here was pressed in the control before, which Tab has just left.
      if (code > 0 && code != 9) Text11_KeyUp(i, code);
      return false;
    }
  // Dropping a panel on the code tree.
  if (o == TreeView2->viewport() || o == TreeView2) {
    if (e->type() == QEvent::DragEnter || e->type() == QEvent::DragMove) {
      auto* d = static_cast<QDropEvent*>(e);
      if (d->mimeData()->hasFormat(kPanelMime)) {
        d->acceptProposedAction();
        return true;
      }
    }
    if (e->type() == QEvent::Drop) {
      auto* d = static_cast<QDropEvent*>(e);
      if (d->mimeData()->hasFormat(kPanelMime)) {
        const QPoint p = TreeView2->viewport()->mapTo(TreeView2, d->position().toPoint());
        TreeView2_DragDrop(d->mimeData()->data(kPanelMime).toStdString(), pixels_naar_twips(p.x()),
                           pixels_naar_twips(p.y()));
        d->acceptProposedAction();
        return true;
      }
    }
    return false;
  }
  // Dragging a panel: pressed on it and moved further than a click.
  auto* panel = qobject_cast<QWidget*>(o);
  if (panel && (panel->parentWidget() == vlak_ || is_meetpaneel(panel))) {
    if (e->type() == QEvent::MouseButtonPress) {
      sleep_panel_ = panel;
      sleep_begin_ = static_cast<QMouseEvent*>(e)->pos();
    } else if (e->type() == QEvent::MouseMove && sleep_panel_ == panel &&
               (static_cast<QMouseEvent*>(e)->pos() - sleep_begin_).manhattanLength() > QApplication::startDragDistance()) {
      sleep_panel_ = nullptr;
      auto* drag = new QDrag(panel);
      auto* data = new QMimeData;
      data->setData(kPanelMime, panel->objectName().toUtf8());
      drag->setMimeData(data);
      drag->setPixmap(panel->grab());
      drag->exec(Qt::MoveAction);
      return true;
    } else if (e->type() == QEvent::MouseButtonRelease) {
      sleep_panel_ = nullptr;
    }
  }
  return QWidget::eventFilter(o, e);
}

// ---- the still ----

void frm_waar_data::image1_goedzetten() {
  const bool groot = platform::GetSetting(Module1::kApp, "frm_waar_dat_foto", "Groot") == "True";
  const double W = pixels_naar_twips(vlak_->width()), H = pixels_naar_twips(vlak_->height());
  const int knoppen = fotoknoppen_wijdte();
  const auto p = Module1::image1_plaats(W, H, pixels_naar_twips(TreeView2->width()), groot, pixels_naar_twips(knoppen));
  zet(Image1, p.at("Image1"));
  QWidget* delen[] = {TreeView2, Frame1, Frame2, Frame5, Picture3, Picture2, Label4, Command1[0], Command1[1]};
  // The measuring panels: below the window's bottom edge in the large still, out of view and out
  // of the Tab chain while they are (the still's clicks still measure in them); in the normal view
  // on their ground or in the places they keep.
  for (QWidget* d : meetpanelen())
    if (d != Frame6) d->setEnabled(!groot);
  if (groot) {
    for (QWidget* d : delen) d->hide();
    picture1_zichtbaar_ = !Picture1_0->isHidden();
    Picture1_0->hide();
  } else {
    for (QWidget* d : delen)
      if (d != Frame5) d->show();
    indeling_ = Module1::indeling_zetten(maten(), [](const std::string& k) { return platform::GetSetting(Module1::kApp, kSectie, k); });
    if (picture1_zichtbaar_) Picture1_0->show();
  }
  // The photo buttons stand beside the image against the window's right edge, the lowest level
  // with the image's bottom.
  const int links = vlak_->width() - knoppen;
  int onder = std::max(Image1->y() + Image1->height(), 3 * Command16[2]->height());
  for (int i = 2; i >= 0; --i) {
    QPushButton* b = Command16[static_cast<size_t>(i)];
    onder -= b->height();
    b->setGeometry(links, onder, knoppen, b->height());
    b->show();
    b->raise();
  }
  Image1->show();
  panelen_plaatsen();
}

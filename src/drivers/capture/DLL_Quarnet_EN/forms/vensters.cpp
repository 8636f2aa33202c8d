/*
 * Builds the component's windows and turns the encoder window's controls into property writes and
 * calls on the encoder control RteAx1. Each window is created at its first touch and held in a
 * guarded pointer that clears itself when the window is deleted, so a later touch builds a new
 * one. A recording runs open, INIT, start, stop: opening fills the capability lists, INIT cues the
 * encoder, start runs the counter timer, and stop leads back to the state before INIT. The
 * settings window stores its choices and passes its scroll bars on to the encoder window. The test
 * window drives a cls_Quarnet object and receives the log of each INIT.
 */
#include "drivers/capture/DLL_Quarnet_EN/forms/vensters.h"

#include <vector>
#include <QApplication>
#include <QCloseEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPointer>
#include <QTime>
#include <QVBoxLayout>

#include <chrono>
#include <mutex>

#include "drivers/capture/DLL_Quarnet_EN/forms/cls_Quarnet.h"
#include "drivers/capture/DLL_Quarnet_EN/opname.h"
#include "platform/meldingen.h"
#include "platform/forms/beeldvenster.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "platform/herstel.h"
#include "platform/locale.h"
#include "platform/settings.h"
#include "platform/forms/beeldvak.h"
#include "platform/vensterdraad.h"
#include "platform/waarde.h"

namespace quarnet {

namespace {

// A QPointer turns null by itself when its window is deleted by any route, so the accessors at the
// end can test it to decide whether to create a window. A plain pointer would dangle after the
// user closes the window.
QPointer<DEMOAPP>& demo_ptr() {
  static QPointer<DEMOAPP> v;
  return v;
}
QPointer<frmSettings>& settings_ptr() {
  static QPointer<frmSettings> v;
  return v;
}
QPointer<frmDLL_Quarnet>& test_ptr() {
  static QPointer<frmDLL_Quarnet> v;
  return v;
}

// Every window goes with the program's state, the encoder window through its unload.
void vensters_aanmelden() {
  // Each window's constructor calls this function, but the static initialiser registers the
  // cleanup just once. The lambda asks for the windows when it runs, so it deals with whichever
  // exist then; deleting a null pointer does nothing.
  static const bool herstel = platform::herstel_aanmelden([] {
    demoapp_ontladen();
    delete settings_ptr().data();
    delete test_ptr().data();
  });
  (void)herstel;
}

// The range must come before the value: a new QScrollBar runs from 0 to 99 and would clamp a start
// value of 128 to 99.
QScrollBar* schuif(QWidget* ouder, const char* naam, int laag, int hoog, int waarde) {
  auto* s = new QScrollBar(Qt::Horizontal, ouder);
  s->setObjectName(naam);
  s->setRange(laag, hoog);
  s->setValue(waarde);
  return s;
}

// Returns the pointer it was given, so a control can be created, named and stored in one
// expression. The object names matter at run time: the settings window finds the encoder window's
// bars by them.
template <class T>
T* benoemd(T* w, const char* naam) {
  w->setObjectName(naam);
  return w;
}

}  // namespace

// ---- Lijst

void Lijst::toevoegen(const QString& tekst, long waarde) { addItem(tekst, QVariant::fromValue(qlonglong(waarde))); }
// The value is kept as a qlonglong in the entry's user data, the form in which itemwaarde reads it
// back. Entries from this position on move down one place, so positions and values may differ.
void Lijst::invoegen(int plek, const QString& tekst, long waarde) {
  insertItem(plek, tekst, QVariant::fromValue(qlonglong(waarde)));
}
// Without a selection the result is -1. The "No Dwe" entry carries the same value, so INIT treats
// an empty DWE list as no DWE.
long Lijst::itemwaarde() const { return currentIndex() < 0 ? -1 : long(currentData().toLongLong()); }
void Lijst::tekst_kiezen(const QString& tekst) {
  // by the entry's value: its caption may be the user's language
  const int i = platform::keuze_zoeken(this, tekst);
  if (i < 0) throw platform::Apparaatfout(objectName().toStdString() + ": \"" + tekst.toStdString() + "\"" +
                                     platform::schermmelding(613, " is geen keuze van de lijst"));
  // Qt signals only a real change of index. For the gain and filter lists that signal writes the
  // new position to the encoder at once; choosing the entry that is already current writes
  // nothing.
  setCurrentIndex(i);
}
// Accepts -1, which clears the selection, up to the last entry: with three entries -1, 0, 1 and 2
// are valid, and 3 throws. The check comes first, so a refused position leaves the selection as it
// was.
void Lijst::positie_kiezen(int plek) {
  if (plek < -1 || plek >= count()) throw platform::Apparaatfout(objectName().toStdString() + platform::schermmelding(614, ": ongeldige keuze ") + std::to_string(plek));
  setCurrentIndex(plek);
}

// ---- DEMOAPP

QWidget* DEMOAPP::groep(const char* naam, const char* titel) {
  auto* g = new QGroupBox(QString::fromUtf8(titel), this);
  g->setObjectName(naam);
  // The row helpers in the constructor cast a group's layout to QFormLayout without checking, so a
  // group must get this type of layout here.
  g->setLayout(new QFormLayout);
  layout()->addWidget(g);
  return g;
}

DEMOAPP::DEMOAPP() : Componentvenster("Quarnet DEMOAPP") {
  vensters_aanmelden();
  dwescherm_maker_instellen(dwescherm_scherm);
  setObjectName("DEMOAPP");
  basistitel_ = "Quarnet Encoder";
  setWindowTitle(basistitel_);
  // This layout must exist before the first call of groep, which adds its box to layout().
  setLayout(new QHBoxLayout);
  // The encoder control is created before the signals are connected, because the handlers use it
  // without a null check.
  RteAx1 = rteax_maken();

  auto knop = [&](QWidget* g, const char* naam, const char* tekst) {
    auto* b = benoemd(new QPushButton(tekst, g), naam);
    static_cast<QFormLayout*>(g->layout())->addRow(b);
    return b;
  };
  // a row's label goes by its control's name
  auto rijlabel = [](QWidget* g, const char* naam, const char* tekst) {
    auto* l = new QLabel(tekst, g);
    l->setObjectName(QString("lbl_") + naam);
    return l;
  };
  // Adding the first entry to an empty combo box makes it current, so a list filled here starts at
  // position 0, while one given no entries starts without a selection.
  auto lijst = [&](QWidget* g, const char* naam, const char* label, std::initializer_list<std::pair<const char*, long>> items) {
    auto* l = benoemd(new Lijst(g), naam);
    for (const auto& [t, w] : items) l->toevoegen(t, w);
    static_cast<QFormLayout*>(g->layout())->addRow(rijlabel(g, naam, label), l);
    return l;
  };
  auto vak = [&](QWidget* g, const char* naam, const char* label, const char* tekst) {
    auto* v = benoemd(new QLineEdit(tekst, g), naam);
    static_cast<QFormLayout*>(g->layout())->addRow(rijlabel(g, naam, label), v);
    return v;
  };
  auto vink = [&](QWidget* g, const char* naam, const char* tekst, bool aan) {
    auto* c = benoemd(new QCheckBox(tekst, g), naam);
    c->setChecked(aan);
    static_cast<QFormLayout*>(g->layout())->addRow(c);
    return c;
  };
  // The reference parameter fills the window's label member, which the bar's handler later
  // updates. The label starts with the same number as the bar.
  auto balk = [&](QWidget* g, const char* naam, const char* label, int laag, int hoog, int waarde, const char* wlabel,
                  QLabel*& waardelabel) {
    auto* s = schuif(g, naam, laag, hoog, waarde);
    waardelabel = benoemd(new QLabel(QString::number(waarde), g), wlabel);
    auto* rij = new QHBoxLayout;
    rij->addWidget(s);
    rij->addWidget(waardelabel);
    static_cast<QFormLayout*>(g->layout())->addRow(rijlabel(g, naam, label), rij);
    return s;
  };

  QWidget* g = groep("Frame_config", "Configuratie");
  // Stays empty until LoadConfigurations adds the names from the configuration file.
  IDC_COMBO_CONFIG = lijst(g, "IDC_COMBO_CONFIG", "Configuration:", {});
  IDC_OPEN = knop(g, "IDC_OPEN", "Open");
  IDC_CLOSE = knop(g, "IDC_CLOSE", "Close");
  IDC_CONFIG_INFO = knop(g, "IDC_CONFIG_INFO", "Info");
  IDC_INIT = knop(g, "IDC_INIT", "Init");
  IDC_START = knop(g, "IDC_START", "Start");
  IDC_PAUSE = knop(g, "IDC_PAUSE", "Pause");
  IDC_CONT = knop(g, "IDC_CONT", "Continue");
  IDC_STOP = knop(g, "IDC_STOP", "Stop");
  IDC_RESET = knop(g, "IDC_RESET", "Defaults");
  IDC_EDIT_FRAME = vak(g, "IDC_EDIT_FRAME", "Frames:", "");
  IDC_EDIT_KBYTE = vak(g, "IDC_EDIT_KBYTE", "KBytes:", "");

  g = groep("Frame_output", "Output");
  // The values are all 0 because INIT writes the position of the chosen format, so the order of
  // the entries is part of their meaning: "System" is written as 2. Inserting an entry in the
  // middle would shift the later ones.
  IDC_COMBO_MPEGFORMAT = lijst(g, "IDC_COMBO_MPEGFORMAT", "Stream Format:",
                               {{"None", 0}, {"PES", 0}, {"System", 0}, {"Video CD", 0}, {"CD-i", 0}, {"Program", 0}, {"Transport", 0}});
  IDC_DWE = lijst(g, "IDC_DWE", "DWE:", {});
  IDC_COMBO_OUTPUTMODE = lijst(g, "IDC_COMBO_OUTPUTMODE", "Mode:", {{"No Output", 0}, {"To File", 0}});
  IDC_EDIT_FILE = vak(g, "IDC_EDIT_FILE", "File:", "Untitled");
  IDC_BROWSE = knop(g, "IDC_BROWSE", "...");
  IDC_FIRST_SCR = vak(g, "IDC_FIRST_SCR", "First Scr:", "36000");
  IDC_OUTPUT_TIME_CODE = vak(g, "IDC_OUTPUT_TIME_CODE", "Output Time Code:", "00000000");
  IDC_EDIT_MBITRATE = vak(g, "IDC_EDIT_MBITRATE", "Mux Rate:", "0");
  IDC_TRANSPORT_ID = vak(g, "IDC_TRANSPORT_ID", "Transport ID:", "1");
  IDC_PROGRAM_NUM = vak(g, "IDC_PROGRAM_NUM", "Program Number:", "1");
  IDC_PMT_PID = vak(g, "IDC_PMT_PID", "PMT PID:", "1280");

  g = groep("Frame_video", "Video");
  IDC_VIDEO = vink(g, "IDC_VIDEO", "Enable", true);
  IDC_DETECT = knop(g, "IDC_DETECT", "Detect");
  IDC_COMBO_VMCODE = lijst(g, "IDC_COMBO_VMCODE", "Microcode:", {});
  IDC_COMBO_VSOURCE = lijst(g, "IDC_COMBO_VSOURCE", "Source:", {});
  // Here the value counts and not the position: NTSC stands at position 0 but is written as 1.
  IDC_COMBO_COLORSYSTEM = lijst(g, "IDC_COMBO_COLORSYSTEM", "Color System:", {{"NTSC", 1}, {"PAL", 2}});
  IDC_EDIT_VBITRATE = vak(g, "IDC_EDIT_VBITRATE", "Rate (bits/sec):", "3000000");
  IDC_EDIT_M = vak(g, "IDC_EDIT_M", "M", "3");
  IDC_EDIT_N = vak(g, "IDC_EDIT_N", "N", "15");
  IDC_COMPLETE_GOPS = vink(g, "IDC_COMPLETE_GOPS", "Complete Gops", false);
  IDC_INVERSE_TELECINE = vink(g, "IDC_INVERSE_TELECINE", "3:2 Pulldown", false);
  IDC_COMBO_CHROMA = lijst(g, "IDC_COMBO_CHROMA", "Chroma:", {{"4:2:0", 0}, {"4:2:2", 0}});
  IDC_COMBO_VINPUTMODE = lijst(g, "IDC_COMBO_VINPUTMODE", "Video Input Mode:", {{"VIM_VTR", 0}, {"VIM_TV", 1}, {"VIM_FAST_LOCK", 2}});
  // The filter level is written as its position, so "None" gives 0 and "Level 2" gives 2.
  IDC_COMBO_HFILTER = lijst(g, "IDC_COMBO_HFILTER", "Horiz. Filter:",
                            {{"None", 0}, {"Level 1", 0}, {"Level 2", 0}, {"Level 3", 0}, {"Level 4", 0}, {"Level 5", 0}, {"Level 6", 0}});
  IDC_COMBO_VFILTER = lijst(g, "IDC_COMBO_VFILTER", "Vert. Filter:", {{"None", 0}, {"Level 1", 0}});
  IDC_COMBO_FR_SAMPLING = lijst(g, "IDC_COMBO_FR_SAMPLING", "Frame Sampling:", {});
  IDC_VIDEO_PID = vak(g, "IDC_VIDEO_PID", "PID:", "4131");
  IDC_VIDEO_STREAMID = vak(g, "IDC_VIDEO_STREAMID", "Stream ID:", "224");
  IDC_BRIGHTNESS = balk(g, "IDC_BRIGHTNESS", "BRI", 0, 255, 128, "IDC_STATIC_BRI", IDC_STATIC_BRI);
  IDC_CONTRAST = balk(g, "IDC_CONTRAST", "CON", 0, 255, 128, "IDC_STATIC_CON", IDC_STATIC_CON);
  IDC_SATURATION = balk(g, "IDC_SATURATION", "SAT", 0, 255, 128, "IDC_STATIC_SAT", IDC_STATIC_SAT);
  IDC_HUE = balk(g, "IDC_HUE", "HUE", 0, 255, 128, "IDC_STATIC_HUE", IDC_STATIC_HUE);
  IDC_VOFFSET = balk(g, "IDC_VOFFSET", "VOFF", -32, 32, 0, "IDC_STATIC_VOFF", IDC_STATIC_VOFF);
  IDC_HOFFSET = balk(g, "IDC_HOFFSET", "HOFF", -16, 16, 0, "IDC_STATIC_HOFF", IDC_STATIC_HOFF);

  g = groep("Frame_audio", "Audio");
  IDC_AUDIO = vink(g, "IDC_AUDIO", "Enable", true);
  IDC_COMBO_ASOURCE = lijst(g, "IDC_COMBO_ASOURCE", "Source:", {});
  IDC_COMBO_ABITRATE = lijst(g, "IDC_COMBO_ABITRATE", "Rate (kbits/sec:", {});
  // The caption is in thousands and the value in units: "224" carries 224000, which INIT writes as
  // AudioRate.
  for (int r : {32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384})
    IDC_COMBO_ABITRATE->toevoegen(QString::number(r), r * 1000L);
  IDC_COMBO_ACHANNELS = lijst(g, "IDC_COMBO_ACHANNELS", "Mode:", {});
  IDC_COMBO_TSCALE = lijst(g, "IDC_COMBO_TSCALE", "Time Scale:", {{"Normal", 1}, {"Half", 2}, {"Quarter", 4}});
  IDC_COMBO_ASAMPLING = lijst(g, "IDC_COMBO_ASAMPLING", "Sampling:", {});
  for (int r : {16000, 22050, 32000, 44100, 48000}) IDC_COMBO_ASAMPLING->toevoegen(QString::number(r), r);
  IDC_COMBO_AGAIN = lijst(g, "IDC_COMBO_AGAIN", "Gain:", {});
  // Seventeen steps from -12.0 to 12.0. Position 8 gives -12.0 + 1.5 * 8 = 0.0, and the one fixed
  // decimal makes that caption exactly the "0.0" that SetOpenState selects. The encoder receives
  // the position, not the caption.
  for (int i = 0; i <= 16; ++i) IDC_COMBO_AGAIN->toevoegen(QString::number(-12.0 + 1.5 * i, 'f', 1), 0);
  IDC_AUDIO_PID = vak(g, "IDC_AUDIO_PID", "PID:", "4130");
  IDC_AUDIO_STREAMID = vak(g, "IDC_AUDIO_STREAMID", "Stream ID:", "192");

  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  // The timer is only prepared here; SetRecordState starts it once a recording runs.
  Timer1->setInterval(500);

  // Every control the state procedures manage starts disabled, but Open and the two lists.
  for (QWidget* w : findChildren<QWidget*>()) {
    // The group boxes are left out on purpose: disabling a box would also disable its children,
    // and enabling a single control inside it would then have no effect.
    if (qobject_cast<QPushButton*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QLineEdit*>(w) ||
        qobject_cast<QCheckBox*>(w) || qobject_cast<QScrollBar*>(w))
      w->setEnabled(false);
  }
  for (QWidget* w : std::initializer_list<QWidget*>{IDC_OPEN, IDC_COMBO_CONFIG, IDC_DWE}) w->setEnabled(true);
  // The two counters are line edits, so the loop above disabled them too. They are made read-only
  // and enabled again, and the state procedures leave them out of their sets.
  IDC_EDIT_FRAME->setReadOnly(true);
  IDC_EDIT_KBYTE->setReadOnly(true);
  IDC_EDIT_FRAME->setEnabled(true);
  IDC_EDIT_KBYTE->setEnabled(true);

  // The signals are connected after the lists and bars have their first contents; otherwise
  // filling them would already call handlers that write to the encoder.
  connect(IDC_OPEN, &QPushButton::clicked, this, [this] { IDC_OPEN_Click(); });
  connect(IDC_INIT, &QPushButton::clicked, this, [this] { IDC_INIT_Click(); });
  connect(IDC_START, &QPushButton::clicked, this, [this] { IDC_START_Click(); });
  connect(IDC_PAUSE, &QPushButton::clicked, this, [this] { IDC_PAUSE_Click(); });
  connect(IDC_CONT, &QPushButton::clicked, this, [this] { IDC_CONT_Click(); });
  connect(IDC_STOP, &QPushButton::clicked, this, [this] { IDC_STOP_Click(); });
  connect(IDC_CLOSE, &QPushButton::clicked, this, [this] { IDC_CLOSE_Click(); });
  // This signal also fires when code sets the bar, so the settings window reaches the encoder
  // simply by moving this bar.
  connect(IDC_BRIGHTNESS, &QScrollBar::valueChanged, this, [this] { IDC_BRIGHTNESS_change(); });
  connect(IDC_CONTRAST, &QScrollBar::valueChanged, this, [this] { IDC_CONTRAST_change(); });
  connect(IDC_SATURATION, &QScrollBar::valueChanged, this, [this] { IDC_SATURATION_change(); });
  connect(IDC_VOFFSET, &QScrollBar::valueChanged, this, [this] { IDC_VOFFSET_Change(); });
  // hue and horizontal offset follow the user's dragging only
  connect(IDC_HUE, &QScrollBar::valueChanged, this, [this] {
    // A value set by code moves the bar but reaches neither the encoder nor the label. Code that
    // sets the hue must therefore call IDC_HUE_Scroll itself, as frmSettings::beeld_gewijzigd
    // does.
    if (IDC_HUE->isSliderDown()) IDC_HUE_Scroll();
  });
  connect(IDC_HOFFSET, &QScrollBar::valueChanged, this, [this] {
    // The same holds for the horizontal offset: after setting this bar by code, IDC_HOFFSET_Scroll
    // has to be called for the value to take effect.
    if (IDC_HOFFSET->isSliderDown()) IDC_HOFFSET_Scroll();
  });
  // Unlike the other lists, gain and filters write to the encoder at each change of selection, so
  // they can be adjusted after INIT and during a recording.
  connect(IDC_COMBO_AGAIN, &QComboBox::currentIndexChanged, this, [this] { IDC_COMBO_AGAIN_Click(); });
  connect(IDC_COMBO_HFILTER, &QComboBox::currentIndexChanged, this, [this] { IDC_COMBO_HFILTER_Click(); });
  connect(IDC_COMBO_VFILTER, &QComboBox::currentIndexChanged, this, [this] { IDC_COMBO_VFILTER_Click(); });
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
}

// Does nothing when closeEvent or demoapp_ontladen has already unloaded the window. The timer is
// still valid here, since Qt deletes child objects only after this body has run.
DEMOAPP::~DEMOAPP() { Form_Unload(); }

void DEMOAPP::closeEvent(QCloseEvent* e) {
  // closing by the user unloads: the encoder is released and the next touch creates it anew
  e->accept();
  Form_Unload();
  // Deletion waits for the event loop, because the window is still inside its own event handler.
  // The encoder is already shut down by then.
  deleteLater();
}

double DEMOAPP::getal(const QLineEdit* vak) const { return platform::leidend_getal(vak->text().toStdString()); }

// testvenster creates the test window if there is none, without showing it here, so INIT can log
// even when nobody has opened that window.
void DEMOAPP::regel(const std::string& tekst) { testvenster().List1->addItem(QString::fromStdString(tekst)); }

// Fills the configuration list from the ini file and adds the encoder's version to the title. A
// second call on the same window would add the names and the version text again.
void DEMOAPP::LoadConfigurations() {
  std::string pad = platform::pad_samenvoegen(platform::settings_map(), "RteSdk.ini");
  // A file in the settings folder takes precedence; the component's own folder is the fallback.
  if (!platform::bestand_bestaat(pad)) pad = platform::bestaand_pad(componentmap(), "RteSdk.ini");
  RteAx1->aanroepen(LoadConfigFile, {RteWaarde::tekst_(pad)});
  const long aantal = RteAx1->lezen(ConfigCount).geheel();
  for (long i = 0; i < aantal; ++i) {
    // ConfigName answers for the configuration that ConfigIndex points to, so the index is written
    // before each read of the name.
    RteAx1->schrijven(ConfigIndex, RteWaarde::i16(int(i)));
    IDC_COMBO_CONFIG->setEnabled(true);
    IDC_COMBO_CONFIG->toevoegen(QString::fromStdString(RteAx1->lezen(ConfigName).tekst), 0);
    IDC_COMBO_CONFIG->setCurrentIndex(IDC_COMBO_CONFIG->count() - 1);
  }
  // The loop leaves the last name selected; this puts the selection back on the first. An empty
  // list keeps no selection.
  if (IDC_COMBO_CONFIG->count() > 0) IDC_COMBO_CONFIG->setCurrentIndex(0);
  setWindowTitle(windowTitle() + " (Rte Version = " + QString::fromStdString(RteAx1->lezen(VersionText).tekst) + ")");
}

// Status 0 means success and shows nothing. Other codes are turned into text by the encoder
// control itself, and the title names the call that failed.
void DEMOAPP::ShowRteError(int status, const std::string& titel) {
  if (status == 0) return;
  const std::string tekst = RteAx1->aanroepen(ErrorText, {RteWaarde::i16(status)}).tekst;
  platform::MsgBox(tekst, platform::vbOKOnly, titel);
}

void DEMOAPP::IDC_OPEN_Click() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  try {
    // The configuration is chosen by its position in the list, which equals its ConfigIndex
    // because LoadConfigurations adds the names in index order. It must be written before
    // OpenConfig is called.
    RteAx1->schrijven(ConfigIndex, RteWaarde::i16(IDC_COMBO_CONFIG->currentIndex()));
    RteAx1->schrijven(HostOpen, RteWaarde::boolean(true));
    const int status = int(RteAx1->aanroepen(OpenConfig).geheel());
    if (status == 0) {
      SetOpenState(true);
    } else {
      ShowRteError(status, "OpenConfig");
      SetOpenState(false);
    }
  } catch (...) {
    // Qt stacks override cursors, so each one set must be taken off once. SetOpenState can throw,
    // for example when a list lacks a wanted entry; without this catch the wait cursor would stay
    // for the whole program.
    QApplication::restoreOverrideCursor();
    throw;
  }
  QApplication::restoreOverrideCursor();
}

// Switches the controls between closed and open. Opening asks the encoder what the configuration
// supports, fills the lists accordingly and selects the defaults; closing empties those lists and
// disables what opening enabled.
void DEMOAPP::SetOpenState(bool geopend) {
  // the controls that an open configuration enables, past the capability lists
  const std::initializer_list<QWidget*> algemeen = {
      IDC_DWE, IDC_BROWSE, IDC_EDIT_FILE, IDC_COMBO_OUTPUTMODE, IDC_COMBO_TSCALE, IDC_FIRST_SCR, IDC_COMBO_MPEGFORMAT,
      IDC_EDIT_MBITRATE, IDC_AUDIO_STREAMID, IDC_AUDIO_PID, IDC_VIDEO_STREAMID, IDC_VIDEO_PID, IDC_TRANSPORT_ID,
      IDC_PROGRAM_NUM, IDC_PMT_PID, IDC_OUTPUT_TIME_CODE};
  const std::initializer_list<QWidget*> video = {
      IDC_COMBO_COLORSYSTEM, IDC_COMBO_HFILTER, IDC_COMBO_VFILTER, IDC_COMBO_CHROMA, IDC_COMBO_VINPUTMODE, IDC_HOFFSET,
      IDC_VOFFSET, IDC_EDIT_VBITRATE, IDC_EDIT_N, IDC_EDIT_M, IDC_COMPLETE_GOPS, IDC_INVERSE_TELECINE,
      IDC_COMBO_FR_SAMPLING, IDC_HUE, IDC_SATURATION, IDC_CONTRAST, IDC_BRIGHTNESS, IDC_DETECT, IDC_VIDEO,
      IDC_COMBO_VMCODE, IDC_COMBO_VSOURCE};
  const std::initializer_list<QWidget*> audio = {IDC_AUDIO, IDC_COMBO_ABITRATE, IDC_COMBO_AGAIN, IDC_COMBO_ASAMPLING,
                                                 IDC_COMBO_ACHANNELS, IDC_COMBO_ASOURCE};
  if (!geopend) {
    IDC_OPEN->setEnabled(true);
    IDC_COMBO_CONFIG->setEnabled(true);
    // These are the lists that opening appends to. Without clearing them, opening a second
    // configuration would add its entries below those of the first.
    for (Lijst* l : {IDC_DWE, IDC_COMBO_VMCODE, IDC_COMBO_FR_SAMPLING, IDC_COMBO_VSOURCE, IDC_COMBO_ASOURCE, IDC_COMBO_ACHANNELS})
      l->clear();
    for (QWidget* w : {static_cast<QWidget*>(IDC_INIT), static_cast<QWidget*>(IDC_CLOSE)}) w->setEnabled(false);
    for (auto* reeks : {&algemeen, &video, &audio})
      for (QWidget* w : *reeks) w->setEnabled(false);
    return;
  }
  IDC_OPEN->setEnabled(false);
  IDC_COMBO_CONFIG->setEnabled(false);
  IDC_INIT->setEnabled(true);
  IDC_CLOSE->setEnabled(true);
  for (QWidget* w : algemeen) w->setEnabled(true);
  IDC_COMBO_OUTPUTMODE->tekst_kiezen("No Output");
  IDC_COMBO_TSCALE->tekst_kiezen("Normal");
  IDC_COMBO_MPEGFORMAT->tekst_kiezen("System");
  // Without video this whole part is skipped: the video controls stay disabled and the DWE list
  // stays empty, which INIT reads as no DWE.
  if (RteAx1->lezen(HasVideo).waar()) {
    // Only supported microcodes are listed, each carrying its own number as value, so position and
    // number differ. If just 3 and 7 are supported, 7 stands at position 1 under text 1007, and
    // INIT writes 7.
    for (int n = 0; n <= 17; ++n)
      if (RteAx1->aanroepen(MicrocodeSupported, {RteWaarde::i16(n)}).waar())
        IDC_COMBO_VMCODE->toevoegen(QString::fromStdString(tekst_nummer(1000 + n)), n);
    if (IDC_COMBO_VMCODE->count() > 0) IDC_COMBO_VMCODE->setCurrentIndex(0);
    // The entry for no DWE takes position 0 with value -1. The devices follow one place lower:
    // device 0 stands at position 1 with value 0, so the value and not the position is the
    // DweIndex.
    IDC_DWE->invoegen(0, "No Dwe", -1);
    const long dwe = RteAx1->lezen(DweCount).geheel();
    for (long k = 0; k < dwe; ++k) {
      RteAx1->schrijven(DweIndex, RteWaarde::i32(k));
      IDC_DWE->invoegen(int(k) + 1, QString::fromStdString(RteAx1->lezen(DweName).tekst), k);
    }
    // The loop above moved DweIndex along all devices to read their names; this sets it back to
    // the first.
    RteAx1->schrijven(DweIndex, RteWaarde::i16(0));
    IDC_DWE->setCurrentIndex(0);
    // Connector numbers start at 1, so the values run from 1 to 4 with texts 1101 to 1104, and
    // unsupported ones are left out.
    for (int n = 1; n <= 4; ++n)
      if (RteAx1->aanroepen(VideoConnectorSupported, {RteWaarde::i16(n)}).waar())
        IDC_COMBO_VSOURCE->toevoegen(QString::fromStdString(tekst_nummer(1100 + n)), n);
    IDC_COMBO_VSOURCE->setEnabled(true);
    if (IDC_COMBO_VSOURCE->count() > 0) IDC_COMBO_VSOURCE->setCurrentIndex(0);
    for (int n = 0; n <= 10; ++n) IDC_COMBO_FR_SAMPLING->toevoegen(QString::fromStdString(tekst_nummer(1500 + n)), n);
    IDC_COMBO_FR_SAMPLING->tekst_kiezen("Full");
    IDC_COMBO_COLORSYSTEM->tekst_kiezen("NTSC");
    // The list starts at position 0, so the first time this changes the selection and its handler
    // writes HorizontalFilter 2 at once, before INIT.
    IDC_COMBO_HFILTER->tekst_kiezen("Level 2");
    IDC_COMBO_VFILTER->tekst_kiezen("None");
    IDC_COMBO_CHROMA->tekst_kiezen("4:2:0");
    IDC_COMBO_VINPUTMODE->tekst_kiezen("VIM_VTR");
    for (QWidget* w : video) w->setEnabled(true);
  }
  if (RteAx1->lezen(HasAudio).waar()) {
    for (int n = 1; n <= 3; ++n)
      if (RteAx1->aanroepen(AudioConnectorSupported, {RteWaarde::i16(n)}).waar())
        IDC_COMBO_ASOURCE->toevoegen(QString::fromStdString(tekst_nummer(1200 + n)), n);
    if (IDC_COMBO_ASOURCE->count() > 0) IDC_COMBO_ASOURCE->setCurrentIndex(0);
    // The channel modes are added without asking the encoder; their values 0 and 1 are what INIT
    // writes as AudioChannels.
    IDC_COMBO_ACHANNELS->toevoegen(QString::fromStdString(tekst_nummer(1400)), 0);
    IDC_COMBO_ACHANNELS->toevoegen(QString::fromStdString(tekst_nummer(1401)), 1);
    IDC_COMBO_ACHANNELS->tekst_kiezen("Stereo");
    IDC_COMBO_ABITRATE->tekst_kiezen("224");
    IDC_COMBO_ASAMPLING->tekst_kiezen("44100");
    // Selects position 8 of the gain list, and its handler writes that position as AudioGain if
    // the selection changes.
    IDC_COMBO_AGAIN->tekst_kiezen("0.0");
    for (QWidget* w : audio) w->setEnabled(true);
  }
}

// Copies the controls to the encoder when needed and then cues it, logging the elapsed time before
// each stage. A successful Cue leads to the state in which Start is enabled; a failed one gives
// the controls back for editing.
void DEMOAPP::IDC_INIT_Click() {
  using klok = std::chrono::steady_clock;
  // A steady clock, so the logged times are not disturbed when the system time is changed.
  const auto begin = klok::now();
  auto tijd = [&] {
    const double s = std::chrono::duration<double>(klok::now() - begin).count();
    std::string t = platform::getal_tekst(s);
    const auto punt = t.find('.');
    if (punt != std::string::npos) t.replace(punt, 1, platform::locale_decimaalteken());
    return t;
  };
  regel("Start INIT");
  // The first INIT of a window writes all properties. Later ones only cue, unless Check2 in the
  // settings window is ticked or half ticked; a new file name, for instance, then does not reach
  // the encoder. The settings window is touched only from the second INIT on, and is created if it
  // does not exist.
  const bool alles = !eerste_init_ || instellingenvenster().Check2->checkState() != Qt::Unchecked;
  if (alles) {
    eerste_init_ = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Puts the cursor back when the block ends, also when a property write throws. The block
    // closes before Cue, so that call runs under the normal cursor.
    struct Terug {
      ~Terug() { QApplication::restoreOverrideCursor(); }
    } terug;
    // The encoder gets 1 for ticked and 2 for half ticked, while Qt numbers these the other way
    // round. A plain cast of checkState would swap the two.
    auto vink = [](const QCheckBox* c) { return RteWaarde::i16(c->checkState() == Qt::Checked ? 1 : c->checkState() == Qt::PartiallyChecked ? 2 : 0); };
    auto& rte = *RteAx1;
    regel(tijd() + " - Start set up video properties");
    if (rte.lezen(HasVideo).waar()) {
      rte.schrijven(VideoEnabled, vink(IDC_VIDEO));
      // Lists whose entries carry a value are written with itemwaarde, the others with their
      // position. Mixing these up would send 0 for each filter level, since those entries all have
      // value 0.
      rte.schrijven(ColorSystem, RteWaarde::i32(IDC_COMBO_COLORSYSTEM->itemwaarde()));
      rte.schrijven(VideoRate, RteWaarde::r8(getal(IDC_EDIT_VBITRATE)));
      rte.schrijven(Microcode, RteWaarde::i32(IDC_COMBO_VMCODE->itemwaarde()));
      rte.schrijven(VideoConnector, RteWaarde::i32(IDC_COMBO_VSOURCE->itemwaarde()));
      rte.schrijven(HorizontalFilter, RteWaarde::i16(IDC_COMBO_HFILTER->currentIndex()));
      rte.schrijven(VerticalFilter, RteWaarde::i16(IDC_COMBO_VFILTER->currentIndex()));
      rte.schrijven(GopM, RteWaarde::r8(getal(IDC_EDIT_M)));
      rte.schrijven(GopN, RteWaarde::r8(getal(IDC_EDIT_N)));
      rte.schrijven(InverseTelecine, vink(IDC_INVERSE_TELECINE));
      rte.schrijven(CompleteGops, vink(IDC_COMPLETE_GOPS));
      rte.schrijven(Chroma, RteWaarde::i16(IDC_COMBO_CHROMA->currentIndex()));
      rte.schrijven(VideoPid, RteWaarde::r8(getal(IDC_VIDEO_PID)));
      rte.schrijven(AudioPid, RteWaarde::r8(getal(IDC_AUDIO_PID)));
      rte.schrijven(AudioStreamId, RteWaarde::r8(getal(IDC_AUDIO_STREAMID)));
      rte.schrijven(VideoStreamId, RteWaarde::r8(getal(IDC_VIDEO_STREAMID)));
      rte.schrijven(TransportId, RteWaarde::r8(getal(IDC_TRANSPORT_ID)));
      rte.schrijven(ProgramNumber, RteWaarde::r8(getal(IDC_PROGRAM_NUM)));
      rte.schrijven(PmtPid, RteWaarde::r8(getal(IDC_PMT_PID)));
      rte.schrijven(FrameSampling, RteWaarde::i32(IDC_COMBO_FR_SAMPLING->itemwaarde()));
      rte.schrijven(VideoInputMode, RteWaarde::i32(IDC_COMBO_VINPUTMODE->itemwaarde()));
      rte.schrijven(OutputTimeCode, RteWaarde::r8(getal(IDC_OUTPUT_TIME_CODE)));
    } else {
      // Video is switched off explicitly, so that a setting from an earlier configuration does not
      // remain.
      rte.schrijven(VideoEnabled, RteWaarde::boolean(false));
    }
    regel(tijd() + " - Start set up audio properties");
    if (rte.lezen(HasAudio).waar()) {
      rte.schrijven(AudioEnabled, vink(IDC_AUDIO));
      rte.schrijven(AudioRate, RteWaarde::i32(IDC_COMBO_ABITRATE->itemwaarde()));
      rte.schrijven(AudioGain, RteWaarde::i16(IDC_COMBO_AGAIN->currentIndex()));
      rte.schrijven(AudioConnector, RteWaarde::i32(IDC_COMBO_ASOURCE->itemwaarde()));
      rte.schrijven(AudioSampling, RteWaarde::i32(IDC_COMBO_ASAMPLING->itemwaarde()));
      rte.schrijven(AudioChannels, RteWaarde::i32(IDC_COMBO_ACHANNELS->itemwaarde()));
      rte.schrijven(TimeScale, RteWaarde::i32(IDC_COMBO_TSCALE->itemwaarde()));
    } else {
      rte.schrijven(AudioEnabled, RteWaarde::boolean(false));
    }
    regel(tijd() + " - Set up the file format");
    rte.schrijven(StreamFormat, RteWaarde::i16(IDC_COMBO_MPEGFORMAT->currentIndex()));
    regel(tijd() + " - Set up the filename");
    rte.schrijven(OutputFile, RteWaarde::tekst_(IDC_EDIT_FILE->text().toStdString()));
    regel(tijd() + " - Set up for DWE");
    // The value is -1 for "No Dwe" and also for an empty list; both switch DWE off and leave
    // DweIndex alone.
    const long dwe = IDC_DWE->itemwaarde();
    if (dwe == -1) {
      rte.schrijven(DweEnabled, RteWaarde::boolean(false));
    } else {
      rte.schrijven(DweEnabled, RteWaarde::boolean(true));
      rte.schrijven(DweIndex, RteWaarde::i32(dwe));
    }
    regel(tijd() + " - Specify create file true or false, RteAx1.CreateFile");
    // The position serves as a yes or no: "No Output" gives 0 and "To File" gives 1.
    rte.schrijven(CreateFile, RteWaarde::i16(IDC_COMBO_OUTPUTMODE->currentIndex()));
    regel(tijd() + " - RteAx1.FirstSCR");
    rte.schrijven(FirstSCR, RteWaarde::r8(getal(IDC_FIRST_SCR)));
  }
  regel(tijd() + " - setting up RteAx1.Cue");
  // Runs at each INIT, also when the property writes were skipped. Status 0 means that the encoder
  // is ready to record.
  const int status = int(RteAx1->aanroepen(Cue).geheel());
  if (status == 0) {
    SetInitState(true);
  } else {
    ShowRteError(status, "Cue");
    SetInitState(false);
  }
  regel(tijd() + " - Einde INIT");
  regel("Einde INIT");
}

// With true it locks the settings for a cued encoder; with false it returns to an open
// configuration that has to be cued again. The filters, the gain and the picture bars are left out
// of the locked sets, because their handlers write straight to the encoder during a recording.
void DEMOAPP::SetInitState(bool klaar) {
  const std::initializer_list<QWidget*> vast = {
      IDC_DWE, IDC_BROWSE, IDC_EDIT_FILE, IDC_COMBO_OUTPUTMODE, IDC_FIRST_SCR, IDC_COMBO_MPEGFORMAT, IDC_EDIT_MBITRATE,
      IDC_OUTPUT_TIME_CODE, IDC_TRANSPORT_ID, IDC_PROGRAM_NUM, IDC_PMT_PID, IDC_VIDEO_PID, IDC_VIDEO_STREAMID,
      IDC_AUDIO_PID, IDC_AUDIO_STREAMID};
  const std::initializer_list<QWidget*> video = {
      IDC_COMBO_VMCODE, IDC_COMBO_CHROMA, IDC_EDIT_N, IDC_EDIT_M, IDC_EDIT_VBITRATE, IDC_COMPLETE_GOPS,
      IDC_INVERSE_TELECINE, IDC_COMBO_FR_SAMPLING, IDC_COMBO_COLORSYSTEM, IDC_DETECT, IDC_COMBO_VSOURCE, IDC_VIDEO};
  const std::initializer_list<QWidget*> audio = {IDC_COMBO_ASOURCE, IDC_AUDIO, IDC_COMBO_ABITRATE, IDC_COMBO_ASAMPLING,
                                                 IDC_COMBO_ACHANNELS, IDC_COMBO_TSCALE};
  // While the encoder is cued, neither another INIT nor Close is available; the way back is Stop.
  IDC_INIT->setEnabled(!klaar);
  IDC_CLOSE->setEnabled(!klaar);
  if (klaar) {
    IDC_START->setEnabled(true);
    IDC_STOP->setEnabled(true);
    for (auto* reeks : {&vast, &video, &audio})
      for (QWidget* w : *reeks) w->setEnabled(false);
    return;
  }
  IDC_START->setEnabled(false);
  IDC_STOP->setEnabled(false);
  IDC_PAUSE->setEnabled(false);
  for (QWidget* w : std::initializer_list<QWidget*>{IDC_DWE, IDC_BROWSE, IDC_EDIT_FILE, IDC_COMBO_OUTPUTMODE, IDC_FIRST_SCR})
    w->setEnabled(true);
  // The encoder is asked again which parts it has, so the controls of a missing video or audio
  // part stay disabled.
  if (RteAx1->lezen(HasVideo).waar()) {
    for (QWidget* w : video) w->setEnabled(true);
    IDC_COMBO_HFILTER->setEnabled(true);
    IDC_COMBO_VFILTER->setEnabled(true);
  }
  if (RteAx1->lezen(HasAudio).waar()) {
    for (QWidget* w : audio) w->setEnabled(true);
    IDC_COMBO_AGAIN->setEnabled(true);
  }
  for (QWidget* w : std::initializer_list<QWidget*>{IDC_COMBO_MPEGFORMAT, IDC_EDIT_MBITRATE, IDC_AUDIO_STREAMID, IDC_AUDIO_PID,
                                                    IDC_VIDEO_STREAMID, IDC_VIDEO_PID, IDC_TRANSPORT_ID, IDC_PROGRAM_NUM,
                                                    IDC_PMT_PID, IDC_OUTPUT_TIME_CODE})
    w->setEnabled(true);
}

// Only marks the start; false changes nothing, because the end of a recording goes through
// RecordingStopped.
void DEMOAPP::SetRecordState(bool gestart) {
  if (!gestart) return;
  Timer1->start();
  IDC_START->setEnabled(false);
  IDC_PAUSE->setEnabled(true);
  IDC_STOP->setEnabled(true);
  neemt_op_ = true;
}

// Ends the counter updates and goes back to the state before INIT, so each new recording needs a
// new INIT. The counters keep the last numbers the timer showed.
void DEMOAPP::RecordingStopped() {
  Timer1->stop();
  neemt_op_ = false;
  SetInitState(false);
}

// When Record fails, the window stays in the cued state with Start enabled, so the user can try
// again or press Stop.
void DEMOAPP::IDC_START_Click() {
  const int status = int(RteAx1->aanroepen(Record).geheel());
  if (status == 0)
    SetRecordState(true);
  else
    ShowRteError(status, "Record");
}

// Pause changes neither the buttons nor neemt_op_, and the counter timer keeps running.
void DEMOAPP::IDC_PAUSE_Click() { RteAx1->aanroepen(Pause); }
void DEMOAPP::IDC_CONT_Click() { RteAx1->aanroepen(Continue); }

// The encoder is told to continue before it is told to stop, so a paused recording is resumed
// first. The same call is made when nothing was paused.
void DEMOAPP::IDC_STOP_Click() {
  IDC_CONT_Click();
  RteAx1->aanroepen(Stop);
  RecordingStopped();
}

// Works on the controls alone; the encoder receives Shutdown only in Form_Unload.
void DEMOAPP::IDC_CLOSE_Click() { SetOpenState(false); }

// Reached from closeEvent, from demoapp_ontladen and from the destructor, often twice for one
// window. The flag is set before Shutdown, so the encoder is shut down once, even if the call
// leads back here.
void DEMOAPP::Form_Unload() {
  if (ontladen_) return;
  ontladen_ = true;
  Timer1->stop();
  neemt_op_ = false;
  if (RteAx1) RteAx1->aanroepen(Shutdown);
}

// INIT does not write the picture values, so this handler and its neighbours are the route by
// which they reach the encoder.
void DEMOAPP::IDC_BRIGHTNESS_change() {
  RteAx1->schrijven(Brightness, RteWaarde::i16(IDC_BRIGHTNESS->value()));
  IDC_STATIC_BRI->setText(QString::number(IDC_BRIGHTNESS->value()));
}
void DEMOAPP::IDC_CONTRAST_change() {
  RteAx1->schrijven(Contrast, RteWaarde::i16(IDC_CONTRAST->value()));
  IDC_STATIC_CON->setText(QString::number(IDC_CONTRAST->value()));
}
void DEMOAPP::IDC_SATURATION_change() {
  RteAx1->schrijven(Saturation, RteWaarde::i16(IDC_SATURATION->value()));
  IDC_STATIC_SAT->setText(QString::number(IDC_SATURATION->value()));
}
void DEMOAPP::IDC_HUE_Scroll() {
  RteAx1->schrijven(Hue, RteWaarde::i16(IDC_HUE->value()));
  IDC_STATIC_HUE->setText(QString::number(IDC_HUE->value()));
}
// The offset runs from -16 to 16 and is written as a signed number, negative values included.
void DEMOAPP::IDC_HOFFSET_Scroll() {
  RteAx1->schrijven(HorizontalOffset, RteWaarde::i16(IDC_HOFFSET->value()));
  IDC_STATIC_HOFF->setText(QString::number(IDC_HOFFSET->value()));
}
void DEMOAPP::IDC_VOFFSET_Change() {
  RteAx1->schrijven(VerticalOffset, RteWaarde::i16(IDC_VOFFSET->value()));
  IDC_STATIC_VOFF->setText(QString::number(IDC_VOFFSET->value()));
}
void DEMOAPP::IDC_COMBO_AGAIN_Click() { RteAx1->schrijven(AudioGain, RteWaarde::i16(IDC_COMBO_AGAIN->currentIndex())); }
void DEMOAPP::IDC_COMBO_HFILTER_Click() {
  RteAx1->schrijven(HorizontalFilter, RteWaarde::i16(IDC_COMBO_HFILTER->currentIndex()));
}
void DEMOAPP::IDC_COMBO_VFILTER_Click() {
  RteAx1->schrijven(VerticalFilter, RteWaarde::i16(IDC_COMBO_VFILTER->currentIndex()));
}

void DEMOAPP::Timer1_Timer() {
  // The count is narrowed to a signed 32-bit number before it is shown, unlike in the test window,
  // which prints the value as read.
  IDC_EDIT_FRAME->setText(QString::number(static_cast<qint32>(RteAx1->lezen(FrameCount).geheel())));
  IDC_EDIT_KBYTE->setText(QString::number(static_cast<qint32>(RteAx1->lezen(ByteCount).geheel())));
}

// ---- frmSettings

namespace {
// The video sources as the settings store them.
constexpr const char* kBronnen[2] = {"Composite", "S-Video"};
}  // namespace

frmSettings::frmSettings() : Componentvenster("Quarnet frmSettings") {
  vensters_aanmelden();
  setObjectName("frmSettings");
  setWindowTitle("Instellingen");
  // Closing deletes the window, so changes to the source, rate and tick boxes are lost without OK.
  // The next touch builds a new window, which reads the stored settings.
  setAttribute(Qt::WA_DeleteOnClose);
  auto* l = new QVBoxLayout(this);
  Option1[0] = benoemd(new QRadioButton(kBronnen[0], this), "Option1_0");
  Option1[1] = benoemd(new QRadioButton(kBronnen[1], this), "Option1_1");
  Option1[0]->setChecked(true);
  l->addWidget(Option1[0]);
  l->addWidget(Option1[1]);
  Label1 = benoemd(new QLabel("Bitrate:", this), "Label1");
  Combo1 = benoemd(new QComboBox(this), "Combo1");
  // The list only offers common rates; the user may type another one.
  Combo1->setEditable(true);
  Combo1->addItems({"3000000", "2500000", "2000000", "1500000", "1000000"});
  Combo1->setEditText("3000000");
  l->addWidget(Label1);
  l->addWidget(Combo1);
  Check1 = benoemd(new QCheckBox("preview", this), "Check1");
  Check2 = benoemd(new QCheckBox("Veilige modus", this), "Check2");
  Check3 = benoemd(new QCheckBox("Extra Veilige modus", this), "Check3");
  for (QCheckBox* c : {Check1, Check2, Check3}) {
    // Three states, so that a stored half tick can be shown and saved again.
    c->setTristate(true);
    l->addWidget(c);
  }
  auto* balken = new QHBoxLayout;
  auto balk = [&](const char* naam, const char* label, const char* wlabel, QLabel*& waarde) {
    auto* kolom = new QVBoxLayout;
    // The temporary name string lives until the end of this statement, which is long enough
    // because setObjectName makes its own copy.
    kolom->addWidget(benoemd(new QLabel(label, this), (std::string("lbl_") + naam).c_str()));
    auto* s = schuif(this, naam, 0, 255, 128);
    s->setOrientation(Qt::Vertical);
    s->setMinimumHeight(120);
    kolom->addWidget(s);
    waarde = benoemd(new QLabel("128", this), wlabel);
    kolom->addWidget(waarde);
    balken->addLayout(kolom);
    return s;
  };
  IDC_BRIGHTNESS = balk("IDC_BRIGHTNESS", "BRI", "IDC_STATIC_BRI", IDC_STATIC_BRI);
  IDC_CONTRAST = balk("IDC_CONTRAST", "CON", "IDC_STATIC_CON", IDC_STATIC_CON);
  IDC_HUE = balk("IDC_HUE", "HUE", "IDC_STATIC_HUE", IDC_STATIC_HUE);
  IDC_SATURATION = balk("IDC_SATURATION", "SAT", "IDC_STATIC_SAT", IDC_STATIC_SAT);
  l->addLayout(balken);
  Command1 = benoemd(new QPushButton("OK", this), "Command1");
  Command2 = benoemd(new QPushButton("doe", this), "Command2");
  Command3 = benoemd(new QPushButton("advanced", this), "Command3");
  for (QPushButton* b : {Command1, Command2, Command3}) l->addWidget(b);
  // Connected after the bars have received their start value; otherwise building this window would
  // call beeld_gewijzigd, which creates the encoder window and stores settings.
  for (QScrollBar* s : {IDC_BRIGHTNESS, IDC_CONTRAST, IDC_HUE, IDC_SATURATION})
    connect(s, &QScrollBar::valueChanged, this, [this, s] { beeld_gewijzigd(s); });
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
  // Comes last because it fills the controls created above.
  Form_Load();
}

void frmSettings::Form_Load() {
  // the source by its stored name, whatever the language of the buttons' captions
  const QString bron = QString::fromStdString(instelling("VideoSource", kBronnen[0]));
  // A stored name that matches neither source leaves the first button ticked, as the constructor
  // set it.
  for (int i = 0; i < 2; ++i)
    if (bron == kBronnen[i]) Option1[i]->setChecked(true);
  // the stored rate, so that OK keeps it
  Combo1->setEditText(QString::fromStdString(instelling("VideoBitrate", "3000000")));
  // The stored number is Qt's own: 0 is empty, 1 half ticked, 2 ticked. Command1_Click saves it in
  // the same form.
  auto vink = [](QCheckBox* c, const char* sleutel) { c->setCheckState(Qt::CheckState(vinkwaarde(sleutel))); };
  vink(Check1, "Preview");
  vink(Check2, "VeiligeModus");
  vink(Check3, "ExtraVeiligeModus");
}

// Passes a moved bar on to the encoder window, shows its value and stores it at once, without
// waiting for OK. Moving a bar creates the encoder window if there is none.
void frmSettings::beeld_gewijzigd(QScrollBar* bar) {
  const QString naam = bar->objectName();
  DEMOAPP& d = demoapp();
  // The two windows are linked by object name alone: renaming a bar in one of them would silently
  // cut the link.
  QScrollBar* doel = d.findChild<QScrollBar*>(naam);
  // For brightness, contrast and saturation this is enough, since the other window's valueChanged
  // handler writes to the encoder.
  if (doel) doel->setValue(bar->value());
  QLabel* label = bar == IDC_BRIGHTNESS ? IDC_STATIC_BRI
                  : bar == IDC_CONTRAST ? IDC_STATIC_CON
                  : bar == IDC_HUE      ? IDC_STATIC_HUE
                                        : IDC_STATIC_SAT;
  label->setText(QString::number(bar->value()));
  instelling_opslaan(naam.toStdString(), std::to_string(bar->value()));
  // The hue handler reacts only to dragging in its own window, so it is called here. It reads the
  // value from the encoder window's bar, which is why that bar is set first.
  if (bar == IDC_HUE) d.IDC_HUE_Scroll();
}

void frmSettings::Command1_Click() {
  int gekozen = 0;
  for (int i = 0; i < 2; ++i)
    if (Option1[i]->isChecked()) gekozen = i;
  instelling_opslaan("VideoSource", kBronnen[gekozen]);
  // The typed text is converted to a number and back, so the setting holds a number and not the
  // raw text.
  instelling_opslaan("VideoBitrate", platform::getal_tekst(platform::leidend_getal(Combo1->currentText().toStdString())));
  instelling_opslaan("Preview", std::to_string(int(Check1->checkState())));
  instelling_opslaan("VeiligeModus", std::to_string(int(Check2->checkState())));
  instelling_opslaan("ExtraVeiligeModus", std::to_string(int(Check3->checkState())));
  close();
}

void frmSettings::Command3_Click() {
  DEMOAPP& d = demoapp();
  // demoapp creates the window if needed but does not show it, so showing it is done here.
  d.show();
  d.raise();
}

// ---- frmDLL_Quarnet

frmDLL_Quarnet::frmDLL_Quarnet() : Componentvenster("Quarnet frmDLL_Quarnet") {
  vensters_aanmelden();
  setObjectName("frmDLL_Quarnet");
  setWindowTitle("Form1");
  setAttribute(Qt::WA_DeleteOnClose);
  auto* l = new QVBoxLayout(this);
  List1 = benoemd(new QListWidget(this), "List1");
  List1->setFont(QFont("Courier New"));
  l->addWidget(List1);
  Command1 = benoemd(new QPushButton("Open Kaart", this), "Command1");
  l->addWidget(Command1);
  Frame1 = benoemd(new QGroupBox("Kaart Open", this), "Frame1");
  auto* f = new QVBoxLayout(Frame1);
  Command3 = benoemd(new QPushButton("Kaart initialiseren", Frame1), "Command3");
  Command2 = benoemd(new QPushButton("Kaart instellen", Frame1), "Command2");
  Text1 = benoemd(new QLineEdit("C:\\", Frame1), "Text1");
  const char* teksten[4] = {"Start opname (\"C:\\Test.mpg\")", "Pauzeer opname", "Vervolg opname", "Stop opname"};
  f->addWidget(Command3);
  f->addWidget(Command2);
  f->addWidget(Text1);
  // The button's place is the index that Command4_Click branches on: 0 starts, 1 pauses, 2
  // continues and 3 stops. The captions above must keep that order.
  for (int i = 0; i < 4; ++i) {
    Command4[i] = new QPushButton(teksten[i], Frame1);
    Command4[i]->setObjectName(QString("Command4_%1").arg(i));
    Command4[i]->setEnabled(false);
    f->addWidget(Command4[i]);
    connect(Command4[i], &QPushButton::clicked, this, [this, i] { Command4_Click(i); });
  }
  Label1 = benoemd(new QLabel("Label1", Frame1), "Label1");
  Label2 = benoemd(new QLabel("Label2", Frame1), "Label2");
  Label3 = benoemd(new QLabel("", Frame1), "Label3");
  f->addWidget(Label1);
  f->addWidget(Label2);
  f->addWidget(Label3);
  l->addWidget(Frame1);
  // The visibility of this frame also serves as a switch: Timer1_Timer does nothing while it is
  // hidden, although the timer runs from the start.
  Frame1->hide();
  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  Timer1->setInterval(50);
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
  Timer1->start();
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

frmDLL_Quarnet::~frmDLL_Quarnet() = default;

// The driver object is created at its first use and shared by all buttons, so opening, recording
// and stopping work on the same card state.
cls_Quarnet& frmDLL_Quarnet::object() {
  if (!object_) object_ = std::make_shared<cls_Quarnet>();
  return *object_;
}

// One button for both directions: the card's own state decides whether it is opened or closed, so
// the window keeps no flag that could fall out of step.
void frmDLL_Quarnet::Command1_Click() {
  if (!object().KaartOpen().waar()) {
    // StartKaart takes its argument by reference, so it needs a variable and cannot take the
    // literal.
    std::string map = "c:\\";
    object().StartKaart(map);
  } else {
    object().StopKaart();
  }
}

void frmDLL_Quarnet::Command2_Click() { instellingenvenster().show(); }

void frmDLL_Quarnet::Command4_Click(int index) {
  const auto begin = std::chrono::steady_clock::now();
  if (index == 0) {
    // "C:\" of the test recording is the per-user temporary folder
    const QTime nu = QTime::currentTime();
    // The seconds since midnight make the file name differ from one test to the next: 12:30:15.250
    // is 45015250 ms, which gives 45015.25 and, with a decimal point, "Test45015.25.mpg".
    const float seconden = float(nu.msecsSinceStartOfDay()) / 1000.0f;
    std::string tekst = QString::number(double(seconden), 'g', 7).toStdString();
    const auto punt = tekst.find('.');
    if (punt != std::string::npos) tekst.replace(punt, 1, platform::locale_decimaalteken());
    std::string naam = platform::pad_samenvoegen(platform::temp_pad(), "Test" + tekst + ".mpg");
    object().OpnameStarten(naam);
  } else if (index == 1) {
    object().OpnamePauze();
  } else if (index == 2) {
    object().OpnameDoorgaan();
  } else {
    object().OpnameStoppen();
  }
  // Shows how many seconds the chosen action took, including the making of the file name for a
  // start.
  Label3->setText(QString::number(std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count()));
}

void frmDLL_Quarnet::Timer1_Timer() {
  // the counters follow the encoder only while the card is open
  if (Frame1->isHidden()) return;
  // Reads from the encoder window's own control, so these numbers and those in that window have
  // one source.
  RteAx& rte = *demoapp().RteAx1;
  Label1->setText(kaptie("Label1_beelden", "Frames") + ": " + QString::number(rte.lezen(FrameCount).geheel()));
  Label2->setText(kaptie("Label2_bytes", "Bytes") + " : " + QString::number(rte.lezen(ByteCount).geheel()));
}

// ---- the windows

DEMOAPP& demoapp() {
  // Creates the window at the first touch and again after it was closed. Callers should fetch it
  // anew each time and not keep the reference, since closing deletes the window.
  if (!demo_ptr()) demo_ptr() = new DEMOAPP;
  return *demo_ptr();
}
// Tells whether the window exists without creating it, which a call to demoapp would do.
bool demoapp_bestaat() { return !demo_ptr().isNull(); }
void demoapp_ontladen() {
  if (!demo_ptr()) return;
  DEMOAPP* d = demo_ptr().data();
  // The pointer is cleared before the unload, so a nested call returns at once instead of deleting
  // the window twice.
  demo_ptr() = nullptr;
  // Shuts the encoder down before destruction begins; the destructor's own call then does nothing.
  d->Form_Unload();
  delete d;
}
frmSettings& instellingenvenster() {
  if (!settings_ptr()) settings_ptr() = new frmSettings;
  return *settings_ptr();
}
frmDLL_Quarnet& testvenster() {
  if (!test_ptr()) test_ptr() = new frmDLL_Quarnet;
  return *test_ptr();
}

// ---- the decode-while-encode window

namespace {
// Shows the encoder's pictures in a small label window. The object itself is not a window: it
// shares a pointer to the label with the work it passes to the window's thread, so the label may
// be closed and made again during its life.
class Dwevenster : public Dwescherm {
 public:
  void beeld(const QImage& b) override { vak_.tonen(b); }
  void tonen() override {
    // The lambda holds its own share of the pointer and does not use this object, so it stays
    // valid even if the object is gone by the time it runs.
    platform::op_vensterdraad([v = venster_] {
      if (!*v) {
        *v = new QLabel;
        (*v)->setObjectName("Dwe");
        (*v)->setWindowTitle(kDweTitel);
        (*v)->setAttribute(Qt::WA_DeleteOnClose);
        (*v)->resize(320, 240);
        // above the program's main window, under its questions
        platform::beeldvenster_stapelen(*v);
      }
      (*v)->show();
    });
  }
  void sluiten() override {
    // Deleting the label clears the QPointer, so a later tonen creates a new one. If the user has
    // already closed the label, the pointer is null and nothing happens.
    platform::op_vensterdraad([v = venster_] { delete v->data(); });
  }

 private:
  std::shared_ptr<QPointer<QLabel>> venster_ = std::make_shared<QPointer<QLabel>>();
  // Initialised from venster_, so it must stay declared after it. The label is looked up at each
  // request, because it may have been closed or replaced since.
  platform::Beeldvak vak_{[v = venster_] { return v->data(); }};
};
}  // namespace

std::shared_ptr<Dwescherm> dwescherm_scherm() { return std::make_shared<Dwevenster>(); }

namespace {
// The windows the component shows by name.
const platform::Vensterlijst& vensters() {
  // The list holds functions and not window pointers, since a window may be closed and created
  // again; each call returns the one that exists at that moment.
  static const platform::Vensterlijst lijst{
      {"frmDLL_Quarnet", []() -> QWidget* { return &testvenster(); }},
      {"DEMOAPP", []() -> QWidget* { return &demoapp(); }},
      {"frmSettings", []() -> QWidget* { return &instellingenvenster(); }},
  };
  return lijst;
}
}  // namespace

const char* const* venster_namen() { return vensters().namen(); }

bool venster_tonen(const std::string& naam) { return vensters().tonen(naam); }

}  // namespace quarnet

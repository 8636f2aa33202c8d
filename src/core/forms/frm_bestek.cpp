#include "core/forms/frm_bestek.h"

#include "core/forms/kapties_vertalen.h"
#include "core/haken.h"
#include "core/inspectiebestand.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/tekst.h"
#include "platform/cp1252.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "platform/settings.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cstdlib>

namespace {

constexpr const char* kApp = "Kartodeel_EN";
constexpr const char* kSectie = "frm_bestek";
constexpr int kEersteBewaardeRegel = 8;  // lines 8 to 16 are remembered across files

// The widgets hold Unicode while records and settings hold cp1252 bytes; these two helpers convert
// at that border.
std::string bytes(const QLineEdit* e) { return platform::unicode_naar_cp1252(e->text()); }
QString tekst(const std::string& s) { return platform::cp1252_naar_unicode(s); }

// A label's place here is the index of its line in the record's regels, so moving one would put it
// beside another line's data.
const char* const kLabels[Module1::kBestekRegels] = {
    "Feitelijke opdrachtgever", "  - contactpersoon", "  - telefoonnummer", "  - adres", "  - postcode",
    "  - plaats", "Besteksnummer", "Besteksbenaming", "Inspecteur(s)", "Bedrijfsleider", "Uitvoerend bedrijf", "  - vervolg naam",
    "Vestiging", "Straat en huisnummer", "Postcode en plaats", "Telefoon", "Fax"};
// Index 3 is addressed by number in the constructor and in Form_Activate(), so "Hellingmeting"
// must keep its place.
const char* const kOpties[Module1::kBestekOptieAantal] = {
    "Leidinginspectie", "Putten inspectie", "Leidingen- en putteninspectie", "Hellingmeting",
    "Filter op toestandsaspecten", "Voegen alle geheel bekeken", "reseve", "reseve", "reseve", "reseve", "reseve",
    "reseve"};

}  // namespace

frm_bestek::frm_bestek(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("frm_bestek");
  setWindowTitle("Besteksgegevens");
  auto* rooster = new QGridLayout(this);
  Label2 = new QLabel("Betreft gegevens bij bestand:", this);
  Label2->setObjectName("Label2");
  Text3 = new QLineEdit(this);
  Text3->setObjectName("Text3");
  rooster->addWidget(Label2, 0, 0);
  rooster->addWidget(Text3, 0, 1);
  for (int i = 0; i < static_cast<int>(Module1::kBestekRegels); ++i) {
    const auto k = static_cast<size_t>(i);
    Label1[k] = new QLabel(kLabels[k], this);
    Label1[k]->setObjectName(QString("Label1_%1").arg(i));
    Text1[k] = new QLineEdit(this);
    Text1[k]->setObjectName(QString("Text1_%1").arg(i));
    Text1[k]->installEventFilter(this);
    rooster->addWidget(Label1[k], i + 1, 0);
    rooster->addWidget(Text1[k], i + 1, 1);
    // textChanged also fires for setText(), so remembered and record texts pass the same length
    // limit as typed ones.
    connect(Text1[k], &QLineEdit::textChanged, this, [this, i] { Text1_Change(i); });
  }
  Frame1 = new QGroupBox("Uitgangspunten inspectie", this);
  Frame1->setObjectName("Frame1");
  auto* kader = new QGridLayout(Frame1);
  Text4 = new QLineEdit("Model 1", Frame1);
  Text4->setObjectName("Text4");
  kader->addWidget(Text4, 0, 0, 1, 2);
  for (int j = 0; j < static_cast<int>(Module1::kBestekOptieAantal); ++j) {
    const auto k = static_cast<size_t>(j);
    Check1[k] = new QCheckBox(kOpties[k], Frame1);
    Check1[k]->setObjectName(QString("Check1_%1").arg(j));
    // Six options to a column, below the model name in row 0: option 7 lands in row 1 + 7 % 6 = 2,
    // column 7 / 6 = 1.
    kader->addWidget(Check1[k], 1 + j % 6, j / 6);
  }
  // The composer's slope graphs follow "Hellingmeting", whoever sets it.
  connect(Check1[3], &QCheckBox::toggled, this, [](bool aan) { Module1::haken().ook_hellinggrafieken(aan); });
  rooster->addWidget(Frame1, 0, 2, static_cast<int>(Module1::kBestekRegels) + 1, 1);
  // Starts with no leading number, which opslaan() reads as position 0, a new record.
  Text2 = new QLineEdit("Text2", this);
  Text2->setObjectName("Text2");
  Text2->hide();
  for (int i = 0; i < 2; ++i) {
    const auto k = static_cast<size_t>(i);
    Command1[k] = new QPushButton(i == 0 ? "Sla op" : "Cancel", this);
    Command1[k]->setObjectName(QString("Command1_%1").arg(i));
    connect(Command1[k], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    rooster->addWidget(Command1[k], static_cast<int>(Module1::kBestekRegels) + 2, i);
  }

  // Load
  Module1::kapties_vertalen(this, "Besteksgegevens");
  for (auto* t : Text1) t->setToolTip(platform::cp1252_naar_unicode(Module1::schermmelding(561)));
  // Has to follow kapties_vertalen(), which can write a caption text into a named line edit and
  // would replace the remembered values.
  for (int i = kEersteBewaardeRegel; i < static_cast<int>(Module1::kBestekRegels); ++i)
    Text1[static_cast<size_t>(i)]->setText(
        tekst(platform::GetSetting(kApp, kSectie, "Text1" + std::to_string(i), "")));
}

void frm_bestek::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  // Spontaneous show events come from the window system, for instance on restoring a minimised
  // window; skipping them keeps the slope check and its message from running again.
  if (!e->spontaneous()) Form_Activate();
}

void frm_bestek::Form_Activate() {
  // "Hellingmeting" when the file's slope file lies beside it, in whatever letter case.
  const std::string basis = Module1::bestand_basis(Module1::state().huidig_inspectiebestand);
  // A basis of "/data/werk" gives map "/data" and naam "werk.HEL"; "/werk" keeps "/" as its map,
  // and a bare "werk" is sought in ".".
  const size_t p = basis.find_last_of('/');
  const std::string map = p == std::string::npos ? "." : basis.substr(0, p == 0 ? 1 : p);
  const std::string naam = (p == std::string::npos ? basis : basis.substr(p + 1)) + ".HEL";
  const bool helling = !basis.empty() && platform::bestand_bestaat(platform::bestaand_pad(map, naam));
  if (!helling) platform::MsgBox(Module1::schermmelding(74));
  Check1[3]->setChecked(helling);
  // toggled fires only on a change, so a box that already had this value would tell the composer
  // nothing; hence the direct call.
  Module1::haken().ook_hellinggrafieken(helling);
}

// Cuts the line back to kBestekVeld characters. The setText() here re-enters this method, but the
// shortened text then returns at the length check, so the beep sounds once.
void frm_bestek::Text1_Change(int index) {
  QLineEdit* t = Text1[static_cast<size_t>(index)];
  if (t->text().size() <= static_cast<int>(Module1::kBestekVeld)) return;
  t->setText(t->text().left(static_cast<int>(Module1::kBestekVeld)));
  t->setCursorPosition(static_cast<int>(t->text().size()));
  platform::Beep();
}

// Enter moves to the next line and Ctrl+Enter to the previous one, wrapping at both ends. With 17
// lines, Enter on 16 goes to (16 + 1) % 17 = 0 and Ctrl+Enter on 0 to (0 + 17 - 1) % 17 = 16;
// adding n keeps the remainder from going negative.
bool frm_bestek::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    const auto* toets = static_cast<QKeyEvent*>(e);
    if (toets->key() == Qt::Key_Return || toets->key() == Qt::Key_Enter) {
      const int n = static_cast<int>(Module1::kBestekRegels);
      for (int i = 0; i < n; ++i) {
        if (o != Text1[static_cast<size_t>(i)]) continue;
        // The keypad's Enter carries KeypadModifier, which must not count as a modifier here.
        const auto shift = toets->modifiers() & ~Qt::KeypadModifier;
        int naar = -1;
        if (shift == Qt::NoModifier) naar = (i + 1) % n;
        else if (shift == Qt::ControlModifier) naar = (i + n - 1) % n;
        if (naar >= 0) {
          QLineEdit* doel = Text1[static_cast<size_t>(naar)];
          doel->setFocus();
          doel->setCursorPosition(static_cast<int>(doel->text().size()));
        }
        // Enter with another modifier moves nothing but is swallowed as well.
        return true;
      }
    }
  }
  return QWidget::eventFilter(o, e);
}

// Replaces what the constructor and Form_Activate() put in. The stored option 3 wins over the
// slope file check, and its toggled signal passes a change on to the composer.
void frm_bestek::record_tonen(const Module1::Bestekvondst& v) {
  for (size_t k = 0; k < Module1::kBestekRegels; ++k) Text1[k]->setText(tekst(v.record.regels[k]));
  Text3->setText(tekst(v.record.sleutel));
  Text4->setText(tekst(v.record.model));
  Text2->setText(QString(" %1").arg(v.positie));
  for (size_t j = 0; j < Module1::kBestekOptieAantal; ++j) Check1[j]->setChecked(v.record.opties[j] != 0);
}

bool frm_bestek::opslaan() {
  Module1::Bestekrecord r;
  r.sleutel = bytes(Text3);
  for (size_t k = 0; k < Module1::kBestekRegels; ++k) r.regels[k] = bytes(Text1[k]);
  r.model = bytes(Text4);
  for (size_t j = 0; j < Module1::kBestekOptieAantal; ++j) r.opties[j] = Check1[j]->isChecked() ? 1 : 0;
  int64_t positie = std::strtoll(Module1::bijsnijden(bytes(Text2)).c_str(), nullptr, 10);
  // A failure has been shown with the file's name; everything typed stays for another try.
  if (!Module1::bestekrecord_opslaan(r, positie).gelukt()) return false;
  // Reached only after the record was written, so a failed save also leaves the remembered lines
  // in the settings unchanged.
  Text2->setText(QString(" %1").arg(positie));
  for (int i = kEersteBewaardeRegel; i < static_cast<int>(Module1::kBestekRegels); ++i)
    platform::SaveSetting(kApp, kSectie, "Text1" + std::to_string(i), bytes(Text1[static_cast<size_t>(i)]));
  return true;
}

void frm_bestek::Command1_Click(int index) {
  // A failed save keeps the window open, so bestek_klaar is not set and the waiting batch does not
  // go on; "Cancel" closes without saving.
  if (index == 0 && !opslaan()) return;
  close();
}

void frm_bestek::closeEvent(QCloseEvent* e) {
  // Closed by its frame, by "Sla op" or by "Cancel": the list batch waiting for it goes on.
  Module1::state().bestek_klaar = true;
  QWidget::closeEvent(e);
}

frm_bestek* besteksgegevens(QWidget* parent) {
  const std::string& bestand = Module1::state().huidig_inspectiebestand;
  if (bestand.empty()) {
    platform::MsgBox(Module1::schermmelding(79));
    return nullptr;
  }
  const std::string sleutel = Module1::bestek_sleutel(bestand);
  const auto vondst = Module1::bestekrecord_lezen(sleutel);
  auto* venster = new frm_bestek(parent);
  // The window deletes itself after closing, so the returned pointer must not be used from then
  // on.
  venster->setAttribute(Qt::WA_DeleteOnClose);
  // Showing comes before filling because show() runs Form_Activate(), which would otherwise
  // overwrite the record's option 3. Without a record the outcome of the slope check stands.
  venster->show();
  venster->activateWindow();
  if (vondst) venster->record_tonen(*vondst);
  else venster->Text3->setText(tekst(sleutel));
  return venster;
}

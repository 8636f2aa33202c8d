/*
 * Lays out the controls the test windows share and carries a click through to the bound object.
 * The constructor builds the port box, the group box with its two grids and the bottom row from a
 * Vensterontwerp; derived windows then add to the grids with knop and vak. A click runs its action
 * inside uitvoeren, the action gets the object through de and gebonden, and an exception on the
 * way becomes a message box. The static helpers convert between box text in Unicode and the cp1252
 * text and numbers of a Waarde.
 */
#include "drivers/dataunit/kader/forms/testvenster.h"

#include "drivers/dataunit/kader/kader.h"
#include "platform/cp1252.h"
#include "platform/dialogs.h"
#include "platform/apparaatfouten.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <charconv>
#include <cmath>
#include <cstdint>

namespace kader {
namespace {
constexpr int kKnoppenPerRij = 4;

// The port number as the window's Integer: a whole number in the 16-bit range, blanks around it aside.
int poortnummer(const QString& tekst) {
  const std::string t = tekst.trimmed().toStdString();
  long long n = 0;
  const auto r = std::from_chars(t.data(), t.data() + t.size(), n);
  // A number too long for long long still has its digits consumed, so it passes this test and is
  // reported as an overflow below. "12a" stops at the letter and fails here, as does "+3", because
  // from_chars takes no plus sign.
  if (t.empty() || r.ptr != t.data() + t.size() || r.ec == std::errc::invalid_argument)
    throw platform::Apparaatfout(platform::fouttekst(platform::Fout::type_onjuist, "Text6"));
  // The error code is tested too, since n stays 0 when the number does not fit in long long;
  // "40000" does fit and fails on the range.
  if (r.ec != std::errc() || n < INT16_MIN || n > INT16_MAX) throw platform::Apparaatfout("Overflow: Text6");
  return static_cast<int>(n);
}
}  // namespace

Testvenster::Testvenster(Vensterontwerp ontwerp) : Componentvenster(std::string(), nullptr), ontwerp_(std::move(ontwerp)) {
  // Closing destroys the window, which clears the QPointer in venster_van, so the next request
  // makes a new one.
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName(ontwerp_.naam);
  setWindowTitle(ontwerp_.titel);

  auto* hoofd = new QVBoxLayout(this);

  auto* poortkader = new QFrame(this);
  poortkader->setFrameShape(QFrame::StyledPanel);
  auto* poortregel = new QHBoxLayout(poortkader);
  auto* poortlabel = new QLabel("Poort", poortkader);
  poortlabel->setObjectName("lbl_Text6");
  poortregel->addWidget(poortlabel);
  Text6 = new QLineEdit(ontwerp_.poorttekst, poortkader);
  Text6->setObjectName("Text6");
  poortregel->addWidget(Text6);
  Command4_0 = new QPushButton("Open", poortkader);
  Command4_0->setObjectName("Command4_0");
  Command4_1 = new QPushButton("Close", poortkader);
  Command4_1->setObjectName("Command4_1");
  poortregel->addWidget(Command4_0);
  poortregel->addWidget(Command4_1);
  hoofd->addWidget(poortkader);

  groep_ = new QGroupBox(ontwerp_.groep, this);
  groep_->setObjectName("Frame1");
  auto* groepsindeling = new QVBoxLayout(groep_);
  vakken_ = new QGridLayout;
  knoppen_ = new QGridLayout;
  groepsindeling->addLayout(vakken_);
  groepsindeling->addLayout(knoppen_);
  hoofd->addWidget(groep_);

  // The group box and both grids must exist before the first call of vak; the order of these calls
  // is the order of the rows.
  opdracht = vak(ontwerp_.opdracht);
  antwoord = vak(ontwerp_.antwoord);
  kolom = vak(ontwerp_.kolom);
  regel = vak(ontwerp_.regel);

  meldknop = new QPushButton(ontwerp_.meldtekst, this);
  meldknop->setObjectName(ontwerp_.meldknop);
  sluitknop = new QPushButton("Sluit venster", this);
  sluitknop->setObjectName(ontwerp_.sluitknop);
  auto* onder = new QHBoxLayout;
  onder->addWidget(meldknop);
  onder->addStretch();
  onder->addWidget(sluitknop);
  hoofd->addLayout(onder);

  connect(Command4_0, &QPushButton::clicked, this, [this] { uitvoeren([this] { openen(); }); });
  connect(Command4_1, &QPushButton::clicked, this, [this] {
    uitvoeren([this] {
      // OpenClose takes its argument by reference, hence a named variable.
      bool dicht = false;
      basis().OpenClose(dicht);
    });
  });
  connect(meldknop, &QPushButton::clicked, this, [this] {
    uitvoeren([this] {
      // With `voor` the flag has flipped even if the call throws; with `na` it flips only after
      // the call has returned.
      if (ontwerp_.meld == Vensterontwerp::Meld::voor) meld = !meld;
      basis().meldingen();
      if (ontwerp_.meld == Vensterontwerp::Meld::na) meld = !meld;
    });
  });
  // removing the window leaves the object and its port as they are
  connect(sluitknop, &QPushButton::clicked, this, &QWidget::close);
}

// Here the common controls, the group box and the grids stay null, so a window built this way
// cannot use knop or vak.
Testvenster::Testvenster() : Componentvenster(std::string(), nullptr) { setAttribute(Qt::WA_DeleteOnClose); }

platform::Component* Testvenster::gebonden() const {
  // The flag is needed because an empty weak_ptr also counts as expired: without it an object that
  // is no Kader would seem to have ended. Such an object has no token and must outlive its
  // binding.
  if (met_teken_ && teken_.expired()) return nullptr;
  return objde2;
}

// Binding again redirects the existing buttons, as they look the object up at each click.
void Testvenster::binden(platform::Component& object) {
  objde2 = &object;
  auto* k = dynamic_cast<Kader*>(&object);
  met_teken_ = k != nullptr;
  teken_ = k ? k->levensteken() : std::weak_ptr<const void>();
}

// Also raised when the bound object is of another class than the action asks for, because the cast
// in `de` gives null in both cases.
void Testvenster::niet_gebonden() {
  throw platform::Apparaatfout(platform::fouttekst(platform::Fout::object_niet_gezet, "objde2"));
}

void Testvenster::openen() {
  auto& d = basis();
  // The number goes first because Kader ignores a new one while its port is open. Text that is no
  // valid number throws here, and the port is not opened.
  if (ontwerp_.open_zet_poortnummer) d.Poort_nummer(poortnummer(Text6->text()));
  bool open = true;
  d.OpenClose(open);
}

// Exceptions must not escape into Qt's event handling, so actions run through here; what they
// throw has to derive from std::exception to be caught.
void Testvenster::uitvoeren(const std::function<void()>& actie) {
  try {
    actie();
  } catch (const std::exception& e) {
    platform::MsgBox(e.what());
  }
}

QPushButton* Testvenster::knop(const QString& naam, const QString& tekst, std::function<void()> actie) {
  auto* k = new QPushButton(tekst, groep_);
  k->setObjectName(naam);
  // Fills the grid row by row: the seventh button finds a count of 6 and lands in row 1, column 2.
  knoppen_->addWidget(k, aantal_knoppen_ / kKnoppenPerRij, aantal_knoppen_ % kKnoppenPerRij);
  ++aantal_knoppen_;
  connect(k, &QPushButton::clicked, this, [this, actie = std::move(actie)] { uitvoeren(actie); });
  return k;
}

QLineEdit* Testvenster::vak(const Vak& v) {
  auto* e = new QLineEdit(v.tekst, groep_);
  e->setObjectName(v.naam);
  // Read once, before the label is added, so that label and box share a row. Qt counts one row in
  // an empty grid, so the first box lands in row 1.
  const int rij = vakken_->rowCount();
  if (!v.label.isEmpty()) {
    // a box's label goes by the box's name
    auto* label = new QLabel(v.label, groep_);
    label->setObjectName("lbl_" + v.naam);
    vakken_->addWidget(label, rij, 0);
  }
  vakken_->addWidget(e, rij, 1);
  return e;
}

std::string Testvenster::tekst(const QLineEdit* vak) { return platform::unicode_naar_cp1252(vak->text()); }

platform::Waarde Testvenster::getal(const QLineEdit* vak) { return platform::Waarde(platform::leidend_getal(tekst(vak))); }

int Testvenster::geheel(const QLineEdit* vak) {
  const double d = platform::leidend_getal(tekst(vak));
  // Large values skip the rounding and become INT32_MAX, which the range check rejects, negative
  // ones and NaN included. Near the edge 32767.5 rounds to 32768 and overflows, while 2.5 gives 2.
  const std::int64_t n = std::abs(d) < 1e6 ? platform::afronden_even(d) : INT32_MAX;
  if (n < INT16_MIN || n > INT16_MAX) throw platform::Apparaatfout("Overflow: " + vak->objectName().toStdString());
  return static_cast<int>(n);
}

void Testvenster::met_vak(QLineEdit* vak, const std::function<void(platform::Waarde&)>& lid) {
  platform::Waarde w(tekst(vak));
  const platform::Waarde voor = w;
  lid(w);
  // The box is rewritten only on a change, as setText would clear its selection and undo history;
  // if the member throws, the box stays as it was.
  if (!(w == voor)) tonen(vak, w);
}

void Testvenster::tonen(QLineEdit* vak, const platform::Waarde& w) {
  vak->setText(platform::cp1252_naar_unicode(w.tekst()));
}

}  // namespace kader

#pragma once
// The test window of the Tolm-protocol units: a button for every command of the protocol, acting
// on the driver object `settings` bound it to. One class in three forms: `frm_tolm_SV` (with the
// two driver settings it alone writes), `frm_tolm` and `frm_brelix`, each shown by its own
// component.
#include <QEventLoop>
#include <QPointer>

#include "drivers/dataunit/kader/forms/testvenster.h"
#include "drivers/dataunit/tolm_protocol/tolm.h"

class QGroupBox;
class QLineEdit;
class QRadioButton;
class QPushButton;

namespace tolm {

class Tolmvenster : public kader::Testvenster {
 public:
  enum class Soort { tolm_sv, tolm, brelix };
  explicit Tolmvenster(Soort soort);

  // The choice of the "Opties" frame, after "O.K."; -1 when none was chosen or the window closed.
  int opties_kiezen(const std::vector<std::pair<std::string, bool>>& opties);

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  // The bound driver; a button whose member fails shows the error's description.
  void doe(const std::function<void(Tolm&)>& f);
  QPushButton* knop(QGroupBox* frame, const std::string& naam, const std::string& tekst,
                    const std::function<void(Tolm&)>& f);
  QLineEdit* vak(const std::string& naam, const std::string& tekst);
  std::string tekst(QLineEdit* vak) const;  // Windows-1252
  void Command1_bouwen(QGroupBox* frame, QGroupBox* schrijf);
  void Command2_bouwen(QGroupBox* frame);
  void Command3_bouwen(QGroupBox* frame);
  void opties_bouwen();

  Soort soort_;
  QLineEdit *Text1 = nullptr, *Text2 = nullptr, *Text3 = nullptr, *Text4 = nullptr, *Text5 = nullptr,
            *Text6 = nullptr, *Text7 = nullptr, *Text8 = nullptr, *Text9 = nullptr;
  QGroupBox* Frame_opties = nullptr;
  QRadioButton* Option1[6] = {};
  QPointer<QEventLoop> keuze_;
  int gekozen_ = -1;
};

class frm_tolm_SV : public Tolmvenster {
 public:
  frm_tolm_SV() : Tolmvenster(Soort::tolm_sv) {}
};
class frm_tolm : public Tolmvenster {
 public:
  frm_tolm() : Tolmvenster(Soort::tolm) {}
};
class frm_brelix : public Tolmvenster {
 public:
  frm_brelix() : Tolmvenster(Soort::brelix) {}
};

}  // namespace tolm

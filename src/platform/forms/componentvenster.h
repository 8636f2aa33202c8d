#pragma once
// The captions of a component's window in the user's language. A component's window is built with
// its Dutch (or the maker's English) captions; its section of the caption table, which the
// program hands the platform with its messages (platform/meldingen.h), replaces them by the
// controls' names when the window first shows. Without the program (a component's own test tool)
// the window keeps the captions it was built with.
//
// A row names a control ("Command1"), an element of a control array ("Command1" with index 3 for
// "Command1_3", "999" for every element), a list's entry ("Combo1" with the entry's position)
// or a tab of a tab control by its position; a row named after the window gives its title. Text
// boxes keep what they hold: the crew's texts and the values stand as they are.
#include <QComboBox>
#include <QShowEvent>
#include <QString>
#include <QWidget>

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/cp1252.h"
#include "platform/meldingen.h"

namespace platform {

// Applies a section's `rijen` to the window and its controls.
void kapties_toepassen(QWidget* venster, const std::vector<Schermkaptie>& rijen);

// The value of a list's entry that a translated caption stands for: the entry's text as the window
// built it, whatever language it shows now. Settings store this value, never the shown text.
QString keuzewaarde(const QComboBox* lijst, int positie);
QString keuzewaarde(const QComboBox* lijst);
// The position of the entry whose value (or, for an entry that keeps its text, whose text) is
// `waarde`; -1 when the list has none.
int keuze_zoeken(const QComboBox* lijst, const QString& waarde);

// The frame of a component's window: its captions come from section `sectie` (empty: the
// section named as the window's objectName) the first time it shows; after that the texts the
// window sets itself while it works stay.
template <class Basis = QWidget>
class Componentvenster : public Basis {
 public:
  template <class... A>
  explicit Componentvenster(std::string sectie, A&&... a) : Basis(std::forward<A>(a)...), sectie_(std::move(sectie)) {}
  std::string kaptiesectie() const { return sectie_.empty() ? this->objectName().toStdString() : sectie_; }
  // A text the window sets on a control while it works: row `naam` of its section in the user's
  // language, `nederlands` (as the window was built) without one.
  QString kaptie(std::string_view naam, std::string_view nederlands) const {
    return cp1252_naar_unicode(schermkaptie(rijen(), naam, nederlands));
  }

 protected:
  void showEvent(QShowEvent* e) override {
    if (!vertaald_) {
      vertaald_ = true;
      kapties_toepassen(this, rijen());
    }
    Basis::showEvent(e);
  }

 private:
  // The section's rows, read from the table once for the window's life: a text set on every tick
  // of a timer asks no file again.
  const std::vector<Schermkaptie>& rijen() const {
    if (!rijen_) rijen_ = schermkapties(kaptiesectie());
    return *rijen_;
  }

  std::string sectie_;
  bool vertaald_ = false;
  mutable std::optional<std::vector<Schermkaptie>> rijen_;
};

// The windows a component shows by name: their names for the program (closed by a null, as the
// component's library hands them over) and the window of a name, made when first asked.
class Vensterlijst {
 public:
  struct Benoemd {
    const char* naam;
    QWidget* (*venster)();
  };
  Vensterlijst(std::initializer_list<Benoemd> lijst) : lijst_(lijst) {
    for (const Benoemd& v : lijst_) namen_.push_back(v.naam);
    namen_.push_back(nullptr);
  }
  const char* const* namen() const { return namen_.data(); }
  // Shows the window of `naam`; false when the component has none of that name.
  bool tonen(std::string_view naam) const {
    for (const Benoemd& v : lijst_)
      if (naam == v.naam) {
        v.venster()->show();
        return true;
      }
    return false;
  }

 private:
  std::vector<Benoemd> lijst_;
  std::vector<const char*> namen_;
};

}  // namespace platform

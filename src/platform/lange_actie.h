#pragma once
// A long action that lets its window handle events (indexing, a run over the tree, a list, a
// conversion, a recording, a wait for a device) runs under one rule: a close of its window, a
// close of the main window or the system's request to end, while it runs, asks it to stop at its
// next safe point, and the close takes effect once it has ended. Its window is not closed (and so
// not deleted) under it. The action looks at `stoppen()` at each of its safe points.
//
// Each kind of action is named once, where it is defined (`Actiesoort`), so that every kind is
// known: the tests close the window of every kind and end the program during every kind.
#include <QObject>
#include <QPointer>

#include <functional>
#include <string>
#include <vector>

namespace platform {

class Actiesoort {
 public:
  // `naam`: a name of its own, kept for the lifetime of the program (a literal).
  explicit Actiesoort(const char* naam);
  const char* naam() const { return naam_; }

 private:
  const char* naam_;
};

// Every kind of action defined in the program's libraries loaded so far, in the order defined.
std::vector<const Actiesoort*> actiesoorten();

class LangeActie {
 public:
  // `venster`: the window that started the action (null: none). `vraag`, when the action asks
  // today before a close of its window stops it: true to stop; false keeps the action running
  // and the window open.
  LangeActie(const Actiesoort& soort, QObject* venster, std::function<bool()> vraag = {});
  ~LangeActie();
  LangeActie(const LangeActie&) = delete;
  LangeActie& operator=(const LangeActie&) = delete;

  // A stop was asked (by its window's close, the main window's close or the end of the program).
  bool stoppen() const {
    if (stoppen_) stop_gezien_ = true;
    return stoppen_;
  }
  // The action looked at its stop after it was asked (at a safe point of its own).
  bool stop_gezien() const { return stop_gezien_; }
  // Asks the stop, as the action's own stop button does.
  void stop_vragen() { stoppen_ = true; }
  // Whether the action's window will be closed once the action has ended.
  bool sluiten_na_afloop() const { return sluiten_; }
  const Actiesoort& soort() const { return soort_; }

 private:
  class Filter;
  friend class Filter;
  bool venster_sluiten();

  const Actiesoort& soort_;
  QPointer<QObject> venster_;
  std::function<bool()> vraag_;
  Filter* filter_ = nullptr;
  bool stoppen_ = false;
  bool sluiten_ = false;
  bool vraag_open_ = false;
  mutable bool stop_gezien_ = false;
};

// Whether a long action runs.
bool lange_actie_bezig();
// A stop was asked of a running action, of any one: a safe point of an action run inside another
// (the sheets of a report set) stops for the one around it too. The actions asked see their stop.
bool lange_actie_stoppen();
// The innermost running action (null: none).
LangeActie* huidige_lange_actie();
// Told when a long action starts (`begin`, once it is registered) and when it ends (before it is
// let go); a test acts during one through it.
void bij_lange_actie(std::function<void(LangeActie&, bool begin)> waarnemer);

// The program is asked to end (its main window closed, or the system's request). While long
// actions run, every one is asked to stop and `einde` runs on the loop once the last has ended;
// the call returns true and the caller waits. Without a running action it returns false and
// `einde` is not called: the caller ends at once.
bool einde_na_lange_acties(std::function<void()> einde);
// An end was asked while actions ran and has not yet been carried out.
bool einde_gevraagd();
// Told once each time an end is asked while actions run, after they were asked to stop: a box or
// dialog an action has open would hold the end until someone answers it, so the window layer
// answers it then as its Escape does.
void bij_einde(std::function<void()> waarnemer);

// A batch of pages stopped at a safe point: the crew is told, in one box, that it was cut short
// and how far it got (`gedaan` of `totaal`). While the program ends the box is left out: nothing
// holds the end.
void afgebroken_melden(int gedaan, int totaal);

}  // namespace platform

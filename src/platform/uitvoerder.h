#pragma once
// The exchange runner of a device object. The object's members run on its own exchange thread, the
// only thread that uses its port, so that a unit taking its time never freezes the window:
// - a call from the window's thread waits in a nested loop that repaints, runs the program's
//   timers and handles the crew's mouse and key input as it comes (a member called from there
//   takes its turn behind the call under way);
// - a call from any other thread just blocks;
// - calls on one object run whole, one at a time, in call order; a member called by a member of
//   the same object (on the exchange thread) runs at once;
// - an error reaches the caller unchanged; a message box asked for during an exchange is shown on
//   the window's thread through the dialogs in force while the exchange waits.
// The exchange thread runs no window events.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>

#include "platform/waarde.h"

class QThread;

namespace platform {

class Uitvoerder {
 public:
  Uitvoerder();
  ~Uitvoerder();
  Uitvoerder(const Uitvoerder&) = delete;
  Uitvoerder& operator=(const Uitvoerder&) = delete;

  template <class F>
  auto uitvoeren(F&& f) -> std::invoke_result_t<F&> {
    using R = std::invoke_result_t<F&>;
    if constexpr (std::is_void_v<R>) {
      taak_uitvoeren([&] { f(); });
    } else {
      std::optional<R> uit;
      taak_uitvoeren([&] { uit.emplace(f()); });
      return std::move(*uit);
    }
  }

  // True while a call on this object is under way or waiting its turn: a device timer skips its
  // tick then.
  bool bezig() const;
  // True on this object's own exchange thread.
  bool op_eigen_draad() const;
  // Ends the exchange thread once the calls under way are done (the object's end).
  void stoppen();

 private:
  struct Taak;
  void taak_uitvoeren(const std::function<void()>& f);
  void lus();

  mutable std::mutex m_;
  std::condition_variable cv_;
  std::deque<std::shared_ptr<Taak>> wachtrij_;
  std::shared_ptr<std::atomic<int>> lopend_ = std::make_shared<std::atomic<int>>(0);
  bool stop_ = false;
  std::unique_ptr<QThread> draad_;
};

// The program ends (its main window unloads): from now on every wait on a device object's
// exchange thread, for a reply on a serial port (`CommPoort::wacht_op_invoer`) or a pause on the
// system clock, ends at once with `Wachten_beeindigd`, the waits under way as those to come. A
// unit that keeps silent, its driver's repeats and recovery time hold up no end: the call under
// way returns to its caller with that error, which shows nothing. Waits on other threads go on.
class Wachten_beeindigd : public Apparaatfout {
 public:
  Wachten_beeindigd();
};
void apparaatwachten_beeindigen();
bool apparaatwachten_beeindigd();
// On an exchange thread, once the program ends: throws `Wachten_beeindigd` (each wait looks here
// before and while it waits).
void apparaatwachten_nagaan();
// Sleeps `ms` on the calling thread; on an exchange thread it ends at the program's end as above.
void apparaatwachten_slapen(int ms);

// A device call under way on the window's thread, from its start to its return: held by every
// wait of a call (and by the program's calls that use a device object across several waits).
// While one is under way, a command the crew gives in the wait's event loop that would replace or
// end a device object is kept until the last call returned (see `uitstellen_tijdens_apparaatgebruik`).
class Apparaatgebruik {
 public:
  Apparaatgebruik();
  ~Apparaatgebruik();
  Apparaatgebruik(const Apparaatgebruik&) = delete;
  Apparaatgebruik& operator=(const Apparaatgebruik&) = delete;
};
// True while a device call is under way on the window's thread.
bool apparaat_in_gebruik();
// While a device call is under way on the window's thread: keeps `opdracht`, runs it from the
// window's event loop once the last call returned, and gives true (the caller does nothing now).
// Otherwise false: the caller goes on at once.
bool uitstellen_tijdens_apparaatgebruik(std::function<void()> opdracht);

}  // namespace platform

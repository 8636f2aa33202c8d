#pragma once
// What the open file contains: its pipe IDs, manhole IDs, the node names its pipes refer to and
// its street names. Each list is filled from slot 0 without gaps; an empty slot ends it. Lookups
// are hashed, so a file of tens of thousands of pipes registers in linear time.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/referentietabel.h"

namespace Module1 {

class Register {
 public:
  // How entries are compared: trimmed of blanks, or exactly as given.
  enum class Vergelijking { getrimd, exact };
  Register(size_t slots, Vergelijking vergelijking) : slots_(slots), vergelijking_(vergelijking) {}

  // Slot i; empty beyond the last entry. The text holds until the list changes.
  std::string_view operator[](size_t i) const;
  size_t size() const { return plekken_.size(); }
  size_t capaciteit() const { return slots_; }
  bool vol() const { return plekken_.size() >= slots_; }
  // The slot of an entry equal to `waarde` under the list's comparison; -1 when absent.
  long zoek(std::string_view waarde) const;
  // Stores `waarde` in the first empty slot; false when the list is full.
  bool toevoegen(std::string_view waarde);
  // The slot of an entry equal to `waarde`, or, when there is none (`nieuw`), the slot it is
  // stored in now; one lookup for both. The list must not be full.
  long opnemen(std::string_view waarde, bool& nieuw);
  void leegmaken();
  // Takes out the entries equal to `waarde` under the list's comparison (only the first with
  // `alleen_eerste`); the rest close up in their order. Returns how many went.
  size_t verwijderen(const std::string& waarde, bool alleen_eerste = false);
  // True the first time a full list refused an entry since it was last emptied.
  bool eerste_weigering();
  // The entries in their slots.
  std::vector<std::string> waarden() const;

 private:
  std::string_view sleutel(std::string_view waarde) const;
  void opslaan(std::string_view waarde);
  size_t slots_;
  Vergelijking vergelijking_;
  // The entries one after another in one text, each where its place says: a file of thousands of
  // IDs and node names costs a few allocations, not one for each.
  struct Plek {
    size_t begin, lengte;
  };
  std::string tekst_;
  std::vector<Plek> plekken_;
  // The slot `opnemen` answered last: a file names the street of the pipe before, and starts a
  // pipe at the node where the one before ended.
  size_t laatste_ = static_cast<size_t>(-1);
  Teksttabel<size_t> index_;
  bool geweigerd_ = false;
};

struct Registers {
  Register riool_ids{100001, Register::Vergelijking::getrimd};
  Register put_ids{100001, Register::Vergelijking::getrimd};
  Register knooppunt_lijst{100001, Register::Vergelijking::getrimd};
  Register straat_lijst{5001, Register::Vergelijking::exact};
  // The main window's caption while a file is read: " <slot>: <pipe ID>", made while a
  // listener is set (voortgang_melder_instellen).
  std::string voortgang;
};
Registers& registers();
// Empties the four lists (a file opened or read anew, a pipe created or deleted, a new file).
void registers_leegmaken();
// The main window shows the progress of registering pipe IDs through this.
void voortgang_melder_instellen(std::function<void(const std::string&)> melder);

// The answer of a registering procedure; the procedures also set an argument that is already
// present to "999999", as their callers test for.
enum class Registratie { nieuw, aanwezig, vol };
inline constexpr const char* kAlAanwezig = "999999";

Registratie streng_id_registreren(std::string& id);
Registratie put_id_registreren(std::string& id);
Registratie knooppuntnaam_registreren(std::string& naam);
Registratie straatnaam_registreren(std::string_view naam);

}  // namespace Module1

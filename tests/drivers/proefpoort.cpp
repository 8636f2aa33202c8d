/*
 * Plays a serial unit for driver tests, with input that becomes due by the clock instead of coming
 * from a thread. Output queues an answer with an arrival time, and bytes that are due move into
 * `invoer` when a method asks for them. Reading, counting and waiting all look at that one buffer,
 * so nothing arrives between calls.
 */
#include "drivers/proefpoort.h"

#include "platform/componenten.h"
#include "platform/waarde.h"

#include <algorithm>

#include <QCoreApplication>

namespace proef {

void componenten_naast_de_tests() {
  platform::componentenmap_instellen(QCoreApplication::applicationDirPath().toStdString());
}

void ScriptedPoort::CommPort(int nummer) {
  if (open_) throw platform::Apparaatfout("Port already open");
  nummer_ = nummer;
}

void ScriptedPoort::Settings(const std::string& s) {
  // The result is dropped: the call stands first so that an exception from it leaves the old
  // setting and the record untouched.
  platform::lijninstelling_lezen(s);
  settings_ = s;
  settings_gezet.push_back(s);
}

void ScriptedPoort::Handshaking(int h) {
  if (h < 0 || h > 2) throw platform::Apparaatfout("Invalid property value: Handshaking " + std::to_string(h));
  handshake_ = h;
  handshakes_gezet.push_back(h);
}

void ScriptedPoort::PortOpen(bool open) {
  if (open && apparaat_ontbreekt)
    throw platform::Apparaatfout("Invalid port number: COM" + std::to_string(nummer_) + " (/dev/ontbreekt)");
  // Throws before `open_` changes, so the port still counts as open after a failed close.
  if (!open && open_ && sluiten_faalt) throw platform::Apparaatfout("Device I/O error: COM" + std::to_string(nummer_));
  if (open && !open_) ++openingen;
  open_ = open;
}

void ScriptedPoort::Output(const std::string& bytes) {
  if (!open_) throw platform::Apparaatfout("Operation valid only when the port is open: Output");
  uitvoer += bytes;
  schrijfacties.push_back(bytes);
  if (!antwoorden.empty()) {
    onderweg_ += antwoorden.front();
    // Pending answers share one arrival time: with a delay of 100 ms, writes at 0 and 60 both
    // arrive at 160.
    aankomst_ = klok_.ms() + antwoord_na_ms;
    antwoorden.pop_front();
  } else if (!elk_antwoord.empty()) {
    onderweg_ += elk_antwoord;
    aankomst_ = klok_.ms() + antwoord_na_ms;
  }
  aankomen();
}

std::string ScriptedPoort::Input() {
  if (!open_) throw platform::Apparaatfout("Operation valid only when the port is open: Input");
  aankomen();
  // Length 0 takes everything; length 3 with 5 bytes waiting takes 3 and leaves 2.
  const std::size_t n = input_len_ > 0 ? std::min<std::size_t>(input_len_, invoer.size()) : invoer.size();
  std::string uit = invoer.substr(0, n);
  invoer.erase(0, n);
  return uit;
}

void ScriptedPoort::aankomen() {
  if (!onderweg_.empty() && klok_.ms() >= aankomst_) {
    invoer += onderweg_;
    onderweg_.clear();
  }
  // Only the front is looked at, so an entry out of time order holds back those behind it.
  while (!tijdlijn.empty() && klok_.ms() >= tijdlijn.front().first) {
    invoer += tijdlijn.front().second;
    tijdlijn.pop_front();
  }
}

// Returns what is there, even when short of `n`. From 0 with a limit of 100 and bytes due at 30
// and 250, it sleeps to 30, then to 100.
int ScriptedPoort::wacht_op_invoer(int n, int limiet_ms) {
  const auto eind = klok_.ms() + limiet_ms;
  for (;;) {
    aankomen();
    if (static_cast<int>(invoer.size()) >= n) break;
    // wake at the next arrival within the limit, or at the limit
    std::int64_t volgende = eind;
    if (!onderweg_.empty()) volgende = std::min(volgende, aankomst_);
    if (!tijdlijn.empty()) volgende = std::min(volgende, tijdlijn.front().first);
    klok_.slapen(static_cast<int>(volgende - klok_.ms()));
    if (volgende >= eind) {
      aankomen();
      break;
    }
  }
  return static_cast<int>(invoer.size());
}

}  // namespace proef

#include "drivers/proefpoort.h"

#include "platform/waarde.h"

namespace proef {

void ScriptedPoort::CommPort(int nummer) {
  if (open_) throw platform::Apparaatfout("Port already open");
  nummer_ = nummer;
}

void ScriptedPoort::Settings(const std::string& s) {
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
  if (open && !open_) ++openingen;
  open_ = open;
}

void ScriptedPoort::Output(const std::string& bytes) {
  if (!open_) throw platform::Apparaatfout("Operation valid only when the port is open: Output");
  uitvoer += bytes;
  if (!antwoorden.empty()) {
    invoer += antwoorden.front();
    antwoorden.pop_front();
  }
}

std::string ScriptedPoort::Input() {
  if (!open_) throw platform::Apparaatfout("Operation valid only when the port is open: Input");
  const std::size_t n = input_len_ > 0 ? std::min<std::size_t>(input_len_, invoer.size()) : invoer.size();
  std::string uit = invoer.substr(0, n);
  invoer.erase(0, n);
  return uit;
}

int ScriptedPoort::wacht_op_invoer(int n, int limiet_ms) {
  if (static_cast<int>(invoer.size()) < n) klok_.slapen(limiet_ms);
  return static_cast<int>(invoer.size());
}

}  // namespace proef

#pragma once
// The simulated Zandrift data unit: overlay pages of 21 lines of 40 characters, one of them on
// display (page 7 at the start). It takes one command per line, STX, the text and LF:
//   "1:_p"            shows page p
//   "2:_PpLl_text"    sets line l (from 0) of page p to the text
//   "3:_PpLl"         answers "3:_Pp", "L", l, "_", the line's text, CR LF
//   "4:_Pp"           clears page p
//   "5:"              answers "5:_", the counter as seven characters, "M", CR LF
//   "7:"              answers "7:_", the counter, "M_00_00_", the raw inclination r, "_", CR LF
//                     (r = (slope % + 18) / 36 × 256, the nearest whole value from 0 to 255)
//   "0:_v"            presets the counter; "18:_Ff" sets the inclination filter
//   "6:", "19:_N"     short answers of their own
// Bytes outside a command line are ignored. On its screen the page on display shows the unit's
// live fields in place of their codes: \D date, \T time, \C counter and "M", \P page, \B bar code,
// \I inclination angle, \S sync. With `onvolledig` n the unit answers each distance or
// inclination read n times incompletely and whole only to the n-th repeat.
#include <array>
#include <map>
#include <mutex>
#include <string>

#include "sim/basis/simulator.h"

namespace sim {

class ZandriftProtocol : public Protocol {
 public:
  explicit ZandriftProtocol(int onvolledig = 0) : onvolledig_(onvolledig) {}
  int de_type() const override { return 2; }
  std::vector<Stap> verwerken(std::string& buffer, Toestand& t) override;

  // what the unit holds and shows, for the tests (any thread)
  std::string schermregel(int regel) const;             // line 1-21 of the page on display, as shown
  std::string paginaregel(int pagina, int regel) const;  // line 1-21 of a page, as written
  int getoonde_pagina() const;
  std::string filter() const;

  // The raw inclination value the unit sends for an angle in degrees.
  static int ruwe_helling(double graden);
  // The counter as the unit sends it: seven characters ("0012.34").
  static std::string teller(double meters);

 private:
  using Pagina = std::array<std::string, 21>;
  void uitvoeren(const std::string& opdracht, Stap& s, Toestand& t);
  std::string tonen(const std::string& regel) const;
  void scherm_melden(Stap& s, int pagina, int regel = -1) const;
  Pagina& pagina(int p) { return paginas_[p]; }

  int onvolledig_;
  int onvolledig_gegeven_ = 0;
  mutable std::mutex m_;
  std::map<int, Pagina> paginas_;
  int getoond_ = 7;
  std::string filter_;
  Toestand laatst_;  // the counter and inclination the screen shows
};

}  // namespace sim

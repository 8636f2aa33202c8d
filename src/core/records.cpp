/*
 * Holds the one shared set of current records and the operations on it. Observation fields are
 * reached by number through one table of members, and both ways of clearing a record walk that
 * table. Clearing all records also refills the width arrays from the layouts, because they live in
 * the same struct.
 */
#include "core/records.h"

#include "core/module1.h"
#include "core/getallen.h"
#include "core/sufrib_layouts.h"
#include "core/tekst.h"

namespace Module1 {

double tijd_naar_seconden(std::string_view tijd) {
  const std::string schoon = bijsnijden(tijd);  // the parts point into it
  if (schoon.empty()) return 0;
  static constexpr double kFactor[] = {3600, 60, 1};
  double seconden = 0;
  size_t i = 0;
  for (std::string_view deel : splitsen_views(schoon, ':')) {
    // Stops after three parts, as the factor table has no fourth entry: "1:02:03:09" counts as
    // 3600 + 120 + 3 = 3723.
    if (i == 3) break;
    seconden += getal_lezen(deel) * kFactor[i++];
  }
  return seconden;
}

std::string VastVeld::getrimd() const {
  // Code-0 bytes are not blanks, so a field never assigned comes back at full width, not empty.
  const size_t b = s_.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  return s_.substr(b, s_.find_last_not_of(' ') - b + 1);
}

VastVeld& Waarrecord::veld(size_t i) { return const_cast<VastVeld&>(static_cast<const Waarrecord*>(this)->veld(i)); }

const VastVeld& Waarrecord::veld(size_t i) const {
  static constexpr VastVeld Waarrecord::*velden[kVelden] = {
      &Waarrecord::waar_regelsoort,  &Waarrecord::waar_afstand,       &Waarrecord::waar_putonderdeel,
      &Waarrecord::waar_doorlopend_teken, &Waarrecord::waar_doorlopend_nummer, &Waarrecord::waar_referentie,
      &Waarrecord::waar_hoofdcode,   &Waarrecord::waar_kar1,          &Waarrecord::waar_kar2,
      &Waarrecord::waar_kwan1,       &Waarrecord::waar_kwan2,         &Waarrecord::waar_klok1,
      &Waarrecord::waar_klok2,       &Waarrecord::waar_aan_de_voeg,   &Waarrecord::waar_videotijd,
      &Waarrecord::waar_foto,        &Waarrecord::waar_opmerking,     &Waarrecord::waar_digitale_video,
      &Waarrecord::waar_kar3,        &Waarrecord::waar_coordinaat,    &Waarrecord::waar_reserve20,
      &Waarrecord::waar_reserve21,   &Waarrecord::waar_reserve22};
  // A number of 23 or more falls back to field 0, the tag, so no index reads past the table.
  return this->*velden[i < kVelden ? i : 0];
}

void Waarrecord::wissen() {
  for (size_t i = 0; i < kVelden; ++i) veld(i).wissen();
  waar_gelezen.clear();
  waar_uitgegeven.clear();
}

void Waarrecord::leegmaken() {
  for (size_t i = 0; i < kVelden; ++i) veld(i) = "";
  waar_gelezen.clear();
  waar_uitgegeven.clear();
}

Records& records() {
  static Records r;
  static const bool herstel = kern_herstel_aanmelden();
  (void)herstel;
  return r;
}

void lengtes_uit_layouts() {
  auto& r = records();
  auto vul = [](auto& lengtes, const Layout& l) {
    // Zeroes first, so that no slot beyond the layout's fields keeps a width from an earlier
    // layout.
    lengtes.fill(0);
    for (size_t i = 0; i < l.velden.size() && i < lengtes.size(); ++i) lengtes[i] = l.velden[i].breedte;
  };
  vul(r.riool_lengtes, riool_layout());
  vul(r.put_lengtes, put_layout());
  vul(r.alg_lengtes, alg_layout());
}

void records_wissen() {
  records() = Records{};
  // Must follow the assignment, which has just set the widths to 0.
  lengtes_uit_layouts();
}

}  // namespace Module1

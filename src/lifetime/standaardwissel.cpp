#include "lifetime/standaardwissel.h"

#include "core/codetabel.h"
#include "core/haken.h"
#include "core/module1.h"
#include "core/records.h"

namespace Restlevensduur {

namespace {
constexpr int kNen3399 = 0;
constexpr int kNederlands = 1;

// Puts a standard and language in force; the observation window is built for one code tree, so
// it goes and its record is cleared, and the code table is read again when the choice changed.
void zetten(int systeem, int taal) {
  auto& s = Module1::state();
  if (s.inspectiesysteem == systeem && s.taal == taal) return;
  s.inspectiesysteem = systeem;
  s.taal = taal;
  if (Module1::haken().waarneming_venster_ontladen) Module1::haken().waarneming_venster_ontladen();
  Module1::waarneming_leegmaken();
  Module1::codetabel_bijwerken();
}
}  // namespace

bool onder_nen_nederlands() {
  const auto& s = Module1::state();
  return s.inspectiesysteem == kNen3399 && s.taal == kNederlands;
}

void Standaardwissel::laden() {
  const auto& s = Module1::state();
  bewaard_inspectiesysteem = s.inspectiesysteem;
  bewaarde_taal = s.taal;
  bewaard = true;
  zetten(kNen3399, kNederlands);
}

void Standaardwissel::activeren() {
  if (bewaard) zetten(kNen3399, kNederlands);
}

void Standaardwissel::teruggeven() {
  if (bewaard) zetten(bewaard_inspectiesysteem, bewaarde_taal);
}

}  // namespace Restlevensduur

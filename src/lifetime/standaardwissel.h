#pragma once
// The weights of the remaining-lifetime model are set against the Dutch NEN 3399 code tree, so
// while its window is in use the program runs under NEN 3399 and Dutch. The standard and language
// found when the window loaded are kept and given back when the window loses activation or
// closes; the code table and the observation window follow every switch.
namespace Restlevensduur {

struct Standaardwissel {
  int bewaard_inspectiesysteem = 0;
  int bewaarde_taal = 1;
  bool bewaard = false;

  // On load: keeps the standard and language in force and switches to NEN 3399 and Dutch.
  void laden();
  // On activation: switches again when the kept standard or language is another.
  void activeren();
  // On deactivation and unload: gives back both standard and language when either was switched.
  void teruggeven();
};

// True while the program runs under NEN 3399 and Dutch.
bool onder_nen_nederlands();

}  // namespace Restlevensduur

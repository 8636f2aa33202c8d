#pragma once
// The tree's commands that add and delete pipes, manholes and observations: a new pipe or
// manhole appended to the file of the file row and opened in its editor, a pipe from the
// template file, and the deletes that mark lines "$" in place. The window's menu items call
// these; the form state they share (the view in force, the pending template) lives here.
#include <functional>
#include <string>
#include <vector>

#include "inspection/boomweergaven.h"

namespace platform {
class Boom;
class Knoop;
}  // namespace platform

namespace Inspectie {

class Boomrijen;

// What the commands ask of the window.
struct Bewerkvenster {
  // The edit commands of a pipe and a manhole row (they open the record editors).
  std::function<void(int item_id)> streng_bewerken;
  std::function<void(int item_id)> put_bewerken;
  std::function<void()> focus;
  // The window's key preview switched on.
  std::function<void()> toetsvoorbeeld;
};

class Boombewerking {
 public:
  Boombewerking(platform::Boom& boom, Boomrijen& rijen);

  // New pipe and new manhole on the selected file row; the pipe row's items first select the
  // file row.
  void mnu_rapportnaam_nieuwe_streng_Click();
  void mnu_rapportnaam_nieuwe_put_Click();
  void mnu_streng_nieuw_Click();
  void mnu_streng_put_nieuw_Click();
  // "Streng uit tulpo toevoegen": the template file's pipe as the pending template, then a new pipe.
  void mnu_rapportnaam_streng_tulpo_Click();

  // Deletes the selected pipe or manhole with its observations, or the selected observation.
  void Mnu_streng_verwijder_Click();
  void Mnu_put_verwijder_put_Click();
  void Mnu_waarneming_verwijderen_Click();

  void Mnu_streng_zoek_straat_Click();
  void Mnu_streng_Toon_alleen_laatste_streng_Click();
  void Mnu_streng_Toon_alleen_laatste_10_streng_Click();
  void Mnu_streng_Toon_alle_strengen_Click();

  Bewerkvenster venster;
  Weergave weergave;
  // The pipe line the next new pipe starts from; used once, kept while a command stops before it.
  std::string streng_sjabloon;

 private:
  bool kijkfunctie_weigeren() const;
  platform::Knoop* bestandsrij_gekozen() const;
  void na_nieuwe_rij(int item_id, bool streng);
  void videos_verwijderen(const std::vector<std::string>& namen);

  platform::Boom& boom_;
  Boomrijen& rijen_;
};

// The distinct video names of observation lines (field 17, upper case, trimmed) in the order
// first met.
std::vector<std::string> videonamen(const std::vector<std::string>& regels);

}  // namespace Inspectie

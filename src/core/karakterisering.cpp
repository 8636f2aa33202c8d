#include "core/karakterisering.h"

#include <initializer_list>
#include <string_view>

#include "core/meldingen.h"
#include "core/module1.h"
#include "core/tabellen.h"
#include "core/tekst.h"

namespace Module1 {

namespace {

// The list named by the first `n` characters of the code among the classes 2 to 5 of `hoofden`
// (a code "BBD3" names list "BBD"); empty when none.
std::string lijst_van_klasse(std::string_view code, size_t n, std::initializer_list<const char*> hoofden) {
  if (code.size() < n) return {};
  const char klasse = code[n - 1];
  if (klasse < '2' || klasse > '5') return {};
  for (const char* hoofd : hoofden)
    if (code.substr(0, n - 1) == hoofd) return hoofd;
  return {};
}

// The key of an entry is its first character; a value that equals it takes the entry's text.
// Once replaced, the value no longer fits the following entries, so the first entry wins.
template <typename Tekst>
void opzoeken(const std::string& lijst, std::string& waarde, Tekst tekst) {
  for (const auto& rij : frm_bestanden::lijst(lijst))
    if (!rij.empty() && waarde.size() == 1 && waarde[0] == rij[0]) waarde = tekst(rij);
}

}  // namespace

void karakterisering_vertalen(const std::string& code, std::string& karakterisering) {
  const int taal = state().taal;
  const std::string_view c = code;
  // Lists searched whole: the value takes all five languages, and the last step picks one.
  if (c.substr(0, 3) == "BDB" || c.substr(0, 3) == "BCA")
    opzoeken(std::string(c.substr(0, 3)), karakterisering, [](const std::string& rij) { return rij; });

  std::string lijst = lijst_van_klasse(c, 4, {"BBD", "BBF", "BBA", "BDD"});
  if (c.substr(0, 4) == "BAH5") lijst = "BAH5";
  if (lijst.empty()) lijst = lijst_van_klasse(c, 5, {"BAJA", "BAJB", "BAIZ"});
  if (!lijst.empty())
    opzoeken(lijst, karakterisering, [taal](const std::string& rij) { return frm_bestanden::taalcel(rij, taal); });

  // A value of several languages gives the one in force, trimmed; a single text stays as it is.
  if (taal < 1) return;
  const auto delen = splitsen(karakterisering, '\t');
  if (delen.size() >= static_cast<size_t>(taal)) karakterisering = bijsnijden(delen[static_cast<size_t>(taal - 1)]);
}

void klassetekst_bepalen(const std::string& code, std::string& tekst1, std::string& tekst2) {
  for (const char* c : {"BAA5", "BAD5", "BAE5", "BAH5", "BAL5", "BAM5"})
    if (code == c) tekst1 = "5=" + melding(166);
  if (code == "BAJA5") tekst2 = "5=" + melding(166);
  if (code == "BAJB3") tekst2 = "3= <=10 mm";
  if (code == "BAJB5") tekst2 = "5= >10 mm";
  if (code == "BAJA1") tekst2 = "1=" + melding(167);
}

}  // namespace Module1

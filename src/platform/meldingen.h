#pragma once
// The program's numbered messages in the user's language, for the texts that the platform and the
// components it loads show. A component is built on its own and knows nothing of the program's
// message table: the program hands the platform a way to look a message up when it reads its
// messages, and a component asks for the message by its number, with its own Dutch text for a
// host that gave none (a component's own test tool, a test without the program's messages).
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Installed by the program when it reads its messages: message n in the user's language, empty
// when the table holds none.
void schermmeldingen_instellen(std::function<std::string(int nummer)> opzoeken);

// Message `nummer` in the user's language; `nederlands` when no lookup is installed or the table
// holds no text for it. Safe from any thread (drivers answer on their exchange runner).
std::string schermmelding(int nummer, std::string_view nederlands);

// A message whose values stand where its language puts them: "%1" to "%9" in `tekst` become the
// values in their order, in one pass (a value holding "%2" stays as it is); a mark without a value
// stays as it stands.
std::string invullen(std::string_view tekst, std::initializer_list<std::string_view> waarden);
// Message `nummer` in the user's language (`nederlands` without one), its values filled in.
std::string schermmelding(int nummer, std::string_view nederlands, std::initializer_list<std::string_view> waarden);

// The captions of the components' windows come from the program's caption table in the same way:
// the program installs a lookup of a window's section when it reads its messages, and a window
// applies what it finds to its controls by their names (platform/forms/componentvenster.h).
struct Schermkaptie {
  std::string naam;   // the control's name, or the window's own for its title
  std::string index;  // the element of a control array or a list's entry; "999" for every element
  std::string tekst;  // the caption in the user's language (Windows-1252)
};

// Installed by the program with its messages: the rows of section `sectie`, each in the user's
// language; none when the table has no such section.
void schermkapties_instellen(std::function<std::vector<Schermkaptie>(const std::string& sectie)> opzoeken);

// The rows of the section; none when no lookup is installed (a component's own test tool).
std::vector<Schermkaptie> schermkapties(const std::string& sectie);

// The caption of row `naam` (index "999") among a section's `rijen`, for a text the window sets
// itself while it works; `nederlands` when the rows have none.
std::string schermkaptie(const std::vector<Schermkaptie>& rijen, std::string_view naam, std::string_view nederlands);

}  // namespace platform

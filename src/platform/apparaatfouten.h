#pragma once
// The errors of the ports and of the components' members as the crew reads them: the program's
// message table gives the words in the user's language; what names the case (a member, a port,
// a value, the system's own error words) follows after "label: " as it is.
#include <string>
#include <string_view>

namespace platform {

enum class Fout {
  type_onjuist,             // a value of another type than the member takes
  ongeldige_aanroep,        // a value the member cannot take
  index_buiten_bereik,      // a text with fewer parts than the member needs
  object_niet_gezet,        // no object (a port, a component) where one is needed
  niet_ondersteund,         // a member the class does not give
  aantal_argumenten,        // a member called with the wrong arguments
  buiten_bereik,            // a number beyond what the value holds
  ongeldige_eigenschap,     // a port setting out of its range
  ongeldig_poortnummer,     // a port that cannot be opened
  poort_al_open,            // a port's number changed while it is open
  poort_niet_open,          // a port member that needs the port open
  geen_seriele_poort,       // a path that is no terminal
  niet_op_tijd_verzonden,   // bytes the port did not send within their time
  verbinding_niet_open,     // a database used without its connection
};

// The error's words in the user's language (the Dutch where the program gave no table).
std::string fouttekst(Fout f);
// "words: wat"; without `wat`, the words alone.
std::string fouttekst(Fout f, std::string_view wat);

}  // namespace platform

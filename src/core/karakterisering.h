#pragma once
// The texts beside an observation: the value of the third characterisation as a text of the
// code's value list in the report language `taal`, and the class texts of a few codes for files
// filmed with a stationary camera. Both only change their by-reference arguments.
#include <string>

namespace Module1 {

// Replaces `karakterisering` by its text for full codes that have a value list (BDB, BCA, the
// classes 2 to 5 of BBA, BBD, BBF, BDD, BAJA, BAJB, BAIZ, and BAH5); a value that no list names
// comes back as the cell `taal` of its TAB-separated parts, trimmed, or unchanged when it has too
// few parts. A text from a list keeps its form: the key, "=" (or " = ") and the description.
void karakterisering_vertalen(const std::string& code, std::string& karakterisering);

// The class texts of a stationary camera: for BAA5, BAD5, BAE5, BAH5, BAL5 and BAM5 the first
// text, for BAJA5, BAJB3, BAJB5 and BAJA1 the second; any other code changes nothing.
void klassetekst_bepalen(const std::string& code, std::string& tekst1, std::string& tekst2);

}  // namespace Module1

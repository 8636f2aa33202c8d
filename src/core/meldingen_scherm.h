#pragma once
// The table of the messages in the user's language (`taal_inspectie`), beside the report
// language's table of meldingen.h; schermmelding() reads it.
#include "core/meldingen.h"

namespace Module1 {

Meldingentabel& schermtabel();

}  // namespace Module1

#pragma once
// de-proef: tries a data unit from the command line. It creates the driver of a type, hands it a
// port on a given path (for this run only), opens it, runs members by name and prints what comes
// back. Message boxes of the driver go to the error stream, answered OK.
//
//   de-proef --type N --poort PAD [--meldingen] COMMAND...
//   COMMAND: a get ("afstand"), a let ("afstand=12.5"), a method with its arguments, as words or
//            quoted with its name
//            ("zettekst_x_y 1 1 AB", "video_record", "OpenClose 0"), or "wacht S" (seconds).
// Exit: 0 done, 1 bad command line or a failed call, 2 the port did not open, 3 no component.
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "platform/stuurprogrammas.h"

namespace de_proef {

using Maker = std::function<std::shared_ptr<platform::de_stuurprogramma>(int de_type, std::string* beschrijving)>;

int draaien(const std::vector<std::string>& args, std::ostream& uit, std::ostream& fout, const Maker& maker);

}  // namespace de_proef

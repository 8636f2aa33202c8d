#pragma once
// How the sweeps over real files judge what the opening did with a file.
#include <string>

#include "inspection/bestand_openen.h"

namespace inspection_test {

// Empty when a refusal of the field file `bron`, copied to `pad` with the content `voor`, is one
// the program gives: with the message `melding`, which names the file, the file left as it was.
// A crews' file of a known shape (testsupport::ploegvormen) is refused only as its row says, with
// that message; a file of the repository's field folder is never refused; a file from outside
// may be refused for a reason of its own, but one that does not begin with its header line for
// being no inspection file. Otherwise what is wrong.
std::string weigering_fout(const std::string& bron, const std::string& pad, const std::string& voor, const std::string& melding);

// Empty when the opening of the field file `bron` may show `objecten` pipe and manhole rows with
// `waarnemingen` observation rows under them: a crews' file of a known shape shows what its row
// says, and is opened only when its row says so. Otherwise what is wrong.
std::string geopend_fout(const std::string& bron, int objecten, int waarnemingen);

}  // namespace inspection_test

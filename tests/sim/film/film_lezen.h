#pragma once
// Reads a film back for the tests: every decoded frame, through GStreamer's own demuxers and
// decoders, so that a film the program writes is checked by a reader that is not ours.
#include <QImage>

#include <string>
#include <vector>

namespace sim {

// The frames of the film in order; empty when it does not decode within the time limit.
std::vector<QImage> film_lezen(const std::string& pad);

// The file's bytes.
std::string bytes_lezen(const std::string& pad);

}  // namespace sim

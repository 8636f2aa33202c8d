#pragma once
// Texts on their way to the screen. The system's own texts are Windows-1252 bytes; a path is
// named by the file system (UTF-8 here). A path joined into a text of the system is converted
// once, where it is joined, so that it shows as the file system names it.
#include <QString>

#include <string>
#include <string_view>

namespace platform {

// A path as a text of the system's own bytes, read as the file list shows it (UTF-8, or Windows-1252
// where its bytes are no UTF-8); a character without a Windows-1252 byte becomes "?".
std::string pad_als_tekst(const std::string& pad);

// A message of the system's bytes as the screen shows it: CR LF, a lone CR and a lone LF each end
// a line (the system writes all three between the lines of one message).
QString schermtekst(std::string_view bytes);

}  // namespace platform

#pragma once
// What the folder tree and the file list decide without a screen: which names a pattern such as
// "*.SUF;*.xml;*.RIB" takes (letter case never counts, as on the system's own file systems),
// which files a folder lists, and where the shell's special folders lie on this desktop.
#include <QString>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Whether `naam` matches one of the ";"-separated wildcard patterns ("*" any run, "?" one
// character), regardless of letter case. An empty pattern matches nothing; "*.*" every name.
bool patroon_past(std::string_view naam, std::string_view patroon);

// The files of `map` (hidden ones too; no folders) whose names match `patroon`, sorted by name
// regardless of letter case. An unreadable folder lists nothing.
std::vector<std::string> bestanden_in_map(const std::string& map, const std::string& patroon);

// The names of the sub-folders of `map` (hidden ones too), at most `maximum` of them, sorted as the
// files are.
std::vector<std::string> submappen(const std::string& map, size_t maximum);

// Names are the file system's bytes, whatever they are. On the screen a name shows as UTF-8, or
// as Windows-1252 where its bytes are no UTF-8 (made where names are Windows-1252); what the
// screen shows is never taken back for the name.
QString naam_op_scherm(std::string_view naam);
// Whether a name's bytes are UTF-8.
bool is_utf8(std::string_view naam);

// The shell's special folders by their Windows number: 0 the user's desktop (XDG desktop
// folder), 17 My Computer (the root of the file system), 25 the desktop shared by all users (the
// XDG public-share folder). Others give an empty text. Tests inject their own places.
inline constexpr int kBureaublad = 0;
inline constexpr int kMijnComputer = 17;
inline constexpr int kGemeenschappelijkBureaublad = 25;
std::string speciale_map(int nummer);
void speciale_mappen_instellen(std::function<std::string(int)> bron);

// A path without its closing "/" (the root "/" stays as it is).
std::string zonder_scheidingsteken(std::string pad);

}  // namespace platform

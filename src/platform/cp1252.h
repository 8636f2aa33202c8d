#pragma once
// Windows-1252 is the byte encoding of every inspection file and text table of the system.
// The logic keeps those bytes as std::string; only the screen and XML see Unicode.
#include <QString>
#include <string>
#include <string_view>

namespace platform {

QString cp1252_naar_unicode(std::string_view bytes);
// Characters without a Windows-1252 byte become "?".
std::string unicode_naar_cp1252(const QString& text);

// Upper case of Windows-1252 bytes as the inspection files' texts are compared and shown: ASCII
// and the accented letters of the upper half ("é" -> "É"); nothing else changes.
char cp1252_hoofdletter(char c);
std::string cp1252_hoofdletters(std::string_view s);
char cp1252_kleine_letter(char c);
std::string cp1252_kleine_letters(std::string_view s);
bool gelijk_zonder_hoofdletters(std::string_view a, std::string_view b);

// A path as the file system takes it (UTF-8 on this platform) from and to screen text.
inline QString pad_naar_qstring(const std::string& p) { return QString::fromStdString(p); }
inline std::string qstring_naar_pad(const QString& p) { return p.toStdString(); }

}  // namespace platform

/*
 * Converts between Windows-1252 bytes and the Unicode text on screen, and keeps no state between
 * calls.
 */
#include "platform/schermtekst.h"

#include "platform/bestandsbrowser.h"
#include "platform/cp1252.h"

namespace platform {

std::string pad_als_tekst(const std::string& pad) { return unicode_naar_cp1252(naam_op_scherm(pad)); }

QString schermtekst(std::string_view bytes) {
  QString t = cp1252_naar_unicode(bytes);
  // The pair goes first: with a lone CR replaced before it, "a\r\nb" would show an empty line
  // between a and b.
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  t.replace(QChar('\r'), QChar('\n'));
  return t;
}

}  // namespace platform

// The profile of a graph for a drawing program and a spreadsheet: a command script with the
// rebuilt bottom as one polyline and the ideal line as one line, in the surface's coordinates,
// and a table of distances and bottom levels from one end of the pipe to the other. Both go into
// the temporary folder, appended, so that graphs of one pipe within one second share their files.
#include <QTime>

#include <cmath>
#include <string>
#include <vector>

#include "core/bestand_schrijven.h"
#include "core/getallen.h"
#include "core/mappen.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/tekst.h"
#include "platform/dialogs.h"
#include "platform/waarde.h"
#include "slope/helling.h"

namespace slope {

namespace {

constexpr int kNietGeschreven = 448;

// A coordinate of the script: "." as point, a minus sign when negative, no blank before it.
std::string kaal(double v) {
  std::string t = platform::blanco_teken(v);
  if (!t.empty() && t[0] == ' ') t.erase(0, 1);
  return t;
}

// A number of the table, by its pattern, with the user's decimal sign.
std::string tabelgetal(double v, std::string_view patroon) {
  std::string t = Module1::patroon_opmaken(v, patroon);
  const std::string& teken = Module1::state().decimaalteken;
  if (!teken.empty() && teken != ".")
    for (std::size_t p = 0; (p = t.find('.', p)) != std::string::npos; p += teken.size()) t.replace(p, 1, teken);
  return t;
}

std::string bijgesneden_script(std::string_view t) { return std::string(Module1::bijsnijden_view(t)); }

}  // namespace

std::string profielbestand_naam(std::string_view pipe_id, int seconden) {
  std::string id = bijgesneden_script(pipe_id);
  // The id comes from the inspection file: it must not lead the files out of their folder.
  for (char& c : id)
    if (c == '/' || c == '\\' || c == ':') c = '_';
  if (!id.empty() && id[0] == '.') id[0] = '_';
  return id + "_" + std::to_string(seconden);
}

void Helling::profielbestanden_schrijven(long s0, double h0, double P) {
  if (!Check7) return;
  const long n = aantal_waarden;
  const double T = grafiek_boven, M = meetlengte, C = sluitfout;
  const auto correctie = [&](long i) { return M != 0 ? schaal_y * C * (1 - (x(i) - x(n)) / M) : 0.0; };
  const auto bodem = [&](long i) { return static_cast<std::size_t>(i) < waarden.size() ? getal(waarden[static_cast<std::size_t>(i)][5]) : 0.0; };
  const auto X = [&](long i) { return std::nearbyint(schaal_x * x(i)) + linker_marge; };

  std::string script = "pline \r\n";
  double H = h0;
  for (long i = s0; i <= n; ++i) {
    H += g(i) * (x(i) - x(i - 1)) / 100;
    script += kaal(X(i)) + "," + kaal(T + schaal_y * H + correctie(i)) + " ";
  }
  script += "\r\r\n";
  script += "line \r\n";
  script += kaal(schaal_x * x(s0) + linker_marge) + "," + kaal(T + schaal_y * h0) + " " + kaal(X(n)) + "," +
            kaal(T + schaal_y * H + correctie(n)) + " \r\n";
  script += "\r\r\n";

  const auto v = velden(rioolregel, '|');
  auto element = [&](std::size_t i) { return i < v.size() ? bijgesneden_script(v[i]) : std::string{}; };
  const bool vanaf_begin = rioolregel.size() > 4 && rioolregel[4] == 'B';
  const std::string links = vanaf_begin ? element(4) : element(6), rechts = vanaf_begin ? element(6) : element(4);
  const double bob_rechts = Module1::locale_tekst_naar_getal(Text9[vanaf_begin ? 1 : 0]);
  const double bob_links = Module1::locale_tekst_naar_getal(Text9[vanaf_begin ? 0 : 1]);
  std::string tabel = links + "\t" + rechts + "\t" + platform::blanco_teken(P) + "\r\n";
  tabel += tabelgetal(P, "##.0") + "\t" + tabelgetal(bob_rechts, "##.000") + "\r\n";
  for (long i = s0 + 1; i <= n; ++i)
    tabel += tabelgetal(x(i - 1), "##.0") + "\t" + tabelgetal(bodem(i) / 100, "##.000") + "\r\n";
  tabel += tabelgetal(0, "##.0") + "\t" + tabelgetal(bob_links, "##.000") + "\r\n";

  std::string map;
  Module1::tijdelijke_map_bepalen(map);
  const std::string id = v.size() > 1 ? std::string(v[1]) : std::string{};
  for (const auto& [staart, inhoud] : {std::pair{".scr", &script}, std::pair{".txt", &tabel}}) {
    const std::string pad = map + profielbestand_naam(id, QTime::currentTime().msecsSinceStartOfDay() / 1000) + staart;
    // A file that cannot be written is said; the graph stands all the same.
    const Module1::SchrijfUitkomst u = [&pad, &tekst = *inhoud] {
      const Module1::Schrijfmeldingen_stil stil;
      return Module1::tekst_toevoegen(pad, tekst);
    }();
    if (!u.gelukt()) platform::MsgBox(Module1::schermmelding(kNietGeschreven) + "\r\n" + u.melding, platform::vbOKOnly);
  }
}

}  // namespace slope

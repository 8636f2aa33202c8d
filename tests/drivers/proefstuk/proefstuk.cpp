/*
 * Implements a small driver whose members send short framed texts through a port, each inside an
 * exchange run by the base class. Their results come from stored or fixed values, not from
 * anything read back. The window's buttons call the same members, and the exported function at the
 * end creates the driver by name.
 */
#include "drivers/proefstuk/proefstuk.h"

#include "drivers/dataunit/kader/forms/testvenster.h"
#include "platform/componenten.h"
#include "platform/dialogs.h"

#include <cstring>

namespace proefstuk {
namespace {
kader::Vensterontwerp proefstuk_ontwerp() {
  kader::Vensterontwerp o;
  o.naam = "frm_proefstuk";
  o.opdracht = {"Text3", "Opdracht", ""};
  o.antwoord = {"Text2", "Antwoord", ""};
  o.kolom = {"Text4", "Kolom", ""};
  o.regel = {"Text7", "Regel", ""};
  return o;
}

// Two buttons: one whose member paces, one whose member fails.
class frm_proefstuk : public kader::Testvenster {
 public:
  frm_proefstuk() : Testvenster(proefstuk_ontwerp()) {
    knop("Command1_0", "Helling", [this] { tonen(antwoord, de<clsProefstuk>().helling_instant()); });
    knop("Command1_1", "Wissen", [this] { de<clsProefstuk>().schermwissen(); });
  }
};
}  // namespace

kader::Rij proefstuk_rij() {
  kader::Rij r;
  r.settings = "4800,O,8,1";
  r.handshaking = 0;
  r.comobject_get = true;
  r.comobject_leest_portopen = true;
  r.venster_tonen = kader::venster_tonen<frm_proefstuk>;
  return r;
}

clsProefstuk::clsProefstuk(platform::Klok& klok) : Kader(proefstuk_rij(), klok) {}

// Sends the whole frame in one write: "A=12" goes out as byte 02, the text, byte 03.
void clsProefstuk::frame(const std::string& lid, const std::string& inhoud) {
  poort(lid).Output("\x02" + inhoud + "\x03");
}

Waarde clsProefstuk::afstand() {
  return uitwisseling([&] {
    frame("afstand", "A?");
    return Waarde(afstand_);
  });
}

void clsProefstuk::afstand(Waarde& waarde) {
  uitwisseling([&] {
    // Stored before sending, so the new value stays even when the write throws.
    afstand_ = waarde.tekst();
    frame("afstand", "A=" + afstand_);
  });
}

Waarde clsProefstuk::helling_instant() {
  return uitwisseling([&] {
    auto& p = poort("helling_instant");
    // two halves, each a frame sent in two writes, so that an interleaved call would show
    for (const char* deel : {"H1", "H2"}) {
      // Not sent through `frame`, which would leave no gap: at the default 300 ms, each frame
      // stays open for 150.
      p.Output(std::string("\x02") + deel);
      klok().slapen(tempo_ms / 2);
      p.Output("\x03");
    }
    return Waarde(1.5);
  });
}

Waarde clsProefstuk::helling_groep() {
  // Both calls start an exchange of their own inside this one. The distance comes first in the
  // text, but C++ does not fix which call runs first.
  return uitwisseling([&] { return Waarde(afstand().tekst() + "|" + helling_instant().tekst()); });
}

void clsProefstuk::zettekst_x_y(Waarde& x, Waarde& y, Waarde& tekst) {
  uitwisseling([&] {
    // Both conversions come before the write, so an exception from either sends nothing. Column 3
    // and row 7 give "T3,7," and then the text.
    const int kolom = platform::als_byte(x.getal(), "zettekst_x_y x");
    const int regel = platform::als_byte(y.getal(), "zettekst_x_y y");
    frame("zettekst_x_y",
          "T" + std::to_string(kolom) + "," + std::to_string(regel) + "," + platform::overlay_tekst(tekst.tekst()));
  });
}

void clsProefstuk::schermwissen() {
  uitwisseling([&] {
    frame("schermwissen", "W");
    // Thrown after the write, so the port has the frame although the call fails.
    throw platform::Apparaatfout("schermwissen: geweigerd");
  });
}

void clsProefstuk::herstart_DE() {
  uitwisseling([&] {
    // The exchange stays open until the question is answered; any answer but yes sends the small
    // letter.
    const int antwoord = platform::MsgBox("Herstarten?", platform::vbYesNo);
    frame("herstart_DE", antwoord == platform::vbYes ? "R" : "r");
  });
}

void clsProefstuk::dataregel_PC_DE_update_foto(Waarde& nummer) {
  uitwisseling([&] {
    frame("dataregel_PC_DE_update_foto", "F" + nummer.tekst());
    // The frame carries the old value: "7" sends "F7" and leaves "foto 7" with the caller.
    nummer = Waarde("foto " + nummer.tekst());
  });
}

void clsProefstuk::video_record(Waarde& tekst) {
  uitwisseling([&] {
    frame("video_record", "V");
    tekst = Waarde("opname");
  });
}

clsAnder::clsAnder() : Kader(proefstuk_rij()) {}

}  // namespace proefstuk

// C linkage keeps the name unmangled, so it can be looked up in the loaded library. The caller
// receives a raw pointer to a new object, or null unless the name matches exactly, case included.
extern "C" platform::Component* kv_component_maken(const char* identificatie) {
  if (std::strcmp(identificatie, "Proefstuk.clsProefstuk") == 0) return new proefstuk::clsProefstuk;
  return nullptr;
}

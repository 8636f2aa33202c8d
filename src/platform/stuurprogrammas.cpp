/*
 * Gives the component member sets their fallback bodies, so that a driver class overrides just the
 * members its device has. A call made through a member set reaches the driver's override by
 * virtual dispatch, or else a body here, which throws an Apparaatfout with the member's name. The
 * fallbacks send nothing, leave their arguments untouched and do not go through the exchange
 * runner. That runner belongs to the shared base, one for each object, however many member sets
 * the object combines.
 */
#include "platform/stuurprogrammas.h"

#include "platform/uitvoerder.h"
#include "platform/apparaatfouten.h"

namespace platform {

// Component is a virtual base, so an object that is both recorder and data unit still runs this
// once and has one runner for both roles.
Component::Component() : uitvoerder_(std::make_unique<Uitvoerder>()) {}
// Defined here because the unique_ptr needs the full Uitvoerder type to delete it. The derived
// class's own members are already gone by then, so no call that uses them may still be running on
// the runner.
Component::~Component() = default;

Uitvoerder& Component::uitvoerder() { return *uitvoerder_; }

// Being noreturn, this lets the fallbacks that give a bool, an int or a Waarde do without a return
// statement. A handler for Schrijffout does not catch this error, since that class derives from
// the one thrown here.
void Component::ontbreekt(const std::string& lid) {
  throw Apparaatfout(fouttekst(Fout::niet_ondersteund, lid));
}

// Every member a class does not give itself fails naming the member.
#define KV_ONTBREEKT(klasse, resultaat, lid, ...) \
  resultaat klasse::lid(__VA_ARGS__) { ontbreekt(#lid); }

stuurprogramma_basis::~stuurprogramma_basis() = default;
// The Poort_nummer line without an argument, for example, becomes a body that calls
// ontbreekt("Poort_nummer"). Reading and setting share one name, so the error does not tell which
// of the two was called. A type with a comma outside parentheses would be split by the macro.
KV_ONTBREEKT(stuurprogramma_basis, std::shared_ptr<Poort>, mvarComObject)
KV_ONTBREEKT(stuurprogramma_basis, void, mvarComObject, std::shared_ptr<Poort>)
KV_ONTBREEKT(stuurprogramma_basis, std::shared_ptr<Poort>, ComObject)
KV_ONTBREEKT(stuurprogramma_basis, void, ComObject, std::shared_ptr<Poort>)
KV_ONTBREEKT(stuurprogramma_basis, int, Poort_nummer)
KV_ONTBREEKT(stuurprogramma_basis, void, Poort_nummer, int)
KV_ONTBREEKT(stuurprogramma_basis, void, OpenClose, bool&)
KV_ONTBREEKT(stuurprogramma_basis, void, settings, Component&)
KV_ONTBREEKT(stuurprogramma_basis, void, meldingen)

de_stuurprogramma::~de_stuurprogramma() = default;
// A reading that is not there throws instead of giving an empty Waarde, so the caller has to catch
// it. A virtual member added to the class without "= 0" needs its line here too, or the program
// does not link.
KV_ONTBREEKT(de_stuurprogramma, void, digviddll, std::shared_ptr<opname_stuurprogramma>)
KV_ONTBREEKT(de_stuurprogramma, Waarde, afstand)
KV_ONTBREEKT(de_stuurprogramma, void, afstand, Waarde&)
KV_ONTBREEKT(de_stuurprogramma, Waarde, afstand2)
KV_ONTBREEKT(de_stuurprogramma, void, afstand2, Waarde&)
KV_ONTBREEKT(de_stuurprogramma, void, afstand_wissel)
KV_ONTBREEKT(de_stuurprogramma, Waarde, helling_instant)
KV_ONTBREEKT(de_stuurprogramma, Waarde, helling_instant_60)
KV_ONTBREEKT(de_stuurprogramma, Waarde, helling_instant_ana)
KV_ONTBREEKT(de_stuurprogramma, Waarde, ADomzetter0)
KV_ONTBREEKT(de_stuurprogramma, Waarde, helling_groep)
KV_ONTBREEKT(de_stuurprogramma, Waarde, helling_status)
KV_ONTBREEKT(de_stuurprogramma, void, helling_wissel)
KV_ONTBREEKT(de_stuurprogramma, void, helling_start_profiel, Waarde&)
KV_ONTBREEKT(de_stuurprogramma, void, helling_lees_groep, Waarde&, Waarde&)
KV_ONTBREEKT(de_stuurprogramma, void, helling_stop_profiel)
KV_ONTBREEKT(de_stuurprogramma, void, hellingmeting_initialiseren)
KV_ONTBREEKT(de_stuurprogramma, void, hellingmeting_starten)
KV_ONTBREEKT(de_stuurprogramma, void, hellingmeting_stoppen)
KV_ONTBREEKT(de_stuurprogramma, void, helling_voorwaarts)
KV_ONTBREEKT(de_stuurprogramma, void, helling_achterwaarts)
KV_ONTBREEKT(de_stuurprogramma, Waarde, cam_tilt)
KV_ONTBREEKT(de_stuurprogramma, Waarde, cam_pan)
KV_ONTBREEKT(de_stuurprogramma, Waarde, helling_dwars)
KV_ONTBREEKT(de_stuurprogramma, void, zettekst_x_y, Waarde&, Waarde&, Waarde&)
KV_ONTBREEKT(de_stuurprogramma, void, schermwissen)
KV_ONTBREEKT(de_stuurprogramma, void, videoteller, Waarde&)
KV_ONTBREEKT(de_stuurprogramma, void, schrijf_systeemtekstveld, Waarde&)
KV_ONTBREEKT(de_stuurprogramma, void, overlay_wit_zwart_wissel, Waarde&)
KV_ONTBREEKT(de_stuurprogramma, void, Achtergrond_tekst_aan)
KV_ONTBREEKT(de_stuurprogramma, void, herstart_DE)
KV_ONTBREEKT(de_stuurprogramma, void, tijd_wissel)
KV_ONTBREEKT(de_stuurprogramma, void, datum_wissel)
KV_ONTBREEKT(de_stuurprogramma, void, foto_uit)
KV_ONTBREEKT(de_stuurprogramma, void, datum_uit)
KV_ONTBREEKT(de_stuurprogramma, void, tijd_uit)
KV_ONTBREEKT(de_stuurprogramma, void, dig_tilt_uit)
KV_ONTBREEKT(de_stuurprogramma, void, kijkrichtingdisplay_uit)
KV_ONTBREEKT(de_stuurprogramma, void, automatisch_EEx_temp_logo_uit)
KV_ONTBREEKT(de_stuurprogramma, void, datum_aan)
KV_ONTBREEKT(de_stuurprogramma, void, tijd_aan)
KV_ONTBREEKT(de_stuurprogramma, void, dig_tilt_aan)
KV_ONTBREEKT(de_stuurprogramma, void, kijkrichtingdisplay_aan)
KV_ONTBREEKT(de_stuurprogramma, void, automatisch_EEx_temp_logo_aan)
KV_ONTBREEKT(de_stuurprogramma, void, dataregel_PC_DE_update_foto, Waarde&)

videorecorder_stuurprogramma::~videorecorder_stuurprogramma() = default;
// A class that is also a de_stuurprogramma shares one stuurprogramma_basis with this set, so a
// single override of OpenClose or ComObject serves both.
KV_ONTBREEKT(videorecorder_stuurprogramma, void, video_record, Waarde&)
KV_ONTBREEKT(videorecorder_stuurprogramma, void, video_Pause, Waarde&)
KV_ONTBREEKT(videorecorder_stuurprogramma, void, video_stop, Waarde&)
KV_ONTBREEKT(videorecorder_stuurprogramma, void, Video_CTLMode, Waarde&)
KV_ONTBREEKT(videorecorder_stuurprogramma, Waarde, Video_Tellerstand)

opname_stuurprogramma::~opname_stuurprogramma() = default;
// The questions KanPauze and BenJeEr throw here as well: a card class that does not answer them is
// not taken as having said false.
KV_ONTBREEKT(opname_stuurprogramma, bool, KanPauze)
KV_ONTBREEKT(opname_stuurprogramma, void, KanPauze, bool)
KV_ONTBREEKT(opname_stuurprogramma, void, settings)
KV_ONTBREEKT(opname_stuurprogramma, bool, BenJeEr)
KV_ONTBREEKT(opname_stuurprogramma, bool, OpnameStarten, std::string&)
KV_ONTBREEKT(opname_stuurprogramma, void, OpnameStoppen)
KV_ONTBREEKT(opname_stuurprogramma, void, OpnamePauze)
KV_ONTBREEKT(opname_stuurprogramma, void, OpnameDoorgaan)
KV_ONTBREEKT(opname_stuurprogramma, void, KaartKlaarzetten)
KV_ONTBREEKT(opname_stuurprogramma, bool, StartKaart, std::string&)
KV_ONTBREEKT(opname_stuurprogramma, void, StopKaart)
KV_ONTBREEKT(opname_stuurprogramma, Waarde, KaartOpen)
KV_ONTBREEKT(opname_stuurprogramma, void, Preview, bool&)
KV_ONTBREEKT(opname_stuurprogramma, Waarde, OpnameBytes)
fotokaart_stuurprogramma::~fotokaart_stuurprogramma() = default;
// Preview and settings have the same signatures as in opname_stuurprogramma, so one override in a
// class that derives from both serves both sets. Foto throws before `status` is written, so its
// value then says nothing about the picture.
KV_ONTBREEKT(fotokaart_stuurprogramma, void, Foto, std::string&, int&)
KV_ONTBREEKT(fotokaart_stuurprogramma, void, Preview, bool&)
KV_ONTBREEKT(fotokaart_stuurprogramma, void, settings)

#undef KV_ONTBREEKT
afstandteller_stuurprogramma::~afstandteller_stuurprogramma() = default;
// These two are written out without the macro, so the quoted name has to be changed along with the
// member's. teller_starten has no fallback: it is pure, and a counter class must give it to be
// created at all.
void afstandteller_stuurprogramma::teller_lezen(Waarde&) { ontbreekt("teller_lezen"); }
void afstandteller_stuurprogramma::teller_zetten(long) { ontbreekt("teller_zetten"); }

}  // namespace platform

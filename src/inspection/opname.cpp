/*
 * Runs the film recording of an inspection on the digital video card and, when its port is open,
 * on a video recorder beside it. Clicks on the two picture buttons move each device between rest,
 * recording and paused, and that state is held as the name of the button's icon, read and set
 * through digvid() and recorder(). While a device runs, its timer method updates the counter, the
 * screen texts and the overlay on the monitor. The counter in records::staat() is shared by both
 * timers, and new observations take their video time from it. Window functions that are not set
 * are skipped or replaced by a default.
 */
#include "inspection/opname.h"

#include <QTime>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <system_error>
#include <unistd.h>

#include "core/apparaten.h"
#include "core/beeldtekst.h"
#include "core/de_koppeling.h"
#include "core/getallen.h"
#include "core/klantprofiel.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/records.h"
#include "core/sufrib_regels.h"
#include "core/tekst.h"
#include "core/waarnemingentabel.h"
#include "inspection/filmnamen.h"
#include "inspection/knoop_selecteren.h"
#include "inspection/knoopsoort.h"
#include "inspection/waarneming_invoer.h"
#include "platform/boom.h"
#include "platform/cp1252.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "platform/schermtekst.h"
#include "records/editorstaat.h"

namespace Inspectie {

namespace {

using platform::MsgBox;
using platform::vbYes;
using platform::vbNo;

bool ja_opname(const std::string& vraag) { return MsgBox(vraag, platform::vbYesNo) == vbYes; }

// A call on the recorder with its label; nothing without a recorder object.
void recorder_aanroepen(const std::string& label, void (platform::videorecorder_stuurprogramma::*lid)(platform::Waarde&)) {
  // A missing recorder is thrown as an Apparaatfout, so it takes the same way as a call that
  // fails, under the same label.
  Module1::apparaat_aanroepen(label, [&] {
    const auto objvid = Module1::apparaten().objvid;
    if (!objvid) throw Module1::Apparaatfout("Object variable or With block variable not set");
    // The recorder's methods take their argument by non-const reference, so a named value is
    // needed even though it is empty.
    platform::Waarde w("");
    ((*objvid).*lid)(w);
  });
}

void kaart_aanroepen(const std::string& label, void (platform::opname_stuurprogramma::*lid)()) {
  Module1::apparaat_aanroepen(label, [&] {
    const auto kaart = Module1::apparaten().objdigvid;
    if (!kaart) throw Module1::Apparaatfout("Object variable or With block variable not set");
    ((*kaart).*lid)();
  });
}

// Seconds of an "h:m:s" counter; missing or unreadable parts count 0.
long teller_seconden(const std::string& t) {
  const auto delen = Module1::splitsen(t, ':');
  long s = 0;
  // Parts count from the left: "1:02:03" gives 3600 + 120 + 3 = 3723, but "0:55" is 0 hours and 55
  // minutes, so 3300. Parts after the third are ignored.
  for (size_t i = 0; i < 3; ++i) {
    const long factor = i == 0 ? 3600 : i == 1 ? 60 : 1;
    if (i < delen.size()) s += std::lround(Module1::getal_lezen(delen[i])) * factor;
  }
  return s;
}

long teller_minuten(const std::string& t) {
  const auto delen = Module1::splitsen(t, ':');
  // The second part from the left; a text without a colon gives 0.
  return delen.size() > 1 ? std::lround(Module1::getal_lezen(delen[1])) : 0;
}

// The sizes of the films of the video folder (".mpg" in any letter case).
std::uintmax_t filmgrootte(const std::string& map) {
  std::uintmax_t som = 0;
  std::error_code fout;
  // The error_code forms do not throw: a folder that cannot be opened gives 0, and an error
  // halfway ends the loop with the sum so far.
  for (std::filesystem::directory_iterator it(map, fout), eind; !fout && it != eind; it.increment(fout)) {
    const std::string naam = it->path().filename().string();
    if (naam.size() < 4 || platform::cp1252_hoofdletters(naam.substr(naam.size() - 4)) != ".MPG") continue;
    // A separate error code, so that one file whose size cannot be read is left out without ending
    // the loop.
    std::error_code f2;
    const auto n = it->file_size(f2);
    if (!f2) som += n;
  }
  return som;
}

}  // namespace

// 3725 seconds give "01:02:05" and a negative number gives "00:00:00". Each part keeps its last
// two digits, so 100 hours show as "00".
std::string seconden_naar_tijd(long seconden) {
  if (seconden < 0) seconden = 0;
  const auto twee = [](long n) {
    const std::string t = "00" + std::to_string(n);
    return t.substr(t.size() - 2);
  };
  return twee(seconden / 3600) + ":" + twee(seconden % 3600 / 60) + ":" + twee(seconden % 60);
}

// The next colour follows from the last one, so it blinks once per tick. Outside minute 55 a
// running counter is white and one that stands still alternates red and white. In minute 55 a
// running counter alternates blue and white, and one that stands still blue and red.
Tellerkleur tellerkleur(Tellerkleur vorige, const std::string& nieuw, const std::string& oud) {
  const bool stil = teller_seconden(nieuw) == teller_seconden(oud);
  if (teller_minuten(nieuw) != 55) {
    if (!stil) return Tellerkleur::wit;
    return vorige == Tellerkleur::rood ? Tellerkleur::wit : Tellerkleur::rood;
  }
  switch (vorige) {
    case Tellerkleur::rood: return Tellerkleur::blauw;
    case Tellerkleur::blauw: return stil ? Tellerkleur::rood : Tellerkleur::wit;
    case Tellerkleur::wit: return Tellerkleur::blauw;
  }
  return Tellerkleur::wit;
}

bool tellerplek(Tellerplek& plek) {
  const auto posten = Module1::layout_lezen(Module1::layout_instelling(Module1::kLayoutAlgemeen));
  // A layout of another length is refused before entry 62 is read. plek changes only when the
  // method returns true.
  if (posten.size() != static_cast<size_t>(Module1::kLayoutItems)) return false;
  const auto& p = posten[62];
  if (!p.getoond()) return false;
  plek = {p.kolom, p.rij};
  return true;
}

Opnamebediening::Opnamebediening(platform::Boom& boom, Boomrijen& rijen) : boom_(boom), rijen_(rijen) {}

// Returns a reference, so that callers set the state by assigning to it. Without a window function
// the state lives in one static text, shared by every object of this class.
std::string& Opnamebediening::digvid() {
  static std::string eigen = kDigvidRust;
  return venster.digvid_icoon ? venster.digvid_icoon() : eigen;
}
std::string& Opnamebediening::recorder() {
  static std::string eigen = kRecorderRust;
  return venster.recorder_icoon ? venster.recorder_icoon() : eigen;
}
// This and the next helpers pass a request on to the window and do nothing when its function is
// not set, so the callers need no tests.
void Opnamebediening::plaatje(const std::string& knop, const std::string& naam) {
  if (venster.plaatje) venster.plaatje(knop, naam);
}
void Opnamebediening::timer(const std::string& naam, bool aan) {
  if (venster.timer_zetten) venster.timer_zetten(naam, aan);
}
void Opnamebediening::tonen(const std::string& paneel, bool zichtbaar) {
  if (venster.tonen) venster.tonen(paneel, zichtbaar);
}
void Opnamebediening::tekst(const std::string& naam, const std::string& t) {
  if (venster.tekst) venster.tekst(naam, t);
}
void Opnamebediening::focus() {
  if (venster.focus) venster.focus();
}
void Opnamebediening::gebeurtenissen() {
  if (venster.gebeurtenissen) venster.gebeurtenissen();
}
// Milliseconds on a steady clock, so a change of the system time does not disturb the film
// counter. The values have meaning only as differences.
int64_t Opnamebediening::nu() const {
  if (venster.klok) return venster.klok();
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
// Pending events are handled once, before the wait. With a clock from the window, the loop ends
// only when that clock moves on.
void Opnamebediening::wachten(int ms) {
  gebeurtenissen();
  const int64_t einde = nu() + ms;
  while (nu() < einde) {
    if (venster.pauze) venster.pauze();
    else usleep(5000);
  }
}

// Recorded time without the pauses. Started at 1000, paused at 11000 and resumed at 16000, the
// count at 21000 is 21000 - 1000 - 5000 = 15000 ms. During a pause it stands still at the moment
// the pause began.
int64_t Opnamebediening::verstreken_ms() const {
  const int64_t tot = gepauzeerd_ ? pauze_begin_ms_ : nu();
  return std::max<int64_t>(0, tot - start_ms_ - pauze_totaal_ms_);
}

// One button for start, pause, resume and stop: the icon state chooses the branch. The hourglass
// test comes first, because stoppen sets the hourglass while it works and a click must not start a
// second action meanwhile.
void Opnamebediening::Picture3_Click() {
  if (venster.zandloper && venster.zandloper()) {
    MsgBox(Module1::schermmelding(kZandloperBezig));
    return;
  }
  platform::Knoop* node = venster.geselecteerd ? venster.geselecteerd() : nullptr;
  if (!node) {
    MsgBox(Module1::schermmelding(47));
    focus();
    return;
  }
  const auto& s = Module1::state();
  const bool kaart = s.digitale_videokaart_aanwezig;
  // A copy, because the branches change the text that digvid() refers to.
  const std::string status = digvid();
  if (status == kDigvidRust) {
    starten(node);
  } else if (status == kDigvidOpname) {
    // Without an active inspection a click can only put the icon back to rest, after a question;
    // the card is not called.
    if (!s.inspecteren_actief) {
      if (ja_opname(Module1::schermmelding(834))) {
        plaatje("Picture3", "dcwit");
        digvid() = kDigvidRust;
      }
    } else if (kaart) {
      if (kan_pauze()) {
        // The shortcut key asks nothing: after half a second the preset vbNo leads to stoppen. In
        // the question Yes pauses, No stops and Cancel lets the film run on.
        int antwoord = vbNo;
        if (sneltoets_opname) wachten(500);
        else antwoord = MsgBox(Module1::schermmelding(33), platform::vbYesNoCancel | platform::vbDefaultButton2);
        if (antwoord == vbYes) pauzeren();
        else if (antwoord == vbNo) stoppen();
      } else if (stopvraag()) {
        stoppen();
      }
    }
  } else if (status == kDigvidPauze) {
    if (s.inspecteren_actief && kaart && kan_pauze()) {
      // Refusing to resume leads to the question whether to stop; refusing that too leaves the
      // film paused.
      if (ja_opname(Module1::schermmelding(35))) hervatten();
      else if (stopvraag()) stoppen();
    }
  } else {
    // An icon name that is none of the three states puts both buttons back to rest.
    plaatje("Picture3", "dcwit");
    plaatje("Picture5", "recwit");
    digvid() = kDigvidRust;
    recorder() = kRecorderRust;
  }
  focus();
}

bool Opnamebediening::kan_pauze() {
  // Starts as true and changes only when the card answers.
  bool kan = true;
  Module1::apparaat_aanroepen("objdigvid.KanPauze: ", [&] {
    const auto kaart = Module1::apparaten().objdigvid;
    if (!kaart) throw Module1::Apparaatfout("Object variable or With block variable not set");
    kan = kaart->KanPauze();
  });
  return kan;
}

bool Opnamebediening::stopvraag() { return sneltoets_opname || ja_opname(Module1::schermmelding(34)); }

// Starts a film for the selected pipe or manhole. The order counts: folder and film name are
// settled first, then the card records, then the name goes into the file, and last the timers and
// the recorder start. Each return before the card's start leaves icons, timers and the recorder as
// they were.
void Opnamebediening::starten(platform::Knoop* node) {
  auto& s = Module1::state();
  if (!s.inspecteren_actief) {
    MsgBox(Module1::schermmelding(835) + "\n" + Module1::schermmelding(836) + "\n" + Module1::schermmelding(837));
    return;
  }
  if (!sneltoets_opname && !ja_opname(Module1::schermmelding(39))) return;
  // An observation row records for its pipe or manhole at once.
  if (knoopsoort(*node) == Knoopsoort::waarneming && node->Parent()) {
    node = node->Parent();
    if (venster.selecteren) venster.selecteren(node->ItemId());
  }
  const Knoopsoort soort = knoopsoort(*node);
  if (soort != Knoopsoort::streng && soort != Knoopsoort::put) {
    MsgBox(Module1::schermmelding(47));
    platform::Beep();
    return;
  }
  // A row without children may simply not have been read yet, so its observations are read first.
  // If there are still none and the distance is above 2.5, the operator must confirm the start; No
  // is the default answer.
  if (node->Count() == 0) {
    rijen_.lees_waarnemingen_in(node);
    node->SetExpanded(true);
    if (node->Count() == 0 && Module1::huidige_afstand_getal() > 2.5) {
      const std::string vraag = Module1::evaluatie().huidige_afstand.tekst() + " " + Module1::schermmelding(50);
      if (MsgBox(vraag, platform::vbYesNo | platform::vbDefaultButton2) != vbYes) return;
    }
  }

  // The video folder, beside the inspection file under its name; photos share it.
  if (!platform::map_bestaat(s.videomap)) {
    std::string map = s.huidig_inspectiebestand;
    // Takes off the four characters of the extension: a path ending in "New.SUF" gives a folder
    // ending in "New".
    if (map.size() > 4) map.resize(map.size() - 4);
    if (platform::map_maken(map)) {
      s.videomap = map;
      s.foto_laatste_nummer = 0;
      s.foto_lijst.clear();
    }
  }
  // Tested again, since making the folder may have failed; the film also needs a folder that can
  // be written to.
  if (!platform::map_bestaat(s.videomap) || access(s.videomap.c_str(), W_OK) != 0) {
    MsgBox(Module1::schermmelding(838) + platform::pad_als_tekst(s.videomap));
    return;
  }

  Filmnaam film = filmnaam_bepalen(*node, s.videomap);
  if (!film.gelukt) return;
  if (!s.digitale_videokaart_aanwezig) return;
  deel_afstand_lezen(film);

  // Nothing is written before the card records: a refused start leaves the file as it was.
  const std::string pad = Module1::bijsnijden(platform::pad_samenvoegen(s.videomap, film.naam));
  bool gestart = false;
  std::string fout;
  // Its own try instead of kaart_aanroepen, because the outcome decides what follows: a false
  // return and an exception both count as a refused start.
  try {
    const auto kaart = Module1::apparaten().objdigvid;
    if (!kaart) throw Module1::Apparaatfout("Object variable or With block variable not set");
    // The card gets a copy, so pad keeps the name that may have to be removed below.
    std::string naam = pad;
    gestart = kaart->OpnameStarten(naam);
    if (!gestart) fout = "False";
  } catch (const std::exception& e) {
    fout = e.what();
  }
  if (!gestart) {
    // A film that already exists under this name, letter case not counting, gets its own message;
    // otherwise the card's error text is shown.
    if (platform::zoek_zonder_hoofdletters(s.videomap, film.naam)) MsgBox(Module1::schermmelding(kFilmAanwezig));
    else MsgBox("objdigvid.OpnameStarten: " + fout);
    plaatje("Picture3", "dcwit");
    digvid() = kDigvidRust;
    return;
  }
  // The record or the part's line now names the film; a refused write takes the film back.
  if (!filmnaam_vastleggen(film, *node, rijen_).gelukt()) {
    // The card stops before the film is removed, so that it is not still writing to it.
    kaart_aanroepen("objdigvid.OpnameStoppen: ", &platform::opname_stuurprogramma::OpnameStoppen);
    std::error_code weg;
    std::filesystem::remove(pad, weg);
    s.opname_bestand.clear();
    plaatje("Picture3", "dcwit");
    digvid() = kDigvidRust;
    return;
  }
  platform::Maplijsten::vergeten();
  digvid() = kDigvidOpname;
  plaatje("Picture3", "dcrood");
  tonen("Picture4", true);
  // The timer is off while the values that verstreken_ms reads are set anew, and goes on again
  // when they belong together.
  timer(kTimerDigvid, false);
  start_ms_ = nu();
  pauze_totaal_ms_ = 0;
  gepauzeerd_ = false;
  // Lets timer_digvid_Timer report a failing size once more for this film.
  bytes_fout_gemeld_ = false;
  records::staat().videotellerstand = seconden_naar_tijd(0);
  timer(kTimerDigvid, true);

  // The recorder follows only after the card has started and the name is in the file, so a refused
  // start does not set the tape running.
  if (s.video_poort_open) {
    recorder_aanroepen("objvid.video_record: ", &platform::videorecorder_stuurprogramma::video_record);
    plaatje("Picture5", "recrood");
    recorder() = kRecorderOpname;
    tonen("Picture6", true);
    timer(kTimerRecorder, true);
  }
}

// The moment is taken before the card is called, so the time that call takes does not count as
// film. The card's timer stays on, but verstreken_ms now gives a fixed value.
void Opnamebediening::pauzeren() {
  pauze_begin_ms_ = nu();
  gepauzeerd_ = true;
  kaart_aanroepen("objdigvid.opnamepauze: ", &platform::opname_stuurprogramma::OpnamePauze);
  plaatje("Picture3", "dcgeel");
  digvid() = kDigvidPauze;
  if (Module1::state().video_poort_open) {
    recorder_aanroepen("objvid.video_Pause: ", &platform::videorecorder_stuurprogramma::video_Pause);
    plaatje("Picture5", "recgeel");
    recorder() = kRecorderPauze;
    timer(kTimerRecorder, false);
  }
}

void Opnamebediening::hervatten() {
  // Adds this pause to the total. The flag guards against adding the same pause twice.
  if (gepauzeerd_) pauze_totaal_ms_ += nu() - pauze_begin_ms_;
  gepauzeerd_ = false;
  kaart_aanroepen("objdigvid.OpnameDoorgaan: ", &platform::opname_stuurprogramma::OpnameDoorgaan);
  plaatje("Picture3", "dcrood");
  digvid() = kDigvidOpname;
  const auto& s = Module1::state();
  if (s.video_poort_open) {
    // A recorder of type 7 resumes on video_stop, the others on video_record; Picture5_Click makes
    // the same choice.
    recorder_aanroepen("objvid.video_Pause: ", s.video_type == 7 ? &platform::videorecorder_stuurprogramma::video_stop
                                                                : &platform::videorecorder_stuurprogramma::video_record);
    plaatje("Picture5", "recrood");
    recorder() = kRecorderOpname;
    timer(kTimerRecorder, true);
  }
}

// Stops the recorder first and then the card, under the hourglass that makes Picture3_Click refuse
// clicks until the end.
void Opnamebediening::stoppen() {
  auto& s = Module1::state();
  if (venster.zandloper_zetten) venster.zandloper_zetten(true);
  if (s.video_poort_open) {
    recorder_aanroepen("objvid.video_stop: ", &platform::videorecorder_stuurprogramma::video_stop);
    // Type 7 gets a second stop after 100 ms.
    if (s.video_type == 7) {
      wachten(100);
      recorder_aanroepen("objvid.video_stop: ", &platform::videorecorder_stuurprogramma::video_stop);
    }
    s.opname_bestand.clear();
    plaatje("Picture5", "recwit");
    recorder() = kRecorderRust;
    timer(kTimerRecorder, false);
  }
  if (sneltoets_opname) wachten(100);
  // the film is closed before the crew is told it stopped: it must not run on while they read
  kaart_aanroepen("objdigvid.OpnameStoppen: ", &platform::opname_stuurprogramma::OpnameStoppen);
  if (!sneltoets_opname) MsgBox(Module1::schermmelding(37));
  plaatje("Picture3", "dcwit");
  digvid() = kDigvidRust;
  timer(kTimerDigvid, false);
  gepauzeerd_ = false;
  // Repeated for the case without an open recorder port; while opname_bestand is filled, new
  // observations take it as their film.
  s.opname_bestand.clear();
  platform::Maplijsten::vergeten();
  if (venster.zandloper_zetten) venster.zandloper_zetten(false);
}

// Ends a film that the card can no longer write. The timer goes off first, so that no further tick
// runs into the same fault, and the message comes last, when both devices and their icons are at
// rest.
void Opnamebediening::filmfout(const std::string& tekst) {
  auto& s = Module1::state();
  timer(kTimerDigvid, false);
  if (s.video_poort_open && recorder() != kRecorderRust) {
    recorder_aanroepen("objvid.video_stop: ", &platform::videorecorder_stuurprogramma::video_stop);
    plaatje("Picture5", "recwit");
    recorder() = kRecorderRust;
    timer(kTimerRecorder, false);
  }
  // the card closes what it wrote; its stop names the same fault, which is told here once
  try {
    if (const auto kaart = Module1::apparaten().objdigvid) kaart->OpnameStoppen();
  } catch (const std::exception&) {
  }
  plaatje("Picture3", "dcwit");
  digvid() = kDigvidRust;
  gepauzeerd_ = false;
  s.opname_bestand.clear();
  platform::Maplijsten::vergeten();
  MsgBox(tekst + "\n" + Module1::schermmelding(37));
}

// Works the recorder alone, and is refused while the button of the digital card is visible, since
// the recorder then follows the card.
void Opnamebediening::Picture5_Click() {
  auto& s = Module1::state();
  if (venster.digvid_knop_zichtbaar && venster.digvid_knop_zichtbaar()) {
    MsgBox(Module1::schermmelding(48));
    return;
  }
  if (!s.video_poort_open) return;
  using R = platform::videorecorder_stuurprogramma;
  // keer counts for type 7 only: two stops while recording and three from a pause. Other types get
  // one stop in both cases.
  const auto stop = [&](int keer) {
    for (int i = 0; i < (s.video_type == 7 ? keer : 1); ++i) recorder_aanroepen("objvid.video_stop: ", &R::video_stop);
    s.opname_bestand.clear();
    plaatje("Picture5", "recwit");
    recorder() = kRecorderRust;
    timer(kTimerDummyVideo, false);
    timer(kTimerRecorder, false);
  };
  const std::string status = recorder();
  if (status == kRecorderRust) {
    if (!sneltoets_opname && !ja_opname(Module1::schermmelding(840))) return;
    recorder_aanroepen("objvid.video_record: ", &R::video_record);
    plaatje("Picture5", "recrood");
    recorder() = kRecorderOpname;
    timer(kTimerDummyVideo, true);
    timer(kTimerRecorder, true);
    tonen("Picture6", true);
    // New observations copy opname_bestand as their film, so the name in field 23 of the pipe
    // record is taken over here.
    s.opname_bestand = Module1::bijsnijden(Module1::records().riool_waarden[23]);
  } else if (status == kRecorderOpname) {
    // The pause is not offered for type 8 or under the shortcut key. Refusing it leads on to the
    // question whether to stop.
    if (s.video_type != 8 && !sneltoets_opname && ja_opname(Module1::schermmelding(841))) {
      recorder_aanroepen("objvid.video_pause: ", &R::video_Pause);
      plaatje("Picture5", "recgeel");
      recorder() = kRecorderPauze;
      timer(kTimerRecorder, false);
      return;
    }
    if (sneltoets_opname || ja_opname(Module1::schermmelding(842))) stop(2);
  } else if (status == kRecorderPauze) {
    if (ja_opname(Module1::schermmelding(843))) {
      recorder_aanroepen("objvid.video_record: ", s.video_type == 7 ? &R::video_stop : &R::video_record);
      plaatje("Picture5", "recrood");
      recorder() = kRecorderOpname;
      timer(kTimerRecorder, true);
    } else if (ja_opname(Module1::schermmelding(842))) {
      stop(3);
    }
  }
}

// Puts the counter on the monitor through the data unit, provided the layout shows it and the
// unit's port is open.
void Opnamebediening::teller_naar_overlay(const std::string& tekst, bool profiel_uitzondering) {
  const auto& s = Module1::state();
  Tellerplek plek;
  if (!tellerplek(plek) || !s.de_poort_open) return;
  const auto objde = Module1::apparaten().objde;
  // A tick gives way to a call on the data unit that is under way.
  if (Module1::apparaat_bezig(objde)) return;
  const std::string t = tekst.substr(0, 9);
  // Types 4, 9 and 10 take the counter through videoteller and get no position; the others get it
  // as text at the column and row of the layout.
  if (s.de_type == 4 || s.de_type == 9 || s.de_type == 10) {
    // Only the card's timer passes true here, so a customer profile with its own counter holds
    // back that timer's writes and not those of the recorder's timer.
    if (profiel_uitzondering && Module1::klantprofiel::eigen_videoteller()) return;
    // a tick's write that failed is shown as a tick's read that failed: once per failure
    Module1::naar_de_schrijven("objde.videoteller = tekst: ", [&] {
      if (!objde) throw Module1::Apparaatfout("Object variable or With block variable not set");
      platform::Waarde w(t);
      objde->videoteller(w);
    }, false);
  } else {
    Module1::naar_de_schrijven("objde.zettekst_x_y: ", [&] {
      if (!objde) throw Module1::Apparaatfout("Object variable or With block variable not set");
      platform::Waarde x(plek.kolom), y(plek.rij), w(Module1::bijsnijden(t));
      objde->zettekst_x_y(x, y, w);
    }, false);
  }
}

// Runs on each tick of the card's timer. The film size is read only while recording and when the
// card is not busy; the counter below is updated on every tick, also in a pause.
void Opnamebediening::timer_digvid_Timer() {
  auto& s = Module1::state();
  const auto kaart = Module1::apparaten().objdigvid;
  if (digvid() == kDigvidOpname && !Module1::apparaat_bezig(kaart)) {
    double bytes = 0;
    bool gelezen = false;
    try {
      if (!kaart) throw Module1::Apparaatfout("Object variable or With block variable not set");
      const platform::Waarde w = kaart->OpnameBytes();
      tekst("Label2", w.tekst());
      bytes = w.getal();
      gelezen = true;
    } catch (const platform::Filmfout& e) {
      // The film cannot go on: said now, and the recording ends with what was written.
      filmfout(std::string("objdigvid.OpnameBytes: ") + e.what());
      // filmfout has already stopped the timer and reset the state, so the rest of this tick must
      // not run.
      return;
    } catch (const std::exception& e) {
      // Said once per recording; the size goes on without it.
      if (!bytes_fout_gemeld_) MsgBox(std::string("objdigvid.OpnameBytes: ") + e.what());
      bytes_fout_gemeld_ = true;
    }
    double som = static_cast<double>(filmgrootte(s.videomap));
    // For card type 1 the size it reports is added to the films in the folder, unless the read
    // failed. The division is cut to whole megabytes: 4718592 bytes are 4.5 and show as "4 Mb".
    if (s.digvidkaart_type == 1 && gelezen) som += bytes;
    tekst("Label9", std::to_string(static_cast<long long>(som / 1024 / 1024)) + " Mb");
  }
  auto& teller = records::staat().videotellerstand;
  teller = seconden_naar_tijd(static_cast<long>(verstreken_ms() / 1000));
  tekst("Text2", teller);
  // With setting 1 the monitor shows the recorder's counter, while the window keeps the film's own
  // time.
  teller_naar_overlay(s.video_teller_op_monitor == 1 ? recorderteller : teller, true);
}

// Reads the recorder's counter on each tick. When the port is closed or the recorder is busy, the
// last counter stays and the lines at the end still run.
void Opnamebediening::Timer_recorder_Timer() {
  const auto& s = Module1::state();
  const auto objvid = Module1::apparaten().objvid;
  if (s.video_poort_open && !Module1::apparaat_bezig(objvid)) {
    const std::string vorige = recorderteller;
    std::string nieuw = vorige;
    try {
      if (objvid) nieuw = objvid->Video_Tellerstand().tekst();
    } catch (const std::exception&) {
      // a failing read keeps the previous counter
    }
    nieuw = nieuw.substr(0, 9);
    // A counter that is no time is the recorder's complaint, not a position.
    const std::string kaal = Module1::bijsnijden(nieuw);
    const bool tijd = !kaal.empty() && kaal.find_first_not_of("0123456789:") == std::string::npos;
    // The previous counter stays for an empty text or one with other characters than digits and
    // colons. tellerkleur then sees two equal values, so a faulty read colours the label like a
    // counter that stands still.
    if (kaal == "error" || kaal == "-999" || !tijd) nieuw = vorige;
    recorderteller = nieuw;
    tekst("Label4", recorderteller);
    label4 = tellerkleur(label4, recorderteller, vorige);
    if (venster.label4_kleur) venster.label4_kleur(label4);
  }
  auto& teller = records::staat().videotellerstand;
  // With the card's button visible the shared counter belongs to timer_digvid_Timer and is left
  // alone. An empty counter is replaced by the time of day, so that new observations still get a
  // time.
  if (!(venster.digvid_knop_zichtbaar && venster.digvid_knop_zichtbaar())) teller = recorderteller;
  if (teller.empty()) teller = QTime::currentTime().toString("HH:mm:ss").toStdString();
  teller_naar_overlay(teller, false);
  tekst("Text2", teller);
}

}  // namespace Inspectie

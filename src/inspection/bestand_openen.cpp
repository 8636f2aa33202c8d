#include "inspection/bestand_openen.h"
#include "platform/schermtekst.h"

#include <ctime>
#include <utility>

#include "core/bestand_lezen.h"
#include "core/bestand_schrijven.h"
#include "core/inspectiebestand.h"
#include "core/mappen.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/tekst.h"
#include "core/records.h"
#include "core/registers.h"
#include "core/regel_sleutel.h"
#include "core/waarnemingsindex.h"
#include "inspection/boom_lezen.h"
#include "inspection/filmnamen.h"
#include "inspection/functiewissel.h"
#include "core/haken.h"
#include "inspection/inspectie_instellingen.h"
#include "inspection/tekst.h"
#include "platform/bestandsattributen.h"
#include "platform/geheugen.h"
#include "platform/boom.h"
#include "platform/cp1252.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "platform/settings.h"

namespace Inspectie {

namespace {

std::string laatste_deel(const std::string& pad) {
  const size_t p = pad.find_last_of('/');
  return p == std::string::npos ? pad : pad.substr(p + 1);
}

int seconden_na_middernacht() {
  const std::time_t nu = std::time(nullptr);
  std::tm t{};
  localtime_r(&nu, &t);
  return t.tm_hour * 3600 + t.tm_min * 60 + t.tm_sec;
}

OpenUitkomst geweigerd(const std::string& melding) {
  platform::MsgBox(melding, platform::vbOKOnly);
  OpenUitkomst u;
  u.melding = melding;
  return u;
}

}  // namespace

std::string cd_inspecteren_melding() {
  return Module1::schermmelding(kCdInspecteren) + "\n " + Module1::schermmelding(kFunctieKavorint);
}

void fotonummering_lezen(const std::string& fotomap) {
  auto& s = Module1::state();
  const std::string cfg = platform::bestaand_pad(fotomap, "fotonum.cfg");
  if (!platform::bestand_bestaat(cfg)) {
    s.foto_laatste_nummer = 0;
    if (s.dreskampbestand_aanwezig) {
      s.fotonummering_soort = 2;
      platform::SaveSetting(kApp, kSectie, "foto_nummering", "2");
    }
    return;
  }
  const auto inhoud = bestand_inhoud(cfg);
  if (!inhoud) return;
  const std::string regel = inhoud->substr(0, inhoud->find_first_of("\r\n"));
  const auto delen = Module1::splitsen_views(regel, '\t');
  if (delen.size() != 2) return;
  const auto soort = geheel_uit_tekst(delen[0]);
  const auto nummer = geheel_uit_tekst(delen[1]);
  if (!soort || !nummer) return;
  s.fotonummering_soort = *soort;
  s.foto_laatste_nummer = *nummer;
}

bool fotonummering_schrijven(const std::string& fotomap, int soort, int nummer) {
  auto getal = [](int n) { return (n < 0 ? "" : " ") + std::to_string(n) + " "; };
  return Module1::bestand_aanmaken_of_vervangen(platform::bestaand_pad(fotomap, "fotonum.cfg"),
                                                getal(soort) + "\t" + getal(nummer) + "\r\n")
      .gelukt();
}

OpenUitkomst bestanden_openen(platform::Boom& boom, const OpenVerzoek& gevraagd, const OpenVenster& venster) {
  // The heap room made ready for the rows (bestand_doorlezen) that they did not take, and what the
  // rows of the file shown before left free, go back to the system when the opening ends, read or
  // refused: a file of a few rows and a gigabyte of zeros would keep half a gigabyte. The room the
  // program's start made ready stays.
  struct Teruggeven {
    ~Teruggeven() { platform::heap_teruggeven(Module1::kOpeningsheap); }
  } const teruggeven;
  platform::heap_klaarzetten_ophouden();
  auto& s = Module1::state();
  auto& b = Module1::haken();
  OpenVerzoek verzoek = gevraagd;
  const bool inspecteren = s.programmafunctie == "inspecteren";

  // 1. one file at a time while inspecting
  if (inspecteren && verzoek.geselecteerd.size() > 1) return geweigerd(Module1::schermmelding(76));

  // 2. a Belgian XML file becomes an inspection file beside it, which is then opened; a pipe, a
  // device or a folder under such a name is not read
  if (eindigt_op(verzoek.naam, ".XML")) {
    const std::string xml = platform::pad_samenvoegen(verzoek.map, verzoek.naam);
    if (platform::geen_gewoon_bestand(xml))
      return geweigerd(platform::pad_als_tekst(xml) + Module1::schermmelding(Module1::kGeenGewoonBestand));
    b.zandloper(true);
    // a refused import has shown its one box: no second one follows, and no older file opens
    if (!b.xml_naar_SUBRIB20(platform::pad_samenvoegen(verzoek.map, verzoek.naam))) {
      b.zandloper(false);
      return {};
    }
    const std::string naam = laatste_deel(Module1::xml_suf_pad(verzoek.naam));
    const auto gevonden = platform::zoek_zonder_hoofdletters(verzoek.map, naam);
    s.huidig_inspectiebestand = gevonden ? *gevonden : platform::pad_samenvoegen(verzoek.map, naam);
    b.zandloper(false);
    if (!gevonden) return geweigerd(Module1::schermmelding(kGeenXmlSuf));
    const std::string schijfnaam = laatste_deel(*gevonden);
    if (!venster.lijst_selecteren || venster.lijst_selecteren(schijfnaam)) return bestanden_openen(boom, {verzoek.map, schijfnaam, {schijfnaam}}, venster);
  }

  // 3. may this user write the file that was clicked?
  if (!s.huidig_inspectiebestand.empty() && platform::bestand_bestaat(s.huidig_inspectiebestand) &&
      !platform::geen_gewoon_bestand(s.huidig_inspectiebestand)) {
    const std::string& pad = s.huidig_inspectiebestand;
    const int type = platform::schijf_gegevens(pad).type;
    // A CD or DVD cannot be written by anyone, nor a file another copy of the program holds;
    // the viewer function settles both below.
    if (type != platform::schijf_cdrom && !Module1::elders_geopend(pad)) {
      const bool gelukt = platform::schrijfbaar_maken(pad);
      if (!gelukt && !s.geen_schrijfbewerkingen &&
          platform::MsgBox(Module1::schermmelding(kNietGerechtigd), platform::vbYesNo) == platform::vbYes) {
        s.geen_schrijfbewerkingen = true;
        platform::SaveSetting(kApp, kSectie, "Geen schrijfbewerkingen sufbestand", "True");
      }
    }
  }

  // 4. the file and its first line
  const std::string open_bestand = s.huidig_inspectiebestand;
  s.huidig_inspectiebestand = platform::pad_samenvoegen(verzoek.map, verzoek.naam);
  const std::string pad = s.huidig_inspectiebestand;
  // Every line key holds the path in 255 bytes: a longer path would make every later edit fail.
  if (pad.size() > Module1::kSleutelPadBreedte) return geweigerd(platform::pad_als_tekst(pad) + "\r\n" + Module1::schermmelding(417));
  // A pipe or a device named as an inspection file is neither read nor marked (the reads below
  // ask again as they open it, as it may take the name meanwhile).
  if (platform::geen_gewoon_bestand(pad)) return geweigerd(platform::pad_als_tekst(pad) + Module1::schermmelding(Module1::kGeenGewoonBestand));
  const int schijftype = platform::schijf_gegevens(pad).type;
  // Another copy of the program that has the file open keeps it: this one only views it.
  const bool elders = schijftype != platform::schijf_cdrom && !s.geen_schrijfbewerkingen && Module1::elders_geopend(pad);
  if (schijftype != platform::schijf_cdrom && !s.geen_schrijfbewerkingen && !elders) {
    platform::schrijfbaar_maken(pad);
    Module1::onderbroken_schrijven_afronden(pad);
  }
  // Its first line now; the file is read whole once the tree is cleared (its rows and the copy
  // of the opening come from that one read, and the tree of the file before has made room).
  std::string waarom;
  const auto gelezen = bestandskop_lezen(pad, &waarom);
  if (!gelezen && !waarom.empty()) return geweigerd(waarom);
  if (!gelezen) return geweigerd(Module1::schermmelding(kOpenRapport) + platform::pad_als_tekst(pad) + Module1::schermmelding(kNietLeesbaar));
  // What makes a file no inspection file is said plainly.
  if (gelezen->stempel.grootte == 0) return geweigerd(platform::pad_als_tekst(pad) + "\r\n" + Module1::schermmelding(415));
  if (gelezen->eerste_regel.starts_with("\xEF\xBB\xBF")) return geweigerd(platform::pad_als_tekst(pad) + "\r\n" + Module1::schermmelding(414));
  // A file whose lines end in LF alone is opened for viewing only: nothing is written to it.
  const bool alleen_lf = Module1::regeleinden_alleen_lf(gelezen->eerste_regel);
  const std::string kop = gelezen->eerste_regel;
  const std::string versie = Module1::versie_lezen(kop);
  // A file that can only be viewed switches to the viewer function, which lets the capture card
  // and its film go: while a recording runs or an entry is under way the file is not opened, as
  // the switch itself is refused, and the open file stays the current one.
  const bool naar_kijkfunctie = inspecteren && (schijftype == platform::schijf_cdrom || elders || alleen_lf);
  if (naar_kijkfunctie && venster.functiewissel_toegestaan && !venster.functiewissel_toegestaan()) {
    s.huidig_inspectiebestand = open_bestand;
    OpenUitkomst u;
    u.melding = Module1::schermmelding(kStopEerstOpname);
    return u;
  }

  // 5. the version must be the one chosen at the start of the inspecting function; the refusal
  // names the file, as every refusal of a file's content does
  if (inspecteren) {
    const auto met_pad = [&pad](int nummer) { return platform::pad_als_tekst(pad) + "\r\n" + Module1::schermmelding(nummer); };
    if (versie == "1.0") {
      platform::MsgBox(Module1::schermmelding(109), platform::vbOKOnly);
      return geweigerd(met_pad(110));
    }
    if (versie == "2.0" && s.sufrib21) return geweigerd(met_pad(k20Als21));
    if (versie == "2.1" && !s.sufrib21) return geweigerd(met_pad(k21Als20));
  }
  // 6.
  if (kop.substr(0, 4) != "*ALG") return geweigerd(platform::pad_als_tekst(pad) + "\r\n" + Module1::schermmelding(416));
  // 7.
  Module1::versie_toepassen(kop);

  // 8. a CD or DVD is only viewed
  if (venster.Check5) venster.Check5(false, false);
  if (schijftype == platform::schijf_cdrom) {
    if (s.programmafunctie == "inspecteren") {
      platform::MsgBox(cd_inspecteren_melding(), platform::vbOKOnly);
      s.de_poort_open = false;
      s.programmafunctie = "kavorint";
      if (venster.vanallesladen) venster.vanallesladen();
    }
    if (s.programmafunctie == "kavorint" && venster.Check5) venster.Check5(true, true);
  } else if (elders || alleen_lf) {
    platform::MsgBox(platform::pad_als_tekst(pad) + "\r\n" + Module1::schermmelding(alleen_lf ? 413 : 410), platform::vbOKOnly | platform::vbExclamation);
    if (s.programmafunctie == "inspecteren") {
      s.de_poort_open = false;
      s.programmafunctie = "kavorint";
      if (venster.vanallesladen) venster.vanallesladen();
    }
  }

  // 9. photo and video folders
  // Every folder is listed at most once for the opening: the photo numbering and the rows' film
  // and photo lookups share the listings.
  platform::Maplijsten maplijsten;
  const bool kijken = s.programmafunctie == "kavorint";
  s.fotomap = Module1::bestand_basis(pad);
  Module1::fotomap_zoeken(s.fotomap);
  if (kijken && !s.foto_pad.empty()) {
    s.fotomap = platform::pad_samenvoegen(s.foto_pad, laatste_deel(s.fotomap));
    Module1::fotomap_zoeken(s.fotomap);
  }
  s.videomap = s.fotomap;
  Module1::fotomap_zoeken(s.videomap);
  if (kijken && !s.video_pad.empty()) {
    s.videomap = platform::pad_samenvoegen(s.video_pad, laatste_deel(s.videomap));
    Module1::fotomap_zoeken(s.videomap);
  }

  // The folders the photo numbering and the rows' film lookups ask are listed while the file is
  // read.
  platform::Maplijsten::vooraf_lezen({s.fotomap, s.videomap, andere_videomap(s.videomap), Module1::bestand_basis(Module1::bijsnijden(pad))});

  // 10. photo numbering: read once the file is (step 12), from the listing made meanwhile
  s.foto_lijst.clear();
  bool fotonummering_gelezen = false;

  // 11. a fresh tree with the file row
  b.zandloper(true);
  b.diagram_wissen();
  b.waarnemingentabel_legen();
  boom.Clear();
  std::string kopie;
  Module1::Meelezer* kopie_lezer = nullptr;
  if (s.programmafunctie == "kavorint" || s.programmafunctie == "inspecteren") {
    const int wortel = boom.Add(pad, 0, -1, -1, -1);
    if (s.programmafunctie == "inspecteren") {
      b.gebeurtenissen();
      // Made while the file is read into the tree; its outcome is told once the rows stand.
      kopie = Module1::openingskopie_naam(pad, seconden_na_middernacht());
      kopie_lezer = Module1::kopie_beginnen_bij_lezen(pad, kopie);
    }
    boom.ExtractNode(wortel)->SetCell(1000, pad);
    if (s.programmafunctie == "inspecteren" && s.de_type == 3 && s.de_poort_open) {
      std::string nul = "0";
      b.dataregel_PC_DE_update_foto(nul);
    }
  }

  // 12. every selected file under the one file row
  Module1::registers_leegmaken();
  Module1::waarnemingsindex_leegmaken();
  OpenUitkomst u;
  std::vector<std::string> open;
  bool kopie_gelezen = false;  // the read the copy was made from succeeded
  bool kopie_past = false;     // and the rows stand on it
  bool veranderd = false;      // another program changed the file while it was read
  std::optional<Module1::Bestandsstempel> rijenstempel;  // the state the rows were read from
  for (const auto& naam : verzoek.geselecteerd) {
    s.huidig_inspectiebestand = platform::pad_samenvoegen(verzoek.map, naam);
    open.push_back(s.huidig_inspectiebestand);
    // Holds the file, settles a write that an ended program left unfinished, and marks the file
    // read-only.
    Module1::bij_openen_herstellen(s.huidig_inspectiebestand);
    std::optional<Bestandslezing> al_gelezen;
    if (s.huidig_inspectiebestand == pad) {
      // The copy holds the bytes of this read: a file that another program changed while it was
      // read (its state after the read is not the one before it) is read and copied again.
      // The first read is of the state the header was read in: a file rewritten since (emptied
      // and being written again) is read anew as well.
      std::optional<Module1::Bestandsstempel> vorige = gelezen->stempel;
      for (int keer = 1;; ++keer) {
        const auto voor = Module1::bestandsstempel(pad);
        al_gelezen = bestand_doorlezen(pad, kopie_lezer, controleversie());
        kopie_lezer = nullptr;
        veranderd = voor != vorige || voor != Module1::bestandsstempel(pad) || (al_gelezen && al_gelezen->stempel != voor);
        vorige = voor;
        if (!veranderd || keer == 3) break;
        std::string fout;
        if (!kopie.empty()) {
          Module1::kopie_afwachten(fout, false);
          kopie_lezer = Module1::kopie_beginnen_bij_lezen(pad, kopie);
        }
      }
      kopie_gelezen = al_gelezen.has_value() && !veranderd;
      if (al_gelezen) rijenstempel = al_gelezen->stempel;
    }
    if (!std::exchange(fotonummering_gelezen, true)) fotonummering_lezen(s.fotomap);
    const LeesUitkomst l = ZoekInhoudBestand(boom, s.huidig_inspectiebestand, verzoek.naam, std::move(al_gelezen));
    if (l.gelezen) ++u.bestanden;
    if (s.huidig_inspectiebestand == pad) {
      kopie_past = kopie_gelezen && l.gelezen && !l.opnieuw_gelezen;
      veranderd = veranderd || l.opnieuw_gelezen;
    }
  }
  if (!fotonummering_gelezen) fotonummering_lezen(s.fotomap);
  // A file changed after its rows were read (its writer went on) has no copy of the rows' bytes.
  if (kopie_past && Module1::bestandsstempel(pad) != rijenstempel) {
    kopie_past = false;
    veranderd = true;
  }
  // The copy takes its name only when it holds the bytes the rows were read from: not when the
  // read failed (its message was shown), and not when the file changed since (said here).
  if (std::string fout; !kopie.empty() && !Module1::kopie_afwachten(fout, kopie_past))
    platform::MsgBox(Module1::schermmelding(Module1::kKopieMelding) + platform::pad_als_tekst(kopie) + ": " + fout);
  else if (!kopie.empty() && veranderd && !kopie_past)
    platform::MsgBox(Module1::schermmelding(Module1::kKopieMelding) + platform::pad_als_tekst(kopie) + ": " +
                     Module1::schermmelding(Module1::kKopieVeranderd));
  // The files shown before are no longer open here.
  Module1::bestanden_loslaten_behalve(open);

  // 13.
  b.gebeurtenissen();
  Module1::records().riool_waarden.fill("");
  b.zandloper(false);
  s.restlevensduur_berekend = false;
  s.foto_preview_aan = true;
  if (venster.tab_kiezen) venster.tab_kiezen(2);
  u.geopend = true;
  return u;
}

}  // namespace Inspectie

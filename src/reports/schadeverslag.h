#pragma once
// The repair advice of a pipe under the Belgian SB250 rules: which observations call for a repair
// decision, the texts of each one's code, the action the SB250 decision table gives it, and the
// printed damage report ("Rapport van schade aan riolen"): a landscape sheet for every two
// selected observations with their photos, texts, action and a box for the client's and the
// contractor's agreement. The window (forms/frm_schade_actie.h) only holds the list, the preview
// and the two photo buffers.
#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "reports/sb250.h"

namespace platform {
class Beeldbuffer;
class Knoop;
class Tekenvlak;
}  // namespace platform

namespace Rapport {

// --- The list ---
// One of the 26 main codes that call for a repair decision.
bool schade_hoofdcode(std::string_view code);
// The list entry of a tree cell: the line from character 266 without its last character.
std::string schade_invoer(std::string_view cel);
// The entries of a pipe node's observations in tree order: qualifying codes only, a continuous
// defect once, by its start line ("%WAAR" lines alike).
std::vector<std::string> schade_waarnemingen(const platform::Knoop& streng);

// --- Texts and action of one entry ---
struct Schadeteksten {
  std::string tk1;  // the main code's first letter
  std::string tk2;  // its first two letters
  std::string tk3;  // the main code
  std::string tk4;  // characterisation 1
  std::string tk5;  // characterisation 2 (BAJ A: the two quantifications)
  std::string tk6;  // characterisation 3 in words
  std::string tk7;
  std::string tk8;  // the remark
};
// The texts of an entry by the code table of the standard and language in force (loaded again
// first when they changed); `methode` is the inspection method of the file's header ("C" adds the
// class texts of a stationary camera). Texts not found stay empty.
Schadeteksten karkarkwankwan(std::string_view waarneming, std::string_view methode);

// The action the table gives an entry; empty for none (no table, no row for the code, or rows
// without an applicable cell).
std::string SB250(const std::optional<Sb250tabel>& tabel, std::string_view waarneming);
// The text of an action (by its trimmed code); empty for an unknown one.
std::string actietekst(std::string_view actie);
// The unit of an entry's quantifications by its main code.
std::string schade_eenheid(std::string_view waarneming);
// The photo file of an entry's photo name in the folder: the ".bmp" before the ".jpg" before the
// name as stored, found regardless of letter case; "" when none exists or the name would leave
// the folder.
std::string schadefoto(const std::string& fotomap, const std::string& naam);

// --- The report ---
// What the window was filled for: the pipe's fields (field k = item k + 1 of its line, trimmed),
// the file's header fields and its photo folder. The report prints these, whatever pipe is
// selected later.
struct Schadekop {
  std::vector<std::string> riool = std::vector<std::string>(48);
  std::array<std::string, 12> alg{};
  std::string fotomap;
  std::string veld(std::size_t k) const { return k < riool.size() ? riool[k] : std::string(); }
};
// The header of a pipe line and the records of the open file.
Schadekop schadekop(std::string_view rioolregel);

// The layout of a sheet on a surface (twips), for a margin in percent.
struct Schadegeometrie {
  double W = 0, H = 0, m = 0, T = 0, L = 0, B = 0, E = 0, Hh = 0;
  int kopregels = 3;  // the header's lines: the title's and the wrapped values' of two rows
  double Pw = 0, Ph = 0, Pl = 0, X = 0, V = 0;
  // The top of each slot's block: the upper at the data box's top, the lower at the half (its
  // line a line above it) or, where the upper block needs more room, just under that block.
  std::array<double, 2> boven{};
  // Whether the lower slot fits on the sheet beside the upper one; otherwise a sheet holds one
  // block.
  bool twee = true;
  // The photo's top in a slot: the lower block's header line leaves a line more above it.
  double foto_boven(int slot) const { return boven[slot == 0 ? 0 : 1] + (slot == 0 ? 1.3 : 2.3) * L; }
  // The room a block takes from its top: its photo, and under it the foot of the last label or
  // of the action box beside it, whichever is lower.
  double blokhoogte(int slot) const { return foto_boven(slot) - boven[slot == 0 ? 0 : 1] + Ph + std::max(6.25 * L + T, 7 * L); }
};
// The sheet's measures; the header takes as many lines as its values need at the current font,
// each block the room of its lines and photo. `briefhoofd`: a letterhead line stands at the data
// box's foot, which the lower block leaves free.
Schadegeometrie schadegeometrie(platform::Tekenvlak& o, double marge_procent, const Schadekop& kop, bool briefhoofd = false);

// One sheet: frame, header and the blocks of one or two entries with their actions. The photo
// buffers are loaded (or cleared) and drawn stretched into their slots.
struct Schadeblok {
  std::string waarneming;
  std::string actie;
};
void schadeblad_tekenen(platform::Tekenvlak& o, const Schadegeometrie& g, const Schadekop& kop,
                        const std::string& briefhoofd, const Schadeblok& boven, const Schadeblok* onder,
                        std::array<platform::Beeldbuffer*, 2> picbuf);

// The report of a button: 0 "Op scherm" (onto `scherm`), 1 "Naar printer", 2 "Alles naar
// printer" (every entry selected, no pause). `geselecteerd` holds the list's selection (index 2
// selects all in it). `getekend` is told after each sheet on the screen.
struct Schadeverslag {
  const std::vector<std::string>* lijst = nullptr;
  std::vector<bool>* geselecteerd = nullptr;
  platform::Tekenvlak* scherm = nullptr;
  std::array<platform::Beeldbuffer*, 2> picbuf{};
  const Schadekop* kop = nullptr;
  double marge_procent = 2.5;
  std::string briefhoofd;
  std::function<void()> getekend;
};
void schadeverslag_maken(int index, Schadeverslag& v);

}  // namespace Rapport

#pragma once
// The link with the camera's data unit during an inspection: reading the distance (from the data
// unit, its second counter or the pulse counter), asking the operator for it when the unit fails,
// the measurement overlay of the customer's own unit, and switching the unit's and the
// recorder's ports off and on again. Every part of the program that wants the distance reads it
// here; no observation gets a distance that neither the unit gave nor the operator typed.
#include <functional>
#include <string>

#include "platform/waarde.h"

namespace Module1 {

// The distance text normalised to two decimals: "," becomes ".", further points are dropped,
// decimals cut ("12,3" -> "12.30", "12.345" -> "12.34", "" -> ".00").
std::string afstandtekst_normaal(const std::string& tekst);
// Normalises `afstand` in place: the number of its normalised text (0 when it begins with none).
void afstandtekst_omzetten(platform::Waarde& afstand);

// Whether a whole text is a decimal number ("12", "-3.5", ".25", "7."), "," read as ".".
bool is_getaltekst(const std::string& tekst);

// The program's one distance reader: reads into `afstand` (callers pass `huidige_afstand`), asks
// the operator where the unit gave no distance, writes the measurement overlay of type 12 and
// shows the result in the label on the video area. An error of the unit or the counter is shown
// ("afstand: ") and handled as the failure value, so it never reaches the caller. False when the
// operator was asked and gave no distance (Annuleren, Esc, the box closed, or nothing typed):
// `afstand` is then 0, and a caller that needs a distance stops.
// A timer's read (`met_de_hand` false) never asks: where the operator would be asked, `afstand`
// keeps the distance it held, so a poll cannot put an input box up every second. Nor does it
// offer to switch a failing unit off again once the crew said No to that, until a read succeeds
// or the crew starts a read; and never while another box stands open.
// A reading whose request went to the unit before a command of the crew that changes the distance
// (F9, a preset, a reset of the unit, given while the read waited) is of the distance before it:
// it is dropped and the unit read again, so what is stored is the unit's answer made after every
// command given before it.
bool lees_afstand_uit_de(platform::Waarde& afstand, bool met_de_hand = true);
// Every command that changes the distance the unit or the pulse counter counts (a preset, a reset)
// says so here, before it is sent; `afstandszettingen` counts them, for a read to know that its
// reading is of the distance from before such a command.
void afstand_gezet();
unsigned long afstandszettingen();
// A write to the data unit (a preset, overlay text, any command) as one call, failing as a failed
// read fails: an error is shown ("label" and its description), and where the unit did not take
// the write (`platform::Schrijffout`) the crew is asked, as after a failed read, whether to switch
// the unit off. A timer's write (`met_de_hand` false) does so once per failure as a timer's read
// does: not after the crew said No to switching it off, until a write the unit takes, nor over
// another box. False when the write failed: nothing it sets may be taken as done.
bool naar_de_schrijven(const std::string& label, const std::function<void()>& schrijven, bool met_de_hand = true);
// The failure of such a write shown as `naar_de_schrijven` shows it: `fout` after `label`, and
// where `niet_genomen` (the unit did not take the write) the question whether to switch it off.
void schrijffout_tonen(const std::string& label, const std::string& fout, bool niet_genomen, bool met_de_hand = true);

// The data-unit type whose unit counts no distance (its driver answers 0): the operator gives it.
inline constexpr int kDeZonderAfstand = 8;

// The distance from a pulse count: cut, not rounded, to two decimals. Zero pulses per metre is
// an error.
double pulsen_naar_afstand(double telling, int pulsen_meter);
// The texts of the measurement overlay: the inclination and the cross slope keep their decimal
// point in one column ("I:", "R:"); tilt and pan right-aligned in five ("T:", "P:").
std::string hellingtekst(const std::string& voor, const std::string& waarde);
std::string kanteltekst(const std::string& voor, const std::string& waarde);
// What the label on the video area shows after a read.
std::string afstandlabel(double afstand, double correctie);

// The manual entry of the distance ("Geef handmatig de afstand:"): asked again while the answer
// is no number; Cancel gives an empty text.
std::string afstand_handmatig(const std::string& standaard);

// Offers to switch the data unit's text mixing off, No the default button; Yes closes its port. True when it was switched off.
bool datamenging_uitzetten();
// Opens the data unit's port (closing it twice first, except for types 11 and 13). The port counts
// as open only when it did open; a failure is shown ("openclose: ") and returns false.
bool de_poort_openen();
// Offers to stop using the recorder's port.
void videopoort_uitzetten();
// Opens the recorder's port; a failure is shown and the offer to stop using it follows.
void videopoort_openen();

}  // namespace Module1

#pragma once
// Measurements on the observation's still: the joint width from the camera's place in the pipe or
// from two laser dots, its class by material, joint type and diameter and where the result goes,
// the joint angle, the pipe's diameters and deformation from four laser-dot readings, the radial
// displacement and the lens height of the crawler. Values in, values out: the observation window
// shows them and writes them into its boxes.
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Module1 {

// ---- numbers in the boxes ----

// A box's text as the number it spells in the user's number format; text that is no number is 0.
double vak_getal(const std::string& tekst);
// A number in the user's number format, never "inf" or "nan" (those become "0").
std::string vak_tekst(double waarde);
// A reading or spacing as a plain number: "." and exactly two decimals, further ones cut off.
std::string plain_tekst(double waarde);

// A click at (x, y) inside an image shown `breedte` wide: both in percent of that width.
std::pair<double, double> beeld_eenheden(double x, double y, double breedte);

// ---- the camera model ----

// The calibration table read from its file: the reference's size in mm and rows 0..18 (distance
// to the wall in mm, on-screen size of the reference). The last complete block of 19 lines counts.
struct Voegijktabel {
  int referentie = 0;
  std::array<std::pair<double, double>, 19> rijen{};
};
inline constexpr const char* kVoegijkBestand = "Ijkmeting voegwijdte.txt";
// Said once per load of the observation window when the table is missing, followed by its path;
// in the user's language.
std::string voegijk_ontbreekt();
// Nothing when the file holds no complete block.
std::optional<Voegijktabel> voegijktabel_lezen(const std::string& inhoud);

// The direction brought into 0..2π, and that direction in whole degrees (halves to even).
double kophoek_normaliseren(double kop_hoek);
int kophoek_graden(double genormaliseerd);
// The distance from the pivot to the wall along the viewing direction, in pipe radii, for a pivot
// at `r` radii above the axis: closed forms at 0, 90, 180, 270 and 360 degrees, otherwise the
// walk over the wall in steps of 0.01.
double wandafstand_stralen(double r, double kop_hoek);

struct Voegmeting {
  double kop_mm = 0;        // pivot's offset from the axis in mm, positive below it
  double kop_hoek = 0;      // direction, radians clockwise from 12 o'clock
  double diameter = 0;      // mm
  double meting = 0;        // distance of the two clicks, image units
  double ijking = 0;        // calibration reading (0 becomes 35)
  double draaipunt_lens = 0;
  std::optional<double> tot_wand_vast;  // "Tot wand" fixed by the user
  const Voegijktabel* tabel = nullptr;
};
struct Voeguitkomst {
  double tot_wand = 0;      // as the box shows it
  double voegwijdte = 0;    // mm, one decimal rounded down
  double ijking = 0;        // the calibration reading after 0 became 35
  std::string melding;      // a reason the table could not be used, shown to the user
};
// Nothing when the pivot lies on the axis or the diameter is 0.
std::optional<Voeguitkomst> voegwijdte_rekenen(const Voegmeting& m);

// The head moved 10 mm up ("Op") or down ("Neer"), wrapping past a wall to the other wall.
double kop_op(double kop_mm, double diameter);
double kop_neer(double kop_mm, double diameter);
// "Lens boven bodem", whole mm, for a pivot offset; and the offset for a lens height.
double lens_boven_bodem(double kop_mm, double diameter);
double kop_uit_lenshoogte(double lenshoogte, double diameter);
// The clock hour (1..12) the head looks at: rounded after "Draai", rounded down after "180°".
int kop_uur(double kop_hoek, bool afronden);

// The stored calibration reading and pivot-to-lens distance; never calibrated: 35 and 45, and
// the keys are written as they stand.
struct Voegijking {
  double ijking = 0, draaipunt_lens = 0;
};
Voegijking leesijkingin();
void ijking_opslaan(double meting, double draaipunt_lens);
double hoogtekop_lezen();
double hoekkop_lezen();
void hoogtekop_opslaan(double kop_mm);
void hoekkop_opslaan(double kop_hoek);
// The calibration instructions, one line per row of the list in the user's language.
std::string voegijking_uitleg();

// ---- classes and routing ----

using Klassegrenzen = std::array<double, 5>;
// The limits the width is classed by, and those written for a chosen class (BAJA_grenzen_zoeken);
// nothing for a material without a table.
std::optional<Klassegrenzen> klassegrenzen(const std::string& materiaal, const std::string& verbinding, double diameter);
std::optional<Klassegrenzen> grenzen_voor_limieten(const std::string& materiaal, const std::string& verbinding,
                                                   double diameter);
// Class "1".."5" of a width.
std::string zoek(const Klassegrenzen& k, double breedte);
// The class of a width for the pipe; empty when the material has no table.
std::string klassezoek(const std::string& materiaal, const std::string& verbinding, double diameter, double breedte);
// What a new width or class changes in the observation; unset fields stay as they are.
struct Routering {
  std::optional<std::string> opmerking, kwan1, kwan2, meetwaarde1, meetwaarde2;
  std::optional<std::string> code;  // to replay into the code tree
  bool focus_boom = false;
};
struct Routeringsinvoer {
  std::string breedte;          // the width box's text
  std::string klasse;           // the class box's text
  std::string waarnemingscode;  // the code being entered
  std::string label4;           // the code the window shows
  std::string kar3;             // third characterisation
  int inspectiesysteem = 0;
};
Routering voegwijdte_routeren(const Routeringsinvoer& in);
Routering klasse_routeren(const Routeringsinvoer& in);

// ---- laser dots and the joint angle ----

struct Punt {
  double x = 0, y = 0;
};
double afstand(const Punt& a, const Punt& b);
// Whole mm; nothing when the two laser dots coincide ("Laserputjes invullen").
std::optional<int> laser_voegwijdte(const Punt& laser1, const Punt& laser2, const Punt& voeg1, const Punt& voeg2,
                                    double laserafstand);
double laserpuntafstand_lezen();
// The angle of two widths across a pipe of diameter D, one decimal rounded down with a leading
// blank; empty when D is 0.
std::string hoek_tekst(double m1, double m2, double diameter);

// ---- diameter, deformation and radial displacement ----

inline constexpr int kDiameterRijen = 18;
inline constexpr double kNietGemeten = 999;
// The fixed distances of the diameter table (mm from the pivot to the wall).
const std::array<double, kDiameterRijen>& diameter_afstanden();
// The stored spacings (999 where not measured or not a number).
std::array<double, kDiameterRijen> diameter_ijking_lezen();
void diameter_ijking_opslaan(const std::array<double, kDiameterRijen>& spacings);
bool volledig_gekalibreerd(const std::array<double, kDiameterRijen>& spacings);
// The row (0..17) whose distance lies within 5 % of `d`; nothing when none does.
std::optional<int> kalibratie_rij(double d);

struct Diameterlezing {
  double afstand = 0;
  std::string waarschuwing;  // nearer than the first row or farther than the last
};
Diameterlezing diameter_afstand(const std::array<double, kDiameterRijen>& spacings, double s);

inline constexpr const char* kUitMidden = "Uit midden";
struct Deformatie {
  std::string diameter;  // the number, or "Uit midden"
  std::string klasse;    // "1".."5", empty without a class
  std::string procent;   // " 1 %", empty without a class
  bool rood = false;     // larger than the nominal size
  int record = 0;        // the nearest multiple of 10 mm, for the pipe record
};
// [0] vertical, [1] horizontal, from the readings at 12, 3, 6 and 9 o'clock and the pipe's height
// and width.
std::array<Deformatie, 2> diameter_berekenen(double r12, double r3, double r6, double r9, double hoogte,
                                             double breedte);
// The nearest multiple of 10 mm of a diameter box's text (halves to even); "Uit midden" gives 0.
int record_diameter(const std::string& tekst);
// A value right-aligned in the 4 characters of the pipe's height and width fields.
std::string record_veld(const std::string& tekst);
// Class of a radial displacement in mm.
std::string radiaal_klasse(double mm);

// ---- lens height from the crawler ----

inline constexpr const char* kLiftBestand = "liftakk.csv";
inline constexpr int kLiftWaarden = 468;
// The size class 0..11 of a diameter (closed ranges; a value between two counts as 0).
int maatklasse(double diameter);
struct Lifttabel {
  std::vector<double> waarden;  // 468 when whole
  bool volledig() const { return static_cast<int>(waarden.size()) == kLiftWaarden; }
};
Lifttabel lifttabel_lezen(const std::string& inhoud);
// The lens height for car type 0..2, lift 0..1 and wheel type 0..5; car type 150 (0) has one lift.
double lift_hoogte(const Lifttabel& t, double diameter, int wagen, int lift, int wiel);

}  // namespace Module1

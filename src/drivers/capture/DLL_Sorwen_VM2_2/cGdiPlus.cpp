/*
 * Turns image files into pictures and pictures into image files, choosing the encoder by the
 * file's extension. The constructor builds the encoder table from the formats Qt can write, and
 * PictureBoxToFile looks its extension up there through encoder_voor. A failed read or write
 * becomes a status number, which fout passes with its text to the Error callback when one is set.
 * Reading retries and ends in a message box; writing tries once and answers by its return value.
 */
#include "drivers/capture/DLL_Sorwen_VM2_2/cGdiPlus.h"

#include <QByteArray>

#include <cerrno>
#include <chrono>
#include <thread>

#include "platform/deur_beeld.h"
#include "platform/dialogs.h"

namespace sorwen {
namespace {

// The status numbers of the picture library.
constexpr int kAlgemeen = 1;
constexpr int kOngeldigeParameter = 2;
constexpr int kWin32 = 7;
constexpr int kNietGevonden = 10;
constexpr int kOnbekendFormaat = 13;

// Formats that Qt lists under more than one name are one encoder, with all their patterns.
struct Soort {
  const char* formaat;
  const char* naam;
  const char* patronen;
};
// Names are compared as written here, in lower case. A format without a row keeps its own name and
// gets one pattern: "webp" would give "WEBP" and "*.WEBP".
constexpr Soort kSoorten[] = {
    {"jpeg", "JPEG", "*.JPG;*.JPEG;*.JPE;*.JFIF"}, {"jpg", "JPEG", "*.JPG;*.JPEG;*.JPE;*.JFIF"},
    {"bmp", "BMP", "*.BMP;*.DIB;*.RLE"},           {"png", "PNG", "*.PNG"},
    {"tif", "TIFF", "*.TIF;*.TIFF"},               {"tiff", "TIFF", "*.TIF;*.TIFF"},
};

std::string hoofdletters(std::string s) {
  for (auto& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// The status of a picture the door did not give: read but no picture, not there, or refused.
int lezersfout(platform::Weigering w) {
  switch (w) {
    case platform::Weigering::geen: return kOnbekendFormaat;
    case platform::Weigering::niet_te_openen: return kNietGevonden;
    default: return kWin32;
  }
}

// The text after the last "." of a name, when no separator follows it.
std::string extensie(const std::string& naam) {
  const auto punt = naam.rfind('.');
  // In "map.x/foto" the last dot belongs to the folder; without this check the extension would be
  // "x/foto".
  if (punt == std::string::npos || naam.find_first_of("/\\", punt) != std::string::npos) return {};
  return naam.substr(punt + 1);
}

}  // namespace

cGdiPlus::cGdiPlus() {
  for (const QByteArray& f : platform::schrijfbare_beeldformaten()) {
    std::string naam = hoofdletters(f.toStdString());
    std::string patronen = "*." + naam;
    for (const auto& s : kSoorten)
      if (f == s.formaat) {
        naam = s.naam;
        patronen = s.patronen;
      }
    // If Qt lists both "jpeg" and "jpg", the second also becomes "JPEG" and stops here; its
    // patterns came in with the first.
    if (std::find(encoders_.begin(), encoders_.end(), naam) != encoders_.end()) continue;
    const int index = int(encoders_.size());
    encoders_.push_back(naam);
    std::size_t begin = 0;
    while (begin <= patronen.size()) {
      auto eind = patronen.find(';', begin);
      if (eind == std::string::npos) eind = patronen.size();
      const std::string p = hoofdletters(patronen.substr(begin, eind - begin));
      // a pattern claimed twice keeps its first encoder
      if (!p.empty()) extensies_.emplace(p, index);
      // After the last pattern this makes begin one more than the size, which ends the loop.
      begin = eind + 1;
    }
  }
}

int cGdiPlus::encoder_voor(const std::string& patroon) const {
  const auto i = extensies_.find(hoofdletters(patroon));
  return i == extensies_.end() ? -1 : i->second;
}

std::string cGdiPlus::GdiErrorString(int lError) {
  static const char* const kTeksten[] = {
      "Generic Error",           "Invalid Parameter",      "Out Of Memory",        "Object Busy",
      "Insufficient Buffer",     "Not Implemented",        "Win32 Error",          "Wrong State",
      "Aborted",                 "File Not Found",         "Value Overflow",       "Access Denied",
      "Unknown Image Format",    "FontFamily Not Found",   "FontStyle Not Found",  "Not TrueType Font",
      "Unsupported Gdiplus Version", "Gdiplus Not Initialized", "Property Not Found", "Property Not Supported",
  };
  // Status 1 is the first text, so 10 reads kTeksten[9], "File Not Found". The bound 20 must
  // follow the length of the table.
  if (lError < 1 || lError > 20) return "Unknown GDI+ Error";
  return kTeksten[lError - 1];
}

void cGdiPlus::fout(int status) {
  if (Error) Error(status, GdiErrorString(status));
}

// Blocks the caller: the pauses before attempts 3, 4 and 5 add 300 ms to the reading itself. Error
// is raised for each failed attempt, the message box shows only the last status.
std::optional<QImage> cGdiPlus::FilenameToIPicture(const std::string& sFilename) {
  constexpr int kPogingen = 5;
  int laatste = kAlgemeen;
  for (int poging = 1; poging <= kPogingen; ++poging) {
    // before the third and later attempts a short pause, without events
    if (poging >= 3) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    platform::Weigering w = platform::Weigering::geen;
    QImage beeld = platform::beeld_lezen(sFilename, &w);
    if (!beeld.isNull()) return beeld;
    laatste = lezersfout(w);
    fout(laatste);
  }
  platform::MsgBox("\r\n" + GdiErrorString(laatste) + "\r\npoging " + std::to_string(kPogingen));
  return std::nullopt;
}

int cGdiPlus::PictureBoxToFile(const QImage& pic, const std::string& sFilename, int lQuality) {
  const std::string ext = extensie(sFilename);
  const int index = ext.empty() ? -1 : encoder_voor("*." + ext);
  // A name without an extension, or with one that no encoder claims, gives 0 without raising
  // Error.
  if (index < 0) return 0;
  if (pic.isNull()) {
    fout(kOngeldigeParameter);
    return 0;
  }
  const std::string formaat = QByteArray::fromStdString(encoders_[std::size_t(index)]).toLower().toStdString();
  // ext[0] exists, since an empty extension has already returned. Extensions that start with a J,
  // such as JPG and JFIF, take the quality; the others pass -1.
  const int f = platform::beeld_schrijven(pic, sFilename, formaat.c_str(), ext[0] == 'J' || ext[0] == 'j' ? lQuality : -1);
  if (f == 0) return -1;
  fout(f == EINVAL ? kOnbekendFormaat : kWin32);
  return 0;
}

}  // namespace sorwen

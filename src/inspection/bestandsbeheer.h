#pragma once
// The file side of the inspection window without its screen: where the folder tree starts, what
// the file list shows and tells in its tool tip, which items of the file menu are on, new
// folders, one folder up, removing a folder and deleting an inspection file. Questions and
// messages go through the dialogs.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Inspectie {

// The pattern of the file list.
inline constexpr const char* kBestandspatroon = "*.SUF;*.xml;*.RIB";

// Keys of section frm_inspectie.
inline constexpr const char* kRootfolderInspecteren = "rootfolder_i";
inline constexpr const char* kRootfolderKavorint = "rootfolder_r";
inline constexpr const char* kOpstartmap = "opstartmap_i";
inline constexpr const char* kGeenSchrijfbewerkingen = "Geen schrijfbewerkingen sufbestand";

// A path or file name of the file system (UTF-8) as message text (Windows-1252).
std::string pad_als_tekst(const std::string& pad);

// The tool tip that a file's first line gives the file list: "Leeg bestand" for an empty file,
// "SUFRIB1.0" or "SUFRIB2.0" for those versions, else the line itself (Windows-1252 bytes).
std::string tooltip_van_regel(std::string_view eerste_regel, bool leeg_bestand);
// The same read from the file; nothing when it cannot be read.
std::optional<std::string> tooltip_van_bestand(const std::string& pad);

// A folder clicked in the tree: the folder the file list shows (the common desktop for the
// user's desktop).
std::string lijstmap_na_klik(const std::string& gekozen_map);
// After the click: huidige_map becomes the list's folder and, except in the customer report
// mode, is kept as opstartmap_i.
void huidige_map_na_klik(const std::string& lijstmap);

// A mouse button on the file list, before it looks at the entry: the open file's write
// permission is given back; when that is not allowed (and writes are still on), the user may
// switch writing off for good. Returns whether that question was asked.
bool huidig_bestand_vrijgeven();
// The entry pointed at becomes the current file: list folder + name.
std::string lijstbestand(const std::string& lijstmap, const std::string& naam);

// Which items of the file menu a right click turns on. `naamwijzigen` empty: unchanged.
struct Rapportmenu {
  bool bewerk = false;
  bool nieuw = false;
  bool kopieer = false;
  bool open = false;
  bool verwijder = false;
  std::optional<bool> naamwijzigen;
};
Rapportmenu rapportmenu_stand(bool examenmodus, bool entry_gekozen);

// The name of a new folder: the text entered, or the text followed by 1, 2, 3 ... while a
// folder of that name exists.
std::string vrije_mapnaam(const std::vector<std::string>& bestaande, const std::string& invoer);
// "Nieuwe folder" below `gekozen_map`: asks the name, makes the folder; the new folder's path,
// or nothing (viewer function, cancelled, failed: each with its message).
std::optional<std::string> nieuwe_folder(const std::string& gekozen_map);

// "Een map omhoog": the root that the parent of `gekozen_map` gives ("/data/2005" ->
// "/data/", "/data" -> "/", "/" -> "/").
std::string map_omhoog(const std::string& gekozen_map);

// "Zet als basismap ...": saves the new root as rootfolder_r (viewer) or rootfolder_i.
void basismap_opslaan(bool kavorint, const std::string& wortel);

// Delete pressed on a folder: asks, then removes the folder when it is empty; a folder that
// still holds anything stays (mislukt: the caller shows kBewerkingMislukt).
enum class Mapverwijdering { afgezegd, verwijderd, mislukt };
Mapverwijdering folder_verwijderen(const std::string& map);
inline constexpr int kBewerkingMislukt = 593;  // message number, in the user's language

// "Verwijder rapport": the entry `naam` of the list folder, after two questions (No the
// default). The file open in the inspection tree (`open_bestand`) is not deleted while it is
// open. True when the file was deleted.
bool rapport_verwijderen(const std::string& lijstmap, const std::string& naam, const std::string& open_bestand);

}  // namespace Inspectie

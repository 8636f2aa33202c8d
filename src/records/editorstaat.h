#pragma once
// What the record editors keep between their openings for the rest of the program run, and the
// tree-node helpers the three editors share.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Module1 {
class Register;
struct SchrijfUitkomst;
}
namespace platform {
class Boom;
class Knoop;
}  // namespace platform

namespace records {

inline constexpr const char* kApp = "Kartodeel_EN";

// The letter size of the editors' fields as the settings hold it ("Tekstgrootte datascherm").
double lettergrootte_lezen();

struct Editorstaat {
  // Start-node names of the file's pipes, offered in the node fields of the pipe editor while
  // `putnamen_tonen` is 1 ("Wel tonen"); 0 "Niet tonen" at program start, not saved.
  std::vector<std::string> gebruikte_putnamen;
  int putnamen_tonen = 0;
  // "1" from the start node, "2" from the end node; the manhole editor sets it from the vertical
  // reference point, a new pipe starts at "1".
  std::string inspectierichting = "1";
  std::string videotellerstand;
};
Editorstaat& staat();
void staat_wissen();

// The line in a node's cell 1000: the cell after its key, without the "|" + item id that the
// file reader puts after the line.
std::string regel_van_knoop(const platform::Knoop& knoop);
// Cell 1000 of a node for a line written at key `cel` (key + line): the item id appended.
std::string knoopcel(const std::string& cel, const platform::Knoop& knoop);
// The path of the inspection file a node belongs to: the key's path, or the file row's own cell.
std::string pad_van_knoop(const platform::Knoop& knoop);

// Caption of a pipe row: node 1, " - ", node 2, "..." and the pipe ID, each trimmed.
std::string riool_knooptekst(const std::string& id, const std::string& knoop1, const std::string& knoop2);

// The file row of a row: the row itself when it holds no line, else its nearest such ancestor.
platform::Knoop* bestandsrij(platform::Knoop& knoop);

// Whether an ID is taken in the file of file row `wortel`: a pipe or a manhole of the file has it,
// in the ID lists or among the rows. Pipes and manholes share the observations of one ID, so
// neither kind may take an ID of the other.
std::function<bool(const std::string&)> id_bezet_in(const platform::Knoop& wortel);

// The ID of a new pipe or manhole made by the tree's commands, as it will stand in a field of
// `breedte`: while that is taken, the candidate becomes the number it starts with plus 1
// ("12a" -> 13, "K7a" -> 1, "2.5x" -> 3.5).
std::string vrije_id(std::string kandidaat, size_t breedte, const std::function<bool(const std::string&)>& bezet);

// The trimmed part `deel` of the cells of the children of `ouder` whose cell holds `tag`
// ("*RIOO", "*PUT"), in tree order.
std::vector<std::string> kinderen_ids(const platform::Knoop& ouder, std::string_view tag, size_t deel = 1);

// The register emptied and filled with the IDs of the children of `ouder` whose cell holds `tag`;
// each ID is also added to `lijst`.
void ids_uit_boom(Module1::Register& r, const platform::Knoop& ouder, std::string_view tag, std::vector<std::string>& lijst);

// Annuleren: the line read at opening back in the file, byte for byte, and the node's cell and
// caption with it, when a save wrote the line over; nothing is written otherwise.
void regel_herstellen(platform::Knoop& knoop, const std::string& regel, const std::string& cel, const std::string& tekst);

// Saving a record: the checks of fields 0..laatste in order. The first field with a message
// becomes `fout_veld` and `index` 10; true when every field passed.
bool velden_controleren(int laatste, int& fout_veld, int& index,
                        const std::function<void(int veld, std::string& melding)>& controle);
// Saving a record: after the in-place write the node carries the new line; a failed write (the
// writer has said why) makes `index` 10, the viewer function's refusal leaves it. True when written.
bool regel_opgeslagen(const Module1::SchrijfUitkomst& u, platform::Knoop& knoop, int& index);

// The viewer function refuses every edit with message 49; true when it did.
bool in_kijkfunctie_weigeren();

}  // namespace records

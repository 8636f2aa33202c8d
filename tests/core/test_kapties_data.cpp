#include <gtest/gtest.h>

#include "common/testsupport.h"
#include "core/kapties.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/tabellen_lezen.h"
#include "platform/folders.h"
#include "platform/poort.h"
#include "platform/waarde.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <regex>
#include <set>

namespace {

std::string lees(const std::string& pad) {
  std::string inhoud;
  Module1::bestand_lezen(pad, inhoud);
  return inhoud;
}

// Every message number that a window or report of the program shows.
const std::set<int> kRegister = {
    3,   4,   6,   7,   8,   9,   10,  11,  12,  13,  14,  15,  16,  20,  21,  22,  23,  24,  25,  26,  27,  28,
    29,  30,  31,  32,  33,  34,  35,  37,  39,  40,  41,  42,  43,  44,  45,  47,  48,  49,  50,  51,  53,  55,
    56,  58,  59,  60,  61,  62,  63,  64,  65,  67,  68,  69,  70,  71,  73,  74,  76,  79,  81,  82,  86,  89,
    91,  94,  95,  96,  97,  98,  99,  100, 101, 102, 103, 104, 105, 106, 107, 109, 110, 112, 113, 121, 122, 123,
    124, 126, 127, 128, 129, 130, 134, 135, 136, 137, 138, 139, 140, 141, 142, 143, 144, 145, 146, 147, 148, 149,
    150, 151, 154, 155, 157, 158, 159, 160, 161, 162, 163, 164, 165, 166, 167, 168, 170, 171, 177, 178, 179, 181,
    182, 183, 184, 187, 188, 190, 191, 192, 193, 194, 195, 196, 197, 198, 199, 206, 207, 208, 210, 219, 220, 221,
    222, 223, 224, 225, 226, 227, 228, 229, 230, 231, 233, 234, 238, 239, 240, 241, 242, 243, 244, 246, 251, 252,
    253, 254, 255, 256, 257, 258, 259, 260, 261, 262, 263, 264, 265, 266, 267, 268, 269, 270, 271, 272, 273, 274,
    275, 276, 278, 279, 280, 281, 282, 283, 284, 285, 286, 287, 288, 289, 290, 291, 292, 293, 294, 295, 296, 298,
    299, 300, 301, 305, 306, 309, 310, 311, 312, 313, 314, 315, 316, 317, 318, 386, 387, 388,
    320,  // whether inspection files may be written
    321, 322,  // an XML document nested too deep, a text in it too long
    323,       // RIBX: an observation field without its element
    324, 325, 326, 327, 328,  // RIBX: blank lines, lines of no record, observations before the first record passed over
    335, 336, 337, 338, 339,  // an XML document's name, attribute values, names or start tag past their bounds
    345, 346,  // imports and the converter: where the findings stand as text, or that they could not be written
    395,  // photo sheets: no photos to print
    352,  // photo sheets: photos named whose files are missing
    380, 381, 382,  // the drawing and slope-file tools: a field that is no line, a value the drawing cannot hold, an export that gave nothing
    383,  // the repair advice: a decision matrix without rows
    370,  // the lifetime run's log: stopped before its last pipe
    408, 409,  // RIBX: a measurement file's name without its element, a value as the file holds it
    401, 402,  // the photo card's live picture, the GBI work list: moved off numbers with another role
    403, 404, 405,  // a file larger than its kind's, one changed on every read, lines ending in LF alone
    406, 407,  // an output's name taken by no regular file, a number out of range
    408, 409,  // RIBX: a measurement file's name without an element; a value as it stands in the file
    410, 411, 412, 413, 414, 415, 416, 417,  // a file held elsewhere, a full disk, a kept journal, kinds of unreadable file
    418, 419,   // a template pipe line of the wrong layout, an unknown template version
    420, 421,   // the language applies at the next start; the restart failed
    422, 423,   // Belgian XML: items left out, photos not copied
    424, 425,   // code-tree rows that break the tree; a data-unit delay that is no number
    426,        // stopping an indexing run
    427,        // hotkeys kept in memory only
    428, 429, 430,  // a weight file without weights; replace an existing file; an unreadable search filter
    431,        // the list headings' file or block missing
    432,        // the inclination export without its converter
    433,        // a short lens-height table
    434,        // the verdict table of the intervention list missing
    436, 437,   // a management file without the record asked; leakage pipes without a length
    438,        // an SB250 decision table larger than its 31 rows of 18 cells
    435,        // the inspection file of a report's row unreadable or without its first line
    439,        // a slope read-out that cannot be placed
    451,        // the water-level export's pipes without a profile height
    449, 450,   // measurements left out of the RMB file; the RMB in use not replaced by itself
    442, 443,   // index lines skipped for want of fields; the drawing component not installed
    452, 453, 454,  // the GBI work list: pipes the database does not know, emptying it, no connection
    440,        // the repair file without the search window's criterion codes
    441,        // the measure advice without its decision matrix
    444, 445, 446, 447,  // slope corrections refused: not a header, no measurement as read, no length, no header found
    448,        // a graph's script or table file not written
    455,        // a number field of the observation window holding no number
    456,        // the settings could not be saved
    457,        // a read-only file or folder refused by every writer
    458,        // "New: " and the per-user folder the first start created
    459,        // a scanner port setting that is no port
    460,        // an export that could not write all its files, naming each
    461, 462, 463, 464, 465, 466, 467,  // the start's questions: SUFRIB2.1, resetting the settings, the copy first
    468, 469, 470,  // inspecting needs a point as the decimal sign
    471, 472, 473,  // the overlay layout editor's explanation, of the start block and of the general layout
    474,        // observations still to be read into the tree
    475, 476, 477, 478, 479,  // the remaining-life run: the two models, its duration, all or selected pipes
    480,        // the joint-width calibration file missing
    481, 482,   // the converter's RIB read: pipes and manholes found
    483, 484, 485, 486, 487, 488, 489, 490,  // the converter's RIBX written: its counts
    491,        // the RIBX content not listed
    492, 493, 494,  // the reminder of continuous defects: none open, the count not ended, the check's caption
    495, 496,   // a file on a CD opened while inspecting
    497, 498, 499,  // a capture or photo card that cannot be started
    500, 501, 503, 504, 505, 506, 507, 508, 509, 510, 511,  // the converter's steps: unreadable, refused, not written
    502, 512, 513, 514, 515, 516, 517, 518, 519,  // the sort: not sorted and why, duplicate IDs, orphans, headers
    520, 521, 522,  // the writers' refusals: a CD or DVD, a compressed file, a file another program writes
    523, 524, 525, 526, 527, 528, 529,  // the opening's refusals and the write-permission question
    530, 531, 532, 533, 534, 535, 536, 537, 538, 539, 540,  // the RIBX read and written: its info lines
    541, 542, 543, 544, 545, 546, 547, 548, 549, 550,
    551, 552, 553, 554, 555, 556, 557, 558, 559, 560, 561,  // the tips of the windows' controls
    562, 563, 564, 565, 566, 567, 568, 569, 570, 571, 572,  // the observation window's boxes and questions
    573, 574, 575, 576, 577,  // a new observation refused or warned of, its completion gone wrong
    578, 579, 580, 581, 582, 583, 584, 585, 586, 587, 588, 589, 590, 591,  // a refused or failed write
    592, 593, 594, 595, 596, 597, 598, 599,  // the inspection window's refusals: busy, a film name, a quick check
    600, 601, 602, 603, 604, 605, 606, 607, 608, 609, 610, 611, 612,  // the capture cards: a film not kept, the encoder
    613, 614, 615, 616, 617, 618, 619, 620, 621, 622,  // the capture cards: a list, a still, a settings set
    623, 624, 625, 626, 627, 628, 629,  // the stream-capture control's refusals
    630, 631, 632, 633, 634, 635, 636, 637, 638, 639, 640, 641, 642, 643, 644, 645,  // the video source and the film writer
    646, 647, 648,  // a component's library missing, a connection not open
    649, 650, 651, 652, 653, 654, 655, 656,  // the slope graph's edits and readers
    657, 658, 659, 660, 661, 662, 663, 664, 665, 666, 667, 668, 669,  // the live slope window
    670, 671, 672, 673, 674, 675, 676, 677, 678, 679, 680, 681, 682, 683,  // the measure planning's questions
    684, 685, 686, 687, 688, 689, 690, 691, 692,  // the measure planning's closing message
    693, 694, 695, 696, 697, 698, 699, 700, 701, 702, 703,  // the search and indexing windows
    704, 705, 706, 707, 708, 709, 710, 711, 712, 713, 714, 715, 716, 717,  // the scanner's panel, link and viewer
    718, 719, 720, 721, 722, 723, 724, 725, 726, 727, 728, 729, 730,  // the reports' refusals and counts
    731, 732, 733, 734, 735, 736,  // the strip's manholes out of place, a direction change while recording
    737, 738, 739, 740, 741, 742, 743, 744, 745, 746, 747, 748,  // the profile recording, the record editors' checks
    749, 750, 751, 752, 753, 754,  // the remaining-life window
    755, 756,  // the XML export's refusals and findings
    757, 758, 759, 760,  // the observation window's measuring boxes, a photo name
    761,  // lone observations counted
    762, 763, 764, 765, 766, 767, 768, 769, 770, 771, 772, 773,  // the inspection window's and the core's boxes and questions: files, map, devices, recording
    774, 775, 776, 777, 778, 779, 780, 781, 782, 783, 784, 785,
    786, 787, 788, 789, 790, 791, 792, 793, 794, 795, 796, 797,
    798, 799, 800, 801, 802, 803, 804, 805, 806, 807, 808, 809,
    810, 811, 812, 813, 814, 815, 816, 817, 818, 819, 820, 821,
    822, 823, 824, 825, 826, 827, 828, 829, 830, 831, 832, 833,
    834, 835, 836, 837, 838, 839, 840, 841, 842, 843, 844, 845,
    846, 847, 848, 849, 850, 851, 852, 853, 854, 855, 856, 857,
    858, 859, 860, 861, 862, 863, 864, 865, 866, 867, 868, 869,
    870, 871, 872, 873, 874, 875, 876, 877, 878, 879, 880, 881,
    882, 883, 884, 885, 886, 887, 888, 889, 890, 891, 892, 893,
    894, 895, 896, 897,
    898, 899, 900, 901, 902, 903, 904, 905, 906, 907, 908, 909, 910, 911,  // the slope readers' and the reports' labels, an XML read in
    912, 913, 914, 915, 916, 917, 918, 919, 920, 921, 922, 923,
    924,  // a capture card's settings set of that name exists
    925, 926, 927,  // a slope beyond range, an XML without inspections
    928, 929, 930, 931, 932, 933, 934, 935, 936, 937, 938, 939, 940, 941, 942, 943, 944, 945, 946,  // the inclination converter
    947, 948, 949, 950, 951, 952, 953, 954, 955, 956, 957,  // the drawing converter
    958, 959, 960, 961, 962, 963, 964, 965, 966, 967,  // the drawing's refusals
    968,  // the PDF file as a printer's name
    969, 970,  // a line read as another kind
    971, 972,  // the captions file missing or without a language
    973,  // the drawing converter's usage
    974, 975, 976, 977, 978, 979, 980, 981, 982,  // the printer's failures, the printer choice
    983, 984,  // the observation window's instructions for the diameter and the radial measurement
    985, 986, 987, 988, 989, 990, 991,  // a folder not of its own, a component that does not load, a screen picture not kept
    992, 993, 994,  // RIBX values wider than their field or without a place, a header comment without an element
    995, 996, 997, 998,  // no regular file, a line longer than any line of the formats, a copy of a changed file
    999,  // the converter's input of another kind
    1000,  // the title of the settings' export
    1001,  // a measured value longer than its field
    1002, 1003,  // how to make the file of one's own remarks
    1004, 1005,  // the hints of AEC and AEF
    1006, 1007, 1008, 1009,  // the slope graph's manholes and its storage lines
    1010, 1011, 1012, 1013, 1014, 1015, 1016, 1017, 1018,  // the capture cards' boxes
    1019, 1020,  // the Tolm test window's question and box
    1021,  // a code table longer than the table holds
    1022,  // a day report without data
    1023,  // the data unit's inclination group too short
    1024, 1025, 1026,  // the photo card's hardware found or not
    1027,  // the hotkey file is empty
    1040, 1041,  // a film that cannot be written on; a video source gone, while recording
    1042,  // a film that cannot be played, named
    1060, 1061,  // live slope recording: the unit silent since a distance, the gap it left
    1050, 1051, 1052, 1053, 1054, 1055, 1056,  // the data units' components: no answer, a refusal, an answer too short or wrong, bytes not read, a time filled up
    1057, 1058, 1059,  // a data unit's port already open or closed, what its input buffer held
    1062,  // a batch of pages cut short: how far it got
    1063,  // the slope export cut short: how far it got, nothing written
    1064,  // the drawing tool stopped: nothing written
    1070, 1071, 1072, 1073, 1074, 1075, 1076,  // a component's member called with what it cannot take
    1077, 1078, 1079, 1080, 1081, 1082,  // a port's setting, number, state or send refused; a database not connected
    1083, 1084, 1085, 1086,  // the data units' components: a command to test first, a command not sent, a length awaited
    1087,  // a picture of the picture buffer that is not there
    1088,  // the work list's database not answering within its limit
};

std::map<int, std::vector<std::string>> meldingen_uit_data() {
  std::map<int, std::vector<std::string>> uit;
  for (const auto& regel : Module1::tekstregels(lees(KV_DATA_DIR "/meldingen.txt"))) {
    auto velden = Module1::splitsen(regel, '\t');
    uit[std::stoi(velden[0])] = std::vector<std::string>(velden.begin() + 1, velden.end());
  }
  return uit;
}

}  // namespace

TEST(KaptiesData, TheShippedMessagesHoldEveryNumberInFiveLanguages) {
  const auto meldingen = meldingen_uit_data();
  // Every number the program's sources show by its number is in the register, so in the table.
  const std::regex getoond(R"(melding\(\s*(\d+)\s*\))");
  size_t gevonden = 0;
  for (const auto& e : std::filesystem::recursive_directory_iterator(KV_SOURCE_DIR "/src")) {
    const std::string ext = e.path().extension().string();
    if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
    const std::string bron = lees(e.path().string());
    for (auto m = std::sregex_iterator(bron.begin(), bron.end(), getoond); m != std::sregex_iterator(); ++m, ++gevonden)
      EXPECT_TRUE(kRegister.count(std::stoi((*m)[1]))) << e.path() << ": message " << (*m)[1] << " is not in the register";
  }
  EXPECT_GT(gevonden, 0u);
  for (int n : kRegister) {
    auto it = meldingen.find(n);
    ASSERT_NE(it, meldingen.end()) << n;
    ASSERT_EQ(it->second.size(), 5u) << n;
    for (const auto& cel : it->second) {
      EXPECT_FALSE(cel.empty()) << n;
      EXPECT_TRUE(cel != "Fran\xE7" "ais" && cel != "Deutsch" && cel != "English" && cel != "Reserve") << n;
    }
  }
  for (const auto& [n, cellen] : meldingen) EXPECT_TRUE(kRegister.count(n)) << "number without a role: " << n;

  // Every language loads without a fault.
  for (int taal = 1; taal <= 5; ++taal) {
    testsupport::Omgeving o;
    platform::programmamap_instellen(KV_DATA_DIR);
    Module1::state().taal = taal;
    Module1::meldingen_laden();
    EXPECT_TRUE(o.dialogs().getoond.empty()) << taal;
    EXPECT_EQ(Module1::melding(49), meldingen.at(49)[static_cast<size_t>(taal - 1)]);
  }
}

namespace {

// The end of the call argument that begins at `i`: the first "," (when `komma`) or closing
// bracket outside brackets and string literals.
size_t argument_einde(const std::string& s, size_t i, bool komma = true) {
  int diepte = 0;
  for (size_t j = i; j < s.size(); ++j) {
    const char c = s[j];
    if (c == '"') {
      for (++j; j < s.size() && s[j] != '"'; ++j)
        if (s[j] == '\\') ++j;
      continue;
    }
    if (c == '(' || c == '[' || c == '{') ++diepte;
    if (c == ')' || c == ']' || c == '}') {
      if (diepte == 0) return j;
      --diepte;
    }
    if (c == ',' && diepte == 0 && komma) return j;
  }
  return s.size();
}

// The messages the table gives: the number, with the Dutch a component keeps beside it.
std::string zonder_tabelmeldingen(std::string tekst) {
  static const std::regex tabel(R"x(\bschermmelding\(\s*\d+\s*,\s*"(?:[^"\\]|\\.)*")x");
  tekst = std::regex_replace(tekst, tabel, "");
  for (size_t p; (p = tekst.find("melding(")) != std::string::npos;)
    tekst.erase(p, argument_einde(tekst, p + 8, false) - p + 1);
  return tekst;
}

}  // namespace

// No box shows a sentence written into the source: the text of every message box and every
// question comes from the message table by number, in the user's language. A component names its
// own Dutch text beside the number (for a host without the table), which the scan leaves alone;
// a file name or a "label: " before a value is no sentence. A sentence is two words side by side,
// Dutch or English alike. What a data unit's component says in its box (its `melding`, the
// acknowledgement it waits for) and the refusal of a write it reports to its caller reach the
// crew the same way, and are held to the same rule.
TEST(KaptiesData, NoBoxShowsASentenceWrittenInTheSource) {
  const std::regex oproep(R"(\b(MsgBox|InputBox|melding|bevestiging|schrijven_geweigerd|Schrijffout)\()");
  const std::regex letterlijk(R"x("((?:[^"\\]|\\.)*)")x");
  const std::regex zin(R"([A-Za-z]{2,}\s+[A-Za-z]{2,})");
  size_t oproepen = 0, componentmeldingen = 0;
  std::vector<std::string> gevonden;
  for (const auto& e : std::filesystem::recursive_directory_iterator(KV_SOURCE_DIR "/src")) {
    if (!e.is_regular_file() || e.path().extension() != ".cpp") continue;
    const std::string bron = lees(e.path().string());
    for (auto m = std::sregex_iterator(bron.begin(), bron.end(), oproep); m != std::sregex_iterator(); ++m) {
      const bool box = (*m)[1] == "MsgBox" || (*m)[1] == "InputBox";
      (box ? oproepen : componentmeldingen)++;
      const size_t begin = static_cast<size_t>(m->position() + m->length());
      // a box: its first argument; a component's message: all of it
      const std::string tekst = zonder_tabelmeldingen(bron.substr(begin, argument_einde(bron, begin, box) - begin));
      for (auto l = std::sregex_iterator(tekst.begin(), tekst.end(), letterlijk); l != std::sregex_iterator(); ++l)
        if (const std::string t = (*l)[1].str(); std::regex_search(t, zin)) {
          const auto regel = std::count(bron.begin(), bron.begin() + m->position(), '\n') + 1;
          gevonden.push_back(e.path().string() + ":" + std::to_string(regel) + ": \"" + t + "\"");
        }
    }
  }
  EXPECT_GT(oproepen, 100u);
  EXPECT_GT(componentmeldingen, 50u);
  for (const auto& g : gevonden) ADD_FAILURE() << g;
}

TEST(KaptiesData, ComposedMessagesReadWellWithTheirValues) {
  const auto meldingen = meldingen_uit_data();
  auto eindigt_met = [](const std::string& s, const std::string& eind) {
    return s.size() >= eind.size() && s.compare(s.size() - eind.size(), eind.size(), eind) == 0;
  };
  for (int taal = 0; taal < 5; ++taal) {
    auto tekst = [&](int n) { return meldingen.at(n)[static_cast<size_t>(taal)]; };
    // a value follows at once: the text ends in a blank
    for (int n : {61, 68, 121, 122, 127, 206, 296, 441}) EXPECT_TRUE(eindigt_met(tekst(n), " ")) << n << " " << taal;
    // a number goes before it: the text begins with a blank
    EXPECT_EQ(tekst(50).substr(0, 1), " ");
    // a path, a name or a number follows, or goes before it
    for (int n : {500, 501, 502, 504, 506, 507, 508, 510, 511, 512, 514, 515, 517, 523, 530, 531, 532, 533, 534, 538,
                  539, 540, 541, 542, 543, 544, 546, 549, 550, 563, 565, 585})
      EXPECT_TRUE(eindigt_met(tekst(n), " ")) << n << " " << taal;
    for (int n : {499, 509, 513, 516, 524, 533, 539, 540, 544, 549, 586}) EXPECT_EQ(tekst(n).substr(0, 1), " ") << n << " " << taal;
    // the cards' texts put together with a name, a path or a number
    for (int n : {600, 601, 602, 603, 604, 607, 610, 612, 614, 621, 623, 624, 625, 626, 627, 629, 637, 640, 646, 647, 648, 1059, 1085, 1086})
      EXPECT_TRUE(eindigt_met(tekst(n), " ")) << n << " " << taal;
    for (int n : {601, 613, 615, 647, 924}) EXPECT_EQ(tekst(n).substr(0, 1), " ") << n << " " << taal;
    // "name: ...", in French "name : ..."
    for (int n : {602, 614, 616, 619, 620, 638, 639, 640, 641, 642, 643, 644, 645})
      EXPECT_EQ(tekst(n).substr(0, taal == 1 ? 2 : 1), taal == 1 ? " :" : ":") << n << " " << taal;
    // what a refused write says after its reason: "; ...", in French " ; ..."
    for (int n = 578; n <= 584; ++n) EXPECT_EQ(tekst(n).substr(0, taal == 1 ? 2 : 1), taal == 1 ? " ;" : ";") << n << " " << taal;
    // "<text>  3 x" and "label: text" and "description: text": no blank at either end
    for (int n : {3, 4, 6, 7, 8, 9, 10, 11, 73, 97, 112, 134, 135, 136, 137, 151, 187, 188, 402}) {
      EXPECT_NE(tekst(n).front(), ' ') << n;
      EXPECT_NE(tekst(n).back(), ' ') << n;
    }
    // column words and labels are short
    for (int n : {225, 226, 227, 228, 229, 230, 231, 233, 234, 266, 267, 268, 269, 270, 271, 272, 273, 274, 275, 276,
                  278, 279, 280, 281, 282, 283, 284, 285, 286, 287, 288, 289, 290, 291, 292, 293, 294, 306, 310, 311,
                  312, 313, 314, 315, 316, 317, 318, 386, 387, 388})
      EXPECT_LE(tekst(n).size(), 22u) << n << " " << taal;
    for (int n : {281, 284, 310, 315}) EXPECT_EQ(tekst(n).back(), '-') << n << " " << taal;
    // the values stand where each language puts them: every mark once, in every language
    for (const auto& [n, marken] : {std::pair{969, 2}, {970, 1}, {971, 1}, {972, 3}, {973, 1}, {975, 1}, {976, 1},
                                   {977, 1}, {978, 1}, {980, 1}, {981, 1}, {985, 1}, {986, 1}, {987, 1},
                                   {988, 1}, {989, 2}, {1055, 2}, {1087, 1}})
      for (int m = 1; m <= 9; ++m) {
        const std::string merk = "%" + std::to_string(m);
        const auto eerste = tekst(n).find(merk);
        EXPECT_EQ(eerste != std::string::npos, m <= marken) << n << " " << merk << " " << taal;
        if (eerste != std::string::npos) {
          EXPECT_EQ(tekst(n).find(merk, eerste + 1), std::string::npos) << n << " " << taal;
        }
      }
  }
  EXPECT_EQ(meldingen.at(225)[0], "Klasse");  // the overlay suppresses exactly "Klasse: 1"
  EXPECT_EQ(meldingen.at(43)[0], "Als focus op Klaar dan Ctrl+F is foto");
  EXPECT_EQ(meldingen.at(98)[0], "Bezig met:");
  EXPECT_EQ(meldingen.at(106)[0], "Klaar");
}

TEST(KaptiesData, TheShippedCaptionsParseAndEveryTranslatedWindowHasItsSection) {
  const std::string inhoud = lees(KV_DATA_DIR "/kaptions.txt");
  ASSERT_FALSE(inhoud.empty());
  std::set<std::string> secties;
  for (const auto& regel : Module1::tekstregels(inhoud)) {
    const auto velden = Module1::splitsen(regel, '\t');
    if (velden[0].rfind("******", 0) == 0) {
      secties.insert(velden[0].substr(6));
      continue;
    }
    if (!velden[0].empty() && velden[0][0] == '*') continue;
    ASSERT_EQ(velden.size(), 7u) << regel;  // name, index, five languages
    EXPECT_TRUE(velden[1] == "999" || (!velden[1].empty() && velden[1].find_first_not_of("0123456789") == std::string::npos))
        << regel;
    EXPECT_FALSE(velden[2].empty()) << regel;
    EXPECT_FALSE(velden[3].empty() || velden[3] == "Francais") << regel;
  }
  // a section whose name begins with another's must come after it, or the shorter finds the longer
  for (const auto& a : secties)
    for (const auto& b : secties)
      if (a != b && b.rfind(a, 0) == 0) {
        EXPECT_LT(inhoud.find("******" + a + "\r"), inhoud.find("******" + b)) << a;
      }

  // every window that translates its captions names a section of the file
  const std::regex aanroep(R"(kapties_vertalen\(\s*[A-Za-z_]+\s*,\s*\"([^\"]+)\"\s*\))");
  std::set<std::string> gebruikt;
  for (const auto& e : std::filesystem::recursive_directory_iterator(KV_SOURCE_DIR "/src")) {
    if (e.path().extension() != ".cpp") continue;
    const std::string bron = lees(e.path().string());
    for (std::sregex_iterator it(bron.begin(), bron.end(), aanroep), einde; it != einde; ++it)
      gebruikt.insert((*it)[1].str());
  }
  EXPECT_TRUE(gebruikt.count("Soort put"));
  for (const auto& sectie : gebruikt) {
    EXPECT_TRUE(secties.count(sectie)) << sectie;
    EXPECT_TRUE(Module1::kaptiesectie_uit_tekst(inhoud, sectie).gevonden) << sectie;
  }
  EXPECT_TRUE(secties.count("Bestanden"));
}

// What a device or its component throws reaches the crew as "label: " and the error's text (the
// program catches it around every device call and shows it), so the platform layer and the
// components name no error in a sentence written into the source: the text comes from the table
// by number, and what stands beside it is a value (a port, a member's name, the system's own
// error words). A fault of the program itself (`logic_error`, `invalid_argument`) is no text for
// the crew.
TEST(KaptiesData, NoDeviceErrorIsASentenceWrittenInTheSource) {
  const std::regex werpen(R"(\bthrow\s+([A-Za-z_:]+)\s*[({])");
  const std::regex letterlijk(R"x("((?:[^"\\]|\\.)*)")x");
  const std::regex zin(R"([A-Za-z]{2,}\s+[A-Za-z]{2,})");
  size_t fouten = 0;
  std::vector<std::string> gevonden;
  for (const char* map : {KV_SOURCE_DIR "/src/platform", KV_SOURCE_DIR "/src/drivers"})
    for (const auto& e : std::filesystem::recursive_directory_iterator(map)) {
      const auto ext = e.path().extension();
      if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      const std::string bron = lees(e.path().string());
      for (auto m = std::sregex_iterator(bron.begin(), bron.end(), werpen); m != std::sregex_iterator(); ++m) {
        const std::string soort = (*m)[1];
        if (soort == "std::logic_error" || soort == "std::invalid_argument") continue;
        ++fouten;
        const size_t begin = static_cast<size_t>(m->position() + m->length());
        const std::string tekst = zonder_tabelmeldingen(bron.substr(begin, argument_einde(bron, begin, false) - begin));
        for (auto l = std::sregex_iterator(tekst.begin(), tekst.end(), letterlijk); l != std::sregex_iterator(); ++l)
          if (const std::string t = (*l)[1].str(); std::regex_search(t, zin)) {
            const auto regel = std::count(bron.begin(), bron.begin() + m->position(), '\n') + 1;
            gevonden.push_back(e.path().string() + ":" + std::to_string(regel) + ": \"" + t + "\"");
          }
      }
    }
  EXPECT_GT(fouten, 50u);
  for (const auto& g : gevonden) ADD_FAILURE() << g;
}

// A port that cannot be opened says so in the crew's language, with the port and the system's
// own reason after it: a missing path, and a regular file that is no serial port.
TEST(KaptiesData, APortThatDoesNotOpenSaysSoInTheUsersLanguage) {
  const auto meldingen = meldingen_uit_data();
  for (int taal = 1; taal <= 5; ++taal) {
    testsupport::Omgeving o;
    platform::programmamap_instellen(KV_DATA_DIR);
    testsupport::taal_kiezen(taal);
    const auto tekst = [&](int n) { return meldingen.at(n)[static_cast<size_t>(taal - 1)]; };
    testsupport::schrijf_bestand(o.pad("gewoon"), "");
    for (const std::string naam : {"ontbreekt", "gewoon"}) {
      platform::CommPoort p;
      p.CommPort(3);
      p.pad_instellen(o.pad(naam));
      std::string fout;
      try {
        p.PortOpen(true);
      } catch (const platform::Apparaatfout& e) {
        fout = e.what();
      }
      EXPECT_EQ(fout.rfind(tekst(1078) + ": COM3 (" + o.pad(naam) + "): ", 0), 0u) << taal << " " << fout;
      EXPECT_EQ(fout.find(tekst(1080)) != std::string::npos, naam == "gewoon") << taal << " " << fout;
    }
    platform::CommPoort dicht;
    std::string fout;
    try {
      dicht.Output("x");
    } catch (const platform::Apparaatfout& e) {
      fout = e.what();
    }
    EXPECT_EQ(fout, tekst(1079) + ": Output") << taal;
  }
}

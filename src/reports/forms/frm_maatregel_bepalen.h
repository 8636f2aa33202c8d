#pragma once
// The measure window "Maatregel bepalen": the advised pipe's identification (Text1_1 … Text1_7:
// location, pipe, the two nodes, road surface, inspection file, date), its management number
// (Text3), construction year (Text4, red when the management data lack the pipe), inspection year
// (Text5) and length (Text6), and the advice list Text10: one row a listed observation, its
// columns titled by Label11_0 … Label11_19. The measure, planning, cost and remark columns are
// shown empty and read-only: nothing keeps what would be typed there.
#include <QWidget>

#include <array>
#include <string>

class Frm_inspectie;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace Rapport {
struct Maatregeluitkomst;
}

class frm_maatregel_bepalen : public QWidget {
 public:
  explicit frm_maatregel_bepalen(QWidget* parent = nullptr);

  void Form_Load();
  // Removes every list row.
  void kolommen_wissen();
  // Provides list row n (1-based) before it is filled.
  void kolommen(int n);
  // A click on list element `index` (22 per row: element 22·(r − 1) + c is column c of row r):
  // selects that cell.
  void Text10_Click(int index);
  // Fits the list's columns to their contents.
  void Command3_Click();
  // The window filled with an advice: the pipe's data, the column titles and the listed rows.
  void tonen(const Rapport::Maatregeluitkomst& u);

  std::array<QLineEdit*, 8> Text1{};
  QLineEdit* Text3 = nullptr;
  QLineEdit* Text4 = nullptr;
  QLineEdit* Text5 = nullptr;
  QLineEdit* Text6 = nullptr;
  std::array<QLabel*, 20> Label11{};
  QTableWidget* Text10 = nullptr;
  QPushButton* Command3 = nullptr;
};

namespace Rapport {

// The window, loaded (hidden) when it is not; the loaded one or null.
frm_maatregel_bepalen& maatregel_bepalen_laden();
frm_maatregel_bepalen* geladen_maatregel_bepalen();

// "Maatregel bepalen" of the observation popup (the one observation, listed always) and of the
// pipe popup (each observation of the pipe the matrix holds a measure for): the advice on the
// selected node, shown in the measure window. Without a management folder message 295; without
// the decision matrix a message naming it, and nothing listed.
void mnu_waarneming_kavorint_maatregel_bepalen_Click(Frm_inspectie& inspectie);
void mnu_streng_kavorint_maatregel_bepalen_Click(Frm_inspectie& inspectie);
// Connects both popup items.
void maatregel_bepalen_koppelen(Frm_inspectie& inspectie);

}  // namespace Rapport

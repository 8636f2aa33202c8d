#pragma once
// The measurements of the program's start, asked for in its environment (nothing happens without
// them). Each ends the program once the window it measures to stands on the screen, painted, and
// the program takes input (the first event handled after everything posted before it, the paints
// included):
//  KV_OPSTART_STOP=1        at the first window the user can act on: the first box the start
//                           asks (it prints "box: " and its text), or the main window with its
//                           inspection window and file list built where the start asks none (it
//                           prints the number of files its file list shows).
//  KV_OPSTART_STOP=venster  at the main window with its inspection window and file list built; the
//                           start's boxes are answered as a crew answers them (Yes, else OK) as
//                           soon as each takes input. It prints the number of files in the list.
//  KV_EERSTE_OPENEN=<name>  the start as with "venster"; then it opens the file of that name in its
//                           file list as the crew's Return on it does, and once the window stands
//                           painted again and takes input it prints "<cpu seconds> <wall seconds>"
//                           of that opening (from the key on) and, where the opening showed
//                           boxes, the CPU and wall seconds to the first as it took input; then
//                           "box: " and the text of each box, which it answers as the start's
//                           (the time until then counted, the user's not). A name the list does
//                           not show ends it with exit 3.
#include <QObject>

#include <string>

class QWidget;

class Opstartmeting : public QObject {
 public:
  // Watches the program's windows from here on when a measurement is asked for.
  Opstartmeting();
  ~Opstartmeting() override;
  // The main window stands built and shown: from its exposure on it is what the user acts on.
  void hoofdvenster_klaar(QWidget* venster);

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  bool event(QEvent* e) override;

 private:
  enum class Soort { geen, eerste_vraag, venster, openen };
  void klaar_melden();
  void openen();

  Soort soort_ = Soort::geen;
  bool gemeld_ = false;
  bool openen_begonnen_ = false;
  QWidget* hoofdvenster_ = nullptr;
  QWidget* vraag_ = nullptr;  // the box the measurement ends at
  std::string dozen_;         // the boxes the opening showed, a line each
  std::string eerste_doos_;   // the CPU and wall seconds to the first of them
  double cpu_begin_ = 0, wand_begin_ = 0;
};

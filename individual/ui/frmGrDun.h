// 个人往来催款单 / 个人往来对账单: one person's lines in one account up to a
// cut-off date, with the total and balance rows, laid out like the clearing
// list; the person and the account can be switched on the window.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "bookframe/mdlBmXmPrintStep.h"
#include "individual/GrDun.h"
#include "individual/ui/frmGrDunCond.h"

class LedgerEnv;
class QAction;
class QComboBox;
class QLabel;
class QToolBar;
class ReVivo;
class TablePrintControl;
class frmGRWLDZDTJ;

namespace individual {

// One letter for each of `keys`, in order, into one document named
// `title` (the printer asked for once): `load` reads a key's letter,
// `print` prints the grid holding it with the key's line into the
// document. A cancelled printer dialog or a stop ends the run; a letter
// that fails is reported and the run goes on. Answers the letters printed.
int PrintLetterRun(
    const QString& title, const QStringList& keys, const std::function<GrDun::Letter(const QString&)>& load,
    const std::function<int(const ReVivo&, const QString&, mdlBmXmPrint::LedgerOutput*)>& print,
    LedgerEnv& env, QWidget* window);

}  // namespace individual

class frmGRWLDZD : public QWidget {
  Q_OBJECT

 public:
  frmGRWLDZD(LedgerEnv& env, std::unique_ptr<frmGRWLDZDTJ> cond, const QString& funcId,
             QWidget* parent = nullptr);
  ~frmGRWLDZD() override;

  // Takes a checked choice of the condition dialog and loads; false when
  // the load failed (shown).
  bool Apply(const frmGRWLDZDTJ::Choice& c);
  // Lays out the grid for the current account and fills it. False after a
  // failure (shown; the grid keeps its headings).
  bool Load_data();

  // 打印 after the scope dialog: the letter shown, or one letter for each
  // person with a line of the account in the department, in code order,
  // into one document (the printer asked for once). A cancelled printer
  // dialog or a stop ends the run; a letter that fails is reported and the
  // run goes on. Answers the letters printed.
  int PrintLetters(bool allPersons);
  // Lays out `grid` and fills it with a letter's rows, coloured for the
  // screen when `colours`.
  static void FillGrid(LedgerEnv& env, ReVivo* grid, const GrDun::Letter& letter, bool locked, bool colours);

  TablePrintControl& RTPrn1() { return *ctl_; }
  const GrDun::DunQuery& Query() const { return q_; }
  const GrDun::Letter& Letter() const { return letter_; }
  ReVivo* Grid() const { return grid_; }
  QLabel* Header() const { return header_; }
  QComboBox* AccountList() const { return km_; }
  QComboBox* PersonPicker() const { return person_; }

 public slots:
  void rSetup();
  void rPrint();
  void rPreview();
  void rDataOut();
  void rSearch();
  void rLock();
  void rHelp();
  void rExit();

 protected:
  void keyReleaseEvent(QKeyEvent* event) override;

 private:
  void buildToolbar();
  void fillPersons();
  void accountChosen(int index);
  void personChosen(int index);
  int printOne(const ReVivo& grid, const QString& person, int action, mdlBmXmPrint::LedgerOutput* output);

  LedgerEnv& env_;
  std::unique_ptr<frmGRWLDZDTJ> cond_;
  std::unique_ptr<TablePrintControl> ctl_;
  QString funcId_;
  GrDun::DunQuery q_;
  GrDun::Letter letter_;
  QLabel* header_ = nullptr;
  QLabel* date_ = nullptr;
  QLabel* dept_ = nullptr;
  QLabel* info_ = nullptr;
  QComboBox* km_ = nullptr;
  QComboBox* person_ = nullptr;
  ReVivo* grid_ = nullptr;
  QToolBar* toolbar_ = nullptr;
  QAction* lock_ = nullptr;
  bool filling_ = false;
};

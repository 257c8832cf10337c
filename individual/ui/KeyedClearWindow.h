// The one frame of the clearing-style windows of persons and partners: the
// clearing lists (个人往来两清, 客户/供应商往来两清) and the dunning letters
// (个人往来催款单, 客户往来催款单 / 供应商往来对账单). The frame holds the
// toolbar, title band, grid and information line, the print control and
// the function id it gives back when it closes; each window describes its
// key (a person in a department, or a partner of a side), its engine calls,
// its captions and messages.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "bookframe/mdlBmXmPrintStep.h"
#include "individual/GrClear.h"
#include "individual/GrClearAuto.h"
#include "individual/GrDun.h"
#include "individual/ui/frmGrQlShared.h"
#include "outside/ui/WindowBusy.h"

class LedgerEnv;
class QAction;
class QComboBox;
class QDialog;
class QLabel;
class ReVivo;
class TablePrintControl;
class WidgetReporter;
class frmGrUnGD;

namespace individual {

// The hourglass, and the window disabled, for as long as a command runs,
// however it ends; the keys go back where they were.
class Busy : public WindowBusy {
 public:
  explicit Busy(QWidget* w) : WindowBusy(w, Cursor::Wait) {}
};

// The list frame with the commands every clearing-style window answers the
// same way: 帮助, 退出, the window keys (F7, F9, Ctrl+P, Ctrl+K).
class KeyedListWindow : public QWidget {
  Q_OBJECT

 public:
  ~KeyedListWindow() override;

  ReVivo* Grid() const { return grid_; }
  TablePrintControl& RTPrn1() { return *ctl_; }

 public slots:
  virtual void rPrint() = 0;
  virtual void rSearch() = 0;
  void rHelp();
  void rExit();
  // 锁定 switched (nothing without the button).
  void rLock();

 protected:
  // `owned` (the condition dialog, may be null) becomes the window's child
  // before anything else, so that the window's end deletes it and not the
  // opener's.
  KeyedListWindow(LedgerEnv& env, QDialog* owned, const QString& funcId, const QString& objectName,
                  const QString& heading, QWidget* parent);
  void keyReleaseEvent(QKeyEvent* event) override;
  // The box of `index` in a "code name" account list: its code, empty when
  // it names no other account than `current` or a fill runs.
  QString otherAccount(const QComboBox* list, int index, const QString& current) const;

  LedgerEnv& env_;
  std::unique_ptr<TablePrintControl> ctl_;
  QString funcId_;
  QToolBar* toolbar_ = nullptr;
  QGridLayout* title_ = nullptr;
  QLabel* heading_ = nullptr;
  ReVivo* grid_ = nullptr;
  QLabel* info_ = nullptr;
  // The checkable 锁定 (4 frozen columns instead of 3); null without one.
  QAction* lock_ = nullptr;
  bool filling_ = false;
};

// A clearing list: the lines of one key in one account up to a cut-off
// month, ticked by hand (double click or Space on 两清), the automatic
// clearing, its undo, the balance check, printing, output and the drill to
// the voucher. GrClear decides and stores every mark; the window shows them.
class KeyedClearWindow : public KeyedListWindow {
  Q_OBJECT

 public:
  // Grid columns.
  enum Col { kId = 0, kDate, kVoucher, kDigest, kDebitF, kDebit, kCreditF, kCredit, kMark, kCols };

  // Lays out a clearing-style grid: two heading rows, nine columns, the
  // foreign columns hidden without a currency; 3 frozen columns, 4 when
  // `locked`. Empties it to its headings. The dunning windows use it too.
  // With `auxHeading` ("部门", "项目", "业务员") the line's item shows as
  // "编号" and "名称" in two more columns after the voucher's (the columns
  // from 摘要 on move two to the right: `AuxShift`).
  static void InitGrid(LedgerEnv& env, ReVivo* grid, bool exch, bool locked, const QString& auxHeading = {});
  static constexpr int kAuxCols = 2;
  // The grid column of `c` with the item's columns shown or not.
  static int AuxShift(Col c, bool aux) { return c > kVoucher && aux ? c + kAuxCols : c; }
  // Cell texts of a line row (the item's two cells after the voucher with `aux`).
  static QStringList LineCells(const GrClear::ClearLine& l, bool aux = false);
  // Colours a row: white while open, cyan once cleared.
  static void PaintRow(ReVivo* grid, int row, int mark);

  // Lays out the grid for the current account and loads the lines, the
  // total row and the balance. False after a failure (shown).
  bool Reload();
  // Ticks (or unticks) the line of grid row `row` under the account lock,
  // then shows the mark it stored.
  void TickRow(int row);
  // The steps of 勾对, 取消 and 检查 after their dialogs (also for tests).
  GrClear::AutoResult AutoClear();
  virtual int UndoTo(int month) = 0;
  GrClear::CheckSums CheckBalance();

  QLabel* BalanceLabel() const { return balance_; }
  bool IsExch() const { return exch_; }

 public slots:
  // 设置: the page setup of the list's print key.
  void rSetup();
  void rPrint() override;
  void rPreview();
  void rDataOut();
  void rAutoCheck();
  void rUndoCheck();
  void rDrillPZ();

 protected:
  // What a clearing window is: its object name and heading (the title of
  // its print too); the title band's `accountCaption` before the account's
  // name, `secondCaption` before the second text of the first row (the
  // department, the cut-off), `pickerCaption` before the key's list; the
  // print key of its page setup; the scope its marks are stored in; the
  // information line while the lines are read (none when empty).
  struct Description {
    QString objectName, heading;
    QString accountCaption, secondCaption, pickerCaption;
    QString printKey;
    GrClear::ClearScope scope;
    QString loading;
  };
  KeyedClearWindow(LedgerEnv& env, QDialog* owned, const QString& funcId, Description desc, QWidget* parent);
  bool eventFilter(QObject* watched, QEvent* event) override;

  // The account's currency decides the foreign columns and the balance's caption.
  void takeAccount(const QString& code);
  int lineIndexOf(int row) const;
  // The grid column of a clearing-list column, moved right by the item
  // shown beside the lines.
  int At(int col) const { return AuxShift(static_cast<Col>(col), aux_ != GrClear::ClearAux::None); }

  const GrClear::ClearScope& scope() const { return desc_.scope; }
  // 打印 and 预览 of the list (nothing while a fill runs): the grid under
  // the heading, the balance line and what `printArgs` names.
  void print(int action);

  // What the window describes.
  virtual GrClear::ListQuery query() const = 0;
  // Before the lines are read.
  virtual void startLoad() {}
  // After the rows are in the grid.
  virtual void showBalance() = 0;
  // Stores the tick of `l` and sets its mark; false leaves the row as it
  // showed.
  virtual bool tick(GrClear::ClearLine& l) = 0;
  virtual GrClear::AutoResult runAuto(WidgetReporter& reporter) = 0;
  virtual void showAutoResult(const GrClear::AutoResult& r) = 0;
  virtual void prepareUndo(frmGrUnGD& dialog) { (void)dialog; }
  // Asked after the month was chosen; false ends the undo.
  virtual bool confirmUndo(int month) { return (void)month, true; }
  virtual void showUnbalanced(const GrClear::CheckSums& sums) = 0;
  // The account, department and person a print's heading names.
  virtual mdlBmXmPrint::PrintArgs printArgs() const = 0;

  QLabel* km_ = nullptr;
  QLabel* second_ = nullptr;
  QComboBox* picker_ = nullptr;
  QLabel* balanceHead_ = nullptr;
  QLabel* balance_ = nullptr;
  bool exch_ = false;
  GrClear::ClearAux aux_ = GrClear::ClearAux::None;
  QString auxHeading_;
  // 输出 only with a line in the grid.
  bool exportNeedsLine_ = false;
  std::vector<GrClear::ClearLine> lines_;

 private:
  const Description desc_;
};

// One letter for each of `keys`, in order, into one document named
// `title` (the printer asked for once): `load` reads a key's letter,
// `print` prints the grid holding it with the key's line into the
// document. A cancelled printer dialog or a stop ends the run; a letter
// that fails is reported and the run goes on. Answers the letters printed.
int PrintLetterRun(
    const QString& title, const QStringList& keys, const std::function<GrDun::Letter(const QString&)>& load,
    const std::function<int(const ReVivo&, const QString&, mdlBmXmPrint::LedgerOutput*)>& print,
    LedgerEnv& env, QWidget* window);

// A dunning letter: one key's lines in one account up to a cut-off with the
// total and balance rows, laid out like the clearing list; 打印 the letter
// shown or every key's of the account into one document.
class KeyedLetterWindow : public KeyedListWindow {
  Q_OBJECT

 public:
  // Lays out `grid` and fills it with a letter's rows, coloured for the
  // screen when `colours`.
  static void FillGrid(LedgerEnv& env, ReVivo* grid, const GrDun::Letter& letter, bool locked, bool colours);

  // Fills the letter. False after a failure (shown; the grid keeps its
  // headings).
  bool Load_data();
  // 打印 after the scope dialog: the letter shown, or one letter for each
  // key with a line of the account, in code order, into one document (the
  // printer asked for once). A cancelled printer dialog or a stop ends the
  // run; a letter that fails is reported and the run goes on. Answers the
  // letters printed.
  int PrintLetters(bool allKeys);

  const GrDun::Letter& Letter() const { return letter_; }

 public slots:
  void rPrint() override;
  void rPreview();
  void rDataOut();

 protected:
  // `keyWord` names the key in the print scope dialog ("个人", "客户" ...).
  KeyedLetterWindow(LedgerEnv& env, QDialog* owned, const QString& funcId, const QString& objectName,
                    const QString& heading, const QString& keyWord, QWidget* parent);

  // The letter of the window's conditions with `key` as its key (the
  // current one when empty).
  virtual GrDun::Letter loadLetter(const QString& key) const = 0;
  // "读取催款单数据失败：" and the like.
  virtual QString loadFailure() const = 0;
  // Before the letter is read, and after it filled the grid.
  virtual void startLoad() {}
  virtual void loaded() {}
  // The keys of every letter of the account, in code order.
  virtual QStringList letterKeys() const = 0;
  // The key's name as the letter prints it.
  virtual QString printedName(const QString& key) const = 0;
  virtual int printOne(const ReVivo& grid, const QString& name, int action,
                       mdlBmXmPrint::LedgerOutput* output) = 0;

  QComboBox* picker_ = nullptr;
  QString keyWord_;
  bool exportNeedsLine_ = false;
  GrDun::Letter letter_;
};

}  // namespace individual

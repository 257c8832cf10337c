// The frame of the multi-column batch print dialogs (打印多栏账, 打印部门多栏账,
// 打印项目多栏账): the months, 分析方式 where the ledger has one, the three
// print options, the progress line and 打印 预览 设置 取消 beside them, and
// the rules the boxes follow each other by. A dialog makes its own boxes of
// the range first, then the frame's (the tab order follows), and runs its
// own print and page setup.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>

#include "books/ui/BookPrint.h"

class LedgerEnv;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace books {

class KeyedPrnDialog : public QDialog {
  Q_OBJECT
 public:
  KeyedPrnDialog(LedgerEnv& env, const QString& name, const QString& title, QWidget* parent = nullptr);

  QComboBox* cboMonthStart = nullptr;
  QComboBox* cboMonthEnd = nullptr;
  QRadioButton* opt1 = nullptr;      // 余额分析 (none without 分析方式)
  QRadioButton* opt2 = nullptr;      // 金额分析
  QCheckBox* chkAllNone = nullptr;   // 无期初余额,本期无发生也打
  QCheckBox* chkHaveQc = nullptr;    // 有期初余额但本期无发生也打印
  QCheckBox* chkLastPage = nullptr;  // 若最后一页未满页也打印
  QPushButton* cmdCommit = nullptr;
  QPushButton* cmdPreview = nullptr;
  QPushButton* cmdSetup = nullptr;
  QPushButton* cmdExit = nullptr;
  QLabel* lblInfo = nullptr;

  // Prints into this PDF file without asking (tests, the file print).
  void SetPdfOutput(const QString& file) { pdf_ = file; }
  const QString& PdfOutput() const { return pdf_; }
  // The progress line as the batch reports to it.
  std::function<void(const QString&)> Progress();

 protected:
  // How the shared boxes stand: the keyed ledgers' dialogs with 分析方式,
  // the options from 无期初余额 and the buttons from 打印; the general
  // ledger's without it, the options from 有期初余额 and the buttons from 设置.
  enum class Kind { Keyed, General };

  // The shared boxes, after the dialog's own.
  void MakeBoxes(Kind kind);
  // The month row at `row` of the range's grid: the two combos in columns
  // 1 and 3 around "—", or (`oneCell`) together in column 1.
  void AddMonthRow(QWidget* range, QGridLayout* grid, int row, bool oneCell);
  // The range over 分析方式, the options and the progress line; the buttons
  // beside them. 打印 and 预览 run `run`, 设置 `setup`, 取消 closes.
  void LayOut(QGroupBox* range, const std::function<void(PrintMode)>& run,
              const std::function<void()>& setup);
  // The months the books offer, both at the login month, the end never
  // before the start; 无期初余额,本期无发生也打 checks and locks 有期初余额但本期
  // 无发生也打印, which checks 若最后一页未满页也打印. Pages numbered by the
  // year never offer 有期初余额 unless `reopenByYear`, where unchecking
  // 无期初余额 opens it again.
  void SetUpBatchBoxes(bool reopenByYear);
  // Runs `print` with the wait cursor and the dialog closed to input; a
  // failure is logged and said ("打印失败：…") through `tell`. The progress
  // line is cleared after.
  void RunPrint(const std::function<void()>& print, const std::function<void(const QString&)>& tell);

  LedgerEnv& env_;
  QString pdf_;

 private:
  Kind kind_ = Kind::Keyed;
};

// A code box with its "..." reference button (F2 in the box presses it
// too) as the row `label` of a batch print dialog's form; `pick` answers
// the button. The names are given the box and the button unless "".
QLineEdit* AddRefRow(QWidget* owner, QFormLayout* form, const QString& label,
                     const std::function<void()>& pick, const QString& boxName = {},
                     const QString& buttonName = {});

}  // namespace books

// 打印项目多栏账: prints or previews the project multi-column ledgers of one
// parent account of a project class over a range of months without opening
// the ledger window: for the project chosen or for each project with
// balances under the account, of one department when chosen, all into one
// document.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>

#include "books/ui/BookPrint.h"
#include "multicol/ui/DlPrint.h"

class EngineReporter;
class LedgerEnv;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class frmXmDlBoxes;

namespace books {
class DigestTails;
}

class frmXmDlPrn : public QDialog {
  Q_OBJECT
 public:
  explicit frmXmDlPrn(LedgerEnv& env, QWidget* parent = nullptr);
  ~frmXmDlPrn() override;

  frmXmDlBoxes* boxes = nullptr;
  QComboBox* cboMonthStart = nullptr;
  QComboBox* cboMonthEnd = nullptr;
  QRadioButton* opt1 = nullptr;      // 余额分析
  QRadioButton* opt2 = nullptr;      // 金额分析
  QCheckBox* chkAllNone = nullptr;   // 无期初余额,本期无发生也打
  QCheckBox* chkHaveQc = nullptr;    // 有期初余额但本期无发生也打印
  QCheckBox* chkLastPage = nullptr;  // 若最后一页未满页也打印
  QPushButton* cmdCommit = nullptr;
  QPushButton* cmdPreview = nullptr;
  QPushButton* cmdSetup = nullptr;
  QPushButton* cmdExit = nullptr;
  QLabel* lblInfo = nullptr;

  // 打印 / 预览: the checks of the boxes ("无对应的项目核算科目，请重新选择！",
  // "项目非法！", "部门非法！"), then the batch; its result.
  basPrnUse::DlBatchResult Run(books::PrintMode mode);
  // Prints into this PDF file without asking (tests, the file print).
  void SetPdfOutput(const QString& file) { pdf_ = file; }
  // Messages go here (tests); the program's message boxes otherwise.
  void SetReporter(EngineReporter* reporter) { reporter_ = reporter; }

 private:
  void Setup();
  void Tell(const QString& text);
  LedgerEnv& env_;
  std::shared_ptr<const books::DigestTails> digest_;
  QString pdf_;
  EngineReporter* reporter_ = nullptr;
};

// Opens the window modally, unless the set has no project class
// ("没有定义项目大类，不能打印项目多栏明细账！" told). The menu holds GL120502
// (IM120502) while it runs.
void ShowXmDlPrn(LedgerEnv& env, QWidget* owner, EngineReporter* reporter = nullptr);

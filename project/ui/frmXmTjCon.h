// The condition wizard of 项目统计表 (项目统计条件): three steps for the
// project class with its projects, form and levels; the accounts; the
// months. Its finish opens the statistics window over it, which then holds
// it, hidden, until it closes; the wizard holds the function it was opened
// with and gives it back when it goes.
#pragma once

#include <QDialog>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "project/XmTjTable.h"

class CtlSelList;
class EngineReporter;
class LedgerEnv;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
namespace statswnd {
class StepList;
}

class frmXmTjCon : public QDialog {
  Q_OBJECT
 public:
  // funcId: the function taken for the wizard ("" when none); release gives
  // it back (by default through the program's task gate).
  frmXmTjCon(LedgerEnv& env, const QString& funcId, QWidget* parent = nullptr);
  ~frmXmTjCon() override;
  void SetRelease(std::function<void(const QString&)> release) { release_ = std::move(release); }
  void SetReporter(EngineReporter* r) { reporter_ = r; }
  EngineReporter& Reporter();

  // No project class is defined: said when the wizard was made.
  bool NoXmClassFlag = false;
  int Page() const { return page_; }
  bool Finished() const { return finished_; }
  void cboItem_Click();
  void cmdNextStep_Click();
  void cmdPreStep_Click();

  // What the table reads.
  project::XmTjCond Condition() const;
  QString DateText() const;

  QString XmClassCode, XmClassName;
  QComboBox* cboItem;
  QRadioButton* optXm;
  QRadioButton* optXmBm;
  QSpinBox* txtStartGrade;
  QSpinBox* txtEndGrade;
  QCheckBox* chkGrade;
  CtlSelList* CtlSelList1;
  QComboBox* cboMonthStart;
  QComboBox* cboMonthEnd;
  QPushButton* cmdPreStep;
  QPushButton* cmdNextStep;
  QPushButton* cmdCancal;
  // The project filter: per row the field, the comparison, the value and
  // (rows after the first) the joining word.
  struct FilterRow {
    QComboBox* join = nullptr;
    QComboBox* field = nullptr;
    QComboBox* op = nullptr;
    QLineEdit* value = nullptr;
  };
  std::vector<FilterRow> filterRows;
  std::vector<XmFilter::Row> Filter() const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void ShowPage(int page);
  LedgerEnv& env_;
  QString funcId_;
  std::function<void(const QString&)> release_;
  EngineReporter* reporter_ = nullptr;
  std::unique_ptr<EngineReporter> ownReporter_;
  int page_ = 0;
  bool finished_ = false;
  QStackedWidget* pages_;
  statswnd::StepList* steps_;
};

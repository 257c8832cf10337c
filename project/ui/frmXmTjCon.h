// The condition wizard of 项目统计表 (项目统计条件): three steps for the
// project class with its projects, form and levels; the accounts; the
// months. Its finish opens the statistics window over it, which then holds
// it, hidden, until it closes; the wizard holds the function it was opened
// with and gives it back when it goes.
#pragma once

#include <QStringList>
#include <vector>

#include "books/ui/KeyedStatsWizard.h"
#include "project/XmTjTable.h"

class CtlSelList;
class QCheckBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;

class frmXmTjCon : public books::KeyedStatsWizard {
  Q_OBJECT
 public:
  // funcId: the function taken for the wizard ("" when none).
  frmXmTjCon(LedgerEnv& env, const QString& funcId, QWidget* parent = nullptr);

  // No project class is defined: said when the wizard was made.
  bool NoXmClassFlag = false;
  int Page() const { return PageIndex(); }
  void cboItem_Click();
  void cmdNextStep_Click();
  void cmdPreStep_Click();

  // What the table reads.
  project::XmTjCond Condition() const;

  QString XmClassCode, XmClassName;
  QComboBox* cboItem;
  QRadioButton* optXm;
  QRadioButton* optXmBm;
  QSpinBox* txtStartGrade;
  QSpinBox* txtEndGrade;
  QCheckBox* chkGrade;
  CtlSelList* CtlSelList1;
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
};

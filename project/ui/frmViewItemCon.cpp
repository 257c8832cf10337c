// 在建项目开支情况查询; see frmViewItemCon.h.
#include "project/ui/frmViewItemCon.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>

#include "outside/LedgerEnv.h"
#include "outside/ui/LedgerEnvWidgets.h"
#include "project/ui/XmFilterRows.h"

// Offers month, project class, project filter and the box for unposted vouchers, and turns them
// into a ViewItemCond. cmdOK_Click fills a local condition, has it checked and replaces cond only
// when it passed, so a refusal or a cancel keeps the last good one.
frmViewItemCon::frmViewItemCon(LedgerEnv& env, QWidget* parent)
    : XmZjCondDialog(env, QStringLiteral("frmViewItemCon"), QStringLiteral("在建项目开支情况查询"), parent) {
  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel(QStringLiteral("月份"), this), 0, 0);
  cboMonth1 = new QComboBox(this);
  cboMonth1->setObjectName(QStringLiteral("cboMonth1"));
  grid->addWidget(cboMonth1, 0, 1);
  AddClassBox(grid, 1);
  chkClude = new QCheckBox(QStringLiteral("包含未记账凭证"), this);
  chkClude->setObjectName(QStringLiteral("chkClude"));
  grid->addWidget(chkClude, 3, 0, 1, 2);
  auto* buttons = new QDialogButtonBox(this);
  AddButtons(buttons);
  grid->addWidget(buttons, 4, 0, 1, 2);
  // The month starts at the year's first, whatever the login month.
  LedgerEnvWidgets::FillMonthCombo(env_, cboMonth1);
  cboMonth1->setCurrentIndex(0);
  FillClasses();
}

void frmViewItemCon::cmdOK_Click() {
  project::ViewItemCond c;
  // The period is the position in the month box plus one: the first entry is period 1, the third
  // period 3. The box must therefore list the months in order and without gaps.
  c.period = cboMonth1->currentIndex() + 1;
  c.include = chkClude->isChecked();
  // With no class to choose from, the check gets an empty class instead of whatever XmClassCode
  // holds.
  c.itemClass = cboItem->count() == 0 ? QString() : XmClassCode;
  c.filter = XmCombos1->Rows();
  if (!Passes([&] { return project::CheckViewItemCond(env_.Conn(), c); })) return;
  cond = std::move(c);
  accept();
}

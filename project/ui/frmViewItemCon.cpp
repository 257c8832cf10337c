// 在建项目开支情况查询; see frmViewItemCon.h.
#include "project/ui/frmViewItemCon.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/LedgerEnvWidgets.h"
#include "outside/ui/PubMod1Windows.h"
#include "outside/ui/WidgetReporter.h"
#include "project/ui/XmFilterRows.h"
#include "project/ui/XmZjReport.h"
#include "project/ui/frmXmZZConClass.h"

namespace {
const QString kCaption = QStringLiteral("提示信息");
}

frmViewItemCon::frmViewItemCon(LedgerEnv& env, QWidget* parent) : QDialog(parent), env_(env) {
  setObjectName(QStringLiteral("frmViewItemCon"));
  setWindowTitle(QStringLiteral("在建项目开支情况查询"));
  PubMod1::SetFormIcon(this);
  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel(QStringLiteral("月份"), this), 0, 0);
  cboMonth1 = new QComboBox(this);
  cboMonth1->setObjectName(QStringLiteral("cboMonth1"));
  grid->addWidget(cboMonth1, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("项目大类"), this), 1, 0);
  cboItem = new QComboBox(this);
  cboItem->setObjectName(QStringLiteral("cboItem"));
  grid->addWidget(cboItem, 1, 1);
  XmCombos1 = new XmFilterRows(this);
  XmCombos1->setObjectName(QStringLiteral("XmCombos1"));
  grid->addWidget(XmCombos1, 2, 0, 1, 2);
  chkClude = new QCheckBox(QStringLiteral("包含未记账凭证"), this);
  chkClude->setObjectName(QStringLiteral("chkClude"));
  grid->addWidget(chkClude, 3, 0, 1, 2);
  auto* buttons = new QDialogButtonBox(this);
  QPushButton* ok = buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("cmdOK"));
  QPushButton* cancel = buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
  cancel->setObjectName(QStringLiteral("cmdCancel"));
  connect(ok, &QPushButton::clicked, this, &frmViewItemCon::cmdOK_Click);
  connect(cancel, &QPushButton::clicked, this, &frmViewItemCon::cmdCancel_Click);
  grid->addWidget(buttons, 4, 0, 1, 2);

  // The month starts at the year's first, whatever the login month.
  LedgerEnvWidgets::FillMonthCombo(env_, cboMonth1);
  cboMonth1->setCurrentIndex(0);
  connect(cboItem, &QComboBox::currentIndexChanged, this, [this] { cboItem_Click(); });
  if (!XmZzClassBox::Fill(env_, cboItem, Reporter())) {
    NoXmClassFlag = true;
    return;
  }
  cboItem_Click();
}

frmViewItemCon::~frmViewItemCon() = default;

EngineReporter& frmViewItemCon::Reporter() {
  if (reporter_) return *reporter_;
  if (!own_) own_ = std::make_unique<WidgetReporter>(this);
  return *own_;
}

void frmViewItemCon::cboItem_Click() {
  XmClassCode = XmZzClassBox::CodeOf(env_, cboItem);
  try {
    XmCombos1->Reload(env_.Conn(), XmClassCode);
  } catch (const DbError& e) {
    Reporter().Error(kCaption, e.Text());
  }
}

void frmViewItemCon::cmdOK_Click() {
  project::ViewItemCond c;
  c.period = cboMonth1->currentIndex() + 1;
  c.include = chkClude->isChecked();
  c.itemClass = cboItem->count() == 0 ? QString() : XmClassCode;
  c.filter = XmCombos1->Rows();
  QString refusal;
  try {
    refusal = project::CheckViewItemCond(env_.Conn(), c);
  } catch (const DbError& e) {
    refusal = e.Text();
  }
  if (!refusal.isEmpty()) {
    xmzj::SayRefusal(Reporter(), refusal);
    return;
  }
  cond = std::move(c);
  accept();
}

void frmViewItemCon::cmdCancel_Click() { reject(); }

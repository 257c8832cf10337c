// The construction reports' condition dialogs' shared part; see XmZjCondDialog.h.
#include "project/ui/XmZjCondDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "outside/DbConnection.h"
#include "outside/EngineReporter.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/PubMod1Windows.h"
#include "outside/ui/WidgetReporter.h"
#include "project/ui/XmFilterRows.h"
#include "project/ui/XmZjReport.h"
#include "project/ui/frmXmZZConClass.h"

// Puts together the parts of a condition dialog from building blocks that a derived dialog calls
// in turn; AddClassBox has to run before FillClasses, which connects and fills the box created
// there. A change of class ends in cboItem_Click, which stores the class code, reloads the filter
// rows and then lets the derived dialog react through ClassChanged. Database errors and refused
// checks are both told through Reporter().
XmZjCondDialog::XmZjCondDialog(LedgerEnv& env, const QString& name, const QString& caption, QWidget* parent)
    : QDialog(parent), env_(env) {
  setObjectName(name);
  setWindowTitle(caption);
  PubMod1::SetFormIcon(this);
}

XmZjCondDialog::~XmZjCondDialog() = default;

// A reporter set from outside wins. Otherwise a WidgetReporter is made on first use and kept as
// long as the dialog, so the reference stays valid between calls.
EngineReporter& XmZjCondDialog::Reporter() {
  if (reporter_) return *reporter_;
  if (!own_) own_ = std::make_unique<WidgetReporter>(this);
  return *own_;
}

void XmZjCondDialog::AddClassBox(QGridLayout* grid, int row) {
  grid->addWidget(new QLabel(QStringLiteral("项目大类"), this), row, 0);
  cboItem = new QComboBox(this);
  cboItem->setObjectName(QStringLiteral("cboItem"));
  grid->addWidget(cboItem, row, 1);
  XmCombos1 = new XmFilterRows(this);
  XmCombos1->setObjectName(QStringLiteral("XmCombos1"));
  grid->addWidget(XmCombos1, row + 1, 0, 1, 2);
}

void XmZjCondDialog::AddButtons(QDialogButtonBox* box) {
  QPushButton* ok = box->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("cmdOK"));
  QPushButton* cancel = box->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
  cancel->setObjectName(QStringLiteral("cmdCancel"));
  connect(ok, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
  connect(cancel, &QPushButton::clicked, this, &XmZjCondDialog::cmdCancel_Click);
}

void XmZjCondDialog::FillClasses() {
  connect(cboItem, &QComboBox::currentIndexChanged, this, [this] { cboItem_Click(); });
  if (!XmZzClassBox::Fill(env_, cboItem, Reporter())) {
    NoXmClassFlag = true;
    return;
  }
  cboItem_Click();
}

void XmZjCondDialog::cboItem_Click() {
  XmClassCode = XmZzClassBox::CodeOf(env_, cboItem);
  try {
    XmCombos1->Reload(env_.Conn(), XmClassCode);
    // Stands inside the try so that a DbError from an override is reported too. When Reload
    // throws, this hook is skipped although XmClassCode already holds the new class.
    ClassChanged();
  } catch (const DbError& e) {
    Reporter().Error(QStringLiteral("提示信息"), e.Text());
  }
}

// An empty answer means the check passed. A thrown DbError is turned into refusal text, so callers
// handle one outcome only.
bool XmZjCondDialog::Passes(const std::function<QString()>& check) {
  QString refusal;
  try {
    refusal = check();
  } catch (const DbError& e) {
    refusal = e.Text();
  }
  if (refusal.isEmpty()) return true;
  xmzj::SayRefusal(Reporter(), refusal);
  return false;
}

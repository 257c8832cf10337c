// 个人往来催款单条件; see frmGrDunCond.h.
#include "individual/ui/frmGrDunCond.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "individual/ui/frmGrQlShared.h"
#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/LedgerEnvWidgets.h"
#include "outside/ui/PubMod1Windows.h"
#include "outside/ui/ZwMainUi.h"

frmGRWLDZDTJ::frmGRWLDZDTJ(LedgerEnv& env, QWidget* parent)
    : KeyedClearCond(env, QStringLiteral("个人往来催款单条件"), QStringLiteral("frmGRWLDZDTJ"), parent) {
  auto* box = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  cboKm = new QComboBox(this);
  cboKm->setObjectName(QStringLiteral("cboKm"));
  accounts_ = cboKm;
  LedgerEnvWidgets::FillKmCombo(env_, cboKm, 14);
  txtDept = new QLineEdit(this);
  txtDept->setObjectName(QStringLiteral("txtDept"));
  txtPerson = new QLineEdit(this);
  txtPerson->setObjectName(QStringLiteral("txtPerson"));
  txtDate = new QLineEdit(env_.DateToStr(env_.LoginDate().LoginDate), this);
  txtDate->setObjectName(QStringLiteral("txtDate"));
  auto* cmdDept = new QPushButton(QStringLiteral("…"), this);
  auto* cmdPerson = new QPushButton(QStringLiteral("…"), this);
  Check1 = new QCheckBox(QStringLiteral("包含已两清部分"), this);
  Check1->setChecked(true);
  chkInclude = new QCheckBox(QStringLiteral("包含未记账凭证"), this);
  grid->addWidget(new QLabel(QStringLiteral("科目"), this), 0, 0);
  grid->addWidget(cboKm, 0, 1, 1, 2);
  grid->addWidget(new QLabel(QStringLiteral("部门"), this), 1, 0);
  grid->addWidget(txtDept, 1, 1);
  grid->addWidget(cmdDept, 1, 2);
  grid->addWidget(new QLabel(QStringLiteral("姓名"), this), 2, 0);
  grid->addWidget(txtPerson, 2, 1);
  grid->addWidget(cmdPerson, 2, 2);
  grid->addWidget(new QLabel(QStringLiteral("截止日期"), this), 3, 0);
  grid->addWidget(txtDate, 3, 1, 1, 2);
  grid->addWidget(Check1, 4, 1, 1, 2);
  grid->addWidget(chkInclude, 5, 1, 1, 2);
  box->addLayout(grid);
  auto* frame = new QGroupBox(QStringLiteral("催款单信息"), this);
  auto* frameBox = new QVBoxLayout(frame);
  txtMsg = new QPlainTextEdit(frame);
  txtMsg->setObjectName(QStringLiteral("txtMsg"));
  try {
    txtMsg->setPlainText(GrDun::LetterText(env_.Conn()));
  } catch (const std::exception& e) {
    ZwMain::MsgBox(QMessageBox::Critical, QString::fromUtf8(e.what()), ZwMain::kCaptionInfo, this);
  }
  frameBox->addWidget(txtMsg);
  box->addWidget(frame);
  box->addLayout(buttonRow(QStringLiteral("确定"), "Command1", "Command2", HasAccounts()));
  connect(cmdDept, &QPushButton::clicked, this, &frmGRWLDZDTJ::pickDept);
  connect(cmdPerson, &QPushButton::clicked, this, &frmGRWLDZDTJ::pickPerson);
  individual::OnF2(txtDept, this, [this] { pickDept(); });
  individual::OnF2(txtPerson, this, [this] { pickPerson(); });
}

void frmGRWLDZDTJ::pickDept() { individual::PickDept(env_, txtDept, this); }

void frmGRWLDZDTJ::pickPerson() { individual::PickPerson(env_, txtPerson, txtDept, this); }

bool frmGRWLDZDTJ::Check() {
  Choice c;
  c.kmText = cboKm->currentText();
  c.query.code = c.kmText.section(QLatin1Char(' '), 0, 0);
  if (c.query.code.isEmpty()) return false;
  const GrClear::PersonFound f = GrClear::LookUpPerson(env_, txtDept->text(), txtPerson->text());
  switch (f.check) {
    case GrClear::PersonCheck::Ok:
      break;
    case GrClear::PersonCheck::NoEntry:
      return refuse(txtDept, QStringLiteral("请输入部门和个人！"));
    case GrClear::PersonCheck::BadDept:
      return refuse(txtDept, QStringLiteral("部门非法！"));
    case GrClear::PersonCheck::NoPerson:
      return refuse(txtPerson, QStringLiteral("请输入个人姓名！"));
    case GrClear::PersonCheck::NotInDept:
      return refuse(txtPerson, QStringLiteral("指定的部门下没有此人！"));
    case GrClear::PersonCheck::BadPerson:
      return refuse(txtPerson, QStringLiteral("个人非法！"));
  }
  // The person's own department is the one used, also when another was typed.
  c.query.dept = f.deptCode;
  c.query.person = f.personCode;
  c.deptName = f.deptName;
  c.personName = f.personName;
  c.query.showCleared = Check1->isChecked();
  c.query.includeUnposted = chkInclude->isChecked();
  const QString dateText = txtDate->text().trimmed();
  if (!dateText.isEmpty()) {
    if (!env_.CheckDate(dateText)) return refuse(txtDate, QStringLiteral("日期非法！"));
    c.query.cutoff = env_.StrToDate(dateText);
    c.dateText = env_.DateToStr(c.query.cutoff);
  }
  try {
    GrDun::SaveLetterText(env_.Conn(), txtMsg->toPlainText());
  } catch (const DbError& e) {
    ZwMain::MsgBox(QMessageBox::Critical,
                   e.IsRetryable() ? QStringLiteral("网络共享冲突，请稍候再试！")
                                   : QStringLiteral("催款单信息未能保存：") + e.Text(),
                   QStringLiteral("网络信息"), this);
    return false;
  }
  txtDept->setText(c.deptName);
  txtPerson->setText(c.personName);
  txtDate->setText(c.dateText);
  chosen_ = c;
  return true;
}

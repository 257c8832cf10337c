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
#include <QVBoxLayout>

#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/PubMod1Windows.h"
#include "outside/ui/ZwMainUi.h"

// Asks for the account, person, cut-off date and letter text, and turns them into the Choice the
// dunning window loads from. The table given to the base pairs each outcome of the person check
// with its message. take receives the account code and the person found, adds the date and the two
// options, stores the letter text, and only then replaces chosen_, so a refusal at any step leaves
// the previous choice standing.
frmGRWLDZDTJ::frmGRWLDZDTJ(LedgerEnv& env, QWidget* parent)
    : KeyedPersonCond(env, QStringLiteral("个人往来催款单条件"), QStringLiteral("frmGRWLDZDTJ"),
                      {{GrClear::PersonCheck::NoEntry, true, QStringLiteral("请输入部门和个人！")},
                       {GrClear::PersonCheck::BadDept, true, QStringLiteral("部门非法！")},
                       {GrClear::PersonCheck::NoPerson, false, QStringLiteral("请输入个人姓名！")},
                       {GrClear::PersonCheck::NotInDept, false, QStringLiteral("指定的部门下没有此人！")},
                       {GrClear::PersonCheck::BadPerson, false, QStringLiteral("个人非法！")}},
                      false, parent) {
  auto* box = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  txtDept = keyBoxes("txtDept", false);
  txtDate = new QLineEdit(env_.DateToStr(env_.LoginDate().LoginDate), this);
  txtDate->setObjectName(QStringLiteral("txtDate"));
  const Pickers pick = pickers(false, false);
  Check1 = new QCheckBox(QStringLiteral("包含已两清部分"), this);
  Check1->setChecked(true);
  chkInclude = new QCheckBox(QStringLiteral("包含未记账凭证"), this);
  placeKeys(grid, QStringLiteral("姓名"), pick);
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
}

bool frmGRWLDZDTJ::take(const QString& code, const GrClear::PersonFound& f) {
  Choice c;
  c.kmText = cboKm->currentText();
  c.query.code = code;
  // The person's own department is the one used, also when another was typed.
  c.query.dept = f.deptCode;
  c.query.person = f.personCode;
  c.deptName = f.deptName;
  c.personName = f.personName;
  c.query.showCleared = Check1->isChecked();
  c.query.includeUnposted = chkInclude->isChecked();
  const QString dateText = txtDate->text().trimmed();
  // An empty date is accepted and means no cut-off: query.cutoff keeps its default and dateText
  // stays empty. A text of blanks counts as empty because it was trimmed.
  if (!dateText.isEmpty()) {
    if (!env_.CheckDate(dateText))
      return refuse(txtDate, QStringLiteral("日期非法！"), QMessageBox::Information, false);
    c.query.cutoff = env_.StrToDate(dateText);
    // The text is formatted again from the parsed date, so the box and the window's header show
    // the same form whatever way it was typed.
    c.dateText = env_.DateToStr(c.query.cutoff);
  }
  try {
    // Stored after the date check, so a refused date leaves the stored letter text unchanged. It
    // is the last step that can fail before the choice is kept.
    GrDun::SaveLetterText(env_.Conn(), txtMsg->toPlainText());
  } catch (const DbError& e) {
    ZwMain::MsgBox(QMessageBox::Critical,
                   e.IsRetryable() ? QStringLiteral("网络共享冲突，请稍候再试！")
                                   : QStringLiteral("催款单信息未能保存：") + e.Text(),
                   QStringLiteral("网络信息"), this);
    return false;
  }
  // Reached only when everything passed; until then the box keeps what the user typed.
  txtDate->setText(c.dateText);
  chosen_ = c;
  return true;
}

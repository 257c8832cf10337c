// The voucher summary's condition window; see frmPzhzCond.h.
#include "posting/ui/frmPzhzCond.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "outside/DbRecordset.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"
#include "outside/SysDb.h"
#include "outside/ui/WidgetReporter.h"
#include "posting/ui/PostingWidgets.h"

// Collects the conditions of a voucher summary and lets the window close with success only when
// they are valid and match at least one voucher. The constructor fills the lists and sets the
// defaults. Pressing 汇总 runs Search(), which takes the raw texts from Input(), has them checked,
// looks for vouchers and stores the checked conditions in `cond`. Refusals and database errors are
// told through the reporter, and the window stays open for another try.
frmPzhzCond::frmPzhzCond(LedgerEnv& env, EngineReporter* reporter, QWidget* parent)
    : QDialog(parent), env_(env), reporter_(reporter) {
  setWindowTitle(QStringLiteral("科目汇总"));
  auto* root = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  cboMonth = new QComboBox(this);
  for (int i = 0; i < 12; ++i) cboMonth->addItem(env.Periods().MonthText(i));
  // Periods count from 1 and list entries from 0. The clamp keeps the choice inside the list:
  // period 0 selects the first month and period 13 the twelfth.
  cboMonth->setCurrentIndex(std::clamp(env.LoginDate().Period, 1, 12) - 1);
  form->addRow(QStringLiteral("月份"), cboMonth);
  cboSign = new QComboBox(this);
  // Entry 0 stands for no restriction; Input() and SignName() test for this index, so it must stay
  // first.
  cboSign->addItem(QStringLiteral("全部"));
  auto types = env.Conn().OpenRecordset(QStringLiteral("SELECT csign, ctext FROM dsign ORDER BY isignseq"),
                                        dbOpenForwardOnly);
  // Code and name are joined by one blank, and Input() and SignName() split them at the first
  // blank again. A code must therefore contain none.
  for (; !types->Eof(); types->MoveNext())
    cboSign->addItem(types->Text(QStringLiteral("csign")) + QLatin1Char(' ') + types->Text(QStringLiteral("ctext")));
  form->addRow(QStringLiteral("凭证类别"), cboSign);
  cboZDName = new QComboBox(this);
  // The empty first entry is passed on by Input() as an empty maker.
  cboZDName->addItem(QString());
  try {
    for (const SysDb::User& u : SysDb::ListUsers(env.SysConn()))
      if (!u.isAdmin) cboZDName->addItem(u.name);
  } catch (const DbError& e) {
    // Without the system database the maker list holds only 全部 (empty);
    // the summary itself does not need it, so the failure goes to the log.
    Log::Failure(glPosting, e);
  }
  form->addRow(QStringLiteral("制单人"), cboZDName);
  txtEndKmgrade = new QLineEdit(QStringLiteral("1"), this);
  txtEndKmgrade->setMaxLength(1);
  txtEndKmgrade->setValidator(new QIntValidator(0, 9, txtEndKmgrade));
  form->addRow(QStringLiteral("科目汇总级次  1级 -"), txtEndKmgrade);
  root->addLayout(form);

  Frame3 = new QGroupBox(this);
  auto* side = new QHBoxLayout(Frame3);
  optBw = new QRadioButton(QStringLiteral("表外科目"), Frame3);
  optBn = new QRadioButton(QStringLiteral("表内科目"), Frame3);
  // The default also covers the case where the group is hidden below: the choice then stays on
  // 表内科目 and Input() reports offBalance as false.
  optBn->setChecked(true);
  side->addWidget(optBn);
  side->addWidget(optBw);
  bool offBalance = false;
  // One class matching by either its Chinese or its English name is enough to offer the choice.
  for (int i = 0; i < env.KmClassCount(); ++i)
    offBalance |= env.KmClasses().Name(i) == QStringLiteral("表外科目") || env.KmClasses().EnName(i) == QStringLiteral("BWKM");
  Frame3->setVisible(offBalance);
  root->addWidget(Frame3);

  auto* range = new QGroupBox(QStringLiteral("范围"), this);
  auto* rangeGrid = new QFormLayout(range);
  // Radio buttons exclude each other within one parent. Giving each group its own box keeps this
  // choice independent of the account side and the posting state.
  Option1 = new QRadioButton(QStringLiteral("凭证号"), range);
  Option2 = new QRadioButton(QStringLiteral("日期"), range);
  Option1->setChecked(true);
  txtNo = new QLineEdit(range);
  txtNo1 = new QLineEdit(range);
  for (QLineEdit* e : {txtNo, txtNo1}) {
    e->setMaxLength(5);
    e->setValidator(new QIntValidator(0, 99999, e));
  }
  txtStartDate = new QLineEdit(range);
  txtEndDate = new QLineEdit(range);
  // Only the length is limited here; whether the text is a date is decided in Search().
  for (QLineEdit* e : {txtStartDate, txtEndDate}) e->setMaxLength(10);
  auto* numbers = new QHBoxLayout;
  numbers->addWidget(txtNo);
  numbers->addWidget(new QLabel(QStringLiteral("-"), range));
  numbers->addWidget(txtNo1);
  auto* dates = new QHBoxLayout;
  dates->addWidget(txtStartDate);
  dates->addWidget(new QLabel(QStringLiteral("-"), range));
  dates->addWidget(txtEndDate);
  rangeGrid->addRow(Option1, numbers);
  rangeGrid->addRow(Option2, dates);
  root->addWidget(range);

  auto* book = new QGroupBox(this);
  auto* books = new QHBoxLayout(book);
  Option3 = new QRadioButton(QStringLiteral("已记账凭证"), book);
  Option4 = new QRadioButton(QStringLiteral("未记账凭证"), book);
  Option5 = new QRadioButton(QStringLiteral("全部"), book);
  Option3->setChecked(true);
  for (QRadioButton* b : {Option3, Option4, Option5}) books->addWidget(b);
  root->addWidget(book);

  auto* buttons = new QHBoxLayout;
  cmdOk = new QPushButton(QStringLiteral("汇总"), this);
  cmdCancel = new QPushButton(QStringLiteral("取消"), this);
  cmdOk->setDefault(true);
  buttons->addStretch();
  buttons->addWidget(cmdOk);
  buttons->addWidget(cmdCancel);
  root->addLayout(buttons);
  connect(Option1, &QRadioButton::toggled, this, &frmPzhzCond::rangeMode);
  connect(cmdOk, &QPushButton::clicked, this, [this] {
    if (Search()) accept();
  });
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
  // These names are looked up by Search() to put the cursor in the refused field. If one no longer
  // matches the name given in the refusal, the message still appears but the focus does not move.
  txtEndKmgrade->setObjectName(QStringLiteral("txtEndKmgrade"));
  txtNo->setObjectName(QStringLiteral("txtNo"));
  txtNo1->setObjectName(QStringLiteral("txtNo1"));
  txtStartDate->setObjectName(QStringLiteral("txtStartDate"));
  txtEndDate->setObjectName(QStringLiteral("txtEndDate"));
  // The default was checked before the connection was made, so the fields are enabled or disabled
  // once by hand.
  rangeMode();
}

frmPzhzCond::~frmPzhzCond() = default;

EngineReporter& frmPzhzCond::reporter() { return PostingWidgets::Reporter(reporter_, ownReporter_, this); }

// Disabled fields keep their text, so switching back and forth loses nothing typed.
void frmPzhzCond::rangeMode() {
  const bool numbers = Option1->isChecked();
  txtNo->setEnabled(numbers);
  txtNo1->setEnabled(numbers);
  txtStartDate->setEnabled(!numbers);
  txtEndDate->setEnabled(!numbers);
}

// Copies the fields unchecked, including those of the range that is switched off; `byNumber` tells
// which pair counts.
PzhzModule::CondInput frmPzhzCond::Input() const {
  PzhzModule::CondInput in;
  in.month = cboMonth->currentIndex() + 1;
  // Takes the part before the first blank, so an entry "A Name" gives "A".
  in.sign = cboSign->currentIndex() == 0 ? QString() : cboSign->currentText().section(QLatin1Char(' '), 0, 0);
  in.maker = cboZDName->currentText();
  in.grade = txtEndKmgrade->text();
  in.offBalance = optBw->isChecked();
  in.byNumber = Option1->isChecked();
  in.no1 = txtNo->text();
  in.no2 = txtNo1->text();
  in.date1 = txtStartDate->text();
  in.date2 = txtEndDate->text();
  // "1" selects posted vouchers, "0" unposted ones, and an empty text both.
  in.iBook = Option3->isChecked() ? QStringLiteral("1") : (Option4->isChecked() ? QStringLiteral("0") : QString());
  return in;
}

QString frmPzhzCond::MonthText() const { return cboMonth->currentText(); }

// Takes what follows the first blank, further blanks included: "A Long Name" gives "Long Name".
QString frmPzhzCond::SignName() const {
  return cboSign->currentIndex() == 0 ? QString() : cboSign->currentText().section(QLatin1Char(' '), 1);
}

std::optional<PzhzModule::Cond> frmPzhzCond::Search() {
  PzhzModule::CondRefusal refusal;
  // Text to date and date to period are passed in as functions, so the check uses this ledger's
  // calendar without knowing the environment.
  const auto checked = PzhzModule::CheckCond(
      Input(), env_.GradeCount(), [this](const QString& t) { return env_.StrToDate(t); },
      [this](const QDate& d) { return env_.GetPeriod(d); }, &refusal);
  if (!checked) {
    if (refusal.voucherCaption)
      reporter().Error(QStringLiteral("凭证"), refusal.message);
    else
      reporter().Info(QStringLiteral("提示信息"), refusal.message);
    if (auto* box = findChild<QLineEdit*>(refusal.field)) box->setFocus();
    return std::nullopt;
  }
  try {
    // Only whether something matches is of interest here; the list itself is dropped.
    if (PzhzModule::FindVouchers(env_.Conn(), *checked).isEmpty()) {
      reporter().Info(QStringLiteral("提示信息"), QStringLiteral("没有符合条件的数据！"));
      return std::nullopt;
    }
  } catch (const DbError& e) {
    reporter().Error(QStringLiteral("提示信息"), PostingWidgets::ErrorText(e));
    return std::nullopt;
  }
  // Set only after both the check and the search have passed, so a failed attempt leaves the
  // conditions of the last successful one in place.
  cond = checked;
  return checked;
}

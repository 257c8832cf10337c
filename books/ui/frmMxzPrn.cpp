// The detail ledger's batch print; see frmMxzPrn.h.
#include "books/ui/frmMxzPrn.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "bookframe/PrnBindEnv.h"
#include "bookframe/ZwMainPrn.h"
#include "bookframe/basPrnUse.h"
#include "books/BookEngine.h"
#include "books/DetailPrint.h"
#include "books/ui/BookDialogs.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/ZwMainUi.h"
#include "printctl/TablePrintControl.h"

namespace books {

int PrintRowsPerPage(LedgerEnv& env, BookFormat format) {
  const AccOptions& o = env.Options();
  int n = 0;
  switch (format) {
    case BookFormat::Amount: n = o.MnyPrtLn(); break;
    case BookFormat::QuantityAmount: n = o.QuanMnyPrnLn(); break;
    case BookFormat::ForeignAmount: n = o.FgnCurPrnLn(); break;
    case BookFormat::QuantityForeign: n = o.QuanFgnCurPrnLn(); break;
  }
  return n >= 3 ? n : 30;
}

BatchPrintResult PrintDetailLedgers(LedgerEnv& env, const BatchCondition& batch, BookFormat format, int rowsPerPage,
                                    bool expandCounter, bool counterFirstGrade, PrintMode mode, QWidget* parent,
                                    const std::function<bool(qint64 rows)>& keepGoing) {
  BatchPrintResult out;
  const BookCondition& range = batch.range;
  BookStyle style = StyleOf(env);
  style.tails = DigestTails::ForBook(env, QStringLiteral("明细账"));
  style.counterFirstGrade = expandCounter && counterFirstGrade;
  const QList<PrintedColumn> columns = DetailPrintColumns(format);
  BatchSelection chosen;
  try {
    chosen = SelectBatchAccounts(env.Conn(), batch);
  } catch (const std::exception& e) {
    ZwMain::MsgBox(QMessageBox::Critical, QStringLiteral("科目读取失败：") + QString::fromUtf8(e.what()),
                   ZwMain::kCaptionInfo, parent);
    out.code = -1;
    return out;
  }
  QList<AccountEntry> accounts;
  for (const BatchAccount& a : chosen.accounts) {
    if (a.cashier) {
      if (ZwMain::AskYesNo(a.account.code + QStringLiteral("是出纳科目，请到出纳/账簿打印中打印！\n是否继续后面的科目？"),
                           ZwMain::kCaptionInfo, parent))
        continue;
      break;
    }
    accounts << a.account;
  }
  if (accounts.isEmpty()) {
    ZwMain::MsgBox(QMessageBox::Information,
                   chosen.formatSkipped > 0 && chosen.accounts.isEmpty() ? QStringLiteral("科目的账页格式与设置的账页格式不符！")
                                                                         : QStringLiteral("没有可供打印的科目"),
                   ZwMain::kCaptionInfo, parent);
    out.code = -1;
    return out;
  }
  std::unique_ptr<PrintSpool> spool;
  try {
    spool = std::make_unique<PrintSpool>();
  } catch (const std::exception& e) {
    ZwMain::MsgBox(QMessageBox::Critical, QString::fromUtf8(e.what()), ZwMain::kCaptionInfo, parent);
    out.code = -1;
    return out;
  }
  const SpooledLedgers spooled =
      SpoolBatch(env.Conn(), range, accounts, style, columns, rowsPerPage, expandCounter, *spool, keepGoing);
  out.run = spooled.run;
  out.accounts = spooled.ledgers;
  out.rows = spool->Rows();
  if (!out.run.IsComplete()) {
    ZwMain::MsgBox(QMessageBox::Information, QStringLiteral("账簿未查询完整，不能打印！") + out.run.message,
                   ZwMain::kCaptionInfo, parent);
    out.code = -1;
    return out;
  }
  if (spool->Rows() == 0) {
    ZwMain::MsgBox(QMessageBox::Information, QStringLiteral("所选条件范围内没有可打印的账簿"), ZwMain::kCaptionInfo,
                   parent);
    out.code = -1;
    return out;
  }
  BookPrintGrid grid(*spool, columns);
  const TitleTable table(env, QStringLiteral("mxzprn"),
                         {QStringLiteral("明细账"), QStringLiteral("%1月-%2月").arg(range.monthFrom).arg(range.monthTo),
                          BookFormatText(format)});
  TablePrintControl ctl;
  basPrnUse::InitPrnCtl(ctl, table.Name(), &grid, PrintFormatName(QStringLiteral("GLMxz"), format), PrnBindEnv::From(env),
                        &grid, 0, 0);
  ctl.SetlngrtpBorderType(1);
  ctl.SetlngrtpBodyRows(rowsPerPage);
  if (mode == PrintMode::Preview) {
    ctl.rtpSetParent(parent);
    out.code = ctl.rtpPrintPreview();
  } else {
    ctl.SetbrtpUseSetupDialog(true);
    out.code = ctl.rtpPrinting();
  }
  if (spool->ReadFailed()) {
    // What reached the printer is not the book: say so instead of success.
    ZwMain::MsgBox(QMessageBox::Critical, QStringLiteral("打印临时文件读取失败，打印结果不完整！"),
                   ZwMain::kCaptionInfo, parent);
    out.code = -1;
    return out;
  }
  ZwMain::ShowPrnError(out.code, mode == PrintMode::Preview ? PrnAction::Preview : PrnAction::Print);
  return out;
}

frmMxzPrn::frmMxzPrn(LedgerEnv& env, QWidget* parent) : QDialog(parent), env_(env) {
  setWindowTitle(QStringLiteral("明细账打印"));
  auto* form = new QFormLayout;
  txtKm1 = new QLineEdit(this);
  txtKm2 = new QLineEdit(this);
  form->addRow(QStringLiteral("科目"), txtKm1);
  form->addRow(QStringLiteral("至"), txtKm2);
  cboMonthStart = new QComboBox(this);
  cboMonthEnd = new QComboBox(this);
  for (int m = 1; m <= 12; ++m)
    for (QComboBox* box : {cboMonthStart, cboMonthEnd}) box->addItem(QStringLiteral("%1月").arg(m), m);
  const int login = env.LoginDate().Period >= 1 ? env.LoginDate().Period : 1;
  cboMonthStart->setCurrentIndex(0);
  cboMonthEnd->setCurrentIndex(login - 1);
  form->addRow(QStringLiteral("月份"), cboMonthStart);
  form->addRow(QStringLiteral("至"), cboMonthEnd);
  cboStyle = new QComboBox(this);
  // The batch prints list the formats in this order.
  for (BookFormat f : {BookFormat::Amount, BookFormat::ForeignAmount, BookFormat::QuantityAmount,
                       BookFormat::QuantityForeign})
    cboStyle->addItem(BookFormatText(f), static_cast<int>(f));
  form->addRow(QStringLiteral("账页格式"), cboStyle);
  spnRows = new QSpinBox(this);
  spnRows->setRange(3, 200);
  spnRows->setValue(PrintRowsPerPage(env, BookFormat::Amount));
  connect(cboStyle, &QComboBox::currentIndexChanged, this, [this] {
    spnRows->setValue(PrintRowsPerPage(env_, static_cast<BookFormat>(cboStyle->currentData().toInt())));
  });
  form->addRow(QStringLiteral("每页行数"), spnRows);
  chkInclude = new QCheckBox(QStringLiteral("包含未记账凭证"), this);
  form->addRow(chkInclude);
  // Which accounts print.
  txtGradeStart = new QSpinBox(this);
  txtGradeEnd = new QSpinBox(this);
  const int grades = qMax(1, env.GradeCount());
  for (QSpinBox* box : {txtGradeStart, txtGradeEnd}) box->setRange(1, grades);
  txtGradeStart->setValue(1);
  txtGradeEnd->setValue(grades);
  // The end grade never lies below the start grade.
  connect(txtGradeStart, &QSpinBox::valueChanged, this, [this](int v) {
    if (txtGradeEnd->value() < v) txtGradeEnd->setValue(v);
  });
  connect(txtGradeEnd, &QSpinBox::valueChanged, this, [this](int v) {
    if (txtGradeStart->value() > v) txtGradeStart->setValue(v);
  });
  auto* gradeRow = new QHBoxLayout;
  gradeRow->addWidget(txtGradeStart);
  gradeRow->addWidget(new QLabel(QStringLiteral("至"), this));
  gradeRow->addWidget(txtGradeEnd);
  form->addRow(QStringLiteral("级次"), gradeRow);
  Check2 = new QCheckBox(QStringLiteral("只打印末级科目"), this);
  connect(Check2, &QCheckBox::toggled, this, [this](bool on) {
    for (QSpinBox* box : {txtGradeStart, txtGradeEnd}) box->setEnabled(!on);
  });
  chkHaveYe = new QCheckBox(QStringLiteral("若期初有余额,本期无发生也打印"), this);
  chkNoYe = new QCheckBox(QStringLiteral("若期初无余额,本期无发生也打印"), this);
  // Printing every account takes in those with an opening balance.
  connect(chkNoYe, &QCheckBox::toggled, this, [this](bool on) {
    if (on) chkHaveYe->setChecked(true);
    chkHaveYe->setEnabled(!on);
  });
  for (QCheckBox* box : {Check2, chkHaveYe, chkNoYe}) form->addRow(box);
  optStyle2 = new QRadioButton(QStringLiteral("所选科目按所选账页格式打印"), this);
  optStyle1 = new QRadioButton(QStringLiteral("打印科目设置中账页格式为所选账页格式的科目"), this);
  optStyle2->setChecked(true);
  form->addRow(optStyle2);
  form->addRow(optStyle1);
  const CounterOptions counter = MakeCounterOptions(this);
  chkOpen = counter.open;
  optFirst = counter.first;
  optLast = counter.last;
  form->addRow(counter.row);
  lblHint = new QLabel(this);
  cmdStop = new QPushButton(QStringLiteral("停止处理"), this);
  cmdStop->hide();
  connect(cmdStop, &QPushButton::clicked, this, [this] { stop_ = true; });
  auto* progress = new QHBoxLayout;
  progress->addWidget(lblHint, 1);
  progress->addWidget(cmdStop);
  form->addRow(progress);
  auto* buttons = new QDialogButtonBox(this);
  QPushButton* print = buttons->addButton(QStringLiteral("打印"), QDialogButtonBox::ActionRole);
  QPushButton* preview = buttons->addButton(QStringLiteral("预览"), QDialogButtonBox::ActionRole);
  buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
  connect(print, &QPushButton::clicked, this, [this] { Run(PrintMode::Print); });
  connect(preview, &QPushButton::clicked, this, [this] { Run(PrintMode::Preview); });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* outer = new QVBoxLayout(this);
  outer->addLayout(form);
  outer->addWidget(buttons);
}

void frmMxzPrn::reject() {
  // Closing during a run stops it; the dialog goes once the run returned.
  if (running_) {
    stop_ = true;
    return;
  }
  QDialog::reject();
}

BatchPrintResult frmMxzPrn::Run(PrintMode mode) {
  if (running_) return {-1, 0, 0, {RunStatus::Stopped, QStringLiteral("正在打印"), 0, 0}};
  BookCondition c;
  for (QLineEdit* box : {txtKm1, txtKm2}) {
    const QString t = box->text().trimmed();
    if (t.isEmpty()) continue;
    const QString code = env_.FindKm(t, 2, false);
    if (code.isEmpty()) {
      ZwMain::MsgBox(QMessageBox::Information, QStringLiteral("科目输入非法！"), ZwMain::kCaptionInfo, this);
      box->setFocus();
      return {-1, 0, 0, {}};
    }
    box->setText(code);
  }
  c.codeFrom = txtKm1->text();
  c.codeTo = txtKm2->text();
  c.monthFrom = cboMonthStart->currentData().toInt();
  c.monthTo = qMax(c.monthFrom, cboMonthEnd->currentData().toInt());
  c.includeUnposted = chkInclude->isChecked();
  c.rightsUser = RightsUserOf(env_);
  const auto format = static_cast<BookFormat>(cboStyle->currentData().toInt());
  BatchCondition batch;
  batch.range = c;
  batch.leafOnly = Check2->isChecked();
  batch.gradeFrom = txtGradeStart->value();
  batch.gradeTo = txtGradeEnd->value();
  batch.withOpening = chkHaveYe->isChecked();
  batch.always = chkNoYe->isChecked();
  if (optStyle1->isChecked()) batch.ownFormat = format;
  running_ = true;
  stop_ = false;
  cmdStop->show();
  const BatchPrintResult r =
      PrintDetailLedgers(env_, batch, format, spnRows->value(), chkOpen->isChecked(), optFirst->isChecked(), mode,
                         this, [this](qint64 rows) {
                           lblHint->setText(QStringLiteral("正在处理：已生成%1行...").arg(rows));
                           QApplication::processEvents();
                           return !stop_;
                         });
  running_ = false;
  cmdStop->hide();
  lblHint->clear();
  return r;
}

}  // namespace books

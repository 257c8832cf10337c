// The detail ledger's batch print; see frmMxzPrn.h.
#include "books/ui/frmMxzPrn.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "books/BookEngine.h"
#include "books/DetailPrint.h"
#include "books/Mmxz.h"
#include "books/ui/BookDialogs.h"
#include "books/ui/PrePrintedGrid.h"
#include "books/ui/RjzPrint.h"
#include "bookframe/ZwMainPrn.h"
#include "printctl/TablePrintControl.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"
#include "outside/ui/WidgetReporter.h"
#include "outside/ui/ZwMainUi.h"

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

namespace {

// The title texts of one account's ledger: plain paper shows its own
// headings, pre-printed paper only the texts the paper leaves blank.
QStringList DetailTitles(LedgerEnv& env, const AccountEntry& account, const BatchCondition& batch, bool prePrinted) {
  const QString top = env.GetKmName(account.code.left(env.GradeLen(0)));
  const QString months = env.Periods().MonthText(batch.range.monthFrom - 1) + QLatin1Char('-') +
                         env.Periods().MonthText(batch.range.monthTo - 1);
  KmInfo k;
  env.GetKmInfo(account.code, k);
  if (prePrinted)
    return {top,        AccountTitle(env, account.code), QString::number(env.LoginDate().Year), k.CurrencyName,
            k.Measure, QStringLiteral("月份：") + months};
  return {top + QStringLiteral("明细账"),
          QStringLiteral("科目：") + AccountTitle(env, account.code),
          months,
          QStringLiteral("本币名称：") + env.Options().CurName(),
          // The tail's two halves: the unit left, the maker with the book's
          // mark right, so that neither cuts the other off.
          QStringLiteral("核算单位：") + env.Options().UnitName().trimmed(),
          QStringLiteral("制表：") + env.User().UserName.trimmed() + QStringLiteral("  [正式账簿]")};
}

}  // namespace

BatchPrintResult PrintDetailLedgers(LedgerEnv& env, BatchCondition batch, DetailPrintOptions o, PrintMode mode,
                                    QWidget* parent, const std::function<bool(qint64 rows)>& keepGoing,
                                    const QString& pdfFolder, const QString& pdfFile) {
  BatchPrintResult out;
  out.code = -1;
  auto tell = [parent](const QString& text) {
    ZwMain::MsgBox(QMessageBox::Information, text, ZwMain::kCaptionInfo, parent);
  };
  BatchSelection chosen;
  preprinted::Layout layout;
  try {
    const QStringList refusal = CheckDetailBatch(env.Conn(), batch, o);
    if (!refusal.isEmpty()) {
      for (const QString& text : refusal) tell(text);
      return out;
    }
    if (o.prePrinted)
      layout = preprinted::ReadLayout(env.Conn(), preprinted::Book::Detail,
                                      preprinted::LayoutOf(preprinted::Book::Detail, o.format));
    chosen = SelectBatchAccounts(env.Conn(), batch);
  } catch (const std::exception& e) {
    Log::Failure(glBooks, e);
    ZwMain::MsgBox(QMessageBox::Critical, QStringLiteral("科目读取失败：") + QString::fromUtf8(e.what()),
                   ZwMain::kCaptionInfo, parent);
    return out;
  }
  QList<AccountEntry> accounts;
  for (const BatchAccount& a : chosen.accounts) {
    // The cashier prints the books of cash and bank accounts; a 账本 binds
    // every account under its own.
    if (a.cashier && !o.oneBook) {
      if (ZwMain::AskYesNo(a.account.code + QStringLiteral("是出纳科目，请到出纳/账簿打印中打印！\n是否继续后面的科目？"),
                           ZwMain::kCaptionInfo, parent))
        continue;
      break;
    }
    accounts << a.account;
  }
  const QString none = chosen.formatSkipped > 0 && chosen.accounts.isEmpty()
                           ? QStringLiteral("科目的账页格式与设置的账页格式不符！")
                           : QStringLiteral("没有可供打印的科目");
  if (accounts.isEmpty()) {
    tell(none);
    return out;
  }
  BookStyle style = StyleOf(env);
  style.tails = DigestTails::ForBook(env, QStringLiteral("明细账"));
  style.counterFirstGrade = o.expandCounter && o.counterFirstGrade;
  const QList<PrintedColumn> columns = DetailPrintColumns(o.format);
  // On the paper of a 数量金额式 book of a paper family a balance against
  // the account's normal side prints negative, without a direction.
  const bool signedBalance =
      o.prePrinted && o.format == BookFormat::QuantityAmount && env.State().tdFormat != 0;
  QHash<QString, bool> debitSide;
  std::function<QStringList(const BookRow&)> cells = DetailPrintedCells(style, columns);
  if (o.prePrinted)
    cells = [&](const BookRow& row) {
      preprinted::SignedBalance sign;
      if (signedBalance) {
        auto it = debitSide.find(row.account);
        if (it == debitSide.end()) {
          KmInfo k;
          env.GetKmInfo(row.account, k);
          it = debitSide.insert(row.account, k.IsDebit);
        }
        sign = {true, *it};
      }
      const QStringList all = DetailCells(row, style);
      QStringList printed;
      for (const preprinted::Field& f : layout.fields) printed << DetailFieldCell(all, f.kind, sign);
      return printed;
    };
  PlannedBatchOptions plan;
  plan.rules.linesPerPage = o.rowsPerPage;
  plan.rules.printPartialLast = o.printPartialLast;
  plan.rules.printIdle = batch.always;
  plan.rules.numberByYear = o.numberByYear;
  plan.rules.startPeriod = batch.range.monthFrom;
  plan.rules.openingWithoutLines = batch.withOpening;
  plan.expandCounter = o.expandCounter;
  plan.firstOnly = mode == PrintMode::Preview;
  // Books numbered through the year are written from the year's first
  // month, so that every page keeps its number.
  BookCondition range = batch.range;
  if (o.numberByYear) range.monthFrom = mmxz::GetStartMonth(env);
  std::unique_ptr<PrintSpool> spool;
  PlannedBatch planned;
  try {
    // The digests are composed as the ledgers' lines stream.
    QStringList codes;
    for (const AccountEntry& a : accounts) codes << a.code;
    style.tails->ReadAhead(codes);
    spool = std::make_unique<PrintSpool>();
    planned = SpoolPlannedBatch(env.Conn(), range, accounts, cells, plan, *spool, keepGoing);
  } catch (const std::exception& e) {
    Log::Failure(glBooks, e);
    ZwMain::MsgBox(QMessageBox::Critical, QString::fromUtf8(e.what()), ZwMain::kCaptionInfo, parent);
    return out;
  }
  out.run = planned.run;
  if (!out.run.IsComplete()) {
    tell(QStringLiteral("账簿未查询完整，不能打印！") + out.run.message);
    return out;
  }
  if (planned.ledgers.isEmpty()) {
    tell(none);
    return out;
  }
  int nextPage = o.startPage;
  bool first = true;  // the first account handed to the printer asks for it
  bool told = false;  // a failure was said with its account
  WidgetReporter reporter(parent);
  TablePrintDocument document;
  for (const PlannedLedger& ledger : planned.ledgers) {
    PrintJob job;
    job.tableBase = QStringLiteral("mxzprn");
    job.format = PrintFormatName(QStringLiteral("GLMxz"), o.format);
    job.titles = DetailTitles(env, ledger.account, batch, o.prePrinted);
    job.startPage = o.oneBook ? nextPage : ledger.startPage;
    job.setupDialog = first;
    job.quietFailure = true;
    if (!pdfFolder.isEmpty()) {
      job.pdf = QDir(pdfFolder).filePath(ledger.account.code + QStringLiteral(".pdf"));
    } else {
      job.pdf = pdfFile;
      job.document = &document;
    }
    int code = 0;
    if (o.prePrinted) {
      PrePrintedGrid grid(preprinted::Book::Detail, layout, ledger.rows,
                          [&spool, at = ledger.firstRow](int row, int col) { return spool->Cell(at + row, col); });
      FitJobToLayout(job, grid, layout.table);
      job.tailTitles = PrePrintedTail(env);
      code = PrintGrid(env, mode == PrintMode::Preview, grid, &grid, job, parent);
    } else {
      BookPrintGrid grid(*spool, columns, ledger.firstRow, ledger.rows);
      job.bodyRows = o.rowsPerPage;
      code = PrintGrid(env, mode == PrintMode::Preview, grid, &grid, job, parent);
    }
    if (spool->ReadFailed()) {
      // The document goes unwritten (abandoned as it goes out of scope).
      // What reached the printer is not the book: say so instead of success.
      ZwMain::MsgBox(QMessageBox::Critical, kSpoolReadFailedText, ZwMain::kCaptionInfo, parent);
      out.code = -1;
      return out;
    }
    out.code = code;
    if (code == 0) {
      PlannedLedger done = ledger;
      done.startPage = job.startPage;
      out.printed.append(done);
      ++out.accounts;
      out.rows += ledger.rows;
    }
    // The printer's own cancel ends the run without a further word.
    if (code == 1000 || (first && code == 1003)) break;
    if (code != 0 && !ZwMain::PrnErrorMessage(code).isEmpty()) {
      // Said with the account; the rest follows when the user wants it and
      // what was printed is still whole.
      told = true;
      const bool more = mode == PrintMode::Print && !document.Failed() && &ledger != &planned.ledgers.last();
      if (!ZwMain::BatchPrnFailure(reporter, QStringLiteral("科目") + ledger.account.code + QLatin1Char(' ') +
                                                 ledger.account.name,
                                   code, more))
        break;
      continue;
    }
    if (mode == PrintMode::Preview) break;
    first = false;
    nextPage += ledger.pages;
  }
  if (mode == PrintMode::Print && (document.IsOpen() || document.Failed())) {
    // A job that failed after the document opened spoiled it: nothing of
    // the batch reached the paper, whatever the accounts before it said.
    if (const int code = document.End(); code != 0) {
      if (!told) ZwMain::BatchPrnFailure(reporter, QStringLiteral("明细账"), code, false);
      out.code = code;
      out.printed.clear();
      out.accounts = 0;
      out.rows = 0;
    }
  }
  return out;
}

frmMxzPrn::frmMxzPrn(LedgerEnv& env, QWidget* parent) : QDialog(parent), env_(env) {
  setWindowTitle(QStringLiteral("明细账打印"));
  auto* form = new QFormLayout;
  txtKm1 = new QLineEdit(this);
  txtKm2 = new QLineEdit(this);
  form->addRow(QStringLiteral("科目"), txtKm1);
  form->addRow(QStringLiteral("至"), txtKm2);
  // Binding: each account a book of its own, or the accounts under one
  // account as one book numbered on from a start page.
  opnZbu0 = new QRadioButton(QStringLiteral("账簿"), this);
  opnZbu1 = new QRadioButton(QStringLiteral("账本"), this);
  auto* binding = new QButtonGroup(this);
  binding->addButton(opnZbu0);
  binding->addButton(opnZbu1);
  cboKm2 = new QComboBox(this);
  try {
    BookCondition all;
    all.rightsUser = RightsUserOf(env);
    for (const AccountEntry& a : RangeAccounts(env.Conn(), all))
      cboKm2->addItem(a.code + QLatin1Char(' ') + a.name, a.code);
  } catch (const std::exception& e) {
    // The 账本 then has no account to offer; the 账簿 still prints.
    Log::Failure(glBooks, e);
  }
  txtPageBegin = new QSpinBox(this);
  txtPageBegin->setRange(0, 99999);
  txtPageBegin->setValue(1);
  auto* bindRow = new QHBoxLayout;
  bindRow->addWidget(opnZbu0);
  bindRow->addWidget(opnZbu1);
  bindRow->addWidget(cboKm2, 1);
  bindRow->addWidget(new QLabel(QStringLiteral("起始页号"), this));
  bindRow->addWidget(txtPageBegin);
  form->addRow(QStringLiteral("装订"), bindRow);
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
  chkLastPage = new QCheckBox(QStringLiteral("若最后一页未满页也打印"), this);
  chkLastPage->setChecked(true);
  // Pages numbered through the year print no page for an idle year.
  const bool byYear = env.Options().DatOutStl();
  chkHaveYe = new QCheckBox(byYear ? QStringLiteral("若期初有余额,本年无发生也打印")
                                   : QStringLiteral("若期初有余额,本期无发生也打印"),
                            this);
  chkNoYe = new QCheckBox(QStringLiteral("若期初无余额,本期无发生也打印"), this);
  chkNoYe->setEnabled(!byYear);
  // An account printed for its opening alone has a partial page only.
  connect(chkHaveYe, &QCheckBox::toggled, this, [this](bool on) {
    if (on) chkLastPage->setChecked(true);
  });
  // Printing every account takes in those with an opening balance.
  connect(chkNoYe, &QCheckBox::toggled, this, [this](bool on) {
    if (on) {
      chkHaveYe->setChecked(true);
      chkLastPage->setChecked(true);
    }
    chkHaveYe->setEnabled(!on);
  });
  for (QCheckBox* box : {chkLastPage, Check2, chkHaveYe, chkNoYe}) form->addRow(box);
  optStyle2 = new QRadioButton(QStringLiteral("所选科目按所选账页格式打印"), this);
  optStyle1 = new QRadioButton(QStringLiteral("打印科目设置中账页格式为所选账页格式的科目"), this);
  // A group of their own: the binding choice beside them is another one.
  auto* styles = new QButtonGroup(this);
  styles->addButton(optStyle2);
  styles->addButton(optStyle1);
  optStyle2->setChecked(true);
  form->addRow(optStyle2);
  form->addRow(optStyle1);
  const CounterOptions counter = MakeCounterOptions(this);
  chkOpen = counter.open;
  optFirst = counter.first;
  optLast = counter.last;
  // Pre-printed paper has no counter-account column.
  if (env.Options().ProofFitPrt()) {
    chkOpen->setChecked(false);
    chkOpen->setEnabled(false);
    counter.Levels();
    // The layout says how many lines its page holds.
    spnRows->setEnabled(false);
  }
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
  QPushButton* setup = buttons->addButton(QStringLiteral("设置"), QDialogButtonBox::ActionRole);
  buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
  // Pre-printed paper takes paper and margins from its layout.
  if (env.Options().ProofFitPrt()) {
    setup->setEnabled(false);
    setup->setToolTip(QStringLiteral("套打时纸张和边距由套打纸型决定"));
  }
  connect(setup, &QPushButton::clicked, this, [this] {
    if (!running_)
      SetupTable(env_, PrintFormatName(QStringLiteral("GLMxz"),
                                       static_cast<BookFormat>(cboStyle->currentData().toInt())));
  });
  connect(print, &QPushButton::clicked, this, [this] { Run(PrintMode::Print); });
  connect(preview, &QPushButton::clicked, this, [this] { Run(PrintMode::Preview); });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* outer = new QVBoxLayout(this);
  outer->addLayout(form);
  outer->addWidget(buttons);
  connect(opnZbu0, &QRadioButton::toggled, this, [this] { Binding(); });
  opnZbu0->setChecked(true);
  Binding();
}

void frmMxzPrn::Binding() {
  const bool book = opnZbu1->isChecked();
  if (book) {
    // A 账本 is every grade under its account, each last page printed.
    txtGradeStart->setValue(1);
    txtGradeEnd->setValue(txtGradeEnd->maximum());
    chkLastPage->setChecked(true);
    Check2->setChecked(false);
  }
  for (QWidget* w : {static_cast<QWidget*>(txtGradeStart), static_cast<QWidget*>(txtGradeEnd),
                     static_cast<QWidget*>(Check2), static_cast<QWidget*>(chkLastPage)})
    w->setEnabled(!book);
  if (!book) {
    txtGradeStart->setEnabled(!Check2->isChecked());
    txtGradeEnd->setEnabled(!Check2->isChecked());
  }
  cboKm2->setEnabled(book);
  txtPageBegin->setEnabled(book);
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
  batch.always = chkNoYe->isEnabled() && chkNoYe->isChecked();
  if (optStyle1->isChecked()) batch.ownFormat = format;
  DetailPrintOptions o;
  o.format = format;
  o.rowsPerPage = spnRows->value();
  o.prePrinted = env_.Options().ProofFitPrt();
  o.expandCounter = chkOpen->isEnabled() && chkOpen->isChecked();
  o.counterFirstGrade = optFirst->isChecked();
  o.printPartialLast = chkLastPage->isChecked();
  o.numberByYear = env_.Options().DatOutStl();
  o.oneBook = opnZbu1->isChecked();
  o.bookAccount = cboKm2->currentData().toString();
  o.bookAccountText = cboKm2->currentText();
  o.startPage = txtPageBegin->value();
  running_ = true;
  stop_ = false;
  cmdStop->show();
  const BatchPrintResult r = PrintDetailLedgers(
      env_, batch, o, mode, this,
      [this](qint64 rows) {
        lblHint->setText(QStringLiteral("正在处理：已生成%1行...").arg(rows));
        QApplication::processEvents();
        return !stop_;
      },
      pdfFolder_, pdfFile_);
  running_ = false;
  cmdStop->hide();
  lblHint->clear();
  return r;
}

}  // namespace books

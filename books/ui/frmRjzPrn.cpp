// The journal print dialog; see frmRjzPrn.h.
#include "books/ui/frmRjzPrn.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "bookframe/ZwMainBooks.h"
#include "books/BookEngine.h"
#include "books/DigestTails.h"
#include "books/PageCarry.h"
#include "books/RjzColumns.h"
#include "books/ui/BookDialogs.h"
#include "books/ui/BookModel.h"
#include "books/ui/BookPrint.h"
#include "books/ui/PrePrintedGrid.h"
#include "books/ui/RjzPrint.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "printctl/TablePrintControl.h"
#include "bookframe/ZwMainPrn.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"
#include "outside/ui/WidgetReporter.h"
#include "outside/ui/ZwMainUi.h"
#include "printctl/IPrintHeader.h"

namespace books {

namespace {

// Prints the journals of a range of accounts, or previews the first one that has something to
// show. Options gathers the controls; RunPrint has them checked, reads the digest tables ahead and
// walks the accounts; PrintAccount loads one journal, plans its pages and prints it on plain or
// pre-printed paper. The two share the run's state through document_, tails_, printedCount_ and
// printFailed_. running_ bars a second run and the closing of the dialog, and stop_ ends a run
// once the stop button's click has been processed.
int LinesPerPage(const AccOptions& o, BookFormat format) {
  switch (format) {
    case BookFormat::Amount:
      return o.MnyDryPrnLn();
    case BookFormat::QuantityAmount:
      return o.QuanMnyDryPrnLn();
    case BookFormat::ForeignAmount:
      return o.FgnCurDryPrnLn();
    case BookFormat::QuantityForeign:
      return o.QuanFgnDryPrnLn();
  }
  // Reached only by a value outside the four formats; Options turns this 0 into its default of 30.
  return 0;
}

}  // namespace

frmRjzPrn::frmRjzPrn(LedgerEnv& env, rjz::Kind kind, QWidget* parent)
    : QDialog(parent), env_(env), kind_(kind) {
  setWindowTitle(rjz::Caption(kind) + QStringLiteral("打印"));
  auto* form = new QFormLayout;
  cboKm1 = new QComboBox(this);
  cboKm2 = new QComboBox(this);
  // Both combos are filled from accounts_ in the same order, so RunPrint can use a combo's index
  // directly as an index into this list.
  accounts_ = rjz::Accounts(env, kind);
  for (QComboBox* box : {cboKm1, cboKm2})
    for (const AccountEntry& a : accounts_) box->addItem(a.code + QLatin1Char(' ') + a.name, a.code);
  // A first account after the last one takes the last one along.
  connect(cboKm1, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (cboKm2->currentIndex() < i) cboKm2->setCurrentIndex(i);
  });
  form->addRow(QStringLiteral("科目"), cboKm1);
  form->addRow(QStringLiteral("至"), cboKm2);
  optMon = new QRadioButton(QStringLiteral("按月打印"), this);
  cboMonthStart = new QComboBox(this);
  cboMonthEnd = new QComboBox(this);
  FillMonthPair(env, cboMonthStart, cboMonthEnd);
  auto* months = new QHBoxLayout;
  months->addWidget(optMon);
  months->addWidget(cboMonthStart);
  months->addWidget(cboMonthEnd);
  form->addRow(months);
  optPage = new QRadioButton(QStringLiteral("按日打印"), this);
  txtDateBegin = new QLineEdit(env.DateToStr(env.LoginDate().LoginDate), this);
  txtDateEnd = new QLineEdit(env.DateToStr(env.LoginDate().LoginDate), this);
  auto* days = new QHBoxLayout;
  days->addWidget(optPage);
  for (QLineEdit* box : {txtDateBegin, txtDateEnd}) {
    box->setMaxLength(10);
    days->addWidget(box);
  }
  form->addRow(days);
  connect(optMon, &QRadioButton::toggled, this, [this](bool on) {
    cboMonthStart->setEnabled(on);
    cboMonthEnd->setEnabled(on);
    txtDateBegin->setEnabled(!on);
    txtDateEnd->setEnabled(!on);
  });
  auto* range = new QButtonGroup(this);
  range->addButton(optMon);
  range->addButton(optPage);
  // Checked after the handler is connected, so this first toggle also disables the date boxes.
  optMon->setChecked(true);

  cboStyle = new QComboBox(this);
  for (BookFormat f : {BookFormat::Amount, BookFormat::QuantityAmount, BookFormat::ForeignAmount,
                       BookFormat::QuantityForeign})
    cboStyle->addItem(BookFormatText(f), static_cast<int>(f));
  form->addRow(QStringLiteral("账页格式"), cboStyle);
  optStyle1 = new QRadioButton(QStringLiteral("打印科目设置中账页格式为所选账页格式的科目"), this);
  optStyle2 = new QRadioButton(QStringLiteral("所选科目按所选账页格式打印"), this);
  auto* styles = new QButtonGroup(this);
  styles->addButton(optStyle1);
  styles->addButton(optStyle2);
  optStyle2->setChecked(true);
  form->addRow(optStyle1);
  form->addRow(optStyle2);
  chkAllPrn = new QCheckBox(QStringLiteral("若本期无发生也打印"), this);
  // Books numbered through the year print no page for an idle month.
  chkAllPrn->setEnabled(!env.Options().DatOutStl());
  chkLastPage = new QCheckBox(QStringLiteral("若最后一页未满页也打印"), this);
  chkOpen = new QCheckBox(QStringLiteral("是否按对方科目展开"), this);
  form->addRow(chkAllPrn);
  form->addRow(chkLastPage);
  form->addRow(chkOpen);
  auto* shown = new QGroupBox(QStringLiteral("对方科目显示"), this);
  auto* shownRow = new QHBoxLayout(shown);
  optCode = new QRadioButton(QStringLiteral("编码"), shown);
  optName = new QRadioButton(QStringLiteral("名称+编码"), shown);
  auto* grade = new QGroupBox(shown);
  auto* gradeRow = new QHBoxLayout(grade);
  optFirst = new QRadioButton(QStringLiteral("一级"), grade);
  optLast = new QRadioButton(QStringLiteral("末级"), grade);
  gradeRow->addWidget(optFirst);
  gradeRow->addWidget(optLast);
  for (QWidget* w :
       {static_cast<QWidget*>(optCode), static_cast<QWidget*>(optName), static_cast<QWidget*>(grade)})
    shownRow->addWidget(w);
  form->addRow(shown);
  optCode->setChecked(true);
  optFirst->setChecked(true);
  // The handler below is not connected yet, so the grade box is hidden by hand to match 编码.
  grade->setVisible(false);
  connect(optName, &QRadioButton::toggled, this, [grade, this](bool on) {
    grade->setVisible(on);
    if (on) optFirst->setChecked(true);
  });
  // An expanded journal prints in the amount format, names with codes.
  connect(chkOpen, &QCheckBox::toggled, this, [this](bool on) {
    if (on) {
      // Entry 0 is the amount format, the first one added above.
      cboStyle->setCurrentIndex(0);
      optName->setChecked(true);
      optFirst->setChecked(true);
    } else {
      optCode->setChecked(true);
    }
    cboStyle->setEnabled(!on);
    optCode->setEnabled(!on);
  });

  lblHint = new QLabel(this);
  form->addRow(lblHint);
  auto* buttons = new QHBoxLayout;
  const struct {
    const char* text;
    std::function<void()> run;
  } commands[] = {{"设置",
                   [this] {
                     // The setup follows the format now chosen in the combo, and is held back
                     // during a run.
                     if (!running_)
                       SetupTable(env_,
                                  PrintFormatName(QStringLiteral("GLRjz"),
                                                  static_cast<BookFormat>(cboStyle->currentData().toInt())));
                   }},
                  {"预览", [this] { RunPrint(true); }},
                  {"打印", [this] { RunPrint(false); }},
                  {"取消", [this] { reject(); }}};
  for (const auto& cmd : commands) {
    auto* b = new QPushButton(QString::fromUtf8(cmd.text), this);
    // Without accounts only 取消 can be used.
    b->setEnabled(!accounts_.isEmpty() || QString::fromUtf8(cmd.text) == QStringLiteral("取消"));
    // The connection keeps its own copy of the function, so the local table may end with the
    // constructor.
    connect(b, &QPushButton::clicked, this, cmd.run);
    buttons->addWidget(b);
  }
  cmdStop = new QPushButton(QStringLiteral("停止处理"), this);
  cmdStop->hide();
  // Only sets the flag. The loop in RunPrint and the sink in PrintAccount look at it and end the
  // run from there.
  connect(cmdStop, &QPushButton::clicked, this, [this] { stop_ = true; });
  buttons->addWidget(cmdStop);
  form->addRow(buttons);
  setLayout(form);
}

rjz::BatchOptions frmRjzPrn::Options() const {
  rjz::BatchOptions o;
  o.kind = kind_;
  o.firstAccount = cboKm1->currentData().toString();
  o.lastAccount = cboKm2->currentData().toString();
  o.byMonth = optMon->isChecked();
  o.monthFrom = cboMonthStart->currentData().toInt();
  o.monthTo = cboMonthEnd->currentData().toInt();
  o.dateFromText = txtDateBegin->text();
  o.dateToText = txtDateEnd->text();
  o.format = static_cast<BookFormat>(cboStyle->currentData().toInt());
  o.sameFormatOnly = optStyle1->isChecked();
  // A disabled box counts as not ticked.
  o.printIdle = chkAllPrn->isEnabled() && chkAllPrn->isChecked();
  o.printPartialLast = chkLastPage->isChecked();
  o.expandCounter = chkOpen->isChecked();
  o.counterCodeOnly = optCode->isChecked();
  o.counterFirstGrade = optFirst->isChecked();
  o.numberByYear = env_.Options().DatOutStl();
  o.linesPerPage = LinesPerPage(env_.Options(), o.format);
  // A setting of 2 lines becomes 30, one of 3 stays.
  if (o.linesPerPage < 3) o.linesPerPage = 30;
  // For pre-printed paper the layout's own count replaces the setting, and the default of 30 as
  // well. A format without a pre-printed table keeps the count found above.
  o.prePrinted = env_.Options().ProofFitPrt();
  // Pre-printed paper holds the lines its layout says.
  if (o.prePrinted && rjz::PrePrintedTable(o.format) > 0)
    o.linesPerPage =
        preprinted::ReadLayout(env_.Conn(), preprinted::Book::Journal, rjz::PrePrintedTable(o.format)).lines;
  return o;
}

QString frmRjzPrn::RangeText(const rjz::BatchOptions& o) const {
  // The options count months from 1 and MonthText from 0: March to May, 3 to 5, asks for entries 2
  // and 4.
  if (o.byMonth)
    return QStringLiteral("月份：") + env_.Periods().MonthText(o.monthFrom - 1) + QStringLiteral("—") +
           env_.Periods().MonthText(o.monthTo - 1);
  // The typed texts are parsed and written again, so the heading has the usual date form however
  // they were entered.
  return QStringLiteral("日期：") + env_.DateToStr(env_.StrToDate(o.dateFromText.trimmed())) +
         QStringLiteral("—") + env_.DateToStr(env_.StrToDate(o.dateToText.trimmed()));
}

// Returns the number of journals printed. That is 0 after a refusal or a failed reading of the
// digests, and also when the shared document fails as it is ended.
int frmRjzPrn::RunPrint(bool preview) {
  if (running_) return 0;
  rjz::BatchOptions o = Options();
  const QString refusal = rjz::CheckBatch(env_, o);
  // Nothing of the run's state has been touched yet, so a refusal can simply return.
  if (!refusal.isEmpty()) {
    ZwMain::MsgBox(QMessageBox::Information, refusal, ZwMain::kCaptionInfo, this);
    return 0;
  }
  const int from = cboKm1->currentIndex();
  const int to = cboKm2->currentIndex();
  // One composer of the digests for the run: the options and the name
  // tables read once, the accounts of the range at once, before any
  // journal's lines stream.
  try {
    tails_ = DigestTails::ForBook(env_, rjz::Caption(kind_));
    QStringList codes;
    // A combo without a current entry gives -1 for both ends, and the list stays empty.
    for (int i = std::max(from, 0); i <= to && i < accounts_.size(); ++i) codes << accounts_[i].code;
    tails_->ReadAhead(codes);
  } catch (const std::exception& e) {
    Log::Failure(glBooks, e);
    // running_ is not set yet, so dropping the half-made composer is all the cleaning up there is.
    tails_.reset();
    ZwMain::MsgBox(QMessageBox::Critical, QStringLiteral("查询失败：") + QString::fromUtf8(e.what()),
                   ZwMain::kCaptionInfo, this);
    return 0;
  }
  // From here on the resets at the end must be reached, which is why the loop leaves by break and
  // not by return. With running_ left set, the dialog would refuse every later run and could not
  // be closed.
  running_ = true;
  stop_ = false;
  cmdStop->show();
  chkLastPage->setEnabled(false);
  printedCount_ = 0;
  printFailed_ = false;
  bool formatSkipped = false;
  bool ended = false;
  // Every account's journal is a job of one document.
  TablePrintDocument document;
  // A preview gets no shared document.
  document_ = preview ? nullptr : &document;
  for (int i = from; i <= to && i >= 0 && !stop_; ++i) {
    bool printed = false;
    // false ends the whole run without the closing message. true goes on, with printed telling
    // whether this account came out or was passed over.
    if (!PrintAccount(o, accounts_[i], preview, i == to, printed, formatSkipped)) {
      ended = true;
      break;
    }
    if (printed) {
      ++printedCount_;
      // A preview stops at the first journal it has shown; accounts passed over before it do not
      // count.
      if (preview) break;
    }
    // Lets a click on 停止处理 arrive between two accounts, before the loop tests stop_ again.
    QApplication::processEvents();
  }
  // The member points to a local object, so it is cleared before that object goes.
  document_ = nullptr;
  tails_.reset();
  if (document.IsOpen() || document.Failed()) {
    // A job that failed after the document opened spoiled all of it.
    if (const int code = document.End(); code != 0) {
      if (!printFailed_) {
        WidgetReporter reporter(this);
        ZwMain::BatchPrnFailure(reporter, windowTitle(), code, false);
      }
      printFailed_ = true;
      printedCount_ = 0;
    }
  }
  // Said only when the run went through the whole range and nothing came out. One account passed
  // over for its format is enough to choose the first text, even if others were left out for
  // another reason.
  if (!ended && !stop_ && !printFailed_ && printedCount_ == 0)
    ZwMain::MsgBox(QMessageBox::Information,
                   formatSkipped ? QStringLiteral("科目的账页格式与设置的账页格式不符！")
                                 : QStringLiteral("没有可供打印的科目"),
                   ZwMain::kCaptionInfo, this);
  chkLastPage->setEnabled(true);
  cmdStop->hide();
  lblHint->clear();
  running_ = false;
  return printedCount_;
}

// Takes one account from its conditions to the printer or the preview. The result says whether the
// run may go on, and printed whether this journal came out, so an account passed over gives true
// with printed still false.
bool frmRjzPrn::PrintAccount(const rjz::BatchOptions& o, const AccountEntry& account, bool preview, bool last,
                             bool& printed, bool& formatSkipped) {
  KmInfo k;
  env_.GetKmInfo(account.code, k);
  if (o.sameFormatOnly && BookFormatOf(k.BookType) != o.format) {
    // Remembered for RunPrint, which uses it to word its closing message.
    formatSkipped = true;
    return true;
  }
  rjz::Conditions c = rjz::BatchConditions(env_, o, account.code);
  const rjz::Refusal refusal = rjz::Check(env_, c);
  // A refusal here ends the run for the remaining accounts too, not just for this one.
  if (!refusal.Accepted()) {
    ZwMain::MsgBox(QMessageBox::Information, refusal.message, ZwMain::kCaptionInfo, this);
    return false;
  }
  // Books numbered month by month pass over an account without posted
  // lines in the range, unless idle accounts get their page.
  if (!o.numberByYear && !o.printIdle &&
      !rjz::HasLines(env_, account.code, rjz::FirstDate(env_, c), rjz::LastDate(env_, c)))
    return true;
  lblHint->setText(QStringLiteral("正在处理科目: ") + account.code);
  BookStyle style = rjz::StyleOf(env_, c);
  // The composer made once in RunPrint is shared by all accounts, so its tables are not read again
  // for each journal.
  style.tails = tails_;
  BookModel model(ColumnSet::Rjz, style);
  model.SetFormat(o.format);
  model.SetYear(env_.LoginDate().Year);
  BookModel::Sink sink(model);
  // Pending events are handled before the test, because stop_ can change only when the button's
  // click is delivered.
  sink.keepGoing = [this] {
    QApplication::processEvents();
    return !stop_;
  };
  // The lines pass through the page sink on their way to the model, so the planning and both grids
  // below work on the rows it hands on. Its page length must be the one the job prints with.
  PageCarrySink pages(sink, o.linesPerPage);
  const BookResult r = RunBook(env_.Conn(), rjz::ToBook(env_, c), pages);
  // Only a failure is told here; a stopped journal leaves by the test below without a message.
  if (r.status == RunStatus::Failed)
    ZwMain::MsgBox(QMessageBox::Critical, QStringLiteral("查询失败：") + r.message, ZwMain::kCaptionInfo,
                   this);
  // A journal that did not load to its end is never printed as a book.
  if (!r.IsComplete()) return false;
  const rjz::PagePlan plan = rjz::PlanPages(env_, o, model.Rows());
  if (!plan.print) return true;
  if (plan.idle) model.AppendRow(rjz::IdleRow(env_, o, account.code));
  // endRow is exclusive: with firstRow 30 and endRow 45, rows 30 to 44 print, fifteen in all. An
  // idle account ends at 1, after its single row.
  const int endRow = plan.idle ? 1 : plan.endRow;
  QString title = rjz::Caption(kind_);
  const QString top = env_.GetKmName(account.code.left(env_.GradeLen(0)));
  if (kind_ == rjz::Kind::General) title = top + title;
  const QString name = AccountTitle(env_, account.code);
  PrintJob job;
  job.format = PrintFormatName(QStringLiteral("GLRjz"), o.format);
  job.startPage = plan.startPage;
  // True until a journal of this run has been counted as printed, so the jobs after that go
  // without the dialog.
  job.setupDialog = printedCount_ == 0;
  // The failure is reported further down, together with the account.
  job.quietFailure = true;
  // With a folder each account gets a file named after its code and stays out of the shared
  // document. Otherwise the job carries the single file's name and the run's document.
  if (!pdfFolder_.isEmpty()) {
    job.pdf = QDir(pdfFolder_).filePath(account.code + QStringLiteral(".pdf"));
  } else {
    job.pdf = pdfFile_;
    job.document = document_;
  }
  int code = 0;
  if (o.prePrinted) {
    // The paper carries the headings; the fields of the layout print the rows.
    const int table = rjz::PrePrintedTable(o.format);
    const preprinted::Layout layout = preprinted::ReadLayout(env_.Conn(), preprinted::Book::Journal, table);
    // The grid counts its rows from 0, and the callback adds the plan's first row: grid row 0
    // reads model row 30 when the plan starts there. The callback refers to model and layout, so
    // both must outlive the grid.
    PrePrintedGrid grid(preprinted::Book::Journal, layout, endRow - plan.firstRow,
                        [&model, &layout, first = plan.firstRow](int row, int col) {
                          return rjz::FieldCell(rjz::Cells(model.Row(first + row), model.Style()),
                                                layout.fields.value(col).kind);
                        });
    FitJobToLayout(job, grid, table);
    job.titles = {ZwMain::GetTdFormat(env_) == 6 ? top + QStringLiteral("日记账") : top,
                  name,
                  QString::number(env_.LoginDate().Year),
                  k.CurrencyName,
                  k.Measure,
                  RangeText(o)};
    job.tailTitles = PrePrintedTail(env_);
    code = PrintGrid(env_, preview, grid, &grid, job, this);
  } else {
    QList<int> columns, widths;
    // columns and widths run in parallel and hold only the columns that this format and kind show.
    for (int col = 0; col < rjz::kColumns; ++col)
      if (rjz::Shown(col, o.format, kind_)) {
        columns << col;
        widths << rjz::DefaultWidth(col, env_.Options());
      }
    // The callback answers true for the rows outside the planned range, those to be left out.
    BookPrintGrid grid(model, columns, widths,
                       [first = plan.firstRow, endRow](int row) { return row < first || row >= endRow; });
    // The account's unit and currency beside the home currency's name; the
    // foot under the page.
    QStringList currency{QStringLiteral("本币名称：") + env_.Options().CurName()};
    // Either text may be empty; such a one is dropped, so the joined line has no gap.
    const auto [quantity, foreign] = env_.KmUnitTexts(account.code);
    for (const QString& t : {quantity, foreign})
      if (!t.isEmpty()) currency << t;
    job.titles = WithFoot(env_, {title, QStringLiteral("科目：") + name, RangeText(o),
                                 currency.join(QStringLiteral("  "))});
    job.titles << QStringLiteral("[正式账簿]");
    // The columns up to the digest repeat on every page across.
    job.repeatEnd = static_cast<int>(columns.indexOf(rjz::kDigest));
    job.bodyRows = o.linesPerPage;
    code = PrintGrid(env_, preview, grid, &grid, job, this);
  }
  // RunPrint counts the journal only after this method returns, so printedCount_ below still means
  // the journals before this one.
  printed = code == 0;
  // The failure is told here; the run's closing word would contradict it.
  if (code != 0) printFailed_ = true;
  // The printer's own cancel ends the run without a further word.
  if (!preview && (code == 1000 || (printedCount_ == 0 && code == 1003))) return false;
  // A code without a message text passes over this block: a print run goes on to the next account,
  // while a preview ends.
  if (code != 0 && !ZwMain::PrnErrorMessage(code).isEmpty()) {
    // Said with the account; the rest follows when the user wants it and
    // what was printed is still whole.
    WidgetReporter reporter(this);
    // Going on is offered only when accounts remain and the shared document has not failed; a
    // preview never offers it.
    const bool more = !preview && !last && !(document_ && document_->Failed());
    if (!ZwMain::BatchPrnFailure(reporter, QStringLiteral("科目") + account.code + QLatin1Char(' ') + account.name,
                                 code, more))
      return false;
    // After the message a print run continues with the next account, while a preview ends here.
    return !preview;
  }
  // A preview shows one account; one that cannot open ends the run as well.
  if (preview) return printed;
  return true;
}

void frmRjzPrn::reject() {
  // No closing in the middle of a run.
  if (running_) return;
  QDialog::reject();
}

// The window's own close button arrives here, while Esc and 取消 go to reject. Both must hold during
// a run: RunPrint processes events while it is still using the dialog's controls and members.
void frmRjzPrn::closeEvent(QCloseEvent* e) {
  if (running_) {
    e->ignore();
    return;
  }
  QDialog::closeEvent(e);
}

}  // namespace books

// The general ledger batch print; see ZzSlPrnDialog.h.
#include "books/ui/ZzSlPrnDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHash>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <functional>

#include "books/BookRow.h"
#include "bookframe/PubMod1Prn.h"
#include "bookframe/ZwMainBooks.h"
#include "books/PrePrinted.h"
#include "books/ZzBatch.h"
#include "books/ZzMonthLedger.h"
#include "books/ui/ZzPrint.h"
#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"
#include "outside/ui/WidgetReporter.h"
#include "bookframe/ZwMainPrn.h"
#include "printctl/MemoryPrintGrid.h"
#include "printctl/TablePrintControl.h"

namespace {
// Prints or previews the three-column books of a range of accounts. PrintBatch turns the controls
// into options, has the range and the paper checked, lets ZzBatchAccounts choose the accounts and
// loads their rows in one read. The rows stream into ZzAccountPrinter, which cuts them into
// accounts and calls PrintBatch's lambda with each. The lambda processes events so that the stop
// button works, which is why running_ must bar a second run while stop_ carries the request to
// end.
const QString kCaption = QStringLiteral("提示信息");

// Gathers the rows of one account and hands them over when the next account
// begins or the run ends; `print` answering false ends the run.
class ZzAccountPrinter : public books::BookSink {
 public:
  using Print = std::function<bool(const QString&, const std::vector<books::BookRow>&)>;
  explicit ZzAccountPrinter(Print print) : print_(std::move(print)) {}
  bool Row(const books::BookRow& row) override {
    // Rows must arrive grouped by account. With rows of 1001, 1001, 1002, the first 1002 row
    // prints the two gathered for 1001 and then starts the next group; an account that came back
    // later would be printed as a second job.
    if (!rows_.empty() && row.account != rows_.front().account && !Flush()) return false;
    // After a stop rows_ is empty and the test above lets a row through, so this flag is what goes
    // on refusing rows.
    if (stopped_) return false;
    rows_.push_back(row);
    return true;
  }
  void Finish(const books::BookResult& result) override {
    // The last account has no successor to trigger its printing, so it is printed here. After a
    // failed read its rows may be incomplete and are dropped.
    if (result.status != books::RunStatus::Failed && !stopped_) Flush();
  }

 private:
  bool Flush() {
    if (rows_.empty()) return true;
    const QString code = rows_.front().account;
    // print_ receives rows_ by reference, so the rows are cleared only once it has returned.
    stopped_ = !print_(code, rows_);
    rows_.clear();
    return !stopped_;
  }
  Print print_;
  std::vector<books::BookRow> rows_;
  bool stopped_ = false;
};
}  // namespace

ZzSlPrnDialog::ZzSlPrnDialog(LedgerEnv& env, QWidget* parent) : QDialog(parent), env_(env) {
  setWindowTitle(QStringLiteral("三栏式总账打印"));
  setObjectName(QStringLiteral("zzSlPrn"));
  auto* grid = new QGridLayout;
  int row = 0;
  range = AddRangeRows(this, env, grid, row, 1);
  chkHaveYe = new QCheckBox(QStringLiteral("科目有年初余额但本年无发生也打印"), this);
  chkNoYe = new QCheckBox(QStringLiteral("科目无年初余额，本年无发生也打印"), this);
  connect(chkNoYe, &QCheckBox::toggled, this, [this](bool on) {
    // Printing accounts with neither balance nor movement includes those with a balance, so the
    // narrower box is ticked and locked. Unticking unlocks it but leaves it ticked.
    if (on) chkHaveYe->setChecked(true);
    chkHaveYe->setEnabled(!on);
  });
  grid->addWidget(chkHaveYe, row++, 1, 1, 2);
  grid->addWidget(chkNoYe, row++, 1, 1, 2);
  cboZyStyle = new QComboBox(this);
  for (books::BookFormat f : {books::BookFormat::Amount, books::BookFormat::QuantityAmount,
                              books::BookFormat::ForeignAmount, books::BookFormat::QuantityForeign})
    cboZyStyle->addItem(books::BookFormatText(f));
  grid->addWidget(new QLabel(QStringLiteral("账页格式"), this), row, 0);
  grid->addWidget(cboZyStyle, row++, 1, 1, 2);
  option2 = new QRadioButton(QStringLiteral("所选科目按所选账页格式打印"), this);
  option1 = new QRadioButton(QStringLiteral("打印科目设置中账页格式为所选账页格式的科目"), this);
  option2->setChecked(true);
  grid->addWidget(option2, row++, 1, 1, 2);
  grid->addWidget(option1, row++, 1, 1, 2);

  auto* prn = new QPushButton(QStringLiteral("打印"), this);
  auto* preview = new QPushButton(QStringLiteral("预览"), this);
  auto* setup = new QPushButton(QStringLiteral("设置"), this);
  auto* cancel = new QPushButton(QStringLiteral("取消"), this);
  cmdStop_ = new QPushButton(QStringLiteral("停止处理"), this);
  cmdStop_->hide();
  connect(prn, &QPushButton::clicked, this, [this] { PrintBatch(false); });
  connect(preview, &QPushButton::clicked, this, [this] { PrintBatch(true); });
  connect(setup, &QPushButton::clicked, this, [this] { ZzPrint::Setup(env_, cboZyStyle->currentText()); });
  connect(cancel, &QPushButton::clicked, this, [this] {
    // Clicks still arrive during a run, and closing the dialog then would pull it from under the
    // loop.
    if (!running_) reject();
  });
  // Only raises the flag; the run sees it before the next account is printed, so a job already
  // under way finishes.
  connect(cmdStop_, &QPushButton::clicked, this, [this] { stop_ = true; });
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {prn, preview, setup, cancel, cmdStop_}) buttons->addWidget(b);
  lblHint_ = new QLabel(this);
  auto* top = new QVBoxLayout(this);
  top->addLayout(grid);
  top->addLayout(buttons);
  top->addWidget(lblHint_);
}

ZzSlPrnDialog::~ZzSlPrnDialog() { delete ownReporter_; }

EngineReporter& ZzSlPrnDialog::Reporter() {
  if (reporter_) return *reporter_;
  if (!ownReporter_) ownReporter_ = new WidgetReporter(this);
  return *ownReporter_;
}

QString ZzSlPrnDialog::PaperRefusal(bool preview) {
  const QString none = QStringLiteral("这种账页格式没有套打纸型");
  const books::BookFormat format = books::BookFormatOf(cboZyStyle->currentText());
  // The paper families 1 and 3 print the general ledger in 金额式 only,
  // whether the set prints on their paper or not.
  const int family = env_.State().tdFormat;
  // This rule comes before the pre-printed option is looked at and spares previews: with family 1
  // or 3 a print in a quantity or currency format is refused even on plain paper.
  if (!preview && (family == 1 || family == 3) && format != books::BookFormat::Amount) return none;
  if (!env_.Options().ProofFitPrt()) return {};
  const int table = books::preprinted::LayoutOf(books::preprinted::Book::General, format);
  // A preview only needs some row of the layout.
  const bool paper = preview ? ZwMain::ExistBookTypeRows(env_.Conn(), table)
                             : table != 0 && ZwMain::ExistBookType(env_.Conn(), table);
  return paper ? QString() : none;
}

QStringList ZzSlPrnDialog::PrintBatch(bool preview) {
  QStringList printed;
  // Reached when a button is clicked again while the run processes events.
  if (running_) return printed;
  ZzBatchOptions o;
  o.range.kmStart = range.kmStart->text();
  o.range.kmEnd = range.kmEnd->text();
  o.range.allEnd = range.allEnd->isChecked();
  // With only last-grade accounts wanted the grade limits are left empty, whatever the boxes hold.
  o.range.gradeStart = o.range.allEnd ? QString() : QString::number(range.gradeStart->value());
  o.range.gradeEnd = o.range.allEnd ? QString() : QString::number(range.gradeEnd->value());
  // Works on the texts in o.range, and a nonzero answer ends the run before anything is marked as
  // running. The resolved codes are then written back, so the boxes show the range really used.
  if (ResolveAccountRange(env_, o.range.kmStart, o.range.kmEnd, Reporter(), EngineReporter::Icon::Information) != 0)
    return printed;
  range.kmStart->setText(o.range.kmStart);
  range.kmEnd->setText(o.range.kmEnd);
  o.format = cboZyStyle->currentText();
  const QString refusal = PaperRefusal(preview);
  if (!refusal.isEmpty()) {
    Reporter().Info(kCaption, refusal);
    return printed;
  }
  o.onlyOwnFormat = option1->isChecked();
  o.withBalance = chkHaveYe->isChecked();
  o.everything = chkNoYe->isChecked();

  running_ = true;
  stop_ = false;
  cmdStop_->show();
  bool mismatch = false;
  bool quiet = false;  // a failure already said, or a cancelled print
  try {
    const ZzBatchChoice choice = ZzBatchAccounts(env_, o);
    mismatch = choice.formatMismatch;
    // The default widths of the three-column layout in the chosen format.
    const ZzLayout::Layout layout = ZzLayout::InitSlGrid(o.format, env_.LoginDate().Year);
    // Pre-printed paper: the layout of the format and the book format of
    // the paper, read once for the run.
    const bool prePrinted = env_.Options().ProofFitPrt();
    const books::preprinted::Layout paper =
        prePrinted ? books::preprinted::ReadLayout(
                         env_.Conn(), books::preprinted::Book::General,
                         books::preprinted::LayoutOf(books::preprinted::Book::General, books::BookFormatOf(o.format)))
                   : books::preprinted::Layout{};
    const int bookFormat = prePrinted ? ZwMain::GetTdFormat(env_) : 0;
    QHash<QString, QString> names;
    QList<QString> codes;
    for (const ZzAccount& a : choice.accounts) {
      codes << a.code;
      names.insert(a.code, a.name);
    }
    // Stays true until an account has printed, so if the first one fails and the user goes on, the
    // next one brings up the print dialog again.
    bool first = true;
    // Every account's book is a job of one document.
    TablePrintDocument document;
    // The books of all accounts come from one read, account after account;
    // each is printed when the next begins.
    auto print = [&](const QString& code, const std::vector<books::BookRow>& rows) {
      QApplication::processEvents();
      if (stop_) return false;
      lblHint_->setText(QStringLiteral("科目：") + code + QLatin1Char(' ') + names.value(code) +
                        QStringLiteral(" 正在打印!"));
      ZzPrint::Job job;
      job.mode = preview ? 2 : 1;
      job.useSetupDialog = first;
      job.parent = this;
      job.reporter = &Reporter();
      // Failures are said below together with the account's code and name, so the print run itself
      // must stay silent.
      job.quietFailure = true;
      job.ownWidths = PubMod1::OwnPrnWidths(env_.Options());
      if (!pdfBase_.isEmpty()) {
        // Base "out/zz" and account 1001 give "out/zz-1001.pdf". Such jobs are separate files and
        // do not join the shared document.
        job.pdf = pdfBase_ + QLatin1Char('-') + code + QStringLiteral(".pdf");
      } else if (!preview) {
        job.pdf = pdfFile_;
        job.document = &document;
      }
      int result = 0;
      if (prePrinted) {
        result = ZzPrint::PrintPrePrinted(env_, job, rows, paper, env_.Options().QuanDecDgt(),
                                          ZzPrint::PrePrintedTitles(env_, code, bookFormat));
      } else {
        auto grid = ZzPrint::Grid(rows, layout, env_.Options().QuanDecDgt(), font());
        result = ZzPrint::Print(env_, job, *grid, o.format, ZzPrint::Titles(env_, code, false));
      }
      // A cancelled print dialog ends the run.
      if (result == 1000 || (first && result == 1003)) {
        // Code 1003 counts as a cancel only while no account has printed; afterwards it goes
        // through the failure check below.
        quiet = true;
        return false;
      }
      // A failed account is said with its name; the run goes on when the
      // user wants the rest and the document is still whole (a failure on
      // a page spoils all of it).
      if (!ZwMain::PrnErrorMessage(result).isEmpty()) {
        quiet = true;
        const bool spoiled = document.Failed();
        // Going on is offered only when there is something left to do: a print, a document still
        // whole, and an account after this one.
        const bool more = !preview && !spoiled && code != codes.last();
        const QString key = QStringLiteral("科目") + code + QLatin1Char(' ') + names.value(code);
        if (ZwMain::BatchPrnFailure(Reporter(), key, result, more)) return true;
        // The accounts share one document, so those already listed are lost with it.
        if (spoiled) printed.clear();
        return false;
      }
      first = false;
      printed << code;
      // A preview shows one account: answering false makes the sink refuse further rows.
      return !preview;
    };
    ZzAccountPrinter sink(print);
    const books::BookResult r = basGrwl::LoadSlzzAccounts(env_.Conn(), codes, false, sink);
    if (r.status == books::RunStatus::Failed) {
      Reporter().Error(kCaption, r.message);
      quiet = true;
    }
    if (document.IsOpen() || document.Failed()) {
      // A job that failed after the document opened spoiled all of it.
      const bool told = document.Failed();
      // End is also called on a failed document, but its error is said only if the failure came up
      // in closing, since an earlier one was already reported by account. Either way no account
      // counts as printed.
      if (const int code = document.End(); code != 0) {
        if (!told) ZwMain::BatchPrnFailure(Reporter(), QStringLiteral("总账"), code, false);
        printed.clear();
        quiet = true;
      }
    }
  } catch (const DbError& e) {
    Log::Failure(glBooks, e);
    Reporter().Error(kCaption, e.Text());
    quiet = true;
  }
  // An empty result is explained only when nothing else accounts for it, such as a stop, a cancel
  // or a failure already shown.
  if (printed.isEmpty() && !stop_ && !quiet) {
    Reporter().Info(kCaption, mismatch ? QStringLiteral("科目的账页格式与设置的账页格式不符！")
                                       : QStringLiteral("没有打印内容！"));
  }
  cmdStop_->hide();
  stop_ = false;
  running_ = false;
  lblHint_->clear();
  return printed;
}

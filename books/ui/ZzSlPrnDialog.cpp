// The general ledger batch print; see ZzSlPrnDialog.h.
#include "books/ui/ZzSlPrnDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "books/BookRow.h"
#include "books/ZzBatch.h"
#include "books/ZzMonthLedger.h"
#include "books/ui/ZzPrint.h"
#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"
#include "outside/ui/WidgetReporter.h"
#include "printctl/MemoryPrintGrid.h"

namespace {
const QString kCaption = QStringLiteral("提示信息");

class Collect : public books::BookSink {
 public:
  bool Row(const books::BookRow& r) override {
    rows.push_back(r);
    return true;
  }
  std::vector<books::BookRow> rows;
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
    if (!running_) reject();
  });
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

QStringList ZzSlPrnDialog::PrintBatch(bool preview) {
  QStringList printed;
  if (running_) return printed;
  ZzBatchOptions o;
  o.range.kmStart = range.kmStart->text();
  o.range.kmEnd = range.kmEnd->text();
  o.range.allEnd = range.allEnd->isChecked();
  o.range.gradeStart = o.range.allEnd ? QString() : QString::number(range.gradeStart->value());
  o.range.gradeEnd = o.range.allEnd ? QString() : QString::number(range.gradeEnd->value());
  if (ResolveAccountRange(env_, o.range.kmStart, o.range.kmEnd, Reporter(), EngineReporter::Icon::Information) != 0)
    return printed;
  range.kmStart->setText(o.range.kmStart);
  range.kmEnd->setText(o.range.kmEnd);
  o.format = cboZyStyle->currentText();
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
    bool first = true;
    for (const ZzAccount& a : choice.accounts) {
      QApplication::processEvents();
      if (stop_) break;
      Collect sink;
      const books::BookResult r = basGrwl::LoadSlzz(env_, {basGrwl::SlzzKind::Account, a.code, {}, {}, false}, sink);
      if (r.status == books::RunStatus::Failed) {
        Reporter().Error(kCaption, r.message);
        quiet = true;
        break;
      }
      if (sink.rows.empty()) continue;
      lblHint_->setText(QStringLiteral("科目：") + a.code + QLatin1Char(' ') + a.name + QStringLiteral(" 正在打印!"));
      auto grid = ZzPrint::Grid(sink.rows, layout, env_.Options().QuanDecDgt(), font());
      ZzPrint::Job job;
      job.mode = preview ? 2 : 1;
      job.useSetupDialog = first;
      job.parent = this;
      if (!pdfBase_.isEmpty()) job.pdf = pdfBase_ + QLatin1Char('-') + a.code + QStringLiteral(".pdf");
      const int code = ZzPrint::Print(env_, job, *grid, o.format, ZzPrint::Titles(env_, a.code, !r.IsComplete()));
      // A cancelled print dialog ends the run.
      if (code == 1000 || (first && code == 1003)) {
        quiet = true;
        break;
      }
      first = false;
      printed << a.code;
      if (preview) break;
    }
  } catch (const DbError& e) {
    Log::Failure(glBooks, e);
    Reporter().Error(kCaption, e.Text());
    quiet = true;
  }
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

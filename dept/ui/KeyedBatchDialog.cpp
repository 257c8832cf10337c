// The batch print window of keyed three-column ledgers; see
// KeyedBatchDialog.h.
#include "dept/ui/KeyedBatchDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QElapsedTimer>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <optional>

#include "bookframe/PubMod1Prn.h"
#include "bookframe/TdPaper.h"
#include "bookframe/ZwMainPrn.h"
#include "bookframe/mdlBmXmPrintStep.h"
#include "bookframe/modFun.h"
#include "bookframe/ui/BatchDocument.h"
#include "books/ui/BookDialogs.h"
#include "dept/DeptDetailConditions.h"
#include "outside/AccOptions.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"
#include "outside/ui/LedgerEnvWidgets.h"
#include "outside/ui/WidgetReporter.h"
#include "outside/ui/ZwMainUi.h"
#include "printctl/MemoryPrintGrid.h"
#include "printctl/TablePrintControl.h"

namespace dept {

KeyedBatchDialog::KeyedBatchDialog(LedgerEnv& env, const QString& name, const QString& title, QWidget* parent)
    : QDialog(parent), env_(env), title_(title) {
  setObjectName(name);
  setWindowTitle(title);
  form_ = new QFormLayout;
  setLayout(form_);
}

void KeyedBatchDialog::AddAccountRow() {
  cboKm = new QComboBox(this);
  cboKm->setObjectName(QStringLiteral("cboKm"));
  form_->addRow(QStringLiteral("科目"), cboKm);
}

void KeyedBatchDialog::AddCommonRows() {
  cboMonthStart = new QComboBox(this);
  cboMonthEnd = new QComboBox(this);
  books::FillMonthPair(env_, cboMonthStart, cboMonthEnd);
  auto* months = new QHBoxLayout;
  months->addWidget(cboMonthStart);
  months->addWidget(cboMonthEnd);
  form_->addRow(QStringLiteral("月份"), months);
  chkAllNone = new QCheckBox(QStringLiteral("打印无余额无发生的账簿"), this);
  chkHaveQc = new QCheckBox(QStringLiteral("打印有余额无发生的账簿"), this);
  chkLastPage = new QCheckBox(QStringLiteral("打印末页"), this);
  chkLastPage->setChecked(true);
  form_->addRow(chkAllNone);
  form_->addRow(chkHaveQc);
  form_->addRow(chkLastPage);
  // An empty ledger prints a page of its own: the last page goes with it.
  connect(chkAllNone, &QCheckBox::toggled, this, [this](bool on) {
    if (on) {
      chkLastPage->setChecked(true);
      chkHaveQc->setChecked(false);
    }
    chkHaveQc->setEnabled(!on);
  });
  connect(chkHaveQc, &QCheckBox::toggled, this, [this](bool on) {
    if (on && !chkLastPage->isChecked()) chkLastPage->setChecked(true);
  });
  // Pages numbered by year print every ledger from its first page.
  if (env_.Options().DatOutStl()) {
    chkAllNone->setEnabled(false);
    chkHaveQc->setEnabled(false);
  }
  optStyle1 = new QRadioButton(QStringLiteral("按科目设置的账页格式打印"), this);
  optStyle2 = new QRadioButton(QStringLiteral("按所选账页格式打印所有科目"), this);
  optStyle3 = new QRadioButton(QStringLiteral("打印账页格式设置与所选账页格式相同的科目"), this);
  optStyle1->setChecked(true);
  cboStyle = new QComboBox(this);
  LedgerEnvWidgets::FillBookStyleCombo(env_, cboStyle);
  form_->addRow(optStyle1);
  form_->addRow(optStyle2);
  form_->addRow(optStyle3);
  form_->addRow(QStringLiteral("账页格式"), cboStyle);
  lblMsg = new QLabel(this);
  lblMsg->setObjectName(QStringLiteral("lblMsg"));
  // The progress line takes the window's width rather than setting it: a
  // long account and key widened the window at each run, and it stayed so.
  // One line high whether or not a run shows it.
  lblMsg->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  lblMsg->setMinimumHeight(lblMsg->fontMetrics().height());
  form_->addRow(lblMsg);
  auto* buttons = new QHBoxLayout;
  auto* setup = new QPushButton(QStringLiteral("设置"), this);
  cmdPrint = new QPushButton(QStringLiteral("打印"), this);
  cmdPreview = new QPushButton(QStringLiteral("预览"), this);
  cmdStop = new QPushButton(QStringLiteral("停止处理"), this);
  // The stop button shown during a run takes the room it keeps while
  // hidden: the row of buttons, and with it the window, is as wide in a
  // run as out of one.
  QSizePolicy stopPolicy = cmdStop->sizePolicy();
  stopPolicy.setRetainSizeWhenHidden(true);
  cmdStop->setSizePolicy(stopPolicy);
  cmdStop->hide();
  auto* exit = new QPushButton(QStringLiteral("取消"), this);
  for (QPushButton* b : {setup, cmdPrint, cmdPreview, cmdStop, exit}) buttons->addWidget(b);
  form_->addRow(buttons);
  connect(setup, &QPushButton::clicked, this, [this] {
    TablePrintControl ctl;
    const QString style = optStyle1->isChecked() ? QStringLiteral("金额式") : cboStyle->currentText();
    mdlBmXmPrint::PrnSetup(env_, ctl, PrintingOf().printKey, style);
  });
  connect(cmdPrint, &QPushButton::clicked, this, [this] { RunBatch(false); });
  connect(cmdPreview, &QPushButton::clicked, this, [this] { RunBatch(true); });
  connect(cmdStop, &QPushButton::clicked, this, [this] { bShutDown = true; });
  connect(exit, &QPushButton::clicked, this, &KeyedBatchDialog::reject);
}

BatchChoice KeyedBatchDialog::Choice() const {
  BatchChoice c;
  if (cboKm->currentIndex() > 0) {
    c.accounts << CodeOfAccountText(cboKm->currentText());
  } else {
    for (int i = 1; i < cboKm->count(); ++i) c.accounts << CodeOfAccountText(cboKm->itemText(i));
  }
  c.allNone = chkAllNone->isEnabled() && chkAllNone->isChecked();
  c.haveQc = chkHaveQc->isEnabled() && chkHaveQc->isChecked();
  c.lastPage = chkLastPage->isChecked();
  c.m1 = cboMonthStart->currentData().toInt();
  c.m2 = cboMonthEnd->currentData().toInt();
  c.pagesByYear = env_.Options().DatOutStl();
  c.firstMonth = modFun::StartMonthOf(env_.StartDate().StartYear, env_.StartDate().StartPeriod, env_.LoginDate().Year);
  c.style = cboStyle->currentText();
  c.ownFormat = optStyle1->isChecked();
  c.sameFormatOnly = optStyle3->isChecked();
  BookChoice(c);
  return c;
}

int KeyedBatchDialog::LinesOf(const QString& style, int td) const {
  const AccOptions& o = env_.Options();
  const books::BookFormat format = books::BookFormatOf(style);
  if (o.ProofFitPrt() && td > 0 && format != books::BookFormat::QuantityForeign) {
    const int offset = format == books::BookFormat::ForeignAmount ? 1 : format == books::BookFormat::QuantityAmount ? 2 : 0;
    try {
      return TdPaper::GetTdLines(env_.Conn(), td + offset);
    } catch (const DbError& e) {
      Log::Failure(glBooks, e);  // the option's lines then
    }
  }
  switch (format) {
    case books::BookFormat::Amount: return o.MnyPrtLn();
    case books::BookFormat::ForeignAmount: return o.FgnCurPrnLn();
    case books::BookFormat::QuantityAmount: return o.QuanMnyPrnLn();
    case books::BookFormat::QuantityForeign: return o.QuanFgnCurPrnLn();
  }
  return o.MnyPrtLn();
}

BatchOutcome KeyedBatchDialog::RunBatch(bool preview, TablePrintControl* ctl) {
  if (bInthread) return {BatchEnd::Stopped, {}, 0};
  refusal.clear();
  if (!CheckBoxes()) return {BatchEnd::NothingPrinted, refusal, 0};
  const BatchChoice choice = Choice();
  const AccOptions& o = env_.Options();
  if (cboStyle->currentText() == QStringLiteral("数量外币式") && o.ProofFitPrt())
    ZwMain::MsgBox(QMessageBox::Information, QStringLiteral("没有此类套打纸,只能按非套打格式打印！"),
                   ZwMain::kCaptionInfo, this);
  PubMod1::InitPrnWidths(o);
  bInthread = true;
  bShutDown = false;
  lastPdf_.clear();
  lblMsg->setText(QStringLiteral("正在调入数据,请稍候..."));
  cmdStop->show();
  cmdPrint->setEnabled(false);
  cmdPreview->setEnabled(false);

  TablePrintControl own;
  TablePrintControl& control = ctl ? *ctl : own;
  BatchDocument doc(title_);
  WidgetReporter reporter(this);
  mdlBmXmPrint::BatchWindow w;
  w.ctl = &control;
  w.output = preview ? nullptr : &doc;
  w.texts.windowName = objectName();
  const Printing printing = PrintingOf();
  w.texts.With(QStringLiteral("lblMonth"), printing.monthCaption + cboMonthStart->currentText() + QLatin1Char('-') +
                                               cboMonthEnd->currentText());
  w.processEvents = [] { QApplication::processEvents(); };
  const mdlBmXmPrint::PaperChoice paper{o.ProofFitPrt(), 0};
  const bool oneAccount = choice.accounts.size() == 1;

  BatchHooks hooks;
  // The accounts' own formats of a run over many read at its first account
  // in one statement, not one an account.
  std::optional<QHash<QString, QString>> formats;
  hooks.formatOf = [this, &formats, &choice](const QString& k) {
    if (choice.accounts.size() <= 1) return env_.GetKmAttr(k, 8).toString().trimmed();
    if (!formats) formats = BookFormatsOf(env_.Conn(), choice.accounts);
    return formats->value(k.trimmed());
  };
  // Each format's lines asked once a run: an account a time, the printing's
  // facts (read from the chart) and the paper's lines were read anew for
  // every account of the run.
  QHash<QString, int> linesByStyle;
  const auto linesOf = [&](const QString& style) {
    auto at = linesByStyle.constFind(style);
    if (at == linesByStyle.cend()) at = linesByStyle.insert(style, LinesOf(style, printing.tdLayout));
    return *at;
  };
  hooks.linesOf = linesOf;
  // The progress line and the stop button are served some twenty times a
  // second: painting the line at each of 100,000 accounts took longer than
  // the run's reads.
  QElapsedTimer served;
  hooks.keepGoing = [this, &served](const QString& k, const QString& key) {
    if (!served.isValid() || served.elapsed() >= 50) {
      lblMsg->setText(ProgressText(k, key));
      QApplication::processEvents();
      served.start();
    }
    return !bShutDown;
  };
  bool readFailed = false;
  // A template the print control could not use (missing beside the
  // program, unreadable, not a template) fails every ledger alike: the run
  // ends at the first and says which file, rather than asking at each.
  QString templateFault;
  // A ledger's rows are spooled as the cells its grid prints.
  hooks.cells = [&](const books::BookRow& row, const QString& style) {
    if (printing.styledCells) return printing.styledCells(row, style, paper.proofFitPrt);
    return printing.cells(
        row, paper.proofFitPrt && books::BookFormatOf(style) == books::BookFormat::QuantityAmount);
  };
  hooks.print = [&](const BatchLedger& l) {
    mdlBmXm::PrnGridInput in;
    in.style = l.style;
    in.funcId = printing.gridFuncId;
    in.proofFitPrt = paper.proofFitPrt;
    in.year = env_.LoginDate().Year;
    // The header's two rows (the year and side groups over the captions)
    // need two lines: the book fonts' height of one squeezed them into one.
    in.headHeight = std::max(env_.Fonts().HeadHeight, 600);
    in.digest = zwconst::gBreifWidth;
    in.money = zwconst::gMnyWidth;
    in.quantity = zwconst::gQuanWidth;
    in.foreign = zwconst::gFgnCurWidth;
    in.price = zwconst::gPriceWidth;
    in.rate = zwconst::gExchWidth;
    const mdlBmXm::PrnGridLayout layout = printing.layout(in);
    mdlBmXm::PrnGridHeader header(layout, font());
    MemoryPrintGrid grid(printing.columns, 0);
    for (int c = 0; c < printing.columns; ++c) {
      grid.SetColWidth(c, layout.cols.value(c).width);
      const mdlBmXm::Align a = layout.cols.value(c).align;
      grid.SetColAlignment(c, a == mdlBmXm::Align::Right ? 7 : a == mdlBmXm::Align::Centre ? 4 : 1);
    }
    // The pages of the plan, read from the spool page by page as they print.
    const books::PrintSpool& spool = *l.spool;
    grid.SetBody(l.plan.endRow - l.plan.firstRow, [&spool, first = l.plan.firstRow](int row, int col) {
      return spool.Cell(first + row, col);
    });
    w.grid = &grid;
    w.header = &header;
    w.oneLines = linesOf(l.style);
    w.startPageNum = l.plan.startPage;
    w.bShutDown = bShutDown;
    bool passedOver = false;  // failed, and the user wants the rest
    w.failed = [&](int code) {
      templateFault = ZwMain::TemplateFault(code, control);
      if (!templateFault.isEmpty()) return false;
      const QString ledger = QStringLiteral("科目") + l.account + QLatin1Char(' ') + env_.GetKmName(l.account) +
                             (l.key.isEmpty() ? QString() : KeyText(l.key));
      passedOver = ZwMain::BatchPrnFailure(reporter, ledger, code, !preview);
      return passedOver;
    };
    const QStringList codes = printing.keyCodes ? printing.keyCodes(l.key) : QStringList{l.key};
    const bool done = mdlBmXmPrint::PrintSLMxz(env_, w, l.account, codes.value(0), printing.itemClass, l.style,
                                               preview ? mdlBmXmPrint::kPreview : mdlBmXmPrint::kPrint, paper,
                                               QDate::currentDate(), codes.value(1));
    bShutDown = bShutDown || w.bShutDown;
    if (spool.ReadFailed()) {
      // What printed of this ledger is not its book: said, the run ends and
      // its document goes unwritten.
      ZwMain::MsgBox(QMessageBox::Critical, books::kSpoolReadFailedText, ZwMain::kCaptionInfo, this);
      readFailed = true;
      bShutDown = true;
      return false;
    }
    if (passedOver) return !bShutDown;
    if (preview) return !done && !bShutDown;  // the first ledger shown ends a preview
    if (!done && !bShutDown && oneAccount) return false;
    return !bShutDown;
  };
  BatchOutcome out = RunBook(choice, hooks);
  if (!templateFault.isEmpty()) out = {BatchEnd::Failed, templateFault, 0};
  if (!preview && !readFailed && templateFault.isEmpty() && doc.Pages() > 0) {
    // A document that cannot be written (its file) is said, never left unsaid.
    if (const int code = doc.Finish(); code == 0)
      lastPdf_ = doc.PdfFile();
    else
      ZwMain::BatchPrnFailure(reporter, title_, code, false);
  }
  bInthread = false;
  cmdStop->hide();
  cmdPrint->setEnabled(true);
  cmdPreview->setEnabled(true);
  lblMsg->clear();
  if (!templateFault.isEmpty() ||
      (!bShutDown && (out.end == BatchEnd::NothingPrinted || out.end == BatchEnd::FormatSkipped ||
                      out.end == BatchEnd::Failed)))
    ZwMain::MsgBox(out.end == BatchEnd::Failed ? QMessageBox::Critical : QMessageBox::Information, out.message,
                   ZwMain::kCaptionInfo, this);
  bShutDown = false;
  return out;
}

QString KeyedBatchDialog::ProgressText(const QString& account, const QString& key) const {
  return QStringLiteral("正在处理科目:") + account + (key.isEmpty() ? QString() : KeyText(key));
}

void KeyedBatchDialog::reject() {
  // 取消 during a run stops it; the window stays until the run returned.
  if (bInthread) {
    bShutDown = true;
    return;
  }
  QDialog::reject();
}

void KeyedBatchDialog::closeEvent(QCloseEvent* e) {
  if (bInthread) {
    bShutDown = true;
    e->ignore();
    return;
  }
  QDialog::closeEvent(e);
}

}  // namespace dept

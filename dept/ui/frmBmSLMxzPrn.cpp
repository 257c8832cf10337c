// The three-column department detail-ledger batch print; see
// frmBmSLMxzPrn.h.
#include "dept/ui/frmBmSLMxzPrn.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>

#include "bookframe/PubMod1Prn.h"
#include "bookframe/mdlBmXmPrintStep.h"
#include "bookframe/mdlBmXmPrnGrid.h"
#include "bookframe/modFun.h"
#include "bookframe/ui/BatchDocument.h"
#include "books/ui/BookDialogs.h"
#include "dept/DeptDetailCells.h"
#include "dept/DeptDetailConditions.h"
#include "outside/AccOptions.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/BmXmRefs.h"
#include "outside/ui/LedgerEnvWidgets.h"
#include "outside/ui/ZwMainUi.h"
#include "printctl/MemoryPrintGrid.h"
#include "printctl/TablePrintControl.h"

namespace dept {

frmBmSLMxzPrn::frmBmSLMxzPrn(LedgerEnv& env, QWidget* parent) : QDialog(parent), env_(env) {
  setObjectName(QStringLiteral("frmBmSLMxzPrn"));
  setWindowTitle(TitleOf(DeptDetailBook::Batch));
  auto* form = new QFormLayout;
  cboKm = new QComboBox(this);
  LedgerEnvWidgets::FillKmCombo(env, cboKm, 17);
  cboKm->insertItem(0, QString());  // every account of the list
  cboKm->setCurrentIndex(0);
  form->addRow(QStringLiteral("科目"), cboKm);
  auto* deptRow = new QHBoxLayout;
  txtBm = new QLineEdit(this);
  auto* ref = new QPushButton(QStringLiteral("..."), this);
  ref->setMaximumWidth(28);
  auto pick = [this] {
    QString code = txtBm->text().trimmed();
    QVariant name;
    mdlBmXm::RefBm(env_, code, name, this);
    if (!name.toString().isEmpty()) txtBm->setText(name.toString());
  };
  connect(ref, &QPushButton::clicked, this, pick);
  connect(new QShortcut(QKeySequence(Qt::Key_F2), txtBm, nullptr, nullptr, Qt::WidgetShortcut),
          &QShortcut::activated, this, pick);
  deptRow->addWidget(txtBm);
  deptRow->addWidget(ref);
  form->addRow(QStringLiteral("部门"), deptRow);
  cboMonthStart = new QComboBox(this);
  cboMonthEnd = new QComboBox(this);
  books::FillMonthPair(env, cboMonthStart, cboMonthEnd);
  auto* months = new QHBoxLayout;
  months->addWidget(cboMonthStart);
  months->addWidget(cboMonthEnd);
  form->addRow(QStringLiteral("月份"), months);
  chkAllNone = new QCheckBox(QStringLiteral("打印无余额无发生的账簿"), this);
  chkHaveQc = new QCheckBox(QStringLiteral("打印有余额无发生的账簿"), this);
  chkLastPage = new QCheckBox(QStringLiteral("打印末页"), this);
  chkLastPage->setChecked(true);
  form->addRow(chkAllNone);
  form->addRow(chkHaveQc);
  form->addRow(chkLastPage);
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
  if (env.Options().DatOutStl()) {
    chkAllNone->setEnabled(false);
    chkHaveQc->setEnabled(false);
  }
  optStyle1 = new QRadioButton(QStringLiteral("按科目设置的账页格式打印"), this);
  optStyle2 = new QRadioButton(QStringLiteral("按所选账页格式打印所有科目"), this);
  optStyle3 = new QRadioButton(QStringLiteral("打印账页格式设置与所选账页格式相同的科目"), this);
  optStyle1->setChecked(true);
  cboStyle = new QComboBox(this);
  LedgerEnvWidgets::FillBookStyleCombo(env, cboStyle);
  form->addRow(optStyle1);
  form->addRow(optStyle2);
  form->addRow(optStyle3);
  form->addRow(QStringLiteral("账页格式"), cboStyle);
  lblMsg = new QLabel(this);
  form->addRow(lblMsg);
  auto* buttons = new QHBoxLayout;
  auto* setup = new QPushButton(QStringLiteral("设置"), this);
  cmdPrint = new QPushButton(QStringLiteral("打印"), this);
  cmdPreview = new QPushButton(QStringLiteral("预览"), this);
  cmdStop = new QPushButton(QStringLiteral("停止处理"), this);
  cmdStop->hide();
  auto* exit = new QPushButton(QStringLiteral("取消"), this);
  for (QPushButton* b : {setup, cmdPrint, cmdPreview, cmdStop, exit}) buttons->addWidget(b);
  form->addRow(buttons);
  setLayout(form);
  connect(setup, &QPushButton::clicked, this, [this] {
    TablePrintControl ctl;
    const QString style = optStyle1->isChecked() ? QStringLiteral("金额式") : cboStyle->currentText();
    mdlBmXmPrint::PrnSetup(env_, ctl, QStringLiteral("BmSLMxz"), style);
  });
  connect(cmdPrint, &QPushButton::clicked, this, [this] { RunBatch(false); });
  connect(cmdPreview, &QPushButton::clicked, this, [this] { RunBatch(true); });
  connect(cmdStop, &QPushButton::clicked, this, [this] { bShutDown = true; });
  connect(exit, &QPushButton::clicked, this, &frmBmSLMxzPrn::reject);
}

BatchChoice frmBmSLMxzPrn::Choice() const {
  BatchChoice c;
  if (cboKm->currentIndex() > 0) {
    c.accounts << CodeOfAccountText(cboKm->currentText());
  } else {
    for (int i = 1; i < cboKm->count(); ++i) c.accounts << CodeOfAccountText(cboKm->itemText(i));
  }
  c.dept = txtBm->text().trimmed().isEmpty() ? QString() : env_.FindBm(txtBm->text().trimmed(), 0);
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
  return c;
}

int frmBmSLMxzPrn::LinesOf(const QString& style) const {
  const AccOptions& o = env_.Options();
  switch (books::BookFormatOf(style)) {
    case books::BookFormat::Amount: return o.MnyPrtLn();
    case books::BookFormat::ForeignAmount: return o.FgnCurPrnLn();
    case books::BookFormat::QuantityAmount: return o.QuanMnyPrnLn();
    case books::BookFormat::QuantityForeign: return o.QuanFgnCurPrnLn();
  }
  return o.MnyPrtLn();
}

BatchOutcome frmBmSLMxzPrn::RunBatch(bool preview, TablePrintControl* ctl) {
  if (bInthread) return {BatchEnd::Stopped, {}, 0};
  if (!txtBm->text().trimmed().isEmpty()) {
    const QString code = env_.FindBm(txtBm->text().trimmed(), 0);
    if (code.isEmpty()) {
      ZwMain::MsgBox(QMessageBox::Information, QStringLiteral("输入有误,请重输!"), ZwMain::kCaptionInfo, this);
      txtBm->setFocus();
      return {BatchEnd::NothingPrinted, {}, 0};
    }
    txtBm->setText(env_.FindBm(code, 1));
  }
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
  BatchDocument doc(TitleOf(DeptDetailBook::Batch));
  mdlBmXmPrint::BatchWindow w;
  w.ctl = &control;
  w.output = preview ? nullptr : &doc;
  w.texts.windowName = objectName();
  w.texts.With(QStringLiteral("lblMonth"), cboMonthStart->currentText() + QLatin1Char('-') + cboMonthEnd->currentText());
  w.processEvents = [] { QApplication::processEvents(); };
  const mdlBmXmPrint::PaperChoice paper{o.ProofFitPrt(), 0};
  const DeptCellStyle cells = DeptStyleOf(env_, DeptDetailBook::Batch);
  const bool oneAccount = choice.accounts.size() == 1;

  BatchHooks hooks;
  hooks.formatOf = [this](const QString& k) { return env_.GetKmAttr(k, 8).toString().trimmed(); };
  hooks.linesOf = [this](const QString& style) { return LinesOf(style); };
  hooks.keepGoing = [this](const QString& k, const QString& d) {
    lblMsg->setText(d.isEmpty() ? QStringLiteral("正在处理科目:") + k
                                : QStringLiteral("正在处理科目:") + k + QStringLiteral(",部门:") + env_.FindBm(d, 1));
    QApplication::processEvents();
    return !bShutDown;
  };
  hooks.print = [&](const BatchLedger& l) {
    mdlBmXm::PrnGridInput in;
    in.style = l.style;
    in.funcId = QStringLiteral("GL110301");
    in.proofFitPrt = paper.proofFitPrt;
    in.year = env_.LoginDate().Year;
    in.digest = zwconst::gBreifWidth;
    in.money = zwconst::gMnyWidth;
    in.quantity = zwconst::gQuanWidth;
    in.foreign = zwconst::gFgnCurWidth;
    in.price = zwconst::gPriceWidth;
    in.rate = zwconst::gExchWidth;
    const mdlBmXm::PrnGridLayout layout = mdlBmXm::InitBmPrnGrid(in);
    mdlBmXm::PrnGridHeader header(layout, font());
    DeptCellStyle style = cells;
    style.prePrintedQuantity =
        paper.proofFitPrt && books::BookFormatOf(l.style) == books::BookFormat::QuantityAmount;
    MemoryPrintGrid grid(bmmxz::kColumns, 0);
    for (int c = 0; c < bmmxz::kColumns; ++c) {
      grid.SetColWidth(c, layout.cols.value(c).width);
      const mdlBmXm::Align a = layout.cols.value(c).align;
      grid.SetColAlignment(c, a == mdlBmXm::Align::Right ? 7 : a == mdlBmXm::Align::Centre ? 4 : 1);
    }
    for (size_t r = 0; r < l.rows.size(); ++r) {
      const int row = grid.AddRow(DeptDetailCells(l.rows[r], style));
      const int i = static_cast<int>(r);
      if (i < l.plan.firstRow || i >= l.plan.endRow) grid.SetRowHeight(row, 0);
    }
    w.grid = &grid;
    w.header = &header;
    w.oneLines = LinesOf(l.style);
    w.startPageNum = l.plan.startPage;
    w.bShutDown = bShutDown;
    const bool done = mdlBmXmPrint::PrintSLMxz(env_, w, l.account, l.dept, {}, l.style,
                                               preview ? mdlBmXmPrint::kPreview : mdlBmXmPrint::kPrint, paper,
                                               QDate::currentDate());
    bShutDown = bShutDown || w.bShutDown;
    if (preview) return !done && !bShutDown;  // the first ledger shown ends a preview
    if (!done && !bShutDown && oneAccount) return false;
    return !bShutDown;
  };
  const BatchOutcome out = dept::RunBatch(env_.Conn(), choice, hooks);
  if (!preview && doc.Pages() > 0) {
    if (doc.Finish() == 0) lastPdf_ = doc.PdfFile();
  }
  bInthread = false;
  cmdStop->hide();
  cmdPrint->setEnabled(true);
  cmdPreview->setEnabled(true);
  lblMsg->clear();
  if (!bShutDown && (out.end == BatchEnd::NothingPrinted || out.end == BatchEnd::FormatSkipped ||
                     out.end == BatchEnd::Failed))
    ZwMain::MsgBox(out.end == BatchEnd::Failed ? QMessageBox::Critical : QMessageBox::Information, out.message,
                   ZwMain::kCaptionInfo, this);
  bShutDown = false;
  return out;
}

void frmBmSLMxzPrn::reject() {
  // 取消 during a run stops it; the window stays until the run returned.
  if (bInthread) {
    bShutDown = true;
    return;
  }
  QDialog::reject();
}

void frmBmSLMxzPrn::closeEvent(QCloseEvent* e) {
  if (bInthread) {
    bShutDown = true;
    e->ignore();
    return;
  }
  QDialog::closeEvent(e);
}

}  // namespace dept

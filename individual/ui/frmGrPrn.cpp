// The batch print of individual detail ledgers; see frmGrPrn.h.
#include "individual/ui/frmGrPrn.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "bookframe/PubMod1Prn.h"
#include "bookframe/mdlBmXmPrintStep.h"
#include "bookframe/modFun.h"
#include "bookframe/ui/BatchDocument.h"
#include "books/ui/KeyedBatchPrint.h"
#include "individual/GrMxzCells.h"
#include "individual/GrMxzConditions.h"
#include "individual/ui/frmGrmxCond.h"
#include "outside/AccOptions.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/EntRefDlg.h"
#include "outside/ui/LedgerEnvWidgets.h"
#include "outside/ui/ZwMainUi.h"
#include "printctl/TablePrintControl.h"

namespace individual {

QString frmGrPrn::Caption() { return QStringLiteral("打印个人明细账"); }

frmGrPrn::frmGrPrn(LedgerEnv& env, QWidget* parent) : QDialog(parent), env_(env) {
  setObjectName(QStringLiteral("frmGrPrn"));
  setWindowTitle(Caption());
  auto* range = new QGroupBox(QStringLiteral("范围"), this);
  auto* form = new QFormLayout(range);
  cboKm = new QComboBox(range);
  cboKm->setObjectName(QStringLiteral("cboKm"));
  LedgerEnvWidgets::FillKmCombo(env, cboKm, 14, {}, true);
  cboKm->insertItem(0, QString());  // every account of the list
  cboKm->setCurrentIndex(0);
  form->addRow(QStringLiteral("科目"), cboKm);
  cboMonthStart = new QComboBox(range);
  cboMonthStart->setObjectName(QStringLiteral("cboMonthStart"));
  cboMonthEnd = new QComboBox(range);
  cboMonthEnd->setObjectName(QStringLiteral("cboMonthEnd"));
  frmGrmxCond::FillMonths(env, cboMonthStart, cboMonthEnd);
  auto* months = new QHBoxLayout;
  months->addWidget(cboMonthStart);
  months->addWidget(cboMonthEnd);
  form->addRow(QStringLiteral("月份"), months);
  auto box = [this, form, range](const QString& name, const QString& caption, bool person) {
    auto* edit = new QLineEdit(range);
    edit->setObjectName(name);
    auto* ref = new QPushButton(QStringLiteral("..."), range);
    ref->setObjectName(person ? QStringLiteral("cmdPerson") : QStringLiteral("cmdDept"));
    ref->setMaximumWidth(28);
    ref->setFocusPolicy(Qt::NoFocus);
    connect(ref, &QPushButton::clicked, this, [this, person] { Pick(person); });
    connect(new QShortcut(QKeySequence(Qt::Key_F2), edit, nullptr, nullptr, Qt::WidgetShortcut),
            &QShortcut::activated, this, [this, person] { Pick(person); });
    auto* row = new QHBoxLayout;
    row->addWidget(edit);
    row->addWidget(ref);
    form->addRow(caption, row);
    return edit;
  };
  txtDept = box(QStringLiteral("txtDept"), QStringLiteral("部门"), false);
  txtPerson = box(QStringLiteral("txtPerson"), QStringLiteral("个人"), true);

  auto* formats = new QGroupBox(QStringLiteral("账页格式"), this);
  auto* f = new QVBoxLayout(formats);
  optStyle1 = new QRadioButton(QStringLiteral("按会计科目中设置的账页格式打印"), formats);
  optStyle2 = new QRadioButton(QStringLiteral("按所选账页格式打印"), formats);
  optStyle3 = new QRadioButton(QStringLiteral("打印账页格式设置与所选账页格式相同的科目"), formats);
  optStyle2->setChecked(true);
  cboStyle = new QComboBox(formats);
  cboStyle->setObjectName(QStringLiteral("cboStyle"));
  LedgerEnvWidgets::FillBookStyleCombo(env, cboStyle);
  for (QWidget* w : {static_cast<QWidget*>(optStyle1), static_cast<QWidget*>(optStyle2),
                     static_cast<QWidget*>(optStyle3), static_cast<QWidget*>(cboStyle)})
    f->addWidget(w);
  connect(optStyle1, &QRadioButton::toggled, this, [this](bool on) { cboStyle->setEnabled(!on); });
  // An account chosen prints in its own format or the chosen one; only
  // with every account does "the same format only" mean something.
  connect(cboKm, &QComboBox::activated, this, [this](int i) {
    const QString code = CodeOfAccountText(cboKm->itemText(i));
    optStyle3->setEnabled(code.isEmpty());
    if (!code.isEmpty() && optStyle3->isChecked()) optStyle1->setChecked(true);
    cboStyle->clear();
    LedgerEnvWidgets::FillBookStyleCombo(env_, cboStyle, code);
    const QString own = code.isEmpty() ? QString() : env_.GetKmAttr(code, 8).toString().trimmed();
    if (cboStyle->findText(own) >= 0) cboStyle->setCurrentIndex(cboStyle->findText(own));
  });

  chkAllNone = new QCheckBox(QStringLiteral("无期初余额,本期无发生也打"), this);
  chkHaveQc = new QCheckBox(QStringLiteral("有期初余额但本期无发生也打印"), this);
  chkLastPage = new QCheckBox(QStringLiteral("若最后一页未满页也打印"), this);
  chkLastPage->setChecked(true);
  connect(chkAllNone, &QCheckBox::toggled, this, [this](bool on) {
    if (on) {
      chkHaveQc->setChecked(true);
      chkLastPage->setChecked(true);
    }
    chkHaveQc->setEnabled(!on);
  });
  connect(chkHaveQc, &QCheckBox::toggled, this, [this](bool on) {
    if (on) chkLastPage->setChecked(true);
  });
  // Pages numbered by year print a person with movements only.
  if (env.Options().DatOutStl()) {
    chkAllNone->setEnabled(false);
    chkHaveQc->setEnabled(false);
  }
  lblInfo = new QLabel(this);
  lblInfo->setObjectName(QStringLiteral("lblInfo"));
  auto* buttons = new QHBoxLayout;
  auto* setup = new QPushButton(QStringLiteral("设置"), this);
  cmdPreview = new QPushButton(QStringLiteral("预览"), this);
  cmdCommit = new QPushButton(QStringLiteral("打印"), this);
  CmdStop = new QPushButton(QStringLiteral("停止处理"), this);
  CmdStop->hide();
  auto* exit = new QPushButton(QStringLiteral("取消"), this);
  for (QPushButton* b : {setup, cmdPreview, cmdCommit, CmdStop, exit}) buttons->addWidget(b);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(range);
  layout->addWidget(formats);
  for (QWidget* w : {static_cast<QWidget*>(chkAllNone), static_cast<QWidget*>(chkHaveQc),
                     static_cast<QWidget*>(chkLastPage), static_cast<QWidget*>(lblInfo)})
    layout->addWidget(w);
  layout->addLayout(buttons);
  connect(setup, &QPushButton::clicked, this, [this] {
    TablePrintControl ctl;
    mdlBmXmPrint::PrnSetup(env_, ctl, QStringLiteral("GrMxzSl"), cboStyle->currentText());
  });
  connect(cmdCommit, &QPushButton::clicked, this, [this] { RunBatch(false); });
  connect(cmdPreview, &QPushButton::clicked, this, [this] { RunBatch(true); });
  connect(CmdStop, &QPushButton::clicked, this, [this] { bShutDown = true; });
  connect(exit, &QPushButton::clicked, this, &frmGrPrn::reject);
}

bool frmGrPrn::HasAccounts() const { return cboKm->count() > 1; }

void frmGrPrn::Pick(bool person) {
  QLineEdit* edit = person ? txtPerson : txtDept;
  EntRefDlg ref;
  ref.SetPara(0, &env_.Conn());
  ref.SetPara(2, edit->text().trimmed());
  const QString dept = env_.FindBm(txtDept->text().trimmed(), 0);
  if (!person) {
    ref.SetPara(1, EntRefDlg::kDepartment);
  } else {
    ref.SetPara(1, dept.isEmpty() ? EntRefDlg::kPerson : EntRefDlg::kPersonOfDept);
    if (!dept.isEmpty()) ref.SetPara(4, dept);
  }
  if (ref.Show(this)) {
    edit->setText(ref.GetReturn(2));
    if (person) txtDept->setText(ref.GetReturn(3));
  }
  edit->setFocus();
}

GrPrnChoice frmGrPrn::Choice() const {
  GrPrnChoice c;
  if (cboKm->currentIndex() > 0) {
    c.accounts << CodeOfAccountText(cboKm->currentText());
  } else {
    for (int i = 1; i < cboKm->count(); ++i) c.accounts << CodeOfAccountText(cboKm->itemText(i));
  }
  c.allNone = chkAllNone->isEnabled() && chkAllNone->isChecked();
  c.haveQc = chkHaveQc->isEnabled() && chkHaveQc->isChecked();
  books::BatchPages& p = c.pages;
  p.lastPage = chkLastPage->isChecked();
  p.m1 = qMax(1, cboMonthStart->currentIndex());
  p.m2 = qMax(p.m1, cboMonthEnd->currentIndex());
  p.pagesByYear = env_.Options().DatOutStl();
  p.firstMonth =
      modFun::StartMonthOf(env_.StartDate().StartYear, env_.StartDate().StartPeriod, env_.LoginDate().Year);
  p.style = cboStyle->currentText();
  p.ownFormat = optStyle1->isChecked();
  p.sameFormatOnly = optStyle3->isChecked();
  return c;
}

int frmGrPrn::LinesOf(const QString& style) const { return books::BatchLinesOf(env_, style); }

books::BatchOutcome frmGrPrn::RunBatch(bool preview, TablePrintControl* ctl) {
  if (bInthread) return {books::BatchEnd::Stopped, {}, 0};
  GrPrnChoice choice = Choice();
  const GrPrnRange range = CheckGrPrnRange(env_, txtDept->text(), txtPerson->text(), choice);
  if (!range.ok) {
    ZwMain::MsgBox(QMessageBox::Information, range.message, ZwMain::kCaptionInfo, this);
    (range.focus == QLatin1String("txtPerson") ? txtPerson : txtDept)->setFocus();
    return {books::BatchEnd::NothingPrinted, range.message, 0};
  }
  if (!range.deptName.isEmpty()) txtDept->setText(range.deptName);
  const AccOptions& o = env_.Options();
  if (cboStyle->currentText() == QStringLiteral("数量外币式") && o.ProofFitPrt())
    ZwMain::MsgBox(QMessageBox::Information, QStringLiteral("没有此类套打纸,只能按非套打格式打印！"),
                   ZwMain::kCaptionInfo, this);
  PubMod1::InitPrnWidths(o);
  bInthread = true;
  bShutDown = false;
  lastPdf_.clear();
  CmdStop->show();
  cmdCommit->setEnabled(false);
  cmdPreview->setEnabled(false);

  TablePrintControl own;
  BatchDocument doc(Caption());
  mdlBmXmPrint::BatchWindow w;
  w.ctl = ctl ? ctl : &own;
  w.output = preview ? nullptr : &doc;
  w.texts.windowName = objectName();
  w.texts.With(QStringLiteral("lblMonth"), QStringLiteral("月份：") + cboMonthStart->currentText() +
                                               QLatin1Char('-') + cboMonthEnd->currentText());
  w.processEvents = [] { QApplication::processEvents(); };
  const mdlBmXmPrint::PaperChoice paper{o.ProofFitPrt(), 0};
  const GrCellStyle cells = GrStyleOf(env_, GrMxzBook::ThreeColumn);
  books::BatchLedgerPrint print;
  print.layoutOf = mdlBmXm::InitGrPrnGrid;
  print.funcId = QStringLiteral("GL1003");
  print.columns = grmxz::kColumns;
  print.font = font();
  print.paper = paper;
  print.preview = preview;
  print.oneAccount = choice.accounts.size() == 1;

  books::KeyedBatchHooks hooks;
  hooks.formatOf = [this](const QString& k) { return env_.GetKmAttr(k, 8).toString().trimmed(); };
  hooks.linesOf = [this](const QString& style) { return LinesOf(style); };
  hooks.keepGoing = [this](const QString&, const QStringList& key) {
    if (!key.isEmpty())
      lblInfo->setText(QStringLiteral("正在打印 部门：") + env_.FindBm(key.value(0), 1) +
                       QStringLiteral(" ,个人：") + env_.FindGr(key.value(1), 1));
    QApplication::processEvents();
    return !bShutDown;
  };
  hooks.print = [&](const books::KeyedLedger& l) {
    // Pre-printed paper (not 数量外币式) writes the dates in cells of their
    // own, and 数量金额式 the unit prices beside the quantities.
    GrCellStyle style = cells;
    const books::BookFormat format = books::BookFormatOf(l.style);
    style.dated = paper.proofFitPrt && format != books::BookFormat::QuantityForeign;
    style.priced = style.dated && format == books::BookFormat::QuantityAmount;
    print.cells = [&style](const books::BookRow& row) { return GrMxzCells(row, style); };
    return books::PrintBatchLedger(env_, w, print, l.rows, l.plan, LinesOf(l.style), l.account,
                                   l.key.value(0), l.key.value(1), l.style, bShutDown);
  };
  const books::BatchOutcome out = RunGrPrn(env_.Conn(), choice, hooks);
  bInthread = false;
  CmdStop->hide();
  cmdCommit->setEnabled(true);
  cmdPreview->setEnabled(true);
  lblInfo->clear();
  lastPdf_ = books::EndBatchRun(this, preview ? nullptr : &doc, out, bShutDown);
  bShutDown = false;
  return out;
}

void frmGrPrn::reject() {
  // 取消 during a run stops it; the dialog stays until the run returned.
  if (bInthread) {
    bShutDown = true;
    return;
  }
  QDialog::reject();
}

void frmGrPrn::closeEvent(QCloseEvent* e) {
  if (bInthread) {
    bShutDown = true;
    e->ignore();
    return;
  }
  QDialog::closeEvent(e);
}

}  // namespace individual

// The multi-column batch print window; see frmDlPrn.h.
#include "multicol/ui/frmDlPrn.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "bookframe/LedgerWindows.h"
#include "bookframe/PrnBindEnv.h"
#include "bookframe/ZwMainPrn.h"
#include "bookframe/basPrnUse.h"
#include "books/Mmxz.h"
#include "multicol/DlEngine.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"
#include "outside/ui/LedgerEnvWidgets.h"
#include "outside/ui/WidgetReporter.h"
#include "outside/ui/ZwMainUi.h"
#include "printctl/TablePrintControl.h"

frmDlPrn::frmDlPrn(LedgerEnv& env, QWidget* parent) : QDialog(parent), env_(env) {
  setWindowTitle(QStringLiteral("打印多栏账"));
  setObjectName(QStringLiteral("frmDlPrn"));
  cboDlz = new QComboBox(this);
  cboMonthStart = new QComboBox(this);
  cboMonthEnd = new QComboBox(this);
  chkHaveQc = new QCheckBox(QStringLiteral("有期初余额但本期无发生也打印"), this);
  chkAllNone = new QCheckBox(QStringLiteral("无期初余额,本期无发生也打"), this);
  chkLastPage = new QCheckBox(QStringLiteral("若最后一页未满页也打印"), this);
  cmdSetup = new QPushButton(QStringLiteral("设置"), this);
  cmdCommit = new QPushButton(QStringLiteral("打印"), this);
  cmdPreview = new QPushButton(QStringLiteral("预览"), this);
  cmdExit = new QPushButton(QStringLiteral("取消"), this);
  lblInfo = new QLabel(this);

  auto* range = new QGroupBox(QStringLiteral("范围"), this);
  auto* grid = new QGridLayout(range);
  grid->addWidget(new QLabel(QStringLiteral("多栏"), range), 0, 0);
  grid->addWidget(cboDlz, 0, 1, 1, 3);
  grid->addWidget(new QLabel(QStringLiteral("月份"), range), 1, 0);
  grid->addWidget(cboMonthStart, 1, 1);
  grid->addWidget(new QLabel(QStringLiteral("—"), range), 1, 2);
  grid->addWidget(cboMonthEnd, 1, 3);
  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {cmdSetup, cmdCommit, cmdPreview, cmdExit}) buttons->addWidget(b);
  buttons->addStretch();
  auto* left = new QVBoxLayout;
  left->addWidget(range);
  left->addWidget(chkHaveQc);
  left->addWidget(chkAllNone);
  left->addWidget(chkLastPage);
  left->addWidget(lblInfo);
  auto* top = new QHBoxLayout(this);
  top->addLayout(left, 1);
  top->addLayout(buttons);

  // The months the book queries offer, both at the login month.
  LedgerEnvWidgets::FillPeriodCombo(env, cboMonthStart);
  LedgerEnvWidgets::FillPeriodCombo(env, cboMonthEnd);
  const int first = mmxz::GetStartMonth(env);
  for (int i = first - 2; i >= 0; --i) {
    cboMonthStart->removeItem(i);
    cboMonthEnd->removeItem(i);
  }
  const QString login = env.Periods().MonthText(qBound(1, env.LoginDate().Period, 12) - 1);
  cboMonthStart->setCurrentText(login);
  cboMonthEnd->setCurrentText(login);
  try {
    cboDlz->addItems(basDLZ::FillDlzName(env.Conn()));
  } catch (const std::exception& e) {
    Log::Failure(glBooks, e);
    ZwMain::MsgBox(QMessageBox::Critical, QStringLiteral("多栏账读取失败：") + QString::fromUtf8(e.what()),
                   ZwMain::kCaptionInfo, this);
  }
  // Pages numbered through the year print a ledger only with movement.
  const bool byYear = env.Options().DatOutStl();
  chkHaveQc->setChecked(false);
  chkHaveQc->setEnabled(!byYear);
  if (byYear) chkLastPage->setChecked(false);

  connect(chkHaveQc, &QCheckBox::toggled, this, [this](bool on) {
    if (on) chkLastPage->setChecked(true);
  });
  connect(chkAllNone, &QCheckBox::clicked, this, [this](bool on) {
    if (on) chkHaveQc->setChecked(true);
    chkHaveQc->setEnabled(!on);
  });
  connect(cboMonthStart, &QComboBox::activated, this, [this](int i) {
    if (i > cboMonthEnd->currentIndex()) cboMonthEnd->setCurrentIndex(i);
  });
  connect(cboMonthEnd, &QComboBox::activated, this, [this](int i) {
    if (i < cboMonthStart->currentIndex()) cboMonthStart->setCurrentIndex(i);
  });
  connect(cmdSetup, &QPushButton::clicked, this, &frmDlPrn::Setup);
  connect(cmdCommit, &QPushButton::clicked, this, [this] { Run(books::PrintMode::Print); });
  connect(cmdPreview, &QPushButton::clicked, this, [this] { Run(books::PrintMode::Preview); });
  connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
}

frmDlPrn::~frmDlPrn() = default;

int frmDlPrn::MonthOf(const QComboBox* combo) const { return env_.MonthOfText(combo->currentText()); }

void frmDlPrn::Setup() {
  setEnabled(false);
  QString format = QStringLiteral("GLDl");
  if (env_.Options().ProofFitPrt()) {
    const QString text = QStringLiteral(
        "请选择保存纸型，后置式主页请按\"是\"，\t\r后置式副页请按\"否\"，若是前置式请按\"取消\"！");
    const auto answer = QMessageBox::information(this, ZwMain::kCaptionInfo, text,
                                                 QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    format = answer == QMessageBox::Yes  ? QStringLiteral("GLDlZ")
             : answer == QMessageBox::No ? QStringLiteral("GLDlF")
                                         : QStringLiteral("GLDlQ");
  }
  try {
    TablePrintControl ctl;
    basPrnUse::PageSetup(format, ctl, PrnBindEnv::From(env_));
  } catch (const std::exception& e) {
    Log::Failure(glBooks, e);
    ZwMain::MsgBox(QMessageBox::Critical, QStringLiteral("页面设置失败：") + QString::fromUtf8(e.what()),
                   ZwMain::kCaptionInfo, this);
  }
  setEnabled(true);
}

basPrnUse::DlBatchResult frmDlPrn::Run(books::PrintMode mode) {
  basPrnUse::DlBatchResult out;
  const QString name = cboDlz->currentText();
  if (name.isEmpty()) return out;
  setEnabled(false);
  try {
    // The ledger's first column names its analysed account; a ledger
    // deleted meanwhile prints nothing.
    auto rs = env_.Conn().OpenRecordset(
        QStringLiteral("SELECT cCode FROM GL_bmulti WHERE cName = ? AND inid = 1"), dbOpenSnapshot, {name});
    if (!rs->Eof()) {
      const QString account = rs->Text(QStringLiteral("cCode"));
      basDLZ::DlLedger ledger(env_.Conn());
      ledger.InitDlCols(basDLZ::DlMode::General, account, true, name);
      // With 凭证、账簿套打 the ledger prints onto the pre-printed forms when
      // their layouts are there and it fits them; else on plain paper.
      bool prePrinted = false;
      if (env_.Options().ProofFitPrt()) {
        prePrinted = basPrnUse::CheckDlTdFormat(env_) &&
                     ledger.InitDlTdGrid(basDLZ::DlWidths::OfPrintOptions(), env_.LoginDate().Year);
        if (!prePrinted)
          ZwMain::MsgBox(QMessageBox::Information, QStringLiteral("不符合套打格式,只能按照非套打格式打印!"),
                         ZwMain::kCaptionInfo, this);
      }
      if (!prePrinted)
        ledger.InitDlGrid(basDLZ::DlWidths::OfPrintOptions(), std::nullopt, env_.LoginDate().Year);
      basPrnUse::DlBatchRequest r;
      r.mode = mode;
      r.startMonth = MonthOf(cboMonthStart);
      r.endMonth = MonthOf(cboMonthEnd);
      r.startText = cboMonthStart->currentText();
      r.endText = cboMonthEnd->currentText();
      r.ledgerName = name;
      r.choice.allNone = chkAllNone->isChecked();
      r.choice.haveQc = chkHaveQc->isChecked();
      r.printPartialLast = chkLastPage->isChecked();
      r.progress = [this](const QString& t) { lblInfo->setText(t); };
      r.parent = this;
      r.pdf = pdf_;
      r.prePrinted = prePrinted;
      TablePrintDocument document;
      if (mode == books::PrintMode::Print) r.document = &document;
      out = basPrnUse::PrintDlBatch(env_, ledger, r);
      if (mode == books::PrintMode::Print) {
        const int end = document.End();
        if (end != 0 && out.code == 0) {
          // The document (its file) could not be written: said, never left unsaid.
          WidgetReporter reporter(this);
          ZwMain::BatchPrnFailure(reporter, windowTitle(), end, false);
          out.code = end;
        }
      }
    }
  } catch (const std::exception& e) {
    Log::Failure(glBooks, e);
    ZwMain::MsgBox(QMessageBox::Critical, QStringLiteral("打印失败：") + QString::fromUtf8(e.what()),
                   ZwMain::kCaptionInfo, this);
  }
  lblInfo->clear();
  setEnabled(true);
  return out;
}

namespace basPrnUse {

void ShowDlPrn(LedgerEnv& env, basDLZ::DlPrintKind kind, QWidget* owner) {
  switch (kind) {
    case basDLZ::DlPrintKind::General: {
      frmDlPrn window(env, owner);
      if (window.cboDlz->count() == 0) {
        ZwMain::MsgBox(QMessageBox::Information, QStringLiteral("没有定义多栏账，不能打印多栏账！"),
                       ZwMain::kCaptionInfo, owner);
        return;
      }
      window.exec();
      return;
    }
    case basDLZ::DlPrintKind::Dept:
    case basDLZ::DlPrintKind::Project: {
      WidgetReporter reporter(owner);
      LedgerWindows::Open(kind == basDLZ::DlPrintKind::Dept ? kDeptDlPrn : kProjectDlPrn, {}, reporter,
                          owner);
      return;
    }
    case basDLZ::DlPrintKind::Person:
      return;
  }
}

void SetUpBatchBoxes(LedgerEnv& env, QComboBox* start, QComboBox* end, QCheckBox* allNone, QCheckBox* haveQc,
                     QCheckBox* lastPage) {
  LedgerEnvWidgets::FillPeriodCombo(env, start);
  LedgerEnvWidgets::FillPeriodCombo(env, end);
  for (int i = mmxz::GetStartMonth(env) - 2; i >= 0; --i) {
    start->removeItem(i);
    end->removeItem(i);
  }
  const QString login = env.Periods().MonthText(qBound(1, env.LoginDate().Period, 12) - 1);
  start->setCurrentText(login);
  end->setCurrentText(login);
  const bool byYear = env.Options().DatOutStl();
  haveQc->setChecked(false);
  haveQc->setEnabled(!byYear);
  QObject::connect(allNone, &QCheckBox::clicked, haveQc, [haveQc, byYear](bool on) {
    if (on) haveQc->setChecked(true);
    haveQc->setEnabled(!on && !byYear);
  });
  QObject::connect(haveQc, &QCheckBox::toggled, lastPage, [lastPage](bool on) {
    if (on) lastPage->setChecked(true);
  });
  QObject::connect(start, &QComboBox::activated, end, [end](int i) {
    if (i > end->currentIndex()) end->setCurrentIndex(i);
  });
  QObject::connect(end, &QComboBox::activated, start, [start](int i) {
    if (i < start->currentIndex()) start->setCurrentIndex(i);
  });
}

}  // namespace basPrnUse

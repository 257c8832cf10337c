// The condition wizard of the income and expense analysis; see frmBmSzCon.h.
#include "dept/ui/frmBmSzCon.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "dept/ui/StatsWindowParts.h"
#include "dept/ui/frmBmSzSelList.h"
#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"
#include "outside/ui/LedgerEnvWidgets.h"
#include "outside/ui/WidgetReporter.h"
#include "outside/ui/ZwMainTasks.h"

namespace {
const QString kCaption = QStringLiteral("提示信息");
}  // namespace

frmBmSzCon::frmBmSzCon(LedgerEnv& env, const QString& funcId, QWidget* parent)
    : QDialog(parent), env_(env), funcId_(funcId) {
  setObjectName(QStringLiteral("frmBmSzCon"));
  setWindowTitle(QStringLiteral("部门收支分析条件"));
  release_ = [](const QString& id) { ZwMain::CheckTask(id, 0); };
  resize(525, 303);  // 7875 x 4550 twips

  steps_ = new statswnd::StepList(
      {QStringLiteral("选择分析科目"), QStringLiteral("选择分析部门"), QStringLiteral("选择分析月份")}, this);
  steps_->setObjectName(QStringLiteral("Frame1"));

  pages_ = new QStackedWidget(this);
  const auto page = [&](const char* name, const char* title) {
    auto* box = new QGroupBox(QString::fromUtf8(title));
    box->setObjectName(QString::fromLatin1(name));
    pages_->addWidget(box);
    return box;
  };
  auto* frame2 = page("Frame2", "请选择进行分析的科目");
  CtlSelList1 = new CtlSelList(frame2);
  CtlSelList1->setObjectName(QStringLiteral("CtlSelList1"));
  (new QVBoxLayout(frame2))->addWidget(CtlSelList1);
  auto* frame3 = page("Frame3", "请选择进行分析的部门");
  CtlSelList2 = new CtlSelList(frame3);
  CtlSelList2->setObjectName(QStringLiteral("CtlSelList2"));
  (new QVBoxLayout(frame3))->addWidget(CtlSelList2);
  auto* frame4 = page("Frame4", "请选择进行分析的月份");
  cboMonthStart = new QComboBox(frame4);
  cboMonthStart->setObjectName(QStringLiteral("cboMonthStart"));
  cboMonthEnd = new QComboBox(frame4);
  cboMonthEnd->setObjectName(QStringLiteral("cboMonthEnd"));
  auto* months = new QVBoxLayout(frame4);
  auto* row1 = new QHBoxLayout;
  row1->addWidget(new QLabel(QStringLiteral("起始月份"), frame4));
  row1->addWidget(cboMonthStart, 1);
  auto* row2 = new QHBoxLayout;
  row2->addWidget(new QLabel(QStringLiteral("终止月份"), frame4));
  row2->addWidget(cboMonthEnd, 1);
  months->addLayout(row1);
  months->addLayout(row2);
  auto* frame5 = new QGroupBox(frame4);
  frame5->setObjectName(QStringLiteral("Frame5"));
  auto* hint = new QLabel(QStringLiteral("     用户可以在分析过程中，用过滤功能显示需要得到的数据。     "
                                         "如：用户希望得到收入科目发生额的分析表，只需在显示数据界面点中收入"
                                         "科目页签，并在过滤功能中选择贷方即可。"),
                          frame5);
  hint->setWordWrap(true);
  (new QVBoxLayout(frame5))->addWidget(hint);
  months->addWidget(frame5);
  months->addStretch();

  cmdPreStep = new QPushButton(QStringLiteral("上一步"), this);
  cmdPreStep->setObjectName(QStringLiteral("cmdPreStep"));
  cmdNextStep = new QPushButton(QStringLiteral("下一步"), this);
  cmdNextStep->setObjectName(QStringLiteral("cmdNextStep"));
  cmdCancel = new QPushButton(QStringLiteral("取消"), this);
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
  connect(cmdPreStep, &QPushButton::clicked, this, [this] { cmdPreStep_Click(); });
  connect(cmdNextStep, &QPushButton::clicked, this, [this] { cmdNextStep_Click(); });
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* top = new QHBoxLayout;
  top->addWidget(steps_);
  top->addWidget(pages_, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cmdPreStep);
  buttons->addWidget(cmdNextStep);
  buttons->addWidget(cmdCancel);
  auto* v = new QVBoxLayout(this);
  v->addLayout(top, 1);
  v->addLayout(buttons);

  LedgerEnvWidgets::FillMonthCombo(env_, cboMonthStart);
  connect(cboMonthStart, &QComboBox::currentIndexChanged, this,
          [this] { LedgerEnvWidgets::SyncMonthRange(env_, cboMonthStart, cboMonthEnd); });
  cboMonthStart->setCurrentIndex(0);
  LedgerEnvWidgets::SyncMonthRange(env_, cboMonthStart, cboMonthEnd);
  ShowPage(dept::IncomePage::Accounts);
}

frmBmSzCon::~frmBmSzCon() {
  if (!funcId_.isEmpty() && release_) release_(funcId_);
}

EngineReporter& frmBmSzCon::Reporter() {
  if (reporter_) return *reporter_;
  if (!ownReporter_) ownReporter_ = std::make_unique<WidgetReporter>(this);
  return *ownReporter_;
}

void frmBmSzCon::FillLists() {
  const BusyScope busy(Reporter());
  CtlSelList1->Clear();
  CtlSelList2->Clear();
  // A list that cannot be read or has nothing says so and ends the filling;
  // the wizard opens all the same.
  const auto fill = [this](CtlSelList* list, QStringList (*items)(DbConnection&), const QString& none) {
    QStringList got;
    try {
      got = items(env_.Conn());
    } catch (const std::exception& e) {
      Log::Failure(glBookframe, e);
    }
    if (got.isEmpty()) {
      Reporter().Info(kCaption, none);
      return false;
    }
    for (const QString& i : got) list->AddItem(i);
    return true;
  };
  if (fill(CtlSelList1, &dept::IncomeAccountItems, dept::NoIncomeAccountsText()))
    fill(CtlSelList2, &dept::IncomeDeptItems, dept::NoDeptsText());
}

void frmBmSzCon::ShowPage(dept::IncomePage page) {
  page_ = page;
  const int i = static_cast<int>(page);
  pages_->setCurrentIndex(i);
  cmdPreStep->setVisible(i > 0);
  cmdNextStep->setText(page == dept::IncomePage::Months ? QStringLiteral("完成") : QStringLiteral("下一步"));
  steps_->Show(i);
}

void frmBmSzCon::cmdNextStep_Click() {
  const dept::IncomeStep step = dept::NextIncomePage(page_, CtlSelList1->SelCount(), CtlSelList2->SelCount());
  if (!step.message.isEmpty()) {
    if (step.icon)
      Reporter().Info(kCaption, step.message);
    else
      Reporter().Show(EngineReporter::Icon::Warning, kCaption, step.message);
    return;
  }
  if (step.finish) {
    finished_ = true;
    ShowPage(dept::IncomePage::Accounts);
    accept();
    return;
  }
  ShowPage(step.page);
}

void frmBmSzCon::cmdPreStep_Click() { ShowPage(dept::PreviousIncomePage(page_)); }

dept::IncomeCondition frmBmSzCon::Condition() const {
  dept::IncomeCondition c;
  for (const QString& i : CtlSelList1->SelItems()) c.accounts << dept::ItemCode(i);
  for (const QString& i : CtlSelList2->SelItems()) c.depts << dept::ItemCode(i);
  c.startMonth = cboMonthStart->currentIndex() + 1;
  c.endMonth = c.startMonth + std::max(0, cboMonthEnd->currentIndex());
  return c;
}

QStringList frmBmSzCon::DeptTexts() const { return CtlSelList2->SelItems(); }

QString frmBmSzCon::DateText() const {
  return cboMonthStart->currentText() + QLatin1Char('-') + cboMonthEnd->currentText();
}

void frmBmSzCon::keyPressEvent(QKeyEvent* event) {
  // Esc with a modifier held does nothing.
  if (event->key() == Qt::Key_Escape && event->modifiers() != Qt::NoModifier) return;
  QDialog::keyPressEvent(event);
}

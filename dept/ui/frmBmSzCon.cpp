// The condition wizard of the income and expense analysis; see frmBmSzCon.h.
#include "dept/ui/frmBmSzCon.h"

#include <QGroupBox>
#include <QVBoxLayout>

#include "books/ui/KeyedStatsParts.h"
#include "dept/ui/frmBmSzSelList.h"
#include "outside/DbConnection.h"
#include "outside/EngineReporter.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"

namespace {
// Gathers the accounts, departments and months of the analysis on three pages. The constructor
// builds the pages with empty lists, so FillLists has to run before the user can choose anything.
// Each forward step passes the page and the two selection counts to dept::NextIncomePage, whose
// answer either stops with a message, finishes or names the next page. Condition and DeptTexts
// read the controls at the time of the call, so they give whatever is chosen then.
const QString kCaption = QStringLiteral("提示信息");
}  // namespace

frmBmSzCon::frmBmSzCon(LedgerEnv& env, const QString& funcId, QWidget* parent)
    : books::KeyedStatsWizard(
          env, funcId,
          {QStringLiteral("选择分析科目"), QStringLiteral("选择分析部门"), QStringLiteral("选择分析月份")},
          parent) {
  setObjectName(QStringLiteral("frmBmSzCon"));
  setWindowTitle(QStringLiteral("部门收支分析条件"));
  resize(525, 303);  // 7875 x 4550 twips
  Steps()->setObjectName(QStringLiteral("Frame1"));

  auto* frame2 = AddPage("Frame2", "请选择进行分析的科目");
  CtlSelList1 = new CtlSelList(frame2);
  CtlSelList1->setObjectName(QStringLiteral("CtlSelList1"));
  (new QVBoxLayout(frame2))->addWidget(CtlSelList1);
  auto* frame3 = AddPage("Frame3", "请选择进行分析的部门");
  CtlSelList2 = new CtlSelList(frame3);
  CtlSelList2->setObjectName(QStringLiteral("CtlSelList2"));
  (new QVBoxLayout(frame3))->addWidget(CtlSelList2);
  AddMonths(AddPage("Frame4", "请选择进行分析的月份"),
            QStringLiteral("     用户可以在分析过程中，用过滤功能显示需要得到的数据。     "
                           "如：用户希望得到收入科目发生额的分析表，只需在显示数据界面点中收入"
                           "科目页签，并在过滤功能中选择贷方即可。"),
            QStringLiteral("Frame5"));
  cmdCancel = AddButtons(
      QStringLiteral("cmdCancel"), [this] { cmdNextStep_Click(); }, [this] { cmdPreStep_Click(); });
  FillMonths();
  ShowPage(static_cast<int>(dept::IncomePage::Accounts));
}

void frmBmSzCon::FillLists() {
  const BusyScope busy(Reporter());
  CtlSelList1->Clear();
  CtlSelList2->Clear();
  // A list that cannot be read or has nothing says so and ends the filling;
  // the wizard opens all the same.
  const auto fill = [this](CtlSelList* list, QStringList (*items)(DbConnection&), const QString& none) {
    // Stays empty when the query throws, so a failed read and an empty result end in the same
    // message; only the failure is also logged.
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
    list->AddItems(got);
    return true;
  };
  if (fill(CtlSelList1, &dept::IncomeAccountItems, dept::NoIncomeAccountsText()))
    fill(CtlSelList2, &dept::IncomeDeptItems, dept::NoDeptsText());
}

void frmBmSzCon::cmdNextStep_Click() {
  const dept::IncomeStep step =
      dept::NextIncomePage(Page(), CtlSelList1->SelCount(), CtlSelList2->SelCount());
  // A message means the step is refused: the page and the choices stay as they are, and only the
  // icon depends on step.icon.
  if (!step.message.isEmpty()) {
    if (step.icon)
      Reporter().Info(kCaption, step.message);
    else
      Reporter().Show(EngineReporter::Icon::Warning, kCaption, step.message);
    return;
  }
  if (step.finish) {
    // The page goes back to the accounts before Finish, so the wizard, which stays alive behind
    // the analysis window, stands at its first page. The lists are not touched here, since
    // Condition still has to read them.
    ShowPage(static_cast<int>(dept::IncomePage::Accounts));
    Finish();
    return;
  }
  ShowPage(static_cast<int>(step.page));
}

void frmBmSzCon::cmdPreStep_Click() { ShowPage(static_cast<int>(dept::PreviousIncomePage(Page()))); }

dept::IncomeCondition frmBmSzCon::Condition() const {
  dept::IncomeCondition c;
  for (const QString& i : CtlSelList1->SelItems()) c.accounts << dept::ItemCode(i);
  // The codes follow the order of SelItems, the same list DeptTexts returns, so code i and text i
  // belong to one department. The analysis window relies on this when it heads its column groups
  // with the texts.
  for (const QString& i : CtlSelList2->SelItems()) c.depts << dept::ItemCode(i);
  c.startMonth = MonthStart();
  c.endMonth = MonthEnd();
  return c;
}

QStringList frmBmSzCon::DeptTexts() const { return CtlSelList2->SelItems(); }

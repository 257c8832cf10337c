// The special-detail window; see frmPzhzZx.h.
#include "posting/ui/frmPzhzZx.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "outside/LedgerEnv.h"
#include "outside/ui/WidgetReporter.h"
#include "posting/ui/PostingWidgets.h"
#include "posting/PzhzDetail.h"
#include "posting/ui/PostingPrint.h"
#include "printctl/MemoryPrintGrid.h"

namespace {
using PostingWidgets::Item;
}  // namespace

// Shows one summary account broken down by its auxiliary items, with the account's own row on top.
// The constructor builds the toolbar, labels and grid and then calls LoadDetail, so the data is
// there, and any question has been asked, before the window is shown. Condition and row are held
// as copies, which makes the window independent of the summary that opened it; only the ledger
// environment and a reporter passed in must outlive it. Toolbar and right-click menu both lead to
// PrintDetail, which works from the grid and labels as displayed and does not query the detail
// again.
frmPzhzZx::frmPzhzZx(LedgerEnv& env, const PzhzModule::Cond& cond, const PzhzModule::Row& row, const QString& title,
                     const QString& month, EngineReporter* reporter, QWidget* parent)
    : QWidget(parent), env_(env), cond_(cond), row_(row), reporter_(reporter) {
  setWindowTitle(QStringLiteral("科目汇总表(专项明细)"));
  auto* root = new QVBoxLayout(this);
  QToolBar* bar =
      PostingWidgets::PrintBar(this, env_, QStringLiteral("GLPzHzMx"), [this](int action) { PrintDetail(action); });
  bar->addAction(QStringLiteral("退出"), this, [this] { close(); });
  root->addWidget(bar);
  Label1 = new QLabel(title + QStringLiteral("(专项明细)"), this);
  Label1->setAlignment(Qt::AlignCenter);
  fdj = new QLabel(month, this);
  root->addWidget(Label1);
  root->addWidget(fdj, 0, Qt::AlignRight);
  kvGrdDis = new QTableWidget(0, 13, this);
  kvGrdDis->horizontalHeader()->hide();
  kvGrdDis->verticalHeader()->hide();
  kvGrdDis->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The first five columns are unused and hidden; they keep the amounts in columns 7 to 12, the
  // same numbers as in the summary grid.
  for (int c = 0; c < 5; ++c) kvGrdDis->setColumnHidden(c, true);
  kvGrdDis->setColumnWidth(5, 167);
  kvGrdDis->setColumnWidth(6, 167);
  for (int c = 7; c < 13; ++c) kvGrdDis->setColumnWidth(c, 120);
  root->addWidget(kvGrdDis, 1);
  PostingWidgets::PrintRightMenu(this, kvGrdDis, env_, QStringLiteral("GLPzHzMx"), [this](int action) { PrintDetail(action); });
  // Comes after the default widths, so that kept widths can replace them.
  PostingWidgets::KeepColumnWidths(this, kvGrdDis, env_, QStringLiteral("GL020701"));
  resize(1000, 480);
  // Must stay last, since it fills the grid created above.
  LoadDetail();
}

frmPzhzZx::~frmPzhzZx() = default;

EngineReporter& frmPzhzZx::reporter() { return PostingWidgets::Reporter(reporter_, ownReporter_, this); }

// Can be called again: the grid is cut back to its two heading rows, which drops earlier detail
// before new rows are added.
void frmPzhzZx::LoadDetail() {
  kvGrdDis->clearSpans();
  kvGrdDis->setRowCount(2);
  const QStringList first = {QString(), QString(), QString(), QString(), QString(), QStringLiteral("科目及专项编码"),
                             QStringLiteral("科目及专项名称"), QStringLiteral("金额合计"), QString(),
                             QStringLiteral("外币合计"), QString(), QStringLiteral("数量合计"), QString()};
  for (int c = 0; c < 13; ++c) {
    kvGrdDis->setItem(0, c, Item(first[c], Qt::AlignCenter));
    // Odd columns from 7 on are debit, even ones credit. The texts repeated in columns 0 to 6 are
    // covered by the two-row spans set next.
    kvGrdDis->setItem(1, c, Item(c >= 7 ? (c % 2 ? QStringLiteral("借方") : QStringLiteral("贷方")) : first[c],
                                 Qt::AlignCenter));
  }
  for (int c = 0; c <= 6; ++c) kvGrdDis->setSpan(0, c, 2, 1);
  for (int c = 7; c <= 11; c += 2) kvGrdDis->setSpan(0, c, 1, 2);
  const int dec = env_.Options().QuanDecDgt();
  // Appends one row at the end; both the account's row and the detail rows go through here, so
  // their columns and formats match.
  const auto add = [&](const QString& code, const QString& name, Money md, Money mc, Money mdF, Money mcF, double nd,
                       double nc) {
    const int r = kvGrdDis->rowCount();
    kvGrdDis->insertRow(r);
    // Only an exact zero is left blank.
    const auto qty = [dec](double q) { return q == 0 ? QString() : QLocale(QLocale::English).toString(q, 'f', dec); };
    const QStringList cells = {QString(), QString(), QString(), QString(), QString(), code, name,
                               md.Format(2, true, true), mc.Format(2, true, true), mdF.Format(2, true, true),
                               mcF.Format(2, true, true), qty(nd), qty(nc)};
    for (int c = 0; c < 13; ++c) kvGrdDis->setItem(r, c, Item(cells[c], c >= 7 ? Qt::AlignRight : Qt::AlignLeft));
  };
  // Taken from the summary row without a query, so the first line shows the summary's own figures
  // and remains even if reading the detail fails.
  add(row_.code, row_.name, row_.md, row_.mc, row_.mdF, row_.mcF, row_.nd, row_.nc);
  KmInfo km;
  PzhzModule::AuxGrouping grouping = PzhzModule::AuxGrouping::Default;
  // km is filled by GetKmInfo, so the order of the two tests matters. The question appears only
  // for accounts that need the choice: yes groups by person, no by project. All others, including
  // an account whose data is not found, keep the default grouping.
  if (env_.GetKmInfo(row_.code, km) && PzhzModule::AsksPersonOrProject(km))
    grouping = reporter().Ask(QStringLiteral("提示信息"),
                              QStringLiteral("个人项目科目,是否按个人信息汇总？ \t\r 若想按项目信息汇总,请选择 '否'！"))
                   ? PzhzModule::AuxGrouping::ByPerson
                   : PzhzModule::AuxGrouping::ByProject;
  try {
    for (const PzhzModule::DetailRow& d : PzhzModule::SpecialDetail(env_, cond_, row_.code, grouping))
      add(d.codes, d.names, d.md, d.mc, d.mdF, d.mcF, d.nd, d.nc);
  } catch (const DbError& e) {
    // Rows are added only once the whole result has been returned, so an error in the query leaves
    // just the account's row in the grid.
    reporter().Error(QStringLiteral("提示信息"), PostingWidgets::ErrorText(e));
  }
}

// Action 3 exports and returns early, 2 previews, and other values print.
void frmPzhzZx::PrintDetail(int action) {
  try {
    const QString table = PostingPrint::HeaderTable(
        env_, QStringLiteral("PzHz"),
        {Label1->text(), fdj->text(), QStringLiteral("单位：") + env_.Options().UnitName(),
         QStringLiteral("制表：") + env_.User().UserName, PostingPrint::PrintDateText()});
    auto grid = PostingPrint::GridOf(*kvGrdDis, 2, 7);
    if (action == 3) {
      // The four lists run in parallel with eight entries each, starting at column 5 because the
      // columns before it are empty. Here the headings are given as single texts, such as
      // "金额合计借方", in place of the two heading rows.
      PostingPrint::DataOut(*PostingPrint::ColumnsOf(*grid, {5, 6, 7, 8, 9, 10, 11, 12}),
                            {QStringLiteral("科目及专项编码"), QStringLiteral("科目及专项名称"), QStringLiteral("金额合计借方"),
                             QStringLiteral("金额合计贷方"), QStringLiteral("外币合计借方"), QStringLiteral("外币合计贷方"),
                             QStringLiteral("数量合计借方"), QStringLiteral("数量合计贷方")},
                            {10, 10, 7, 7, 7, 7, 7, 7}, {30, 50, 17, 17, 17, 17, 17, 17});
      return;
    }
    // Both heading rows, as the window shows them.
    PostingPrint::Run(env_, action == 2 ? PostingPrint::Mode::Preview : PostingPrint::Mode::Print, table,
                      *PostingPrint::JoinedHeading(*grid), QStringLiteral("GLPzhzMx"), 6, this);
  } catch (const DbError& e) {
    reporter().Error(QStringLiteral("提示信息"), PostingWidgets::ErrorText(e));
  }
}

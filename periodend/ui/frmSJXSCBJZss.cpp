// The selling-price cost-of-sales trial table.
#include "periodend/ui/frmSJXSCBJZss.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "outside/LedgerEnv.h"
#include "outside/ui/PubMod1Windows.h"
#include "periodend/ui/TransferPrint.h"

using namespace TransferGen;

namespace {

// Shows a finished selling-price run in a grid of 24 columns and, on confirmation, turns the same
// run into voucher lines. The constructor fills the headings and rows from run_, then hides the
// columns the run has no use for. ToggleDetails shows or hides the account and balance details,
// while Print sends the headings and the grid as they stand. The numbers here are grid positions,
// so adding or moving a column also means changing the caption string, the width list, the row
// cells and the literal column numbers below.
enum Col {
  kQuantity = 7,
  kBase = 10,
  kCost = 12,
  kDiffCode = 13,
  kItem2 = 17,
  kItem4 = 22,
};

// Detail columns and their widths (twips) while shown.
const std::pair<int, int> kDetails[] = {{13, 1500}, {14, 1500}, {16, 1000}, {17, 1000}, {18, 1200},
                                        {19, 1200}, {20, 0},    {21, 1000}, {22, 1000}};

// Fifteen significant digits without trailing zeros keep binary rounding noise off the screen: a
// rate of 0.07 times 100 shows as 7, not 7.000000000000001.
QString Plain(double v) { return QString::number(v, 'g', 15); }

}  // namespace

// The run is moved into run_ before the body starts, so everything below must read run_ and not
// the parameter.
frmSJXSCBJZss::frmSJXSCBJZss(LedgerEnv& env, SellPriceRun run, const QString& digest,
                             TransferTrial::HandOver handOver, QWidget* parent)
    : QDialog(parent), env_(env), run_(std::move(run)), digest_(digest), handOver_(std::move(handOver)) {
  setWindowTitle(QStringLiteral("售价(计划价)销售成本试算表"));
  PubMod1::SetFormIcon(this);
  // Captions and values pair up by index, and Heading and Print rely on the same order. Two pairs
  // share a grid row: n = 5 lands in row 2, its caption in column 2 and its value in column 3.
  const char* captions[8] = {"凭证类别：", "库存科目：", "销售收入科目：", "差异科目：",
                             "差额计算方法：", "差额率计算方法：", "月末结转方法：", "差异率计算公式："};
  const QString values[8] = {run_.signText, run_.stockText,  run_.revenueText, run_.diffText,
                             run_.method,   run_.rateMethod, run_.monthEnd,    run_.formulaText};
  auto* head = new QGridLayout;
  for (int n = 0; n < 8; ++n) {
    content_[n] = new QLabel(values[n], this);
    head->addWidget(new QLabel(QString::fromUtf8(captions[n]), this), n / 2, (n % 2) * 2);
    head->addWidget(content_[n], n / 2, (n % 2) * 2 + 1);
  }

  grid_ = TransferTrial::NewGrid(
      this,
      QStringLiteral("成本科目编码|成本科目名称|成本科目外币|部门编码|部门名称|项目编码|项目名称|数量|计量单位|差异率(%)|"
                     "收入余额|差异额|成本|差异科目编码|差异科目名称|差异科目外币|期初余额|本期净额|库存科目编码|"
                     "库存科目名称|库存科目外币|期初余额|本期净额|项目大类")
          .split(QLatin1Char('|')),
      {1200, 1500, 0, 1200, 1500, 1200, 1500, 1000, 800, 1000, 1000, 1000, 1000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  // The item columns are captioned by their balance words.
  const int itemCols[4] = {16, 17, 21, 22};
  // Formula items 0 to 3 belong to columns 16, 17, 21 and 22. The last four characters are the
  // balance word, so 差异科目期初余额 gives 期初余额; an empty item gives an empty caption.
  for (int i = 0; i < 4; ++i)
    grid_->horizontalHeaderItem(itemCols[i])->setText(run_.items[i].right(4));
  for (const SellTrialRow& r : run_.rows) {
    // The cells must follow the caption order. A row without a quantity gets a blank cell rather
    // than a zero, and the rate is held as a fraction, so 0.125 is shown as 12.5.
    QStringList cells = {r.costCode,
                         r.costName,
                         r.costCurrency,
                         r.dept,
                         r.deptName,
                         r.item,
                         r.itemName,
                         r.quantity ? Plain(*r.quantity) : QString(),
                         r.unit,
                         Plain(r.rate * 100),
                         r.base.Format(2),
                         r.diff.Format(2),
                         r.cost.Format(2),
                         r.diffCode,
                         r.diffName,
                         r.diffCurrency,
                         r.values[0].Format(2),
                         r.values[1].Format(2),
                         r.stockCode,
                         r.stockName,
                         r.stockCurrency,
                         r.values[2].Format(2),
                         r.values[3].Format(2),
                         r.itemClass};
    const int row = TransferTrial::AddRow(grid_, cells, {7, 9, 10, 11, 12, 16, 17, 21, 22});
    grid_->item(row, 8)->setTextAlignment(Qt::AlignCenter);
  }
  grid_->setColumnHidden(3, !run_.anyDept);
  grid_->setColumnHidden(4, !run_.anyDept);
  grid_->setColumnHidden(5, !run_.anyItem);
  grid_->setColumnHidden(6, !run_.anyItem);
  // Without the sale price the base amount is a cost balance, so column 10 is renamed and the
  // quantity column is dropped.
  if (!run_.SalePrice()) {
    grid_->setColumnHidden(kQuantity, true);
    grid_->horizontalHeaderItem(kBase)->setText(QStringLiteral("成本余额"));
  }
  if (!run_.Carries()) grid_->setColumnHidden(kCost, true);

  show_ = new QPushButton(QStringLiteral("显示"), this);
  connect(show_, &QPushButton::clicked, this, [this] { ToggleDetails(); });
  auto* foot = new QHBoxLayout;
  foot->addWidget(show_);
  foot->addStretch();
  TransferTrial::AddButtons(this, foot, QStringLiteral("放弃"), [this](int action) { Print(action); },
                            [this] { Confirm(); });
  TransferTrial::Arrange(this, head, grid_, foot);
}

// Reads the label itself, so printing gets the text on screen; an index outside 0 to 7 gives an
// empty string.
QString frmSJXSCBJZss::Heading(int n) const { return n >= 0 && n < 8 ? content_[n]->text() : QString(); }

// No separate flag is kept: whether column 13 is hidden tells the current state, so that column
// must stay among the details.
void frmSJXSCBJZss::ToggleDetails() {
  const bool showing = grid_->isColumnHidden(kDiffCode);
  show_->setText(showing ? QStringLiteral("隐藏") : QStringLiteral("显示"));
  // Widths are divided by 15 to get pixels, so 1500 becomes 100. Column 20 has width 0 and
  // therefore stays hidden even while the details are shown.
  for (const auto& [col, width] : kDetails) {
    // An item left out of the formula keeps its column hidden.
    const bool empty = (col == kItem2 && run_.items[1].isEmpty()) || (col == kItem4 && run_.items[3].isEmpty());
    const bool visible = showing && width > 0 && !empty;
    grid_->setColumnHidden(col, !visible);
    if (visible) grid_->setColumnWidth(col, width / 15);
  }
  // The details start at the left edge while shown; hidden, back to the start.
  grid_->horizontalScrollBar()->setValue(showing ? grid_->horizontalHeader()->sectionPosition(kDiffCode) : 0);
}

// The voucher lines are built from run_ and not read back from the grid, so hidden columns don't
// affect them. The dialog is accepted only after the hand-over succeeds.
bool frmSJXSCBJZss::Confirm() {
  if (!TransferTrial::WriteAndHandOver(env_, this, SellPriceLines(run_, digest_, env_.Options().QuanDecDgt()),
                                       QStringLiteral("没有生成售价(计划价)销售成本转账凭证"), handOver_))
    return false;
  accept();
  return true;
}

// The headings go out as stock account, revenue account, difference account and then voucher type,
// which differs from their order on screen.
void frmSJXSCBJZss::Print(int action) {
  TransferPrint::PrintZZ(env_,
                         {TransferPrint::kSellPriceTrial, {Heading(1), Heading(2), Heading(3), Heading(0)}}, *grid_,
                         action, this);
}

// The cost-of-sales overview.
#include "periodend/ui/frmXSJZdy1.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTableWidget>

#include "outside/LedgerEnv.h"
#include "outside/ui/PubMod1Windows.h"
#include "periodend/ui/TransferPrint.h"

using namespace TransferGen;

namespace {

// A quantity or amount as its cell shows it: plain, empty for zero.
QString Plain(double v) { return v == 0 ? QString() : QString::number(v, 'g', 15); }
// Shows a finished cost-of-sales overview as a read-out and turns it into a voucher on
// confirmation. The constructor takes the overview over and formats its rows into the grid,
// leaving zero quantities and amounts blank and colouring the rows that are not carried. Confirm
// builds the lines from overview_ and digest_, not from the grid, and passes them with handOver_
// to WriteAndHandOver. Print uses the grid, so the paper follows the formatted cells.
QString Cents(Money m) { return m.IsZero() ? QString() : m.Format(2); }

}  // namespace

// overview and handOver are moved into the members, so the body has to read overview_; the
// parameter no longer holds dependable contents.
frmXSJZdy1::frmXSJZdy1(LedgerEnv& env, CostOverview overview, const QString& digest,
                       TransferTrial::HandOver handOver, QWidget* parent)
    : QDialog(parent), env_(env), overview_(std::move(overview)), digest_(digest), handOver_(std::move(handOver)) {
  setWindowTitle(QStringLiteral("销售成本结转一览表"));
  PubMod1::SetFormIcon(this);
  auto* head = new QGridLayout;
  head->addWidget(new QLabel(QStringLiteral("凭证类别"), this), 0, 0);
  head->addWidget(new QLabel(overview_.signName, this), 0, 1);
  head->addWidget(new QLabel(QStringLiteral("库存商品科目"), this), 1, 0);
  head->addWidget(new QLabel(overview_.stockCode, this), 1, 1);
  head->addWidget(new QLabel(overview_.stockName, this), 1, 2);
  head->addWidget(new QLabel(QStringLiteral("商品销售收入科目"), this), 2, 0);
  head->addWidget(new QLabel(overview_.revenueCode, this), 2, 1);
  head->addWidget(new QLabel(overview_.revenueName, this), 2, 2);
  head->setColumnStretch(3, 1);

  // The 22 headers, the 22 widths and the cells of AddRow below must agree in number and order, as
  // later code addresses columns by number. Columns 18 to 20 have width 0: they carry the currency
  // names and the item class without showing them.
  grid_ = TransferTrial::NewGrid(
      this,
      QStringLiteral("成本科目编码|成本科目名称|计量单位|部门编码|部门名称|项目编码|项目名称|销售数量|销售金额|库存数量|"
                     "库存金额|应转数量|平均单价|外币|汇率|应转金额|库存科目编码|库存科目名称|库存科目外币名称|项目大类|"
                     "成本科目外币名称|是否结转")
          .split(QLatin1Char('|')),
      {1500, 2000, 1200, 1300, 1300, 1300, 1300, 1300, 1300, 1300, 1300, 1300, 1300, 1300, 1300, 1300, 1300, 1300, 0,
       0, 0, 1200});
  // Keeps the configured number of decimals within 0 to 10 before it is used for formatting; a
  // setting of -1 gives 0 and one of 12 gives 10.
  const int priceDecimals = std::clamp(env_.Options().PriceDecDgt(), 0, 10);
  for (const CostOverviewRow& r : overview_.rows) {
    // An absent price, foreign amount or amount leaves its cell empty, and so does a zero. The
    // rate appears just beside a foreign amount. With two decimals a price of 12.5 reads 12.50.
    // The stock currency fills both currency columns, 18 and 20. The closing list names the
    // quantity, price, rate and amount columns, 7 to 15.
    const int row = TransferTrial::AddRow(
        grid_,
        {r.costCode, r.costName, r.unit, r.dept, r.deptName, r.item, r.itemName, Plain(r.sold), Cents(r.soldAmount),
         Plain(r.stockQty), Cents(r.stockAmount), Plain(r.carryQty),
         r.price && *r.price != 0 ? QString::number(*r.price, 'f', priceDecimals) : QString(),
         r.foreign ? Cents(*r.foreign) : QString(),
         r.foreign && r.rate != 0 ? QString::number(r.rate, 'f', r.rateDecimals) : QString(),
         r.amount ? Cents(*r.amount) : QString(), r.stockCode, r.stockName, r.stockCurrency, r.itemClass,
         r.stockCurrency, r.notCarried ? QStringLiteral("不转") : QString()},
        {7, 8, 9, 10, 11, 12, 13, 14, 15});
    grid_->item(row, 21)->setTextAlignment(Qt::AlignCenter);
    // Starts at 1, so the cost account code in column 0 keeps its normal background.
    if (r.notCarried)
      for (int c = 1; c < grid_->columnCount(); ++c) grid_->item(row, c)->setBackground(NotCarriedColour());
  }
  // Department, item and foreign currency columns appear when the overview flags at least one such
  // row. Hiding them leaves the column numbers unchanged.
  grid_->setColumnHidden(3, !overview_.anyDept);
  grid_->setColumnHidden(4, !overview_.anyDept);
  grid_->setColumnHidden(5, !overview_.anyItem);
  grid_->setColumnHidden(6, !overview_.anyItem);
  grid_->setColumnHidden(13, !overview_.anyForeign);
  grid_->setColumnHidden(14, !overview_.anyForeign);

  auto* foot = new QHBoxLayout;
  auto* swatch = new QLabel(this);
  swatch->setFixedSize(24, 14);
  // Takes its colour from the same function as the rows, so the legend cannot drift from the grid.
  swatch->setStyleSheet(QStringLiteral("background-color: %1").arg(NotCarriedColour().name()));
  foot->addWidget(swatch);
  foot->addWidget(new QLabel(QStringLiteral("不结转此商品的库存金额余额"), this));
  foot->addStretch();
  TransferTrial::AddButtons(this, foot, QStringLiteral("取消"), [this](int action) { Print(action); },
                            [this] { Confirm(); });
  TransferTrial::Arrange(this, head, grid_, foot);
}

// When WriteAndHandOver returns false the window stays open with its overview; it closes with an
// accepted result after success.
bool frmXSJZdy1::Confirm() {
  if (!TransferTrial::WriteAndHandOver(env_, this, CostOfSalesLines(overview_, digest_),
                                       QStringLiteral("没有生成销售成本转账凭证"), handOver_))
    return false;
  accept();
  return true;
}

// The three header texts go by position: stock account name, revenue account name, voucher type.
void frmXSJZdy1::Print(int action) {
  TransferPrint::PrintZZ(env_,
                         {TransferPrint::kCostOverview, {overview_.stockName, overview_.revenueName, overview_.signName}},
                         *grid_, action, this);
}

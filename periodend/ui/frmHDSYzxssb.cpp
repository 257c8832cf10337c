// The exchange gain-and-loss trial table.
#include "periodend/ui/frmHDSYzxssb.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <algorithm>

#include "outside/LedgerEnv.h"
#include "outside/ui/PubMod1Windows.h"
#include "periodend/ui/TransferPrint.h"

using namespace TransferGen;

namespace {

// Rows of accounts with auxiliary accounting stand out in this colour.
const QColor kAuxColour(128, 255, 255);

// A legend sample: an empty label owned by `parent` and coloured by its style sheet. The legend
// passes the same kAuxColour that paints the rows, so the two agree.
QLabel* Swatch(QWidget* parent, const QColor& colour) {
  auto* l = new QLabel(parent);
  l->setFixedSize(24, 14);
  l->setAutoFillBackground(true);
  l->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid gray").arg(colour.name()));
  return l;
}

}  // namespace

// Shows rows the caller has already computed and keeps them for Confirm, which builds the voucher
// from rows_ and not from the grid. The parameter `rows` is moved from, so the body must read
// rows_.
frmHDSYzxssb::frmHDSYzxssb(LedgerEnv& env, const QString& entryCode, std::vector<ExchTrialRow> rows,
                           TransferTrial::HandOver handOver, QWidget* parent)
    : QDialog(parent), env_(env), entryCode_(entryCode), rows_(std::move(rows)), handOver_(std::move(handOver)) {
  setWindowTitle(QStringLiteral("汇兑损益试算表"));
  PubMod1::SetFormIcon(this);
  // Read once and kept, so the voucher gets the same sign whose type name is shown here; if no
  // type is found the label is empty.
  signWord_ = ExchangeSign(env_);
  LedgerEnv::PzlbInfo pz;
  sign_ = new QLabel(env_.GetPzlbInfo(signWord_, pz) ? pz.TypeName : QString(), this);
  entry_ = new QLabel(entryCode_ + QLatin1Char(' ') + env_.GetKmName(entryCode_), this);
  auto* head = new QHBoxLayout;
  head->addWidget(new QLabel(QStringLiteral("凭证类别"), this));
  head->addWidget(sign_);
  head->addSpacing(24);
  head->addWidget(new QLabel(QStringLiteral("入账科目"), this));
  head->addWidget(entry_);
  head->addStretch();

  grid_ = TransferTrial::NewGrid(
      this,
      {QStringLiteral("科目编码"), QStringLiteral("科目名称"), QStringLiteral("辅助核算"), QStringLiteral("辅助项编码"),
       QStringLiteral("辅助核算名称"), QStringLiteral("外币余额①"), QStringLiteral("本币余额②"),
       QStringLiteral("月末汇率③"), QStringLiteral("调整后本币余额④=①*(/)③"), QStringLiteral("差额⑤=④-②")},
      {1400, 1800, 1000, 1000, 1600, 1200, 1200, 1200, 1400, 1200});
  // The captions with their formulas take two lines (a header of 600 twips).
  grid_->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter | Qt::Alignment(Qt::TextWordWrap));
  // Two text lines plus 8 pixels, at least 40: a font height of 15 gives 38 and so 40, a height of
  // 20 gives 48.
  grid_->horizontalHeader()->setFixedHeight(
      std::max(40, 2 * grid_->horizontalHeader()->fontMetrics().height() + 8));
  const auto amount = [](Money m) { return m.Format(2, true, true); };
  for (const ExchTrialRow& r : rows_) {
    // Columns 5 to 9 are the numeric ones, from the foreign balance to the difference. A zero rate
    // shows as a blank; otherwise the row's own decimals apply, so 6.5 with four decimals reads
    // 6.5000.
    const int row = TransferTrial::AddRow(
        grid_,
        {r.code, r.name, r.auxKind, r.auxCodes, r.auxNames, amount(r.foreignOld), amount(r.homeOld),
         r.rate == 0 ? QStringLiteral(" ") : QString::number(r.rate, 'f', r.rateDecimals), amount(r.adjusted),
         amount(r.diff)},
        {5, 6, 7, 8, 9});
    // The background belongs to the single item, so the whole row is painted cell by cell; this
    // needs an item in each column of the new row.
    if (!r.auxKind.isEmpty())
      for (int c = 0; c < grid_->columnCount(); ++c) grid_->item(row, c)->setBackground(kAuxColour);
  }

  auto* legend = new QHBoxLayout;
  legend->addWidget(Swatch(this, Qt::white));
  legend->addWidget(new QLabel(QStringLiteral("非辅助核算科目"), this));
  legend->addWidget(Swatch(this, kAuxColour));
  legend->addWidget(new QLabel(QStringLiteral("辅助核算科目"), this));
  legend->addStretch();
  TransferTrial::AddButtons(this, legend, QStringLiteral("取消"), [this](int action) { Print(action); },
                            [this] { Confirm(); });
  TransferTrial::Arrange(this, head, grid_, legend);
}

bool frmHDSYzxssb::Confirm() {
  // The table closes only after the voucher was handed over; on false it stays open with its rows,
  // and 确定 can be pressed again.
  if (!TransferTrial::WriteAndHandOver(env_, this, ExchangeLines(rows_, entryCode_, signWord_),
                                       QStringLiteral("没有生成汇兑损益转账凭证"), handOver_))
    return false;
  accept();
  return true;
}

void frmHDSYzxssb::Print(int action) {
  // The heads are taken from the labels, so the print names the same entry account and voucher
  // type as the window.
  TransferPrint::PrintZZ(env_, {TransferPrint::kExchangeTrial, {entry_->text(), sign_->text()}}, *grid_, action, this);
}

// The partner detail-ledger window; see FrmYEKMMXZ.h.
#include "partner/ui/FrmYEKMMXZ.h"

#include <QAction>
#include <QColor>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolBar>

#include "books/BookRow.h"
#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"
#include "outside/ui/ReVivo.h"

namespace partner {

namespace {

// Shows a detail ledger as a grid of 21 columns and leads from its rows to a voucher or to the
// balance table. LoadQuery hands the query to the base window; Fill then turns each book row into
// cells and one entry of keys_. That vector runs parallel to the grid's data rows, so the
// colouring and VoucherOfRow can get from a row number back to its voucher. Relayout, ExportTypes
// and the two column tests share one column numbering and have to change together. Both drills go
// through replaceable callbacks and do nothing while bInthread or drilling_ is set.
constexpr int kCols = 21;
constexpr int kForeign = 1400, kQuantity = 1200, kDirection = 300;

// Figure columns 9-20: price, rate, debit (quantity, foreign, amount),
// credit (the same), direction, balance (the same).
bool QuantityCol(int c) { return c == 11 || c == 14 || c == 18; }
// The rate (10) counts as a foreign column, but the price (9) is not in QuantityCol, so callers
// test c == 9 beside it.
bool ForeignCol(int c) { return c == 10 || c == 12 || c == 15 || c == 19; }

}  // namespace

// The toolbar is built in three steps because buttons stand in the order they are added: 凭证 and 余额
// have to come before 帮助 and 退出. Relayout(false) gives the grid its columns before a first query
// has arrived.
FrmYEKMMXZ::FrmYEKMMXZ(LedgerEnv& env, FrmYETJKH* form, QWidget* parent)
    : PartnerResult(env, form, QStringLiteral("DWMX") + QString::number(form->Cus_Sup),
                    QStringLiteral("BmKmMxz"), parent) {
  setObjectName(QStringLiteral("FrmYEKMMXZ"));
  AddTools({"设置", "打印", "预览", "输出", "|", "查询", "定位", "|"});
  for (const auto& [key, slot] : {std::pair{QStringLiteral("凭证"), &FrmYEKMMXZ::rDrillPZ},
                                  std::pair{QStringLiteral("余额"), &FrmYEKMMXZ::rDrillYE}}) {
    QAction* a = bar_->addAction(key);
    a->setObjectName(key);
    connect(a, &QAction::triggered, this, [this, slot] {
      if (!bInthread) (this->*slot)();
    });
  }
  // The three-column book has no balance table of its own partner.
  if (QAction* ye = Tool(QStringLiteral("余额"))) ye->setVisible(CounterpartOf(form->Cus_Sup) != 0);
  AddTools({"|", "帮助", "退出"});

  QHBoxLayout* keys = AccountRow();
  // Unposted lines read on a light green.
  connect(
      grid_, &ReVivo::cellColorQuery, this,
      [this](int row, int, const QString&, QColor* color) {
        // Two heading rows stand above the data, so grid row 2 is keys_[0]. The range check covers
        // heading rows and rows that have no key yet.
        const int i = row - 2;
        if (i >= 0 && i < static_cast<int>(keys_.size()) && keys_[i].line && !keys_[i].posted)
          *color = QColor(0xCC, 0xFF, 0xCC);
      },
      Qt::DirectConnection);
  Finish(keys, {"print", "preview", "dataout", "se1", "search", "se5", "drillpz", "se9", "help"});
  FillStyles({});
  Relayout(false);
  shownFormat_ = Format();
  OpenBalance = [](const PartnerQuery&) {};
  OpenVoucher = [this](const LedgerWindows::VoucherKeys& k) {
    LedgerWindows::OpenVoucher(k, Reporter(), this);
  };
}

FrmYEKMMXZ::~FrmYEKMMXZ() = default;

// Builds four parallel lists, one entry per column in each; a column added to one list only would
// shift the captions, widths or alignments of those after it. The order here fixes the numbers
// used elsewhere: 0-1 date, 2-5 items, 6-8 voucher and summary, 9-10 price and rate, 11-16 debit
// and credit, 17 direction, 18-20 balance.
void FrmYEKMMXZ::Relayout(bool defaults) {
  const QString year = QString::number(env_.LoginDate().Year) + QStringLiteral("年");
  QStringList top{year, year}, bottom{QStringLiteral("月"), QStringLiteral("日")};
  QList<int> widths{340, 340}, align{ReVivo::kAlignNumber, ReVivo::kAlignNumber};
  const QString first = ItemHeading(query_.first), second = ItemHeading(query_.second);
  top << first << first << second << second;
  bottom << QStringLiteral("编号") << QStringLiteral("名称") << QStringLiteral("编号")
         << QStringLiteral("名称");
  widths << 1100 << 1800 << 1100 << 1800;
  for (int i = 0; i < 4; ++i) align << ReVivo::kAlignText;
  const auto single = [&](const QString& caption, int width, int alignment) {
    top << caption;
    bottom << caption;
    widths << width;
    align << alignment;
  };
  single(QStringLiteral("凭证号"), 850, ReVivo::kAlignText);
  single(QStringLiteral("凭证线索"), 0, ReVivo::kAlignText);
  single(QStringLiteral("摘要"), 2400, ReVivo::kAlignText);
  single(QStringLiteral("单价"), kQuantity, ReVivo::kAlignNumber);
  single(QStringLiteral("汇率"), kForeign, ReVivo::kAlignNumber);
  const auto group = [&](const QString& caption) {
    AddFigureGroup(top, bottom, widths, align, caption, QStringLiteral("本币"));
  };
  group(QStringLiteral("借方"));
  group(QStringLiteral("贷方"));
  single(QStringLiteral("方向"), kDirection, ReVivo::kAlignDirection);
  group(QStringLiteral("余额"));

  const books::BookFormat format = books::BookFormatOf(Format());
  // The three-column book is of one partner on one account, both named
  // above the grid: its rows carry no item columns. The salesman book names
  // the salesman without his code.
  const BookKind kind = KindOf(form_->Cus_Sup);
  // The callback answers whether column c is shown. A format without quantities, for example,
  // loses 9, 11, 14 and 18; column 7 stays hidden in every book.
  LayOutColumns(top, bottom, widths, align, 6, defaults, [&](int c) {
    if (kind == BookKind::ThreeColumn && c >= 2 && c <= 5) return false;
    if (kind == BookKind::BySalesman && c == 2) return false;
    if ((QuantityCol(c) || c == 9) && !books::ShowsQuantity(format)) return false;
    if (ForeignCol(c) && !books::ShowsForeign(format)) return false;
    return c != 7;
  });
}

QList<int> FrmYEKMMXZ::ExportTypes() const {
  QList<int> out;
  // Follows the same numbering as Relayout: column 11, a quantity, gives 7, column 13, an amount,
  // gives 5, and the direction in 17 is typed like the leading columns.
  for (int c = 0; c < kCols; ++c) out << (c < 9 || c == 17 ? 10 : (QuantityCol(c) || c == 9 ? 7 : 5));
  return out;
}

void FrmYEKMMXZ::LoadQuery(const PartnerQuery& q) {
  // A query that arrives while bInthread is set is dropped, not kept for later.
  if (bInthread) return;
  ShowQueryHead(q);
  ShowAccounts(q, q.kind() != BookKind::ThreeColumn);
}

// Works through two callbacks: one runs the book into the sink, the other takes each row. The
// single format object is reused, so its rate decimals must be set for the row's currency before
// DetailCells reads them; the hash keeps that lookup to one per currency.
void FrmYEKMMXZ::Fill() {
  FigureFormat format;
  format.quanDecimals = env_.Options().QuanDecDgt();
  format.priceDecimals = env_.Options().PriceDecDgt();
  QHash<QString, int> rateDecimals;
  int index = 0;
  FillFromBook(
      6,
      [&](books::BookSink& sink) {
        keys_.clear();
        return RunDetail(env_.Conn(), query_, sink);
      },
      [&](const books::BookRow& row) {
        if (!rateDecimals.contains(row.currency))
          rateDecimals.insert(row.currency, GetExchDec(env_.Conn(), row.currency));
        format.rateDecimals = rateDecimals.value(row.currency);
        // Subtotal and total rows get a key too, with line false, so that indexes stay in step
        // with the grid.
        keys_.push_back({row.kind == books::RowKind::Line, row.posted, row.period, row.csign, row.inoId});
        return AppendRow(DetailCells(row, query_, format), index++);
      });
}

bool FrmYEKMMXZ::VoucherOfRow(int gridRow, LedgerWindows::VoucherKeys& out) const {
  // With two fixed rows, grid row 5 is keys_[3]. Rows that are no line, and lines with voucher
  // number 0, are refused before anything is written to out.
  const int i = gridRow - grid_->FixedRows();
  if (i < 0 || i >= static_cast<int>(keys_.size()) || !keys_[i].line || keys_[i].inoId == 0) return false;
  if (!HeldFunction().isEmpty()) out.funcId = HeldFunction();
  out.ibook = keys_[i].posted ? 1 : 0;
  out.iperiod = keys_[i].period;
  out.csign = keys_[i].csign;
  out.inoId = keys_[i].inoId;
  return true;
}

void FrmYEKMMXZ::rDrillPZ() {
  if (drilling_ || bInthread) return;
  LedgerWindows::VoucherKeys keys;
  if (!VoucherOfRow(grid_->Row(), keys)) {
    Reporter().Info(kCaption, QStringLiteral("请把光标定位到有发生的行."));
    return;
  }
  // Stops a second drill from starting if the opened window lets events through before the call
  // returns.
  drilling_ = true;
  OpenVoucher(keys);
  drilling_ = false;
}

// Only the book code changes; all other conditions carry over. Callers check first that the
// counterpart is not 0.
PartnerQuery FrmYEKMMXZ::BalanceQuery() const {
  PartnerQuery q = query_;
  q.code = CounterpartOf(query_.code);
  return q;
}

void FrmYEKMMXZ::rDrillYE() {
  if (drilling_ || bInthread || CounterpartOf(query_.code) == 0) return;
  drilling_ = true;
  OpenBalance(BalanceQuery());
  drilling_ = false;
}

void FrmYEKMMXZ::rFind() { FindFirstLevel(2); }

}  // namespace partner

// The partner balance-table window; see FrmYEKMCX.h.
#include "partner/ui/FrmYEKMCX.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolBar>

#include "books/BookRow.h"
#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"
#include "outside/ui/ReVivo.h"
#include "partner/PartnerThreeColumn.h"

namespace partner {

namespace {

// Must equal the number of columns Relayout builds: 4 item columns, the direction, 5 groups of 3
// figures, the closing direction, its 3 figures and the credit limit, 4 + 1 + 15 + 1 + 3 + 1 = 25.
constexpr int kCols = 25;
constexpr int kDirection = 300;

// The figure groups of columns 5-19 are (quantity, foreign, amount); the
// closing's is 21-23 after its direction.
bool QuantityCol(int c) { return (c >= 5 && c <= 17 && (c - 5) % 3 == 0) || c == 21; }
// Each group starts three columns after the last, so the remainder finds the foreign amounts:
// column 9 gives (9 - 6) % 3 = 0 and is one, column 10 gives 1 and is not. The closing group is
// named apart because the direction in column 20 breaks the step.
bool ForeignCol(int c) { return (c >= 6 && c <= 18 && (c - 6) % 3 == 0) || c == 22; }
// The fourth and fifth figure groups, the debit and credit totals to date.
bool CumulativeCol(int c) { return c >= 14 && c <= 19; }

}  // namespace

FrmYEKMCX::FrmYEKMCX(LedgerEnv& env, FrmYETJKH* form, QWidget* parent)
    : PartnerResult(env, form, QStringLiteral("DWYE") + QString::number(form->Cus_Sup),
                    QStringLiteral("BmKmZZ"), parent) {
  setObjectName(QStringLiteral("FrmYEKMCX"));
  AddTools({"设置", "打印", "预览", "输出", "|", "查询", "定位", "|", "明细"});
  detailTool_ = bar_->addAction(QStringLiteral("详细"));
  detailTool_->setObjectName(QStringLiteral("详细"));
  detailTool_->setToolTip(QStringLiteral("详细列表"));
  detailTool_->setCheckable(true);
  detailTool_->setChecked(true);
  // Qt has already switched a checkable action when it emits triggered, so the slots set the check
  // mark again from view_, which holds the real state.
  connect(detailTool_, &QAction::triggered, this, [this] { rDetailRows(); });
  AddTools({"|", "累计"});
  subtotalTool_ = bar_->addAction(QStringLiteral("小计"));
  subtotalTool_->setObjectName(QStringLiteral("小计"));
  subtotalTool_->setToolTip(QStringLiteral("隐藏/显示 小计"));
  subtotalTool_->setCheckable(true);
  subtotalTool_->setChecked(true);
  // Only the project books switch their subtotals.
  subtotalTool_->setVisible(form->CusStr.contains(QStringLiteral("项目")));
  connect(subtotalTool_, &QAction::triggered, this, [this] { rSubtotals(); });
  AddTools({"|", "帮助", "退出"});

  QHBoxLayout* keys = AccountRow();
  Finish(keys, {"print", "preview", "dataout", "se1", "search", "se5", "drillmxz", "view2", "se9", "help"});
  FillStyles({});
  // No query has been loaded yet, so this lays out the headings of the default PartnerQuery.
  Relayout(false);
  shownFormat_ = Format();
  // An action that does nothing, so that rDrillMXZ can call it before an owner has set its own.
  OpenDetail = [](const PartnerQuery&) {};
}

FrmYEKMCX::~FrmYEKMCX() = default;

// The columns must keep the order and number of the 14 cells that ThreeColumnCells gives for a
// row.
void FrmYEKMCX::RelayoutThreeColumn(bool defaults) {
  const QString year = QString::number(env_.LoginDate().Year) + QStringLiteral("年");
  QStringList top{year, year, QStringLiteral("凭证号数"), QStringLiteral("摘要")};
  QStringList bottom{QStringLiteral("月"), QStringLiteral("日"), QStringLiteral("凭证号数"),
                     QStringLiteral("摘要")};
  QList<int> widths{340, 340, 850, 2400};
  QList<int> align{ReVivo::kAlignNumber, ReVivo::kAlignNumber, ReVivo::kAlignText, ReVivo::kAlignText};
  const auto group = [&](const QString& caption) {
    AddFigureGroup(top, bottom, widths, align, caption, QStringLiteral("金额"));
  };
  group(QStringLiteral("借方"));
  group(QStringLiteral("贷方"));
  top << QStringLiteral("方向");
  bottom << QStringLiteral("方向");
  widths << kDirection;
  align << ReVivo::kAlignDirection;
  group(QStringLiteral("余额"));
  const books::BookFormat format = books::BookFormatOf(Format());
  LayOutColumns(top, bottom, widths, align, 2, defaults, [&](int c) {
    // The direction in column 10 pushes the balance group one further, so its quantity is column
    // 11 and its foreign amount column 12, not 10 and 11.
    const bool quantity = c == 4 || c == 7 || c == 11, foreign = c == 5 || c == 8 || c == 12;
    return !(quantity && !books::ShowsQuantity(format)) && !(foreign && !books::ShowsForeign(format));
  });
}

void FrmYEKMCX::Relayout(bool defaults) {
  if (query_.kind() == BookKind::ThreeColumn) {
    RelayoutThreeColumn(defaults);
    return;
  }
  QStringList top, bottom;
  QList<int> widths, align;
  // Each item heading is used twice, once over the code and once over the name.
  const QString first = ItemHeading(query_.first), second = ItemHeading(query_.second);
  top << first << first << second << second << QStringLiteral("方向");
  bottom << QStringLiteral("编号") << QStringLiteral("名称") << QStringLiteral("编号")
         << QStringLiteral("名称") << QStringLiteral("方向");
  widths << 1800 << 1800 << 1100 << 2200 << kDirection;
  align << ReVivo::kAlignText << ReVivo::kAlignText << ReVivo::kAlignText << ReVivo::kAlignText
        << ReVivo::kAlignDirection;
  const auto group = [&](const QString& caption, const QString& amount) {
    AddFigureGroup(top, bottom, widths, align, caption, amount);
  };
  group(QStringLiteral("期初余额"), QStringLiteral("本币"));
  group(QStringLiteral("借方"), QStringLiteral("本币"));
  group(QStringLiteral("贷方"), QStringLiteral("本币"));
  group(QStringLiteral("借方累计"), QStringLiteral("金额"));
  group(QStringLiteral("贷方累计"), QStringLiteral("金额"));
  top << QStringLiteral("方向");
  bottom << QStringLiteral("方向");
  widths << kDirection;
  align << ReVivo::kAlignDirection;
  group(QStringLiteral("期末余额"), QStringLiteral("本币"));
  top << QStringLiteral("信用额度");
  bottom << QStringLiteral("信用额度");
  widths << 1500;
  align << ReVivo::kAlignNumber;

  const books::BookFormat format = books::BookFormatOf(Format());
  // The numbers count the full set of columns, whatever is hidden, so a new column in the middle
  // means changing the three column tests above, ExportTypes and kCols as well.
  LayOutColumns(top, bottom, widths, align, 2, defaults, [&](int c) {
    if (QuantityCol(c) && !books::ShowsQuantity(format)) return false;
    if (ForeignCol(c) && !books::ShowsForeign(format)) return false;
    if (CumulativeCol(c) && !Cumulative()) return false;
    // Without detail rows there is no second level to show in these two columns.
    if ((c == 2 || c == 3) && !view_.detailRows) return false;
    // The credit limit needs both the query's wish and the detail rows, since Fill gives it to
    // single lines only.
    return !(c == 24 && !(query_.creditLine && view_.detailRows));
  });
}

QList<int> FrmYEKMCX::ExportTypes() const {
  QList<int> out;
  // The two books have different columns, so the types must follow the same choice of kind as
  // Relayout.
  if (query_.kind() == BookKind::ThreeColumn) {
    for (int c = 0; c < 14; ++c) out << (c < 4 || c == 10 ? 10 : (c == 4 || c == 7 || c == 11 ? 7 : 5));
    return out;
  }
  for (int c = 0; c < kCols; ++c) out << (c < 5 || c == 20 ? 10 : (QuantityCol(c) ? 7 : 5));
  return out;
}

void FrmYEKMCX::LoadQuery(const PartnerQuery& q) {
  // Nothing is changed while a fill runs, because the fill reads query_ and rows_ as it goes.
  if (bInthread) return;
  ShowQueryHead(q);
  const bool three = q.kind() == BookKind::ThreeColumn;
  for (const char* key : {"明细", "累计"})
    if (QAction* a = Tool(QString::fromUtf8(key))) a->setVisible(!three);
  detailTool_->setVisible(!three);
  if (three) subtotalTool_->setVisible(false);
  ShowAccounts(q, !three);
}

void FrmYEKMCX::FillThreeColumn() {
  const int decimals = env_.Options().QuanDecDgt();
  int index = 0;
  FillFromBook(
      2,
      [&](books::BookSink& sink) {
        // This book keeps no balance rows, and with rows_ empty DetailQueryOfRow refuses every
        // row, so a drill does nothing here.
        rows_.clear();
        return RunThreeColumnBalance(env_, query_, sink);
      },
      [&](const books::BookRow& r) { return AppendRow(ThreeColumnCells(r, decimals), index++); });
}

void FrmYEKMCX::Fill() {
  if (query_.kind() == BookKind::ThreeColumn) {
    FillThreeColumn();
    return;
  }
  if (!BeginFill(2)) return;
  // The item box stays locked during the fill and is released after EndFill; every way out below
  // this point passes there.
  combItem_->setEnabled(false);
  rows_.clear();
  bool complete = true;
  QHash<QString, Money> credit;
  try {
    rows_ = LoadBalance(env_, query_, view_);
    // Read in the same try block as the balances: if either read fails, the table stays empty and
    // is marked incomplete.
    if (query_.creditLine) credit = CreditLines(env_, query_.side());
  } catch (const DbError& e) {
    Log::Failure(glBooks, e);
    rows_.clear();
    complete = false;
    Reporter().Error(kCaption, e.Text());
  }
  const int decimals = env_.Options().QuanDecDgt();
  // Ends at once after a failed read, and also when AppendRow returns false.
  for (size_t i = 0; complete && i < rows_.size(); ++i) {
    const basGrwl::AuxBalanceRow& row = rows_[i];
    // A stopped table shows no total: it would not be the total of the rows.
    if (row.kind == basGrwl::AuxRowKind::Total) break;
    // Cell 2 of LevelCells is the code of the second level, so a limit is looked up only on a line
    // whose second level is the partner. A partner without an entry gets a zero amount, as does
    // every line when limits were not asked for.
    const Money line = row.kind == basGrwl::AuxRowKind::Line && query_.second == Item::Partner
                           ? credit.value(LevelCells(row, query_)[2])
                           : Money();
    complete = AppendRow(BalanceCells(row, query_, view_, decimals, line), static_cast<int>(i));
  }
  // The total is the last row and is added only when all rows before it went in. With three lines
  // and a total, a stop at the second line leaves the total out.
  if (complete && !rows_.empty() && rows_.back().kind == basGrwl::AuxRowKind::Total)
    AppendRow(BalanceCells(rows_.back(), query_, view_, decimals), static_cast<int>(rows_.size()));
  EndFill(complete);
  combItem_->setEnabled(true);
}

void FrmYEKMCX::rDetailRows() {
  if (bInthread) {
    // The click is ignored during a fill, so the button is put back to the state still shown.
    detailTool_->setChecked(view_.detailRows);
    return;
  }
  view_.detailRows = !view_.detailRows;
  detailTool_->setChecked(view_.detailRows);
  subtotalTool_->setEnabled(view_.detailRows);
  // Without detail rows the button is shown unchecked, but view_.subtotals keeps the user's
  // choice, which returns with the detail rows.
  subtotalTool_->setChecked(view_.detailRows && view_.subtotals);
  // The widths are saved before Relayout sets the columns anew.
  SaveWidths();
  Relayout(false);
  Fill();
}

void FrmYEKMCX::rSubtotals() {
  if (bInthread || !view_.detailRows) {
    subtotalTool_->setChecked(view_.detailRows && view_.subtotals);
    return;
  }
  view_.subtotals = !view_.subtotals;
  subtotalTool_->setChecked(view_.subtotals);
  // No column depends on the subtotals, so the rows are filled again without a new layout.
  Fill();
}

// Turns a table row into the query of its detail book. It relies on rows_ and the grid's data rows
// being in the same order, and `out` is written only on success.
bool FrmYEKMCX::DetailQueryOfRow(int gridRow, PartnerQuery& out) const {
  const int i = gridRow - grid_->FixedRows();
  if (i < 0 || i >= static_cast<int>(rows_.size())) return false;
  const basGrwl::AuxBalanceRow& row = rows_[static_cast<size_t>(i)];
  PartnerQuery q = query_;
  q.code = CounterpartOf(query_.code);
  // A book code of 0 means that this table has no detail book.
  if (q.code == 0) return false;
  // The bounds and the direction chose among closing balances, so they are not carried over to the
  // detail of a row already chosen.
  q.lower.reset();
  q.upper.reset();
  q.direction = 0;
  // The total row skips the narrowing and opens the detail with the account and object filters of
  // the whole table.
  if (row.kind != basGrwl::AuxRowKind::Total) {
    const QStringList levels = LevelCells(row, query_);
    const auto narrow = [&](Item item, const QString& code) {
      // A level without a code leaves the query's own filter in place.
      if (code.isEmpty()) return;
      switch (item) {
        case Item::Account:
          q.account = code;
          break;
        case Item::Partner:
          q.partner = code;
          // One partner takes the place of the range, which would otherwise remain as a second
          // filter.
          q.partnerFrom.clear();
          q.partnerTo.clear();
          break;
        case Item::Dept:
          // A range from the code to itself; as the upper code takes in its sub-departments, they
          // are included.
          q.deptFrom = q.deptTo = code;
          break;
        case Item::PartnerClass:
          q.partnerClass = code;
          break;
        case Item::District:
          q.district = code;
          break;
        case Item::Salesman:
          q.salesman = code;
          break;
        case Item::Project:
          break;
      }
    };
    narrow(query_.first, levels[0]);
    // Only a line stands for one second-level item; a subtotal row is narrowed by its first level
    // alone.
    if (row.kind == basGrwl::AuxRowKind::Line) narrow(query_.second, levels[2]);
  }
  out = q;
  return true;
}

void FrmYEKMCX::rDrillMXZ() {
  // The flag keeps a second call from opening another detail while OpenDetail has not returned,
  // for example when it runs an event loop of its own.
  if (drilling_ || bInthread || !grid_->HasDataRows()) return;
  PartnerQuery q;
  if (!DetailQueryOfRow(grid_->Row(), q)) return;
  drilling_ = true;
  OpenDetail(q);
  drilling_ = false;
}

void FrmYEKMCX::rFind() { FindFirstLevel(0); }

}  // namespace partner

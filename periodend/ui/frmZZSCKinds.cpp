// The custom and profit-and-loss kinds of the transfer generation window
// and the hand-over every kind ends with.
#include "periodend/ui/frmZZSCKinds.h"

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QTableWidget>

#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"
#include "outside/ui/WidgetReporter.h"
#include "periodend/CustomTransferGen.h"
#include "periodend/ProfitLossGen.h"
#include "periodend/PeriodendLog.h"
#include "periodend/TransferGen.h"
#include "periodend/VouchTemp.h"
#include "periodend/ui/frmZZSC.h"
#include "voucher/VoucherMessages.h"

namespace ZZSCKinds {

namespace {

using Icon = EngineReporter::Icon;

// Column 3 is the mark column and every row is added with it empty, so nothing is carried until
// the user marks it. Column 0 must stay the number, because customGenerate reads the marked
// transfers back from there.
void customList(frmZZSC& w) {
  w.SetupGrid({QStringLiteral("编号"), QStringLiteral("转账说明"), QStringLiteral("凭证类别"), QStringLiteral("是否结转")},
              {800, 2000, 1650, 900}, 3);
  w.FillMonths(QStringLiteral("结转月份"), false);
  w.Option1()->show();
  w.Option2()->show();
  // Sets the starting choice: unless the user switches to Option1, customGenerate runs in the
  // WithActivity mode.
  w.Option2()->setChecked(true);
  try {
    for (const CustomTransferGen::Transfer& t : CustomTransferGen::List(w.Env()))
      w.AddRow({t.number, t.text, t.typeText, QString()});
  } catch (const DbError& e) {
    Log::Failure(glPeriodend, e);
    WidgetReporter(&w).Show(Icon::Error, TransferGen::kCaption, QStringLiteral("自定义转账无法读取：") + e.Text());
  }
  // Runs after a failed read too. List throws before the first AddRow, so the grid is then empty
  // and 确定 is not enabled.
  w.FinishList();
}

// Only the numbers of the marked rows go to the generator, not the other cells. An outcome other
// than Generated ends here without a hand-over and without a further message.
void customGenerate(frmZZSC& w) {
  QStringList numbers;
  for (int row : w.MarkedRows()) numbers << w.scGrid()->item(row, 0)->text();
  WidgetReporter reporter(&w);
  try {
    // Built inside the try so that a DbError raised while setting it up is reported like one from
    // the generator. It has to live until HandOver returns.
    VouchTemp table(w.Env());
    const auto mode = w.Option1()->isChecked() ? AuxExpansion::Mode::AllItems : AuxExpansion::Mode::WithActivity;
    const auto outcome = CustomTransferGen::Generate(w.Env(), reporter, numbers, w.Month(), mode, table,
                                                     [&w](const QString& text) { w.SetActive(text); });
    if (outcome == CustomTransferGen::Outcome::Generated) HandOver(w, table, TransferGen::kCustomId);
  } catch (const DbError& e) {
    Log::Failure(glPeriodend, e);
    reporter.Show(Icon::Error, TransferGen::kCaption, QStringLiteral("转账凭证没有生成：") + e.Text());
  }
}

// Column positions of the profit-and-loss grid. The titles in plTitles, the widths and the AddRow
// call in plList follow this same order by position, so a new column has to go into all of them.
// The mark is column 11, between the profit class and the profit currency.
enum PlCol { kPl = 0, kPlName, kPlKind, kPlClass, kPlCurrency, kPlUnit, kPlDebit, kProfit, kProfitName,
             kProfitKind, kProfitClass, kPlMark, kProfitCurrency, kProfitUnit };

// Only the wording depends on the industry; the order and number of columns stay the same. For
// example, 27 gives 收支科目编码 and 基金结余科目编码, while 19 pairs 收支科目 with 收支结余科目.
QStringList plTitles(int industry) {
  QString pl = QStringLiteral("损益科目"), profit = QStringLiteral("利润科目");
  if (industry == 19 || (industry >= 26 && industry <= 29)) pl = QStringLiteral("收支科目");
  if (industry == 19) profit = QStringLiteral("收支结余科目");
  if (industry >= 26 && industry <= 29) profit = QStringLiteral("基金结余科目");
  return {pl + QStringLiteral("编码"), pl + QStringLiteral("名称"), pl + QStringLiteral("账类"),
          pl + QStringLiteral("大类"), pl + QStringLiteral("外币名称"), pl + QStringLiteral("计量单位"),
          pl + QStringLiteral("类型"), profit + QStringLiteral("编码"), profit + QStringLiteral("名称"),
          profit + QStringLiteral("账类"), profit + QStringLiteral("大类"), QStringLiteral("是否结转"),
          profit + QStringLiteral("外币名称"), profit + QStringLiteral("计量单位")};
}

// Columns of width 0 are hidden but still filled, since plGenerate rebuilds each
// ProfitLossGen::Row from the grid's texts.
void plList(frmZZSC& w) {
  w.SetupGrid(plTitles(w.Env().Options().IndustryType()),
              {1300, 1300, 1300, 0, 0, 0, 0, 1300, 1300, 1300, 0, 900, 0, 0}, kPlMark);
  // Asking for no month range leaves cboWB free for the three filter choices below.
  w.FillMonths(QStringLiteral("结转月份"), false);
  w.lblWB()->setText(QStringLiteral("类型"));
  w.lblWB()->show();
  w.cboWB()->addItems({QStringLiteral("全部"), QStringLiteral("收入"), QStringLiteral("支出")});
  w.cboWB()->setCurrentIndex(0);
  w.cboWB()->show();
  // 收入 keeps the credit-direction accounts, 支出 the debit-direction ones.
  w.SetFilter([&w](int index) {
    // The index follows the order of the items added above. A row whose debit cell is 否 stays at 0
    // and 1; at 2 it is hidden and so drops out of what plGenerate carries.
    w.ShowRows([&w, index](int row) {
      const QString debit = w.scGrid()->item(row, kPlDebit)->text();
      return index == 0 || (index == 1 && debit == QStringLiteral("否")) || (index == 2 && debit == QStringLiteral("是"));
    });
  });
  try {
    const ProfitLossGen::Definition def = ProfitLossGen::List(w.Env());
    // The sign belongs to the whole definition, not to a row, so it travels to plGenerate as a
    // property of the window.
    w.setProperty("plSign", def.sign);
    for (const ProfitLossGen::Row& r : def.rows) {
      w.AddRow({r.code, r.name, r.kindName, r.itemClass, r.currency, r.unit,
                r.debit ? QStringLiteral("是") : QStringLiteral("否"), r.profitCode, r.profitName, r.profitKind,
                r.profitClass, QString(), r.profitCurrency, r.profitUnit});
    }
  } catch (const DbError& e) {
    Log::Failure(glPeriodend, e);
    WidgetReporter(&w).Show(Icon::Error, TransferGen::kCaption, QStringLiteral("期间损益结转无法读取：") + e.Text());
  }
  w.FinishList();
}

// Works from the rows as they were listed, without reading the definition again. Each field that
// plList writes has to be read back here, or the generator gets it at its default.
void plGenerate(frmZZSC& w) {
  std::vector<ProfitLossGen::Row> marked;
  // A cell without an item reads as an empty text instead of dereferencing null.
  const auto cell = [&w](int row, int col) { return w.scGrid()->item(row, col) ? w.scGrid()->item(row, col)->text() : QString(); };
  for (int row : w.MarkedRows()) {
    ProfitLossGen::Row r;
    r.code = cell(row, kPl);
    r.name = cell(row, kPlName);
    r.kindName = cell(row, kPlKind);
    r.itemClass = cell(row, kPlClass);
    r.currency = cell(row, kPlCurrency);
    r.unit = cell(row, kPlUnit);
    // Reverses the 是/否 text written by plList; any other text, an empty one included, counts as
    // false.
    r.debit = cell(row, kPlDebit) == QStringLiteral("是");
    r.profitCode = cell(row, kProfit);
    r.profitName = cell(row, kProfitName);
    r.profitKind = cell(row, kProfitKind);
    r.profitClass = cell(row, kProfitClass);
    r.profitCurrency = cell(row, kProfitCurrency);
    r.profitUnit = cell(row, kProfitUnit);
    marked.push_back(r);
  }
  WidgetReporter reporter(&w);
  try {
    VouchTemp table(w.Env());
    const auto outcome = ProfitLossGen::Generate(w.Env(), reporter, w.property("plSign").toString(), marked, w.Month(),
                                                 table, [&w](const QString& text) { w.SetActive(text); });
    if (outcome == ProfitLossGen::Outcome::Generated) HandOver(w, table, TransferGen::kProfitLossId);
  } catch (const DbError& e) {
    Log::Failure(glPeriodend, e);
    reporter.Show(Icon::Error, TransferGen::kCaption, QStringLiteral("转账凭证没有生成：") + e.Text());
  }
}

}  // namespace

// Both generators call this inside their try, so a DbError raised during the hand-over reaches
// their handlers. Without a login object the table is left untouched and only the message appears.
void HandOver(frmZZSC& w, VouchTemp& table, const QString& funcId) {
  WidgetReporter reporter(&w);
  if (!w.Login()) {
    reporter.Show(Icon::Error, TransferGen::kCaption, QStringLiteral("登录对象不存在,转账凭证不能交给凭证处理"));
    return;
  }
  VoucherMessages messages(reporter);
  // Ends the progress text before the voucher component takes over.
  w.SetActive(QString());
  table.HandOver(funcId, *w.Login(), messages);
}

void InstallBuiltIns() {
  // Registering again for a later window would overwrite hooks that RegisterKind had since been
  // given for these two kinds.
  static bool done = false;
  if (done) return;
  done = true;
  frmZZSC::RegisterKind(frmZZSC::kCustom, {&customList, &customGenerate});
  frmZZSC::RegisterKind(frmZZSC::kProfitLoss, {&plList, &plGenerate});
}

}  // namespace ZZSCKinds

// Cash-flow splits of entries and project asset details of a voucher.
#include "VoucherFixture.h"
#include "outside/DbRecordset.h"
#include "voucher/AssetDetails.h"
#include "voucher/CashFlowSplit.h"
#include "voucher/VoucherLogin.h"
#include "voucher/VoucherStore.h"
#include "voucher/VoucherWorkTables.h"

namespace {

class GrantingLogin : public VoucherLogin {
 public:
  // Giving a function back succeeds whatever grant says; taking it follows grant.
  bool TaskRequest(const QString&, bool take, QString*) override { return !take || grant; }
  bool grant = true;
};

class CashFlowTest : public VoucherTest {
 protected:
  // The entries are numbered by hand because a cash row names its entry by inid, not by its place
  // in the list.
  Voucher CashSale(Money amount) {
    Voucher v = NewVoucher();
    v.entries = {Entry(QStringLiteral("1001"), amount, Money()),
                 Entry(QStringLiteral("6001"), Money(), amount)};
    v.entries[0].inid = 1;
    v.entries[1].inid = 2;
    return v;
  }
};

TEST_F(CashFlowTest, SplitAskedOnlyWhereItIsNeeded) {
  // This flag makes 1001 a cash-flow account. 6001 is left without it, so entry 2 is the one that
  // needs no split.
  conn_.Execute(QStringLiteral("UPDATE code SET bcashitem = 1 WHERE ccode = '1001'"));
  CashFlowSplit cf(*env_, msg_, task_);
  GrantingLogin login;
  int opened = 0;
  // Stands in for the split window and returns what the user did: true for saved, false for
  // cancelled. The inner lambda copies saves, since the parameter is gone by the time it runs, and
  // holds opened by reference so that all the dialogs add to one count.
  auto dialog = [&](bool saves) {
    return [&opened, saves] {
      ++opened;
      return saves;
    };
  };
  Voucher v = CashSale(Yuan(1000));
  // Without the item class row in fitem there is nothing to split into, so the entry is refused
  // before a dialog opens; opened is still 0 further down.
  EXPECT_FALSE(cf.AskCashFlow(v, 1, login, dialog(true)));
  EXPECT_EQ(msg_.Last(), QStringLiteral("现金流量项目大类没有预制，请你预制！"));
  conn_.Execute(QStringLiteral("INSERT INTO fitem (citem_class, citem_text) VALUES ('98', '现金流量项目')"));
  // The dialog passed here would refuse, so a true result already shows that it was not asked.
  EXPECT_TRUE(cf.AskCashFlow(v, 2, login, dialog(false)));  // not a cash-flow account
  EXPECT_EQ(opened, 0);
  EXPECT_TRUE(cf.AskCashFlow(v, 1, login, dialog(true)));    // stored split: pass
  EXPECT_FALSE(cf.AskCashFlow(v, 1, login, dialog(false)));  // cancelled: refuse
  EXPECT_EQ(opened, 2);
  login.grant = false;  // no right to the function: never asked
  EXPECT_TRUE(cf.AskCashFlow(v, 1, login, dialog(false)));
  EXPECT_EQ(opened, 2);
  // The split covers the whole 1000 of entry 1, so the refusing dialog below is not reached.
  v.cash = {{1, QStringLiteral("01"), Yuan(1000)}};
  login.grant = true;
  EXPECT_TRUE(cf.AskCashFlow(v, 1, login, dialog(false)));  // already split
  EXPECT_EQ(opened, 2);
}

TEST_F(CashFlowTest, RefusedTotalKeepsTheSplitAsItWas) {
  CashFlowSplit cf(*env_, msg_, task_);
  Voucher v = CashSale(Yuan(1000));
  // The state is set to Shown so that a change to Changed can be noticed. A refused save has to
  // leave it alone, and an accepted one has to mark the voucher as changed.
  task_.EditState = EditMode::Shown;
  // 600 + 300 = 900 against 1000. The total is checked before v.cash is touched, which is why the
  // old split survives.
  EXPECT_FALSE(cf.Save(v, 1, {{QStringLiteral("01"), {}, Yuan(600)}, {QStringLiteral("02"), {}, Yuan(300)}},
                       Yuan(1000)));
  EXPECT_EQ(msg_.Last(), QStringLiteral("现金流量总金额不正确，不能保存！"));
  EXPECT_TRUE(v.cash.isEmpty());
  EXPECT_EQ(task_.EditState, EditMode::Shown);
  EXPECT_TRUE(cf.Save(v, 1, {{QStringLiteral("01"), {}, Yuan(600)}, {QStringLiteral("02"), {}, Yuan(400)}},
                      Yuan(1000)));
  EXPECT_EQ(v.cash.size(), 2);
  EXPECT_EQ(task_.EditState, EditMode::Changed);
  EXPECT_TRUE(cf.CheckCashSum(v, 1, Yuan(1000), true));
  // The stored split still adds up to 1000, so an entry altered to 999 no longer matches it. The
  // last argument, true, goes with the wording for the debit side.
  EXPECT_FALSE(cf.CheckCashSum(v, 1, Yuan(999), true));
  EXPECT_EQ(msg_.Last(), QStringLiteral("现金流量总金额与录入的借方金额不等,请重新输入现金流量"));
  // An empty list skips the comparison of totals: 0 is not 1000, yet the save succeeds and clears
  // the split.
  EXPECT_TRUE(cf.Save(v, 1, {}, Yuan(1000)));  // an empty grid removes the split
  EXPECT_TRUE(v.cash.isEmpty());
}

TEST_F(CashFlowTest, CellChecks) {
  CashFlowSplit cf(*env_, msg_, task_);
  // CheckAmount rewrites its argument in place, so a cell shows the grouped figure after the
  // check.
  QString amount = QStringLiteral("1234.5");
  EXPECT_TRUE(cf.CheckAmount(amount));
  EXPECT_EQ(amount, QStringLiteral("1,234.50"));
  amount = QStringLiteral("0");
  EXPECT_FALSE(cf.CheckAmount(amount));
  EXPECT_EQ(msg_.Last(), QStringLiteral("金额不能为零！"));
  // A code of blanks counts as empty and gets the message for a missing item, not the one for an
  // unknown item.
  QString code = QStringLiteral(" "), name;
  EXPECT_FALSE(cf.CheckItem(code, name));
  EXPECT_EQ(msg_.Last(), QStringLiteral("现金流量项目不能为空"));
  code = QStringLiteral("ZZ");
  EXPECT_FALSE(cf.CheckItem(code, name));
  EXPECT_EQ(msg_.Last(), QStringLiteral("项目非法"));
  code = QStringLiteral("P1");
  EXPECT_TRUE(cf.CheckItem(code, name));
}

class AssetTest : public VoucherTest {
 protected:
  void SetUp() override {
    VoucherTest::SetUp();
    // AssetDetails keeps its rows in the task's work tables, so these must exist before an engine
    // is used.
    VoucherWorkTables::Create(conn_, env_->machine, task_);
  }
  static AssetRow Building(double cost, double install) {
    AssetRow r;
    r.cStructure = QStringLiteral("砖混");
    // Cost and installation are separate fields that both count toward the total.
    r.curBuildCost = Yuan(cost);
    r.curInstall = Yuan(install);
    return r;
  }
  AssetCodes Codes() {
    AssetCodes c;
    c.cCode = QStringLiteral("1604");
    c.cItem_id = QStringLiteral("P1");
    c.cItem_class = QStringLiteral("00");
    return c;
  }
};

TEST_F(AssetTest, RowsOfAnEntryRoundTripAndTotal) {
  AssetDetails ad(*env_, msg_, task_);
  EXPECT_EQ(AssetDetails::TotalText({}), QStringLiteral(".00"));
  ASSERT_TRUE(ad.SaveEntryRows(1, {Building(100, 20.5), Building(1000, 0)}, Codes()));
  const QList<AssetRow> rows = ad.EntryRows(1);
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(rows[0].curInstall, Yuan(20.5));
  // 100 + 20.5 + 1000 + 0 = 1120.50, grouped with a comma.
  EXPECT_EQ(AssetDetails::TotalText(rows), QStringLiteral("1,120.50"));
  // One empty row refuses the whole list, valid second row included, and the two rows stored
  // before stay in place.
  EXPECT_FALSE(ad.SaveEntryRows(1, {AssetRow(), Building(1, 0)}, Codes()));
  EXPECT_EQ(msg_.Last(), QStringLiteral("第1行不能为空！"));
  EXPECT_EQ(ad.EntryRows(1).size(), 2);
}

TEST_F(AssetTest, FailedSaveRollsBackAndSaysSo) {
  AssetDetails ad(*env_, msg_, task_);
  ASSERT_TRUE(ad.SaveEntryRows(1, {Building(100, 0)}, Codes()));
  // The trigger lets the row of 7 through and aborts on the 'bad' row after it, so the save breaks
  // off half-way. This is what shows that the replacement of an entry's rows is a single
  // transaction.
  conn_.Execute(QStringLiteral("CREATE TEMP TRIGGER refuse_asset BEFORE INSERT ON ") +
                VoucherWorkTables::AssetTable(task_) +
                QStringLiteral(" WHEN NEW.cStructure = 'bad' BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
  AssetRow bad = Building(5, 0);
  bad.cStructure = QStringLiteral("bad");
  EXPECT_FALSE(ad.SaveEntryRows(1, {Building(7, 0), bad}, Codes()));
  EXPECT_EQ(msg_.Last(), QStringLiteral("由于disk full原因，资产明细保存失败！"));
  const QList<AssetRow> rows = ad.EntryRows(1);
  ASSERT_EQ(rows.size(), 1);
  // The row of 100 is back and the row of 7 is gone. Without the rollback the entry would be left
  // with neither its old rows nor its full new ones.
  EXPECT_EQ(rows[0].curBuildCost, Yuan(100));
}

TEST_F(AssetTest, StoredWithTheVoucherUnderItsNumber) {
  // A detail row of another voucher already holds iID 40, so the new rows must go on from there
  // with 41 and 42.
  conn_.Execute(
      QStringLiteral("INSERT INTO GL_XmZcDetail (iID, iPeriod, cSign, iNo_id, inid, cCode) VALUES "
                     "(40, 1, '记', 9, 1, '1604')"));
  task_.iZBMsg = 1;
  AssetDetails ad(*env_, msg_, task_);
  ASSERT_TRUE(ad.SaveEntryRows(1, {Building(100, 0), Building(200, 0)}, Codes()));
  ad.ShiftEntries(1, 1);  // an entry inserted in front moves the rows to entry 2
  Voucher v = NewVoucher();
  // The debit on 1604 equals the two details, 100 + 200 = 300, and the entry's inid of 2 matches
  // the rows moved by ShiftEntries.
  v.entries = {Entry(QStringLiteral("1001"), Money(), Yuan(300)),
               Entry(QStringLiteral("1604"), Yuan(300), Money())};
  v.entries[0].inid = 1;
  v.entries[1].inid = 2;
  v.entries[1].citem_id = QStringLiteral("P1");
  VoucherStore store(*env_, msg_, task_);
  // The store takes the details from the work table named here, so the name must be set before
  // SavePz.
  store.SetAssetTable(VoucherWorkTables::AssetTable(task_));
  ASSERT_TRUE(store.SavePz(v)) << msg_.Last().toStdString();
  auto rs = conn_.OpenRecordset(QStringLiteral("SELECT * FROM GL_XmZcDetail WHERE iNo_id = ? ORDER BY iID"),
                                dbOpenSnapshot, {v.head.ino_id});
  ASSERT_EQ(rs->RecordCount(), 2);
  // Ordering by iID puts the lower new number first.
  EXPECT_EQ(rs->Int(QStringLiteral("iID")), 41);
  EXPECT_EQ(rs->Int(QStringLiteral("inid")), 2);
  // The date and period are those of the voucher's head, not values held in the asset rows.
  EXPECT_EQ(rs->Text(QStringLiteral("dbill_date")), QStringLiteral("2026-03-10"));
  EXPECT_EQ(rs->Int(QStringLiteral("iPeriod")), 3);
  rs->MoveNext();
  EXPECT_EQ(rs->Int(QStringLiteral("iID")), 42);
  // The work table is emptied before loading, so the two rows found afterwards must have come from
  // GL_XmZcDetail.
  ad.Clear();
  ad.Load(v.head);
  EXPECT_EQ(ad.EntryRows(2).size(), 2);
}

// Changing a stored voucher's date within its month and its number must
// replace its details, not leave the old ones filed under the old keys.
TEST_F(AssetTest, ChangedVoucherReplacesItsDetailsUnderTheOldKeys) {
  task_.iZBMsg = 1;
  AssetDetails ad(*env_, msg_, task_);
  ASSERT_TRUE(ad.SaveEntryRows(2, {Building(300, 0)}, Codes()));
  Voucher v = NewVoucher();
  v.entries = {Entry(QStringLiteral("1001"), Money(), Yuan(300)),
               Entry(QStringLiteral("1604"), Yuan(300), Money())};
  v.entries[0].inid = 1;
  v.entries[1].inid = 2;
  v.entries[1].citem_id = QStringLiteral("P1");
  VoucherStore store(*env_, msg_, task_);
  store.SetAssetTable(VoucherWorkTables::AssetTable(task_));
  ASSERT_TRUE(store.SavePz(v)) << msg_.Last().toStdString();
  // The first number is kept because the head is about to be given another one. The store has to
  // find the old details although the voucher no longer carries their keys.
  const int first = v.head.ino_id;

  // Changed makes the next SavePz replace the stored voucher instead of adding a second one.
  task_.EditState = EditMode::Changed;
  v.head.dbill_date = QStringLiteral("2026-03-20");
  v.head.ino_id = first + 5;
  ASSERT_TRUE(store.SavePz(v)) << msg_.Last().toStdString();
  auto rs = conn_.OpenRecordset(QStringLiteral("SELECT iNo_id, dbill_date FROM GL_XmZcDetail ORDER BY iID"));
  // A single row shows that the old detail went. A plain insert under the new number would leave
  // two.
  ASSERT_EQ(rs->RecordCount(), 1);
  EXPECT_EQ(rs->Int(QStringLiteral("iNo_id")), first + 5);
  EXPECT_EQ(rs->Text(QStringLiteral("dbill_date")), QStringLiteral("2026-03-20"));
}

// The asset texts take the widths of their columns and no control
// character, as a voucher's own texts do, in the asset window's save and in
// the voucher's store. The store used to copy whatever the copy held into
// GL_XmZcDetail in one statement, a BEL or a text past its column included.
class AssetTextTest : public VoucherEngineTest {
 protected:
  void SetUp() override {
    VoucherEngineTest::SetUp();
    // A skip in the base set-up ends just that function, so this one has to stop as well before it
    // uses a connection that may not have been opened.
    if (IsSkipped()) return;
    VoucherWorkTables::Create(conn_, env_->machine, task_);
    task_.iZBMsg = 1;
  }
  static AssetRow Named(const QString& name) {
    AssetRow r;
    r.cName = name;
    // Each named row is worth 10, so two of them match the 20 of the entry made by Purchase.
    r.curEquipment = Yuan(10);
    return r;
  }
  static AssetCodes Codes() {
    AssetCodes c;
    c.cCode = QStringLiteral("1604");
    c.cItem_id = QStringLiteral("P1");
    c.cItem_class = QStringLiteral("00");
    return c;
  }
  Voucher Purchase() {
    Voucher v = NewVoucher();
    v.entries = {Entry(QStringLiteral("1001"), Money(), Yuan(20)),
                 Entry(QStringLiteral("1604"), Yuan(20), Money())};
    v.entries[0].inid = 1;
    v.entries[1].inid = 2;
    v.entries[1].citem_id = QStringLiteral("P1");
    return v;
  }
};
// The tests run once for each engine in kTestEngines, since column widths and failed statements
// have to behave alike on all of them.
INSTANTIATE_TEST_SUITE_P(Engines, AssetTextTest, kTestEngines, TestEngineName);

TEST_P(AssetTextTest, TheWindowsSaveRefusesATextTooWideOrWithAControlCharacterNamingRowAndField) {
  // Widths are in bytes, with two for a Chinese character. 25 characters make 50 and just fit, and
  // one more Latin letter makes 51. Each refused case sits in the second row, hence 第2行 in the
  // messages.
  const struct {
    const char* name;
    AssetRow row;
    const char* message;  // "" stored
  } cases[] = {
      {"name at its width", Named(QString(25, QChar(0x8BBE))), ""},
      {"name one byte over", Named(QString(25, QChar(0x8BBE)) + QLatin1Char('x')),
       "第2行: 名称超过50个字节(现有51个字节)"},
      {"unit of three characters",
       [] {
         AssetRow r = Named(QStringLiteral("车"));
         // Three characters at two bytes each make 6, one more than the column's 5.
         r.cUnit = QStringLiteral("平方米");
         return r;
       }(),
       "第2行: 单位超过5个字节(现有6个字节)"},
      {"BEL in the structure",
       [] {
         AssetRow r = Named(QStringLiteral("车"));
         // \a is the BEL character, which does not show on screen.
         r.cStructure = QStringLiteral("砖\a混");
         return r;
       }(),
       "第2行: 结构含有控制字符"},
      {"line break in the type",
       [] {
         AssetRow r = Named(QStringLiteral("车"));
         r.cType = QStringLiteral("A\nB");
         return r;
       }(),
       "第2行: 规格型号含有控制字符"},
      {"line separator in the unit",
       [] {
         AssetRow r = Named(QStringLiteral("车"));
         // U+2028 lies outside the ASCII control codes but still breaks a line, so the check has
         // to look further than codes below 32.
         r.cUnit = QStringLiteral("台") + QChar(0x2028);
         return r;
       }(),
       "第2行: 单位含有控制字符"},
      {"byte-order mark in the name", Named(QStringLiteral("车") + QChar(0xfeff) + QStringLiteral("床")),
       "第2行: 名称含有控制字符"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AssetDetails ad(*env_, msg_, task_);
    // An old row is stored first, so that a refused save can be seen to leave the entry's rows
    // untouched.
    ASSERT_TRUE(ad.SaveEntryRows(2, {Named(QStringLiteral("旧"))}, Codes()));
    // Earlier messages are dropped, so Last() below can come from no save but the next one.
    msg_.shown.clear();
    const bool stored = ad.SaveEntryRows(2, {Named(QStringLiteral("车床")), c.row}, Codes());
    // An empty message in the table marks a case that must be stored, and *c.message is then the
    // closing zero.
    EXPECT_EQ(stored, !*c.message);
    if (stored) continue;
    EXPECT_EQ(msg_.Last(), QString::fromUtf8(c.message));
    const QList<AssetRow> rows = ad.EntryRows(2);  // the rows as they were
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].cName, QStringLiteral("旧"));
  }
}

TEST_P(AssetTextTest, TheStoreRefusesACopiedTextTooWideOrWithAControlCharacterAndStoresNothing) {
  const struct {
    const char* name;
    const char* column;
    QString text;
    const char* message;
  } cases[] = {
      {"BEL in a name", "cName", QStringLiteral("车\a床"), "第 2 条分录: 资产明细第2行: 名称含有控制字符"},
      {"area past its width", "cArea", QStringLiteral("12345678901"),
       "第 2 条分录: 资产明细第2行: 面积超过10个字节(现有11个字节)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AssetDetails ad(*env_, msg_, task_);
    ASSERT_TRUE(ad.SaveEntryRows(2, {Named(QStringLiteral("车床")), Named(QStringLiteral("钻床"))}, Codes()));
    // The copy is the store's input whoever wrote it.
    conn_.Execute(QStringLiteral("UPDATE ") + VoucherWorkTables::AssetTable(task_) + QStringLiteral(" SET ") +
                      QString::fromLatin1(c.column) + QStringLiteral(" = ? WHERE cName = '钻床'"),
                  {c.text});
    msg_.shown.clear();
    // The log is emptied in each round so that the expectation below speaks for this SavePz alone.
    env_->lockNoCalls.clear();
    task_.EditState = EditMode::New;
    Voucher v = Purchase();
    VoucherStore store(*env_, msg_, task_);
    store.SetAssetTable(VoucherWorkTables::AssetTable(task_));
    EXPECT_FALSE(store.SavePz(v));
    // The store puts the entry's number in front of the wording used by the window, so entry 2 and
    // asset row 2 are both named.
    EXPECT_EQ(msg_.Last(), QString::fromUtf8(c.message));
    // The texts are checked before a voucher number is locked, so a refusal uses up no number.
    EXPECT_TRUE(env_->lockNoCalls.isEmpty()) << "no number was taken";
    for (const char* table : {"GL_accvouch", "GL_XmZcDetail"})
      EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(table)), 0) << table;
  }
  // Mended, the same voucher goes with its details.
  AssetDetails ad(*env_, msg_, task_);
  // Saving the entry's rows again replaces the spoilt ones from the last round.
  ASSERT_TRUE(ad.SaveEntryRows(2, {Named(QStringLiteral("车床")), Named(QStringLiteral("钻床"))}, Codes()));
  Voucher v = Purchase();
  task_.EditState = EditMode::New;
  VoucherStore store(*env_, msg_, task_);
  store.SetAssetTable(VoucherWorkTables::AssetTable(task_));
  ASSERT_TRUE(store.SavePz(v)) << msg_.Last().toStdString();
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_XmZcDetail")), 2);
}

}  // namespace

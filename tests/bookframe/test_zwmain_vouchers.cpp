// ZwMain services that read voucher lines and layouts: the counter-account
// query of a line, the pre-printed layout tests and the grid filler.
#include <gtest/gtest.h>

#include <QStandardItemModel>
#include <QTableWidget>

#include "support/MessageRecorder.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/ui/ZwMainUi.h"
#include "bookframe/ZwMainBooks.h"
#include "support/TestAccountSet.h"

namespace {

class VoucherServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // 收-1: one debit, two credits. 转-2: two debits, one credit. 付-3 unposted.
    Line(3, "收", 1, 1, "1001", 1000000, 0, 1);
    Line(3, "收", 1, 2, "6001", 0, 600000, 1);
    Line(3, "收", 1, 3, "2221", 0, 400000, 1);
    Line(4, "转", 2, 1, "6602", 300000, 0, 1);
    Line(4, "转", 2, 2, "6601", 200000, 0, 1);
    Line(4, "转", 2, 3, "1001", 0, 500000, 1);
    Line(5, "付", 3, 1, "6602", 70000, 0, 0);
    Line(5, "付", 3, 2, "1001", 0, 70000, 0);
  }

  void Line(int period, const char* sign, int no, int line, const char* code, qint64 md, qint64 mc,
            int book) {
    set.acc().Execute(
        "INSERT INTO GL_accvouch (iperiod,csign,isignseq,ino_id,inid,ccode,md,mc,ibook,dbill_date) "
        "VALUES (?,?,1,?,?,?,?,?,?,?)",
        {period, QString::fromUtf8(sign), no, line, code, md, mc, book,
         QDate(2025, period, 10).toString(Qt::ISODate)});
  }

  // Codes of the lines the counter-account query selects, "" when none.
  QString Counter(const char* code, int period, const char* sign, int no, int unposted = 0,
                  const QString& endDate = {}) {
    const ZwMain::BoundSql q =
        ZwMain::GetDFKmSql(set.acc(), code, period, QString::fromUtf8(sign), no, unposted, 1, endDate);
    if (q.IsEmpty()) return {};
    QStringList codes;
    auto rs = set.acc().OpenRecordset(q.sql, dbOpenSnapshot, q.params);
    for (; !rs->Eof(); rs->MoveNext()) codes << rs->Text("ccode");
    return codes.join(',');
  }

  TestAccountSet set = TestAccountSet::Create();
};

TEST_F(VoucherServicesTest, CounterAccountsExistOnlyForTheSoleLineOfItsSide) {
  EXPECT_EQ(Counter("1001", 3, "收", 1), "6001,2221");
  EXPECT_EQ(Counter("6001", 3, "收", 1), "");  // one of two credit lines
  EXPECT_EQ(Counter("1001", 4, "转", 2), "6602,6601");
  EXPECT_EQ(Counter("6602", 4, "转", 2), "");  // one of two debit lines
  EXPECT_EQ(Counter("9999", 3, "收", 1), "");
}

TEST_F(VoucherServicesTest, UnpostedLinesCountOnlyWhenAskedFor) {
  EXPECT_EQ(Counter("6602", 5, "付", 3, 0), "");
  EXPECT_EQ(Counter("6602", 5, "付", 3, 1), "1001");
  EXPECT_EQ(Counter("6602", 5, "付", 3, 1, "2025-05-09"), "");  // end date before the voucher
  EXPECT_EQ(Counter("6602", 5, "付", 3, 1, "2025.05.10"), "1001");
}

TEST_F(VoucherServicesTest, QuotesInValuesAreDataNotSql) {
  EXPECT_EQ(Counter("1001' OR '1'='1", 3, "收' OR '1'='1", 1), "");
}

TEST_F(VoucherServicesTest, LayoutTestsTellTheTableRowFromAnyRow) {
  DbConnection& acc = set.acc();
  acc.Execute("DELETE FROM GL_mybooktype WHERE itable_id IN (40,41)");
  acc.Execute(
      "INSERT INTO GL_mybooktype (itable_id, ifield_id, ctable_name) VALUES (40, 0, 'T'), (41, 3, 'F')");
  EXPECT_TRUE(ZwMain::ExistBookType(acc, 40));
  EXPECT_TRUE(ZwMain::ExistBookTypeRows(acc, 40));
  EXPECT_FALSE(ZwMain::ExistBookType(acc, 41));
  EXPECT_TRUE(ZwMain::ExistBookTypeRows(acc, 41));
  EXPECT_FALSE(ZwMain::ExistBookTypeRows(acc, 42));
}

TEST_F(VoucherServicesTest, RsToGridFillsBelowTheHeadingUnlessThereIsNone) {
  const QString q = "SELECT ccode, md FROM GL_accvouch WHERE iperiod=3 ORDER BY inid";
  QTableWidget grid(0, 2);
  ZwMain::RsToGrid(*set.acc().OpenRecordset(q), grid, 0);
  ASSERT_EQ(grid.rowCount(), 4);
  EXPECT_EQ(grid.item(1, 0)->text(), "1001");
  EXPECT_EQ(grid.item(1, 1)->text(), "1000000");
  EXPECT_EQ(grid.item(3, 0)->text(), "2221");

  QStandardItemModel model(0, 1);
  ZwMain::RsToGrid(*set.acc().OpenRecordset(q), model, -1);
  ASSERT_EQ(model.rowCount(), 3);
  EXPECT_EQ(model.item(0, 0)->text(), "1001");
  EXPECT_EQ(model.item(2, 0)->text(), "2221");
}

// A recordset that cannot be walked (a forward-only one cannot go back to
// count its rows) leaves the grid short, and the operator is told so.
TEST_F(VoucherServicesTest, RsToGridSaysWhenItCouldNotReadTheRows) {
  MessageRecorder said;
  const QString q = "SELECT ccode, md FROM GL_accvouch WHERE iperiod=3 ORDER BY inid";
  QTableWidget grid(0, 2);
  ZwMain::RsToGrid(*set.acc().OpenRecordset(q, dbOpenForwardOnly), grid, 0);
  ASSERT_EQ(said.shown.size(), 1);
  EXPECT_TRUE(said.shown[0].text.startsWith("读取数据失败，列表不完整：")) << said.shown[0].text.toStdString();
  QStandardItemModel model(0, 1);
  ZwMain::RsToGrid(*set.acc().OpenRecordset(q, dbOpenForwardOnly), model, -1);
  EXPECT_EQ(said.shown.size(), 2);
}

}  // namespace

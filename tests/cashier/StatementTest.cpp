// Bank statement lines: running balance, the checks of a typed line, what
// may be changed or deleted, and the all-or-nothing file import.
#include <QBuffer>
#include <QStringList>

#include "BankLinesFixture.h"
#include "cashier/Statement.h"
#include "support/TestEngines.h"

namespace cashiertest {
namespace {

namespace BS = BankStatement;

class StatementTest : public BankLinesTest {
 protected:
  void SetOpening(double amount) {
    conn().Execute("INSERT INTO rp_bankrecp (ccode, ddate, bd_c, mmoney, mbalance, ibegin) VALUES (?, ?, 1, ?, 0, 0)",
                   {QString::fromLatin1(kBank), D(1, 1), Yuan(amount)});
  }
  BS::Context Ctx(int from = 0, int to = 0) { return BS::LoadContext(env(), QString::fromLatin1(kBank), from, to); }
  // "date side amount balance state" of each listed row.
  QString Rows(const BS::Sheet& sheet) {
    QStringList out;
    for (const BS::Row& r : sheet.rows)
      out << r.date.toString("MM-dd") + (r.debit ? "借" : "贷") + r.amount.Format(2) + "=" + r.balance.Format(2) +
                 QString::number(static_cast<int>(r.state));
    return out.join(',');
  }
  int ImportText(const QString& text, QString* error) { return ImportBytes(text.toUtf8(), error); }
  int ImportBytes(QByteArray bytes, QString* error) {
    QBuffer buf(&bytes);
    buf.open(QIODevice::ReadOnly);
    try {
      return BS::ImportCsv(env(), Ctx(), buf);
    } catch (const std::runtime_error& e) {
      *error = QString::fromStdString(e.what());
      return -1;
    }
  }
  int Lines() { return conn().Scalar("SELECT COUNT(*) FROM rp_bankrecp WHERE ibegin<>0").toInt(); }
};

TEST_P(StatementTest, TheRunningBalanceStartsFromTheOpeningAndCountsEveryLineFromTheStartDate) {
  conn().Execute("UPDATE code SET dbegin=? WHERE ccode='100201'", {D(2, 1)});
  SetOpening(1000);
  Statement({.date = D(1, 20), .debit = true, .amount = 50});   // an opening item: held by the opening balance
  Statement({.date = D(2, 3), .debit = true, .amount = 200});
  const qint64 off = Statement({.date = D(2, 5), .debit = false, .amount = 30});
  const qint64 matched = Statement({.date = D(3, 2), .debit = false, .amount = 70});
  Statement({.date = D(4, 1), .debit = true, .amount = 5});
  conn().Execute("UPDATE rp_bankrecp SET bdelete=1, iflag=2 WHERE i_id=?", {off});
  conn().Execute("UPDATE rp_bankrecp SET iflag=3 WHERE i_id=?", {matched});
  // Written-off lines are not listed, yet the last balance is the opening
  // plus every line from the start date on.
  EXPECT_EQ(Rows(BS::Load(conn(), Ctx())),
            QStringLiteral("01-20借50.00=970.003,02-03借200.00=1170.000,03-02贷70.00=1100.001,04-01借5.00=1105.000"));
  // A range of March lists its lines with the earlier ones in the balance.
  EXPECT_EQ(Rows(BS::Load(conn(), Ctx(3, 3))), QStringLiteral("03-02贷70.00=1100.001"));
  // With a credit direction debits lower the balance.
  SetDirection(QString::fromLatin1(kBank), false);
  EXPECT_EQ(Rows(BS::Load(conn(), Ctx(4, 0))), QStringLiteral("04-01借5.00=895.000"));
}

TEST_P(StatementTest, AnAccountWithoutOpeningOrLinesStartsFromZero) {
  const BS::Sheet s = BS::Load(conn(), Ctx());
  EXPECT_EQ(s.opening, Money());
  EXPECT_EQ(s.base, Money());
  EXPECT_TRUE(s.rows.empty());
}

TEST_P(StatementTest, TypedLinesAreCheckedBeforeTheyAreStored) {
  conn().Execute("UPDATE code SET dbegin=? WHERE ccode='100201'", {D(2, 1)});
  const struct {
    const char* date;
    const char* debit;
    const char* credit;
    const char* message;
    int col;
  } cases[] = {
      {"", "10", "", "日期不能为空", 0},
      {"2025.13.01", "10", "", "日期非法", 0},
      {"2025-01-31", "10", "", "业务日期不能小于启用日期！", 0},
      {"2025-04-01", "10", "", "日期超出范围！", 0},
      {"2025-03-01", "", "0", "借贷方不能同时为零", 4},
      {"2025-03-01", "1,2x", "", "金额非法", 4},
      // A line takes what a voucher line carries, on either side.
      {"2025-03-01", "10000000000000.00", "", "金额超出范围：对账单一行的金额不能超过9999999999999.99", 4},
      {"2025-03-01", "", "99999999999999.99", "金额超出范围：对账单一行的金额不能超过9999999999999.99", 5},
      {"2025-03-01", "9,999,999,999,999.99", "", "", -1},
      {"2025/3/1", "1234.5", "", "", -1},
  };
  const BS::Context ctx = Ctx(0, 3);
  for (const auto& c : cases) {
    BS::Entry e{.date = c.date, .debit = c.debit, .credit = c.credit};
    int col = -1;
    EXPECT_EQ(BS::CheckEntry(env(), ctx, e, &col), QString::fromUtf8(c.message)) << c.date << c.debit;
    EXPECT_EQ(col, c.col) << c.date;
  }
  BS::Entry ok{.date = "2025/3/1", .settle = "202转账支票", .ticket = " X1 ", .debit = "1234.5", .credit = "9"};
  ASSERT_EQ(BS::CheckEntry(env(), ctx, ok), QString());
  EXPECT_EQ(ok.date, QStringLiteral("2025.03.01"));
  EXPECT_EQ(ok.debit, QStringLiteral("1,234.50"));
  EXPECT_EQ(ok.credit, QString()) << "a line has one side only";
  EXPECT_EQ(ok.settle, QStringLiteral("202"));
  const qint64 id = BS::Save(env(), ctx, ok);
  const BS::Sheet s = BS::Load(conn(), ctx);
  ASSERT_EQ(s.rows.size(), 1u);
  EXPECT_EQ(s.rows[0].id, id);
  EXPECT_EQ(s.rows[0].ticket, QStringLiteral("X1"));
  EXPECT_EQ(s.rows[0].amount, Yuan(1234.5));
}

TEST_P(StatementTest, ReconciledAndOpeningLinesAreNeitherChangedNorDeleted) {
  conn().Execute("UPDATE code SET dbegin=? WHERE ccode='100201'", {D(2, 1)});
  const qint64 open = Statement({.date = D(3, 1), .debit = true, .amount = 10});
  const qint64 matched = Statement({.date = D(3, 2), .debit = true, .amount = 20});
  const qint64 opening = Statement({.date = D(1, 5), .debit = true, .amount = 30});
  conn().Execute("UPDATE rp_bankrecp SET iflag=3 WHERE i_id=?", {matched});
  const BS::Context ctx = Ctx();
  const BS::Sheet s = BS::Load(conn(), ctx);
  QStringList refusals;
  for (const BS::Row& r : s.rows) refusals << BS::DeleteRefusal(r, ctx);
  EXPECT_EQ(refusals.join('|'), QStringLiteral("银行对账单期初请在银行期初录入功能中删除||已勾对，不能删除"));
  // The store refuses as well, whatever a window allowed.
  BS::Entry e{.id = matched, .date = "2025.03.02", .debit = "99"};
  try {
    BS::Save(env(), ctx, e);
    ADD_FAILURE() << "a reconciled line was changed";
  } catch (const std::runtime_error& err) {
    EXPECT_EQ(QString::fromStdString(err.what()), QStringLiteral("支票库中索引：%1 出错。").arg(matched));
  }
  EXPECT_EQ(BS::Delete(conn(), ctx, {open, matched, opening}), 1);
  EXPECT_EQ(Lines(), 2);
}

TEST_P(StatementTest, AStatementFileIsImportedWholeOrNotAtAll) {
  QString error;
  // Direction and amount columns, headings in any order, a BOM and CRLF.
  EXPECT_EQ(ImportText(QChar(0xFEFF) + QStringLiteral("日期,金额,方向,结算方式代码,结算号\r\n2025-03-01,100.00,借,202,X1\r\n"
                                      "2025.3.2,\"1,250.50\",贷,,\r\n"),
                       &error),
            2)
      << error.toStdString();
  EXPECT_EQ(Rows(BS::Load(conn(), Ctx())), QStringLiteral("03-01借100.00=100.000,03-02贷1250.50=-1150.500"));
  // Debit and credit columns.
  EXPECT_EQ(ImportText(QStringLiteral("日期,借方金额,贷方金额\n2025-03-05,,8\n"), &error), 1);
  EXPECT_EQ(Lines(), 3);

  const struct {
    const char* text;
    const char* error;
  } bad[] = {
      {"日期,金额,方向\n2025-03-01,5,借\n2025-03-02,6,存\n", "第3行：方向须为“借”或“贷”"},
      {"日期,借方金额,贷方金额\n2025-03-01,5,6\n", "第2行：借方金额和贷方金额只能填一个"},
      {"日期,借方金额,贷方金额\n2025-03-01,0,\n", "第2行：借贷方不能同时为零"},
      {"日期,借方金额,结算方式代码\n2025-03-01,5,999\n", "第2行：结算方式代码“999”不存在"},
      {"日期,借方金额\n2024-12-31,5\n", "第2行：业务日期不能小于启用日期！"},
      {"日期,借方金额\n2025-02-30,5\n", "第2行：日期非法"},
      {"日期,借方金额\n2025-03-01,5\n2025-03-02,99999999999999.99\n",
       "第3行：金额超出范围：对账单一行的金额不能超过9999999999999.99"},
      {"日期,借方金额,备注\n", "第1行：不认识的列“备注”"},
      {"金额,方向\n5,借\n", "文件须有“日期”列，以及“方向”和“金额”列或“借方金额”“贷方金额”列"},
      {"日期,借方金额\n", "文件中没有数据"},
      {"日期,借方金额\n2025-03-01,\"5\n", "第2行：引号没有结束"},
  };
  for (const auto& b : bad) {
    error.clear();
    EXPECT_EQ(ImportText(QString::fromUtf8(b.text), &error), -1) << b.text;
    EXPECT_EQ(error, QString::fromUtf8(b.error)) << b.text;
  }
  EXPECT_EQ(Lines(), 3) << "a refused file leaves nothing behind";
}

// Rows that cannot be read as their heading says are refused with their line
// and nothing of the file is stored: an unquoted thousands separator once
// shifted the fields (1,234.50 stored as 1.00, the extra field dropped), a
// third decimal was rounded away, and a control character was stored on
// SQLite and ended the import with the server's raw error on PostgreSQL.
TEST_P(StatementTest, RowsThatDoNotFitTheirHeadingAreRefusedWithTheirLine) {
  const QByteArray good = "2025-03-05,5,\n";
  const struct {
    const char* name;
    QByteArray text;
    const char* error;
  } bad[] = {
      {"separator in a credit", "日期,结算方式代码,结算号,借方金额,贷方金额\n2025-03-06,,,,1,234.50\n",
       "第2行：本行有6列，多于标题行的5列（含千位分隔符的金额须加引号）"},
      {"separator in an amount by side", "日期,方向,金额\n2025-03-05,贷,5\n2025-03-06,借,1,234.50\n",
       "第3行：本行有4列，多于标题行的3列（含千位分隔符的金额须加引号）"},
      {"a field short", "日期,借方金额,贷方金额\n" + good + "2025-03-06,5\n",
       "第3行：本行有2列，少于标题行的3列"},
      {"third decimal", "日期,借方金额,贷方金额\n" + good + "2025-03-06,12.345,\n",
       "第3行：金额“12.345”不能超过两位小数"},
      {"third decimal by side", "日期,方向,金额\n2025-03-06,贷,\"1,000.005\"\n",
       "第2行：金额“1,000.005”不能超过两位小数"},
      {"NUL in a ticket", QByteArray("日期,借方金额,贷方金额,结算号\n2025-03-06,5,,X") + '\0' + "1\n",
       "第2行：结算号含有控制字符"},
      {"BEL in a date", "日期,借方金额,贷方金额\n" + good + "2025-03-06\a,5,\n", "第3行：日期含有控制字符"},
      {"ESC in an amount", "日期,借方金额,贷方金额\n2025-03-06,,\x1b[5\n", "第2行：贷方金额含有控制字符"},
      {"ESC in a heading", "日期,借方金额\x1b\n2025-03-06,5\n", "第1行：第2列含有控制字符"},
      // A line separator, a C1 control and a byte-order mark inside a field.
      {"line separator in a ticket", "日期,借方金额,结算号\n2025-03-06,5,X\u20281\n",
       "第2行：结算号含有控制字符"},
      {"NEL in a date", "日期,借方金额\n2025-03-06\u0085,5\n", "第2行：日期含有控制字符"},
      {"byte-order mark in an amount", "日期,借方金额\n2025-03-06,\uFEFF5\n", "第2行：借方金额含有控制字符"},
      {"bytes that are not UTF-8 in a ticket",
       "日期,借方金额,结算号\n2025-03-06,5,X\xFF"
       "1\n",
       "第2行：结算号不是UTF-8编码"},
  };
  for (const auto& b : bad) {
    SCOPED_TRACE(b.name);
    QString error;
    EXPECT_EQ(ImportBytes(b.text, &error), -1);
    EXPECT_EQ(error, QString::fromUtf8(b.error));
  }
  EXPECT_EQ(Lines(), 0) << "a refused file leaves nothing behind";
  // Quoted separators and two decimals are what a statement file holds.
  QString error;
  EXPECT_EQ(
      ImportText(QStringLiteral("日期,方向,金额\n2025-03-06,借,\"1,234.50\"\n2025-03-07,贷,0.05\n"), &error),
      2)
      << error.toStdString();
  EXPECT_EQ(Rows(BS::Load(conn(), Ctx())), QStringLiteral("03-06借1234.50=1234.500,03-07贷0.05=1234.450"));
}

INSTANTIATE_TEST_SUITE_P(Engines, StatementTest, kTestEngines, TestEngineName);

}  // namespace
}  // namespace cashiertest

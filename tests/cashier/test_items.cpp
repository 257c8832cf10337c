// Opening unreconciled items of both sides: which lines are listed and in
// which state, the checks of a typed line, storing and deleting, the
// statement's running balance.
#include <gtest/gtest.h>

#include <functional>

#include "CashierFixture.h"
#include "cashier/OpeningItems.h"
#include "outside/AmountLimits.h"
#include "outside/EngineReporter.h"
#include "support/TestEngines.h"

namespace {

using OpeningItems::Deleted;
using OpeningItems::State;

// Exercises the opening items of a bank account against a database, once for each engine in
// kTestEngines. Rows are planted with the helpers of CashierTest or stored through OpeningItems,
// then read back through the loaders or by raw SQL. Listed flattens loaded lines to one string, so
// order, amounts and state are compared in a single step. Refusals and questions go to a
// RecordingReporter, whose collected texts are part of what is checked.
class ItemsTest : public CashierTest {
 protected:
  QString Bank() const { return QString::fromLatin1(kBank); }
  QDate Start() const { return D(3, 1); }
  // Writes each line as month-day, debit/credit and the number of its State, for example "02-01
  // 10.00/0.00 s0". The number is the enum's own value, so another order of the State members
  // changes the expected strings.
  static QString Listed(const std::vector<OpeningItems::Line>& lines) {
    QStringList out;
    for (const auto& l : lines)
      out << QStringLiteral("%1 %2/%3 s%4")
                 .arg(l.f.date.toString(QStringLiteral("MM-dd")), l.f.debit.Format(2), l.f.credit.Format(2))
                 .arg(static_cast<int>(l.state));
    return out.join(QStringLiteral(", "));
  }
};

// The first five rows are listed and show the states: an unmarked period 21 row gives s0, a marked
// one s1, an unmarked voucher row s3 and a marked one s4. A row with iflag 2 still counts as s3.
// Each of the four rows after them has one property that keeps it out.
TEST_P(ItemsTest, CompanySideListsTheLinesBeforeTheStartWithTheirStates) {
  const QString b = Bank();
  Journal(b, {.date = D(2, 1), .debit = 10, .period = 21});
  Journal(b, {.date = D(2, 2), .credit = 11, .period = 21, .mark = 2});
  Journal(b, {.date = D(2, 3), .debit = 12});
  Journal(b, {.date = D(2, 4), .credit = 13, .mark = 14});
  Journal(b, {.date = D(2, 5), .debit = 14, .iflag = 2});
  Journal(b, {.date = D(2, 6), .debit = 99, .iflag = 1});          // void
  Journal(b, {.date = D(2, 7), .debit = 98, .writtenOff = 1});     // written off
  Journal(b, {.date = D(2, 8), .debit = 97, .posted = 0});         // not posted
  Journal(b, {.date = D(3, 1), .debit = 96, .period = 21});        // on the start date
  EXPECT_EQ(Listed(OpeningItems::LoadCompany(env(), b, Start(), false)),
            QStringLiteral("02-01 10.00/0.00 s0, 02-02 0.00/11.00 s1, 02-03 12.00/0.00 s3, 02-04 0.00/13.00 s4, "
                           "02-05 14.00/0.00 s3"));
  // With the last argument true the amounts come from the foreign columns: debit 70 with debitF 10
  // is listed as 10.00.
  const QString d = QString::fromLatin1(kDollar);
  Journal(d, {.date = D(2, 1), .debit = 70, .debitF = 10});
  Journal(d, {.date = D(2, 2), .debit = 5});  // no foreign amount: not an item of a dollar account
  EXPECT_EQ(Listed(OpeningItems::LoadCompany(env(), d, Start(), true)), QStringLiteral("02-01 10.00/0.00 s3"));
}

TEST_P(ItemsTest, ATypedLineIsCheckedFieldByField) {
  QDate date;
  // ReadDate returns the refusal text, or an empty string once it has written the date. For blank
  // input it returns the text the caller passed.
  EXPECT_EQ(OpeningItems::ReadDate(env(), QStringLiteral(" "), date, QStringLiteral("凭证日期不能为空")),
            QStringLiteral("凭证日期不能为空"));
  EXPECT_EQ(OpeningItems::ReadDate(env(), QStringLiteral("2025.13.40"), date, {}), QStringLiteral("日期非法"));
  EXPECT_EQ(OpeningItems::ReadDate(env(), QStringLiteral("2025.2.3"), date, {}), QString());
  EXPECT_EQ(date, D(2, 3));

  // field is the column that CheckCompany must report, -1 for an accepted line. An empty text
  // means that side accepts the line, so number 32768 and a ticket date after the voucher date are
  // refused for the company side only.
  struct Case {
    OpeningItems::Fields f;
    int field;
    const char* company;
    const char* bank;
  };
  const OpeningItems::Fields good{.date = D(2, 10), .number = 5, .debit = Yuan(1)};
  // Changes one copy of the good line per case, so a refusal can come only from what was changed.
  auto with = [&](auto change) {
    OpeningItems::Fields f = good;
    change(f);
    return f;
  };
  const std::vector<Case> cases = {
      {good, -1, "", ""},
      {with([&](auto& f) { f.date = D(3, 1); }), 0, "凭证日期不能大于或等于启用日期！",
       "业务日期不能大于或等于启用日期！"},
      {with([](auto& f) { f.number = 32768; }), 6, "凭证号超出最大值32767", ""},
      {with([](auto& f) { f.debit = Money(); }), 9, "借贷方不能同时为零", "借贷方不能同时为零"},
      {with([&](auto& f) { f.ticketDate = D(2, 11); }), 11, "票据日期不能大于凭证日期", ""},
      {with([&](auto& f) { f.ticketDate = D(2, 10); }), -1, "", ""},
      // Opening items are journal and statement lines: a voucher line's limit.
      {with([](auto& f) { f.debit = Money::FromUnits(AmountLimits::kLineMaxUnits); }), -1, "", ""},
      {with([](auto& f) {
         // The debit is cleared so that only the credit is over the limit and column 10 is
         // reported. The case before passes with exactly kLineMaxUnits, so the limit is inclusive.
         f.debit = Money(), f.credit = Money::FromUnits(AmountLimits::kLineMaxUnits + 100);
       }),
       10, "金额超出范围：一条分录的金额不能超过9999999999999.99",
       "金额超出范围：对账单一行的金额不能超过9999999999999.99"},
  };
  for (const Case& k : cases) {
    // Reset before each check, so a column number left by an earlier one cannot pass for this
    // one's.
    int field = -1;
    EXPECT_EQ(OpeningItems::CheckCompany(k.f, Start(), field), QString::fromUtf8(k.company));
    if (*k.company) {
      EXPECT_EQ(field, k.field) << k.company;
    }
    field = -1;
    EXPECT_EQ(OpeningItems::CheckBank(k.f, Start(), field), QString::fromUtf8(k.bank));
  }
}

TEST_P(ItemsTest, CompanyItemsAreStoredAsPeriod21LinesAndAMatchedOneIsNotChanged) {
  const QString b = Bank();
  RecordingReporter rep;
  // An id of 0 asks for a new row, whose id comes back; a nonzero id changes that row and returns
  // the same id. A result of 0 means nothing was stored.
  const qint64 id = OpeningItems::StoreCompany(
      env(), rep, b, false, 0,
      {.date = D(2, 10), .sign = QStringLiteral("银行凭证"), .number = 7, .settle = QStringLiteral("2011"),
       .ticket = QStringLiteral("ZP01"), .credit = Yuan(250)});
  ASSERT_NE(id, 0);
  // Joins the columns into one text. In SQL a NULL operand makes the whole || result NULL, so a
  // match also proves that none of these columns was left NULL.
  auto row = [&](qint64 i) {
    return conn()
        .Scalar(QStringLiteral("SELECT iperiod || '|' || ibook || '|' || inid || '|' || csign || '|' || ino_id || '|' || "
                               "csettle || '|' || cn_id || '|' || md || '|' || mc || '|' || cdigest || '|' || bdelete "
                               "FROM GL_accvouch WHERE i_id = ?"),
                {i})
        .toString();
  };
  // The type is cut to two bytes, the settlement code to three; an empty
  // digest is one blank.
  EXPECT_EQ(row(id), QStringLiteral("21|1|1|银|7|201|ZP01|0|2500000| |0"));
  // The row held a credit of 250 and now takes a debit of 3. Amounts are stored as integers with
  // 10000 to the yuan, so md becomes 30000.
  EXPECT_EQ(OpeningItems::StoreCompany(env(), rep, b, false, id, {.date = D(2, 11), .debit = Yuan(3)}), id);
  EXPECT_EQ(conn().Scalar(QStringLiteral("SELECT md FROM GL_accvouch WHERE i_id = ?"), {id}).toLongLong(), 30000);
  const qint64 dollar = OpeningItems::StoreCompany(env(), rep, QString::fromLatin1(kDollar), true, 0,
                                                   {.date = D(2, 10), .debit = Yuan(9)});
  EXPECT_EQ(conn().Scalar(QStringLiteral("SELECT md_f || '|' || md FROM GL_accvouch WHERE i_id = ?"), {dollar}).toString(),
            QStringLiteral("90000|0"));
  EXPECT_TRUE(rep.said.isEmpty());

  // The mark is set directly in the table. The next store must then return 0, say one message
  // naming the id, and leave md at 30000 instead of 40000.
  conn().Execute(QStringLiteral("UPDATE GL_accvouch SET iflagbank = 2 WHERE i_id = ?"), {id});
  EXPECT_EQ(OpeningItems::StoreCompany(env(), rep, b, false, id, {.date = D(2, 12), .debit = Yuan(4)}), 0);
  ASSERT_EQ(rep.said.size(), 1);
  EXPECT_EQ(rep.said[0].caption, QStringLiteral("程序内部错误"));
  EXPECT_EQ(rep.said[0].text, QStringLiteral("日记账期初中索引：%1 出错。").arg(id));
  EXPECT_EQ(conn().Scalar(QStringLiteral("SELECT md FROM GL_accvouch WHERE i_id = ?"), {id}).toLongLong(), 30000);
}

// The cases run in order on shared rows: the voucher line written off by the second is refused by
// the fourth, and the item removed by the first is missing for the fifth.
TEST_P(ItemsTest, DeletingRemovesAnItemWritesOffAVoucherLineAndRefusesAMatchedOne) {
  const QString b = Bank();
  const qint64 item = Journal(b, {.date = D(2, 1), .debit = 10, .period = 21});
  const qint64 voucher = Journal(b, {.date = D(2, 3), .debit = 12});
  const qint64 matched = Journal(b, {.date = D(2, 4), .credit = 13, .mark = 14});
  const qint64 statement = Statement(b, {.date = D(2, 5), .amount = 4});
  const qint64 matchedStatement = Statement(b, {.date = D(2, 6), .amount = 5, .mark = 1});
  struct Case {
    const char* what;
    std::function<Deleted(EngineReporter&)> run;
    Deleted outcome;
    const char* lastSaid;
  };
  const std::vector<Case> cases = {
      {"an item typed here", [&](EngineReporter& r) { return OpeningItems::DeleteCompany(env(), r, item); },
       Deleted::Removed, "是否删除当前行？"},
      {"a voucher line", [&](EngineReporter& r) { return OpeningItems::DeleteCompany(env(), r, voucher); },
       Deleted::WrittenOff,
       "当前行是凭证中的记录，删除将使其核销，不再参加银行对账，且反核销不能恢复。\n是否删除当前行？"},
      {"a matched line", [&](EngineReporter& r) { return OpeningItems::DeleteCompany(env(), r, matched); },
       Deleted::Refused, "已勾对，不能删除"},
      {"the written-off voucher line", [&](EngineReporter& r) { return OpeningItems::DeleteCompany(env(), r, voucher); },
       Deleted::Refused, "已核销，不能删除"},
      {"a line that is gone", [&](EngineReporter& r) { return OpeningItems::DeleteCompany(env(), r, item); },
       Deleted::Missing, "索引不到 Id =%1 的记录"},
      {"a statement line", [&](EngineReporter& r) { return OpeningItems::DeleteBank(env(), r, statement); },
       Deleted::Removed, "是否删除当前行？"},
      {"a matched statement line",
       [&](EngineReporter& r) { return OpeningItems::DeleteBank(env(), r, matchedStatement); }, Deleted::Refused,
       "已勾对，不能删除"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    RecordingReporter rep;
    // Answers yes to the confirmation, so that a deletion goes through.
    rep.defaultAnswer = true;
    EXPECT_EQ(k.run(rep), k.outcome);
    ASSERT_FALSE(rep.said.isEmpty());
    QString expected = QString::fromUtf8(k.lastSaid);
    // Only the text for a missing row holds a placeholder; the id of the removed item fills it.
    if (expected.contains(QStringLiteral("%1"))) expected = expected.arg(item);
    EXPECT_EQ(rep.said.last().text, expected);
  }
  // A typed item is really deleted, whereas a voucher line stays in the table with bdelete set to
  // 1.
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch WHERE i_id = ?"), {item}), 0);
  EXPECT_EQ(Count(QStringLiteral("SELECT bdelete FROM GL_accvouch WHERE i_id = ?"), {voucher}), 1);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch WHERE i_id = ?"), {matched}), 1);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM rp_bankrecp WHERE ccode = ?"), {b}), 1);
}

TEST_P(ItemsTest, BankItemsKeepTheirSideAndARunningBalanceInTheStatementsDirection) {
  const QString b = Bank();
  RecordingReporter rep;
  // Stored first but dated later: the list below comes back in date order, with the line of 1
  // February ahead of this one.
  const qint64 a = OpeningItems::StoreBank(env(), rep, b, 0, {.date = D(2, 2), .debit = Yuan(100)});
  OpeningItems::StoreBank(env(), rep, b, 0, {.date = D(2, 1), .settle = QStringLiteral("2011"), .credit = Yuan(30)});
  Statement(b, {.date = D(3, 1), .amount = 9});  // the statement proper
  const auto lines = OpeningItems::LoadBank(env(), b, Start());
  EXPECT_EQ(Listed(lines), QStringLiteral("02-01 0.00/30.00 s0, 02-02 100.00/0.00 s0"));
  const auto text = [](const std::vector<Money>& v) {
    QStringList out;
    for (Money m : v) out << m.Format(2);
    return out.join(QLatin1Char(' '));
  };
  // In debit direction debits add and credits subtract: 500 - 30 = 470, then 470 + 100 = 570. The
  // other direction turns the signs: 530, then 430. Each balance builds on the one before, so the
  // order of the lines matters.
  EXPECT_EQ(text(OpeningItems::RunningBalances(lines, Yuan(500), true)), QStringLiteral("470.00 570.00"));
  EXPECT_EQ(text(OpeningItems::RunningBalances(lines, Yuan(500), false)), QStringLiteral("530.00 430.00"));
  // Typing a credit on a debit line turns the stored line to the credit column.
  EXPECT_EQ(OpeningItems::StoreBank(env(), rep, b, a, {.date = D(2, 2), .credit = Yuan(100)}), a);
  // One amount column serves both sides: bd_c 0 makes the 100 a credit. The empty settlement code
  // is stored as NULL, and COALESCE keeps that NULL from blanking the joined text.
  EXPECT_EQ(conn().Scalar(QStringLiteral("SELECT bd_c || '|' || mmoney || '|' || ibegin || '|' || COALESCE(csettle, '-') "
                                         "FROM rp_bankrecp WHERE i_id = ?"),
                          {a})
                .toString(),
            QStringLiteral("0|1000000|2|-"));
  EXPECT_TRUE(rep.said.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Engines, ItemsTest, kTestEngines, TestEngineName);

}  // namespace

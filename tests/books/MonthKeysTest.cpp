// The month book of many auxiliary keys of one account from one read:
// customers, suppliers and departments, each key a book of its own in key
// order, and a single key's book equal to its part of the many.
#include "YebFixture.h"
#include "books/ZzMonthLedger.h"

namespace {

using basGrwl::SlzzKind;

// Key, text, debit, credit, direction and balance of each row.
QStringList Texts(const std::vector<books::BookRow>& rows) {
  // Each of these books is kept by one kind of key, so joining the three fields gives just that
  // key. Direction and balance are printed without a gap, as in 借400.00.
  QStringList out;
  for (const books::BookRow& r : rows)
    out << QStringLiteral("%1 %2 %3 %4 %5%6")
               .arg(r.customer + r.supplier + r.dept, r.label, r.debit.amount.Format(2),
                    r.credit.amount.Format(2), r.dir, r.balance.amount.Format(2));
  return out;
}

}  // namespace

class MonthKeysTest : public YebFixture {
 protected:
  void SetUp() override {
    YebFixture::SetUp();
    // A skip in the base SetUp returns only from that function, so this one has to stop by itself
    // before it touches the database.
    if (IsSkipped()) return;
    partnerBalances_ = true;
    // A customer account with sub-accounts.
    for (const char* sql :
         {"INSERT INTO code (ccode, ccode_name, cclass, igrade, bend, bcus) VALUES ('2203', "
          "'预收账款', '负债', 1, 0, 1)",
          "INSERT INTO code (ccode, ccode_name, cclass, igrade, bend, bcus) VALUES ('220301', "
          "'预收货款', '负债', 2, 1, 1)",
          "INSERT INTO code (ccode, ccode_name, cclass, igrade, bend, bcus) VALUES ('220302', "
          "'预收定金', '负债', 2, 1, 1)"})
      conn().Execute(QString::fromUtf8(sql));
    // The customers of 2203 are spread over its sub-accounts on purpose: 001 gets 150.00 on 220301
    // here and 70.00 on 220302 in month 2, so its book under the parent must add both up to
    // 220.00.
    Voucher(1, QStringLiteral("收"),
            {{.code = "1001", .debitFen = 20000},
             {.code = "220301", .creditFen = 15000, .cus = "001"},
             {.code = "220302", .creditFen = 5000, .cus = "002"}});
    Voucher(2, QStringLiteral("收"),
            {{.code = "1001", .debitFen = 7000}, {.code = "220302", .creditFen = 7000, .cus = "001"}});
    Voucher(1, QStringLiteral("转"),
            {{.code = "1122", .debitFen = 40000, .cus = "001"},
             {.code = "1122", .debitFen = 25000, .cus = "002"},
             {.code = "6001", .creditFen = 65000}});
    Voucher(1, QStringLiteral("付"),
            {{.code = "660201", .debitFen = 30000, .dept = "01"},
             {.code = "660202", .debitFen = 20000, .dept = "02"},
             {.code = "1001", .creditFen = 50000}});
    Voucher(2, QStringLiteral("收"),
            {{.code = "1001", .debitFen = 10000}, {.code = "1122", .creditFen = 10000, .cus = "001"}});
    Voucher(
        2, QStringLiteral("转"),
        {{.code = "1403", .debitFen = 12000, .qty = 1}, {.code = "2202", .creditFen = 12000, .sup = "001"}});
    // Supplier 002 is only debited and 001 only credited, so the two books of 2202 end on opposite
    // sides.
    Voucher(2, QStringLiteral("付"),
            {{.code = "2202", .debitFen = 3000, .sup = "002"}, {.code = "1001", .creditFen = 3000}});
    PostThrough(2);
    // The month 3 vouchers are written after posting and left unaudited, so they stay unposted and
    // show only in queries that ask for unposted lines.
    Voucher(3, QStringLiteral("转"),
            {{.code = "1122", .debitFen = 5000, .cus = "002"}, {.code = "6001", .creditFen = 5000}},
            /*audited=*/false);
    Voucher(3, QStringLiteral("付"),
            {{.code = "220301", .debitFen = 2000, .cus = "001"},
             {.code = "660201", .debitFen = 4000, .dept = "01"},
             {.code = "1001", .creditFen = 6000}},
            /*audited=*/false);
  }
  // The check does not stop the test, so on a failed load the message is reported and the rows
  // received so far are still compared.
  std::vector<books::BookRow> Books(const basGrwl::SlzzKeysQuery& q) {
    bookstest::CollectSink sink;
    const books::BookResult r = basGrwl::LoadSlzzKeys(Env(), q, sink);
    EXPECT_TRUE(r.IsComplete()) << r.message.toStdString();
    return sink.rows;
  }
};

TEST_P(MonthKeysTest, ManyKeysGiveEachKeyItsOwnBookInKeyOrder) {
  struct Case {
    const char* what;
    // The members are the kind of key, the account, the keys wanted and whether unposted lines
    // count. An empty list of keys means every key of the account.
    basGrwl::SlzzKeysQuery query;
    QStringList rows;
  };
  // A book has one opening row, then a month total and a year-to-date row for each month up to the
  // key's last movement. Months without movement before that are listed with zeros. On 1122,
  // customer 001 ends in month 2 at 400.00 - 100.00 = 300.00, while 002 has an empty month 2 and
  // goes on to month 3 through its unposted 50.00. The suppliers are asked for as 002, 001 but
  // must come out as 001, 002.
  const Case cases[] = {
      {"every customer of the account, unposted lines included",
       {SlzzKind::Customer, QStringLiteral("1122"), {}, true},
       {"001 上年结转 0.00 0.00 平0.00", "001 本月合计 400.00 0.00 借400.00",
        "001 本年累计 400.00 0.00 借400.00", "001 本月合计 0.00 100.00 借300.00",
        "001 本年累计 400.00 100.00 借300.00", "002 上年结转 0.00 0.00 平0.00",
        "002 本月合计 250.00 0.00 借250.00", "002 本年累计 250.00 0.00 借250.00",
        "002 本月合计 0.00 0.00 借250.00", "002 本年累计 250.00 0.00 借250.00",
        "002 本月合计 50.00 0.00 借300.00", "002 本年累计 300.00 0.00 借300.00"}},
      {"the suppliers asked for, in key order",
       {SlzzKind::Supplier,
        QStringLiteral("2202"),
        {{QStringLiteral("002"), {}}, {QStringLiteral("001"), {}}},
        false},
       {"001 上年结转 0.00 0.00 平0.00", "001 本月合计 0.00 0.00 平0.00", "001 本年累计 0.00 0.00 平0.00",
        "001 本月合计 0.00 120.00 贷120.00", "001 本年累计 0.00 120.00 贷120.00",
        "002 上年结转 0.00 0.00 平0.00", "002 本月合计 0.00 0.00 平0.00", "002 本年累计 0.00 0.00 平0.00",
        "002 本月合计 30.00 0.00 借30.00", "002 本年累计 30.00 0.00 借30.00"}},
      {"every department under a parent account",
       {SlzzKind::Department, QStringLiteral("6602"), {}, false},
       {"01 上年结转 0.00 0.00 平0.00", "01 本月合计 300.00 0.00 借300.00",
        "01 本年累计 300.00 0.00 借300.00", "02 上年结转 0.00 0.00 平0.00",
        "02 本月合计 200.00 0.00 借200.00", "02 本年累计 200.00 0.00 借200.00"}},
      // A parent adds up its sub-accounts' balances and unposted lines.
      {"one customer of a parent account, unposted lines included",
       {SlzzKind::Customer, QStringLiteral("2203"), {{QStringLiteral("001"), {}}}, true},
       {"001 上年结转 0.00 0.00 平0.00", "001 本月合计 0.00 150.00 贷150.00",
        "001 本年累计 0.00 150.00 贷150.00", "001 本月合计 0.00 70.00 贷220.00",
        "001 本年累计 0.00 220.00 贷220.00", "001 本月合计 20.00 0.00 贷200.00",
        "001 本年累计 20.00 220.00 贷200.00"}},
      {"every customer of a parent account",
       {SlzzKind::Customer, QStringLiteral("2203"), {}, false},
       {"001 上年结转 0.00 0.00 平0.00", "001 本月合计 0.00 150.00 贷150.00",
        "001 本年累计 0.00 150.00 贷150.00", "001 本月合计 0.00 70.00 贷220.00",
        "001 本年累计 0.00 220.00 贷220.00", "002 上年结转 0.00 0.00 平0.00",
        "002 本月合计 0.00 50.00 贷50.00", "002 本年累计 0.00 50.00 贷50.00"}},
      {"one department under a parent account, unposted lines included",
       {SlzzKind::Department, QStringLiteral("6602"), {{QStringLiteral("01"), {}}}, true},
       {"01 上年结转 0.00 0.00 平0.00", "01 本月合计 300.00 0.00 借300.00",
        "01 本年累计 300.00 0.00 借300.00", "01 本月合计 0.00 0.00 借300.00",
        "01 本年累计 300.00 0.00 借300.00", "01 本月合计 40.00 0.00 借340.00",
        "01 本年累计 340.00 0.00 借340.00"}},
  };
  // A failing case does not keep the later ones from running, and its description names it in the
  // output.
  for (const Case& c : cases) EXPECT_EQ(Texts(Books(c.query)), c.rows) << c.what;
}

// Loads customer 002 by the single-key call and again among all customers of 1122, both with
// unposted lines. The two must agree row by row, so a change to one loader that the other does not
// follow shows up here.
TEST_P(MonthKeysTest, OneKeysBookIsItsPartOfTheMany) {
  const std::vector<books::BookRow> many = Books({SlzzKind::Customer, QStringLiteral("1122"), {}, true});
  bookstest::CollectSink one;
  ASSERT_TRUE(basGrwl::LoadSlzz(
                  Env(), {SlzzKind::Customer, QStringLiteral("1122"), QStringLiteral("002"), {}, true}, one)
                  .IsComplete());
  QStringList part;
  // Each text starts with the key and a blank; matching the blank too keeps a longer key that
  // begins with 002 out of the part.
  for (const QString& t : Texts(many))
    if (t.startsWith(QStringLiteral("002 "))) part << t;
  EXPECT_EQ(Texts(one.rows), part);
  // The general ledger has no auxiliary key to list.
  bookstest::CollectSink none;
  // The refusal must come back as the status of the result, not as a complete book without rows.
  EXPECT_EQ(basGrwl::LoadSlzzKeys(Env(), {SlzzKind::Account, QStringLiteral("1122"), {}, false}, none).status,
            books::RunStatus::Failed);
}

INSTANTIATE_TEST_SUITE_P(Engines, MonthKeysTest, kTestEngines, TestEngineName);

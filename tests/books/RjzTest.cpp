// The journals over the fixture year: the rows as the journal window shows
// them (the engine run with the journal's condition, each row made into the
// journal's cells), the opening by mode and first day, the direction across
// zero, unposted lines in and out, counter expansion both ways, the
// dialog's refusals, rights, and the columns each book format shows.
#include "BooksFixture.h"
#include "books/Rjz.h"
#include "books/RjzColumns.h"
#include "outside/DbRecordset.h"

namespace bookstest {
namespace {

using namespace books;
namespace rj = books::rjz;

rj::Conditions Months(const QString& account, int from, int to, rj::Kind kind = rj::Kind::Cash) {
  rj::Conditions c;
  c.kind = kind;
  c.account = account;
  c.monthFrom = from;
  c.monthTo = to;
  return c;
}

rj::Conditions Days(const QString& account, const QString& from, const QString& to,
                    rj::Kind kind = rj::Kind::Cash) {
  rj::Conditions c = Months(account, 1, 1, kind);
  c.byMonth = false;
  c.dateFromText = from;
  c.dateToText = to;
  return c;
}

class RjzTest : public BooksTest {
 protected:
  std::vector<BookRow> Rows(LedgerEnv& env, rj::Conditions c, BookResult* result = nullptr) {
    const rj::Refusal refusal = rj::Check(env, c);
    EXPECT_TRUE(refusal.Accepted()) << refusal.message.toStdString();
    CollectSink sink;
    const BookResult r = RunBook(env.Conn(), rj::ToBook(env, c), sink);
    EXPECT_EQ(r.status, RunStatus::Complete) << r.message.toStdString();
    if (result) *result = r;
    return sink.rows;
  }

  // The journal as the window shows it in `format`: one line per row, the
  // shown cells joined by " | ".
  QString Journal(rj::Conditions c, BookFormat format = BookFormat::Amount) {
    LedgerEnv& env = Env();
    const std::vector<BookRow> rows = Rows(env, c);
    const rj::Style style = rj::StyleOf(env, c);
    QStringList out;
    for (const BookRow& r : rows) {
      QStringList cells;
      for (int col = 0; col < rj::kColumns; ++col)
        if (rj::Shown(col, format, c.kind)) cells << rj::Cell(r, col, style);
      out << cells.join(QStringLiteral(" | "));
    }
    return out.join(QLatin1Char('\n'));
  }
};

TEST_P(RjzTest, BankJournalCarriesTheBalanceWithDayMonthAndYearRows) {
  FixtureYear();
  // The parent merges its two banks by date, voucher and line; every day
  // closes with its total, every month with its total and the year so far.
  EXPECT_EQ(Journal(Months(QStringLiteral("1002"), 1, 3, rj::Kind::Bank)),
            QStringLiteral(" |  |  | 上年结转 |  |  |  |  | 借 | 2,000.00\n"
                           "01 | 05 | 收-0001 | 收货款 |  | 主营业务收入(6001) | 300.00 |  | 借 | 2,300.00\n"
                           "01 | 05 |  | 本日合计 |  |  | 300.00 |  | 借 | 2,300.00\n"
                           "01 | 10 | 付-0001 | 购材料 |  | 原材料(1403) |  | 200.00 | 借 | 2,100.00\n"
                           "01 | 10 |  | 本日合计 |  |  |  | 200.00 | 借 | 2,100.00\n"
                           "01 |  |  | 本月合计 |  |  | 300.00 | 200.00 | 借 | 2,100.00\n"
                           "01 |  |  | 本年累计 |  |  | 300.00 | 200.00 | 借 | 2,100.00\n"
                           "03 | 02 | 转-0001 | 结汇 |  |  | 1,400.00 |  | 借 | 3,500.00\n"
                           "03 | 02 | 转-0001 | 结汇 |  |  |  | 1,400.00 | 借 | 2,100.00\n"
                           "03 | 02 |  | 本日合计 |  |  | 1,400.00 | 1,400.00 | 借 | 2,100.00\n"
                           "03 |  |  | 本月合计 |  |  | 1,400.00 | 1,400.00 | 借 | 2,100.00\n"
                           "03 |  |  | 本年累计 |  |  | 1,700.00 | 1,600.00 | 借 | 2,100.00"));
}

TEST_P(RjzTest, OpeningRowFollowsTheModeAndTheFirstDay) {
  FixtureYear();
  // A second January line of the bank, after the 10th.
  AddVoucher(1, QStringLiteral("收"),
             {{.code = QStringLiteral("100201"), .md = 40, .digest = QStringLiteral("利息")},
              {.code = QStringLiteral("6001"), .mc = 40, .digest = QStringLiteral("利息")}},
             QStringLiteral("2025-01-25"));
  Post(1);
  struct Case {
    const char* what;
    rj::Conditions cond;
    const char* rows;  // the rows' digests and balances, ";" between rows
  } cases[] = {
      {"month 1: the year's opening", Months(QStringLiteral("100201"), 1, 1),
       "上年结转 1,300.00;收货款 1,600.00;本日合计 1,600.00;利息 1,640.00;本日合计 1,640.00;本月合计 "
       "1,640.00;"
       "本年累计 1,640.00"},
      {"month 3: the closing of February", Months(QStringLiteral("100201"), 3, 3),
       "月初余额 1,640.00;结汇 240.00;本日合计 240.00;本月合计 240.00;本年累计 240.00"},
      {"first of January by date",
       Days(QStringLiteral("100201"), QStringLiteral("2025.01.01"), QStringLiteral("2025.01.31")),
       "上年结转 1,300.00;收货款 1,600.00;本日合计 1,600.00;利息 1,640.00;本日合计 1,640.00;本月合计 "
       "1,640.00;"
       "本年累计 1,640.00"},
      {"first of March by date",
       Days(QStringLiteral("100201"), QStringLiteral("2025.03.01"), QStringLiteral("2025.03.31")),
       "月初余额 1,640.00;结汇 240.00;本日合计 240.00;本月合计 240.00;本年累计 240.00"},
      // Inside January: the 5th is in the opening and in the month's total.
      {"from the 10th",
       Days(QStringLiteral("100201"), QStringLiteral("2025.01.10"), QStringLiteral("2025.01.31")),
       "昨日余额 1,600.00;利息 1,640.00;本日合计 1,640.00;本月合计 1,640.00;本年累计 1,640.00"},
      // The only January line before the first day: January gets no totals,
      // yet its movement counts in the year.
      {"from the 26th",
       Days(QStringLiteral("100201"), QStringLiteral("2025.01.26"), QStringLiteral("2025.03.31")),
       "昨日余额 1,640.00;结汇 240.00;本日合计 240.00;本月合计 240.00;本年累计 240.00"},
      {"one day", Days(QStringLiteral("100201"), QStringLiteral("2025.01.25"), QStringLiteral("2025.01.25")),
       "昨日余额 1,600.00;利息 1,640.00;本日合计 1,640.00;本月合计 1,640.00;本年累计 1,640.00"},
  };
  for (const Case& t : cases) {
    LedgerEnv& env = Env();
    QStringList got;
    for (const BookRow& r : Rows(env, t.cond))
      got << (r.kind == RowKind::Line ? r.digest : r.label) + QLatin1Char(' ') +
                 YujMod::FormatMoney(r.balance.amount);
    EXPECT_EQ(got.join(QLatin1Char(';')), QString::fromUtf8(t.rows)) << t.what;
  }
  // The year-to-date row of a range from the 10th adds the 5th's line.
  const std::vector<BookRow> rows =
      Rows(Env(), Days(QStringLiteral("100201"), QStringLiteral("2025.01.10"), QStringLiteral("2025.01.31")));
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.back().debit.amount, Money::FromDouble(340, 2));
  EXPECT_EQ(rows[rows.size() - 2].debit.amount, Money::FromDouble(340, 2));
}

TEST_P(RjzTest, EmptyJournalHasNoRowsAndZeroOpeningNoOpeningRow) {
  FixtureYear();
  // 122101 has neither an opening nor lines: nothing at all.
  EXPECT_EQ(Journal(Months(QStringLiteral("122101"), 1, 12, rj::Kind::General)), QString());
  // 6001 opens at zero: its first line starts from 平.
  EXPECT_EQ(Journal(Months(QStringLiteral("6001"), 1, 1, rj::Kind::General)).section(QLatin1Char('\n'), 0, 0),
            QStringLiteral("01 | 05 | 收-0001 | 收货款 | 银行存款(1002) |  | 300.00 | 贷 | 300.00"));
}

TEST_P(RjzTest, BalanceAcrossZeroTurnsToCreditAndZeroIsLevel) {
  SetOpening(QStringLiteral("1001"), QStringLiteral("借"), 500);
  AddVoucher(2, QStringLiteral("付"),
             {{.code = QStringLiteral("6602"), .md = 600},
              {.code = QStringLiteral("1001"), .mc = 600, .digest = QStringLiteral("超支")}},
             QStringLiteral("2025-02-03"));
  AddVoucher(2, QStringLiteral("收"),
             {{.code = QStringLiteral("1001"), .md = 100, .digest = QStringLiteral("补足")},
              {.code = QStringLiteral("6001"), .mc = 100}},
             QStringLiteral("2025-02-04"));
  Post(2);
  QStringList got;
  for (const BookRow& r : Rows(Env(), Months(QStringLiteral("1001"), 2, 2)))
    if (r.kind == RowKind::Line) got << r.dir + YujMod::FormatMoney(r.balance.amount, false);
  EXPECT_EQ(got.join(QLatin1Char(' ')), QStringLiteral("贷100.00 平0"));
}

TEST_P(RjzTest, UnpostedLinesCountOnlyWhenIncluded) {
  FixtureYear();  // 1001: 500, -50 in January, +80 unposted on 25 March
  rj::Conditions march = Months(QStringLiteral("1001"), 3, 3);
  EXPECT_EQ(Journal(march), QStringLiteral(" |  |  | 月初余额 |  |  |  | 借 | 450.00"));
  march.includeUnposted = true;
  EXPECT_EQ(Journal(march), QStringLiteral(" |  |  | 月初余额 |  |  |  | 借 | 450.00\n"
                                           "03 | 25 | 收-0001 | *零星收入 |  | 80.00 |  | 借 | 530.00\n"
                                           "03 | 25 |  | 本日合计 |  | 80.00 |  | 借 | 530.00\n"
                                           "03 |  |  | 本月合计 |  | 80.00 |  | 借 | 530.00\n"
                                           "03 |  |  | 本年累计 |  | 80.00 | 50.00 | 借 | 530.00"));
  // The opening of a later month takes the unposted lines in as well.
  rj::Conditions april = Months(QStringLiteral("1001"), 4, 4);
  EXPECT_EQ(Journal(april), QStringLiteral(" |  |  | 月初余额 |  |  |  | 借 | 450.00"));
  april.includeUnposted = true;
  EXPECT_EQ(Journal(april), QStringLiteral(" |  |  | 月初余额 |  |  |  | 借 | 530.00"));
}

TEST_P(RjzTest, CounterExpansionShowsTheOtherSideWhenTheLineIsAloneOnItsSide) {
  SetOpening(QStringLiteral("1001"), QStringLiteral("借"), 1000);
  // One cash debit against two credits: two rows, mirrored, one counter each.
  AddVoucher(4, QStringLiteral("收"),
             {{.code = QStringLiteral("1001"),
               .md = 300,
               .digest = QStringLiteral("收款"),
               .counter = QStringLiteral("6001,660201")},
              {.code = QStringLiteral("6001"),
               .mc = 100,
               .digest = QStringLiteral("销售"),
               .counter = QStringLiteral("1001")},
              {.code = QStringLiteral("660201"),
               .mc = 200,
               .digest = QStringLiteral("退款"),
               .counter = QStringLiteral("1001")}},
             QStringLiteral("2025-04-02"));
  // Two debits on the cash side: the cash line shows as itself.
  AddVoucher(4, QStringLiteral("收"),
             {{.code = QStringLiteral("1001"),
               .md = 50,
               .digest = QStringLiteral("两借"),
               .counter = QStringLiteral("6001")},
              {.code = QStringLiteral("100201"),
               .md = 70,
               .digest = QStringLiteral("两借"),
               .counter = QStringLiteral("6001")},
              {.code = QStringLiteral("6001"),
               .mc = 120,
               .digest = QStringLiteral("两借"),
               .counter = QStringLiteral("1001,100201")}},
             QStringLiteral("2025-04-03"));
  // One cash credit against one debit, seen from the credit side.
  AddVoucher(4, QStringLiteral("付"),
             {{.code = QStringLiteral("660202"),
               .md = 30,
               .digest = QStringLiteral("差旅"),
               .counter = QStringLiteral("1001")},
              {.code = QStringLiteral("1001"),
               .mc = 30,
               .digest = QStringLiteral("付差旅"),
               .counter = QStringLiteral("660202")}},
             QStringLiteral("2025-04-04"));
  Post(4);
  rj::Conditions c = Months(QStringLiteral("1001"), 4, 4);
  c.expandCounter = true;
  c.counterFirstGrade = false;
  QString rows = Journal(c);
  EXPECT_EQ(rows.section(QLatin1Char('\n'), 1, 7),
            QStringLiteral("04 | 02 | 收-0001 | 销售 | 主营业务收入(6001) | 100.00 |  | 借 | 1,100.00\n"
                           "04 | 02 | 收-0001 | 退款 | 办公费(660201) | 200.00 |  | 借 | 1,300.00\n"
                           "04 | 02 |  | 本日合计 |  | 300.00 |  | 借 | 1,300.00\n"
                           "04 | 03 | 收-0002 | 两借 | 主营业务收入(6001) | 50.00 |  | 借 | 1,350.00\n"
                           "04 | 03 |  | 本日合计 |  | 50.00 |  | 借 | 1,350.00\n"
                           "04 | 04 | 付-0001 | 差旅 | 差旅费(660202) |  | 30.00 | 借 | 1,320.00\n"
                           "04 | 04 |  | 本日合计 |  |  | 30.00 | 借 | 1,320.00"));
  // At first level the counter rows name the first-level account.
  c.counterFirstGrade = true;
  rows = Journal(c);
  EXPECT_TRUE(rows.contains(QStringLiteral("退款 | 管理费用(6602) | 200.00"))) << rows.toStdString();
  // Without expansion the cash line shows its stored counter accounts, by
  // code alone when asked.
  c.expandCounter = false;
  c.counterCodeOnly = true;
  rows = Journal(c);
  EXPECT_TRUE(rows.contains(QStringLiteral("收款 | 6001,660201 | 300.00"))) << rows.toStdString();
}

TEST_P(RjzTest, CheckRefusesWhatTheDialogRefuses) {
  LedgerEnv& env = Env();
  env.StartDate().StartDate = QDate(2025, 3, 1);
  struct Case {
    const char* what;
    rj::Conditions cond;
    const char* message;
    rj::Box box;
  } cases[] = {
      {"no account", Days({}, {}, {}), "科目不能为空！", rj::Box::Account},
      {"not a date", Days(QStringLiteral("1001"), QStringLiteral("2025.13.01"), {}), "非法日期！",
       rj::Box::DateFrom},
      {"end not a date", Days(QStringLiteral("1001"), QStringLiteral("2025.03.01"), QStringLiteral("三月")),
       "非法日期！", rj::Box::DateTo},
      {"before the year", Days(QStringLiteral("1001"), QStringLiteral("2024.12.31"), {}),
       "查询日期应在本会计年度内！", rj::Box::DateFrom},
      {"after the year",
       Days(QStringLiteral("1001"), QStringLiteral("2025.03.01"), QStringLiteral("2026.01.01")),
       "查询日期应在本会计年度内！", rj::Box::DateTo},
      {"before the start", Days(QStringLiteral("1001"), QStringLiteral("2025.02.28"), {}),
       "查询日期不能小于启用日期！", rj::Box::DateFrom},
      {"end before begin",
       Days(QStringLiteral("1001"), QStringLiteral("2025.05.02"), QStringLiteral("2025.05.01")),
       "起始日期必须小于终止日期", rj::Box::DateTo},
      {"same day", Days(QStringLiteral("1001"), QStringLiteral("2025.05.02"), QStringLiteral("2025.05.02")),
       "", rj::Box::None},
  };
  for (Case& t : cases) {
    const rj::Refusal r = rj::Check(env, t.cond);
    EXPECT_EQ(r.message, QString::fromUtf8(t.message)) << t.what;
    EXPECT_EQ(r.box, t.box) << t.what;
  }
  // Empty dates mean the whole year.
  env.StartDate().StartDate = QDate(2025, 1, 1);
  rj::Conditions year = Days(QStringLiteral("1001"), {}, {});
  ASSERT_TRUE(rj::Check(env, year).Accepted());
  EXPECT_EQ(year.dateFromText, QStringLiteral("2025.01.01"));
  EXPECT_EQ(year.dateToText, QStringLiteral("2025.12.31"));
  EXPECT_EQ(rj::DateLabel(env, year), QStringLiteral("日期:2025.01.01-2025.12.31"));
}

TEST_P(RjzTest, AccountRightsLimitTheListAndTheLines) {
  FixtureYear();
  set_->withOption(QStringLiteral("GL"), QStringLiteral("bQryCtlSubj"), QStringLiteral("True"));
  GrantAccount(set_->plain().name, QStringLiteral("100201"));
  LedgerEnv plain;
  plain.Init(&set_->sys(), set_->accConnText(), set_->accId(), set_->year(), set_->plain().id,
             QDate(2025, 1, 20));
  QStringList codes;
  for (const AccountEntry& a : rj::Accounts(plain, rj::Kind::Bank)) codes << a.code;
  EXPECT_EQ(codes.join(QLatin1Char(',')), QStringLiteral("100201"));
  // A parent merges only the granted sub-account.
  QStringList got;
  for (const BookRow& r : Rows(plain, Months(QStringLiteral("1002"), 1, 1, rj::Kind::Bank)))
    if (r.kind == RowKind::Line) got << r.lineCode;
  EXPECT_EQ(got.join(QLatin1Char(',')), QStringLiteral("100201"));
  // The supervisor sees every bank account.
  EXPECT_EQ(rj::Accounts(Env(), rj::Kind::Bank).size(), 3);
}

TEST_P(RjzTest, CellsOfSettlementVoucherNumberAndForeignBalance) {
  FixtureYear();
  set_->withVoucherType(QStringLiteral("A"), QStringLiteral("A类凭证"));
  AddVoucher(5, QStringLiteral("A"),
             {{.code = QStringLiteral("100202"),
               .md = 70,
               .mdF = 10,
               .digest = QStringLiteral("汇入"),
               .billNo = QStringLiteral("ZP01")},
              {.code = QStringLiteral("6001"), .mc = 70}},
             QStringLiteral("2025-05-06"));
  conn().Execute(QStringLiteral(
      "UPDATE GL_accvouch SET csettle = '202', nfrat = 7 WHERE ccode = '100202' AND iperiod = 5"));
  Post(5);
  LedgerEnv& env = Env();
  rj::Conditions c = Months(QStringLiteral("100202"), 5, 5, rj::Kind::Bank);
  const std::vector<BookRow> rows = Rows(env, c);
  ASSERT_EQ(rows.size(), 5u);
  const rj::Style style = rj::StyleOf(env, c);
  const BookRow& line = rows[1];
  // A one-byte voucher type takes a blank before the dash.
  EXPECT_EQ(rj::Cell(line, rj::kPzId, style), QStringLiteral("A -0001"));
  EXPECT_EQ(rj::Cell(line, rj::kSettle, style), QStringLiteral("转账支票-ZP01"));
  EXPECT_EQ(rj::Cell(line, rj::kSettleCode, style), QStringLiteral("202"));
  EXPECT_EQ(rj::Cell(line, rj::kBillNo, style), QStringLiteral("ZP01"));
  EXPECT_EQ(rj::Cell(line, rj::kNian, style), QStringLiteral("05"));
  EXPECT_EQ(rj::Cell(line, rj::kDebitFc, style), QStringLiteral("10.00"));
  EXPECT_EQ(rj::Cell(line, rj::kBalFc, style), QStringLiteral("282.00"));
  // A line states no balance rate; the day total does.
  EXPECT_EQ(rj::Cell(line, rj::kBalRate, style), QString());
  EXPECT_FALSE(rj::Cell(rows[2], rj::kBalRate, style).isEmpty());
  EXPECT_EQ(rj::Cell(rows[2], rj::kNian, style), QString());
  EXPECT_EQ(rj::Cell(rows[2], rj::kBillNo, style), QString());
}

INSTANTIATE_TEST_SUITE_P(Engines, RjzTest, kTestEngines, TestEngineName);

// Which columns a book format and a journal kind show, and their captions.
TEST(RjzColumns, FormatAndKindChooseTheColumns) {
  struct Case {
    BookFormat format;
    rj::Kind kind;
    const char* captions;
  } cases[] = {
      {BookFormat::Amount, rj::Kind::Cash, "月 日 凭证号数 摘要 对方科目 借方 贷方 方向 余额"},
      {BookFormat::Amount, rj::Kind::Bank, "月 日 凭证号数 摘要 结算号 对方科目 借方 贷方 方向 余额"},
      {BookFormat::QuantityAmount, rj::Kind::General,
       "月 日 凭证号数 摘要 对方科目 单价 借方.数量 借方.金额 贷方.数量 贷方.金额 方向 余额.数量 余额.单价 "
       "余额.金额"},
      {BookFormat::ForeignAmount, rj::Kind::General,
       "月 日 凭证号数 摘要 对方科目 汇率 借方.外币 借方.金额 贷方.外币 贷方.金额 方向 余额.外币 余额.汇率 "
       "余额.金额"},
      {BookFormat::QuantityForeign, rj::Kind::Cash,
       "月 日 凭证号数 摘要 对方科目 单价 汇率 借方.数量 借方.外币 借方.金额 贷方.数量 贷方.外币 贷方.金额 "
       "方向 "
       "余额.数量 余额.单价 余额.外币 余额.汇率 余额.金额"},
  };
  for (const Case& t : cases) {
    QStringList got;
    for (int col = 0; col < rj::kColumns; ++col) {
      if (!rj::Shown(col, t.format, t.kind)) continue;
      QString group = rj::Group(col, t.format, 2025);
      if (group == QStringLiteral("2025年")) group.clear();
      got << (group.isEmpty() ? QString() : group + QLatin1Char('.')) + rj::Caption(col, t.format);
    }
    EXPECT_EQ(got.join(QLatin1Char(' ')), QString::fromUtf8(t.captions))
        << BookFormatText(t.format).toStdString();
  }
  EXPECT_EQ(rj::Group(rj::kYue, BookFormat::Amount, 2025), QStringLiteral("2025年"));
}

// Every run mode takes a function for the cash and bank journals: the cash
// program its own ids, every other mode the general ledger's.
TEST(RjzFunctions, EveryRunModeTakesAFunctionId) {
  struct Case {
    rj::Kind kind;
    const char* mode;
    const char* query;
    const char* print;
  } cases[] = {
      {rj::Kind::General, "ZW", "GL0312", "GL0313"}, {rj::Kind::General, "XJ", "GL0312", "GL0313"},
      {rj::Kind::Cash, "XJ", "CS0401", "CS0402"},    {rj::Kind::Cash, "ZW", "GL0401", "GL0402"},
      {rj::Kind::Cash, "WL", "GL0401", "GL0402"},    {rj::Kind::Bank, "XJ", "CS0403", "CS0404"},
      {rj::Kind::Bank, "XM", "GL0403", "GL0404"},
  };
  for (const Case& t : cases) {
    EXPECT_EQ(rj::FunctionId(t.kind, QString::fromLatin1(t.mode)), QString::fromLatin1(t.query)) << t.mode;
    EXPECT_EQ(rj::PrintFunctionId(t.kind, QString::fromLatin1(t.mode)), QString::fromLatin1(t.print))
        << t.mode;
  }
  // Widths are saved under the general-ledger id whatever the mode.
  EXPECT_EQ(rj::WidthKey(rj::Kind::Bank), QStringLiteral("GL0403"));
}

}  // namespace
}  // namespace bookstest

// The general ledger: the three-column month book of an account over the
// fixture year in each book format, compared with hand-checked golden texts,
// unposted lines, the account list of the conditions, and the window's
// rights refusal, format widths and drills.
#include <QComboBox>
#include <QFile>
#include <QRegularExpression>
#include <QTableView>

#include "YebFixture.h"
#include "books/Fseyeb.h"
#include "posting/Posting.h"
#include "books/ZzConditions.h"
#include "books/ZzLayout.h"
#include "books/ZzMonthLedger.h"
#include "books/ui/YebOpen.h"
#include "books/ui/YebWindow.h"
#include "books/ui/ZzOpen.h"
#include "books/ui/ZzWindow.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/EngineReporter.h"
#include "support/EmptyAccounts.h"
#include "support/LineYear.h"
#include "support/TestPaths.h"

namespace {

using Rows = bookstest::CollectSink;

// The shown cells of the book, "|" between them.
QString BookText(const std::vector<books::BookRow>& rows, const QString& format) {
  const ZzLayout::Layout layout = ZzLayout::InitSlGrid(format, 2025);
  QString out;
  for (const books::BookRow& r : rows) {
    const QStringList cells = ZzLayout::Cells(r, 2);
    QStringList shown;
    for (int c : layout.VisibleColumns()) shown << cells[c];
    out += shown.join(QLatin1Char('|')) + QLatin1Char('\n');
  }
  return out;
}

QString Golden(const QString& name, const QString& actual) {
  QFile f(TestPaths::SourceDir() + QStringLiteral("/tests/books/golden/") + name);
  if (qEnvironmentVariable("GL_UPDATE_GOLDEN") == QLatin1String("1") && f.open(QIODevice::WriteOnly)) {
    f.write(actual.toUtf8());
    return actual;
  }
  if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("(missing golden file %1)").arg(name);
  return QString::fromUtf8(f.readAll());
}

}  // namespace

class ZzTest : public YebFixture {
 protected:
  void SetUp() override {
    YebFixture::SetUp();
    if (IsSkipped()) return;
    FixtureYear();
  }

  std::vector<books::BookRow> Book(const QString& code, bool include = false, books::BookResult* result = nullptr) {
    Rows sink;
    const books::BookResult r = basGrwl::LoadSlzz(Env(), {basGrwl::SlzzKind::Account, code, {}, {}, include}, sink);
    EXPECT_NE(r.status, books::RunStatus::Failed) << r.message.toStdString();
    if (result) *result = r;
    return sink.rows;
  }
};

// Each format over the accounts it is meant for: a parent with its end
// accounts, a currency account, a quantity account and a credit account.
TEST_P(ZzTest, EachBookFormatShowsTheHandCheckedLedger) {
  struct Case {
    const char* format;
    QStringList codes;
  };
  const QList<Case> cases = {{"金额式", {"1002", "2202", "6001"}},
                             {"数量金额式", {"1403"}},
                             {"外币金额式", {"100202"}},
                             {"数量外币式", {"100202", "1403"}}};
  for (const Case& c : cases) {
    const QString format = QString::fromUtf8(c.format);
    QString actual;
    for (const QString& code : c.codes) actual += code + QLatin1Char('\n') + BookText(Book(code), format);
    const QString file = QStringLiteral("zz_%1.txt").arg(static_cast<int>(books::BookFormatOf(format)));
    EXPECT_EQ(actual, Golden(file, actual)) << c.format;
  }
}

TEST_P(ZzTest, UnpostedLinesJoinTheirMonthWhenAskedFor) {
  const QString posted = BookText(Book(QStringLiteral("1001")), QStringLiteral("金额式"));
  EXPECT_EQ(posted.split(QLatin1Char('\n')).at(1), QStringLiteral("01|||本月合计|200.00||借|1,200.00"));
  const std::vector<books::BookRow> with = Book(QStringLiteral("1001"), true);
  const QStringList lines = BookText(with, QStringLiteral("金额式")).split(QLatin1Char('\n'));
  // March gets the unposted 50.00; the months before it stay as posted.
  EXPECT_EQ(lines.size(), 8);
  EXPECT_EQ(lines.at(5), QStringLiteral("03|||本月合计|50.00||借|1,250.00"));
  EXPECT_EQ(lines.at(6), QStringLiteral("03|||本年累计|250.00||借|1,250.00"));
}

// A book printed in a foreign or quantity format for every account: an
// account that keeps no currency (or no unit) shows no foreign (or quantity)
// figures, also a parent whose sub-account keeps dollars; the account that
// keeps them shows its own.
TEST_P(ZzTest, AnAccountWithoutCurrencyOrUnitShowsNoSuchFigures) {
  struct Case {
    const char* code;
    const char* february;  // debit quantity, debit foreign, balance quantity and foreign of February's row
  };
  const Case cases[] = {{"1002", "|||"}, {"100202", "|100.00||600.00"}, {"1403", "10.00||10.00|"}};
  for (const Case& k : cases) {
    const std::vector<books::BookRow> rows = Book(QString::fromUtf8(k.code));
    QString february;
    for (const books::BookRow& r : rows) {
      if (r.kind != books::RowKind::MonthTotal || r.period != 2) continue;
      const QStringList c = ZzLayout::Cells(r, 2);
      february = QStringList{c[ZzLayout::kDebitQty], c[ZzLayout::kDebitFgn], c[ZzLayout::kBalQty],
                             c[ZzLayout::kBalFgn]}
                     .join(QLatin1Char('|'));
    }
    EXPECT_EQ(february, QString::fromUtf8(k.february)) << k.code;
  }
}

// A parent that keeps a unit adds up the quantities of its sub-accounts in
// that unit alone, as its balance rows, its detail ledger and the balance
// table do: tons and pieces are never summed.
TEST_P(ZzTest, AParentCountsOnlyTheQuantitiesOfItsOwnUnit) {
  set_->withAccount(QStringLiteral("1405"), QStringLiteral("库存商品"), {.measure = QStringLiteral("吨")})
      .withAccount(QStringLiteral("140501"), QStringLiteral("钢材"), {.measure = QStringLiteral("吨")})
      .withAccount(QStringLiteral("140502"), QStringLiteral("配件"), {.measure = QStringLiteral("件")});
  Voucher(4, QStringLiteral("转"),
          {{.code = "140501", .debitFen = 50000, .qty = 2}, {.code = "140502", .debitFen = 30000, .qty = 30},
           {.code = "2202", .creditFen = 80000, .sup = "001"}});
  {
    RecordingReporter reporter;
    jiz::PostRequest req;
    req.period = 4;
    req.user = QStringLiteral("主管");
    req.loginYear = req.startYear = set_->year();
    req.startPeriod = 1;
    ASSERT_EQ(jiz::PostVouchers(conn(), req, reporter), jiz::PostResult::Posted) << reporter.LastText().toStdString();
  }
  Voucher(5, QStringLiteral("转"),
          {{.code = "140502", .debitFen = 1000, .qty = 1}, {.code = "2202", .creditFen = 1000, .sup = "001"}},
          /*audited=*/false);
  auto april = [](const std::vector<books::BookRow>& rows, int period) {
    for (const books::BookRow& r : rows)
      if (r.kind == books::RowKind::MonthTotal && r.period == period)
        return QStringLiteral("%1 %2").arg(r.debit.quantity).arg(r.balance.quantity);
    return QString();
  };
  EXPECT_EQ(april(Book(QStringLiteral("1405"), true), 4), QStringLiteral("2 2"));
  EXPECT_EQ(april(Book(QStringLiteral("1405"), true), 5), QStringLiteral("0 2"));
  Rows many;
  basGrwl::LoadSlzzAccounts(conn(), {QStringLiteral("1405")}, true, many);
  EXPECT_EQ(april(many.rows, 4), QStringLiteral("2 2"));
  EXPECT_EQ(april(many.rows, 5), QStringLiteral("0 2"));
  // The balance table of May with the unposted piece.
  Fseyeb::Params p;
  p.iper1 = p.iper2 = QStringLiteral("5");
  p.ibk = 0;
  p.c_code1 = QStringLiteral("1405");
  p.c_code2 = QStringLiteral("1405我");
  for (const Fseyeb::Row& r : Fseyeb::GL_P_FSEYEB(conn(), p))
    if (r.cCode == QStringLiteral("1405")) {
      EXPECT_EQ(r.sbb_s, 2);
      EXPECT_EQ(r.smd_s, 0);
      EXPECT_EQ(r.sld_s, 2);
    }
}

TEST_P(ZzTest, AnAccountWithoutFiguresHasNoRowsAndAStopIsIncomplete) {
  EXPECT_TRUE(Book(QStringLiteral("1221")).empty());
  Rows sink;
  sink.stopAfter = 2;
  const books::BookResult r = basGrwl::LoadSlzz(Env(), {basGrwl::SlzzKind::Account, "1002", {}, {}, false}, sink);
  EXPECT_EQ(r.status, books::RunStatus::Stopped);
  EXPECT_EQ(sink.rows.size(), 2u);
}

TEST_P(ZzTest, TheConditionsListTheAccountsToPageThrough) {
  struct Case {
    const char* what;
    ZzConditions c;
    QStringList codes;
  };
  auto cond = [](const char* s, const char* e, const char* g1, const char* g2, bool end) {
    ZzConditions c;
    c.kmStart = QString::fromUtf8(s), c.kmEnd = QString::fromUtf8(e);
    c.gradeStart = QString::fromUtf8(g1), c.gradeEnd = QString::fromUtf8(g2), c.allEnd = end;
    return c;
  };
  const QList<Case> cases = {
      {"range end with its sub-accounts, first grade", cond("1001", "1002", "1", "2", false),
       {"1001", "1002", "100201", "100202"}},
      {"only a start", cond("6001", "", "1", "1", false), {"6001", "6602"}},
      {"end accounts only", cond("1002", "1002", "", "", true), {"100201", "100202"}},
  };
  for (const Case& c : cases) {
    QStringList codes;
    for (const ZzAccount& a : ZzAccounts(conn(), c.c)) codes << a.code;
    EXPECT_EQ(codes, c.codes) << c.what;
  }
  RecordingReporter rep;
  ZzConditions bad = cond("", "", "10", "9", false);
  EXPECT_EQ(CheckZzConditions(Env(), bad, rep), ZzConditions::Field::Grade);
  EXPECT_EQ(rep.LastText(), QStringLiteral("起始级次不能大于终止级次！"));
}

TEST_P(ZzTest, TheWindowTitlesLoadsRefusesAndDrills) {
  ZzWindow w(Env(false));
  RecordingReporter rep;
  w.SetReporter(&rep);
  QStringList asked;
  w.SetGate([&](const QString& id, int mode) {
    asked << QStringLiteral("%1 %2").arg(id).arg(mode);
    return true;
  });
  w.SetAccounts({{"100202", "中国银行美元户"}, {"6001", "主营业务收入"}}, false);
  // A sub-account is titled by its first-grade account.
  EXPECT_EQ(w.Title(), QStringLiteral("银行存款总账"));
  EXPECT_EQ(w.StyleCombo()->count(), 2);  // 金额式 and 外币金额式
  EXPECT_EQ(w.Rows().size(), 5u);
  w.SetFormat(QStringLiteral("外币金额式"));
  // Amounts of 100,000,000 and more, and foreign balances of 1,000,000 and
  // more, were elided: each figure column holds the largest a line carries.
  {
    const int largest = w.Grid()->fontMetrics().horizontalAdvance(QStringLiteral("-9,999,999,999,999.99"));
    for (int c : {ZzLayout::kDebitFgn, ZzLayout::kDebitAmt, ZzLayout::kCreditFgn, ZzLayout::kCreditAmt,
                  ZzLayout::kBalFgn, ZzLayout::kBalAmt}) {
      EXPECT_FALSE(w.Grid()->isColumnHidden(c)) << c;
      EXPECT_GE(w.Grid()->columnWidth(c), largest) << c;
    }
  }
  w.resize(1100, 420);
  w.show();
  w.grab().save(qEnvironmentVariable("GL_ARTIFACTS", QStringLiteral("/tmp")) + QStringLiteral("/zz_window.png"));
  // Cash and bank accounts have their journals.
  w.Grid()->setCurrentIndex(w.Grid()->model()->index(1, 0));
  w.DrillMxz();
  EXPECT_EQ(rep.LastText(), QStringLiteral("现金银行科目请到(银行现金)中查询！"));

  w.SelectAccount(1);
  w.Grid()->setCurrentIndex(w.Grid()->model()->index(3, 0));
  w.DrillMxz();
  EXPECT_EQ(asked, QStringList({"GL0305 -1", "GL0305 0"}));
  EXPECT_EQ(rep.LastText(), QStringLiteral("[明细账]尚未提供,暂时不能使用"));

  // Under query rights per account, an account not granted stays empty.
  Env(false).Options().SetQryCtlSubj(true);
  w.SelectAccount(0);
  EXPECT_EQ(rep.LastText(), QStringLiteral("您没有该科目的查询权限"));
  EXPECT_TRUE(w.Rows().empty());
  conn().Execute(QStringLiteral("INSERT INTO GL_mcodeauth (iType, cauth, UserName) VALUES (1, '100202', ?)"),
                 {set_->plain().name});
  w.SelectAccount(0);
  EXPECT_EQ(w.Rows().size(), 5u);
}

// Default widths of the individual detail ledgers: 金额式 keeps the date,
// voucher, the sub-kind's keys, digest, the two amounts, direction and the
// balance; the year and month columns never show.
TEST(ZzLayoutTest, RestoredIndividualLedgerShowsWhatItsKindAndFormatKeep) {
  auto shown = [](const std::vector<ZzLayout::Column>& cols) {
    QStringList out;
    for (const ZzLayout::Column& c : cols)
      if (c.width > 0) out << c.bottom;
    return out;
  };
  EXPECT_EQ(shown(ZzLayout::RestoreLayout1(QStringLiteral("金额式"), 1)),
            QStringList({"日期", "凭证号数", "部门编码", "部门名称", "个人编码", "个人名称", "摘要", "借方", "贷方",
                         "方向", "余额"}));
  EXPECT_EQ(shown(ZzLayout::RestoreLayout1(QStringLiteral("金额式"), 3)),
            QStringList({"日期", "凭证号数", "科目编码", "科目名称", "摘要", "借方", "贷方", "方向", "余额"}));
  EXPECT_EQ(shown(ZzLayout::RestoreLayout1(QStringLiteral("数量外币式"), 4)).size(), 17);
}

TEST_P(ZzTest, OtherBooksOpenTheGeneralLedgerAndTheBalanceTableAtAnAccount) {
  std::unique_ptr<ZzWindow> zz(ZzOpen::OpenFor(
      Env(), {{QStringLiteral("account"), QStringLiteral("6001")},
              {QStringLiteral("accounts"), QStringList{QStringLiteral("1001 库存现金"), QStringLiteral("6001 主营业务收入")}}},
      nullptr));
  EXPECT_EQ(zz->SeparateCode(), QStringLiteral("6001"));
  EXPECT_EQ(zz->AccountCombo()->count(), 2);
  EXPECT_EQ(zz->Rows().size(), 5u);
  std::unique_ptr<YebWindow> yeb(YebOpen::OpenFor(
      Env(), {{QStringLiteral("account"), QStringLiteral("1002")}, {QStringLiteral("m1"), 2}, {QStringLiteral("m2"), 3}},
      nullptr));
  QStringList codes;
  for (const YebRow& r : yeb->Rows()) codes << r.Code();
  EXPECT_EQ(codes, QStringList({"1002", "100201", "100202", "资产小计", "合计"}));
  EXPECT_EQ(yeb->MonthText(), QStringLiteral("月份：2025.02-2025.03"));
}

// The general ledger of many accounts from one read gives each account the
// book it has alone, parents and unposted lines included.
TEST_P(ZzTest, ManyAccountsAtOnceGiveEachAccountItsOwnBook) {
  const QStringList codes = {"1001", "1002", "100201", "100202", "1221", "1403", "2202", "6001", "6602"};
  for (bool include : {false, true}) {
    Rows all;
    const books::BookResult r = basGrwl::LoadSlzzAccounts(Env().Conn(), codes, include, all);
    ASSERT_TRUE(r.IsComplete()) << r.message.toStdString();
    QString one, many;
    for (const QString& code : codes) one += BookText(Book(code, include), QStringLiteral("数量外币式"));
    many = BookText(all.rows, QStringLiteral("数量外币式"));
    EXPECT_EQ(many, one) << include;
  }
}

// The general ledger of every account reads the balance rows once in the
// order of their key: no grouping of rows that are unique already (a
// sort of the whole year's rows) and no join of the chart.
TEST_P(ZzTest, GeneralLedgerOfAllAccountsReadsTheBalanceRowsInKeyOrder) {
  if (!Env().Conn().IsSqlite()) GTEST_SKIP() << "the server plans by its statistics; plans are checked on the file engine";
  QList<QString> chart;
  for (auto rs = conn().OpenRecordset(QStringLiteral("SELECT ccode FROM code")); !rs->Eof(); rs->MoveNext())
    chart << rs->Text(0);
  auto rs =
      Env().Conn().OpenRecordset(QStringLiteral("EXPLAIN QUERY PLAN ") + basGrwl::PostedAccountRowsSql(),
                                 dbOpenForwardOnly, basGrwl::SlzzAccountsSpan(chart));
  QString plan;
  for (; !rs->Eof(); rs->MoveNext()) plan += rs->Text(QStringLiteral("detail")) + QLatin1Char('\n');
  EXPECT_EQ(plan, QStringLiteral("SEARCH t USING INDEX ccode_period_GL_accsum (ccode>? AND ccode<?)\n"));
}

// The batch print's general ledger of some accounts reads the rows of those
// accounts and their sub-accounts, not every balance row of the year nor
// every account that holds figures: its reads bind the span of the chart
// the accounts cover, and give the rows of that span alone.
TEST_P(ZzTest, TheBatchLedgerOfOneAccountReadsThatAccountsRows) {
  const QList<QString> asked{QStringLiteral("1002")};
  const QVariantList span = basGrwl::SlzzAccountsSpan(asked);
  EXPECT_EQ(span, QVariantList({QStringLiteral("1002"), QStringLiteral("1003")}));
  const qint64 own = conn()
                         .Scalar(QStringLiteral("SELECT COUNT(*) FROM GL_accsum WHERE ccode LIKE '1002%' AND "
                                                "iperiod BETWEEN 1 AND 12"))
                         .toLongLong();
  const qint64 all =
      conn()
          .Scalar(QStringLiteral("SELECT COUNT(*) FROM GL_accsum WHERE iperiod BETWEEN 1 AND 12"))
          .toLongLong();
  ASSERT_GT(own, 0);
  ASSERT_GT(all, own);
  const auto codesOf = [&](const QString& sql, const QVariantList& params) {
    QStringList codes;
    for (auto rs = conn().OpenRecordset(sql, dbOpenForwardOnly, params); !rs->Eof(); rs->MoveNext())
      codes << rs->Text(0);
    return codes;
  };
  const QStringList rows = codesOf(basGrwl::PostedAccountRowsSql(), span);
  EXPECT_EQ(rows.size(), own);
  for (const QString& code : rows) EXPECT_TRUE(code.startsWith(QStringLiteral("1002"))) << code.toStdString();
  for (bool include : {false, true}) {
    const QStringList held = codesOf(basGrwl::HeldAccountsSql(conn(), include), include ? span + span : span);
    EXPECT_FALSE(held.isEmpty());
    for (const QString& code : held)
      EXPECT_TRUE(code.startsWith(QStringLiteral("1002"))) << code.toStdString();
    // The book as the account's own.
    Rows one;
    ASSERT_TRUE(basGrwl::LoadSlzzAccounts(conn(), asked, include, one).IsComplete());
    EXPECT_EQ(BookText(one.rows, QStringLiteral("数量外币式")),
              BookText(Book(QStringLiteral("1002"), include), QStringLiteral("数量外币式")))
        << include;
  }
  // On the file engine each read seeks the span in the index.
  if (conn().IsSqlite())
    for (const QString& sql : {basGrwl::PostedAccountRowsSql(), basGrwl::HeldAccountsSql(conn(), false)}) {
      QString plan;
      for (auto rs =
               conn().OpenRecordset(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, dbOpenForwardOnly, span);
           !rs->Eof(); rs->MoveNext())
        plan += rs->Text(QStringLiteral("detail")) + QLatin1Char('\n');
      EXPECT_TRUE(
          plan.contains(QStringLiteral("USING INDEX ccode_period_GL_accsum (ccode>? AND ccode<?)")) ||
          plan.contains(QStringLiteral("USING COVERING INDEX ccode_period_GL_accsum (ccode>? AND ccode<?)")))
          << plan.toStdString();
    }
  // The span of codes in any order: from the least to the end of the range
  // that ends last, a parent's before its sub-account's.
  struct Span {
    QList<QString> codes;
    QVariantList span;
  };
  const QList<Span> spans = {
      {{"100201", "1002", "1001"}, {"1001", "1003"}},
      {{"6602", "100201"}, {"100201", "6603"}},
      {{"660201", "66"}, {"66", "67"}},
      {{"2202", "220201", "1"}, {"1", "2203"}},
      {{"2202", "2", "220201"}, {"2", "3"}},
      {{"1221", "12219"}, {"1221", "1222"}},
  };
  for (const Span& c : spans)
    EXPECT_EQ(basGrwl::SlzzAccountsSpan(c.codes), c.span) << c.codes.join(' ').toStdString();
  // Asked out of the chart's order, each account still gets its own book.
  const QList<QString> mixed{"6602", "1002", "100201", "6001", "1001", "100202"};
  Rows some;
  ASSERT_TRUE(basGrwl::LoadSlzzAccounts(conn(), mixed, false, some).IsComplete());
  QString each;
  for (const QString& code : mixed) each += BookText(Book(code), QStringLiteral("数量外币式"));
  EXPECT_EQ(BookText(some.rows, QStringLiteral("数量外币式")), each);
  // No account asked reads nothing.
  Rows none;
  EXPECT_TRUE(basGrwl::LoadSlzzAccounts(conn(), {}, false, none).IsComplete());
  EXPECT_TRUE(none.rows.empty());
}

// The balance table and the general ledger of every account find their
// accounts from the balance rows, code by code, instead of walking the
// chart: a real enterprise's chart holds thousands of accounts (customers
// and items as sub-accounts) that hold nothing in a year.
TEST_P(ZzTest, TheBooksOfEveryAccountSeekTheirAccountsFromTheBalanceRows) {
  if (!Env().Conn().IsSqlite()) GTEST_SKIP() << "the server plans by its statistics; plans are checked on the file engine";
  const auto planOf = [&](const QString& sql, const QVariantList& params) {
    auto rs = Env().Conn().OpenRecordset(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, dbOpenForwardOnly, params);
    QString plan;
    for (; !rs->Eof(); rs->MoveNext()) plan += rs->Text(QStringLiteral("detail")) + QLatin1Char('\n');
    return plan;
  };
  Fseyeb::Params p;
  p.iper1 = QStringLiteral("1");
  p.iper2 = QStringLiteral("12");
  p.c_code2 = QStringLiteral("我");
  p.n_jc1 = 1;
  p.n_jc2 = 2;
  const CodeRules::SqlPredicate table = Fseyeb::AccountsStatement(Env().Conn(), p);
  p.ibk = 0;
  const CodeRules::SqlPredicate withUnposted = Fseyeb::AccountsStatement(Env().Conn(), p);
  const QVariantList span = basGrwl::SlzzAccountsSpan({QStringLiteral("1001"), QStringLiteral("6602")});
  for (const QString& plan :
       {planOf(table.text, table.params), planOf(withUnposted.text, withUnposted.params),
        planOf(basGrwl::HeldAccountsSql(Env().Conn(), false), span),
        planOf(basGrwl::HeldAccountsSql(Env().Conn(), true), span + span)}) {
    EXPECT_TRUE(plan.contains(QStringLiteral("SEARCH code USING INDEX"))) << plan.toStdString();
    EXPECT_FALSE(plan.contains(QStringLiteral("SCAN code"))) << plan.toStdString();
    EXPECT_FALSE(plan.contains(QStringLiteral("code_grade"))) << plan.toStdString();
  }
}

// The accounts that hold figures in a span of a chart grown by 100,000
// accounts without any, after the server last took its statistics: sought
// through the code index from the balance rows and the unposted lines, the
// rest of the chart never read, and the same accounts and books as before.
// With the unposted lines the statement asks the code index for either of
// two lists (an OR of two subqueries): the server seeks each list in it and
// joins the two (a bitmap OR), the file engine seeks each code, neither
// walks the chart.
TEST_P(ZzTest, TheHeldAccountsOfAGrownChartAreSoughtNotWalked) {
  // An account whose one line is unposted: held only with the unposted lines.
  conn().Execute(QStringLiteral("INSERT INTO code (ccode, ccode_name, cclass, igrade, bend) VALUES ('1012', "
                                "'其他货币资金', '资产', 1, 1)"));
  Voucher(3, QStringLiteral("转"), {{.code = "1012", .debitFen = 900}, {.code = "6001", .creditFen = 900}},
          /*audited=*/false);
  const QVariantList span = basGrwl::SlzzAccountsSpan({QStringLiteral("1"), QStringLiteral("9")});
  const QList<QString> asked{"1001", "1002", "100201", "1012", "6001", "6602"};
  const auto heldOf = [&](bool include) {
    QStringList codes;
    for (auto rs = conn().OpenRecordset(basGrwl::HeldAccountsSql(conn(), include), dbOpenForwardOnly,
                                        include ? span + span : span);
         !rs->Eof(); rs->MoveNext())
      codes << rs->Text(0);
    codes.sort();
    return codes;
  };
  const auto bookOf = [&](bool include) {
    Rows all;
    EXPECT_TRUE(basGrwl::LoadSlzzAccounts(conn(), asked, include, all).IsComplete());
    return BookText(all.rows, QStringLiteral("数量外币式"));
  };
  QStringList held[2];
  QString books[2];
  for (bool include : {false, true}) {
    held[include] = heldOf(include);
    books[include] = bookOf(include);
    ASSERT_FALSE(books[include].isEmpty());
  }
  EXPECT_FALSE(held[0].contains(QStringLiteral("1012")));
  EXPECT_TRUE(held[1].contains(QStringLiteral("1012")));
  if (!conn().IsSqlite()) conn().Execute(QStringLiteral("ANALYZE"));
  AddEmptyEndAccounts(conn(), 100000);
  for (bool include : {false, true}) {
    EXPECT_EQ(heldOf(include), held[include]) << include;
    EXPECT_EQ(bookOf(include), books[include]) << include;
    const QString sql = basGrwl::HeldAccountsSql(conn(), include);
    const QVariantList params = include ? span + span : span;
    const QString plan = PlanOf(conn(), sql, params);
    if (conn().IsSqlite()) {
      EXPECT_FALSE(plan.contains(QRegularExpression(QStringLiteral("SCAN code( |$)"),
                                                    QRegularExpression::MultilineOption)))
          << include << "\n" << qPrintable(plan);
      continue;
    }
    const LinesRead rows = ServerRowsRead(conn(), QStringLiteral("code"), [&] {
      for (auto rs = conn().OpenRecordset(sql, dbOpenForwardOnly, params); !rs->Eof(); rs->MoveNext()) {
      }
    });
    EXPECT_EQ(rows.tablePasses, 0) << include << "\n" << qPrintable(plan);
    EXPECT_LE(rows.rows, 4 * (held[include].size() + 5)) << include << "\n" << qPrintable(plan);
  }
}

// Accounts without figures added to the chart change no row of the balance
// table or of the general ledger of every account; a parent whose figures
// are all its sub-account's unposted lines keeps its name and its book.
TEST_P(ZzTest, AccountsWithoutFiguresChangeNoRowOfTheBooksOfEveryAccount) {
  const auto chart = [&] {
    QList<QString> codes;
    auto rs = conn().OpenRecordset(QStringLiteral("SELECT ccode FROM code ORDER BY ccode"));
    for (; !rs->Eof(); rs->MoveNext()) codes << rs->Text(0);
    return codes;
  };
  const auto tableText = [&](int ibk) {
    Fseyeb::Params p;
    p.iper1 = QStringLiteral("1");
    p.iper2 = QStringLiteral("3");
    p.ibk = ibk;
    p.kmlxs = {QStringLiteral("资产"), QStringLiteral("负债"), QStringLiteral("权益"), QStringLiteral("损益")};
    QString out;
    for (const Fseyeb::Row& r : Fseyeb::GL_P_FSEYEB(conn(), p))
      out += QStringLiteral("%1 %2 %3|%4 %5|%6 %7|%8 %9|%10 %11|%12\n")
                 .arg(r.cCode, r.ccode_name)
                 .arg(r.lx)
                 .arg(r.sbb.Units())
                 .arg(r.sbb1.Units())
                 .arg(r.smd.Units())
                 .arg(r.smc.Units())
                 .arg(r.sld.Units())
                 .arg(r.slc.Units())
                 .arg(r.smm.Units())
                 .arg(r.smm1.Units())
                 .arg(r.sbb_s);
    return out;
  };
  const auto ledgerText = [&](bool include) {
    Rows all;
    const books::BookResult r = basGrwl::LoadSlzzAccounts(conn(), chart(), include, all);
    EXPECT_TRUE(r.IsComplete()) << r.message.toStdString();
    QString names;
    for (const books::BookRow& row : all.rows) names += row.account + QLatin1Char(' ') + row.accountName + QLatin1Char('\n');
    return names + BookText(all.rows, QStringLiteral("数量外币式"));
  };
  const QString posted = tableText(1), withUnposted = tableText(0);
  const QString ledger = ledgerText(false), ledgerUnposted = ledgerText(true);
  QList<QVariantList> empty;
  for (const char* top : {"1811", "2811"}) {
    empty.append({QString::fromLatin1(top), QStringLiteral("往来单位"), QStringLiteral("资产"), 1, 0});
    for (int sub = 1; sub <= 30; ++sub)
      empty.append({QString::fromLatin1(top) + QStringLiteral("%1").arg(sub, 2, 10, QLatin1Char('0')),
                    QStringLiteral("单位%1").arg(sub), QStringLiteral("资产"), 2, 1});
  }
  conn().InsertRows(QStringLiteral("code"), QStringLiteral("ccode, ccode_name, cclass, igrade, bend"), empty);
  EXPECT_EQ(tableText(1), posted);
  EXPECT_EQ(tableText(0), withUnposted);
  EXPECT_EQ(ledgerText(false), ledger);
  EXPECT_EQ(ledgerText(true), ledgerUnposted);

  // A parent and its sub-account with unposted lines only: no balance rows.
  Voucher(3, QStringLiteral("转"),
          {{.code = "281101", .debitFen = 700}, {.code = "1001", .creditFen = 700}}, /*audited=*/false);
  Rows parent;
  ASSERT_TRUE(basGrwl::LoadSlzzAccounts(conn(), {QStringLiteral("2811")}, true, parent).IsComplete());
  ASSERT_FALSE(parent.rows.empty());
  EXPECT_EQ(parent.rows.front().accountName, QStringLiteral("往来单位"));
  EXPECT_EQ(BookText(parent.rows, QStringLiteral("数量外币式")),
            BookText(Book(QStringLiteral("2811"), true), QStringLiteral("数量外币式")));
  EXPECT_TRUE(tableText(0).contains(QStringLiteral("2811 往来单位")));
}

INSTANTIATE_TEST_SUITE_P(Engines, ZzTest, kTestEngines, TestEngineName);

// Digests with their auxiliary items: a book's options choose the items,
// the chronological ledger appends every item the account keeps.
#include <QCheckBox>

#include "BooksFixture.h"
#include "books/DigestTails.h"
#include "books/ui/frmDigestOpt.h"
#include "support/EmptyAccounts.h"
#include "support/LineYear.h"
#include "support/MessageRecorder.h"

namespace bookstest {
namespace {

using books::BookRow;
using books::DigestTails;

class DigestTailsTest : public BooksTest {
 protected:
  void Options(const QStringList& on) {
    conn().Execute(QStringLiteral("DELETE FROM GL_DigestDisp WHERE cAccbook = '明细账'"));
    for (const char* item : {"部门", "个人", "项目", "客户", "供应商", "结算方式", "票号", "日期", "业务员"})
      conn().Execute(QStringLiteral("INSERT INTO GL_DigestDisp (cAccbook, cDigest, bDisplay) VALUES ('明细账', ?, ?)"),
                     {QString::fromUtf8(item), on.contains(QString::fromUtf8(item)) ? 1 : 0});
  }
  static BookRow Line(const QString& code, const QString& digest) {
    BookRow r;
    r.lineCode = code;
    r.digest = digest;
    return r;
  }
};

TEST_P(DigestTailsTest, TheBookOptionsChooseTheItems) {
  BookRow pay = Line(QStringLiteral("2202"), QStringLiteral("付货款"));
  pay.supplier = QStringLiteral("001");
  pay.billNo = QStringLiteral("1023");
  BookRow travel = Line(QStringLiteral("122101"), QStringLiteral("借差旅费"));
  travel.dept = QStringLiteral("01");
  travel.person = QStringLiteral("001");
  const struct {
    QStringList on;
    const BookRow* row;
    const char* text;
  } cases[] = {
      {{"供应商", "票号"}, &pay, "付货款_天津钢材_1023"},
      {{"日期"}, &pay, "付货款"},
      {{"部门", "个人"}, &travel, "借差旅费_行政部_张三"},
      {{"个人"}, &travel, "借差旅费_张三"},
      // The account keeps no supplier: nothing to append.
      {{"供应商"}, &travel, "借差旅费"},
  };
  for (const auto& k : cases) {
    Options(k.on);
    EXPECT_EQ(DigestTails::ForBook(Env(), QStringLiteral("明细账"))->Compose(*k.row), QString::fromUtf8(k.text))
        << k.on.join(QLatin1Char(',')).toStdString();
  }
  // A book without options shows plain digests.
  EXPECT_EQ(DigestTails::ForBook(Env(), QStringLiteral("无此账"))->Compose(pay), QStringLiteral("付货款"));
}

TEST_P(DigestTailsTest, TheChronologicalLedgerAppendsEveryItemTheAccountKeeps) {
  const auto all = DigestTails::All(Env());
  BookRow travel = Line(QStringLiteral("122101"), QStringLiteral("借差旅费"));
  travel.dept = QStringLiteral("01");
  travel.person = QStringLiteral("001");
  EXPECT_EQ(all->Compose(travel), QStringLiteral("借差旅费_行政部_张三"));
  BookRow office = Line(QStringLiteral("660201"), QStringLiteral("买文具"));
  office.dept = QStringLiteral("02");
  office.settle = QStringLiteral("202");
  EXPECT_EQ(all->Compose(office), QStringLiteral("买文具_财务部_202"));
}

TEST_P(DigestTailsTest, OptionsWindowStoresTheTickedItemsForTheBook) {
  Options({QStringLiteral("部门")});
  MessageRecorder messages;
  books::frmDigestOpt dlg(Env(), QStringLiteral("明细账"));
  EXPECT_TRUE(dlg.chkItems[DigestTails::kDept]->isChecked());
  dlg.chkItems[DigestTails::kDept]->setChecked(false);
  dlg.chkItems[DigestTails::kBillNo]->setChecked(true);
  ASSERT_TRUE(dlg.Save());
  const DigestTails::Options on = DigestTails::LoadOptions(conn(), QStringLiteral("明细账"));
  EXPECT_FALSE(on[DigestTails::kDept]);
  EXPECT_TRUE(on[DigestTails::kBillNo]);
  // A failed store changes nothing and says so.
  if (db_->IsServer()) {
    conn().Execute(QStringLiteral("CREATE FUNCTION no_opt() RETURNS trigger LANGUAGE plpgsql AS "
                                  "$$BEGIN IF NEW.cdigest = '日期' THEN RAISE EXCEPTION 'refused'; END IF; "
                                  "RETURN NEW; END$$"));
    conn().Execute(QStringLiteral("CREATE TRIGGER no_opt BEFORE UPDATE ON GL_DigestDisp FOR EACH ROW EXECUTE "
                                  "FUNCTION no_opt()"));
  } else {
    conn().Execute(QStringLiteral("CREATE TRIGGER no_opt BEFORE UPDATE OF bDisplay ON GL_DigestDisp "
                                  "WHEN NEW.cDigest = '日期' BEGIN SELECT RAISE(ABORT, 'refused'); END"));
  }
  dlg.chkItems[DigestTails::kDept]->setChecked(true);
  EXPECT_FALSE(dlg.Save());
  EXPECT_FALSE(DigestTails::LoadOptions(conn(), QStringLiteral("明细账"))[DigestTails::kDept]);
  ASSERT_EQ(messages.shown.size(), 1);
  EXPECT_TRUE(messages.shown[0].text.startsWith(QStringLiteral("摘要选项未能保存：")));
}

// The window shows the options the book is using now: after 确定 (applied,
// not stored) it reopens with that choice, not with the stored one, so a
// second 确定 does not bring the stored options back.
TEST_P(DigestTailsTest, OptionsWindowShowsTheBooksCurrentChoice) {
  Options({QStringLiteral("部门")});
  DigestTails::Options applied{};
  applied[DigestTails::kBillNo] = true;
  const auto current = DigestTails::WithOptions(Env(), applied);
  books::frmDigestOpt dlg(Env(), QStringLiteral("明细账"), current.get());
  EXPECT_FALSE(dlg.chkItems[DigestTails::kDept]->isChecked());
  EXPECT_TRUE(dlg.chkItems[DigestTails::kBillNo]->isChecked());
  EXPECT_EQ(dlg.Options(), applied);
}

// The bank journal never offers the bill number: its box is cleared and
// disabled, and confirming clears the option, whatever was stored.
TEST_P(DigestTailsTest, TheBankJournalNeverOffersTheBillNumber) {
  const struct {
    const char* book;
    bool offered;
  } cases[] = {{"银行日记账", false}, {"现金日记账", true}, {"日记账", true}};
  for (const auto& k : cases) {
    const QString book = QString::fromUtf8(k.book);
    conn().Execute(QStringLiteral("UPDATE GL_DigestDisp SET bDisplay = 1 WHERE cAccbook = ? AND cDigest = ?"),
                   {book, QStringLiteral("票号")});
    ASSERT_TRUE(DigestTails::LoadOptions(conn(), book)[DigestTails::kBillNo]) << k.book;
    for (const bool withCurrent : {false, true}) {
      const auto current = DigestTails::ForBook(Env(), book);
      books::frmDigestOpt dlg(Env(), book, withCurrent ? current.get() : nullptr);
      EXPECT_EQ(dlg.chkItems[DigestTails::kBillNo]->isEnabled(), k.offered) << k.book;
      EXPECT_EQ(dlg.chkItems[DigestTails::kBillNo]->isChecked(), k.offered) << k.book;
      EXPECT_EQ(dlg.Options()[DigestTails::kBillNo], k.offered) << k.book;
      if (withCurrent) continue;
      ASSERT_TRUE(dlg.Save()) << k.book;
      EXPECT_EQ(DigestTails::LoadOptions(conn(), book)[DigestTails::kBillNo], k.offered) << k.book;
    }
  }
}

// The user items are offered under the names the account set gives them,
// not as 自定义1 to 自定义10, which told the user nothing about which is which.
TEST_P(DigestTailsTest, OptionsWindowNamesTheUserItemsAsTheAccountSetDoes) {
  conn().Execute(QStringLiteral("UPDATE UserDef SET cItemName = ? WHERE cItem = ?"),
                 {QStringLiteral("合同号"), QStringLiteral("cDefine1")});
  conn().Execute(QStringLiteral("UPDATE UserDef SET cItemName = '' WHERE cItem = ?"), {QStringLiteral("cDefine3")});
  books::frmDigestOpt dlg(Env(), QStringLiteral("明细账"));
  EXPECT_EQ(dlg.chkItems[DigestTails::kDefine1]->text(), QStringLiteral("合同号"));
  EXPECT_EQ(dlg.chkItems[DigestTails::kDefine1 + 1]->text(), QStringLiteral("自定义项2"));
  // An item without a name keeps its number.
  EXPECT_EQ(dlg.chkItems[DigestTails::kDefine1 + 2]->text(), QStringLiteral("自定义3"));
  EXPECT_EQ(dlg.chkItems[DigestTails::kDept]->text(), QStringLiteral("部门"));
}

// A book's digests read the chart of its lines' accounts (the ledger's
// account and those under it), not the chart: accounts outside the book
// joining it (on the server after it last took its statistics, as many as
// make a walk of the chart dearer than the seeks) change no digest, and the
// rows of the chart read for them stay as they were.
TEST_P(DigestTailsTest, ADetailLedgersDigestsReadTheChartOfItsLinesAlone) {
  FixtureYear();
  Options({QStringLiteral("部门")});
  books::BookCondition c;
  c.grouping = books::BookGrouping::Merged;
  c.mergedAccount = QStringLiteral("6602");
  c.monthFrom = 1;
  c.monthTo = 3;
  const auto digests = [&](qint64& chartRows) {
    std::shared_ptr<const DigestTails> tails;
    QStringList out;
    const auto work = [&] {
      tails = DigestTails::ForBook(Env(), QStringLiteral("明细账"));
      CollectSink sink;
      books::RunBook(Env().Conn(), c, sink);
      for (const BookRow& r : sink.rows)
        if (r.kind == books::RowKind::Line) out << tails->Compose(r);
    };
    chartRows = conn().IsSqlite() ? (work(), tails->ChartRowsRead())
                                  : ServerRowsRead(Env().Conn(), QStringLiteral("code"), work).rows;
    return out;
  };
  // The chart rows the run reads without the digests, on the server.
  const auto bookAlone = [&] {
    if (conn().IsSqlite()) return qint64{0};
    return ServerRowsRead(Env().Conn(), QStringLiteral("code"), [&] {
             CollectSink sink;
             books::RunBook(Env().Conn(), c, sink);
           }).rows;
  };
  qint64 before = 0, after = 0;
  const QStringList shown = digests(before);
  EXPECT_EQ(shown, (QStringList{QStringLiteral("买文具_行政部"), QStringLiteral("领料_财务部")}));
  const qint64 bookBefore = bookAlone();
  AddEmptyEndAccounts(conn(), conn().IsSqlite() ? 2000 : 20000);
  EXPECT_EQ(digests(after), shown);
  // SQLite: the accounts the digests read (6602 and its two leaves); the
  // server: the chart rows the book and its digests read, the digests
  // adding no more than the book's own read grew by.
  if (conn().IsSqlite()) {
    EXPECT_EQ(before, 3);
    EXPECT_EQ(after, 3);
  } else {
    EXPECT_LE(after - bookAlone(), before - bookBefore + 10);
    EXPECT_LE(after, before + 10);
  }
}

// A book of many ledgers (each account its ledger, as 部门明细账 over an
// office's department accounts) reads the chart for its digests in a few
// statements, not in one a ledger.
TEST_P(DigestTailsTest, ABookOfManyLedgersReadsTheChartInAFewStatements) {
  const QStringList kept = AddKeptEndAccounts(conn(), 60, QStringLiteral("8801"), QStringLiteral("bdept"));
  QList<bookstest::Line> lines;
  for (const QString& code : kept)
    lines << bookstest::Line{.code = code, .md = 1, .digest = QStringLiteral("领用"), .dept = QStringLiteral("01")};
  lines << bookstest::Line{.code = QStringLiteral("1001"), .mc = 60, .digest = QStringLiteral("领用")};
  AddVoucher(1, QStringLiteral("转"), lines, QStringLiteral("2025-01-12"));
  Post(1);
  Options({QStringLiteral("部门")});
  books::BookCondition c;
  c.accountPrefixes = kept;
  c.monthFrom = c.monthTo = 1;
  CollectSink sink;
  books::RunBook(Env().Conn(), c, sink);
  const auto tails = DigestTails::ForBook(Env(), QStringLiteral("明细账"));
  const qint64 asked = Env().Conn().StatementsAsked();
  QStringList shown;
  for (const BookRow& r : sink.rows)
    if (r.kind == books::RowKind::Line) shown << tails->Compose(r);
  EXPECT_EQ(shown, QStringList(QList<QString>(kept.size(), QStringLiteral("领用_行政部"))));
  // A few ledgers one by one, then their top account at once, and the
  // departments' names.
  EXPECT_LE(Env().Conn().StatementsAsked() - asked, 6);
}

// Read ahead for an account, the tails compose its lines without a word to
// the database: a run that composes its lines as they stream asks nothing
// between them.
TEST_P(DigestTailsTest, ReadAheadForAnAccountComposesItsLinesWithoutALookUp) {
  FixtureYear();
  Options({QStringLiteral("部门"), QStringLiteral("客户")});
  books::BookCondition c;
  c.grouping = books::BookGrouping::Merged;
  c.mergedAccount = QStringLiteral("6602");
  c.monthFrom = 1;
  c.monthTo = 3;
  CollectSink sink;
  books::RunBook(Env().Conn(), c, sink);
  const auto tails = DigestTails::ForBook(Env(), QStringLiteral("明细账"));
  tails->ReadAhead({QStringLiteral("6602")});
  const qint64 asked = Env().Conn().StatementsAsked();
  QStringList shown;
  for (const BookRow& r : sink.rows)
    if (r.kind == books::RowKind::Line) shown << tails->Compose(r);
  EXPECT_EQ(shown, (QStringList{QStringLiteral("买文具_行政部"), QStringLiteral("领料_财务部")}));
  EXPECT_EQ(Env().Conn().StatementsAsked(), asked);
}

INSTANTIATE_TEST_SUITE_P(Engines, DigestTailsTest, kTestEngines, TestEngineName);

}  // namespace
}  // namespace bookstest

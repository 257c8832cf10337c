// The digests' tails in the batch prints: the names and the accounts' items
// read before the lines stream (a look-up while a server's stream is open
// loads the rest of the stream into memory first), the projects' names in a
// statement a class whatever the number of projects, and the journal batch
// reading its options and names once for the run, not once an account.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

#include "BooksFixture.h"
#include "PdfText.h"
#include "books/DigestTails.h"
#include "books/ui/frmMxzPrn.h"
#include "books/ui/frmRjzPrn.h"
#include "support/EmptyAccounts.h"
#include "support/MessageRecorder.h"
#include "support/RunCost.h"

namespace bookstest {
namespace {

using namespace books;

class TailsReadAheadTest : public BooksTest {
 protected:
  // The items shown for `book`, every other item off.
  void Tails(const QString& book, const QStringList& on) {
    conn().Execute(QStringLiteral("DELETE FROM GL_DigestDisp WHERE cAccbook = ?"), {book});
    for (int i = 0; i < DigestTails::kDefine1; ++i)
      conn().Execute(QStringLiteral("INSERT INTO GL_DigestDisp (cAccbook, cDigest, bDisplay) VALUES (?, ?, ?)"),
                     {book, DigestTails::ItemName(i), on.contains(DigestTails::ItemName(i)) ? 1 : 0});
  }
  // Gives the project of class 01 to the lines of `digest`.
  void Project(const QString& digest, const QString& item) {
    conn().Execute(QStringLiteral("UPDATE GL_accvouch SET citem_class = '01', citem_id = ? WHERE cdigest = ?"),
                   {item, digest});
  }
  QString Pdf(const QString& name) { return QDir(ArtifactFolder(QStringLiteral("tails"))).filePath(name); }
};

// Several ledgers of accounts that keep a department, a person, a customer
// and a project, each line with its item: the detail ledgers' batch print
// asks nothing while a ledger's lines stream, and every digest shows its
// tails.
TEST_P(TailsReadAheadTest, TheDetailBatchAsksNothingWhileItsLinesStream) {
  if (!HavePdfToText()) GTEST_SKIP() << "pdftotext is missing";
  AddVoucher(1, QStringLiteral("转"),
             {{.code = QStringLiteral("1122"), .md = 30, .digest = QStringLiteral("赊销"), .cus = QStringLiteral("001")},
              {.code = QStringLiteral("122101"), .md = 20, .digest = QStringLiteral("借支"), .dept = QStringLiteral("01"),
               .person = QStringLiteral("001")},
              {.code = QStringLiteral("1604"), .md = 40, .digest = QStringLiteral("工料")},
              {.code = QStringLiteral("660201"), .md = 10, .digest = QStringLiteral("文具"), .dept = QStringLiteral("02")},
              {.code = QStringLiteral("6001"), .mc = 100, .digest = QStringLiteral("收入")}});
  AddVoucher(2, QStringLiteral("转"),
             {{.code = QStringLiteral("1604"), .md = 50, .digest = QStringLiteral("土方")},
              {.code = QStringLiteral("660202"), .md = 5, .digest = QStringLiteral("车票"), .dept = QStringLiteral("01")},
              {.code = QStringLiteral("6001"), .mc = 55, .digest = QStringLiteral("收入")}});
  Project(QStringLiteral("工料"), QStringLiteral("001"));
  Project(QStringLiteral("土方"), QStringLiteral("002"));
  Post(1);
  Post(2);
  Tails(QStringLiteral("明细账"), {QStringLiteral("部门"), QStringLiteral("个人"), QStringLiteral("项目"),
                                 QStringLiteral("客户")});
  Env().Options().SetDatOutStl(false);
  frmMxzPrn dlg(Env());
  const QString pdf = Pdf(QStringLiteral("detail.pdf"));
  dlg.SetPdfOutput(pdf);
  dlg.txtKm1->setText(QStringLiteral("1122"));
  dlg.txtKm2->setText(QStringLiteral("6602"));
  dlg.cboMonthEnd->setCurrentIndex(1);
  MessageRecorder messages;
  const int before = Env().Conn().StreamsReadAhead();
  const BatchPrintResult r = dlg.Run(PrintMode::Print);
  ASSERT_EQ(r.code, 0) << messages.Texts().join(QLatin1Char('|')).toStdString();
  EXPECT_GE(r.accounts, 5);
  EXPECT_EQ(Env().Conn().StreamsReadAhead(), before);
  const QString all = PdfPageTexts(pdf).join(QLatin1Char('\n'));
  for (const char* digest :
       {"赊销_宏远商贸", "借支_行政部_张三", "工料_办公楼", "土方_仓库", "文具_财务部", "车票_行政部"})
    EXPECT_TRUE(all.contains(QString::fromUtf8(digest))) << digest << "\n" << all.toStdString();
}

// A thousand projects in the lines: their names come in one statement of
// the class (with the accounts' items, a few statements in all), not one a
// project, and each line shows its own.
TEST_P(TailsReadAheadTest, AThousandProjectsAreNamedInAFewStatements) {
  {
    DbTransaction tx(conn());
    for (int i = 0; i < 1000; ++i)
      conn().Execute(QStringLiteral("INSERT INTO fitemss01 (citemcode, citemname, citemccode, bclose) "
                                    "VALUES (?, ?, '01', 0)"),
                     {QStringLiteral("P%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("工程%1").arg(i)});
    tx.Commit();
  }
  Tails(QStringLiteral("明细账"), {QStringLiteral("项目")});
  const auto tails = DigestTails::ForBook(Env(), QStringLiteral("明细账"));
  QStringList shown, expected;
  const RunCost cost = CostOf(Env().Conn(), [&] {
    for (int i = 0; i < 1000; ++i) {
      BookRow row;
      row.kind = RowKind::Line;
      row.account = row.lineCode = QStringLiteral("1604");
      row.digest = QStringLiteral("工料");
      row.item = QStringLiteral("P%1").arg(i, 4, 10, QLatin1Char('0'));
      shown << tails->Compose(row);
      expected << QStringLiteral("工料_工程%1").arg(i);
    }
    // A project the class lacks shows no tail; one of the fixture's its name.
    BookRow other;
    other.account = other.lineCode = QStringLiteral("1604");
    other.digest = QStringLiteral("工料");
    for (const char* item : {"P9999", "001"}) {
      other.item = QString::fromLatin1(item);
      shown << tails->Compose(other);
    }
    expected << QStringLiteral("工料") << QStringLiteral("工料_办公楼");
  });
  EXPECT_EQ(shown, expected);
  EXPECT_LE(cost.statements, 3);
}

// The journals of many bank accounts printed in one run: the options, the
// names and the accounts' items are read once for the run (a composer an
// account read them again for each), the digests the same.
TEST_P(TailsReadAheadTest, TheJournalBatchReadsItsTailsOnceForTheRun) {
  if (!HavePdfToText()) GTEST_SKIP() << "pdftotext is missing";
  constexpr int kBanks = 16;
  for (int i = 0; i < kBanks; ++i) {
    const QString code = QStringLiteral("1002%1").arg(i + 3, 2, 10, QLatin1Char('0'));
    set_->withAccount(code, QStringLiteral("银行%1").arg(i + 3), {.department = true, .bank = true});
    AddVoucher(1, QStringLiteral("收"),
               {{.code = code, .md = 1, .digest = QStringLiteral("存入%1").arg(i), .dept = QStringLiteral("01")},
                {.code = QStringLiteral("6001"), .mc = 1, .digest = QStringLiteral("存入%1").arg(i)}});
  }
  Post(1);
  Env().Options().SetDatOutStl(false);
  Env().SavePrnSet(QStringLiteral("GLRjzJe"), {QStringLiteral("9"), QStringLiteral("False"), {}, {}, {}, {}});
  const QString book = QStringLiteral("银行日记账");
  frmRjzPrn dlg(Env(), rjz::Kind::Bank);
  QTemporaryDir dir;
  dlg.SetPdfFolder(dir.path());
  dlg.cboKm1->setCurrentIndex(0);
  dlg.cboKm2->setCurrentIndex(dlg.cboKm2->count() - 1);
  dlg.cboMonthStart->setCurrentIndex(0);
  dlg.cboMonthEnd->setCurrentIndex(0);
  dlg.chkLastPage->setChecked(true);
  MessageRecorder messages;
  const auto run = [&](const QStringList& on) {
    Tails(book, on);
    int printed = 0;
    const RunCost cost = CostOf(Env().Conn(), [&] { printed = dlg.RunPrint(false); });
    EXPECT_GE(printed, kBanks) << messages.Texts().join(QLatin1Char(';')).toStdString();
    return cost.statements;
  };
  const qint64 plain = run({});
  const qint64 before = Env().Conn().StreamsReadAhead();
  const qint64 withTails = run({QStringLiteral("部门")});
  EXPECT_EQ(Env().Conn().StreamsReadAhead(), before);
  // The department's names and the accounts of the range, once.
  EXPECT_LE(withTails - plain, 3) << plain << " " << withTails;
  for (int i = 0; i < kBanks; ++i) {
    const QString code = QStringLiteral("1002%1").arg(i + 3, 2, 10, QLatin1Char('0'));
    const QString page = PdfPageTexts(QDir(dir.path()).filePath(code + QStringLiteral(".pdf"))).join(QString());
    EXPECT_TRUE(page.contains(QStringLiteral("存入%1_行政部").arg(i))) << code.toStdString() << page.toStdString();
  }
}

// 64 ledgers with their tails in a chart of 100,000 accounts, the detail
// ledgers' batch and the journals' batch: their tails cost a few statements
// for the run (the accounts of the range, the names), not a few a ledger.
TEST_P(TailsReadAheadTest, SixtyFourLedgersReadTheirTailsOnce) {
  if (!HavePdfToText()) GTEST_SKIP() << "pdftotext is missing";
  constexpr int kLedgers = 64;
  const auto code = [](const char* parent, int i) {
    return QString::fromLatin1(parent) + QStringLiteral("%1").arg(i + 10, 2, 10, QLatin1Char('0'));
  };
  for (int i = 0; i < kLedgers; ++i) {
    set_->withAccount(code("6602", i), QStringLiteral("费用%1").arg(i), {.department = true});
    set_->withAccount(code("1002", i), QStringLiteral("银行%1").arg(i), {.department = true, .bank = true});
    AddVoucher(1, QStringLiteral("转"),
               {{.code = code("6602", i), .md = 2, .digest = QStringLiteral("费%1").arg(i), .dept = QStringLiteral("02")},
                {.code = code("1002", i), .mc = 2, .digest = QStringLiteral("付%1").arg(i), .dept = QStringLiteral("01")}});
  }
  Post(1);
  AddEmptyEndAccounts(conn(), 100000);
  Env().Options().SetDatOutStl(false);
  Env().SavePrnSet(QStringLiteral("GLRjzJe"), {QStringLiteral("9"), QStringLiteral("False"), {}, {}, {}, {}});
  QTemporaryDir dir;
  frmMxzPrn detail(Env());
  detail.SetPdfOutput(QDir(dir.path()).filePath(QStringLiteral("detail.pdf")));
  detail.txtKm1->setText(code("6602", 0));
  detail.txtKm2->setText(code("6602", kLedgers - 1));
  detail.cboMonthEnd->setCurrentIndex(0);
  frmRjzPrn journal(Env(), rjz::Kind::Bank);
  journal.SetPdfOutput(QDir(dir.path()).filePath(QStringLiteral("journal.pdf")));
  journal.cboKm1->setCurrentIndex(journal.cboKm1->findData(code("1002", 0)));
  journal.cboKm2->setCurrentIndex(journal.cboKm2->findData(code("1002", kLedgers - 1)));
  journal.cboMonthStart->setCurrentIndex(0);
  journal.cboMonthEnd->setCurrentIndex(0);
  journal.chkLastPage->setChecked(true);
  ASSERT_GE(journal.cboKm1->currentIndex(), 0);
  MessageRecorder messages;
  const struct {
    const char* what;
    QString book;
    std::function<int()> print;
    QString pdf, digest;
  } prints[] = {
      {"detail", QStringLiteral("明细账"), [&] { return detail.Run(PrintMode::Print).accounts; },
       QDir(dir.path()).filePath(QStringLiteral("detail.pdf")), QStringLiteral("费%1_财务部")},
      {"journal", QStringLiteral("银行日记账"), [&] { return journal.RunPrint(false); },
       QDir(dir.path()).filePath(QStringLiteral("journal.pdf")), QStringLiteral("付%1_行政部")},
  };
  for (const auto& p : prints) {
    RunCost cost[2];
    for (int on = 0; on < 2; ++on) {
      Tails(p.book, on ? QStringList{QStringLiteral("部门"), QStringLiteral("个人")} : QStringList{});
      int printed = 0;
      const qint64 streams = Env().Conn().StreamsReadAhead();
      cost[on] = CostOf(Env().Conn(), [&] { printed = p.print(); });
      EXPECT_EQ(printed, kLedgers) << p.what << messages.Texts().join(QLatin1Char(';')).toStdString();
      EXPECT_EQ(Env().Conn().StreamsReadAhead(), streams) << p.what;
    }
    std::printf("%s batch of %d ledgers, 100,000 accounts (%s): plain %lld statements %lld ms, with tails %lld "
                "statements %lld ms\n",
                p.what, kLedgers, conn().IsSqlite() ? "file" : "server", cost[0].statements, cost[0].ms,
                cost[1].statements, cost[1].ms);
    // The accounts of the range and the two name tables.
    EXPECT_LE(cost[1].statements - cost[0].statements, 3) << p.what;
    const QString all = PdfPageTexts(p.pdf).join(QLatin1Char('\n'));
    for (int i : {0, kLedgers / 2, kLedgers - 1})
      EXPECT_TRUE(all.contains(p.digest.arg(i))) << p.what << " " << p.digest.arg(i).toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, TailsReadAheadTest, kTestEngines, TestEngineName);

}  // namespace
}  // namespace bookstest

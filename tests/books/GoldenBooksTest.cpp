// Golden books over the fixture year: the detail ledger in each book format,
// a merged parent, a ledger starting in March, page carry rows, the monthly
// comprehensive ledger and the chronological ledger, each compared cell by cell with a checked text file
// in tests/books/golden. GL_UPDATE_GOLDEN=1 writes the files instead (then
// read them through before committing).
#include <QDir>
#include <QFile>

#include "BooksFixture.h"
#include "books/BookColumns.h"
#include "books/MonthlyLedger.h"
#include "books/PageCarry.h"
#include "support/TestPaths.h"

namespace bookstest {
namespace {

using namespace books;

// The name carries no engine, so the runs on every engine are held to one and the same file and
// must give identical text.
QString GoldenPath(const QString& name) {
  return TestPaths::SourceDir() + QStringLiteral("/tests/books/golden/") + name + QStringLiteral(".txt");
}

// Header of captions, then one line per row of the shown cells.
QString DetailText(const std::vector<BookRow>& rows, BookFormat format, const BookStyle& style, bool counter = false) {
  QStringList lines, head;
  QList<int> cols;
  // The shown columns are settled once, here, so the header and each row below have the same cells
  // in the same order. The format and the counter flag only choose columns; the cell text depends
  // on the row and the style. A column in a group is headed group.caption, one without a group by
  // its bare caption.
  for (int c = 0; c < detail::kColumns; ++c)
    if (DetailColumnShown(c, format, counter)) {
      cols << c;
      const QString group = DetailGroup(c, format);
      head << (group.isEmpty() ? QString() : group + QLatin1Char('.')) + DetailCaption(c, format);
    }
  lines << head.join(QStringLiteral(" | "));
  for (const BookRow& r : rows) {
    QStringList cells;
    for (int c : cols) cells << DetailCell(r, c, style);
    lines << cells.join(QStringLiteral(" | "));
  }
  // The closing line break lets several ledgers be joined into one file, each header starting on
  // its own line.
  return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QString JournalText(const std::vector<BookRow>& rows, const BookStyle& style) {
  QStringList lines, head;
  // Column 0 is left out here and in the row loop below; both must start at the same column or the
  // captions shift against the cells.
  for (int c = 1; c < journal::kColumns; ++c) head << JournalCaption(c);
  lines << head.join(QStringLiteral(" | "));
  for (const BookRow& r : rows) {
    QStringList cells;
    for (int c = 1; c < journal::kColumns; ++c) cells << JournalCell(r, c, style);
    lines << cells.join(QStringLiteral(" | "));
  }
  return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// In update mode this returns before any comparison, so a test passes whatever text it made. A
// failed ASSERT leaves only this function, and the calling test goes on.
void ExpectGolden(const QString& name, const QString& actual) {
  const QString path = GoldenPath(name);
  if (qEnvironmentVariableIntValue("GL_UPDATE_GOLDEN") == 1) {
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(actual.toUtf8());
    return;
  }
  // Read as raw bytes, without newline translation: a file saved with CRLF endings does not match
  // the text built with bare line feeds.
  QFile in(path);
  ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << path.toStdString();
  EXPECT_EQ(actual, QString::fromUtf8(in.readAll())) << name.toStdString();
}

class GoldenBooksTest : public BooksTest {
 protected:
  // A rowsPerPage above 0 puts the page carry sink between the book and the collector, so its rows
  // are collected too; 0 collects the book's rows directly. An incomplete run is recorded as a
  // failure, but the rows gathered so far are still returned.
  std::vector<BookRow> Rows(const BookCondition& c, int rowsPerPage = 0) {
    CollectSink sink;
    BookResult r;
    if (rowsPerPage > 0) {
      PageCarrySink pages(sink, rowsPerPage);
      r = RunBook(conn(), c, pages);
    } else {
      r = RunBook(conn(), c, sink);
    }
    EXPECT_EQ(r.status, RunStatus::Complete) << r.message.toStdString();
    return sink.rows;
  }
  BookStyle Style() { return StyleOf(conn(), 2, 2); }
};

TEST_P(GoldenBooksTest, DetailLedgerOfEachAccountInEveryFormat) {
  FixtureYear();
  BookCondition c;
  c.codeFrom = QStringLiteral("1002");
  c.codeTo = QStringLiteral("1403");
  // One run serves all four files, since the format affects only which columns are written.
  const auto rows = Rows(c);
  for (BookFormat f : {BookFormat::Amount, BookFormat::QuantityAmount, BookFormat::ForeignAmount,
                       BookFormat::QuantityForeign})
    ExpectGolden(QStringLiteral("detail_") + BookFormatSuffix(f), DetailText(rows, f, Style()));
}

TEST_P(GoldenBooksTest, MergedParentFromMarchWithUnpostedLinesAndCounterAccounts) {
  FixtureYear();
  BookCondition c;
  c.grouping = BookGrouping::Merged;
  c.mergedAccount = QStringLiteral("1002");
  c.monthFrom = 3;
  c.monthTo = 3;
  BookStyle style = Style();
  std::vector<BookRow> rows = Rows(c);
  QString text = DetailText(rows, BookFormat::Amount, style, true);
  // Cash from March with the unposted voucher included, and the January
  // ledger of 100201 with its counter accounts at first level.
  BookCondition cash;
  cash.codeFrom = cash.codeTo = QStringLiteral("1001");
  cash.monthFrom = 3;
  cash.monthTo = 3;
  cash.includeUnposted = true;
  text += DetailText(Rows(cash), BookFormat::Amount, style);
  BookCondition bank;
  bank.codeFrom = bank.codeTo = QStringLiteral("100201");
  bank.monthTo = 1;
  // Set only now, so the two texts already built keep the style as it was loaded.
  style.counterFirstGrade = true;
  text += DetailText(Rows(bank), BookFormat::Amount, style, true);
  ExpectGolden(QStringLiteral("detail_merged"), text);
}

TEST_P(GoldenBooksTest, PrintedLedgerCarriesPagesForward) {
  FixtureYear();
  // Nothing here posts this voucher, so the ledger needs includeUnposted below to take in its 1403
  // line.
  AddVoucher(3, QStringLiteral("付"),
             {{.code = QStringLiteral("1403"), .md = 100, .ndS = 1, .digest = QStringLiteral("补料")},
              {.code = QStringLiteral("100201"), .mc = 100, .digest = QStringLiteral("补料")}},
             QStringLiteral("2025-03-20"));
  BookCondition c;
  c.codeFrom = c.codeTo = QStringLiteral("1403");
  c.includeUnposted = true;
  ExpectGolden(QStringLiteral("detail_carry"), DetailText(Rows(c, 4), BookFormat::QuantityAmount, Style()));
}

TEST_P(GoldenBooksTest, ChronologicalLedgerListsTheLinesAndClosesWithTotals) {
  FixtureYear();
  BookCondition c;
  c.grouping = BookGrouping::List;
  c.monthTo = 3;
  c.includeUnposted = true;
  ExpectGolden(QStringLiteral("journal"), JournalText(Rows(c), Style()));
}

TEST_P(GoldenBooksTest, MonthlyComprehensiveLedgerNamesEveryRowsAccountAndMonth) {
  FixtureYear();
  MonthlyCondition c;
  c.topAccount = QStringLiteral("1002");
  c.monthFrom = 1;
  c.monthTo = 3;
  CollectSink sink;
  // ASSERT ends the test here on an incomplete run, so even in update mode no partial ledger is
  // written.
  ASSERT_TRUE(RunMonthlyLedger(conn(), c, sink).IsComplete());
  BookStyle style = Style();
  style.monthly = true;
  ExpectGolden(QStringLiteral("detail_monthly"), DetailText(sink.rows, BookFormat::ForeignAmount, style));
}

// With GL_UPDATE_GOLDEN=1 each engine writes the same files in turn, and the last one to run
// leaves its text.
INSTANTIATE_TEST_SUITE_P(Engines, GoldenBooksTest, kTestEngines, TestEngineName);

}  // namespace
}  // namespace bookstest

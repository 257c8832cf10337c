// Whole-page forms (vouchers): the work table's rows grouped by voucher, cut
// into blocks of the form's rows, several blocks a sheet.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>

#include "printctl/PrintJob.h"
#include "printctl/PrintTestEnv.h"
#include "printctl/TablePrintControl.h"

namespace {

// A block holds the lines of one Vouch_ID, five at most, and a longer voucher goes on in a further
// block. {page} and {pages} count the blocks within a voucher, not the sheets of the job.
const char* kVoucherForm =
    "[page]\n"
    "height 130\n"
    "group Vouch_ID\n"
    "text 0 2 100% 10 size=16 bold align=center \"{csign}凭证\"\n"
    "text 0 14 50% 6 \"{csign}-{ino_id}号 第{page}/{pages}张\"\n"
    "text 50% 14 50% 6 align=right \"{rq}\"\n"
    "line 0 21 100% 21 fixed\n"
    "rows 22 10 5\n"
    "col 0 60% \"{cdigest}\"\n"
    "col 60% 40% align=right \"{md}\"\n";

// Builds the work database: voucher 1 with 3 lines, which fits one block, and voucher 2 with 7,
// which needs two. Returns the file's path for SetstrrtpTempBase.
QString writeVouchers(PrintTestEnv& env) {
  const QString path = env.Path("vouch.sqlite");
  {
    // A named connection leaves the program's default connection alone. The block ends before
    // removeDatabase because Qt wants no QSqlDatabase or QSqlQuery on the connection to be alive
    // by then.
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "forms_work");
    db.setDatabaseName(path);
    db.open();
    QSqlQuery q(db);
    q.exec(
        "CREATE TABLE VouchPrnTable1 (Vouch_ID INTEGER, csign TEXT, ino_id INTEGER, rq TEXT, cdigest TEXT, "
        "md TEXT)");
    q.prepare("INSERT INTO VouchPrnTable1 VALUES (?, ?, ?, ?, ?, ?)");
    auto add = [&](int id, int no, int line) {
      for (const QVariant& v :
           QVariantList{id, "记", no, "2026年12月1日", QString("摘要%1-%2").arg(no).arg(line),
                        QString("%1.00").arg(line * 10)})
        q.addBindValue(v);
      q.exec();
    };
    for (int l = 1; l <= 3; ++l) add(12010001, 1, l);
    for (int l = 1; l <= 7; ++l) add(12010002, 2, l);
  }
  QSqlDatabase::removeDatabase("forms_work");
  return path;
}

QStringList pdfPages(const QString& pdf) {
  QProcess p;
  p.start("pdftotext", {"-layout", pdf, "-"});
  p.waitForFinished(30000);
  QStringList pages = QString::fromUtf8(p.readAllStandardOutput())
                          .normalized(QString::NormalizationForm_KC)
                          .split(QChar('\f'));
  pages.removeLast();
  return pages;
}

}  // namespace

TEST(PageForms, VouchersAreCutIntoBlocksTwoASheet) {
  if (QProcess::execute("pdftotext", {"-v"}) < 0) GTEST_SKIP() << "pdftotext is not installed";
  PrintTestEnv env;
  const QString form = env.Path("voucher.rep");
  QFile f(form);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(kVoucherForm);
  f.close();
  TablePrintControl c;
  const QString pdf = PrintTestEnv::Artifacts() + "/sample_vouchers.pdf";
  c.SetPdfOutput(pdf);
  c.SetbrtpUseSetupDialog(false);
  c.SetlngrtpType(2);
  // No body grid is set for this type: the printed lines come from the table named below, read
  // from this database.
  c.SetstrrtpTempBase(writeVouchers(env));
  c.SetstrrtpTitleTempletFile(form);
  c.SetstrrtpTitleTempTable("VouchPrnTable1");
  c.rtpSetProofParam(1000, false, 1, "");  // 10 mm between vouchers
  ASSERT_EQ(c.rtpPrinting(), 0);
  const QStringList pages = pdfPages(pdf);
  ASSERT_EQ(pages.size(), 2);  // three blocks (3 lines; 5 + 2 lines), two a sheet
  EXPECT_TRUE(pages[0].contains("记-1号 第1/1张"));
  EXPECT_TRUE(pages[0].contains("记-2号 第1/2张"));
  EXPECT_TRUE(pages[0].contains("摘要2-5") && !pages[0].contains("摘要2-6"));
  EXPECT_TRUE(pages[1].contains("记-2号 第2/2张"));
  EXPECT_TRUE(pages[1].contains("摘要2-7") && pages[1].contains("70.00"));

  // A work table that cannot be read ends the job with minus its error.
  c.SetPdfOutput(env.Path("none.pdf"));
  c.SetstrrtpTitleTempTable("Missing");
  // Only the table name and the output path differ from the job that just succeeded, so the code
  // can be put down to the table.
  EXPECT_EQ(c.rtpPrinting(), -103);
}

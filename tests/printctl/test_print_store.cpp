// The print-format store: settings per report key, the fall-back row, keys
// with quotes, the spacing checks, and when the control reads and writes it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>

#include "printctl/FakePrintUi.h"
#include "printctl/PrintFormatStore.h"
#include "printctl/PrintTestEnv.h"
#include "printctl/PrintTypes.h"
#include "printctl/TablePrintControl.h"
#include "support/EnglishWords.h"

TEST(PrintFormatStore, KeepsSettingsPerKeyAndFallsBackToTheDefaultRow) {
  PrintTestEnv env;
  PrintFormatStore store;
  EXPECT_EQ(store.FilePath(), env.Path("VEZORAVA/Zodiruda.rad"));
  PrintSettings s;
  s.normal = MarginSet{1200, 1300, 1400, 1500};
  s.pagedFlag = 0;
  s.bindingPos = 1;
  s.capFontRatio = 120;
  s.prevPageNo = 7;
  QString msg;
  ASSERT_EQ(store.SavePrintSettings("GLRjz", "GL", enmrtpAccount, false, s, 3, &msg), 1) << msg.toStdString();
  ASSERT_EQ(store.SavePageSettings("GLRjz", "GL", PageSettings{8, 0, 4200, 2970}, &msg), 1);

  PrintSettings back;
  ASSERT_EQ(store.LoadPrintSettings("GLRjz", "GL", enmrtpAccount, false, back, &msg), 1);
  EXPECT_EQ(back.normal, s.normal);
  EXPECT_EQ(back.pagedFlag, 0);
  EXPECT_EQ(back.bindingPos, 1);
  EXPECT_EQ(back.capFontRatio, 120);
  EXPECT_EQ(back.prevPageNo, 3);  // capped at the page count of the last layout
  PageSettings page;
  ASSERT_EQ(store.LoadPageSettings("GLRjz", "GL", page, &msg), 1);
  EXPECT_EQ(page, (PageSettings{8, 0, 4200, 2970}));

  // Unknown keys read the fall-back row: A4 portrait and 5 mm margins.
  PageSettings other;
  other.paperSize = 0;
  ASSERT_EQ(store.LoadPageSettings("nobody", "nowhere", other, &msg), 1);
  EXPECT_EQ(other, (PageSettings{9, 1, 2100, 2970}));
  PrintSettings fallback;
  fallback.normal = MarginSet{1, 1, 1, 1};
  ASSERT_EQ(store.LoadPrintSettings("nobody", "nowhere", enmrtpAccount, false, fallback, &msg), 1);
  EXPECT_EQ(fallback.normal, MarginSet{});
}

TEST(PrintFormatStore, KeyWithAQuoteSelectsExactlyItsRow) {
  PrintTestEnv env;
  PrintFormatStore store;
  QString msg;
  ASSERT_EQ(store.SavePageSettings("O'Brien", "GL", PageSettings{5, 1, 2159, 3556}, &msg), 1);
  ASSERT_EQ(store.SavePageSettings("O'Brien' OR '1'='1", "GL", PageSettings{8, 1, 2970, 4200}, &msg), 1);
  PageSettings p;
  ASSERT_EQ(store.LoadPageSettings("O'Brien", "GL", p, &msg), 1);
  EXPECT_EQ(p.paperSize, 5);
}

TEST(PrintFormatStore, SpacingOutOfRangeStopsWithItsMessage) {
  PrintTestEnv env;
  PrintFormatStore store;
  QString msg;
  PrintSettings s;
  s.normal = MarginSet{800, 800, 800, 800};
  s.wageBarDist = 0;
  EXPECT_EQ(store.SavePrintSettings("Wage", "WA", enmrtpWageBar, false, s, 1, &msg), 0);
  EXPECT_EQ(msg, "工资条间距应在0...2厘米之间。");
  // Stored as a plain report (spacing 0), read back as wage bars: the margins
  // read before the spacing stay.
  ASSERT_EQ(store.SavePrintSettings("Wage", "WA", enmrtpNonuse, false, s, 1, &msg), 1);
  PrintSettings back;
  EXPECT_EQ(store.LoadPrintSettings("Wage", "WA", enmrtpWageBar, false, back, &msg), 0);
  EXPECT_EQ(msg, "工资条间距应在0...2厘米之间。");
  EXPECT_EQ(back.normal, s.normal);
  s.proofDist = 3000;  // 30 mm
  EXPECT_EQ(store.SavePrintSettings("Proof", "PZ", enmrtpProof, false, s, 1, &msg), 0);
  EXPECT_EQ(msg, "凭证间距应在0...3厘米之间。");
}

TEST(PrintFormatStore, UnreadableStoreIsReportedAsFailure) {
  PrintTestEnv env;
  const QString bad = env.Path("notadb.rad");
  QFile f(bad);
  f.open(QIODevice::WriteOnly);
  f.write("this is not a database file at all, just text that fills the header");
  f.close();
  PrintFormatStore store(bad);
  // Each operation reads as the kit's words, never the engine's English.
  PrintSettings s;
  PageSettings p;
  QString msg[4];
  EXPECT_EQ(store.LoadPrintSettings("a", "b", 0, false, s, &msg[0]), 0);
  EXPECT_EQ(store.SavePrintSettings("a", "b", 0, false, s, 1, &msg[1]), 0);
  EXPECT_EQ(store.LoadPageSettings("a", "b", p, &msg[2]), 0);
  EXPECT_EQ(store.SavePageSettings("a", "b", p, &msg[3]), 0);
  for (const QString& m : msg)
    EXPECT_TRUE(m.startsWith(QStringLiteral("数据库文件已损坏或不是本系统的数据库"))) << m.toStdString();
}

TEST(TablePrintControl, PageSetupUsesTheStoreOnlyAfterInitPrnEnv) {
  PrintTestEnv env;
  FakePrintUi ui;
  ui.usePageChoice = true;
  ui.pageChoice = PageSettings{8, 0, 0, 0};
  {
    TablePrintControl c;
    c.SetUi(&ui);
    int lp1 = 1;
    c.rtpPageSetup(&lp1, nullptr, nullptr);
  }
  PageSettings p;
  QString msg;
  PrintFormatStore().LoadPageSettings("Default", "AllModules", p, &msg);
  EXPECT_EQ(p.paperSize, 9);  // nothing written without the keys

  TablePrintControl c;
  c.SetUi(&ui);
  c.InitPrnEnv("GLMxz", "GL");
  int lp1 = 1;
  EXPECT_EQ(c.rtpPageSetup(&lp1, nullptr, nullptr), 8);
  PrintFormatStore().LoadPageSettings("GLMxz", "GL", p, &msg);
  EXPECT_EQ(p, (PageSettings{8, 0, 4200, 2970}));
  // A new control keyed the same way reads the stored paper back.
  TablePrintControl again;
  again.SetUi(&ui);
  again.InitPrnEnv("GLMxz", "GL");
  int none = 0, h = 0;
  QString name;
  EXPECT_EQ(again.rtpPageSetup(&none, &h, &name), 8);
  EXPECT_EQ(none, 4200);
  EXPECT_EQ(name, "A3");
}

// Keys are kept to 100 characters; a longer key still finds what was saved
// under it, in both groups of settings.
TEST(PrintFormatStore, LongKeyFindsItsSavedSettingsAgain) {
  PrintTestEnv env;
  PrintFormatStore store;
  const QString sub = QString("明细账") + QString(117, QChar('x'));
  const QString mod = QString(130, QChar('m'));
  PrintSettings s;
  s.normal = MarginSet{1100, 1200, 1300, 1400};
  s.bindingPos = 2;
  QString msg;
  ASSERT_EQ(store.SavePrintSettings(sub, mod, enmrtpAccount, false, s, 1, &msg), 1) << msg.toStdString();
  ASSERT_EQ(store.SavePageSettings(sub, mod, PageSettings{8, 0, 4200, 2970}, &msg), 1) << msg.toStdString();
  PrintSettings back;
  ASSERT_EQ(store.LoadPrintSettings(sub, mod, enmrtpAccount, false, back, &msg), 1);
  EXPECT_EQ(back.normal, s.normal);
  EXPECT_EQ(back.bindingPos, 2);
  PageSettings page;
  ASSERT_EQ(store.LoadPageSettings(sub, mod, page, &msg), 1);
  EXPECT_EQ(page, (PageSettings{8, 0, 4200, 2970}));
}


// A store whose table lacks a column a save writes (made by another
// program) reads as the kit's Chinese words naming the column, never the
// engine's English text.
TEST(PrintFormatStore, AStoreWithoutAColumnReadsAsTheKitsWords) {
  PrintTestEnv env;
  PrintFormatStore store;
  QDir().mkpath(QFileInfo(store.FilePath()).absolutePath());
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("short_store"));
    db.setDatabaseName(store.FilePath());
    ASSERT_TRUE(db.open());
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(QStringLiteral(
        "CREATE TABLE PrintSettings (cSubID TEXT NOT NULL, cModuleID TEXT NOT NULL, PRIMARY KEY (cSubID, cModuleID))")));
    db.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("short_store"));
  QString saved;
  EXPECT_EQ(store.SavePageSettings("GLRjz", "GL", PageSettings{8, 0, 4200, 2970}, &saved), 0);
  EXPECT_TRUE(saved.contains(QStringLiteral("缺少栏目[nPageType]"))) << saved.toStdString();
  EXPECT_FALSE(HasEnglishSentence(saved)) << saved.toStdString();
}

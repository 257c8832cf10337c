// The options of the options window stored on a real account set (both
// engines), and the pre-printed paper import and readers.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <memory>

#include "bookframe/OptionStore.h"
#include "bookframe/TdPaper.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/EngineReporter.h"
#include "outside/LedgerEnv.h"
#include "support/TestAccountSet.h"

namespace {

// Runs each test on a fresh account set of the engine given as the parameter. SetUp only creates
// the set; a test calls Bind itself once it has prepared the stored options, and Save must come
// after Bind because it uses env. Tests change ctx to describe the state of the window, and
// reporter keeps the messages shown.
class OptionStoreTest : public EngineTest {
 protected:
  void SetUp() override {
    set = std::make_unique<TestAccountSet>(TestAccountSet::Create(TestAccountSet::kYear, 1, GetParam()));
  }
  // Kept out of SetUp so that a test can store options with withOption first and have the
  // environment start from them.
  void Bind() {
    env = std::make_unique<LedgerEnv>();
    env->Init(&set->sys(), set->accConnText(), set->accId(), set->year(), set->supervisor().id,
              QDate(set->year(), 3, 15));
  }
  // The environment was given a pointer to the set's system connection, so it has to go before the
  // set.
  void TearDown() override {
    env.reset();
    set.reset();
  }
  // Every option row as "sys/name=value".
  QStringList Rows() {
    // The whole table as text lets a test compare two states and notice a write to an option it
    // did not expect.
    QStringList out;
    auto rs = set->acc().OpenRecordset(
        QStringLiteral("SELECT cSysID, cName, cValue FROM AccInformation ORDER BY cSysID, cName"));
    for (; !rs->Eof(); rs->MoveNext())
      out << rs->Text("cSysID") + "/" + rs->Text("cName") + "=" + rs->Text("cValue");
    return out;
  }
  // Lists rows that are new or have a new value. A row that was deleted does not appear, so a test
  // that cares about removal compares Rows() directly.
  QStringList Changed(const QStringList& before) {
    QStringList out;
    for (const QString& r : Rows())
      if (!before.contains(r)) out << r;
    return out;
  }
  OptionStore::Outcome Save(const OptionStore::Form& kept, const OptionStore::Form& shown) {
    return OptionStore::Save(*env, kept, shown, ctx, reporter);
  }
  std::unique_ptr<TestAccountSet> set;
  std::unique_ptr<LedgerEnv> env;
  OptionStore::Context ctx;
  RecordingReporter reporter;
};

TEST_P(OptionStoreTest, OnlyChangedControlsAreWrittenAndPrnNewVerAlways) {
  // Stored in lower case on purpose: Load turns it into "True", so writing the unchanged form back
  // alters the row. That makes the unconditional write of bPrnNewVer visible in Changed.
  set->withOption("GL", "bPrnNewVer", "true");
  Bind();
  const OptionStore::Form kept = OptionStore::Load(*env);
  EXPECT_EQ(kept.value("bPrnNewVer"), "True");
  QStringList before = Rows();
  ASSERT_TRUE(Save(kept, kept).stored);
  EXPECT_EQ(Changed(before), QStringList{"GL/bPrnNewVer=True"});

  // Taken again after the first save. bPrnNewVer now reads "True" already, so writing it once more
  // leaves no difference and only the two edited options remain.
  before = Rows();
  OptionStore::Form shown = kept;
  shown["bCurRed"] = kept.value("bCurRed") == "True" ? "False" : "True";
  shown["iDepSrtStl"] = "1";  // by name
  ASSERT_TRUE(Save(kept, shown).stored);
  QStringList changed = Changed(before);
  // Sorted here so that the comparison does not depend on how the database orders the names.
  changed.sort();
  EXPECT_EQ(changed, (QStringList{"GL/bCurRed=" + shown["bCurRed"], "GL/iDepSrtStl=1"}));
  EXPECT_EQ(env->Options().CurRed(), shown["bCurRed"] == "True");
  // The stored text and the typed option differ by one here: the form's "1" is stored as "1" but
  // read through DepSrtStl as 2.
  EXPECT_EQ(env->Options().DepSrtStl(), 2);
}

// Two entries of the form, the voice box and bProofSndSprt, end in one stored option. Only the box
// is changed here, while bProofSndSprt keeps its loaded value; the box must win, and ManualProofNo
// then follows the same option.
TEST_P(OptionStoreTest, VoiceBoxAndNumberingAreOneOptionTheLaterWins) {
  Bind();
  const OptionStore::Form kept = OptionStore::Load(*env);
  OptionStore::Form shown = kept;
  const QString other = kept.value("bProofSndSprt") == "True" ? "False" : "True";
  shown[OptionStore::kVoicePrompt] = other;  // the box alone changed: it decides
  ASSERT_TRUE(Save(kept, shown).stored);
  EXPECT_EQ(env->GetOption("GL", "bProofSndSprt"), other);
  EXPECT_EQ(env->Options().ManualProofNo(), other == "True");
}

// Check lets these texts pass and Save corrects them, so the user gets no message about a line
// count that is out of range.
TEST_P(OptionStoreTest, StoredNumbersAreClampedAndWidthsKeepTheirNumber) {
  Bind();
  const OptionStore::Form kept = OptionStore::Load(*env);
  // Too large or too small a number moves to the nearest limit of its option: 100 becomes 60, 12
  // becomes 25, 3 becomes 5 and 30 becomes 20. Text after a leading number is dropped, so "40行"
  // gives 40, and "2.6" is rounded to 3. For iQuanMnyPrnLn a text without a number gives 25.
  const struct {
    const char* key;
    const char* typed;
    const char* stored;
  } cases[] = {
      {"iMnyPrtLn", "100", "60"},      {"iFgnCurPrnLn", "12", "25"},    {"iQuanMnyPrnLn", "abc", "25"},
      {"iMnyDryPrnLn", "99999", "25"},  // beyond 16 bits
      {"iMnyPzPrnLn", "3", "5"},       {"iQuanFgnPzPrnLn", "30", "20"}, {"iMnyMulPrnLn", "40行", "40"},
      {"iMnyDgt", "12abc", "12"},      {"iQuanDecDgt", "2.6", "3"},     {"iMoneyDecDgt", "0", "0"},
  };
  OptionStore::Form shown = kept;
  // No key occurs twice in the table, so all cases fit on one form and are stored by a single
  // save.
  for (const auto& c : cases) shown[c.key] = QString::fromUtf8(c.typed);
  ASSERT_TRUE(OptionStore::Check(*env, shown, ctx).Ok());
  ASSERT_TRUE(Save(kept, shown).stored);
  for (const auto& c : cases) EXPECT_EQ(env->GetOption("GL", c.key), QString::fromUtf8(c.stored)) << c.key;
  // The running options must hold the corrected numbers as well, not the typed ones.
  EXPECT_EQ(env->Options().MnyPrtLn(), 60);
  EXPECT_EQ(env->Options().MnyPzPrnLn(), 5);
  EXPECT_EQ(env->Options().MnyDgt(), 12);
  EXPECT_EQ(env->Options().QuanDecDgt(), 3);
}

TEST_P(OptionStoreTest, ChecksRefuseOutOfRangeValuesInOrder) {
  Bind();
  const OptionStore::Form kept = OptionStore::Load(*env);
  // Each range is tried at or just past its limits: 6 decimals for quantities pass, 7 and 1 do
  // not. A text that is no number gets the same message as a number out of range. An empty message
  // means the form is accepted.
  const struct {
    const char* key;
    const char* typed;
    const char* message;
  } cases[] = {
      {"iQuanDecDgt", "7", "数量小数位取值范围应在2~6之间。"},
      {"iQuanDecDgt", "1", "数量小数位取值范围应在2~6之间。"},
      {"iQuanDecDgt", "x", "数量小数位取值范围应在2~6之间。"},
      {"iPriceDecDgt", "9", "单价小数位取值范围应在2~8之间。"},
      {"iMoneyDecDgt", "3", "本位币精度取值范围应在0~2之间。"},
      {"iMoneyDecDgt", "-1", "本位币精度取值范围应在0~2之间。"},
      {"iMnyDgt", "300", "打印位数宽度取值范围应在0~255之间。"},
      {"iMnyDgt", "宽", "打印位数宽度取值范围应在0~255之间。"},
      {"iQuanDecDgt", "6", ""},
      {"iPriceDecDgt", "8", ""},
  };
  for (const auto& c : cases) {
    // Starting from the loaded form each time leaves one changed field, so the message can only
    // come from that field.
    OptionStore::Form shown = kept;
    shown[c.key] = QString::fromUtf8(c.typed);
    EXPECT_EQ(OptionStore::Check(*env, shown, ctx).message, QString::fromUtf8(c.message)) << c.key << c.typed;
  }
  ctx.startDateEnabled = true;
  // Two different refusals: 2024.12.31 is a real date but outside the set's year, while 2025.13.01
  // is no date at all because there is no month 13.
  const struct {
    const char* date;
    const char* message;
  } dates[] = {{"2024.12.31", "您输入的启用日期必须在本会计年度内！"},
               {"2025.13.01", "请输入正确的启用日期！"},
               {"2025.03.15", ""}};
  for (const auto& d : dates) {
    OptionStore::Form shown = kept;
    shown[OptionStore::kStartDate] = QString::fromUtf8(d.date);
    EXPECT_EQ(OptionStore::Check(*env, shown, ctx).message, QString::fromUtf8(d.message)) << d.date;
  }
  // The date accepted a moment ago, 2025.03.15, is now refused, since the system itself starts
  // later, on 1 April.
  ctx.accStartDate = QDate(2025, 4, 1);
  OptionStore::Form shown = kept;
  shown[OptionStore::kStartDate] = "2025.03.15";
  EXPECT_EQ(OptionStore::Check(*env, shown, ctx).message, "您输入的启用日期必须在系统启用日期后！");
}

TEST_P(OptionStoreTest, StartDateMovesToItsPeriodAndClosesThePeriodsBefore) {
  // No rate, voucher or opening balance yet: the start date may move.
  for (const char* t : {"exch", "GL_accvouch", "GL_accsum", "GL_accass"})
    set->acc().Execute(QStringLiteral("DELETE FROM ") + t);
  Bind();
  ASSERT_TRUE(OptionStore::CanChangeStartDate(*env));
  QDate toldStart;
  // Minus one is no possible count, so it would still be there if the callback were not called.
  int toldClosed = -1;
  ctx.startDateEnabled = true;
  // Stands in for the login side, which is told the new start date and how many periods were
  // closed; true reports success.
  ctx.tellLogin = [&](const QDate& d, int closed) {
    toldStart = d;
    toldClosed = closed;
    return true;
  };
  const OptionStore::Form kept = OptionStore::Load(*env);
  OptionStore::Form shown = kept;
  // A day inside a period moves back to the first day of that period: 15 March is stored as
  // 2025-03-01. Period 3 becomes the first one, and the two periods before it are closed.
  shown[OptionStore::kStartDate] = "2025.03.15";
  ASSERT_TRUE(Save(kept, shown).stored);
  EXPECT_EQ(env->GetOption("GL", "dGLStartDate"), "2025-03-01");
  EXPECT_EQ(env->StartDate().StartPeriod, 3);
  EXPECT_EQ(env->State().startMonth, 3);
  EXPECT_EQ(toldStart, QDate(2025, 3, 1));
  EXPECT_EQ(toldClosed, 2);
  QString flags, closed;
  auto rs = set->acc().OpenRecordset("SELECT bflag FROM GL_mend ORDER BY iperiod");
  for (; !rs->Eof(); rs->MoveNext()) flags += rs->Text("bflag");
  // Closed counts from 0, so indexes 0 and 1 stand for periods 1 and 2. The string must equal the
  // flags read from GL_mend, which shows that memory and table agree.
  for (int i = 0; i < 12; ++i) closed += env->Periods().Closed(i) ? "1" : "0";
  EXPECT_EQ(flags, "110000000000");
  EXPECT_EQ(closed, "110000000000");

  // A voucher makes the start date final.
  set->acc().Execute(
      "INSERT INTO GL_accvouch (iperiod, csign, isignseq, ino_id, inid, ccode, md, mc) "
      "VALUES (3, '收', 1, 1, 1, '1001', 100, 0)");
  EXPECT_FALSE(OptionStore::CanChangeStartDate(*env));
}

// The store is all or nothing, in the tables and in memory: the option rows already written have
// to be taken back, and env must keep the old options and start period.
TEST_P(OptionStoreTest, AFailureMidStoreLeavesEverythingAsItWas) {
  Bind();
  ctx.startDateEnabled = true;
  const OptionStore::Form kept = OptionStore::Load(*env);
  const bool curRed = env->Options().CurRed();
  const QStringList before = Rows();
  // The closing flags are written after every option row: without their
  // table the store fails at its end.
  set->acc().Execute("DROP TABLE GL_mend");
  OptionStore::Form shown = kept;
  shown["bCurRed"] = curRed ? "False" : "True";
  shown["iMnyPrtLn"] = "40";
  // Moving the start to May makes the save reach the closing flags, and so the dropped table.
  shown[OptionStore::kStartDate] = "2025.05.02";
  const OptionStore::Outcome out = Save(kept, shown);
  EXPECT_FALSE(out.stored);
  EXPECT_EQ(Rows(), before);
  EXPECT_EQ(env->Options().CurRed(), curRed);
  EXPECT_EQ(env->StartDate().StartPeriod, 1);
  ASSERT_FALSE(reporter.said.isEmpty());
  // Only the beginning of the message is compared, so any text after it may differ between the
  // engines.
  EXPECT_TRUE(reporter.said.last().text.startsWith("选项保存失败"));
}

TEST_P(OptionStoreTest, CurrencyGoesToTheSystemDatabaseLast) {
  Bind();
  const OptionStore::Form kept = OptionStore::Load(*env);
  OptionStore::Form shown = kept;
  // The quote would end a text literal if the value were pasted into the SQL. It has to arrive as
  // plain data, unchanged, and UA_User must still exist afterwards.
  shown[OptionStore::kCurCode] = "USD'; DROP TABLE UA_User; --";
  ASSERT_TRUE(Save(kept, shown).stored);
  // The currency code belongs to the account's row in the system database, so it is read there and
  // not through Rows().
  EXPECT_EQ(set->sys().Scalar("SELECT cCurCode FROM UA_Account WHERE cAcc_Id = ?", {set->accId()}).toString(),
            shown[OptionStore::kCurCode]);
  EXPECT_EQ(env->Options().CurCode(), shown[OptionStore::kCurCode]);
  EXPECT_TRUE(set->sys().TableExists("UA_User"));
}

TEST_P(OptionStoreTest, SpecialEditionIsStoredOnlyForTheSupervisorWithTheFrameShown) {
  Bind();
  const OptionStore::Form kept = OptionStore::Load(*env);
  OptionStore::Form shown = kept;
  shown[OptionStore::kSpecialEdition] = "1";
  // The frame is shown for both saves and only isSupervisor changes between them, so the first
  // refusal can only come from the user's role. The option then stays empty instead of taking the
  // typed value.
  ctx.specialFrameVisible = true;
  ctx.isSupervisor = false;
  EXPECT_FALSE(Save(kept, shown).specialStored);
  EXPECT_EQ(env->GetOption("GL", "iZBMsg"), "");
  ctx.isSupervisor = true;
  const OptionStore::Outcome out = Save(kept, shown);
  EXPECT_TRUE(out.specialStored);
  EXPECT_EQ(out.specialEdition, 1);
  EXPECT_EQ(env->GetOption("GL", "iZBMsg"), "1");
}

// ---- pre-printed paper ------------------------------------------------

TEST_P(OptionStoreTest, PaperImportOfAFamilyReplacesTheLayoutsAndNamesIt) {
  Bind();
  const QString templ = TdPaper::TemplatePath();
  ASSERT_TRUE(QFile::exists(templ));
  // The mask leaves out the owner's bits. The template may grant nothing to group or others, and
  // for its folder the execute bits count too, because they let a user enter it.
  const auto others = QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther;
  EXPECT_EQ(QFile::permissions(templ) & others, QFile::Permissions());
  EXPECT_EQ(
      QFile::permissions(QFileInfo(templ).absolutePath()) & (others | QFile::ExeGroup | QFile::ExeOther),
      QFile::Permissions());
  ASSERT_TRUE(TdPaper::InputBookTypeTable(set->acc(), templ, 1));
  EXPECT_EQ(env->GetOption("GL", "sTDBM"), "岚禾7.0连续套打");
  // Field 0 of a table is the row for the layout as a whole, with its name and position; the
  // fields from 1 on are its columns.
  EXPECT_EQ(set->acc().Scalar("SELECT ctable_name FROM GL_mybooktype WHERE itable_id = 1 AND ifield_id = 0"),
            "明细账金额式");
  EXPECT_EQ(set->acc().Scalar("SELECT itable_left FROM GL_mybooktype WHERE itable_id = 16").toInt(), 2100);

  const qint64 rows = set->acc().Scalar("SELECT COUNT(*) FROM GL_mybooktype").toLongLong();
  // A missing template file, an unknown family: nothing changes.
  for (const auto& [path, family] :
       {std::pair{templ + ".gone", 2}, std::pair{templ, 9}, std::pair{templ, -1}}) {
    EXPECT_FALSE(TdPaper::InputBookTypeTable(set->acc(), path, family));
    EXPECT_EQ(set->acc().Scalar("SELECT COUNT(*) FROM GL_mybooktype").toLongLong(), rows);
    EXPECT_EQ(env->GetOption("GL", "sTDBM"), "岚禾7.0连续套打");
  }
}

TEST_P(OptionStoreTest, AFailedPaperImportKeepsTheRunningFamily) {
  set->withOption("GL", "bProofFitPrt", "True").withOption("GL", "sTDBM", TdPaper::FamilyValue(1));
  Bind();
  env->State().tdFormat = 1;
  // The template file is there but is no database of layouts.
  const QString templ = QDir(set->dataDir()).filePath("tdlx/TdPrn.db");
  // Opening a file for writing does not create its folder.
  QDir().mkpath(QFileInfo(templ).absolutePath());
  QFile f(templ);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("not a database");
  // Closing writes the buffered bytes out, so that the import finds the complete file.
  f.close();
  const OptionStore::Form kept = OptionStore::Load(*env);
  OptionStore::Form shown = kept;
  shown[OptionStore::kPaperFamily] = "3";
  const OptionStore::Outcome out = Save(kept, shown);
  // Storing the options and importing the paper succeed or fail separately. The save counts as
  // stored, paperFailed reports the rest, and both the running format and the stored family stay
  // at 1 although 3 was chosen.
  EXPECT_TRUE(out.stored);
  EXPECT_TRUE(out.paperFailed);
  EXPECT_EQ(env->State().tdFormat, 1);
  EXPECT_EQ(env->GetOption("GL", "sTDBM"), TdPaper::FamilyValue(1));
  EXPECT_EQ(reporter.said.last().text, "套打纸型设置失败，请用手工引入的方法");
}

TEST_P(OptionStoreTest, ChoosingAnotherFamilyImportsItAndTheStoredOneNothing) {
  set->withOption("GL", "bProofFitPrt", "True").withOption("GL", "sTDBM", TdPaper::FamilyValue(1));
  Bind();
  env->State().tdFormat = 1;
  // With the table empty, a single row is enough to show that an import took place. Saving the
  // family already stored must leave it empty; choosing family 2 fills it.
  set->acc().Execute("DELETE FROM GL_mybooktype");
  const OptionStore::Form kept = OptionStore::Load(*env);
  EXPECT_EQ(kept.value(OptionStore::kPaperFamily), "1");
  OptionStore::Outcome out = Save(kept, kept);
  EXPECT_FALSE(out.paperImported);
  EXPECT_EQ(set->acc().Scalar("SELECT COUNT(*) FROM GL_mybooktype").toInt(), 0);
  OptionStore::Form shown = kept;
  shown[OptionStore::kPaperFamily] = "2";
  out = Save(kept, shown);
  EXPECT_TRUE(out.paperImported);
  EXPECT_EQ(env->GetOption("GL", "sTDBM"), "岚禾7.0非连续套打");
  EXPECT_EQ(env->State().tdFormat, 2);
  EXPECT_GT(set->acc().Scalar("SELECT COUNT(*) FROM GL_mybooktype").toInt(), 0);
}

TEST_P(OptionStoreTest, RowsPerPageAndColumnWidthsComeFromTheLayout) {
  Bind();
  DbConnection& acc = set->acc();
  acc.Execute("DELETE FROM GL_mybooktype");
  // Without a layout row the page has 30 lines; the row for field 0 added next sets it to 25.
  EXPECT_EQ(TdPaper::GetTdLines(acc, 1), 30);
  acc.Execute("INSERT INTO GL_mybooktype (itable_id, ifield_id, itable_line) VALUES (1, 0, 25)");
  for (int f = 1; f <= 3; ++f)
    acc.Execute("INSERT INTO GL_mybooktype (itable_id, ifield_id, ifieldwidth) VALUES (1, ?, ?)",
                {f, f * 100});
  EXPECT_EQ(TdPaper::GetTdLines(acc, 1), 25);

  int reloads = 0;
  // Counts its calls and returns false, which means that no layout could be loaded.
  auto reload = [&] {
    ++reloads;
    return false;
  };
  // A hidden column keeps 0 and uses no row; surplus columns keep theirs.
  QList<int> widths{50, 0, 50, 50, 77};
  ASSERT_TRUE(TdPaper::LoadTdColWidths(acc, 1, widths, reload, reporter));
  EXPECT_EQ(widths, (QList<int>{100, 0, 200, 300, 77}));
  EXPECT_EQ(reloads, 0);

  // Table 2 has no layout, so reload is asked once. As it fails, the widths stay as they were and
  // the user is told to choose another way of printing.
  QList<int> untouched{1, 2};
  EXPECT_FALSE(TdPaper::LoadTdColWidths(acc, 2, untouched, reload, reporter));
  EXPECT_EQ(reloads, 1);
  EXPECT_EQ(untouched, (QList<int>{1, 2}));
  EXPECT_EQ(reporter.said.last().text, "无法采用套打格式,请选择非套打方式！");
}

// The first page takes its widths from table 18 and every later page from table 19.
TEST_P(OptionStoreTest, MultiColumnContinuationPagesStartFromTheSecondPageLayout) {
  Bind();
  DbConnection& acc = set->acc();
  acc.Execute("DELETE FROM GL_mybooktype");
  for (int f = 1; f <= 2; ++f)
    acc.Execute("INSERT INTO GL_mybooktype (itable_id, ifield_id, ifieldwidth) VALUES (18, ?, ?)",
                {f, 10 * f});
  for (int f = 1; f <= 3; ++f)
    acc.Execute("INSERT INTO GL_mybooktype (itable_id, ifield_id, ifieldwidth) VALUES (19, ?, ?)",
                {f, 100 * f});
  QList<QList<int>> pages(3, QList<int>(6, 1));
  // First and last column of each page. Columns outside the pair become 0 on that page, and each
  // page begins again at field 1 of its table: page 2 gets 100 and 200 for columns 4 and 5, not
  // the 300 of field 3.
  const QList<std::pair<int, int>> cols{{0, 0}, {2, 3}, {4, 5}};
  ASSERT_TRUE(TdPaper::LoadTdPageWidths(acc, pages, cols, {}, reporter));
  EXPECT_EQ(pages[0], (QList<int>{10, 20, 0, 0, 0, 0}));
  EXPECT_EQ(pages[1], (QList<int>{0, 0, 100, 200, 0, 0}));
  EXPECT_EQ(pages[2], (QList<int>{0, 0, 0, 0, 100, 200}));
}

// Repeats every test above for each engine in kTestEngines.
INSTANTIATE_TEST_SUITE_P(Engines, OptionStoreTest, kTestEngines, TestEngineName);

}  // namespace

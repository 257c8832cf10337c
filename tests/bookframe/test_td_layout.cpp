// The pre-printed format tool's engine: units, reading and saving layouts
// in the template and the account set, the offset shift and the copies.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <memory>

#include "bookframe/TdLayout.h"
#include "bookframe/TdPaper.h"
#include "outside/DataPaths.h"
#include "outside/DbConnection.h"
#include "outside/EngineReporter.h"
#include "outside/LoginSession.h"
#include "support/TestAccountSet.h"

namespace {

// Runs the layout engine against real databases: unit conversion by itself, then building and
// completing the template file, then reading, saving, shifting and copying layouts. The fixture
// loads the template's family 1 into the account set's GL_mybooktype, so its tests start from
// known rows. A Target pairs a connection with a table name, which lets the same functions work on
// the template, the account set or a client file. Layouts are edited as millimetre text but stored
// as scaled integers, so saves are checked by reading the raw columns.
TEST(TdLayoutUnits, ShownMillimetresAndStoredNumbersConvertBothWays) {
  EXPECT_EQ(TdLayout::cvDw(254), "25.4");
  EXPECT_EQ(TdLayout::cvDw(3), "0.3");
  EXPECT_EQ(TdLayout::cvDwB(1250), "12.50");
  EXPECT_EQ(TdLayout::cvDw3(210500), "210.500");
  // reDw stores tenths, reDwB hundredths and reDw3 thousandths of a millimetre, so 210.5 becomes
  // 2105 or 210500. Halves round away from zero: -1.25 gives -12.5 tenths, stored as -13.
  const struct {
    int (*fn)(const QString&);
    const char* shown;
    int stored;
  } cases[] = {{TdLayout::reDw, "210.5", 2105},   {TdLayout::reDw3, "210.5", 210500},
               {TdLayout::reDwB, "12.5", 1250},   {TdLayout::reDw, "0.3", 3},
               {TdLayout::reDw, "3276.7", 32767}, {TdLayout::reDw, "-1.25", -13}};
  for (const auto& c : cases) EXPECT_EQ(c.fn(c.shown), c.stored) << c.shown;
  // 3276.8 would be stored as 32768, one above the highest accepted value. Empty text throws as
  // well and is not read as 0.
  for (const char* tooBig : {"3276.8", "abc", ""}) EXPECT_THROW(TdLayout::reDw(tooBig), DbError) << tooBig;
  // The limit applies to the stored number, so in hundredths it is already passed at 327.68.
  EXPECT_THROW(TdLayout::reDwB("327.68"), DbError);
  EXPECT_EQ(TdLayout::SplitNumbers(4, "150,200,100,120"), (QList<qint64>{150, 200, 100, 120}));
  EXPECT_EQ(TdLayout::SplitNumbers(2, "256,-1"), (QList<qint64>{256, -1}));
  // Empty text still gives the requested count of numbers, filled with zeros, so callers can index
  // the result.
  EXPECT_EQ(TdLayout::SplitNumbers(3, ""), (QList<qint64>{0, 0, 0}));
  EXPECT_EQ(TdLayout::PaperName(11), "");
  EXPECT_EQ(TdLayout::PaperCode("A4"), 9);
}

// The template database is always a local file, whatever engine the
// account sets use. A build that finished but was not moved in place (the
// program stopped in between) left its file under the building name; the
// next build went on in that file and gave every layout twice.
TEST(TdTemplate, ABuildLeftBehindIsNotBuiltUpon) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString fresh = dir.filePath(QStringLiteral("fresh/TdPrn.db"));
  // The folder fresh/ does not exist yet, so this call has to create it along with the file.
  TdPaper::EnsureTemplateDb(fresh);
  // Counts the rows of each family table, so a layout given twice shows up as a larger number.
  const auto counts = [](const QString& path) {
    DbConnection db;
    db.Open(DataPaths::SqliteConnText(path));
    QList<qint64> out;
    for (int f = 0; f < TdPaper::kFamilies; ++f)
      out << db.Scalar(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(TdPaper::FamilyTable(f))).toLongLong();
    return out;
  };
  const QList<qint64> expected = counts(fresh);
  // Two empty templates would also compare equal, so the reference must hold rows.
  ASSERT_GT(expected.value(1), 0);
  const QString path = dir.filePath(QStringLiteral("left/TdPrn.db"));
  // QFile::copy does not create folders, so the target's folder is made first.
  ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
  // A complete template under the building name imitates the interrupted run. Building on in it
  // would double the counts compared below.
  ASSERT_TRUE(QFile::copy(fresh, path + QStringLiteral(".new")));
  TdPaper::EnsureTemplateDb(path);
  EXPECT_EQ(counts(path), expected);
  EXPECT_FALSE(QFile::exists(path + QStringLiteral(".new")));
}

// A template built before the auxiliary ledgers' other styles had forms
// lacks them: they are added, and what the template holds stays as it was
// (a layout changed by the format tool is not put back to the seed's).
TEST(TdTemplate, AnEarlierTemplateGetsTheLayoutsItLacksAndKeepsItsOwn) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("old/TdPrn.db"));
  TdPaper::EnsureTemplateDb(path);
  // The quotes are part of the name because it is spliced into the SQL text through %1.
  const QString table = QLatin1Char('"') + TdPaper::FamilyTable(2) + QLatin1Char('"');
  // Opens and closes its own connection for each query, so the test holds no handle on the file
  // while EnsureTemplateDb works on it.
  const auto scalar = [&](const QString& sql) {
    DbConnection db;
    db.Open(DataPaths::SqliteConnText(path));
    const QVariant v = db.Scalar(sql.arg(table));
    db.Close();
    return v;
  };
  const qint64 rows = scalar(QStringLiteral("SELECT COUNT(*) FROM %1")).toLongLong();
  {
    DbConnection db;
    db.Open(DataPaths::SqliteConnText(path));
    // Removing three tables' rows imitates the older template, and the 99 set next marks a layout
    // that the completion must leave alone.
    db.Execute(QStringLiteral("DELETE FROM %1 WHERE itable_id IN (22, 23, 35)").arg(table));
    db.Execute(QStringLiteral("UPDATE %1 SET itable_left = 99 WHERE itable_id = 1 AND ifield_id = 0").arg(table));
    db.Close();
  }
  TdPaper::EnsureTemplateDb(path);
  // An equal count shows both that the removed rows came back and that the rows already there were
  // not added again.
  EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM %1")).toLongLong(), rows);
  EXPECT_EQ(scalar(QStringLiteral("SELECT ctable_name FROM %1 WHERE itable_id = 22")).toString(),
            QStringLiteral("部门明细账外币金额式"));
  EXPECT_EQ(scalar(QStringLiteral("SELECT itable_left FROM %1 WHERE itable_id = 1 AND ifield_id = 0")).toInt(),
            99);
  // Once whole, a template is left as it is.
  TdPaper::EnsureTemplateDb(path);
  EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM %1")).toLongLong(), rows);
}

// Gives each test a new account set on the engine under test, with the template opened beside it.
// The order in SetUp matters: the targets need their connections, and the account table is filled
// last from family 1.
class TdLayoutTest : public EngineTest {
 protected:
  void SetUp() override {
    set = std::make_unique<TestAccountSet>(TestAccountSet::Create(TestAccountSet::kYear, 1, GetParam()));
    templ.Open(DataPaths::SqliteConnText(TdPaper::TemplatePath()));
    family = {&templ, "\"" + TdPaper::FamilyTable(1) + "\""};
    account = {&set->acc(), "GL_mybooktype"};
    ASSERT_TRUE(TdPaper::InputBookTypeTable(set->acc(), TdPaper::TemplatePath(), 1));
  }
  void TearDown() override {
    templ.Close();
    set.reset();
  }
  std::unique_ptr<TestAccountSet> set;
  DbConnection templ;
  // Both targets hold plain pointers to connections the fixture owns, so they are valid only until
  // TearDown.
  TdLayout::Target family, account;
  RecordingReporter reporter;
};

TEST_P(TdLayoutTest, LayoutsReadAsTheToolShowsThem) {
  // An entry is the table id, a space and the name; the shift test below cuts the id back out of
  // this text.
  EXPECT_EQ(TdLayout::VoucherEntries(family), (QStringList{"16 记账凭证", "17 记账凭证(外币数量)"}));
  EXPECT_EQ(TdLayout::BookEntries(account).first(), "1 明细账金额式");
  TdLayout::VoucherLayout v;
  ASSERT_TRUE(TdLayout::ReadVoucher(account, 16, false, v));
  EXPECT_EQ(v.paper, "自定义纸型");
  EXPECT_EQ(v.orientation, "横向");
  // The four margins come from one stored text, "150,200,100,120", in the order left, top, right,
  // bottom and in tenths of a millimetre.
  EXPECT_EQ(QStringList({v.left, v.top, v.right, v.bottom}), (QStringList{"15.0", "20.0", "10.0", "12.0"}));
  // The interval is kept in hundredths, unlike the margins, hence its two decimals.
  EXPECT_EQ(v.interval, "12.50");
  EXPECT_EQ(v.width, "210.0");
  TdLayout::BookLayout b;
  ASSERT_TRUE(TdLayout::ReadBook(account, 1, b));
  EXPECT_EQ(b.orientation, "纵向");
  EXPECT_EQ(b.paper, "US Std Fanfold");
  ASSERT_EQ(b.fields.size(), 8);
  // Index 2 is the row with ifield_id 3, because ifield_id 0 holds the table itself and is not in
  // the list.
  EXPECT_EQ(b.fields[2].seq, "0.3");
  EXPECT_EQ(b.fields[2].width, "17.0");
  EXPECT_FALSE(TdLayout::ReadBook(account, 99, b));
}

TEST_P(TdLayoutTest, SavingWritesBothLayoutsAndTheWidthsOfTheirFields) {
  TdLayout::VoucherLayout v;
  TdLayout::BookLayout b;
  ASSERT_TRUE(TdLayout::ReadVoucher(account, 16, false, v));
  ASSERT_TRUE(TdLayout::ReadBook(account, 1, b));
  // Two boxes are emptied to fix the order of the checks: right is reported before top, and only
  // the first problem is returned.
  v.right.clear();
  v.top.clear();
  EXPECT_EQ(TdLayout::CheckInput(v, b).message, "凭证纸张位置右不能为空！");
  EXPECT_EQ(TdLayout::CheckInput(v, b).box, "txtPzRight");
  v.right = "10";
  v.top = "20";
  EXPECT_EQ(TdLayout::CheckInput(v, b).message, "");
  EXPECT_EQ(TdLayout::CheckField({"0.3", "", "1"}), "账簿列名不能为空！");
  EXPECT_EQ(TdLayout::CheckField({"0.3", "摘要", "-1"}), "账簿列间宽度不能为负数！");

  v.width = "210.5";
  v.interval = "12.5";
  v.orientation = "纵向";
  b.fields[2].width = "25.4";
  b.orientation = "横向";
  TdLayout::Save(account, v, b, false);
  // In a voucher's row itable_left holds the paper width, not a margin: 210.5 becomes 2105.
  EXPECT_EQ(set->acc().Scalar("SELECT itable_left FROM GL_mybooktype WHERE itable_id = 16").toInt(), 2105);
  EXPECT_EQ(set->acc().Scalar("SELECT ifieldwidth FROM GL_mybooktype WHERE itable_id = 16").toInt(), 1250);
  // The text is paper code, then orientation. Portrait is -1 here, and the ledger below, switched
  // to landscape, gets 0.
  EXPECT_EQ(set->acc().Scalar("SELECT cfield_name FROM GL_mybooktype WHERE itable_id = 16").toString(),
            "256,-1");
  EXPECT_EQ(set->acc().Scalar("SELECT cfield_name FROM GL_mybooktype WHERE itable_id = 1 AND ifield_id = 0"),
            "39,0");
  EXPECT_EQ(set->acc()
                .Scalar("SELECT ifieldwidth FROM GL_mybooktype WHERE itable_id = 1 AND ifield_id = 3")
                .toInt(),
            254);
  // Y5 continuous paper keeps the voucher paper in 0.001 mm.
  TdLayout::Save(account, v, b, true);
  EXPECT_EQ(set->acc().Scalar("SELECT itable_left FROM GL_mybooktype WHERE itable_id = 16").toInt(), 210500);

  // An entry out of range refuses the whole save.
  b.fields[0].width = "5000";
  // 5000 mm would be 50000 tenths, which is out of range. The new voucher name is the probe: if it
  // reached the table, half of a refused save would have been written.
  v.name = "改名";
  EXPECT_THROW(TdLayout::Save(account, v, b, false), DbError);
  EXPECT_EQ(set->acc().Scalar("SELECT ctable_name FROM GL_mybooktype WHERE itable_id = 16"), "记账凭证");
}

TEST_P(TdLayoutTest, TheShiftChangesOnlyTheFilledOffsets) {
  const QList<int> vouchers{16, 17};
  QList<int> books;
  for (const QString& e : TdLayout::BookEntries(account)) books << e.section(' ', 0, 0).toInt();
  // A filled text replaces the offset and is not added to it: 25 turns the voucher top from 200
  // into 250. Empty texts leave their offsets alone, so the ledgers' left stays 150.
  TdLayout::ShiftOffsets(account, vouchers, books, {QString(), "25", QString(), QString()});
  for (int id : vouchers)
    EXPECT_EQ(set->acc().Scalar("SELECT ctable_down FROM GL_mybooktype WHERE itable_id = ?", {id}).toString(),
              "150,250,100,120");
  EXPECT_EQ(set->acc()
                .Scalar("SELECT itable_left FROM GL_mybooktype WHERE itable_id = 1 AND ifield_id = 0")
                .toInt(),
            150);
  // The third text is the ledgers' left offset, 12.5 stored as 125. Counting the rows that differ
  // checks all ledgers in one query.
  TdLayout::ShiftOffsets(account, vouchers, books, {QString(), QString(), "12.5", QString()});
  EXPECT_EQ(
      set->acc()
          .Scalar("SELECT COUNT(*) FROM GL_mybooktype WHERE ifield_id = 0 AND itable_id NOT IN (16, 17) "
                  "AND itable_left <> 125")
          .toInt(),
      0);
  EXPECT_EQ(
      set->acc().Scalar("SELECT itable_top FROM GL_mybooktype WHERE itable_id = 1 AND ifield_id = 0").toInt(),
      220);
}

TEST_P(TdLayoutTest, CopiesReplaceEveryRowOfTheirTarget) {
  set->acc().Execute("UPDATE GL_mybooktype SET ctable_name = '本账套' WHERE itable_id = 16");
  TdLayout::CopyRows(account, family);
  EXPECT_EQ(templ.Scalar("SELECT ctable_name FROM " + family.table + " WHERE itable_id = 16"), "本账套");
  // Equal counts show that the target's old rows were removed first and not added to.
  EXPECT_EQ(templ.Scalar("SELECT COUNT(*) FROM " + family.table).toInt(),
            set->acc().Scalar("SELECT COUNT(*) FROM GL_mybooktype").toInt());

  TdLayout::ClientCopy client =
      TdLayout::OpenClientCopy(set->accId(), QDir(set->dataDir()).filePath("client.rad"));
  TdLayout::CopyRows(account, {client.db.get(), client.bookType});
  EXPECT_EQ(client.db->Scalar("SELECT ctable_name FROM " + client.bookType + " WHERE itable_id = 16"),
            "本账套");
  // The client file carries no paper type, so the result is empty, while the account set names its
  // family.
  EXPECT_EQ(TdLayout::PaperTypeOf(*client.db, client.accInformation), "");
  EXPECT_EQ(TdLayout::PaperTypeOf(set->acc(), "AccInformation"), "岚禾7.0连续套打");
  // Text that is not an account number throws instead of opening a copy.
  EXPECT_THROW(TdLayout::OpenClientCopy("1; DROP"), DbError);
}

TEST_P(TdLayoutTest, ACopyFromAnotherYearChecksTheSetItsRightsAndItsFamily) {
  const QString second = set->addYear();
  const int year2 = set->year() + 1;
  DbConnection other;
  other.Open(DataPaths::AccountDbConnText(set->accId(), year2));
  // The changed name in the second year's table shows later whether its rows really arrived.
  other.Execute("UPDATE GL_mybooktype SET ctable_name = '次年' WHERE itable_id = 16");
  LoginSession login;
  int result = 0;
  const QString user = set->supervisor().id;
  login.Login("GL", user, set->portalToken(user), set->accId(), QString::number(set->year()),
              QString::number(set->year()) + "-03-15", QString(), result);
  // Login reports success as -1, not 0.
  ASSERT_EQ(result, -1) << login.ErrDescription().toStdString();

  EXPECT_FALSE(TdLayout::CopyFromAccountSet(login, "998", year2, account, "岚禾7.0连续套打", reporter));
  EXPECT_EQ(reporter.said.last().text, "请选择存在的账套！");
  EXPECT_FALSE(TdLayout::CopyFromAccountSet(login, set->accId(), year2, account, "上海连续套打", reporter));
  EXPECT_EQ(reporter.said.last().text, "与当前账套纸型不一致，不能复制！");
  other.Execute(
      "UPDATE AccInformation SET cValue = 'true' WHERE cSysID = 'GL' AND cName = 'bPrnSaveInClient'");
  // The UPDATE does nothing when the option has no row, so the row is inserted then; otherwise the
  // refusal below would not be tested.
  if (other.Scalar("SELECT COUNT(*) FROM AccInformation WHERE cName = 'bPrnSaveInClient'").toInt() == 0)
    other.Execute(
        "INSERT INTO AccInformation (cSysID, cID, cName, cValue) VALUES ('GL', '900', 'bPrnSaveInClient', "
        "'true')");
  EXPECT_FALSE(
      TdLayout::CopyFromAccountSet(login, set->accId(), year2, account, "岚禾7.0连续套打", reporter));
  EXPECT_EQ(reporter.said.last().text, "账套:[" + set->accId() + "]打印设置为客户端保存不能复制！");
  other.Execute("UPDATE AccInformation SET cValue = 'False' WHERE cName = 'bPrnSaveInClient'");
  // Queues a yes for the question the copy puts to the operator before it replaces the rows.
  reporter.answers = {true};
  ASSERT_TRUE(TdLayout::CopyFromAccountSet(login, set->accId(), year2, account, "岚禾7.0连续套打", reporter));
  EXPECT_EQ(set->acc().Scalar("SELECT ctable_name FROM GL_mybooktype WHERE itable_id = 16"), "次年");

  // An operator without a ledger right in that year copies nothing.
  login.Logoff();
  const QString plain = set->plain().id;
  set->withGrant(plain, "GL0201");
  login.Login("GL", plain, set->portalToken(plain), set->accId(), QString::number(set->year()),
              QString::number(set->year()) + "-03-15", QString(), result);
  ASSERT_EQ(result, -1) << login.ErrDescription().toStdString();
  // The set, the family and the client option all passed in the copy above, so only the operator's
  // rights can cause this refusal.
  EXPECT_FALSE(
      TdLayout::CopyFromAccountSet(login, set->accId(), year2, account, "岚禾7.0连续套打", reporter));
  EXPECT_TRUE(reporter.said.last().text.startsWith("您没有账套"));
  login.Logoff();
  Q_UNUSED(second);
}

INSTANTIATE_TEST_SUITE_P(Engines, TdLayoutTest, kTestEngines, TestEngineName);

}  // namespace

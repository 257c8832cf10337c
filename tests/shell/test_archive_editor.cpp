// The archive editor: adding through the archive checks, changing, and no
// deletion of a record that vouchers, balances, lower grades or other
// archives use; its window and the menu items that open it.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/TaskLauncher.h"
#include "shell/ArchiveEditor.h"
#include "shell/ArchiveEditorKinds.h"
#include "shell/ZwMain.h"
#include "shell/ui/frmArchive.h"
#include "shell/ui/frmMain.h"
#include "shell_start_support.h"
#include "support/LineYear.h"
#include "support/TestAccountSet.h"

namespace {

using ArchiveEditor::Kind;

// Google Test builds a new fixture object for each test, so what one test adds or deletes is not
// seen by the next. Within a test the order of steps matters, since they all work on the same set.
class ArchiveEditorTest : public ::testing::Test {
 protected:
  // Sets up one used and one unused record to compare. C01 is named by the voucher line and must
  // stay, while C02 is named nowhere and can go. Department 01 gets the lower grade 0101 on top of
  // the employee it has, so two separate reasons hold it.
  void SetUp() override {
    // The fixture's set has departments 01 and 02 with one employee each.
    set.withDepartment("0101", "会计科").withDepartment("03", "销售部");
    set.withCustomer("C01", "华光公司").withCustomer("C02", "远东公司");
    set.acc().Execute(
        "INSERT INTO GL_accvouch (iperiod,csign,isignseq,ino_id,inid,ccode,md,mc,ibook,ccus_id) "
        "VALUES (3,'记',1,1,1,'1122',10000,0,0,'C01')");
  }
  // Keeps the order in which List gives the records, so a comparison with a fixed list checks the
  // order as well as the contents.
  QStringList Codes(Kind kind) {
    QStringList out;
    for (const ArchiveEditor::Row& r : ArchiveEditor::List(set.acc(), kind)) out << r.code;
    return out;
  }
  // The refusal text of a command, empty when it went through.
  template <typename F>
  QString Refusal(F&& f) {
    // Only ArchiveError counts as a refusal. Any other exception, such as one from the database,
    // passes through and fails the test instead of being taken for a refusal text.
    try {
      f();
      return {};
    } catch (const ArchiveError& e) {
      return e.Text();
    }
  }
  // Initialised with the object, thus before SetUp runs, which already writes into it.
  TestAccountSet set = TestAccountSet::Create();
};

TEST_F(ArchiveEditorTest, DeletionIsRefusedWhileTheRecordIsUsed) {
  struct Case {
    Kind kind;
    const char* code;
    const char* refusal;  // empty: deleted
  };
  // The order of these rows is part of the test. Department 01 is first refused for its lower
  // grade; once 0101 is deleted the same call is refused for its employee, which shows that both
  // checks exist and that the lower grade is reported first.
  const Case cases[] = {
      {Kind::Customer, "C01", "客户档案[C01]已被凭证使用，不能删除"},
      {Kind::Department, "01", "部门档案[01]有下级，不能删除"},
      {Kind::Department, "0101", ""},
      {Kind::Department, "01", "部门档案[01]已被职员档案使用，不能删除"},
      {Kind::Customer, "C02", ""},
      {Kind::Customer, "C99", "客户档案[C99]不存在"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Refusal([&] { ArchiveEditor::Remove(set.acc(), c.kind, c.code); }),
              QString::fromUtf8(c.refusal))
        << c.code;
  }
  // Refused records are still listed and the deleted ones are gone: C02 is missing beside C01, and
  // 0101 is missing beside 01.
  EXPECT_EQ(Codes(Kind::Customer), (QStringList{"001", "002", "C01"}));
  EXPECT_EQ(Codes(Kind::Department), (QStringList{"01", "02", "03"}));
  // Without its lower department, 01 takes employees again.
  EXPECT_EQ(Refusal([&] {
              // The row is code, name and, for an employee, the department.
              ArchiveEditor::Add(set.acc(), ArchiveWriter::Schemes{}, Kind::Person, {"103", "赵六", "01"});
            }),
            QString());
}

TEST_F(ArchiveEditorTest, AddingKeepsTheArchiveChecks) {
  struct Case {
    Kind kind;
    ArchiveEditor::Row row;
    bool refused;
  };
  // Later rows also prove that refused ones left nothing behind. 04 is refused without a name and
  // then accepted with one, and employee 102 is refused under the unknown department 09 and then
  // accepted under 04. Had either refusal stored its record, the second attempt would meet a code
  // already taken.
  const Case cases[] = {
      {Kind::Department, {"04", "", ""}, true},          // no name
      {Kind::Department, {"02", "重复", ""}, true},      // code taken
      {Kind::Department, {"3", "一位", ""}, true},       // not by the coding scheme
      {Kind::Department, {"0501", "无上级", ""}, true},  // its upper grade is missing
      {Kind::Person, {"102", "李四", "09"}, true},       // unknown department
      {Kind::Department, {"04", "采购部", ""}, false},  {Kind::Person, {"102", "王五", "04"}, false},
  };
  for (const Case& c : cases) {
    const QString refusal =
        Refusal([&] { ArchiveEditor::Add(set.acc(), ArchiveWriter::Schemes{}, c.kind, c.row); });
    // Compares only whether there was a refusal, not its wording; the text is printed when the
    // expectation fails.
    EXPECT_EQ(!refusal.isEmpty(), c.refused) << c.row.code.toStdString() << " " << refusal.toStdString();
  }
  // 0101 stands between 01 and 02, so the list follows the codes. 0501 is absent because no
  // department 05 exists to hold it.
  EXPECT_EQ(Codes(Kind::Department), (QStringList{"01", "0101", "02", "03", "04"}));
  EXPECT_EQ(Codes(Kind::Person), (QStringList{"001", "002", "102"}));
}

TEST_F(ArchiveEditorTest, RenamingNeedsAName) {
  // A name of blanks counts as no name.
  EXPECT_FALSE(Refusal([&] { ArchiveEditor::Rename(set.acc(), Kind::Customer, "C01", "  "); }).isEmpty());
  // C01 is used by a voucher line, which forbids its deletion but not a new name.
  ArchiveEditor::Rename(set.acc(), Kind::Customer, "C01", "华光集团");
  QString name;
  for (const ArchiveEditor::Row& r : ArchiveEditor::List(set.acc(), Kind::Customer))
    if (r.code == QLatin1String("C01")) name = r.name;
  EXPECT_EQ(name, QStringLiteral("华光集团"));
}

TEST_F(ArchiveEditorTest, TheWindowAddsAndDeletesAndShowsARefusal) {
  // Created before the window, so that the refusal text is recorded for the test instead of being
  // shown in a box.
  MessageRecorder messages;
  frmArchive w(Kind::District, set.acc());
  // The count is compared with this starting value, so the test does not depend on how many
  // districts the set brings along.
  const int before = w.RowCount();
  w.txtCode->setText("99");
  w.txtName->setText("华东");
  ASSERT_TRUE(w.AddRecord()) << messages.Texts().join("|").toStdString();
  ASSERT_EQ(w.RowCount(), before + 1);
  // Adding the same code again is refused with the archive's text.
  EXPECT_FALSE(w.AddRecord());
  ASSERT_EQ(messages.shown.size(), 1);
  EXPECT_FALSE(messages.shown[0].text.isEmpty());
  const int found = w.RowOf("99");
  // RowOf gives -1 for a code that is not listed; stopping here keeps that from being used as a
  // row, since DeleteRecord works on the current one.
  ASSERT_GE(found, 0);
  w.SetCurrentRow(found);
  EXPECT_TRUE(w.DeleteRecord());
  EXPECT_EQ(w.RowCount(), before);
}

// The window used to read the whole archive at opening and again after each
// 增加 or 删除 (forty thousand customers, half a second a step). It lists the
// whole archive by place but reads only the parts in sight, and a change
// reads again only what the list shows.
TEST_F(ArchiveEditorTest, TheWindowReadsWhatItShowsAndPutsAChangeInItsPlace) {
  {
    // One transaction covers the 600 inserts. The block ends it before the window opens, so the
    // window reads committed records.
    DbTransaction trans(set.acc());
    // The codes run from K00010 (i = 1) to K06000 (i = 600) in steps of ten. The gaps leave room
    // for K00015 and K05995, which are added between existing codes below.
    for (int i = 1; i <= 600; ++i)
      set.acc().Execute("INSERT INTO Customer (cCusCode, cCusName, cCusAbbName) VALUES (?, ?, ?)",
                        {QStringLiteral("K%1").arg(i * 10, 5, 10, QLatin1Char('0')),
                         QStringLiteral("客户%1").arg(i), QStringLiteral("客%1").arg(i)});
    trans.Commit();
  }
  MessageRecorder messages;
  frmArchive w(Kind::Customer, set.acc());
  // 001, 002, C01, C02 and the K codes: the archive's 604 records, of which
  // nothing is read before the list shows them.
  ASSERT_EQ(w.RowCount(), 604);
  EXPECT_EQ(w.RowsRead(), 0);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  // Showing the window reads one part of 256 rows, although the list already counts 604.
  EXPECT_EQ(w.RowsRead(), 256);
  // The last part read alone for its rows.
  EXPECT_EQ(w.CodeAt(603), "K06000");
  // With parts of 256 rows, the 604 records split into 256, 256 and 92. Row 603 lies in the last
  // part, rows 512 to 603, so asking for it reads 92 more rows and the middle part stays unread.
  EXPECT_EQ(w.RowsRead(), 256 + 92);
  // Fills the form the way a user would and presses add. The third box is cleared so that nothing
  // left there from a record selected earlier goes into the new one.
  const auto add = [&w](const char* code) {
    w.txtCode->setText(QString::fromLatin1(code));
    w.txtName->setText(QStringLiteral("新客户"));
    w.txtParent->clear();
    return w.AddRecord();
  };
  // A change of the name is shown in its row.
  w.SetCurrentRow(w.RowOf("C02"));
  // Only the name box is changed; the code is that of the current row, chosen just before.
  w.txtName->setText(QStringLiteral("远东集团"));
  ASSERT_TRUE(w.EditRecord()) << messages.Texts().join("|").toStdString();
  EXPECT_EQ(w.Grid->model()->index(w.RowOf("C02"), 1).data().toString(), QStringLiteral("远东集团"));
  // A code added takes its place and becomes the current row.
  ASSERT_TRUE(add("K00015")) << messages.Texts().join("|").toStdString();
  // Rows 0 to 3 are 001, 002, C01 and C02, so K00010 is row 4 and the new K00015 lands on row 5,
  // ahead of K00020.
  EXPECT_EQ(w.RowCount(), 605);
  EXPECT_EQ(w.CodeAt(4), "K00010");
  EXPECT_EQ(w.CodeAt(5), "K00015");
  EXPECT_EQ(w.Grid->currentIndex().row(), 5);
  // One far down the same.
  ASSERT_TRUE(add("K05995"));
  // Asks through the current row instead of a fixed number: the new record must be selected
  // wherever it landed.
  EXPECT_EQ(w.CodeAt(w.Grid->currentIndex().row()), "K05995");
  EXPECT_EQ(w.RowCount(), 606);
  // Both additions lie before K06000, which was row 603 and is now pushed to 605, the last of 606
  // rows.
  EXPECT_EQ(w.CodeAt(605), "K06000");
  // Neighbours are checked at both ends of the list, so rows already read and rows read again
  // after the change must agree on their places.
  EXPECT_EQ(w.CodeAt(w.RowOf("K00010") + 1), "K00015");
  EXPECT_EQ(w.CodeAt(w.RowOf("K05990") + 1), "K05995");
  w.SetCurrentRow(w.RowOf("K00015"));
  ASSERT_TRUE(w.DeleteRecord());
  EXPECT_EQ(w.RowCount(), 605);
  // A deleted code is no longer found, which RowOf reports as -1.
  EXPECT_EQ(w.RowOf("K00015"), -1);
  // The record after it takes its place.
  EXPECT_EQ(w.CodeAt(w.Grid->currentIndex().row()), "K00020");
  // The model tells its views each change as a model must.
  QAbstractItemModelTester tester(w.Grid->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  // From here the model tester watches the model's signals and aborts on a breach. K06001 sorts
  // behind every other code, so this covers an insertion at the very end, at row 605.
  ASSERT_TRUE(add("K06001"));
  EXPECT_EQ(w.CodeAt(605), "K06001");
  // Deletes the last row. No record follows that could take its place, so the current row falls
  // back to the one before, K06000.
  ASSERT_TRUE(w.DeleteRecord());
  EXPECT_EQ(w.RowCount(), 605);
  EXPECT_EQ(w.CodeAt(w.Grid->currentIndex().row()), "K06000");
  // None of the successful changes above gave a message.
  EXPECT_EQ(messages.shown.size(), 0u);
}

}  // namespace

// ---- the kinds of the chart, currencies, voucher types, projects and
// user-defined items: each step is an add, change or deletion with the
// refusal it must meet (empty: it goes through).

enum class Op { Add, Update, Remove };

// One command together with the refusal text it must meet, in UTF-8. ArchiveKindsTest::Run carries
// the steps out in order on one account set, so a step may rely on what earlier ones stored.
struct Step {
  Op op;
  Kind kind;
  // The project class for categories and projects, or the user-defined item for its values; empty
  // for kinds that have no such owner.
  const char* scope;
  // On an update, a value that is not named keeps what is stored, while one named with an empty
  // text is cleared. The currency test shows both: rate1 given as "" becomes empty, and rate2,
  // left out, stays 7.85.
  ArchiveEditor::Row row;  // Update / Remove: row.code names the record
  const char* refusal;
};

// Builds the named values of a row. Names are plain ASCII; values may be Chinese and are read as
// UTF-8. A name given twice keeps its last value.
QMap<QString, QString> V(std::initializer_list<std::pair<const char*, const char*>> values) {
  QMap<QString, QString> out;
  for (const auto& [k, v] : values) out.insert(QString::fromLatin1(k), QString::fromUtf8(v));
  return out;
}

// Fixture for the kinds with richer checks. Its set is separate from that of ArchiveEditorTest and
// starts without the extra departments and customers added there.
class ArchiveKindsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A line on the customer account, one in dollars on a project, and
    // balances: 1403 carries an amount, 6001 only an empty row.
    set.acc().Execute(
        "INSERT INTO GL_accvouch (iperiod,csign,isignseq,ino_id,inid,ccode,md,mc,ibook,ccus_id) "
        "VALUES (3,'记',1,1,1,'1122',10000,0,0,'001')");
    // This line puts three things in use at once: account 100202 and with it the upper account
    // 1002, voucher type 收, and item 001 of project class 01. The refusals expected in the tests
    // below rest on it.
    set.acc().Execute(
        "INSERT INTO GL_accvouch "
        "(iperiod,csign,isignseq,ino_id,inid,ccode,md,mc,ibook,cexch_name,citem_class,"
        "citem_id) VALUES (3,'收',1,2,1,'100202',10000,0,0,'美元','01','001')");
    // The two rows tell a balance from a mere row: 1403 must be refused for its amount, while 6001
    // may be deleted although GL_accsum has a row for it.
    set.acc().Execute("INSERT INTO GL_accsum (ccode,iperiod,mb) VALUES ('1403',1,500000)");
    set.acc().Execute("INSERT INTO GL_accsum (ccode,iperiod) VALUES ('6001',1)");
  }
  // Runs the steps; a failure names the step.
  void Run(const std::vector<Step>& steps) {
    // The usual scheme allows account codes of 4, 6, 8 and 10 digits.
    const ArchiveWriter::Schemes schemes = ArchiveEditor::SchemesFor(QStringLiteral("4-2-2-2"));
    for (size_t i = 0; i < steps.size(); ++i) {
      const Step& s = steps[i];
      const QString scope = QString::fromLatin1(s.scope);
      // Starts empty for each step, so a refusal cannot carry over to the next. The comparison at
      // the end of the loop does not stop the run; after a failed step the following ones may fail
      // only because of it.
      QString refusal;
      try {
        switch (s.op) {
          case Op::Add:
            ArchiveEditor::Add(set.acc(), schemes, s.kind, s.row, scope);
            break;
          case Op::Update:
            // The code in the row serves both to find the record and as its new code, so these
            // steps cannot change a code.
            ArchiveEditor::Update(set.acc(), s.kind, s.row.code, s.row, scope);
            break;
          case Op::Remove:
            ArchiveEditor::Remove(set.acc(), s.kind, s.row.code, scope);
            break;
        }
      } catch (const ArchiveError& e) {
        refusal = e.Text();
      }
      EXPECT_EQ(refusal, QString::fromUtf8(s.refusal)) << "step " << i << " " << s.row.code.toStdString();
    }
  }
  // When there is no such record an empty row comes back. Expecting a filled name or value
  // therefore also checks that the record exists.
  ArchiveEditor::Row Find(Kind kind, const QString& code, const QString& scope = {}) {
    for (const ArchiveEditor::Row& r : ArchiveEditor::List(set.acc(), kind, scope))
      if (r.code == code) return r;
    return {};
  }
  QStringList Codes(Kind kind, const QString& scope = {}) {
    QStringList out;
    for (const ArchiveEditor::Row& r : ArchiveEditor::List(set.acc(), kind, scope)) out << r.code;
    return out;
  }
  // Also used to read a flag, such as bend, which is 1 for an end account and 0 for one with lower
  // accounts.
  int Count(const QString& sql) { return set.acc().Scalar(sql).toInt(); }
  TestAccountSet set = TestAccountSet::Create();
};

TEST_F(ArchiveKindsTest, AccountsByTheCodingSchemeAndNoDeletionOfAnAccountInUse) {
  // 10011 has five digits, which no grade of 4-2-2-2 ends on; 100901 fits the scheme but has no
  // 1009 above it. 1122 and 1403 are end accounts already in use and may not be split, whereas
  // 1002 has lower accounts and takes 100203. The last two steps remove both lower accounts of
  // 6602, which the check of its end flag below needs.
  Run({
      {Op::Add, Kind::Account, "", {"10011", "建设银行"}, "科目编码[10011]不符合编码规则4-2-2-2"},
      {Op::Add, Kind::Account, "", {"100901", "建设银行"}, "科目编码[100901]的上级编码[1009]不存在"},
      {Op::Add, Kind::Account, "", {"100203", " "}, "科目名称不能为空"},
      {Op::Add, Kind::Account, "", {"112201", "华东"}, "上级科目[1122]已有凭证，不能增加下级科目"},
      {Op::Add, Kind::Account, "", {"140301", "钢材"}, "上级科目[1403]已有余额，不能增加下级科目"},
      {Op::Add, Kind::Account, "", {"100203", "建设银行", "", V({{"bbank", "1"}})}, ""},
      {Op::Add, Kind::Account, "", {"2241", "其他应付款", "", V({{"cclass", "负债"}})}, ""},
      {Op::Remove, Kind::Account, "", {"1002"}, "会计科目[1002]有下级，不能删除"},
      {Op::Remove, Kind::Account, "", {"1122"}, "会计科目[1122]已被凭证使用，不能删除"},
      {Op::Remove, Kind::Account, "", {"1403"}, "会计科目[1403]已有余额，不能删除"},
      {Op::Remove, Kind::Account, "", {"1001"}, "会计科目[1001]已被凭证类别使用，不能删除"},
      {Op::Remove, Kind::Account, "", {"6001"}, ""},
      {Op::Update,
       Kind::Account,
       "",
       {"1122", "应收账款", "", V({{"bcus", "0"}})},
       "会计科目[1122]已被凭证使用，不能修改客户往来"},
      {Op::Update, Kind::Account, "", {"1122", "应收账款-客户"}, ""},
      // The direction of an upper account is held by what its sub-accounts use.
      {Op::Update,
       Kind::Account,
       "",
       {"1002", "银行存款", "", V({{"direction", "贷"}})},
       "会计科目[1002]已被凭证使用，不能修改余额方向"},
      {Op::Update,
       Kind::Account,
       "",
       {"6602", "管理费用", "", V({{"bdept", "1"}, {"bcus", "1"}, {"bsup", "1"}})},
       "一个科目不能同时核算客户和供应商"},
      {Op::Update, Kind::Account, "", {"6602", "管理费用", "", V({{"bdept", "1"}, {"direction", "贷"}})}, ""},
      {Op::Remove, Kind::Account, "", {"660201"}, ""},
      {Op::Remove, Kind::Account, "", {"660202"}, ""},
  });
  // Only bbank was given with this account. The second grade comes from its code, four digits plus
  // two, and the rest from 1002.
  const ArchiveEditor::Row bank = Find(Kind::Account, "100203");
  EXPECT_EQ(bank.values.value("bbank"), "1");
  EXPECT_EQ(bank.values.value("igrade"), "2");
  EXPECT_EQ(bank.values.value("cclass"), "资产");  // the upper account's class and side
  EXPECT_EQ(bank.values.value("direction"), "借");
  EXPECT_EQ(Find(Kind::Account, "2241").values.value("direction"), "贷");  // the class's side
  EXPECT_EQ(Find(Kind::Account, "1122").name, "应收账款-客户");
  // The refused step that set bcus to 0 changed nothing, and the later step that gave only a name
  // left the flag alone.
  EXPECT_EQ(Find(Kind::Account, "1122").values.value("bcus"), "1");
  const ArchiveEditor::Row expenses = Find(Kind::Account, "6602");
  EXPECT_EQ(expenses.values.value("bdept"), "1");
  EXPECT_EQ(expenses.values.value("direction"), "贷");
  // The deleted account's empty balance row went with it; 6602 without its
  // lower accounts is an end account again.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM GL_accsum WHERE ccode='6001'"), 0);
  EXPECT_EQ(Count("SELECT bend FROM code WHERE ccode='6602'"), 1);
  // 1002 stays an upper account, since 100202 and 100203 are still below it.
  EXPECT_EQ(Count("SELECT bend FROM code WHERE ccode='1002'"), 0);
}

// A deleted record's upper grade is sought among the code's own prefixes
// through the code's index: not a test of every record of the archive
// against the code (the chart of an enterprise holds thousands). The
// deletion of the last lower account still makes its upper one an end
// account again, and that of one of two leaves it upper.
TEST_F(ArchiveKindsTest, TheUpperGradeOfADeletedRecordIsSoughtByItsCode) {
  // Receives the values for the placeholders of the statement that UpperSelect returns.
  QVariantList params;
  const QString sql = ArchiveEditor::detail::UpperSelect(QStringLiteral("code"), QStringLiteral("ccode"),
                                                         QStringLiteral("66020101"), params);
  // Each shorter beginning of the code is a candidate for its upper grade. An eight-character code
  // gives seven of them, from one character to seven, and no coding scheme is needed to find them.
  EXPECT_EQ(params, (QVariantList{"6", "66", "660", "6602", "66020", "660201", "6602010"}));
  // Two wordings are accepted, because the plan calls an index covering when it can answer the
  // query without reading the table. A scan of code would mean that each account is visited.
  const QString plan = PlanOf(set.acc(), sql, params);
  EXPECT_TRUE(plan.contains(QStringLiteral("USING INDEX PrimaryKey_code (ccode=?)")) ||
              plan.contains(QStringLiteral("USING COVERING INDEX PrimaryKey_code (ccode=?)")))
      << qPrintable(plan);
  EXPECT_FALSE(plan.contains(QStringLiteral("SCAN code"))) << qPrintable(plan);
  EXPECT_TRUE(ArchiveEditor::detail::UpperSelect(QStringLiteral("code"), QStringLiteral("ccode"),
                                                 QStringLiteral("6"), params)
                  .isEmpty());
  // Gives 660201 two lower accounts and takes one away. 66020101 is left, so the end flag must
  // still be 0 here and may become 1 only after the next deletion.
  Run({{Op::Add, Kind::Account, "", {"66020101", "差旅"}, ""},
       {Op::Add, Kind::Account, "", {"66020102", "会议"}, ""},
       {Op::Remove, Kind::Account, "", {"66020102"}, ""}});
  EXPECT_EQ(Count("SELECT bend FROM code WHERE ccode='660201'"), 0);
  Run({{Op::Remove, Kind::Account, "", {"66020101"}, ""}});
  EXPECT_EQ(Count("SELECT bend FROM code WHERE ccode='660201'"), 1);
}

TEST_F(ArchiveKindsTest, OpeningBalancesAndPartnersKeepTheirArchives) {
  // An opening balance of a supplier without any voucher line, and a
  // customer whose salesman is an employee.
  set.acc().Execute("INSERT INTO GL_accass (ccode,csup_id,iperiod,mb) VALUES ('2202','002',1,-300000)");
  set.acc().Execute("UPDATE Customer SET cCusPPerson='002' WHERE cCusCode='002'");
  // Supplier 002 has no voucher line, so its refusal comes from the opening balance alone.
  // Supplier 001 then goes through, which shows that the balance check looks at the record itself
  // and not at the whole archive.
  Run({
      {Op::Remove, Kind::Vendor, "", {"002"}, "供应商档案[002]已有余额，不能删除"},
      {Op::Remove, Kind::Person, "", {"002"}, "职员档案[002]已被客户档案使用，不能删除"},
      {Op::Remove, Kind::Vendor, "", {"001"}, ""},
  });
  EXPECT_EQ(Codes(Kind::Vendor), QStringList{"002"});
}

TEST_F(ArchiveKindsTest, APartnersReferencesMustNameRecords) {
  // The third field of a supplier is its class, so 09 is refused there as an unknown class.
  // Customer 003 is first refused for an unknown employee and then added under the same code,
  // which works only if the refusal stored nothing.
  Run({
      {Op::Add, Kind::Customer, "", {"003", "南方贸易", "", V({{"person", "009"}})}, "职员[009]不存在"},
      {Op::Add,
       Kind::Customer,
       "",
       {"003", "南方贸易", "", V({{"abbr", "南贸"}, {"department", "01"}, {"person", "001"}})},
       ""},
      {Op::Update,
       Kind::Customer,
       "",
       {"003", "南方贸易公司", "", V({{"district", "99"}})},
       "地区分类[99]不存在或不是末级分类"},
      {Op::Update, Kind::Vendor, "", {"001", "天津钢材", "09"}, "供应商分类[09]不存在或不是末级分类"},
      {Op::Update, Kind::Customer, "", {"003", "南方贸易公司", "", V({{"person", "002"}})}, ""},
  });
  const ArchiveEditor::Row south = Find(Kind::Customer, "003");
  EXPECT_EQ(south.name, "南方贸易公司");
  // The last update named just the person among these three, so the short name and the department
  // still come from the addition.
  EXPECT_EQ((QStringList{south.values.value("abbr"), south.values.value("department"),
                         south.values.value("person")}),
            (QStringList{"南贸", "01", "002"}));
  // Now the salesman of a customer, the employee stays.
  Run({{Op::Remove, Kind::Person, "", {"002"}, "职员档案[002]已被客户档案使用，不能删除"}});
}

TEST_F(ArchiveKindsTest, CurrenciesWithTheirMonthRates) {
  // For this kind the code is the currency's name and the name is its symbol, and neither may
  // repeat one in use: 美元 is refused as a code, USD as a symbol. The refused additions of 欧元 must
  // leave nothing, or the valid one would be a repeat.
  Run({
      {Op::Add, Kind::Currency, "", {"欧元", ""}, "币符不能为空"},
      {Op::Add, Kind::Currency, "", {"欧元", "EUR", "", V({{"rate3", "abc"}})}, "3月汇率[abc]不是有效的汇率"},
      {Op::Add, Kind::Currency, "", {"欧元", "EUR", "", V({{"idec", "9"}})}, "币种小数位只能是0到4"},
      {Op::Add, Kind::Currency, "", {"美元", "USX"}, "币种[美元]重复"},
      {Op::Add, Kind::Currency, "", {"欧元", "EUR", "", V({{"rate1", "7.8"}, {"rate2", "7.85"}})}, ""},
      {Op::Update, Kind::Currency, "", {"欧元", "USD"}, "币符[USD]重复"},
      {Op::Update,
       Kind::Currency,
       "",
       {"欧元", "EU", "", V({{"rate1", ""}, {"rate3", "7.9"}, {"bcal", "间接汇率"}})},
       ""},
      {Op::Remove, Kind::Currency, "", {"美元"}, "外币及汇率[美元]已被会计科目使用，不能删除"},
  });
  const ArchiveEditor::Row euro = Find(Kind::Currency, "欧元");
  EXPECT_EQ(euro.name, "EU");
  EXPECT_EQ(euro.values.value("bcal"), "间接汇率");
  EXPECT_EQ((QStringList{euro.values.value("rate1"), euro.values.value("rate2"), euro.values.value("rate3")}),
            (QStringList{"", "7.85", "7.9"}));
  // The other currency's rates are untouched by the changes to 欧元.
  EXPECT_EQ(Find(Kind::Currency, "美元").values.value("rate12"), "7.1");
  Run({{Op::Remove, Kind::Currency, "", {"欧元"}, ""}});
  // The month rates live in exch and must go with their currency.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM exch WHERE cexch_name='欧元'"), 0);
  EXPECT_EQ(Codes(Kind::Currency), QStringList{"美元"});
}

// A name of exactly `bytes` bytes: double-byte characters, and one ASCII
// letter for an odd width.
QString NameOfWidth(int bytes) {
  // Each Chinese character counts as two bytes here, not the three of UTF-8. For 101 this gives 50
  // characters and one x; for 100 it gives 50 characters alone.
  return QString(bytes / 2, QChar(0x7532)) + (bytes % 2 ? QStringLiteral("x") : QString());
}

// The editor keeps the import's widths of names, when it adds, changes and
// renames a record.
TEST_F(ArchiveKindsTest, NamesAreNoWiderThanTheirTables) {
  // The limits include their last byte: a department name of 100 bytes and the symbol EURO-ECU
  // with exactly 8 are stored, and one byte more is refused. 新加坡元币 has only five characters but
  // takes 10 bytes, over the 8 allowed for a currency name.
  Run({
      {Op::Add, Kind::Department, "", {"04", NameOfWidth(101)}, "部门名称超过100个字节(现有101个字节)"},
      {Op::Add, Kind::Department, "", {"04", NameOfWidth(100)}, ""},
      {Op::Update, Kind::Department, "", {"04", NameOfWidth(101)}, "部门名称超过100个字节(现有101个字节)"},
      {Op::Update, Kind::Account, "", {"1001", NameOfWidth(101)}, "科目名称超过100个字节(现有101个字节)"},
      {Op::Update,
       Kind::Customer,
       "",
       {"001", "宏远", "", {{QStringLiteral("abbr"), NameOfWidth(99)}}},
       "客户简称超过98个字节(现有99个字节)"},
      {Op::Add, Kind::Currency, "", {"欧元", "EURO-ECU"}, ""},
      {Op::Add, Kind::Currency, "", {"英镑", "GBP-POUND"}, "币符超过8个字节(现有9个字节)"},
      {Op::Update, Kind::Currency, "", {"欧元", "EURO-ECU1"}, "币符超过8个字节(现有9个字节)"},
      {Op::Add, Kind::Currency, "", {"新加坡元币", "SGD"}, "币名超过8个字节(现有10个字节)"},
      {Op::Add, Kind::VoucherType, "", {"现", NameOfWidth(21)}, "凭证类别名称超过20个字节(现有21个字节)"},
      {Op::Add, Kind::Project, "01", {"099", NameOfWidth(61)}, "项目名称超过60个字节(现有61个字节)"},
  });
  // The refused update to 101 bytes left the stored name of 100 bytes as it was.
  EXPECT_EQ(Find(Kind::Department, "04").name, NameOfWidth(100));
  EXPECT_EQ(Find(Kind::Account, "1001").name, QStringLiteral("库存现金"));
  EXPECT_EQ(Count("SELECT COUNT(*) FROM foreigncurrency WHERE cexch_name IN ('英镑', '新加坡元币')"), 0);
  QString refusal;
  // Steps know no renaming, so Rename is called directly and its refusal caught here in the same
  // way as in Run.
  try {
    ArchiveEditor::Rename(set.acc(), Kind::Person, "001", NameOfWidth(21));
  } catch (const ArchiveError& e) {
    refusal = e.Text();
  }
  EXPECT_EQ(refusal, QStringLiteral("职员名称超过20个字节(现有21个字节)"));
}

TEST_F(ArchiveKindsTest, VoucherTypesWithTheirAccountLimits) {
  // A limit type that needs accounts is refused without them, also when an update only empties the
  // accounts and the stored type stays, as for 付. In a list such as 1001,9999 each account must
  // exist. 记 cannot be deleted although it was added only now, because the fixture's voucher line
  // already carries that word.
  Run({
      {Op::Add, Kind::VoucherType, "", {"记账凭", "记账凭证"}, "凭证类别字[记账凭]应为一到两个字"},
      {Op::Add, Kind::VoucherType, "", {"记", ""}, "凭证类别名称不能为空"},
      {Op::Add,
       Kind::VoucherType,
       "",
       {"记", "记账凭证", "", V({{"itype", "凭证必有"}})},
       "凭证类别[记]的限制类型需要限制科目"},
      {Op::Add,
       Kind::VoucherType,
       "",
       {"记", "记账凭证", "", V({{"itype", "凭证必有"}, {"accounts", "1001,9999"}})},
       "限制科目[9999]不存在"},
      {Op::Add, Kind::VoucherType, "", {"记", "记账凭证"}, ""},
      {Op::Update,
       Kind::VoucherType,
       "",
       {"收", "现金收款凭证", "", V({{"itype", "借方必有"}, {"accounts", "1001"}})},
       ""},
      {Op::Update,
       Kind::VoucherType,
       "",
       {"付", "付款凭证", "", V({{"accounts", ""}})},
       "凭证类别[付]的限制类型需要限制科目"},
      {Op::Remove, Kind::VoucherType, "", {"收"}, "凭证类别[收]已被凭证使用，不能删除"},
      {Op::Remove, Kind::VoucherType, "", {"记"}, "凭证类别[记]已被凭证使用，不能删除"},
      {Op::Remove, Kind::VoucherType, "", {"转"}, ""},
  });
  EXPECT_EQ(Codes(Kind::VoucherType), (QStringList{"收", "付", "记"}));  // in their order
  const ArchiveEditor::Row receipts = Find(Kind::VoucherType, "收");
  EXPECT_EQ(receipts.name, "现金收款凭证");
  EXPECT_EQ(receipts.values.value("itype"), "借方必有");
  EXPECT_EQ(receipts.values.value("accounts"), "1001");
  // The refused update that emptied the accounts changed nothing.
  EXPECT_EQ(Find(Kind::VoucherType, "付").values.value("accounts"), "1001,1002");
  // The type's row in dsigns has to go along with it.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM dsigns WHERE csign='转'"), 0);
}

TEST_F(ArchiveKindsTest, ProjectClassesCategoriesAndItems) {
  // Class 02 gets the rule 2-2, so 0101 is a second-grade category and needs 01 first. With 0101
  // below it, 01 is no longer an end category and takes no project. Item 001 exists in both
  // classes: the one in 01 is held by the fixture's voucher line, the one in 02 can be deleted, so
  // use is judged by class and item together. Class 02 itself must be empty before it can go.
  Run({
      {Op::Add, Kind::ProjectClass, "", {"02", "研发项目", "", V({{"ccoderule", "2-2"}})}, ""},
      {Op::Add, Kind::ProjectCategory, "99", {"01", "软件"}, "项目大类[99]不存在"},
      {Op::Add, Kind::ProjectCategory, "02", {"0101", "平台"}, "项目分类编码[0101]的上级编码[01]不存在"},
      {Op::Add, Kind::ProjectCategory, "02", {"01", "软件"}, ""},
      {Op::Add, Kind::ProjectCategory, "02", {"0101", "平台"}, ""},
      {Op::Add, Kind::Project, "02", {"001", "", "0101"}, "项目名称不能为空"},
      {Op::Add, Kind::Project, "02", {"001", "平台一期", "01"}, "项目分类[01]不存在或不是末级分类"},
      {Op::Add, Kind::Project, "02", {"001", "平台一期", "0101"}, ""},
      {Op::Update, Kind::Project, "02", {"001", "平台一期", "0101", V({{"bclose", "1"}})}, ""},
      {Op::Update,
       Kind::ProjectClass,
       "",
       {"02", "研发", "", V({{"ccoderule", "3"}})},
       "项目档案[02]的分类编码规则不能修改"},
      {Op::Remove, Kind::ProjectCategory, "02", {"0101"}, "项目分类[0101]已被项目目录使用，不能删除"},
      {Op::Remove, Kind::Project, "01", {"001"}, "项目目录[001]已被凭证使用，不能删除"},
      {Op::Remove, Kind::ProjectClass, "", {"01"}, "项目档案[01]已被会计科目使用，不能删除"},
      {Op::Remove, Kind::ProjectClass, "", {"02"}, "项目档案[02]已有项目分类或项目，不能删除"},
      {Op::Remove, Kind::Project, "02", {"001"}, ""},
      {Op::Remove, Kind::ProjectCategory, "02", {"0101"}, ""},
  });
  EXPECT_EQ(Find(Kind::ProjectCategory, "01", "02").name, "软件");
  EXPECT_EQ(Count("SELECT bItemCend FROM fitemss02class WHERE cItemCcode='01'"), 1);  // an end category again
  Run({{Op::Remove, Kind::ProjectCategory, "02", {"01"}, ""},
       {Op::Remove, Kind::ProjectClass, "", {"02"}, ""}});
  // A project class has tables of its own, named after its code; deleting the class drops them.
  EXPECT_FALSE(set.acc().TableExists("fitemss02"));
  EXPECT_FALSE(set.acc().TableExists("fitemss02class"));
  EXPECT_EQ(Codes(Kind::ProjectClass), (QStringList{"01", "98"}));
  // The items of class 01 are unaffected by the deletions in class 02.
  EXPECT_EQ(Codes(Kind::Project, "01"), (QStringList{"001", "002"}));
}

TEST_F(ArchiveKindsTest, UserDefinedItemsChangeOnlyTheirCaptions) {
  // The number of items and their data types are fixed; an update may set a new caption but is
  // refused when it names another type.
  Run({
      {Op::Add, Kind::UserItem, "", {"11", "第十一项"}, "自定义项不能增加"},
      {Op::Update, Kind::UserItem, "", {"01", "合同号"}, ""},
      {Op::Update,
       Kind::UserItem,
       "",
       {"04", "签订日", "", V({{"cType", "文本"}})},
       "自定义项[04]的数据类型不能修改"},
      {Op::Remove, Kind::UserItem, "", {"01"}, "自定义项不能删除"},
  });
  EXPECT_EQ(Codes(Kind::UserItem).size(), 10);
  EXPECT_EQ(Find(Kind::UserItem, "01").name, "合同号");
  EXPECT_EQ(Find(Kind::UserItem, "04").values.value("cType"), "日期");
}

// ---- windows ------------------------------------------------------------

// Records and closes every archive window that opens while it lives.
class ArchiveCatcher {
 public:
  // Copies of what a window showed, taken before it is closed, so a test can look at them after
  // the window has gone.
  struct Seen {
    Kind kind;
    QString scope;
    bool editable;
    QStringList codes;
  };
  // Opening a window from OpenChild or a menu item does not return until it is closed, so the
  // catcher has to exist beforehand. Its timer keeps firing in the window's own event loop, notes
  // the window and rejects it, which lets the test go on. A window the test itself made but never
  // showed is passed over.
  ArchiveCatcher() {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* a = qobject_cast<frmArchive*>(w);
        if (!a || !a->isVisible()) continue;
        QStringList codes;
        for (int r = 0; r < a->RowCount(); ++r) codes << a->CodeAt(r);
        seen << Seen{a->Kind(), a->Scope(), a->Editable(), codes};
        // Must come after the codes are read. Rejecting hides the window, so the next tick does
        // not record it a second time.
        a->reject();
      }
    });
    timer_.start(5);
  }
  QList<Seen> seen;

 private:
  // Being a member, it stops with the catcher, so its slot, which uses this object, is not called
  // afterwards.
  QTimer timer_;
};

TEST_F(ArchiveKindsTest, TheFormFollowsTheFieldsAndChangesTheMonthRates) {
  MessageRecorder messages;
  frmArchive w(Kind::Currency, set.acc());
  ASSERT_EQ(w.fieldEditors.size(), 14);  // way of conversion, decimals, twelve rates
  ASSERT_EQ(w.RowCount(), 1);
  // Making a row current loads its record into the form, including the field editors read next.
  w.SetCurrentRow(0);
  // The editors stand in the order of the fields: 0 is the way of conversion, 1 the decimals and 2
  // the rate of January, so March is 2 + 2 = 4.
  auto* march = qobject_cast<QLineEdit*>(w.fieldEditors[4]);
  ASSERT_NE(march, nullptr);
  EXPECT_EQ(march->text(), "7.1");
  march->setText("7.25");
  ASSERT_TRUE(w.EditRecord()) << messages.Texts().join("|").toStdString();
  EXPECT_DOUBLE_EQ(
      set.acc().Scalar("SELECT nflat FROM exch WHERE cexch_name='美元' AND iperiod=3 AND itype=1").toDouble(),
      7.25);
  // A refused change shows the editor's text and changes nothing.
  qobject_cast<QLineEdit*>(w.fieldEditors[1])->setText("8");
  EXPECT_FALSE(w.EditRecord());
  // Exactly one message in all, so the successful change of the rate before it gave none.
  EXPECT_EQ(messages.Texts(), QStringList{"币种小数位只能是0到4"});
}

TEST_F(ArchiveKindsTest, AProjectClassOpensItsCategoriesAndItems) {
  frmArchive w(Kind::ProjectClass, set.acc());
  ASSERT_EQ(w.cmdChildren.size(), 2);
  EXPECT_FALSE(w.OpenChild(0));  // no current class
  w.SetCurrentRow(0);
  // Has to stand before the calls to OpenChild, which wait for the opened window to close.
  ArchiveCatcher catcher;
  EXPECT_TRUE(w.OpenChild(0));
  EXPECT_TRUE(w.OpenChild(1));
  // Stops here if a window is missing, since the entries are read by index below.
  ASSERT_EQ(catcher.seen.size(), 2);
  EXPECT_EQ(catcher.seen[0].kind, Kind::ProjectCategory);
  // The scope is the code of the class that was current, so the children list only its records.
  EXPECT_EQ(catcher.seen[0].scope, "01");
  EXPECT_EQ(catcher.seen[0].codes, QStringList{"01"});
  EXPECT_EQ(catcher.seen[1].kind, Kind::Project);
  EXPECT_EQ(catcher.seen[1].codes, (QStringList{"001", "002"}));
}

TEST_F(ArchiveKindsTest, AReadOnlyWindowOnlyShows) {
  // The last argument makes the window read-only.
  frmArchive w(Kind::Account, set.acc(), ArchiveWriter::Schemes{}, QString(), false);
  EXPECT_FALSE(w.cmdAdd->isEnabled());
  EXPECT_FALSE(w.cmdEdit->isEnabled());
  EXPECT_FALSE(w.cmdDel->isEnabled());
  w.txtCode->setText("2241");
  w.txtName->setText("其他应付款");
  // Called directly, past the disabled button: the command itself must refuse as well, and the
  // code must not appear in the list.
  EXPECT_FALSE(w.AddRecord());
  EXPECT_EQ(w.RowOf("2241"), -1);
  // A picture of the chart's window for a reviewer.
  w.show();
  w.grab().save(QDir(qEnvironmentVariable("GL_ARTIFACTS")).filePath(QStringLiteral("archive_accounts.png")));
  frmArchive items(Kind::UserItem, set.acc());
  EXPECT_FALSE(items.cmdAdd->isEnabled());  // the ten items are fixed
  EXPECT_TRUE(items.cmdEdit->isEnabled());
}

// The menu items open the editor on their kind: the archive functions
// through the gate, the others without, changeable there by the supervisor.
TEST_F(ArchiveKindsTest, MenuItemsOpenTheirArchive) {
  struct Case {
    const char* mode;
    const char* bar;
    Kind kind;
    const char* task;  // empty: no gate
    bool supervisor;
    bool editable;
  };
  // 会计科目 appears twice with the same menu item and differs only in the user: an ordinary one may
  // look, the supervisor may change. The archive functions with a task are editable for the
  // ordinary user too, once the gate lets them through.
  const Case cases[] = {
      {"ZW", "barJSFS", Kind::SettleStyle, "AS018", false, true},
      {"WL", "barDQFL1", Kind::District, "AS007", false, true},
      {"WL", "barGYS1", Kind::Vendor, "AS005", false, true},
      {"ZW", "barGRML", Kind::Person, "AS020", false, true},
      {"ZW", "barKJKM", Kind::Account, "", false, false},
      {"ZW", "barKJKM", Kind::Account, "", true, true},
      {"ZW", "barWBJHL", Kind::Currency, "", false, false},
      {"ZW", "barPZLB", Kind::VoucherType, "", true, true},
      {"ZW", "barXMML", Kind::ProjectClass, "", true, true},
      {"XM", "barXMDA", Kind::ProjectClass, "", false, false},
      {"ZW", "barUD", Kind::UserItem, "", true, true},
  };
  for (const Case& c : cases) {
    // Each case gets a new environment, because the user it is initialised with decides whether
    // the ungated archives can be changed.
    ZwMain::gLedgerEnv = std::make_unique<LedgerEnv>();
    ZwMain::gLedgerEnv->Init(&set.sys(), set.accConnText(), set.accId(), set.year(),
                             c.supervisor ? set.supervisor().id : set.plain().id,
                             QDate(TestAccountSet::kYear, 3, 15));
    // Set before the main window lays out its menus, since the cases reach their items in
    // different modes.
    ZwMain::gRunMode = QString::fromLatin1(c.mode);
    frmMain main;
    main.LayoutMenus();
    QStringList gate;
    // Stands in for the real gate: it lets each request through and notes the function with its
    // mode, for example AS018:-1.
    main.Launcher()->SetGate([&gate](const QString& id, int mode) {
      gate << id + QStringLiteral(":") + QString::number(mode);
      return true;
    });
    QAction* item = main.Bar(QString::fromLatin1(c.bar));
    // A disabled action ignores trigger(), and the failure would then look like a window that
    // never opened.
    ASSERT_TRUE(item->isEnabled()) << c.bar;
    ArchiveCatcher catcher;
    item->trigger();
    ASSERT_EQ(catcher.seen.size(), 1) << c.bar;
    EXPECT_EQ(catcher.seen[0].kind, c.kind) << c.bar;
    EXPECT_EQ(catcher.seen[0].editable, c.editable) << c.bar;
    const QString task = QString::fromLatin1(c.task);
    // A gated item asks twice, first with mode -1 and then with 0, so 结算方式 gives AS018:-1 and
    // AS018:0 in this order. An item without a task must not ask at all.
    const QStringList asked = task.isEmpty() ? QStringList() : QStringList{task + ":-1", task + ":0"};
    EXPECT_EQ(gate, asked) << c.bar;
  }
  // The environment was given the address of the set's system database, and the set ends with this
  // test, so both globals are cleared for the tests that follow.
  ZwMain::gLedgerEnv.reset();
  ZwMain::gRunMode.clear();
}

TEST_F(ArchiveKindsTest, EachUserDefinedItemOffersItsOwnValues) {
  // The value itself is the code and needs no name. It may not repeat within one item, but HT-001
  // is accepted again under item 02, and deleting it under 01 leaves that one in place.
  Run({
      {Op::Add, Kind::UserItemValue, "99", {"HT-001"}, "自定义项[99]不存在"},
      {Op::Add, Kind::UserItemValue, "01", {" "}, "档案值不能为空"},
      {Op::Add, Kind::UserItemValue, "01", {"HT-002"}, ""},
      {Op::Add, Kind::UserItemValue, "01", {"HT-001"}, ""},
      {Op::Add, Kind::UserItemValue, "01", {"HT-001"}, "档案值[HT-001]重复"},
      {Op::Add, Kind::UserItemValue, "02", {"HT-001"}, ""},
      {Op::Update, Kind::UserItemValue, "01", {"HT-001", "HT-003"}, "自定义项档案不能修改，请删除后重新增加"},
      {Op::Remove, Kind::UserItemValue, "01", {"HT-009"}, "自定义项档案[HT-009]不存在"},
      {Op::Remove, Kind::UserItemValue, "01", {"HT-001"}, ""},
  });
  EXPECT_EQ(Codes(Kind::UserItemValue, "01"), QStringList{"HT-002"});  // in the order they were added
  EXPECT_EQ(Codes(Kind::UserItemValue, "02"), QStringList{"HT-001"});
  // The user-defined items' window opens an item's values.
  frmArchive w(Kind::UserItem, set.acc());
  ASSERT_EQ(w.cmdChildren.size(), 1);
  // Items are listed from 01, so row 1 is item 02, the scope expected below.
  w.SetCurrentRow(1);
  ArchiveCatcher catcher;
  EXPECT_TRUE(w.OpenChild(0));
  ASSERT_EQ(catcher.seen.size(), 1);
  EXPECT_EQ(catcher.seen[0].kind, Kind::UserItemValue);
  EXPECT_EQ(catcher.seen[0].scope, "02");
  EXPECT_EQ(catcher.seen[0].codes, QStringList{"HT-001"});
}

// The account set's own coding scheme decides the account codes; a scheme
// that cannot be read keeps the usual one.
TEST_F(ArchiveKindsTest, AccountCodesFollowTheAccountSetsScheme) {
  struct Case {
    const char* scheme;
    const char* code;
    bool refused;
  };
  // Under 4-3-2 a second-grade code has 4 + 3 = 7 digits, so 1221002 fits and 122103 with six does
  // not. The scheme x cannot be read, and with the usual grades of 4 and 2 the result is reversed:
  // 122103 fits and 1221003 is refused.
  const Case cases[] = {
      {"4-3-2", "1221002", false},
      {"4-3-2", "122103", true},
      {"x", "122103", false},
      {"x", "1221003", true},
  };
  for (const Case& c : cases) {
    QString refusal;
    try {
      ArchiveEditor::Add(set.acc(), ArchiveEditor::SchemesFor(c.scheme), Kind::Account, {c.code, "测试科目"});
    } catch (const ArchiveError& e) {
      refusal = e.Text();
    }
    EXPECT_EQ(!refusal.isEmpty(), c.refused) << c.scheme << " " << c.code << " " << refusal.toStdString();
  }
  // Seven digits make the second grade under the set's own scheme, so the grade is counted by that
  // scheme and not by the usual lengths.
  EXPECT_EQ(Find(Kind::Account, "1221002").values.value("igrade"), "2");
}

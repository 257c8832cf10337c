// The project drills: what each hands its target, the function id of each
// run mode, the gate (refused: nothing opens; target open: no second id),
// targets not built yet, the balance table's choice and the category levels.
#include <QStringList>

#include "XmBmZzFixture.h"
#include "bookframe/LedgerWindows.h"
#include "outside/EngineReporter.h"
#include "project/XmDrill.h"

namespace {

using XmDrill::Target;

// Openers that remember what they heard, unregistered when the test ends.
struct Heard {
  // names and args grow together, one entry each per opening, so names[i] and args[i] belong to
  // the same window; registered keeps what the destructor has to take back.
  QStringList names;
  QList<QVariantMap> args;
  QStringList registered;
  // The opener captures this and writes into the lists above, so a Heard must stay in place while
  // it is registered: a copy would hear nothing, yet its destructor would unregister the same
  // names.
  void Listen(const QString& name) {
    registered << name;
    LedgerWindows::Register(name, [this, name](const QVariantMap& a, QObject*) {
      names << name;
      args << a;
    });
  }
  ~Heard() {
    for (const QString& n : registered) LedgerWindows::Unregister(n);
  }
};

// Answers the drill from plain fields in place of real windows: whether a caption is open, whether
// an id may be taken, and which ids come back. The lambdas capture this and read the fields when
// called, so the Gate must outlive its services, and a test may change open between drills.
struct Gate {
  bool grant = true;
  QStringList open;  // captions of open windows
  QStringList taken, released;
  mdlDrillDownZzMxz::DrillServices Services() {
    return {[this](const QString& c) { return open.contains(c); },
            [this](const QString& id) {
              if (grant) taken << id;
              return grant;
            },
            [this](const QString& id) { released << id; }};
  }
};

class XmDrillTest : public XmBmZzFixture {};

// One set of conditions goes through Args for each target, and the values come out differently.
// The account text 500101 直接材料 arrives as the code 500101. The department 财务部 becomes its code 02
// for XmBmZZ and BmXmKmMxz, but XmMxz gets the name as it stands. XmSLMxz covers one month, so m1
// = 2, m2 = 3 arrives as 2 to 2.
TEST_P(XmDrillTest, EachDrillHandsItsTargetTheMembersOfTheSourcesView) {
  XmDrill::Conds c;
  c.itemClass = QStringLiteral("01");
  c.account = QStringLiteral("500101 直接材料");
  c.dept = QStringLiteral("财务部");
  c.project = QStringLiteral("001");
  c.projects = {QStringLiteral("001"), QStringLiteral("002")};
  c.accounts = {QStringLiteral("500101")};
  c.m1 = 2;
  c.m2 = 3;
  c.include = true;
  c.format = QStringLiteral("数量金额式");
  struct Case {
    Target target;
    QVariantMap expected;  // members checked (others may be there)
    QStringList absent;
  };
  const QList<Case> cases{
      {Target::XmBmZZ,
       {{"SelKmCode", "500101"},
        {"SelBmCode", "02"},
        {"XmClassCode", "01"},
        {"m1", 2},
        {"m2", 3},
        {"Include", true},
        {"bookFormat", "数量金额式"},
        {"XmDispStr", QStringList{"001", "002"}}},
       {}},
      {Target::XmKmZZ, {{"SelKmCode", "500101"}, {"fromBalanceTable", false}}, {}},
      {Target::XmSLZZ, {{"SelKmCode", "500101"}, {"SelXmCode", "001"}, {"Include", true}}, {"m1", "m2"}},
      {Target::XmKmMxz,
       {{"SelKmCode", "500101"}, {"FlagEnd", true}, {"bookFormat", "数量金额式"}, {"XmDispStr", QStringList{"001", "002"}}},
       {}},
      // 项目总账's 明细 hands on the project, the department box and the
      // account range; the project list is 项目科目明细账's alone.
      {Target::XmMxz,
       {{"SelXmCode", "001"}, {"SelBmCode", "财务部"}, {"SelKmStr", QStringList{"500101"}}, {"m2", 3}},
       {"SelKmCode", "XmDispStr"}},
      {Target::BmXmKmMxz,
       {{"SelKmCode", "500101"}, {"SelBmCode", "02"}, {"FlagEnd_Km", true}, {"FlagEnd_Bm", true}},
       {}},
      {Target::XmSLMxz, {{"m1", 2}, {"m2", 2}, {"SelXmCode", "001"}, {"SelKmCode", "500101"}}, {"XmDispStr"}},
      {Target::XmFLMxz, {{"SelKmCode", "500101"}, {"FlagEnd", true}}, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(XmDrill::TargetOf(k.target, {}).name.toStdString());
    const QVariantMap a = XmDrill::Args(Env(), k.target, c);
    for (auto it = k.expected.cbegin(); it != k.expected.cend(); ++it)
      EXPECT_EQ(a.value(it.key()), it.value()) << it.key().toStdString();
    for (const QString& name : k.absent) EXPECT_FALSE(a.contains(name)) << name.toStdString();
  }
}

// The conditions carry a project list and a format, so their absence from the result shows
// fromBalanceTable dropping them; without that flag both are handed to the same target.
TEST_P(XmDrillTest, FromTheBalanceTableNoFilterNoFormatAndTheDepartmentLeftOpen) {
  XmDrill::Conds c;
  c.itemClass = QStringLiteral("01");
  c.account = QStringLiteral("5001");
  c.projects = {QStringLiteral("001")};
  c.format = QStringLiteral("数量金额式");
  c.fromBalanceTable = true;
  const QVariantMap a = XmDrill::Args(Env(), Target::XmBmZZ, c);
  EXPECT_EQ(a.value("SelBmCode").toString(), QString());
  EXPECT_TRUE(a.value("XmDispStr").toStringList().isEmpty());
  EXPECT_FALSE(a.contains("bookFormat"));
  EXPECT_FALSE(a.contains("QueryType"));
  EXPECT_TRUE(a.value("fromBalanceTable").toBool());
}

// Mode XM swaps the prefix GL for IM and keeps the digits, as GL120305 becomes IM120305; ZZ and ZW
// both give GL.
TEST_P(XmDrillTest, TheFunctionIdFollowsTheRunModeAndNoModePassesUnchecked) {
  EXPECT_EQ(XmDrill::TargetOf(Target::XmBmZZ, "ZZ").funcId, "GL120305");
  EXPECT_EQ(XmDrill::TargetOf(Target::XmBmZZ, "XM").funcId, "IM120305");
  EXPECT_EQ(XmDrill::TargetOf(Target::XmBmZZ, "ZW").funcId, "GL120305");
  EXPECT_EQ(XmDrill::TargetOf(Target::XmFLZZ, "XM").funcId, "IM120304");
  EXPECT_EQ(XmDrill::TargetOf(Target::XmFLZZ, "XM").window, "frmXmFLZZ2");
  EXPECT_EQ(XmDrill::TargetOf(Target::BmXmKmMxz, "ZZ").funcId, "GL120404");
}

TEST_P(XmDrillTest, TheGateDecidesAndAnOpenTargetTakesNoSecondId) {
  Heard heard;
  heard.Listen(QStringLiteral("部门项目明细账"));
  heard.Listen(QStringLiteral("项目总账"));
  RecordingReporter r;
  XmDrill::Conds c;
  c.itemClass = QStringLiteral("01");
  c.account = QStringLiteral("5001 生产成本");
  // Set before the drills, since the id asked of the gate depends on the run mode: XM makes it
  // IM120404 where ZZ would give GL120404.
  Env().State().runMode = QStringLiteral("XM");

  Gate refusing;
  refusing.grant = false;
  EXPECT_EQ(XmDrill::Drill(Env(), Target::BmXmKmMxz, c, refusing.Services(), r),
            mdlDrillDownZzMxz::DrillResult::Refused);
  EXPECT_TRUE(heard.names.isEmpty());

  Gate gate;
  EXPECT_EQ(XmDrill::Drill(Env(), Target::BmXmKmMxz, c, gate.Services(), r),
            mdlDrillDownZzMxz::DrillResult::Opened);
  EXPECT_EQ(gate.taken, QStringList{"IM120404"});
  ASSERT_EQ(heard.args.size(), 1);
  EXPECT_EQ(heard.args[0].value("funcId").toString(), "IM120404");
  EXPECT_EQ(heard.args[0].value("window").toString(), "frmBmXmKmMxz");

  // 项目总账 is open under its detailed caption: the id it holds serves.
  gate.open = {QStringLiteral("项目总账(详细)")};
  EXPECT_EQ(XmDrill::Drill(Env(), Target::XmZZ, c, gate.Services(), r),
            mdlDrillDownZzMxz::DrillResult::Opened);
  EXPECT_EQ(gate.taken, QStringList{"IM120404"});
  // No id was taken for this opening, so the target is handed an empty funcId and not the id
  // already held.
  EXPECT_EQ(heard.args.last().value("funcId").toString(), QString());
  // The three drills share this reporter, so the refused one added no message here either.
  EXPECT_TRUE(r.said.isEmpty());
}

// This gate would grant the id, so the empty taken shows that a missing opener is noticed before
// an id is taken; one taken first would have no window to give it back.
TEST_P(XmDrillTest, ATargetNotBuiltYetSaysSoAndTakesNoId) {
  LedgerWindows::Unregister(QStringLiteral("项目分类明细账"));
  RecordingReporter r;
  Gate gate;
  XmDrill::Conds c;
  c.account = QStringLiteral("5001");
  EXPECT_EQ(XmDrill::Drill(Env(), Target::XmFLMxz, c, gate.Services(), r),
            mdlDrillDownZzMxz::DrillResult::NotBuilt);
  EXPECT_TRUE(gate.taken.isEmpty());
  ASSERT_EQ(r.said.size(), 1);
  EXPECT_EQ(r.said[0].text, QStringLiteral("[项目分类明细账]尚未提供,暂时不能使用"));
}

// Account 5001 leads to the ledger by department and project, 1604 to the one by project and
// account. The two calls also cover both overloads, one taking the conditions as a map and one as
// separate arguments.
TEST_P(XmDrillTest, TheBalanceTableOpensTheLedgerOfTheAccountsAuxiliaryItems) {
  Heard heard;
  heard.Listen(QStringLiteral("部门项目总账"));
  heard.Listen(QStringLiteral("项目科目总账"));
  RecordingReporter r;
  Gate gate;
  Env().State().runMode = QStringLiteral("ZZ");
  const QVariantMap fromTable{{"account", "5001"}, {"m1", 2}, {"m2", 3}, {"include", true}};
  EXPECT_EQ(XmDrill::DrillFromBalanceTable(Env(), fromTable, gate.Services(), r),
            mdlDrillDownZzMxz::DrillResult::Opened);
  EXPECT_EQ(XmDrill::DrillFromBalanceTable(Env(), "1604", 1, 1, false, gate.Services(), r),
            mdlDrillDownZzMxz::DrillResult::Opened);
  EXPECT_EQ(heard.names, (QStringList{"部门项目总账", "项目科目总账"}));
  EXPECT_EQ(gate.taken, (QStringList{"GL120305", "GL120301"}));
  // The map names no item class, so 01 was worked out from the account during the drill.
  EXPECT_EQ(heard.args[0].value("XmClassCode").toString(), "01");
  EXPECT_EQ(heard.args[0].value("m2").toInt(), 3);
  EXPECT_TRUE(heard.args[0].value("Include").toBool());
  EXPECT_TRUE(heard.args[1].value("fromBalanceTable").toBool());
}

TEST_P(XmDrillTest, TheCategoryLevelComesFromTheCodeLength) {
  struct Case {
    const char* cls;
    const char* code;
    int grade;
  };
  // In class 02 each level takes two digits: 01 is level 1 and 0101 level 2, while 010 does not
  // fill the second level and stays at 1. Class 99 has no levels and still gives 1, so a grade of
  // 1 does not prove that the class has any.
  for (const Case& c :
       {Case{"02", "01", 1}, Case{"02", "0101", 2}, Case{"02", "010", 1}, Case{"99", "01", 1}}) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(XmDrill::GetXmFlGrade(Env(), c.cls, c.code), c.grade);
  }
  EXPECT_EQ(XmDrill::GetXmFlLevels(Env(), "02"), 2);
  EXPECT_EQ(XmDrill::GetXmFlLevels(Env(), "99"), 0);
  // The category drill sets the level range down to the category.
  XmDrill::Conds c;
  c.itemClass = QStringLiteral("02");
  c.category = QStringLiteral("0101");
  const QVariantMap a = XmDrill::Args(Env(), Target::XmFLZZ, c);
  EXPECT_EQ(a.value("txtEndGrade").toInt(), 2);
  EXPECT_EQ(a.value("levels").toInt(), 2);
}

INSTANTIATE_TEST_SUITE_P(Engines, XmDrillTest, kTestEngines, TestEngineName);

}  // namespace

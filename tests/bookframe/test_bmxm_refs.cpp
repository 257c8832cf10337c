// The department and project references and the small look-ups of the
// department and project ledgers, on a small account set, on both engines.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include "bookframe/mdlBmXm.h"
#include "outside/ArchiveWriter.h"
#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/BmXmRefs.h"
#include "outside/ui/RefListDialog.h"
#include "support/ModalAnswer.h"
#include "support/TestAccountSet.h"
#include "support/TestEngines.h"

namespace {

std::string S(const QString& s) { return s.toStdString(); }

// Checks the row the reference opened on, then picks `pick` (or cancels).
[[nodiscard]] std::shared_ptr<ModalWatch> Answer(int expectOpenRow, int pick) {
  // The lambda runs later, while the code under test is inside its own call, so it copies both
  // numbers: the parameters are gone by then. The caller must therefore hold the returned watch
  // before it makes the call that opens the list.
  return WhenShows<RefListDialog>([=](RefListDialog* dlg) {
    // EXPECT and not ASSERT, because an ASSERT would leave the lambda at a wrong row with the
    // dialog still unanswered.
    EXPECT_EQ(dlg->CurrentRow(), expectOpenRow);
    if (pick < 0) {
      dlg->reject();
      return;
    }
    dlg->SetCurrentRow(pick);
    QTest::mouseClick(dlg->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
  });
}

// Gives each test a fresh account set on the engine under test, with a LedgerEnv signed in as the
// supervisor on 15 March of the set's year. Tests may therefore change or empty its tables freely.
class BmXmRefs : public EngineTest {
 protected:
  void SetUp() override {
    probe.emplace(GetParam());
    GL_REQUIRE_ENGINE(*probe);
    set.emplace(TestAccountSet::Create(TestAccountSet::kYear, 1, GetParam()));
    set->writer().AddProjectClass({QStringLiteral("03"), QStringLiteral("研发项目"), QStringLiteral("2-2")});
    // Category 01 has 0101 below it, so in class 03 only 0101 is an end category. The look-up test
    // relies on this pair.
    set->writer().AddProjectCategory({QStringLiteral("03"), QStringLiteral("01"), QStringLiteral("软件")});
    set->writer().AddProjectCategory({QStringLiteral("03"), QStringLiteral("0101"), QStringLiteral("平台")});
    env = std::make_unique<LedgerEnv>();
    env->Init(&set->sys(), set->accConnText(), set->accId(), set->year(), set->supervisor().id,
              QDate(set->year(), 3, 15));
  }
  void TearDown() override {
    // The environment was given a pointer into the account set, so it goes first. GoogleTest calls
    // TearDown even when SetUp stopped early, and resetting an empty member does nothing.
    env.reset();
    set.reset();
    probe.reset();
  }
  std::optional<TestDb> probe;
  std::optional<TestAccountSet> set;
  std::unique_ptr<LedgerEnv> env;
};

TEST_P(BmXmRefs, TheDepartmentListOpensAtTheTypedDepartment) {
  QString code = QStringLiteral("财务部");  // a typed name
  QVariant name;
  auto answer = Answer(1, 0);
  mdlBmXm::RefBm(*env, code, name);
  EXPECT_EQ(S(code), "01");
  EXPECT_EQ(S(name.toString()), "行政部");

  // The name still holds 行政部 from the first pick, so the empty name below shows that a cancel
  // clears it too.
  code = QStringLiteral("02");
  answer = Answer(1, -1);
  mdlBmXm::RefBm(*env, code, name);
  EXPECT_EQ(S(code), "") << "a cancel hands back the empty results";
  EXPECT_EQ(S(name.toString()), "");
}

TEST_P(BmXmRefs, ProjectAndCategoryChoicesComeBackInTheSharedBlock) {
  // In the third case 平台 is the second category of class 03, so the list opens on row 1; picking
  // row 0 then returns 01 and 软件. An empty text opens on row 0.
  const struct {
    bool category;
    const char* itemClass;
    const char* typed;
    int openRow, pick;
    bool chosen;
    const char* code;
    const char* name;
  } cases[] = {
      {false, "01", "仓库", 1, 1, true, "002", "仓库"},
      {false, "01", "001", 0, -1, false, "", ""},
      {true, "03", "平台", 1, 0, true, "01", "软件"},
      {true, "03", "", 0, -1, false, "", ""},
  };
  for (const auto& c : cases) {
    ViewPara para;
    para.Viewpara1 = QString::fromLatin1(c.itemClass);
    para.Viewpara2 = QString::fromUtf8(c.typed);
    para.IsReturn = !c.chosen;  // the answer must overwrite what was there
    para.Viewreturn1 = QStringLiteral("stale");
    env->SetRefPara(para);
    auto answer = Answer(c.openRow, c.pick);
    if (c.category)
      mdlBmXm::RefXmClass(*env);
    else
      mdlBmXm::RefXm(*env, nullptr);
    EXPECT_EQ(env->RefPara().IsReturn, c.chosen) << c.typed;
    EXPECT_EQ(S(env->RefPara().Viewreturn1), c.code) << c.typed;
    EXPECT_EQ(S(env->RefPara().Viewreturn2), c.name) << c.typed;
  }
}

TEST_P(BmXmRefs, LookUpsAnswerFromTheArchivesAndTheirDefaultsOnFailure) {
  // Besides real categories, this asks for an unknown category (99), an unknown class (77) and a
  // class code containing a quote, which must all answer false.
  const struct {
    const char* itemClass;
    const char* category;
    bool end;
  } categories[] = {{"01", "01", true},  {"03", "01", false},  {"03", "0101", true},
                    {"03", "99", false}, {"0'1", "01", false}, {"77", "01", false}};
  for (const auto& c : categories)
    EXPECT_EQ(mdlBmXm::IsXmFlEnd(*env, QString::fromLatin1(c.itemClass), QString::fromLatin1(c.category)),
              c.end)
        << c.itemClass << "/" << c.category;

  EXPECT_EQ(mdlBmXm::GetMaxDeptGrade(*env), 1);
  env->Conn().Execute(QStringLiteral("UPDATE Department SET iDepGrade = 2 WHERE cDepCode = ?"),
                      {QStringLiteral("02")});
  EXPECT_EQ(mdlBmXm::GetMaxDeptGrade(*env), 2);
  // With no departments left there is no highest grade, and the answer is 0.
  env->Conn().Execute(QStringLiteral("DELETE FROM Department"));
  EXPECT_EQ(mdlBmXm::GetMaxDeptGrade(*env), 0);

  EXPECT_TRUE(mdlBmXm::NoVouchLines(*env));
  env->Conn().Execute(
      QStringLiteral(
          "INSERT INTO GL_accvouch (iperiod, csign, ino_id, inid, ccode, md) VALUES (?, ?, ?, ?, ?, ?)"),
      {1, QStringLiteral("记"), 1, 1, QStringLiteral("1001"), 100});
  EXPECT_FALSE(mdlBmXm::NoVouchLines(*env));
}

INSTANTIATE_TEST_SUITE_P(Engines, BmXmRefs, kTestEngines, TestEngineName);

TEST(BmXmTempTableName, NamesAreNumberedOneTo100000AndNeverRepeat) {
  static const QRegularExpression form(QStringLiteral("^BMXM[1-9][0-9]{0,5}$"));
  QSet<QString> seen;
  // Names stay reserved until the loop ends. Independent random draws of 2000 from 100000 would
  // give about 20 repeats, so a missing duplicate check would show here.
  for (int i = 0; i < 2000; ++i) {
    const QString name = mdlBmXm::TempTableName();
    ASSERT_TRUE(form.match(name).hasMatch()) << S(name);
    // The pattern alone would let through numbers up to 999999.
    ASSERT_LE(name.mid(4).toInt(), 100000);
    ASSERT_FALSE(seen.contains(name)) << S(name);
    seen.insert(name);
  }
  for (const QString& name : seen) mdlBmXm::ReleaseTempTableName(name);
}

TEST(BmXmSetProperty, SetsThePropertyNamedProperty) {
  QLabel box;
  mdlBmXm::SetProperty(&box, 1);
  EXPECT_EQ(box.property("Property").toInt(), 1);
  // A null control must simply be ignored; returning without a crash is the whole check.
  mdlBmXm::SetProperty(nullptr, 1);
}

}  // namespace

// The department and project launchers: what each answers with its window
// built or not, in which run mode, with the window open or the gate refusing.
#include <gtest/gtest.h>

#include <stdexcept>

#include "bookframe/LedgerWindows.h"
#include "bookframe/mdlBmXmLaunch.h"
#include "outside/EngineReporter.h"

using mdlBmXm::LaunchResult;

namespace {

// Turns a QString into UTF-8 text, so it compares with the narrow literals below and a failed
// check prints readable Chinese.
std::string S(const QString& s) { return s.toStdString(); }

// A program around the launchers: the captions of the open windows, the
// gate's answer, and what the gate and the openers heard.
struct Program {
  // A launcher counts as open when its exact caption is in this list.
  QStringList open;
  bool grant = true;
  bool lines = true;
  QList<mdlBmXm::LaunchList> emptyLists;
  // An id is noted in taken before the gate answers, so refused ids are in it as well; released
  // holds the ids given back.
  QStringList taken, released;
  // The lambdas keep a pointer to this Program and read its fields when called, so a test may
  // change grant, lines or open between launches. The services must not outlive the Program they
  // came from.
  mdlBmXm::LaunchServices Services() {
    mdlBmXm::LaunchServices s;
    s.isOpen = [this](const QString& c) { return open.contains(c); };
    s.take = [this](const QString& id) {
      taken << id;
      return grant;
    };
    s.release = [this](const QString& id) { released << id; };
    s.hasLines = [this] { return lines; };
    s.listEmpty = [this](mdlBmXm::LaunchList l) { return emptyLists.contains(l); };
    return s;
  }
};

// gtest builds a new fixture for each test, so program, heard and reporter start empty, but the
// window registry is reached through static calls and outlasts the fixture. Built therefore notes
// each name it registers and TearDown takes them out again; otherwise a later test could meet a
// window it expects to be missing.
class BmXmLaunchTest : public ::testing::Test {
 protected:
  void TearDown() override {
    for (const QString& name : registered) LedgerWindows::Unregister(name);
  }
  // Registers the window of `bar`; its opener records the id it heard or throws.
  const mdlBmXm::Launcher& Built(const char* bar, bool throws = false) {
    const mdlBmXm::Launcher* l = mdlBmXm::LauncherOf(QString::fromLatin1(bar));
    EXPECT_NE(l, nullptr) << bar;
    registered << l->Name();
    // throws is captured by value because the opener runs after Built has returned. An argument
    // missing from args becomes empty text, so an opener called without funcId is heard as
    // "|frmXmZZCon".
    LedgerWindows::Register(l->Name(), [this, throws](const QVariantMap& args, QObject*) {
      if (throws) throw std::runtime_error("no class");
      heard << args.value(QStringLiteral("funcId")).toString() + QLatin1Char('|') +
                   args.value(QStringLiteral("window")).toString();
    });
    return *l;
  }
  QStringList registered, heard;
  Program program;
  RecordingReporter reporter;
};

TEST_F(BmXmLaunchTest, EveryLauncherOfAWindowNotBuiltSaysSoAndTakesNothing) {
  for (const mdlBmXm::Launcher& l : mdlBmXm::Launchers()) {
    reporter.said.clear();
    EXPECT_EQ(mdlBmXm::Launch(l, QStringLiteral("XM"), program.Services(), reporter), LaunchResult::NotBuilt)
        << S(l.bar);
    EXPECT_EQ(S(reporter.LastText()), "[" + S(l.Name()) + "]尚未提供,暂时不能使用");
  }
  // Nothing was taken over the whole loop although grant is true: the check for a built window
  // comes before the gate.
  EXPECT_EQ(program.taken, QStringList());
  // A launcher added to or dropped from the table has to change this count too.
  EXPECT_EQ(mdlBmXm::Launchers().size(), 38);
}

TEST_F(BmXmLaunchTest, BuiltWindowsOpenUnderTheRunModesFunction) {
  const struct {
    const char* bar;
    const char* mode;
    LaunchResult result;
    const char* heard;  // "" when the opener did not run
  } cases[] = {
      {"barBMKMZZ", "ZW", LaunchResult::Opened, "GL110101|frmBmKmZZCon"},
      {"barBMSZFX", "XM", LaunchResult::Opened, "GL1104|frmBmSzCon"},
      {"barBMDLMXZ", "ZW", LaunchResult::Opened, "GL110204|frmBmDlCond"},
      {"barXMKMZZ", "XM", LaunchResult::Opened, "IM120301|frmXmKmZZCon"},
      {"barXMKMZZ", "ZW", LaunchResult::Nothing, ""},  // the project books run in their own program
      {"barDYXMSLMXZ", "XM", LaunchResult::Opened, "IM120501|frmXmSLMxzPrn"},
      {"barItemZC", "ZW", LaunchResult::Opened, "GL120702|frmItemZCCon"},
  };
  for (const auto& c : cases) {
    // Both lists last through the loop, so they are emptied before each case. barXMKMZZ runs under
    // XM and under ZW with its window registered both times, so Nothing under ZW comes from the
    // run mode and not from a missing window.
    heard.clear();
    program.taken.clear();
    const mdlBmXm::Launcher& l = Built(c.bar);
    EXPECT_EQ(mdlBmXm::Launch(l, QString::fromLatin1(c.mode), program.Services(), reporter), c.result)
        << c.bar;
    EXPECT_EQ(S(heard.join(QLatin1Char(','))), c.heard) << c.bar;
    // The id the gate should have heard is the part before the bar: "GL110101|frmBmKmZZCon" gives
    // GL110101. For a case with no opener call it is "", so taken must be empty too.
    const std::string id = S(QString::fromUtf8(c.heard).section(QLatin1Char('|'), 0, 0));
    EXPECT_EQ(S(program.taken.join(QLatin1Char(','))), id) << c.bar;
  }
  EXPECT_TRUE(reporter.said.isEmpty());
}

TEST_F(BmXmLaunchTest, AnOpenWindowIsShownAgainWithoutTheGate) {
  const mdlBmXm::Launcher& ledger = Built("barXMXMZZ");
  program.open << QStringLiteral("项目总账(详细)");
  EXPECT_EQ(mdlBmXm::Launch(ledger, QStringLiteral("XM"), program.Services(), reporter),
            LaunchResult::ShownAgain);
  // Showing again runs the same opener with the window name but without a function id, hence
  // nothing before the bar.
  EXPECT_EQ(heard, QStringList{QStringLiteral("|frmXmZZCon")});
  // A launcher whose caption is its own window's does nothing at all.
  const mdlBmXm::Launcher& stats = Built("barXMTJB");
  program.open << QStringLiteral("项目统计条件");
  heard.clear();
  EXPECT_EQ(mdlBmXm::Launch(stats, QStringLiteral("XM"), program.Services(), reporter),
            LaunchResult::Nothing);
  EXPECT_EQ(heard, QStringList());
  // taken was not cleared in between, so this covers both launches of the test.
  EXPECT_EQ(program.taken, QStringList());
}

TEST_F(BmXmLaunchTest, ARefusalOpensNothingAndAFailedWindowGivesItsFunctionBack) {
  const mdlBmXm::Launcher& ledger = Built("barBMBMMXZ");
  program.grant = false;
  EXPECT_EQ(mdlBmXm::Launch(ledger, QStringLiteral("ZW"), program.Services(), reporter),
            LaunchResult::Refused);
  EXPECT_EQ(heard, QStringList());
  program.grant = true;
  const mdlBmXm::Launcher& failing = Built("barXMFLMXZ", true);
  EXPECT_EQ(mdlBmXm::Launch(failing, QStringLiteral("XM"), program.Services(), reporter),
            LaunchResult::Failed);
  // The list spans both launches: the refused id was not held and is not given back, while the one
  // granted before the opener threw is.
  EXPECT_EQ(program.released, QStringList{QStringLiteral("IM120405")});
  EXPECT_TRUE(reporter.LastText().contains(QStringLiteral("项目分类明细账"))) << S(reporter.LastText());
}

}  // namespace

namespace {

// The individual books: the voucher-line check first (detail ledgers) or
// after the gate (clearing, dunning, aging), then the list check; a refusal
// after the gate gives the id back.
TEST_F(BmXmLaunchTest, IndividualBooksCheckTheirDataAndListsInTheirOrder) {
  using LL = mdlBmXm::LaunchList;
  // One launch per row; taken and released are comma-joined ids, "" for none. The rows also fix
  // the order of checks: without lines, barGRKMMXZ answers Empty even when its window is open,
  // while barGRWLQL is shown again. barDYGRMXZ goes to the gate even with its caption open.
  const struct {
    const char* bar;
    bool lines;
    QList<LL> empty;
    bool open;  // the book window is open
    LaunchResult result;
    const char* said;
    const char* taken;
    const char* released;
  } cases[] = {
      {"barGRKMYEB", false, {}, false, LaunchResult::Opened, "", "GL100101", ""},  // balances need no lines
      {"barGRKMYEB",
       true,
       {LL::PersonAccounts},
       false,
       LaunchResult::Empty,
       "无个人往来科目，不能查询个人余额表！",
       "GL100101",
       "GL100101"},
      {"barGRKMYEB", true, {LL::PersonAccounts}, true, LaunchResult::ShownAgain, "", "", ""},
      {"barGRGRYEB", true, {LL::PersonAccounts}, false, LaunchResult::Opened, "", "GL100103", ""},
      {"barGRKMMXZ", false, {}, false, LaunchResult::Empty, "目前尚无任何明细账数据！", "", ""},
      {"barGRKMMXZ", false, {}, true, LaunchResult::Empty, "目前尚无任何明细账数据！", "", ""},
      {"barGRGRMXZ", true, {LL::PersonAccounts}, false, LaunchResult::Opened, "", "GL100203", ""},
      {"barGRDLMXZ",
       true,
       {LL::PersonAccounts},
       false,
       LaunchResult::Empty,
       "无个人往来科目，不能查询个人多栏明细账！",
       "GL100205",
       "GL100205"},
      {"barDYGRMXZ",
       true,
       {LL::PersonEndAccounts},
       true,
       LaunchResult::Empty,
       "无个人往来末级科目，不能打印个人明细账！",
       "GL1003",
       "GL1003"},
      {"barDYGRMXZ", true, {LL::PersonAccounts}, true, LaunchResult::Opened, "", "GL1003", ""},
      {"barGRWLQL",
       false,
       {},
       false,
       LaunchResult::Empty,
       "无明细账，不能进行两清勾对！",
       "GL1004",
       "GL1004"},
      {"barGRWLQL", false, {}, true, LaunchResult::ShownAgain, "", "", ""},
      {"barGRWLCKD",
       true,
       {LL::PersonAccounts},
       false,
       LaunchResult::Empty,
       "没有个人往来科目，不能进行该功能操作！",
       "GL1005",
       "GL1005"},
      {"barGRWLZLFX",
       false,
       {},
       false,
       LaunchResult::Empty,
       "无明细账，不能进行个人往来账龄分析！",
       "GL1006",
       "GL1006"},
      {"barGRWLZLFX", true, {}, false, LaunchResult::Opened, "", "GL1006", ""},
  };
  for (const auto& c : cases) {
    // Assigning a fresh Program resets the lists, the gate and the ids in one step.
    program = Program{};
    reporter.said.clear();
    const mdlBmXm::Launcher& l = Built(c.bar);
    program.lines = c.lines;
    program.emptyLists = c.empty;
    if (c.open) program.open << l.Name();
    EXPECT_EQ(mdlBmXm::Launch(l, QStringLiteral("ZW"), program.Services(), reporter), c.result) << c.bar;
    EXPECT_EQ(S(reporter.LastText()), c.said) << c.bar;
    EXPECT_EQ(S(program.taken.join(QLatin1Char(','))), c.taken) << c.bar;
    EXPECT_EQ(S(program.released.join(QLatin1Char(','))), c.released) << c.bar;
  }
}

}  // namespace

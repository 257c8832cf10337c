// The department and project launchers: what each answers with its window
// built or not, in which run mode, with the window open or the gate refusing.
#include <gtest/gtest.h>

#include <stdexcept>

#include "bookframe/LedgerWindows.h"
#include "bookframe/mdlBmXmLaunch.h"
#include "outside/EngineReporter.h"

using mdlBmXm::LaunchResult;

namespace {

std::string S(const QString& s) { return s.toStdString(); }

// A program around the launchers: the captions of the open windows, the
// gate's answer, and what the gate and the openers heard.
struct Program {
  QStringList open;
  bool grant = true;
  QStringList taken, released;
  mdlBmXm::LaunchServices Services() {
    mdlBmXm::LaunchServices s;
    s.isOpen = [this](const QString& c) { return open.contains(c); };
    s.take = [this](const QString& id) {
      taken << id;
      return grant;
    };
    s.release = [this](const QString& id) { released << id; };
    return s;
  }
};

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
  EXPECT_EQ(program.taken, QStringList());
  EXPECT_EQ(mdlBmXm::Launchers().size(), 25);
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
    heard.clear();
    program.taken.clear();
    const mdlBmXm::Launcher& l = Built(c.bar);
    EXPECT_EQ(mdlBmXm::Launch(l, QString::fromLatin1(c.mode), program.Services(), reporter), c.result)
        << c.bar;
    EXPECT_EQ(S(heard.join(QLatin1Char(','))), c.heard) << c.bar;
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
  EXPECT_EQ(heard, QStringList{QStringLiteral("|frmXmZZCon")});
  // A launcher whose caption is its own window's does nothing at all.
  const mdlBmXm::Launcher& stats = Built("barXMTJB");
  program.open << QStringLiteral("项目统计条件");
  heard.clear();
  EXPECT_EQ(mdlBmXm::Launch(stats, QStringLiteral("XM"), program.Services(), reporter),
            LaunchResult::Nothing);
  EXPECT_EQ(heard, QStringList());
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
  EXPECT_EQ(program.released, QStringList{QStringLiteral("IM120405")});
  EXPECT_TRUE(reporter.LastText().contains(QStringLiteral("项目分类明细账"))) << S(reporter.LastText());
}

}  // namespace

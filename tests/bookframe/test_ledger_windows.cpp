// The registry of windows that folders open for each other: a window of a
// subsystem not built yet is answered with its message, a registered one
// gets the caller's arguments, and an opener's failure is reported.
#include <gtest/gtest.h>

#include <stdexcept>

#include "bookframe/LedgerWindows.h"
#include "outside/DbConnection.h"
#include "outside/EngineReporter.h"

namespace {

// Exercises a process-wide table that leads from window names to opener functions. Open looks up
// the name, runs the opener with the arguments and the owner, and answers true or false; a missing
// window or a failing opener becomes a message on the reporter. The fixture collects those
// messages and empties the table after each test, since an opener left behind would still refer to
// locals of a finished test.
class LedgerWindowsTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // Also runs when an ASSERT leaves a test early, so that test's openers do not reach the next
    // one.
    for (const QString& name : LedgerWindows::Available()) LedgerWindows::Unregister(name);
  }
  RecordingReporter reporter;
};

TEST_F(LedgerWindowsTest, AWindowOfASubsystemNotBuiltYetIsAnsweredWithItsMessage) {
  for (const QString& name :
       {LedgerWindows::kDetailLedger, LedgerWindows::kMultiColumn, LedgerWindows::kVoucher}) {
    EXPECT_FALSE(LedgerWindows::IsAvailable(name));
    EXPECT_FALSE(LedgerWindows::Open(name, {}, reporter));
  }
  // Three names give three messages, in the order they were opened: IsAvailable only answers and
  // reports nothing.
  ASSERT_EQ(reporter.said.size(), 3);
  EXPECT_EQ(reporter.said[0].icon, EngineReporter::Icon::Information);
  EXPECT_EQ(reporter.said[0].caption, QStringLiteral("提示信息"));
  EXPECT_EQ(reporter.Texts(), (QStringList{QStringLiteral("[明细账]尚未提供,暂时不能使用"),
                                           QStringLiteral("[多栏账]尚未提供,暂时不能使用"),
                                           QStringLiteral("[凭证]尚未提供,暂时不能使用")}));
}

TEST_F(LedgerWindowsTest, ARegisteredVoucherOpenerGetsTheRowsKeys) {
  QList<LedgerWindows::VoucherKeys> opened;
  QObject owner;
  QObject* seenOwner = nullptr;
  // The opener receives a plain map, and VoucherKeysOf turns it back into keys, so the checks
  // below cover the whole way there and back. It writes to locals by reference, which works
  // because it runs inside OpenVoucher.
  LedgerWindows::Register(LedgerWindows::kVoucher, [&](const QVariantMap& args, QObject* o) {
    opened << LedgerWindows::VoucherKeysOf(args);
    seenOwner = o;
  });
  LedgerWindows::VoucherKeys keys;
  keys.funcId = QStringLiteral("GL0305");
  keys.ibook = 1;
  keys.iperiod = 4;
  keys.csign = QStringLiteral("收");
  keys.inoId = 17;
  EXPECT_TRUE(LedgerWindows::OpenVoucher(keys, reporter, &owner));
  ASSERT_EQ(opened.size(), 1);
  EXPECT_EQ(opened[0].funcId, QStringLiteral("GL0305"));
  EXPECT_EQ(opened[0].ibook, 1);
  EXPECT_EQ(opened[0].iperiod, 4);
  EXPECT_EQ(opened[0].csign, QStringLiteral("收"));
  EXPECT_EQ(opened[0].inoId, 17);
  EXPECT_EQ(seenOwner, &owner);
  // A successful opening says nothing to the user.
  EXPECT_TRUE(reporter.said.isEmpty());
  // Keys without a function id take the voucher query's.
  EXPECT_EQ(LedgerWindows::VoucherKeysOf({}).funcId, QStringLiteral("GL0205"));

  // Once removed, the name is answered as if it had never been registered.
  LedgerWindows::Unregister(LedgerWindows::kVoucher);
  EXPECT_FALSE(LedgerWindows::OpenVoucher(keys, reporter));
  EXPECT_EQ(reporter.LastText(), QStringLiteral("[凭证]尚未提供,暂时不能使用"));
}

TEST_F(LedgerWindowsTest, AnOpenerThatFailsIsReportedNotThrown) {
  // The two openers throw different types because their messages differ: the text of a DbError is
  // shown as it is, while another standard exception gets the window's name in front.
  LedgerWindows::Register(LedgerWindows::kDetailLedger, [](const QVariantMap&, QObject*) {
    throw DbError(1, QStringLiteral("no such table: GL_accass"));
  });
  LedgerWindows::Register(LedgerWindows::kJournal,
                          [](const QVariantMap&, QObject*) { throw std::runtime_error("out of memory"); });
  // The exception ends inside Open and comes out as false, so a caller needs no try block of its
  // own around these failures.
  EXPECT_FALSE(LedgerWindows::Open(LedgerWindows::kDetailLedger, {}, reporter));
  EXPECT_FALSE(LedgerWindows::Open(LedgerWindows::kJournal, {}, reporter));
  ASSERT_EQ(reporter.said.size(), 2);
  EXPECT_EQ(reporter.said[0].icon, EngineReporter::Icon::Error);
  EXPECT_EQ(reporter.said[0].text, QStringLiteral("no such table: GL_accass"));
  EXPECT_EQ(reporter.said[1].text, QStringLiteral("[序时账]不能打开: out of memory"));
}

}  // namespace

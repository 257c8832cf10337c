// The functions the windows hold, as a user opens and closes them: two books
// of one function hold it until the last of them closes, a voucher drilled
// from a book that holds the voucher's function leaves it with the book, a
// detail ledger drilled from the general ledger beside one opened from the
// menu closes in either order. No window gives back what it did not take,
// and once all are closed the login holds nothing: another station may then
// run what must run alone, and not before.
#include "DesktopWalk.h"

namespace desktopwalk {
namespace {

class TasksOnDesktopTest : public DesktopWalk {
 protected:
  // The holders of `id` in this program and whether the task registry has it.
  static int Holders(const QString& id) { return ZwMain::gLoginSession->TaskHolders(id); }
  bool Registered(const QString& id) { return programlogin::HeldTasks(set_).contains(id); }
  QStringList Registered() { return programlogin::HeldTasks(set_); }
  static int UnheldReleases() { return ZwMain::gLoginSession->UnheldReleases(); }

  // After every window closed: nothing held, nothing given back untaken.
  void ExpectNothingHeld() {
    EXPECT_EQ(Registered(), QStringList());
    EXPECT_EQ(UnheldReleases(), 0);
    EXPECT_TRUE(AnotherStationMayRunAlone());
  }
};

const QMap<QString, QString> kReceivable = {{QStringLiteral("Combkm"), QStringLiteral("1122")}};

// 客户科目余额表 and 客户余额表 both run under CV1601.
TEST_F(TasksOnDesktopTest, TwoBooksOfOneFunctionHoldItUntilTheLastCloses) {
  StartProgram(QString::fromLatin1(ZwMain::kRunModeParty));
  if (HasFatalFailure()) return;
  const QString id = QStringLiteral("CV1601");
  for (bool firstFirst : {true, false}) {
    SCOPED_TRACE(firstFirst ? "first opened closes first" : "last opened closes first");
    QMdiSubWindow* one = FromMenuTyping(QStringLiteral("barDWWLYEB1"), kReceivable);
    ASSERT_NE(one, nullptr);
    QMdiSubWindow* two = FromMenuTyping(QStringLiteral("barDWWLYEB2"), kReceivable);
    ASSERT_NE(two, nullptr);
    ASSERT_NE(one, two);
    EXPECT_EQ(Holders(id), 2);
    ASSERT_TRUE(Exit(firstFirst ? one : two));
    EXPECT_TRUE(Registered(id)) << "the open book lost its function";
    EXPECT_EQ(Holders(id), 1);
    EXPECT_FALSE(AnotherStationMayRunAlone());
    ASSERT_TRUE(Exit(firstFirst ? two : one));
    ExpectNothingHeld();
  }
}

// The balance book's 明细 opens the detail book under its own function;
// either may close first, and a voucher drilled from the detail book and
// closed changes nothing of what the books hold.
TEST_F(TasksOnDesktopTest, APartnerDetailDrilledFromItsBalanceBookClosesInEitherOrder) {
  StartProgram(QString::fromLatin1(ZwMain::kRunModeParty));
  if (HasFatalFailure()) return;
  for (bool sourceFirst : {true, false}) {
    SCOPED_TRACE(sourceFirst ? "balance book first" : "detail book first");
    QMdiSubWindow* balance = FromMenuTyping(QStringLiteral("barDWWLYEB1"), kReceivable);
    ASSERT_NE(balance, nullptr);
    QMdiSubWindow* detail = DrillLower(balance);
    ASSERT_NE(detail, nullptr);
    const QStringList held = Registered();
    EXPECT_EQ(held, (QStringList{QStringLiteral("CV1601"), QStringLiteral("CV1602")}));
    ASSERT_TRUE(DrillVoucherAndClose(detail));
    EXPECT_EQ(Registered(), held);
    ASSERT_TRUE(Exit(sourceFirst ? balance : detail));
    EXPECT_EQ(Registered(), QStringList{sourceFirst ? QStringLiteral("CV1602") : QStringLiteral("CV1601")});
    EXPECT_FALSE(AnotherStationMayRunAlone());
    ASSERT_TRUE(Exit(sourceFirst ? detail : balance));
    ExpectNothingHeld();
  }
}

// The cash journal's voucher runs under the journal's own function.
TEST_F(TasksOnDesktopTest, AVoucherDrilledFromTheCashJournalLeavesItsFunctionWithTheJournal) {
  StartProgram(QString::fromLatin1(ZwMain::kRunModeCash));
  if (HasFatalFailure()) return;
  const QString id = QStringLiteral("CS0401");
  QMdiSubWindow* journal = FromMenu(QStringLiteral("barXJRJZ"));
  ASSERT_NE(journal, nullptr);
  EXPECT_EQ(Holders(id), 1);
  ASSERT_TRUE(DrillVoucherAndClose(journal));
  EXPECT_TRUE(Registered(id)) << "the journal lost its function to its voucher";
  EXPECT_EQ(Holders(id), 1);
  EXPECT_FALSE(AnotherStationMayRunAlone());
  ASSERT_TRUE(Exit(journal));
  ExpectNothingHeld();
}

// 明细账 from the menu holds GL0305, also through a voucher drilled from it;
// a detail ledger drilled from 总账 (over an account that is not cash)
// beside it holds nothing of its own, and
// the three close in either order.
TEST_F(TasksOnDesktopTest, DetailLedgersFromTheMenuAndFromADrillCloseInEitherOrder) {
  StartProgram(QString::fromLatin1(ZwMain::kRunModeLedger));
  if (HasFatalFailure()) return;
  const QString id = QStringLiteral("GL0305");
  for (bool menuFirst : {true, false}) {
    SCOPED_TRACE(menuFirst ? "the menu's detail ledger first" : "the drilled one first");
    QMdiSubWindow* detail = FromMenu(QStringLiteral("barMXZ"));
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(DrillVoucherAndClose(detail));
    EXPECT_TRUE(Registered(id)) << "the detail ledger lost its function to its voucher";
    EXPECT_EQ(Holders(id), 1);
    QMdiSubWindow* general = FromMenuTyping(
        QStringLiteral("barZZ"), {{QStringLiteral("txtKmStart"), QStringLiteral("6602")},
                                  {QStringLiteral("txtKmEnd"), QStringLiteral("6602")}});
    ASSERT_NE(general, nullptr);
    QMdiSubWindow* drilled = DrillLower(general);
    ASSERT_NE(drilled, nullptr);
    ASSERT_NE(drilled, detail);
    EXPECT_EQ(Holders(id), 1);
    ASSERT_TRUE(DrillVoucherAndClose(drilled));
    EXPECT_EQ(Registered(), (QStringList{QStringLiteral("GL0301"), id}));
    if (menuFirst) {
      ASSERT_TRUE(Exit(detail));
      EXPECT_EQ(Registered(), QStringList{QStringLiteral("GL0301")});
      ASSERT_TRUE(Exit(drilled));
      ASSERT_TRUE(Exit(general));
    } else {
      ASSERT_TRUE(Exit(drilled));
      ASSERT_TRUE(Exit(general));
      EXPECT_EQ(Registered(), QStringList{id});
      EXPECT_FALSE(AnotherStationMayRunAlone());
      ASSERT_TRUE(Exit(detail));
    }
    ExpectNothingHeld();
  }
}

}  // namespace
}  // namespace desktopwalk

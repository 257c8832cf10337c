// The four programs on a desktop: each has menus and windows of its own
// (the cash, the partner and the project program beside the general
// ledger). In each, a window opened from its menu is in front, also after
// another was closed; 文件 › 退出 ends the program at once whatever of its
// ledgers is open, alone or after a drill; a voucher drilled from a partner
// ledger and closed gives the front back to the ledger.
#include "DesktopWalk.h"

namespace desktopwalk {
namespace {

using ProgramsOnDesktopTest = DesktopWalk;

// A window a program's menu opens: its item, and what its form needs typed
// (a customer, a project) when its defaults do not query.
struct MenuWindow {
  const char* bar;
  QMap<QString, QString> typed = {};
};

const QMap<QString, QString> kCustomer = {{QStringLiteral("Txtkh"), QStringLiteral("001")}};
const QMap<QString, QString> kProject = {{QStringLiteral("txtXm"), QStringLiteral("001")}};
// The accounts the test set's customer and supplier lines are on.
const QMap<QString, QString> kReceivable = {{QStringLiteral("Combkm"), QStringLiteral("1122")}};
const QMap<QString, QString> kPayable = {{QStringLiteral("Combkm"), QStringLiteral("2202")}};

struct ProgramWindows {
  const char* runMode;
  QList<MenuWindow> windows;
};

// Each program's ledgers and books, as its menus offer them.
const QList<ProgramWindows>& Programs() {
  static const QList<ProgramWindows> programs = {
      {ZwMain::kRunModeCash,
       {{"barXJRJZ"}, {"barYHRJZ"}, {"barZJRB"}, {"barYHDZD"}, {"barYHDZGD"}, {"barYETJB"}, {"barCXDZ"},
        {"barCQWDSJ"}, {"barZPDJB1"}}},
      {ZwMain::kRunModeLedger,
       {{"barZZ"}, {"barYEB"}, {"barMXZ"}, {"barXSZ"}, {"barRJZ"}, {"barRBB"}, {"barBMKMMXZ"}}},
      {ZwMain::kRunModeParty,
       {{"barDWWLYEB1", kReceivable}, {"barDWWLYEB2", kReceivable}, {"barDWWLYEB6"}, {"barDWWLYEB7"}, {"barDWWLYEB8"},
        {"barDWWLMXZ1"}, {"barDWWLMXZ2"}, {"barDWWLMXZ6"}, {"barDWWLMXZ7"}, {"barDWWLMXZ8"},
        {"barDWWLZLFX"}, {"barDWWLCKD", kCustomer}, {"barGYSYEB1", kPayable}, {"barGYSYEB2", kPayable}, {"barGYSMXZ1"},
        {"barGYSMXZ2"}, {"barGYSZLFX"}, {"barGYSCKD", kCustomer}}},
      {ZwMain::kRunModeProject,
       {{"barXMKMZZ"}, {"barXMXMZZ"}, {"barXMSLZZ", kProject}, {"barXMFLZZ"}, {"barXMKMMXZ"},
        {"barXMXMMXZ", kProject}, {"barXMSLMXZ", kProject}}},
  };
  return programs;
}

const QList<MenuWindow>& WindowsOf(const char* runMode) {
  for (const ProgramWindows& p : Programs())
    if (QLatin1String(p.runMode) == QLatin1String(runMode)) return p.windows;
  static const QList<MenuWindow> none;
  return none;
}

// The three programs beside the general ledger, whose walks this file adds.
bool Other(const ProgramWindows& p) { return QLatin1String(p.runMode) != QLatin1String(ZwMain::kRunModeLedger); }

// Each window of each program: opened, 退出 (the desktop comes back), opened
// again, and another over it; each in front as it comes.
TEST_F(ProgramsOnDesktopTest, AWindowOpenedAfterAnotherClosedComesOverTheDesktop) {
  for (const ProgramWindows& program : Programs()) {
    if (!Other(program)) continue;
    SCOPED_TRACE(program.runMode);
    StartProgram(QString::fromLatin1(program.runMode));
    if (HasFatalFailure()) return;
    const MenuWindow& another = program.windows.first();
    for (const MenuWindow& w : program.windows) {
      SCOPED_TRACE(w.bar);
      QMdiSubWindow* first = FromMenuTyping(QString::fromLatin1(w.bar), w.typed);
      ASSERT_NE(first, nullptr);
      const QString title = TitleOf(first);
      EXPECT_EQ(FrontBecomes(title), title.toStdString());
      ASSERT_TRUE(Exit(first));
      EXPECT_EQ(FrontBecomes(QStringLiteral("桌面")), "桌面");
      QMdiSubWindow* again = FromMenuTyping(QString::fromLatin1(w.bar), w.typed);
      ASSERT_NE(again, nullptr);
      EXPECT_EQ(FrontBecomes(title), title.toStdString());
      Shot(QStringLiteral("desktop_%1_again_%2").arg(QString::fromLatin1(program.runMode), title));
      // The same window's item brings the open one up again; another opens.
      if (&w != &another) {
        QMdiSubWindow* next = FromMenuTyping(QString::fromLatin1(another.bar), another.typed);
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(FrontBecomes(TitleOf(next)), TitleOf(next).toStdString());
        ASSERT_TRUE(Exit(next));
        EXPECT_EQ(FrontBecomes(title), title.toStdString());
      }
      ASSERT_TRUE(Exit(again));
      EXPECT_EQ(FrontBecomes(QStringLiteral("桌面")), "桌面");
    }
  }
}

// glparty as users met it: 客户往来催款单 closed, then the balance table
// (发生额及余额表) and the person letter (个人往来催款单) opened as their
// drills open them; each in front over the desktop.
TEST_F(ProgramsOnDesktopTest, ThePartyProgramsWindowsAfterAClosedDunningLetter) {
  StartProgram(QString::fromLatin1(ZwMain::kRunModeParty));
  if (HasFatalFailure()) return;
  const std::function<QMdiSubWindow*()> afterwards[] = {
      [this] { return FromMenuTyping(QStringLiteral("barDWWLCKD"), kCustomer); },
      [this] { return OpenNamed(LedgerWindows::kBalanceSheet); },
      [this] { return OpenNamed(QStringLiteral("个人往来催款单"), DrillArgs(QStringLiteral("个人往来催款单"))); },
      [this] { return FromMenu(QStringLiteral("barDWWLMXZ2")); }};
  for (const auto& open : afterwards) {
    QMdiSubWindow* letter = FromMenuTyping(QStringLiteral("barDWWLCKD"), kCustomer);
    ASSERT_NE(letter, nullptr);
    EXPECT_EQ(FrontBecomes(TitleOf(letter)), TitleOf(letter).toStdString());
    ASSERT_TRUE(Exit(letter));
    EXPECT_EQ(FrontBecomes(QStringLiteral("桌面")), "桌面");
    QMdiSubWindow* next = open();
    ASSERT_NE(next, nullptr);
    SCOPED_TRACE(TitleOf(next).toStdString());
    EXPECT_EQ(FrontBecomes(TitleOf(next)), TitleOf(next).toStdString());
    Shot(QStringLiteral("desktop_WL_after_letter_%1").arg(TitleOf(next)));
    ASSERT_TRUE(Exit(next));
  }
}

// glparty: the customer and supplier books opened one after another in one
// session, none closed, then each asked for again from its menu; each comes
// in front, and closed from the last, each gives the front to the one the
// user was in before it.
TEST_F(ProgramsOnDesktopTest, ManyPartnerBooksOpenedOneAfterAnother) {
  StartProgram(QString::fromLatin1(ZwMain::kRunModeParty));
  if (HasFatalFailure()) return;
  QList<QMdiSubWindow*> open;
  for (const MenuWindow& w : WindowsOf(ZwMain::kRunModeParty)) {
    SCOPED_TRACE(w.bar);
    QMdiSubWindow* book = FromMenuTyping(QString::fromLatin1(w.bar), w.typed);
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(FrontBecomes(TitleOf(book)), TitleOf(book).toStdString());
    open << book;
  }
  // Their items once more: each form confirmed again brings its open book
  // up, queried anew.
  QList<QMdiSubWindow*> order = open;  // as last brought up, oldest first
  for (int i = 0; i < open.size(); ++i) {
    const MenuWindow& w = WindowsOf(ZwMain::kRunModeParty)[i];
    SCOPED_TRACE(std::string("again ") + w.bar);
    FormAnswerer answer;
    answer.typed = w.typed;
    main_->Bar(QString::fromLatin1(w.bar))->trigger();
    EXPECT_EQ(FrontBecomes(TitleOf(open[i])), TitleOf(open[i]).toStdString())
        << answer.met.join(QLatin1Char('/')).toStdString() << answer.messages.join(QLatin1Char('/')).toStdString();
    EXPECT_EQ(Frames().size(), open.size());
    order.removeAll(open[i]);
    order << open[i];
  }
  Shot(QStringLiteral("desktop_WL_many_books"));
  while (!order.isEmpty()) {
    ASSERT_TRUE(Exit(order.takeLast()));
    const QString before = order.isEmpty() ? QStringLiteral("桌面") : TitleOf(order.last());
    EXPECT_EQ(FrontBecomes(before), before.toStdString());
  }
}

// 文件 › 退出 with each ledger of each program open, alone.
TEST_F(ProgramsOnDesktopTest, ExitWithEachLedgerOpenEndsTheProgram) {
  for (const ProgramWindows& program : Programs()) {
    SCOPED_TRACE(program.runMode);
    for (const MenuWindow& w : program.windows) {
      SCOPED_TRACE(w.bar);
      StartProgram(QString::fromLatin1(program.runMode));
      if (HasFatalFailure()) return;
      ASSERT_NE(FromMenuTyping(QString::fromLatin1(w.bar), w.typed), nullptr);
      ExpectExitEndsAll();
    }
  }
}

// 文件 › 退出 after a drill: a lower ledger drilled by 明细 from a ledger of
// each program (glparty's 客户科目余额表 › 确定 › 明细 on a row; glproj's
// project books to their detail ledgers), or a voucher drilled and closed
// (the cash journal, the detail ledgers); what the drill opened is still
// open at 退出.
TEST_F(ProgramsOnDesktopTest, ExitAfterADrillEndsTheProgram) {
  const struct {
    const char* runMode;
    const char* bar;
    bool lower;  // 明细 to a lower ledger, else 凭证 to a voucher
    QMap<QString, QString> typed = {};
  } drills[] = {{ZwMain::kRunModeCash, "barXJRJZ", false},
                {ZwMain::kRunModeLedger, "barMXZ", false},
                {ZwMain::kRunModeParty, "barDWWLYEB1", true, kReceivable},
                {ZwMain::kRunModeParty, "barDWWLYEB2", true, kReceivable},
                {ZwMain::kRunModeParty, "barGYSYEB1", true, kPayable},
                {ZwMain::kRunModeParty, "barDWWLMXZ2", false},
                {ZwMain::kRunModeProject, "barXMKMZZ", true},
                {ZwMain::kRunModeProject, "barXMKMMXZ", false},
                {ZwMain::kRunModeProject, "barXMXMMXZ", false, kProject},
                {ZwMain::kRunModeProject, "barXMSLMXZ", false, kProject}};
  for (const auto& d : drills) {
    SCOPED_TRACE(std::string(d.runMode) + " " + d.bar);
    StartProgram(QString::fromLatin1(d.runMode));
    if (HasFatalFailure()) return;
    QMdiSubWindow* source = FromMenuTyping(QString::fromLatin1(d.bar), d.typed);
    ASSERT_NE(source, nullptr);
    if (d.lower)
      ASSERT_NE(DrillLower(source), nullptr);
    else
      ASSERT_TRUE(DrillVoucherAndClose(source));
    ExpectExitEndsAll();
  }
}

// glproj: the project detail ledgers opened as a drill opens them (by name,
// with the project chosen), then 退出.
TEST_F(ProgramsOnDesktopTest, ExitWithAProjectDetailLedgerFromADrillEndsTheProgram) {
  for (const char* name : {"项目科目明细账", "项目明细账", "项目三栏明细账"}) {
    SCOPED_TRACE(name);
    StartProgram(QString::fromLatin1(ZwMain::kRunModeProject));
    if (HasFatalFailure()) return;
    const QString n = QString::fromUtf8(name);
    ASSERT_TRUE(LedgerWindows::IsAvailable(n));
    ASSERT_NE(OpenNamed(n, DrillArgs(n)), nullptr);
    ExpectExitEndsAll();
  }
}

// A voucher drilled from a customer or supplier ledger opened from its menu
// and closed by its 退出: the ledger is in front again.
TEST_F(ProgramsOnDesktopTest, AVoucherClosedGivesTheFrontBackToItsPartnerLedger) {
  StartProgram(QString::fromLatin1(ZwMain::kRunModeParty));
  if (HasFatalFailure()) return;
  for (const char* bar : {"barDWWLMXZ2", "barDWWLMXZ1", "barGYSMXZ2", "barGYSMXZ1"}) {
    SCOPED_TRACE(bar);
    QMdiSubWindow* ledger = FromMenu(QString::fromLatin1(bar));
    ASSERT_NE(ledger, nullptr);
    const QString title = TitleOf(ledger);
    EXPECT_EQ(FrontBecomes(title), title.toStdString());
    ASSERT_TRUE(DrillVoucherAndClose(ledger));
    EXPECT_EQ(FrontBecomes(title), title.toStdString());
    Shot(QStringLiteral("desktop_WL_voucher_back_%1").arg(title));
    ASSERT_TRUE(Exit(ledger));
  }
}

}  // namespace
}  // namespace desktopwalk

// The entry window's other modes: menus and toolbar per mode, the toolbar's
// dispatch, browsing a voucher list and the outside-voucher table, finding an
// outside voucher, and closing with outside vouchers still waiting.
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <optional>

#include "VoucherFixture.h"
#include "outside/DbRecordset.h"
#include "voucher/PzFind.h"
#include "voucher/VoucherLogin.h"
#include "voucher/VoucherWorkTables.h"
#include "voucher/clsPZ.h"
#include "voucher/ui/PZBill.h"
#include "voucher/ui/frmCZFD.h"
#include "voucher/ui/frmCZPZ.h"
#include "voucher/ui/frmInfor.h"
#include "voucher/ui/frmPz.h"
#include "support/ModalAnswer.h"

namespace {

// Each test fills the database, calls Open for one mode, and then drives the real frmPz through
// its actions, toolbar keys and dialogs. Open only builds the window; a test that needs a voucher
// on screen calls OpenByState afterwards, and a mode that browses a list gets it through
// SetBrowseList in between. The rows a window finds depend on task_, which SetUp and Open fill
// before the window is built. Results are read from the window, from msg_, which collects messages
// and questions, and from counts in GL_accvouch and OutVouch.
class EntryModesTest : public VoucherTest {
 protected:
  void SetUp() override {
    VoucherTest::SetUp();
    // WHERE 0 matches no row, so both outside tables get the columns of GL_accvouch and start
    // empty.
    conn_.Execute(QStringLiteral("CREATE TABLE OutVouch AS SELECT * FROM GL_accvouch WHERE 0"));
    conn_.Execute(QStringLiteral("CREATE TABLE VouchTempPC1 AS SELECT * FROM GL_accvouch WHERE 0"));
    VoucherWorkTables::Create(conn_, QStringLiteral("PC1"), task_);
    task_.EditState = EditMode::None;
  }
  void TearDown() override {
    // The window goes first, because it was built on task_ and the connection's work tables, which
    // the next line drops.
    window.reset();
    VoucherWorkTables::Drop(conn_, task_);
  }
  void Open(PzMode state, const QString& sys = QStringLiteral("GL")) {
    // The task is filled before the window is built from it. The mode also picks the table:
    // Transfer reads VouchTempPC1 and the other modes read OutVouch, so a test must insert its
    // rows into the matching one.
    task_.PzState = state;
    task_.CurSysName = sys;
    task_.OutTableName =
        state == PzMode::Transfer ? QStringLiteral("VouchTempPC1") : QStringLiteral("OutVouch");
    // The new window is complete before the assignment destroys the previous one. Pointers to the
    // old window's bill, editor or actions are invalid after this line.
    window = std::make_unique<frmPz>(*env_, msg_, task_);
    // The same day that Ledger writes as dbill_date, so the stored vouchers lie in the month of
    // the login.
    window->SetLoginDate(QDate(2026, 3, 10));
  }
  // A balanced two-line outside voucher (amount in yuan).
  void Outside(const QString& table, const QString& sys, int period, const QString& sign, const QString& no,
               double amount, const QString& maker = QStringLiteral("demo"),
               const QString& date = QStringLiteral("2026-03-05")) {
    for (int inid = 1; inid <= 2; ++inid)
      conn_.Execute(
          QStringLiteral("INSERT INTO ") + table +
              QStringLiteral(" (coutsysname, ioutperiod, coutsign, coutno_id, inid, doutbilldate, csign, "
                             "cbill, cdigest, ccode, md, mc, md_f, mc_f, nd_s, nc_s, idoc, bvouchedit) "
                             "VALUES (?, ?, ?, ?, ?, ?, '记', ?, '销售', ?, ?, ?, 0, 0, 0, 0, 1, 1)"),
          {sys, period, sign, no, inid, date, maker,
           inid == 1 ? QStringLiteral("1001") : QStringLiteral("6001"), inid == 1 ? Yuan(amount).ToDb() : 0,
           inid == 1 ? 0 : Yuan(amount).ToDb()});
  }
  // A stored two-line ledger voucher 记-no of period 3.
  void Ledger(int no) {
    // The number also serves as the amount, so Ledger(3) debits and credits 3 yuan. A VouchHead
    // meant to find the voucher must repeat these keys: ibook 0, iperiod 3, isignseq 1 and the
    // same ino_id.
    for (int inid = 1; inid <= 2; ++inid)
      conn_.Execute(
          QStringLiteral("INSERT INTO GL_accvouch (ibook, iperiod, csign, isignseq, ino_id, dbill_date, "
                         "cbill, inid, cdigest, ccode, md, mc, md_f, mc_f, nd_s, nc_s, idoc) VALUES (0, 3, "
                         "'记', 1, ?, '2026-03-10', 'demo', ?, '摘要', ?, ?, ?, 0, 0, 0, 0, 1)"),
          {no, inid, inid == 1 ? QStringLiteral("1001") : QStringLiteral("6001"),
           inid == 1 ? Yuan(no).ToDb() : 0, inid == 1 ? 0 : Yuan(no).ToDb()});
  }
  bool On(const char* action) { return window->Action(QLatin1String(action))->isEnabled(); }
  // First, previous, next, last enabled, as "1100".
  QString Walks() {
    // An enabled action gives 1 and a disabled one 0. "0011" is therefore the first of several
    // vouchers, "1111" one in the middle, "1100" the last, and "0000" a voucher with no
    // neighbours.
    return QStringLiteral("%1%2%3%4")
        .arg(On("menuFirst"))
        .arg(On("menuPrev"))
        .arg(On("menuNext"))
        .arg(On("menuLast"));
  }
  // Counts lines, not vouchers: one two-line voucher gives 2.
  int Stored() { return Count(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch")); }

  // Replaced by each Open and released in TearDown before the work tables are dropped.
  std::unique_ptr<frmPz> window;
};

// No voucher is loaded here, so captions, visibility and button texts must follow from the mode
// and the system code alone.
TEST_F(EntryModesTest, CaptionMenusAndToolbarFollowTheMode) {
  struct Case {
    PzMode state;
    const char* sys;
    const char* caption;
    std::vector<const char*> hidden, shown;
    const char* key4;  // caption, or nullptr when hidden
    const char* key5;
    const char* key8;
  };
  const Case cases[] = {
      {PzMode::Fill,
       "GL",
       "填制凭证",
       {"menuSH", "menuCN", "menuSaves", "menuZE4", "menuLocate", "menuPrintSet", "menuMCzh"},
       {"menuZD", "menuPzzj", "menuFind", "menuV2"},
       "增加",
       "保存",
       "余额"},
      {PzMode::Audit,
       "GL",
       "审核凭证",
       {"menuZD", "menuSave", "menuCN", "menuCzxye", "menuLocate"},
       {"menuSH", "menuSHpz"},
       "审核",
       "取消",
       nullptr},
      {PzMode::Query,
       "GL",
       "查询凭证",
       {"menuZD", "menuSH", "menuCN", "menuCzxye", "menuLocate"},
       {"menuLCmxz", "menuFind"},
       nullptr,
       nullptr,
       "明细"},
      {PzMode::Linked,
       "AR",
       "联查凭证",
       {"menuZD", "menuLCmxz"},
       {"menuFind", "menuFirst"},
       nullptr,
       nullptr,
       nullptr},
      {PzMode::Transfer,
       "GL",
       "保存转账凭证",
       {"menuPzzj", "menuPzsc", "menuFind", "menuLocate", "menuV1", "menuZE2"},
       {"menuZD", "menuSave", "menuSaves", "menuFLInsert", "menuV2"},
       "保存",
       "放弃",
       nullptr},
      {PzMode::CashierSign,
       "RP",
       "出纳签字",
       {"menuZD", "menuSH", "menuLCmxz"},
       {"menuCN", "menuCNQZ"},
       "签字",
       "取消",
       nullptr},
      {PzMode::OutsideQuery,
       "AR",
       "查询凭证",
       {"menuPzzj", "menuSaves", "menuZE1", "menuZE4", "menuSH"},
       {"menuSave", "menuCancel", "menuFLInsert", "menuFind"},
       nullptr,
       "保存",
       nullptr},
      {PzMode::OutsideFill,
       "AR",
       "填制外部凭证",
       {"menuPzzj", "menuFind", "menuZE1", "menuCzxye"},
       {"menuSave", "menuSaves", "menuZE4", "menuLocate", "menuFLDel"},
       nullptr,
       "保存",
       nullptr},
  };
  for (const Case& c : cases) {
    // System codes and action names are plain ASCII and can be read as Latin-1. The Chinese
    // captions are UTF-8 bytes and need fromUtf8, or the comparison would fail on garbled text.
    Open(c.state, QString::fromLatin1(c.sys));
    SCOPED_TRACE(static_cast<int>(c.state));
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8(c.caption));
    // QAction keeps its own visible flag, so this works although the window itself is never shown
    // in this test.
    for (const char* name : c.hidden) EXPECT_FALSE(window->Action(QLatin1String(name))->isVisible()) << name;
    for (const char* name : c.shown) EXPECT_TRUE(window->Action(QLatin1String(name))->isVisible()) << name;
    const struct {
      const char* key;
      const char* caption;
    } keys[] = {{"Key4", c.key4}, {"Key5", c.key5}, {"Key8", c.key8}};
    // A null caption means that the button must be hidden, and its text is then not compared.
    for (const auto& k : keys) {
      QAction* button = window->ToolButton(QLatin1String(k.key));
      EXPECT_EQ(button->isVisible(), k.caption != nullptr) << k.key;
      if (k.caption) {
        EXPECT_EQ(button->text(), QString::fromUtf8(k.caption)) << k.key;
      }
    }
    // KeyCF stays hidden in all eight modes of the table.
    EXPECT_FALSE(window->ToolButton(QStringLiteral("KeyCF"))->isVisible());
  }
  // The transfer store calls its 制单 menu after what it does.
  Open(PzMode::Transfer);
  EXPECT_EQ(window->Action(QStringLiteral("menuZD"))->text(), frmPz::LanText(108));
  // Print belongs to another part of the system: shown, not offered.
  EXPECT_TRUE(window->ToolButton(QStringLiteral("Key1"))->isVisible());
  // No print opener has been set on this window yet, which is what keeps the button grey and gives
  // it the tip below.
  EXPECT_FALSE(window->ToolButton(QStringLiteral("Key1"))->isEnabled());
  EXPECT_EQ(window->ToolButton(QStringLiteral("Key1"))->toolTip(), QStringLiteral("凭证打印尚未提供"));
  EXPECT_EQ(window->Action(QStringLiteral("menuPrintPreview"))->toolTip(),
            QStringLiteral("凭证打印尚未提供"));
  // With the print dialog's opener the print commands open it with their
  // own index; an empty window prints nothing.
  QList<int> opened;
  // Setting the opener must enable the print button at once, without reopening the window. The
  // lambda writes to a local list, so it may only run while that list exists.
  window->SetPrintOpener([&opened](int tyIndex) { opened << tyIndex; });
  EXPECT_TRUE(window->ToolButton(QStringLiteral("Key1"))->isEnabled());
  // The buttons are enabled now but no voucher was loaded, so the clicks must stop before they
  // reach the opener.
  for (const char* key : {"Key1", "Key2", "Key3"}) window->ToolbarClick(QLatin1String(key));
  EXPECT_EQ(opened, QList<int>{});
  // 查询 opens the conditions window in every mode that shows it.
  Open(PzMode::Fill);
  EXPECT_TRUE(window->ToolButton(QStringLiteral("Key7"))->isEnabled());
}

// 帮助 of the voucher shown from a ledger (联查凭证) has no help file yet:
// greyed, it says so on the toolbar button and in its menu, whose tips the
// menu shows (they were set but never shown).
TEST_F(EntryModesTest, AGreyedHelpSaysWhyInItsMenuAndOnItsButton) {
  Open(PzMode::Linked);
  ASSERT_EQ(window->windowTitle(), QStringLiteral("联查凭证"));
  const QString why = QStringLiteral("帮助文件尚未提供");
  QAction* content = window->Action(QStringLiteral("menuHelpContent"));
  ASSERT_NE(content, nullptr);
  EXPECT_FALSE(content->isEnabled());
  EXPECT_EQ(content->toolTip(), why);
  QMenu* help = window->Action(QStringLiteral("menuHelp"))->menu();
  ASSERT_NE(help, nullptr);
  // QMenu hides the tool tips of its actions by default, so without this flag the reason set on
  // the greyed entry would never appear.
  EXPECT_TRUE(help->toolTipsVisible());
  for (const char* name : {"menuFile", "menuView"})
    EXPECT_TRUE(window->Action(QLatin1String(name))->menu()->toolTipsVisible()) << name;
  QAction* button = window->ToolButton(QStringLiteral("Key15"));
  EXPECT_FALSE(button->isEnabled());
  EXPECT_EQ(button->toolTip(), why);
}

// 打印, 预览 and 输出 print what is stored: a shown voucher at once, one a
// generating mode has not generated yet refused, one entered by hand
// stored first.
TEST_F(EntryModesTest, PrintCommandsPrintWhatIsStored) {
  // Messages and indices are listed in the order the keys are pressed. For the query, Key1, Key2
  // and Key3 hand the opener 2, 3 and 4; a refused command adds a message and no index.
  struct Case {
    PzMode state;
    QStringList messages;
    QList<int> opened;
    // The query expects 2 because Ledger(1) has already put two lines there; printing must add
    // none.
    int stored;  // ledger lines afterwards
  };
  const Case cases[] = {
      {PzMode::Query, {}, {2, 3, 4}, 2},
      {PzMode::Transfer,
       {QStringLiteral("没生成的凭证不能打印"), QStringLiteral("没生成的凭证不能预览"),
        QStringLiteral("没生成的凭证不能输出")},
       {},
       0},
      {PzMode::OutsideFill, {QStringLiteral("没生成的凭证不能打印")}, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.state));
    // Each case starts from empty tables, since rows left by the case before would change both the
    // voucher found and the line count.
    conn_.Execute(QStringLiteral("DELETE FROM GL_accvouch"));
    conn_.Execute(QStringLiteral("DELETE FROM OutVouch"));
    conn_.Execute(QStringLiteral("DELETE FROM VouchTempPC1"));
    // Both outside tables are filled whatever the mode is. Open decides which one the window
    // reads, and the query uses neither.
    Outside(QStringLiteral("OutVouch"), QStringLiteral("AR"), 3, QStringLiteral("XS"), QStringLiteral("1"),
            10);
    Outside(QStringLiteral("VouchTempPC1"), QStringLiteral("GL"), 3, QStringLiteral("ZZ"),
            QStringLiteral("1"), 10);
    Open(c.state, c.state == PzMode::OutsideFill ? QStringLiteral("AR") : QStringLiteral("GL"));
    if (c.state == PzMode::Query) {
      Ledger(1);
      // The head carries only the keys that Ledger(1) stored. The list must be set before
      // OpenByState, which loads the voucher at the given index.
      VouchHead h;
      h.ibook = 0;
      h.iperiod = 3;
      h.isignseq = 1;
      h.ino_id = 1;
      window->SetBrowseList({h}, 0);
    }
    ASSERT_TRUE(window->OpenByState());
    QList<int> opened;
    window->SetPrintOpener([&opened](int tyIndex) { opened << tyIndex; });
    // Cleared after opening, so that only messages caused by the print keys are compared.
    msg_.shown.clear();
    const QStringList keys =
        c.state == PzMode::OutsideFill
            ? QStringList{QStringLiteral("Key1")}
            : QStringList{QStringLiteral("Key1"), QStringLiteral("Key2"), QStringLiteral("Key3")};
    for (const QString& key : keys) window->ToolbarClick(key);
    EXPECT_EQ(msg_.shown, c.messages);
    EXPECT_EQ(opened, c.opened);
    EXPECT_EQ(Stored(), c.stored);
  }
  // Generated, the transfer voucher prints.
  conn_.Execute(QStringLiteral("DELETE FROM GL_accvouch"));
  // The last case of the loop left its outside rows behind, so the tables are emptied again before
  // the generated voucher is tried.
  conn_.Execute(QStringLiteral("DELETE FROM VouchTempPC1"));
  Outside(QStringLiteral("VouchTempPC1"), QStringLiteral("GL"), 3, QStringLiteral("ZZ"), QStringLiteral("1"),
          10);
  Open(PzMode::Transfer);
  ASSERT_TRUE(window->OpenByState());
  QList<int> opened;
  window->SetPrintOpener([&opened](int tyIndex) { opened << tyIndex; });
  window->ToolbarClick(QStringLiteral("Key4"));  // 保存 generates it
  // Two lines prove that the voucher was generated. Without them the print check below would only
  // repeat the refusal tested above, so the test stops here.
  ASSERT_EQ(Stored(), 2) << msg_.shown.join(QLatin1Char('|')).toStdString();
  msg_.shown.clear();
  window->ToolbarClick(QStringLiteral("Key1"));
  EXPECT_EQ(msg_.shown, QStringList{});
  // The same index 2 that Key1 gave for the stored voucher in the query case.
  EXPECT_EQ(opened, QList<int>{2});
}

TEST_F(EntryModesTest, ToolbarKeysDoTheirModesCommand) {
  struct Case {
    PzMode state;
    const char* key;
    const char* message;  // last message afterwards, "" for none
    int stored;           // vouchers' lines in GL_accvouch afterwards
    EditMode editState;
  };
  // The same key differs by mode: Key4 starts a new voucher in Fill, stores in Transfer and is
  // hidden in Query and OutsideFill. Clicking a hidden key through ToolbarClick must change
  // neither the ledger nor the edit state.
  const Case cases[] = {
      {PzMode::Fill, "Key5", "凭证没修改,不需保存!", 0, EditMode::None},
      {PzMode::Fill, "Key4", "", 0, EditMode::New},     // 增加凭证
      {PzMode::Query, "Key4", "", 0, EditMode::Shown},  // hidden: nothing happens
      {PzMode::Query, "Key5", "", 0, EditMode::Shown},
      {PzMode::Transfer, "Key5", "该凭证没有修改过，不能执行放弃", 0, EditMode::OutsideShown},
      {PzMode::Transfer, "Key4", "", 2, EditMode::OutsideShown},     // 保存 generates the voucher shown
      {PzMode::OutsideFill, "Key4", "", 0, EditMode::OutsideShown},  // hidden
      {PzMode::OutsideFill, "Key5", "", 2, EditMode::OutsideShown},  // 保存 generates the voucher shown
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.state)) + c.key);
    conn_.Execute(QStringLiteral("DELETE FROM GL_accvouch"));
    conn_.Execute(QStringLiteral("DELETE FROM OutVouch"));
    conn_.Execute(QStringLiteral("DELETE FROM VouchTempPC1"));
    // Cleared before the window opens and not again afterwards, so a message shown while loading
    // would also fail a row that expects none.
    msg_.shown.clear();
    Outside(QStringLiteral("OutVouch"), QStringLiteral("AR"), 3, QStringLiteral("XS"), QStringLiteral("1"),
            10);
    Outside(QStringLiteral("VouchTempPC1"), QStringLiteral("GL"), 3, QStringLiteral("ZZ"),
            QStringLiteral("1"), 10);
    Open(c.state, c.state == PzMode::OutsideFill ? QStringLiteral("AR") : QStringLiteral("GL"));
    if (c.state == PzMode::Query) {
      Ledger(1);
      VouchHead h;
      h.ibook = 0;
      h.iperiod = 3;
      h.isignseq = 1;
      h.ino_id = 1;
      window->SetBrowseList({h}, 0);
    }
    ASSERT_TRUE(window->OpenByState()) << msg_.shown.join(QLatin1Char('|')).toStdString();
    // Only lines added by the key are counted. Ledger(1) stored 2 for the query, so 2 - 2 gives
    // its expected 0, while Transfer with Key4 goes from 0 to 2.
    const int before = c.state == PzMode::Query ? 2 : 0;
    window->ToolbarClick(QLatin1String(c.key));
    EXPECT_EQ(msg_.Last(), QString::fromUtf8(c.message));
    EXPECT_EQ(Stored() - before, c.stored);
    EXPECT_EQ(window->EditState(), c.editState);
  }
}

TEST_F(EntryModesTest, QueryListIsWalkedInItsOwnOrder) {
  QList<VouchHead> list;
  for (int no : {1, 2, 3}) {
    Ledger(no);
    VouchHead h;
    h.ibook = 0;
    h.iperiod = 3;
    h.isignseq = 1;
    h.ino_id = no;
    list << h;
  }
  Open(PzMode::Query);
  // The index counts from 0, so the window opens on voucher 1.
  window->SetBrowseList(list, 0);
  ASSERT_TRUE(window->OpenByState());
  EXPECT_TRUE(window->Bill()->BodyLocked());
  EXPECT_EQ(window->Head().ino_id, 1);
  EXPECT_EQ(Walks(), QStringLiteral("0011"));
  // The toolbar has to agree with the menus: Key13 is enabled here with a voucher still to come,
  // and Key14 is disabled further down on the last one.
  EXPECT_TRUE(window->ToolButton(QStringLiteral("Key13"))->isEnabled());
  window->BrowseByMode(frmPz::Walk::Next);
  EXPECT_EQ(window->Head().ino_id, 2);
  EXPECT_EQ(Walks(), QStringLiteral("1111"));
  window->BrowseByMode(frmPz::Walk::Last);
  EXPECT_EQ(window->Head().ino_id, 3);
  EXPECT_EQ(Walks(), QStringLiteral("1100"));
  EXPECT_FALSE(window->ToolButton(QStringLiteral("Key14"))->isEnabled());
  window->BrowseByMode(frmPz::Walk::Prev);
  EXPECT_EQ(window->Head().ino_id, 2);
  // Walking only shows vouchers, so the edit state must not change.
  EXPECT_EQ(window->EditState(), EditMode::Shown);

  // A list of one voucher: nothing to walk to.
  Open(PzMode::Query);
  // The list holds only voucher 2, although 1 and 3 are still in the ledger. "0000" shows that the
  // query walks its list and not the table.
  window->SetBrowseList({list.at(1)}, 0);
  ASSERT_TRUE(window->OpenByState());
  EXPECT_EQ(Walks(), QStringLiteral("0000"));
}

TEST_F(EntryModesTest, SwitchingToAuditAndBackFollowsTheModeInCaptionLockAndWalk) {
  QList<VouchHead> list;
  for (int no : {1, 2}) {
    Ledger(no);
    VouchHead h;
    h.iperiod = 3;
    h.isignseq = 1;
    h.ino_id = no;
    list << h;
  }
  Open(PzMode::Fill);
  ASSERT_TRUE(window->OpenByState());
  // Fill is given no list and opens on the last ledger voucher, here 2.
  EXPECT_EQ(window->Head().ino_id, 2);
  // The same window is reused. The list and index 0 take it from voucher 2 to voucher 1, and the
  // audit walk then runs inside that list.
  ASSERT_TRUE(window->SwitchMode(PzMode::Audit, list, 0));
  EXPECT_EQ(window->windowTitle(), QStringLiteral("审核凭证"));
  EXPECT_TRUE(window->Bill()->BodyLocked());
  EXPECT_EQ(window->Head().ino_id, 1);
  EXPECT_EQ(Walks(), QStringLiteral("0011"));
  EXPECT_EQ(window->ToolButton(QStringLiteral("Key4"))->text(), QStringLiteral("审核"));
  // Without a list the window leaves the audit's position and goes back to the last ledger
  // voucher, unlocked again.
  ASSERT_TRUE(window->SwitchMode(PzMode::Fill));
  EXPECT_EQ(window->windowTitle(), QStringLiteral("填制凭证"));
  EXPECT_FALSE(window->Bill()->BodyLocked());
  EXPECT_EQ(window->Head().ino_id, 2);
  EXPECT_EQ(Walks(), QStringLiteral("1100"));
}

TEST_F(EntryModesTest, OutsideVouchersAreWalkedGeneratedAndListedOnClosing) {
  // Numbers compare as text: "10" comes before "9".
  Outside(QStringLiteral("OutVouch"), QStringLiteral("AR"), 3, QStringLiteral("XS"), QStringLiteral("9"), 9);
  Outside(QStringLiteral("OutVouch"), QStringLiteral("AR"), 3, QStringLiteral("XS"), QStringLiteral("10"),
          10);
  Outside(QStringLiteral("OutVouch"), QStringLiteral("AR"), 3, QStringLiteral("XS"), QStringLiteral("11"), 11,
          QStringLiteral("other"));  // another operator's
  Open(PzMode::OutsideFill, QStringLiteral("AR"));
  ASSERT_TRUE(window->OpenByState()) << msg_.Last().toStdString();
  // The window must really be on screen, since a refused close is checked later through isVisible.
  window->show();
  EXPECT_EQ(window->Head().coutno_id, QStringLiteral("10"));
  EXPECT_EQ(window->EditState(), EditMode::OutsideShown);
  EXPECT_EQ(Walks(), QStringLiteral("0011"));
  window->BrowseByMode(frmPz::Walk::Next);
  EXPECT_EQ(window->Head().coutno_id, QStringLiteral("9"));
  // "9" is the last one although "11" sorts after "10": that voucher was made by another operator
  // and is left out of the walk.
  EXPECT_EQ(Walks(), QStringLiteral("1100"));

  // Closing with both still waiting lists them and asks; No keeps the window.
  QString label;
  QStringList rows;
  // The handler is set up before close() is called, because the modal dialog holds close() until
  // Command1 is clicked. The texts are copied out while the dialog still exists.
  auto modal = WhenShows<frmInfor>([&](frmInfor* dlg) {
    label = dlg->Label1->text();
    // A picture is saved only when GL_ARTIFACTS names a folder; the checks do not depend on it.
    const QString dir = qEnvironmentVariable("GL_ARTIFACTS");
    if (!dir.isEmpty() && QDir().mkpath(dir))
      dlg->grab().save(dir + QStringLiteral("/voucher_waiting_list.png"));
    for (int r = 0; r < dlg->MSFlexGrid1->rowCount(); ++r)
      rows << dlg->MSFlexGrid1->item(r, 0)->text() + QLatin1Char('|') + dlg->MSFlexGrid1->item(r, 1)->text() +
                  QLatin1Char('|') + dlg->MSFlexGrid1->item(r, 2)->text();
    dlg->Command1->click();
  });
  // Makes msg_ answer No to the question that follows the list.
  msg_.answer = false;
  // QWidget::close returns false when the close event is refused.
  EXPECT_FALSE(window->close());
  EXPECT_EQ(label, QStringLiteral("还有 2 张凭证没保存"));
  // The list keeps the walk's text order, with 10 before 9, and writes the stored date 2026-03-05
  // with dots.
  EXPECT_EQ(rows, QStringList({QStringLiteral("2026.03.05|XS|10"), QStringLiteral("2026.03.05|XS|9")}));
  EXPECT_EQ(msg_.asked.last(), QStringLiteral("还有没保存的凭证,是否退出?"));
  EXPECT_TRUE(window->isVisible());

  // The batch generates both; the voucher on screen shows its stamp and number.
  auto modal2 = WhenShows<frmInfor>([&](frmInfor* dlg) {
    label = dlg->Label1->text();
    dlg->Command1->click();
  });
  window->Action(QStringLiteral("menuSaves"))->trigger();
  EXPECT_EQ(label,
            QStringLiteral(
                "本次共有[ 2 ]张未生成凭证\r\n本次生成成功的凭证有[ 2 ]张\r\n本次未能生成的凭证有[ 0 ]张"));
  // Two vouchers of two lines each; the other operator's voucher was not generated.
  EXPECT_EQ(Stored(), 4);
  EXPECT_EQ(window->Bill()->Stamp(), 4);
  // The voucher on screen is outside number 9, second in the walk, so it gets ledger number 2,
  // padded to four digits.
  EXPECT_EQ(window->Bill()->HeadText(2), QStringLiteral("0002"));
  const QString dir = qEnvironmentVariable("GL_ARTIFACTS");
  if (!dir.isEmpty()) {
    QDir().mkpath(dir);
    window->grab().save(dir + QStringLiteral("/voucher_outside_generated.png"));
  }
  // Nothing waits any more: closing asks nothing.
  const int asked = static_cast<int>(msg_.asked.size());
  EXPECT_TRUE(window->close());
  EXPECT_EQ(msg_.asked.size(), asked);
}

TEST_F(EntryModesTest, FindDialogFindsAnOutsideVoucherByItsKeys) {
  Outside(QStringLiteral("OutVouch"), QStringLiteral("AR"), 3, QStringLiteral("XS"), QStringLiteral("9"), 9);
  Outside(QStringLiteral("OutVouch"), QStringLiteral("AR"), 3, QStringLiteral("XS"), QStringLiteral("10"),
          10);
  // Shares the number 10 with the voucher above, so only the date or the type can tell the two
  // apart.
  Outside(QStringLiteral("OutVouch"), QStringLiteral("AR"), 4, QStringLiteral("YS"), QStringLiteral("10"), 4,
          QStringLiteral("demo"), QStringLiteral("2026-04-02"));
  // The apostrophe would end a text literal early if the number were pasted into the SQL, so this
  // voucher can only be found when it is passed on properly.
  Outside(QStringLiteral("OutVouch"), QStringLiteral("AR"), 3, QStringLiteral("XS"), QStringLiteral("O'N"),
          1);
  // Belongs to AP. A search for 12 from AR must report that it does not exist.
  Outside(QStringLiteral("OutVouch"), QStringLiteral("AP"), 3, QStringLiteral("XS"), QStringLiteral("12"), 1);
  Open(PzMode::OutsideFill, QStringLiteral("AR"));
  struct Case {
    const char *date, *type, *number;
    const char* found;  // "period/type/number", or the message shown
  };
  const Case cases[] = {
      {"", "", "10", "3/XS/10"},  // the first of that number in walk order
      {"2026.04.02", "", "10", "4/YS/10"},
      {"", "YS", "10", "4/YS/10"},
      {"", "", "O'N", "3/XS/O'N"},
      {"", "", "11", "该凭证不存在"},
      {"", "", "12", "该凭证不存在"},  // another system's
      {"2026.13.01", "", "10", "凭证日期不合法"},
      {"", "", "", "凭证业务号不能为空"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    msg_.shown.clear();
    // A new dialog for each case, so that neither the fields nor an earlier Accepted result carry
    // over.
    frmCZPZ dlg(*env_, msg_, task_, QStringLiteral("AR"), window.get());
    dlg.Text1->setText(QString::fromUtf8(c.date));
    dlg.Text2->setText(QString::fromUtf8(c.type));
    dlg.Text3->setText(QString::fromUtf8(c.number));
    // Called directly without running the dialog. Refused input leaves result() unaccepted, and
    // the message is compared in place of the keys.
    dlg.accept();
    const VouchHead& f = dlg.Found();
    const QString got = dlg.result() == QDialog::Accepted
                            ? QStringLiteral("%1/%2/%3").arg(f.ioutperiod).arg(f.coutsign, f.coutno_id)
                            : msg_.Last();
    EXPECT_EQ(got, QString::fromUtf8(c.found));
  }
  // 查找定位 then shows the voucher found, with the walk set around it.
  ASSERT_TRUE(window->OpenByState());
  VouchHead keys;
  keys.coutsysname = QStringLiteral("AR");
  keys.ioutperiod = 4;
  keys.coutsign = QStringLiteral("YS");
  keys.coutno_id = QStringLiteral("10");
  ASSERT_TRUE(window->LocateVoucher(keys));
  EXPECT_EQ(window->Head().coutsign, QStringLiteral("YS"));
  // The voucher of period 4 comes after the three AR vouchers of period 3, so only first and
  // previous remain.
  EXPECT_EQ(Walks(), QStringLiteral("1100"));
}

// Grants every task asked for, so that StartUpPz is not stopped by missing rights and reaches the
// window step.
class GrantingLogin : public VoucherLogin {
 public:
  bool TaskRequest(const QString&, bool, QString*) override { return true; }
};

TEST_F(EntryModesTest, StartUpHandsEachModeItsVouchers) {
  // Gives the sign 记 the sequence 1 that Ledger writes. The linked query below asks for its
  // voucher by the sign's text.
  conn_.ExecuteScript(
      QStringLiteral("INSERT INTO dsign (csign, ctext, isignseq) VALUES ('记', '记账凭证', 1)"));
  for (int no : {1, 2, 3}) Ledger(no);
  // Declared before pz, which gets only its address, so it is destroyed after pz.
  GrantingLogin login;
  clsPZ pz;
  pz.setZzSys(env_.get());
  pz.setZzLogin(&login);
  pz.setMessages(&msg_);
  QList<int> numbers;
  // -1 and the empty state match no expected value, so the checks cannot pass before a registered
  // function has run.
  int index = -1;
  std::optional<PzMode> state;
  QString table;
  // These functions take the place of real windows and record what clsPZ would hand them.
  // Registration is static and outlives pz, while the lambdas refer to locals of this test.
  for (PzMode s : {PzMode::Query, PzMode::Linked, PzMode::Transfer, PzMode::OutsideQuery})
    clsPZ::RegisterWindow(s, [&](clsPZ& p, VoucherTask& t) {
      // Emptied on each call, so the numbers come from the latest start only.
      numbers.clear();
      for (const VouchHead& h : p.BrowseRows()) numbers << h.ino_id;
      index = p.BrowseIndex();
      state = t.PzState;
      table = t.OutTableName;
    });
  // Query without a list: the window opens with none and asks for conditions.
  pz.StartUpPz(QStringLiteral("GL"), QStringLiteral("GL0205"), clsPZ::Pz_CX);
  EXPECT_EQ(state, PzMode::Query);
  EXPECT_TRUE(numbers.isEmpty());
  // Query over the list the caller hands over.
  auto list =
      conn_.OpenRecordset(QStringLiteral("SELECT ibook, iperiod, isignseq, ino_id FROM GL_accvouch WHERE "
                                         "inid = 1 AND ino_id > 1 ORDER BY ino_id"));
  // inid = 1 gives one row per voucher instead of one per line, and ino_id > 1 leaves 2 and 3.
  // Only a raw pointer is passed, so list must stay alive during the start below.
  pz.setZzRst(list.get());
  pz.StartUpPz(QStringLiteral("GL"), QStringLiteral("GL0205"), clsPZ::Pz_CX);
  EXPECT_EQ(state, PzMode::Query);
  EXPECT_EQ(numbers, (QList<int>{2, 3}));
  EXPECT_EQ(index, 0);
  // Linked query: every voucher of the book, on the one asked for.
  pz.StartUpPz(QStringLiteral("GL"), QStringLiteral("GL0205"), clsPZ::Pz_LC, QStringLiteral("CN"), 0, 3,
               QStringLiteral("记"), 2);
  EXPECT_EQ(state, PzMode::Linked);
  // Voucher 1 is back, so the recordset handed over for the query does not limit the linked one.
  EXPECT_EQ(numbers, (QList<int>{1, 2, 3}));
  // Voucher 2 is at position 1 of {1, 2, 3}, counted from 0.
  EXPECT_EQ(index, 1);
  // Transfer store over this station's table.
  pz.StartUpPz(QStringLiteral("GL"), QStringLiteral("GL1502"), clsPZ::Pz_ZZ);
  EXPECT_EQ(state, PzMode::Transfer);
  EXPECT_EQ(table, QStringLiteral("VouchTempPC1"));
  // Must run before the test returns, because the registered lambdas would otherwise keep
  // references to locals that are gone.
  for (PzMode s : {PzMode::Query, PzMode::Linked, PzMode::Transfer, PzMode::OutsideQuery})
    clsPZ::UnregisterWindow(s);
}

TEST_F(EntryModesTest, SubVoucherMovesTheBillToThePageOnTheSameLine) {
  // A page holds five lines and a started page counts in full: 5 lines make 1 page, 6 make 2 and
  // 11 make 3.
  const struct { int rows, pages; } counts[] = {{5, 1}, {6, 2}, {10, 2}, {11, 3}, {12, 3}};
  for (const auto& c : counts) EXPECT_EQ(PzFind::SubVoucherCount(c.rows), c.pages) << c.rows;

  // Twelve entries: eleven debits of 1 and one credit of 11.
  for (int inid = 1; inid <= 12; ++inid)
    conn_.Execute(
        QStringLiteral("INSERT INTO GL_accvouch (ibook, iperiod, csign, isignseq, ino_id, dbill_date, cbill, "
                       "inid, cdigest, ccode, md, mc, md_f, mc_f, nd_s, nc_s, idoc) VALUES (0, 3, '记', 1, "
                       "1, '2026-03-10', 'demo', ?, ?, ?, ?, ?, 0, 0, 0, 0, 1)"),
        {inid, QStringLiteral("分录%1").arg(inid),
         inid < 12 ? QStringLiteral("1001") : QStringLiteral("6001"), inid < 12 ? Yuan(1).ToDb() : 0,
         inid < 12 ? 0 : Yuan(11).ToDb()});
  Open(PzMode::Fill);
  ASSERT_TRUE(window->OpenByState());
  window->show();
  PZBill* bill = window->Bill();
  bill->FocusCell(1, PZBill::ColDigest);
  window->ShowSubVoucher(2);
  EXPECT_EQ(bill->TopRow(), 6);
  EXPECT_EQ(bill->Row(), 7);
  EXPECT_EQ(bill->DigestText(0), QStringLiteral("分录6"));
  window->ShowSubVoucher(3);  // the last page shows the last five entries
  EXPECT_EQ(bill->TopRow(), 8);
  EXPECT_EQ(bill->Line(), 1);
  EXPECT_EQ(bill->DigestText(4), QStringLiteral("分录12"));

  // The page dialog takes only a page of the voucher, silently.
  frmCZFD dlg(3, window.get());
  // The dialog knows 3 pages, so 0, 4 and an empty text are refused. The valid 3 comes last
  // because an accepted result stays set on the dialog, which all the entries share.
  const struct {
    const char* text;
    int page;  // 0: the dialog stays
  } typed[] = {{"0", 0}, {"4", 0}, {"", 0}, {"3", 3}};
  for (const auto& t : typed) {
    dlg.Text1->setText(QLatin1String(t.text));
    dlg.accept();
    EXPECT_EQ(dlg.result() == QDialog::Accepted ? dlg.Page() : 0, t.page) << t.text;
  }
  // Up raises the page number and stops at 3; Down lowers it to 2.
  dlg.Up->click();  // already on the last page
  EXPECT_EQ(dlg.Text1->text(), QStringLiteral("3"));
  dlg.Down->click();
  EXPECT_EQ(dlg.Text1->text(), QStringLiteral("2"));
}

TEST_F(EntryModesTest, ChangedOutsideVoucherIsStoredBackThenGenerated) {
  Outside(QStringLiteral("OutVouch"), QStringLiteral("AR"), 3, QStringLiteral("XS"), QStringLiteral("5"), 10);
  Open(PzMode::OutsideFill, QStringLiteral("AR"));
  ASSERT_TRUE(window->OpenByState());
  window->show();
  // A widget only gets the keyboard focus while its window is active, and the bill's editor needs
  // it for typing.
  QApplication::setActiveWindow(window.get());
  auto* editor = window->Bill()->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  window->Bill()->FocusCell(0, PZBill::ColDigest);
  // Typing then replaces the old digest instead of adding to it; the queries below look for
  // exactly 'abc'.
  editor->selectAll();
  QTest::keyClicks(editor, QStringLiteral("abc"));
  // Typing alone already marks the voucher as changed, before Return is pressed.
  EXPECT_EQ(window->EditState(), EditMode::Changed);
  QTest::keyClick(editor, Qt::Key_Return);
  window->ToolbarClick(QStringLiteral("Key5"));
  EXPECT_EQ(msg_.shown, QStringList()) << msg_.shown.join(QLatin1Char('|')).toStdString();
  // The change went back to the outside rows and on into the ledger voucher.
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM OutVouch WHERE cdigest = 'abc' AND iflag = 1")), 1);
  // The ledger line gets its own number 1 and keeps the outside number 5 in coutno_id.
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch WHERE cdigest = 'abc' AND inid = 1 AND "
                                 "ino_id = 1 AND coutno_id = '5'")),
            1);
  EXPECT_EQ(Stored(), 2);
  EXPECT_EQ(window->Bill()->Stamp(), 4);
  EXPECT_EQ(window->EditState(), EditMode::OutsideShown);
}

TEST_F(EntryModesTest, CancelGoesBackToTheStoredVoucherAndReleasesItsLock) {
  struct Case {
    PzMode state;
    const char* release;  // the voucher lock given back
  };
  // The expected texts begin with period, sign and number: 3, 记, 1 for the ledger voucher, and 3,
  // XS, 5 for the outside one, which ends with its system AR.
  const Case cases[] = {{PzMode::OutsideQuery, "3/记/1/0/"}, {PzMode::OutsideFill, "3/XS/5/0/AR"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.state));
    conn_.Execute(QStringLiteral("DELETE FROM GL_accvouch"));
    conn_.Execute(QStringLiteral("DELETE FROM OutVouch"));
    // Cleared before Open, which also destroys the window of the previous case. Neither that nor
    // loading the voucher may add a release to the single one expected.
    env_->lockNoCalls.clear();
    msg_.asked.clear();
    Open(c.state, QStringLiteral("AR"));
    if (c.state == PzMode::OutsideQuery) {
      // A voucher of the querying system that it lets be changed.
      Ledger(1);
      // No WHERE is needed, as the table was emptied above and holds only this voucher.
      conn_.Execute(QStringLiteral("UPDATE GL_accvouch SET coutsysname = 'AR', bvouchedit = 1"));
      VouchHead h;
      h.ibook = 0;
      h.iperiod = 3;
      h.isignseq = 1;
      h.ino_id = 1;
      window->SetBrowseList({h}, 0);
    } else {
      Outside(QStringLiteral("OutVouch"), QStringLiteral("AR"), 3, QStringLiteral("XS"), QStringLiteral("5"),
              10);
    }
    ASSERT_TRUE(window->OpenByState()) << msg_.Last().toStdString();
    window->show();
    QApplication::setActiveWindow(window.get());
    auto* editor = window->Bill()->findChild<QLineEdit*>();
    // Read before typing. It differs by case, 摘要 from Ledger and 销售 from Outside, and must be back
    // after the cancel.
    const QString digest = window->Bill()->DigestText(0);
    window->Bill()->FocusCell(0, PZBill::ColDigest);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("xyz"));
    // Cancelling asks its question only for a changed voucher, so the test stops here if the
    // typing had no effect.
    ASSERT_EQ(window->EditState(), EditMode::Changed) << msg_.Last().toStdString();
    window->CancelByMode();
    EXPECT_EQ(msg_.asked, QStringList{QStringLiteral("确实要放弃当前修改的凭证")});
    EXPECT_EQ(window->EditState(), EditMode::OutsideShown);
    EXPECT_EQ(window->Bill()->DigestText(0), digest);
    EXPECT_EQ(env_->lockNoCalls, QStringList{QString::fromUtf8(c.release)});
    // The first cancel cleared the change, so the second shows a message instead of asking again.
    window->CancelByMode();  // nothing changed any more
    EXPECT_EQ(msg_.Last(), QStringLiteral("该凭证没有修改过，不能执行放弃"));
  }
}

}  // namespace

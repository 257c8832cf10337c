// Storing ledger vouchers: every table in one transaction, the fixed-side
// rule, dropped zero entries, renumbering and the failure paths.
#include <functional>

#include "VoucherFixture.h"
#include "outside/DbRecordset.h"
#include "voucher/VoucherStore.h"

namespace {

// Checks what saving a voucher leaves behind, in the database and in memory. Each test builds a
// voucher, passes it to SavePz on a new VoucherStore, then reads back the tables, the messages
// shown and the numbers asked for. The store, the environment, the message sink and the task are
// tied together through env_, msg_ and task_, so a test that saves repeatedly has to reset the
// state the previous save left there. Cheques are queued on the store before SavePz, which writes
// them along with the voucher.
class VoucherStoreTest : public VoucherEngineTest {
 protected:
  // Bank receipt of 100 from customer C01, with a cash-flow split and the
  // cheque registered with the voucher.
  Voucher BankReceipt() {
    // The entries, the cash-flow split and the cheque refer to one another by value: the split's
    // leading 1 is the bank line's inid, and ZP001 is also the number in Cheque(). Change them
    // together.
    Voucher v = NewVoucher();
    // The apostrophes in the digest must come back unchanged, which they would not if the text
    // were pasted into the SQL unescaped.
    VoucherEntry bank = Entry(QStringLiteral("1002"), Yuan(100), Money(), QStringLiteral("收货款'A'"));
    bank.inid = 1;
    bank.csettle = QStringLiteral("202");
    bank.cn_id = QStringLiteral("ZP001");
    bank.dt_date = QDate(2026, 3, 9);
    VoucherEntry cus = Entry(QStringLiteral("1122"), Money(), Yuan(100));
    cus.inid = 2;
    cus.ccus_id = QStringLiteral("C01");
    // cDefine counts from 0 and the columns from 1, so index 3 is read back as cDefine4 and index
    // 4 as cDefine5.
    cus.cDefine[3] = QDate(2026, 3, 1);
    cus.cDefine[4] = 7;
    v.entries = {bank, cus};
    v.cash = {{1, QStringLiteral("01"), Yuan(100)}};
    return v;
  }
  ChequeWrite Cheque() {
    // Account, number and amount match the bank line of BankReceipt(). The dout date is what the
    // first test looks for in RP_cheque.
    ChequeWrite c;
    c.ccode = QStringLiteral("1002");
    c.ccheque_id = QStringLiteral("ZP001");
    c.registerNew = true;
    c.dbill_date = QDate(2026, 3, 9);
    c.mmoney = Yuan(100);
    c.dout = QDate(2026, 3, 10);
    return c;
  }
};

TEST_P(VoucherStoreTest, StoresLinesCashFlowAndChequeTogether) {
  Voucher v = BankReceipt();
  VoucherStore store(*env_, msg_, task_);
  store.Cheques() << Cheque();
  ASSERT_TRUE(store.SavePz(v)) << msg_.Last().toStdString();
  EXPECT_EQ(v.head.ino_id, 1);
  // After a save LoadedNo equals the number just stored; the renumbering test relies on this
  // holding from one save to the next.
  EXPECT_EQ(v.head.LoadedNo, 1);
  EXPECT_EQ(task_.EditState, EditMode::Shown);
  auto rs = conn_.OpenRecordset(QStringLiteral("SELECT * FROM GL_accvouch ORDER BY inid"));
  ASSERT_EQ(rs->RecordCount(), 2);
  EXPECT_EQ(rs->Text(QStringLiteral("cdigest")), QStringLiteral("收货款'A'"));
  EXPECT_EQ(rs->Text(QStringLiteral("dbill_date")), QStringLiteral("2026-03-10"));
  EXPECT_EQ(rs->Text(QStringLiteral("doutbilldate")), QStringLiteral("2026-03-10"));
  EXPECT_EQ(rs->Text(QStringLiteral("dt_date")), QStringLiteral("2026-03-09"));
  // Each line stores the account of the opposite line: 1002 gets 1122 here, and the second row
  // gets 1002.
  EXPECT_EQ(rs->Text(QStringLiteral("ccode_equal")), QStringLiteral("1122"));
  // Amounts are stored as whole units, so 100 yuan is read as 100 * Money::kScale.
  EXPECT_EQ(rs->Int(QStringLiteral("md")), 100 * Money::kScale);
  EXPECT_TRUE(rs->IsNull(QStringLiteral("ctext1")));
  // An unset ctext1 is stored as NULL but coutsign as an empty string, so the text check needs the
  // null check after it to tell the two apart.
  EXPECT_EQ(rs->Text(QStringLiteral("coutsign")), QString());
  EXPECT_FALSE(rs->IsNull(QStringLiteral("coutsign")));
  rs->MoveNext();
  EXPECT_EQ(rs->Text(QStringLiteral("ccode_equal")), QStringLiteral("1002"));
  EXPECT_EQ(rs->Text(QStringLiteral("ccus_id")), QStringLiteral("C01"));
  EXPECT_EQ(rs->Text(QStringLiteral("cDefine4")), QStringLiteral("2026-03-01"));
  EXPECT_EQ(rs->Int(QStringLiteral("cDefine5")), 7);
  EXPECT_EQ(
      Count(QStringLiteral("SELECT COUNT(*) FROM GL_CashTable WHERE ino_id = 1 AND inid = 1 AND md = ?"),
            {Yuan(100).ToDb()}),
      1);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM RP_cheque WHERE dout = '2026-03-10'")), 1);
  // The parts are period, voucher type, number and a flag. The flag is 1 here, where the system
  // gives the number, and 0 in the test with ManualProofNo. A single entry means the number was
  // asked for once.
  EXPECT_EQ(env_->lockNoCalls, QStringList{QStringLiteral("3/记/1/1/")});
}

TEST_P(VoucherStoreTest, FailureOnTheLastStatementLeavesNoTrace) {
  // Only the cheque insert is refused, so the voucher and cash-flow rows are acceptable by
  // themselves. A row left in either table would mean the three writes no longer share a
  // transaction.
  RefuseInserts(QStringLiteral("RP_cheque"), QStringLiteral("injected failure"));
  Voucher v = BankReceipt();
  VoucherStore store(*env_, msg_, task_);
  store.Cheques() << Cheque();
  EXPECT_FALSE(store.SavePz(v));
  EXPECT_TRUE(msg_.Last().contains(QStringLiteral("injected failure")));
  // The database's own text comes first and the general notice is appended, so the user still sees
  // the cause.
  EXPECT_TRUE(msg_.Last().endsWith(QStringLiteral("\r\n由于上述原因凭证未保存，请稍候再试......")));
  for (const char* table : {"GL_accvouch", "GL_CashTable", "RP_cheque"})
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(table)), 0) << table;
  // A failed save leaves the voucher in New, so it can be stored again. The number had already
  // been asked for by then, hence the one call below.
  EXPECT_EQ(task_.EditState, EditMode::New);
  EXPECT_EQ(env_->lockNoCalls, QStringList{QStringLiteral("3/记/1/1/")});
}

TEST_P(VoucherStoreTest, TextsWiderThanTheirColumnsAreRefusedBeforeANumberIsTaken) {
  // A double-byte character counts two bytes; the widths are the columns'.
  struct Case {
    const char* name;
    std::function<void(Voucher&)> set;
    const char* message;  // "" stored
    PzMode mode = PzMode::Fill;
  };
  // Thirty characters at two bytes each fill the 60-byte column exactly and are accepted; adding
  // one 'x' makes 61 and is refused.
  const QString digest30 = QString(30, QChar(0x6458));  // 60 bytes
  const Case cases[] = {
      {"digest at its width", [&](Voucher& v) { v.entries[0].cdigest = digest30; }, ""},
      {"digest one byte over", [&](Voucher& v) { v.entries[1].cdigest = digest30 + QLatin1Char('x'); },
       "第 2 条分录: 摘要超过60个字节(现有61个字节)"},
      {"cheque number", [](Voucher& v) { v.entries[0].cn_id = QStringLiteral("ZP0000000001"); },
       "第 1 条分录: 票号超过10个字节(现有12个字节)"},
      {"outside document id", [](Voucher& v) { v.entries[1].coutid = QString(26, QChar(0x5355)); },
       "第 2 条分录: 外部单据号超过50个字节(现有52个字节)"},
      {"text user item", [](Voucher& v) { v.entries[1].cDefine[9] = QString(61, QLatin1Char('a')); },
       "第 2 条分录: 自定义项10超过60个字节(现有61个字节)"},
      {"header text", [](Voucher& v) { v.head.ctext1 = QStringLiteral("附件说明附件"); },
       "凭证头: 表头文本1超过10个字节(现有12个字节)"},
      // Another system's voucher, shown and stored back into its table,
      // used to skip the widths: they are the ledger's columns all the same.
      {"digest of an outside voucher",
       [&](Voucher& v) { v.entries[1].cdigest = digest30 + QLatin1Char('x'); },
       "第 2 条分录: 摘要超过60个字节(现有61个字节)", PzMode::OutsideFill},
      {"outside voucher number", [](Voucher& v) { v.head.coutno_id = QString(31, QLatin1Char('9')); },
       "凭证头: 外部凭证号超过30个字节(现有31个字节)", PzMode::OutsideFill},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The first case does store its voucher, and its rows would spoil the zero count of the
    // refused cases after it.
    conn_.Execute(QStringLiteral("DELETE FROM GL_accvouch"));
    env_->lockNoCalls.clear();
    msg_.shown.clear();
    // A successful save moves the state to Shown, so it is set back for each case to start as a
    // new voucher.
    task_.EditState = EditMode::New;
    task_.PzState = c.mode;
    Voucher v = BankReceipt();
    c.set(v);
    VoucherStore store(*env_, msg_, task_);
    const bool stored = store.SavePz(v);
    // An empty message means the case must be stored: its first character is then the terminator,
    // and the negation yields true.
    EXPECT_EQ(stored, !*c.message) << msg_.Last().toStdString();
    if (stored) continue;
    EXPECT_EQ(msg_.Last(), QString::fromUtf8(c.message));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch")), 0);
    EXPECT_EQ(task_.EditState, EditMode::New);
    // The check that no number was requested is made for the ledger's own vouchers only; outside
    // cases stop here.
    if (c.mode != PzMode::Fill) continue;
    EXPECT_TRUE(env_->lockNoCalls.isEmpty());  // no number was taken
  }
  task_.PzState = PzMode::Fill;
}

// A NUL in a digest was stored on SQLite and failed with the server's raw
// error on PostgreSQL; every text the store writes now refuses control
// characters, on the ledger's path and an outside voucher's alike.
TEST_P(VoucherStoreTest, ControlCharactersInAnyStoredTextAreRefused) {
  struct Case {
    const char* name;
    // The setter receives the cheque as well, because its texts go through the same check as the
    // voucher's.
    std::function<void(Voucher&, ChequeWrite&)> set;
    const char* message;
    PzMode mode = PzMode::Fill;
  };
  // This string has length one and holds U+0000. Joining it with + keeps the character, whereas a
  // plain C literal would end there.
  const QString nul(QChar(0));
  const Case cases[] = {
      {"NUL in a digest", [&](Voucher& v, ChequeWrite&) { v.entries[1].cdigest = "收" + nul + "款"; },
       "第 2 条分录: 摘要含有控制字符"},
      {"BEL in the maker", [](Voucher& v, ChequeWrite&) { v.head.cbill = QStringLiteral("张三\a"); },
       "凭证头: 制单人含有控制字符"},
      {"ESC in a ticket", [](Voucher& v, ChequeWrite&) { v.entries[0].cn_id = QStringLiteral("\x1b[2J"); },
       "第 1 条分录: 票号含有控制字符"},
      {"line break in a digest",
       [](Voucher& v, ChequeWrite&) { v.entries[0].cdigest = QStringLiteral("收\n款"); },
       "第 1 条分录: 摘要含有控制字符"},
      {"DEL in a text user item",
       [](Voucher& v, ChequeWrite&) { v.entries[1].cDefine[0] = QStringLiteral("a\x7f"); },
       "第 2 条分录: 自定义项1含有控制字符"},
      {"NUL in a cash-flow item", [&](Voucher& v, ChequeWrite&) { v.cash[0].cCashItem = "01" + nul; },
       "现金流量项目含有控制字符"},
      {"NUL in a cheque's purpose", [&](Voucher&, ChequeWrite& c) { c.ctext = "货款" + nul; },
       "支票登记: 用途含有控制字符"},
      {"NEL in a cheque's payee",
       [](Voucher&, ChequeWrite& c) { c.cname = QStringLiteral("王五") + QChar(0x85); },
       "支票登记: 姓名含有控制字符"},
      {"NUL in an outside voucher", [&](Voucher& v, ChequeWrite&) { v.entries[0].cdigest = nul; },
       "第 1 条分录: 摘要含有控制字符", PzMode::OutsideFill},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    env_->lockNoCalls.clear();
    msg_.shown.clear();
    task_.EditState = EditMode::New;
    task_.PzState = c.mode;
    Voucher v = BankReceipt();
    ChequeWrite cheque = Cheque();
    c.set(v, cheque);
    VoucherStore store(*env_, msg_, task_);
    store.Cheques() << cheque;
    // No case here is meant to succeed. Even when the bad text is in the cheque or the cash-flow
    // split, the voucher rows must be absent too.
    EXPECT_FALSE(store.SavePz(v));
    EXPECT_EQ(msg_.Last(), QString::fromUtf8(c.message));
    for (const char* table : {"GL_accvouch", "GL_CashTable", "RP_cheque"})
      EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(table)), 0) << table;
    // The texts are checked before a number is requested, so a refused voucher uses none up.
    EXPECT_TRUE(env_->lockNoCalls.isEmpty()) << "no number was taken";
    EXPECT_EQ(task_.EditState, EditMode::New);
  }
  // Printable texts of every script are kept as typed.
  task_.PzState = PzMode::Fill;
  // The last case left the task in outside mode, hence the reset above; this voucher takes the
  // ledger's path.
  Voucher v = BankReceipt();
  v.entries[0].cdigest = QStringLiteral("收货款 № 7 «A» ①");
  VoucherStore store(*env_, msg_, task_);
  ASSERT_TRUE(store.SavePz(v)) << msg_.Last().toStdString();
  EXPECT_EQ(conn_.Scalar(QStringLiteral("SELECT cdigest FROM GL_accvouch WHERE inid = 1")).toString(),
            QStringLiteral("收货款 № 7 «A» ①"));
}

// A digest holding U+0085, U+2028 or U+FEFF was saved (hex(cdigest) C285,
// E280A8, EFBBBF) where TAB or ESC was refused: these and the other C1
// controls and the paragraph separator are refused alike, in the digest and
// in every other text of a line; the printable characters beside them stay.
TEST_P(VoucherStoreTest, HiddenCharactersInADigestAreRefused) {
  // U+0080 and U+009F are the two ends of the C1 range, so a check that is one short at either end
  // fails here.
  for (const char16_t ch : {char16_t(0x0080), char16_t(0x0085), char16_t(0x009f), char16_t(0x2028),
                            char16_t(0x2029), char16_t(0xfeff)}) {
    // The cast makes the trace print the code point as a decimal number.
    SCOPED_TRACE(int(ch));
    // Each character is tried in the first line's digest and in the second line's cname, so a
    // check made for digests alone would not pass.
    for (const bool digest : {true, false}) {
      msg_.shown.clear();
      task_.EditState = EditMode::New;
      Voucher v = BankReceipt();
      if (digest)
        v.entries[0].cdigest = QStringLiteral("收") + QChar(ch) + QStringLiteral("款");
      else
        v.entries[1].cname = QStringLiteral("张三") + QChar(ch);
      VoucherStore store(*env_, msg_, task_);
      EXPECT_FALSE(store.SavePz(v));
      EXPECT_EQ(msg_.Last().toStdString(),
                digest ? "第 1 条分录: 摘要含有控制字符" : "第 2 条分录: 业务员含有控制字符");
      EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch")), 0);
    }
  }
  Voucher v = BankReceipt();
  // U+00A0 comes right after the C1 range and U+2027 right before U+2028, so a refused range that
  // is one too wide is caught.
  const QString printable = QStringLiteral("收\u00a0货\u00a9款\u2027\u202f\u3000\ufe30");
  v.entries[0].cdigest = printable;
  VoucherStore store(*env_, msg_, task_);
  ASSERT_TRUE(store.SavePz(v)) << msg_.Last().toStdString();
  EXPECT_EQ(conn_.Scalar(QStringLiteral("SELECT cdigest FROM GL_accvouch WHERE inid = 1")).toString(),
            printable);
}

TEST_P(VoucherStoreTest, WrongSideEntryIsStoredNegatedOnTheFixedSide) {
  // This fixes account 1001 to the debit side. The credit of 80 below must therefore be stored as
  // md = -80 with mc = 0.
  conn_.Execute(QStringLiteral("UPDATE code SET cclassany_engl = '借' WHERE ccode = '1001'"));
  Voucher v = NewVoucher();
  VoucherEntry exp = Entry(QStringLiteral("5501"), Yuan(80), Money());
  exp.inid = 1;
  exp.cdept_id = QStringLiteral("0101");
  VoucherEntry cash = Entry(QStringLiteral("1001"), Money(), Yuan(80));
  cash.inid = 2;
  // The foreign amount and the quantity change sides and sign with the main amount: mc_f 10
  // becomes md_f -10, and nc_s 2 becomes nd_s -2.
  cash.mc_f = Yuan(10);
  cash.nc_s = 2;
  v.entries = {exp, cash};
  v.cash = {{2, QStringLiteral("07"), Yuan(80)}};
  VoucherStore store(*env_, msg_, task_);
  ASSERT_TRUE(store.SavePz(v));
  auto rs = conn_.OpenRecordset(QStringLiteral("SELECT * FROM GL_accvouch WHERE ccode = '1001'"));
  EXPECT_EQ(rs->Int(QStringLiteral("md")), -80 * Money::kScale);
  EXPECT_EQ(rs->Int(QStringLiteral("mc")), 0);
  EXPECT_EQ(rs->Int(QStringLiteral("md_f")), -10 * Money::kScale);
  EXPECT_EQ(rs->Dbl(QStringLiteral("nd_s")), -2.0);
  // A line moved to its fixed side carries the text 'false' in coutsysver, while the untouched
  // 5501 line has NULL there.
  EXPECT_EQ(rs->Text(QStringLiteral("coutsysver")), QStringLiteral("false"));
  auto cf = conn_.OpenRecordset(QStringLiteral("SELECT md, mc FROM GL_CashTable"));
  // The split was entered as a plain 80 but takes the sign and side of the line it belongs to.
  EXPECT_EQ(cf->Int(QStringLiteral("md")), -80 * Money::kScale);
  EXPECT_EQ(cf->Int(QStringLiteral("mc")), 0);
  EXPECT_TRUE(
      conn_.Scalar(QStringLiteral("SELECT coutsysver FROM GL_accvouch WHERE ccode = '5501'")).isNull());
}

TEST_P(VoucherStoreTest, AVoucherOfMoreLinesThanOneStatementTakesIsStoredWhole) {
  // 1,000 lines of 69 values are more than one statement binds on a server:
  // the lines go in two statements, and each line keeps its own account's side.
  conn_.Execute(QStringLiteral("UPDATE code SET cclassany_engl = '借' WHERE ccode = '1001'"));
  Voucher v = NewVoucher();
  for (int i = 1; i <= 500; ++i) {
    v.entries << Entry(QStringLiteral("5501"), Money::FromFen(i), Money())
              << Entry(QStringLiteral("1001"), Money(), Money::FromFen(i));
    v.cash.append({2 * i, QStringLiteral("07"), Money::FromFen(i)});
  }
  for (int i = 0; i < v.entries.size(); ++i) v.entries[i].inid = i + 1;
  VoucherStore store(*env_, msg_, task_);
  ASSERT_TRUE(store.SavePz(v)) << msg_.Last().toStdString();
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch WHERE ino_id = 1")), 1000);
  // Together with the row count this proves that no line was lost, repeated or renumbered where
  // one statement ends and the next begins.
  EXPECT_EQ(
      Count(QStringLiteral("SELECT COUNT(DISTINCT inid) FROM GL_accvouch WHERE inid BETWEEN 1 AND 1000")),
      1000);
  // Fixed-side credits stored as negative debits, each on its own line.
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch WHERE ccode = '1001' AND mc = 0 AND "
                                 "md * 2 = -(inid * 100) AND coutsysver = 'false'")),
            500);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch WHERE ccode = '5501' AND md * 2 = "
                                 "(inid + 1) * 100 AND coutsysver IS NULL")),
            500);
  // Matching on inid shows that each split has the same negative debit as its own line.
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_CashTable c JOIN GL_accvouch a ON a.inid = c.inid "
                                 "WHERE a.ccode = '1001' AND c.md = a.md AND c.mc = 0")),
            500);
  // The amounts 1 to 500 add up to 125,250 fen, and the total for period 3 is expected to be twice
  // that, although the signed debits of the two accounts cancel out. It is therefore not a plain
  // sum of the stored md column.
  EXPECT_EQ(conn_.Scalar(QStringLiteral("SELECT md FROM GL_vouchtotal WHERE iperiod = 3")).toLongLong(),
            2 * Money::FromFen(500 * 501 / 2).Units());
}

TEST_P(VoucherStoreTest, ZeroEntryIsDroppedAndLaterEntriesCloseTheGap) {
  Voucher v = NewVoucher();
  v.entries = {Entry(QStringLiteral("1001"), Yuan(100), Money()),
               Entry(QStringLiteral("1001"), Money(), Money()),
               Entry(QStringLiteral("6001"), Money(), Yuan(100))};
  for (int i = 0; i < 3; ++i) v.entries[i].inid = i + 1;
  v.cash = {{3, QStringLiteral("01"), Yuan(100)}};
  v.head.iflag = VoucherMark::Error;  // an error mark is cleared by storing
  VoucherStore store(*env_, msg_, task_);
  ASSERT_TRUE(store.SavePz(v));
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch")), 2);
  EXPECT_EQ(Count(QStringLiteral("SELECT MAX(inid) FROM GL_accvouch")), 2);
  EXPECT_EQ(Count(QStringLiteral("SELECT inid FROM GL_CashTable")), 2);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch WHERE iflag IS NULL")), 2);
  EXPECT_EQ(v.head.iflag, VoucherMark::Valid);
  // The zero line also leaves the voucher in memory, so the caller's copy agrees with the table.
  EXPECT_EQ(v.entries.size(), 2);
}

TEST_P(VoucherStoreTest, HandRenumberedVoucherReplacesItsOldRows) {
  // With this option the number in the header is kept, so the voucher is stored as 5 and not as
  // the next system number.
  env_->options.ManualProofNo = true;
  Voucher v = NewVoucher();
  v.head.ino_id = 5;
  v.entries = {Entry(QStringLiteral("1001"), Yuan(50), Money()),
               Entry(QStringLiteral("6001"), Money(), Yuan(50))};
  v.entries[0].inid = 1;
  v.entries[1].inid = 2;
  v.cash = {{1, QStringLiteral("01"), Yuan(50)}};
  VoucherStore store(*env_, msg_, task_);
  ASSERT_TRUE(store.SavePz(v));
  // Clearing the list leaves only the second save's calls for the comparison below.
  env_->lockNoCalls.clear();
  task_.EditState = EditMode::Changed;
  // The same object is saved again with its LoadedNo still 5, so the old rows have to be replaced
  // and not left beside the new ones.
  v.head.ino_id = 7;
  ASSERT_TRUE(store.SavePz(v)) << msg_.Last().toStdString();
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch WHERE ino_id = 5")), 0);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_CashTable WHERE ino_id = 5")), 0);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch WHERE ino_id = 7")), 2);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_CashTable WHERE ino_id = 7")), 1);
  // Renumbering asks for the old number first and then the new one, both with flag 0.
  EXPECT_EQ(env_->lockNoCalls, (QStringList{QStringLiteral("3/记/5/0/"), QStringLiteral("3/记/7/0/")}));
  EXPECT_EQ(v.head.LoadedNo, 7);
}

// No system number left: the save used to end without a word. It says
// that the type's numbers of the month are used up, and stores nothing.
TEST_P(VoucherStoreTest, RefusedSystemNumberStoresNothingAndSaysWhy) {
  env_->refuseNumbers = 1;
  Voucher v = BankReceipt();
  VoucherStore store(*env_, msg_, task_);
  EXPECT_FALSE(store.SavePz(v));
  // The whole list is compared, so a second message, such as the general notice after a database
  // error, would fail the test.
  EXPECT_EQ(msg_.shown, QStringList{QStringLiteral("3月的记字凭证号已用完（最大32767），本凭证未保存")});
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch")), 0);
}

TEST_P(VoucherStoreTest, QueryModeStoresNothingAndSucceeds) {
  task_.PzState = PzMode::Query;
  Voucher v = BankReceipt();
  VoucherStore store(*env_, msg_, task_);
  // Success in query mode does not mean that rows were written, so a caller cannot take true as
  // proof of storage.
  EXPECT_TRUE(store.SavePz(v));
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch")), 0);
}

TEST_P(VoucherStoreTest, DateOrderRefusesAnEarlierNewVoucher) {
  env_->options.MakShtSort = true;
  Voucher v = BankReceipt();
  VoucherStore store(*env_, msg_, task_);
  ASSERT_TRUE(store.SavePz(v));
  // The first save left the state at Shown; without this the next voucher would not count as new.
  task_.EditState = EditMode::New;
  Voucher earlier = BankReceipt();
  // The header date is dotted text, and the message repeats it in that form. It lies one day
  // before the stored voucher's 2026-03-10.
  earlier.head.dbill_date = QStringLiteral("2026.03.09");
  EXPECT_FALSE(store.SavePz(earlier));
  EXPECT_EQ(msg_.Last(), QStringLiteral("日期不序时,[记]类凭证的最后制单日期已超过[2026.03.09]"));
  Voucher sameDay = BankReceipt();
  // An equal date is accepted; only an earlier one is refused. Getting number 2 shows that the
  // refused voucher left no gap.
  EXPECT_TRUE(store.SavePz(sameDay));
  EXPECT_EQ(sameDay.head.ino_id, 2);
}

// Runs the tests above once for each engine in kTestEngines; parameterized tests do not run until
// they are instantiated.
INSTANTIATE_TEST_SUITE_P(Engines, VoucherStoreTest, kTestEngines, TestEngineName);

}  // namespace

// The entry session without a window: storing, starting, dropping, voiding
// and walking vouchers on a real account set, with the operator's answers
// and what was said recorded.
#include <functional>

#include "VoucherFixture.h"
#include "voucher/EntrySession.h"
#include "voucher/PzCommon.h"

namespace {

// The session's view as a test sees it: what the operator "typed" is the
// session's own voucher with `entries` in place of its lines, and every call
// is recorded in order.
class TestView : public EntrySession::View {
 public:
  EntrySession* session = nullptr;
  QList<VoucherEntry> entries;
  bool refuseGather = false;
  QStringList calls;
  bool toFirst = false, toLast = false;
  std::function<void()> onEnd;

  bool Gather(Voucher& typed, QList<int>& dropped) override {
    calls << QStringLiteral("gather");
    if (refuseGather) return false;
    typed = session->Current();
    typed.entries.clear();
    int n = 0;
    for (int row = 1; row <= entries.size(); ++row) {
      VoucherEntry e = entries.at(row - 1);
      if (e.ccode.isEmpty() && !e.HasAmount() && e.cdigest.isEmpty()) {
        dropped << row;
        continue;
      }
      e.inid = ++n;
      typed.entries << e;
    }
    return true;
  }
  void ShowVoucher(bool same) override { calls << (same ? QStringLiteral("same") : QStringLiteral("show")); }
  void ShowStored() override { calls << QStringLiteral("stored"); }
  void ShowEmpty() override { calls << QStringLiteral("empty"); }
  void ShowNew(bool focusType) override { calls << (focusType ? QStringLiteral("new") : QStringLiteral("new-key")); }
  void ShowMarks() override { calls << QStringLiteral("marks"); }
  void SetWalkEnabled(bool first, bool last) override {
    toFirst = first;
    toLast = last;
  }
  void EndTask() override {
    calls << QStringLiteral("end");
    if (onEnd) onEnd();
  }
  void LockBill(bool locked) override { calls << (locked ? QStringLiteral("lock") : QStringLiteral("unlock")); }
  void ShowReview() override { calls << QStringLiteral("review"); }
  void ShowFilledNew() override { calls << QStringLiteral("filled"); }
  void ShowGenerated() override { calls << QStringLiteral("generated"); }
  bool NothingTyped() override {
    for (const VoucherEntry& e : entries)
      if (!e.ccode.isEmpty() || e.HasAmount() || !e.cdigest.isEmpty()) return false;
    return true;
  }
};

class EntrySessionTest : public VoucherEngineTest {
 protected:
  void SetUp() override {
    VoucherEngineTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    task_.EditState = EditMode::None;
    session_ = std::make_unique<EntrySession>(*env_, msg_, task_, view_);
    view_.session = session_.get();
    session_->SetLoginDate(QDate(2026, 3, 10));
  }

  // A new voucher of type 记 with a balanced pair of `amount`, as typed.
  void TypeNew(double amount, bool command = true) {
    if (command)
      session_->NewVoucher();
    else
      session_->StartNew(false);
    VouchHead& h = session_->Current().head;
    h.csign = QStringLiteral("记");
    h.isignseq = 1;
    view_.entries = {Entry(QStringLiteral("1001"), Yuan(amount), Money()),
                     Entry(QStringLiteral("6001"), Money(), Yuan(amount))};
  }
  // Stores `n` vouchers of 10, 20, ... through the session; numbers 1..n.
  void StoreVouchers(int n) {
    for (int i = 1; i <= n; ++i) {
      TypeNew(10 * i);
      ASSERT_TRUE(session_->Save()) << msg_.Last().toStdString();
    }
    msg_.shown.clear();
    msg_.asked.clear();
    view_.calls.clear();
  }
  int Shown() const { return session_->Current().head.ino_id; }
  // Keys of the 记 vouchers of March with these numbers, as a list names them.
  static QList<VouchHead> Listed(std::initializer_list<int> numbers, int ibook = 0) {
    QList<VouchHead> rows;
    for (int no : numbers) {
      VouchHead h;
      h.ibook = ibook;
      h.iperiod = 3;
      h.isignseq = 1;
      h.ino_id = no;
      rows << h;
    }
    return rows;
  }
  // Shows stored voucher 记-1 of March as the book it is in.
  bool ShowFirstOf(int ibook) {
    session_->Current().head = Listed({1}, ibook).first();
    return session_->LoadShown();
  }

  TestView view_;
  std::unique_ptr<EntrySession> session_;
};

TEST_P(EntrySessionTest, SaveNumbersStoresAndShowsTheVoucherAsStored) {
  TypeNew(100);
  view_.entries.insert(1, VoucherEntry());  // a blank row between the two
  EXPECT_EQ(task_.EditState, EditMode::New);
  EXPECT_EQ(session_->Current().head.cbill, QStringLiteral("demo"));
  EXPECT_EQ(session_->Current().head.dbill_date, QStringLiteral("2026.03.10"));
  EXPECT_EQ(session_->Current().head.iperiod, 3);

  ASSERT_TRUE(session_->Save()) << msg_.Last().toStdString();
  EXPECT_EQ(task_.EditState, EditMode::Shown);
  EXPECT_EQ(Shown(), 1);
  ASSERT_EQ(session_->Current().entries.size(), 2);
  EXPECT_EQ(session_->Current().entries.at(1).ccode, QStringLiteral("6001"));
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch WHERE ino_id = 1 AND iperiod = 3")), 2);
  EXPECT_EQ(view_.calls, (QStringList{QStringLiteral("new"), QStringLiteral("gather"), QStringLiteral("stored")}));
  EXPECT_EQ(msg_.shown, QStringList{QStringLiteral("凭证已成功保存!")});
  // The only voucher: nothing to walk to.
  EXPECT_FALSE(view_.toFirst);
  EXPECT_FALSE(view_.toLast);
  EXPECT_FALSE(session_->Busy());
}

TEST_P(EntrySessionTest, SaveRefusalsStoreNothingAndKeepTheVoucherBeingEntered) {
  struct Case {
    const char* name;
    std::function<void(TestView&)> arrange;
    QString said;  // last message; empty for none
    bool gathered;
  };
  const Case cases[] = {
      {"nothing changed", [](TestView&) {}, QStringLiteral("凭证没修改,不需保存!"), false},
      {"a line check refused", [](TestView& v) { v.refuseGather = true; }, QString(), true},
      {"unbalanced",
       [](TestView& v) { v.entries.last().mc = Yuan(90); },
       QString(), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    session_->SetEmpty();
    view_ = TestView();
    view_.session = session_.get();
    msg_.shown.clear();
    const bool typing = std::string(c.name) != "nothing changed";
    if (typing) TypeNew(50);
    c.arrange(view_);
    EXPECT_FALSE(session_->Save());
    EXPECT_EQ(task_.EditState, typing ? EditMode::New : EditMode::None);
    EXPECT_EQ(view_.calls.contains(QStringLiteral("gather")), c.gathered);
    EXPECT_FALSE(view_.calls.contains(QStringLiteral("stored")));
    EXPECT_FALSE(msg_.shown.contains(QStringLiteral("凭证已成功保存!")));
    if (!c.said.isEmpty()) {
      EXPECT_EQ(msg_.Last(), c.said);
    }
    if (std::string(c.name) == "unbalanced") {
      EXPECT_FALSE(msg_.shown.isEmpty());
    }
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch")), 0);
    EXPECT_FALSE(session_->Busy());
  }
}

// A voucher posted (or deleted) on another station while it was being
// changed here is left as it is now, and the operator is told why.
TEST_P(EntrySessionTest, AChangeOfAVoucherPostedOrDeletedElsewhereMeanwhileStoresNothing) {
  StoreVouchers(1);
  for (const char* elsewhere : {"UPDATE GL_accvouch SET ibook = 1, cbook = 'other'", "DELETE FROM GL_accvouch"}) {
    SCOPED_TRACE(elsewhere);
    ASSERT_TRUE(ShowFirstOf(0));
    task_.EditState = EditMode::Changed;
    view_.entries = session_->Current().entries;
    view_.entries[0].md = view_.entries[1].mc = Yuan(15);
    const int before = Count(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch"));
    conn_.Execute(QString::fromUtf8(elsewhere));
    const int after = Count(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch"));
    msg_.shown.clear();
    EXPECT_FALSE(session_->Save());
    EXPECT_EQ(msg_.Last(), QStringLiteral("该凭证已被其他工作站记账或删除，未能保存。\r\n由于上述原因凭证未保存，请稍候再试......"));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch")), after);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch WHERE md = 150000 OR mc = 150000")), 0);
    EXPECT_LE(after, before);
    session_->SetEmpty();
    conn_.Execute(QStringLiteral("DELETE FROM GL_accvouch"));
    StoreVouchers(1);
  }
}

TEST_P(EntrySessionTest, WalkFollowsTheUnpostedVouchersAndEnablesItsWays) {
  StoreVouchers(3);
  session_->SetEmpty();
  session_->LoadFirst();
  EXPECT_EQ(Shown(), 3);  // the newest first
  EXPECT_EQ(task_.EditState, EditMode::Shown);
  struct Step {
    EntrySession::Walk walk;
    int number;
    bool toFirst, toLast;
  };
  using W = EntrySession::Walk;
  const Step steps[] = {{W::Prev, 2, true, true}, {W::First, 1, false, true}, {W::Prev, 1, false, true},
                        {W::Next, 2, true, true}, {W::Last, 3, true, false},  {W::Next, 3, true, false}};
  for (const Step& s : steps) {
    session_->Browse(s.walk);
    EXPECT_EQ(Shown(), s.number);
    EXPECT_EQ(view_.toFirst, s.toFirst) << "at " << s.number;
    EXPECT_EQ(view_.toLast, s.toLast) << "at " << s.number;
  }
  // A posted voucher leaves the walk of the unposted ones.
  conn_.Execute(QStringLiteral("UPDATE GL_accvouch SET ibook = 1 WHERE ino_id = 3"));
  session_->LoadFirst();
  EXPECT_EQ(Shown(), 2);
  EXPECT_TRUE(msg_.shown.isEmpty()) << msg_.Last().toStdString();
}

TEST_P(EntrySessionTest, OpeningAnEmptyAccountSetShowsNoVoucher) {
  session_->LoadFirst();
  EXPECT_EQ(task_.EditState, EditMode::None);
  EXPECT_EQ(view_.calls, QStringList{QStringLiteral("empty")});
  EXPECT_FALSE(view_.toFirst);
  EXPECT_FALSE(view_.toLast);
}

TEST_P(EntrySessionTest, WalkingAwayStoresTheVoucherBeingEnteredFirst) {
  StoreVouchers(2);
  TypeNew(70);
  session_->Browse(EntrySession::Walk::First);
  EXPECT_EQ(Shown(), 1);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch WHERE ino_id = 3")), 2);

  // A refused store keeps the voucher on the bill and walks nowhere.
  TypeNew(80);
  view_.entries.last().mc = Yuan(1);
  view_.calls.clear();
  session_->Browse(EntrySession::Walk::Last);
  EXPECT_EQ(task_.EditState, EditMode::New);
  EXPECT_EQ(Shown(), 0);
  EXPECT_EQ(view_.calls, QStringList{QStringLiteral("gather")});
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch WHERE ino_id = 4")), 0);
}

TEST_P(EntrySessionTest, AVoucherGoneWhileWalkingEndsTheTaskOnceTheCommandIsOver) {
  StoreVouchers(2);
  session_->Browse(EntrySession::Walk::First);
  // Another station deleted every voucher meanwhile.
  conn_.Execute(QStringLiteral("DELETE FROM GL_accvouch"));
  bool busyAtEnd = true;
  view_.onEnd = [&] { busyAtEnd = session_->Busy(); };
  session_->Browse(EntrySession::Walk::Next);
  EXPECT_TRUE(view_.calls.contains(QStringLiteral("end")));
  // A window asked to close while a command runs refuses to.
  EXPECT_FALSE(busyAtEnd);
  EXPECT_EQ(msg_.Last(), QStringLiteral("当前凭证已不存在"));
}

TEST_P(EntrySessionTest, CancelGoesBackToTheVoucherShownBeforeOrToNone) {
  // A new voucher with none before it: the answer decides.
  TypeNew(10);
  msg_.answer = false;
  session_->CancelChange();
  EXPECT_EQ(task_.EditState, EditMode::New);
  EXPECT_EQ(msg_.asked, QStringList{QStringLiteral("确实要放弃当前新增的凭证")});
  msg_.answer = true;
  session_->CancelChange();
  EXPECT_EQ(task_.EditState, EditMode::None);
  EXPECT_TRUE(view_.calls.endsWith(QStringLiteral("empty")));

  // A new voucher started from a stored one goes back to it.
  StoreVouchers(2);
  session_->Browse(EntrySession::Walk::First);
  TypeNew(30);
  env_->lockNoCalls.clear();
  session_->CancelChange();
  EXPECT_EQ(task_.EditState, EditMode::Shown);
  EXPECT_EQ(Shown(), 1);
  EXPECT_TRUE(env_->lockNoCalls.isEmpty());  // a new voucher holds no number

  // A change of a stored voucher gives its number lock back.
  task_.EditState = EditMode::Changed;
  env_->lockNoCalls.clear();
  msg_.asked.clear();
  session_->CancelChange();
  EXPECT_EQ(msg_.asked, QStringList{QStringLiteral("确实要放弃当前修改的凭证")});
  EXPECT_EQ(env_->lockNoCalls, QStringList{QStringLiteral("3/记/1/0/")});
  EXPECT_EQ(task_.EditState, EditMode::Shown);

  // A change that typed another number by hand gives back the lock of the
  // number it was loaded with, not the typed one it never held.
  env_->options.ManualProofNo = true;
  task_.EditState = EditMode::Changed;
  session_->Current().head.ino_id = 7;
  env_->lockNoCalls.clear();
  session_->CancelChange();
  EXPECT_EQ(env_->lockNoCalls, QStringList{QStringLiteral("3/记/1/0/")});
  EXPECT_EQ(Shown(), 1);
  env_->options.ManualProofNo = false;

  // Nothing changed: nothing to drop.
  msg_.asked.clear();
  session_->CancelChange();
  EXPECT_TRUE(msg_.asked.isEmpty());
  EXPECT_EQ(msg_.Last(), QStringLiteral("该凭证没有修改过，不能执行放弃"));
}

TEST_P(EntrySessionTest, ADroppedVouchersChequeRegistrationIsNotWrittenWithTheNextOne) {
  ChequeWrite cheque;
  cheque.ccode = QStringLiteral("1002");
  cheque.ccheque_id = QStringLiteral("ZP9");
  cheque.registerNew = true;
  cheque.dbill_date = QDate(2026, 3, 9);
  cheque.cname = QStringLiteral("放弃的登记");
  cheque.mmoney = Yuan(40);
  auto typeBankVoucher = [this] {
    TypeNew(40);
    view_.entries.first().ccode = QStringLiteral("1002");
    view_.entries.first().csettle = QStringLiteral("202");
    view_.entries.first().cn_id = QStringLiteral("ZP9");
  };
  const QString registered = QStringLiteral("SELECT COUNT(*) FROM RP_cheque WHERE ccheque_id = 'ZP9'");

  // Registered while entering, then the voucher is dropped.
  typeBankVoucher();
  session_->PendingCheques() << cheque;
  session_->CancelChange();
  ASSERT_EQ(task_.EditState, EditMode::None);
  typeBankVoucher();
  ASSERT_TRUE(session_->Save()) << msg_.Last().toStdString();
  EXPECT_EQ(Count(registered), 0);

  // Registered with the voucher that is stored: written with it.
  typeBankVoucher();
  view_.entries.first().cn_id = QStringLiteral("ZP9");
  session_->PendingCheques() << cheque;
  ASSERT_TRUE(session_->Save()) << msg_.Last().toStdString();
  EXPECT_EQ(Count(registered), 1);
  EXPECT_TRUE(session_->PendingCheques().isEmpty());
}

TEST_P(EntrySessionTest, NewVoucherIsACommandOfTheFillModeOnly) {
  task_.PzState = PzMode::Audit;
  session_->NewVoucher();
  EXPECT_EQ(task_.EditState, EditMode::None);
  EXPECT_TRUE(view_.calls.isEmpty());
  task_.PzState = PzMode::Fill;
  session_->NewVoucher();
  EXPECT_EQ(task_.EditState, EditMode::New);
  // The first key on the empty bill starts one without clearing it.
  session_->SetEmpty();
  view_.calls.clear();
  session_->StartNew(false);
  EXPECT_EQ(view_.calls, QStringList{QStringLiteral("new-key")});
}

TEST_P(EntrySessionTest, VoidAndRestoreStoreTheMarkAndRefuseWhatMayNotChange) {
  StoreVouchers(1);
  session_->LoadFirst();
  session_->VoidOrRestore();
  EXPECT_EQ(session_->Current().head.iflag, VoucherMark::Void);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch WHERE iflag = 1")), 2);
  EXPECT_TRUE(view_.calls.endsWith(QStringLiteral("marks")));
  session_->VoidOrRestore();
  EXPECT_EQ(session_->Current().head.iflag, VoucherMark::Valid);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch WHERE iflag IS NULL")), 2);
  EXPECT_TRUE(msg_.shown.isEmpty()) << msg_.Last().toStdString();

  struct Case {
    const char* name;
    const char* update;  // applied to the stored lines; empty for none
    std::function<void()> arrange;
    QString said;
  };
  const Case cases[] = {
      {"posted", "UPDATE GL_accvouch SET ibook = 1", {}, QStringLiteral("已记账凭证不能进行作废/恢复处理")},
      {"audited", "UPDATE GL_accvouch SET ccheck = 'chk'", {}, QStringLiteral("已复核的凭证不能作废")},
      {"signed", "UPDATE GL_accvouch SET ccashier = 'cas'", {}, QStringLiteral("出纳签字凭证不能作废")},
      {"another maker", "", [this] { env_->user = QStringLiteral("other"); },
       QStringLiteral("不能作废(恢复)他人填制(作废)的凭证")},
      {"bank cleared", "", [this] { session_->Current().entries[0].iflagbank = 1; },
       QStringLiteral("此凭证的分录有银行/往来两清标志,不能作废")},
      {"being changed", "", [this] { task_.EditState = EditMode::Changed; },
       QStringLiteral("正在修改或新增的凭证不能执行作废/恢复功能\r\n可按[放弃]取消修改或新增")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    conn_.Execute(QStringLiteral("UPDATE GL_accvouch SET ibook = 0, ccheck = NULL, ccashier = NULL, iflag = NULL"));
    env_->user = QStringLiteral("demo");
    if (*c.update) conn_.Execute(QString::fromUtf8(c.update));
    ASSERT_TRUE(ShowFirstOf(std::string(c.name) == "posted" ? 1 : 0));
    if (c.arrange) c.arrange();
    msg_.shown.clear();
    session_->VoidOrRestore();
    EXPECT_EQ(msg_.Last(), c.said);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch WHERE iflag IS NOT NULL")), 0);
  }

  // Posted by another station after it was shown: nothing is voided and the
  // voucher is not shown as void.
  conn_.Execute(QStringLiteral("UPDATE GL_accvouch SET ibook = 0, ccheck = NULL, ccashier = NULL, iflag = NULL"));
  env_->user = QStringLiteral("demo");
  ASSERT_TRUE(ShowFirstOf(0));
  conn_.Execute(QStringLiteral("UPDATE GL_accvouch SET ibook = 1"));
  view_.calls.clear();
  session_->VoidOrRestore();
  EXPECT_EQ(msg_.Last(), QStringLiteral("该凭证已被其他工作站记账或删除，未能作废。"));
  EXPECT_EQ(session_->Current().head.iflag, VoucherMark::Valid);
  EXPECT_FALSE(view_.calls.contains(QStringLiteral("marks")));
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch WHERE iflag IS NOT NULL")), 0);

  // Another maker's voucher, with the option on, is voided after the question.
  conn_.Execute(QStringLiteral("UPDATE GL_accvouch SET ibook = 0, ccheck = NULL, ccashier = NULL, iflag = NULL"));
  env_->user = QStringLiteral("other");
  env_->options.ProofModify = true;
  session_->LoadFirst();
  msg_.answer = false;
  msg_.asked.clear();
  session_->VoidOrRestore();
  EXPECT_EQ(msg_.asked, QStringList{QStringLiteral("是否需要作废他人填制的凭证?")});
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch WHERE iflag = 1")), 0);
  // Audited or signed on another station while the question was open: the
  // voucher keeps its marks and is not voided.
  for (const char* mark : {"ccheck = 'chk'", "ccashier = 'cas'"}) {
    SCOPED_TRACE(mark);
    msg_.Recorder().whileAsking = [this, mark] {
      conn_.Execute(QStringLiteral("UPDATE GL_accvouch SET ") + QString::fromUtf8(mark));
    };
    msg_.answer = true;
    session_->VoidOrRestore();
    msg_.Recorder().whileAsking = nullptr;
    EXPECT_EQ(msg_.Last(), QString::fromUtf8(mark).startsWith(QLatin1String("ccheck"))
                               ? QStringLiteral("已复核的凭证不能作废")
                               : QStringLiteral("出纳签字凭证不能作废"));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch WHERE iflag IS NOT NULL")), 0);
    EXPECT_EQ(
        Count(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch WHERE ccheck = 'chk' OR ccashier = 'cas'")),
        2);
    EXPECT_EQ(session_->Current().head.iflag, VoucherMark::Valid);
    conn_.Execute(QStringLiteral("UPDATE GL_accvouch SET ccheck = NULL, ccashier = NULL"));
    session_->LoadFirst();
  }

  msg_.answer = true;
  session_->VoidOrRestore();
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch WHERE iflag = 1 AND cbill = 'other'")), 2);
  EXPECT_EQ(session_->Current().head.cbill, QStringLiteral("other"));
}

TEST_P(EntrySessionTest, ReviewModesWalkTheirListInItsOwnOrder) {
  StoreVouchers(3);
  // The list a query found: 3, 1, 2, opened on its second row.
  const QList<VouchHead> rows = Listed({3, 1, 2});
  task_.PzState = PzMode::Audit;
  session_->SetEmpty();
  session_->SetBrowseList(rows, 1);
  view_.calls.clear();
  ASSERT_TRUE(session_->Open());
  EXPECT_EQ(view_.calls.first(), QStringLiteral("lock"));
  EXPECT_EQ(Shown(), 1);
  EXPECT_TRUE(session_->ListMode());
  struct Step {
    EntrySession::Walk walk;
    int number, index;
    bool toFirst, toLast;
  };
  using W = EntrySession::Walk;
  const Step steps[] = {{W::Next, 2, 2, true, false}, {W::Next, 2, 2, true, false}, {W::First, 3, 0, false, true},
                        {W::Prev, 3, 0, false, true}, {W::Last, 2, 2, true, false},  {W::Prev, 1, 1, true, true}};
  for (const Step& st : steps) {
    session_->BrowseByMode(st.walk);
    EXPECT_EQ(Shown(), st.number);
    EXPECT_EQ(session_->BrowseIndex(), st.index);
    EXPECT_EQ(view_.toFirst, st.toFirst) << "at " << st.number;
    EXPECT_EQ(view_.toLast, st.toLast) << "at " << st.number;
  }

  // A listed voucher deleted meanwhile ends the task after the command.
  conn_.Execute(QStringLiteral("DELETE FROM GL_accvouch WHERE ino_id = 3"));
  bool busyAtEnd = true;
  view_.onEnd = [&] { busyAtEnd = session_->Busy(); };
  session_->BrowseByMode(W::First);
  EXPECT_TRUE(view_.calls.endsWith(QStringLiteral("end")));
  EXPECT_FALSE(busyAtEnd);
  EXPECT_EQ(msg_.Last(), QStringLiteral("当前凭证已不存在"));
  // Opening on it fails the same way (the task is then not shown).
  session_->SetBrowseList(rows, 0);
  EXPECT_FALSE(session_->Open());
  // Fill mode opened without a list walks the ledger, not a list.
  task_.PzState = PzMode::Fill;
  ASSERT_TRUE(session_->Open());
  EXPECT_FALSE(session_->ListMode());
  EXPECT_EQ(Shown(), 2);
}

TEST_P(EntrySessionTest, CancelInAListGoesBackToTheListedVoucherAsStored) {
  StoreVouchers(2);
  task_.PzState = PzMode::OutsideQuery;
  session_->SetBrowseList(Listed({1, 2}), 1);
  ASSERT_TRUE(session_->Open());
  task_.EditState = EditMode::Changed;
  session_->Current().head.ctext1 = QStringLiteral("改过");
  env_->lockNoCalls.clear();
  session_->CancelByMode();
  EXPECT_EQ(msg_.asked, QStringList{QStringLiteral("确实要放弃当前修改的凭证")});
  EXPECT_EQ(env_->lockNoCalls, QStringList{QStringLiteral("3/记/2/0/")});
  EXPECT_EQ(task_.EditState, EditMode::Shown);
  EXPECT_EQ(Shown(), 2);
  EXPECT_EQ(session_->Current().head.ctext1, QString());
  EXPECT_EQ(session_->BrowseIndex(), 1);
}

TEST_P(EntrySessionTest, LeavingStoresTheVoucherOrAsksBeforeLosingIt) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
    bool answer;
    bool leaves;
    QStringList asked;
    int storedLines;     // lines stored in the end
    bool lockGivenBack;  // the changed voucher's number lock
  };
  const QString lose = QStringLiteral("当前凭证没保存到数据库中,是否退出?");
  const Case cases[] = {
      {"nothing being entered", [] {}, false, true, {}, 2, false},
      {"new voucher stored", [this] { TypeNew(40); }, false, true, {}, 4, false},
      {"new voucher with nothing typed",
       [this] {
         TypeNew(40);
         view_.entries = {VoucherEntry()};
       },
       false, true, {}, 2, false},
      {"refused new voucher kept",
       [this] {
         TypeNew(40);
         view_.entries.last().mc = Yuan(1);
       },
       false, false, {lose}, 2, false},
      {"refused new voucher dropped",
       [this] {
         TypeNew(40);
         view_.entries.last().mc = Yuan(1);
       },
       true, true, {lose}, 2, false},
      {"changed voucher stored",
       [this] {
         ShowFirstOf(0);
         task_.EditState = EditMode::Changed;
         view_.entries = session_->Current().entries;
       },
       false, true, {}, 2, true},
      {"refused change dropped",
       [this] {
         ShowFirstOf(0);
         task_.EditState = EditMode::Changed;
         view_.refuseGather = true;
       },
       true, true, {lose}, 2, true},
  };
  StoreVouchers(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    conn_.Execute(QStringLiteral("DELETE FROM GL_accvouch WHERE ino_id > 1"));
    session_->SetEmpty();
    view_.refuseGather = false;
    c.arrange();
    msg_.asked.clear();
    msg_.answer = c.answer;
    env_->lockNoCalls.clear();
    EXPECT_EQ(session_->MayLeave(), c.leaves);
    EXPECT_EQ(msg_.asked, c.asked);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch")), c.storedLines);
    EXPECT_EQ(env_->lockNoCalls.contains(QStringLiteral("3/记/1/0/")), c.lockGivenBack);
  }
}

TEST_P(EntrySessionTest, InsertedAndDeletedEntriesTakeTheirCashFlowRowsAlong) {
  const QList<VoucherEntry> rows = {Entry(QStringLiteral("1001"), Yuan(10), Money()),
                                    Entry(QStringLiteral("1002"), Yuan(20), Money()),
                                    Entry(QStringLiteral("6001"), Money(), Yuan(30))};
  // Nothing being entered: nothing to insert into.
  EXPECT_FALSE(session_->InsertEntry(rows, 1));
  session_->StartNew(true);
  session_->Current().cash = {{1, QStringLiteral("01"), Yuan(10)}, {2, QStringLiteral("02"), Yuan(20)}};
  view_.calls.clear();

  ASSERT_TRUE(session_->InsertEntry(rows, 2));
  const Voucher& v = session_->Current();
  ASSERT_EQ(v.entries.size(), 4);
  EXPECT_TRUE(v.entries.at(1).ccode.isEmpty());
  EXPECT_EQ(v.entries.at(2).ccode, QStringLiteral("1002"));
  ASSERT_EQ(v.cash.size(), 2);
  EXPECT_EQ(v.cash.at(0).inid, 1);
  EXPECT_EQ(v.cash.at(1).inid, 3);  // moved down with its entry
  EXPECT_EQ(view_.calls, QStringList{QStringLiteral("same")});

  ASSERT_TRUE(session_->DeleteEntry(v.entries, 3));
  ASSERT_EQ(v.entries.size(), 3);
  EXPECT_EQ(v.entries.at(2).ccode, QStringLiteral("6001"));
  ASSERT_EQ(v.cash.size(), 1);  // the deleted entry's split went with it
  EXPECT_EQ(v.cash.at(0).inid, 1);

  // Rows past the bill are refused and change nothing.
  EXPECT_FALSE(session_->DeleteEntry(v.entries, 4));
  EXPECT_FALSE(session_->InsertEntry(v.entries, 5));
  EXPECT_EQ(v.entries.size(), 3);
  // Appending after the last row is an insert too.
  EXPECT_TRUE(session_->InsertEntry(v.entries, 4));
  EXPECT_EQ(v.entries.size(), 4);
}

// 插入分录 and 删除分录 used to run in any mode and on any entry: each
// refusal of the mode, the voucher and the entry, with its text.
TEST_P(EntrySessionTest, InsertAndDeleteEntryRefuseWhatTheModeTheVoucherOrTheEntryForbids) {
  struct Case {
    const char* name;
    PzMode mode;
    std::function<void(VouchHead&, VoucherEntry&)> arrange;
    bool bodyLocked;
    const char* insertRefusal;  // "" allowed
    const char* deleteRefusal;  // "" allowed
  };
  const auto nothing = [](VouchHead&, VoucherEntry&) {};
  const auto outsideEditable = [](VouchHead& h, VoucherEntry& e) {
    h.coutsysname = QStringLiteral("FA");
    h.bvouchaddordele = true;
    e.bvalueedit = e.bcodeedit = e.bPCSedit = e.bDeptedit = e.bItemedit = true;
  };
  const Case cases[] = {
      {"filling, an open entry", PzMode::Fill, nothing, false, "", ""},
      {"filling, the cells locked", PzMode::Fill, nothing, true, "在本系统或本状态下不能执行插入分录", ""},
      {"cleared with the bank", PzMode::Fill, [](VouchHead&, VoucherEntry& e) { e.iflagbank = 1; }, false, "",
       "此分录已在银行对账中两清,不能删除"},
      {"cleared with a person", PzMode::Fill, [](VouchHead&, VoucherEntry& e) { e.iflagperson = 3; }, false,
       "", "此分录已在个人往来对账中两清,不能删除"},
      {"open marks stored as 255", PzMode::Fill,
       [](VouchHead&, VoucherEntry& e) { e.iflagbank = e.iflagperson = 255; }, false, "", ""},
      {"a payable's bill line", PzMode::Fill,
       [](VouchHead& h, VoucherEntry& e) {
         h.coutsysname = QStringLiteral("AP");
         e.coutbillsign = QStringLiteral("01");
       },
       false, "", "此分录不能进行删除操作"},
      {"auditing", PzMode::Audit, nothing, false, "", "在本系统或本状态下不能执行删除分录"},
      {"another system's voucher without adding and deleting", PzMode::OutsideQuery, nothing, false,
       "此凭证不能进行插入分录的操作", "此凭证不能进行删除分录的操作"},
      {"another system's entry it may change", PzMode::OutsideFill, outsideEditable, false, "", ""},
      {"another system's entry with a fixed value", PzMode::OutsideFill,
       [&](VouchHead& h, VoucherEntry& e) {
         outsideEditable(h, e);
         e.bvalueedit = false;
       },
       false, "", "此外部凭证分录不能删除"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    session_->SetEmpty();
    task_.PzState = PzMode::Fill;
    session_->StartNew(true);
    task_.PzState = c.mode;
    VoucherEntry entry = Entry(QStringLiteral("1002"), Yuan(10), Money());
    c.arrange(session_->Current().head, entry);
    msg_.shown.clear();
    EXPECT_EQ(session_->MayInsertEntry(c.bodyLocked), *c.insertRefusal == 0);
    EXPECT_EQ(msg_.Last(), QString::fromUtf8(c.insertRefusal));
    msg_.shown.clear();
    EXPECT_EQ(session_->MayDeleteEntry(&entry), *c.deleteRefusal == 0);
    EXPECT_EQ(msg_.Last(), QString::fromUtf8(c.deleteRefusal));
  }
  task_.PzState = PzMode::Fill;
  // Nothing on the bill: nothing to insert or delete, and nothing said.
  session_->SetEmpty();
  msg_.shown.clear();
  EXPECT_FALSE(session_->MayInsertEntry(false));
  EXPECT_FALSE(session_->MayDeleteEntry(nullptr));
  EXPECT_TRUE(msg_.shown.isEmpty());
}

TEST_P(EntrySessionTest, ReviewCommandsStoreTheirMarksAndAnAuditGoesOnToTheNextVoucher) {
  StoreVouchers(3);
  auto column = [this](const char* name, int no) {
    return conn_.Scalar(QStringLiteral("SELECT %1 FROM GL_accvouch WHERE ino_id = ? AND inid = 1").arg(QLatin1String(name)),
                        {no});
  };
  task_.PzState = PzMode::Audit;
  session_->SetBrowseList(Listed({1, 2, 3}), 0);
  ASSERT_TRUE(session_->Open());

  // The maker may not audit the voucher.
  session_->Audit();
  EXPECT_EQ(msg_.Last(), QStringLiteral("制单人与审核人不能同为一人"));
  EXPECT_EQ(Shown(), 1);
  EXPECT_TRUE(column("ccheck", 1).isNull());

  env_->user = QStringLiteral("auditor");
  session_->Audit();
  EXPECT_EQ(column("ccheck", 1).toString(), QStringLiteral("auditor"));
  EXPECT_EQ(Shown(), 2);  // on to the next one

  // An unbalanced voucher is marked in error and the auditor stays on it.
  conn_.Execute(QStringLiteral("UPDATE GL_accvouch SET md = md * 2 WHERE ino_id = 2 AND inid = 1"));
  ASSERT_TRUE(session_->ShowListRow(1));
  session_->Audit();
  EXPECT_EQ(column("iflag", 2).toInt(), 2);
  EXPECT_EQ(session_->Current().head.iflag, VoucherMark::Error);
  EXPECT_EQ(Shown(), 2);
  EXPECT_TRUE(view_.calls.endsWith(QStringLiteral("review")));
  // 标错 again takes the mark off.
  session_->ToggleErrorMark();
  EXPECT_TRUE(column("iflag", 2).isNull());
  EXPECT_EQ(session_->Current().head.iflag, VoucherMark::Valid);

  // The last voucher audited stays shown; its audit can be taken back.
  ASSERT_TRUE(session_->ShowListRow(2));
  session_->Audit();
  EXPECT_EQ(Shown(), 3);
  EXPECT_EQ(session_->Current().head.ccheck, QStringLiteral("auditor"));
  session_->CancelAudit();
  EXPECT_TRUE(column("ccheck", 3).isNull());
  EXPECT_EQ(session_->Current().head.ccheck, QString());

  // Signing belongs to the cashier mode.
  session_->Sign();
  EXPECT_TRUE(column("ccashier", 3).isNull());
  task_.PzState = PzMode::CashierSign;
  session_->Sign();
  EXPECT_EQ(column("ccashier", 3).toString(), QStringLiteral("auditor"));
  EXPECT_EQ(session_->Current().head.ccashier, QStringLiteral("auditor"));
  session_->CancelSign();
  EXPECT_TRUE(column("ccashier", 3).isNull());
  EXPECT_EQ(session_->Current().head.ccashier, QString());
}

TEST_P(EntrySessionTest, SwitchingModeLeavesTheVoucherAsLeavingTheTaskWould) {
  StoreVouchers(2);
  // A refused voucher being entered that the operator keeps: no switch.
  TypeNew(40);
  view_.entries.last().mc = Yuan(1);
  msg_.answer = false;
  EXPECT_FALSE(session_->SwitchMode(PzMode::Audit, Listed({1, 2}), 1));
  EXPECT_EQ(task_.PzState, PzMode::Fill);
  EXPECT_EQ(task_.EditState, EditMode::New);
  EXPECT_EQ(msg_.asked, QStringList{QStringLiteral("当前凭证没保存到数据库中,是否退出?")});

  // Stored first, then the audit list is shown from its second row, locked.
  view_.entries.last().mc = Yuan(40);
  view_.calls.clear();
  ASSERT_TRUE(session_->SwitchMode(PzMode::Audit, Listed({1, 2, 3}), 1));
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch WHERE ino_id = 3")), 2);
  EXPECT_EQ(task_.PzState, PzMode::Audit);
  EXPECT_EQ(Shown(), 2);
  EXPECT_TRUE(view_.calls.contains(QStringLiteral("lock")));
  EXPECT_TRUE(view_.toFirst);
  EXPECT_TRUE(view_.toLast);

  // Back to filling: the bill is open again and shows the newest voucher.
  view_.calls.clear();
  ASSERT_TRUE(session_->SwitchMode(PzMode::Fill));
  EXPECT_EQ(view_.calls.first(), QStringLiteral("unlock"));
  EXPECT_FALSE(view_.calls.contains(QStringLiteral("lock")));
  EXPECT_FALSE(session_->ListMode());
  EXPECT_EQ(Shown(), 3);

  // A mode with nothing to show ends the task.
  view_.calls.clear();
  EXPECT_FALSE(session_->SwitchMode(PzMode::Query, {}, 0));
  EXPECT_TRUE(view_.calls.contains(QStringLiteral("end")));
}

TEST_P(EntrySessionTest, ReversalAndCommonVoucherArriveAsNewVouchers) {
  StoreVouchers(1);
  // Only a posted voucher can be reversed.
  EXPECT_FALSE(session_->Reverse(3, QStringLiteral("记"), 1));
  EXPECT_EQ(msg_.Last(), QStringLiteral("无指定的已记账凭证"));
  conn_.Execute(QStringLiteral("UPDATE GL_accvouch SET ibook = 1, cbook = 'poster'"));

  // A refused voucher being entered is kept: no reversal replaces it.
  TypeNew(40);
  view_.entries.last().mc = Yuan(1);
  EXPECT_FALSE(session_->Reverse(3, QStringLiteral("记"), 1));
  EXPECT_EQ(task_.EditState, EditMode::New);
  EXPECT_TRUE(session_->Current().entries.isEmpty());

  view_.entries.last().mc = Yuan(40);
  view_.calls.clear();
  ASSERT_TRUE(session_->Reverse(3, QStringLiteral("记"), 1)) << msg_.Last().toStdString();
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch WHERE ino_id = 2")), 2);  // stored first
  EXPECT_EQ(task_.EditState, EditMode::New);
  ASSERT_EQ(session_->Current().entries.size(), 2);
  EXPECT_EQ(session_->Current().entries.at(0).md, Yuan(-10));
  EXPECT_TRUE(view_.calls.endsWith(QStringLiteral("filled")));
  // 放弃 goes back to the voucher stored before the reversal.
  session_->CancelChange();
  EXPECT_EQ(Shown(), 2);

  // A common voucher: called over a new voucher with nothing typed, which
  // is not stored (nothing is gathered from it).
  Voucher common = NewVoucher();
  common.entries = {Entry(QStringLiteral("5501"), Yuan(8), Money()),
                    Entry(QStringLiteral("1001"), Money(), Yuan(8))};
  common.entries[0].cdept_id = QStringLiteral("0101");
  ASSERT_TRUE(PzCommon::Store(*env_, msg_, common, QStringLiteral("C1"), QStringLiteral("办公费")))
      << msg_.Last().toStdString();
  session_->NewVoucher();
  view_.entries = {VoucherEntry()};
  view_.calls.clear();
  ASSERT_TRUE(session_->CallCommon(QStringLiteral("C1")));
  EXPECT_FALSE(view_.calls.contains(QStringLiteral("gather")));
  EXPECT_EQ(task_.EditState, EditMode::New);
  ASSERT_EQ(session_->Current().entries.size(), 2);
  EXPECT_EQ(session_->Current().entries.at(0).ccode, QStringLiteral("5501"));
  EXPECT_EQ(session_->Current().head.dbill_date, QStringLiteral("2026.03.10"));
  // Other modes have no common vouchers.
  task_.PzState = PzMode::Audit;
  EXPECT_FALSE(session_->CallCommon(QStringLiteral("C1")));
}

INSTANTIATE_TEST_SUITE_P(Engines, EntrySessionTest, kTestEngines, TestEngineName);

}  // namespace

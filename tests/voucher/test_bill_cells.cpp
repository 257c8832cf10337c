// The bill's cell rules without a window: header values and date checks,
// account texts, currency and quantity conversions, and the amount keys.
#include <gtest/gtest.h>

#include "VoucherFixture.h"
#include "outside/LedgerRecords.h"
#include "voucher/BillCells.h"

using namespace BillCells;

namespace {

// Amounts are parsed from decimal text, so an expected value such as 101.56 never passes through a
// double.
Money yuan(const char* text) { return Money::Parse(QString::fromUtf8(text)); }

// The flag true means home amount = foreign amount * rate. 4 is the number of rate decimals and
// 0.5 the difference in the home amount that is still tolerated.
ExchRule multiplying() { return {QStringLiteral("美元"), true, 4, 0.5}; }
// With the flag false the home amount is foreign / rate, so 1000 at 20 gives 50.
ExchRule dividing() { return {QStringLiteral("日元"), false, 4, 0.5}; }

TEST(BillCellsHeader, TitleIsLetterSpacedUpToEightBytes) {
  // Four Chinese characters count as eight bytes, the longest title that still gets blanks between
  // its letters; anything longer comes back as it is.
  EXPECT_EQ(SignTitle(QStringLiteral("记账凭证")), QStringLiteral("记 账 凭 证"));
  EXPECT_EQ(SignTitle(QStringLiteral("收款凭证")), QStringLiteral("收 款 凭 证"));
  EXPECT_EQ(SignTitle(QStringLiteral("银行收款凭证")), QStringLiteral("银行收款凭证"));  // 12 bytes
  EXPECT_EQ(SignTitle(QStringLiteral("记账凭证X")), QStringLiteral("记账凭证X"));        // 9 bytes
}

TEST(BillCellsHeader, NumberAndAttachmentCells) {
  struct Case {
    const char* cell;
    const char* text;
    int number;
  };
  // Valid numbers are padded to four digits. Zero, text and an empty cell all give an empty cell
  // with number 0. 12345 is accepted and 40000 is not, so the upper limit lies between them.
  const Case cases[] = {{"12", "0012", 12},
                        {"0", "", 0},
                        {"abc", "", 0},
                        {" 7 ", "0007", 7},
                        {"40000", "", 0},
                        {"", "", 0},
                        // Five-digit numbers are read whole, not cut to four characters.
                        {"12345", "12345", 12345}};
  for (const auto& c : cases) {
    const NumberCell n = FormatNumberCell(QString::fromUtf8(c.cell));
    EXPECT_EQ(n.text, QString::fromUtf8(c.text)) << c.cell;
    EXPECT_EQ(n.ino_id, c.number) << c.cell;
  }
  // -1 stands for a blank cell, so that it stays apart from a count that was really typed.
  EXPECT_EQ(AttachmentsValue(QString()), -1);
  EXPECT_EQ(AttachmentsValue(QStringLiteral("  ")), -1);
  EXPECT_EQ(AttachmentsValue(QStringLiteral("3")), 3);
  // The voucher sign is trimmed and put in capitals, so that typing it in small letters finds the
  // same sign.
  EXPECT_EQ(NormalizeSign(QStringLiteral(" ji ")), QStringLiteral("JI"));
}

TEST(BillCellsHeader, DateChecksInTheirOrder) {
  HeadDateRules rules;
  rules.startDate = QDate(2026, 2, 1);
  // Today's date is passed in, so the outcome does not depend on the clock of the machine running
  // the test.
  rules.today = QDate(2026, 12, 17);
  rules.yearFirst = QDate(2026, 1, 1);
  rules.yearLast = QDate(2026, 12, 31);
  rules.periodOf = [](const QDate& d) { return d.month(); };
  // An empty text means the month is open, and any other text is the refusal to show. Only period
  // 3 is closed here.
  rules.closedMonthText = [](int p) { return p == 3 ? ClosedMonthMessage() : QString(); };
  struct Case {
    const char* typed;
    const char* message;
    const char* after;  // the cell after the check
  };
  // Each refused date passes the checks before its own. 2026.01.20 lies within the year but before
  // the start on 1 February. A refused cell keeps what was typed, while an accepted one is
  // rewritten with dots and two-digit month and day.
  const Case cases[] = {
      {"2026.13.01", "不是合法的公历日期", "2026.13.01"},
      {"hello", "不是合法的公历日期", "hello"},
      {"2026.01.20", "日期不能超前建账日期", "2026.01.20"},
      {"2026.12.18", "日期不能滞后系统日期", "2026.12.18"},
      {"2026.03.31", "制单日期所在月份已经结账，请重新输入日期", "2026.03.31"},
      {"2026/4/5", "", "2026.04.05"},
      {"2026-12-17", "", "2026.12.17"},
  };
  for (const auto& c : cases) {
    // CheckHeadDate rewrites its argument, so each case needs a copy it can change.
    QString text = QString::fromUtf8(c.typed);
    EXPECT_EQ(CheckHeadDate(text, rules), QString::fromUtf8(c.message)) << c.typed;
    EXPECT_EQ(text, QString::fromUtf8(c.after)) << c.typed;
  }
  // A ledger started in an earlier year: the year bounds refuse.
  rules.startDate = QDate(2025, 1, 1);
  // With the start still at 1 February 2026 this date would have been refused as too early; moving
  // the start back to 2025 lets it reach the check of the year bounds.
  QString lastYear = QStringLiteral("2025.12.31");
  EXPECT_EQ(CheckHeadDate(lastYear, rules), QStringLiteral("日期必须在当前会计年度内"));
  EXPECT_EQ(ClosedMonthMessage(QStringLiteral("总账系统")),
            QStringLiteral("制单日期所在月份已经结账[总账系统]，请重新输入日期"));
}

TEST(BillCellsAccount, DisplayFallsBackByByteLength) {
  const QString code = QStringLiteral("100201");
  // 4: code and full name, 5: code and last name, 3: name only
  auto names = [](const QString& s4, const QString& s5) {
    // The inner lambda copies both texts. It is returned and called after names has ended, so
    // references to the parameters would dangle.
    return [=](int style) { return style == 4 ? s4 : style == 5 ? s5 : QStringLiteral("工行"); };
  };
  const QString full = QStringLiteral("100201 银行存款/工商银行/人民币户");  // 7 + 26 bytes
  const QString shorter = QStringLiteral("100201 人民币户");
  // The second argument asks for the code alone and wins over all names.
  EXPECT_EQ(AccountCellText(code, true, false, names(full, shorter)), code);
  // Without either flag the full name is shown, even at 33 bytes.
  EXPECT_EQ(AccountCellText(code, false, false, names(full, shorter)), full);
  EXPECT_EQ(AccountCellText(code, false, true, names(full, shorter)), shorter);
  const QString longer = QStringLiteral("100201 长长长长长长长长长长长长长");  // 33 bytes
  // In the short form, code and last name together must fit the cell. At 33 bytes they do not, so
  // the name alone is shown.
  EXPECT_EQ(AccountCellText(code, false, true, names(full, longer)), QStringLiteral("工行"));
  // Only leading blanks are removed; the one at the end stays.
  EXPECT_EQ(TrimDigest(QStringLiteral("  提现 ")), QStringLiteral("提现 "));
  // A pasted NEL, line or paragraph separator counted as a blank and was
  // dropped unseen: it stays, and the save names it.
  for (const char16_t hidden : {char16_t(0x0085), char16_t(0x2028), char16_t(0x2029), char16_t(u'\t')})
    EXPECT_EQ(TrimDigest(QStringLiteral(" ") + QChar(hidden) + QStringLiteral("提现")),
              QChar(hidden) + QStringLiteral("提现"));
  // The ideographic space and the no-break space do count as leading blanks, unlike the hidden
  // characters above.
  EXPECT_EQ(TrimDigest(QStringLiteral("\u3000\u00a0提现")), QStringLiteral("提现"));
}

TEST(BillCellsDigest, CommonDigestFillsTheTextAndAnEmptyAccount) {
  const DigestOutcome filled =
      ApplyCommonDigest(QStringLiteral("01"), QStringLiteral("提取现金"), QStringLiteral("1001"), QString());
  EXPECT_EQ(filled.digest, QStringLiteral("提取现金"));
  EXPECT_EQ(filled.account, QStringLiteral("1001"));
  // The flag tells the caller that the account was changed too and not just the digest text.
  EXPECT_TRUE(filled.accountFilled);
  // An account cell that already holds text does not change.
  const DigestOutcome kept = ApplyCommonDigest(QStringLiteral("01"), QStringLiteral("提取现金"),
                                               QStringLiteral("1001"), QStringLiteral("1002"));
  EXPECT_EQ(kept.account, QStringLiteral("1002"));
  EXPECT_FALSE(kept.accountFilled);
  // No common digest of that code: the typed text stays.
  EXPECT_EQ(ApplyCommonDigest(QStringLiteral("付货款"), QString(), QString(), QString()).digest,
            QStringLiteral("付货款"));
}

TEST(BillCellsDigest, RightsToChangeAnEntry) {
  struct Case {
    PzMode pzState;
    bool bank, person, codeEditable;
    const char* message;
  };
  // The bank mark is reported before the person mark when both are set. An account that is not
  // editable is refused only in the outside modes: the last row has the same flag in Fill mode and
  // passes.
  const Case cases[] = {
      {PzMode::Fill, true, true, true, "此分录已在银行对账中两清,不能修改"},
      {PzMode::OutsideQuery, false, true, true, "此分录已在个人往来对账中两清,不能修改"},
      {PzMode::Transfer, true, true, true, ""},  // marks count only where the ledger's own vouchers are changed
      {PzMode::OutsideFill, false, false, false, "此分录科目不能修改"},
      {PzMode::OutsideQuery, false, false, false, "此分录科目不能修改"},
      {PzMode::Fill, false, false, false, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AccountChangeMessage(c.pzState, c.bank, c.person, c.codeEditable), QString::fromUtf8(c.message))
        << static_cast<int>(c.pzState) << c.bank << c.person << c.codeEditable;
  }
}

TEST(BillCellsDigest, AccountsThatAskForAuxiliaryItems) {
  KmInfo plain;
  EXPECT_FALSE(KeepsAuxItems(plain));
  KmInfo unit;
  unit.Measure = QStringLiteral("吨");
  EXPECT_TRUE(KeepsAuxItems(unit));
  KmInfo define;
  // One flag is enough, here the one at index 9, so the whole array has to be looked at.
  define.UseDefine[9] = true;
  EXPECT_TRUE(KeepsAuxItems(define));
  KmInfo bank;
  bank.IsBankBook = true;
  EXPECT_TRUE(KeepsAuxItems(bank));
}

TEST(BillCellsCurrency, ConversionsByCalculationMode) {
  struct Case {
    ExchRule exch;
    const char* foreign;
    double rate;
    const char* home;     // Conv(foreign)
    const char* back;     // Back(home)
    double rateFromBoth;  // RateFrom(home, foreign)
  };
  // Second row: 33.33 * 7.1234 = 237.4229, rounded to 237.42, and 237.42 / 33.33 gives 7.1233, not
  // the rate put in. Fourth row: 1 / 3 becomes 0.33, which leads back to 0.99 and a rate of 1 /
  // 0.33 = 3.0303. A rate of 0 gives zeros throughout instead of a division by zero.
  const Case cases[] = {
      {multiplying(), "100", 6.5, "650.00", "100.00", 6.5},
      {multiplying(), "33.33", 7.1234, "237.42", "33.33", 7.1233},
      {dividing(), "1000", 20, "50.00", "1000.00", 20},
      {dividing(), "1", 3, "0.33", "0.99", 3.0303},
      {multiplying(), "100", 0, "0", "0", 0},
  };
  for (const auto& c : cases) {
    // The rounded home amount is fed into the two reverse conversions, as they would meet it in a
    // stored line; that is where 0.99 and 7.1233 come from.
    const Money home = Conv(yuan(c.foreign), c.rate, c.exch, 2);
    EXPECT_EQ(home, yuan(c.home)) << c.foreign << " at " << c.rate;
    EXPECT_EQ(Back(home, c.rate, c.exch), yuan(c.back)) << c.foreign << " at " << c.rate;
    EXPECT_DOUBLE_EQ(RateFrom(home, yuan(c.foreign), c.exch), c.rateFromBoth)
        << c.foreign << " at " << c.rate;
  }
  // The tolerance includes its limit: a difference of 0.51 disagrees, one of exactly 0.50 does
  // not.
  EXPECT_TRUE(Disagrees(yuan("650.51"), yuan("650"), multiplying()));
  EXPECT_FALSE(Disagrees(yuan("650.50"), yuan("650"), multiplying()));
  EXPECT_EQ(RateText(6.5, 4), QStringLiteral("6.5000"));
  // A missing rate is shown as a single blank, not as 0.0000.
  EXPECT_EQ(RateText(0, 4), QStringLiteral(" "));
  // Quantity is amount / price, 10 / 2.5 = 4. The price below is amount / quantity without the
  // sign, so -10 over 4 gives 2.5.
  EXPECT_EQ(QuantityFrom(yuan("10"), 2.5, 2), 4);
  EXPECT_EQ(PriceFrom(yuan("-10"), 4, 2), 2.5);
}

TEST(BillCellsCurrency, DisagreementQuestionText) {
  EXPECT_EQ(DisagreementText(yuan("650"), yuan("120"), 6.5, multiplying()),
            QStringLiteral("[金额 - 外币*汇率]超出误差, 是否确认?\r\n[650.00 - 120.00*6.5000]\r\n\r"
                           "(注：确认后可在需调整误差处按<F11>进行反算)"));
  DisagreementForm rateOfNewLine;
  // This form differs from the default by one blank before the line break. The dividing rule also
  // changes the formula in the text from * to /.
  rateOfNewLine.extraBlank = true;
  EXPECT_TRUE(DisagreementText(yuan("650"), yuan("120"), 6.5, dividing(), rateOfNewLine)
                  .startsWith(QStringLiteral("[金额 - 外币/汇率]超出误差, 是否确认? \r\n")));
}

// ---- Leaving the amount cells ----------------------------------------------

LeaveContext currencyLine(bool newLine) {
  LeaveContext ctx;
  ctx.newLine = newLine;
  ctx.hasCurrency = true;
  ctx.exch = multiplying();
  return ctx;
}

TEST(BillCellsLeave, ForeignAmountOnANewLineGivesTheDebit) {
  RecordingMessages msg;
  EntryFigures e;
  // EntryFigures holds what the cells show (debit, credit, foreign, rate) beside what the line
  // stores (md, mc, md_f, mc_f, nfrat). Leaving a cell compares the two, so a test has to set both
  // to describe a settled line.
  e.rate = e.nfrat = 6.5;
  e.foreign = yuan("100");
  const LeaveAnswer a = LeaveForeignCell(e, currencyLine(true), msg);
  EXPECT_TRUE(a.accepted);
  EXPECT_TRUE(a.askCashFlow);  // the entry got its first amount
  // 100 * 6.5 = 650 goes to the debit cell and to the stored debit at once, which is why leaving
  // the debit cell afterwards finds no change.
  EXPECT_EQ(e.debit, yuan("650"));
  EXPECT_EQ(e.md, yuan("650"));
  EXPECT_EQ(e.md_f, yuan("100"));
  // Leaving the debit cell with the same 650 asks nothing.
  EXPECT_TRUE(LeaveAmountCell(e, true, currencyLine(true), msg).accepted);
  EXPECT_TRUE(msg.asked.isEmpty());
}

TEST(BillCellsLeave, DebitThenForeignAmountGivesTheRate) {
  RecordingMessages msg;
  EntryFigures e;
  // No rate and no foreign amount yet, so there is nothing to convert and the debit is simply
  // stored.
  e.debit = yuan("650");
  EXPECT_TRUE(LeaveAmountCell(e, true, currencyLine(true), msg).accepted);
  EXPECT_EQ(e.md, yuan("650"));
  e.foreign = yuan("100");
  EXPECT_TRUE(LeaveForeignCell(e, currencyLine(true), msg).accepted);
  // Amount and foreign amount are both known and the rate is missing, so the rate is what gets
  // worked out: 650 / 100 = 6.5.
  EXPECT_DOUBLE_EQ(e.rate, 6.5);
  EXPECT_DOUBLE_EQ(e.nfrat, 6.5);
  EXPECT_EQ(e.md_f, yuan("100"));
}

TEST(BillCellsLeave, RateOnANewLineWithAnAmountGivesTheForeignAmount) {
  RecordingMessages msg;
  EntryFigures e;
  // The amount stands on the credit side, so the foreign amount 650 / 6.5 = 100 must go to mc_f
  // and not to md_f.
  e.credit = e.mc = yuan("650");
  e.rate = 6.5;
  EXPECT_TRUE(LeaveRateCell(e, currencyLine(true), msg).accepted);
  EXPECT_EQ(e.mc_f, yuan("100"));
  EXPECT_EQ(e.foreign, yuan("100"));
  EXPECT_DOUBLE_EQ(e.nfrat, 6.5);
}

TEST(BillCellsLeave, StoredLineThatDisagreesAsksAndNoKeepsTheCell) {
  RecordingMessages msg;
  msg.answer = false;
  EntryFigures e;
  e.debit = e.md = yuan("650");
  e.md_f = yuan("100");
  e.rate = e.nfrat = 6.5;
  // 120 * 6.5 = 780 is 130 away from the stored 650, far over the tolerance. On a line that is not
  // new this leads to a question instead of a new amount.
  e.foreign = yuan("120");
  EXPECT_FALSE(LeaveForeignCell(e, currencyLine(false), msg).accepted);
  ASSERT_EQ(msg.asked.size(), 1);
  // The foreign amount appears here as 120, without the decimals that the default form of the
  // question gives it.
  EXPECT_TRUE(msg.asked[0].contains(QStringLiteral("[650.00 - 120*6.5000]")));
  EXPECT_EQ(e.md_f, yuan("100"));  // nothing stored
  msg.answer = true;
  EXPECT_TRUE(LeaveForeignCell(e, currencyLine(false), msg).accepted);
  // The cell still held 120 after the first answer, so the same call with yes stores it.
  EXPECT_EQ(e.md_f, yuan("120"));
}

TEST(BillCellsLeave, UnitPriceGivesTheQuantity) {
  RecordingMessages msg;
  LeaveContext ctx;
  ctx.newLine = true;
  ctx.hasUnit = true;
  EntryFigures e;
  e.price = 2.5;
  e.debit = yuan("10");
  EXPECT_TRUE(LeaveAmountCell(e, true, ctx, msg).accepted);
  // 10 / 2.5 = 4 is stored as the debit quantity because the debit cell was left; the credit
  // quantity stays 0.
  EXPECT_DOUBLE_EQ(e.nd_s, 4);
  EXPECT_DOUBLE_EQ(e.quantity, 4);
  EXPECT_DOUBLE_EQ(e.nc_s, 0);
  // With a quantity the price follows the amount instead.
  e.credit = yuan("30");
  e.nc_s = 6;
  EXPECT_TRUE(LeaveAmountCell(e, false, ctx, msg).accepted);
  // 30 / 6 = 5 replaces the price of 2.5: a quantity already there is kept and the price gives
  // way.
  EXPECT_DOUBLE_EQ(e.price, 5);
}

TEST(BillCellsLeave, RefusalsOfTheAmountColumns) {
  struct Case {
    PzMode pzState;
    bool bank, person, editable;
    const char* message;
  };
  const Case cases[] = {
      {PzMode::Fill, true, false, true, "此分录已在银行对账中两清,不能修改"},
      {PzMode::OutsideQuery, false, true, true, "此分录已在个人往来对账中两清,不能修改"},
      {PzMode::OutsideFill, false, false, false, "不能修改借方金额"},
  };
  for (const auto& c : cases) {
    RecordingMessages msg;
    LeaveContext ctx;
    ctx.pzState = c.pzState;
    ctx.bankMark = c.bank;
    ctx.personMark = c.person;
    ctx.valueEditable = c.editable;
    EntryFigures e;
    // The cell must differ from the stored zero, since an unchanged cell is accepted before the
    // rights are looked at.
    e.debit = yuan("10");
    EXPECT_FALSE(LeaveAmountCell(e, true, ctx, msg).accepted) << c.message;
    EXPECT_EQ(msg.Last(), QString::fromUtf8(c.message));
    // A refusal leaves the stored amount alone; the typed 10 is only in the cell.
    EXPECT_TRUE(e.md.IsZero());
  }
  // An unchanged cell is accepted before any right is asked.
  RecordingMessages msg;
  LeaveContext locked;
  locked.pzState = PzMode::OutsideFill;
  locked.valueEditable = false;
  EntryFigures same;
  same.debit = same.md = yuan("100.00");
  EXPECT_TRUE(LeaveAmountCell(same, true, locked, msg).accepted);
  EXPECT_TRUE(msg.shown.isEmpty());
}

// ---- Amount keys -------------------------------------------------------------

TEST(BillCellsKeys, SpaceMovesTheAmountToTheOtherSide) {
  EntryFigures e;
  e.debit = e.md = yuan("500");
  e.md_f = yuan("80");
  e.nd_s = 3;
  // Amount, foreign amount and quantity all change sides together. If one stayed behind, the line
  // would have a debit with a credit quantity or the like.
  const KeyResult r = SpaceKey(e, Side::Debit);
  EXPECT_TRUE(r.focusOther);
  EXPECT_EQ(e.debit, Money());
  EXPECT_EQ(e.credit, yuan("500"));
  EXPECT_EQ(e.mc, yuan("500"));
  EXPECT_EQ(e.md, Money());
  EXPECT_EQ(e.mc_f, yuan("80"));
  EXPECT_DOUBLE_EQ(e.nc_s, 3);
  EXPECT_EQ(e.md_f, Money());
  // Space in the empty debit cell brings the credit back.
  const KeyResult back = SpaceKey(e, Side::Debit);
  // The amount came to the cell where the key was pressed, so the focus stays there.
  EXPECT_FALSE(back.focusOther);
  EXPECT_EQ(e.debit, yuan("500"));
  EXPECT_EQ(e.credit, Money());
  EXPECT_EQ(e.md_f, yuan("80"));
}

TEST(BillCellsKeys, SpaceOnALockedOutsideEntryTurnsTheSign) {
  EntryFigures e;
  e.debit = e.md = yuan("500");
  SpaceKey(e, Side::Debit, true);
  // The locked entry changes side and sign together: debit 500 becomes credit -500, so debit minus
  // credit remains 500 and the voucher's balance is kept.
  EXPECT_EQ(e.credit, yuan("-500"));
  EXPECT_EQ(e.mc, yuan("-500"));
}

TEST(BillCellsKeys, EqualsBalancesOnThisLine) {
  struct Case {
    Side side;
    const char* debitTotal;
    const char* creditTotal;
    const char* lineDebit;
    const char* lineCredit;
    const char* debitAfter;
    const char* creditAfter;
  };
  const Case cases[] = {
      // Debits 1000, credits 600 on other lines, "=" in the credit cell of a new line.
      {Side::Credit, "1000", "600", "0", "0", "0", "400"},
      {Side::Debit, "600", "1000", "0", "0", "400", "0"},
      // The line's own amount is left out of the balance.
      {Side::Credit, "1000", "700", "0", "100", "0", "400"},
      {Side::Debit, "1000", "700", "0", "100", "-400", "0"},
      // Balanced: nothing happens.
      {Side::Debit, "500", "500", "0", "0", "0", "0"},
  };
  for (const auto& c : cases) {
    EntryFigures e;
    e.debit = e.md = yuan(c.lineDebit);
    e.credit = e.mc = yuan(c.lineCredit);
    // Both totals include this line. With 1000 and 700 and a credit of 100 on the line, the other
    // lines hold 1000 and 600: the credit cell gets 400, the debit cell -400, and the other side
    // of the line is cleared.
    EqualsKey(e, c.side, yuan(c.debitTotal), yuan(c.creditTotal));
    EXPECT_EQ(e.debit, yuan(c.debitAfter)) << c.debitTotal << "/" << c.creditTotal;
    EXPECT_EQ(e.credit, yuan(c.creditAfter)) << c.debitTotal << "/" << c.creditTotal;
  }
}

TEST(BillCellsKeys, EqualsTurnsAQuantityAgainstTheNewAmount) {
  EntryFigures e;
  e.nd_s = 5;
  EqualsKey(e, Side::Debit, yuan("1000"), yuan("700"));  // the balance is -300 on the debit side
  EXPECT_EQ(e.debit, yuan("-300"));
  // The quantity takes the sign of the new amount, so -300 does not stand beside a quantity of +5.
  EXPECT_DOUBLE_EQ(e.nd_s, -5);
}

TEST(BillCellsKeys, DigitAndMinusKeys) {
  EntryFigures e;
  e.credit = e.mc = yuan("300");
  e.mc_f = yuan("50");
  // A digit typed on the debit side starts a new amount there: the credit is cleared, but the
  // foreign amount of 50 is kept and moves over to the debit side.
  DigitKey(e, Side::Debit);
  EXPECT_EQ(e.credit, Money());
  EXPECT_EQ(e.mc, Money());
  EXPECT_EQ(e.md_f, yuan("50"));
  EXPECT_EQ(e.mc_f, Money());

  EntryFigures q;
  q.debit = q.md = yuan("200");
  q.nd_s = 10;
  q.quantity = 10;
  // The quantity turns with the sign of the amount, in its cell and in the stored figure; a second
  // "-" turns it back.
  MinusKey(q, Side::Debit);
  EXPECT_DOUBLE_EQ(q.nd_s, -10);
  EXPECT_DOUBLE_EQ(q.quantity, -10);
  q.debit = yuan("-200");
  MinusKey(q, Side::Debit);  // a negative amount turned positive by "-"
  EXPECT_DOUBLE_EQ(q.nd_s, 10);
}

TEST(BillCellsKeys, BackCalculation) {
  EntryFigures e;
  e.debit = e.md = yuan("650");
  e.foreign = e.md_f = yuan("100");
  // The second argument picks the figure to work out from the others: 2 the rate, 5 the foreign
  // amount, 6 the debit and 7 the credit. Here the rate is 650 / 100 = 6.5.
  RecalcKey(e, 2, false, multiplying(), 2, 2, 2);
  EXPECT_DOUBLE_EQ(e.nfrat, 6.5);

  e.rate = 6.4;
  RecalcKey(e, 5, false, multiplying(), 2, 2, 2);
  // 650 / 6.4 = 101.5625, rounded to 101.56. The rate comes from the cell; the stored 6.5 would
  // have given 100.
  EXPECT_EQ(e.md_f, yuan("101.56"));

  EntryFigures c;
  c.foreign = c.mc_f = yuan("100");
  c.rate = 6.5;
  // The credit of 1 does not fit 100 * 6.5 and is replaced by 650, in the cell and in the stored
  // amount.
  c.credit = c.mc = yuan("1");
  RecalcKey(c, 7, false, multiplying(), 2, 2, 2);
  EXPECT_EQ(c.mc, yuan("650"));
  EXPECT_EQ(c.credit, yuan("650"));
  RecalcKey(c, 6, false, multiplying(), 2, 2, 2);  // to the debit side
  // Working out the debit of a line that stood on the credit side moves the whole line, foreign
  // amount included, so that no figure is left on both sides.
  EXPECT_EQ(c.md, yuan("650"));
  EXPECT_EQ(c.mc, Money());
  EXPECT_EQ(c.md_f, yuan("100"));
  EXPECT_EQ(c.mc_f, Money());
  // Missing inputs change nothing.
  EntryFigures none;
  // Amount and foreign amount are both zero, so no rate can be formed; changed tells the caller
  // that the line stayed as it was.
  EXPECT_FALSE(RecalcKey(none, 2, false, multiplying(), 2, 2, 2).changed);
}

}  // namespace

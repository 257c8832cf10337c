// Compare audit pairing: retyped lines agree in any order and with thousands
// separators; a planted difference in one field is found and blocks the audit.
#include "ReviewFixture.h"
#include "voucher/CompareAudit.h"

namespace {

// Checks how ComparePairing pairs retyped voucher lines with stored ones, on each engine in
// kTestEngines. SetUp stores a three-line voucher and loads it into pairing_.stored. The matching
// tests then fill pairing_.typed, call MatchAll and compare the marks left on both lists, so the
// typed lines have to be in place before the match.
class CompareAuditTest : public ReviewEngineTest {
 protected:
  void SetUp() override {
    ReviewTest::SetUp();
    Line(3, 9, 1, "5501", 1000, 0, {{"cdept_id", "0101"}});
    Line(3, 9, 2, "1002", 0, 1000);
    Line(3, 9, 3, "6001", 0, 0);  // neither side: a credit line without amount
    ASSERT_TRUE(ComparePairing::LoadStored(conn_, 3, QStringLiteral("记"), 9, 2, pairing_.stored, &seq_, &book_));
  }
  static CompareLine Typed(const QString& code, const QString& dir, const QString& amount,
                           const QString& dept = {}) {
    CompareLine l;
    l.code = code;
    l.dir = dir;
    l.amount = amount;
    l.dept = dept;
    return l;
  }
  // A typed line carries Y or X, a stored line the 1-based number of the typed line it paired
  // with, and _ stands for no mark. In "Y Y Y | 3 1 2" the first stored line went to the third
  // typed one.
  QString Marks() const {
    QStringList t, s;
    for (const CompareLine& l : pairing_.typed) t << (l.mark.isEmpty() ? QStringLiteral("_") : l.mark);
    for (const CompareLine& l : pairing_.stored) s << (l.mark.isEmpty() ? QStringLiteral("_") : l.mark);
    return t.join(QLatin1Char(' ')) + QStringLiteral(" | ") + s.join(QLatin1Char(' '));
  }
  ComparePairing pairing_;
  // Both start at values other than the 1 and 0 expected after loading, so the first test proves
  // that LoadStored wrote them.
  int seq_ = 0, book_ = -1;
};

INSTANTIATE_TEST_SUITE_P(Engines, CompareAuditTest, kTestEngines, TestEngineName);

TEST_P(CompareAuditTest, StoredLinesShowTheSideTheirDebitDecides) {
  EXPECT_EQ(seq_, 1);
  EXPECT_EQ(book_, 0);
  ASSERT_EQ(pairing_.stored.size(), 3);
  EXPECT_EQ(pairing_.stored[0].dir, QStringLiteral("借"));
  EXPECT_EQ(pairing_.stored[0].amount, QStringLiteral("1,000.00"));
  EXPECT_EQ(pairing_.stored[0].dept, QStringLiteral("0101"));
  EXPECT_EQ(pairing_.stored[1].dir, QStringLiteral("贷"));
  EXPECT_EQ(pairing_.stored[2].dir, QStringLiteral("贷"));
  EXPECT_EQ(pairing_.stored[2].amount, QString());
}

TEST_P(CompareAuditTest, RetypedLinesAgreeInAnyOrderAndAPlantedDifferenceIsFound) {
  pairing_.typed = {Typed("1002", "贷", "1000"), Typed("6001", "贷", ""), Typed("5501", "借", "1,000.00", "0101")};
  pairing_.MatchAll();
  EXPECT_EQ(Marks(), QStringLiteral("Y Y Y | 3 1 2"));
  EXPECT_TRUE(pairing_.AllAgree());

  struct Plant {
    const char* name;
    CompareLine line;
  };
  const QList<Plant> plants = {
      {"amount", Typed("5501", "借", "100.00", "0101")},
      {"department", Typed("5501", "借", "1000", "01")},
      {"direction", Typed("5501", "贷", "1000", "0101")},
      {"account", Typed("5502", "借", "1000", "0101")},
  };
  for (const Plant& p : plants) {
    // Only the third typed line changes, so the other two keep their partners. The first stored
    // line must go from 3 back to _, which also shows that MatchAll drops the marks of an earlier
    // run.
    pairing_.typed[2] = p.line;
    pairing_.MatchAll();
    EXPECT_EQ(Marks(), QStringLiteral("Y Y X | _ 1 2")) << p.name;
    EXPECT_FALSE(pairing_.AllAgree()) << p.name;
  }
}

TEST_P(CompareAuditTest, OneStoredLinePairsOnceAndMissingOrExtraLinesNeverAgree) {
  pairing_.typed = {Typed("1002", "贷", "1000"), Typed("1002", "贷", "1000")};
  pairing_.MatchAll();
  EXPECT_EQ(Marks(), QStringLiteral("Y X | _ 1 _"));
  EXPECT_FALSE(pairing_.AllAgree());
  // Taking back a pair clears the mark on both of its sides, while the X of the unpaired second
  // line stays.
  pairing_.Unmatch(0);
  EXPECT_EQ(Marks(), QStringLiteral("_ X | _ _ _"));
  // Four typed lines face three stored ones, so at least one has no partner, however well the rest
  // match.
  pairing_.typed = {Typed("1002", "贷", "1000"), Typed("6001", "贷", "0"), Typed("5501", "借", "1000", "0101"),
                    Typed("6001", "贷", "")};
  pairing_.MatchAll();
  EXPECT_FALSE(pairing_.AllAgree());
}

}  // namespace

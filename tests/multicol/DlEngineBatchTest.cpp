// Which books a batch print keeps: posted movement from a month on, or a
// non-zero opening at a month, per auxiliary book and over a multi-column
// ledger's columns.
#include "DlEngineFixture.h"
#include "multicol/DlPrint.h"
#include "multicol/DlQualify.h"

namespace {

using basPrnUse::AuxBook;
using basPrnUse::AuxKind;
using dltest::DlTest;

// One book of a table of cases and the answer expected at `period`.
struct Case {
  const char* what;
  AuxBook book;
  int period;
  bool expected;
};

// SetUp runs before each test on a new account set, so every table of cases sees the same few
// lines and openings. The rows go straight into the tables, without the posting engine: ibook 1
// makes a line posted, and GL_accsum gets no movement.
class DlEngineBatchTest : public DlTest {
 protected:
  void SetUp() override {
    // The set behind conn() is made by the base class, so this call has to come before the first
    // insert.
    DlTest::SetUp();
    // 03 is no end department and 0301 lies under it, so a book on 03 has to gather what is
    // entered on 0301.
    conn().Execute(
        QStringLiteral("INSERT INTO Department (cDepCode, cDepName, iDepGrade, bDepEnd) VALUES ('03', "
                       "'销售部', 1, 0), ('0301', '销售一部', 2, 1)"));
    // A null dept, person or item is written as NULL; an item brings item class 01 with it. A null
    // iflag is an ordinary line, 2 one marked in error, 1 a void one.
    auto line = [this](int period, const char* code, const char* dept, const char* person, const char* item,
                       QVariant iflag) {
      conn().Execute(
          QStringLiteral(
              "INSERT INTO GL_accvouch (ibook, iperiod, csign, isignseq, ino_id, inid, dbill_date, "
              "cdigest, ccode, md, mc, cdept_id, cperson_id, citem_class, citem_id, iflag) VALUES (1, ?, "
              "'记', 4, ?, 1, ?, '摘要', ?, 10000, 0, ?, ?, ?, ?, ?)"),
          {period, ++no_, QDate(set_->year(), period, 5), QString::fromUtf8(code),
           dept ? QVariant(QString::fromUtf8(dept)) : QVariant(),
           person ? QVariant(QString::fromUtf8(person)) : QVariant(),
           item ? QVariant(QStringLiteral("01")) : QVariant(),
           item ? QVariant(QString::fromUtf8(item)) : QVariant(), iflag});
    };
    line(2, "660201", "0301", nullptr, nullptr, {});
    line(2, "660202", "01", nullptr, nullptr, 2);
    line(5, "122101", "01", "001", nullptr, {});
    line(3, "500101", nullptr, nullptr, "001", {});
    line(4, "66010301", nullptr, nullptr, nullptr, 2);
    line(4, "660102", nullptr, nullptr, nullptr, 1);  // void
    // Writes GL_accass for the one month given, unlike Opening and KeyOpening, which fill all
    // twelve; so the opening of 122101 exists in month 3 and not in month 2.
    auto opening = [this](const char* code, int period, const char* dept, const char* person, QVariant mb,
                          QVariant mbF, QVariant nbS) {
      conn().Execute(
          QStringLiteral("INSERT INTO GL_accass (ccode, iperiod, cbegind_c, mb, mb_f, nb_s, cdept_id, "
                         "cperson_id) VALUES (?, ?, '借', ?, ?, ?, ?, ?)"),
          {QString::fromUtf8(code), period, mb, mbF, nbS, QString::fromUtf8(dept),
           person ? QVariant(QString::fromUtf8(person)) : QVariant()});
    };
    opening("660201", 1, "01", nullptr, 0, QVariant(), 0);
    opening("660201", 1, "02", nullptr, 0, 0, 5);
    opening("122101", 3, "01", "001", 1000000, 0, 0);
    // The amount is 0 and the foreign amount 10.00, in every month of GL_accsum; a check of the
    // amount alone would miss it.
    Opening(QStringLiteral("66010302"), QStringLiteral("借"), 0, 1000);
  }
  // Raised before each insert, so the six lines get the numbers 1 to 6 and no two share one.
  int no_ = 0;
};

TEST_P(DlEngineBatchTest, MovementOfAuxiliaryBooks) {
  // The line on 122101 is in month 5: asked from month 3 it counts, from month 6 it does not. The
  // one line on 660202 has iflag 2, so the answer depends on the account asked: no at 660202
  // itself, yes at 6602 above it.
  const Case cases[] = {
      {"a parent department has its sub-department's lines", {AuxKind::Dept, "660201", "03"}, 1, true},
      {"an end department needs its own", {AuxKind::Dept, "660201", "0301"}, 1, true},
      {"another department has none", {AuxKind::Dept, "660201", "01"}, 1, false},
      {"an end account leaves out a line marked in error", {AuxKind::Dept, "660202", "01"}, 1, false},
      {"a parent account counts it", {AuxKind::Dept, "6602", "01"}, 1, true},
      {"movement after the printed range counts", {AuxKind::DeptPerson, "122101", "01", "001"}, 3, true},
      {"movement before the month does not", {AuxKind::DeptPerson, "122101", "01", "001"}, 6, false},
      {"another person has none", {AuxKind::DeptPerson, "122101", "01", "002"}, 1, false},
      {"a project item", {AuxKind::ProjectItem, "500101", {}, {}, "01", "001"}, 1, true},
      {"its parent account", {AuxKind::ProjectItem, "5001", {}, {}, "01", "001"}, 3, true},
      {"another item", {AuxKind::ProjectItem, "500101", {}, {}, "01", "002"}, 1, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(basPrnUse::HasMovement(conn(), c.book, c.period), c.expected) << c.what;
}

TEST_P(DlEngineBatchTest, OpeningsCountWhenAnyFigureIsNotZero) {
  // Department 01 has the figures 0, NULL and 0 on 660201, and 02 has 0, 0 and 5, so NULL has to
  // read as zero and the quantity has to count by itself.
  const Case cases[] = {
      {"amount 0, foreign null and quantity 0 is no opening", {AuxKind::Dept, "660201", "01"}, 1, false},
      {"a quantity alone is one", {AuxKind::Dept, "660201", "02"}, 1, true},
      {"a parent account reads its sub-accounts", {AuxKind::Dept, "6602", "02"}, 1, true},
      {"a person's opening at its month", {AuxKind::DeptPerson, "122101", "01", "001"}, 3, true},
      {"and not at another", {AuxKind::DeptPerson, "122101", "01", "001"}, 2, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(basPrnUse::HasOpenBal(conn(), c.book, c.period), c.expected) << c.what;
}

TEST_P(DlEngineBatchTest, AMultiColumnLedgerQualifiesThroughAnyOfItsColumns) {
  // Only Code is filled in and the other members keep their defaults, so the expected answers rest
  // on the codes.
  auto cols = [](std::initializer_list<const char*> codes) {
    std::vector<basDLZ::DlColumn> out;
    for (const char* c : codes) out.push_back({.Code = QString::fromUtf8(c)});
    return out;
  };
  // The third column's sub-account has a foreign opening alone.
  EXPECT_TRUE(basPrnUse::DlHasOpenBal(conn(), cols({"660101", "660102", "660103"}), 1));
  EXPECT_FALSE(basPrnUse::DlHasOpenBal(conn(), cols({"660101", "660102"}), 1));
  // A line marked in error counts under a parent column; a void line never.
  EXPECT_TRUE(basPrnUse::DlHasMovement(conn(), cols({"660101", "660103"}), 4));
  // The void line of 660102 is in April, inside the months asked for, so its flag and not its
  // month gives the answer.
  EXPECT_FALSE(basPrnUse::DlHasMovement(conn(), cols({"660101", "660102"}), 1));
  EXPECT_FALSE(basPrnUse::DlHasMovement(conn(), cols({"660103"}), 5));
}

// Which ledgers a batch prints: movement alone is enough, with or without
// an opening; 有期初余额但本期无发生也打印 takes in an opening without
// movement, 无期初余额,本期无发生也打 every ledger; pages numbered by the
// year print only with movement, whatever the boxes say.
TEST_P(DlEngineBatchTest, ALedgerWithMovementPrintsWithoutAnOpening) {
  auto cols = [](const char* code) { return std::vector<basDLZ::DlColumn>{{.Code = QString::fromUtf8(code)}}; };
  struct Ledger {
    const char* what;
    std::vector<basDLZ::DlColumn> cols;
    int month;
  };
  // 660201 has a posted line in February and no opening; 660103 has a
  // foreign opening every month and a line in April; 660101 neither.
  const Ledger movement{"movement, no opening", cols("660201"), 1};
  const Ledger both{"movement and an opening", cols("660103"), 1};
  // The same account from a later month: its opening is there in each month, but its April line
  // lies before May.
  const Ledger opening{"an opening, no movement from May", cols("660103"), 5};
  const Ledger neither{"neither", cols("660101"), 1};
  // The cases below would prove nothing if 660201 had an opening. Its department openings in
  // GL_accass, one with quantity 5, must not count here.
  ASSERT_FALSE(basPrnUse::DlHasOpenBal(conn(), movement.cols, 1));
  using Choice = basDLZ::DlBatchChoice;
  // byYear sets all three boxes to show that numbering by the year outweighs the other two: the
  // ledger with an opening alone prints under haveQc and allNone, but not under byYear.
  const Choice none{}, haveQc{.haveQc = true}, allNone{.allNone = true, .haveQc = true};
  const Choice byYear{.numberByYear = true, .allNone = true, .haveQc = true};
  const struct {
    const Ledger& ledger;
    const char* boxes;
    Choice choice;
    bool prints;
  } cases[] = {
      {movement, "no box", none, true},         {movement, "by the year", byYear, true},
      {both, "no box", none, true},             {opening, "no box", none, false},
      {opening, "有期初余额", haveQc, true},    {opening, "无期初余额", allNone, true},
      {opening, "by the year", byYear, false},  {neither, "no box", none, false},
      {neither, "有期初余额", haveQc, false},   {neither, "无期初余额", allNone, true},
      {neither, "by the year", byYear, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(basDLZ::DlLedgerPrints(conn(), c.ledger.cols, c.ledger.month, c.choice), c.prints)
        << c.ledger.what << ", " << c.boxes;
}

INSTANTIATE_TEST_SUITE_P(Engines, DlEngineBatchTest, kTestEngines, TestEngineName);

}  // namespace

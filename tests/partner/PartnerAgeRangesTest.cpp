// The customer and supplier aging ranges: the defaults written once per
// kind, template rows relabelled (with and without an open-ended row), the
// editor's labels and refusals as a table, deleting and adding rows, saving
// by position, and a failed write keeping the stored ranges.
#include <gtest/gtest.h>

#include "PartnerFixture.h"
#include "outside/DbConnection.h"
#include "outside/EngineReporter.h"
#include "partner/PartnerAgeRanges.h"

using partner::AgeKind;
using partner::AgeRangeRows;

namespace {

std::string S(const QString& s) { return s.toStdString(); }

// One "num:bound:label" entry per slot, joined by commas, so a whole set compares as one literal.
// A bound of 0 marks the slot that is either open-ended or the leading 账期内.
std::string Slots(const std::vector<partner::AgeSlot>& list) {
  QStringList out;
  for (const auto& s : list) out << QStringLiteral("%1:%2:%3").arg(s.num).arg(s.bound).arg(s.label);
  return S(out.join(QLatin1Char(',')));
}

// Gives "num|label|days" per row. The days are the text of the cell, so an open-ended or blank row
// ends in a bare bar, as in "03|61天以上|", where the slots show 0.
std::string Rows(const AgeRangeRows& rows) {
  QStringList out;
  for (const auto& r : rows.Rows()) out << r.num + QLatin1Char('|') + r.label + QLatin1Char('|') + r.days;
  return S(out.join(QLatin1Char(',')));
}

// Rows from (label, days) pairs numbered 01, 02 …
AgeRangeRows Make(std::initializer_list<std::pair<const char*, const char*>> rows) {
  // Numbers come from the position alone, and the labels and days are taken as given without a
  // check, so a case can start from a label such as "x" that no relabelling would give.
  std::vector<AgeRangeRows::Row> out;
  int k = 0;
  for (const auto& [label, days] : rows)
    out.push_back({QStringLiteral("%1").arg(++k, 2, 10, QLatin1Char('0')), QString::fromUtf8(label),
                   QString::fromUtf8(days)});
  return AgeRangeRows(std::move(out));
}

// Adds the database side to the fixture: a way to plant template rows, and a reporter that
// collects what is said and answers the questions.
class PartnerAgeRangesTest : public PartnerFixture {
 protected:
  // Replaces the stored rows of one kind with numbered template rows, whose cDays holds GLAR or
  // GLAP where a finished range has its label. Only rows with the flag of this kind are deleted,
  // so the other kind keeps its own. A bound of 0 plants an open-ended row.
  void Template(AgeKind kind, std::initializer_list<int> bounds) {
    conn().Execute(QStringLiteral("DELETE FROM AP_billage WHERE cFlag = ?"), {partner::AgeFlag(kind)});
    int k = 0;
    for (int b : bounds)
      conn().Execute(
          QStringLiteral("INSERT INTO AP_billage (cNum, iCount, cDays, cFlag) VALUES (?, ?, ?, ?)"),
          {QStringLiteral("%1").arg(++k, 2, 10, QLatin1Char('0')), b,
           kind == AgeKind::Customer ? QStringLiteral("GLAR") : QStringLiteral("GLAP"),
           partner::AgeFlag(kind)});
  }
  // Messages and questions both land in `said`, and they add up over the whole test unless
  // cleared, so a count covers every call made so far.
  RecordingReporter r_;
};

TEST_P(PartnerAgeRangesTest, EachKindGetsTheSixDefaultsOnceOnFirstUse) {
  // Seven slots come from six stored rows: slot 0, 账期内, is not in the table. That is why both
  // kinds together count 12 below, and why the second customer load must leave that count alone.
  const std::string defaults =
      "0:0:账期内,01:30:1-30天,02:60:31-60天,03:90:61-90天,04:120:91-120天,05:365:121-365天,06:0:365天以上";
  EXPECT_EQ(Slots(partner::LoadAgeSlots(conn(), AgeKind::Customer, r_)), defaults);
  EXPECT_EQ(conn().Scalar(QStringLiteral("SELECT COUNT(*) FROM AP_billage WHERE cFlag = 'GP'")).toInt(), 0)
      << "the supplier ranges come on the supplier aging's first use";
  EXPECT_EQ(Slots(partner::LoadAgeSlots(conn(), AgeKind::Supplier, r_)), defaults);
  EXPECT_EQ(Slots(partner::LoadAgeSlots(conn(), AgeKind::Customer, r_)), defaults);
  EXPECT_EQ(conn().Scalar(QStringLiteral("SELECT COUNT(*) FROM AP_billage")).toInt(), 12);
  EXPECT_TRUE(r_.said.isEmpty());
}

TEST_P(PartnerAgeRangesTest, TemplateRowsAreRelabelledFromTheirBounds) {
  partner::LoadAgeSlots(conn(), AgeKind::Supplier, r_);  // untouched by the customer relabelling
  // No bound here is 0, so relabelling has to add the open-ended row itself: 04, starting one day
  // after 90, as 91天以上.
  Template(AgeKind::Customer, {30, 60, 90});
  ASSERT_TRUE(partner::RelabelAgeTemplates(conn(), AgeKind::Customer, r_));
  EXPECT_EQ(Slots(partner::LoadAgeSlots(conn(), AgeKind::Customer, r_)),
            "0:0:账期内,01:30:1-30天,02:60:31-60天,03:90:61-90天,04:0:91天以上");
  // The open-ended row is already there, so none is added, and its label takes the previous bound
  // as it is: 60天以上, not 61.
  Template(AgeKind::Customer, {30, 60, 0});
  ASSERT_TRUE(partner::RelabelAgeTemplates(conn(), AgeKind::Customer, r_));
  EXPECT_EQ(Slots(partner::LoadAgeSlots(conn(), AgeKind::Customer, r_)),
            "0:0:账期内,01:30:1-30天,02:60:31-60天,03:0:60天以上");
  ASSERT_TRUE(partner::RelabelAgeTemplates(conn(), AgeKind::Customer, r_)) << "nothing left to relabel";
  EXPECT_EQ(conn().Scalar(QStringLiteral("SELECT COUNT(*) FROM AP_billage WHERE cFlag = 'GP'")).toInt(), 6);
  EXPECT_TRUE(r_.said.isEmpty());

  // The open-ended row cannot be added: the relabelling goes back as a
  // whole, the template rows stay for the next load and the failure is said.
  Template(AgeKind::Customer, {30, 60});
  // Has to come after Template, which itself inserts. The load below still works because the rows
  // it finds spare it from writing defaults.
  RefuseInserts(conn(), QStringLiteral("AP_billage"), QStringLiteral("区间表只读"));
  EXPECT_FALSE(partner::RelabelAgeTemplates(conn(), AgeKind::Customer, r_));
  EXPECT_EQ(Slots(partner::LoadAgeSlots(conn(), AgeKind::Customer, r_)), "0:0:账期内,01:30:GLAR,02:60:GLAR");
  ASSERT_FALSE(r_.said.isEmpty());
  EXPECT_TRUE(r_.LastText().startsWith(partner::kAgeRangeWriteFailed)) << S(r_.LastText());
  // The message carries the reason given by the database after the fixed opening text.
  EXPECT_TRUE(r_.LastText().contains(QStringLiteral("区间表只读")));
}

TEST_P(PartnerAgeRangesTest, FailedDefaultsAreSaidAndGiveNoSlot) {
  RefuseInserts(conn(), QStringLiteral("AP_billage"), QStringLiteral("区间表只读"));
  // The list is wholly empty: even slot 0, which needs no stored row, is left out when the
  // defaults cannot be written.
  EXPECT_TRUE(partner::LoadAgeSlots(conn(), AgeKind::Customer, r_).empty());
  EXPECT_EQ(conn().Scalar(QStringLiteral("SELECT COUNT(*) FROM AP_billage")).toInt(), 0);
  ASSERT_EQ(r_.said.size(), 1);
  EXPECT_EQ(S(r_.said[0].caption), "提示信息");
  EXPECT_TRUE(r_.LastText().startsWith(partner::kAgeRangeWriteFailed));
}

// Works on rows in memory without a database, so it is a plain TEST and does not run per engine.
TEST(PartnerAgeRangeRows, EntriesRelabelOrAreRefused) {
  const struct {
    const char* name;
    AgeRangeRows rows;
    // Counted from 1, like the number shown in the row.
    int row;
    const char* entry;
    // Empty when the entry is accepted.
    const char* refusal;
    // A null pointer means the rows must stay exactly as they were before the entry.
    const char* after;
  } cases[] = {
      {"a smaller first bound", Make({{"1-60天", "60"}, {"61-90天", "90"}, {"91天以上", ""}}), 1, "45", "",
       "01|1-45天|45,02|46-90天|90,03|91天以上|"},
      {"a middle bound", Make({{"1-30天", "30"}, {"31-60天", "60"}, {"61-90天", "90"}, {"91天以上", ""}}), 2,
       "50", "", "01|1-30天|30,02|31-50天|50,03|51-90天|90,04|91天以上|"},
      {"the row before the last relabels the last",
       Make({{"1-30天", "30"}, {"31-60天", "60"}, {"61天以上", ""}}), 2, "70", "",
       "01|1-30天|30,02|31-70天|70,03|71天以上|"},
      {"a value on the last row closes it", Make({{"1-30天", "30"}, {"31天以上", ""}}), 2, "400", "",
       "01|1-30天|30,02|31-400天|400,03|400天以上|"},
      {"clearing the last row", Make({{"1-30天", "30"}, {"31-60天", "60"}, {"x", "90"}}), 3, "", "",
       "01|1-30天|30,02|31-60天|60,03|61天以上|"},
      {"blank before the last", Make({{"1-30天", "30"}, {"31天以上", ""}}), 1, " ", "请输入总天数！",
       nullptr},
      {"zero", Make({{"1-30天", "30"}, {"31天以上", ""}}), 1, "0", "总天数应大于0！", nullptr},
      {"below zero", Make({{"1-30天", "30"}, {"31天以上", ""}}), 2, "-5", "总天数应大于0！", nullptr},
      {"not a number", Make({{"1-30天", "30"}, {"31天以上", ""}}), 1, "三十", "总天数应为整数！", nullptr},
      {"not below the next", Make({{"1-30天", "30"}, {"31-60天", "60"}, {"61天以上", ""}}), 1, "60",
       "总天数应小于60", nullptr},
      {"not above the previous", Make({{"1-30天", "30"}, {"31-60天", "60"}, {"61天以上", ""}}), 2, "30",
       "总天数应大于30", nullptr},
      {"the last not above the previous", Make({{"1-30天", "30"}, {"31天以上", ""}}), 2, "20",
       "总天数应大于30", nullptr},
      {"the only row", Make({{"0天以上", ""}}), 1, "30", "", "01|1-30天|30,02|30天以上|"},
      {"the only row at zero", Make({{"0天以上", ""}}), 1, "0", "总天数应大于0！", nullptr},
      {"the only row left blank", Make({{"0天以上", ""}}), 1, "", "", "01|0天以上|"},
  };
  for (const auto& c : cases) {
    // The table is const and Enter changes the rows, so each case works on a copy.
    AgeRangeRows rows = c.rows;
    const std::string before = Rows(rows);
    EXPECT_EQ(S(rows.Enter(c.row, QString::fromUtf8(c.entry))), c.refusal) << c.name;
    EXPECT_EQ(Rows(rows), c.after ? std::string(c.after) : before) << c.name;
  }
}

TEST(PartnerAgeRangeRows, DeletingRelabelsTheNextRowAndAddingRenumbers) {
  RecordingReporter r;
  // The answers are used up in order by the three questions: yes to deleting row 2, no to row 1,
  // yes to row 1 again. Deleting the open-ended row 3 in between is refused with a message and
  // takes no answer.
  r.answers = {true, false, true};
  AgeRangeRows rows = Make({{"1-30天", "30"}, {"31-60天", "60"}, {"61-90天", "90"}, {"91天以上", ""}});
  ASSERT_TRUE(rows.Delete(2, r));
  EXPECT_EQ(S(r.said.constLast().text), "是否要删除序号为 02 的区间吗？");
  // The row after the deleted one takes over its days and starts at the bound before it, 30 and
  // not 31. With no row before it, as in the last deletion below, the label starts at 1.
  EXPECT_EQ(Rows(rows), "01|1-30天|30,02|30-90天|90,03|91天以上|");
  EXPECT_FALSE(rows.Delete(1, r)) << "answered No";
  EXPECT_FALSE(rows.Delete(3, r));
  EXPECT_EQ(S(r.said.constLast().text), "此行不能删除！");
  ASSERT_TRUE(rows.Delete(1, r));
  EXPECT_EQ(Rows(rows), "01|1-90天|90,02|91天以上|");

  // The blank row goes in front of the given row and its new number is returned. The labels of the
  // others stay until a bound is entered: 45 then gives 1-45 and turns 1-90 into 46-90.
  EXPECT_EQ(rows.Add(1), 1);
  EXPECT_EQ(Rows(rows), "01||,02|1-90天|90,03|91天以上|");
  EXPECT_EQ(S(rows.Enter(1, QStringLiteral("45"))), "");
  EXPECT_EQ(Rows(rows), "01|1-45天|45,02|46-90天|90,03|91天以上|");
  rows.Add(2);
  // Takes out the row still without a bound and renumbers, so the rows are back as they were
  // before Add.
  rows.DropBlank();
  EXPECT_EQ(Rows(rows), "01|1-45天|45,02|46-90天|90,03|91天以上|");
}

TEST_P(PartnerAgeRangesTest, SavingReplacesTheRangesByPositionAndAFailureKeepsThem) {
  partner::LoadAgeSlots(conn(), AgeKind::Customer, r_);
  partner::LoadAgeSlots(conn(), AgeKind::Supplier, r_);
  AgeRangeRows rows = AgeRangeRows::Read(conn(), AgeKind::Customer);
  // Read gives the stored rows only, without slot 0.
  ASSERT_EQ(rows.Count(), 6);
  r_.answers = {true, true};
  ASSERT_TRUE(rows.Delete(2, r_));
  // Row 2 is a different range this time: the first deletion took 60 and moved 90 up into its
  // place. With 90 gone too, 120 follows 30 and reads 30-120天.
  ASSERT_TRUE(rows.Delete(2, r_));
  ASSERT_TRUE(partner::SaveAgeRanges(conn(), AgeKind::Customer, rows, r_));
  EXPECT_EQ(Slots(partner::LoadAgeSlots(conn(), AgeKind::Customer, r_)),
            "0:0:账期内,01:30:1-30天,02:120:30-120天,03:365:121-365天,04:0:365天以上");
  EXPECT_EQ(conn().Scalar(QStringLiteral("SELECT COUNT(*) FROM AP_billage WHERE cFlag = 'GP'")).toInt(), 6);

  // The same rows go on being edited after a save. A bound on the open-ended row 4 closes it as
  // 366-730天 and appends row 5, so this save must grow the table where the one before shrank it.
  ASSERT_EQ(S(rows.Enter(4, QStringLiteral("730"))), "");
  ASSERT_TRUE(partner::SaveAgeRanges(conn(), AgeKind::Customer, rows, r_));
  EXPECT_EQ(Slots(partner::LoadAgeSlots(conn(), AgeKind::Customer, r_)),
            "0:0:账期内,01:30:1-30天,02:120:30-120天,03:365:121-365天,04:730:366-730天,05:0:730天以上");
  // The recorder counts the two delete questions as said, so any message from the saves or loads
  // would make it more than 2.
  EXPECT_TRUE(r_.said.size() == 2) << "only the two questions";

  RefuseInserts(conn(), QStringLiteral("AP_billage"), QStringLiteral("区间表只读"));
  // Two ranges over a stored five: had the failed save removed or overwritten any row, the reload
  // below would show it.
  EXPECT_FALSE(
      partner::SaveAgeRanges(conn(), AgeKind::Customer, Make({{"1-10天", "10"}, {"11天以上", ""}}), r_));
  EXPECT_TRUE(r_.LastText().startsWith(partner::kAgeRangeWriteFailed));
  EXPECT_EQ(Slots(partner::LoadAgeSlots(conn(), AgeKind::Customer, r_)),
            "0:0:账期内,01:30:1-30天,02:120:30-120天,03:365:121-365天,04:730:366-730天,05:0:730天以上");
}

// Covers the TEST_P cases only, each run once per engine in kTestEngines.
INSTANTIATE_TEST_SUITE_P(Engines, PartnerAgeRangesTest, kTestEngines, TestEngineName);

}  // namespace

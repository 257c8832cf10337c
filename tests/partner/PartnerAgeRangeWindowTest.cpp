// The range editor 账龄区间设置 offscreen: the stored ranges shown, an entry
// typed into the 总天数 cell relabelling its neighbours or refused with the
// cell back in edit, 增加 and the question when the grid is left without a
// bound, 删除 refusing the open-ended range, and 退出 saving in one
// transaction that keeps the stored ranges when it fails.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "PartnerFixture.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/EngineReporter.h"
#include "partner/PartnerAgeRanges.h"
#include "partner/ui/frmSetRange.h"
#include "support/GridText.h"

using partner::AgeKind;
using partner::frmSetRange;

namespace {

std::string Table(const QTableWidget* t) {
  QStringList out;
  for (int r = 0; r < t->rowCount(); ++r) {
    QStringList cells;
    for (int c = 0; c < t->columnCount(); ++c) cells << (t->item(r, c) ? t->item(r, c)->text() : QString());
    out << cells.join(QLatin1Char('|'));
  }
  return out.join(QLatin1Char(',')).toStdString();
}

std::string Stored(DbConnection& conn, AgeKind kind) {
  QStringList out;
  auto rs = conn.OpenRecordset(
      QStringLiteral("SELECT cNum, cDays, iCount FROM AP_billage WHERE cFlag = ? ORDER BY cNum"),
      dbOpenForwardOnly, {partner::AgeFlag(kind)});
  for (; !rs->Eof(); rs->MoveNext())
    out << rs->Fields(0).toString() + QLatin1Char('|') + rs->Fields(1).toString() + QLatin1Char('|') +
               rs->Fields(2).toString();
  return out.join(QLatin1Char(',')).toStdString();
}

// The open cell editor (closed ones linger until deleted later).
QLineEdit* OpenEditor(const QTableWidget* g) {
  for (QLineEdit* e : g->findChildren<QLineEdit*>())
    if (e->isVisible()) return e;
  return nullptr;
}

class PartnerAgeRangeWindowTest : public PartnerFixture {
 protected:
  // The editor over the customer ranges 30, 60 and the open-ended.
  std::unique_ptr<frmSetRange> Editor() {
    conn().Execute(QStringLiteral("DELETE FROM AP_billage"));
    for (const auto& [num, bound, label] :
         {std::tuple{"01", 30, "1-30天"}, std::tuple{"02", 60, "31-60天"}, std::tuple{"03", 0, "61天以上"}})
      conn().Execute(
          QStringLiteral("INSERT INTO AP_billage (cNum, iCount, cDays, cFlag) VALUES (?, ?, ?, 'GR')"),
          {QString::fromLatin1(num), bound, QString::fromUtf8(label)});
    auto w = std::make_unique<frmSetRange>(Env(), AgeKind::Customer);
    w->SetReporter(&r_);
    w->show();
    QApplication::processEvents();
    return w;
  }
  // Types `text` into the 总天数 cell of grid row r (1 the first) and
  // presses Enter, as the operator does.
  void Type(frmSetRange& w, int r, const QString& text) {
    QTableWidget* g = w.grdSetRange;
    g->setCurrentCell(r - 1, 2);
    g->edit(g->model()->index(r - 1, 2));
    QApplication::processEvents();
    QLineEdit* line = OpenEditor(g);
    ASSERT_NE(line, nullptr);
    line->setText(text);
    QTest::keyClick(line, Qt::Key_Return);
    QApplication::processEvents();
    QApplication::processEvents();
  }
  RecordingReporter r_;
};

TEST_P(PartnerAgeRangeWindowTest, TypedBoundsRelabelTheRangesOrAreRefusedInEdit) {
  auto w = Editor();
  EXPECT_EQ(w->windowTitle(), QStringLiteral("账龄区间设置"));
  EXPECT_EQ(Table(w->grdSetRange), "01|1-30天|30,02|31-60天|60,03|61天以上|");
  EXPECT_EQ(w->grdSetRange->horizontalHeaderItem(1)->text(), QStringLiteral("起止天数"));
  const struct {
    int row;
    const char* typed;
    const char* refusal;  // "" accepted
    const char* after;
  } cases[] = {
      {1, "45", "", "01|1-45天|45,02|46-60天|60,03|61天以上|"},
      {1, "60", "总天数应小于60", "01|1-45天|45,02|46-60天|60,03|61天以上|"},
      {2, "40", "总天数应大于45", "01|1-45天|45,02|46-60天|60,03|61天以上|"},
      {2, "", "请输入总天数！", "01|1-45天|45,02|46-60天|60,03|61天以上|"},
      {1, "0", "总天数应大于0！", "01|1-45天|45,02|46-60天|60,03|61天以上|"},
      {2, "九十", "总天数应为整数！", "01|1-45天|45,02|46-60天|60,03|61天以上|"},
      {3, "400", "", "01|1-45天|45,02|46-60天|60,03|61-400天|400,04|400天以上|"},
  };
  for (const auto& c : cases) {
    r_.said.clear();
    Type(*w, c.row, QString::fromUtf8(c.typed));
    const std::string refusal = c.refusal;
    if (refusal.empty()) {
      EXPECT_TRUE(r_.said.isEmpty()) << c.typed;
    } else {
      ASSERT_EQ(r_.said.size(), 1) << c.typed;
      EXPECT_EQ(r_.said[0].caption, QStringLiteral("提示信息"));
      EXPECT_EQ(r_.said[0].text.toStdString(), refusal);
      // The refused cell is open again for another entry.
      EXPECT_TRUE(w->Editing()) << c.typed;
      EXPECT_EQ(w->grdSetRange->currentRow(), c.row - 1);
      QTest::keyClick(OpenEditor(w->grdSetRange), Qt::Key_Escape);
      QApplication::processEvents();
    }
    EXPECT_EQ(Table(w->grdSetRange), c.after) << c.typed;
  }
  EXPECT_TRUE(w->cmdAdd->isEnabled());
  w->grab().save(gridtext::Artifact(QStringLiteral("partner_age_ranges.png")));
  ASSERT_TRUE(w->Exit());
  EXPECT_EQ(Stored(conn(), AgeKind::Customer), "01|1-45天|45,02|46-60天|60,03|61-400天|400,04|400天以上|0");
}

TEST_P(PartnerAgeRangeWindowTest, AnAddedRangeAsksToGoWhenLeftBlankAndTheLastCannotBeDeleted) {
  auto w = Editor();
  w->grdSetRange->setCurrentCell(1, 2);
  w->Add();
  QApplication::processEvents();
  EXPECT_EQ(w->AddedRow, 2);
  EXPECT_FALSE(w->cmdAdd->isEnabled());
  EXPECT_EQ(Table(w->grdSetRange), "01|1-30天|30,02||,03|31-60天|60,04|61天以上|");
  QTest::keyClick(OpenEditor(w->grdSetRange), Qt::Key_Escape);
  QApplication::processEvents();
  // No: the added range is kept and put in edit again; Yes: it goes.
  r_.answers = {false, true};
  w->LeaveGrid();
  EXPECT_EQ(r_.LastText(), QStringLiteral("是否删除序号为02的区间吗？"));
  QApplication::processEvents();
  EXPECT_TRUE(w->Editing());
  QTest::keyClick(OpenEditor(w->grdSetRange), Qt::Key_Escape);
  QApplication::processEvents();
  w->LeaveGrid();  // the leave the re-edit itself caused is skipped
  EXPECT_EQ(r_.said.size(), 1);
  w->LeaveGrid();
  EXPECT_EQ(r_.said.size(), 2);
  EXPECT_EQ(Table(w->grdSetRange), "01|1-30天|30,02|31-60天|60,03|61天以上|");
  EXPECT_TRUE(w->cmdAdd->isEnabled());

  // An added range with its bound typed is a range like the others.
  w->grdSetRange->setCurrentCell(1, 2);
  w->Add();
  QApplication::processEvents();
  QTest::keyClick(OpenEditor(w->grdSetRange), Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_EQ(w->EnterDays(2, QStringLiteral("45")), QString());
  EXPECT_EQ(Table(w->grdSetRange), "01|1-30天|30,02|31-45天|45,03|46-60天|60,04|61天以上|");
  EXPECT_EQ(w->AddedRow, 0);

  r_.said.clear();
  w->grdSetRange->setCurrentCell(3, 2);
  w->Delete();
  ASSERT_EQ(r_.said.size(), 1);
  EXPECT_EQ(r_.said[0].text, QStringLiteral("此行不能删除！"));
  r_.answers = {true};
  w->grdSetRange->setCurrentCell(1, 2);
  w->Delete();
  EXPECT_EQ(r_.LastText(), QStringLiteral("是否要删除序号为 02 的区间吗？"));
  EXPECT_EQ(Table(w->grdSetRange), "01|1-30天|30,02|30-60天|60,03|61天以上|");
  ASSERT_TRUE(w->Exit());
  EXPECT_EQ(Stored(conn(), AgeKind::Customer), "01|1-30天|30,02|30-60天|60,03|61天以上|0")
      << "the surplus stored row goes";
}

TEST_P(PartnerAgeRangeWindowTest, AFailedSaveKeepsTheStoredRangesAndTheEditorOpen) {
  auto w = Editor();
  ASSERT_EQ(w->EnterDays(3, QStringLiteral("90")), QString());
  RefuseInserts(conn(), QStringLiteral("AP_billage"), QStringLiteral("区间表只读"));
  EXPECT_FALSE(w->Exit());
  ASSERT_FALSE(r_.said.isEmpty());
  EXPECT_EQ(r_.said.constLast().caption, QStringLiteral("提示信息"));
  EXPECT_TRUE(r_.LastText().startsWith(QStringLiteral("账龄区间增加有误，请稍侯再试！")))
      << r_.LastText().toStdString();
  EXPECT_EQ(Stored(conn(), AgeKind::Customer), "01|1-30天|30,02|31-60天|60,03|61天以上|0");
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(Table(w->grdSetRange), "01|1-30天|30,02|31-60天|60,03|61-90天|90,04|90天以上|");
}

INSTANTIATE_TEST_SUITE_P(Engines, PartnerAgeRangeWindowTest, kTestEngines, TestEngineName);

}  // namespace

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
#include "support/PlatformInput.h"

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
  // With `realBoxes` its messages and questions are the program's own boxes.
  std::unique_ptr<frmSetRange> Editor(bool realBoxes = false) {
    conn().Execute(QStringLiteral("DELETE FROM AP_billage"));
    for (const auto& [num, bound, label] :
         {std::tuple{"01", 30, "1-30天"}, std::tuple{"02", 60, "31-60天"}, std::tuple{"03", 0, "61天以上"}})
      conn().Execute(
          QStringLiteral("INSERT INTO AP_billage (cNum, iCount, cDays, cFlag) VALUES (?, ?, ?, 'GR')"),
          {QString::fromLatin1(num), bound, QString::fromUtf8(label)});
    auto w = std::make_unique<frmSetRange>(Env(), AgeKind::Customer);
    if (!realBoxes) w->SetReporter(&r_);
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

// A bound refused with its message (the real box, answered by a click) and
// corrected is taken however its cell is then left: Enter, Tab, a click on
// another range's bound, on 增加 or on 退出, with keys and clicks sent to
// the window as the platform sends them. The cell is corrected as a user
// does it: its text selected by Ctrl+A and the new bound typed over it.
// What the cell shows is what the labels, the ranges and AP_billage keep.
TEST_P(PartnerAgeRangeWindowTest, ABoundCorrectedAfterItsMessageIsTakenHoweverTheCellIsLeft) {
  using platforminput::Answered;
  using platforminput::Click;
  using platforminput::Key;
  using platforminput::Type;
  enum class Leave { Enter, Tab, OtherBound, Add, Exit };
  struct Case {
    int row;            // 1..3 over the ranges 30, 60 and the open-ended
    const char* typed;  // over the cell's text ("" the text deleted)
    const char* said;
    const char* fix;
    const char* shown;  // the rows after the correction
  };
  const Case cases[] = {
      {1, "60", "总天数应小于60", "45", "01|1-45天|45,02|46-60天|60,03|61天以上|"},
      {2, "20", "总天数应大于30", "50", "01|1-30天|30,02|31-50天|50,03|51天以上|"},
      {2, "", "请输入总天数！", "50", "01|1-30天|30,02|31-50天|50,03|51天以上|"},
      {1, "0", "总天数应大于0！", "20", "01|1-20天|20,02|21-60天|60,03|61天以上|"},
      {2, "9x", "总天数应为整数！", "50", "01|1-30天|30,02|31-50天|50,03|51天以上|"},
      {3, "40", "总天数应大于60", "400", "01|1-30天|30,02|31-60天|60,03|61-400天|400,04|400天以上|"},
  };
  const std::pair<Leave, const char*> ways[] = {{Leave::Enter, "Enter"},
                                                {Leave::Tab, "Tab"},
                                                {Leave::OtherBound, "a click on another bound"},
                                                {Leave::Add, "增加"},
                                                {Leave::Exit, "退出"}};
  for (const Case& c : cases)
    for (const auto& [way, wayName] : ways) {
      SCOPED_TRACE(std::string("\"") + c.typed + "\" into row " + std::to_string(c.row) + ", left by " +
                   wayName);
      auto w = Editor(true);
      w->activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
      QTableWidget* g = w->grdSetRange;
      const auto cellAt = [g](int row) { return g->visualRect(g->model()->index(row - 1, 2)).center(); };
      const auto leave = [&] {
        switch (way) {
          case Leave::Enter:
            Key(w.get(), Qt::Key_Return);
            break;
          case Leave::Tab:
            Key(w.get(), Qt::Key_Tab);
            break;
          case Leave::OtherBound:
            Click(g->viewport(), cellAt(c.row == 1 ? 2 : 1));
            break;
          case Leave::Add:
            Click(w->cmdAdd);
            break;
          case Leave::Exit:
            Click(w->cmdExit);
            break;
        }
      };
      const auto overType = [&](const QString& text) {
        Key(w.get(), Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty())
          Key(w.get(), Qt::Key_Backspace);
        else
          Type(w.get(), text);
      };
      EXPECT_EQ(Answered([&] {
                  Click(g->viewport(), cellAt(c.row));
                  Key(w.get(), Qt::Key_F2);
                  overType(QString::fromUtf8(c.typed));
                  leave();
                }),
                QStringList{QString::fromUtf8(c.said)});
      EXPECT_TRUE(w->isVisible()) << "a refused bound keeps the editor";
      EXPECT_EQ(Stored(conn(), AgeKind::Customer), "01|1-30天|30,02|31-60天|60,03|61天以上|0")
          << "nothing refused is stored";
      // The refused cell is open again for its correction.
      ASSERT_TRUE(QTest::qWaitFor([&] { return w->Editing(); }));
      EXPECT_EQ(g->currentRow(), c.row - 1);
      EXPECT_EQ(Answered([&] {
                  overType(QString::fromLatin1(c.fix));
                  leave();
                }),
                QStringList{});
      if (way == Leave::Exit) {
        EXPECT_FALSE(w->isVisible()) << "退出 took the bound and closed the editor";
      } else if (way == Leave::Add) {
        // 增加 acted on the ranges with the bound taken: a blank range in
        // front of the corrected one, open for its bound; leaving it blank
        // for 退出 asks whether it goes.
        QStringList rows = QString::fromUtf8(c.shown).split(QLatin1Char(','));
        rows.insert(c.row - 1, QStringLiteral("||"));
        for (int i = 0; i < rows.size(); ++i)
          rows[i] =
              QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0')) + rows[i].mid(rows[i].indexOf('|'));
        ASSERT_TRUE(QTest::qWaitFor([&] { return w->Editing(); }));
        EXPECT_EQ(Table(g), rows.join(QLatin1Char(',')).toStdString());
        EXPECT_EQ(w->AddedRow, c.row);
        EXPECT_EQ(
            Answered([&] { Click(w->cmdExit); }),
            QStringList{QStringLiteral("是否删除序号为%1的区间吗？").arg(c.row, 2, 10, QLatin1Char('0'))});
        (void)QTest::qWaitFor([&] { return Table(g) == c.shown && !w->Editing(); });
        EXPECT_EQ(Table(g), c.shown);
        EXPECT_EQ(Answered([&] { Click(w->cmdExit); }), QStringList{});
        EXPECT_FALSE(w->isVisible()) << "退出 closed the editor";
      } else {
        (void)QTest::qWaitFor([&] { return Table(g) == c.shown && !w->Editing(); });
        EXPECT_EQ(Table(g), c.shown);
        EXPECT_FALSE(w->Editing()) << "the cell is closed";
        if (&c == &cases[0] && way == Leave::OtherBound)
          w->grab().save(gridtext::Artifact(QStringLiteral("partner_age_ranges_corrected.png")));
        EXPECT_EQ(Answered([&] { Click(w->cmdExit); }), QStringList{});
        EXPECT_FALSE(w->isVisible()) << "退出 closed the editor";
      }
      EXPECT_EQ(Stored(conn(), AgeKind::Customer), std::string(c.shown) + "0");
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, PartnerAgeRangeWindowTest, kTestEngines, TestEngineName);

}  // namespace

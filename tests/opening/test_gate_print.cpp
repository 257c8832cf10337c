// The entry gate of the opening balances and the rows a print range takes.
#include <gtest/gtest.h>

#include <QSet>

#include "opening/QcGate.h"
#include "opening/QcPrint.h"
#include "outside/TaskGate.h"

namespace {

// A gate that grants what it is told: rights and free functions by id.
class FakeGate : public TaskGate::Authority {
 public:
  // An id in rights may be used by the operator; an id in free is not held by another station at
  // the moment. Being free is no help without the right.
  QSet<QString> rights, free;
  QString error;
  // Mode 1 asks for the right alone; another mode also needs the function to be free. A refusal in
  // either mode leaves an error text behind, so the caller has to clear it.
  bool Request(const QString& id, int mode) override {
    const bool ok = mode == 1 ? rights.contains(id) : rights.contains(id) && free.contains(id);
    if (!ok) error = QStringLiteral("[%1]正被其他站点使用").arg(id);
    return ok;
  }
  int ErrNumber() const override { return error.isEmpty() ? 0 : 1; }
  QString ErrDescription() const override { return error; }
  void ClearError() override { error.clear(); }
};

// Handed to EnterGate as the source of the function names in its messages.
QString Name(const QString& id) { return id == Qc::kEditFunction ? QStringLiteral("录入期初余额") : QStringLiteral("查看期初余额"); }

}  // namespace

TEST(OpeningGate, TheEditFunctionWhenFreeElseTheBrowseFunctionWithAWord) {
  const QString edit = Qc::kEditFunction, browse = Qc::kBrowseFunction;
  // Each case gives the rights, the free functions, then the expected open flag, edit flag and
  // message. With both rights but only browse free, the window opens read-only and says why; with
  // the browse right alone it opens read-only without a word.
  struct {
    QSet<QString> rights, free;
    bool open, editMode;
    const char* message;
  } cases[] = {
      {{edit, browse}, {edit, browse}, true, true, ""},
      {{edit, browse}, {browse}, true, false, "[录入期初余额]功能暂时不能执行！您只能以[查看期初余额]功能进入！"},
      {{edit, browse}, {}, false, false, "[GL010302]正被其他站点使用"},
      {{browse}, {browse}, true, false, ""},
      {{}, {}, false, false, "您没有执行[查看期初余额]功能的权限！"},
      {{browse}, {}, false, false, "[GL010302]正被其他站点使用"},
  };
  for (const auto& c : cases) {
    FakeGate gate;
    gate.rights = c.rights;
    gate.free = c.free;
    const Qc::GateResult r = Qc::EnterGate(gate, Name);
    EXPECT_EQ(r.open, c.open) << c.message;
    EXPECT_EQ(r.edit, c.editMode) << c.message;
    EXPECT_EQ(r.message, QString::fromUtf8(c.message));
    // Even a probe that failed on the way to an answer must not leave its error in the gate.
    EXPECT_TRUE(gate.error.isEmpty());
  }
}

TEST(OpeningPrint, RangesTakeAccountsWithTheirSubRows) {
  QList<Qc::GridRow> rows;
  // Appends an account row and, if foreign, a second row with the same code. The two point at each
  // other through link1, which holds list positions.
  const auto add = [&](const char* code, int grade, double opening, bool foreign = false) {
    Qc::GridRow r;
    r.code = QString::fromLatin1(code);
    r.grade = grade;
    r.values.opening = Money::FromDouble(opening, 2);
    const int at = static_cast<int>(rows.size());
    rows << r;
    if (foreign) {
      Qc::GridRow f = r;
      f.rowKind = Qc::RowKind::Foreign;
      f.link1 = at;
      rows[at].link1 = at + 1;
      rows << f;
    }
  };
  add("1001", 1, 5);
  add("100101", 2, 5);
  add("1002", 1, 0);
  add("100201", 2, 0, true);
  add("10020101", 3, 7);
  add("1122", 1, 0);
  // The code lengths of grades 1 to 3, so 10020101 with eight digits is grade 3.
  const QList<int> lens{4, 6, 8};
  // The expected numbers are list positions; 100201 takes two, 3 and 4, for its amount and foreign
  // rows. The range up to 1002 stops before 100201, which sorts after it. Grades 2 to 2 take the
  // foreign row along with its account. With the last flag set, rows with a zero opening drop out:
  // 1002 goes although 10020101 below it has 7.
  struct {
    Qc::PrintRange range;
    QList<int> rows;
  } cases[] = {
      {{QStringLiteral("1001"), QStringLiteral("1002"), 0, 0, false}, {0, 1, 2}},
      {{{}, {}, 2, 2, false}, {1, 3, 4}},
      {{{}, {}, 0, 0, true}, {0, 1, 5, 6}},
      {{QStringLiteral("1002"), {}, 3, 3, false}, {5}},
  };
  rows[6].values.opening = Money::FromYuan(1);  // 1122 has an opening
  for (const auto& c : cases) EXPECT_EQ(Qc::PrintRows(rows, c.range, lens), c.rows);
}

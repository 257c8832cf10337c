// The archive windows over an archive of a few thousand records, on both
// engines, driven by real keys and clicks: a code typed into the list is
// sought in the whole archive and 修改 changes that record; Ctrl+End and
// Ctrl+Home reach the archive's last and first records; the scroll bar is
// the archive's. The list once held only the parts read: the typed code
// stayed on the first record, and 修改 stored the new name there. Another
// station's additions and deletions are seen after a refusal names them.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <optional>

#include "outside/ArchiveImport.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "shell/ArchiveEditor.h"
#include "shell/ui/ArchiveRowsModel.h"
#include "shell/ui/frmArchive.h"
#include "support/PlatformInput.h"
#include "support/TestAccountSet.h"

namespace {

using ArchiveEditor::Kind;

constexpr int kGrown = 3000;

std::string S(const QString& s) { return s.toStdString(); }

struct GrownKind {
  Kind kind;
  const char* scope;
  ArchiveKind archive;
  const char* table;
  const char* codeColumn;
  const char* nameColumn;
  const char* first;    // the archive's first code
  const char* last;     // ...and its last
  const char* sought;   // a code far past the first part
  const char* missing;  // a code the archive does not hold
};

const GrownKind kKinds[] = {
    {Kind::Customer, "", ArchiveKind::Customers, "Customer", "cCusCode", "cCusName", "001", "C0003000",
     "C0002999", "C0099999"},
    {Kind::Account, "", ArchiveKind::Accounts, "code", "ccode", "ccode_name", "1001", "66023299", "66023199",
     "66029999"},
    {Kind::Project, "01", ArchiveKind::Projects, "fitemss01", "citemcode", "citemname", "001", "P0003000",
     "P0002999", "P0099999"},
    {Kind::Person, "", ArchiveKind::Persons, "Person", "cPersonCode", "cPersonName", "001", "E0003000",
     "E0002999", "E0099999"},
};

// The CSV of the grown archive, as an office imports it: `line` takes the
// record's number with seven digits (%1) and without (%2).
QByteArray Numbered(const char* head, const QString& line) {
  QByteArray csv = head;
  for (int i = 1; i <= kGrown; ++i) csv += line.arg(i, 7, 10, QLatin1Char('0')).arg(i).toUtf8();
  return csv;
}

QByteArray GrownCsv(Kind kind) {
  switch (kind) {
    case Kind::Customer:
      return Numbered("code,name\n", QStringLiteral("C%1,客户%2\n"));
    case Kind::Person:
      return Numbered("code,name,department\n", QStringLiteral("E%1,职员%2,02\n"));
    case Kind::Project:
      return Numbered("class,code,name,category\n", QStringLiteral("01,P%1,项目%2,01\n"));
    case Kind::Account: {
      // Thirty expense kinds under 6602, ninety-nine accounts under each.
      QByteArray csv = "code,name\n";
      for (int g = 3; g <= 32; ++g) {
        const QString kindCode = QStringLiteral("6602%1").arg(g, 2, 10, QLatin1Char('0'));
        csv += (kindCode + QStringLiteral(",费用%1\n").arg(g)).toUtf8();
        for (int n = 1; n <= 99; ++n)
          csv += (kindCode + QStringLiteral("%1,明细%2\n").arg(n, 2, 10, QLatin1Char('0')).arg(n)).toUtf8();
      }
      return csv;
    }
    default:
      return {};
  }
}

class ArchiveWindowFindTest : public EngineTest {
 protected:
  void SetUp() override { set_.emplace(TestAccountSet::Create(TestAccountSet::kYear, 1, GetParam())); }
  DbConnection& acc() { return set_->acc(); }
  void Grow(const GrownKind& k) {
    ArchiveImport::ImportBytes(acc(), set_->writer(), k.archive, QStringLiteral("grown.csv"),
                               GrownCsv(k.kind));
  }
  QString StoredName(const GrownKind& k, const QString& code) {
    return acc()
        .Scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3=?")
                    .arg(QLatin1String(k.nameColumn), QLatin1String(k.table), QLatin1String(k.codeColumn)),
                {code})
        .toString();
  }
  int Stored(const GrownKind& k) {
    return acc().Scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(k.table))).toInt();
  }
  std::unique_ptr<frmArchive> Open(const GrownKind& k) {
    auto w = std::make_unique<frmArchive>(k.kind, acc(), ArchiveEditor::SchemesFor(QStringLiteral("4-2-2-2")),
                                          QString::fromLatin1(k.scope), true);
    w->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    return w;
  }
  // The code of the current row; empty when none is current.
  static QString Current(frmArchive& w) {
    const QModelIndex at = w.Grid->currentIndex();
    return at.isValid() ? w.CodeAt(at.row()) : QString();
  }
  static bool InSight(frmArchive& w, int row) {
    return w.Grid->viewport()->rect().contains(w.Grid->visualRect(w.Grid->model()->index(row, 1)));
  }
  // A click on the name cell of a row, scrolled into sight first.
  static void ClickRow(frmArchive& w, int row) {
    w.Grid->scrollTo(w.Grid->model()->index(row, 1));
    EXPECT_TRUE(InSight(w, row)) << row;
    const QRect cell = w.Grid->visualRect(w.Grid->model()->index(row, 1));
    platforminput::Click(w.Grid->viewport(), cell.center());
  }
  std::optional<TestAccountSet> set_;
};

TEST_P(ArchiveWindowFindTest, ATypedCodeIsSoughtInTheArchiveAndModifyChangesThatRecord) {
  for (const GrownKind& k : kKinds) {
    SCOPED_TRACE(k.table);
    Grow(k);
    const int stored = Stored(k);
    auto w = Open(k);
    const QString sought = QString::fromLatin1(k.sought);
    // The list is the archive's: its rows, its scroll bar.
    ASSERT_EQ(w->RowCount(), stored);
    QScrollBar* bar = w->Grid->verticalScrollBar();
    EXPECT_EQ(bar->maximum() + bar->pageStep(), stored);
    ASSERT_GT(w->RowOf(sought), ArchiveRowsModel::kPart);

    // Click a cell, Ctrl+Home, type the code.
    ClickRow(*w, 2);
    EXPECT_EQ(Current(*w), w->CodeAt(2));
    platforminput::Key(w.get(), Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(S(Current(*w)), k.first);
    platforminput::Type(w.get(), sought);
    EXPECT_EQ(S(Current(*w)), k.sought);
    EXPECT_EQ(S(w->txtCode->text()), k.sought);
    EXPECT_EQ(w->NotFoundText(), QString());
    // The row found is in sight.
    EXPECT_TRUE(InSight(*w, w->RowOf(sought)));

    const QString first = StoredName(k, QString::fromLatin1(k.first));
    w->txtName->setText(QStringLiteral("查找后修改"));
    EXPECT_EQ(platforminput::Answered([&] { platforminput::Click(w->cmdEdit); }), QStringList());
    EXPECT_EQ(StoredName(k, sought), QStringLiteral("查找后修改"));
    EXPECT_EQ(StoredName(k, QString::fromLatin1(k.first)), first);
    EXPECT_EQ(S(Current(*w)), k.sought);
    EXPECT_EQ(w->Grid->model()->index(w->RowOf(sought), 1).data().toString(), QStringLiteral("查找后修改"));

    // Back in the list, Ctrl+End and Ctrl+Home: the archive's last and
    // first records.
    ClickRow(*w, w->Grid->currentIndex().row());
    platforminput::Key(w.get(), Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(S(Current(*w)), k.last);
    EXPECT_EQ(w->Grid->currentIndex().row(), stored - 1);
    platforminput::Key(w.get(), Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(S(Current(*w)), k.first);

    // A code the archive does not hold: nothing selected, said under the
    // list, and 修改 has no record to change.
    platforminput::Type(w.get(), QString::fromLatin1(k.missing));
    EXPECT_EQ(Current(*w), QString());
    EXPECT_TRUE(w->Grid->selectionModel()->selectedRows().isEmpty());
    EXPECT_EQ(S(w->NotFoundText()), "没有找到编码为[" + std::string(k.missing) + "]的记录");
    w->txtName->setText(QStringLiteral("不该存入"));
    const QStringList said = platforminput::Answered([&] { platforminput::Click(w->cmdEdit); });
    EXPECT_EQ(said.size(), 1);
    EXPECT_EQ(StoredName(k, QString::fromLatin1(k.first)), first);

    // A code typed over in the 编码 box is another record: one the archive
    // does not hold is refused, the row in sight keeps its code and name.
    ClickRow(*w, w->Grid->rowAt(0));
    platforminput::Key(w.get(), Qt::Key_End, Qt::ControlModifier);
    const QString lastName = StoredName(k, QString::fromLatin1(k.last));
    w->txtCode->setText(QString::fromLatin1(k.missing));
    w->txtName->setText(QStringLiteral("改了编码"));
    EXPECT_EQ(platforminput::Answered([&] { platforminput::Click(w->cmdEdit); }),
              QStringList{ArchiveEditor::Title(k.kind) +
                          QStringLiteral("[%1]不存在").arg(QLatin1String(k.missing))});
    EXPECT_EQ(StoredName(k, QString::fromLatin1(k.last)), lastName);
    EXPECT_EQ(Stored(k), stored);
    EXPECT_EQ(w->RowOf(QString::fromLatin1(k.missing)), -1);
    // Only a few parts were read on the way.
    EXPECT_LE(w->RowsRead(), ArchiveRowsModel::kPart * ArchiveRowsModel::kPartsHeld);
  }
}

// Another station adds and deletes while the window is open: a refusal
// that names such a record reads the list again, which then shows the
// archive as stored.
TEST_P(ArchiveWindowFindTest, AnotherStationsChangesAreSeenAfterARefusalNamesThem) {
  const GrownKind& k = kKinds[0];
  Grow(k);
  auto w = Open(k);
  // The model tells its views each change as a model must.
  QAbstractItemModelTester tester(w->Grid->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  const int stored = Stored(k);
  const int at60 = w->RowOf("C0000060");
  ASSERT_EQ(w->CodeAt(at60), "C0000060");

  DbConnection other;
  other.Open(set_->accConnText());
  ArchiveWriter(other, ArchiveWriter::Schemes{}).AddCustomer({"C0000050X", "乙站客户", "乙站"});
  other.Execute("DELETE FROM Customer WHERE cCusCode IN ('C0000060', 'C0000070')");
  // The part in sight is as it was read.
  EXPECT_EQ(w->CodeAt(at60), "C0000060");

  // 增加 of the code the other station added: refused, and the list shows it.
  w->txtCode->setText("C0000050X");
  w->txtName->setText(QStringLiteral("甲站客户"));
  EXPECT_EQ(platforminput::Answered([&] { platforminput::Click(w->cmdAdd); }),
            QStringList{QStringLiteral("客户编码[C0000050X]重复")});
  EXPECT_EQ(w->RowCount(), stored - 1);
  EXPECT_EQ(Current(*w), "C0000050X");
  EXPECT_TRUE(InSight(*w, w->Grid->currentIndex().row()));
  EXPECT_EQ(w->CodeAt(w->Grid->currentIndex().row() - 1), "C0000050");
  EXPECT_EQ(w->Grid->model()->index(w->Grid->currentIndex().row(), 1).data().toString(),
            QStringLiteral("乙站客户"));
  // ...while the form keeps what was typed.
  EXPECT_EQ(w->txtName->text(), QStringLiteral("甲站客户"));
  EXPECT_EQ(w->CodeAt(at60), "C0000059");
  EXPECT_EQ(w->RowOf("C0000060"), -1);

  // 修改 and 删除 of a record gone: refused, and its row leaves the list.
  const int at80 = w->RowOf("C0000080");
  other.Execute("DELETE FROM Customer WHERE cCusCode='C0000080'");
  ClickRow(*w, at80);
  ASSERT_EQ(w->txtCode->text(), "C0000080");
  EXPECT_EQ(platforminput::Answered([&] { platforminput::Click(w->cmdDel); }),
            QStringList{QStringLiteral("客户档案[C0000080]不存在")});
  EXPECT_EQ(w->RowCount(), stored - 2);
  EXPECT_EQ(w->RowOf("C0000080"), -1);
  EXPECT_EQ(Current(*w), QString());
  const int at90 = w->RowOf("C0000090");
  other.Execute("DELETE FROM Customer WHERE cCusCode='C0000090'");
  ClickRow(*w, at90);
  ASSERT_EQ(w->txtCode->text(), "C0000090");
  w->txtName->setText(QStringLiteral("改名"));
  EXPECT_EQ(platforminput::Answered([&] { platforminput::Click(w->cmdEdit); }),
            QStringList{QStringLiteral("客户档案[C0000090]不存在")});
  EXPECT_EQ(w->RowCount(), stored - 3);
  EXPECT_EQ(w->RowOf("C0000090"), -1);

  // A find reads the archive as stored too.
  ArchiveWriter(other, ArchiveWriter::Schemes{}).AddCustomer({"C0002999X", "乙站又一客户", "乙站"});
  ClickRow(*w, 0);
  platforminput::Type(w.get(), "C0002999X");
  EXPECT_EQ(Current(*w), "C0002999X");
  EXPECT_EQ(w->RowCount(), stored - 2);

  // The window's own 增加 and 删除 take their places.
  w->txtCode->setText("C0001500A");
  w->txtName->setText(QStringLiteral("新客户"));
  w->txtParent->clear();
  EXPECT_EQ(platforminput::Answered([&] { platforminput::Click(w->cmdAdd); }), QStringList());
  EXPECT_EQ(Current(*w), "C0001500A");
  EXPECT_EQ(w->CodeAt(w->Grid->currentIndex().row() - 1), "C0001500");
  EXPECT_EQ(w->RowCount(), stored - 1);
  EXPECT_EQ(platforminput::Answered([&] { platforminput::Click(w->cmdDel); }), QStringList());
  EXPECT_EQ(w->RowOf("C0001500A"), -1);
  EXPECT_EQ(Current(*w), "C0001501");
  EXPECT_EQ(w->RowCount(), stored - 2);
}

// The list reads a part by place, after or before a part it holds, from
// the archive's end, or around a record found: each way gives the rows as
// stored, in their places.
TEST_P(ArchiveWindowFindTest, EveryRowIsReadAsStoredWhicheverWayTheListIsWalked) {
  const GrownKind& k = kKinds[0];
  Grow(k);
  QStringList stored;
  for (auto rs = acc().OpenRecordset("SELECT cCusCode FROM Customer ORDER BY cCusCode"); !rs->Eof();
       rs->MoveNext())
    stored << rs->Fields(0).toString();
  frmArchive w(k.kind, acc());
  ASSERT_EQ(w.RowCount(), stored.size());
  QStringList down;
  for (int r = 0; r < w.RowCount(); ++r) down << w.CodeAt(r);
  EXPECT_EQ(down, stored);
  w.Reload();
  QStringList up;
  for (int r = w.RowCount() - 1; r >= 0; --r) up.prepend(w.CodeAt(r));
  EXPECT_EQ(up, stored);
  EXPECT_LE(w.RowsRead(), ArchiveRowsModel::kPart * ArchiveRowsModel::kPartsHeld);
  for (const char* sought : {"C0001234", "C0000254", "C0002999", "001"}) {
    SCOPED_TRACE(sought);
    w.Reload();
    ASSERT_TRUE(w.SeekCode(QString::fromLatin1(sought)));
    const int at = w.Grid->currentIndex().row();
    ASSERT_EQ(w.CodeAt(at), sought);
    const int from = at - at % ArchiveRowsModel::kPart;
    for (int r = from; r < qMin(from + ArchiveRowsModel::kPart, w.RowCount()); ++r)
      ASSERT_EQ(w.CodeAt(r), stored[r]) << r;
    EXPECT_EQ(w.CodeAt(from - 1), from > 0 ? stored[from - 1] : QString());
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, ArchiveWindowFindTest, kTestEngines, TestEngineName);

}  // namespace

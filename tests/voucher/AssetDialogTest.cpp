// The asset-detail window: rows stored when confirmed, empty rows refused.
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "VoucherFixture.h"
#include "voucher/AssetDetails.h"
#include "voucher/VoucherWorkTables.h"
#include "voucher/ui/BandHeader.h"
#include "voucher/ui/frmFZXLR.h"

namespace {

class AssetDialogTest : public VoucherTest {
 protected:
  // The base set-up comes first because the work tables are created on its connection and for its
  // task. The dialog's engine then reads and writes those tables.
  void SetUp() override {
    VoucherTest::SetUp();
    VoucherWorkTables::Create(conn_, env_->machine, task_);
    codes.cCode = QStringLiteral("1604");
    codes.cItem_id = QStringLiteral("P1");
  }
  AssetCodes codes;
};

TEST_F(AssetDialogTest, RowsTypedAreStoredWithTheirTotal) {
  AssetDetails engine(*env_, msg_, task_);
  frmFZXLR dlg(engine, QDate(2026, 3, 10), QStringLiteral("结"), 7, 1, codes, QStringLiteral("厂房"));
  dlg.show();
  // An empty grid totals to ".00", without a leading zero.
  EXPECT_EQ(dlg.SumBox()->text(), QStringLiteral(".00"));
  // The new row must come with items already in its cells, because item(0, 1) is used straight
  // away without a null check.
  QTest::mouseClick(dlg.AddButton(), Qt::LeftButton);
  dlg.Grid()->item(0, 1)->setText(QStringLiteral("砖混"));
  dlg.Grid()->item(0, 3)->setText(QStringLiteral("100"));
  // Column 3 holds the building cost and column 8 ends up in curInstall. The total follows each
  // cell as it changes: 100 + 20.5 = 120.50.
  dlg.Grid()->item(0, 8)->setText(QStringLiteral("20.5"));
  EXPECT_EQ(dlg.SumBox()->text(), QStringLiteral("120.50"));
  QTest::mouseClick(dlg.AddButton(), Qt::LeftButton);  // left empty
  QTest::mouseClick(dlg.OkButton(), Qt::LeftButton);
  // Messages count rows from 1 and the grid from 0, so 第2行 is grid row 1. The refusal makes that
  // row current, which is why the delete click below removes the empty row and the second OK
  // succeeds.
  EXPECT_EQ(msg_.Last(), QStringLiteral("第2行不能为空！"));
  EXPECT_TRUE(dlg.isVisible());
  EXPECT_EQ(dlg.Grid()->currentRow(), 1);
  QTest::mouseClick(dlg.DeleteButton(), Qt::LeftButton);
  QTest::mouseClick(dlg.OkButton(), Qt::LeftButton);
  EXPECT_FALSE(dlg.isVisible());
  // Reading back through the engine shows that OK stored the row under entry 1, the entry number
  // given to the dialog.
  const QList<AssetRow> rows = engine.EntryRows(1);
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0].curInstall, Yuan(20.5));
  EXPECT_FALSE(rows[0].bIfInstall);
}

// The header groups the columns on its upper line: 建筑工程 over 结构 to
// 建筑造价, the equipment over 名称 to 设备价格; each column's caption below.
TEST_F(AssetDialogTest, TheHeaderGroupsTheBuildingAndTheEquipmentColumns) {
  AssetDetails engine(*env_, msg_, task_);
  frmFZXLR dlg(engine, QDate(2026, 3, 10), QStringLiteral("结"), 7, 1, codes, QStringLiteral("厂房"));
  // The cast gives null when the grid still has a plain header, so the assertion below must come
  // before any use of it.
  auto* header = qobject_cast<BandHeader*>(dlg.Grid()->horizontalHeader());
  ASSERT_NE(header, nullptr);
  QStringList bands;
  for (const BandHeader::Band& b : header->Bands())
    bands << QStringLiteral("%1-%2 %3").arg(b.first).arg(b.last).arg(b.caption);
  // Both ends of a band are inclusive, and a column outside a group forms a band of its own, such
  // as 0-0 and 10-10.
  EXPECT_EQ(bands, (QStringList{QStringLiteral("0-0 序号"), QStringLiteral("1-3 建筑工程"),
                                QStringLiteral("4-9 设备    工具    器具    家具"), QStringLiteral("10-10 是否安装")}));
  EXPECT_EQ(dlg.Grid()->horizontalHeaderItem(3)->text(), QStringLiteral("建筑造价"));
  // The header needs room for two lines of text, the band above and the column captions below.
  EXPECT_GE(header->sizeHint().height(), 2 * header->fontMetrics().height());
  EXPECT_GE(dlg.Grid()->columnWidth(10), header->fontMetrics().horizontalAdvance(QStringLiteral("是否安装")));
  dlg.resize(900, 360);
  dlg.show();
  // Pending resize and paint events are handled before the window is grabbed, so the picture shows
  // it at its new size.
  QApplication::processEvents();
  // The picture goes to the folder named by GL_ARTIFACTS, or to the temporary folder when that is
  // unset. It is there to be looked at; no expectation depends on it.
  dlg.grab().save(QDir(qEnvironmentVariable("GL_ARTIFACTS", QDir::tempPath())).filePath(QStringLiteral("voucher_asset_details.png")));
}

TEST_F(AssetDialogTest, UnchangedWindowWritesNothing) {
  AssetDetails engine(*env_, msg_, task_);
  frmFZXLR dlg(engine, QDate(2026, 3, 10), QStringLiteral("结"), 7, 1, codes, QString());
  dlg.show();
  conn_.Execute(QStringLiteral("CREATE TEMP TRIGGER no_write BEFORE DELETE ON ") +
                VoucherWorkTables::AssetTable(task_) +
                QStringLiteral(" BEGIN SELECT RAISE(ABORT, 'written'); END"));
  QTest::mouseClick(dlg.OkButton(), Qt::LeftButton);
  EXPECT_FALSE(dlg.isVisible());
  EXPECT_TRUE(msg_.shown.isEmpty());
}

// A failing update of the rows' codes is said; it used to be lost silently,
// leaving the details under the old codes.
TEST_F(AssetDialogTest, AFailedUpdateOfTheCodesIsSaid) {
  AssetDetails engine(*env_, msg_, task_);
  AssetRow row;
  row.cName = QStringLiteral("厂房");
  // A row must be stored before the trigger is set. SQLite fires a trigger for each row touched,
  // so an update that met no row would succeed.
  ASSERT_TRUE(engine.SaveEntryRows(1, {row}, codes));
  conn_.Execute(QStringLiteral("CREATE TEMP TRIGGER no_update BEFORE UPDATE ON ") +
                VoucherWorkTables::AssetTable(task_) +
                QStringLiteral(" BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END"));
  codes.cDept_id = QStringLiteral("01");
  EXPECT_FALSE(engine.UpdateCodes(1, codes));
  // The text given to RAISE comes back inside the message, so the user sees the database's own
  // reason.
  EXPECT_EQ(msg_.Last(), QStringLiteral("由于disk I/O error原因，资产明细更新失败！"));
}

}  // namespace

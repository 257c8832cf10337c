// Asset-detail window of an entry over the asset-detail engine.
#include "voucher/ui/frmFZXLR.h"

#include <algorithm>

#include <QFontMetrics>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "voucher/ui/BandHeader.h"

namespace {
// Edits the asset rows of one entry in a grid and hands the whole list back to the engine. The
// constructor loads the engine's rows for the inid; after that the grid holds the edits, and
// rows() reads them back both for the total and for saving. addRow and renumber block the grid's
// signals, so their callers set changed_ and refresh the total where that is needed. SaveRows
// passes the list on when changed_ is set, and the window stays open if the engine answers false.
const QStringList kCaptions = {
    QStringLiteral("序号"),     QStringLiteral("结构"),    QStringLiteral("面积"),
    QStringLiteral("建筑造价"), QStringLiteral("名称"),    QStringLiteral("规格型号"),
    QStringLiteral("单位"),     QStringLiteral("数量"),    QStringLiteral("安装费"),
    QStringLiteral("设备价格"), QStringLiteral("是否安装")};
// One width per caption, in the order of kCaptions: the constructor indexes this array up to the
// number of captions, so a new column needs an entry in both.
const int kWidths[] = {450, 850, 850, 850, 1150, 800, 750, 750, 800, 860, 520};  // twips

QLineEdit* ReadOnly(const QString& text, QWidget* parent) {
  auto* box = new QLineEdit(text, parent);
  box->setReadOnly(true);
  return box;
}
// A zero amount shows as an empty cell.
QString MoneyText(Money m) { return m.IsZero() ? QString() : m.Format(2); }
// Text that does not parse gives a default Money instead of an error.
Money MoneyOf(const QString& t) {
  bool ok = false;
  const Money m = Money::Parse(t.trimmed(), &ok);
  return ok ? m : Money();
}
}  // namespace

frmFZXLR::frmFZXLR(AssetDetails& engine, const QDate& billDate, const QString& csign, int number, int inid,
                   const AssetCodes& codes, const QString& itemName, QWidget* parent)
    : QDialog(parent), engine_(engine), inid_(inid), codes_(codes) {
  setWindowTitle(QStringLiteral("辅助项录入"));
  // With these flags the title bar has no close button; the window is left through 确定, 取消 or Esc.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("日期："), ReadOnly(billDate.toString(QStringLiteral("yyyy-MM-dd")), this));
  form->addRow(QStringLiteral("凭证类别："), ReadOnly(csign, this));
  form->addRow(QStringLiteral("凭证号："),
               ReadOnly(QStringLiteral("%1").arg(number, 4, 10, QLatin1Char('0')), this));
  txtSum_ = ReadOnly(QString(), this);
  QPalette green = txtSum_->palette();
  green.setColor(QPalette::Text, Qt::darkGreen);
  txtSum_->setPalette(green);
  form->addRow(QStringLiteral("资产总计："), txtSum_);
  form->addRow(QStringLiteral("项目编码："), ReadOnly(codes.cItem_id, this));
  form->addRow(QStringLiteral("项目名称："), ReadOnly(itemName, this));

  grid_ = new QTableWidget(0, static_cast<int>(kCaptions.size()), this);
  // Each band gives its first and last column, so the numbers must follow the column order of
  // kCaptions: 1 to 3 for the building, 4 to 9 for the equipment.
  grid_->setHorizontalHeader(new BandHeader({{0, 0, QStringLiteral("序号")},
                                              {1, 3, QStringLiteral("建筑工程")},
                                              {4, 9, QStringLiteral("设备    工具    器具    家具")},
                                              {10, 10, QStringLiteral("是否安装")}},
                                             grid_));
  grid_->setHorizontalHeaderLabels(kCaptions);
  // A column is never narrower than its caption (是否安装 in 520 twips was cut).
  const QFontMetrics fm(grid_->horizontalHeader()->font());
  // Twips become pixels at 1440 to the inch: 520 twips at 96 dpi give 34 pixels, and the caption
  // plus two average characters wins where it is wider.
  for (int c = 0; c < kCaptions.size(); ++c)
    grid_->setColumnWidth(c, std::max(kWidths[c] * logicalDpiX() / 1440,
                                      fm.horizontalAdvance(kCaptions[c]) + 2 * fm.averageCharWidth()));
  grid_->verticalHeader()->hide();

  cmdAdd_ = new QPushButton(QStringLiteral("增加"), this);
  cmdDel_ = new QPushButton(QStringLiteral("删除"), this);
  cmdOK_ = new QPushButton(QStringLiteral("确定"), this);
  cmdCancel_ = new QPushButton(QStringLiteral("取消"), this);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {cmdAdd_, cmdDel_, cmdOK_, cmdCancel_}) buttons->addWidget(b);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(grid_);
  layout->addLayout(buttons);

  // The rows go in before itemChanged is connected, so loading does not count as an edit and the
  // total is set by hand.
  for (const AssetRow& r : engine_.EntryRows(inid_)) addRow(r);
  ShowSum();
  changed_ = false;

  connect(grid_, &QTableWidget::itemChanged, this, [this] {
    changed_ = true;
    ShowSum();
  });
  connect(cmdAdd_, &QPushButton::clicked, this, [this] {
    // addRow raises no itemChanged, so changed_ is set here. The cursor goes to column 1 because
    // the number in column 0 cannot be edited.
    addRow(AssetRow());
    grid_->setCurrentCell(grid_->rowCount() - 1, 1);
    changed_ = true;
  });
  connect(cmdDel_, &QPushButton::clicked, this, [this] {
    // currentRow is -1 when no cell is current, and then there is nothing to delete.
    if (grid_->currentRow() < 0) return;
    // Removing a row raises no itemChanged, so numbers, flag and total are brought up to date by
    // the lines below.
    grid_->removeRow(grid_->currentRow());
    renumber();
    changed_ = true;
    ShowSum();
  });
  connect(cmdOK_, &QPushButton::clicked, this, [this] {
    if (SaveRows()) accept();
  });
  connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void frmFZXLR::addRow(const AssetRow& r) {
  // Without the block each setItem would raise itemChanged, set changed_ and add up a half-filled
  // row. It silences the widget's signals, not those of its model, so the view still updates.
  const QSignalBlocker block(grid_);
  const int row = grid_->rowCount();
  grid_->insertRow(row);
  // The order of the cells must match the column numbers that rows() reads.
  const QStringList cells = {QString::number(row + 1),
                             r.cStructure,
                             r.cArea,
                             MoneyText(r.curBuildCost),
                             r.cName,
                             r.cType,
                             r.cUnit,
                             r.iNumber == 0 ? QString() : QString::number(r.iNumber),
                             MoneyText(r.curInstall),
                             MoneyText(r.curEquipment),
                             r.bIfInstall ? QStringLiteral("是") : QStringLiteral("否")};
  for (int c = 0; c < cells.size(); ++c) {
    auto* item = new QTableWidgetItem(cells[c]);
    // The running number belongs to addRow and renumber, so the operator cannot type over it.
    if (c == 0) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    grid_->setItem(row, c, item);
  }
  // An empty row shows a blank instead of 否 in the last column; rows() reads both as not
  // installed.
  if (r.IsEmpty()) grid_->item(row, 10)->setText(QString());
}

void frmFZXLR::renumber() {
  // Keeps the new numbers from being taken for edits by the itemChanged handler.
  const QSignalBlocker block(grid_);
  for (int r = 0; r < grid_->rowCount(); ++r) grid_->item(r, 0)->setText(QString::number(r + 1));
}

QList<AssetRow> frmFZXLR::rows() const {
  QList<AssetRow> out;
  for (int r = 0; r < grid_->rowCount(); ++r) {
    auto text = [this, r](int c) {
      return grid_->item(r, c) ? grid_->item(r, c)->text().trimmed() : QString();
    };
    AssetRow a;
    a.cStructure = text(1);
    a.cArea = text(2);
    a.curBuildCost = MoneyOf(text(3));
    a.cName = text(4);
    a.cType = text(5);
    a.cUnit = text(6);
    a.iNumber = text(7).toDouble();
    a.curInstall = MoneyOf(text(8));
    a.curEquipment = MoneyOf(text(9));
    // Just the exact text 是, after trimming, counts as installed.
    a.bIfInstall = text(10) == QStringLiteral("是");
    out << a;
  }
  return out;
}

// Adds up what the grid holds now, so edits not yet stored are in the total.
void frmFZXLR::ShowSum() { txtSum_->setText(AssetDetails::TotalText(rows())); }

bool frmFZXLR::SaveRows() {
  // With nothing changed the answer is true without a call to the engine, and 确定 closes the
  // window.
  if (!changed_) return true;
  const QList<AssetRow> list = rows();
  for (int r = 0; r < list.size(); ++r) {
    // This moves the cursor to the first empty row and no more: the list still goes to the engine
    // with that row in it, and the engine's answer decides.
    if (list[r].IsEmpty()) {
      grid_->setCurrentCell(r, 1);
      break;
    }
  }
  // changed_ stays set on a refusal, so the next 确定 tries again.
  if (!engine_.SaveEntryRows(inid_, list, codes_)) return false;
  changed_ = false;
  return true;
}

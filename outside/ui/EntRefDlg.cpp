// Archive reference; see EntRefDlg.h.
#include "outside/ui/EntRefDlg.h"

#include "outside/DbConnection.h"
#include "outside/ui/RefListDialog.h"

// Loads one kind of archive into rows_, lets the user pick a row from a modal list and answers the
// pick field by field. The parameters come first, then Show, then GetReturn: Show uses the
// connection, kind, start text and department as they stand when it is called. chosen_ links Show
// to GetReturn; it is a row number in rows_, or negative when nothing was chosen. Parameters stay
// set between shows, so a reused object keeps its old start text and department until they are set
// again.
void EntRefDlg::SetPara(int index, const QVariant& value) {
  switch (index) {
    case 1:
      kind_ = value.toInt();
      break;
    case 2:
      startText_ = value.toString();
      break;
    case 4:
      deptFilter_ = value.toString();
      break;
    default:
      break;
  }
}

// The connection is borrowed: only the pointer is kept and it is not deleted here, so it must stay
// alive until Show has read its rows.
void EntRefDlg::SetPara(int index, DbConnection* conn) {
  if (index == 0) conn_ = conn;
}

bool EntRefDlg::Show(QWidget* owner) {
  // Emptied first, so that without a connection or with an unknown kind no rows of an earlier show
  // can be picked or returned.
  rows_.clear();

  QString title;
  QStringList columns;
  if (conn_) {
    switch (kind_) {
      case kCustomer:
        rows_ = RefLists::Customers(*conn_);
        title = QStringLiteral("客户参照");
        columns = {QStringLiteral("客户编码"), QStringLiteral("客户名称"), QStringLiteral("简称")};
        break;
      case kVendor:
        rows_ = RefLists::Vendors(*conn_);
        title = QStringLiteral("供应商参照");
        columns = {QStringLiteral("供应商编码"), QStringLiteral("供应商名称"), QStringLiteral("简称")};
        break;
      case kCustomerClass:
        rows_ = RefLists::CustomerClasses(*conn_);
        title = QStringLiteral("客户分类参照");
        columns = {QStringLiteral("分类编码"), QStringLiteral("分类名称")};
        break;
      case kVendorClass:
        rows_ = RefLists::VendorClasses(*conn_);
        title = QStringLiteral("供应商分类参照");
        columns = {QStringLiteral("分类编码"), QStringLiteral("分类名称")};
        break;
      case kDistrict:
        rows_ = RefLists::Districts(*conn_);
        title = QStringLiteral("地区分类参照");
        columns = {QStringLiteral("地区编码"), QStringLiteral("地区名称")};
        break;
      case kDepartment:
        rows_ = RefLists::Departments(*conn_, RefLists::StoredOrder(*conn_, QStringLiteral("iDepSrtStl")));
        title = QStringLiteral("部门参照");
        columns = {QStringLiteral("部门编码"), QStringLiteral("部门名称")};
        break;
      case kPerson:
      case kPersonOfDept:
        // Kind 10 lists persons without a department filter even when parameter 4 was set; only
        // kind 21 passes it on.
        rows_ = RefLists::Persons(*conn_, kind_ == kPersonOfDept ? deptFilter_ : QString(),
                                  RefLists::StoredOrder(*conn_, QStringLiteral("iPerSrtStl")));
        title = QStringLiteral("职员参照");
        columns = {QStringLiteral("职员编码"), QStringLiteral("职员名称"), QStringLiteral("部门编码"),
                   QStringLiteral("部门名称")};
        break;
      default:
        break;
    }
  }
  RefListDialog dlg(owner);
  dlg.setWindowTitle(title.isEmpty() ? QStringLiteral("参照") : title);
  dlg.SetColumns(columns.isEmpty() ? QStringList{QStringLiteral("编码"), QStringLiteral("名称")} : columns);
  std::vector<QStringList> cells;
  // Classes, districts and departments carry only their last-level flag.
  const bool codeAndName = kind_ == kDepartment || kind_ == kCustomerClass || kind_ == kVendorClass ||
                           kind_ == kDistrict;
  // The cells keep the order of rows_, because GetReturn uses the chosen row number as an index
  // into rows_.
  for (const auto& r : rows_) cells.push_back(QStringList{r.code, r.name} + (codeAndName ? QStringList() : r.extra));
  dlg.SetRows(std::move(cells));
  dlg.SetSeekText(startText_);
  dlg.exec();
  chosen_ = dlg.ChosenRow();
  return chosen_ >= 0;
}

QString EntRefDlg::GetReturn(int index) const {
  if (chosen_ < 0) return QString();
  const RefLists::Row& row = rows_[chosen_];
  const bool partner = kind_ == kCustomer || kind_ == kVendor;
  const bool person = kind_ == kPerson || kind_ == kPersonOfDept;
  switch (index) {
    case 1:
      return row.code;
    case 2:
      return row.name;
    case 3:
      if (partner) return row.code;
      // The extras of a person are department code, then name, as the list's columns show, while
      // the results run the other way round: with extras "02", "Sales", result 3 is "Sales" and
      // result 4 is "02".
      if (person) return row.extra.value(1);
      return QString();
    case 4:
      if (partner) return row.name;
      if (person) return row.extra.value(0);
      return QString();
    default:
      return QString();
  }
}

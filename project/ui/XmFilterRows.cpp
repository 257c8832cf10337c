// The project filter rows; see XmFilterRows.h.
#include "project/ui/XmFilterRows.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>

#include "outside/DbConnection.h"

// Shows five filter lines as combo boxes and a text field, and converts them to and from
// structured filter rows. The constructor builds the widgets, Reload then fills the field lists
// for a class, and after that SetRow and Rows can restore and read conditions. The comparison
// travels as the index of its combo box, so the texts from OpTexts must keep the order of the Op
// values.
XmFilterRows::XmFilterRows(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("XmCombos1"));
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  for (int i = 0; i < kRows; ++i) {
    Line& l = lines_[i];
    l.join = new QComboBox(this);
    l.join->addItems(XmFilter::kJoinTexts);
    l.join->setEnabled(i > 0);
    l.field = new QComboBox(this);
    l.field->setObjectName(QStringLiteral("cboField%1").arg(i));
    l.op = new QComboBox(this);
    l.op->setObjectName(QStringLiteral("cboOp%1").arg(i));
    l.op->addItems(XmFilter::OpTexts());
    l.value = new QLineEdit(this);
    l.value->setObjectName(QStringLiteral("txtValue%1").arg(i));
    l.value->setMinimumWidth(140);
    grid->addWidget(l.join, i, 0);
    grid->addWidget(l.field, i, 1);
    grid->addWidget(l.op, i, 2);
    grid->addWidget(l.value, i, 3);
  }
  grid->setColumnStretch(3, 1);
}

void XmFilterRows::Reload(DbConnection& conn, const QString& itemClass) {
  // The fields are fetched before a combo box is touched, so an exception here leaves the lines as
  // they were.
  const std::vector<XmFilter::Field> fields = XmFilter::Fields(conn, itemClass);
  for (Line& l : lines_) {
    l.field->clear();
    // The blank entry at index 0 means no condition; Clear and SetRow select it by that index.
    l.field->addItem(QString(), QString());
    for (const XmFilter::Field& f : fields) l.field->addItem(f.caption, f.name);
  }
  Clear();
}

void XmFilterRows::Clear() {
  for (Line& l : lines_) {
    l.field->setCurrentIndex(0);
    l.op->setCurrentIndex(0);
    l.join->setCurrentIndex(0);
    l.value->clear();
  }
}

std::vector<XmFilter::Row> XmFilterRows::Rows() const {
  std::vector<XmFilter::Row> out;
  for (const Line& l : lines_) {
    const QString field = l.field->currentData().toString();
    // Lines without a field are skipped together with their joining word, so the result may hold
    // fewer than kRows rows.
    if (field.isEmpty()) continue;
    XmFilter::Row r;
    r.field = field;
    // A combo box with nothing selected reports -1, which is raised to the first comparison.
    r.op = static_cast<XmFilter::Op>(std::max(0, l.op->currentIndex()));
    r.value = l.value->text();
    r.join = l.join->currentIndex() == 1 ? XmFilter::Join::Or : XmFilter::Join::And;
    out.push_back(r);
  }
  return out;
}

// Needs Reload first, since the field is sought among the entries offered.
void XmFilterRows::SetRow(int i, const XmFilter::Row& row) {
  if (i < 0 || i >= kRows) return;
  Line& l = lines_[i];
  const int f = l.field->findData(row.field);
  l.field->setCurrentIndex(f >= 0 ? f : 0);
  l.op->setCurrentIndex(static_cast<int>(row.op));
  l.join->setCurrentIndex(row.join == XmFilter::Join::Or ? 1 : 0);
  // The value of an unknown field is dropped, so it cannot attach itself to a field picked later.
  l.value->setText(f >= 0 ? row.value : QString());
}

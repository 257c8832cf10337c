// The condition wizard of 项目统计表; see frmXmTjCon.h.
#include "project/ui/frmXmTjCon.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "books/ui/RadioGroup.h"
#include "dept/ui/frmBmSzSelList.h"
#include "outside/CodeScheme.h"
#include "outside/DbConnection.h"
#include "outside/EngineReporter.h"
#include "outside/LedgerEnv.h"
#include "outside/LedgerRecords.h"
#include "outside/ui/LedgerEnvWidgets.h"
#include "project/XmTjWizard.h"

namespace {
// Collects the choices for the project statistics on three pages and turns them into one
// condition. Choosing a class resets the level range and the fields of the filter rows. Going on
// from the first page checks class and filter and loads the accounts of the second; that page has
// its own check before the months appear, and the step after them finishes. Condition() reads the
// widgets when it is called, so the wizard has to live as long as someone asks it.
const QString kCaption = QStringLiteral("提示信息");
constexpr int kFilterRows = 3;
}  // namespace

frmXmTjCon::frmXmTjCon(LedgerEnv& env, const QString& funcId, QWidget* parent)
    : books::KeyedStatsWizard(
          env, funcId,
          {QStringLiteral("选择统计项目"), QStringLiteral("选择统计科目"), QStringLiteral("选择统计月份")},
          parent) {
  setObjectName(QStringLiteral("frmXmTjCon"));
  setWindowTitle(QStringLiteral("项目统计条件"));
  resize(600, 360);

  // Step 1: class, projects, form, levels.
  auto* frame1 = AddPage("Frame1", "请选择统计的项目大类及项目");
  cboItem = new QComboBox(frame1);
  cboItem->setObjectName(QStringLiteral("cboItem"));
  auto* filterBox = new QGroupBox(QStringLiteral("项目"), frame1);
  auto* filterGrid = new QGridLayout(filterBox);
  for (int i = 0; i < kFilterRows; ++i) {
    FilterRow r;
    // The first row has nothing to join to, so its join stays null and readers have to test the
    // pointer, as Filter() does.
    if (i > 0) {
      r.join = new QComboBox(filterBox);
      r.join->addItems(XmFilter::kJoinTexts);
      filterGrid->addWidget(r.join, i, 0);
    }
    r.field = new QComboBox(filterBox);
    r.field->setObjectName(QStringLiteral("cboField%1").arg(i + 1));
    r.op = new QComboBox(filterBox);
    r.op->addItems(XmFilter::OpTexts());
    r.value = new QLineEdit(filterBox);
    r.value->setObjectName(QStringLiteral("txtValue%1").arg(i + 1));
    filterGrid->addWidget(r.field, i, 1);
    filterGrid->addWidget(r.op, i, 2);
    filterGrid->addWidget(r.value, i, 3);
    filterRows.push_back(r);
  }
  QGroupBox* kindBox =
      books::RadioGroup(frame1, QStringLiteral("核算科目类型"), {},
                        {{&optXm, QStringLiteral("其它项目类"), QStringLiteral("optXm")},
                         {&optXmBm, QStringLiteral("项目部门类"), QStringLiteral("optXmBm")}},
                        0, Qt::Horizontal);
  auto* gradeBox = new QGroupBox(QStringLiteral("项目级次范围"), frame1);
  txtStartGrade = new QSpinBox(gradeBox);
  txtStartGrade->setObjectName(QStringLiteral("txtStartGrade"));
  txtEndGrade = new QSpinBox(gradeBox);
  txtEndGrade->setObjectName(QStringLiteral("txtEndGrade"));
  // Both boxes stand at 1 to 1 until cboItem_Click knows the levels of the class.
  for (QSpinBox* s : {txtStartGrade, txtEndGrade}) s->setRange(1, 1);
  auto* grades = new QHBoxLayout(gradeBox);
  grades->addWidget(new QLabel(QStringLiteral("起始级次"), gradeBox));
  grades->addWidget(txtStartGrade);
  grades->addWidget(new QLabel(QStringLiteral("结束级次"), gradeBox));
  grades->addWidget(txtEndGrade);
  // The end level follows the start level up.
  connect(txtStartGrade, &QSpinBox::valueChanged, this, [this](int v) {
    // Raising the minimum also lifts a lower value: with the end at 2, a start of 3 moves the end
    // to 3. Lowering the start again leaves the end where it is.
    txtEndGrade->setMinimum(v);
    if (v >= txtEndGrade->value()) txtEndGrade->setValue(v);
  });
  chkGrade = new QCheckBox(QStringLiteral("显示项目"), frame1);
  chkGrade->setObjectName(QStringLiteral("chkGrade"));
  chkGrade->setChecked(true);
  auto* v1 = new QVBoxLayout(frame1);
  auto* classRow = new QHBoxLayout;
  classRow->addWidget(new QLabel(QStringLiteral("项目大类"), frame1));
  classRow->addWidget(cboItem, 1);
  v1->addLayout(classRow);
  v1->addWidget(filterBox);
  auto* lower = new QHBoxLayout;
  lower->addWidget(kindBox);
  lower->addWidget(gradeBox);
  v1->addLayout(lower);
  v1->addWidget(chkGrade);

  // Step 2: accounts.
  auto* frame2 = AddPage("Frame2", "请选择进行统计的科目");
  CtlSelList1 = new CtlSelList(frame2);
  CtlSelList1->setObjectName(QStringLiteral("CtlSelList1"));
  (new QVBoxLayout(frame2))->addWidget(CtlSelList1);

  // Step 3: months.
  AddMonths(AddPage("Frame3", "请选择进行统计的月份"),
            QStringLiteral("     用户可以在统计完成后，用统计表的过滤功能只显示一种统计方式的数据。"
                           "如：用户希望得到所有项目的借方发生额，只需在过滤功能中选择借方即可。"),
            QString());
  cmdCancal = AddButtons(
      QStringLiteral("cmdCancal"), [this] { cmdNextStep_Click(); }, [this] { cmdPreStep_Click(); });

  connect(cboItem, &QComboBox::currentIndexChanged, this, [this] { cboItem_Click(); });
  try {
    LedgerEnvWidgets::FillXmClassCombo(env_, cboItem);
  } catch (const std::exception& e) {
    Reporter().Error(kCaption, QString::fromUtf8(e.what()));
  }
  // The box is also empty when its filling failed before the first entry. ShowXmTjCon tests the
  // flag and drops the wizard without opening it.
  if (cboItem->count() == 0) {
    NoXmClassFlag = true;
    Reporter().Info(kCaption, QStringLiteral("没有定义项目大类!"));
  } else {
    // Called directly so that levels and fields are set whether or not filling the box raised the
    // signal; a repeated run sets the same values again.
    cboItem_Click();
    FillMonths();
  }
  ShowPage(0);
}

// Makes the class in the box the current one. A failed or empty lookup returns before anything is
// assigned, so code, name, levels and filter fields still belong together.
void frmXmTjCon::cboItem_Click() {
  XmClassInfo info;
  try {
    if (!env_.GetXmClassByName(cboItem->currentText(), info)) return;
  } catch (const std::exception& e) {
    Reporter().Error(kCaption, QString::fromUtf8(e.what()));
    return;
  }
  XmClassCode = info.ClassCode;
  XmClassName = cboItem->currentText();
  // A class with 0 levels still gets the range 1 to 1.
  const int levels = std::max(1, info.Levels);
  // Ranges come before values because a spin box clamps to its range. From start 3 of 4 to a class
  // of two levels: the start is clamped to 2 and its handler raises the end's minimum to 2, the
  // end's range goes back to 1 to 2, and the values end at 1 and 2.
  txtStartGrade->setRange(1, levels);
  txtEndGrade->setRange(1, levels);
  txtStartGrade->setValue(1);
  txtEndGrade->setValue(levels);
  std::vector<XmFilter::Field> fields;
  try {
    // After a failed read the rows offer just the blank entry, so Filter() returns no rows.
    fields = XmFilter::Fields(env_.Conn(), XmClassCode);
  } catch (const std::exception& e) {
    Reporter().Error(kCaption, QString::fromUtf8(e.what()));
  }
  for (FilterRow& r : filterRows) {
    r.field->clear();
    // The blank entry carries empty data, which Filter() takes as an unused row. For the others
    // the caption is shown and the field name travels as item data.
    r.field->addItem(QString(), QString());
    for (const XmFilter::Field& f : fields) r.field->addItem(f.caption, f.name);
    r.value->clear();
  }
}

// Reads the filter rows from top to bottom and leaves out those without a field, even if a value
// was typed. With rows 1 and 3 in use the result has two entries, the second with the joining word
// of row 3.
std::vector<XmFilter::Row> frmXmTjCon::Filter() const {
  std::vector<XmFilter::Row> out;
  for (const FilterRow& r : filterRows) {
    XmFilter::Row row;
    row.field = r.field->currentData().toString();
    if (row.field.isEmpty()) continue;
    // The position in the box is cast to the enum, so the order of OpTexts() has to match
    // XmFilter::Op. A box without a choice has index -1 and counts as 0.
    row.op = static_cast<XmFilter::Op>(std::max(0, r.op->currentIndex()));
    row.value = r.value->text().trimmed();
    // Index 1 of kJoinTexts stands for Or; another index, or the missing box of the first row,
    // gives And.
    row.join = r.join && r.join->currentIndex() == 1 ? XmFilter::Join::Or : XmFilter::Join::And;
    out.push_back(row);
  }
  return out;
}

// Moves on by one page after the current one has passed its check. An empty refusal text means
// passed; otherwise the text is shown and the page stays.
void frmXmTjCon::cmdNextStep_Click() {
  if (Page() == 0) {
    QString refusal;
    try {
      refusal =
          project::XmTjProjectsRefusal(env_.Conn(), cboItem->count() ? XmClassCode : QString(), Filter());
    } catch (const std::exception& e) {
      Reporter().Error(kCaption, QString::fromUtf8(e.what()));
      return;
    }
    if (!refusal.isEmpty()) {
      Reporter().Info(kCaption, refusal);
      return;
    }
    // The accounts of the form chosen now; earlier choices go.
    CtlSelList1->Clear();
    try {
      // The list depends on class and form, both of which may have changed since the last visit.
      // If the read fails the second page opens with an empty list, and XmTjAccountsRefusal then
      // gets a count of 0.
      CtlSelList1->AddItems(project::XmTjAccountItems(env_.Conn(), XmClassCode, optXmBm->isChecked()));
    } catch (const std::exception& e) {
      Reporter().Error(kCaption, QString::fromUtf8(e.what()));
    }
    ShowPage(1);
    return;
  }
  if (Page() == 1) {
    const QString refusal = project::XmTjAccountsRefusal(CtlSelList1->SelCount());
    if (!refusal.isEmpty()) {
      Reporter().Info(kCaption, refusal);
      return;
    }
    ShowPage(2);
    return;
  }
  Finish();
}

// Goes back without clearing anything; the chosen accounts are lost when the first page is left
// forward again. On the first page nothing happens.
void frmXmTjCon::cmdPreStep_Click() {
  if (Page() > 0) ShowPage(Page() - 1);
}

project::XmTjCond frmXmTjCon::Condition() const {
  project::XmTjCond c;
  c.itemClass = XmClassCode;
  c.filter = Filter();
  c.dispXm = chkGrade->isChecked();
  c.gradeStart = txtStartGrade->value();
  c.gradeEnd = txtEndGrade->value();
  c.bmXm = optXmBm->isChecked();
  // An item starts with the account code up to the first space: "1001 abc" gives "1001".
  for (const QString& item : CtlSelList1->SelItems()) c.accounts << item.section(QLatin1Char(' '), 0, 0);
  c.monthStart = MonthStart();
  c.monthEnd = MonthEnd();
  return c;
}

// 项目资产明细表条件; see frmItemZCCon.h.
#include "project/ui/frmItemZCCon.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "dept/ui/frmBmSzSelList.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/EngineReporter.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/BmXmRefs.h"
#include "outside/ui/YhPubModUi.h"
#include "project/ui/XmFilterRows.h"

namespace {

// Gathers the date, project class, project code range and accounts into one ItemZcCond.
// ClassChanged refills the account list for the class in XmClassCode, and cmdKm_Click brings that
// list into force. cmdOK_Click builds a local condition, has it checked and only then stores it in
// cond and accepts, so a refused entry leaves the previous cond untouched. The project code boxes
// exchange their values with the reference window through the shared RefPara of the environment.
const QString kCaption = QStringLiteral("提示信息");

// F2 released in a box runs its button.
class F2Button : public QObject {
 public:
  // The parent is the watched box, so Qt deletes the filter together with it and nobody else has
  // to own it.
  F2Button(QPushButton* button, QObject* parent) : QObject(parent), button_(button) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) {
      button_->click();
      // The key is consumed here and does not reach the box; other events go on to the default
      // handling.
      return true;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QPushButton* button_;
};

}  // namespace

frmItemZCCon::frmItemZCCon(LedgerEnv& env, QWidget* parent)
    : XmZjCondDialog(env, QStringLiteral("frmItemZCCon"), QStringLiteral("项目资产明细表条件"), parent) {
  auto* v = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  v->addLayout(grid);
  grid->addWidget(new QLabel(QStringLiteral("日期"), this), 0, 0);
  // The text uses the same yyyy-MM-dd pattern that cmdOK_Click parses; the two must change
  // together.
  txtDate = new QLineEdit(env_.LoginDate().LoginDate.toString(QStringLiteral("yyyy-MM-dd")), this);
  txtDate->setObjectName(QStringLiteral("txtDate"));
  auto* cmdDate = new QPushButton(QStringLiteral("…"), this);
  cmdDate->setObjectName(QStringLiteral("cmdDate"));
  connect(cmdDate, &QPushButton::clicked, this, [this] { YhPubMod::ShowCalendar(env_, txtDate, this); });
  txtDate->installEventFilter(new F2Button(cmdDate, txtDate));
  auto* dateLine = new QHBoxLayout;
  dateLine->addWidget(txtDate);
  dateLine->addWidget(cmdDate);
  grid->addLayout(dateLine, 0, 1);
  AddClassBox(grid, 1);
  grid->addWidget(new QLabel(QStringLiteral("项目"), this), 3, 0);
  auto* numLine = new QHBoxLayout;
  txtNum1 = AddCodeBox(numLine, QStringLiteral("txtNum1"), QStringLiteral("cmdNumRef1"));
  numLine->addWidget(new QLabel(QStringLiteral("--"), this));
  txtNum2 = AddCodeBox(numLine, QStringLiteral("txtNum2"), QStringLiteral("cmdNumRef2"));
  grid->addLayout(numLine, 3, 1);

  Frame2 = new QGroupBox(QStringLiteral("科目范围"), this);
  Frame2->setObjectName(QStringLiteral("Frame2"));
  auto* frame = new QVBoxLayout(Frame2);
  CtlSelList1 = new CtlSelList(Frame2);
  CtlSelList1->setObjectName(QStringLiteral("CtlSelList1"));
  frame->addWidget(CtlSelList1);
  Frame2->hide();
  v->addWidget(Frame2);

  auto* buttons = new QDialogButtonBox(this);
  cmdKm = buttons->addButton(QStringLiteral("科目范围"), QDialogButtonBox::ActionRole);
  cmdKm->setObjectName(QStringLiteral("cmdKm"));
  connect(cmdKm, &QPushButton::clicked, this, &frmItemZCCon::cmdKm_Click);
  AddButtons(buttons);
  v->addWidget(buttons);
  // Comes last because ClassChanged uses CtlSelList1 without a null check, so the list has to
  // exist before the classes are filled.
  FillClasses();
}

QLineEdit* frmItemZCCon::AddCodeBox(QHBoxLayout* line, const QString& name, const QString& button) {
  auto* box = new QLineEdit(this);
  box->setObjectName(name);
  auto* ref = new QPushButton(QStringLiteral("…"), this);
  ref->setObjectName(button);
  line->addWidget(box);
  line->addWidget(ref);
  box->installEventFilter(new F2Button(ref, box));
  // The reference puts the chosen project's code into the box; a cancel
  // empties it.
  connect(ref, &QPushButton::clicked, this, [this, box] {
    // RefPara carries the call both ways: class and present text go in before RefXm, IsReturn and
    // Viewreturn1 are read after it. The inputs must be set anew each time because the structure
    // is shared.
    env_.RefPara().Viewpara1 = XmClassCode;
    env_.RefPara().Viewpara2 = box->text();
    mdlBmXm::RefXm(env_, nullptr, this);
    box->setText(env_.RefPara().IsReturn ? env_.RefPara().Viewreturn1 : QString());
    box->setFocus();
  });
  return box;
}

void frmItemZCCon::ClassChanged() {
  // The old entries go first, and the selections with them, as accounts of another class must not
  // stay selectable.
  CtlSelList1->Clear();
  auto rs = env_.Conn().OpenRecordset(
      QStringLiteral(
          "SELECT ccode, ccode_name FROM code WHERE bend = 1 AND cass_item = ? AND bitem = 1 ORDER BY ccode"),
      dbOpenForwardOnly, {XmClassCode});
  QStringList accounts;
  // Code and name are joined by one space, and cmdOK_Click cuts the code off at the first space:
  // "1604 Plant" gives 1604. The trim matters, since a leading space would make that cut return an
  // empty code.
  for (; !rs->Eof(); rs->MoveNext())
    accounts << rs->Fields(0).toString().trimmed() + QLatin1Char(' ') + rs->Fields(1).toString().trimmed();
  CtlSelList1->AddItems(accounts);
}

void frmItemZCCon::cmdKm_Click() {
  Frame2->show();
  // The disabled button doubles as the state "account range in force", which cmdOK_Click tests.
  // This class does not enable it again, so the range stays in force for later uses of the dialog.
  cmdKm->setEnabled(false);
  adjustSize();
}

void frmItemZCCon::cmdOK_Click() {
  // The account range in force takes the chosen accounts; every account
  // chosen is no restriction.
  if (!cmdKm->isEnabled() && CtlSelList1->SelCount() <= 0) {
    Reporter().Error(kCaption, QStringLiteral("请选择科目！"));
    return;
  }
  project::ItemZcCond c;
  c.itemClass = cboItem->count() == 0 ? QString() : XmClassCode;
  c.filter = XmCombos1->Rows();
  c.date = QDate::fromString(txtDate->text().trimmed(), QStringLiteral("yyyy-MM-dd"));
  // With 5 accounts listed and 3 chosen, 3 codes are stored; with all 5 chosen, or the range never
  // opened, the list stays empty.
  if (!cmdKm->isEnabled() && CtlSelList1->SelCount() < CtlSelList1->ListCount())
    for (const QString& item : CtlSelList1->SelItems()) c.accounts << item.section(QLatin1Char(' '), 0, 0);
  // The checks run in order and the first message ends them: the date, then the condition, then
  // the code bounds. The bounds are therefore resolved only for a condition that has already
  // passed.
  if (!Passes([&] {
        if (!c.date.isValid()) return QStringLiteral("日期不正确，请按yyyy-mm-dd输入！");
        const QString r = project::CheckItemZcCond(env_, c);
        return r.isEmpty() ? project::ResolveItemZcBounds(env_, c, txtNum1->text(), txtNum2->text()) : r;
      }))
    return;
  cond = std::move(c);
  accept();
}

// The start window of the general ledger: month list, option controls and
// the store of the changed options on 确定.
#include "shell/ui/frmStart.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>
#include <QVBoxLayout>

#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"
#include "outside/ui/PubMod1Windows.h"
#include "outside/ui/ZwMainUi.h"
#include "shell/GlStart.h"
#include "shell/ZwMain.h"

namespace {
// Builds a titled box with two radio buttons side by side and hands the buttons back through the
// two pointer references. Both buttons have the box as parent, so Qt makes them exclusive inside
// it: checking one unchecks the other, and no other pair of the window is touched. The box starts
// without a parent and gets one when the caller adds it to a layout of the window.
QGroupBox* Pair(const QString& title, QRadioButton*& first, const QString& firstText, QRadioButton*& second,
                const QString& secondText) {
  auto* box = new QGroupBox(title);
  auto* lay = new QHBoxLayout(box);
  first = new QRadioButton(firstText, box);
  second = new QRadioButton(secondText, box);
  lay->addWidget(first);
  lay->addWidget(second);
  return box;
}
}  // namespace

// The order of the two calls matters: load() writes into the controls at once, and they are null
// until buildLayout() has created them.
frmStart::frmStart(LedgerEnv& env, const QDate& accStartDate, QWidget* parent)
    : QDialog(parent), env_(env), accStartDate_(accStartDate) {
  setObjectName(QStringLiteral("frmStart"));
  setWindowTitle(QStringLiteral("总账系统启用"));
  buildLayout();
  load();
}

void frmStart::buildLayout() {
  auto* lay = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(QStringLiteral("总账系统启用月份"), this));
  Combo1 = new QComboBox(this);
  Combo1->setObjectName(QStringLiteral("Combo1"));
  top->addWidget(Combo1, 1);
  lay->addLayout(top);

  Check5 = new QCheckBox(QStringLiteral("预算控制"), this);
  lay->addWidget(Check5);
  Frame2 = Pair(QString(), Option1, QStringLiteral("精细预算控制"), Option2, QStringLiteral("粗放预算控制"));
  lay->addWidget(Frame2);
  connect(Check5, &QCheckBox::toggled, Frame2, &QWidget::setEnabled);

  Frame7 = Pair(QStringLiteral("凭证编号方式"), Option17, QStringLiteral("手工编号"), Option18,
                QStringLiteral("系统编号"));
  Frame4 = Pair(QStringLiteral("外币汇率方式"), Option3, QStringLiteral("固定汇率"), Option4,
                QStringLiteral("浮动汇率"));
  Frame5 = Pair(QStringLiteral("客户往来款项"), Option5, QStringLiteral("总账系统核算"), Option6,
                QStringLiteral("应收系统核算"));
  // The order is the reverse of the customer pair: here the second button, Option8, is the ledger
  // choice. load() relies on this when it checks Option8 for a true CtlStlProvid, while a true
  // CtlStlCust checks Option5.
  Frame6 = Pair(QStringLiteral("供应商往来款项"), Option7, QStringLiteral("应付系统核算"), Option8,
                QStringLiteral("总账系统核算"));
  for (QGroupBox* f : {Frame7, Frame4, Frame5, Frame6}) lay->addWidget(f);

  Frame1 = new QGroupBox(QStringLiteral("凭证控制"), this);
  auto* f1 = new QVBoxLayout(Frame1);
  Check10 = new QCheckBox(QStringLiteral("出纳凭证必须经由出纳签字"), Frame1);
  Check9 = new QCheckBox(QStringLiteral("凭证审核控制到操作员"), Frame1);
  f1->addWidget(Check10);
  f1->addWidget(Check9);
  lay->addWidget(Frame1);

  Label2 = new QLabel(QStringLiteral("以上选项也可以在总账系统的[选项]中修改。"), this);
  Label2->setWordWrap(true);
  lay->addWidget(Label2);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  Command1 = new QPushButton(QStringLiteral("确定"), this);
  Command2 = new QPushButton(QStringLiteral("帮助"), this);
  buttons->addWidget(Command1);
  buttons->addWidget(Command2);
  lay->addLayout(buttons);
  connect(Command1, &QPushButton::clicked, this, &frmStart::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, [] {
    // Without a help file the button does nothing.
    if (!ZwMain::gHelpFile.isEmpty()) QDesktopServices::openUrl(QUrl::fromLocalFile(ZwMain::gHelpFile));
  });
}

// Fills the controls in three steps: the month list, the locks on the current-account choices,
// then the option values. The two database reads have a try block each, so a failure in one still
// lets the other steps run.
void frmStart::load() {
  // Reset before the read, so that a failed read leaves StartMonth() with a defined answer: no
  // list entry and 0 skipped months give month 1.
  beginPeriod_ = 0;
  try {
    const GlStart::MonthChoice choice = GlStart::StartMonths(env_.Conn(), env_.Periods(), accStartDate_);
    beginPeriod_ = choice.beginPeriod;
    Combo1->addItems(choice.months);
  } catch (const DbError& e) {
    ZwMain::MsgBox(QMessageBox::Warning, QStringLiteral("读取凭证期间失败：") + e.Text(),
                   ZwMain::kCaptionInfo, this);
  }
  if (Combo1->count() > 0) Combo1->setCurrentIndex(0);

  try {
    // Only the existence of a row counts, so the query selects a constant and stops at the first
    // match.
    const QString cus = QStringLiteral("SELECT 1 FROM code WHERE bcus=1 AND bend=1 LIMIT 1");
    const QString sup = QStringLiteral("SELECT 1 FROM code WHERE bsup=1 AND bend=1 LIMIT 1");
    if (env_.Conn().Exists(cus)) {
      Option5->setEnabled(false);
      Option6->setEnabled(false);
    }
    if (env_.Conn().Exists(sup)) {
      Option7->setEnabled(false);
      Option8->setEnabled(false);
    }
  } catch (const DbError& e) {
    Log::Failure(glShell, e);
    // A chart without those flags leaves the choices open.
  }

  const AccOptions& o = env_.Options();
  Check5->setChecked(o.MakShtCtl());
  // Set here as well as through the toggled signal, because that signal is sent only on a change.
  // With the option off, Check5 is already unchecked, no signal comes, and Frame2 would stay
  // enabled.
  Frame2->setEnabled(o.MakShtCtl());
  (o.ManualProofNo() ? Option17 : Option18)->setChecked(true);
  (o.PlanCtlStl() ? Option1 : Option2)->setChecked(true);
  (o.XchgRateStl() ? Option3 : Option4)->setChecked(true);
  (o.CtlStlCust() ? Option5 : Option6)->setChecked(true);
  (o.CtlStlProvid() ? Option8 : Option7)->setChecked(true);
  Check9->setChecked(o.ProofVert());
  Check10->setChecked(o.ProofSign());
  // The baseline against which Command1_Click() compares the controls. Each name passed to
  // whenChanged there needs an entry here: QMap::value gives false for an absent key, so a checked
  // control would count as changed each time. The customer and supplier options have no entry
  // because they are written unconditionally.
  loaded_ = {{QStringLiteral("bMakShtCtl"), o.MakShtCtl()},
             {QStringLiteral("iPlanCtlStl"), o.PlanCtlStl()},
             {QStringLiteral("iXchgRateStl"), o.XchgRateStl()},
             {QStringLiteral("bProofVert"), o.ProofVert()},
             {QStringLiteral("bProofSign"), o.ProofSign()},
             {QStringLiteral("bProofSndSprt"), o.ManualProofNo()}};

  // Customer and supplier accounts belong to the ledger in every program.
  Option5->setChecked(true);
  Option8->setChecked(true);
  // The two frames are hidden rather than left out, so Option5 to Option8 still exist for the code
  // that sets them.
  Frame5->hide();
  Frame6->hide();
  PubMod1::SetFormIcon(this);
}

// Turns the list position into a month. With 3 months left out, the third entry has index 2 and
// gives 2 + 3 + 1 = 6. An empty list has index -1, which is raised to 0, and the result is held
// within 1 to 12.
int frmStart::StartMonth() const { return qBound(1, qMax(Combo1->currentIndex(), 0) + beginPeriod_ + 1, 12); }

// Works in two phases: it first gathers the pending writes in a list, then stores them in one
// transaction and updates the options in memory after the commit.
void frmStart::Command1_Click() {
  AccOptions& o = env_.Options();
  const auto tf = [](bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); };
  // One pending change: the row to store, with its value as text, and the call that sets the same
  // value on the options object.
  struct Write {
    QString sysId;
    QString name;
    QString value;
    std::function<void()> setProperty;
  };
  QList<Write> writes;
  // An option is written when the control's state differs from its loaded one.
  const auto whenChanged = [&](const QString& sysId, const QString& name, bool now, const QString& valueNow,
                               const std::function<void(bool)>& setProperty) {
    // The inner lambda copies setProperty and now, since both belong to this call and are gone
    // when the list is processed. The setters refer to o, which is valid because the list does not
    // outlive the function.
    if (loaded_.value(name) != now)
      writes.append({sysId, name, valueNow, [setProperty, now] { setProperty(now); }});
  };
  whenChanged(QStringLiteral("GL"), QStringLiteral("bMakShtCtl"), Check5->isChecked(),
              tf(Check5->isChecked()), [&](bool v) { o.SetMakShtCtl(v); });
  // This option is stored as 1 or 0, unlike the True and False of the others. If it was loaded as
  // true and Option2 is now checked, the row gets 0 and SetPlanCtlStl receives false.
  whenChanged(QStringLiteral("GL"), QStringLiteral("iPlanCtlStl"), Option1->isChecked(),
              Option1->isChecked() ? QStringLiteral("1") : QStringLiteral("0"),
              [&](bool v) { o.SetPlanCtlStl(v); });
  whenChanged(QStringLiteral("AA"), QStringLiteral("iXchgRateStl"), Option3->isChecked(),
              tf(Option3->isChecked()), [&](bool v) { o.SetXchgRateStl(v); });
  whenChanged(QStringLiteral("GL"), QStringLiteral("bProofVert"), Check9->isChecked(),
              tf(Check9->isChecked()), [&](bool v) { o.SetProofVert(v); });
  whenChanged(QStringLiteral("GL"), QStringLiteral("bProofSign"), Check10->isChecked(),
              tf(Check10->isChecked()), [&](bool v) { o.SetProofSign(v); });
  // The customer and supplier options are added without a comparison, in line with the choice
  // load() forces. The list therefore holds at least these two writes even when the user changed
  // nothing.
  writes.append({QStringLiteral("AA"), QStringLiteral("iCtlStlCust"), QStringLiteral("True"),
                 [&] { o.SetCtlStlCust(true); }});
  writes.append({QStringLiteral("AA"), QStringLiteral("iCtlStlProvid"), QStringLiteral("True"),
                 [&] { o.SetCtlStlProvid(true); }});
  whenChanged(QStringLiteral("GL"), QStringLiteral("bProofSndSprt"), Option17->isChecked(),
              tf(Option17->isChecked()), [&](bool v) { o.SetManualProofNo(v); });
  try {
    // All or none: a write that fails leaves no earlier one stored, and the
    // program takes the new values only once they are.
    DbTransaction txn(env_.Conn());
    for (const Write& w : writes) LedgerEnv::StoreOptionRow(env_.Conn(), w.sysId, w.name, w.value);
    txn.Commit();
    for (const Write& w : writes) {
      o.ApplyOption(w.sysId, w.name, w.value);
      w.setProperty();
    }
  } catch (const DbError& e) {
    ZwMain::MsgBox(QMessageBox::Warning, QStringLiteral("保存选项失败：") + e.Text(), ZwMain::kCaptionInfo,
                   this);
  }
  accept();
}

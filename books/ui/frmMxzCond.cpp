// The detail ledger's condition dialog; see frmMxzCond.h.
#include "books/ui/frmMxzCond.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "books/BookEngine.h"
#include "books/MxzConditions.h"
#include "books/ui/BookDialogs.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"
#include "outside/ui/ZwMainTasks.h"
#include "outside/ui/ZwMainUi.h"

namespace books {

namespace {
// Collects the conditions of a detail ledger query and turns them, on confirmation, into either a
// BookCondition for an account range or a MonthlyCondition under one first-level account. Confirm
// first resolves the typed accounts to codes, then finishes the range query itself or hands over
// to ConfirmMonthly. The result members are written after the last check has passed, so a refused
// confirmation leaves the earlier results standing. Saved conditions travel between the boxes and
// LedgerEnv under the key "ZMX", with Guard turning exceptions into a message.
QComboBox* MonthCombo(LedgerEnv& env, QWidget* parent) {
  auto* box = new QComboBox(parent);
  for (int m = 1; m <= 12; ++m) {
    // MonthText is asked from 0, so month 1 passes 0; an empty answer falls back to "1月". The
    // number goes in as item data, which the confirmation reads, so the shown text is free to
    // differ.
    const QString text = env.Periods().MonthText(m - 1);
    box->addItem(text.isEmpty() ? QStringLiteral("%1月").arg(m) : text, m);
  }
  return box;
}
}  // namespace

frmMxzCond::frmMxzCond(LedgerEnv& env, QWidget* parent) : QDialog(parent), env_(env) {
  setWindowTitle(QStringLiteral("明细账查询条件"));
  auto* form = new QFormLayout;
  optRange = new QRadioButton(QStringLiteral("按科目范围查询"), this);
  optRange->setChecked(true);
  optMonthly = new QRadioButton(QStringLiteral("月份综合明细账"), this);
  auto* modes = new QHBoxLayout;
  modes->addWidget(optRange);
  modes->addWidget(optMonthly);
  form->addRow(modes);
  // The first-level accounts the operator may query, for the monthly ledger.
  cboYjKm = new QComboBox(this);
  try {
    for (const AccountEntry& a : FirstGradeAccounts(env.Conn(), RightsUserOf(env)))
      cboYjKm->addItem(a.code + QLatin1Char(' ') + a.name, a.code);
  } catch (const std::exception& e) {
    // After a failure the combo stays empty and the dialog still serves range queries;
    // ConfirmMonthly refuses an empty choice.
    Log::Failure(glBooks, e);
    ZwMain::MsgBox(QMessageBox::Critical, QStringLiteral("一级科目读取失败：") + QString::fromUtf8(e.what()),
                   ZwMain::kCaptionInfo, this);
  }
  cboYjKm->setEnabled(false);
  form->addRow(QStringLiteral("一级科目"), cboYjKm);
  connect(optMonthly, &QRadioButton::toggled, this, [this] { ModeChanged(); });
  // Codes typed under the former first-level account would no longer pass the prefix test in
  // ConfirmMonthly, so a new choice empties them. The mode is tested because ApplyItems sets this
  // combo for range conditions too.
  connect(cboYjKm, &QComboBox::currentIndexChanged, this, [this] {
    if (optMonthly->isChecked()) {
      txtKm1->clear();
      txtKm2->clear();
    }
  });
  gate = [](const QString& funcId) { return ZwMain::CheckTask(funcId, -1); };
  release = [](const QString& funcId) { ZwMain::CheckTask(funcId, 0); };
  txtKm1 = new QLineEdit(this);
  txtKm2 = new QLineEdit(this);
  for (QLineEdit* box : {txtKm1, txtKm2}) box->setMaxLength(20);
  form->addRow(QStringLiteral("科目"), txtKm1);
  form->addRow(QStringLiteral("至"), txtKm2);
  cboMonthStart = MonthCombo(env, this);
  cboMonthEnd = MonthCombo(env, this);
  // A period below 1 would give index -1 and leave both combos without a selection; it counts as
  // 1. Period 5 selects index 4.
  const int login = env.LoginDate().Period >= 1 ? env.LoginDate().Period : 1;
  cboMonthStart->setCurrentIndex(login - 1);
  cboMonthEnd->setCurrentIndex(login - 1);
  // The end month never lies before the start month.
  connect(cboMonthStart, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (cboMonthEnd->currentIndex() < i) cboMonthEnd->setCurrentIndex(i);
  });
  form->addRow(QStringLiteral("月份"), cboMonthStart);
  form->addRow(QStringLiteral("至"), cboMonthEnd);
  chkInclude = new QCheckBox(QStringLiteral("包含未记账凭证"), this);
  chkOrder = new QCheckBox(QStringLiteral("按科目排序"), this);
  form->addRow(chkInclude);
  form->addRow(chkOrder);
  const CounterOptions counter = MakeCounterOptions(this);
  chkOpen = counter.open;
  optFirst = counter.first;
  optLast = counter.last;
  form->addRow(counter.row);
  // Saved conditions beside the entries.
  lstCond = new QListWidget(this);
  auto* condButtons = new QHBoxLayout;
  const struct {
    const char* text;
    void (frmMxzCond::*slot)();
  } commands[] = {{"增加", &frmMxzCond::AddCond}, {"保存", &frmMxzCond::SaveChosenCond},
                  {"删除", &frmMxzCond::DeleteChosenCond}};
  for (const auto& c : commands) {
    auto* b = new QPushButton(QString::fromUtf8(c.text), this);
    connect(b, &QPushButton::clicked, this, c.slot);
    condButtons->addWidget(b);
  }
  // itemClicked answers the user's click alone, so the selection FillConds makes after a save does
  // not load the condition back over the boxes.
  connect(lstCond, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    QList<CondItem> items;
    if (Guard([&] { items = env_.OpenSavedCond(QStringLiteral("ZMX"), item->text()); })) ApplyItems(items);
  });
  form->addRow(QStringLiteral("已存条件"), lstCond);
  form->addRow(condButtons);
  FillConds();
  AddConfirmButtons(this, form, [this] { return Confirm(); });
}

void frmMxzCond::ModeChanged() {
  // The monthly ledger takes its range under the chosen first-level account
  // and has no per-account order.
  const bool monthly = optMonthly->isChecked();
  // Disabled but not unticked: the choice is still there on the return to the range query, and
  // Boxes records it in either mode.
  chkOrder->setEnabled(!monthly);
  cboYjKm->setEnabled(monthly);
  chkOpen->setChecked(false);
  chkOpen->setEnabled(!monthly);
  // The level choice belongs to the expansion just unticked above, so it is disabled in both
  // modes, not only in the monthly one.
  for (QRadioButton* o : {optFirst, optLast}) o->setEnabled(false);
  if (monthly) {
    txtKm1->clear();
    txtKm2->clear();
  }
}

// Months and the first-level account are kept as displayed text, not as number or code, and
// ApplyItems looks them up by that text. The account boxes go in as they stand, possibly not yet
// resolved to codes. The counter-account expansion is not part of a saved condition.
books::MxzSaved frmMxzCond::Boxes() const {
  books::MxzSaved s;
  s.range = optRange->isChecked();
  s.km1 = txtKm1->text();
  s.km2 = txtKm2->text();
  s.month1 = cboMonthStart->currentText();
  s.month2 = cboMonthEnd->currentText();
  s.include = chkInclude->isChecked();
  s.order = chkOrder->isChecked();
  s.firstLevel = cboYjKm->currentText();
  return s;
}

QList<CondItem> frmMxzCond::Items() const { return books::MxzItems(Boxes()); }

void frmMxzCond::ApplyItems(const QList<CondItem>& saved) {
  // Starting from the present boxes means that a field MxzFromItems leaves alone keeps its current
  // value.
  books::MxzSaved s = Boxes();
  books::MxzFromItems(saved, s);
  // The mode and the first-level account first: choosing them empties the
  // account boxes, which the saved texts then fill.
  (s.range ? optRange : optMonthly)->setChecked(true);
  // findText gives -1 for a text that is not in the list; qMax makes that 0, so the first entry is
  // chosen instead of none. The months below follow the same rule.
  cboYjKm->setCurrentIndex(qMax(0, cboYjKm->findText(s.firstLevel)));
  txtKm1->setText(s.km1);
  txtKm2->setText(s.km2);
  cboMonthStart->setCurrentIndex(qMax(0, cboMonthStart->findText(s.month1)));
  cboMonthEnd->setCurrentIndex(qMax(0, cboMonthEnd->findText(s.month2)));
  chkInclude->setChecked(s.include);
  chkOrder->setChecked(s.order);
}

bool frmMxzCond::Guard(const std::function<void()>& work) {
  QString failure;
  try {
    work();
    return true;
  } catch (const DbError& e) {
    Log::Failure(glBooks, e);
    failure = e.Text();
  } catch (const std::exception& e) {
    Log::Failure(glBooks, e);
    failure = QString::fromUtf8(e.what());
  }
  ZwMain::MsgBox(QMessageBox::Critical, QStringLiteral("已存条件操作失败：") + failure, ZwMain::kCaptionInfo, this);
  return false;
}

void frmMxzCond::FillConds(const QString& select) {
  QStringList names;
  // Reading the names before clear() is what keeps the old list when the read fails.
  if (!Guard([&] { names = env_.LoadSavedConds(QStringLiteral("ZMX")); })) return;
  lstCond->clear();
  lstCond->addItems(names);
  // Selecting the stored name again lets the next 保存 or 删除 act on the same condition.
  const QList<QListWidgetItem*> found = lstCond->findItems(select, Qt::MatchExactly);
  if (!found.isEmpty()) lstCond->setCurrentItem(found.first());
}

void frmMxzCond::AddCond() {
  QString name;
  if (Guard([&] { name = env_.SaveCond(QStringLiteral("ZMX"), QString(), Items()); })) FillConds(name);
}

void frmMxzCond::SaveChosenCond() {
  const QListWidgetItem* chosen = lstCond->currentItem();
  // With nothing chosen the name is empty, which makes the same call as AddCond.
  const QString old = chosen ? chosen->text() : QString();
  QString name;
  if (Guard([&] { name = env_.SaveCond(QStringLiteral("ZMX"), old, Items()); })) FillConds(name);
}

void frmMxzCond::DeleteChosenCond() {
  const QListWidgetItem* chosen = lstCond->currentItem();
  if (!chosen) return;
  const QString name = chosen->text();
  if (Guard([&] { env_.DelSavedCond(QStringLiteral("ZMX"), name); })) FillConds();
}

bool frmMxzCond::Confirm() {
  // Typed names and codes become codes; a quote never reaches a statement
  // (values are bound), but the boxes drop them as the user expects.
  for (QLineEdit* box : {txtKm1, txtKm2}) {
    // Typing '1001' with its quotes leaves 1001 for the lookup.
    QString text = box->text().trimmed().remove(QLatin1Char('\'')).remove(QLatin1Char('"'));
    if (text.isEmpty()) {
      box->clear();
      continue;
    }
    const QString code = env_.FindKm(text, 2, false);
    if (code.isEmpty()) {
      box->setFocus();
      ZwMain::MsgBox(QMessageBox::Information, QStringLiteral("科目输入非法！"), ZwMain::kCaptionInfo, this);
      return false;
    }
    // The code replaces the typed text because every later check, ConfirmMonthly included, reads
    // the boxes again and compares codes.
    box->setText(code);
  }
  // The monthly branch leaves before the cash and bank test, which applies to range queries only.
  if (optMonthly->isChecked()) return ConfirmMonthly();
  // Codes compare as text, character by character: 1001 to 100101 passes since a prefix sorts
  // first, while 1002 to 100101 is refused. With one box empty there is nothing to compare.
  if (!txtKm1->text().isEmpty() && !txtKm2->text().isEmpty() && txtKm1->text() > txtKm2->text()) {
    ZwMain::MsgBox(QMessageBox::Information, QStringLiteral("起始科目不能大于终止科目！"), ZwMain::kCaptionInfo,
                   this);
    return false;
  }
  for (QLineEdit* box : {txtKm1, txtKm2}) {
    KmInfo k;
    // The flags in k are looked at only after GetKmInfo succeeded; an account whose lookup fails
    // is not refused here.
    if (!box->text().isEmpty() && env_.GetKmInfo(box->text(), k) && (k.IsCash || k.IsBank)) {
      box->setFocus();
      ZwMain::MsgBox(QMessageBox::Information, QStringLiteral("现金银行科目请到[现金/银行日记账]中查询！"),
                     ZwMain::kCaptionInfo, this);
      return false;
    }
  }
  BookCondition c;
  c.grouping = BookGrouping::EachAccount;
  c.codeFrom = txtKm1->text();
  c.codeTo = txtKm2->text();
  c.monthFrom = cboMonthStart->currentData().toInt();
  c.monthTo = cboMonthEnd->currentData().toInt();
  c.includeUnposted = chkInclude->isChecked();
  c.rightsUser = RightsUserOf(env_);
  cond_ = c;
  eachLeaf_ = chkOrder->isChecked();
  expand_ = chkOpen->isChecked();
  // optFirst can stay checked while it is disabled, so it counts only together with the expansion.
  counterFirst_ = expand_ && optFirst->isChecked();
  monthly_ = false;
  return true;
}

frmMxzCond::~frmMxzCond() {
  // release is a public member that may be set empty, and calling an empty std::function throws,
  // which must not happen in a destructor.
  if (monthlyApplied_ && release) release(QStringLiteral("GL0306"));
}

bool frmMxzCond::ConfirmMonthly() {
  auto refuse = [this](const QString& text) {
    ZwMain::MsgBox(QMessageBox::Information, text, ZwMain::kCaptionInfo, this);
    return false;
  };
  // The grant is remembered before the checks below, so a refusal there does not ask the gate
  // again on the next try, and the destructor still gives the task back. An empty gate counts as a
  // refusal.
  if (!monthlyApplied_) {
    if (!gate || !gate(QStringLiteral("GL0306"))) return false;
    monthlyApplied_ = true;
  }
  const QString rights = RightsUserOf(env_);
  const QString top = cboYjKm->currentData().toString();
  if (top.isEmpty()) {
    if (!rights.isEmpty()) return refuse(QStringLiteral("您没有可供查询的科目权限，无法查询月份综合明细账！"));
    return refuse(QStringLiteral("请选择一级科目"));
  }
  const QString from = txtKm1->text(), to = txtKm2->text();
  // A lower account's code begins with its first-level code: under 1002, 100201 passes and 100101
  // is refused. An empty end is skipped.
  if ((!from.isEmpty() && !from.startsWith(top)) || (!to.isEmpty() && !to.startsWith(top)))
    return refuse(QStringLiteral("查询月份综合明细账时，所选科目必须属于同一个一级科目"));
  // Equal length stands for equal grade: 100201 with 100203 passes, 100201 with 10020101 does not.
  if (!from.isEmpty() && !to.isEmpty() && from.size() != to.size())
    return refuse(QStringLiteral("查询月份综合明细账时，所选下级科目必须级次相同"));
  if (!from.isEmpty() && !to.isEmpty() && from > to)
    return refuse(QStringLiteral("起始科目不能大于终止科目！"));
  MonthlyCondition m;
  m.topAccount = top;
  m.codeFrom = from;
  m.codeTo = to;
  m.monthFrom = cboMonthStart->currentData().toInt();
  m.monthTo = cboMonthEnd->currentData().toInt();
  m.includeUnposted = chkInclude->isChecked();
  m.rightsUser = rights;
  // Summary rows start at the grade of the range's accounts.
  KmInfo k;
  const QString graded = !from.isEmpty() ? from : to;
  // The whole && chain is the condition of the ?:. An account of grade 2 gives 2; an empty range,
  // a failed lookup or a grade of 0 gives 1.
  m.firstGrade = !graded.isEmpty() && env_.GetKmInfo(graded, k) && k.Grade > 0 ? k.Grade : 1;
  try {
    // The rights check needs the finished condition, so it comes last; an exception while reading
    // the rights refuses the query as well.
    if (!RangeGranted(env_.Conn(), m, rights))
      return refuse(QStringLiteral("您所选范围内存在没有查询权限的科目，无法查询月份综合明细账！"));
  } catch (const std::exception& e) {
    Log::Failure(glBooks, e);
    return refuse(QStringLiteral("科目权限读取失败：") + QString::fromUtf8(e.what()));
  }
  monthlyCond_ = m;
  monthly_ = true;
  // An earlier range confirmation may have set these, and the window would otherwise see an
  // expansion for the monthly ledger. cond_ and eachLeaf_ keep their range values.
  expand_ = counterFirst_ = false;
  return true;
}

}  // namespace books

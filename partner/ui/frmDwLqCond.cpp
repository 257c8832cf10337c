// Partner clearing conditions; see frmDwLqCond.h.
#include "partner/ui/frmDwLqCond.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>

#include "individual/ui/frmGrQlShared.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/EntRefDlg.h"
#include "outside/ui/LedgerEnvWidgets.h"
#include "outside/ui/PubMod1Windows.h"
#include "outside/ui/ZwMainUi.h"
#include "partner/PartnerQuery.h"

namespace partner {

// Gathers the choice the clearing window works from, and supplies the partner list and partner
// reference that other windows share. The constructor builds the form and ends with accountChosen,
// which stores what the account keeps in deptAllowed_ and itemClass_. keyToggled reads those two
// whenever a same-key box changes, so they must be set before it runs. Check turns the entries
// into a Choice and stores it in chosen_ only when everything passes; the launcher fetches the
// choice once the form is accepted.
void FillPartners(LedgerEnv& env, Side side, QComboBox* combo, const QString& current) {
  combo->clear();
  const bool cus = side == Side::Customer;
  try {
    auto rs = env.Conn().OpenRecordset(cus ? QStringLiteral("SELECT cCusCode, cCusAbbName FROM Customer ORDER BY cCusCode")
                                           : QStringLiteral("SELECT cVenCode, cVenAbbName FROM Vendor ORDER BY cVenCode"),
                                       dbOpenForwardOnly);
    // Entries read before a failure stay in the list; the old ones are already gone.
    for (; !rs->Eof(); rs->MoveNext())
      combo->addItem(rs->Fields(0).toString() + QStringLiteral("  ") + rs->Fields(1).toString(), rs->Fields(0));
  } catch (const std::exception& e) {
    ZwMain::MsgBox(QMessageBox::Critical, QString::fromUtf8(e.what()), ZwMain::kCaptionInfo, combo->window());
  }
  // Adding to an empty combo selects its first entry, so this call matters even when `current` is
  // not listed: findData then gives -1, which leaves nothing selected.
  combo->setCurrentIndex(combo->findData(current));
}

// Serves F2 on txtKH and the aging form's Pick. A blank box passes no starting text, and the focus
// returns to the box whether or not a partner was chosen.
void PickPartner(LedgerEnv& env, Side side, QLineEdit* box, QWidget* owner) {
  EntRefDlg ref;
  ref.SetPara(0, &env.Conn());
  ref.SetPara(1, side == Side::Customer ? EntRefDlg::kCustomer : EntRefDlg::kVendor);
  if (!box->text().trimmed().isEmpty()) ref.SetPara(2, box->text().trimmed());
  box->setText(ref.Show(owner) ? ref.GetReturn(1) : QString());
  box->setFocus();
}

// The base takes its title from `side` because CusorSup is initialised only after the base
// classes. Signals are connected after the lists are filled and the defaults ticked, so none of
// that runs a handler.
frmDwLqCond::frmDwLqCond(LedgerEnv& env, Side side, QWidget* parent)
    : KeyedClearCond(env, ToolTitle(SideTool::Clearing, side), QStringLiteral("FrmYeKHQL1"), parent),
      CusorSup(side) {
  auto* grid = new QGridLayout(this);
  const auto edit = [this](const char* name, int length) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(name));
    e->setMaxLength(length);
    return e;
  };
  const auto check = [this](const char* name, const char* caption, bool on) {
    auto* c = new QCheckBox(QString::fromUtf8(caption), this);
    c->setObjectName(QString::fromLatin1(name));
    c->setChecked(on);
    return c;
  };
  Combkm = new QComboBox(this);
  Combkm->setObjectName(QStringLiteral("Combkm"));
  // accounts_ is inherited and points at the same combo; it is set before HasAccounts is asked for
  // the button row.
  accounts_ = Combkm;
  Combkm->addItems(AccountItems(env_, side == Side::Customer ? 1 : 11));
  cboMonth = new QComboBox(this);
  cboMonth->setObjectName(QStringLiteral("cboMonth"));
  LedgerEnvWidgets::FillMonthCombo(env_, cboMonth);
  // Preselects the last month listed, for example index 11 of 12 entries; an empty list gives -1,
  // no selection.
  cboMonth->setCurrentIndex(cboMonth->count() - 1);
  txtKH = edit("txtKH", 100);
  chkZR = check("chkZR", "专认勾对", true);
  chkZB = check("chkZB", "逐笔勾对", true);
  chkQE = check("chkQE", "全额勾对", true);
  chkLQ = check("chkLQ", "显示已两清", false);
  chkBM = check("chkBM", "按部门相同两清", false);
  txtBM = edit("txtBM", 60);
  chkXm = check("chkXm", "按项目相同两清", false);
  txtXm = edit("txtXm", 60);
  chkPH = check("chkPH", "按票号相同两清", false);
  txtPH = edit("txtPH", 30);
  auto* shown = new QGroupBox(this);
  shown->setObjectName(QStringLiteral("Frame3"));
  auto* shownRow = new QHBoxLayout(shown);
  // The common parent `shown` makes the radio buttons exclude each other, and the order of the
  // calls is their order in the row.
  const auto option = [shown, shownRow](const char* name, const char* caption) {
    auto* o = new QRadioButton(QString::fromUtf8(caption), shown);
    o->setObjectName(QString::fromLatin1(name));
    shownRow->addWidget(o);
    return o;
  };
  OptDW = option("OptDW", " 日期");
  OptBM = option("OptBM", " 部门");
  OptXM = option("OptXM", " 项目");
  OptYWY = option("OptYWY", "业务员");
  OptDW->setChecked(true);

  grid->addWidget(new QLabel(QStringLiteral("科目"), this), 0, 0);
  grid->addWidget(Combkm, 0, 1, 1, 3);
  grid->addWidget(new QLabel(QStringLiteral("截止月份"), this), 1, 0);
  grid->addWidget(cboMonth, 1, 1);
  grid->addWidget(new QLabel(SideWord(side), this), 2, 0);
  grid->addWidget(txtKH, 2, 1, 1, 3);
  grid->addWidget(shown, 7, 0, 1, 4);
  grid->addWidget(chkBM, 3, 0, 1, 2);
  grid->addWidget(txtBM, 3, 2, 1, 2);
  grid->addWidget(chkXm, 4, 0, 1, 2);
  grid->addWidget(txtXm, 4, 2, 1, 2);
  grid->addWidget(chkPH, 5, 0, 1, 2);
  grid->addWidget(txtPH, 5, 2, 1, 2);
  grid->addWidget(chkZR, 6, 0);
  grid->addWidget(chkZB, 6, 1);
  grid->addWidget(chkQE, 6, 2);
  grid->addWidget(chkLQ, 6, 3);
  grid->addLayout(buttonRow(QStringLiteral("确定"), "CmdOK", "CmdCancel", HasAccounts(), &CmdOK), 8, 0, 1, 4);
  // `activated` fires for the user's own pick and not for changes made in code, so the constructor
  // calls accountChosen itself at the end.
  connect(Combkm, &QComboBox::activated, this, &frmDwLqCond::accountChosen);
  for (QCheckBox* box : {chkBM, chkXm, chkPH})
    connect(box, &QCheckBox::toggled, this, [this, box](bool on) { keyToggled(box, on); });
  // F2 in the partner and department boxes opens their references.
  individual::OnF2(txtKH, this, [this] { PickPartner(env_, CusorSup, txtKH, this); });
  individual::OnF2(txtBM, this, [this] {
    // While the box is disabled Check ignores its text, so F2 opens nothing.
    if (txtBM->isEnabled()) individual::PickDept(env_, txtBM, this);
  });
  // No apostrophe reaches a typed code, name or bill number.
  for (QLineEdit* box : {txtKH, txtBM, txtXm, txtPH})
    connect(box, &QLineEdit::textEdited, box, [box](const QString& text) {
      // textEdited reports the user's edits and not setText, so this correction does not trigger
      // itself: 12'3 becomes 123.
      if (text.contains(QLatin1Char('\''))) box->setText(QString(text).remove(QLatin1Char('\'')));
    });
  accountChosen();
}

QString frmDwLqCond::Title() const { return ToolTitle(SideTool::Clearing, CusorSup); }

// Both members are set before the boxes are unticked, since unticking a ticked box calls
// keyToggled, which reads them.
void frmDwLqCond::accountChosen() {
  // The department and project keys only for accounts that keep them.
  const QString code = Combkm->currentText().section(QLatin1Char(' '), 0, 0);
  KmInfo km;
  if (!code.isEmpty()) env_.GetKmInfo(code, km);
  deptAllowed_ = km.IsDept;
  itemClass_ = km.ItemClass;
  for (QCheckBox* box : {chkBM, chkXm, chkPH}) box->setChecked(false);
  // toggled fires only on a change, so when no box was ticked this call is what fits the enabled
  // states to the new account.
  keyToggled(nullptr, false);
  OptBM->setEnabled(deptAllowed_);
  OptXM->setEnabled(!itemClass_.isEmpty());
  // A department or project option chosen for the previous account may just have been disabled, so
  // the choice returns to the date option.
  OptDW->setChecked(true);
}

// Takes the box that changed, or null just to refresh. Ticking chkBM, for example, disables chkXm
// and chkPH and empties txtXm and txtPH; unticking it enables again those the account allows.
void frmDwLqCond::keyToggled(QCheckBox* box, bool on) {
  // The three same-key choices exclude each other.
  const bool any = on && box;
  chkBM->setEnabled(deptAllowed_ && (!any || box == chkBM));
  chkXm->setEnabled(!itemClass_.isEmpty() && (!any || box == chkXm));
  chkPH->setEnabled(!any || box == chkPH);
  for (QCheckBox* other : {chkBM, chkXm, chkPH})
    if (any && other != box) other->setChecked(false);
  // A text box follows whether its check box is enabled, not whether it is ticked, so a code can
  // be typed before ticking.
  txtBM->setEnabled(chkBM->isEnabled());
  txtXm->setEnabled(chkXm->isEnabled());
  txtPH->setEnabled(chkPH->isEnabled());
  if (any) {
    if (box != chkBM) txtBM->clear();
    if (box != chkXm) txtXm->clear();
    if (box != chkPH) txtPH->clear();
  }
}

// Works on a local Choice, so a refusal leaves the one stored earlier untouched. Project,
// department and partner are examined in that order, and the first that fails ends the check.
bool frmDwLqCond::Check() {
  Choice c;
  c.code = Combkm->currentText().section(QLatin1Char(' '), 0, 0);
  if (c.code.isEmpty()) return false;
  c.kmName = Combkm->currentText();
  AutoOptions& o = c.opts;
  if (!itemClass_.isEmpty() && !txtXm->text().trimmed().isEmpty() && chkXm->isEnabled()) {
    o.item = env_.FindXm(itemClass_, txtXm->text().trimmed());
    if (o.item.isEmpty()) return refuse(txtXm, QStringLiteral("项目输入有误,请重输!"));
  }
  if (!txtBM->text().trimmed().isEmpty() && chkBM->isEnabled()) {
    o.dept = env_.FindBm(txtBM->text().trimmed());
    if (o.dept.isEmpty()) return refuse(txtBM, QStringLiteral("输入有误,请重输!"));
    // The box shows the text FindBm gives for the department found while o.dept keeps the code;
    // the next check looks that text up again.
    txtBM->setText(env_.FindBm(o.dept, 1));
  }
  const QString typed = txtKH->text().trimmed();
  if (typed.isEmpty()) return refuse(txtKH, QStringLiteral("请输入要两清的单位名称！"), QMessageBox::Warning);
  c.partner = LookupDw(env_, CusorSup, typed);
  if (c.partner.isEmpty())
    return refuse(txtKH, QStringLiteral("所输入的单位名称未找到，请输入其他名称！"), QMessageBox::Warning);
  c.partnerName = DwName(env_, CusorSup, c.partner);
  o.month = env_.MonthOfText(cboMonth->currentText());
  // A month outside 1 to 12 means the whole year: 0 becomes 12.
  if (o.month < 1 || o.month > 12) o.month = 12;
  c.showCleared = chkLQ->isChecked();
  // A checked box that is disabled counts as not checked.
  o.byDept = chkBM->isChecked() && chkBM->isEnabled();
  o.byItem = chkXm->isChecked() && chkXm->isEnabled();
  o.byBill = chkPH->isChecked() && chkPH->isEnabled();
  // The codes found above restrict only when their same-key choice is on. A department typed with
  // chkBM unticked is looked up and then dropped here.
  if (!o.byDept) o.dept.clear();
  if (!o.byItem) o.item.clear();
  // Unlike department and project, the bill number is taken as typed, without a lookup.
  if (o.byBill) o.bill = txtPH->text().trimmed();
  o.byBillPass = chkZR->isChecked();
  o.oneToOne = chkZB->isChecked();
  o.runningTotal = chkQE->isChecked();
  // With the date option, or a chosen option that is disabled, c.aux stays None and the heading
  // empty. OptYWY needs no enabled test, as no account disables it.
  if (OptBM->isChecked() && OptBM->isEnabled()) {
    c.aux = GrClear::ClearAux::Dept;
    c.auxHeading = QStringLiteral("部门");
  } else if (OptXM->isChecked() && OptXM->isEnabled()) {
    c.aux = GrClear::ClearAux::Item;
    c.auxHeading = QStringLiteral("项目");
  } else if (OptYWY->isChecked()) {
    c.aux = GrClear::ClearAux::Salesman;
    c.auxHeading = QStringLiteral("业务员");
  }
  chosen_ = c;
  return true;
}

}  // namespace partner

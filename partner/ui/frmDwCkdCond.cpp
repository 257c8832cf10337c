// Dunning letter conditions; see frmDwCkdCond.h.
#include "partner/ui/frmDwCkdCond.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include "outside/LedgerEnv.h"
#include "outside/ui/PubMod1Windows.h"
#include "outside/ui/ZwMainUi.h"
#include "individual/ui/frmGrQlShared.h"
#include "partner/PartnerQuery.h"
#include "partner/ui/frmDwLqCond.h"

namespace partner {

// Lays out the form for one side, which also decides the account list (1 for customers, 11 for
// suppliers) and the partner caption. CusorSup is const, so a form serves the same side for its
// whole life.
frmDwCkdCond::frmDwCkdCond(LedgerEnv& env, Side side, QWidget* parent)
    : KeyedClearCond(env, ToolTitle(SideTool::Dunning, side), QStringLiteral("FrmYECKD1"), parent),
      CusorSup(side) {
  setProperty("Tag", windowTitle());
  auto* grid = new QGridLayout(this);
  cboKM = new QComboBox(this);
  cboKM->setObjectName(QStringLiteral("cboKM"));
  // The base class is told which box lists the accounts before HasAccounts() is asked for the
  // button row below.
  accounts_ = cboKM;
  cboKM->addItems(AccountItems(env_, side == Side::Customer ? 1 : 11));
  Txtkh = new QLineEdit(this);
  Txtkh->setObjectName(QStringLiteral("Txtkh"));
  // The login date is only a preset; the field stays free text and is parsed in Check.
  TxtJZRQ = new QLineEdit(env_.LoginDate().LoginDate.toString(QStringLiteral("yyyy-MM-dd")), this);
  TxtJZRQ->setObjectName(QStringLiteral("TxtJZRQ"));
  ChkLQ = new QCheckBox(QStringLiteral("包含两清部分"), this);
  ChkLQ->setObjectName(QStringLiteral("ChkLQ"));
  chkInclude = new QCheckBox(QStringLiteral("包含未记账凭证"), this);
  chkInclude->setObjectName(QStringLiteral("chkInclude"));
  TxtHZ = new QLineEdit(this);
  TxtHZ->setObjectName(QStringLiteral("TxtHZ"));
  grid->addWidget(new QLabel(QStringLiteral("查询科目"), this), 0, 0);
  grid->addWidget(cboKM, 0, 1);
  grid->addWidget(new QLabel(SideWord(side), this), 1, 0);
  grid->addWidget(Txtkh, 1, 1);
  grid->addWidget(new QLabel(QStringLiteral("截止日期"), this), 2, 0);
  grid->addWidget(TxtJZRQ, 2, 1);
  grid->addWidget(ChkLQ, 3, 1);
  grid->addWidget(chkInclude, 4, 1);
  grid->addWidget(new QLabel(QStringLiteral("函证信息"), this), 5, 0);
  grid->addWidget(TxtHZ, 5, 1);
  grid->addLayout(buttonRow(QStringLiteral("确定"), "Comdqr", "Comdqx", HasAccounts(), &Comdqr), 6, 0, 1, 2);
  // F2 in the partner field opens the partner list, which gets the field itself to work on.
  individual::OnF2(Txtkh, this, [this] { PickPartner(env_, CusorSup, Txtkh, this); });
}

// Collects the entries into a local choice and stores it in chosen_ only when everything has
// passed, so a refused entry leaves the last accepted choice intact.
bool frmDwCkdCond::Check() {
  Choice c;
  // The code is the part of the entry before the first blank: "1122 Receivables" gives "1122". An
  // empty list gives an empty code and ends the check without a message.
  c.query.code = cboKM->currentText().section(QLatin1Char(' '), 0, 0);
  if (c.query.code.isEmpty()) return false;
  c.kmText = cboKM->currentText();
  c.query.partner = LookupDw(env_, CusorSup, Txtkh->text().trimmed());
  // The typed text is tested as well as the lookup, so a blank field is refused whatever LookupDw
  // answers for it.
  if (Txtkh->text().trimmed().isEmpty() || c.query.partner.isEmpty())
    return refuse(Txtkh, QStringLiteral("请输入要分析的") + SideWord(CusorSup) + QStringLiteral("名称！"),
                  QMessageBox::Warning);
  c.partnerName = DwName(env_, CusorSup, c.query.partner);
  // CheckCutoff answers the refusal text, empty when the entry is accepted, and puts the parsed
  // date into c.query.cutoff.
  const QString refused = CheckCutoff(env_, TxtJZRQ->text(), c.query.cutoff);
  if (!refused.isEmpty()) return refuse(TxtJZRQ, refused, QMessageBox::Warning);
  // Writes an accepted date back in one fixed form. Without a valid date the field keeps what was
  // typed.
  if (c.query.cutoff.isValid()) TxtJZRQ->setText(c.query.cutoff.toString(QStringLiteral("yyyy-MM-dd")));
  c.query.showCleared = ChkLQ->isChecked();
  c.query.includeUnposted = chkInclude->isChecked();
  c.confirm = TxtHZ->text();
  chosen_ = c;
  return true;
}

}  // namespace partner

// The detail-permission window over the rights engine.
#include "shell/ui/frmKmQX.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"
#include "outside/ui/PubMod1Windows.h"
#include "outside/ui/ZwMainUi.h"

// Builds two account tabs from one builder and the audit tab by hand, then loads accounts,
// operators and rights in that order. The window keeps a reference to env, which must outlive it,
// and fetches the connection from it for each read or write of rights.
frmKmQX::frmKmQX(LedgerEnv& env, const QStringList& operators, QWidget* parent) : QDialog(parent), env_(env) {
  setObjectName(QStringLiteral("frmKmQX"));
  setWindowTitle(QStringLiteral("明细权限设置"));
  PubMod1::SetFormIcon(this);
  auto* top = new QVBoxLayout(this);
  SSTab1 = new QTabWidget(this);
  // The kind tells held, Grant and Revoke which set of rights a tab works on. It has to be set
  // before the operators are added below, since that already triggers a read.
  query_.kind = DetailRights::Kind::Query;
  make_.kind = DetailRights::Kind::Make;
  SSTab1->addTab(buildAccountTab(query_, QStringLiteral("1")), QStringLiteral("明细账科目权限设置"));

  auto* audit = new QWidget;
  auto* al = new QGridLayout(audit);
  auto* who = new QGroupBox(QStringLiteral("审核人："), audit);
  auto* wl = new QVBoxLayout(who);
  Combo2 = new QComboBox(who);
  Combo2->setObjectName(QStringLiteral("Combo2"));
  wl->addWidget(Combo2);
  al->addWidget(who, 0, 0);
  Grid2 = new QTableWidget(0, 2, audit);
  Grid2->setObjectName(QStringLiteral("Grid2"));
  Grid2->setHorizontalHeaderLabels({QStringLiteral("制单人"), QStringLiteral("是否有审核权")});
  Grid2->verticalHeader()->setVisible(false);
  // The text of column 1 is itself the state that ToggleAudit and MarkAllAudit read, so it must
  // not be typed into.
  Grid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
  al->addWidget(Grid2, 1, 0, 1, 2);
  auto* help = new QLabel(QStringLiteral("审核人可以审核表中\n标记为Y的制单人\n所填制的凭证。\n双击\"是否有审"
                                         "核权\"\n一栏可设置或\n取消该权限。"),
                          audit);
  help->setObjectName(QStringLiteral("Label6"));
  al->addWidget(help, 1, 2);
  auto* all = new QPushButton(QStringLiteral("全 选"), audit);
  all->setObjectName(QStringLiteral("cmdChsAll2"));
  auto* none = new QPushButton(QStringLiteral("全 消"), audit);
  none->setObjectName(QStringLiteral("cmdDelAll2"));
  al->addWidget(all, 2, 0);
  al->addWidget(none, 2, 1);
  SSTab1->addTab(audit, QStringLiteral("凭证审核权限设置"));
  SSTab1->addTab(buildAccountTab(make_, QStringLiteral("3")), QStringLiteral("制单科目权限设置"));
  top->addWidget(SSTab1);
  auto* label5 = new QLabel(this);
  label5->setObjectName(QStringLiteral("Label5"));
  top->addWidget(label5);
  auto* exit = new QPushButton(QStringLiteral("退  出"), this);
  exit->setObjectName(QStringLiteral("cmdCommit"));
  top->addWidget(exit, 0, Qt::AlignRight);
  // Closing saves nothing: a grant or revocation is written to the database at the moment of the
  // click.
  connect(exit, &QPushButton::clicked, this, &QDialog::accept);
  // The numbers follow the order of the addTab calls above: 0 is the query tab, 1 the audit tab,
  // which gets no text, and 2 the voucher-making tab. Reordering the tabs means changing them here
  // too.
  auto labelFor = [label5](int tab) {
    label5->setText(tab == 0 ? QStringLiteral("所选操作员将拥有对所选科目及其下级的明细账查询权和打印权。")
                    : tab == 2 ? QStringLiteral("所选操作员将拥有对所选科目的制单权。")
                               : QString());
  };
  connect(SSTab1, &QTabWidget::currentChanged, this, labelFor);
  // currentChanged was connected after the tabs were added, so the text for the first tab has to
  // be set by hand.
  labelFor(0);
  connect(all, &QPushButton::clicked, this, [this] { MarkAllAudit(true); });
  connect(none, &QPushButton::clicked, this, [this] { MarkAllAudit(false); });
  connect(Grid2, &QTableWidget::cellDoubleClicked, this, [this](int row, int col) {
    if (col == 1) ToggleAudit(row);
  });

  // Loaded before the combo boxes are filled, because fillAccountTab splits these lists. A failure
  // is logged and the window still opens; an account list that was not loaded stays empty and its
  // tab offers nothing.
  try {
    query_.all = env_.KmComboItems(44);
    make_.all = env_.KmComboItems(0);
  } catch (const DbError& e) {
    Log::Failure(glShell, e);
  }
  // Adding the first operator makes it current and fires currentTextChanged. The two account tabs
  // are already connected, so they fill here for the first time; Combo2 is connected further down,
  // once its grid has rows.
  for (QComboBox* c : {query_.user, Combo2, make_.user}) c->addItems(operators);
  Grid2->setRowCount(static_cast<int>(operators.size()));
  // fillAuditGrid and the marking methods use both cells of a row without a null check, so each
  // row gets an item in both columns, even while the mark is empty.
  for (int r = 0; r < operators.size(); ++r) {
    Grid2->setItem(r, 0, new QTableWidgetItem(operators[r]));
    Grid2->setItem(r, 1, new QTableWidgetItem);
  }
  connect(Combo2, &QComboBox::currentTextChanged, this, [this] { fillAuditGrid(); });
  fillAccountTab(query_);
  fillAccountTab(make_);
  fillAuditGrid();
  PubMod1::HideWait();
  if (operators.isEmpty()) {
    ZwMain::MsgBox(QMessageBox::Information, QStringLiteral("没有操作员！"), ZwMain::kCaptionInfo, this);
    SSTab1->setEnabled(false);
  }
}

// The connections made here keep a pointer to tab, so it must live as long as the page; query_ and
// make_ are passed in for that reason. The string n selects the object names, such as "cmdChs" for
// "1" and "cmdChs3" for "3".
QWidget* frmKmQX::buildAccountTab(AccountTab& tab, const QString& n) {
  auto* page = new QWidget;
  auto* lay = new QGridLayout(page);
  auto* who = new QGroupBox(QStringLiteral("操作员："), page);
  auto* wl = new QVBoxLayout(who);
  tab.user = new QComboBox(who);
  tab.user->setObjectName(n == QLatin1String("1") ? QStringLiteral("Combo1") : QStringLiteral("Cbo3"));
  wl->addWidget(tab.user);
  lay->addWidget(who, 0, 0, 1, 3);
  tab.candidates = new QListWidget(page);
  tab.candidates->setObjectName(QStringLiteral("List%11").arg(n));
  tab.granted = new QListWidget(page);
  tab.granted->setObjectName(QStringLiteral("List%12").arg(n));
  lay->addWidget(new QLabel(QStringLiteral("待选科目")), 1, 0);
  lay->addWidget(new QLabel(QStringLiteral("已选科目")), 1, 2);
  lay->addWidget(tab.candidates, 2, 0);
  lay->addWidget(tab.granted, 2, 2);
  auto* buttons = new QVBoxLayout;
  const QString suffix = n == QLatin1String("1") ? QString() : QStringLiteral("3");
  // The order fixes the indexes used for made[] below: 0 grants the selection, 1 grants the whole
  // list, 2 revokes the whole list and 3 revokes the selection.
  const std::pair<const char*, const char*> defs[] = {
      {"cmdChs", ">"}, {"cmdChsAll", ">>"}, {"cmdDelAll", "<<"}, {"cmdDel", "<"}};
  QList<QPushButton*> made;
  for (const auto& [name, arrow] : defs) {
    auto* b = new QPushButton(QString::fromLatin1(arrow), page);
    b->setObjectName(QString::fromLatin1(name) + suffix);
    buttons->addWidget(b);
    made << b;
  }
  lay->addLayout(buttons, 2, 1);
  AccountTab* t = &tab;
  connect(made[0], &QPushButton::clicked, this, [this, t] { GrantSelected(*t); });
  connect(made[1], &QPushButton::clicked, this, [this, t] { GrantAll(*t); });
  connect(made[2], &QPushButton::clicked, this, [this, t] { RevokeAll(*t); });
  connect(made[3], &QPushButton::clicked, this, [this, t] { RevokeSelected(*t); });
  // Grants just the account clicked, whereas GrantSelected on the query tab goes through
  // WithSubordinates. The item's text is read inside write, before the refill clears the list and
  // deletes the item.
  connect(tab.candidates, &QListWidget::itemDoubleClicked, this, [this, t](QListWidgetItem* item) {
    const QString user = t->user->currentText();
    write(
        [&] { DetailRights::Grant(env_.Conn(), t->kind, user, {DetailRights::CodeOfEntry(item->text())}); });
    fillAccountTab(*t, t->candidates->currentRow());
  });
  connect(tab.granted, &QListWidget::itemDoubleClicked, this,
          [this, t](QListWidgetItem*) { RevokeSelected(*t); });
  connect(tab.user, &QComboBox::currentTextChanged, this, [this, t] { fillAccountTab(*t); });
  return page;
}

// Runs one database change with the tabs disabled, which lasts until an error message has been
// closed. Just DbError is caught: another exception would skip the line that enables the tabs
// again. Callers that refill afterwards need not check the result, since they show what is really
// stored.
bool frmKmQX::write(const std::function<void()>& work) {
  SSTab1->setEnabled(false);
  bool ok = true;
  try {
    work();
  } catch (const DbError& e) {
    Log::Failure(glShell, e);
    ZwMain::MsgBox(QMessageBox::Critical, QStringLiteral("权限保存失败：") + e.Text(), ZwMain::kCaptionInfo,
                   this);
    ok = false;
  }
  SSTab1->setEnabled(true);
  return ok;
}

// Keeps "could not read" (nullopt) apart from "holds nothing" (an empty list), so that a failed
// read is not taken for missing rights. A run of failures shows one message: opening the window
// with operators but a broken connection can read five times, giving five log entries and one box.
// The next successful read arms the message again.
std::optional<QStringList> frmKmQX::held(DetailRights::Kind kind, const QString& user) {
  try {
    QStringList out = DetailRights::Held(env_.Conn(), kind, user);
    readFailureShown_ = false;
    return out;
  } catch (const DbError& e) {
    Log::Failure(glShell, e);
    if (!readFailureShown_) {
      readFailureShown_ = true;
      ZwMain::MsgBox(QMessageBox::Critical, QStringLiteral("权限读取失败：") + e.Text(), ZwMain::kCaptionInfo,
                     this);
    }
    return std::nullopt;
  }
}

// Rebuilds both lists from the stored rights and selects the row asked for, or the first if it no
// longer exists. After granting row 2 of 5 the following entry has moved to row 2 and is selected;
// after granting row 4, the last, four rows remain and the selection returns to row 0. A failed
// read leaves both lists empty.
void frmKmQX::fillAccountTab(AccountTab& tab, int select) {
  QStringList candidates, granted;
  // Unknown rights are not shown as none held: nothing is offered.
  if (const auto rights = held(tab.kind, tab.user->currentText()))
    DetailRights::Split(tab.all, *rights, candidates, granted);
  tab.candidates->clear();
  tab.candidates->addItems(candidates);
  tab.granted->clear();
  tab.granted->addItems(granted);
  if (tab.candidates->count() > 0)
    tab.candidates->setCurrentRow(select >= 0 && select < tab.candidates->count() ? select : 0);
}

void frmKmQX::GrantSelected(AccountTab& tab) {
  const int row = tab.candidates->currentRow();
  if (row < 0) return;
  QStringList entries;
  for (int i = 0; i < tab.candidates->count(); ++i) entries << tab.candidates->item(i)->text();
  // WithSubordinates needs the whole list as well as the row to find the accounts below the chosen
  // one. For the other kind the chosen account goes alone.
  const QStringList chosen = tab.kind == DetailRights::Kind::Query
                                 ? DetailRights::WithSubordinates(entries, row)
                                 : QStringList{entries[row]};
  QStringList codes;
  for (const QString& e : chosen) codes << DetailRights::CodeOfEntry(e);
  const QString user = tab.user->currentText();
  write([&] { DetailRights::Grant(env_.Conn(), tab.kind, user, codes); });
  fillAccountTab(tab, row);
}

// Takes the codes from the candidate list as displayed, so accounts already granted are not sent
// again. With no candidates, Grant is still called with an empty list.
void frmKmQX::GrantAll(AccountTab& tab) {
  QStringList codes;
  for (int i = 0; i < tab.candidates->count(); ++i)
    codes << DetailRights::CodeOfEntry(tab.candidates->item(i)->text());
  const QString user = tab.user->currentText();
  write([&] { DetailRights::Grant(env_.Conn(), tab.kind, user, codes); });
  fillAccountTab(tab);
  if (tab.granted->count() > 0) tab.granted->setCurrentRow(0);
}

void frmKmQX::RevokeSelected(AccountTab& tab) {
  const int row = tab.granted->currentRow();
  if (row < 0) return;
  // Read before the refill, which deletes the item. One code is revoked; accounts below it are not
  // added, unlike when granting on the query tab.
  const QString code = DetailRights::CodeOfEntry(tab.granted->item(row)->text());
  const QString user = tab.user->currentText();
  write([&] { DetailRights::Revoke(env_.Conn(), tab.kind, user, {code}); });
  fillAccountTab(tab);
  // Keeps the position so that repeated clicks work down the list: revoking row 1 of 4 selects the
  // new row 1, while revoking row 3, the last, leaves three rows and goes back to row 0.
  if (tab.granted->count() > 0) tab.granted->setCurrentRow(row < tab.granted->count() ? row : 0);
}

void frmKmQX::RevokeAll(AccountTab& tab) {
  QStringList codes;
  for (int i = 0; i < tab.granted->count(); ++i)
    codes << DetailRights::CodeOfEntry(tab.granted->item(i)->text());
  const QString user = tab.user->currentText();
  write([&] { DetailRights::Revoke(env_.Conn(), tab.kind, user, codes); });
  fillAccountTab(tab);
}

// Shows one auditor's rights on a fixed set of rows, one per operator. Rows are hidden rather than
// removed, and a hidden row counts as not offered in ToggleAudit and MarkAllAudit.
void frmKmQX::fillAuditGrid() {
  const QString auditor = Combo2->currentText();
  const auto rights = held(DetailRights::Kind::Audit, auditor);
  for (int r = 0; r < Grid2->rowCount(); ++r) {
    const QString maker = Grid2->item(r, 0)->text();
    // An auditor is never given his own vouchers here; with unknown rights
    // no row is offered.
    Grid2->setRowHidden(r, !rights || maker == auditor);
    Grid2->item(r, 1)->setText(rights && rights->contains(maker) ? QStringLiteral("Y") : QString());
  }
}

void frmKmQX::ToggleAudit(int row) {
  if (row < 0 || row >= Grid2->rowCount() || Grid2->isRowHidden(row)) return;
  const QString maker = Grid2->item(row, 0)->text();
  const QString auditor = Combo2->currentText();
  const bool marked = !Grid2->item(row, 1)->text().isEmpty();
  // The mark changes after a successful write without reading the rights again, so on failure the
  // cell keeps its old state.
  if (write([&] {
        if (marked)
          DetailRights::Revoke(env_.Conn(), DetailRights::Kind::Audit, auditor, {maker});
        else
          DetailRights::Grant(env_.Conn(), DetailRights::Kind::Audit, auditor, {maker});
      }))
    Grid2->item(row, 1)->setText(marked ? QString() : QStringLiteral("Y"));
}

void frmKmQX::MarkAllAudit(bool grant) {
  QStringList makers;
  // Comparing isEmpty() with grant picks the rows that need a change. With auditor A, B marked Y
  // and C unmarked, granting collects just C and revoking just B; A's own row is hidden and
  // skipped.
  for (int r = 0; r < Grid2->rowCount(); ++r)
    if (!Grid2->isRowHidden(r) && Grid2->item(r, 1)->text().isEmpty() == grant)
      makers << Grid2->item(r, 0)->text();
  const QString auditor = Combo2->currentText();
  write([&] {
    if (grant)
      DetailRights::Grant(env_.Conn(), DetailRights::Kind::Audit, auditor, makers);
    else
      DetailRights::Revoke(env_.Conn(), DetailRights::Kind::Audit, auditor, makers);
  });
  // Reads the rights back, so the grid is right whether or not the write succeeded.
  fillAuditGrid();
}

// The individual balance windows' pickers; see frmGrYePickers.h.
#include "individual/ui/frmGrYePickers.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"
#include "outside/RefLists.h"

// The person box exists only with `persons`, so the other methods test it for null. It starts
// empty and is filled by Show or by a department choice. If the departments cannot be read, the
// failure is logged and the window still opens.
frmGrYePickers::frmGrYePickers(LedgerEnv& env, QWidget* owner, bool persons, bool endOnly)
    : QObject(owner), env_(env), owner_(owner) {
  cboBm_ = new QComboBox(owner);
  cboBm_->setObjectName(QStringLiteral("cboBm"));
  cboBm_->setMinimumContentsLength(12);
  try {
    for (const RefLists::Row& r : RefLists::Departments(env_.Conn()))
      if (!endOnly || r.extra.value(0) == QLatin1String("1")) cboBm_->addItem(r.name, r.code);
  } catch (const DbError& e) {
    Log::Failure(glBooks, e);
  }
  // Qt sends activated for the user's choices, not for setCurrentIndex, and also when the same
  // entry is picked again; the window's SelectKeys drops a choice that changes nothing. The
  // persons are refilled before Tell, so the new department's first person is the one reported.
  connect(cboBm_, &QComboBox::activated, this, [this] {
    if (guard_) return;
    FillPersons(cboBm_->currentData().toString());
    Tell();
  });
  if (!persons) return;
  cboPerson_ = new QComboBox(owner);
  cboPerson_->setObjectName(QStringLiteral("cboPerson"));
  cboPerson_->setMinimumContentsLength(10);
  connect(cboPerson_, &QComboBox::activated, this, [this] {
    if (!guard_) Tell();
  });
}

void frmGrYePickers::AddTo(QHBoxLayout* row) {
  row->addSpacing(12);
  row->addWidget(new QLabel(QStringLiteral("部门"), owner_));
  row->addWidget(cboBm_);
  if (!cboPerson_) return;
  row->addWidget(new QLabel(QStringLiteral("个人"), owner_));
  row->addWidget(cboPerson_);
}

void frmGrYePickers::FillPersons(const QString& dept) {
  if (!cboPerson_) return;
  // Show calls this with the guard already set, so the old value is put back; plain false would
  // lift the guard too early.
  const bool was = guard_;
  guard_ = true;
  cboPerson_->clear();
  try {
    DbConnection& conn = env_.Conn();
    const RefLists::ListOrder order = RefLists::StoredOrder(conn, QStringLiteral("iPerSrtStl"));
    for (const RefLists::Row& r : RefLists::Persons(conn, dept, order)) cboPerson_->addItem(r.name, r.code);
  } catch (const DbError& e) {
    Log::Failure(glBooks, e);
  }
  guard_ = was;
}

// The persons must be filled before one can be selected. A code missing from its list gives index
// -1, which leaves that box without a selection.
void frmGrYePickers::Show(const QString& dept, const QString& person) {
  guard_ = true;
  cboBm_->setCurrentIndex(cboBm_->findData(dept));
  FillPersons(dept);
  if (cboPerson_) cboPerson_->setCurrentIndex(cboPerson_->findData(person));
  guard_ = false;
}

void frmGrYePickers::SetEnabled(bool on) {
  cboBm_->setEnabled(on);
  if (cboPerson_) cboPerson_->setEnabled(on);
}

void frmGrYePickers::Tell() {
  // An empty person list has index -1, and the signal then carries empty person strings.
  const bool person = cboPerson_ && cboPerson_->currentIndex() >= 0;
  emit Chosen(cboBm_->currentData().toString(), cboBm_->currentText(),
              person ? cboPerson_->currentData().toString() : QString(),
              person ? cboPerson_->currentText() : QString());
}

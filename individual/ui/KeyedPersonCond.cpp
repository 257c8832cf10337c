// The person conditions' frame; see KeyedPersonCond.h.
#include "individual/ui/KeyedPersonCond.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "individual/ui/frmGrQlShared.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/LedgerEnvWidgets.h"

namespace individual {

// Builds the account, department and person controls of a person condition dialog and checks what
// was entered in them. keyBoxes has to run first, because pickers hooks F2 onto the two boxes and
// placeKeys lays them out together with the buttons that pickers returned. Check looks the person
// up from the two texts, words a failure from refusals_, and passes a success to the derived
// dialog's take, which has the last say.
KeyedPersonCond::KeyedPersonCond(LedgerEnv& env, const QString& title, const QString& objectName,
                                 std::vector<Refusal> refusals, bool selectRefused, QWidget* parent)
    : KeyedClearCond(env, title, objectName, parent),
      refusals_(std::move(refusals)),
      selectRefused_(selectRefused) {}

QLineEdit* KeyedPersonCond::keyBoxes(const char* deptName, bool personFirst) {
  cboKm = new QComboBox(this);
  cboKm->setObjectName(QStringLiteral("cboKm"));
  accounts_ = cboKm;
  LedgerEnvWidgets::FillKmCombo(env_, cboKm, 14);
  const auto box = [this](const char* name) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QLatin1String(name));
    return edit;
  };
  // Qt's default tab order follows the order of creation, so personFirst decides which box Tab
  // reaches first; placeKeys puts the department in the upper row either way.
  if (personFirst) txtPerson = box("txtPerson");
  dept_ = box(deptName);
  if (!personFirst) txtPerson = box("txtPerson");
  return dept_;
}

KeyedPersonCond::Pickers KeyedPersonCond::pickers(bool personFirst, bool tips) {
  const auto button = [this, tips] {
    auto* b = new QPushButton(QStringLiteral("…"), this);
    if (tips) b->setToolTip(QStringLiteral("参照(F2)"));
    return b;
  };
  Pickers pick;
  // Created in the same order as the boxes, so that Tab meets the buttons in that order too.
  if (personFirst) pick.person = button();
  pick.dept = button();
  if (!personFirst) pick.person = button();
  connect(pick.dept, &QPushButton::clicked, this, &KeyedPersonCond::pickDept);
  connect(pick.person, &QPushButton::clicked, this, &KeyedPersonCond::pickPerson);
  OnF2(dept_, this, [this] { pickDept(); });
  OnF2(txtPerson, this, [this] { pickPerson(); });
  return pick;
}

void KeyedPersonCond::placeKeys(QGridLayout* grid, const QString& personCaption, const Pickers& pick) {
  grid->addWidget(new QLabel(QStringLiteral("科目"), this), 0, 0);
  // Spans columns 1 and 2, since the account row has no … button.
  grid->addWidget(cboKm, 0, 1, 1, 2);
  grid->addWidget(new QLabel(QStringLiteral("部门"), this), 1, 0);
  grid->addWidget(dept_, 1, 1);
  grid->addWidget(pick.dept, 1, 2);
  grid->addWidget(new QLabel(personCaption, this), 2, 0);
  grid->addWidget(txtPerson, 2, 1);
  grid->addWidget(pick.person, 2, 2);
}

void KeyedPersonCond::pickDept() { PickDept(env_, dept_, this); }

void KeyedPersonCond::pickPerson() { PickPerson(env_, txtPerson, dept_, this); }

bool KeyedPersonCond::Check() {
  // The code is the text before the first space: "1221 abc" gives "1221". An empty list gives an
  // empty code, and the check fails without a message.
  const QString code = cboKm->currentText().section(QLatin1Char(' '), 0, 0);
  if (code.isEmpty()) return false;
  const GrClear::PersonFound f = GrClear::LookUpPerson(env_, dept_->text(), txtPerson->text());
  if (f.check != GrClear::PersonCheck::Ok) {
    for (const Refusal& r : refusals_)
      if (r.check == f.check)
        return refuse(r.atDept ? dept_ : txtPerson, r.text, QMessageBox::Information, selectRefused_);
    // Every refusal is worded by the dialog; one it missed still refuses.
    return refuse(txtPerson, QStringLiteral("个人非法！"), QMessageBox::Information, selectRefused_);
  }
  // When take refuses, both boxes keep the text as typed.
  if (!take(code, f)) return false;
  // Only a checked choice reaches the boxes and the window.
  dept_->setText(f.deptName);
  txtPerson->setText(f.personName);
  return true;
}

}  // namespace individual

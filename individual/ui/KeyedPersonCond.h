// The frame of the person conditions of the clearing list (个人往来两清条件)
// and the dunning letter (个人往来催款单条件): the list of the accounts with
// person accounting, the department and person boxes with their references
// (the … button and F2), and the check of the person typed, whose refusals
// each dialog words itself. A person that passes is shown by the names of
// its own department and itself once the dialog's own checks passed too.
#pragma once

#include <vector>

#include "books/ui/KeyedClearCond.h"
#include "individual/GrClear.h"

class QGridLayout;

namespace individual {

class KeyedPersonCond : public books::KeyedClearCond {
  Q_OBJECT

 public:
  // The account's code and the person, then the dialog's own checks.
  bool Check() override;

  QComboBox* cboKm = nullptr;
  QLineEdit* txtPerson = nullptr;

 protected:
  // A refusal of the person check: its text and whether it points to the
  // department box (else to the person box).
  struct Refusal {
    GrClear::PersonCheck check;
    bool atDept;
    QString text;
  };
  // `selectRefused`: a refused box's text is selected.
  KeyedPersonCond(LedgerEnv& env, const QString& title, const QString& objectName,
                  std::vector<Refusal> refusals, bool selectRefused, QWidget* parent);

  // The account list (cboKm), then the department box named `deptName`
  // and the person box (txtPerson), the person's first when `personFirst`.
  // Answers the department box.
  QLineEdit* keyBoxes(const char* deptName, bool personFirst);
  struct Pickers {
    QPushButton* dept = nullptr;
    QPushButton* person = nullptr;
  };
  // The … buttons of the two boxes, in the order of the boxes, with the
  // tip "参照(F2)" when `tips`; a click or F2 in the box opens the reference.
  Pickers pickers(bool personFirst, bool tips);
  // Rows 0 to 2 of `grid`: 科目 with the account list, 部门 and
  // `personCaption` each with its box and button.
  void placeKeys(QGridLayout* grid, const QString& personCaption, const Pickers& pick);

  // The dialog's own checks of the account `code` and the person `found`;
  // false after the refusal. Stores what the window takes.
  virtual bool take(const QString& code, const GrClear::PersonFound& found) = 0;

  QLineEdit* dept_ = nullptr;

 private:
  void pickDept();
  void pickPerson();

  std::vector<Refusal> refusals_;
  bool selectRefused_;
};

}  // namespace individual

// Archive reference: customers, suppliers, their classes, districts,
// departments and persons. The
// caller sets numbered parameters, shows it and reads numbered results.
#pragma once

#include <QString>
#include <QVariant>
#include <vector>

#include "outside/RefLists.h"

class DbConnection;
class QWidget;

class EntRefDlg {
 public:
  // Archive kinds of parameter 1.
  enum Kind {
    kCustomer = 0,
    kVendor = 1,
    kCustomerClass = 3,
    kVendorClass = 4,
    kDistrict = 5,
    kDepartment = 9,
    kPerson = 10,
    kPersonOfDept = 21
  };

  // 0: the account-set connection (the overload below); 1: the kind; 2: the
  // start text (a code or name where the list opens); 3: accepted and
  // ignored; 4: the department whose persons kind 21 lists.
  void SetPara(int index, const QVariant& value);
  void SetPara(int index, DbConnection* conn);
  // Modal; true when a row was chosen. Unknown kinds show an empty list.
  bool Show(QWidget* owner = nullptr);
  // Results of the chosen row ("" when none was chosen):
  // customers, suppliers: 1 code, 2 name, 3 code, 4 name;
  // classes, districts and departments: 1 code, 2 name; persons: 1 code, 2 name, 3 department
  // name, 4 department code.
  QString GetReturn(int index) const;

 private:
  DbConnection* conn_ = nullptr;
  int kind_ = -1;
  QString startText_;
  QString deptFilter_;
  std::vector<RefLists::Row> rows_;
  int chosen_ = -1;
};

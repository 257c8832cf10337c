// What the window walks of the main window find in their test account set:
// a line on each kind of account the ledgers keep books of (department,
// person, customer, supplier, project; cash too when asked), in the first
// three months, entered as posted or left for posting; and a multi-column
// ledger with a comprehensive one over 6602, their condition forms
// confirmed with what they offer.
#pragma once

#include <QDate>
#include <QDialog>
#include <QString>
#include <QVariant>

#include "../multicol/ZhBuilders.h"
#include "multicol/ZhDef.h"
#include "multicol/ui/basDLZUi.h"
#include "multicol/ui/frmSynCond.h"
#include "multicol/ui/frmSynDl.h"
#include "multicol/ui/frmdlzcxcond.h"
#include "outside/DbConnection.h"
#include "outside/Money.h"
#include "support/TestAccountSet.h"

namespace walkset {

// A drill's choice for the windows whose form needs more than it offers:
// the account of the window's kind with its department, person and project.
inline QVariantMap DrillArgs(const QString& name) {
  const char* account = name.startsWith(QStringLiteral("个人"))     ? "122101"
                        : name.startsWith(QStringLiteral("部门"))   ? "660201"
                        : name.startsWith(QStringLiteral("项目"))   ? "1604"
                        : name.startsWith(QStringLiteral("客户"))   ? "1122"
                        : name.startsWith(QStringLiteral("供应商")) ? "2202"
                                                                    : "";
  if (!*account) return {};
  return {{QStringLiteral("SelKmCode"), QString::fromLatin1(account)},
          {QStringLiteral("SelBmCode"), QStringLiteral("01")},
          {QStringLiteral("SelGrCode"), QStringLiteral("001")},
          {QStringLiteral("SelXmCode"), QStringLiteral("001")},
          {QStringLiteral("XmClassCode"), QStringLiteral("01")},
          {QStringLiteral("m1"), 1},
          {QStringLiteral("m2"), 2}};
}

inline void AddLines(TestAccountSet& set, bool posted, bool withCash = false) {
  struct L {
    const char* code;
    const char* dept;
    const char* person;
    const char* cus;
    const char* sup;
    const char* item;
    qint64 fen;
  };
  const L lines[] = {{"122101", "01", "001", "", "", "", 150000}, {"1122", "", "", "001", "", "", 230000},
                     {"2202", "", "", "", "001", "", -80000},     {"660201", "01", "", "", "", "", 4500},
                     {"1604", "", "", "", "", "001", 990000},     {"1001", "", "", "", "", "", 12000}};
  const int kinds = withCash ? 6 : 5;
  int no = 0;
  for (int period = 1; period <= 3; ++period)
    for (int k = 0; k < kinds; ++k) {
      const L& l = lines[k];
      ++no;
      const auto orNull = [](const char* v) { return *v ? QVariant(QString::fromUtf8(v)) : QVariant(); };
      for (int side = 0; side < 2; ++side) {
        const bool debit = (side == 0) == (l.fen > 0);
        const Money amount = Money::FromFen(l.fen > 0 ? l.fen : -l.fen);
        set.acc().Execute(
            QStringLiteral(
                "INSERT INTO GL_accvouch (ibook, iperiod, csign, isignseq, ino_id, inid, dbill_date, "
                "idoc, cbill, ccheck, cbook, cdigest, ccode, md, mc, cdept_id, cperson_id, ccus_id, "
                "csup_id, citem_id, citem_class) VALUES (?, ?, '转', 3, ?, ?, ?, 1, '制单', '审核', "
                "?, '往来', ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {posted ? 1 : 0, period, no, side + 1, QDate(set.year(), period, 10),
             posted ? QVariant(QStringLiteral("记账")) : QVariant(),
             side == 0 ? QString::fromUtf8(l.code) : QStringLiteral("4001"), debit ? amount : Money(),
             debit ? Money() : amount, side == 0 ? orNull(l.dept) : QVariant(),
             side == 0 ? orNull(l.person) : QVariant(), side == 0 ? orNull(l.cus) : QVariant(),
             side == 0 ? orNull(l.sup) : QVariant(), side == 0 ? orNull(l.item) : QVariant(),
             side == 0 && *l.item ? QVariant(QStringLiteral("01")) : QVariant()});
      }
    }
}

// Lines that clear the first customer's and the first supplier's lines of
// AddLines: in the third month a receipt of 2300.00 from customer 001 and a
// payment of 800.00 to supplier 001, entered as posted (the clearing lists
// and clears posted lines only; no balance table reads them).
inline void AddClearingLines(TestAccountSet& set) {
  const struct {
    const char* code;
    const char* cus;
    const char* sup;
    qint64 md, mc;
  } lines[] = {{"1122", "001", "", 0, 230000}, {"2202", "", "001", 80000, 0}};
  int no = 900;
  for (const auto& l : lines) {
    ++no;
    for (int side = 0; side < 2; ++side) {
      const auto orNull = [](const char* v) { return *v ? QVariant(QString::fromUtf8(v)) : QVariant(); };
      set.acc().Execute(
          QStringLiteral(
              "INSERT INTO GL_accvouch (ibook, iperiod, csign, isignseq, ino_id, inid, dbill_date, idoc, "
              "cbill, ccheck, cbook, cdigest, ccode, md, mc, ccus_id, csup_id) VALUES (1, 3, '转', 3, ?, ?, "
              "?, "
              "1, '制单', '审核', '记账', '往来', ?, ?, ?, ?, ?)"),
          {no, side + 1, QDate(set.year(), 3, 20),
           side == 0 ? QString::fromUtf8(l.code) : QStringLiteral("4001"),
           Money::FromFen(side == 0 ? l.md : l.mc), Money::FromFen(side == 0 ? l.mc : l.md),
           side == 0 ? orNull(l.cus) : QVariant(), side == 0 ? orNull(l.sup) : QVariant()});
    }
  }
}

// 管理费用多栏账 over 6602 with its 办公费 column; 综合费用 with a group on it.
inline void DefineMultiColumn(TestAccountSet& set) {
  set.acc().Execute(
      QStringLiteral(
          "INSERT INTO GL_bmulti (cName, inid, cCode, bb_e, bd, bC, Byex, cCodes, cNames, bSingle, "
          "bDouble, bd_c, is_f) VALUES (?, 1, '6602', 0, 1, 0, 1, '660201', ?, 1, 0, 1, 0)"),
      {QStringLiteral("管理费用多栏账"), QStringLiteral("办公费")});
  basSynDL::SynDef syn;
  syn.name = QStringLiteral("综合费用");
  syn.gGroups = {zhtest::Group(1, "费用", "6602", true)};
  syn.gSubCols = {zhtest::Sub(1, "660201", "办公费")};
  basSynDL::SaveSynDef(set.acc(), syn, {});
  basDLZ::SetConditionsRunner([](frmdlzcxcond& d) {
    d.Confirm();
    return d.result() == QDialog::Accepted;
  });
  basSynDL::SetSynConditionsRunner([](frmSynCond& d) {
    d.Confirm();
    return d.result() == QDialog::Accepted;
  });
}

}  // namespace walkset

// A small account set for the transfer generators, on each engine: the
// ledger environment logged in on 2025-03-31, with builders for the posted
// balances of a month that the generators read.
#pragma once

#include "TransferDefFixture.h"
#include "outside/EngineReporter.h"
#include "outside/Money.h"

class TransferGenTest : public TransferDefTest {
 protected:
  // Money from a decimal text ("1000", "0.05", "-12.34").
  static Money M(const char* text) { return Money::Parse(QString::fromUtf8(text)); }

  // An account balance row: closing direction and closing amount, with
  // foreign amount and quantity when given.
  void Sum(const char* code, int period, const char* dir, const char* me, const char* meF = "0", double neS = 0) {
    conn().Execute(QStringLiteral("INSERT INTO GL_accsum (ccode, iperiod, cendd_c, me, me_f, ne_s) VALUES "
                                  "(?,?,?,?,?,?)"),
                   {QString::fromUtf8(code), period, QString::fromUtf8(dir), M(me), M(meF), neS});
  }
  // Movements of an account balance row already added.
  void Moves(const char* code, int period, const char* md, const char* mc, double ndS = 0, double ncS = 0) {
    conn().Execute(QStringLiteral("UPDATE GL_accsum SET md = ?, mc = ?, nd_s = ?, nc_s = ? WHERE ccode = ? AND "
                                  "iperiod = ?"),
                   {M(md), M(mc), ndS, ncS, QString::fromUtf8(code), period});
  }
  struct Keys {
    const char* dept = "";
    const char* person = "";
    const char* cus = "";
    const char* sup = "";
    const char* itemClass = "";
    const char* item = "";
  };
  // An auxiliary balance row (keys "" stay NULL).
  void Ass(const char* code, int period, Keys k, const char* dir, const char* me, const char* meF = "0",
           double neS = 0, const char* mc = "0", double ncS = 0) {
    const auto v = [](const char* s) { return *s ? QVariant(QString::fromUtf8(s)) : QVariant(); };
    conn().Execute(QStringLiteral("INSERT INTO GL_accass (ccode, iperiod, cdept_id, cperson_id, ccus_id, csup_id, "
                                  "citem_class, citem_id, cendd_c, me, me_f, ne_s, mc, nc_s) VALUES "
                                  "(?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                   {QString::fromUtf8(code), period, v(k.dept), v(k.person), v(k.cus), v(k.sup), v(k.itemClass),
                    v(k.item), QString::fromUtf8(dir), M(me), M(meF), neS, M(mc), ncS});
  }
  // Goods kept by quantity: stock 1405, sales 6051 and cost 6401, each with
  // a plain leaf and a leaf kept by department, in the same positions.
  void GoodsAccounts() {
    const QString unit = QStringLiteral("件");
    set->withAccount(QStringLiteral("1405"), QStringLiteral("库存商品"),
                     {.className = QStringLiteral("资产"), .measure = unit})
        .withAccount(QStringLiteral("140501"), QStringLiteral("甲商品"), {.measure = unit})
        .withAccount(QStringLiteral("140502"), QStringLiteral("乙商品"), {.measure = unit, .department = true})
        .withAccount(QStringLiteral("6051"), QStringLiteral("商品销售收入"),
                     {.className = QStringLiteral("损益"), .direction = QStringLiteral("贷"), .measure = unit})
        .withAccount(QStringLiteral("605101"), QStringLiteral("甲收入"), {.measure = unit})
        .withAccount(QStringLiteral("605102"), QStringLiteral("乙收入"), {.measure = unit, .department = true})
        .withAccount(QStringLiteral("6401"), QStringLiteral("主营业务成本"), {.className = QStringLiteral("损益")})
        .withAccount(QStringLiteral("640101"), QStringLiteral("甲成本"), {})
        .withAccount(QStringLiteral("640102"), QStringLiteral("乙成本"), {.department = true});
  }

  // Amount text with two places, for compact expectations.
  static std::string T(Money m) { return m.Format(2).toStdString(); }
};

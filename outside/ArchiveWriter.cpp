// Checks and inserts of archive records; every value travels bound.
#include "outside/ArchiveWriter.h"

#include <QRegularExpression>

#include "outside/AccSchema.h"
#include "outside/ArchiveTables.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/DbValues.h"

namespace {

QString Bracket(const QString& s) { return QLatin1Char('[') + s + QLatin1Char(']'); }

const ArchiveTable& T(ArchiveKind kind) { return ArchiveTables::Of(kind); }


bool IsCode(const QString& code, bool digitsOnly) {
  static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
  static const QRegularExpression word(QStringLiteral("^[A-Za-z0-9]+$"));
  return (digitsOnly ? digits : word).match(code).hasMatch();
}

QString BookType(const AccountRecord& rec) {
  if (!rec.measure.isEmpty() && !rec.currency.isEmpty()) return QStringLiteral("数量外币式");
  if (!rec.measure.isEmpty()) return QStringLiteral("数量金额式");
  if (!rec.currency.isEmpty()) return QStringLiteral("外币金额式");
  return QStringLiteral("金额式");
}

}  // namespace

ArchiveWriter::ArchiveWriter(DbConnection& conn, Schemes schemes)
    : conn_(conn), schemes_(std::move(schemes)) {}

bool ArchiveWriter::exists(const QString& sql, const QVariantList& params) {
  return conn_.Exists(sql, params);
}

void ArchiveWriter::CheckWidth(const QString& caption, const QString& text, int bytes) {
  if (const QString wide = ArchiveTables::TooWide(caption, text, bytes); !wide.isEmpty())
    throw ArchiveError(wide);
}

void ArchiveWriter::CheckName(ArchiveKind kind, const QString& name) {
  const ArchiveTable& t = T(kind);
  if (kind == ArchiveKind::Currencies) return CheckWidth(QStringLiteral("币符"), name.trimmed(), t.nameBytes);
  if (name.trimmed().isEmpty()) throw ArchiveError(t.What() + QStringLiteral("名称不能为空"));
  CheckWidth(t.What() + QStringLiteral("名称"), name.trimmed(), t.nameBytes);
}

void ArchiveWriter::CheckRate(double rate) {
  if (!(rate > 0)) throw ArchiveError(QStringLiteral("汇率必须大于零"));
}

void ArchiveWriter::checkNew(ArchiveKind kind, const QString& code, const QString& projectClass) {
  const ArchiveTable& t = T(kind);
  const QString what = t.What();
  if (code.isEmpty()) throw ArchiveError(what + QStringLiteral("编码不能为空"));
  if (!IsCode(code, false))
    throw ArchiveError(what + QStringLiteral("编码") + Bracket(code) +
                       QStringLiteral("只能由字母和数字组成"));
  if (exists(QStringLiteral("SELECT 1 FROM ") + t.Table(projectClass) + QStringLiteral(" WHERE ") + t.Code() +
                 QStringLiteral("=?"),
             {code})) {
    throw ArchiveError(what + QStringLiteral("编码") + Bracket(code) + QStringLiteral("重复"));
  }
}

int ArchiveWriter::checkGradedCode(ArchiveKind kind, const QString& code, const CodeScheme& scheme,
                                   const QString& projectClass) {
  const ArchiveTable& t = T(kind);
  const QString what = t.What();
  if (code.isEmpty()) throw ArchiveError(what + QStringLiteral("编码不能为空"));
  if (!IsCode(code, true))
    throw ArchiveError(what + QStringLiteral("编码") + Bracket(code) + QStringLiteral("只能由数字组成"));
  const int grade = scheme.GradeOf(code);
  if (grade == 0) {
    throw ArchiveError(what + QStringLiteral("编码") + Bracket(code) + QStringLiteral("不符合编码规则") +
                       scheme.Text());
  }
  const QString where =
      QStringLiteral("SELECT 1 FROM ") + t.Table(projectClass) + QStringLiteral(" WHERE ") + t.Code() + QStringLiteral("=?");
  if (exists(where, {code})) {
    throw ArchiveError(what + QStringLiteral("编码") + Bracket(code) + QStringLiteral("重复"));
  }
  if (grade > 1) {
    const QString parent = scheme.Parent(code);
    if (!exists(where, {parent})) {
      throw ArchiveError(what + QStringLiteral("编码") + Bracket(code) + QStringLiteral("的上级编码") +
                         Bracket(parent) + QStringLiteral("不存在"));
    }
  }
  return grade;
}

void ArchiveWriter::AddAccount(const AccountRecord& rec) {
  const QString what = T(ArchiveKind::Accounts).What();
  const int grade =
      checkGradedCode(ArchiveKind::Accounts, rec.code, schemes_.accounts);
  CheckName(ArchiveKind::Accounts, rec.name);
  QString className = rec.className;
  QString direction = rec.direction;
  if (grade > 1) {
    const QString parent = schemes_.accounts.Parent(rec.code);
    if (exists(QStringLiteral("SELECT 1 FROM GL_accvouch WHERE ccode=?"), {parent})) {
      throw ArchiveError(QStringLiteral("上级科目") + Bracket(parent) +
                         QStringLiteral("已有凭证，不能增加下级科目"));
    }
    auto rs = conn_.OpenRecordset(QStringLiteral("SELECT cclass, bproperty FROM code WHERE ccode=?"),
                                  dbOpenSnapshot, {parent});
    if (className.isEmpty()) className = rs->Text(QStringLiteral("cclass"));
    if (direction.isEmpty())
      direction = rs->Int(QStringLiteral("bproperty")) ? QStringLiteral("借") : QStringLiteral("贷");
  }
  if (className.isEmpty() && grade == 1) {
    // The first digit of a top account numbers its class (1 资产, 2 负债 ...).
    className = conn_
                    .Scalar(QStringLiteral("SELECT cClassName FROM AccountClass WHERE iClass=?"),
                            {rec.code.left(1).toInt()})
                    .toString();
  }
  direction = checkAccountFacts(className, direction, rec);
  conn_.Execute(QStringLiteral("UPDATE code SET bend=0 WHERE ccode=?"), {schemes_.accounts.Parent(rec.code)});
  conn_.Execute(
      QStringLiteral(
          "INSERT INTO code (ccode, ccode_name, cclass, igrade, bproperty, cbook_type, cexch_name, "
          "cmeasure, bperson, bcus, bsup, bdept, bitem, cass_item, br, be, cother, bend, bcash, bbank) "
          "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,1,?,?)"),
      {rec.code, rec.name.trimmed(), className, grade, direction == QStringLiteral("借") ? 1 : 0,
       BookType(rec), DbNullIfEmpty(rec.currency), DbNullIfEmpty(rec.measure), int(rec.person), int(rec.customer),
       int(rec.supplier), int(rec.department), int(rec.project),
       rec.project ? QVariant(rec.projectClass) : QVariant(), int(rec.journal || rec.cash || rec.bank),
       int(rec.bankBook || rec.bank), DbNullIfEmpty(rec.controlledBy), int(rec.cash), int(rec.bank)});
}

QString ArchiveWriter::checkAccountFacts(const QString& className, QString direction,
                                         const AccountRecord& rec) {
  const QVariant classDebit =
      conn_.Scalar(QStringLiteral("SELECT bDebit FROM AccountClass WHERE cClassName=?"), {className});
  if (classDebit.isNull())
    throw ArchiveError(QStringLiteral("科目类型") + Bracket(className) + QStringLiteral("不存在"));
  if (direction.isEmpty()) direction = classDebit.toInt() ? QStringLiteral("借") : QStringLiteral("贷");
  if (direction != QStringLiteral("借") && direction != QStringLiteral("贷")) {
    throw ArchiveError(QStringLiteral("余额方向") + Bracket(direction) + QStringLiteral("只能是借或贷"));
  }
  if (!rec.currency.isEmpty() &&
      !exists(QStringLiteral("SELECT 1 FROM foreigncurrency WHERE cexch_name=?"), {rec.currency})) {
    throw ArchiveError(QStringLiteral("币种") + Bracket(rec.currency) + QStringLiteral("不存在"));
  }
  if (rec.project && rec.projectClass.isEmpty())
    throw ArchiveError(QStringLiteral("项目核算科目必须指定项目大类"));
  if (!rec.projectClass.isEmpty() &&
      !exists(QStringLiteral("SELECT 1 FROM fitem WHERE citem_class=?"), {rec.projectClass})) {
    throw ArchiveError(QStringLiteral("项目大类") + Bracket(rec.projectClass) + QStringLiteral("不存在"));
  }
  if (rec.customer && rec.supplier) throw ArchiveError(QStringLiteral("一个科目不能同时核算客户和供应商"));
  return direction;
}

void ArchiveWriter::UpdateAccount(const QString& code, const AccountRecord& rec) {
  CheckName(ArchiveKind::Accounts, rec.name);
  const QString direction = checkAccountFacts(rec.className, rec.direction, rec);
  conn_.Execute(
      QStringLiteral(
          "UPDATE code SET ccode_name=?, cclass=?, bproperty=?, cexch_name=?, cmeasure=?, cbook_type=?, "
          "bdept=?, bperson=?, bcus=?, bsup=?, bitem=?, cass_item=?, br=?, be=?, bcash=?, bbank=? "
          "WHERE ccode=?"),
      {rec.name, rec.className, direction == QStringLiteral("借") ? 1 : 0, DbNullIfEmpty(rec.currency),
       DbNullIfEmpty(rec.measure), BookType(rec), int(rec.department), int(rec.person), int(rec.customer),
       int(rec.supplier), int(rec.project), rec.project ? DbNullIfEmpty(rec.projectClass) : QVariant(),
       int(rec.journal), int(rec.bankBook), int(rec.cash), int(rec.bank), code});
}

void ArchiveWriter::AddVoucherType(const VoucherTypeRecord& rec) {
  if (rec.sign.isEmpty() || rec.sign.size() > 2)
    throw ArchiveError(QStringLiteral("凭证类别字") + Bracket(rec.sign) + QStringLiteral("应为一到两个字"));
  CheckName(ArchiveKind::VoucherTypes, rec.text);
  if (exists(QStringLiteral("SELECT 1 FROM dsign WHERE csign=?"), {rec.sign})) {
    throw ArchiveError(QStringLiteral("凭证类别") + Bracket(rec.sign) + QStringLiteral("重复"));
  }
  if (rec.limitType < 0 || rec.limitType > 4) {
    throw ArchiveError(QStringLiteral("凭证类别") + Bracket(rec.sign) +
                       QStringLiteral("的限制类型只能是0到4"));
  }
  if (rec.limitType != 0 && rec.accounts.isEmpty()) {
    throw ArchiveError(QStringLiteral("凭证类别") + Bracket(rec.sign) +
                       QStringLiteral("的限制类型需要限制科目"));
  }
  for (const QString& code : rec.accounts) {
    if (!exists(QStringLiteral("SELECT 1 FROM code WHERE ccode=?"), {code})) {
      throw ArchiveError(QStringLiteral("限制科目") + Bracket(code) + QStringLiteral("不存在"));
    }
  }
  int seq = rec.seq;
  if (seq <= 0) seq = conn_.Scalar(QStringLiteral("SELECT COALESCE(MAX(isignseq),0)+1 FROM dsign")).toInt();
  if (exists(QStringLiteral("SELECT 1 FROM dsign WHERE isignseq=?"), {seq})) {
    throw ArchiveError(QStringLiteral("凭证类别序号") + Bracket(QString::number(seq)) +
                       QStringLiteral("重复"));
  }
  conn_.Execute(QStringLiteral("INSERT INTO dsign (isignseq, csign, ctext, itype) VALUES (?,?,?,?)"),
                {seq, rec.sign, rec.text.trimmed(), rec.limitType});
  for (const QString& code : rec.accounts) {
    conn_.Execute(QStringLiteral("INSERT INTO dsigns (csign, ccode) VALUES (?,?)"), {rec.sign, code});
  }
}

void ArchiveWriter::AddDepartment(const DepartmentRecord& rec) {
  const int grade = checkGradedCode(ArchiveKind::Departments, rec.code, schemes_.departments);
  CheckName(ArchiveKind::Departments, rec.name);
  conn_.Execute(QStringLiteral("UPDATE Department SET bDepEnd=0 WHERE cDepCode=?"),
                {schemes_.departments.Parent(rec.code)});
  conn_.Execute(QStringLiteral("INSERT INTO Department (cDepCode, cDepName, iDepGrade, bDepEnd, cDepPerson) "
                               "VALUES (?,?,?,1,?)"),
                {rec.code, rec.name.trimmed(), grade, DbNullIfEmpty(rec.manager)});
}

void ArchiveWriter::AddPerson(const PersonRecord& rec) {
  checkNew(ArchiveKind::Persons, rec.code);
  CheckName(ArchiveKind::Persons, rec.name);
  if (rec.department.isEmpty() ||
      !exists(QStringLiteral("SELECT 1 FROM Department WHERE cDepCode=? AND bDepEnd=1"), {rec.department})) {
    throw ArchiveError(QStringLiteral("职员所属部门") + Bracket(rec.department) +
                       QStringLiteral("不存在或不是末级部门"));
  }
  conn_.Execute(QStringLiteral("INSERT INTO Person (cPersonCode, cPersonName, cDepCode) VALUES (?,?,?)"),
                {rec.code, rec.name.trimmed(), rec.department});
}

void ArchiveWriter::AddCustomerClass(const PartnerClassRecord& rec) {
  checkNew(ArchiveKind::CustomerClasses, rec.code);
  CheckName(ArchiveKind::CustomerClasses, rec.name);
  conn_.Execute(QStringLiteral("INSERT INTO CustomerClass (cCCCode, cCCName) VALUES (?,?)"),
                {rec.code, rec.name.trimmed()});
}

void ArchiveWriter::AddVendorClass(const PartnerClassRecord& rec) {
  checkNew(ArchiveKind::VendorClasses, rec.code);
  CheckName(ArchiveKind::VendorClasses, rec.name);
  conn_.Execute(QStringLiteral("INSERT INTO VendorClass (cVCCode, cVCName) VALUES (?,?)"),
                {rec.code, rec.name.trimmed()});
}

void ArchiveWriter::AddDistrict(const PartnerClassRecord& rec) {
  checkNew(ArchiveKind::Districts, rec.code);
  CheckName(ArchiveKind::Districts, rec.name);
  conn_.Execute(QStringLiteral("INSERT INTO DistrictClass (cDCCode, cDCName) VALUES (?,?)"),
                {rec.code, rec.name.trimmed()});
}

namespace {

// References of a customer or supplier to classes, districts, departments
// and persons must name existing records.
void CheckPartnerRefs(DbConnection& conn, const PartnerRecord& rec, const QString& classTable,
                      const QString& classColumn, const QString& classWhat) {
  struct Ref {
    QString value, sql, what;
  };
  const Ref refs[] = {
      {rec.classCode,
       QStringLiteral("SELECT 1 FROM ") + classTable + QStringLiteral(" WHERE ") + classColumn +
           QStringLiteral("=?"),
       classWhat},
      {rec.district, QStringLiteral("SELECT 1 FROM DistrictClass WHERE cDCCode=?"),
       QStringLiteral("地区分类")},
      {rec.department, QStringLiteral("SELECT 1 FROM Department WHERE cDepCode=?"), QStringLiteral("部门")},
      {rec.person, QStringLiteral("SELECT 1 FROM Person WHERE cPersonCode=?"), QStringLiteral("职员")},
  };
  for (const Ref& r : refs) {
    if (!r.value.isEmpty() && !conn.Exists(r.sql, {r.value})) {
      throw ArchiveError(r.what + Bracket(r.value) + QStringLiteral("不存在"));
    }
  }
}

}  // namespace

// Customers and suppliers are stored alike, in tables and columns named by
// their own prefix ("Cus", "Ven") and with their own class table.
void ArchiveWriter::addPartner(const PartnerRecord& rec, bool customer) {
  const ArchiveKind kind = customer ? ArchiveKind::Customers : ArchiveKind::Vendors;
  const QString what = T(kind).What();
  const QString table = T(kind).Table();
  const QString p = customer ? QStringLiteral("Cus") : QStringLiteral("Ven");
  checkNew(kind, rec.code);
  CheckName(kind, rec.name);
  CheckWidth(what + QStringLiteral("简称"), rec.shortName, T(kind).nameBytes);
  CheckPartnerRefs(conn_, rec, customer ? QStringLiteral("CustomerClass") : QStringLiteral("VendorClass"),
                   customer ? QStringLiteral("cCCCode") : QStringLiteral("cVCCode"), what + QStringLiteral("分类"));
  conn_.Execute(QStringLiteral("INSERT INTO %1 (c%2Code, c%2Name, c%2AbbName, %3, cDCCode, c%2Depart, c%2PPerson) "
                               "VALUES (?,?,?,?,?,?,?)")
                    .arg(table, p, customer ? QStringLiteral("cCCCode") : QStringLiteral("cVCCode")),
                {rec.code, rec.name.trimmed(), rec.shortName.isEmpty() ? rec.name.trimmed() : rec.shortName,
                 DbNullIfEmpty(rec.classCode), DbNullIfEmpty(rec.district), DbNullIfEmpty(rec.department),
                 DbNullIfEmpty(rec.person)});
}

void ArchiveWriter::AddCustomer(const PartnerRecord& rec) { addPartner(rec, true); }

void ArchiveWriter::AddVendor(const PartnerRecord& rec) { addPartner(rec, false); }

void ArchiveWriter::AddProjectClass(const ProjectClassRecord& rec) {
  checkNew(ArchiveKind::ProjectClasses, rec.code);
  CheckName(ArchiveKind::ProjectClasses, rec.name);
  if (!CodeScheme::Parse(rec.categoryScheme).IsValid()) {
    throw ArchiveError(QStringLiteral("项目分类编码规则") + Bracket(rec.categoryScheme) +
                       QStringLiteral("无效"));
  }
  const QString items = QStringLiteral("fitemss") + rec.code;
  conn_.Execute(
      QStringLiteral("INSERT INTO fitem (citem_class, citem_text, ctable, cclasstable, ccoderule, bclose) "
                     "VALUES (?,?,?,?,?,0)"),
      {rec.code, rec.name.trimmed(), items, items + QStringLiteral("class"),
       CodeScheme::Parse(rec.categoryScheme).Text()});
  AccSchema::CreateProjectClassTables(conn_, rec.code);
  conn_.Execute(
      QStringLiteral("INSERT INTO fitemstructure (citem_class, cfield_name, ctext, itype, ilength, iscale, "
                     "bsum, blist, imode, citem_sqr) SELECT ?, cfield_name, ctext, itype, ilength, iscale, "
                     "bsum, blist, imode, citem_sqr FROM fitemstrumode WHERE citem_class='00'"),
      {rec.code});
}

void ArchiveWriter::AddProjectCategory(const ProjectCategoryRecord& rec) {
  const QVariant rule =
      conn_.Scalar(QStringLiteral("SELECT ccoderule FROM fitem WHERE citem_class=?"), {rec.projectClass});
  if (rule.isNull())
    throw ArchiveError(QStringLiteral("项目大类") + Bracket(rec.projectClass) + QStringLiteral("不存在"));
  const QString table = T(ArchiveKind::ProjectCategories).Table(rec.projectClass);
  const CodeScheme scheme = CodeScheme::Parse(rule.toString());
  const int grade = checkGradedCode(ArchiveKind::ProjectCategories, rec.code, scheme, rec.projectClass);
  CheckName(ArchiveKind::ProjectCategories, rec.name);
  conn_.Execute(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET bItemCend=0 WHERE cItemCcode=?"),
                {scheme.Parent(rec.code)});
  conn_.Execute(QStringLiteral("INSERT INTO ") + table +
                    QStringLiteral(" (cItemCcode, cItemCname, iItemCgrade, bItemCend) VALUES (?,?,?,1)"),
                {rec.code, rec.name.trimmed(), grade});
}

void ArchiveWriter::AddProject(const ProjectRecord& rec) {
  if (!exists(QStringLiteral("SELECT 1 FROM fitem WHERE citem_class=?"), {rec.projectClass})) {
    throw ArchiveError(QStringLiteral("项目大类") + Bracket(rec.projectClass) + QStringLiteral("不存在"));
  }
  const QString items = T(ArchiveKind::Projects).Table(rec.projectClass);
  checkNew(ArchiveKind::Projects, rec.code, rec.projectClass);
  CheckName(ArchiveKind::Projects, rec.name);
  if (!rec.category.isEmpty() && !exists(QStringLiteral("SELECT 1 FROM ") + items +
                                             QStringLiteral("class WHERE cItemCcode=? AND bItemCend=1"),
                                         {rec.category})) {
    throw ArchiveError(QStringLiteral("项目分类") + Bracket(rec.category) +
                       QStringLiteral("不存在或不是末级分类"));
  }
  conn_.Execute(QStringLiteral("INSERT INTO ") + items +
                    QStringLiteral(" (citemcode, citemname, citemccode, bclose) VALUES (?,?,?,?)"),
                {rec.code, rec.name.trimmed(), DbNullIfEmpty(rec.category), int(rec.closed)});
}

void ArchiveWriter::AddSettleStyle(const SettleStyleRecord& rec) {
  const int grade = checkGradedCode(ArchiveKind::SettleStyles, rec.code, schemes_.settleStyles);
  CheckName(ArchiveKind::SettleStyles, rec.name);
  conn_.Execute(QStringLiteral("UPDATE SettleStyle SET bSSEnd=0 WHERE cSSCode=?"),
                {schemes_.settleStyles.Parent(rec.code)});
  conn_.Execute(
      QStringLiteral("INSERT INTO SettleStyle (cSSCode, cSSName, iSSGrade, bSSEnd, bssflag) VALUES (?,?,?,1,?)"),
      {rec.code, rec.name.trimmed(), grade, rec.cheque ? 1 : 0});
}

void ArchiveWriter::AddCurrency(const CurrencyRecord& rec) {
  if (rec.name.trimmed().isEmpty()) throw ArchiveError(QStringLiteral("币种名称不能为空"));
  // The name is the code voucher lines carry.
  CheckWidth(QStringLiteral("币名"), rec.name, T(ArchiveKind::Currencies).nameBytes);
  CheckName(ArchiveKind::Currencies, rec.code);
  if (exists(QStringLiteral("SELECT 1 FROM foreigncurrency WHERE cexch_name=? OR cexch_code=?"),
             {rec.name, rec.code})) {
    throw ArchiveError(QStringLiteral("币种") + Bracket(rec.name) + QStringLiteral("重复"));
  }
  if (rec.decimals < 0 || rec.decimals > 4) throw ArchiveError(QStringLiteral("币种小数位只能是0到4"));
  conn_.Execute(
      QStringLiteral("INSERT INTO foreigncurrency (cexch_name, cexch_code, bcal, idec) VALUES (?,?,?,?)"),
      {rec.name, DbNullIfEmpty(rec.code), int(rec.multiply), rec.decimals});
  for (int p = 0; p < rec.rates.size() && p < 12; ++p) {
    if (rec.rates[p] != 0) SetRate(rec.name, p + 1, rec.rates[p]);
  }
}

void ArchiveWriter::SetRate(const QString& currency, int period, double rate) {
  if (!exists(QStringLiteral("SELECT 1 FROM foreigncurrency WHERE cexch_name=?"), {currency})) {
    throw ArchiveError(QStringLiteral("币种") + Bracket(currency) + QStringLiteral("不存在"));
  }
  if (period < 1 || period > 12) throw ArchiveError(QStringLiteral("汇率的期间只能是1到12"));
  CheckRate(rate);
  conn_.Execute(QStringLiteral("DELETE FROM exch WHERE cexch_name=? AND iperiod=? AND itype=1"),
                {currency, period});
  conn_.Execute(QStringLiteral("INSERT INTO exch (cexch_name, iperiod, itype, nflat) VALUES (?,?,1,?)"),
                {currency, period, rate});
}

// What each kind of archive is made of: its table and columns, the fields
// the window shows, and the places that may use its records.
#include "shell/ArchiveEditorKinds.h"

#include <QRegularExpression>

#include "outside/ArchiveTables.h"
#include "outside/ClassGrades.h"
#include "outside/DbConnection.h"
#include "outside/DbTextAgg.h"

namespace ArchiveEditor::detail {

// Holds the description of each archive kind and the helpers that turn it into SQL. Describe
// builds the descriptions on its first call, through Make and one builder per group of fields, and
// hands out references into that list afterwards. A builder starts from Simple, adds its fields
// with AddField and names the places whose rows keep a record from being deleted. TableFor,
// ScopeWhere and ScopeParams then fit a description to the scope of a call, and SelectsFor to the
// connection.
const QString kNonZeroBalance = QStringLiteral(
    "(mb<>0 OR md<>0 OR mc<>0 OR me<>0 OR mb_f<>0 OR md_f<>0 OR mc_f<>0 OR me_f<>0 OR nb_s<>0 OR "
    "nd_s<>0 OR nc_s<>0 OR ne_s<>0)");

namespace {

// Null counts as not set and any value but 0 as set, which gives the "1" or "0" that Row::values
// holds for a flag.
QString FlagSql(const char* column) {
  return QStringLiteral("CASE WHEN COALESCE(%1,0)<>0 THEN '1' ELSE '0' END").arg(QLatin1String(column));
}

QString TextSql(const char* column) { return QStringLiteral("COALESCE(%1,'')").arg(QLatin1String(column)); }

// Fields and selects are parallel lists: the editor reads field f from the column of select f.
// Adding to one of them alone would shift the values of the fields after it.
void AddField(Desc& d, Field f, QString select) {
  d.fields << std::move(f);
  d.selects << std::move(select);
}

// Makes a balance row count as a use when at least one of its amounts is not zero; a row of zeros
// does not keep a record. The condition's outer brackets matter, because UseOf joins it on with
// AND, which binds closer than OR.
const QString& kNonZero = kNonZeroBalance;
// A whole phrase for the refusal, so the uses that carry it leave their noun empty.
const QString kHasBalance = QStringLiteral("已有余额");
// Takes the scope as its one bound value; TableFor runs it to see that the project class exists.
const QString kProjectClass = QStringLiteral("SELECT 1 FROM fitem WHERE citem_class=?");

// The title is Chinese text and read as UTF-8, while the table and column names are plain ASCII.
// An empty name makes a kind whose records are their code alone.
Desc Simple(const char* title, const char* table, const char* code, const char* name) {
  Desc d;
  d.title = QString::fromUtf8(title);
  d.table = QString::fromLatin1(table);
  d.code = QString::fromLatin1(code);
  d.name = QString::fromLatin1(name);
  return d;
}

// An archive the writer adds to as well: its table and columns are the
// shared description's.
Desc Simple(const char* title, ArchiveKind kind) {
  const ArchiveTable& t = ArchiveTables::Of(kind);
  Desc d = Simple(title, t.table, t.code, t.name);
  // Besides the table, this ties the kind to the writer's rules: Rename then checks names by them,
  // and Labelled takes the archive's noun for generic captions.
  d.archive = kind;
  return d;
}

// Short name, district, department and salesman of a customer or supplier
// (columns cCusAbbName ... or cVenAbbName ...).
void AddPartnerFields(Desc& d, const char* prefix) {
  const QString p = QString::fromLatin1(prefix);
  const auto field = [&](const char* key, const char* caption, QString column) {
    AddField(d, Field{QString::fromLatin1(key), QString::fromUtf8(caption)},
             QStringLiteral("COALESCE(%1,'')").arg(column));
  };
  field("abbr", "简称", p + QStringLiteral("AbbName"));
  // The district column has the same name in both tables, so the prefix is left off.
  field("district", "地区分类", QStringLiteral("cDCCode"));
  field("department", "分管部门", p + QStringLiteral("Depart"));
  field("person", "专管业务员", p + QStringLiteral("PPerson"));
}

// A class kind: graded by its codes, so its grade and end flag are shown,
// never typed; a class with lower ones is kept, as is its upper one's flag
// when it goes.
Desc ClassDesc(const char* title, ArchiveKind kind) {
  Desc d = Simple(title, kind);
  const ClassGrades::Columns& c = ClassGrades::Of(kind);
  // An end column marks the kind as graded: Remove then looks for lower codes and gives the upper
  // record its flag back.
  d.endColumn = c.end;
  Field grade{QStringLiteral("grade"), QStringLiteral("分类级次")};
  grade.editable = false;
  grade.computed = true;
  AddField(d, grade, QStringLiteral("CAST(%1 AS TEXT)").arg(c.grade));
  Field end{QStringLiteral("end"), QStringLiteral("末级")};
  end.editable = false;
  end.computed = true;
  // Shown as words, since the field is of the type Text; a null flag falls to 否.
  AddField(d, end, QStringLiteral("CASE WHEN %1=1 THEN '是' ELSE '否' END").arg(c.end));
  return d;
}

Desc AccountDesc() {
  Desc d = Simple("会计科目", ArchiveKind::Accounts);
  d.codeCaption = QStringLiteral("科目编码");
  d.nameCaption = QStringLiteral("科目名称");
  d.endColumn = QStringLiteral("bend");
  // Makes a field that can be edited until voucher lines or balances use the account. It stays
  // editable in the description, as the lock depends on the record and not on the kind.
  const auto locked = [](const char* key, const char* caption, FieldType type = FieldType::Text) {
    Field f{QString::fromLatin1(key), QString::fromUtf8(caption), type};
    f.lockedWhenUsed = true;
    return f;
  };
  Field grade{QStringLiteral("igrade"), QStringLiteral("科目级次")};
  grade.editable = false;
  grade.computed = true;  // by the coding scheme from the code's length
  AddField(d, grade, QStringLiteral("CAST(igrade AS TEXT)"));
  AddField(d, locked("cclass", "科目类型"), TextSql("cclass"));
  Field direction = locked("direction", "余额方向", FieldType::Choice);
  direction.choices = {QStringLiteral("借"), QStringLiteral("贷")};
  direction.optional = true;  // empty: the upper account's, else the class's
  // Any value but 1 reads as 贷, null included. The texts must be the same as the choices above, so
  // that the stored value is found among them.
  AddField(d, direction, QStringLiteral("CASE WHEN bproperty=1 THEN '借' ELSE '贷' END"));
  AddField(d, locked("cexch_name", "外币币种"), TextSql("cexch_name"));
  AddField(d, locked("cmeasure", "计量单位"), TextSql("cmeasure"));
  // These flags are locked like the class and the direction, unlike the book marks further down,
  // which stay free.
  for (const auto& [key, caption] : {std::pair{"bdept", "部门核算"},
                                     {"bperson", "个人往来"},
                                     {"bcus", "客户往来"},
                                     {"bsup", "供应商往来"},
                                     {"bitem", "项目核算"}})
    AddField(d, locked(key, caption, FieldType::Flag), FlagSql(key));
  AddField(d, locked("cass_item", "项目大类"), TextSql("cass_item"));
  // Book marks and the cash / bank designation change no stored figure.
  for (const auto& [key, caption] :
       {std::pair{"br", "日记账"}, {"be", "银行账"}, {"bcash", "现金科目"}, {"bbank", "银行科目"}})
    AddField(d, Field{QString::fromLatin1(key), QString::fromUtf8(caption), FieldType::Flag}, FlagSql(key));
  // Voucher lines come first, so an account with both lines and balances is refused because of its
  // vouchers. The two balance tables count through their non-zero rows alone.
  d.uses = {{"GL_accvouch", "ccode", "凭证"},
            {"GL_accsum", "ccode", {}, {}, kNonZero, kHasBalance},
            {"GL_accass", "ccode", {}, {}, kNonZero, kHasBalance},
            {"dsigns", "ccode", "凭证类别"},
            {"GL_bfreq", "cCode", "常用凭证"},
            {"RP_cheque", "ccode", "支票登记簿"}};
  return d;
}

Desc CurrencyDesc() {
  // The name is the key every account and voucher line refers to; the sign
  // is what the editor lets change.
  Desc d = Simple("外币及汇率", ArchiveKind::Currencies);
  d.codeCaption = QStringLiteral("币名");
  d.nameCaption = QStringLiteral("币符");
  Field way{QStringLiteral("bcal"), QStringLiteral("折算方式"), FieldType::Choice};
  way.choices = {QStringLiteral("直接汇率"), QStringLiteral("间接汇率")};
  // Only a stored 0 means 间接汇率; null and other values read as 直接汇率.
  AddField(d, way, QStringLiteral("CASE WHEN bcal=0 THEN '间接汇率' ELSE '直接汇率' END"));
  // A currency without a stored number of decimals shows 2.
  AddField(d, Field{QStringLiteral("idec"), QStringLiteral("小数位")},
           QStringLiteral("CAST(COALESCE(idec,2) AS TEXT)"));
  // Twelve fields, rate1 to rate12, each with its own subquery: rate7 reads the row of period 7
  // with itype 1 and no date. The subquery refers to the outer record by the table's name, because
  // the editor's SELECT gives the table no alias.
  for (int p = 1; p <= 12; ++p) {
    AddField(
        d, Field{QStringLiteral("rate%1").arg(p), QStringLiteral("%1月汇率").arg(p)},
        QStringLiteral("COALESCE((SELECT nflat FROM exch e WHERE e.cexch_name=foreigncurrency.cexch_name "
                       "AND e.iperiod=%1 AND e.itype=1 AND e.cdate IS NULL),'')")
            .arg(p));
  }
  d.uses = {{"code", "cexch_name", "会计科目"}, {"GL_accvouch", "cexch_name", "凭证"}};
  return d;
}

Desc VoucherTypeDesc() {
  Desc d = Simple("凭证类别", ArchiveKind::VoucherTypes);
  d.codeCaption = QStringLiteral("类别字");
  d.nameCaption = QStringLiteral("类别名称");
  // The order by sequence number takes this kind out of the reading by code, so it is listed
  // whole.
  d.order = QStringLiteral("isignseq");
  Field limit{QStringLiteral("itype"), QStringLiteral("限制类型"), FieldType::Choice};
  // The texts stand in the order of the stored numbers, 0 for 无限制 up to 4 for 凭证必有, and have to
  // match the words in the CASE below.
  limit.choices = {QStringLiteral("无限制"), QStringLiteral("借方必有"), QStringLiteral("贷方必有"),
                   QStringLiteral("凭证必无"), QStringLiteral("凭证必有")};
  AddField(d, limit,
           QStringLiteral("CASE COALESCE(itype,0) WHEN 1 THEN '借方必有' WHEN 2 THEN '贷方必有' WHEN 3 THEN "
                          "'凭证必无' WHEN 4 THEN '凭证必有' ELSE '无限制' END"));
  // The empty select keeps the field's place; SelectsFor fills it in for the connection at hand.
  AddField(d, Field{QStringLiteral("accounts"), QStringLiteral("限制科目")}, QString());
  // The index is that of the select added last, so this must directly follow its AddField. Here it
  // is 1, after the limit type at 0.
  d.engineSelects << qMakePair(static_cast<int>(d.selects.size()) - 1, [](const DbConnection& conn) {
    // Joins the type's accounts into one text, such as 1001,1002, from a subquery that sorts them
    // first. A type without accounts gives an empty text.
    return QStringLiteral(
               "COALESCE((SELECT %1 FROM (SELECT ccode FROM dsigns s WHERE s.csign=dsign.csign ORDER BY "
               "ccode) l),'')")
        .arg(DbTextAgg(conn, QStringLiteral("ccode"), QStringLiteral("','")));
  });
  d.uses = {{"GL_accvouch", "csign", "凭证"}, {"GL_bfreq", "csign", "常用凭证"}};
  return d;
}

Desc ProjectClassDesc() {
  Desc d = Simple("项目档案", ArchiveKind::ProjectClasses);
  d.codeCaption = QStringLiteral("大类编码");
  d.nameCaption = QStringLiteral("大类名称");
  Field rule{QStringLiteral("ccoderule"), QStringLiteral("分类编码规则")};
  rule.editable = false;  // the categories' codes were made by it
  AddField(d, rule, TextSql("ccoderule"));
  d.uses = {{"code", "cass_item", "会计科目"}, {"GL_accvouch", "citem_class", "凭证"}};
  // The code of the chosen class becomes the scope of both child kinds.
  d.children = {{Kind::ProjectCategory, QStringLiteral("项目分类(&L)")},
                {Kind::Project, QStringLiteral("项目目录(&M)")}};
  return d;
}

Desc ProjectCategoryDesc() {
  Desc d = Simple("项目分类", ArchiveKind::ProjectCategories);
  d.codeCaption = QStringLiteral("分类编码");
  d.nameCaption = QStringLiteral("分类名称");
  d.endColumn = QStringLiteral("bItemCend");
  d.scopeCheck = kProjectClass;
  d.scopeWhat = QStringLiteral("项目大类");
  // UseOf puts the scope in place of %1, so a category of class 00 is looked for in fitemss00, the
  // items of its own class.
  d.uses = {{"fitemss%1", "citemccode", "项目目录"}};
  return d;
}

Desc ProjectDesc() {
  Desc d = Simple("项目目录", ArchiveKind::Projects);
  d.codeCaption = QStringLiteral("项目编号");
  d.nameCaption = QStringLiteral("项目名称");
  d.parent = QStringLiteral("citemccode");
  d.parentCaption = QStringLiteral("所属分类码");
  d.scopeCheck = kProjectClass;
  d.scopeWhat = QStringLiteral("项目大类");
  AddField(d, Field{QStringLiteral("bclose"), QStringLiteral("是否结算"), FieldType::Flag},
           FlagSql("bclose"));
  // The fourth value names the column that must equal the scope: a line counts when both its item
  // and its project class match.
  d.uses = {{"GL_accvouch", "citem_id", "凭证", "citem_class"},
            {"GL_accass", "citem_id", {}, "citem_class", kNonZero, kHasBalance}};
  return d;
}

Desc UserItemDesc() {
  // The ten items are the ten columns cDefine1..10 of the voucher lines:
  // only their captions change.
  Desc d = Simple("自定义项", "UserDef", "cID", "cItemName");
  d.codeCaption = QStringLiteral("序号");
  d.nameCaption = QStringLiteral("项目名称");
  // Makes Remove refuse at once; renaming stays possible.
  d.addsAllowed = false;
  Field type{QStringLiteral("cType"), QStringLiteral("数据类型")};
  type.editable = false;
  AddField(d, type, TextSql("cType"));
  d.children = {{Kind::UserItemValue, QStringLiteral("档案值(&V)")}};
  return d;
}

Desc UserItemValueDesc() {
  // A voucher line keeps a copy of the value, so a value can go any time.
  Desc d = Simple("自定义项档案", "UserDefine", "cValue", "");
  d.codeCaption = QStringLiteral("档案值");
  d.nameCaption.clear();
  d.order = QStringLiteral("i_id");
  d.scopeCheck = QStringLiteral("SELECT 1 FROM UserDef WHERE cID=?");
  d.scopeWhat = QStringLiteral("自定义项");
  // The values of all items share one table, so the item is a condition in each query. The table
  // name has no %1, and TableFor merely checks that the item exists.
  d.scopeColumn = QStringLiteral("cID");
  return d;
}

// A kind added to the enum needs a case here; without one it would get the empty description at
// the end, with no table or code column.
Desc Make(Kind kind) {
  switch (kind) {
    case Kind::SettleStyle: {
      Desc d = Simple("结算方式", ArchiveKind::SettleStyles);
      d.endColumn = QStringLiteral("bSSEnd");
      d.uses = {{"GL_accvouch", "csettle", "凭证"}};
      return d;
    }
    case Kind::Department: {
      Desc d = Simple("部门档案", ArchiveKind::Departments);
      // Departments are graded too: one with lower departments is kept, whatever the uses below
      // say.
      d.endColumn = QStringLiteral("bDepEnd");
      d.uses = {{"GL_accvouch", "cdept_id", "凭证"},
                {"GL_accass", "cdept_id", {}, {}, kNonZero, kHasBalance},
                {"Person", "cDepCode", "职员档案"},
                {"Customer", "cCusDepart", "客户档案"},
                {"Vendor", "cVenDepart", "供应商档案"}};
      return d;
    }
    case Kind::Person: {
      Desc d = Simple("职员档案", ArchiveKind::Persons);
      // The parent is a column of the record itself, not a shorter code, so no end column is set
      // and no lower grades are looked for.
      d.parent = QStringLiteral("cDepCode");
      d.parentCaption = QStringLiteral("部门");
      d.uses = {{"GL_accvouch", "cperson_id", "凭证"},
                {"GL_accass", "cperson_id", {}, {}, kNonZero, kHasBalance},
                {"Customer", "cCusPPerson", "客户档案"},
                {"Vendor", "cVenPPerson", "供应商档案"}};
      return d;
    }
    case Kind::CustomerClass: {
      Desc d = ClassDesc("客户分类", ArchiveKind::CustomerClasses);
      d.uses = {{"Customer", "cCCCode", "客户档案"}};
      return d;
    }
    case Kind::VendorClass: {
      Desc d = ClassDesc("供应商分类", ArchiveKind::VendorClasses);
      d.uses = {{"Vendor", "cVCCode", "供应商档案"}};
      return d;
    }
    case Kind::District: {
      Desc d = ClassDesc("地区分类", ArchiveKind::Districts);
      d.uses = {{"Customer", "cDCCode", "客户档案"}, {"Vendor", "cDCCode", "供应商档案"}};
      return d;
    }
    case Kind::Customer: {
      Desc d = Simple("客户档案", ArchiveKind::Customers);
      d.parent = QStringLiteral("cCCCode");
      d.parentCaption = QStringLiteral("客户分类");
      // The prefix completes the column names: cCus gives cCusAbbName, cCusDepart and cCusPPerson.
      AddPartnerFields(d, "cCus");
      d.uses = {{"GL_accvouch", "ccus_id", "凭证"}, {"GL_accass", "ccus_id", {}, {}, kNonZero, kHasBalance}};
      return d;
    }
    case Kind::Vendor: {
      Desc d = Simple("供应商档案", ArchiveKind::Vendors);
      d.parent = QStringLiteral("cVCCode");
      d.parentCaption = QStringLiteral("供应商分类");
      AddPartnerFields(d, "cVen");
      d.uses = {{"GL_accvouch", "csup_id", "凭证"}, {"GL_accass", "csup_id", {}, {}, kNonZero, kHasBalance}};
      return d;
    }
    case Kind::Account:
      return AccountDesc();
    case Kind::Currency:
      return CurrencyDesc();
    case Kind::VoucherType:
      return VoucherTypeDesc();
    case Kind::ProjectClass:
      return ProjectClassDesc();
    case Kind::ProjectCategory:
      return ProjectCategoryDesc();
    case Kind::Project:
      return ProjectDesc();
    case Kind::UserItem:
      return UserItemDesc();
    case Kind::UserItemValue:
      return UserItemValueDesc();
  }
  return {};
}

}  // namespace

// Works on a copy, so the shared description stays free of any one connection's SQL and serves
// connections to different engines side by side.
QStringList SelectsFor(const Desc& d, const DbConnection& conn) {
  QStringList out = d.selects;
  for (const auto& [field, make] : d.engineSelects) out[field] = make(conn);
  return out;
}

// The list is built once and lives until the program ends, so callers may keep the reference. A
// kind's number is its index: the loop must start at 0, leave no gap and end with the last enum
// member, which means its bound moves when a kind is added after UserItemValue.
const Desc& Describe(Kind kind) {
  static const QList<Desc> all = [] {
    QList<Desc> out;
    for (int k = 0; k <= static_cast<int>(Kind::UserItemValue); ++k) out << Make(static_cast<Kind>(k));
    return out;
  }();
  return all[static_cast<int>(kind)];
}

QString Bracket(const QString& s) { return QLatin1Char('[') + s + QLatin1Char(']'); }

// Builds the query for the nearest existing upper code and fills params to match, dropping what
// they held. The loop stops before the full length, so the code is not its own upper one. An empty
// result means that there is nothing to ask, and the caller must not run it.
QString UpperSelect(const QString& table, const QString& column, const QString& code, QVariantList& params) {
  params.clear();
  QStringList marks;
  for (qsizetype n = 1; n < code.size(); ++n) {
    marks << QStringLiteral("?");
    params << code.left(n);
  }
  if (marks.isEmpty()) return {};
  // Several beginnings may exist, such as 1 and 1002 for 100201; the longest is the direct upper
  // grade.
  return QStringLiteral("SELECT %2 FROM %1 WHERE %2 IN (%3) ORDER BY length(%2) DESC LIMIT 1")
      .arg(table, column, marks.join(QLatin1Char(',')));
}

QString TableFor(DbConnection& conn, const Desc& d, const QString& scope) {
  // Kinds without a scope ignore the argument and cost no query.
  if (d.scopeCheck.isEmpty()) return d.table;
  static const QRegularExpression identifier(QStringLiteral("^[A-Za-z0-9_]+$"));
  const bool namesTable = d.table.contains(QLatin1String("%1"));
  // The form of the scope is tested first when it will be part of a table name, and a failure
  // there spares the query. For a scope that is merely bound as a value, its existence is enough.
  if ((namesTable && !identifier.match(scope).hasMatch()) || !conn.Exists(d.scopeCheck, {scope}))
    throw ArchiveError(d.scopeWhat + Bracket(scope) + QStringLiteral("不存在"));
  return namesTable ? d.table.arg(DbConnection::CheckIdentifier(scope)) : d.table;
}

// Goes together with ScopeParams: for the user-defined values one adds " AND cID=?" and the other
// the one value for it, for other kinds both are empty. A statement that uses one without the
// other has the wrong number of bound values.
QString ScopeWhere(const Desc& d) {
  return d.scopeColumn.isEmpty() ? QString() : QStringLiteral(" AND %1=?").arg(d.scopeColumn);
}

QVariantList ScopeParams(const Desc& d, const QString& scope) {
  return d.scopeColumn.isEmpty() ? QVariantList() : QVariantList{scope};
}

}  // namespace ArchiveEditor::detail

// The CSV layouts of the archives and the all-or-nothing import of a file.
#include "outside/ArchiveImport.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <deque>
#include <functional>
#include <vector>

#include "outside/ArchiveWriter.h"
#include "outside/CsvReader.h"
#include "outside/DbConnection.h"
#include "outside/DbFailures.h"
#include "outside/Money.h"
#include "outside/TextChecks.h"

namespace {

// Records held before they are written together: on a server each
// statement is a round trip, and the kit puts as many rows into one as the
// engine's count of bound values allows (65,535: 21,845 persons of 3
// columns, 3,276 accounts of 20); SQLite, without round trips, takes them
// one prepared row at a time.
constexpr int kRowsPerFlush = 5000;

struct Field {
  const char* key;
  const char* caption;
  bool required;
  // Widest text in bytes (a double-byte character counts two): for the
  // codes that voucher lines carry their width there (a longer code could be
  // stored here but never on a voucher), for the others the width of the
  // column that shows them. 0: checked elsewhere (names, by the writer) or
  // no text.
  int bytes = 0;
};

// One record's values by field key.
class Row {
 public:
  explicit Row(QHash<QString, QString> values) : values_(std::move(values)) {}
  QString Text(const char* key) const { return values_.value(QLatin1String(key)).trimmed(); }
  bool Flag(const char* key, const char* caption) const {
    const QString v = Text(key).toLower();
    static const QStringList yes = {"1", "y", "yes", "true", "是", "√"};
    static const QStringList no = {"", "0", "n", "no", "false", "否"};
    if (yes.contains(v)) return true;
    if (no.contains(v)) return false;
    throw ArchiveError(QString::fromUtf8(caption) + QStringLiteral("的值[") + Text(key) +
                       QStringLiteral("]应为是或否"));
  }
  int Int(const char* key, const char* caption, int fallback) const {
    const QString v = Text(key);
    if (v.isEmpty()) return fallback;
    bool ok = false;
    const int n = v.toInt(&ok);
    if (!ok)
      throw ArchiveError(QString::fromUtf8(caption) + QStringLiteral("的值[") + v +
                         QStringLiteral("]应为整数"));
    return n;
  }
  double Number(const char* key, const char* caption) const {
    const QString v = Text(key);
    bool ok = false;
    const double d = v.toDouble(&ok);
    // "inf", "nan" and figures no amount can hold are no numbers of an archive.
    if (!ok || !Money::FitsDouble(d))
      throw ArchiveError(QString::fromUtf8(caption) + QStringLiteral("的值[") + v +
                         QStringLiteral("]应为数字"));
    return d;
  }

 private:
  QHash<QString, QString> values_;
};

struct KindDef {
  ArchiveKind kind;
  const char* key;
  const char* name;
  std::vector<Field> fields;
  std::function<void(ArchiveWriter&, const Row&)> write;
  // Kinds whose writer replaces a record instead of refusing it again: the
  // record's key and how a second one in the same file is refused.
  std::function<QString(const Row&)> recordKey = {};
  std::function<QString(const Row&)> repeated = {};
};

int LimitType(const Row& r) {
  const QString v = r.Text("limit");
  static const QStringList names = {"无限制", "借方必有", "贷方必有", "凭证必无", "凭证必有"};
  const int byName = static_cast<int>(names.indexOf(v));
  if (byName >= 0) return byName;
  return r.Int("limit", "限制类型", 0);
}

QStringList CodeList(const QString& text) {
  QStringList out;
  for (const QString& s :
       text.split(QRegularExpression(QStringLiteral("[;；,，\\s]+")), Qt::SkipEmptyParts)) {
    out << s.trimmed();
  }
  return out;
}

PartnerRecord Partner(const Row& r) {
  return {r.Text("code"),     r.Text("name"),       r.Text("shortname"), r.Text("class"),
          r.Text("district"), r.Text("department"), r.Text("person")};
}

const std::vector<KindDef>& Kinds() {
  static const std::vector<KindDef> kinds = {
      {ArchiveKind::Accounts,
       "accounts",
       "科目",
       {{"code", "科目编码", true, 15},
        {"name", "科目名称", true},
        {"class", "科目类型", false},
        {"direction", "余额方向", false},
        {"currency", "币种", false, 8},
        {"unit", "计量单位", false, ArchiveWriter::kUnitBytes},
        {"person", "个人往来", false},
        {"customer", "客户往来", false},
        {"supplier", "供应商往来", false},
        {"department", "部门核算", false},
        {"projectclass", "项目大类", false, 2},
        {"cash", "现金科目", false},
        {"bank", "银行科目", false},
        {"journal", "日记账", false},
        {"bankbook", "银行账", false}},
       [](ArchiveWriter& w, const Row& r) {
         AccountRecord a;
         a.code = r.Text("code");
         a.name = r.Text("name");
         a.className = r.Text("class");
         a.direction = r.Text("direction");
         a.currency = r.Text("currency");
         a.measure = r.Text("unit");
         a.person = r.Flag("person", "个人往来");
         a.customer = r.Flag("customer", "客户往来");
         a.supplier = r.Flag("supplier", "供应商往来");
         a.department = r.Flag("department", "部门核算");
         a.projectClass = r.Text("projectclass");
         a.project = !a.projectClass.isEmpty();
         a.cash = r.Flag("cash", "现金科目");
         a.bank = r.Flag("bank", "银行科目");
         a.journal = r.Flag("journal", "日记账");
         a.bankBook = r.Flag("bankbook", "银行账");
         w.AddAccount(a);
       }},
      {ArchiveKind::VoucherTypes,
       "vouchertypes",
       "凭证类别",
       {{"sign", "类别字", true, 2},
        {"text", "类别名称", true},
        {"seq", "序号", false},
        {"limit", "限制类型", false},
        {"accounts", "限制科目", false}},
       [](ArchiveWriter& w, const Row& r) {
         w.AddVoucherType({r.Text("sign"), r.Text("text"), r.Int("seq", "序号", 0), LimitType(r),
                           CodeList(r.Text("accounts"))});
       }},
      {ArchiveKind::Departments,
       "departments",
       "部门",
       {{"code", "部门编码", true, 12},
        {"name", "部门名称", true},
        {"manager", "负责人", false, ArchiveWriter::kManagerBytes}},
       [](ArchiveWriter& w, const Row& r) {
         w.AddDepartment({r.Text("code"), r.Text("name"), r.Text("manager")});
       }},
      {ArchiveKind::Persons,
       "persons",
       "职员",
       {{"code", "职员编码", true, 8}, {"name", "职员名称", true}, {"department", "所属部门", true, 12}},
       [](ArchiveWriter& w, const Row& r) {
         w.AddPerson({r.Text("code"), r.Text("name"), r.Text("department")});
       }},
      {ArchiveKind::CustomerClasses,
       "customerclasses",
       "客户分类",
       {{"code", "分类编码", true, ArchiveTables::Of(ArchiveKind::CustomerClasses).codeBytes},
        {"name", "分类名称", true}},
       [](ArchiveWriter& w, const Row& r) {
         w.AddCustomerClass({r.Text("code"), r.Text("name")});
       }},
      {ArchiveKind::VendorClasses,
       "vendorclasses",
       "供应商分类",
       {{"code", "分类编码", true, ArchiveTables::Of(ArchiveKind::VendorClasses).codeBytes},
        {"name", "分类名称", true}},
       [](ArchiveWriter& w, const Row& r) {
         w.AddVendorClass({r.Text("code"), r.Text("name")});
       }},
      {ArchiveKind::Districts,
       "districts",
       "地区分类",
       {{"code", "地区编码", true, ArchiveTables::Of(ArchiveKind::Districts).codeBytes},
        {"name", "地区名称", true}},
       [](ArchiveWriter& w, const Row& r) {
         w.AddDistrict({r.Text("code"), r.Text("name")});
       }},
      {ArchiveKind::Customers,
       "customers",
       "客户",
       {{"code", "客户编码", true, 20},
        {"name", "客户名称", true},
        {"shortname", "客户简称", false},
        {"class", "所属分类", false},
        {"district", "所属地区", false},
        {"department", "分管部门", false, 12},
        {"person", "专管业务员", false, 8}},
       [](ArchiveWriter& w, const Row& r) { w.AddCustomer(Partner(r)); }},
      {ArchiveKind::Vendors,
       "vendors",
       "供应商",
       {{"code", "供应商编码", true, 12},
        {"name", "供应商名称", true},
        {"shortname", "供应商简称", false},
        {"class", "所属分类", false},
        {"district", "所属地区", false},
        {"department", "分管部门", false, 12},
        {"person", "专管业务员", false, 8}},
       [](ArchiveWriter& w, const Row& r) { w.AddVendor(Partner(r)); }},
      {ArchiveKind::ProjectClasses,
       "projectclasses",
       "项目大类",
       {{"code", "项目大类编码", true, 2}, {"name", "项目大类名称", true}, {"scheme", "分类编码规则", false}},
       [](ArchiveWriter& w, const Row& r) {
         ProjectClassRecord p{r.Text("code"), r.Text("name")};
         if (!r.Text("scheme").isEmpty()) p.categoryScheme = r.Text("scheme");
         w.AddProjectClass(p);
       }},
      {ArchiveKind::ProjectCategories,
       "projectcategories",
       "项目分类",
       {{"class", "项目大类", true, 2}, {"code", "分类编码", true}, {"name", "分类名称", true}},
       [](ArchiveWriter& w, const Row& r) {
         w.AddProjectCategory({r.Text("class"), r.Text("code"), r.Text("name")});
       }},
      {ArchiveKind::Projects,
       "projects",
       "项目",
       {{"class", "项目大类", true, 2},
        {"code", "项目编号", true, 20},
        {"name", "项目名称", true},
        {"category", "所属分类", false},
        {"closed", "是否结算", false}},
       [](ArchiveWriter& w, const Row& r) {
         w.AddProject({r.Text("class"), r.Text("code"), r.Text("name"), r.Text("category"),
                       r.Flag("closed", "是否结算")});
       }},
      {ArchiveKind::SettleStyles,
       "settlestyles",
       "结算方式",
       {{"code", "结算方式编码", true, 3}, {"name", "结算方式名称", true}},
       [](ArchiveWriter& w, const Row& r) {
         w.AddSettleStyle({r.Text("code"), r.Text("name")});
       }},
      {ArchiveKind::Currencies,
       "currencies",
       "币种",
       {{"name", "币名", true, 8},
        {"code", "币符", true},
        {"method", "折算方式", false},
        {"decimals", "小数位", false},
        {"rate", "汇率", false}},
       [](ArchiveWriter& w, const Row& r) {
         const QString method = r.Text("method");
         if (!method.isEmpty() && method != QStringLiteral("乘") && method != QStringLiteral("除")) {
           throw ArchiveError(QStringLiteral("折算方式[") + method + QStringLiteral("]应为乘或除"));
         }
         CurrencyRecord c{r.Text("name"), r.Text("code"), method != QStringLiteral("除"),
                          r.Int("decimals", "小数位", 2)};
         if (!r.Text("rate").isEmpty()) {
           // Zero stands for no rate in the record: a typed one must be a rate.
           const double rate = r.Number("rate", "汇率");
           ArchiveWriter::CheckRate(rate);
           c.rates = QList<double>(12, rate);
         }
         w.AddCurrency(c);
       }},
      {ArchiveKind::Rates,
       "rates",
       "汇率",
       {{"currency", "币名", true, 8}, {"period", "期间", true}, {"rate", "汇率", true}},
       [](ArchiveWriter& w, const Row& r) {
         w.SetRate(r.Text("currency"), r.Int("period", "期间", 0), r.Number("rate", "汇率"));
       },
       [](const Row& r) {
         return r.Text("currency") + QLatin1Char('\n') + QString::number(r.Int("period", "期间", 0));
       },
       [](const Row& r) {
         return QStringLiteral("币种[") + r.Text("currency") + QStringLiteral("]期间[") + r.Text("period") +
                QStringLiteral("]的汇率重复");
       }},
  };
  return kinds;
}

const KindDef& Def(ArchiveKind kind) {
  for (const KindDef& k : Kinds()) {
    if (k.kind == kind) return k;
  }
  throw ArchiveError(QStringLiteral("未知的档案种类"));
}

QString AtLine(const QString& fileName, int line, const QString& text) {
  return QStringLiteral("文件[") + fileName + QStringLiteral("]第") + QString::number(line) +
         QStringLiteral("行：") + text;
}

// The records of the batch the writer still holds, by line: a record it
// holds is among the last kRowsPerFlush read. A key the engine refuses as
// stored already (another station imported it since the checks read the
// table) is told as the kind's own duplicate, with the record's code.
class RecentRows {
 public:
  void Add(int line, const Row& row) {
    rows_.push_back({line, row});
    if (rows_.size() > size_t(kRowsPerFlush)) rows_.pop_front();
  }
  QString Refusal(const KindDef& def, const ArchiveRowError& e) const {
    return e.Duplicate() ? Repeated(def, e.Tag(), e.Text()) : e.Text();
  }
  QString Refusal(const KindDef& def, int line, const DbError& e) const {
    return DbIsUniqueViolation(e) ? Repeated(def, line, e.Text()) : e.Text();
  }

 private:
  QString Repeated(const KindDef& def, int line, const QString& otherwise) const {
    for (auto it = rows_.crbegin(); it != rows_.crend(); ++it) {
      if (it->first != line) continue;
      if (def.repeated) return def.repeated(it->second);
      const Field& key = def.fields.front();
      return QString::fromUtf8(key.caption) + QLatin1Char('[') + it->second.Text(key.key) +
             QStringLiteral("]重复");
    }
    return otherwise;
  }
  std::deque<std::pair<int, Row>> rows_;
};

// Column index -> field key, from the header record.
QStringList MapHeader(const KindDef& def, const CsvRecord& header, const QString& fileName) {
  QStringList keys;
  for (const QString& raw : header.fields) {
    const QString name = raw.trimmed();
    QString key;
    for (const Field& f : def.fields) {
      if (name.compare(QLatin1String(f.key), Qt::CaseInsensitive) == 0 ||
          name == QString::fromUtf8(f.caption)) {
        key = QLatin1String(f.key);
      }
    }
    if (key.isEmpty() && !name.isEmpty()) {
      throw ArchiveError(
          AtLine(fileName, header.line, QStringLiteral("未知的列[") + name + QLatin1Char(']')));
    }
    if (!key.isEmpty() && keys.contains(key)) {
      throw ArchiveError(
          AtLine(fileName, header.line, QStringLiteral("列[") + name + QStringLiteral("]重复")));
    }
    keys << key;
  }
  for (const Field& f : def.fields) {
    if (f.required && !keys.contains(QLatin1String(f.key))) {
      throw ArchiveError(AtLine(fileName, header.line,
                                QStringLiteral("缺少列[") + QString::fromUtf8(f.caption) + QLatin1Char(']')));
    }
  }
  return keys;
}

// Project categories and projects live in a table of their class.
bool InClassTables(ArchiveKind kind) {
  return kind == ArchiveKind::ProjectCategories || kind == ArchiveKind::Projects;
}

// The tables a file of `kind` filled, for the planner's statistics: the
// kind's own (of each class the file named, for those in class tables)
// and a currency's rates.
QStringList FilledTables(ArchiveKind kind, const QSet<QString>& classes) {
  const ArchiveTable& t = ArchiveTables::Of(kind);
  QStringList out;
  if (InClassTables(kind)) {
    for (const QString& c : classes) out << t.Table(c);
  } else {
    out << t.Table();
  }
  if (kind == ArchiveKind::Currencies) out << ArchiveTables::Of(ArchiveKind::Rates).Table();
  return out;
}

}  // namespace

namespace ArchiveImport {

std::optional<ArchiveKind> KindFromName(const QString& name) {
  for (const KindDef& k : Kinds()) {
    if (name.compare(QLatin1String(k.key), Qt::CaseInsensitive) == 0 || name == QString::fromUtf8(k.name)) {
      return k.kind;
    }
  }
  return std::nullopt;
}

QStringList Describe() {
  QStringList out;
  for (const KindDef& k : Kinds()) {
    QStringList cols;
    for (const Field& f : k.fields) {
      cols << QString::fromLatin1(f.key) + QLatin1Char('/') + QString::fromUtf8(f.caption) +
                  (f.required ? QStringLiteral("*") : QString());
    }
    out << QString::fromLatin1(k.key) + QStringLiteral(" (") + QString::fromUtf8(k.name) +
               QStringLiteral("): ") + cols.join(QStringLiteral(", "));
  }
  return out;
}

int ImportDevice(DbConnection& conn, ArchiveWriter& writer, ArchiveKind kind, const QString& fileName,
                 QIODevice& in) {
  const KindDef& def = Def(kind);
  CsvReader reader(in);
  // Columns by their captions once the header is read; before, by place.
  QStringList captions;
  auto refused = [&] {
    const int column = reader.ErrorColumn();
    const QString where = column >= 0 ? TextChecks::ColumnName(captions, column) : QString();
    return ArchiveError(AtLine(fileName, reader.ErrorLine(), where + reader.Error()));
  };
  CsvRecord header;
  if (!reader.Next(header)) {
    if (!reader.Error().isEmpty()) throw refused();
    throw ArchiveError(QStringLiteral("文件[") + fileName + QStringLiteral("]没有内容"));
  }
  // A caption holding one would be named unknown with it unseen inside.
  if (const QString control = TextChecks::ControlCharColumn(header); !control.isEmpty())
    throw ArchiveError(AtLine(fileName, header.line, control));
  const QStringList keys = MapHeader(def, header, fileName);
  // Every column the import stores holds one line: a code or name with a
  // line break would break the grids, the prints and the one-line exports.
  // A column it leaves out (no caption) may hold a quoted note of lines.
  QList<bool> singleLine;
  for (const QString& key : keys) singleLine << !key.isEmpty();
  for (const QString& key : keys) {
    QString caption;
    for (const Field& f : def.fields) {
      if (key == QLatin1String(f.key)) caption = QString::fromUtf8(f.caption);
    }
    captions << caption;
  }

  // Records from the file into the open transaction, checked one at a time
  // against what is stored and what went before (the writer keeps what
  // the checks read, read once) and written in batches of many rows: a
  // large file is never held whole, and a refusal leaves nothing of it.
  DbTransaction trans(conn);
  writer.BeginBatch(kRowsPerFlush);
  struct BatchEnd {
    ArchiveWriter& w;
    ~BatchEnd() { w.EndBatch(); }
  } batchEnd{writer};
  int count = 0;
  QSet<QString> keysSeen;
  RecentRows recent;
  QSet<QString> classes;  // of the rows, where the kind's table is a class's
  for (CsvRecord rec; reader.Next(rec);) {
    try {
      writer.SetBatchTag(rec.line);
      if (rec.fields.size() > keys.size()) throw ArchiveError(QStringLiteral("列数多于标题行"));
      QHash<QString, QString> values;
      if (const QString control = TextChecks::ControlCharColumn(rec, captions, singleLine);
          !control.isEmpty())
        throw ArchiveError(control);
      for (int c = 0; c < rec.fields.size(); ++c) {
        if (!keys[c].isEmpty()) values.insert(keys[c], rec.fields[c]);
      }
      const Row row(values);
      recent.Add(rec.line, row);
      for (const Field& f : def.fields) {
        if (f.required && row.Text(f.key).isEmpty()) {
          throw ArchiveError(QString::fromUtf8(f.caption) + QStringLiteral("不能为空"));
        }
        ArchiveWriter::CheckWidth(QString::fromUtf8(f.caption), row.Text(f.key), f.bytes);
      }
      if (def.recordKey) {
        const QString key = def.recordKey(row);
        if (keysSeen.contains(key)) throw ArchiveError(def.repeated(row));
        keysSeen.insert(key);
      }
      def.write(writer, row);
      if (InClassTables(kind)) classes.insert(row.Text("class"));
      ++count;
    } catch (const ArchiveRowError& e) {
      // A record held before this one, refused as its batch was written.
      throw ArchiveError(AtLine(fileName, e.Tag(), recent.Refusal(def, e)));
    } catch (const ArchiveError& e) {
      throw ArchiveError(AtLine(fileName, rec.line, e.Text()));
    } catch (const DbError& e) {
      // Another station's lock is no fault of a line: told as it is.
      if (DbIsBusy(e)) throw;
      throw ArchiveError(AtLine(fileName, rec.line, recent.Refusal(def, rec.line, e)));
    }
  }
  if (!reader.Error().isEmpty()) throw refused();
  try {
    writer.FlushBatch();
  } catch (const ArchiveRowError& e) {
    throw ArchiveError(AtLine(fileName, e.Tag(), recent.Refusal(def, e)));
  }
  // Within the transaction, so that the statistics count the file's rows
  // (another session's analysis while it wrote counted none of them) and
  // come with them.
  if (count > 0) conn.AnalyzeTables(FilledTables(kind, classes));
  trans.Commit();
  return count;
}

int ImportBytes(DbConnection& conn, ArchiveWriter& writer, ArchiveKind kind, const QString& fileName,
                const QByteArray& content) {
  QBuffer buffer;
  buffer.setData(content);
  buffer.open(QIODevice::ReadOnly);
  return ImportDevice(conn, writer, kind, fileName, buffer);
}

int ImportFile(DbConnection& conn, ArchiveWriter& writer, ArchiveKind kind, const QString& path) {
  QFile file(path);
  const QString name = QFileInfo(path).fileName();
  if (!file.open(QIODevice::ReadOnly)) {
    throw ArchiveError(QStringLiteral("文件[") + name + QStringLiteral("]不能打开：") + file.errorString());
  }
  return ImportDevice(conn, writer, kind, name, file);
}

}  // namespace ArchiveImport

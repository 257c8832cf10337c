// Default rows of a new account set, inserted only where missing so that
// running the schema creation again keeps what the users changed.
#include "outside/AccDefaults.h"

#include <QStringList>

#include "outside/DbConnection.h"

namespace AccDefaults {

// The table is built on the first call and shared by reference afterwards. InsertOptions walks it
// from top to bottom and writes id as cID, while the system and name pair decides whether a row is
// already there. Numbers are unique only within one system: GL and AA both have a row 1. The names
// are the keys that AccOptions looks up, so a renamed row would no longer feed its property.
const std::vector<OptionRow>& Options() {
  // cID 49, 75, 93-95 are left free: the start-up upgrades and the options
  // window add those rows by number.
  static const std::vector<OptionRow> rows = {
      {"GL", 1, "bMakShtSort", "制单序时控制", "Boolean", "False", true},
      {"GL", 2, "bCurRed", "资金及往来赤字控制", "Boolean", "False", true},
      {"GL", 3, "bOthCtlSubj", "可以使用其他系统受控科目", "Boolean", "False", true},
      {"GL", 4, "bProofModify", "允许修改、作废他人填制的凭证", "Boolean", "True", true},
      {"GL", 5, "bCheque", "支票控制", "Boolean", "False", true},
      {"GL", 6, "bVouchCode", "制单权限控制到科目", "Boolean", "False", true},
      {"GL", 7, "bMakShtCtl", "预算控制", "Boolean", "False", true},
      {"GL", 8, "iPlanCtlStl", "精细预算控制", "String", "0", true},
      {"GL", 9, "bProofSndSprt", "手工编号", "Boolean", "False", true},
      {"GL", 10, "bProofFoldNote", "打印凭证页脚姓名", "Boolean", "True", true},
      {"GL", 11, "bProofVert", "凭证审核控制到操作员", "Boolean", "False", true},
      {"GL", 12, "bProofSign", "出纳凭证必须经由出纳签字", "Boolean", "False", true},
      {"GL", 13, "bQryCtlSubj", "明细账查询权限控制到科目", "Boolean", "False", true},
      {"GL", 14, "bAlgnWithBlk", "未满页补空行", "Boolean", "False", true},
      {"GL", 15, "bProofFitPrt", "凭证、账簿套打", "Boolean", "False", true},
      {"GL", 16, "iDatOutStl", "按年排页", "Boolean", "False", true},
      {"GL", 17, "iBreifWdth", "摘要宽度", "Integer", "40", true},
      {"GL", 18, "iFgnCurDgt", "外币宽度", "Integer", "14", true},
      {"GL", 19, "iQuanDgt", "数量宽度", "Integer", "14", true},
      {"GL", 20, "iMnyDgt", "金额宽度", "Integer", "16", true},
      {"GL", 21, "iExchLength", "汇率宽度", "Integer", "10", true},
      {"GL", 22, "iPriceLength", "单价宽度", "Integer", "12", true},
      {"GL", 23, "iMnyPrtLn", "金额式账簿每页行数", "Integer", "30", true},
      {"GL", 24, "iFgnCurPrnLn", "外币金额式账簿每页行数", "Integer", "30", true},
      {"GL", 25, "iQuanMnyPrnLn", "数量金额式账簿每页行数", "Integer", "30", true},
      {"GL", 26, "iQuanFgnCurPrnLn", "数量外币式账簿每页行数", "Integer", "30", true},
      {"GL", 27, "iMnyDryPrnLn", "金额式日记账每页行数", "Integer", "30", true},
      {"GL", 28, "iFgnCurDryPrnLn", "外币金额式日记账每页行数", "Integer", "30", true},
      {"GL", 29, "iQuanMnyDryPrnLn", "数量金额式日记账每页行数", "Integer", "30", true},
      {"GL", 30, "iQuanFgnDryPrnLn", "数量外币式日记账每页行数", "Integer", "30", true},
      {"GL", 31, "iMnyMulPrnLn", "多栏账每页行数", "Integer", "30", true},
      {"GL", 32, "iMnyPzPrnLn", "金额式凭证每页行数", "Integer", "5", true},
      {"GL", 33, "iQuanFgnPzPrnLn", "数量外币式凭证每页行数", "Integer", "5", true},
      {"GL", 34, "iQuanDecDgt", "数量小数位", "Integer", "2", true},
      {"GL", 35, "iPriceDecDgt", "单价小数位", "Integer", "2", true},
      {"GL", 36, "iMoneyDecDgt", "本位币精度", "Integer", "2", true},
      {"GL", 37, "iDepSrtStl", "部门排序方式", "String", "0", true},
      {"GL", 38, "iPerSrtStl", "个人排序方式", "String", "0", true},
      {"GL", 39, "iItmSrtStl", "项目排序方式", "String", "0", true},
      {"GL", 40, "dGLStartDate", "启用日期", "String", "", true},
      {"GL", 41, "bPrnSaveInClient", "打印设置按客户端保存", "Boolean", "False", true},
      {"AA", 1, "iXchgRateStl", "固定汇率", "Boolean", "True", true},
      {"AA", 2, "iCtlStlCust", "客户往来款项总账系统核算", "Boolean", "True", false},
      {"AA", 3, "iCtlStlProvid", "供应商往来款项总账系统核算", "Boolean", "True", false},
      {"AA", 40, "bCusClassed", "客户是否分类", "Boolean", "True", true},
      {"AA", 41, "bVenClassed", "供应商是否分类", "Boolean", "True", true},
  };
  return rows;
}

namespace {

// A row counts as present when its system and name match, whatever its cID or value, so a second
// run leaves a changed value alone. Each missing option is added by a statement of its own, and an
// option set that is only partly there is filled up.
void InsertOptions(DbConnection& conn) {
  for (const OptionRow& o : Options()) {
    if (conn.Exists(QStringLiteral("SELECT 1 FROM AccInformation WHERE cSysID=? AND cName=?"),
                    {QString::fromLatin1(o.sysId), QString::fromLatin1(o.name)})) {
      continue;
    }
    // One text goes into both cValue and cDefault, so a new row starts at its default. Values and
    // captions are read as UTF-8 because captions hold Chinese text, which a Latin-1 conversion
    // would garble; keys and type names are plain ASCII.
    const QString value = QString::fromUtf8(o.value);
    // The number is bound as text for cID. The visible flag fills both bVisible and bEnable:
    // iCtlStlCust and iCtlStlProvid get 0 in both columns, every other row 1.
    conn.Execute(QStringLiteral("INSERT INTO AccInformation (cSysID,cID,cName,cCaption,cType,cValue,cDefault,"
                                "bVisible,bEnable) VALUES (?,?,?,?,?,?,?,?,?)"),
                 {QString::fromLatin1(o.sysId), QString::number(o.id), QString::fromLatin1(o.name),
                  QString::fromUtf8(o.caption), QString::fromLatin1(o.type), value, value, o.visible ? 1 : 0,
                  o.visible ? 1 : 0});
  }
}

// Brings GL_mend up to the twelve periods 1 to 12 and leaves the flag of a stored month alone. It
// can run repeatedly, which matters because both InsertDefaultRows and SetStartMonth call it.
void InsertMonthRows(DbConnection& conn) {
  for (int p = 1; p <= 12; ++p) {
    if (conn.Exists(QStringLiteral("SELECT 1 FROM GL_mend WHERE iperiod=?"), {p})) continue;
    conn.Execute(QStringLiteral("INSERT INTO GL_mend (iperiod,bflag) VALUES (?,0)"), {p});
  }
}

// Books whose summary column can carry auxiliary items.
QStringList DigestBooks() {
  // These 19 names are used as they stand. The partner names below get a customer or supplier
  // prefix first, so 明细账 can be in both lists without giving the same book twice. Names must stay
  // distinct, since the fast path of InsertDigestRows does not check for duplicates.
  QStringList books = {
      QStringLiteral("明细账"),           QStringLiteral("日记账"),
      QStringLiteral("现金日记账"),       QStringLiteral("银行日记账"),
      QStringLiteral("部门明细账"),       QStringLiteral("部门科目明细账"),
      QStringLiteral("部门三栏式明细账"), QStringLiteral("部门多栏式明细账"),
      QStringLiteral("项目明细账"),       QStringLiteral("项目科目明细账"),
      QStringLiteral("项目分类明细账"),   QStringLiteral("项目三栏式明细账"),
      QStringLiteral("项目多栏式明细账"), QStringLiteral("项目部门明细账"),
      QStringLiteral("个人明细账"),       QStringLiteral("个人科目明细账"),
      QStringLiteral("个人部门明细账"),   QStringLiteral("个人三栏式明细账"),
      QStringLiteral("个人多栏式明细账"),
  };
  const QStringList partnerBooks = {
      QStringLiteral("科目明细账"), QStringLiteral("明细账"),         QStringLiteral("三栏明细账"),
      QStringLiteral("部门明细账"), QStringLiteral("项目明细账"),     QStringLiteral("业务员明细账"),
      QStringLiteral("分类明细账"), QStringLiteral("地区分类明细账"), QStringLiteral("多栏明细账"),
  };
  // Each of the nine partner names is joined to both prefixes, for example 客户三栏明细账 and 供应商三栏明细账.
  // That adds 18 books to the 19 above, 37 in all.
  for (const QString& side : {QStringLiteral("客户"), QStringLiteral("供应商")}) {
    for (const QString& b : partnerBooks) books << side + b;
  }
  return books;
}

// Stores one row for each pair of book and summary item, all with bDisplay 0. Nine fixed items and
// ten numbered ones make 19 per book, so 37 books give 703 rows.
void InsertDigestRows(DbConnection& conn) {
  QStringList items = {QStringLiteral("客户"), QStringLiteral("部门"),   QStringLiteral("项目"),
                       QStringLiteral("个人"), QStringLiteral("供应商"), QStringLiteral("票号"),
                       QStringLiteral("日期"), QStringLiteral("业务员"), QStringLiteral("结算方式")};
  for (int n = 1; n <= 10; ++n) items << QStringLiteral("自定义") + QString::number(n);
  // A new account set gets all rows at once, one statement per book; an
  // older one only the rows it lacks.
  const bool empty = !conn.Exists(QStringLiteral("SELECT 1 FROM GL_DigestDisp"));
  // The table was tested once before this loop, so the rows stored for the first book do not push
  // the later books onto the slower path with one statement per item.
  for (const QString& book : DigestBooks()) {
    if (empty) {
      QStringList values;
      QVariantList params;
      // Placeholders and parameters grow together and must stay in step: 19 items give 19 groups
      // with two question marks each, and 38 parameters in the order book, item.
      for (const QString& item : items) {
        values << QStringLiteral("(?,?,0)");
        params << book << item;
      }
      conn.Execute(QStringLiteral("INSERT INTO GL_DigestDisp (cAccbook,cDigest,bDisplay) VALUES ") +
                       values.join(QLatin1Char(',')),
                   params);
      continue;
    }
    // Book and item are bound twice, first for the selected values and then for the existence
    // test. A stored pair is skipped, so its bDisplay choice survives.
    for (const QString& item : items) {
      conn.Execute(
          QStringLiteral("INSERT INTO GL_DigestDisp (cAccbook,cDigest,bDisplay) SELECT ?,?,0 "
                         "WHERE NOT EXISTS (SELECT 1 FROM GL_DigestDisp WHERE cAccbook=? AND cDigest=?)"),
          {book, item, book, item});
    }
  }
}

// Adds the ten UserDef rows by cID and then fills in missing widths. The update touches only text
// items whose iLength is still null, so a stored width is kept and a row just inserted with its
// width is not changed again.
void InsertUserDefRows(DbConnection& conn) {
  // Items 4 and 6 are dates, 5 an integer, 7 a number, the others texts,
  // as the voucher lines store them; a text item is as wide as its column
  // there (bytes), which exports and references size their fields by.
  static const int kTextBytes[10] = {20, 20, 20, 0, 0, 0, 0, 4, 8, 60};
  for (int n = 1; n <= 10; ++n) {
    QString type = QStringLiteral("文本");
    if (n == 4 || n == 6) type = QStringLiteral("日期");
    if (n == 5) type = QStringLiteral("整型");
    if (n == 7) type = QStringLiteral("数字");
    // The key is padded to two digits while the item name is not: n = 1 gives cID 01 with
    // cDefine1, and n = 10 gives 10 with cDefine10.
    const QString id = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
    // A 0 in the width table means that the item has no text width, and becomes a null value
    // instead of a stored 0. This applies to items 4 to 7, the dates and numbers.
    const QVariant length = kTextBytes[n - 1] ? QVariant(kTextBytes[n - 1]) : QVariant();
    conn.Execute(QStringLiteral("INSERT INTO UserDef (cID,cItem,cItemName,cType,iLength) SELECT ?,?,?,?,? "
                                "WHERE NOT EXISTS (SELECT 1 FROM UserDef WHERE cID=?)"),
                 {id, QStringLiteral("cDefine") + QString::number(n),
                  QStringLiteral("自定义项") + QString::number(n), type, length, id});
    // Account sets made before the width was kept get it now.
    conn.Execute(QStringLiteral("UPDATE UserDef SET iLength=? WHERE cID=? AND iLength IS NULL AND cType=?"),
                 {length, id, QStringLiteral("文本")});
  }
}

// Writes the standard item fields under class '00', each with blist 1. The test covers class and
// field name together, so fields of other classes do not count as present, and a stored caption,
// type or length stays as it is.
void InsertItemStructureMode(DbConnection& conn) {
  struct Field {
    const char* name;
    const char* text;
    int type;
    int length;
  };
  static const Field fields[] = {
      {"citemcode", "项目编号", 0, 20},    {"citemname", "项目名称", 0, 60}, {"bclose", "是否结算", 2, 1},
      {"citemccode", "所属分类码", 0, 20}, {"cDepCode", "部门", 0, 12},      {"cPersonCode", "负责人", 0, 8},
  };
  int order = 1;
  // The order number advances for every field, inserted or not, so citem_sqr is the field's place
  // in this table. If only cDepCode is missing, it still gets 5.
  for (const Field& f : fields) {
    conn.Execute(
        QStringLiteral("INSERT INTO fitemstrumode (citem_class,cfield_name,ctext,itype,ilength,blist,"
                       "citem_sqr) SELECT '00',?,?,?,?,1,? WHERE NOT EXISTS (SELECT 1 FROM fitemstrumode "
                       "WHERE citem_class='00' AND cfield_name=?)"),
        {QString::fromLatin1(f.name), QString::fromUtf8(f.text), f.type, f.length, order++,
         QString::fromLatin1(f.name)});
  }
}

// Only the sysID decides whether a name is added, so a sysname that was changed later is kept. The
// code is bound twice, for the inserted value and for the test.
void InsertSystemNames(DbConnection& conn) {
  static const char* const names[][2] = {{"AP", "应付"}, {"AR", "应收"}, {"CA", "成本"}, {"FA", "固定资产"},
                                         {"FD", "资金"}, {"IA", "存货"}, {"WA", "工资"}};
  for (const auto& n : names) {
    conn.Execute(QStringLiteral("INSERT INTO GL_msysname (sysID, sysname) SELECT ?,? "
                                "WHERE NOT EXISTS (SELECT 1 FROM GL_msysname WHERE sysID=?)"),
                 {QString::fromLatin1(n[0]), QString::fromUtf8(n[1]), QString::fromLatin1(n[0])});
  }
}

}  // namespace

// Print templates of the ledger's reports, all on the default title and
// tail templates ("printdef", ititleres 1) until a user assigns others.
// Book reports come in the four book formats (suffixes Je, Sl, Wb, SlWb).
QStringList PrintTemplateCodes() {
  // The place in the returned list matters: InsertPrintTemplates turns it into ntablenum, counting
  // from 1. These 72 codes take 1 to 72, so a code added in the middle would give later rows other
  // numbers in new sets than in existing ones.
  const QStringList reports = {
      "GLRjz",       "GLMxz",       "GLXs",        "GLXmMxz",   "GLGrMxz",      "GLSl",     "GLDl",
      "GLBmMxz",     "GLGrCkd",     "GLYeb",       "GLRbd",     "GLRbb",        "GLBmDl",   "GLYhDzdGd",
      "GLDlQ",       "GLXmDl",      "GLDlZ",       "GLDlGroup", "GLDlF",        "GLZp",     "GLYhQc",
      "GLVeMxz",     "GLCuMxz",     "GLBmSz",      "GLYhQcRjz", "GLYhQcDzd",    "GLYhDzd",  "GLXmTj",
      "GLQcJz",      "GLQc",        "GLGrYeb",     "GLDzPh",    "GLDlSzGroup",  "GLDlSz",   "GLYhYeDjbMx",
      "GLYhYeDjb",   "GLYhRjzWd",   "GLYhRjzGd",   "GLYhDzdWd", "GLPzhzMx",     "GLPzHzMx", "GLGrZl",
      "GLGrGd",      "GLGrDl",      "GLDzErr",     "GLBmZZ",    "GLZZDy",       "GLZZCb",   "GLXmZZ",
      "GLQcPerson",  "GLQcItem",    "GLMonth",     "GLZZdef",   "GLZZSy",       "GLZZSJCb", "GLZZHd",
      "GLWJzPzHz",   "GLQcSupItem", "GLQcSupDept", "GLQcSup",   "GLQcDeptItem", "GLQcDept", "GLQcCusItem",
      "GLQcCusDept", "GLQcCus",     "GLAR",        "GLAP",      "GLZz",         "GLGrmxz",  "GLPz",
      "GLPzHz",      "GLPzhz"};
  // The department and project general ledgers and the individual balance
  // table print under their book format too; they come last, so that the
  // numbers of the rows before them stay as older sets have them.
  const QStringList books = {"GLMxz",   "GLRjz",   "GLXs",    "GLZz",    "GLYeb",   "GLSl",    "GLMonth",
                             "GLXmMxz", "GLBmMxz", "GLGrMxz", "GLGrmxz", "GLCuMxz", "GLVeMxz", "GLPz",
                             "GLPzHz",  "GLPzhz",  "GLBmZZ",  "GLXmZZ",  "GLGrYeb"};
  QStringList codes = reports;
  // Every book yields four codes in suffix order, appended after the plain reports: GLMxz gives
  // GLMxzJe, GLMxzSl, GLMxzWb and GLMxzSlWb, the first of them at place 73.
  for (const QString& b : books) {
    for (const char* suffix : {"Je", "Sl", "Wb", "SlWb"}) {
      const QString code = b + QLatin1String(suffix);
      // Keeps a code from being listed twice. The comparison is case-sensitive, so GLGrMxzJe and
      // GLGrmxzJe both stay.
      if (!codes.contains(code)) codes << code;
    }
  }
  return codes;
}

// Only rows of system GL decide whether the set counts as empty; the AR rows in the same table
// play no part. With none stored, rows go in without an existence test, otherwise each code is
// tested first.
void InsertPrintTemplates(DbConnection& conn) {
  const bool empty = !conn.Exists(QStringLiteral("SELECT 1 FROM PrintEx WHERE cSystemName='GL'"));
  int number = 1;
  for (const QString& code : PrintTemplateCodes()) {
    // The number is taken for each code even if its row exists, so a row added later gets the
    // number a new set would give it. Head and tail paths are the code plus U or D: GLYeb gives
    // GLYebU and GLYebD.
    const QVariantList row = {number++, code, code, code + QLatin1Char('U'), code + QLatin1Char('D')};
    const QString insert = QStringLiteral(
        "INSERT INTO PrintEx (cSystemName, ntablenum, cTableName, cTableCode, cPaperSize, iSelfSize, "
        "iOrient, "
        "cResPathHead, cResPathtail, ititleres, iLeftMargin, iRightMargin, iTopMargin, iBottomMargin, "
        "iPageHeight) "
        "SELECT 'GL', ?, ?, ?, '9', 0, 1, ?, ?, 1, 0, 0, 0, 0, 0");
    // The statement selects constants instead of using VALUES, so that the other branch can append
    // a WHERE clause. That clause needs the code once more, as a sixth parameter after the five of
    // the row.
    if (empty) {
      conn.Execute(insert, row);
    } else {
      conn.Execute(
          insert + QStringLiteral(" WHERE NOT EXISTS (SELECT 1 FROM PrintEx WHERE cSystemName='GL' AND "
                                  "cTableCode=?)"),
          row + QVariantList{code});
    }
  }
}

namespace {

// The templates of the customer and supplier books, by report number: one
// title and tail template for all, on A4 portrait until a print keeps the
// paper it used.
void InsertPartnerPrintTemplates(DbConnection& conn) {
  // The numbers are fixed here and not counted, so the order of the entries does not matter. The
  // number is also the key of the existence test and forms the table code: 15 gives AR15.
  const std::pair<int, const char*> reports[] = {{3, "往来余额表"},  {4, "往来明细账"},    {5, "催款单"},
                                                 {7, "账龄分析"},    {15, "三栏式余额表"}, {16, "三栏明细账"},
                                                 {17, "多栏明细账"}, {22, "往来两清"}};
  for (const auto& [number, name] : reports) {
    conn.Execute(
        QStringLiteral("INSERT INTO PrintEx (cSystemName, ntablenum, cTableName, cTableCode, cPaperSize, "
                       "iSelfSize, iOrient, "
                       "cResPathHead, cResPathtail, ititleres) SELECT 'AR', ?, ?, ?, '9', 0, 1, 'dwreport', "
                       "'dwreport', 2 "
                       "WHERE NOT EXISTS (SELECT 1 FROM PrintEx WHERE cSystemName='AR' AND ntablenum=?)"),
        {number, QString::fromUtf8(name), QStringLiteral("AR%1").arg(number), number});
  }
}

}  // namespace

// With no transaction here, an error in one step leaves the rows of earlier steps stored unless
// the caller rolls back. A repeated run then completes the set, because each step adds only what
// is missing; a half-filled GL_DigestDisp, for example, is completed item by item.
void InsertDefaultRows(DbConnection& conn) {
  InsertOptions(conn);
  InsertMonthRows(conn);
  InsertDigestRows(conn);
  InsertUserDefRows(conn);
  InsertItemStructureMode(conn);
  InsertSystemNames(conn);
  InsertPrintTemplates(conn);
  InsertPartnerPrintTemplates(conn);
}

// The month rows must exist before the update, which can only flag stored rows. Unlike the
// inserts, it overwrites the flag of every month: a start month of 4 sets months 1 to 3 to 1 and 4
// to 12 to 0, also clearing flags set since. A start month of 1 flags none. The range is not
// checked here.
void SetStartMonth(DbConnection& conn, int startMonth) {
  InsertMonthRows(conn);
  conn.Execute(QStringLiteral("UPDATE GL_mend SET bflag = CASE WHEN iperiod < ? THEN 1 ELSE 0 END"),
               {startMonth});
}

}  // namespace AccDefaults

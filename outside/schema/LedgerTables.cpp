// Voucher lines, account and auxiliary balances, month-end flags and the
// voucher lock table: the tables every book and every posting works on.
#include "outside/AccSchema.h"

namespace AccSchema {
const char* const kMovedRows = "md <> 0 OR mc <> 0 OR md_f <> 0 OR mc_f <> 0 OR nd_s <> 0 OR nc_s <> 0";
}  // namespace AccSchema

namespace {

// Balance columns shared by account and auxiliary balances; amounts default
// to zero so that a row inserted with its key alone reads as empty.
const char* const kBalanceCols =
    " cbegind_c cbegind_c_engl mb=0 mb_f=0 nb_s=0 md=0 mc=0 md_f=0 mc_f=0 nd_s=0 nc_s=0"
    " cendd_c cendd_c_engl me=0 me_f=0 ne_s=0";

// A month's marks are rewritten in one transaction, so a page must hold a
// new version of every one of its rows beside the old ones, each with the
// poster's name added and a new line pointer. On a month of 83,000 lines
// rewritten at once, 70 kept 41% of the new versions on their pages and 60
// kept 65%; 50 kept all of the benchmark's lines but not all of narrower
// ones given a three-character name (98.7%); 45 keeps both.
constexpr int kLineFillFactor = 45;

TableDef VoucherLines() {
  TableDef t(QStringLiteral("GL_accvouch"),
             QStringLiteral(
                 "i_id+ ibook=0 iperiod! csign isignseq ino_id dbill_date idoc ctext1 ctext2 cbill cbook "
                 "ccheck ccashier iflag coutaccset ioutyear coutsysname ioutperiod coutsign coutno_id "
                 "doutbilldate:t bvouchedit bvouchaddordele bvouchmoneyhold inid cdigest ccode cexch_name "
                 "md_f=0 mc_f=0 md=0 mc=0 nd_s=0 nc_s=0 coutsysver nfrat csettle cn_id dt_date cdept_id "
                 "ccus_id csup_id citem_id citem_class cperson_id cname ccode_equal iflagbank iflagperson "
                 "doutdate coutbillsign coutid bvalueedit bcodeedit ccodecontrol bPCSedit bDeptedit "
                 "bItemedit bCusSupInput cDefine1 cDefine2 cDefine3 cDefine4:d cDefine5:i cDefine6:d "
                 "cDefine7:n cDefine8 cDefine9 cDefine10 bdelete=0"));
  // Voucher lines only: periods 0, 20 and 21 hold opening and bank rows
  // that carry no voucher number.
  t.Unique(
      QStringLiteral("vouch_line"),
      {QStringLiteral("iperiod"), QStringLiteral("csign"), QStringLiteral("ino_id"), QStringLiteral("inid")},
      QStringLiteral("iperiod BETWEEN 1 AND 12"));
  t.Index(QStringLiteral("vouch_key"), {QStringLiteral("iperiod"), QStringLiteral("isignseq"),
                                        QStringLiteral("ino_id"), QStringLiteral("inid")});
  // One entry per voucher (its first line) in walking order within posted
  // and unposted: the entry window finds the first, last, next and previous
  // voucher by a seek here instead of reading every line.
  t.Index(QStringLiteral("vouch_walk"),
          {QStringLiteral("ibook"), QStringLiteral("iperiod"), QStringLiteral("isignseq"), QStringLiteral("ino_id")},
          QStringLiteral("inid = 1"));
  // Posting and its undo rewrite the marks (ibook, cbook) of every line of
  // a month. The server keeps a rewritten row's new version on its own page
  // without new index entries only when no index holds a column that
  // changed and the page has room: there the walking index leaves the mark
  // out (it is read from the row, one voucher's first line), no index of
  // the lines holds ibook or cbook, and pages are filled to a fill factor
  // that leaves room for a new version of each of their rows. The file
  // engine rewrites in place and keeps the mark leading.
  t.ServerParts(QStringLiteral("vouch_walk"),
                {QStringLiteral("iperiod"), QStringLiteral("isignseq"), QStringLiteral("ino_id")});
  t.ServerFillFactor(kLineFillFactor);
  t.Index(QStringLiteral("ccode_period"), {QStringLiteral("ccode"), QStringLiteral("iperiod")});
  // Posting totals the lines of the chosen vouchers from this index alone,
  // without reading the rows.
  t.Index(QStringLiteral("vouch_post"),
          {QStringLiteral("iperiod"), QStringLiteral("isignseq"), QStringLiteral("ino_id"), QStringLiteral("ccode"),
           QStringLiteral("md"), QStringLiteral("mc"), QStringLiteral("md_f"), QStringLiteral("mc_f"),
           QStringLiteral("nd_s"), QStringLiteral("nc_s")});
  // Ledgers keyed by an auxiliary item read an account's lines in (account,
  // item) order. Each index holds only the lines that carry its item, so
  // that lines without auxiliary items cost nothing more to write; a keyed
  // read asks for the item to be present and so may use it.
  t.Index(QStringLiteral("line_dept"), {QStringLiteral("ccode"), QStringLiteral("cdept_id"), QStringLiteral("iperiod")},
          QStringLiteral("cdept_id IS NOT NULL"));
  t.Index(QStringLiteral("line_person"),
          {QStringLiteral("ccode"), QStringLiteral("cperson_id"), QStringLiteral("iperiod")},
          QStringLiteral("cperson_id IS NOT NULL"));
  t.Index(QStringLiteral("line_item"),
          {QStringLiteral("ccode"), QStringLiteral("citem_class"), QStringLiteral("citem_id"), QStringLiteral("iperiod")},
          QStringLiteral("citem_id IS NOT NULL"));
  t.Index(QStringLiteral("line_cus"), {QStringLiteral("ccode"), QStringLiteral("ccus_id"), QStringLiteral("iperiod")},
          QStringLiteral("ccus_id IS NOT NULL"));
  t.Index(QStringLiteral("line_sup"), {QStringLiteral("ccode"), QStringLiteral("csup_id"), QStringLiteral("iperiod")},
          QStringLiteral("csup_id IS NOT NULL"));
  t.Index(QStringLiteral("vouch_person"), {QStringLiteral("cperson_id")});
  t.Index(QStringLiteral("vouch_cus"), {QStringLiteral("ccus_id")});
  t.Index(QStringLiteral("vouch_sup"), {QStringLiteral("csup_id")});
  return t;
}

// Running totals of each month's voucher lines, every side without its
// signs, as the month's limit counts them: a save changes its month's row
// by its own lines instead of summing the month. Every writer of lines in
// months 1 to 12 keeps it (voucher/MonthTotals); the account-set upgrade
// rebuilds it from the lines, and a month without a row gets one from its
// lines at its next save.
TableDef VoucherMonthTotals() {
  TableDef t(QStringLiteral("GL_vouchtotal"), QStringLiteral("iperiod! md=0 mc=0 md_f=0 mc_f=0"));
  t.Unique(QStringLiteral("vouchtotal_month"), {QStringLiteral("iperiod")});
  return t;
}

// Posting into a month rewrites the opening and closing of every later
// month of each key it touches, in one transaction: with half of each page
// free, every row of a page can take its new version beside the old one
// without an index entry (on the server; the file engine rewrites in place).
constexpr int kBalanceFillFactor = 50;

TableDef AccountBalances() {
  TableDef t(QStringLiteral("GL_accsum"),
             QStringLiteral("i_id+ ccode! cexch_name iperiod!") + QLatin1String(kBalanceCols));
  t.ServerFillFactor(kBalanceFillFactor);
  t.Unique(QStringLiteral("ccode_period"), {QStringLiteral("ccode"), QStringLiteral("iperiod")});
  t.Index(QStringLiteral("moved"), {QStringLiteral("iperiod")}, QLatin1String(AccSchema::kMovedRows));
  return t;
}

TableDef AuxBalances() {
  TableDef t(
      QStringLiteral("GL_accass"),
      QStringLiteral("i_id+ ccode! cexch_name cdept_id cperson_id ccus_id csup_id citem_class citem_id "
                     "iperiod!") +
          QLatin1String(kBalanceCols));
  t.ServerFillFactor(kBalanceFillFactor);
  // An unused dimension is NULL; NULL must match NULL, or two rows of one key
  // would split a balance. The key is built, on both engines, on the very
  // terms posting and its undo match a key by (COALESCE(dimension, '')), so
  // that each key they look for is one seek of its rows, however many keys
  // its account holds; an index of the plain columns serves no such term.
  QStringList key{QStringLiteral("ccode")};
  for (const char* c : {"cdept_id", "cperson_id", "ccus_id", "csup_id", "citem_class", "citem_id"})
    key << QStringLiteral("(COALESCE(%1,''))").arg(QLatin1String(c));
  key << QStringLiteral("iperiod");
  t.Unique(QStringLiteral("accass_key"), key);
  // Readers narrow an account's rows by one dimension (a department, a
  // person, a project, a partner). Each index holds only the rows that use
  // its dimension: a row of one key carries one or two dimensions, so a
  // posting that writes thousands of new keys feeds two or three B-trees
  // instead of six, and a seek by a value (which implies "not null") still
  // finds them. The department has no index of its own: it leads the
  // person's.
  t.Index(QStringLiteral("aux_person"),
          {QStringLiteral("ccode"), QStringLiteral("cdept_id"), QStringLiteral("cperson_id"), QStringLiteral("iperiod")},
          QStringLiteral("cdept_id IS NOT NULL OR cperson_id IS NOT NULL"));
  t.Index(QStringLiteral("aux_item"),
          {QStringLiteral("ccode"), QStringLiteral("citem_class"), QStringLiteral("citem_id"), QStringLiteral("iperiod")},
          QStringLiteral("citem_id IS NOT NULL"));
  t.Index(QStringLiteral("aux_cus"), {QStringLiteral("ccode"), QStringLiteral("ccus_id"), QStringLiteral("iperiod")},
          QStringLiteral("ccus_id IS NOT NULL"));
  t.Index(QStringLiteral("aux_sup"), {QStringLiteral("ccode"), QStringLiteral("csup_id"), QStringLiteral("iperiod")},
          QStringLiteral("csup_id IS NOT NULL"));
  t.Index(QStringLiteral("moved"), {QStringLiteral("iperiod")}, QLatin1String(AccSchema::kMovedRows));
  // The full-table forms they replace.
  for (const char* old : {"ccode_person", "ccode_dept", "ccode_item", "ccode_cus", "ccode_sup"})
    t.Retire(QString::fromLatin1(old));
  return t;
}

}  // namespace

namespace AccSchemaParts {

std::vector<TableDef> LedgerTables() {
  std::vector<TableDef> out;
  out.push_back(VoucherLines());
  out.push_back(VoucherMonthTotals());
  out.push_back(AccountBalances());
  out.push_back(AuxBalances());
  out.push_back(
      TableDef(QStringLiteral("GL_mend"),
               QStringLiteral("iperiod! bflag bflag_AP bflag_AR bflag_CA bflag_FA bflag_FD bflag_IA "
                              "bflag_WA dpri_check bpri_check"))
          .Unique(QStringLiteral("PrimaryKey"), {QStringLiteral("iperiod")}));
  // Vouchers chosen for the posting under way (GL_mpostcond1) and those of
  // the most recent posting run (GL_mpostcond, the type sequence as text),
  // which undo of the last posting takes back.
  out.push_back(TableDef(QStringLiteral("GL_mpostcond1"), QStringLiteral("iperiod! isignseq! ino_id!"))
                    .Unique(QStringLiteral("PrimaryKey"), {QStringLiteral("iperiod"), QStringLiteral("isignseq"),
                                                           QStringLiteral("ino_id")}));
  out.push_back(TableDef(QStringLiteral("GL_mpostcond"), QStringLiteral("iperiod! isignseq:t! ino_id!"))
                    .Unique(QStringLiteral("PrimaryKey"), {QStringLiteral("iperiod"), QStringLiteral("isignseq"),
                                                           QStringLiteral("ino_id")}));
  // Voucher-number locks (gl_mvcontrol, gl_mvocontrol) are described with
  // the voucher tables. This one holds the locks on whole vouchers.
  out.push_back(
      TableDef(QStringLiteral("gl_mccontrol"),
               QStringLiteral("iperiod isignseq ino_id cauth cuser cmachine dtime:t"))
          .Index(QStringLiteral("ccontrol_key"),
                 {QStringLiteral("iperiod"), QStringLiteral("isignseq"), QStringLiteral("ino_id")}));
  return out;
}

}  // namespace AccSchemaParts

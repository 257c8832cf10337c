// Process-wide values of module ZwMain and its services that need no window
// and no ledger environment.
#include "shell/ZwMain.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSysInfo>
#include <atomic>

#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/LoginErrors.h"

namespace ZwMain {

QString gRunMode;
QString gSubSysId;
QString gTitle;
bool gLoginFailed = false;
int gTdFormat = 0;
int gZBMsg = 0;
QDate gAccStartDate;
Rgb gLockedColor{205, 208, 215};
Rgb gGridBackColor{247, 237, 236};
QString gHelpFile;

namespace zwconst {
int gSelfDef1Height = 0;
int gSelfDef1Width = 0;
int gSelfDef2Height = 0;
int gSelfDef2Width = 0;
}  // namespace zwconst

void SetBuild(const QString& runMode, const QString& subSysId, const QString& title) {
  gRunMode = runMode;
  gSubSysId = subSysId;
  gTitle = title;
  gLoginFailed = false;
  gTdFormat = 0;
  gZBMsg = 0;
  gLockedColor = {205, 208, 215};
  gGridBackColor = {247, 237, 236};
}

namespace {

// Characters that make an "iif" part of a longer word or of a quoted text.
bool JoinsWord(QChar c) {
  const ushort u = c.unicode();
  if (u > 127) return true;
  return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '"' || u == '\'';
}

// Rewrites the argument list that follows one "iif": tail starts at (or just
// before) its opening parenthesis and has had its own iifs rewritten.
QString RewriteArguments(const QString& tail) {
  QString out;
  out.reserve(tail.size() + 24);
  int depth = 0;
  int commas = 0;
  bool inQuote = false;
  bool opened = false;
  for (qsizetype i = 0; i < tail.size(); ++i) {
    const QChar c = tail.at(i);
    if (inQuote) {
      out += c;
      if (c == QLatin1Char('\'')) inQuote = false;
      continue;
    }
    if (c == QLatin1Char('\'') && opened) {
      inQuote = true;
      out += c;
    } else if (c == QLatin1Char('(')) {
      if (!opened) {
        opened = true;
        depth = 1;
      } else {
        ++depth;
        out += c;
      }
    } else if (c == QLatin1Char(')') && opened) {
      if (depth == 1) {
        out += QLatin1String(" END)");
        out += tail.mid(i + 1);
        return out;
      }
      --depth;
      out += c;
    } else if (c == QLatin1Char(',') && opened && depth == 1) {
      out += commas++ == 0 ? QLatin1String(" THEN ") : QLatin1String(" ELSE ");
    } else {
      out += c;
    }
  }
  return out;  // unclosed: left without its END, as the text was incomplete
}

}  // namespace

QString IifToCaseWhen(const QString& text) {
  const qsizetype p = text.indexOf(QLatin1String("iif"), 0, Qt::CaseInsensitive);
  if (p < 0) return text;
  const QString head = text.left(p);
  const QString rest = text.mid(p + 3);
  const QString tail = IifToCaseWhen(rest);
  const bool before = p > 0 && JoinsWord(text.at(p - 1));
  const bool after = !rest.isEmpty() && JoinsWord(rest.at(0));
  if (before || after) return head + QLatin1String("iif") + tail;
  return head + QLatin1String("(CASE WHEN ") + RewriteArguments(tail);
}

namespace {

// The date of a text with "-", "." or "/" separators; invalid otherwise.
QDate ParseAnyDate(const QString& text) {
  QString t = text.trimmed();
  t.replace(QLatin1Char('.'), QLatin1Char('-')).replace(QLatin1Char('/'), QLatin1Char('-'));
  return QDate::fromString(t, QStringLiteral("yyyy-M-d"));
}

}  // namespace

BoundSql GetDFKmSql(DbConnection& conn, const QString& account, int period, const QString& csign, int inoId,
                    int includeUnposted, int firstPeriod, const QString& endDate, int endPeriod) {
  try {
    QString tail = QStringLiteral(" and iperiod<=12 and iperiod>=?");
    QVariantList tailParams{firstPeriod};
    if (!endDate.trimmed().isEmpty()) {
      const QDate d = ParseAnyDate(endDate);
      if (!d.isValid()) return {};
      tail += QStringLiteral(" and dbill_date<=?");
      tailParams << d.toString(Qt::ISODate);
    }
    if (endPeriod > 0) {
      tail += QStringLiteral(" and iperiod<=?");
      tailParams << endPeriod;
    }
    if (includeUnposted != 1) tail += QStringLiteral(" and ibook=1");
    tail += QStringLiteral(" order by isignseq,ino_id,inid");

    const QString voucher = QStringLiteral(" from gl_accvouch where iperiod=? and csign=? and ino_id=?");
    const QVariantList voucherParams{period, csign, inoId};
    const QString live = QStringLiteral(" and (iflag=2 or iflag is null)");

    auto line = conn.OpenRecordset(
        QStringLiteral("Select md,mc") + voucher + QStringLiteral(" and ccode=?") + live + tail,
        dbOpenSnapshot, QVariantList(voucherParams) << account << tailParams);
    if (line->RecordCount() != 1) return {};
    const bool debit = line->Int(QStringLiteral("md")) != 0;
    const bool credit = line->Int(QStringLiteral("mc")) != 0;
    line->Close();
    if (!debit && !credit) return {};

    const QString sameSide = debit ? QStringLiteral(" and md<>0") : QStringLiteral(" and mc<>0");
    const QString otherSide = debit ? QStringLiteral(" and mc<>0") : QStringLiteral(" and md<>0");
    const QVariantList params = QVariantList(voucherParams) << tailParams;
    auto side = conn.OpenRecordset(QStringLiteral("Select *") + voucher + sameSide + live + tail,
                                   dbOpenSnapshot, params);
    if (side->RecordCount() != 1) return {};
    return {QStringLiteral("Select *") + voucher + otherSide + live + tail, params};
  } catch (const DbError&) {
    return {};
  }
}

int TdFormatCode(const QString& sTDBM) {
  static const QStringList kFamilies{QStringLiteral("《帐簿套打格式》"),  QStringLiteral("岚禾7.0连续套打"),
                                     QStringLiteral("岚禾7.0非连续套打"), QStringLiteral("上海连续套打"),
                                     QStringLiteral("上海非连续套打"),    QStringLiteral("岚禾Y5连续套打"),
                                     QStringLiteral("岚禾Y5非连续套打")};
  const qsizetype i = kFamilies.indexOf(sTDBM);
  return i < 0 ? 7 : static_cast<int>(i);
}

std::optional<std::pair<int, int>> ParseSelfDefineSize(const QString& text) {
  const QStringList parts = text.split(QLatin1Char(','));
  if (parts.size() != 2) return std::nullopt;
  bool ok1 = false;
  bool ok2 = false;
  const int first = parts[0].trimmed().toInt(&ok1);
  const int second = parts[1].trimmed().toInt(&ok2);
  if (!ok1 || !ok2) return std::nullopt;
  return std::make_pair(first, second);
}

int GetTdFormatFrom(const std::function<QString(const QString&)>& glOption) {
  try {
    const int code = TdFormatCode(glOption(QStringLiteral("sTDBM")));
    if (code != 5 && code != 6) return code;
    const auto continuous = ParseSelfDefineSize(glOption(QStringLiteral("cY5SelfDefineSize")));
    const auto size1 = ParseSelfDefineSize(glOption(QStringLiteral("cY5SelfDefineSize1")));
    const auto size2 = ParseSelfDefineSize(glOption(QStringLiteral("cY5SelfDefineSize2")));
    if (!continuous || !size1 || !size2) return 7;
    zwconst::gSelfDef1Height = size1->first;
    zwconst::gSelfDef1Width = size1->second;
    zwconst::gSelfDef2Height = size2->first;
    zwconst::gSelfDef2Width = size2->second;
    return code;
  } catch (...) {
    return 7;
  }
}

bool ExistBookType(DbConnection& conn, int tableId) {
  try {
    return conn.Exists(QStringLiteral("select 1 from gl_mybooktype where itable_id=? and ifield_id=0"),
                       {tableId});
  } catch (const DbError&) {
    return false;
  }
}

bool ExistBookTypeRows(DbConnection& conn, int tableId) {
  try {
    return conn.Exists(QStringLiteral("select 1 from GL_mybooktype where itable_id=?"), {tableId});
  } catch (const DbError&) {
    return false;
  }
}

QString RndText() {
  static std::atomic<quint64> counter{0};
  static const QString station = [] {
    QString host = QSysInfo::machineHostName();
    host.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_]")), QStringLiteral("_"));
    if (host.isEmpty()) host = QStringLiteral("station");
    return host.left(24) + QLatin1Char('_') + QString::number(QCoreApplication::applicationPid());
  }();
  return station + QLatin1Char('_') + QString::number(++counter);
}

QString LoginErrorText(int number) { return LoginErrors::Text(number); }

void BeginLongWork() {}
void EndLongWork() {}

std::optional<std::array<QString, 6>> ParsePortalArgs(const QString& commandLine) {
  const QString line = commandLine.trimmed();
  const qsizetype marker = line.indexOf(QLatin1String("-L{"));
  if (marker < 0) return std::nullopt;
  qsizetype start = marker + 3;
  std::array<QString, 6> fields;
  for (int i = 0; i < 5; ++i) {
    const qsizetype tab = line.indexOf(QLatin1Char('\t'), start);
    if (tab < 0) return std::nullopt;
    fields[i] = line.mid(start, tab - start);
    start = tab + 1;
  }
  const qsizetype close = line.indexOf(QLatin1Char('}'), start);
  if (close < 0) return std::nullopt;
  fields[5] = line.mid(start, close - start);
  return fields;
}

QString ProgramDateFormat() {
  const QString configured = qEnvironmentVariable("GL_DATE_FORMAT").trimmed();
  return configured.isEmpty() ? QStringLiteral("yyyy-MM-dd") : configured;
}

bool DateFormatHasDash(const QString& format) {
  return QDate::currentDate().toString(format).contains(QLatin1Char('-'));
}

}  // namespace ZwMain

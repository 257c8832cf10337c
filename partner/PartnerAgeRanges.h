// The aging ranges (账龄区间) of the customer and supplier aging: one set
// per kind in AP_billage, the six defaults written on first use, template
// rows ("GLAR", "GLAP") relabelled from their bounds, the range editor's
// rows with its labels and refusals, and the editor's rows written back.
// Every write runs in one transaction: a failure keeps the stored ranges.
#pragma once

#include <QString>
#include <vector>

class DbConnection;
class EngineReporter;

namespace partner {

enum class AgeKind { Customer, Supplier };

inline const QString kAgeRangeCaption = QStringLiteral("提示信息");
inline const QString kAgeRangeWindowCaption = QStringLiteral("账龄区间设置");
inline const QString kAgeRangeWriteFailed = QStringLiteral("账龄区间增加有误，请稍侯再试！");

// "GR" or "GP".
QString AgeFlag(AgeKind kind);

// One age slot: slot 0 is ("0", 0, "账期内"), the lines after the cut-off;
// slots 1..n the stored ranges in number order, the last open-ended.
struct AgeSlot {
  QString num;
  int bound = 0;  // upper bound in days; 0 on the open-ended range
  QString label;
};

// The slots of a kind (n + 1 of them), the six defaults stored first when
// the kind has none. A failure to store them is said
// ("账龄区间增加有误，请稍侯再试！") and gives no slot. Makes the table in a
// set that lacks it. Throws DbError when the read fails.
std::vector<AgeSlot> LoadAgeSlots(DbConnection& conn, AgeKind kind, EngineReporter& reporter);

// Relabels the kind's template rows from their bounds and adds the
// open-ended range when none has bound 0, all in one transaction. False
// (said, the rows as they were) on failure; true when done or nothing to do.
bool RelabelAgeTemplates(DbConnection& conn, AgeKind kind, EngineReporter& reporter);

// The range editor's rows (序号, 起止天数, 总天数), the last open-ended with a
// blank 总天数. Rows are numbered from 1 as the editor shows them.
class AgeRangeRows {
 public:
  struct Row {
    QString num;
    QString label;
    QString days;  // blank or a whole number
  };
  // The stored ranges of a kind, or the one row "01", "0天以上" when none.
  static AgeRangeRows Read(DbConnection& conn, AgeKind kind);
  explicit AgeRangeRows(std::vector<Row> rows = {});

  const std::vector<Row>& Rows() const { return rows_; }
  int Count() const { return static_cast<int>(rows_.size()); }

  // A 总天数 entry on row r: "" when accepted (labels recomputed, a new
  // open-ended row after an entry on the last), else the refusal.
  QString Enter(int r, const QString& text);
  // Inserts an empty row at row r and renumbers the rows; answers r.
  int Add(int r);
  // Deletes row r after asking; the open-ended last row is refused. False
  // when nothing was deleted.
  bool Delete(int r, EngineReporter& reporter);
  // Before saving: the lowest row with a blank label goes (at most one).
  void DropBlank();

 private:
  void Renumber();
  int Days(int r) const;  // the number on row r; 0 when blank
  bool Blank(int r) const;
  Row& At(int r) { return rows_[static_cast<size_t>(r - 1)]; }
  std::vector<Row> rows_;
};

// Writes the rows as the kind's ranges in one transaction; on failure said
// ("账龄区间增加有误，请稍侯再试！") with the stored ranges as they were.
bool SaveAgeRanges(DbConnection& conn, AgeKind kind, const AgeRangeRows& rows, EngineReporter& reporter);

}  // namespace partner

// What the partner result windows share on the department frame: they take
// over their condition form (hidden, kept for 查询) and its function id, are
// found again by their book's tag, and hold the query they show.
#pragma once

#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

class QComboBox;
class QHBoxLayout;
namespace books {
struct BookResult;
struct BookRow;
class BookSink;
}  // namespace books
class QLabel;
class TablePrintControl;

#include "books/ui/KeyedGeneralFrame.h"
#include "partner/PartnerPrint.h"
#include "partner/ui/FrmYETJKH.h"

namespace partner {

class PartnerResult : public books::KeyedGeneralFrame, public QueryWindow {
  Q_OBJECT
 public:
  ~PartnerResult() override;
  const PartnerQuery& Query() const { return query_; }
  FrmYETJKH* TJform() const { return form_; }
  QComboBox* CombItem1() const { return combItem1_; }

  // The window's print control: its margins are the reports' kept ones.
  TablePrintControl& RTPrn1() const { return *rtPrn1_; }
  // Tests: prints and previews go into this PDF; the control asks `ui`.
  void SetPdfOutput(const QString& file);
  void SetPrintUi(IPrintUi* ui);
  // The report the grid shown prints under, and the heading it prints.
  Report PrintReport() const;
  PrnCaption PrintCaption() const;
  // Prints, previews or outputs the grid shown through the partner print
  // driver; nothing without data rows or while a fill runs.
  void PrnSet(PrnAction action);

 public slots:
  void rPrint() { PrnSet(PrnAction::Print); }
  void rPreview() { PrnSet(PrnAction::Preview); }

 protected:
  // `widthKey` keys the saved column widths, `printKey` the print layer's
  // report.
  PartnerResult(LedgerEnv& env, FrmYETJKH* form, const QString& widthKey, const QString& printKey,
                QWidget* parent);
  QDialog* Conditions() override { return form_; }
  // The form's 确定 loads the window itself.
  void LoadFromConditions() override {}

  // The row of the account box under the title (科目, shown unless the book
  // goes by partner first), for the window's layout.
  QHBoxLayout* AccountRow();
  // Lists the items of the query's book and chooses the query's one (the
  // first partner for a book that shows one partner and names none).
  void ShowItems();
  // Lists the accounts of the query's book ("全部" first unless `withAll`
  // is false), chooses the query's account and shows it.
  void ShowAccounts(const PartnerQuery& q, bool withAll);
  // The heading of a book item's column ("科目", "客户", "客户分类" ...).
  QString ItemHeading(Item item) const;
  // The item of the second list by the book's kind.
  Item SecondItem() const;
  // Fills the grid for query_ (the book's own read) when the account box
  // changes; a book without the box has nothing to do here.
  virtual void Fill() {}

  // The column widths of a book's grid: `shown(c)` says whether column `c`
  // shows in the format shown (a hidden one gets width 0), the widths saved
  // for the format stand in for the defaults unless `defaults`; the grid
  // then takes the headings with `fixed` frozen columns. ColumnAllowed
  // answers by the columns shown.
  void LayOutColumns(const QStringList& top, const QStringList& bottom, QList<int> widths,
                     const QList<int>& align, int fixed, bool defaults,
                     const std::function<bool(int)>& shown);
  bool ColumnAllowed(int col) const override;
  // Three columns (数量, 外币, `amount`) under `caption`.
  static void AddFigureGroup(QStringList& top, QStringList& bottom, QList<int>& widths, QList<int>& align,
                             const QString& caption, const QString& amount);
  // The query's heading, 定位 offered where the first level is an account
  // or department, and the months.
  void ShowQueryHead(const PartnerQuery& q);
  // 定位 on the first level of the query (account or department), the
  // seek window's rows counted from `line`.
  void FindFirstLevel(int line);
  // A fill of `fixed` frozen columns from one run of the book engine:
  // `run` reads into the sink, `row` puts each row it gives into the grid;
  // a failure is reported and the rows so far stay.
  void FillFromBook(int fixed, const std::function<books::BookResult(books::BookSink&)>& run,
                    const std::function<bool(const books::BookRow&)>& row);

  QPointer<FrmYETJKH> form_;
  PartnerQuery query_;
  QComboBox* combItem_ = nullptr;
  // The second item (LabItem1, CombItem1): the partner, salesman, class or
  // district the book shows; picking another entry shows its book.
  QLabel* labItem1_ = nullptr;
  QComboBox* combItem1_ = nullptr;
  std::vector<bool> allowed_;

  void closeEvent(QCloseEvent* event) override;

 private:
  // The reports the window prints, in the order their margins load.
  QList<Report> Reports() const;
  // The account of box row `index`, shown: the formats of that account,
  // the layout and the rows.
  void SelectAccount(int index);
  void ShowAccount();
  bool guard_ = false;
  std::unique_ptr<TablePrintControl> rtPrn1_;
};

}  // namespace partner

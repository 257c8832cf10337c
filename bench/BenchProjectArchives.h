// The archives of the project report benchmarks (项目统计表, 在建工程项目开支情况表):
// class 01 在建工程 with two levels of categories, its projects, top accounts
// and pairs of project accounts, written through the archive writer as the
// program writes them.
#pragma once

#include <QString>
#include <functional>
#include <tuple>
#include <vector>

#include "outside/ArchiveRecords.h"
#include "outside/ArchiveWriter.h"
#include "outside/DbConnection.h"

namespace bench {

struct ProjectArchives {
  int subCategories = 5;  // under each of the ten first-level categories
  int projects = 0;       // 00001 ...
  std::function<QString(int project)> category;
  std::vector<std::tuple<const char*, const char*, const char*>> tops;  // code, name, class
  int accountPairs = 0;  // 1604aa 工程a and 5401aa 施工a, a from 01
};

// A project's code: five digits.
inline QString ProjectCode(int p) { return QStringLiteral("%1").arg(p, 5, 10, QLatin1Char('0')); }
// The project accounts of pair `a`.
inline QString ProjectAccount(int a) { return QStringLiteral("1604%1").arg(a, 2, 10, QLatin1Char('0')); }
inline QString OtherProjectAccount(int a) { return QStringLiteral("5401%1").arg(a, 2, 10, QLatin1Char('0')); }

// The archives in one transaction on `acc` (a chart of scheme 4-2-2).
inline void WriteProjectArchives(DbConnection& acc, const ProjectArchives& a) {
  acc.BeginTrans();
  ArchiveWriter::Schemes schemes;
  schemes.accounts = CodeScheme::Parse(QStringLiteral("4-2-2"));
  ArchiveWriter w(acc, schemes);
  w.AddProjectClass({QStringLiteral("01"), QStringLiteral("在建工程"), QStringLiteral("2-2")});
  for (int top = 1; top <= 10; ++top) {
    const QString c = QStringLiteral("%1").arg(top, 2, 10, QLatin1Char('0'));
    w.AddProjectCategory({QStringLiteral("01"), c, QStringLiteral("类%1").arg(c)});
    for (int sub = 1; sub <= a.subCategories; ++sub) {
      const QString s = c + QStringLiteral("%1").arg(sub, 2, 10, QLatin1Char('0'));
      w.AddProjectCategory({QStringLiteral("01"), s, QStringLiteral("类%1").arg(s)});
    }
  }
  for (int p = 1; p <= a.projects; ++p)
    w.AddProject({QStringLiteral("01"), ProjectCode(p), QStringLiteral("工程%1").arg(p), a.category(p)});
  for (const auto& [code, name, cls] : a.tops) {
    AccountRecord top;
    top.className = QString::fromUtf8(cls);
    top.code = QString::fromUtf8(code);
    top.name = QString::fromUtf8(name);
    w.AddAccount(top);
  }
  for (int i = 1; i <= a.accountPairs; ++i) {
    AccountRecord r;
    r.project = true;
    r.projectClass = QStringLiteral("01");
    r.code = ProjectAccount(i);
    r.name = QStringLiteral("工程%1").arg(i);
    w.AddAccount(r);
    r.code = OtherProjectAccount(i);
    r.name = QStringLiteral("施工%1").arg(i);
    w.AddAccount(r);
  }
  acc.CommitTrans();
}

}  // namespace bench

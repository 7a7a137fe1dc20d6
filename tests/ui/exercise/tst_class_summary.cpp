// SPDX-License-Identifier: GPL-3.0-or-later
// The class's summary: every work's results computed again by the program, those edited by
// hand flagged, works grouped by exercise, files that cannot be read said and skipped, the
// CSV as a French spreadsheet reads it, and the command that prints it without a window.
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include "settings/class_summary.h"
#include "work_files.h"

using namespace ormelage;
using namespace ormelage::testing;

namespace {

// The second valve a little closed: the first circuit still gets far too much.
constexpr std::array<int, kValveCount> kOneValveTurned{400, 300, 400, 400, 400, 400};

enum class Kind { Passing, Failing, Edited, OtherExercise, Broken, PlainExercise, EditedEarlierState, FlowsTyped };

QString Cell(const QStringList& cells, const QString& column) { return cells.value(SummaryColumns().indexOf(column)); }

// The CSV's records, fields unquoted: ";" between fields, quotes doubled inside quoted ones.
QList<QStringList> ReadCsv(const QString& text) {
  QList<QStringList> records{{}};
  QString field;
  bool quoted = false;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (quoted) {
      if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
        field += u'"';
        ++i;
      } else if (c == u'"') {
        quoted = false;
      } else {
        field += c;
      }
    } else if (c == u'"') {
      quoted = true;
    } else if (c == u';') {
      records.last() << field;
      field.clear();
    } else if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
      records.last() << field;
      field.clear();
      records.append(QStringList{});
      ++i;
    } else {
      field += c;
    }
  }
  if (records.last().isEmpty()) records.removeLast();
  return records;
}

}  // namespace

Q_DECLARE_METATYPE(Kind)

class ClassSummaryTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QVERIFY(folder_.isValid()); }
  void eachWork_data();
  void eachWork();
  void groupedByExerciseThenStudent();
  void csvReadsBackAsNumbers();
  void commandPrintsAndWritesTheCsv();
  void csvOpensInCalcAsNumbers();

 private:
  QString Write(const QString& name, const Work& work) {
    const QString file = folder_.filePath(name);
    return WriteWorkFile(file, work) ? file : QString();
  }
  QTemporaryDir folder_;
};

void ClassSummaryTest::eachWork_data() {
  QTest::addColumn<Kind>("kind");
  QTest::addColumn<QString>("verdict");  // the "Cible" cell
  QTest::addColumn<QString>("remark");   // what the "Remarque" cell begins with
  QTest::newRow("passing") << Kind::Passing << "réussi"
                           << "";
  QTest::newRow("failing") << Kind::Failing << "non atteint"
                           << "";
  QTest::newRow("edited results") << Kind::Edited << "non atteint"
                                  << "résultats modifiés à la main";
  QTest::newRow("edited earlier state") << Kind::EditedEarlierState << "réussi"
                                        << "résultats modifiés à la main";
  QTest::newRow("desired flows typed") << Kind::FlowsTyped << "réussi"
                                       << "débits souhaités autres que ceux de l'exercice (circuits 2, 5)";
  QTest::newRow("another exercise") << Kind::OtherExercise << "sans cible"
                                    << "";
  QTest::newRow("broken") << Kind::Broken << ""
                          << "Le fichier de travail";
  QTest::newRow("an exercise, not a work") << Kind::PlainExercise << ""
                                           << "Le fichier";
}

void ClassSummaryTest::eachWork() {
  QFETCH(Kind, kind);
  QFETCH(QString, verdict);
  QFETCH(QString, remark);
  const std::array<int, kValveCount> openings =
      kind == Kind::Failing || kind == Kind::Edited ? kOneValveTurned : kBalanced;
  Work work = MadeWork(QStringLiteral("Élise Roy"), openings);
  if (kind == Kind::FlowsTyped) {
    // The flows two circuits get, typed as wanted: their percentages near 100 %.
    for (WorkState& state : work.states) {
      state.desiredFlows[2] = QStringLiteral("99");
      state.desiredFlows[5] = QStringLiteral("100,5");
      state = WithResults(state);
    }
  }
  const WorkState expected = work.states.back();  // as the program computes it
  QByteArray content = WriteWork(work);
  switch (kind) {
    case Kind::Edited:
      // Every circuit shown at 100 % in the state on screen: what a hand would change.
      for (int k = 1; k <= kCircuitCount; ++k) work.states.back().results[5 + k] = QStringLiteral("100 %");
      content = WriteWork(work);
      break;
    case Kind::EditedEarlierState:
      work.states.front().results[0] = QStringLiteral("999");
      content = WriteWork(work);
      break;
    case Kind::OtherExercise: {
      Exercise other = TargetExercise();
      other.title = QStringLiteral("Un autre exercice");
      other.target.reset();
      content = WriteWork(MadeWork(QStringLiteral("Élise Roy"), kBalanced, other));
      break;
    }
    case Kind::Broken:
      content.replace("\"actuel\": ", "\"actuel\": 9");
      break;
    case Kind::PlainExercise:
      content = WriteExercise(work.exercise);
      break;
    default:
      break;
  }
  const QString file = folder_.filePath(QStringLiteral("travail.ormelage"));
  {
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(content);
  }
  const SummaryRow row = SummariseWorkFile(file);
  const QStringList cells = SummaryCells(row);
  QCOMPARE(cells.size(), SummaryColumns().size());
  QCOMPARE(Cell(cells, "Fichier"), file);
  const QString said = Cell(cells, "Remarque");
  QVERIFY2(remark.isEmpty() ? said.isEmpty() : said.startsWith(remark), qPrintable(said));
  if (kind == Kind::Broken || kind == Kind::PlainExercise) {
    QVERIFY(!row.refusal.isEmpty());
    QCOMPARE(Cell(cells, "Élève"), QString());
    return;
  }
  QCOMPARE(Cell(cells, "Élève"), QStringLiteral("Élise Roy"));
  QCOMPARE(Cell(cells, "Classe"), QStringLiteral("1re MFER"));
  QCOMPARE(Cell(cells, "Cible"), verdict);
  QCOMPARE(Cell(cells, "Correction utilisée"), QStringLiteral("non"));
  QCOMPARE(Cell(cells, "Temps (min)"), QStringLiteral("12,5"));
  // The program's own results, whatever the file says.
  for (int k = 1; k <= kCircuitCount; ++k) {
    QCOMPARE(Cell(cells, QStringLiteral("Circuit %1 (%)").arg(k)) + QStringLiteral(" %"), expected.results[5 + k]);
  }
  QCOMPARE(row.edited, kind == Kind::Edited || kind == Kind::EditedEarlierState);
  // Each circuit's verdict is that of the percentage beside it.
  for (int k = 1; k <= kCircuitCount && row.verdict; ++k) {
    const int percent = Cell(cells, QStringLiteral("Circuit %1 (%)").arg(k)).toInt();
    QCOMPARE(Cell(cells, QStringLiteral("Circuit %1").arg(k)),
             percent >= 90 && percent <= 110 ? QStringLiteral("dans la cible") : QStringLiteral("hors cible"));
  }
  if (kind == Kind::Failing) QCOMPARE(Cell(cells, "Circuit 1"), QStringLiteral("hors cible"));  // far too much
  QCOMPARE(Cell(cells, "Étapes"), QString::number(work.steps.size()));
}

void ClassSummaryTest::groupedByExerciseThenStudent() {
  Exercise other = TargetExercise();
  other.title = QStringLiteral("Autre");
  const QStringList files{
      Write("z.ormelage", MadeWork(QStringLiteral("Zoé"), kBalanced)),
      Write("casse.ormelage", Work{}),  // no student: refused
      Write("b.ormelage", MadeWork(QStringLiteral("Bruno"), kBalanced, other)),
      Write("e.ormelage", MadeWork(QStringLiteral("Émile"), kFullyOpen)),
  };
  const std::vector<SummaryRow> rows = SummariseWorks(files);
  QStringList order;
  for (const SummaryRow& row : rows) order << (row.refusal.isEmpty() ? row.student.name : QStringLiteral("refusé"));
  QCOMPARE(order, (QStringList{"Bruno", "Émile", "Zoé", "refusé"}));
  QCOMPARE(rows[1].digest, rows[2].digest);
  QVERIFY(rows[0].digest != rows[1].digest);
  QCOMPARE(rows[1].digest, ExerciseDigest(TargetExercise()));

  const QString text = SummaryText(rows);
  QVERIFY2(text.contains(QStringLiteral("Exercice : Autre (empreinte %1) — 1 travail(s)").arg(rows[0].digest.left(12))),
           qPrintable(text));
  QVERIFY2(text.contains(QStringLiteral("Exercice : Cinq circuits identiques (empreinte %1) — 2 travail(s)")
                             .arg(rows[1].digest.left(12))),
           qPrintable(text));
  QVERIFY(text.contains(QStringLiteral("Fichiers refusés — 1")));
}

void ClassSummaryTest::csvReadsBackAsNumbers() {
  // Names a spreadsheet could misread: a separator, quotes, a formula.
  const QStringList names{QStringLiteral("Martin; Jeanne"), QStringLiteral("Le \"Grand\" Louis"),
                          QStringLiteral("=HYPERLINK(\"http://x\")")};
  QStringList files;
  for (int i = 0; i < names.size(); ++i) {
    files << Write(QStringLiteral("%1.ormelage").arg(i), MadeWork(names[i], i == 0 ? kBalanced : kFullyOpen));
  }
  const std::vector<SummaryRow> rows = SummariseWorks(files);
  const QByteArray csv = SummaryCsv(rows);
  QVERIFY(csv.startsWith("\xEF\xBB\xBF"));
  const QList<QStringList> records = ReadCsv(QString::fromUtf8(csv.mid(3)));
  QCOMPARE(records.size(), rows.size() + 1);
  QCOMPARE(records[0], SummaryColumns());
  QLocale french(QLocale::French);
  for (int r = 1; r < records.size(); ++r) {
    QCOMPARE(records[r].size(), SummaryColumns().size());
    const QStringList& record = records[r];
    const QString name = record[0];
    QVERIFY2(names.contains(name) || (name.startsWith(u'\'') && names.contains(name.mid(1))), qPrintable(name));
    QVERIFY(!name.startsWith(u'='));
    for (const QString& column :
         {QStringLiteral("Circuit 3 (%)"), QStringLiteral("HMnul (kPa)"), QStringLiteral("Puissance (W)"),
          QStringLiteral("Étapes"), QStringLiteral("Temps (min)")}) {
      bool number = false;
      french.toDouble(record[SummaryColumns().indexOf(column)], &number);
      QVERIFY2(number, qPrintable(column + ": " + record[SummaryColumns().indexOf(column)]));
    }
    QCOMPARE(record[SummaryColumns().indexOf("Temps (min)")], QStringLiteral("12,5"));
  }
}

void ClassSummaryTest::commandPrintsAndWritesTheCsv() {
  // A class of thirty: ten balanced, ten not, ten whose percentages were edited to 100 %.
  QStringList files;
  for (int i = 0; i < 30; ++i) {
    Work work = MadeWork(QStringLiteral("Élève %1").arg(i, 2, 10, QLatin1Char('0')), i < 10 ? kBalanced : kFullyOpen);
    if (i >= 20) {
      for (int k = 1; k <= kCircuitCount; ++k) work.states.back().results[5 + k] = QStringLiteral("100 %");
    }
    files << Write(QStringLiteral("%1.ormelage").arg(i), work);
  }
  const QString csv = folder_.filePath("bilan.csv");
  QProcess program;
  program.start(QStringLiteral(ORMELAGE_PROGRAM), QStringList{"--bilan"} + files + QStringList{"--csv", csv});
  QVERIFY(program.waitForFinished(30000));
  const QString out = QString::fromUtf8(program.readAllStandardOutput());
  QCOMPARE(program.exitCode(), 0);
  QVERIFY2(out.startsWith(QStringLiteral("Exercice : Cinq circuits identiques (empreinte ")), qPrintable(out));
  const QStringList lines = out.split(u'\n');
  for (int i = 0; i < 30; ++i) {
    const QString name = QStringLiteral("Élève %1 ").arg(i, 2, 10, QLatin1Char('0'));
    const auto line = std::find_if(lines.begin(), lines.end(), [&](const QString& l) { return l.startsWith(name); });
    QVERIFY2(line != lines.end(), qPrintable(out));
    QVERIFY2(line->contains(i < 10 ? QStringLiteral("| réussi ") : QStringLiteral("| non atteint ")),
             qPrintable(*line));
    QCOMPARE(line->contains(QStringLiteral("résultats modifiés à la main")), i >= 20);
  }
  QFile written(csv);
  QVERIFY(written.open(QIODevice::ReadOnly));
  QCOMPARE(written.readAll(), SummaryCsv(SummariseWorks(files)));
  const QString& passing = files.first();

  // A file refused is said in the table, and by the status.
  program.start(QStringLiteral(ORMELAGE_PROGRAM), {"--bilan", passing, folder_.path()});
  QVERIFY(program.waitForFinished(30000));
  QCOMPARE(program.exitCode(), 1);
  QVERIFY(QString::fromUtf8(program.readAllStandardOutput()).contains(QStringLiteral("c'est un dossier")));
  // Nothing to read: the usage, on the error stream.
  program.start(QStringLiteral(ORMELAGE_PROGRAM), {"--bilan", "--csv"});
  QVERIFY(program.waitForFinished(30000));
  QCOMPARE(program.exitCode(), 2);
  QVERIFY(QString::fromUtf8(program.readAllStandardError()).startsWith(QStringLiteral("Usage : ormelage --bilan")));
}

// The CSV as LibreOffice Calc opens it with a French spreadsheet's import settings (";",
// '"', UTF-8, from line 1, French): numbers in the number columns, the rest as text, and no
// formula even where a name is one (this import evaluates them, quoted or not).
void ClassSummaryTest::csvOpensInCalcAsNumbers() {
  const QString calc = QStandardPaths::findExecutable(QStringLiteral("soffice"));
  if (calc.isEmpty()) QSKIP("LibreOffice Calc (libreoffice-calc-nogui) is not installed");
  QStringList files{Write("a.ormelage", MadeWork(QStringLiteral("Martin; \"Jo\""), kBalanced)),
                    Write("b.ormelage", MadeWork(QStringLiteral("=1+1"), kFullyOpen))};
  const std::vector<SummaryRow> rows = SummariseWorks(files);
  const QString csv = folder_.filePath("bilan.csv");
  {
    QFile out(csv);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(SummaryCsv(rows));
  }
  QTemporaryDir profile;
  QProcess office;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("HOME"), profile.path());  // a profile of its own
  office.setProcessEnvironment(environment);
  office.start(calc, {"--headless", "--infilter=CSV:59,34,76,1,,1036", "--convert-to", "fods", "--outdir",
                      folder_.filePath("calc"), csv});
  QVERIFY(office.waitForFinished(120000));
  QFile sheet(folder_.filePath("calc/bilan.fods"));
  QVERIFY2(sheet.open(QIODevice::ReadOnly), qPrintable(office.readAllStandardError()));

  // Each row's cells: their type and value ("float" and "12.5", or "string" and the text).
  QList<QList<QPair<QString, QString>>> table;
  QXmlStreamReader xml(&sheet);
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isStartElement() && xml.name() == u"table-row") table.append(QList<QPair<QString, QString>>());
    if (xml.isStartElement() && xml.name() == u"table-cell" && !table.isEmpty()) {
      // A text read as a formula would run in the teacher's spreadsheet.
      QVERIFY(!xml.attributes().hasAttribute(QStringLiteral("table:formula")));
      const QString type = xml.attributes().value(QStringLiteral("office:value-type")).toString();
      const QString value = type == u"float" ? xml.attributes().value(QStringLiteral("office:value")).toString()
                                             : xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
      const int repeated = std::max(1, xml.attributes().value(QStringLiteral("table:number-columns-repeated")).toInt());
      // Empty cells too, so that each stays in its column; the row's trailing run is long.
      for (int i = 0; i < std::min(repeated, 64); ++i) table.last().append({type, value});
    }
  }
  QVERIFY(!xml.hasError());
  QCOMPARE(table.size(), static_cast<qsizetype>(rows.size()) + 1);
  const QStringList columns = SummaryColumns();
  for (int r = 0; r < table.size(); ++r) {
    const QStringList cells = r == 0 ? columns : SummaryCells(rows[static_cast<std::size_t>(r - 1)]);
    for (int c = 0; c < columns.size(); ++c) {
      if (cells[c].isEmpty()) continue;  // an empty cell is none
      const QPair<QString, QString> cell = table[r].value(c);
      const bool number = r > 0 && (columns[c].contains(u'(') || columns[c] == QStringLiteral("Étapes"));
      QVERIFY2(cell.first == (number ? u"float" : u"string"),
               qPrintable(QStringLiteral("%1, row %2: %3 %4").arg(columns[c]).arg(r).arg(cell.first, cell.second)));
      if (number) {
        QCOMPARE(cell.second.toDouble(), QLocale(QLocale::French).toDouble(cells[c]));
      } else {
        // A text that would be a formula stays a text, marked as such.
        QCOMPARE(cell.second, cells[c].startsWith(u'=') ? u'\'' + cells[c] : cells[c]);
      }
    }
  }
}

QTEST_GUILESS_MAIN(ClassSummaryTest)
#include "tst_class_summary.moc"

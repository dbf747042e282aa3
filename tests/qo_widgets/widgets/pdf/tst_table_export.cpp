/*
 * Follows table rows on their way out of the program, into CSV bytes, into PDF pages and into
 * files on disk. Small cases check the parts alone: quoting a cell, choosing a free file name,
 * sharing out column widths, breaking lines and turning pictures into cells. Larger ones run a
 * whole table widget and look at the file it leaves behind. Files go to temporary folders that
 * vanish with the test, and coroutines are run to their end by a helper so that the slots can stay
 * plain functions.
 */
#include "../table/table_test_row.h"

#include "qo_widgets/extensions/pdf_document_x.h"
#include "qo_widgets/extensions/view_context_x.h"
#include "qo_widgets/helpers/files/t_file_saver.h"
#include "qo_widgets/widgets/crud_table/t_crud_table.h"
#include "qo_widgets/widgets/pdf/t_export_progress.h"
#include "qo_widgets/widgets/pdf/t_pdf_table_writer.h"
#include "qo_widgets/widgets/pdf/t_table_helper.h"

#include <QCoroTask>
#include <QProgressBar>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using Row = TableTestRow;
using Header = TTableHeader<Row, int>;
using Controller = TListController<Row, int>;

// Fills the third template argument of the table, which takes a type even where the test has no
// form to offer.
struct NoForm
{};

// Runs the event loop until the task is done and hands back its result, so a slot can check it on
// the next line. A task can be moved but not copied, hence the move.
template<typename T>
T wait(QCoro::Task<T> task)
{
    return QCoro::waitFor(std::move(task));
}

// The first three columns supply a value and the last one supplies a widget instead. That split
// matters to the tests: CSV leaves the picture column out, while the PDF keeps it and turns the
// widget into a cell.
QList<Header> columns()
{
    return {{.title = QStringLiteral("Code"), .value = [](const Row &r) { return QVariant(r.code); }},
            {.title = QStringLiteral("Name"), .value = [](const Row &r) { return QVariant(r.name); }},
            {.title = QStringLiteral("Id"), .value = [](const Row &r) { return QVariant(r.id); }},
            {.title = QStringLiteral("Picture"),
             .builder = [](const TListItem<Row, int> &, int, QWidget *parent) -> QWidget * {
                 // The empty URL keeps the network out of it and leads to the "NO URL" placeholder
                 // in the PDF. The widget belongs to the parent passed in.
                 return new TImage({.url = QString(), .size = 40}, parent);
             }}};
}

// Ids count from 1, so the row at index 5 is C6, "Name 6", 6. Checks on paging rely on this.
QList<Row> manyRows(int n)
{
    QList<Row> rows;
    for (int i = 1; i <= n; ++i)
        rows.append({i, QStringLiteral("C%1").arg(i), QStringLiteral("Name %1").arg(i)});
    return rows;
}

int pdfPageCount(const QByteArray &pdf)
{
    // Page objects, not the page tree.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
    // Latin-1 maps each byte to one character, so compressed streams in the PDF cannot upset the
    // conversion. The [^s] in the pattern passes over "/Type /Pages".
    return int(QString::fromLatin1(pdf).count(page));
}

} // namespace

class TstTableExport : public QObject
{
    Q_OBJECT

private slots:
    void csvCell_data();
    void csvCell();
    void csvOfRows();
    void csvOfManyRows();
    void saverNeverOverwrites();
    void repeatedSavesKeepEveryFile();
    void exportsTheShownTab();
    void noRowsNoFile();
    void pdfPagesAndRepeatedHeader();
    void pdfWideColumnsShrink();
    void pdfWordsBreakOnlyWhenTooWide_data();
    void pdfWordsBreakOnlyWhenTooWide();
    void pdfLongWordBreaksAnywhere();
    void pdfTallRowIsSplit();
    void pdfPictureCells();
    void pictureFetchTimesOut();
    void progressAfterOneSecond();
};

// Every cell is quoted and quotes inside it are doubled. A text that a spreadsheet could read as a
// formula gets an apostrophe in front, inside the quotes. Plain numbers and lone signs are left
// without one.
void TstTableExport::csvCell_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("cell");
    QTest::newRow("plain") << "abc"
                           << "\"abc\"";
    QTest::newRow("empty") << ""
                           << "\"\"";
    QTest::newRow("quotes doubled") << "say \"hi\""
                                    << "\"say \"\"hi\"\"\"";
    QTest::newRow("comma") << "a,b"
                           << "\"a,b\"";
    QTest::newRow("line break") << "a\nb"
                                << "\"a\nb\"";
    QTest::newRow("non-ASCII") << QStringLiteral("Größe 10 €") << QStringLiteral("\"Größe 10 €\"");
    QTest::newRow("non-ASCII quoted") << QStringLiteral("\"Größe\" ß") << QStringLiteral("\"\"\"Größe\"\" ß\"");
    // This character takes two UTF-16 units but a single four-byte sequence in UTF-8, so the
    // writer must encode the pair together.
    QTest::newRow("outside the BMP") << QStringLiteral("a 😀 b") << QStringLiteral("\"a 😀 b\"");
    // Half a pair is no valid character. As text it passes unchanged, and in the file's bytes it
    // must turn into whatever toUtf8 makes of it, since the expected bytes are produced that way.
    QTest::newRow("lone high surrogate") << QString(QChar(0xD83D)) + "x"
                                         << "\"" + QString(QChar(0xD83D)) + "x\"";
    QTest::newRow("lone low surrogate at the end")
        << "x" + QString(QChar(0xDE00)) << "\"x" + QString(QChar(0xDE00)) + '"';
    QTest::newRow("formula non-ASCII") << QStringLiteral("=Größe") << QStringLiteral("\"'=Größe\"");
    QTest::newRow("formula =") << "=1+1"
                               << "\"'=1+1\"";
    QTest::newRow("formula +") << "+cmd"
                               << "\"'+cmd\"";
    QTest::newRow("formula -") << "-x"
                               << "\"'-x\"";
    QTest::newRow("formula @") << "@SUM(A1)"
                               << "\"'@SUM(A1)\"";
    QTest::newRow("formula tab") << "\tx"
                                 << "\"'\tx\"";
    QTest::newRow("formula return") << "\rx"
                                    << "\"'\rx\"";
    // The leading minus alone does not call for an apostrophe: the whole text reads as a number
    // and should stay one.
    QTest::newRow("negative number") << "-5.25"
                                     << "\"-5.25\"";
    QTest::newRow("signed number") << "+3"
                                   << "\"+3\"";
    QTest::newRow("lone minus placeholder") << "-"
                                            << "\"-\"";
    QTest::newRow("lone plus") << "+"
                               << "\"+\"";
    // Starts like the placeholder above, but text follows the sign and it is not a number, so it
    // is treated as a formula.
    QTest::newRow("minus then text") << "- x"
                                     << "\"'- x\"";
    // Both rules at once: the apostrophe goes in front of the equals sign and the two inner quotes
    // are doubled.
    QTest::newRow("formula with quote") << "=\"a\""
                                        << "\"'=\"\"a\"\"\"";
}

void TstTableExport::csvCell()
{
    QFETCH(QString, text);
    QFETCH(QString, cell);
    QCOMPARE(TCsvWriter::cell(text), cell);
    // Straight into the file's bytes, after what is there already.
    QByteArray bytes("x,");
    // The bytes already hold "x,", so a writer that clears or overwrites its target would fail
    // here.
    TCsvWriter::appendCell(bytes, text);
    QCOMPARE(bytes, "x," + cell.toUtf8());
}

void TstTableExport::csvOfRows()
{
    QList<Header> headers = columns();
    // The second row has a null value for its name. It must still fill its place as "", or the
    // columns after it would shift to the left.
    headers[1].value = [](const Row &r) { return r.id == 2 ? QVariant() : QVariant(r.name); };
    const QByteArray csv = TTableHelper::csv(
        headers, QList<Row>{{1, QStringLiteral("A,1"), QStringLiteral("Zoë \"Z\"\nline")},
                            {2, QStringLiteral("B"), QStringLiteral("x")}});
    // The picture column has no value: it is not written.
    QCOMPARE(csv, QStringLiteral("\"Code\",\"Name\",\"Id\"\n"
                                 "\"A,1\",\"Zoë \"\"Z\"\"\nline\",\"1\"\n"
                                 "\"B\",\"\",\"2\"")
                      .toUtf8());
    // No byte order mark stands in front, and line breaks stand between lines but not after the
    // last one.
    QVERIFY(!csv.startsWith("\xEF\xBB\xBF"));
    QVERIFY(!csv.endsWith('\n'));
}

// A table too long for one piece of the file: lines cross from one piece into the next.
void TstTableExport::csvOfManyRows()
{
    QList<Row> rows = manyRows(20000);
    // Puts doubled quotes and a two-byte character deep inside the file, past the first piece.
    rows[10000].name = QStringLiteral("Zoë \"Z\"");
    QTemporaryDir dir;
    // The rows are captured by reference, which holds because the saver runs the writer before it
    // returns.
    const auto write = [&rows](QIODevice &file) { return TTableHelper::writeCsv(file, columns(), rows); };
    const QString path = TFileSaver::saveToDownloads(write, QStringLiteral("many"), QStringLiteral("csv"),
                                                     dir.path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QStringList lines{QStringLiteral("\"Code\",\"Name\",\"Id\"")};
    for (const Row &r : rows)
        lines.append(TCsvWriter::cell(r.code) + ',' + TCsvWriter::cell(r.name) + ",\"" + QString::number(r.id)
                     + '"');
    const QByteArray expected = lines.join('\n').toUtf8();
    // Guards the test itself: the data must exceed 196,608 bytes to span several pieces. Lines
    // with five-digit ids take 30 bytes each, so some 10,000 of them give about 300,000.
    QVERIFY(expected.size() > 3 * 64 * 1024);
    QCOMPARE(file.readAll(), expected);
    // The version built in memory must match the one written piece by piece to disk.
    QCOMPARE(TTableHelper::csv(columns(), rows), expected);
}

void TstTableExport::saverNeverOverwrites()
{
    QTemporaryDir dir;
    const QString first = TFileSaver::saveToDownloads("one", QStringLiteral("export_1"), QStringLiteral("csv"),
                                                      dir.path());
    const QString second = TFileSaver::saveToDownloads("two", QStringLiteral("export_1"), QStringLiteral("csv"),
                                                       dir.path());
    // The base name is taken already, but only with the other extension, so the first PDF gets no
    // number. The second one does.
    const QString third = wait(PdfDocumentX::download("%PDF", QStringLiteral("export_1"), dir.path()));
    const QString fourth = wait(PdfDocumentX::download("%PDF", QStringLiteral("export_1"), dir.path()));
    QCOMPARE(QFileInfo(first).fileName(), QStringLiteral("export_1.csv"));
    QCOMPARE(QFileInfo(second).fileName(), QStringLiteral("export_1 (1).csv"));
    QCOMPARE(QFileInfo(third).fileName(), QStringLiteral("export_1.pdf"));
    QCOMPARE(QFileInfo(fourth).fileName(), QStringLiteral("export_1 (1).pdf"));
    // The first file must still have its first content after a second save under the same name.
    QFile f(first);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("one"));
    // A folder that cannot be made: no file, no path.
    QCOMPARE(TFileSaver::saveToDownloads("x", QStringLiteral("e"), QStringLiteral("csv"), first + "/sub"),
             QString());
}

void TstTableExport::repeatedSavesKeepEveryFile()
{
    QTemporaryDir dir;
    const QStringList names{"report.csv", "report (1).csv", "report (2).csv", "report (3).csv", "report (4).csv"};
    for (int i = 0; i < names.size(); ++i) {
        const QString path = TFileSaver::saveToDownloads(QByteArray::number(i), QStringLiteral("report"),
                                                         QStringLiteral("csv"), dir.path());
        QCOMPARE(QFileInfo(path).fileName(), names.at(i));
    }
    // Read back only when all saves are done, so a later save that overwrote an earlier file would
    // be noticed. File i must hold the digit i.
    for (int i = 0; i < names.size(); ++i) {
        QFile f(dir.filePath(names.at(i)));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray::number(i));
    }
}

void TstTableExport::exportsTheShownTab()
{
    QTemporaryDir dir;
    auto key = [](const Row &r) { return r.id; };
    Controller active(key, {}, {.items = manyRows(3), .itemsPerPage = 10});
    // Holds 25 rows at five to a page, so neither the row count nor the codes can be mistaken for
    // those of the first tab.
    Controller sent(key, {}, {.items = manyRows(25), .itemsPerPage = 5});
    QWidget window;
    TCrudTable<Row, int, NoForm>::Config c;
    c.headers = columns();
    c.controller = &active;
    c.config.tabs = QList<TTab>{{0, QStringLiteral("Active")}, {2, QStringLiteral("Sent")}};
    // This tab brings a single column of its own. The export below is still expected with all the
    // table's columns.
    c.config.contents = {{.headers = {columns().first()}, .controller = &sent}};
    auto *table = new TCrudTable<Row, int, NoForm>(std::move(c), &window);
    table->setExportFolder(dir.path());
    window.resize(1000, 700);
    table->resize(1000, 700);
    window.show();
    QCoreApplication::processEvents();
    // The 2 is the number given to the tab, not its position: with two tabs the positions end at
    // 1.
    table->setCurrentTab(2);
    sent.handlePageChange(2);
    // Two clock readings enclose the export, so the time in the file name can be checked without
    // knowing it exactly.
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    table->handleExportCsv();
    const qint64 after = QDateTime::currentMSecsSinceEpoch();
    QFile f(table->lastExportPath());
    QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(table->lastExportPath()));
    // "export_" and the moment of saving in milliseconds since the epoch.
    const QRegularExpressionMatch name =
        QRegularExpression(QStringLiteral("^export_(\\d+)\\.csv$")).match(QFileInfo(f).fileName());
    QVERIFY2(name.hasMatch(), qPrintable(QFileInfo(f).fileName()));
    QVERIFY(name.captured(1).toLongLong() >= before && name.captured(1).toLongLong() <= after);
    const QList<QByteArray> lines = f.readAll().split('\n');
    // The page shown (rows 6 to 10), with the table's own columns.
    QCOMPARE(lines.size(), 6);
    QCOMPARE(lines.first(), QByteArray("\"Code\",\"Name\",\"Id\""));
    QCOMPARE(lines.at(1), QByteArray("\"C6\",\"Name 6\",\"6\""));

    table->handleExportPdf();
    // The PDF is finished some time after the call returns. Until then the path still names the
    // CSV file, so the test waits for the ending to change.
    QTRY_VERIFY(table->lastExportPath().endsWith(QStringLiteral(".pdf")));
    QVERIFY(QFileInfo(table->lastExportPath())
                .fileName()
                .contains(QRegularExpression(QStringLiteral("^export_\\d{13,}\\.pdf$"))));
    QFile pdf(table->lastExportPath());
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    QVERIFY(pdf.readAll().startsWith("%PDF"));
    // Frees the table while its controllers and folder still exist. Deleting a child takes it off
    // its parent's list, so the window does not free it again.
    delete table;
}

void TstTableExport::noRowsNoFile()
{
    QTemporaryDir dir;
    Controller empty([](const Row &r) { return r.id; }, {}, {.itemsPerPage = 10});
    QWidget window;
    TCrudTable<Row, int, NoForm>::Config c;
    c.headers = columns();
    c.controller = &empty;
    auto *table = new TCrudTable<Row, int, NoForm>(std::move(c), &window);
    table->setExportFolder(dir.path());
    table->handleExportCsv();
    table->handleExportPdf();
    // An export that finishes later would get its chance here, so the checks below also cover the
    // PDF.
    QCoreApplication::processEvents();
    QCOMPARE(table->lastExportPath(), QString());
    QVERIFY(QDir(dir.path()).isEmpty());
    delete table;
}

void TstTableExport::pdfPagesAndRepeatedHeader()
{
    const TColorScheme scheme = ViewContextX::colorScheme();
    const TPdfTable table = wait(TTableHelper::from<Row, int>(columns(), manyRows(150), scheme));
    QCOMPARE(table.headers, (QStringList{"Code", "Name", "Id", "Picture"}));
    QCOMPARE(table.rows.size(), 150);
    // The picture column is the fourth, at index 3, and carries an image in place of plain text.
    QCOMPARE(table.rows.first().at(3).image->placeholder, QStringLiteral("NO URL"));
    const TPdfTableWriter::Result pdf = TPdfTableWriter::write(table, scheme);
    QVERIFY(pdf.bytes.startsWith("%PDF"));
    QVERIFY(pdf.pages >= 3);
    // Counts the pages in the finished bytes, so the writer's own figure is checked against its
    // output.
    QCOMPARE(pdfPageCount(pdf.bytes), pdf.pages);
    // One header row per page, so the column titles are repeated on each.
    QCOMPARE(pdf.headerRows, pdf.pages);
    QCOMPARE(pdf.splitRows, 0);
    // A4 in points.
    static const QRegularExpression a4(QStringLiteral("/MediaBox \\[0 0 595(\\.0+)? 842(\\.0+)?\\]"));
    QVERIFY(QString::fromLatin1(pdf.bytes).contains(a4));

    QTemporaryDir dir;
    const QString path = wait(PdfDocumentX::download(pdf.bytes, QStringLiteral("export_test"), dir.path()));
    QVERIFY(QFileInfo::exists(path));
}

void TstTableExport::pdfWideColumnsShrink()
{
    TPdfTable table;
    table.headers = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    // A thousand characters, which no column of the page could hold on one line.
    const QString longText = QStringLiteral("word ").repeated(200);
    table.rows = {{{longText}, {QStringLiteral("short")}, {longText}}};
    // The margin is taken off on both sides; what remains is the width that the columns have to
    // share.
    const double available = TPdfTableWriter::pageWidth - 2 * TPdfTableWriter::marginX;
    const QList<double> widths = TPdfTableWriter::columnWidths(table, available);
    QCOMPARE(widths.size(), 3);
    double sum = 0;
    for (double w : widths) {
        QVERIFY(w > 20);
        sum += w;
    }
    // The widths must add up to the whole space. The small tolerance allows for rounding in the
    // floating-point sums.
    QVERIFY(qAbs(sum - available) < 0.01);
    // The short column keeps room for its word.
    QVERIFY(widths[1] >= 30);
    // Narrow content is stretched to the full width too.
    table.rows = {{{QStringLiteral("a")}, {QStringLiteral("b")}, {QStringLiteral("c")}}};
    double narrow = 0;
    for (double w : TPdfTableWriter::columnWidths(table, available))
        narrow += w;
    QVERIFY(qAbs(narrow - available) < 0.01);
}

void TstTableExport::pdfWordsBreakOnlyWhenTooWide_data()
{
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("breaksAfter"); // what a line but the last may end with
    // A users' row: too wide for the page at its natural widths, yet every word has room
    // once measured in the page's points; the address stays whole.
    const QStringList users{QStringLiteral("Priya Nandakumar"),
                            QStringLiteral("priya.nandakumar@example.com"),
                            QStringLiteral("Some note about the person here"),
                            QStringLiteral("+44 7700 900123"),
                            QStringLiteral("Administrator Supervisor"),
                            QStringLiteral("TP-000123")};
    // An empty third entry means that no break is allowed at all, so the cell must stay on one
    // line.
    QTest::newRow("columns shrink, words fit") << users << 1 << QString();
    QTest::newRow("names break at blanks") << users << 0 << QStringLiteral(" ");
    // No room for every word: an address breaks after its '@' and dots, not mid-word.
    QStringList crowded{QStringLiteral("felix.andersen@quarrylane.example")};
    for (int i = 0; i < 9; ++i)
        crowded << QStringLiteral("Supervisor%1").arg(i);
    QTest::newRow("an address wider than its column") << crowded << 0 << QStringLiteral("@.");
}

void TstTableExport::pdfWordsBreakOnlyWhenTooWide()
{
    QFETCH(QStringList, cells);
    QFETCH(int, column);
    QFETCH(QString, breaksAfter);
    TPdfTable table;
    QList<TPdfCell> row;
    for (const QString &cell : cells) {
        // Each cell needs a column of its own, so a heading is added with every one.
        table.headers << QStringLiteral("Heading");
        row << TPdfCell{cell};
    }
    table.rows = {row};
    const double available = TPdfTableWriter::pageWidth - 2 * TPdfTableWriter::marginX;
    const QStringList shown = TPdfTableWriter::cellLines(table, available, 0, column);
    // Joined without a separator, the lines must give the text back. Nothing may be dropped or
    // added at a break, so the blank or the '@' stays at the end of its line.
    QCOMPARE(shown.join(QString()), cells.at(column));
    if (breaksAfter.isEmpty())
        QCOMPARE(shown.size(), 1);
    // The last line may end with anything, so the loop stops one short of it.
    for (int i = 0; i + 1 < shown.size(); ++i)
        QVERIFY2(breaksAfter.contains(shown.at(i).back()), qPrintable(shown.join(QLatin1Char('|'))));
}

void TstTableExport::pdfLongWordBreaksAnywhere()
{
    TPdfTable table;
    table.headers = {QStringLiteral("Code"), QStringLiteral("Id")};
    // With 400 equal letters there is no blank, '@' or dot to break at, so the text has to be cut
    // inside the word.
    table.rows = {{{QStringLiteral("x").repeated(400)}, {QStringLiteral("short")}}};
    const double available = TPdfTableWriter::pageWidth - 2 * TPdfTableWriter::marginX;
    const QStringList shown = TPdfTableWriter::cellLines(table, available, 0, 0);
    QVERIFY(shown.size() > 1);
    QCOMPARE(shown.join(QString()), table.rows[0][0].text);
}

void TstTableExport::pdfTallRowIsSplit()
{
    TPdfTable table;
    table.headers = {QStringLiteral("Notes"), QStringLiteral("Id")};
    QStringList lines;
    for (int i = 0; i < 150; ++i)
        lines << QStringLiteral("line %1").arg(i);
    // The tall row stands between two short ones, so writing must go on properly after a split. It
    // is the only row that may count as split.
    table.rows = {{{QStringLiteral("before")}, {QStringLiteral("1")}},
                  {{lines.join(QLatin1Char('\n'))}, {QStringLiteral("2")}},
                  {{QStringLiteral("after")}, {QStringLiteral("3")}}};
    const TPdfTableWriter::Result pdf = TPdfTableWriter::write(table, ViewContextX::colorScheme());
    QCOMPARE(pdf.splitRows, 1);
    QVERIFY(pdf.pages >= 3); // 150 lines of 10 pt need more than two pages
    QCOMPARE(pdf.headerRows, pdf.pages);
}

void TstTableExport::pdfPictureCells()
{
    const TColorScheme scheme = ViewContextX::colorScheme();
    // Filled by hand, so the pictures come from memory. A URL that is not in here counts as one
    // that could not be loaded.
    TPdfWidgetHelper::ImageCache cache;
    QImage asset(8, 8, QImage::Format_ARGB32);
    asset.fill(Qt::red);
    cache.insert(QStringLiteral("package:qo_widgets/a.png"), asset);
    const auto cell = [&](std::optional<QString> url, QString fallback) {
        return TPdfWidgetHelper::convertImage(
            scheme, {.url = url, .size = 40, .fallbackAsset = fallback, .caption = QStringLiteral("Ann")}, cache);
    };
    // No URL and an unloaded URL get different placeholders, so a reader of the PDF can tell them
    // apart.
    QCOMPARE(cell(std::nullopt, QString()).placeholder, QStringLiteral("NO URL"));
    QCOMPARE(cell(QStringLiteral("https://example.invalid/x.png"), QString()).placeholder,
             QStringLiteral("NO IMG"));
    // The URL is missing from the cache but the fallback is there, so the picture is used and the
    // placeholder stays empty.
    const TPdfImageCell fallback = cell(QStringLiteral("https://example.invalid/x.png"),
                                        QStringLiteral("package:qo_widgets/a.png"));
    QVERIFY(fallback.placeholder.isEmpty());
    QVERIFY(!fallback.cover); // the fallback is fitted, not cropped
    // The width follows the requested size and not the 8-pixel picture: a size of 40 becomes 20 in
    // the PDF.
    QCOMPARE(fallback.width, 20.0);
    QCOMPARE(*fallback.caption, QStringLiteral("Ann"));
    // A control that is not a picture gives text.
    QLabel label;
    QVERIFY(!TPdfWidgetHelper::convert(&label, scheme, cache));
}

void TstTableExport::pictureFetchTimesOut()
{
    // A server that takes the connection and never answers.
    QTcpServer silent;
    // No port is given, so the system picks a free one, which the URL below then reads from the
    // server.
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    TPdfWidgetHelper::ImageCache cache;
    const QString url = QStringLiteral("http://127.0.0.1:%1/p.png").arg(silent.serverPort());
    QElapsedTimer clock;
    clock.start();
    // The last argument limits the fetch to 300 milliseconds. Waiting for the task also keeps the
    // cache alive as long as the task holds its pointer.
    wait(TPdfWidgetHelper::cacheImage({.url = url, .fallbackAsset = QString()}, &cache, 300));
    // Far above the limit of 300, to leave room for a slow machine, yet low enough to catch a
    // fetch that hangs.
    QVERIFY(clock.elapsed() < 5000);
    // A failed fetch must leave no entry, since a key in the cache would pass for a loaded
    // picture.
    QVERIFY(!cache.contains(url));
}

void TstTableExport::progressAfterOneSecond()
{
    QWidget host;
    host.resize(600, 400);
    // Stands in for the clock. The lambda reads it by reference, so changing it moves time on
    // without any real waiting.
    qint64 now = 0;
    {
        TExportProgress progress(&host, [&now] { return now; });
        progress.update(10, 100);
        QVERIFY(!progress.isShown());
        // Exactly one second already counts: the display appears with the first update at or after
        // this moment.
        now = 1000;
        progress.update(40, 100);
        QVERIFY(progress.isShown());
        QCOMPARE(progress.bar()->value(), 40);
        QCOMPARE(progress.bar()->maximum(), 100);
    }
    // The scope above has ended the progress display. No events run in between, so its bar must be
    // gone from the host at once and not by a deferred delete.
    QVERIFY(host.findChildren<QProgressBar *>().isEmpty());
}

QTEST_MAIN(TstTableExport)
#include "tst_table_export.moc"

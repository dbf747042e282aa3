/*
 * Shows a table of records with create, edit, archive, restore, delete and export, all working on
 * sample rows in memory. Two controllers hold the active and the archived rows, and the table
 * reaches them through its config. For a new or changed row the table gets a CentreForm from a
 * factory, and a callback turns the filled form back into a record. The widgets are deleted before
 * the controllers, as both the table and its callbacks point into Parts.
 */
#include "table_gallery_page.h"

#include "qo_widgets/widgets/crud_table/t_crud_table.h"
#include "qo_widgets/widgets/form/t_field_prop.h"
#include "qo_widgets/widgets/form/t_form_base.h"
#include "qo_widgets/widgets/image/t_image.h"

#include <QVBoxLayout>

namespace {

// The time of change is kept as finished text, not as a date, so it is displayed exactly as it was
// put together.
struct Centre
{
    int id = 0;
    QString code;
    QString name;
    QString company;
    double hours = 0;
    QString changed;

    QString toString() const { return code + QLatin1Char(' ') + name; }
};

// One constructor serves both cases: without an argument the fields start from an empty record,
// with a row they start from its texts. The texts are copied into the props, so typing does not
// touch the row. Only code and name can be edited.
class CentreForm : public TFormBase
{
public:
    explicit CentreForm(const Centre &centre = {}) : code(centre.code, true), name(centre.name, true) {}

    TFieldProp<std::optional<QString>> code;
    TFieldProp<std::optional<QString>> name;

    QList<TFormField> fields() override
    {
        return {TFormField::text(code, QStringLiteral("Code"),
                                 {.isRequired = true, .tag = QStringLiteral("Required")}),
                TFormField::text(name, QStringLiteral("Name"),
                                 {.isRequired = true, .tag = QStringLiteral("Required")})};
    }
    QString formTitle() const override { return QStringLiteral("Work centre"); }
    double formWidth() const override { return 480; }
};

using Controller = TListController<Centre, int>;
using Table = TCrudTable<Centre, int, CentreForm>;

// Ids run from from to from + count - 1. centres(7, 500, true) gives 500 to 506, starting with
// OLD-500 and "Welding bay 500", as 500 % 6 = 2, and 6.5 hours, as 500 % 5 = 0.
QList<Centre> centres(int count, int from, bool archived)
{
    static const char *names[] = {"Assembly",   "Paint shop", "Welding bay",
                                  "Inspection", "Dispatch",   "Machining — Größe Halle"};
    static const char *companies[] = {"North Works", "Harbour Tools", "Ridge Fabrication"};
    QList<Centre> rows;
    // The names go through fromUtf8() because one of them has characters outside ASCII. The day
    // stays within 1 to 28 and the hour within 1 to 12, so each combination is a valid date and a
    // valid hour on a twelve-hour clock.
    for (int i = from; i < from + count; ++i)
        rows.append({i, QStringLiteral("%1-%2").arg(archived ? "OLD" : "WC").arg(i, 3, 10, QLatin1Char('0')),
                     QStringLiteral("%1 %2").arg(QString::fromUtf8(names[i % 6])).arg(i),
                     QLatin1String(companies[i % 3]), 6.5 + (i % 5),
                     QStringLiteral("%1-11-2026 %2:45 %3")
                         .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                         .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                         .arg(i % 2 ? QStringLiteral("PM") : QStringLiteral("AM"))});
    return rows;
}

} // namespace

// Owns the controllers; the table is a child widget of the page and is only pointed to here.
struct TableGalleryPage::Parts
{
    std::unique_ptr<Controller> active;
    std::unique_ptr<Controller> archive;
    Table *table = nullptr;
    // Starts above the sample ids, 1 to 42 and 500 to 506, so a new row cannot share its key with
    // one of them.
    int nextId = 1000;
};

TableGalleryPage::TableGalleryPage(QWidget *parent) : QWidget(parent), m_parts(new Parts)
{
    // The screenshot code finds the page by this name to export its samples.
    setObjectName(QStringLiteral("gallery_record_table_page"));
    const auto key = [](const Centre &c) { return c.id; };
    const auto text = [](const Centre &c) { return c.toString(); };
    // At 5 rows a page, 42 rows make 9 pages, the last with 2 rows.
    m_parts->active = std::make_unique<Controller>(
        key, Controller::Loader{},
        TListControllerOptions<Centre>{.items = centres(42, 1, false), .itemsPerPage = 5, .itemToString = text});
    // The archive's ids start at 500, clear of the active ones, so a key stays unique across both
    // lists.
    m_parts->archive = std::make_unique<Controller>(
        key, Controller::Loader{},
        TListControllerOptions<Centre>{.items = centres(7, 500, true), .itemsPerPage = 5, .itemToString = text});

    Table::Config c;
    // Each column reads its text from the record through a value function. Company also has a
    // builder that draws the cell as a widget, and Hours is formatted with one decimal, so 8 reads
    // 8.0.
    c.headers = {{.title = QStringLiteral("Code"),
                  .value = [](const Centre &r) { return QVariant(r.code); },
                  .maxWidth = 110},
                 {.title = QStringLiteral("Name"),
                  .value = [](const Centre &r) { return QVariant(r.name); },
                  .minWidth = 160},
                 {.title = QStringLiteral("Company"),
                  .value = [](const Centre &r) { return QVariant(r.company); },
                  .builder = [](const TListItem<Centre, int> &row, int, QWidget *parent) -> QWidget * {
                      TImage::Config image = TImage::profile(QString());
                      image.size = 32;
                      image.caption = row.data().company;
                      return new TImage(image, parent);
                  },
                  .minWidth = 180},
                 {.title = QStringLiteral("Hours"),
                  .value = [](const Centre &r) { return QVariant(QString::number(r.hours, 'f', 1)); },
                  .maxWidth = 90,
                  .alignment = Qt::AlignRight | Qt::AlignVCenter},
                 {.title = QStringLiteral("Changed"),
                  .value = [](const Centre &r) { return QVariant(r.changed); },
                  .minWidth = 150}};
    c.controller = m_parts->active.get();
    c.archiveController = m_parts->archive.get();
    // The create callback captures this pointer instead of the page. It stays valid until the end
    // of the destructor, after the table is gone.
    Parts *parts = m_parts;
    c.createForm = [] { return std::make_unique<CentreForm>(); };
    c.editForm = [](const Centre &row) { return std::make_unique<CentreForm>(row); };
    // Takes the next id and the two texts from the form, with an empty string where a prop has no
    // value. Company and hours are fixed, and the time of change stays empty.
    c.onCreate = [parts](CentreForm &form) -> QCoro::Task<std::optional<Centre>> {
        co_return Centre{parts->nextId++, form.code.value().value_or(QString()),
                         form.name.value().value_or(QString()), QStringLiteral("North Works"), 8};
    };
    // Works on a copy that keeps the id, company, hours and time of change. A prop without a value
    // falls back to the row's old text.
    c.onUpdate = [](const Centre &row, CentreForm &form) -> QCoro::Task<std::optional<Centre>> {
        Centre changed = row;
        changed.code = form.code.value().value_or(row.code);
        changed.name = form.name.value().value_or(row.name);
        co_return changed;
    };
    // Serves archive, restore and delete alike: it answers true at once and does no work of its
    // own, as there is no storage behind the sample rows.
    const auto done = [](const Centre &) -> QCoro::Task<bool> { co_return true; };
    c.onArchive = done;
    c.onRestore = done;
    c.onDelete = done;
    // Rows whose id is a multiple of 7 cannot be edited, so both cases can be seen: 7, 14 and so
    // on up to 42 among the active rows. The rule holds for new rows too: 1000 can be edited, 1001
    // = 7 * 143 cannot.
    c.config.canEdit = [](const Centre &row) -> QCoro::Task<bool> { co_return row.id % 7 != 0; };

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The config is moved into the table, so everything must be set on it before this point and it
    // must not be read afterwards.
    auto *table = new Table(std::move(c), this);
    m_parts->table = table;
    table->setMinimumHeight(560);
    layout->addWidget(table);
}

// The folder is set first, since both exports after it are meant to write there.
void TableGalleryPage::exportSamples(const QString &folder)
{
    m_parts->table->setExportFolder(folder);
    m_parts->table->handleExportCsv();
    m_parts->table->handleExportPdf();
}

// Deletes the table while its controllers and Parts still exist; the base class would delete it
// only after this body, too late for that order.
TableGalleryPage::~TableGalleryPage()
{
    qDeleteAll(findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
    delete m_parts;
}

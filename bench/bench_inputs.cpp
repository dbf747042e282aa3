// Typing into a field of a 20-field form, and opening a select over 10,000 items with its
// first page shown, each beside the plain Qt widget doing the same.
#include "qo_widgets/widgets/form/t_form_base.h"
#include "qo_widgets/widgets/form/t_form_builder.h"
#include "qo_widgets/widgets/list/t_list_card.h"
#include "qo_widgets/widgets/select/t_select.h"
#include "qo_widgets/widgets/text_field/t_text_field.h"

#include "qt_benchmark_main.h"
#include "support/manual_scheduler.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

#include <benchmark/benchmark.h>

#include <array>
#include <memory>

namespace {

// Times typing and popup opening in the library's widgets, each beside a plain Qt counterpart. The
// benchmark functions build and show their window and let events run before the timed loop, which
// keeps construction out of the figures. The typing pair shares typeAndErase and works on index 10
// of twenty fields; the popup pair shares the rows from items(). Widgets are children of a window
// on the stack, which frees them when the function returns.
void settle()
{
    // Handling one event can post others, such as a layout request or a repaint, so further passes
    // pick up that follow-up work.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

class TwentyFields : public TFormBase
{
public:
    // Held by pointer, so a property keeps its address while the vector grows.
    std::vector<std::unique_ptr<TFieldProp<std::optional<QString>>>> props;

    explicit TwentyFields(bool filled)
    {
        for (int i = 0; i < 20; ++i)
            props.push_back(std::make_unique<TFieldProp<std::optional<QString>>>(
                filled ? std::optional<QString>(QStringLiteral("Work order")) : std::nullopt, true));
    }
    // Builds the list afresh from props, in index order: props[0] becomes Field 1 and is required,
    // props[1] becomes Field 2 and is not. Index 10 is thus Field 11, a required one.
    QList<TFormField> fields() override
    {
        QList<TFormField> out;
        for (int i = 0; i < 20; ++i)
            out.append(TFormField::text(*props[size_t(i)], QStringLiteral("Field %1").arg(i + 1),
                                        {.isRequired = i % 2 == 0})
                           .size(6));
        return out;
    }
    QString formTitle() const override { return QStringLiteral("Twenty"); }
};

// One typed character and its removal at the end of a filled field, so the text stays
// the same length.
void typeAndErase(QWidget *editor)
{
    QTest::keyClick(editor, Qt::Key_A);
    QTest::keyClick(editor, Qt::Key_Backspace);
}

// Argument 1: the field holds text; 0: it is empty, so every character typed and erased
// moves it between empty and filled (its look changes each time).
void BM_TypeInFormField(benchmark::State &state)
{
    ManualScheduler clock;
    // Declared before the window and so destroyed after it: the builder, a child of the window, is
    // given a pointer to this form.
    TwentyFields form(state.range(0) == 1);
    QWidget window;
    window.resize(1280, 900);
    auto *layout = new QVBoxLayout(&window);
    auto *grid = new TFormBuilder(&form, &window);
    layout->addWidget(grid);
    window.show();
    settle();
    // Index 10 must mean the same field here as in props, because the value read after the loop
    // comes from props[10].
    auto *field = qobject_cast<TTextField *>(grid->controls().at(10));
    QWidget *editor = field->editor();
    editor->setFocus();
    settle();
    for (auto _ : state) {
        typeAndErase(editor);
        clock.advance(1500); // the pending checks run as well
    }
    benchmark::DoNotOptimize(form.props[10]->value());
}
BENCHMARK(BM_TypeInFormField)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_TypeInPlainLineEdits(benchmark::State &state)
{
    const bool filled = state.range(0) == 1;
    QWidget window;
    window.resize(1280, 900);
    auto *layout = new QVBoxLayout(&window);
    QList<QLineEdit *> edits;
    for (int i = 0; i < 20; ++i) {
        edits.append(new QLineEdit(filled ? QStringLiteral("Work order") : QString(), &window));
        layout->addWidget(edits.last());
    }
    window.show();
    settle();
    edits[10]->setFocus();
    settle();
    for (auto _ : state)
        typeAndErase(edits[10]);
    benchmark::DoNotOptimize(edits[10]->text());
}
BENCHMARK(BM_TypeInPlainLineEdits)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

struct Item
{
    int id;
    QString name;
    bool operator==(const Item &) const = default;
};

// Ids start at 0 and match the number in the name: items(3) gives "Work centre 0" to "Work centre
// 2".
QList<Item> items(int count)
{
    QList<Item> out;
    out.reserve(count);
    for (int i = 0; i < count; ++i)
        out.append({i, QStringLiteral("Work centre %1").arg(i)});
    return out;
}

void BM_OpenSelect(benchmark::State &state)
{
    ManualScheduler clock;
    QWidget window;
    window.resize(1280, 900);
    using Select = TSelect<Item, int, int>;
    Select::Config c;
    c.items = items(10'000);
    c.itemKey = [](const Item &i) { return i.id; };
    c.itemValue = [](const Item &i) { return std::optional<int>(i.id); };
    c.itemText = [](const Item &i) { return i.name; };
    c.searchable = true;
    auto *select = new Select(c, &window);
    select->setGeometry(20, 20, 300, 60);
    window.show();
    settle();
    for (auto _ : state) {
        select->showPopup();
        settle();
        // Keeps an empty popup from being timed as a success: at least one card must exist by now.
        // After an error the rest of this pass still hides the popup, and further iterations are
        // skipped.
        if (select->popupList()->findChildren<TListCard *>().isEmpty())
            state.SkipWithError("first page not shown");
        select->hidePopup();
        settle();
    }
}
BENCHMARK(BM_OpenSelect)->Unit(benchmark::kMillisecond);

void BM_OpenComboBox(benchmark::State &state)
{
    QWidget window;
    window.resize(1280, 900);
    auto *combo = new QComboBox(&window);
    combo->setGeometry(20, 20, 300, 30);
    // Filled before the timed loop, as the select's items are, with the id as the entry's user
    // data.
    for (const Item &i : items(10'000))
        combo->addItem(i.name, i.id);
    window.show();
    settle();
    for (auto _ : state) {
        combo->showPopup();
        settle();
        combo->hidePopup();
        settle();
    }
}
BENCHMARK(BM_OpenComboBox)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runQtBenchmarks(argc, argv);
}

/*
 * Measures where the text, the floated label and the icons lie inside a field's box, and checks
 * that the box keeps its height when the clear icon appears. The data rows vary input size, label
 * position and window width, since a narrow window enlarges the label and the room it takes.
 * Fixture shows one text field and gives access to its box and the editor's rectangle; the icon
 * test builds its own window because it needs a date-time field. Positions are read only after the
 * window is exposed.
 */
#include "qo_widgets/widgets/icon/t_icon.h"
#include "qo_widgets/widgets/text_field/t_date_time_text_field.h"
#include "qo_widgets/widgets/text_field/t_input_decorator.h"
#include "qo_widgets/widgets/text_field/t_text_field.h"

#include <QLineEdit>
#include <QtTest>

#include <cmath>

// Makes the enum usable as a column type in addColumn() and QFETCH. The macro has to stand outside
// any namespace.
Q_DECLARE_METATYPE(TInputSize)
Q_DECLARE_METATYPE(TLabelPosition)

namespace {
struct Fixture
{
    QWidget window;
    TTextField *field;
    explicit Fixture(const TTextField::Config &config, int width = 400)
    {
        field = new TTextField(config, &window);
        // The field's size is the same for every window width, so the width passed in affects only
        // what depends on the window itself.
        field->setGeometry(10, 10, 300, 120);
        window.resize(width, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    TInputDecorator *box() const { return field->decorator(); }
    // geometry() is relative to the parent widget, so comparing it with the box's own rect counts
    // on the editor lying directly in the box.
    QRect editor() const { return field->editor()->geometry(); }
};
} // namespace

class TestInputDecorator : public QObject
{
    Q_OBJECT
private slots:
    void textSitsInTheMiddleWithoutAFloatingLabel_data();
    void textSitsInTheMiddleWithoutAFloatingLabel();
    void floatingLabelKeepsItsRoomAboveTheText_data();
    void clearIconLeavesTheHeightAlone_data();
    void clearIconLeavesTheHeightAlone();
    void floatingLabelKeepsItsRoomAboveTheText();
    void iconsSitInTheMiddleOfTheBox_data();
    void iconsSitInTheMiddleOfTheBox();
};

void TestInputDecorator::textSitsInTheMiddleWithoutAFloatingLabel_data()
{
    QTest::addColumn<TInputSize>("size");
    QTest::addColumn<TLabelPosition>("position");
    QTest::addColumn<QString>("label");
    QTest::newRow("label above, md") << TInputSize::md << TLabelPosition::aboveField << "Times upload.dat folder";
    QTest::newRow("label above, sm") << TInputSize::sm << TLabelPosition::aboveField << "Folder";
    QTest::newRow("label above, lg") << TInputSize::lg << TLabelPosition::aboveField << "Folder";
    QTest::newRow("search bar, sm") << TInputSize::sm << TLabelPosition::aboveField << QString();
    QTest::newRow("floating without label") << TInputSize::md << TLabelPosition::floating << QString();
}

void TestInputDecorator::textSitsInTheMiddleWithoutAFloatingLabel()
{
    QFETCH(TInputSize, size);
    QFETCH(TLabelPosition, position);
    QFETCH(QString, label);
    TTextField::Config config;
    config.size = size;
    config.labelPosition = position;
    // An empty column means no label at all: the config's label stays unset instead of being set
    // to an empty string.
    if (!label.isEmpty())
        config.label = label;
    config.hintText = QStringLiteral("Not set — choose a folder");
    Fixture f(config);
    // Checks the premise first: with no floating label, nothing may claim room above the text.
    QVERIFY(f.box()->floatingLabel() == nullptr);
    // No empty band over the hint: the box keeps its size's height and the text its middle.
    QCOMPARE(f.box()->height(), int(TInputSizeX::fieldHeight(size)));
    const QRect editor = f.editor();
    // center() works in whole pixels, so a difference of one is rounding. A box 40 high has its
    // centre at (0 + 39) / 2 = 19, and an editor centred at 18, 19 or 20 passes.
    QVERIFY2(qAbs(editor.center().y() - f.box()->rect().center().y()) <= 1,
             qPrintable(QStringLiteral("editor %1..%2 in a box %3 high")
                            .arg(editor.top())
                            .arg(editor.bottom())
                            .arg(f.box()->height())));
}

void TestInputDecorator::floatingLabelKeepsItsRoomAboveTheText_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("room");
    QTest::newRow("desktop") << 1280 << int(TInputSizeX::fieldPadding(TInputSize::md).top());
    // A narrow window draws the label 1.2 times its size; its room grows alike.
    QTest::newRow("narrow") << 400 << int(std::lround(TInputSizeX::fieldPadding(TInputSize::md).top() * 1.2));
}

void TestInputDecorator::floatingLabelKeepsItsRoomAboveTheText()
{
    QFETCH(int, width);
    QFETCH(int, room);
    TTextField::Config config;
    config.label = QStringLiteral("Name");
    // With a value present the label takes its floated place, which is the position measured here.
    config.value = QStringLiteral("North");
    Fixture f(config, width);
    QVERIFY(f.box()->floatingLabel() != nullptr);
    const QRect label = f.box()->floatingLabel()->geometry();
    // bottom() is the last row inside the label, so the two may touch but not share a row: a label
    // ending at 19 allows text from 20 on.
    QVERIFY2(label.bottom() < f.editor().top(), "the floated label overlaps the text");
    QCOMPARE(f.editor().top(), room);
}

void TestInputDecorator::clearIconLeavesTheHeightAlone_data()
{
    QTest::addColumn<TInputSize>("size");
    QTest::addColumn<TLabelPosition>("position");
    QTest::addColumn<int>("width");
    QTest::newRow("filter field") << TInputSize::sm << TLabelPosition::floating << 1280;
    QTest::newRow("filter field, narrow") << TInputSize::sm << TLabelPosition::floating << 400;
    QTest::newRow("form field") << TInputSize::md << TLabelPosition::floating << 1280;
    QTest::newRow("label above") << TInputSize::sm << TLabelPosition::aboveField << 1280;
}

// The icon that comes with a value must not make the box taller: the fields beside it
// in a row, and everything below, would jump when a value is chosen or cleared.
void TestInputDecorator::clearIconLeavesTheHeightAlone()
{
    QFETCH(TInputSize, size);
    QFETCH(TLabelPosition, position);
    QFETCH(int, width);
    TTextField::Config config;
    config.size = size;
    config.labelPosition = position;
    config.label = QStringLiteral("Work order");
    config.clearable = true;
    Fixture f(config, width);
    const int empty = f.box()->height();
    // The hint is kept as well as the height, because the field has a fixed geometry here that
    // could hide a box asking for more room. In a form's layout that request would move its
    // neighbours.
    const int emptyHint = f.box()->sizeHint().height();
    // The icon object exists while the field is empty and is merely hidden, so it can be asked for
    // before there is a value.
    QVERIFY(!f.box()->clearIcon()->isVisible());
    QTest::keyClicks(f.field->editor(), QStringLiteral("240001"));
    // Waits for the icon before measuring again; otherwise the comparisons below could pass on a
    // box that hasn't changed yet.
    QTRY_VERIFY(f.box()->clearIcon()->isVisible());
    QTRY_COMPARE(f.box()->sizeHint().height(), emptyHint);
    QCOMPARE(f.box()->height(), empty);
}

void TestInputDecorator::iconsSitInTheMiddleOfTheBox_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("filled");
    QTest::newRow("empty") << 1280 << false;
    QTest::newRow("filled") << 1280 << true;
    QTest::newRow("empty, narrow") << 400 << false;
    QTest::newRow("filled, narrow") << 400 << true;
}

// The floating label's room lies above the text only; the leading and trailing icons
// stand in the middle of the whole box, as the fields' labels do when they rest.
void TestInputDecorator::iconsSitInTheMiddleOfTheBox()
{
    QFETCH(int, width);
    QFETCH(bool, filled);
    QWidget window;
    TDateTimeTextField::Config config;
    config.label = QStringLiteral("Start date");
    config.clearable = true;
    if (filled)
        config.value = QStringLiteral("11/12/2026 10:30");
    auto *field = new TDateTimeTextField(config, &window);
    field->setGeometry(10, 10, 300, 120);
    window.resize(width, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    TInputDecorator *box = field->decorator();
    const QList<TIcon *> icons = box->findChildren<TIcon *>();
    int seen = 0;
    for (TIcon *icon : icons) {
        // An empty field still has its hidden clear icon among the children, and the position of a
        // hidden icon says nothing. isVisibleTo() asks about the icon's state within the box,
        // whatever the window's state.
        if (!icon->isVisibleTo(box))
            continue;
        ++seen;
        // findChildren() also returns nested icons, whose own geometry is relative to their direct
        // parent; mapping puts them all in the box's coordinates.
        const QRect r(icon->mapTo(box, QPoint(0, 0)), icon->size());
        QVERIFY2(qAbs(r.center().y() - box->rect().center().y()) <= 1,
                 qPrintable(QStringLiteral("icon %1 at %2..%3 in a box %4 high")
                                .arg(icon->config().icon)
                                .arg(r.top())
                                .arg(r.bottom())
                                .arg(box->height())));
    }
    // Without the count the test would pass when no icon was visible and the loop checked nothing.
    // An empty field shows one icon, and a value adds the clear icon.
    QCOMPARE(seen, filled ? 2 : 1);
}

QTEST_MAIN(TestInputDecorator)
#include "tst_input_decorator.moc"

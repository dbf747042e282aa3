#include "e2e/support/e2e_session.h"

#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

// The steps that aim the pointer at a widget, on a plain window: what they aim at must be
// what the press reaches, also while the window is still laying its widgets out.
class TstE2ePointerSteps : public QObject
{
    Q_OBJECT
private slots:
    void clickThroughReachesAWidgetWhoseLayoutIsPending_data();
    void clickThroughReachesAWidgetWhoseLayoutIsPending();
};

void TstE2ePointerSteps::clickThroughReachesAWidgetWhoseLayoutIsPending_data()
{
    QTest::addColumn<bool>("rowAddedAbove");
    QTest::newRow("laid out") << false;
    // As a list's header built anew when its rows came: the row below moves down once the
    // queued layout pass runs, and another field takes its old place.
    QTest::newRow("a row added above, not yet laid out") << true;
}

void TstE2ePointerSteps::clickThroughReachesAWidgetWhoseLayoutIsPending()
{
    QFETCH(bool, rowAddedAbove);
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    auto *target = new QLineEdit(&window);
    target->setObjectName(QStringLiteral("target"));
    column->addWidget(target);
    column->addStretch(1);
    window.resize(400, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    if (rowAddedAbove) {
        auto *other = new QLineEdit(&window);
        other->setObjectName(QStringLiteral("other"));
        other->setMinimumHeight(target->height() * 3);
        column->insertWidget(0, other);
        QVERIFY(!other->isVisible());
    }
    E2eSession session;
    QVERIFY(session.clickThrough(target, "the field"));
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(target));
}

TALLYVANE_E2E_MAIN(TstE2ePointerSteps)
#include "tst_e2e_pointer_steps.moc"

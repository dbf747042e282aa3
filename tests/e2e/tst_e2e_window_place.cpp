#include "e2e/support/e2e_session.h"
#include "my_app.h"

#include <QtTest>

// The window keeps its size and place between runs: each start shows it where the last one
// was closed, on the X server (with or without a window manager) as offscreen.
class TstE2eWindowPlace : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void comesBackWhereItWasClosed();

private:
    E2eSession m_session;
};

void TstE2eWindowPlace::initTestCase()
{
    QVERIFY(m_session.start());
}

void TstE2eWindowPlace::cleanupTestCase()
{
    m_session.stop();
}

void TstE2eWindowPlace::comesBackWhereItWasClosed()
{
    MyApp *first = m_session.window();
    first->resize(1100, 700);
    first->move(137, 0); // at the top, where a bare X server puts a new window
    QTRY_COMPARE(first->pos(), QPoint(137, 0));
    QTRY_COMPARE(first->size(), QSize(1100, 700));
    const QRect closedAt = first->geometry();
    first->close();

    // Several starts in a row: a shift would add up.
    for (int start = 1; start <= 3; ++start) {
        MyApp next;
        next.show();
        QVERIFY(QTest::qWaitForWindowExposed(&next));
        QTest::qWait(200); // a window manager, another process, may still move it
        QCOMPARE(next.geometry(), closedAt);
        next.close();
    }
}

TALLYVANE_E2E_MAIN(TstE2eWindowPlace)
#include "tst_e2e_window_place.moc"

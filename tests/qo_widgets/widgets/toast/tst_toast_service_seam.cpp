/*
 * Checks that toasts raised through the static service calls reach the recorder, one line per call
 * as kind, title and message, in call order. An omitted title is recorded as "-", an empty QString
 * as an empty field.
 */
#include "qo_widgets/widgets/toast/t_toast_service.h"
#include "support/toast_recorder.h"

#include <QtTest>

class TestToastServiceSeam : public QObject
{
    Q_OBJECT
private slots:
    void recordsKindTitleAndMessageInOrder();
};

void TestToastServiceSeam::recordsKindTitleAndMessageInOrder()
{
    ToastRecorder recorder;
    TToastService::success({}, QStringLiteral("Saved"));
    TToastService::error({}, QStringLiteral("Failed"), QString());
    TToastService::warning({}, QStringLiteral("Careful"), QStringLiteral("Note"));
    QCOMPARE(recorder.lines(), (QStringList{QStringLiteral("success|-|Saved"), QStringLiteral("error||Failed"),
                                            QStringLiteral("warning|Note|Careful")}));
}

QTEST_MAIN(TestToastServiceSeam)
#include "tst_toast_service_seam.moc"

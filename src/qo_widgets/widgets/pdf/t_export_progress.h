#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>

#include <functional>

class QProgressBar;

// The progress of an export, shown over its host once the export has run for a
// second; gone when the object goes.
class TExportProgress
{
public:
    static constexpr qint64 showAfterMs = 1000;

    explicit TExportProgress(QWidget *host, std::function<qint64()> elapsedMs = {});
    ~TExportProgress();

    // Rows done of rows; repaints at once when shown, as the export holds the thread.
    void update(int done, int total);
    bool isShown() const;
    QProgressBar *bar() const;

private:
    QPointer<QWidget> m_host;
    std::function<qint64()> m_elapsedMs;
    QElapsedTimer m_clock;
    QPointer<QProgressBar> m_bar;
};

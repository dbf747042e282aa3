/*
 * Puts a progress bar over the host of a long task, but only once the elapsed time reaches the
 * threshold, so short tasks show nothing. The caller drives it through update.
 */
#include "qo_widgets/widgets/pdf/t_export_progress.h"

#include <QCoreApplication>
#include <QProgressBar>

TExportProgress::TExportProgress(QWidget *host, std::function<qint64()> elapsedMs)
    : m_host(host), m_elapsedMs(std::move(elapsedMs))
{
    m_clock.start();
    if (!m_elapsedMs)
        m_elapsedMs = [this] { return m_clock.elapsed(); };
}

TExportProgress::~TExportProgress()
{
    // If the host has already deleted the bar, the guarded pointer is null and this does nothing.
    delete m_bar;
}

bool TExportProgress::isShown() const
{
    return !m_bar.isNull();
}

QProgressBar *TExportProgress::bar() const
{
    return m_bar.data();
}

void TExportProgress::update(int done, int total)
{
    if (!m_host)
        return;
    if (!m_bar) {
        if (m_elapsedMs() < showAfterMs)
            return;
        m_bar = new QProgressBar(m_host);
        m_bar->setAccessibleName(QStringLiteral("Export progress"));
        m_bar->setFormat(QStringLiteral("Exporting %v of %m rows"));
        m_bar->setTextVisible(true);
        // A host 1000 wide gets a bar of 320 at x 340; one 200 wide is filled from x 0.
        const int w = std::min(320, m_host->width());
        m_bar->setGeometry((m_host->width() - w) / 2, 8, w, 24);
        m_bar->raise();
        m_bar->show();
    }
    m_bar->setRange(0, total);
    m_bar->setValue(done);
    // Lets the bar repaint while user input waits.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

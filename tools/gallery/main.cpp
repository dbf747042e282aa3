/*
 * Starts the gallery, either as a normal window or, with the screenshot option, as a run that
 * writes pictures and quits. The picture run drives the window through each theme and width, waits
 * in a short event loop after each change and then grabs the page, some of its sections and the
 * overlays.
 */
#include "gallery_window.h"
#include "table_gallery_page.h"

#include "qo_widgets/base/view_context.h"
#include "qo_widgets/helpers/appearance/t_theme_host.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QTimer>

namespace {
// Waits while events are still handled, unlike a sleep, so queued calls, layouts and timers get
// their turn before a picture is taken.
void settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Writes light and dark, desktop and mobile pictures of the page and of the overlays.
int screenshots(GalleryWindow &window, const QString &dir)
{
    QDir().mkpath(dir);
    for (bool dark : {false, true}) {
        for (bool mobile : {false, true}) {
            window.setDark(dark);
            window.setMobile(mobile); // rebuilds the page
            settle(1200);
            const QString name = QStringLiteral("%1/gallery-%2-%3.png")
                                     .arg(dir, dark ? QStringLiteral("dark") : QStringLiteral("light"),
                                          mobile ? QStringLiteral("mobile") : QStringLiteral("desktop"));
            // The whole page, not only what the window shows of it.
            QWidget *page = window.page();
            // The page only grows, never shrinks, to reach its full height. It has to be fetched
            // after setMobile(), which deletes the page before it.
            page->resize(page->width(), std::max(page->height(), page->sizeHint().height()));
            page->grab().save(name);
            // The table samples do not depend on theme or width, so one pass out of four writes
            // them.
            if (!dark && !mobile)
                if (auto *table = dynamic_cast<TableGalleryPage *>(
                        page->findChild<QWidget *>(QStringLiteral("gallery_record_table_page"))))
                    table->exportSamples(dir);
            // The input sections on their own, for a closer look.
            for (const char *section :
                 {"gallery_inputs", "gallery_form", "gallery_lists", "gallery_record_table"}) {
                // Dropping the 8 characters of "gallery_" turns gallery_form into
                // form-light-desktop.png. A section that is not on the page is skipped.
                if (QWidget *card = page->findChild<QWidget *>(QLatin1String(section)))
                    card->grab().save(QString(name).replace(QStringLiteral("gallery-"),
                                                            QLatin1String(section).mid(8) + QLatin1Char('-')));
            }
        }
        // The inner loop ends on the mobile width, so go back to the wide window for the overlays.
        window.setMobile(false);
        settle(300);
        window.showOverlays();
        settle(900);
        window.grab().save(QStringLiteral("%1/overlays-%2.png")
                               .arg(dir, dark ? QStringLiteral("dark") : QStringLiteral("light")));
        window.rebuild();
        settle(200);
    }
    return 0;
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("qo_widgets gallery"));
    QCommandLineParser parser;
    parser.addHelpOption();
    QCommandLineOption shots(QStringLiteral("screenshot"), QStringLiteral("Write pictures into <dir> and quit."),
                             QStringLiteral("dir"));
    parser.addOption(shots);
    parser.process(app);

    TThemeHost::instance().setApplyToApplication(true);
    // Declared after the application object and therefore destroyed before it, as Qt requires of
    // widgets.
    GalleryWindow window;
    ViewContext::setMainWindow(&window);
    window.resize(1280, 900);
    window.show();
    // The picture run needs the window shown but not app.exec(), because settle() runs its own
    // event loops.
    if (parser.isSet(shots))
        return screenshots(window, parser.value(shots));
    return app.exec();
}

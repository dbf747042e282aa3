#pragma once

#include "qo_widgets/configs/theme/t_list_theme.h"
#include "qo_widgets/widgets/list/t_list_auto_page_size.h"
#include "qo_widgets/widgets/list/t_list_controller_base.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QVariantAnimation;
class QVBoxLayout;
class TListRows;
class TListView;

// What every list view does whatever its item type: it takes its page size from
// its height and loads its first page itself, loads more at the end of the
// scroll when asked (and until its view is filled), shows the loading bar, the
// empty and error messages, and plays the entry animation of its rows.
class TListBase : public QWidget
{
    Q_OBJECT

public:
    ~TListBase() override;

    TListControllerBase *controller() const { return m_controller; }
    const TListTheme &theme() const { return m_theme; }
    void setTheme(const TListTheme &theme);
    TListView *view() const { return m_view; }
    QWidget *loadingBar() const { return m_loadingBar; }
    QWidget *header() const { return m_header; }
    QWidget *footer() const { return m_footer; }
    // The entry animation's value the rows are shown at, 1 when settled.
    double animationValue() const;
    // The same rows shown anew by this list (a table turning to cards): their entrance goes
    // on from where `previous` showed it, or stays done, instead of playing again.
    void continueEntranceOf(const TListBase &previous);

protected:
    TListBase(TListControllerBase *controller, TListTheme theme, QWidget *parent);
    // Called by the typed list once its rows can be read.
    void start(TListRows *rows, const std::function<QWidget *(QWidget *)> &beforeItemsBuilder);
    void bindController(TListControllerBase *controller);

    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onStateChanged();
    void handleAutoItemsPerPage();
    void applyAutoItemsPerPage();
    void scheduleFillCheck();
    void loadMoreIfAtEnd();
    bool animationEnabled() const;

    QPointer<TListControllerBase> m_controller;
    TListTheme m_theme;
    TListView *m_view = nullptr;
    QVBoxLayout *m_layout = nullptr;
    QWidget *m_loadingBar = nullptr;
    QWidget *m_header = nullptr;
    QWidget *m_footer = nullptr;
    QVariantAnimation *m_entry = nullptr;
    bool m_entryStarted = false;
    bool m_entrySettled = false; // taken over done from a previous list
    int m_entryResumeMs = 0; // where a taken-over entrance goes on
    int m_providedItemsPerPage = 0;
    TListAutoPageSize m_autoPageSize;
    bool m_fillCheckPending = false;
    bool m_autoPageSizePending = false;
};

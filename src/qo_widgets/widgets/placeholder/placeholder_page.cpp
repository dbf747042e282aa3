/*
 * Shows a title in the middle of the page and restyles it when the theme changes. The label has to
 * exist before applyTheme first runs, since that writes the font and colour to it.
 */
#include "qo_widgets/widgets/placeholder/placeholder_page.h"

#include "qo_widgets/extensions/view_context_x.h"
#include "qo_widgets/helpers/t_theme_watcher.h"

#include <QLabel>
#include <QVBoxLayout>

PlaceholderPage::PlaceholderPage(const QString &title, QWidget *parent) : QWidget(parent), m_title(title)
{
    setObjectName(QStringLiteral("placeholderPage"));
    auto *column = new QVBoxLayout(this);
    column->addStretch(1);
    m_label = new QLabel(title, this);
    // A title with markup characters is shown as written.
    m_label->setTextFormat(Qt::PlainText);
    m_label->setAlignment(Qt::AlignCenter);
    column->addWidget(m_label);
    // Added below the label only, so the title sits slightly above the middle.
    column->addSpacing(16);
    column->addStretch(1);
    new TThemeWatcher(this, [this] { applyTheme(); });
    applyTheme();
}

void PlaceholderPage::applyTheme()
{
    m_label->setFont(ViewContextX::font(this, 24, QFont::Bold));
    QPalette palette = m_label->palette();
    palette.setColor(QPalette::WindowText, ViewContextX::colorScheme(this).onSurface);
    m_label->setPalette(palette);
}

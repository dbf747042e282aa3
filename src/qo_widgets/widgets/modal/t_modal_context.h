#pragma once

#include "qo_widgets/widgets/modal/t_modal_route.h"

#include <QPointer>
#include <QWidget>

#include <optional>

// The handle a dialog's builders receive: closes the dialog with a result of type T.
template<typename T>
class TModalContext
{
public:
    TModalContext(TModalRoute *route, QWidget *context) : m_route(route), m_context(context) {}

    // A widget inside the dialog (for theme and size questions).
    QWidget *context() const { return m_context; }

    void close(std::optional<T> result = std::nullopt) const
    {
        if (!m_route)
            return;
        if (result)
            m_route->close(std::any(std::move(*result)));
        else
            m_route->close();
    }

private:
    QPointer<TModalRoute> m_route;
    QPointer<QWidget> m_context;
};

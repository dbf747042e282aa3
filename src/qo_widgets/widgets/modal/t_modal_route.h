#pragma once

#include <QObject>
#include <QPointer>

#include <any>
#include <coroutine>
#include <memory>
#include <optional>

class TFocusReturn;
class TModal;

// One open dialog: the overlay widget and the result handed back when it closes.
class TModalRoute : public QObject
{
    Q_OBJECT
public:
    // Shared with the awaiting caller, which may outlive the route.
    struct State
    {
        bool closed = false;
        // The dialog's widgets are destroyed too: what they showed may go now.
        bool gone = false;
        std::optional<std::any> result;
        std::coroutine_handle<> waiting;
    };

    explicit TModalRoute(QObject *parent = nullptr);
    ~TModalRoute() override;

    void setModal(TModal *modal);
    TModal *modal() const { return m_modal; }
    // Who gets the keyboard back when the dialog closes holding it.
    void setFocusReturn(TFocusReturn *focusReturn);
    QWidget *opener() const;
    bool isClosed() const { return m_state->closed; }
    std::shared_ptr<State> state() const { return m_state; }

    // Closes the dialog with an optional result; later calls do nothing.
    void close(std::optional<std::any> result = std::nullopt);

    // co_await route->closedAwaiter(): resumes on the turn of the event loop after the
    // closed dialog's widgets were destroyed, however many loops deep the close came, so
    // a caller may free at once what the dialog showed (a form and its values).
    struct Awaiter
    {
        std::shared_ptr<State> state;
        bool await_ready() const noexcept { return state->gone; }
        void await_suspend(std::coroutine_handle<> h) noexcept { state->waiting = h; }
        std::optional<std::any> await_resume() { return state->result; }
    };
    Awaiter closedAwaiter() const { return {m_state}; }

signals:
    void closed();

private:
    void finishClose(std::optional<std::any> result, bool giveFocusBack);

    std::shared_ptr<State> m_state = std::make_shared<State>();
    QPointer<TModal> m_modal;
    QPointer<TFocusReturn> m_focusReturn;
};

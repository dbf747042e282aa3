#pragma once

// Sets a controller's busy flag for one long action and clears it however the action
// ends, so that a send or an update of the totals is refused while another runs.
class BusyScope
{
public:
    explicit BusyScope(bool &flag) : m_flag(flag) { m_flag = true; }
    ~BusyScope() { m_flag = false; }
    BusyScope(const BusyScope &) = delete;
    BusyScope &operator=(const BusyScope &) = delete;

private:
    bool &m_flag;
};

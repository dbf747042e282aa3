/*
 * Keeps the sidebar flag for the run and writes each toggle to the preference store. The first
 * call of instance() reads the start-up flag, so initializeApp must have run by then.
 */
#include "qo_widgets/helpers/appearance/sidebar_notifier.h"

#include "qo_widgets/helpers/appearance/appearance_preferences.h"
#include "qo_widgets/helpers/appearance/t_key_value_store.h"

#include <memory>

namespace {
std::unique_ptr<SidebarNotifier> &sharedSidebarNotifier()
{
    static std::unique_ptr<SidebarNotifier> notifier;
    return notifier;
}
} // namespace

SidebarNotifier::SidebarNotifier(bool initial) : m_state(initial) {}

SidebarNotifier &SidebarNotifier::instance()
{
    auto &notifier = sharedSidebarNotifier();
    if (!notifier)
        notifier.reset(new SidebarNotifier(AppearancePreferences::initialSidebarMinified()));
    return *notifier;
}

void SidebarNotifier::resetForTesting()
{
    // References handed out by instance() dangle after this; the next call builds a new notifier.
    sharedSidebarNotifier().reset();
}

void SidebarNotifier::toggleSidebar()
{
    m_state = !m_state;
    // The flag is already flipped, so a slot that calls state() sees the new value; the store is
    // written after directly connected slots return.
    emit stateChanged(m_state);
    saveSidebar(m_state);
}

void SidebarNotifier::saveSidebar(bool minified)
{
    AppearancePreferences::store()->setBool(AppearancePreferences::sidebarMinifiedKey, minified);
}

#include "qo_widgets/widgets/form/t_field_prop.h"

#include <algorithm>

TFieldPropBase::~TFieldPropBase()
{
    // Subclasses dispose first; this only keeps the bookkeeping of a bare base sound.
    TFieldPropBase::dispose();
}

void TFieldPropBase::dispose()
{
    if (m_disposed && m_sources.empty() && m_followers.empty())
        return;
    m_disposed = true;
    // Unregister from the props this one follows, so they never write into it again.
    const auto sources = m_sources;
    m_sources.clear();
    for (TFieldPropBase *source : sources)
        source->removeSubscriber(this);
    // Followers forget this source.
    const auto followers = m_followers;
    m_followers.clear();
    for (TFieldPropBase *follower : followers)
        follower->forgetSource(this);
}

void TFieldPropBase::addSource(TFieldPropBase *source)
{
    if (std::find(m_sources.begin(), m_sources.end(), source) == m_sources.end())
        m_sources.push_back(source);
}

void TFieldPropBase::addFollower(TFieldPropBase *target)
{
    if (std::find(m_followers.begin(), m_followers.end(), target) == m_followers.end())
        m_followers.push_back(target);
}

void TFieldPropBase::forgetSource(TFieldPropBase *source)
{
    m_sources.erase(std::remove(m_sources.begin(), m_sources.end(), source), m_sources.end());
}

void TFieldPropBase::forgetFollower(TFieldPropBase *target)
{
    m_followers.erase(std::remove(m_followers.begin(), m_followers.end(), target), m_followers.end());
}

/*
 * Keeps watched pointers in step with the pages owned here. Removal and replacement null the
 * holders first and free the records after, so a holder is never left naming a freed page.
 */
#include "core/PageStack.h"

void CPageStack::push_back(std::unique_ptr<InterviewPage> page)
{
    // A null page is dropped, which lets RenumberEntries use each entry untested.
    if (page)
        m_pages.push_back(std::move(page));
}

void CPageStack::RemoveAt(size_t index)
{
    if (index >= m_pages.size())
        return;
    Forget(m_pages[index].get());
    m_pages.erase(m_pages.begin() + static_cast<std::ptrdiff_t>(index));
}

void CPageStack::clear()
{
    ForgetAll();
    m_pages.clear();
}

CPageStack& CPageStack::operator=(CPageArray&& pages)
{
    ForgetAll();
    m_pages = std::move(pages);
    return *this;
}

void CPageStack::Forget(const InterviewPage* page)
{
    for (InterviewPage** holder : m_watchers) {
        if (*holder == page)
            *holder = nullptr;
    }
}

void CPageStack::ForgetAll()
{
    for (InterviewPage** holder : m_watchers)
        *holder = nullptr;
}

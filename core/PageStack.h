// The interview page stack: the pages the user has passed through, oldest
// first, owned here. Whoever holds a pointer to one of its records (the
// interview engine's current page) watches the stack, and loses that
// pointer the moment the record leaves it, so nothing reads a freed page.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "core/HistoryRecords.h"
#include "core/InterviewPage.h"

class CPageStack {
public:
    CPageStack() = default;
    CPageStack(const CPageStack&) = delete;
    CPageStack& operator=(const CPageStack&) = delete;

    size_t size() const { return m_pages.size(); }
    bool empty() const { return m_pages.empty(); }
    InterviewPage* operator[](size_t i) const { return m_pages[i].get(); }
    InterviewPage* back() const { return m_pages.empty() ? nullptr : m_pages.back().get(); }
    const CPageArray& Pages() const { return m_pages; }

    void push_back(std::unique_ptr<InterviewPage> page);
    // Frees the record at the index; nothing past the end.
    void RemoveAt(size_t index);
    void clear();
    // The whole stack replaced (a return's stack loaded).
    CPageStack& operator=(CPageArray&& pages);

    // The navigation history's entries moved: a page's entry index becomes
    // moved(index), which answers -1 for an entry that is gone. Pages
    // without an entry (-1) keep -1.
    template <class Moved>
    void RenumberEntries(Moved moved)
    {
        for (auto& page : m_pages) {
            if (page->m_nPageId >= 0)
                page->m_nPageId = moved(page->m_nPageId);
        }
    }

    // A pointer that must not outlive its record; set to null when the
    // record it names leaves the stack. Not owned.
    void Watch(InterviewPage** holder) { m_watchers.push_back(holder); }
    void Unwatch(InterviewPage** holder) { std::erase(m_watchers, holder); }

private:
    void Forget(const InterviewPage* page);
    void ForgetAll();

    CPageArray m_pages;
    std::vector<InterviewPage**> m_watchers;
};

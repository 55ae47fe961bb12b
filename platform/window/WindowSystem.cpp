/*
 * Keeps the table that turns window handles into nodes, together with the shared state of the
 * window layer. A handle packs a slot index and a generation, so a handle kept after its node was
 * released stops resolving even when another window takes the slot. A released node stays in place
 * while one of its handlers is running, and the last handler to finish frees it.
 */
#include "platform/window/WindowSystem.h"

#include <algorithm>

#include "platform/window/CWnd.h"
#include "platform/window/WindowObjectAccess.h"

static_assert(sizeof(void*) == 8, "window handles pack a slot and a generation into 64 bits");

namespace {

HWND MakeHandle(uint32_t slot, uint32_t generation)
{
    // The slot is stored plus one, so slot 0 does not give a low half of zero, which LookupAny
    // rejects. Slot 0 with generation 1 becomes 0x100000001.
    const uint64_t v = (static_cast<uint64_t>(generation) << 32) | (static_cast<uint64_t>(slot) + 1);
    return reinterpret_cast<HWND>(static_cast<uintptr_t>(v));
}

}  // namespace

WindowSystem& WindowSystem::Get()
{
    static WindowSystem* system = new WindowSystem;  // lives for the whole run
    return *system;
}

WindowNode* WindowSystem::LookupAny(HWND hwnd) const
{
    const auto v = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(hwnd));
    const uint32_t low = static_cast<uint32_t>(v & 0xFFFFFFFFu);
    if (low == 0)
        return nullptr;
    const uint32_t slot = low - 1;
    if (slot >= m_slots.size())
        return nullptr;
    const Slot& s = m_slots[slot];
    if (s.generation != static_cast<uint32_t>(v >> 32) || !s.node)
        return nullptr;
    return s.node.get();
}

WindowNode* WindowSystem::Lookup(HWND hwnd) const
{
    WindowNode* node = LookupAny(hwnd);
    return node && node->IsAlive() ? node : nullptr;
}

WindowNode* WindowSystem::NewNode()
{
    uint32_t slot;
    // A reused slot keeps the generation that ReleaseNode raised, so the new handle differs from
    // the previous one.
    if (!m_free.empty()) {
        slot = m_free.back();
        m_free.pop_back();
    } else {
        slot = static_cast<uint32_t>(m_slots.size());
        m_slots.emplace_back();
    }
    Slot& s = m_slots[slot];
    s.node = std::make_unique<WindowNode>();
    s.node->slot = slot;
    s.node->hwnd = MakeHandle(slot, s.generation);
    return s.node.get();
}

void WindowSystem::ReleaseNode(WindowNode* node)
{
    node->state = WindowNode::State::Dead;
    // A handler still uses this node. The Dead state stays set, and FinishDispatch calls again
    // when the depth reaches zero.
    if (node->dispatchDepth > 0)
        return;
    // The object may delete itself here; nothing of it is touched after.
    if (CWnd* target = node->pendingPostNcDestroy) {
        // Cleared before the call, so a second pass cannot notify the object twice.
        node->pendingPostNcDestroy = nullptr;
        WindowObjectAccess::ClearPendingDestroy(target);
        target->PostNcDestroy();
    }
    if (node->top)
        DetachDCsOf(node);
    const uint32_t slot = node->slot;
    Slot& s = m_slots[slot];
    if (s.node.get() != node)
        return;
    // The node leaves the table before it is destroyed, so destructors that look up its handle
    // find nothing.
    std::unique_ptr<WindowNode> dying = std::move(s.node);
    // Old handles now fail the comparison in LookupAny. On wrap-around zero is skipped: 0xFFFFFFFF
    // is followed by 1.
    ++s.generation;
    if (s.generation == 0)
        s.generation = 1;
    m_free.push_back(slot);
    dying.reset();
}

void WindowSystem::FinishDispatch(WindowNode* node)
{
    if (--node->dispatchDepth == 0 && node->state == WindowNode::State::Dead)
        ReleaseNode(node);
}

void WindowSystem::RaiseTopLevel(WindowNode* node)
{
    auto it = std::find(topLevels.begin(), topLevels.end(), node);
    if (it == topLevels.end() || it == topLevels.begin())
        return;
    topLevels.erase(it);
    topLevels.insert(topLevels.begin(), node);
}

void WindowSystem::Reset()
{
    StopScrollBarTracking();
    while (!topLevels.empty()) {
        const size_t before = topLevels.size();
        ::DestroyWindow(topLevels.front()->hwnd);
        // DestroyWindow returns early for a window already being destroyed and leaves it listed.
        // Dropping the entry here lets the loop move on.
        if (topLevels.size() == before)
            topLevels.erase(topLevels.begin());
    }
    posted.clear();
    input.clear();
    quitPosted = false;
    quitCode = 0;
    timers.clear();
    focus = nullptr;
    focusAnnounced = false;
    capture = nullptr;
    active = nullptr;
    mainWindow = nullptr;
    appActive = false;
    std::fill(std::begin(keyState), std::end(keyState), 0);
    std::fill(std::begin(asyncKeyState), std::end(asyncKeyState), 0);
    cursorPos = POINT{};
    lastKeyValid = false;
    lastClickWindow = nullptr;
    lastClickButton = -1;
    modalDepth = 0;
    ResetInputState();
    ResetCursorState();
}

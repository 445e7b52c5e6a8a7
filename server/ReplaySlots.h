#pragma once

#include <atomic>

/// The replays that may run at once. A request that finds every slot taken is answered at once
/// (503 with Retry-After) rather than queued.
class ReplaySlots {
public:
    explicit ReplaySlots(int slots) : m_free(slots) {}

    /// A slot held for one replay, given back when it goes.
    class Held {
    public:
        explicit Held(ReplaySlots* slots) : m_slots(slots) {}
        ~Held() {
            if (m_slots) m_slots->m_free.fetch_add(1);
        }
        Held(const Held&) = delete;
        Held& operator=(const Held&) = delete;
        Held(Held&& other) noexcept : m_slots(other.m_slots) { other.m_slots = nullptr; }
        Held& operator=(Held&&) = delete;
        explicit operator bool() const { return m_slots != nullptr; }

    private:
        ReplaySlots* m_slots;
    };

    /// A slot, or an empty Held when none is free.
    Held tryTake() {
        int free = m_free.load();
        while (free > 0) {
            if (m_free.compare_exchange_weak(free, free - 1)) return Held(this);
        }
        return Held(nullptr);
    }

private:
    std::atomic<int> m_free;
};

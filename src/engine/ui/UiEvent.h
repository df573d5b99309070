#pragma once
// A list of listeners that UI elements call: a button's clicks, a field's or a scroll view's
// value changes. Listeners may add or remove listeners while the list runs: one added during a
// call waits for the next call, one removed does not run.
#include <functional>
#include <memory>
#include <vector>

namespace eng {

template <class... Args>
class UiEvent final {
  public:
    using Listener = std::function<void(Args...)>;

    // Returns a handle for RemoveListener.
    int AddListener(Listener listener) {
        auto slot = std::make_shared<Slot>(Slot{nextHandle_++, std::move(listener), true});
        slots_.push_back(slot);
        return slot->handle;
    }
    void RemoveListener(int handle) {
        for (size_t i = 0; i < slots_.size(); ++i)
            if (slots_[i]->handle == handle) {
                slots_[i]->live = false;
                slots_.erase(slots_.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
    }
    void RemoveAllListeners() {
        for (auto& slot : slots_)
            slot->live = false;
        slots_.clear();
    }
    int listenerCount() const { return static_cast<int>(slots_.size()); }

    void Invoke(Args... args) {
        const std::vector<std::shared_ptr<Slot>> running = slots_;
        for (const auto& slot : running)
            if (slot->live)
                slot->listener(args...);
    }

  private:
    struct Slot {
        int handle;
        Listener listener;
        bool live;
    };
    std::vector<std::shared_ptr<Slot>> slots_;
    int nextHandle_ = 1;
};

}  // namespace eng

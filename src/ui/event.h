#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace cf::ui {

// An event without arguments: listeners run in the order they were added. Copyable, so it can live
// in a scene component.
class Event {
public:
    void AddListener(std::function<void()> listener) {
        if (listener) {
            listeners_.push_back(std::move(listener));
        }
    }
    void RemoveAllListeners() { listeners_.clear(); }
    bool HasListeners() const { return !listeners_.empty(); }

    // Runs a copy of the list: a listener may destroy the event's owner or add listeners, and the
    // ones added run from the next Invoke on.
    void Invoke() const {
        const std::vector<std::function<void()>> listeners = listeners_;
        for (const auto& listener : listeners) {
            listener();
        }
    }

private:
    std::vector<std::function<void()>> listeners_;
};

}  // namespace cf::ui

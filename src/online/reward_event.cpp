/*
 * Keeps the handlers in an immutable list that writers copy, change and swap in whole, while Raise
 * walks the list it loaded at its start.
 */
#include "online/reward_event.h"

#include <algorithm>

namespace cf::online {

RewardEvent::RewardEvent() : list_(std::make_shared<const List>()) {}

RewardHandlerId RewardEvent::Subscribe(Handler handler) {
    if (!handler) {
        return {};
    }
    // Built once, outside the retry loop, so every attempt uses the same id and flag. Ids count
    // from 1, which keeps 0 for the null id.
    const Entry entry{RewardHandlerId{nextId_.fetch_add(1)},
                      std::make_shared<const Handler>(std::move(handler)),
                      std::make_shared<std::atomic<bool>>(true)};
    std::shared_ptr<const List> current = list_.load();
    std::shared_ptr<const List> next;
    do {
        auto grown = std::make_shared<List>(*current);
        grown->push_back(entry);
        next = std::move(grown);
    } while (!list_.compare_exchange_weak(current, next));
    return entry.id;
}

bool RewardEvent::Unsubscribe(RewardHandlerId id) {
    std::shared_ptr<const List> current = list_.load();
    std::shared_ptr<const List> next;
    std::shared_ptr<std::atomic<bool>> flag;
    // A failed exchange reloads `current`, so the search starts afresh; if another thread removed
    // the id meanwhile, this call returns false.
    do {
        const auto found = std::find_if(current->begin(), current->end(),
                                        [&](const Entry& entry) { return entry.id == id; });
        if (found == current->end()) {
            return false;
        }
        flag = found->subscribed;
        auto shrunk = std::make_shared<List>(*current);
        shrunk->erase(shrunk->begin() + (found - current->begin()));
        next = std::move(shrunk);
    } while (!list_.compare_exchange_weak(current, next));
    // Copies of the list share the flag, so a Raise walking an older snapshot also skips this
    // handler.
    flag->store(false);
    return true;
}

void RewardEvent::Raise() const {
    const std::shared_ptr<const List> snapshot = list_.load();
    for (const Entry& entry : *snapshot) {
        if (entry.subscribed->load()) {
            (*entry.handler)();
        }
    }
}

std::size_t RewardEvent::Count() const {
    return list_.load()->size();
}

}  // namespace cf::online

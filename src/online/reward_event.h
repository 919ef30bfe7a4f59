#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace cf::online {

struct RewardHandlerId {
    std::uint64_t value = 0;

    bool IsNull() const { return value == 0; }
    friend bool operator==(const RewardHandlerId&, const RewardHandlerId&) = default;
};

// A multicast event without arguments. Subscribing and unsubscribing swap the whole handler list
// with compare-and-swap, so they are safe from any thread and from inside a handler while the
// event is being raised. Raise calls the handlers subscribed when it started, in order, skipping
// any unsubscribed since; one subscribed during a Raise is first called by the next.
class RewardEvent {
public:
    using Handler = std::function<void()>;

    RewardEvent();

    // An empty handler is not subscribed (null id).
    RewardHandlerId Subscribe(Handler handler);
    // False when the id is not subscribed.
    bool Unsubscribe(RewardHandlerId id);
    // With no subscribers nothing happens.
    void Raise() const;
    std::size_t Count() const;

private:
    struct Entry {
        RewardHandlerId id;
        std::shared_ptr<const Handler> handler;
        std::shared_ptr<std::atomic<bool>> subscribed;
    };
    using List = std::vector<Entry>;

    std::atomic<std::shared_ptr<const List>> list_;
    std::atomic<std::uint64_t> nextId_{1};
};

}  // namespace cf::online

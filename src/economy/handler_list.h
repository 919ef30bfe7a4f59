#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace cf::economy {

// Names one subscription; the null id (from an empty handler) removes nothing.
struct HandlerId {
    std::uint64_t value = 0;

    bool IsNull() const { return value == 0; }
    friend bool operator==(const HandlerId&, const HandlerId&) = default;
};

// Handlers called in the order they were added. A handler may add or remove handlers while it is
// being called: one added then is first called by the next Raise, one removed then is not called
// again, not even later in the same Raise. Main thread only.
template <typename... Args>
class HandlerList {
public:
    using Handler = std::function<void(Args...)>;

    HandlerId Add(Handler handler) {
        if (!handler) {
            return {};
        }
        const HandlerId id{nextId_++};
        entries_.push_back({id, std::make_shared<Handler>(std::move(handler))});
        return id;
    }

    // False when the id is not (or no longer) subscribed.
    bool Remove(HandlerId id) {
        for (auto& entry : entries_) {
            if (entry.id == id && entry.handler) {
                entry.handler.reset();
                ++removed_;
                Compact();
                return true;
            }
        }
        return false;
    }

    void Raise(Args... args) {
        Depth depth(*this);
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count; ++i) {
            // A copy: the call may add entries and move the vector.
            const std::shared_ptr<Handler> handler = entries_[i].handler;
            if (handler) {
                (*handler)(args...);
            }
        }
    }

    std::size_t Size() const { return entries_.size() - removed_; }

private:
    struct Entry {
        HandlerId id;
        std::shared_ptr<Handler> handler;  // null once removed
    };

    // Keeps indices stable while Raise runs, even when a handler throws.
    class Depth {
    public:
        explicit Depth(HandlerList& list) : list_(list) { ++list_.depth_; }
        ~Depth() {
            --list_.depth_;
            list_.Compact();
        }
        Depth(const Depth&) = delete;
        Depth& operator=(const Depth&) = delete;

    private:
        HandlerList& list_;
    };

    void Compact() {
        if (depth_ > 0 || removed_ == 0) {
            return;
        }
        std::erase_if(entries_, [](const Entry& entry) { return !entry.handler; });
        removed_ = 0;
    }

    std::vector<Entry> entries_;
    std::size_t removed_ = 0;
    int depth_ = 0;
    std::uint64_t nextId_ = 1;
};

}  // namespace cf::economy

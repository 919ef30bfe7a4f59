#include "board/result_event_log.h"

#include <string_view>
#include <type_traits>

#include "board/enums.h"

namespace cf::board {
namespace {

template <class E>
std::string Name(E value) {
    // An empty name gives way to the plain number, so the line still shows which value it was.
    const std::string_view name = EnumName(value);
    return name.empty() ? std::to_string(static_cast<int>(value)) : std::string(name);
}

}  // namespace

std::string Describe(const ResultEvent& event) {
    return std::visit(
        [](const auto& e) -> std::string {
            using E = std::decay_t<decltype(e)>;
            // Split off because this event also prints Special; the others share one layout.
            if constexpr (std::is_same_v<E, TileDestroyedEvent>) {
                return "TileDestroyedEvent " + Name(e.Type) +
                       " Special=" + (e.Special ? "true" : "false") +
                       " Position=" + std::to_string(e.Position);
            } else {
                std::string_view label;
                if constexpr (std::is_same_v<E, BlockerDestroyedEvent>) {
                    label = "BlockerDestroyedEvent";
                } else if constexpr (std::is_same_v<E, SlotDestroyedEvent>) {
                    label = "SlotDestroyedEvent";
                } else if constexpr (std::is_same_v<E, CollectibleCollectedEvent>) {
                    label = "CollectibleCollectedEvent";
                } else if constexpr (std::is_same_v<E, ButterflyDestroyedEvent>) {
                    label = "ButterflyDestroyedEvent";
                } else if constexpr (std::is_same_v<E, BasketDestroyEvent>) {
                    label = "BasketDestroyEvent";
                } else {
                    // An alternative added to ResultEvent without a branch above stops the build
                    // here instead of being labelled a time bomb.
                    static_assert(std::is_same_v<E, TimeBombDestroyEvent>);
                    label = "TimeBombDestroyEvent";
                }
                return std::string(label) + " " + Name(e.Type) +
                       " Position=" + std::to_string(e.Position);
            }
        },
        event);
}

std::vector<ResultEvent> ResultEventLog::Take() {
    std::vector<ResultEvent> taken;
    // The swap leaves the log holding the fresh empty vector, with no event copied.
    taken.swap(events_);
    return taken;
}

std::vector<std::string> ResultEventLog::TakeLines() {
    std::vector<std::string> lines;
    for (const ResultEvent& event : Take()) {
        lines.push_back(Describe(event));
    }
    return lines;
}

void RaiseResultEvents(ecs::World& world, ResultEventLog* log, const ResultEvents& events) {
    for (const ResultEvent& event : events) {
        std::visit([&](const auto& e) { RaiseResultEvent(world, log, e); }, event);
    }
}

}  // namespace cf::board

/*
 * Implements the recording side of Animator: triggers pile up in a list until taken, and
 * parameters live in one map per type. Every mutating method here also renews the stamp, which
 * watchers compare to notice a change; code that edits the fields directly must do so itself.
 */
#include <algorithm>
#include <atomic>

#include "platform/scene/components.h"

namespace cf::scene {
namespace {

// One counter serves all animators, so two of them cannot draw the same stamp. The first value is
// 1, leaving 0 for an animator that was never changed.
std::uint64_t NextStamp() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

// Looks up by string_view and builds a std::string key only when the name is new.
template <class Map, class Value>
void Store(Map& map, std::string_view name, Value value) {
    auto it = map.find(name);
    if (it == map.end()) {
        map.emplace(std::string(name), value);
    } else {
        it->second = value;
    }
}

// A missing name yields a zero value and is not inserted, so reading leaves the map unchanged.
template <class Map>
auto Read(const Map& map, std::string_view name) {
    auto it = map.find(name);
    return it == map.end() ? typename Map::mapped_type{} : it->second;
}

}  // namespace

// Repeats are kept: setting "Hit" twice makes TriggerCount("Hit") 2.
void Animator::SetTrigger(std::string_view name) {
    stamp = NextStamp();
    triggers.emplace_back(name);
}

bool Animator::HasTrigger(std::string_view name) const {
    return TriggerCount(name) > 0;
}

int Animator::TriggerCount(std::string_view name) const {
    return static_cast<int>(std::count(triggers.begin(), triggers.end(), name));
}

// The swap empties the list without copying strings. The stamp changes even if nothing was
// pending.
std::vector<std::string> Animator::TakeTriggers() {
    std::vector<std::string> taken;
    taken.swap(triggers);
    stamp = NextStamp();
    return taken;
}

// The stamp is renewed even when the value stays the same, as in the other two setters.
void Animator::SetBool(std::string_view name, bool value) {
    stamp = NextStamp();
    Store(bools, name, value);
}
void Animator::SetInteger(std::string_view name, int value) {
    stamp = NextStamp();
    Store(ints, name, value);
}
void Animator::SetFloat(std::string_view name, float value) {
    stamp = NextStamp();
    Store(floats, name, value);
}

bool Animator::GetBool(std::string_view name) const {
    return Read(bools, name);
}
int Animator::GetInteger(std::string_view name) const {
    return Read(ints, name);
}
float Animator::GetFloat(std::string_view name) const {
    return Read(floats, name);
}

}  // namespace cf::scene

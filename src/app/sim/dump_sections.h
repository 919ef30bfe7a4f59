#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "ui/base_screen.h"

namespace cf::online {
struct BackendServices;
}

namespace cf::sim {

// What a screen adds to the app's dump while it is the current screen: each section writes its
// fields into the dump's object. A screen gets its fields by registering a section under its name.
class DumpSections {
public:
    using Section = std::function<void(ui::BaseScreen& screen, nlohmann::ordered_json& dump)>;

    void Register(std::string screenName, Section section);
    // Runs the sections of `screen`'s name, in registration order.
    void Add(ui::BaseScreen& screen, nlohmann::ordered_json& dump) const;

private:
    std::multimap<std::string, Section, std::less<>> sections_;
};

// The sections of the whole game's screens; with a back end also its Facebook sign-in
// ("facebook") and the analytics events waiting to be sent ("analyticsQueue") on every screen.
DumpSections AppDumpSections(const online::BackendServices* backend = nullptr);

}  // namespace cf::sim

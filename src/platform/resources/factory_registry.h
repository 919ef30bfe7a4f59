#pragma once

#include <concepts>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/log/log.h"

// Named factories of one product type: popups ("Popups/WinPopup"), screens ("GameScreen"). The
// product is whatever the registrant chooses (an owning pointer, a handle), e.g.
//   FactoryRegistry<std::unique_ptr<Popup>(PopupContext&)> popups;
namespace cf::resources {

template <typename Signature>
class FactoryRegistry;

template <typename Product, typename... Args>
requires std::default_initializable<Product>
class FactoryRegistry<Product(Args...)> {
public:
    using Factory = std::function<Product(Args...)>;

    // `kind` names the registry in errors ("popup", "screen").
    explicit FactoryRegistry(std::string kind) : kind_(std::move(kind)) {}

    // A second factory for a name is a wiring mistake: it is refused and logged, the first stays.
    bool Register(std::string name, Factory factory) {
        if (!factory) {
            log::Error(kind_ + " \"" + name + "\": registered without a factory; ignored");
            return false;
        }
        auto [it, inserted] = factories_.try_emplace(std::move(name), std::move(factory));
        if (!inserted) {
            log::Error(kind_ + " \"" + it->first + "\" is registered twice; keeping the first");
        }
        return inserted;
    }

    bool Exists(std::string_view name) const { return factories_.find(name) != factories_.end(); }

    // An unknown name is logged, naming what is registered, and yields Product{} (null for a
    // pointer or handle).
    Product Create(std::string_view name, Args... args) const {
        auto it = factories_.find(name);
        if (it == factories_.end()) {
            std::string known;
            for (const auto& [registered, factory] : factories_) {
                known += known.empty() ? registered : ", " + registered;
            }
            log::Error("unknown " + kind_ + " \"" + std::string(name) +
                       "\" (registered: " + (known.empty() ? std::string("none") : known) + ")");
            return Product{};
        }
        return it->second(std::forward<Args>(args)...);
    }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        names.reserve(factories_.size());
        for (const auto& [name, factory] : factories_) {
            names.push_back(name);
        }
        return names;
    }

private:
    std::string kind_;
    std::map<std::string, Factory, std::less<>> factories_;
};

}  // namespace cf::resources

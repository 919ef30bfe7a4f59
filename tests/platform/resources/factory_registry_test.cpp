/*
 * Checks a registry that maps names to factory callables of one signature, here an int in and a
 * unique_ptr<Popup> out. Each test builds its own registry, so no registration carries over. The
 * two failure tests start a log capture just before the calls that must fail, then compare both
 * the results and the number of logged errors.
 */
#include "platform/resources/factory_registry.h"

#include <memory>

#include <gtest/gtest.h>

#include "platform/log/log.h"

namespace {

struct Popup {
    explicit Popup(std::string n, int l) : name(std::move(n)), level(l) {}
    virtual ~Popup() = default;
    std::string name;
    int level;
};

using PopupRegistry = cf::resources::FactoryRegistry<std::unique_ptr<Popup>(int)>;

TEST(FactoryRegistry, CreatesByNameAndPassesArguments) {
    PopupRegistry popups("popup");
    popups.Register("Popups/WinPopup",
                    [](int level) { return std::make_unique<Popup>("win", level); });
    popups.Register("Popups/LosePopup",
                    [](int level) { return std::make_unique<Popup>("lose", level); });
    ASSERT_TRUE(popups.Exists("Popups/WinPopup"));
    auto popup = popups.Create("Popups/WinPopup", 12);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->name, "win");
    EXPECT_EQ(popup->level, 12);
}

TEST(FactoryRegistry, UnknownNameIsLoggedWithWhatIsRegistered) {
    PopupRegistry popups("popup");
    popups.Register("Popups/WinPopup",
                    [](int level) { return std::make_unique<Popup>("w", level); });
    // The count below covers both lookups: Exists and Create each miss the name, yet they may log
    // one error between them.
    cf::log::Capture capture;
    EXPECT_FALSE(popups.Exists("Popups/WinPopups"));
    EXPECT_EQ(popups.Create("Popups/WinPopups", 1), nullptr);
    EXPECT_EQ(capture.ErrorCount(), 1);
    EXPECT_NE(capture.Text().find("unknown popup \"Popups/WinPopups\""), std::string::npos)
        << capture.Text();
    EXPECT_NE(capture.Text().find("registered: Popups/WinPopup"), std::string::npos);
}

TEST(FactoryRegistry, SecondRegistrationOfANameIsRefused) {
    PopupRegistry popups("popup");
    EXPECT_TRUE(popups.Register("Popups/WinPopup",
                                [](int level) { return std::make_unique<Popup>("first", level); }));
    cf::log::Capture capture;
    EXPECT_FALSE(popups.Register(
        "Popups/WinPopup", [](int level) { return std::make_unique<Popup>("second", level); }));
    // A null factory is refused as well and leaves no entry behind, so Names still holds a single
    // name at the end.
    EXPECT_FALSE(popups.Register("Popups/Empty", nullptr));
    EXPECT_EQ(capture.ErrorCount(), 2);
    // The refused call must not replace the stored factory, otherwise this would read "second".
    EXPECT_EQ(popups.Create("Popups/WinPopup", 0)->name, "first");
    EXPECT_EQ(popups.Names(), std::vector<std::string>{"Popups/WinPopup"});
}

}  // namespace

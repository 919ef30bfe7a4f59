#pragma once

#include <algorithm>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/scene/component_box.h"
#include "platform/scene/scene.h"
#include "platform/sequence/routine.h"
#include "platform/sequence/sequencer.h"
#include "ui/popup.h"
#include "ui/ui_context.h"

namespace cf::ui {

class SoundSystem;

// Base of every screen controller. Everything the screen makes goes under Root(), which is
// destroyed with the screen; popups do not outlive it.
//
// Popups open over a dimming panel each and close last-opened-first: CurrentPopups and
// currentPanels hold their roots, top at the back.
class BaseScreen {
public:
    static constexpr float PanelAlpha = 0.859375f;
    static constexpr float PanelFadeSeconds = 0.2f;

    // Makes the screen's root, its interface root (Canvas) and the default dimming panel template
    // (Panel). A screen given sound collections gets a sound system over them.
    BaseScreen(UiContext& ui, std::string name);
    virtual ~BaseScreen();
    BaseScreen(const BaseScreen&) = delete;
    BaseScreen& operator=(const BaseScreen&) = delete;

    scene::ObjectId Canvas;
    scene::ObjectId Panel;  // a template: an inactive object with a Panel and an image
    std::vector<scene::ObjectId> CurrentPopups;
    std::vector<scene::ObjectId> currentPanels;
    // Raises every popup and its panel by this many sorting orders once it is filled: a screen
    // whose own interface draws above the default layers keeps its popups above it.
    int PopupLayer = 0;
    // Each popup opened over another rises this much more, so it and everything in it (its
    // panel too) draws above the popups below. No popup uses this many orders of its own.
    static constexpr int PopupDepthStride = 40;
    // The sorting base of the popup opened `depth` popups deep (0: the first).
    int PopupSortingBase(std::size_t depth) const {
        return PopupLayer + static_cast<int>(depth) * PopupDepthStride;
    }
    // The sorting base of the top popup (set before its opener fills it), PopupLayer with none.
    int TopPopupSortingBase() const { return std::max(topPopupBase_, PopupLayer); }

    // Starts loading the popup resource `popupName`; at least a frame later the popup is shown
    // over a new dimming panel, `onOpened` gets it before its first frame, and with
    // `clickablePanel` a tap on the panel closes it. An unknown name is logged and nothing opens.
    template <class T>
    void OpenPopup(std::string popupName, std::function<void(T&)> onOpened = {},
                   bool clickablePanel = false);
    // Closes the top popup; nothing when there is none or it no longer exists.
    void CloseCurrentPopup();
    // Bookkeeping of Popup::Close: pops the top popup and fades its panel out.
    void ClosePopup();

    Popup* FindPopup(scene::ObjectId root) const;
    // The top popup as a T, or null (none open, gone, or of another class).
    template <class T>
    T* TopPopup() const;
    int LoadingPopups() const { return loading_; }
    // A popup is open: the board ignores the pointer meanwhile.
    bool HasOpenPopup() const { return !CurrentPopups.empty(); }

    // The screen's own button of that name, for drivers (the simulator, tests): an active named
    // pointer target under Root() outside the open popups ("parent/name" for a shared name);
    // null when there is none. Screens whose buttons are made on demand override it.
    virtual scene::ObjectId FindButton(std::string_view name);

    // Esc or a device's back key: the top popup is closed as its close button would close it (a
    // popup without one, a result the player must answer, stays), else the screen goes Back().
    void OnBackPressed();

    // Called once per frame by the screen manager: Start on the first frame, then Update, then
    // the popups' frames; popups whose root is gone are dropped.
    void Tick(float dt);

    const std::string& Name() const { return name_; }
    scene::ObjectId Root() const { return root_; }
    UiContext& Ui() const { return ui_; }
    SoundSystem* Sounds() const { return soundSystem_.get(); }

protected:
    // The base start step: binds the sound player to this screen's sound system. Derived screens
    // that override it call it first.
    virtual void Start();
    virtual void Update(float dt);
    // What back means on this screen with no popup open; nothing by default.
    virtual void Back() {}

    // Timers and routines of the screen; stopped when it goes.
    sequence::TaskId After(double seconds, std::function<void()> callback);
    sequence::TaskId StartRoutine(sequence::Routine routine, std::string name = {},
                                  sequence::TaskOptions options = {});
    void SetSoundSystem(std::unique_ptr<SoundSystem> system);

    UiContext& ui_;

private:
    int topPopupBase_ = 0;
    struct OpenRequest {
        std::string name;
        std::string typeName;
        std::function<bool(Popup&)> onOpened;  // false: the popup is not of the asked class
        bool clickablePanel = false;
    };

    void BeginOpen(OpenRequest request);
    sequence::Routine OpenSteps(OpenRequest request);
    void Show(OpenRequest& request);
    scene::ObjectId MakePanel();
    void Track(sequence::TaskId task);

    std::string name_;
    scene::ObjectId root_;
    std::vector<std::unique_ptr<Popup>> popups_;
    std::vector<sequence::TaskId> tasks_;
    std::unique_ptr<SoundSystem> soundSystem_;
    int loading_ = 0;
    bool started_ = false;
};

template <class T>
void BaseScreen::OpenPopup(std::string popupName, std::function<void(T&)> onOpened,
                           bool clickablePanel) {
    static_assert(std::is_base_of_v<Popup, T>, "OpenPopup<T>: T must derive from Popup");
    OpenRequest request;
    request.name = std::move(popupName);
    request.typeName = scene::TypeName(typeid(T));
    request.onOpened = [onOpened = std::move(onOpened)](Popup& popup) {
        T* typed = dynamic_cast<T*>(&popup);
        if (!typed) {
            return false;
        }
        if (onOpened) {
            onOpened(*typed);
        }
        return true;
    };
    request.clickablePanel = clickablePanel;
    BeginOpen(std::move(request));
}

template <class T>
T* BaseScreen::TopPopup() const {
    return CurrentPopups.empty() ? nullptr : dynamic_cast<T*>(FindPopup(CurrentPopups.back()));
}

}  // namespace cf::ui

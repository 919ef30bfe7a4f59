#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/scene.h"
#include "platform/sequence/sequencer.h"
#include "ui/event.h"
#include "ui/ui_context.h"

namespace cf::ui {

class BaseScreen;

// Base of every popup: an interface tree under Root(), made by a factory of the PopupLibrary and
// owned by the screen that opened it (or the transition, for the loading indicator). The screen
// destroys the object once its root is gone.
//
// Lifecycle: the opener calls Awake, fills the popup, then Tick runs Start on the popup's first
// frame and Update on every frame after while the root is active.
class Popup {
public:
    static constexpr std::string_view CloseState = "Close";
    static constexpr float DestroyDelay = 0.5f;  // seconds the "Close" animation gets

    // `root` is the popup's own object, already made by the factory.
    Popup(UiContext& ui, scene::ObjectId root);
    virtual ~Popup();
    Popup(const Popup&) = delete;
    Popup& operator=(const Popup&) = delete;

    BaseScreen* ParentScreen = nullptr;
    // The resource it was opened by ("Popups/WinPopup"); set when it is opened.
    std::string ResourceName;
    Event OnOpen;
    Event OnClose;
    scene::ObjectId animator;  // the object whose Animator plays the popup's states; may be null

    // Raises OnClose, takes the popup off its screen's stacks and destroys it: after the "Close"
    // animation when there is an animator, else at once. A popup already closing ignores it.
    void Close();

    scene::ObjectId Root() const { return root_; }
    bool Exists() const { return ui_.scene.IsAlive(root_); }
    bool IsClosing() const { return closing_; }

    // Creation step: looks the animator up on the root.
    virtual void Awake();
    // The first frame, before its first Update: raises OnOpen.
    virtual void Start();
    virtual void Update(float dt);

    // Called once per frame by the owner.
    void Tick(float dt);

    // The game's preferences, generator, sound player and screen shape.
    GameServices& Services() const { return ui_.services; }

protected:
    scene::Scene& GetScene() const { return ui_.scene; }
    // A timer that stops when the popup goes.
    sequence::TaskId After(double seconds, std::function<void()> callback);

    UiContext& ui_;

private:
    scene::ObjectId root_;
    std::vector<sequence::TaskId> tasks_;
    bool started_ = false;
    bool closing_ = false;
};

// Sits on a popup's root so code holding only the root's id (a dimming panel) can reach the
// popup. Popups are made by factories, never copied.
struct PopupObject {
    Popup* popup = nullptr;
};

// The live popup whose root is `root`, or null.
Popup* FindPopup(const scene::Scene& scene, scene::ObjectId root);

}  // namespace cf::ui

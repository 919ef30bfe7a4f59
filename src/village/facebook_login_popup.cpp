#include "village/facebook_login_popup.h"

#include "online/facebook_manager.h"
#include "ui/popup_kit.h"

namespace cf::village {

namespace kit = ui::kit;
using ui::RectTransform;

FacebookLoginPopup::FacebookLoginPopup(ui::UiContext& ui, scene::ObjectId root,
                                       online::FBManager* fbm)
    : AnimatedPopup(ui, root, {1000, 1000}), fbm_(fbm) {
    scene::Scene& scene = GetScene();
    kit::CreateTitle(scene, content_, "Facebook", 600.0f);
    kit::CreateLabel(scene, "Visit", content_, RectTransform::Fixed({860, 80}, {0, 280}),
                     "On your phone or computer, visit", kit::kSmallSize);
    address_ = kit::CreateLabel(scene, "Address", content_,
                                RectTransform::Fixed({860, 80}, {0, 190}), "", kit::kBodySize);
    kit::CreateLabel(scene, "Enter", content_, RectTransform::Fixed({860, 80}, {0, 80}),
                     "and enter this code:", kit::kSmallSize);
    code_ = kit::CreateLabel(scene, "Code", content_, RectTransform::Fixed({860, 120}, {0, -40}),
                             "", kit::kTitleSize);
    kit::CreateTextButton(scene, "open", content_, RectTransform::Fixed({360, 128}, {-200, -300}),
                          kit::ButtonColor::Green, "Open", [this] { OnOpenButtonPressed(); });
    kit::CreateTextButton(scene, "cancel", content_, RectTransform::Fixed({360, 128}, {200, -300}),
                          kit::ButtonColor::Red, "Cancel", [this] { OnCancelButtonPressed(); });
    kit::CreateCloseButton(scene, content_, [this] { OnCancelButtonPressed(); });
    Show();
}

void FacebookLoginPopup::Show() {
    const auto& prompt = fbm_ ? fbm_->Prompt() : std::nullopt;
    const std::string code = prompt ? prompt->userCode : std::string{};
    const std::string address = prompt ? prompt->verificationUri : std::string{};
    if (ShownCode() != code) {
        kit::SetText(GetScene(), code_, code);
    }
    if (ShownAddress() != address) {
        kit::SetText(GetScene(), address_, address);
    }
}

void FacebookLoginPopup::Update(float dt) {
    AnimatedPopup::Update(dt);
    if (!Exists()) {
        return;
    }
    if (!fbm_ || !fbm_->Prompt()) {
        // Still asking for the first code, or a replacement: keep waiting for it.
        const bool asking = fbm_ && fbm_->State() == online::FacebookState::RequestingCode;
        if (!asking) {
            Close();
        }
        return;
    }
    Show();
}

void FacebookLoginPopup::OnOpenButtonPressed() {
    if (fbm_) {
        fbm_->OpenVerificationPage();
    }
}

void FacebookLoginPopup::OnCancelButtonPressed() {
    if (fbm_) {
        fbm_->CancelLogin();
    }
    Close();
}

std::string FacebookLoginPopup::ShownCode() const {
    const auto* label = GetScene().GetComponent<scene::Label>(code_);
    return label ? label->text : std::string{};
}

std::string FacebookLoginPopup::ShownAddress() const {
    const auto* label = GetScene().GetComponent<scene::Label>(address_);
    return label ? label->text : std::string{};
}

void RegisterFacebookLoginPopup(ui::PopupLibrary& library, online::FBManager* fbm) {
    library.Register(
        std::string(FacebookLoginPopup::Name), [fbm](ui::UiContext& ui, scene::ObjectId parent) {
            const scene::ObjectId root =
                ui::CreateElement(ui.scene, "FacebookLoginPopup", parent, RectTransform::Stretch());
            return std::unique_ptr<ui::Popup>(std::make_unique<FacebookLoginPopup>(ui, root, fbm));
        });
}

namespace {

void OpenOn(online::FBManager& fbm, ui::BaseScreen* screen) {
    if (screen == nullptr || !fbm.Prompt() || screen->TopPopup<FacebookLoginPopup>() ||
        screen->LoadingPopups() > 0) {
        return;
    }
    screen->OpenPopup<FacebookLoginPopup>(std::string(FacebookLoginPopup::Name));
}

}  // namespace

void OpenLoginPopupOnPrompt(online::FBManager& fbm, ui::BaseScreen& screen) {
    fbm.onPromptChanged = [&fbm, &screen] { OpenOn(fbm, &screen); };
}

void OpenLoginPopupOnPrompt(online::FBManager& fbm,
                            std::function<ui::BaseScreen*()> currentScreen) {
    fbm.onPromptChanged = [&fbm, currentScreen = std::move(currentScreen)] {
        OpenOn(fbm, currentScreen());
    };
}

}  // namespace cf::village

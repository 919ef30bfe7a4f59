#include "tutorials/tutorial_overlay.h"

#include <algorithm>
#include <string>

#include "platform/scene/components.h"
#include "ui/animated_button.h"
#include "ui/elements.h"
#include "ui/popup_kit.h"

namespace cf::tutorials {

namespace {

using scene::ObjectId;
using scene::Rgba;
using scene::Scene;
using ui::RectTransform;

constexpr Rgba kTextColor{0.29f, 0.17f, 0.11f, 1.0f};  // the art's outline brown
constexpr Rgba kPanelColor{0.0f, 0.0f, 0.0f, 1.0f};

// The picture is square: `size` is both its width and its height in world units, whatever the
// proportions of the art.
ObjectId AddWorldPicture(Scene& scene, std::string name, ObjectId parent, std::string_view sprite,
                         float size, int order) {
    const ObjectId id = scene.Create(std::move(name), parent);
    scene::Sprite look;
    look.sprite = std::string(sprite);
    look.width = size;
    look.height = size;
    look.sortingOrder = order;
    look.space = scene::DrawSpace::World;
    scene.AddComponent(id, look);
    return id;
}

ObjectId AddImage(Scene& scene, std::string name, ObjectId parent, std::string_view sprite,
                  RectTransform rect, int order) {
    ui::Image look;
    look.sprite = std::string(sprite);
    look.sortingOrder = order;
    // Keeps the image from catching the pointer, so a tap on the dog or the bubble still reaches
    // what lies beneath.
    look.raycastTarget = false;
    return ui::CreateImage(scene, std::move(name), parent, rect, look);
}

ObjectId AddScreenPanel(Scene& scene, std::string name, ObjectId parent) {
    ui::Image look;
    look.sprite = std::string(looks::kPanelSprite);
    look.color = kPanelColor;
    look.alpha = looks::kPanelAlpha;
    look.sortingOrder = looks::kScreenPanelOrder;
    look.raycastTarget = true;
    return ui::CreateImage(scene, std::move(name), parent, RectTransform::Stretch(), look);
}

}  // namespace

TutorialOverlay BuildTutorialOverlay(Scene& scene, std::string_view name, ObjectId canvas,
                                     OverlaySpace space) {
    using namespace looks;
    TutorialOverlay overlay;
    overlay.root = ui::CreateElement(scene, std::string(name), canvas, RectTransform::Stretch());

    if (space == OverlaySpace::Screen) {
        overlay.panel = AddScreenPanel(scene, "Panel", overlay.root);
    } else {
        overlay.panel = AddWorldPicture(scene, "Panel", overlay.root, kPanelSprite, kPanelWorldSize,
                                        kPanelOrder);
        scene::Sprite* panel = scene.GetComponent<scene::Sprite>(overlay.panel);
        panel->color = kPanelColor;
        panel->alpha = kPanelAlpha;
    }

    overlay.selectArea1 = AddImage(scene, "SelectArea1", overlay.root, kFrameSprite,
                                   RectTransform::Fixed(kControlFrameSize), kControlFrameOrder);
    overlay.selectArea2 = AddImage(scene, "SelectArea2", overlay.root, kFrameSprite,
                                   RectTransform::Fixed(kControlFrameSize), kControlFrameOrder);
    overlay.tutorialHand = space == OverlaySpace::Screen
                               ? AddImage(scene, "TutorialHand", overlay.root, kHandSprite,
                                          RectTransform::Fixed(kScreenHandSize), kScreenHandOrder)
                               : AddWorldPicture(scene, "TutorialHand", overlay.root, kHandSprite,
                                                 kHandSize, kHandOrder);
    overlay.dog = AddImage(scene, "Dog", overlay.root, kDogSprite,
                           RectTransform::Fixed(kDogSize, kDogPosition), kDogOrder);

    RectTransform bubble = RectTransform::Fixed({kBubbleWidth, kBubbleMinHeight}, kBubblePosition);
    bubble.pivot = kBubblePivot;
    overlay.tutorialDialog =
        AddImage(scene, "TutorialDialog", overlay.root, kBubbleSprite, bubble, kBubbleOrder);
    // Pinned to the bubble's bottom-left corner, so it stays on the dog's side as the bubble grows.
    const render::Vec2 tailAt{kBubbleTailOverlap - kBubbleTailSize.x * 0.5f, kBubbleTailHeight};
    AddImage(scene, "Tail", overlay.tutorialDialog, kBubbleTailSprite,
             RectTransform::Fixed(kBubbleTailSize, tailAt, {0.0f, 0.0f}), kBubbleOrder);
    ui::Text text;
    text.size = kTextSize;
    text.color = kTextColor;
    text.sortingOrder = kTextOrder;
    overlay.tutorialText = ui::CreateText(scene, "TutorialText", overlay.tutorialDialog,
                                          RectTransform::Stretch(kTextInset), text);

    for (const ObjectId child : {overlay.panel, overlay.selectArea1, overlay.selectArea2,
                                 overlay.tutorialHand, overlay.dog, overlay.tutorialDialog}) {
        scene.SetActive(child, false);
    }
    return overlay;
}

ScreenTutorialOverlay BuildScreenTutorialOverlay(Scene& scene, std::string_view name,
                                                 ObjectId canvas) {
    using namespace looks;
    ScreenTutorialOverlay screen;
    screen.base = BuildTutorialOverlay(scene, name, canvas, OverlaySpace::Screen);
    const ObjectId root = screen.base.root;
    screen.panel2 = AddScreenPanel(scene, "Panel2", root);
    screen.buildingUnlock = AddImage(scene, "BuildingUnlock", root, kUnlockGlowSprite,
                                     RectTransform::Fixed(kUnlockGlowSize), kUnlockOrder);
    screen.buildingUnlockImage =
        AddImage(scene, "BuildingUnlockImage", screen.buildingUnlock, kPanelSprite,
                 RectTransform::Fixed({100.0f, 100.0f}), kUnlockOrder + 1);
    scene.SetActive(screen.panel2, false);
    scene.SetActive(screen.buildingUnlock, false);
    return screen;
}

ObjectId CreateClickTarget(Scene& scene, const TutorialOverlay& overlay, std::string name,
                           std::function<void()> onClick) {
    ui::Image look;
    look.sprite = std::string(looks::kPanelSprite);
    look.alpha = 0.0f;  // the control under it shows through
    look.sortingOrder = looks::kClickTargetOrder;
    const ObjectId target =
        ui::CreateImage(scene, std::move(name), overlay.root, RectTransform::Fixed({1, 1}), look);
    ui::AddAnimatedButton(scene, target, std::move(onClick));
    scene.SetActive(target, false);
    return target;
}

void SetBubbleText(Scene& scene, const TutorialOverlay& overlay, std::string_view text) {
    using namespace looks;
    scene::Label* label = scene.GetComponent<scene::Label>(overlay.tutorialText);
    auto* rect = scene.GetComponent<RectTransform>(overlay.tutorialDialog);
    if (label == nullptr || rect == nullptr) {
        return;
    }
    // For the 640 wide bubble this is (640 - 80) * 0.88 = 492.8 units a line.
    const float lineWidth = (rect->sizeDelta.x - 2.0f * kTextInset) * kTextWrapShare;
    label->text = ui::kit::WrapText(text, lineWidth, label->size);
    const auto lines = 1 + std::count(label->text.begin(), label->text.end(), '\n');
    const float textHeight = static_cast<float>(lines) * label->size;
    // The height is worked out afresh each time, so the bubble also shrinks after a long text. At
    // text size 42, two lines need 84 + 80 = 164 and get the minimum of 200, while three need 126
    // + 80 = 206.
    rect->sizeDelta.y = std::max(kBubbleMinHeight, textHeight + 2.0f * kTextInset);
    // The text is stretched over the bubble, so the layout has to run again once the height has
    // changed.
    ui::Layout(scene, overlay.tutorialDialog, {});
}

ObjectId BuildBoardFrameTemplate(Scene& scene, ObjectId parent) {
    using namespace looks;
    const ObjectId frame = AddWorldPicture(scene, "TutorialFrame", parent, kFrameSprite,
                                           kBoardFrameSize, kBoardFrameOrder);
    scene.SetActive(frame, false);
    return frame;
}

}  // namespace cf::tutorials

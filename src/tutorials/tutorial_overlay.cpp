#include "tutorials/tutorial_overlay.h"

#include <string>

#include "platform/scene/components.h"

namespace cf::tutorials {

namespace {

using scene::DrawSpace;
using scene::ObjectId;
using scene::Rgba;
using scene::Scene;
using scene::Sprite;

constexpr Rgba kTextColor{0.29f, 0.17f, 0.11f, 1.0f};  // the art's outline brown
constexpr Rgba kPanelColor{0.0f, 0.0f, 0.0f, 1.0f};

ObjectId AddPicture(Scene& scene, std::string name, ObjectId parent, std::string_view sprite,
                    float width, float height, int order, DrawSpace space) {
    const ObjectId id = scene.Create(std::move(name), parent);
    Sprite look;
    look.sprite = std::string(sprite);
    look.width = width;
    look.height = height;
    look.sortingOrder = order;
    look.space = space;
    scene.AddComponent(id, look);
    return id;
}

}  // namespace

TutorialOverlay BuildTutorialOverlay(Scene& scene, std::string_view name) {
    using namespace looks;
    TutorialOverlay overlay;
    overlay.root = scene.Create(std::string(name));

    overlay.panel = AddPicture(scene, "Panel", overlay.root, kPanelSprite, kPanelWorldSize,
                               kPanelWorldSize, kPanelOrder, DrawSpace::World);
    Sprite* panel = scene.GetComponent<Sprite>(overlay.panel);
    panel->color = kPanelColor;
    panel->alpha = kPanelAlpha;

    overlay.selectArea1 =
        AddPicture(scene, "SelectArea1", overlay.root, kFrameSprite, kControlFrameSize,
                   kControlFrameSize, kControlFrameOrder, DrawSpace::Canvas);
    overlay.selectArea2 =
        AddPicture(scene, "SelectArea2", overlay.root, kFrameSprite, kControlFrameSize,
                   kControlFrameSize, kControlFrameOrder, DrawSpace::Canvas);
    overlay.tutorialHand = AddPicture(scene, "TutorialHand", overlay.root, kHandSprite, kHandSize,
                                      kHandSize, kHandOrder, DrawSpace::World);

    overlay.dog = AddPicture(scene, "Dog", overlay.root, kDogSprite, kDogSize, kDogSize, kDogOrder,
                             DrawSpace::Canvas);
    scene.SetLocalPosition(overlay.dog, kDogPosition);

    overlay.tutorialDialog =
        AddPicture(scene, "TutorialDialog", overlay.root, kBubbleSprite, kBubbleWidth,
                   kBubbleHeight, kBubbleOrder, DrawSpace::Canvas);
    scene.SetLocalPosition(overlay.tutorialDialog, kBubblePosition);

    overlay.tutorialText = scene.Create("TutorialText", overlay.tutorialDialog);
    scene::Label text;
    text.color = kTextColor;
    text.size = kTextSize;
    text.sortingOrder = kTextOrder;
    text.space = DrawSpace::Canvas;
    scene.AddComponent(overlay.tutorialText, text);

    for (const ObjectId child : {overlay.panel, overlay.selectArea1, overlay.selectArea2,
                                 overlay.tutorialHand, overlay.dog, overlay.tutorialDialog}) {
        scene.SetActive(child, false);
    }
    return overlay;
}

ObjectId BuildBoardFrameTemplate(Scene& scene, ObjectId parent) {
    using namespace looks;
    const ObjectId frame = AddPicture(scene, "TutorialFrame", parent, kFrameSprite, kBoardFrameSize,
                                      kBoardFrameSize, kBoardFrameOrder, DrawSpace::World);
    scene.SetActive(frame, false);
    return frame;
}

}  // namespace cf::tutorials

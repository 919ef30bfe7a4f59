/*
 * Builds the shared parts of popups (panel, title, labels, pictures, buttons) and looks up or
 * edits parts of finished trees. The button builders make an image element first, and MakeButton
 * then adds the click handling and the pressed look. Listing, finding and pressing buttons by name
 * rest on one tree walk and one naming rule, so a listed name can be handed back to press its
 * button. The setters quietly skip an id without the needed component, and the text and sprite
 * getters return an empty string for it.
 */
#include "ui/popup_kit.h"

#include <algorithm>

#include "ui/animated_button.h"
#include "ui/pressed_look.h"

namespace cf::ui::kit {

namespace {

constexpr float kRibbonHeight = 176.0f;
constexpr float kRibbonOverlap = 40.0f;  // how far the ribbon rises above the panel's edge
constexpr float kIconSize = 88.0f;

// Turns an element that already has its image into a button and returns the same id, so builders
// can end with it. Text and round buttons pass true for swapSprite, image buttons false.
scene::ObjectId MakeButton(scene::Scene& scene, scene::ObjectId id, bool swapSprite,
                           std::function<void()> onClick) {
    AddAnimatedButton(scene, id, std::move(onClick));
    AddPressedLook(scene, id, swapSprite);
    return id;
}

}  // namespace

std::string ButtonSprite(ButtonColor color) {
    switch (color) {
        case ButtonColor::Green:
            return "button_green";
        case ButtonColor::Orange:
            return "button_orange";
        case ButtonColor::Red:
            return "button_red";
        case ButtonColor::Grey:
            return "button_grey";
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // can warn when a new color is left out.
    return "button_green";
}

scene::ObjectId CreateContent(scene::Scene& scene, scene::ObjectId root, Vec2 size,
                              std::string_view panelSprite) {
    // The image keeps raycastTarget on, so a tap on the panel's face does not fall through to a
    // dimming panel below and close the popup.
    return CreateImage(scene, "Content", root, RectTransform::Fixed(size),
                       Image{.sprite = std::string(panelSprite)});
}

scene::ObjectId CreateTitle(scene::Scene& scene, scene::ObjectId content, std::string text,
                            float width) {
    // Hung from the middle of the panel's top edge. The centre sits at -88 + 40 = -48, so the
    // 176-high ribbon reaches 40 above the edge and 136 below it. The id returned is the title
    // label's, not the ribbon's, ready for SetText.
    const scene::ObjectId ribbon = CreateImage(
        scene, "Ribbon", content,
        RectTransform::Fixed({width, kRibbonHeight}, {0.0f, -kRibbonHeight * 0.5f + kRibbonOverlap},
                             {0.5f, 1.0f}),
        Image{.sprite = "ribbon_title", .raycastTarget = false});
    // The ribbon's band sits a little above its middle.
    return CreateLabel(scene, "Title", ribbon,
                       RectTransform::Fixed({width - 260.0f, 96.0f}, {0.0f, 14.0f}),
                       std::move(text), kTitleSize, kWhite);
}

scene::ObjectId CreateLabel(scene::Scene& scene, std::string name, scene::ObjectId parent,
                            RectTransform rect, std::string text, float size, scene::Rgba color) {
    return CreateText(scene, std::move(name), parent, rect,
                      Text{.text = std::move(text), .size = size, .color = color});
}

scene::ObjectId CreatePicture(scene::Scene& scene, std::string name, scene::ObjectId parent,
                              RectTransform rect, std::string sprite) {
    // A picture is decoration: with raycastTarget off it leaves the pointer to what lies under it,
    // such as the button an icon sits on.
    return CreateImage(scene, std::move(name), parent, rect,
                       Image{.sprite = std::move(sprite), .raycastTarget = false});
}

scene::ObjectId CreateTextButton(scene::Scene& scene, std::string name, scene::ObjectId parent,
                                 RectTransform rect, ButtonColor color, std::string text,
                                 std::function<void()> onClick, std::string icon) {
    const scene::ObjectId button =
        CreateImage(scene, std::move(name), parent, rect, Image{.sprite = ButtonSprite(color)});
    // The layout below is worked out from sizeDelta.x, so the rect must carry the button's real
    // width there.
    const float width = rect.sizeDelta.x;
    float textX = 0.0f;
    if (!icon.empty()) {
        // The icon's left edge is 28 units inside the button's: at width 400 its centre is -200 +
        // 44 + 28 = -128.
        CreatePicture(scene, "Icon", button,
                      RectTransform::Fixed({kIconSize, kIconSize},
                                           {-width * 0.5f + kIconSize * 0.5f + 28.0f, 6.0f}),
                      std::move(icon));
        // Moves the label right by half an icon, and the label's width shrinks by twice that. At
        // width 400 it is 272 wide around 44, so it still ends at 180, 20 short of the edge, as it
        // does without an icon.
        textX = kIconSize * 0.5f;
    }
    // Labels sit on the button's face, above its lip.
    CreateLabel(scene, "Label", button,
                RectTransform::Fixed({width - 40.0f - textX * 2.0f, 72.0f}, {textX, 8.0f}),
                std::move(text), kButtonTextSize, kWhite);
    return MakeButton(scene, button, true, std::move(onClick));
}

scene::ObjectId CreateRoundButton(scene::Scene& scene, std::string name, scene::ObjectId parent,
                                  Vec2 position, std::string_view icon,
                                  std::function<void()> onClick, Vec2 anchor) {
    // The icon name picks a whole button sprite, so "close" gives "button_close"; no separate icon
    // element is made.
    const scene::ObjectId button =
        CreateImage(scene, std::move(name), parent,
                    RectTransform::Fixed({kRoundButton, kRoundButton}, position, anchor),
                    Image{.sprite = "button_" + std::string(icon)});
    return MakeButton(scene, button, true, std::move(onClick));
}

scene::ObjectId CreateCloseButton(scene::Scene& scene, scene::ObjectId content,
                                  std::function<void()> onClick) {
    // Anchored to the content's top right corner, with the offset moving it 24 units in and 24
    // down. The element's name is the lower-case "close", which is what a search by name must use.
    return CreateRoundButton(scene, "close", content, {-24.0f, -24.0f}, "close", std::move(onClick),
                             {1.0f, 1.0f});
}

scene::ObjectId CreateImageButton(scene::Scene& scene, std::string name, scene::ObjectId parent,
                                  RectTransform rect, std::string sprite,
                                  std::function<void()> onClick) {
    const scene::ObjectId button =
        CreateImage(scene, std::move(name), parent, rect, Image{.sprite = std::move(sprite)});
    return MakeButton(scene, button, false, std::move(onClick));
}

scene::Label* ButtonLabel(scene::Scene& scene, scene::ObjectId button) {
    // Relies on the child name "Label" that CreateTextButton gives its caption; round and image
    // buttons are built without one.
    return scene.GetComponent<scene::Label>(scene.FindChild(button, "Label"));
}

namespace {

// Buttons under `root` in creation order, inactive ones too.
std::vector<scene::ObjectId> AllButtons(const scene::Scene& scene, scene::ObjectId root) {
    std::vector<scene::ObjectId> buttons;
    // An explicit stack gives a depth-first walk in which a parent comes before its children.
    std::vector<scene::ObjectId> stack{root};
    while (!stack.empty()) {
        const scene::ObjectId current = stack.back();
        stack.pop_back();
        if (scene.HasComponent<AnimatedButton>(current)) {
            buttons.push_back(current);
        }
        const auto children = scene.Children(current);
        // Pushed in reverse so the first child is popped first: with children B and C, all of B's
        // subtree is listed before C.
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            stack.push_back(*it);
        }
    }
    return buttons;
}

// A name two buttons share goes with its parent's: "hammer/BuyButton".
std::string QualifiedName(const scene::Scene& scene, scene::ObjectId button,
                          const std::vector<scene::ObjectId>& all) {
    const std::string& name = scene.Name(button);
    // The count includes the button itself, so more than 1 means another one shares the name.
    // Inactive buttons count too, which keeps a name the same when its namesake is hidden or
    // shown.
    const auto same = std::count_if(
        all.begin(), all.end(), [&](scene::ObjectId other) { return scene.Name(other) == name; });
    return same > 1 ? scene.Name(scene.Parent(button)) + "/" + name : name;
}

}  // namespace

scene::ObjectId FindButton(const scene::Scene& scene, scene::ObjectId root, std::string_view name) {
    const std::vector<scene::ObjectId> all = AllButtons(scene, root);
    for (scene::ObjectId button : all) {
        // A plain name matches the first button that has it, even an inactive one or one of
        // several; the qualified form picks out a particular one. No match gives a null id.
        if (scene.Name(button) == name || QualifiedName(scene, button, all) == name) {
            return button;
        }
    }
    return {};
}

std::vector<std::string> ButtonNames(const scene::Scene& scene, scene::ObjectId root) {
    const std::vector<scene::ObjectId> all = AllButtons(scene, root);
    std::vector<std::string> names;
    for (scene::ObjectId button : all) {
        // Hidden buttons are left out of the result but stay in `all`, so they still affect which
        // names get a parent's prefix. A button that is not Interactable is listed all the same.
        if (scene.ActiveInHierarchy(button)) {
            names.push_back(QualifiedName(scene, button, all));
        }
    }
    return names;
}

bool PressButton(scene::Scene& scene, scene::ObjectId root, std::string_view name) {
    const scene::ObjectId id = FindButton(scene, root, name);
    auto* button = scene.GetComponent<AnimatedButton>(id);
    // The same conditions a real tap would need on the button itself. What lies above it is not
    // tested, since the click goes straight to the button and not through the router's hit test.
    if (!button || !button->Interactable || !scene.ActiveInHierarchy(id)) {
        return false;
    }
    button->OnPointerClick(scene, id, PointerEventData{});
    return true;
}

void DisableButtons(scene::Scene& scene, scene::ObjectId root) {
    std::vector<scene::ObjectId> stack{root};
    while (!stack.empty()) {
        const scene::ObjectId current = stack.back();
        stack.pop_back();
        if (auto* button = scene.GetComponent<AnimatedButton>(current)) {
            button->Interactable = false;
        }
        // Taken off every object in the tree, not just buttons, so nothing under `root` catches
        // the pointer any more. Interactable is cleared as well because PressButton does not go
        // through PointerTarget.
        scene.RemoveComponent<PointerTarget>(current);
        for (scene::ObjectId child : scene.Children(current)) {
            stack.push_back(child);
        }
    }
}

void SetText(scene::Scene& scene, scene::ObjectId label, std::string text) {
    if (auto* found = scene.GetComponent<scene::Label>(label)) {
        found->text = std::move(text);
    }
}

void SetWrappedText(scene::Scene& scene, scene::ObjectId label, std::string_view text,
                    float width) {
    if (auto* found = scene.GetComponent<scene::Label>(label)) {
        // Wraps for the label's own text size, so set the size before the text; a later change of
        // size does not wrap it again.
        found->text = WrapText(text, width, found->size);
    }
}

// Breaks text into lines by an estimated number of characters, not by measured glyphs. Width and
// size share one unit: 480 at size 50 gives 480 / 23.5, cut down to 20 characters. The lower bound
// of 1 keeps a very narrow width usable.
std::string WrapText(std::string_view text, float width, float size) {
    // The game's rounded font averages a little under half its line height a character.
    const auto perLine = static_cast<std::size_t>(std::max(1.0f, width / (size * 0.47f)));
    // Starts with one empty paragraph, so empty text gives an empty result and there is always a
    // back() to append to.
    std::vector<std::string> paragraphs{std::string()};
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            paragraphs.emplace_back();
        } else if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            // A backslash followed by the letter n, as stored text may spell it, breaks the line
            // like a real newline; the extra step skips the n.
            paragraphs.emplace_back();
            ++i;
        } else {
            paragraphs.back().push_back(text[i]);
        }
    }
    std::string wrapped;
    for (std::size_t p = 0; p < paragraphs.size(); ++p) {
        if (p > 0) {
            wrapped.push_back('\n');
        }
        std::string line;
        std::size_t start = 0;
        const std::string& paragraph = paragraphs[p];
        // At the last word `end` is the paragraph's size, so `start` becomes size + 1 and the loop
        // stops. Equality is let through for a trailing space or an empty paragraph, where the
        // word found is empty.
        while (start <= paragraph.size()) {
            const std::size_t end = std::min(paragraph.find(' ', start), paragraph.size());
            const std::string word = paragraph.substr(start, end - start);
            // Repeated spaces yield empty words; skipping them leaves single spaces between words.
            if (!word.empty()) {
                // The 1 is the joining space: at 10 per line, "hello world" needs 5 + 1 + 5 = 11
                // and is broken. A word longer than the limit stands on a line of its own, uncut.
                if (!line.empty() && line.size() + 1 + word.size() > perLine) {
                    wrapped += line + '\n';
                    line.clear();
                }
                line += line.empty() ? word : ' ' + word;
            }
            start = end + 1;
        }
        wrapped += line;
    }
    return wrapped;
}

std::string GetText(const scene::Scene& scene, scene::ObjectId label) {
    const auto* found = scene.GetComponent<scene::Label>(label);
    return found ? found->text : std::string();
}

void SetSprite(scene::Scene& scene, scene::ObjectId image, std::string sprite) {
    if (auto* found = scene.GetComponent<scene::Sprite>(image)) {
        found->sprite = std::move(sprite);
    }
}

std::string GetSprite(const scene::Scene& scene, scene::ObjectId image) {
    const auto* found = scene.GetComponent<scene::Sprite>(image);
    return found ? found->sprite : std::string();
}

void SetShown(scene::Scene& scene, scene::ObjectId id, bool shown) {
    // Acts only on a live object whose own flag differs, so it can be called every frame without
    // repeating SetActive. An object shown under an inactive parent still stays hidden.
    if (scene.IsAlive(id) && scene.ActiveSelf(id) != shown) {
        scene.SetActive(id, shown);
    }
}

}  // namespace cf::ui::kit

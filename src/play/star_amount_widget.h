#pragma once

#include "economy/handler_list.h"
#include "economy/star_system.h"
#include "platform/scene/scene.h"
#include "ui/rect_transform.h"

namespace cf::play {

// The star balance label. When it starts it stores 0 under "player_stars" if the key is absent,
// shows the stored balance with digit-group separators and follows the star system's changes
// until it goes. The game screen has no place for it; the village and map screens show it.
class StarAmountWidget {
public:
    StarAmountWidget(scene::Scene& scene, economy::StarSystem& stars, scene::ObjectId text);
    ~StarAmountWidget();
    StarAmountWidget(const StarAmountWidget&) = delete;
    StarAmountWidget& operator=(const StarAmountWidget&) = delete;

    void Start();

    economy::StarSystem& starsSystem;
    scene::ObjectId numStarsText;  // Label

private:
    void Show(int stars);

    scene::Scene& scene_;
    economy::HandlerId handler_;
};

// A balance plate with the star icon under `parent`; returns its label, for a StarAmountWidget.
scene::ObjectId BuildStarPlate(scene::Scene& scene, scene::ObjectId parent, ui::RectTransform rect,
                               int order);

}  // namespace cf::play

#include "online/facebook_dump.h"

#include "online/analytics_uploader.h"
#include "online/facebook_manager.h"

namespace cf::online {

nlohmann::json FacebookDumpField(const FBManager* fbm) {
    if (!fbm || !fbm->IsInstance() || !fbm->IsActive()) {
        return nlohmann::json{
            {"state", "off"}, {"name", ""}, {"avatar", false}, {"picture", false}};
    }
    const FacebookStatus status = fbm->Status();
    return nlohmann::json{{"state", status.state},
                          {"name", status.name},
                          {"avatar", status.avatarLoaded},
                          {"picture", status.pictureLoaded}};
}

int AnalyticsQueueDumpField(const AnalyticsUploader* uploader) {
    return uploader ? uploader->EventsWaiting() : 0;
}

}  // namespace cf::online

#include "online/answer_json.h"

#include "platform/json/bounded_json.h"

namespace cf::online {

Json ParseAnswer(std::string_view body) {
    try {
        return json::ParseJsonText(body, "answer");
    } catch (const json::DataError&) {
        // Refused answers read as "not an object"; every caller logs that with its context.
        return nullptr;
    }
}

}  // namespace cf::online

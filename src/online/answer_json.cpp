#include "online/answer_json.h"

#include "board/json_record.h"

namespace cf::online {

Json ParseAnswer(std::string_view body) {
    try {
        return board::ParseJsonText(body, "answer");
    } catch (const board::DataError&) {
        // Refused answers read as "not an object"; every caller logs that with its context.
        return nullptr;
    }
}

}  // namespace cf::online

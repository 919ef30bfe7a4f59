#include "platform/json/bounded_json.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

namespace cf::json {
namespace {

// Follows the parse so a repeated key can be reported with its path; the parser itself would
// silently keep the last value.
class DuplicateKeyGuard {
public:
    explicit DuplicateKeyGuard(const std::string& file) : file_(file) {}

    bool operator()(int /*depth*/, Json::parse_event_t event, Json& parsed) {
        using Event = Json::parse_event_t;
        switch (event) {
            case Event::object_start:
            case Event::array_start:
                if (frames_.size() >= static_cast<std::size_t>(kMaxJsonDepth)) {
                    throw DataError(file_, CurrentPath(),
                                    "nests lists and objects more than " +
                                        std::to_string(kMaxJsonDepth) + " deep");
                }
                frames_.push_back({event == Event::array_start, 0, {}, {}});
                break;
            case Event::key: {
                Frame& top = frames_.back();
                top.key = parsed.get<std::string>();
                if (!top.keys.insert(top.key).second) {
                    throw DataError(file_, CurrentPath(), "appears twice in the same object");
                }
                break;
            }
            case Event::object_end:
            case Event::array_end:
                frames_.pop_back();
                ElementDone();
                break;
            case Event::value:
                ElementDone();
                break;
        }
        return true;
    }

private:
    struct Frame {
        bool isList;
        std::size_t index;
        std::string key;
        std::set<std::string> keys;
    };

    void ElementDone() {
        if (!frames_.empty() && frames_.back().isList) {
            ++frames_.back().index;
        }
    }

    std::string CurrentPath() const {
        if (frames_.empty()) {
            return "top level";
        }
        std::string path;
        for (const Frame& frame : frames_) {
            if (frame.isList) {
                path += "[" + std::to_string(frame.index) + "]";
            } else {
                path += (path.empty() ? "" : ".") + frame.key;
            }
        }
        return path;
    }

    const std::string& file_;
    std::vector<Frame> frames_;
};

std::string WithoutLibraryPrefix(const char* what) {
    // "[json.exception.parse_error.101] parse error at line 1, column 4: ..."
    std::string_view text(what);
    if (const auto end = text.find("] "); !text.empty() && text[0] == '[' && end != text.npos) {
        text.remove_prefix(end + 2);
    }
    return std::string(text);
}

}  // namespace

Json ParseJsonText(std::string_view text, const std::string& file) {
    try {
        return Json::parse(text.begin(), text.end(), DuplicateKeyGuard(file));
    } catch (const Json::exception& error) {
        throw DataError(file, "", "is not valid JSON (" + WithoutLibraryPrefix(error.what()) + ")");
    }
}

Json ParseJsonFile(const std::filesystem::path& path, const std::string& file) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw DataError(file, "", std::string("cannot be opened: ") + std::strerror(errno));
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        throw DataError(file, "", "cannot be read");
    }
    return ParseJsonText(text.str(), file);
}

}  // namespace cf::json

#include "online/jsonl_analytics_transport.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/log/log.h"
#include "platform/resources/paths.h"

namespace cf::online {
namespace {

// The error number arrives as an argument, so it is read before the string building here can
// change errno.
std::string Failure(const std::filesystem::path& file, const char* step, int error) {
    return std::string(step) + " " + file.string() + ": " + std::strerror(error);
}

}  // namespace

JsonlAnalyticsTransport::JsonlAnalyticsTransport()
    : JsonlAnalyticsTransport(cf::resources::DataDir() / kAnalyticsFileName) {}

JsonlAnalyticsTransport::JsonlAnalyticsTransport(std::filesystem::path file)
    : file_(std::move(file)) {}

void JsonlAnalyticsTransport::CheckDependencies(std::function<void(DependencyResult)> done) {
    done(DependencyResult{true, {}});
}

std::string JsonlAnalyticsTransport::Send(const AnalyticsEvent& event) {
    const std::string line = EventLine(event) + "\n";
    // Never through a link planted under the log's name.
    const int fd =
        ::open(file_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        return Failure(file_, "cannot open", errno);
    }
    std::string error;
    std::size_t written = 0;
    while (written < line.size()) {
        const ssize_t n = ::write(fd, line.data() + written, line.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            error = Failure(file_, "cannot append to", n < 0 ? errno : EIO);
            break;
        }
        written += static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0 && error.empty()) {
        error = Failure(file_, "cannot close", errno);
    }
    return error;
}

void JsonlAnalyticsTransport::ResetAnalyticsData() {
    std::error_code ec;
    std::filesystem::remove(file_, ec);
    if (ec) {
        cf::log::Error("analytics: cannot clear " + file_.string() + ": " + ec.message());
    }
}

}  // namespace cf::online

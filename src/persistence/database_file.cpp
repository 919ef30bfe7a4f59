#include "persistence/database_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "persistence/database_error.h"
#include "platform/log/log.h"
#include "platform/prefs/crash_point.h"
#include "platform/resources/paths.h"

namespace cf::persistence {
namespace {

namespace fs = std::filesystem;

// Reads the calling thread's errno, so it must run before another system call can overwrite the
// value.
std::string Errno() {
    return std::strerror(errno);
}

// UTC keeps the names independent of the device's time zone. The text is eight digits, a hyphen
// and six digits, 15 characters, so it fits the buffer.
std::string Timestamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

// write() may accept fewer bytes than asked, so each round continues from the offset reached: of
// 10 bytes with 4 accepted, the next call offers 6 from offset 4. A call interrupted by a signal
// is repeated. On false, errno still holds the cause for the caller.
bool WriteAll(int fd, const std::vector<char>& bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return true;
}

// A rename is recorded in the folder, so the folder needs its own fsync to make the new name
// survive a power loss. This is best effort: a folder that cannot be opened is skipped, and the
// copy still counts as done.
void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Writes a temporary file and renames it, so a crash mid-copy never leaves a half database under
// the real name. Returns why it failed, or nothing.
std::optional<std::string> CopyShipped(const fs::path& source, const fs::path& target) {
    std::ifstream in(source, std::ios::binary);
    if (!in) {
        return "cannot read the shipped database " + source.string() + ": " + Errno();
    }
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
    if (in.bad()) {
        return "reading the shipped database " + source.string() + " failed";
    }

    std::error_code error;
    fs::create_directories(target.parent_path(), error);
    if (error) {
        return "cannot create the data folder " + target.parent_path().string() + ": " +
               error.message();
    }
    fs::path temporary = target;
    temporary += ".copying";
    // Never through a link planted under the temporary name.
    const int fd =
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        return "cannot write " + temporary.string() + ": " + Errno();
    }
    const bool whole = WriteAll(fd, bytes);
    cf::crash::Point("fsync " + temporary.filename().string());
    const bool written = whole && ::fsync(fd) == 0;
    const std::string writeError = written ? "" : Errno();
    ::close(fd);
    if (!written) {
        fs::remove(temporary, error);
        return "writing " + temporary.string() + " failed: " + writeError;
    }
    cf::crash::Point("rename " + target.filename().string());
    fs::rename(temporary, target, error);
    if (error) {
        fs::remove(temporary, error);
        return "cannot rename " + temporary.string() + " to " + target.string() + ": " +
               error.message();
    }
    SyncFolder(target.parent_path());
    return std::nullopt;
}

// Returns the open service, or nothing with `reason` set. A sound file that lost a table or rows
// is repaired from `shipped` (empty: no repair), keeping everything else it holds.
std::unique_ptr<DataService> TryOpen(const fs::path& path, std::string& reason,
                                     const fs::path& shipped = {}) {
    try {
        auto service = std::make_unique<DataService>(path);
        auto damage = service->FindDamage();
        const bool fileSound = !damage || !damage->starts_with("quick_check");
        if (fileSound && !shipped.empty()) {
            for (const std::string& repair : service->RepairFrom(shipped)) {
                cf::log::Error(path.string() + ": " + repair);
            }
            damage = service->FindDamage();
        }
        if (damage) {
            reason = *damage;
            return nullptr;
        }
        return service;
    } catch (const DatabaseError& error) {
        reason = error.what();
        return nullptr;
    }
}

// Renaming replaces an existing target, so a taken name would cost an earlier damaged file. Two
// files set aside within one second share a timestamp: the first gets the plain name, the next
// ends in "-2", then "-3". symlink_status does not follow links, so a dangling link counts as
// taken too.
fs::path FreeDamagedName(const fs::path& path) {
    const std::string base = path.string() + ".damaged-" + Timestamp();
    fs::path candidate = base;
    std::error_code error;
    for (int n = 2; fs::exists(fs::symlink_status(candidate, error)); ++n) {
        candidate = base + "-" + std::to_string(n);
    }
    return candidate;
}

// Returns the new name, or nothing with `reason` set. By the time a file is judged, SQLite has
// replayed or dropped any journal beside it, so only the file moves.
std::optional<fs::path> MoveAside(const fs::path& path, std::string& reason) {
    const fs::path aside = FreeDamagedName(path);
    std::error_code error;
    fs::rename(path, aside, error);
    if (error) {
        reason =
            "cannot rename " + path.string() + " to " + aside.string() + ": " + error.message();
        return std::nullopt;
    }
    return aside;
}

// The copy goes through the same opening and damage check as a player's file. A bad shipped
// database therefore ends in null rather than in another round of renaming and copying.
std::unique_ptr<DataService> OpenFreshCopy(const DatabaseLocation& location, const fs::path& path) {
    if (auto failure = CopyShipped(location.shippedDatabase, path)) {
        cf::log::Error(path.string() + ": no database: " + *failure + "; running without one");
        return nullptr;
    }
    std::string reason;
    if (auto service = TryOpen(path, reason)) {
        cf::log::Info(path.string() + ": copied from " + location.shippedDatabase.string());
        return service;
    }
    cf::log::Error(path.string() + ": the shipped database " + location.shippedDatabase.string() +
                   " is unusable (" + reason + "); running without a database");
    // Without the removal, the next start would take this unusable copy for the player's own
    // damaged file and set it aside. With the name free, it simply copies again.
    std::error_code error;
    fs::remove(path, error);
    return nullptr;
}

}  // namespace

fs::path DatabasePath(const fs::path& dataFolder) {
    return dataFolder.string() + "/" + std::string(kDatabaseFileName);
}

fs::path ShippedDatabasePath(const fs::path& assetRoot) {
    return assetRoot / "db" / kDatabaseFileName;
}

DatabaseLocation GameDatabaseLocation() {
    return {cf::resources::DataDir(), ShippedDatabasePath(cf::resources::AssetRoot())};
}

std::unique_ptr<DataService> OpenDataService(const DatabaseLocation& location) {
    const fs::path path = DatabasePath(location.dataFolder);
    std::error_code error;
    if (!fs::exists(fs::symlink_status(path, error))) {
        return OpenFreshCopy(location, path);
    }
    std::string reason;
    if (auto service = TryOpen(path, reason, location.shippedDatabase)) {
        return service;
    }
    std::string moveFailure;
    const auto aside = MoveAside(path, moveFailure);
    if (!aside) {
        cf::log::Error(path.string() + " is damaged (" + reason +
                       ") and cannot be replaced: " + moveFailure + "; running without a database");
        return nullptr;
    }
    cf::log::Error(path.string() + " is damaged (" + reason + "); kept as " + aside->string() +
                   " and replaced by the shipped copy");
    return OpenFreshCopy(location, path);
}

}  // namespace cf::persistence

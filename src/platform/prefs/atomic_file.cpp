#include "platform/prefs/atomic_file.h"

#include "platform/prefs/crash_point.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <system_error>

namespace cf::prefs {
namespace {

// Reads errno, so it must be called before any cleanup, such as unlink, can overwrite the failed
// call's code.
std::string Reason(const std::string& step, const std::filesystem::path& path) {
    return step + " " + path.string() + ": " + std::strerror(errno);
}

// Closes on every path out, so a failed step does not leak the descriptor.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int Get() const { return fd_; }
    // Close reports errors (a delayed write error can surface here), so it is checked.
    bool Close() {
        int fd = fd_;
        // Cleared before closing so the destructor does not close the same number again, which
        // might by then belong to another open file.
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// One write may take only part of the data: if 4 of 10 bytes go out, the loop continues with the
// remaining 6. A call interrupted by a signal is simply repeated.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// The rename changes the folder's entry, not the file's data, so the folder needs its own sync for
// the new name to survive a power cut.
bool SyncFolder(const std::filesystem::path& folder, std::string& error) {
    Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Get() < 0) {
        error = Reason("cannot open folder", folder);
        return false;
    }
    if (::fsync(dir.Get()) != 0) {
        error = Reason("cannot sync folder", folder);
        return false;
    }
    return true;
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& file, std::string_view contents,
                         std::string& error) {
    std::filesystem::path temp = file;
    temp += ".tmp";
    std::filesystem::path folder = file.parent_path();
    if (folder.empty()) {
        folder = ".";
    }
    {
        Fd out(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644));
        if (out.Get() < 0) {
            error = Reason("cannot create", temp);
            return false;
        }
        bool ok = WriteAll(out.Get(), contents);
        crash::Point("fsync " + temp.filename().string());
        if (!ok) {
            error = Reason("cannot write", temp);
        } else if (::fsync(out.Get()) != 0) {
            ok = false;
            error = Reason("cannot sync", temp);
        } else if (!out.Close()) {
            ok = false;
            error = Reason("cannot close", temp);
        }
        if (!ok) {
            ::unlink(temp.c_str());
            return false;
        }
    }
    crash::Point("rename " + file.filename().string());
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        error = Reason("cannot rename " + temp.string() + " to", file);
        ::unlink(temp.c_str());
        return false;
    }
    crash::Point("fsync folder of " + file.filename().string());
    return SyncFolder(folder, error);
}

bool ReadWholeFile(const std::filesystem::path& file, std::string& contents, std::string& error) {
    Fd in(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (in.Get() < 0) {
        error = Reason("cannot open", file);
        return false;
    }
    // Cleared only once the file is open, so a failed open leaves the caller's string alone, while
    // a failed read leaves the part read so far.
    contents.clear();
    char buffer[16384];
    for (;;) {
        ssize_t got = ::read(in.Get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            error = Reason("cannot read", file);
            return false;
        }
        // Zero bytes means end of file, so an empty file succeeds with empty contents.
        if (got == 0) {
            return true;
        }
        contents.append(buffer, static_cast<std::size_t>(got));
    }
}

std::filesystem::path MoveAside(const std::filesystem::path& file, std::string& error) {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);

    std::filesystem::path base = file;
    base += std::string(".damaged-") + stamp;
    std::filesystem::path target = base;
    std::error_code ec;
    // Looks at the name itself without following links, so a dangling link also counts as taken.
    // The first clash within the same second gets "-2", the next "-3".
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(target, ec)); ++n) {
        target = base;
        target += "-" + std::to_string(n);
    }
    std::filesystem::rename(file, target, ec);
    if (ec) {
        error = "cannot rename " + file.string() + " to " + target.string() + ": " + ec.message();
        return {};
    }
    return target;
}

}  // namespace cf::prefs

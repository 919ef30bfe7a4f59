#pragma once

#include <sys/types.h>
#include <string>
#include <string_view>
#include <vector>

namespace cf::desktop {

// Opens a web or store link outside the game.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // False (logged) when the link could not be handed over.
    virtual bool Open(std::string_view url) = 0;
};

// The desktop's: runs `xdg-open <url>` with the link as its single argument, never through a
// shell, and does not wait for it. Finished children are reaped on later calls and at the end.
class XdgUrlOpener final : public UrlOpener {
public:
    XdgUrlOpener() = default;
    ~XdgUrlOpener() override;
    XdgUrlOpener(const XdgUrlOpener&) = delete;
    XdgUrlOpener& operator=(const XdgUrlOpener&) = delete;

    bool Open(std::string_view url) override;
    // Blocks until every program started has exited.
    void WaitForAll();

    // The program run; a test can point it elsewhere.
    std::string program = "xdg-open";

private:
    void Reap();
    void ReportExit(pid_t pid, int status) const;

    std::vector<pid_t> children_;
};

// Keeps the links asked for: headless runs and tests.
class RecordingUrlOpener final : public UrlOpener {
public:
    bool Open(std::string_view url) override {
        opened.emplace_back(url);
        return true;
    }

    std::vector<std::string> opened;
};

}  // namespace cf::desktop

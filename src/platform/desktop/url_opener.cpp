#include "platform/desktop/url_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <string>

#include "platform/log/log.h"

extern char** environ;

namespace cf::desktop {

XdgUrlOpener::~XdgUrlOpener() {
    Reap();
}

bool XdgUrlOpener::Open(std::string_view url) {
    Reap();
    if (url.empty()) {
        log::Error("open link: no link given");
        return false;
    }
    std::string programArg = program;
    std::string urlArg(url);
    char* argv[] = {programArg.data(), urlArg.data(), nullptr};
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, programArg.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        log::Error("open link \"" + urlArg + "\": cannot run " + programArg + " (" +
                   std::strerror(error) + ")");
        return false;
    }
    children_.push_back(pid);
    return true;
}

void XdgUrlOpener::WaitForAll() {
    for (pid_t pid : children_) {
        int status = 0;
        if (waitpid(pid, &status, 0) == pid) {
            ReportExit(pid, status);
        }
    }
    children_.clear();
}

void XdgUrlOpener::Reap() {
    std::erase_if(children_, [this](pid_t pid) {
        int status = 0;
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            ReportExit(pid, status);
        }
        return done == pid || done < 0;
    });
}

void XdgUrlOpener::ReportExit(pid_t pid, int status) const {
    if (!(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
        log::Error("open link: " + program + " (process " + std::to_string(pid) +
                   ") failed with status " + std::to_string(status));
    }
}

}  // namespace cf::desktop

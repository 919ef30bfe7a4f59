#include "platform/http/curl_library.h"

#include <dlfcn.h>

#include <map>
#include <memory>
#include <mutex>

namespace cf::http {
namespace {

struct Loaded {
    std::unique_ptr<CurlLibrary> library;  // null: failed, for `error`
    std::string error;
};

template <typename Function>
bool Find(void* handle, const char* name, Function& out, std::string& missing) {
    out = reinterpret_cast<Function>(dlsym(handle, name));
    if (out == nullptr && missing.empty()) {
        missing = name;
    }
    return out != nullptr;
}

Loaded Load(const std::string& file) {
    // Kept open for the process's life: transfers may still run on a worker while others start.
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* why = dlerror();
        return {nullptr, "cannot load " + file + " (" + (why ? why : "unknown reason") + ")"};
    }
    auto library = std::make_unique<CurlLibrary>();
    std::string missing;
    Find(handle, "curl_easy_init", library->easyInit, missing);
    Find(handle, "curl_easy_setopt", library->easySetopt, missing);
    Find(handle, "curl_easy_getinfo", library->easyGetinfo, missing);
    Find(handle, "curl_easy_cleanup", library->easyCleanup, missing);
    Find(handle, "curl_easy_strerror", library->easyStrerror, missing);
    Find(handle, "curl_slist_append", library->slistAppend, missing);
    Find(handle, "curl_slist_free_all", library->slistFreeAll, missing);
    Find(handle, "curl_multi_init", library->multiInit, missing);
    Find(handle, "curl_multi_add_handle", library->multiAddHandle, missing);
    Find(handle, "curl_multi_remove_handle", library->multiRemoveHandle, missing);
    Find(handle, "curl_multi_perform", library->multiPerform, missing);
    Find(handle, "curl_multi_info_read", library->multiInfoRead, missing);
    Find(handle, "curl_multi_poll", library->multiPoll, missing);
    Find(handle, "curl_multi_wakeup", library->multiWakeup, missing);
    Find(handle, "curl_multi_cleanup", library->multiCleanup, missing);
    decltype(&curl_global_init) globalInit = nullptr;
    Find(handle, "curl_global_init", globalInit, missing);
    if (!missing.empty()) {
        dlclose(handle);
        return {nullptr, file + " has no " + missing + " (libcurl 7.68 or later is needed)"};
    }
    if (globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        return {nullptr, file + " could not be initialised"};
    }
    return {std::move(library), {}};
}

}  // namespace

const CurlLibrary* LoadCurlLibrary(const std::string& file, std::string& error) {
    static std::mutex mutex;
    static std::map<std::string, Loaded> loaded;
    std::lock_guard lock(mutex);
    auto it = loaded.find(file);
    if (it == loaded.end()) {
        it = loaded.emplace(file, Load(file)).first;
    }
    error = it->second.error;
    return it->second.library.get();
}

}  // namespace cf::http

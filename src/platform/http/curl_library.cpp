#include "platform/http/curl_library.h"

#include <memory>

#include "platform/dynamic/run_time_library.h"

namespace cf::http {
namespace {

dynamic::LoadResult<CurlLibrary> Load(const std::string& file) {
    std::string error;
    std::unique_ptr<dynamic::RunTimeLibrary> handle = dynamic::RunTimeLibrary::Open(file, error);
    if (!handle) {
        return {nullptr, error};
    }
    auto library = std::make_unique<CurlLibrary>();
    handle->Find("curl_easy_init", library->easyInit);
    handle->Find("curl_easy_setopt", library->easySetopt);
    handle->Find("curl_easy_getinfo", library->easyGetinfo);
    handle->Find("curl_easy_cleanup", library->easyCleanup);
    handle->Find("curl_easy_strerror", library->easyStrerror);
    handle->Find("curl_slist_append", library->slistAppend);
    handle->Find("curl_slist_free_all", library->slistFreeAll);
    handle->Find("curl_multi_init", library->multiInit);
    handle->Find("curl_multi_add_handle", library->multiAddHandle);
    handle->Find("curl_multi_remove_handle", library->multiRemoveHandle);
    handle->Find("curl_multi_perform", library->multiPerform);
    handle->Find("curl_multi_info_read", library->multiInfoRead);
    handle->Find("curl_multi_poll", library->multiPoll);
    handle->Find("curl_multi_wakeup", library->multiWakeup);
    handle->Find("curl_multi_cleanup", library->multiCleanup);
    decltype(&curl_global_init) globalInit = nullptr;
    handle->Find("curl_global_init", globalInit);
    if (!handle->Missing().empty()) {
        handle->Close();
        return {nullptr,
                file + " has no " + handle->Missing() + " (libcurl 7.68 or later is needed)"};
    }
    if (globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        return {nullptr, file + " could not be initialised"};
    }
    // Kept open for the process's life: transfers may still run on a worker while others start.
    return {std::move(library), {}};
}

}  // namespace

const CurlLibrary* LoadCurlLibrary(const std::string& file, std::string& error) {
    return dynamic::LoadOnce<CurlLibrary>(file, error, Load);
}

}  // namespace cf::http

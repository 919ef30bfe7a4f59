#pragma once

// Internal to the curl transport: includes curl.

#include <curl/curl.h>

#include <string>

namespace cf::http {

// libcurl's entry points, found in the library at run time: the first screen needs no network,
// and curl with its TLS stack is a sizeable part of a fresh process's memory.
struct CurlLibrary {
    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_setopt) easySetopt = nullptr;
    decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&curl_easy_strerror) easyStrerror = nullptr;
    decltype(&curl_slist_append) slistAppend = nullptr;
    decltype(&curl_slist_free_all) slistFreeAll = nullptr;
    decltype(&curl_multi_init) multiInit = nullptr;
    decltype(&curl_multi_add_handle) multiAddHandle = nullptr;
    decltype(&curl_multi_remove_handle) multiRemoveHandle = nullptr;
    decltype(&curl_multi_perform) multiPerform = nullptr;
    decltype(&curl_multi_info_read) multiInfoRead = nullptr;
    decltype(&curl_multi_poll) multiPoll = nullptr;
    decltype(&curl_multi_wakeup) multiWakeup = nullptr;
    decltype(&curl_multi_cleanup) multiCleanup = nullptr;
};

// The library of that file name, loaded and initialised once per process and kept; null when it
// cannot be, with `error` saying why (the file, or the entry point it lacks). Thread-safe.
const CurlLibrary* LoadCurlLibrary(const std::string& file, std::string& error);

}  // namespace cf::http

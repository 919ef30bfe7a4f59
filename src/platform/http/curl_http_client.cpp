#include "platform/http/curl_http_client.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/http/curl_library.h"
#include "platform/http/url.h"
#include "platform/log/log.h"

namespace cf::http {

namespace {

// One transfer as the worker sees it. Only the worker touches it once it is queued.
struct Transfer {
    std::uint64_t id = 0;
    Request request;
    Response response;
    std::size_t uploaded = 0;  // bytes of request.body already handed to curl (PUT)
    curl_slist* headers = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    long long maxBody = 0;
    bool bodyTooLarge = false;
};

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    if (static_cast<long long>(transfer->response.body.size() + bytes) > transfer->maxBody) {
        transfer->bodyTooLarge = true;
        return 0;  // makes curl end the transfer with a write error
    }
    transfer->response.body.append(data, bytes);
    return bytes;
}

std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    std::string_view line(data, bytes);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) {
        line.remove_suffix(1);
    }
    if (line.rfind("HTTP/", 0) == 0) {
        transfer->response.headers.clear();  // a new status line starts a new header block
        return bytes;
    }
    const std::size_t colon = line.find(':');
    if (colon != std::string_view::npos) {
        std::string_view value = line.substr(colon + 1);
        while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) {
            value.remove_prefix(1);
        }
        transfer->response.headers.push_back(
            {std::string(line.substr(0, colon)), std::string(value)});
    }
    return bytes;
}

std::size_t OnUpload(char* buffer, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t room = size * count;
    const std::size_t left = transfer->request.body.size() - transfer->uploaded;
    const std::size_t bytes = std::min(room, left);
    std::memcpy(buffer, transfer->request.body.data() + transfer->uploaded, bytes);
    transfer->uploaded += bytes;
    return bytes;
}

}  // namespace

struct CurlHttpClient::Impl {
    CurlOptions options;
    // Loaded with the first request; null until then, and after a failed load.
    const CurlLibrary* curl = nullptr;
    CURLM* multi = nullptr;
    bool startTried = false;  // main thread only
    std::string unavailable;  // why no request can be sent, once known

    mutable std::mutex mutex;
    std::condition_variable answered;
    std::deque<std::unique_ptr<Transfer>> incoming;       // guarded by mutex
    std::deque<std::pair<std::uint64_t, Response>> done;  // guarded by mutex
    bool stopping = false;                                // guarded by mutex

    // Main thread only.
    std::map<std::uint64_t, Handler> handlers;
    std::uint64_t nextId = 1;

    // Worker only.
    std::map<CURL*, std::unique_ptr<Transfer>> running;

    std::thread worker;

    void Finish(std::uint64_t id, Response response) {
        {
            std::lock_guard lock(mutex);
            done.emplace_back(id, std::move(response));
        }
        answered.notify_all();
    }

    void Start(std::unique_ptr<Transfer> transfer) {
        CURL* easy = curl->easyInit();
        if (!easy) {
            Response failed;
            failed.error = "cannot create a transfer";
            Finish(transfer->id, std::move(failed));
            return;
        }
        Transfer& t = *transfer;
        const Request& request = t.request;
        t.maxBody = options.maxBodyBytes;
        curl->easySetopt(easy, CURLOPT_URL, request.url.c_str());
        curl->easySetopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl->easySetopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl->easySetopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl->easySetopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        // Picture addresses answer with a redirect to where the image lies; those are followed,
        // to https only. Calls (POST, PUT) never are.
        if (request.method == Method::Get) {
            curl->easySetopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
            curl->easySetopt(easy, CURLOPT_MAXREDIRS, 5L);
            curl->easySetopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
        } else {
            curl->easySetopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
        }
        curl->easySetopt(easy, CURLOPT_ACCEPT_ENCODING, "");
        const long timeoutMs = std::max(1L, static_cast<long>(request.timeoutSeconds * 1000.0));
        curl->easySetopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
        curl->easySetopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
        curl->easySetopt(easy, CURLOPT_ERRORBUFFER, t.errorBuffer);
        curl->easySetopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
        curl->easySetopt(easy, CURLOPT_WRITEDATA, &t);
        curl->easySetopt(easy, CURLOPT_HEADERFUNCTION, OnHeader);
        curl->easySetopt(easy, CURLOPT_HEADERDATA, &t);
        for (const Header& header : request.headers) {
            t.headers = curl->slistAppend(t.headers, (header.name + ": " + header.value).c_str());
        }
        // No "100 continue" round trip before a body.
        t.headers = curl->slistAppend(t.headers, "Expect:");
        curl->easySetopt(easy, CURLOPT_HTTPHEADER, t.headers);
        switch (request.method) {
            case Method::Get:
                curl->easySetopt(easy, CURLOPT_HTTPGET, 1L);
                break;
            case Method::Post:
                curl->easySetopt(easy, CURLOPT_POST, 1L);
                curl->easySetopt(easy, CURLOPT_POSTFIELDS, request.body.data());
                curl->easySetopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                                 static_cast<curl_off_t>(request.body.size()));
                break;
            case Method::Put:
                curl->easySetopt(easy, CURLOPT_UPLOAD, 1L);
                curl->easySetopt(easy, CURLOPT_READFUNCTION, OnUpload);
                curl->easySetopt(easy, CURLOPT_READDATA, &t);
                curl->easySetopt(easy, CURLOPT_INFILESIZE_LARGE,
                                 static_cast<curl_off_t>(request.body.size()));
                break;
        }
        curl->easySetopt(easy, CURLOPT_PRIVATE, &t);
        if (curl->multiAddHandle(multi, easy) != CURLM_OK) {
            curl->slistFreeAll(t.headers);
            curl->easyCleanup(easy);
            Response failed;
            failed.error = "cannot start the transfer";
            Finish(t.id, std::move(failed));
            return;
        }
        running.emplace(easy, std::move(transfer));
    }

    void Complete(CURL* easy, CURLcode result) {
        auto it = running.find(easy);
        if (it == running.end()) {
            return;
        }
        std::unique_ptr<Transfer> transfer = std::move(it->second);
        running.erase(it);
        curl->multiRemoveHandle(multi, easy);
        Response response = std::move(transfer->response);
        if (result == CURLE_OK) {
            long status = 0;
            curl->easyGetinfo(easy, CURLINFO_RESPONSE_CODE, &status);
            response.status = static_cast<int>(status);
            if (status == 0) {
                response.error = "no HTTP status in the answer";
            }
        } else {
            response.status = 0;
            response.timedOut = result == CURLE_OPERATION_TIMEDOUT;
            if (transfer->bodyTooLarge) {
                response.error =
                    "answer larger than " + std::to_string(transfer->maxBody) + " bytes";
            } else {
                response.error = transfer->errorBuffer[0] != '\0' ? transfer->errorBuffer
                                                                  : curl->easyStrerror(result);
            }
            response.body.clear();
        }
        curl->slistFreeAll(transfer->headers);
        curl->easyCleanup(easy);
        Finish(transfer->id, std::move(response));
    }

    void Run() {
        for (;;) {
            std::deque<std::unique_ptr<Transfer>> starting;
            {
                std::lock_guard lock(mutex);
                if (stopping) {
                    break;
                }
                starting.swap(incoming);
            }
            for (auto& transfer : starting) {
                Start(std::move(transfer));
            }
            int stillRunning = 0;
            curl->multiPerform(multi, &stillRunning);
            int left = 0;
            while (CURLMsg* message = curl->multiInfoRead(multi, &left)) {
                if (message->msg == CURLMSG_DONE) {
                    Complete(message->easy_handle, message->data.result);
                }
            }
            curl->multiPoll(multi, nullptr, 0, 1000, nullptr);
        }
        for (auto& [easy, transfer] : running) {
            curl->multiRemoveHandle(multi, easy);
            curl->slistFreeAll(transfer->headers);
            curl->easyCleanup(easy);
        }
        running.clear();
    }
};

CurlHttpClient::CurlHttpClient(CurlOptions options) : impl_(std::make_unique<Impl>()) {
    impl_->options = std::move(options);
}

CurlHttpClient::~CurlHttpClient() {
    if (impl_->worker.joinable()) {
        {
            std::lock_guard lock(impl_->mutex);
            impl_->stopping = true;
        }
        impl_->curl->multiWakeup(impl_->multi);
        impl_->worker.join();
    }
    if (impl_->multi) {
        impl_->curl->multiCleanup(impl_->multi);
    }
}

bool CurlHttpClient::Start() {
    if (impl_->startTried) {
        return impl_->multi != nullptr;
    }
    impl_->startTried = true;
    std::string error;
    impl_->curl = LoadCurlLibrary(impl_->options.library, error);
    if (impl_->curl) {
        impl_->multi = impl_->curl->multiInit();
        if (!impl_->multi) {
            error = "no curl multi handle";
        }
    }
    if (!impl_->multi) {
        impl_->unavailable = "no transport: " + error;
        log::Error("http: " + error + "; every request fails and the online services stay off");
        return false;
    }
    impl_->worker = std::thread([impl = impl_.get()] { impl->Run(); });
    return true;
}

void CurlHttpClient::Send(Request request, Handler handler) {
    const std::uint64_t id = impl_->nextId++;
    impl_->handlers.emplace(id, std::move(handler));
    std::string refusal = RefusalReason(request.url);
    if (refusal.empty() && !Start()) {
        refusal = impl_->unavailable;
    }
    if (!refusal.empty()) {
        Response refused;
        refused.error = std::move(refusal);
        impl_->Finish(id, std::move(refused));
        return;
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->id = id;
    transfer->request = std::move(request);
    {
        std::lock_guard lock(impl_->mutex);
        impl_->incoming.push_back(std::move(transfer));
    }
    impl_->curl->multiWakeup(impl_->multi);
}

void CurlHttpClient::Poll() {
    std::deque<std::pair<std::uint64_t, Response>> finished;
    {
        std::lock_guard lock(impl_->mutex);
        finished.swap(impl_->done);
    }
    for (auto& [id, response] : finished) {
        auto it = impl_->handlers.find(id);
        if (it == impl_->handlers.end()) {
            continue;
        }
        Handler handler = std::move(it->second);
        impl_->handlers.erase(it);
        if (handler) {
            handler(std::move(response));
        }
    }
}

int CurlHttpClient::InFlight() const {
    return static_cast<int>(impl_->handlers.size());
}

bool CurlHttpClient::WaitForAnswer(std::chrono::milliseconds max) {
    std::unique_lock lock(impl_->mutex);
    return impl_->answered.wait_for(lock, max, [this] { return !impl_->done.empty(); });
}

}  // namespace cf::http

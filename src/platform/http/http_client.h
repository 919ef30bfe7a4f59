#pragma once

#include <chrono>
#include <functional>

#include "platform/http/http_types.h"

namespace cf::http {

// What game code sees of the network. Requests run off the main thread; each handler runs exactly
// once, on the thread that calls Poll (the main thread, once per frame), in the order the answers
// came in, never from inside Send. A refused URL (see RefusalReason) is answered with an error
// without being sent.
class HttpClient {
public:
    using Handler = std::function<void(Response)>;

    virtual ~HttpClient() = default;

    virtual void Send(Request request, Handler handler) = 0;
    virtual void Poll() = 0;
    // Requests sent whose handler has not run yet.
    virtual int InFlight() const = 0;
    // Blocks until an answer waits for Poll or `max` passes; true when one waits. For runners
    // that must let the network catch up (a headless settle), never for a frame of the game.
    virtual bool WaitForAnswer(std::chrono::milliseconds max) = 0;
    // Whether the device has a network connection.
    virtual bool IsReachable() const = 0;
};

}  // namespace cf::http

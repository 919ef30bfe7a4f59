#pragma once

#include <functional>
#include <string>
#include <string_view>

// Plain-line logging: ordinary and error, nothing else. Lines go to stderr unless a sink is set
// (tests capture them).
namespace cf::log {

enum class Level { Info, Error };

using Sink = std::function<void(Level, std::string_view)>;

void Info(std::string_view line);
void Error(std::string_view line);

// Replaces the sink; an empty function restores stderr. Returns the previous sink.
Sink SetSink(Sink sink);

// Captures every line logged while it lives; for tests.
class Capture {
public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    const std::string& Text() const { return text_; }
    bool HasError() const { return errors_ > 0; }
    int ErrorCount() const { return errors_; }

private:
    Sink previous_;
    std::string text_;
    int errors_ = 0;
};

}  // namespace cf::log

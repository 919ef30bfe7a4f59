#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

// Libraries loaded on first use rather than at start-up, kept open for the process's life (what
// was made with one may outlive whoever asked for it).
namespace cf::dynamic {

// An opened library whose entry points are looked up by name; the first name not found is kept
// for the error message.
class RunTimeLibrary {
public:
    // Null, with `error` saying why, when the file cannot be loaded.
    static std::unique_ptr<RunTimeLibrary> Open(const std::string& file, std::string& error);

    template <typename Function>
    void Find(const char* name, Function& out) {
        out = reinterpret_cast<Function>(Symbol(name));
    }
    // Empty when every entry point asked for was found.
    const std::string& Missing() const { return missing_; }
    // Only for a library found unusable: entry points already taken from it become invalid.
    void Close();

private:
    explicit RunTimeLibrary(void* handle) : handle_(handle) {}
    void* Symbol(const char* name);

    void* handle_ = nullptr;
    std::string missing_;
};

// What loading a library's entry points gave: the table, or null and why.
template <typename Entries>
struct LoadResult {
    std::unique_ptr<Entries> entries;
    std::string error;
};

// Runs `load` once per file and process (thread-safe) and hands out its table, or null with the
// error the first attempt gave.
template <typename Entries, typename Load>
const Entries* LoadOnce(const std::string& file, std::string& error, Load&& load) {
    static std::mutex mutex;
    static std::map<std::string, LoadResult<Entries>> loaded;
    std::lock_guard lock(mutex);
    auto it = loaded.find(file);
    if (it == loaded.end()) {
        it = loaded.emplace(file, load(file)).first;
    }
    error = it->second.error;
    return it->second.entries.get();
}

}  // namespace cf::dynamic

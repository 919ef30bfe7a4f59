#include "platform/dynamic/run_time_library.h"

#include <dlfcn.h>

namespace cf::dynamic {

std::unique_ptr<RunTimeLibrary> RunTimeLibrary::Open(const std::string& file, std::string& error) {
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* why = dlerror();
        error = "cannot load " + file + " (" + (why ? why : "unknown reason") + ")";
        return nullptr;
    }
    return std::unique_ptr<RunTimeLibrary>(new RunTimeLibrary(handle));
}

void* RunTimeLibrary::Symbol(const char* name) {
    void* symbol = handle_ ? dlsym(handle_, name) : nullptr;
    if (symbol == nullptr && missing_.empty()) {
        missing_ = name;
    }
    return symbol;
}

void RunTimeLibrary::Close() {
    if (handle_ != nullptr) {
        dlclose(handle_);
        handle_ = nullptr;
    }
}

}  // namespace cf::dynamic

/*
 * Makes a uniquely named folder on construction and deletes it on destruction, so a test just
 * keeps the object in scope while it uses the path.
 */
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include <gtest/gtest.h>

namespace cf::testing {

// A fresh folder per test, removed with everything in it afterwards.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "crumbfold-test-XXXXXX");
        // mkdtemp overwrites the trailing X characters in this buffer, so pattern holds the real
        // name afterwards.
        if (mkdtemp(pattern.data()) == nullptr) {
            ADD_FAILURE() << "cannot create a temporary folder from " << pattern;
        }
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        // Failures go into ec, because an exception leaving a destructor would end the program.
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would delete the folder while the other object still uses it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace cf::testing

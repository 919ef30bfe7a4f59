#include "platform/json/data_error.h"

#include <utility>

namespace cf::json {
namespace {

std::string Compose(const std::string& file, const std::string& field, const std::string& reason) {
    std::string message = file + ": ";
    if (!field.empty()) {
        message += field + " ";
    }
    return message + reason;
}

}  // namespace

DataError::DataError(std::string file, std::string field, std::string reason)
    : std::runtime_error(Compose(file, field, reason)),
      file_(std::move(file)),
      field_(std::move(field)),
      reason_(std::move(reason)) {}

}  // namespace cf::json

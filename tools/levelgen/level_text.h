#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "draft.h"

// The text form designers write levels in (tools/levelgen/README.md describes it). Errors are
// board::DataError with the field "line <n>".
namespace cf::levelgen {

LevelDraft ParseLevelText(std::string_view text, const std::string& file, int number);
LevelDraft ReadLevelTextFile(const std::filesystem::path& path, const std::string& file,
                             int number);

// A finished level in the same form, every value spelled out, so a generated level can be saved
// as authored/<n>.txt and tuned by hand; reading it back gives the same level.
std::string LevelText(const board::LevelData& level);

}  // namespace cf::levelgen

// Everything the generator writes, built in memory: the tests and the
// command-line tool share this one entry point.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

struct AssetFile {
    std::string name;
    std::vector<std::uint8_t> bytes;
};

std::vector<AssetFile> generate_assets();

}  // namespace assetgen

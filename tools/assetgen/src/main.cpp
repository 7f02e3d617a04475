// assetgen OUTPUT_DIR: paints the saver's pictures and icons and writes them,
// byte for byte the same on every machine, into OUTPUT_DIR.
#include "generate.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>

int main(int argc, char** argv)
{
    // Exits with 2 for wrong usage and 1 for any failure during generation or writing.
    if (argc != 2) {
        std::fprintf(stderr, "usage: assetgen OUTPUT_DIR\n");
        return 2;
    }
    try {
        const auto start = std::chrono::steady_clock::now();
        const std::filesystem::path dir = argv[1];
        // Succeeds whether or not the directory already exists.
        std::filesystem::create_directories(dir);
        // Every asset is built in memory before the first file is written, so a generator
        // exception leaves no partial output.
        for (const assetgen::AssetFile& f : assetgen::generate_assets()) {
            std::ofstream out(dir / f.name, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(f.bytes.data()), static_cast<std::streamsize>(f.bytes.size()));
            // The stream state catches both a failed open and a short write.
            if (!out) {
                std::fprintf(stderr, "assetgen: cannot write %s\n", (dir / f.name).string().c_str());
                return 1;
            }
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("assetgen: wrote %s in %.2f s\n", dir.string().c_str(), seconds);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "assetgen: %s\n", e.what());
        return 1;
    }
}

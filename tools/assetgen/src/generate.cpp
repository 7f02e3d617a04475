#include "generate.h"

#include "bmp_writer.h"
#include "ico_writer.h"
#include "icons.h"
#include "layout.h"
#include "preview.h"
#include "quantize.h"
#include "scenes/scenes.h"

#include "resource_ids.h"

#include <functional>
#include <thread>

namespace assetgen {

namespace {

// Runs independent jobs on their own threads; each writes only its own slot,
// so the result does not depend on scheduling.
void run_parallel(const std::vector<std::function<void()>>& jobs)
{
    std::vector<std::thread> threads;
    for (const auto& job : jobs) threads.emplace_back(job);
    for (auto& t : threads) t.join();
}

}  // namespace

std::vector<AssetFile> generate_assets()
{
    // Background first, then the pictures in resource order.
    std::vector<RgbImage> art(6);
    run_parallel({
        [&] { art[0] = draw_gallery_background(kScreenWidth, kScreenHeight); },
        [&] { art[1] = draw_mountain_lake(kPictureWidth, kPictureHeight); },
        [&] { art[2] = draw_desert_night(kPictureWidth, kPictureHeight); },
        [&] { art[3] = draw_coral_reef(kPictureWidth, kPictureHeight); },
        [&] { art[4] = draw_aurora_forest(kPictureWidth, kPictureHeight); },
        [&] { art[5] = draw_city_sunset(kPictureWidth, kPictureHeight); },
    });

    // Each picture has a quarter of the background's pixels: weight them up so
    // every image gets an equal say in the palette.
    std::vector<PaletteSource> sources{{&art[0], 1}};
    for (int i = 1; i < 6; ++i) sources.push_back({&art[i], 4});
    const Palette palette = build_shared_palette(sources, kPaletteSize, Rgb8{0, 0, 0});

    std::vector<IndexedImage> indexed(6);
    std::vector<std::function<void()>> jobs;
    for (int i = 0; i < 6; ++i) jobs.push_back([&, i] { indexed[i] = diffuse_to_palette(art[i], palette); });
    run_parallel(jobs);

    std::vector<AssetFile> files;
    files.push_back({"background.bmp", encode_bmp8(indexed[0], palette)});
    for (int i = 0; i < 5; ++i)
        files.push_back({"picture" + std::to_string(i) + ".bmp", encode_bmp8(indexed[i + 1], palette)});

    // The preview shrinks what the saver really shows: the quantised pixels.
    const Rgb8Image screen = compose_saver_screen(expand_indexed(indexed[0], palette), expand_indexed(indexed[1], palette));
    files.push_back({"preview.bmp", encode_bmp24(downscale_by_area(screen, kPreviewWidth, kPreviewHeight))});

    const std::vector<IconImage> program{draw_program_icon()};
    files.push_back({"program.ico", encode_ico_file(program)});
    files.push_back({"program_30001.ico.bin", encode_icon_image(program[0])});
    files.push_back({"program.group.bin", encode_icon_group(program, {IDI_PROGRAM_IMAGE})});

    const std::vector<IconImage> settings{draw_wrench_icon(32), draw_wrench_icon(16)};
    files.push_back({"settings.ico", encode_ico_file(settings)});
    files.push_back({"settings_30002.ico.bin", encode_icon_image(settings[0])});
    files.push_back({"settings_30003.ico.bin", encode_icon_image(settings[1])});
    files.push_back({"settings.group.bin", encode_icon_group(settings, {IDI_SETTINGS_IMAGE32, IDI_SETTINGS_IMAGE16})});
    return files;
}

}  // namespace assetgen

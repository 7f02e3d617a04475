#include "icons.h"

#include <stdexcept>
#include <string_view>

namespace assetgen {

namespace {

// Hand-placed pixel art. One letter per pixel in the VGA palette:
// '.' transparent, K black, W white, L light grey, D dark grey, B blue,
// C cyan, Y yellow, G green, g dark green (the rest are unused here).
IconImage from_pixel_art(std::initializer_list<std::string_view> rows)
{
    static constexpr std::string_view kLetters = "KrgybmcLDRGYBMCW";
    IconImage icon;
    icon.height = static_cast<int>(rows.size());
    icon.width = static_cast<int>(rows.begin()->size());
    for (std::string_view row : rows) {
        if (static_cast<int>(row.size()) != icon.width) throw std::logic_error("ragged icon row");
        for (char ch : row) {
            const bool clear = ch == '.';
            const std::size_t index = clear ? 0 : kLetters.find(ch);
            if (index == std::string_view::npos) throw std::logic_error("unknown icon colour letter");
            icon.colour.push_back(static_cast<std::uint8_t>(index));
            icon.transparent.push_back(clear ? 1 : 0);
        }
    }
    return icon;
}

}  // namespace

IconImage draw_program_icon()
{
    // A monitor whose screen shows a small mountain landscape under a sun.
    return from_pixel_art({
        "................................",
        "................................",
        ".KKKKKKKKKKKKKKKKKKKKKKKKKKKKKK.",
        ".KWWWWWWWWWWWWWWWWWWWWWWWWWWWWK.",
        ".KWLLLLLLLLLLLLLLLLLLLLLLLLLLDK.",
        ".KWLDDDDDDDDDDDDDDDDDDDDDDDDLDK.",
        ".KWLDBBBBBBBBBBBBBBBBBBBBBBWLDK.",
        ".KWLDBBBBBBBBBBBBBBBBBBBBBBWLDK.",
        ".KWLDBBBBBBBBBBBBBBBBBBYYBBWLDK.",
        ".KWLDBBBBBBBBBBBBBBBBBYYYYBWLDK.",
        ".KWLDCCCCCCWCCCCCCCCCCYYYYCWLDK.",
        ".KWLDCCCCCWWWCCCCCCCCCCYYCCWLDK.",
        ".KWLDCCCCWWDWWCCCCWCCCCCCCCWLDK.",
        ".KWLDCCCWLDDDLLCCWWWCCCCCCCWLDK.",
        ".KWLDCCLLLDDDDLLWLDDLCCCCCCWLDK.",
        ".KWLDCLLLDDDDDDLLDDDDLCCCCCWLDK.",
        ".KWLDGGGGGGDDGGGGGGGGGGGGGGWLDK.",
        ".KWLDGGGGGGGGGGGGGGGgggGGGGWLDK.",
        ".KWLDggGGGGGGGGggggggggggGGWLDK.",
        ".KWLDggggggggggggggggggggggWLDK.",
        ".KWLWWWWWWWWWWWWWWWWWWWWWWWWLDK.",
        ".KWLLLLLLLLLLLLLLLLLLLLLLLLLLDK.",
        ".KWLLLLLLLLLLLLLLLLLLLLLLGLLLDK.",
        ".KWDDDDDDDDDDDDDDDDDDDDDDDDDDDK.",
        ".KKKKKKKKKKKKKKKKKKKKKKKKKKKKKK.",
        ".............KDDDDK.............",
        ".............KDDDDK.............",
        "........KKKKKKKKKKKKKKKK........",
        "........KWLLLLLLLLLLLLLK........",
        "........KDDDDDDDDDDDDDDK........",
        "........KKKKKKKKKKKKKKKK........",
        "................................",
    });
}

IconImage draw_wrench_icon(int size)
{
    // An open-ended wrench, handle from the lower left, jaw opening towards
    // the upper right; lit from the upper left. The 16-pixel one is drawn on
    // its own: a scaled copy of the large one turns to mush.
    if (size == 32)
        return from_pixel_art({
        "................................",
        "....................KKKKKK......",
        "..................KKWWWWLLK.....",
        ".................KWWWLLDDK......",
        "................KWWLLLDDK.......",
        "................KWLLLDDK.....K..",
        "...............KWWLLDDK.....KLK.",
        "...............KWLLDDK.....KWLK.",
        "...............KWLDDK.....KWWDK.",
        "...............KWLDK.....KWWLDK.",
        "...............KWLLLK...KWWLLDK.",
        "...............KWLLLLK.KWWLLDDK.",
        "................KWLLLLKWWLLLDK..",
        "...............KWWLLLLWWLLLDDK..",
        "..............KWWLDDLLLLLDDDK...",
        ".............KWWLDDDDDDDDDKK....",
        "............KWWLDDKKKKKKKK......",
        "...........KWWLDDK..............",
        "..........KWWLDDK...............",
        ".........KWWLDDK................",
        "........KWWLDDK.................",
        ".......KWWLDDK..................",
        "......KWWLDDK...................",
        ".....KWWLDDK....................",
        "....KWWLDDK.....................",
        "...KWWLDDK......................",
        "..KWWLDDK.......................",
        ".KWWLDDK........................",
        ".KWLDDK.........................",
        ".KLDDK..........................",
        "..KKK...........................",
        "................................",
        });
    if (size == 16)
        return from_pixel_art({
        "..........KKK...",
        ".........KWLLK..",
        "........KWLLK...",
        "........KWLK..K.",
        "........KWK..KLK",
        "........KWLKKWLK",
        ".......KWLLLLLDK",
        "......KWLDDDDDK.",
        ".....KWLDKKKKK..",
        "....KWLDK.......",
        "...KWLDK........",
        "..KWLDK.........",
        ".KWLDK..........",
        ".KLDK...........",
        "..KK............",
        "................",
        });
    throw std::invalid_argument("the wrench is drawn at 32 and 16 pixels only");
}

}  // namespace assetgen

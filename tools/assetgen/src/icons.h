// The program icon and the settings dialog's wrench, as 16-colour images.
#pragma once

#include "ico_writer.h"

namespace assetgen {

// 32 x 32: a picture on a screen.
IconImage draw_program_icon();

// 32 or 16 pixels square.
IconImage draw_wrench_icon(int size);

}  // namespace assetgen

/*
 * Describes the hidden form whose one picture box the start-up module moves into the preview host
 * window, and reaches it through frmPreview().
 */
#include "startup/frmPreview.h"

#include "resource_ids.h"
#include "runtime/app.h"

using namespace rt;

namespace {

// The left and top here apply only inside this form; once the box is moved into the host, the
// start-up module sets them to 0.
const ControlDescription kControls[] = {
    {.name = "Picture1",
     .kind = ControlKind::PictureBox,
     .left = 120, .top = 0, .width = 2250, .height = 1830,
     .foreColor = 0x80000008,
     .backColor = 0x0080C0FF,
     .borderStyle = BorderStyle::FixedSingle,
     .appearance = Appearance::Flat,
     .picture = IDB_PREVIEW_PICTURE,
     .autoSize = true,
     .tabIndex = 0},
};

}  // namespace

// The form stays hidden and borderless; only its picture box ever appears.
const FormDescription frmPreviewDescription{
    .name = "frmPreview",
    .caption = "Form3",
    .left = 6330, .top = 3795, .clientWidth = 2385, .clientHeight = 1875,
    .borderStyle = BorderStyle::None,
    .controlBox = false,
    .minButton = false,
    .maxButton = false,
    .showInTaskbar = false,
    .backColor = 0x00000000,
    .autoRedraw = true,
    .scaleMode = ScaleMode::Twips,
    .icon = IDI_PROGRAM,
    .visible = false,
    .controls = kControls,
};

frmPreviewForm::frmPreviewForm() : Form(frmPreviewDescription) {}

frmPreviewForm& frmPreview() { return DefaultInstance<frmPreviewForm>(); }

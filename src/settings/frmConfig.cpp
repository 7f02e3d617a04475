/*
 * Defines the settings dialog: a fixed dialog with logo and contact labels, an Options frame
 * holding a single explanatory label, and OK and Cancel buttons. On load the dialog centres itself
 * on the screen. Either button unloads it, and unloading ends the program through modStartup with
 * its flag cleared.
 */
#include "settings/frmConfig.h"

#include "resource_ids.h"
#include "runtime/app.h"
#include "settings/placement.h"
#include "startup/modStartup.h"

using namespace rt;

namespace {

constexpr Colour kDialogBack = 0x00404000;
constexpr Colour kLogoText = 0x0080C0FF;
constexpr Colour kLogoBack = 0x00400040;

// Only Label1 and Label2 point at these fonts; the descriptions hold addresses, so the fonts must
// outlive the form.
const FontDescription kLogoFont{.face = "Lucida Casual", .points = 48.0f, .weight = 700,
                                .italic = true, .charset = 238};
const FontDescription kFirmFont{.face = "Lucida Casual", .points = 11.25f, .weight = 700,
                                .italic = true, .charset = 238};

// Controls are created in this order. For tab order, Command2 (tabIndex 2) comes first and goes to
// the top. Command1 (tabIndex 1) then finds no smaller stop and goes to the top as well, so Tab
// moves from OK to Cancel.
const ControlDescription kControls[] = {
    {.name = "Frame1", .kind = ControlKind::Frame,
     .left = 240, .top = 3960, .width = 5295, .height = 1575,
     .caption = "Options", .foreColor = kLogoText, .backColor = kDialogBack, .tabIndex = 5},
    {.name = "Label6", .kind = ControlKind::Label, .container = "Frame1",
     .left = 360, .top = 240, .width = 4695, .height = 1215,
     .caption = "This screen saver has no options to set. It shows its pictures "
                "just as they are.",
     .foreColor = 0x80000008, .backColor = 0x80000005, .tabIndex = 6,
     .transparent = true, .alignment = Alignment::Center},
    {.name = "Command2", .kind = ControlKind::CommandButton,
     .left = 3480, .top = 5760, .width = 1215, .height = 375, .caption = "Cancel", .tabIndex = 2},
    {.name = "Command1", .kind = ControlKind::CommandButton,
     .left = 1080, .top = 5760, .width = 1215, .height = 375, .caption = "OK", .tabIndex = 1},
    {.name = "Label8", .kind = ControlKind::Label,
     .left = 480, .top = 3360, .width = 4815, .height = 495,
     .caption = "Questions or comments? We would be glad to hear from you: "
                "saver@ztk-corvane.example",
     .foreColor = 0x00C0E0FF, .tabIndex = 8, .transparent = true, .alignment = Alignment::Center},
    {.name = "Label7", .kind = ControlKind::Label,
     .left = 1920, .top = 1920, .width = 2175, .height = 615,
     .caption = "Attn: Dana Example\n12 Sample Lane\nExampleton EX1 2AB",
     .foreColor = kLogoText, .tabIndex = 7, .transparent = true, .alignment = Alignment::Left},
    {.name = "Label3", .kind = ControlKind::Label,
     .left = 2400, .top = 240, .width = 3015, .height = 495,
     .caption = "Quiet screen savers and small tools for Windows",
     .foreColor = kLogoText, .backColor = kLogoBack, .tabIndex = 4, .transparent = true,
     .alignment = Alignment::Center},
    {.name = "Label2", .kind = ControlKind::Label,
     .left = 2280, .top = 720, .width = 3255, .height = 375, .caption = "Corvane",
     .foreColor = kLogoText, .backColor = kLogoBack, .tabIndex = 3, .transparent = true,
     .alignment = Alignment::Left, .font = &kFirmFont},
    {.name = "Label1", .kind = ControlKind::Label,
     .left = 240, .top = 0, .width = 2085, .height = 1080, .caption = "ZTK",
     .foreColor = kLogoText, .backColor = kLogoBack, .tabIndex = 0, .transparent = true,
     .alignment = Alignment::Left, .font = &kLogoFont},
};

}  // namespace

// showInTaskbar false makes createForm give the dialog the shared hidden owner, so it has no
// taskbar button. The buttons also give it the dialog keys.
const FormDescription frmConfigDescription{
    .name = "frmConfig",
    .caption = "Screen Saver Settings",
    .left = 4425, .top = 3120, .clientWidth = 5790, .clientHeight = 6315,
    .borderStyle = BorderStyle::FixedDialog,
    .controlBox = true,
    .minButton = false,
    .maxButton = false,
    .showInTaskbar = false,
    .backColor = kDialogBack,
    .autoRedraw = true,
    .scaleMode = ScaleMode::Twips,
    .icon = IDI_SETTINGS,
    .visible = false,
    .keyPreview = false,
    .controls = kControls,
};

// The click hooks capture this, so they are valid only as long as this form object is alive.
frmConfigForm::frmConfigForm() : Form(frmConfigDescription) {
  Command1.onClick = [this] { Command1_Click(); };
  Command2.onClick = [this] { Command2_Click(); };
}

frmConfigForm& frmConfig() { return DefaultInstance<frmConfigForm>(); }

// Screen and dialog sizes are read in the same units, so the offsets centre the dialog's outer
// frame; top and left are independent, so their order does not matter.
void frmConfigForm::Form_Load() {
  const Single screenWidth = ScreenWidth();
  const Single dialogWidth = Width();
  const Single screenHeight = ScreenHeight();
  const Single dialogHeight = Height();
  const Long top = settings::CentredOffset(screenHeight, dialogHeight);
  const Long left = settings::CentredOffset(screenWidth, dialogWidth);
  Move(static_cast<Single>(left), static_cast<Single>(top));
}

void frmConfigForm::Command1_Click() { Unload(*this); }

void frmConfigForm::Command2_Click() { Unload(*this); }

// Both buttons come here through Unload, so OK and Cancel end the program in the same way.
void frmConfigForm::Form_Unload(Integer& /*Cancel*/) { modStartup::EndWithFlagCleared(); }

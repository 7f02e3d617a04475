// The three forms' stored descriptions against the tables they were laid
// out from.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "resource_ids.h"
#include "saver/frmSaver.h"
#include "settings/frmConfig.h"
#include "startup/frmPreview.h"

namespace {

using rt::ControlDescription;
using rt::ControlKind;
using rt::FormDescription;

// The forms that the uniqueness and load-hidden test walks through.
const FormDescription* const kForms[] = {&frmSaverDescription, &frmConfigDescription,
                                         &frmPreviewDescription};

// One expected control, compared field by field with the form's control at the same index.
struct Placement {
  const char* name;
  ControlKind kind;
  int32_t left, top, width, height;
  int16_t tabIndex;
};

// Requires the same number of controls, then pairs each expected row with the control at the same
// position, so the table's order is part of the check.
void ExpectPlacements(const FormDescription& form, std::initializer_list<Placement> expected) {
  ASSERT_EQ(form.controls.size(), expected.size()) << form.name;
  size_t row = 0;
  for (const Placement& p : expected) {
    const ControlDescription& c = form.controls[row++];
    // Failures are labelled form.control, because several controls share kinds and sizes.
    SCOPED_TRACE(std::string(form.name) + "." + p.name);
    EXPECT_EQ(c.name, p.name);
    EXPECT_EQ(c.kind, p.kind);
    // A timer gets only its name and kind checked, so the zeros given for Timer1 are never
    // compared.
    if (p.kind == ControlKind::Timer) continue;
    EXPECT_EQ(c.left, p.left);
    EXPECT_EQ(c.top, p.top);
    EXPECT_EQ(c.width, p.width);
    EXPECT_EQ(c.height, p.height);
    EXPECT_EQ(c.tabIndex, p.tabIndex);
  }
}

// The set holds only the names seen so far, so a control whose container is stored after it fails.
// A name repeated within one form fails too.
TEST(Descriptions, EveryFormHasUniqueControlNamesAndContainersThatComeFirst) {
  for (const FormDescription* form : kForms) {
    std::set<std::string_view> seen;
    for (const ControlDescription& control : form->controls) {
      EXPECT_TRUE(seen.insert(control.name).second) << form->name << "." << control.name;
      if (!control.container.empty()) {
        EXPECT_TRUE(seen.contains(control.container)) << control.name << " before its container";
      }
    }
    EXPECT_FALSE(form->visible) << form->name << " loads hidden";
  }
}

TEST(Descriptions, SaverForm) {
  const FormDescription& f = frmSaverDescription;
  EXPECT_EQ(f.caption, "Form1");
  EXPECT_EQ(f.left, 1170);
  EXPECT_EQ(f.top, 1650);
  EXPECT_EQ(f.clientWidth, 9480);
  EXPECT_EQ(f.clientHeight, 6795);
  EXPECT_EQ(f.borderStyle, rt::BorderStyle::None);
  EXPECT_FALSE(f.controlBox || f.minButton || f.maxButton || f.showInTaskbar);
  EXPECT_EQ(f.backColor, 0x00000000u);
  EXPECT_EQ(f.windowState, rt::WindowState::Maximized);
  EXPECT_EQ(f.scaleMode, rt::ScaleMode::Pixels);
  EXPECT_EQ(f.picture, IDB_SAVER_BACKGROUND);
  EXPECT_EQ(f.icon, IDI_PROGRAM);
  EXPECT_TRUE(f.keyPreview);
  EXPECT_FALSE(f.autoRedraw);
  // Table order is stored order: index 0 is picMain, 1 to 5 are pic4 down to pic0, and 6 is
  // Timer1. The checks below rely on those indices.
  ExpectPlacements(f, {{"picMain", ControlKind::PictureBox, 2040, 1080, 7710, 5790, 5},
                       {"pic4", ControlKind::PictureBox, 7080, 7200, 1215, 495, 4},
                       {"pic3", ControlKind::PictureBox, 5400, 7200, 1215, 495, 3},
                       {"pic2", ControlKind::PictureBox, 3720, 7200, 1215, 495, 2},
                       {"pic1", ControlKind::PictureBox, 2160, 7200, 1215, 495, 1},
                       {"pic0", ControlKind::PictureBox, 600, 7200, 1215, 495, 0},
                       {"Timer1", ControlKind::Timer, 0, 0, 0, 0, 0}});

  const ControlDescription& picMain = f.controls[0];
  EXPECT_EQ(picMain.borderStyle, rt::BorderStyle::FixedSingle);
  EXPECT_EQ(picMain.appearance, rt::Appearance::Flat);
  EXPECT_EQ(picMain.backColor, 0x80000005u);
  EXPECT_EQ(picMain.foreColor, 0x80000008u);
  EXPECT_FALSE(picMain.visible);
  EXPECT_TRUE(picMain.autoRedraw);
  EXPECT_FALSE(picMain.autoSize);
  EXPECT_EQ(picMain.picture, 0);
  // pictures[i] pairs with controls[i + 1]: pic4 at index 1 holds IDB_SAVER_PICTURE4, down to pic0
  // at index 5 holding IDB_SAVER_PICTURE0.
  const int32_t pictures[] = {IDB_SAVER_PICTURE4, IDB_SAVER_PICTURE3, IDB_SAVER_PICTURE2,
                              IDB_SAVER_PICTURE1, IDB_SAVER_PICTURE0};
  for (size_t i = 0; i < 5; ++i) {
    const ControlDescription& holder = f.controls[i + 1];
    EXPECT_EQ(holder.picture, pictures[i]) << holder.name;
    EXPECT_FALSE(holder.visible) << holder.name;
    EXPECT_EQ(holder.borderStyle, rt::BorderStyle::FixedSingle) << holder.name;
    EXPECT_EQ(holder.appearance, rt::Appearance::ThreeD) << holder.name;
  }
  // Index 6 is Timer1, the last row of the placement table above.
  const ControlDescription& timer = f.controls[6];
  EXPECT_EQ(timer.interval, 40000);
  EXPECT_TRUE(timer.enabled);
}

TEST(Descriptions, PreviewForm) {
  const FormDescription& f = frmPreviewDescription;
  EXPECT_EQ(f.caption, "Form3");
  EXPECT_EQ(f.borderStyle, rt::BorderStyle::None);
  EXPECT_FALSE(f.controlBox || f.minButton || f.maxButton || f.showInTaskbar);
  EXPECT_EQ(f.backColor, 0x00000000u);
  EXPECT_TRUE(f.autoRedraw);
  EXPECT_EQ(f.scaleMode, rt::ScaleMode::Twips);
  EXPECT_EQ(f.icon, IDI_PROGRAM);
  EXPECT_EQ(f.left, 6330);
  EXPECT_EQ(f.top, 3795);
  EXPECT_EQ(f.clientWidth, 2385);
  EXPECT_EQ(f.clientHeight, 1875);
  // The preview form holds a single picture box, so index 0 below is Picture1.
  ExpectPlacements(f, {{"Picture1", ControlKind::PictureBox, 120, 0, 2250, 1830, 0}});
  const ControlDescription& box = f.controls[0];
  EXPECT_EQ(box.borderStyle, rt::BorderStyle::FixedSingle);
  EXPECT_EQ(box.appearance, rt::Appearance::Flat);
  EXPECT_EQ(box.picture, IDB_PREVIEW_PICTURE);
  EXPECT_TRUE(box.autoSize);
  EXPECT_FALSE(box.autoRedraw);
  EXPECT_TRUE(box.visible);
  EXPECT_EQ(box.backColor, 0x0080C0FFu);
  EXPECT_EQ(box.foreColor, 0x80000008u);
}

TEST(Descriptions, SettingsForm) {
  const FormDescription& f = frmConfigDescription;
  EXPECT_EQ(f.caption, "Screen Saver Settings");
  EXPECT_EQ(f.borderStyle, rt::BorderStyle::FixedDialog);
  EXPECT_TRUE(f.controlBox);
  EXPECT_FALSE(f.minButton || f.maxButton || f.showInTaskbar || f.keyPreview);
  EXPECT_EQ(f.backColor, 0x00404000u);
  EXPECT_TRUE(f.autoRedraw);
  EXPECT_EQ(f.scaleMode, rt::ScaleMode::Twips);
  EXPECT_EQ(f.left, 4425);
  EXPECT_EQ(f.top, 3120);
  EXPECT_EQ(f.clientWidth, 5790);
  EXPECT_EQ(f.clientHeight, 6315);
  EXPECT_EQ(f.icon, IDI_SETTINGS);
  ExpectPlacements(f, {{"Frame1", ControlKind::Frame, 240, 3960, 5295, 1575, 5},
                       {"Label6", ControlKind::Label, 360, 240, 4695, 1215, 6},
                       {"Command2", ControlKind::CommandButton, 3480, 5760, 1215, 375, 2},
                       {"Command1", ControlKind::CommandButton, 1080, 5760, 1215, 375, 1},
                       {"Label8", ControlKind::Label, 480, 3360, 4815, 495, 8},
                       {"Label7", ControlKind::Label, 1920, 1920, 2175, 615, 7},
                       {"Label3", ControlKind::Label, 2400, 240, 3015, 495, 4},
                       {"Label2", ControlKind::Label, 2280, 720, 3255, 375, 3},
                       {"Label1", ControlKind::Label, 240, 0, 2085, 1080, 0}});

  // The colours, alignment and caption expected for each settings control, listed in stored order.
  struct Look {
    const char* name;
    rt::Colour fore, back;
    rt::Alignment alignment;
    const char* text;  // nullptr: our own wording
  };
  const Look looks[] = {
      {"Frame1", 0x0080C0FF, 0x00404000, rt::Alignment::Left, "Options"},
      {"Label6", 0x80000008, 0x80000005, rt::Alignment::Center, nullptr},
      {"Command2", rt::kDefaultColour, rt::kDefaultColour, rt::Alignment::Left, "Cancel"},
      {"Command1", rt::kDefaultColour, rt::kDefaultColour, rt::Alignment::Left, "OK"},
      {"Label8", 0x00C0E0FF, rt::kDefaultColour, rt::Alignment::Center, nullptr},
      {"Label7", 0x0080C0FF, rt::kDefaultColour, rt::Alignment::Left, nullptr},
      {"Label3", 0x0080C0FF, 0x00400040, rt::Alignment::Center, nullptr},
      {"Label2", 0x0080C0FF, 0x00400040, rt::Alignment::Left, "Corvane"},
      {"Label1", 0x0080C0FF, 0x00400040, rt::Alignment::Left, "ZTK"},
  };
  // looks[i] matches controls[i] because both lists follow the placement table's order. Only
  // labels get the transparency, alignment and autoSize checks, so the alignment given for Frame1
  // and the two buttons is never compared.
  for (size_t i = 0; i < std::size(looks); ++i) {
    const ControlDescription& c = f.controls[i];
    const Look& look = looks[i];
    SCOPED_TRACE(look.name);
    EXPECT_EQ(c.foreColor, look.fore);
    EXPECT_EQ(c.backColor, look.back);
    EXPECT_TRUE(c.visible);
    if (c.kind == ControlKind::Label) {
      EXPECT_TRUE(c.transparent);
      EXPECT_EQ(c.alignment, look.alignment);
      EXPECT_FALSE(c.autoSize);
    }
    if (look.text) EXPECT_EQ(c.caption, look.text);
    else EXPECT_FALSE(c.caption.empty());
  }
  // Index 1 is Label6. It sits inside Frame1, which the first test requires to be stored before
  // it.
  EXPECT_EQ(f.controls[1].container, "Frame1");
  // Index 4 is Label8, whose caption must contain both fragments.
  EXPECT_NE(f.controls[4].caption.find("@"), std::string_view::npos);
  EXPECT_NE(f.controls[4].caption.find(".example"), std::string_view::npos);

  // Indices 7 and 8 are Label2 and Label1. They share one font description except for its size:
  // 11.25 points for Label2 and 48 for Label1.
  for (size_t i : {7u, 8u}) {
    const rt::FontDescription* font = f.controls[i].font;
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->face, "Lucida Casual");
    EXPECT_EQ(font->points, i == 7 ? 11.25f : 48.0f);
    EXPECT_EQ(font->weight, 700);
    EXPECT_TRUE(font->italic);
    EXPECT_FALSE(font->underline || font->strikethrough);
    EXPECT_EQ(font->charset, 238);
  }
  // Controls 0 to 6 carry no font of their own.
  for (size_t i = 0; i < 7; ++i) EXPECT_EQ(f.controls[i].font, nullptr) << f.controls[i].name;
}

}  // namespace

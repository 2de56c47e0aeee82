#pragma once

#include "toolkit/design/DesignTable.h"

#include <array>

inline constexpr ClientArea FrmGenStatArea{6435, 4410};

// The stats window's controls besides the statistics' options (StatTable.h), which lie in
// the two frames, in the order they are made. The window sets the tab order, through the
// options first.
// The frames come first.
inline constexpr std::size_t FrameCount = 2;
inline constexpr std::array<ControlDesign, 6> FrmGenStatDesign = {{
    {.name = "FrmHPMP",
     .kind = ControlKind::Frame,
     .caption = "HP/MP",
     .place = {240, 240, 2895, 2535},
     .fitting = 1},
    {.name = "FrmAtt",
     .kind = ControlKind::Frame,
     .caption = "Attributes",
     .place = {3240, 240, 2895, 2535},
     .fitting = 1},
    {.name = "TxtValue",
     .kind = ControlKind::TextBox,
     .place = {1320, 3000, 3975, 495},
     .fitting = 3,
     .accessibleName = "Value",
     .description = "The value to write for the chosen statistic"},
    {.name = "Label1",
     .kind = ControlKind::Label,
     .place = {240, 3720, 2175, 495},
     .fitting = 2,
     // It names the member "Set" writes to; assistive technology reads the two as one.
     .buddyOf = "Command3"},
    {.name = "Command3",
     .kind = ControlKind::Button,
     .caption = "Set",
     .place = {2640, 3720, 1335, 495},
     .fitting = 4,
     .accessibleName = "Set"},
    {.name = "Command1",
     .kind = ControlKind::Button,
     .caption = "Return to Selection",
     .place = {4200, 3720, 1455, 495},
     .fitting = 4,
     .description = "Hides this window and shows the main window"},
}};

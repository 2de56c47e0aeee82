#pragma once

#include "toolkit/design/DesignTable.h"

#include <array>

inline constexpr ClientArea FrmClassArea{6105, 3870};

// The class window's controls in the order they are made. The options come in class-slot
// order (ClassTable.h), which is also their tab order; their captions are the classes'.
inline constexpr std::array<ControlDesign, 9> FrmClassDesign = {{
    {.name = "Label1",
     .kind = ControlKind::Label,
     .caption = "Current Player:",
     .place = {120, 3360, 2415, 255},
     .tab = 0,
     .fitting = 1,
     // It names the member "Set" writes to; assistive technology reads the two as one.
     .buddyOf = "CmdSet"},
    {.name = "OptBase",
     .kind = ControlKind::Option,
     .place = {2040, 360, 1215, 255},
     .tab = 1,
     .fitting = 0,
     .description = "Base class"},
    {.name = "OptLight",
     .kind = ControlKind::Option,
     .place = {720, 1560, 1215, 255},
     .tab = 2,
     .fitting = 0,
     .description = "First promotion, light branch"},
    {.name = "OptDark",
     .kind = ControlKind::Option,
     .place = {3600, 1560, 1215, 255},
     .tab = 3,
     .fitting = 0,
     .description = "First promotion, dark branch"},
    {.name = "OptLightLight",
     .kind = ControlKind::Option,
     .place = {0, 2880, 1455, 255},
     .tab = 4,
     .fitting = 0,
     .description = "Second promotion, light branch of the light class"},
    {.name = "OptLightDark",
     .kind = ControlKind::Option,
     .place = {1560, 2880, 1455, 255},
     .tab = 5,
     .fitting = 0,
     .description = "Second promotion, dark branch of the light class"},
    {.name = "OptDarkLight",
     .kind = ControlKind::Option,
     .place = {3000, 2880, 1455, 255},
     .tab = 6,
     .fitting = 0,
     .description = "Second promotion, light branch of the dark class"},
    {.name = "OptDarkDark",
     .kind = ControlKind::Option,
     .place = {4560, 2880, 1455, 255},
     .tab = 7,
     .fitting = 0,
     .description = "Second promotion, dark branch of the dark class"},
    {.name = "CmdSet",
     .kind = ControlKind::Button,
     .caption = "Set",
     .place = {3000, 3360, 1935, 375},
     .tab = 8,
     .fitting = 2,
     .accessibleName = "Set"},
}};

// The edges of the tree between the options, Line1 to Line6: from x1, y1 to x2, y2.
struct LineDesign {
    int x1, y1, x2, y2;
};
inline constexpr LineDesign FrmClassLines[] = {
    {3000, 600, 3960, 1560}, {1320, 1560, 2280, 600},  {1080, 1800, 2040, 2760},
    {120, 2760, 1080, 1800}, {4320, 1800, 5280, 2760}, {3240, 2760, 4200, 1800},
};

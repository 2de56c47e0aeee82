#pragma once

#include "toolkit/design/DesignTable.h"

#include <array>

inline constexpr ClientArea FrmCharArea{2190, 2400};

// The chooser's controls, in the order they are made and tabbed through. The options'
// captions are the party's.
inline constexpr std::array<ControlDesign, 4> FrmCharDesign = {{
    {.name = "Option1(0)",
     .kind = ControlKind::Option,
     .place = {240, 240, 1455, 255},
     .tab = 0,
     .fitting = 0,
     .description = "Party member 1"},
    {.name = "Option1(1)",
     .kind = ControlKind::Option,
     .place = {240, 840, 1455, 255},
     .tab = 1,
     .fitting = 0,
     .description = "Party member 2"},
    {.name = "Option1(2)",
     .kind = ControlKind::Option,
     .place = {240, 1440, 1455, 255},
     .tab = 2,
     .fitting = 0,
     .description = "Party member 3"},
    {.name = "Command1",
     .kind = ControlKind::Button,
     .caption = "OK",
     .place = {600, 1920, 975, 375},
     .tab = 3,
     .fitting = 1,
     .description = "Puts this window away; the pick stays"},
}};

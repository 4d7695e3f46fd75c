#include "sim/objstruct.h"

const int iaColourPalette[7][3] = {
    {255, 255, 255}, // white
    {255, 255, 0},   // yellow
    {0, 255, 255},   // cyan
    {0, 255, 0},     // green
    {255, 0, 255},   // magenta
    {255, 0, 0},     // red
    {0, 0, 255},     // blue
};

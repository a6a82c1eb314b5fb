/*
 * Holds the drawing state shared by the whole process and sets it back to zero or null on request.
 */
#include "graph3d/module_variables.h"

namespace Graph3d {

TDraw3D* Draw3D = nullptr;
double ScaleX = 0;
double ScaleY = 0;
double OriginX = 0;
double OriginY = 0;
std::uint8_t ColorR = 0;
std::uint8_t ColorG = 0;
std::uint8_t ColorB = 0;

void resetModuleVariables() {
    Draw3D = nullptr;
    ScaleX = ScaleY = OriginX = OriginY = 0;
    ColorR = ColorG = ColorB = 0;
}

} // namespace Graph3d

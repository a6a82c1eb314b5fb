#include "graph3d/module_variables.h"

#include "graph3d/projection.h"

namespace Graph3d {

TDraw3D* Draw3D = nullptr;
std::uint8_t ColorR = 0;
std::uint8_t ColorG = 0;
std::uint8_t ColorB = 0;

void resetModuleVariables() {
    Draw3D = nullptr;
    ColorR = ColorG = ColorB = 0;
    ScaleX = ScaleY = OriginX = OriginY = 0;
}

} // namespace Graph3d

/*
 * Defines the process-wide values that outlast a Start, with one reset in each namespace for its
 * own share.
 */
#include "start/module_variables.h"

#include <initializer_list>

namespace Graph3d {

double ScaleX = 0;
double ScaleY = 0;
double OriginX = 0;
double OriginY = 0;
std::uint8_t ColorR = 0;
std::uint8_t ColorG = 0;
std::uint8_t ColorB = 0;

void resetModuleVariables() {
    ScaleX = ScaleY = OriginX = OriginY = 0;
    ColorR = ColorG = ColorB = 0;
}

} // namespace Graph3d

namespace ControlPanel {

Graph3d::TPoint3D PointA, PointB, PointC, PointD;
Graph3d::TPoint3D PointAc, PointBc, PointCc, PointDc;

void resetModuleVariables() {
    // TPoint3D{} zeroes W as well, which stays 0 until readTexts sets it to 1.
    for (Graph3d::TPoint3D* point :
         {&PointA, &PointB, &PointC, &PointD, &PointAc, &PointBc, &PointCc, &PointDc})
        *point = Graph3d::TPoint3D{};
}

} // namespace ControlPanel

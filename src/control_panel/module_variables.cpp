/*
 * Defines the panel module's shared variables and can put them back to their starting values; the
 * reset forgets the panel's address without deleting the panel.
 */
#include "control_panel/module_variables.h"

#include <initializer_list>

namespace ControlPanel {

Graph3d::TPoint3D PointA, PointB, PointC, PointD;
Graph3d::TPoint3D PointAc, PointBc, PointCc, PointDc;
TControl_Panel* Control_Panel = nullptr;

void resetModuleVariables() {
    for (Graph3d::TPoint3D* point :
         {&PointA, &PointB, &PointC, &PointD, &PointAc, &PointBc, &PointCc, &PointDc})
        *point = Graph3d::TPoint3D{};
    Control_Panel = nullptr;
}

} // namespace ControlPanel

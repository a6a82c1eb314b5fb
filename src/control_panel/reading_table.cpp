#include "control_panel/reading_table.h"

#include "control_panel/control_panel.h"
#include "graph3d/draw3d.h"

namespace ControlPanel {

const std::array<ReadingRow, 34> readingTable = {{
    {"EditA1", "A x", []() -> double& { return PointA.X; }},
    {"EditA2", "A y", []() -> double& { return PointA.Y; }},
    {"EditA3", "A z", []() -> double& { return PointA.Z; }},
    {"EditB1", "B x", []() -> double& { return PointB.X; }},
    {"EditB2", "B y", []() -> double& { return PointB.Y; }},
    {"EditB3", "B z", []() -> double& { return PointB.Z; }},
    {"EditC1", "C x", []() -> double& { return PointC.X; }},
    {"EditC2", "C y", []() -> double& { return PointC.Y; }},
    {"EditC3", "C z", []() -> double& { return PointC.Z; }},
    {"EditD1", "D x", []() -> double& { return PointD.X; }},
    {"EditD2", "D y", []() -> double& { return PointD.Y; }},
    {"EditD3", "D z", []() -> double& { return PointD.Z; }},
    {"EditAc1", "A' x", []() -> double& { return PointAc.X; }},
    {"EditAc2", "A' y", []() -> double& { return PointAc.Y; }},
    {"EditAc3", "A' z", []() -> double& { return PointAc.Z; }},
    {"EditBc1", "B' x", []() -> double& { return PointBc.X; }},
    {"EditBc2", "B' y", []() -> double& { return PointBc.Y; }},
    {"EditBc3", "B' z", []() -> double& { return PointBc.Z; }},
    {"EditCc1", "C' x", []() -> double& { return PointCc.X; }},
    {"EditCc2", "C' y", []() -> double& { return PointCc.Y; }},
    {"EditCc3", "C' z", []() -> double& { return PointCc.Z; }},
    {"EditDc1", "D' x", []() -> double& { return PointDc.X; }},
    {"EditDc2", "D' y", []() -> double& { return PointDc.Y; }},
    {"EditDc3", "D' z", []() -> double& { return PointDc.Z; }},
    {"EditI1", "i' x", []() -> double& { return Graph3d::Draw3D->I1; }},
    {"EditI2", "i' y", []() -> double& { return Graph3d::Draw3D->I2; }},
    {"EditJ1", "j' x", []() -> double& { return Graph3d::Draw3D->J1; }},
    {"EditJ2", "j' y", []() -> double& { return Graph3d::Draw3D->J2; }},
    {"EditK1", "k' x", []() -> double& { return Graph3d::Draw3D->K1; }},
    {"EditK2", "k' y", []() -> double& { return Graph3d::Draw3D->K2; }},
    {"EditX1", "Scale x left", []() -> double& { return Graph3d::Draw3D->X1; }},
    {"EditX2", "Scale x right", []() -> double& { return Graph3d::Draw3D->X2; }},
    {"EditY1", "Scale y bottom", []() -> double& { return Graph3d::Draw3D->Y1; }},
    {"EditY2", "Scale y top", []() -> double& { return Graph3d::Draw3D->Y2; }},
}};

} // namespace ControlPanel

/*
 * Ties each edit field to the double it fills, so that ReadValues can read the whole panel by
 * walking the rows in index order. For a row it converts the field's text, using the label to name
 * the field, and only then calls the target and stores. The order therefore matters when a fault
 * stops the reading: if EditB3, row 5, fails, rows 0 to 4 hold new values while row 5 and
 * everything after it keep the old ones.
 */
#include "control_panel/reading_table.h"

#include "control_panel/control_panel.h"
#include "graph3d/draw3d.h"
#include "ui_control_panel.h"

namespace ControlPanel {

// A row's field name and its member in the layout come from one token, so a misspelt field is
// a build error.
#define LAYOUT_FIELD(name) #name, &Ui::TControl_Panel::name

// The targets are functions rather than stored addresses because Draw3D is null until start-up
// creates the window; each call looks the pointer up afresh, so the last ten rows may be called
// only while that window exists. Rows 0 to 23 must remain the vertex coordinates, since ReadValues
// splits the table at vertexRows and sets W between the parts: EditI1, row 24, is the first one
// read afterwards.
const std::array<ReadingRow, 34> readingTable = {{
    {LAYOUT_FIELD(EditA1), "A x", []() -> double& { return PointA.X; }},
    {LAYOUT_FIELD(EditA2), "A y", []() -> double& { return PointA.Y; }},
    {LAYOUT_FIELD(EditA3), "A z", []() -> double& { return PointA.Z; }},
    {LAYOUT_FIELD(EditB1), "B x", []() -> double& { return PointB.X; }},
    {LAYOUT_FIELD(EditB2), "B y", []() -> double& { return PointB.Y; }},
    {LAYOUT_FIELD(EditB3), "B z", []() -> double& { return PointB.Z; }},
    {LAYOUT_FIELD(EditC1), "C x", []() -> double& { return PointC.X; }},
    {LAYOUT_FIELD(EditC2), "C y", []() -> double& { return PointC.Y; }},
    {LAYOUT_FIELD(EditC3), "C z", []() -> double& { return PointC.Z; }},
    {LAYOUT_FIELD(EditD1), "D x", []() -> double& { return PointD.X; }},
    {LAYOUT_FIELD(EditD2), "D y", []() -> double& { return PointD.Y; }},
    {LAYOUT_FIELD(EditD3), "D z", []() -> double& { return PointD.Z; }},
    {LAYOUT_FIELD(EditAc1), "A' x", []() -> double& { return PointAc.X; }},
    {LAYOUT_FIELD(EditAc2), "A' y", []() -> double& { return PointAc.Y; }},
    {LAYOUT_FIELD(EditAc3), "A' z", []() -> double& { return PointAc.Z; }},
    {LAYOUT_FIELD(EditBc1), "B' x", []() -> double& { return PointBc.X; }},
    {LAYOUT_FIELD(EditBc2), "B' y", []() -> double& { return PointBc.Y; }},
    {LAYOUT_FIELD(EditBc3), "B' z", []() -> double& { return PointBc.Z; }},
    {LAYOUT_FIELD(EditCc1), "C' x", []() -> double& { return PointCc.X; }},
    {LAYOUT_FIELD(EditCc2), "C' y", []() -> double& { return PointCc.Y; }},
    {LAYOUT_FIELD(EditCc3), "C' z", []() -> double& { return PointCc.Z; }},
    {LAYOUT_FIELD(EditDc1), "D' x", []() -> double& { return PointDc.X; }},
    {LAYOUT_FIELD(EditDc2), "D' y", []() -> double& { return PointDc.Y; }},
    {LAYOUT_FIELD(EditDc3), "D' z", []() -> double& { return PointDc.Z; }},
    {LAYOUT_FIELD(EditI1), "i' x", []() -> double& { return Graph3d::Draw3D->I1; }},
    {LAYOUT_FIELD(EditI2), "i' y", []() -> double& { return Graph3d::Draw3D->I2; }},
    {LAYOUT_FIELD(EditJ1), "j' x", []() -> double& { return Graph3d::Draw3D->J1; }},
    {LAYOUT_FIELD(EditJ2), "j' y", []() -> double& { return Graph3d::Draw3D->J2; }},
    {LAYOUT_FIELD(EditK1), "k' x", []() -> double& { return Graph3d::Draw3D->K1; }},
    {LAYOUT_FIELD(EditK2), "k' y", []() -> double& { return Graph3d::Draw3D->K2; }},
    {LAYOUT_FIELD(EditX1), "Scale x left", []() -> double& { return Graph3d::Draw3D->X1; }},
    {LAYOUT_FIELD(EditX2), "Scale x right", []() -> double& { return Graph3d::Draw3D->X2; }},
    {LAYOUT_FIELD(EditY1), "Scale y bottom", []() -> double& { return Graph3d::Draw3D->Y1; }},
    {LAYOUT_FIELD(EditY2), "Scale y top", []() -> double& { return Graph3d::Draw3D->Y2; }},
}};

#undef LAYOUT_FIELD

} // namespace ControlPanel

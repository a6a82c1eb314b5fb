// Every one of the 34 fields through the Start button: a text typed into it lands in its own
// target and nowhere else, and a text that is not a number is reported under its own name. The
// table below is written out on its own, not taken from the program's reading table, so that a
// swapped target, a misnamed field or a change in the order of reading shows.
#include "program_harness.h"

#include <gtest/gtest.h>
#include <string>

using namespace Graph3d;
using namespace ControlPanel;

namespace {

struct Field {
    const char* name;
    const char* messageName;
    double defaultValue;
    double& (*target)();
};

// In the order of reading.
const Field fields[] = {
    {"EditA1", "A x", 0, []() -> double& { return PointA.X; }},
    {"EditA2", "A y", 0, []() -> double& { return PointA.Y; }},
    {"EditA3", "A z", 0, []() -> double& { return PointA.Z; }},
    {"EditB1", "B x", 5, []() -> double& { return PointB.X; }},
    {"EditB2", "B y", 0, []() -> double& { return PointB.Y; }},
    {"EditB3", "B z", 0, []() -> double& { return PointB.Z; }},
    {"EditC1", "C x", 5, []() -> double& { return PointC.X; }},
    {"EditC2", "C y", 5, []() -> double& { return PointC.Y; }},
    {"EditC3", "C z", 0, []() -> double& { return PointC.Z; }},
    {"EditD1", "D x", 0, []() -> double& { return PointD.X; }},
    {"EditD2", "D y", 5, []() -> double& { return PointD.Y; }},
    {"EditD3", "D z", 0, []() -> double& { return PointD.Z; }},
    {"EditAc1", "A' x", 0, []() -> double& { return PointAc.X; }},
    {"EditAc2", "A' y", 0, []() -> double& { return PointAc.Y; }},
    {"EditAc3", "A' z", 5, []() -> double& { return PointAc.Z; }},
    {"EditBc1", "B' x", 5, []() -> double& { return PointBc.X; }},
    {"EditBc2", "B' y", 0, []() -> double& { return PointBc.Y; }},
    {"EditBc3", "B' z", 5, []() -> double& { return PointBc.Z; }},
    {"EditCc1", "C' x", 5, []() -> double& { return PointCc.X; }},
    {"EditCc2", "C' y", 5, []() -> double& { return PointCc.Y; }},
    {"EditCc3", "C' z", 5, []() -> double& { return PointCc.Z; }},
    {"EditDc1", "D' x", 0, []() -> double& { return PointDc.X; }},
    {"EditDc2", "D' y", 5, []() -> double& { return PointDc.Y; }},
    {"EditDc3", "D' z", 5, []() -> double& { return PointDc.Z; }},
    {"EditI1", "i' x", -0.4, []() -> double& { return Draw3D->I1; }},
    {"EditI2", "i' y", -0.4, []() -> double& { return Draw3D->I2; }},
    {"EditJ1", "j' x", 1, []() -> double& { return Draw3D->J1; }},
    {"EditJ2", "j' y", 0, []() -> double& { return Draw3D->J2; }},
    {"EditK1", "k' x", 0, []() -> double& { return Draw3D->K1; }},
    {"EditK2", "k' y", 1, []() -> double& { return Draw3D->K2; }},
    {"EditX1", "Scale x left", -3, []() -> double& { return Draw3D->X1; }},
    {"EditX2", "Scale x right", 6, []() -> double& { return Draw3D->X2; }},
    {"EditY1", "Scale y bottom", -3, []() -> double& { return Draw3D->Y1; }},
    {"EditY2", "Scale y top", 6, []() -> double& { return Draw3D->Y2; }},
};
constexpr int panelFieldCount = static_cast<int>(std::size(fields));

// A value no field holds by default and no target holds before the Start.
constexpr double untouched = 77;

class EachField : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        for (const Field& field : fields)
            field.target() = untouched;
    }
    const Field& field() const { return fields[GetParam()]; }

    ProgramHarness program;
};

} // namespace

TEST_P(EachField, ATextTypedIntoItLandsInItsTargetAndNowhereElse) {
    // 100.5, 101.5, …: distinct from every default, and the Start still draws without a fault.
    const double typed = 100.5 + GetParam();
    ProgramHarness::setText(field().name, QString::number(typed));
    EXPECT_EQ(program.pressStart(), "");
    for (int i = 0; i < panelFieldCount; ++i)
        EXPECT_EQ(fields[i].target(), i == GetParam() ? typed : fields[i].defaultValue)
            << fields[i].name;
}

TEST_P(EachField, ATextThatIsNotANumberIsReportedUnderItsNameAndStopsTheReadingThere) {
    const QString text = QStringLiteral("%1,5").arg(GetParam());
    ProgramHarness::setText(field().name, text);
    EXPECT_EQ(program.pressStart(), std::string(field().messageName) + ": \"" + text.toStdString() +
                                        "\" is not a number.");
    // The fields before it were read; it and those after it were not.
    for (int i = 0; i < panelFieldCount; ++i)
        EXPECT_EQ(fields[i].target(), i < GetParam() ? fields[i].defaultValue : untouched)
            << fields[i].name;
}

INSTANTIATE_TEST_SUITE_P(Panel, EachField, ::testing::Range(0, panelFieldCount),
                         [](const ::testing::TestParamInfo<int>& row) {
                             return std::string(fields[row.param].name);
                         });

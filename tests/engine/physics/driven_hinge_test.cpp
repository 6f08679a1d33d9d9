// DrivenHinge and SoftRowSolver find the motor by its place among the hinge's rows
// (DrivenHinge::kMotorRow), a layout Bullet does not promise. This pins it: a Bullet that lays
// the rows out otherwise fails here instead of driving the wrong row.
#include "engine/physics/detail/driven_hinge.h"

#include <gtest/gtest.h>

#include <array>

namespace gw::detail {
namespace {

// Stride in scalars between two rows. A row's axis fills all three slots, while one-number values
// such as limits use only the first, so row 2 starts at index 6 in both.
constexpr int kRowSkip = 3;
// Sizing the arrays to end at the motor row is also the claim that no row follows it.
constexpr int kRows = DrivenHinge::kMotorRow + 1;
using RowArray = std::array<btScalar, kRows * kRowSkip>;

struct Rows {
  RowArray linearA{}, angularA{}, linearB{}, angularB{}, error{}, cfm{}, lower{}, upper{};

  // Asks the hinge to write its rows into these arrays, as a solver would. The arrays have room
  // for kRows rows only, so the row count must be checked before one of these is built.
  explicit Rows(DrivenHinge& hinge) {
    // Filled before getInfo2, so a row whose limits the hinge leaves alone reads as unbounded.
    lower.fill(-SIMD_INFINITY);
    upper.fill(SIMD_INFINITY);
    btTypedConstraint::btConstraintInfo2 info{};
    info.fps = 50;
    info.erp = 0.2f;
    info.m_J1linearAxis = linearA.data();
    info.m_J1angularAxis = angularA.data();
    info.m_J2linearAxis = linearB.data();
    info.m_J2angularAxis = angularB.data();
    info.rowskip = kRowSkip;
    info.m_constraintError = error.data();
    info.cfm = cfm.data();
    info.m_lowerLimit = lower.data();
    info.m_upperLimit = upper.data();
    info.m_numIterations = 10;
    hinge.getInfo2(&info);
  }
  btVector3 angular(int row) const {
    const btScalar* j = &angularA[static_cast<std::size_t>(row * kRowSkip)];
    return {j[0], j[1], j[2]};
  }
  btScalar limit(const RowArray& limits, int row) const { return limits[static_cast<std::size_t>(row * kRowSkip)]; }
};

// Members are built in this order and destroyed in reverse: the bodies point at the shape and the
// hinge refers to both bodies. Both start at the same pose, so the hinge angle is 0.
struct TwoBodies {
  btBoxShape shape{btVector3(0.5f, 0.5f, 0.5f)};
  btRigidBody a{1, nullptr, &shape, btVector3(1, 1, 1)};
  btRigidBody b{1, nullptr, &shape, btVector3(1, 1, 1)};
  // z of the frames is the hinge axis.
  DrivenHinge hinge{a, b, btTransform::getIdentity(), btTransform::getIdentity()};
};

TEST(DrivenHingeRows, TheMotorIsTheLastRowTurningAboutTheAxisAndTheDrivesWriteIt) {
  TwoBodies bodies;
  bodies.hinge.setDrive({.mode = HingeDrive::Mode::Motor, .targetVelocity = 2, .maxImpulse = 3});
  btTypedConstraint::btConstraintInfo1 counts{};
  bodies.hinge.getInfo1(&counts);
  ASSERT_EQ(counts.m_numConstraintRows, kRows);

  const Rows motor(bodies.hinge);
  constexpr int m = DrivenHinge::kMotorRow;
  for (int row = 0; row < m; ++row) {
    EXPECT_EQ(motor.limit(motor.lower, row), -SIMD_INFINITY) << "row " << row;
    EXPECT_NEAR(motor.angular(row).dot(btVector3(0, 0, 1)), 0, 1e-6f) << "row " << row;
  }
  EXPECT_NEAR(motor.angular(m).dot(btVector3(0, 0, 1)), 1, 1e-6f);
  EXPECT_FLOAT_EQ(motor.error[m * kRowSkip], 2);
  EXPECT_FLOAT_EQ(motor.limit(motor.lower, m), -3);
  EXPECT_FLOAT_EQ(motor.limit(motor.upper, m), 3);

  bodies.hinge.setDrive({.mode = HingeDrive::Mode::Spring, .stiffness = 10, .damping = 1, .targetAngle = 0.5f});
  const Rows spring(bodies.hinge);
  EXPECT_EQ(spring.limit(spring.lower, m), -SIMD_INFINITY);
  EXPECT_GT(spring.error[m * kRowSkip], 0);  // pulls toward the target angle
  EXPECT_GT(bodies.hinge.springSoftness(), 0);
}

}  // namespace
}  // namespace gw::detail

#pragma once
// SoftRowSolver: Bullet's sequential impulse solver with two changes for the rows of
// DrivenHinge (private).
//
// Soft rows. Bullet iterates a joint row as  impulse <- D (c - J v) - cfm * impulse  with
// D = 1 / K, which only converges while cfm < 1; the spring of a long arm needs far more
// (cfm = gamma / K grows with the inertia). Regularising the row instead, D' = 1 / (K + gamma),
// gives the same end result and converges for any softness gamma.
//
// Warm starting. Bullet starts every joint row from zero each step, so a light hub between a
// fixed base and a heavy arm never gets near its steady load within the iterations and tilts
// away. Hinge rows start from the impulse they ended the last step with, as contacts do.
#include <btBulletDynamicsCommon.h>

namespace gw::detail {

class SoftRowSolver final : public btSequentialImpulseConstraintSolver {
 protected:
  void convertJoints(btTypedConstraint** constraints, int numConstraints, const btContactSolverInfo& info) override;
  btScalar solveGroupCacheFriendlyFinish(btCollisionObject** bodies, int numBodies,
                                         const btContactSolverInfo& info) override;

 private:
  void warmStart(btSolverConstraint& row, btScalar impulse);
};

}  // namespace gw::detail

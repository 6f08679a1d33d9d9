/*
 * Adjusts the hinge rows between Bullet's setup and its iterations, and saves their impulses
 * afterwards. convertJoints lets the base class fill the row pool, then softens spring rows and
 * seeds the hinge rows; solveGroupCacheFriendlyFinish hands the final impulses back before the
 * base class empties the pool. Between steps the impulses live in the DrivenHinge, not in the
 * solver.
 */
#include "engine/physics/detail/soft_row_solver.h"

#include "engine/physics/detail/driven_hinge.h"

namespace gw::detail {
namespace {

// Bullet has already multiplied the right-hand side by 1 / K, so it is rescaled by the ratio of
// new to old. With K = 2 and softness 2, the inverse drops from 0.5 to 0.25, m_rhs halves and
// m_cfm becomes 0.5.
void soften(btSolverConstraint& row, btScalar softness) {
  const btScalar stiff = row.m_jacDiagABInv;
  if (stiff <= 0) return;  // both bodies immovable
  const btScalar soft = btScalar(1) / (btScalar(1) / stiff + softness);
  row.m_rhs *= soft / stiff;
  row.m_cfm = softness * soft;
  row.m_jacDiagABInv = soft;
}

DrivenHinge* asDrivenHinge(void* constraint) {
  auto* c = static_cast<btTypedConstraint*>(constraint);
  return c->getUserConstraintType() == DrivenHinge::kConstraintType ? static_cast<DrivenHinge*>(c) : nullptr;
}

}  // namespace

// The rows of each constraint are contiguous, in the order of the constraints.
void SoftRowSolver::convertJoints(btTypedConstraint** constraints, int numConstraints,
                                  const btContactSolverInfo& info) {
  btSequentialImpulseConstraintSolver::convertJoints(constraints, numConstraints, info);
  int first = 0;
  for (int i = 0; i < numConstraints; ++i) {
    const int rows = m_tmpConstraintSizesPool[i].m_numConstraintRows;
    if (DrivenHinge* hinge = asDrivenHinge(constraints[i])) {
      btSolverConstraint* row = &m_tmpSolverNonContactConstraintPool[first];
      // The row count is checked so that a hinge with fewer rows never softens a row of the next
      // constraint.
      if (hinge->hasSpringRow() && DrivenHinge::kMotorRow < rows)
        soften(row[DrivenHinge::kMotorRow], hinge->springSoftness());
      for (int r = 0; r < rows; ++r) warmStart(row[r], hinge->rememberedImpulse(r) * info.m_warmstartingFactor);
    }
    first += rows;
  }
}

void SoftRowSolver::warmStart(btSolverConstraint& row, btScalar impulse) {
  // The limits may have shrunk since the last step: a remembered 4 starts at 2 when the upper
  // limit is now 2.
  impulse = btClamped(impulse, row.m_lowerLimit, row.m_upperLimit);
  if (impulse == 0) return;
  // The recorded impulse and the velocity changes of both bodies must go together, because the
  // iterations correct the first against the second.
  row.m_appliedImpulse = impulse;
  btSolverBody& a = m_tmpSolverBodyPool[row.m_solverBodyIdA];
  btSolverBody& b = m_tmpSolverBodyPool[row.m_solverBodyIdB];
  a.internalApplyImpulse(row.m_contactNormal1 * a.internalGetInvMass(), row.m_angularComponentA, impulse);
  b.internalApplyImpulse(row.m_contactNormal2 * b.internalGetInvMass(), row.m_angularComponentB, impulse);
}

btScalar SoftRowSolver::solveGroupCacheFriendlyFinish(btCollisionObject** bodies, int numBodies,
                                                      const btContactSolverInfo& info) {
  const int count = m_tmpSolverNonContactConstraintPool.size();
  for (int first = 0; first < count;) {
    // Bullet keeps the owning constraint in this field, so a run of equal pointers is one
    // constraint's rows.
    void* constraint = m_tmpSolverNonContactConstraintPool[first].m_originalContactPoint;
    int rows = 1;
    while (first + rows < count &&
           m_tmpSolverNonContactConstraintPool[first + rows].m_originalContactPoint == constraint)
      ++rows;
    if (DrivenHinge* hinge = asDrivenHinge(constraint))
      hinge->rememberImpulses(&m_tmpSolverNonContactConstraintPool[first], rows);
    first += rows;
  }
  return btSequentialImpulseConstraintSolver::solveGroupCacheFriendlyFinish(bodies, numBodies, info);
}

}  // namespace gw::detail

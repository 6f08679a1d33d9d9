// Physics benchmarks: the cost of a step through the engine against the same world built
// directly in Bullet in the same run, and ray casts against a large compound. Figures and the
// command that reproduces them are in bench/README.md.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <random>
#include <vector>

#include "engine/math/mathf.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/world.h"

namespace gw {
namespace {

// 100 machines on a 10 x 10 grid: a base plate of 10 x 5 blocks resting on the ground and a
// rotor plate of 10 x 5 blocks standing on it, spun about the vertical by a hinge motor.
constexpr int kMachines = 100;
constexpr int kRow = 10;
constexpr float kSpacing = 8;
constexpr float kBlock = 0.5f;
constexpr float kStep = 0.02f;
constexpr float kMass = 51;  // one per block plus one, as the game weighs groups
constexpr JointMotor kMotor{90, 1000, false};
// The engine's hinge settings, given to the plain world as well.
constexpr int kHingeIterations = 40;
constexpr float kHingeErp = 0.8f;
constexpr float kSleepSpeed = 0.1f;

// Machines fill the grid row by row, x first: machine 37 lands at x = 7 * 8 = 56, z = 3 * 8 = 24.
// The whole grid spans 0 to 72 on both axes.
Vec3 machineOrigin(int i) {
  return {kSpacing * static_cast<float>(i % kRow), 0, kSpacing * static_cast<float>(i / kRow)};
}

// Block offsets of a plate: `across` blocks along x, `along` blocks along the second axis.
std::vector<Vec3> plate(Vec3 second) {
  std::vector<Vec3> cells;
  // The offsets are not symmetric about the plate's origin: x runs from -2.5 to 2.0 and the second
  // axis from 0 to 2.0. The centre of mass therefore sits at -0.25 along x and 1.0 along the
  // second axis, which is why the plain Bullet world needs a separate principal frame.
  for (int a = 0; a < 10; ++a)
    for (int b = 0; b < 5; ++b)
      cells.push_back(Vec3{kBlock * static_cast<float>(a - 5), 0, 0} + second * (kBlock * static_cast<float>(b)));
  return cells;
}
const std::vector<Vec3> kBaseCells = plate({0, 0, 1});
const std::vector<Vec3> kRotorCells = plate({0, 1, 0});
constexpr float kBaseHeight = kBlock / 2;
// The base's top face is at 0.5, so rotor blocks centred at 0.75 have their lower faces exactly on
// it.
constexpr float kRotorHeight = kBaseHeight + kBlock;

// ---- through the engine ----

GameObject& engineGroup(const char* name, Vec3 position, const std::vector<Vec3>& cells) {
  GameObject* group = GameObject::create(name);
  group->transform().setPosition(position);
  for (Vec3 cell : cells) {
    GameObject* block = GameObject::create("Block", &group->transform());
    block->transform().setLocalPosition(cell);
    block->addComponent<BoxCollider>(BoxColliderDef{.size = Vec3::one() * kBlock});
  }
  group->addComponent<Rigidbody>(RigidbodyDef{.mass = kMass});
  return *group;
}

void buildEngineWorld() {
  GameObject* ground = GameObject::create("Ground");
  // The slab is 1 thick, so its top is at y = 0. Centred on the grid's middle, it reaches from -14
  // to 86, beyond the outermost plates.
  ground->transform().setPosition({36, -0.5f, 36});
  ground->addComponent<BoxCollider>(BoxColliderDef{.size = {100, 1, 100}});
  for (int i = 0; i < kMachines; ++i) {
    GameObject& base = engineGroup("Base", machineOrigin(i) + Vec3{0, kBaseHeight, 1}, kBaseCells);
    // The base's rows lie 1 to 3 past the machine's origin in z, so an offset of 2 stands the
    // rotor over the middle row.
    GameObject& rotor = engineGroup("Rotor", machineOrigin(i) + Vec3{0, kRotorHeight, 2}, kRotorCells);
    rotor.addComponent<HingeJoint>(HingeJointDef{
        .connectedBody = base.getComponent<Rigidbody>(), .axis = Vec3::up(), .useMotor = true, .motor = kMotor});
  }
}

void BM_StepThroughEngine(benchmark::State& state) {
  World world;
  buildEngineWorld();
  for (int i = 0; i < 50; ++i) world.runFrame(kStep);  // settle the contacts
  for (auto _ : state) world.runFrame(kStep);
  state.SetLabel("200 bodies x 50 boxes, 100 motors");
}
BENCHMARK(BM_StepThroughEngine)->Unit(benchmark::kMillisecond);

// ---- directly in Bullet ----

class PlainWorld {
 public:
  // The world keeps pointers to the dispatcher, broadphase, solver and configuration, so those
  // members must stay declared before it.
  PlainWorld() : dispatcher_(&configuration_), world_(&dispatcher_, &broadphase_, &solver_, &configuration_) {
    world_.setGravity(btVector3(0, -9.81f, 0));
    // Bullet takes half extents, here 0.25 for a block of 0.5. This one shape serves all 10,000
    // blocks, as a shape carries no position.
    box_ = std::make_unique<btBoxShape>(btVector3(kBlock / 2, kBlock / 2, kBlock / 2));
    groundShape_ = std::make_unique<btBoxShape>(btVector3(50, 0.5f, 50));
    ground_.setCollisionShape(groundShape_.get());
    ground_.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(36, -0.5f, 36)));
    // A plain collision object does not get the static filter by itself as a static rigid body
    // does, so group and mask are spelled out.
    world_.addCollisionObject(&ground_, btBroadphaseProxy::StaticFilter,
                              btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    for (int i = 0; i < kMachines; ++i) {
      const Vec3 o = machineOrigin(i);
      Group& base = addGroup(btVector3(o.x, o.y + kBaseHeight, o.z + 1), kBaseCells);
      Group& rotor = addGroup(btVector3(o.x, o.y + kRotorHeight, o.z + 2), kRotorCells);
      addHinge(rotor, base);
    }
  }
  // The hinges, groups and ground are destroyed before world_, which would be left with dangling
  // pointers if they were still registered. Hinges go first because they refer to the bodies.
  ~PlainWorld() {
    for (auto& h : hinges_) world_.removeConstraint(h.get());
    for (auto& g : groups_) world_.removeRigidBody(g->body.get());
    world_.removeCollisionObject(&ground_);
  }

  // With zero substeps Bullet advances once by exactly the time given, with no accumulator
  // carrying a remainder over.
  void step() { world_.stepSimulation(kStep, 0, kStep); }

 private:
  // The body points at the shape beside it, so a Group must not move. Holding it by unique_ptr
  // also keeps the reference to the base valid while the rotor is added to groups_.
  struct Group {
    btCompoundShape shape{true};
    btTransform origin;     // the object's frame
    btTransform principal;  // its centre of mass frame, relative to the origin
    std::unique_ptr<btRigidBody> body;
  };

  Group& addGroup(const btVector3& position, const std::vector<Vec3>& cells) {
    auto group = std::make_unique<Group>();
    for (Vec3 c : cells)
      group->shape.addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(c.x, c.y, c.z)), box_.get());
    // Each block weighs an equal share, 51 / 50 = 1.02, so the extra unit of mass is spread over
    // the plate.
    std::vector<btScalar> masses(cells.size(), kMass / static_cast<float>(cells.size()));
    btVector3 inertia;
    group->shape.calculatePrincipalAxisTransform(masses.data(), group->principal, inertia);
    // A Bullet body's frame is its centre of mass, so the children are rewritten relative to it.
    // Passing false puts off the bounds update, which then runs once after the loop instead of
    // once per child.
    for (int i = 0; i < group->shape.getNumChildShapes(); ++i)
      group->shape.updateChildTransform(i, group->principal.inverse() * group->shape.getChildTransform(i), false);
    group->shape.recalculateLocalAabb();
    group->origin = btTransform(btQuaternion::getIdentity(), position);
    group->body =
        std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(kMass, nullptr, &group->shape, inertia));
    // Multiplying by principal cancels the inverse applied to the children, so every block ends up
    // at origin * cell.
    group->body->setWorldTransform(group->origin * group->principal);
    group->body->setSleepingThresholds(kSleepSpeed, kSleepSpeed);
    // Bullet scales velocity by (1 - damping)^dt, so this value gives exp(-0.05 * dt): a spin
    // decay rate of 0.05 per second whatever the step length.
    group->body->setDamping(0, 1 - std::exp(-0.05f));
    world_.addRigidBody(group->body.get());
    groups_.push_back(std::move(group));
    return *groups_.back();
  }

  void addHinge(Group& a, Group& b) {
    const btVector3 axis(0, 1, 0);
    btVector3 x, y;
    btPlaneSpace1(axis, x, y);
    // btHingeConstraint turns about the z axis of its frames, so the hinge axis is the third
    // column. The matrix constructor reads row by row, hence the interleaved components. The
    // frame's origin stays zero, which puts the pivot at the origin of a.
    const btTransform frame(btMatrix3x3(x.x(), y.x(), axis.x(), x.y(), y.y(), axis.y(), x.z(), y.z(), axis.z()));
    const btTransform frameA = a.principal.inverse() * frame;
    // This carries the same frame from a through world space into b's centre of mass frame. Both
    // frames coincide at the start, so the hinge has no error to correct on the first step.
    const btTransform frameB = b.principal.inverse() * b.origin.inverse() * a.origin * frame;
    auto hinge = std::make_unique<btHingeConstraint>(*a.body, *b.body, frameA, frameB, false);
    // Bullet wants radians per second and an impulse per step: 90 degrees becomes about 1.571, and
    // a force of 1000 over 0.02 s becomes 20.
    hinge->enableAngularMotor(true, kMotor.targetVelocity * kDeg2Rad, kMotor.force * kStep);
    hinge->setOverrideNumSolverIterations(kHingeIterations);
    hinge->setParam(BT_CONSTRAINT_ERP, kHingeErp);
    // True switches off collision between the two linked bodies, so the hinge alone carries the
    // rotor, not contact with the base.
    world_.addConstraint(hinge.get(), true);
    hinges_.push_back(std::move(hinge));
  }

  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_;
  std::unique_ptr<btBoxShape> box_, groundShape_;
  btCollisionObject ground_;
  std::vector<std::unique_ptr<Group>> groups_;
  std::vector<std::unique_ptr<btHingeConstraint>> hinges_;
};

void BM_StepDirectlyInBullet(benchmark::State& state) {
  PlainWorld world;
  // The same 50 steps as in the engine's run, one simulated second, so both measurements start at
  // the same simulated time.
  for (int i = 0; i < 50; ++i) world.step();
  for (auto _ : state) world.step();
  state.SetLabel("the same world");
}
BENCHMARK(BM_StepDirectlyInBullet)->Unit(benchmark::kMillisecond);

// ---- queries ----

// One body of 10 x 10 x 10 blocks; rays straight down onto random points of its top.
void BM_RaycastIntoThousandChildCompound(benchmark::State& state) {
  World world;
  GameObject* cube = GameObject::create("Cube");
  for (int x = 0; x < 10; ++x)
    for (int y = 0; y < 10; ++y)
      for (int z = 0; z < 10; ++z) {
        GameObject* block = GameObject::create("Block", &cube->transform());
        block->transform().setLocalPosition(Vec3{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)} *
                                            kBlock);
        block->addComponent<BoxCollider>(BoxColliderDef{.size = Vec3::one() * kBlock});
      }
  cube->addComponent<Rigidbody>(RigidbodyDef{.isKinematic = true});
  std::mt19937 random(7);
  // Block centres run from 0 to 4.5 and the faces reach 0.25 further, so no ray comes near enough
  // to an edge to miss. The fixed seed repeats the same points in each run.
  std::uniform_real_distribution<float> across(0, 9 * kBlock);
  RaycastHit hit;
  Physics::raycast({0, 20, 0}, Vec3::down(), hit);  // first sync builds the compound
  std::int64_t hits = 0;
  for (auto _ : state) {
    hits += Physics::raycast({across(random), 20, across(random)}, Vec3::down(), hit) ? 1 : 0;
  }
  // A miss could cost less than a hit and distort the average, so a single one marks the run as
  // failed.
  if (hits != state.iterations()) state.SkipWithError("a ray missed the cube");
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RaycastIntoThousandChildCompound)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gw

// One physics step of a large machine: 50 bearings on a base plate, half driven continuously
// and half held at an angle, 2,000 blocks in 51 groups, built through the game's own bearing
// operations. Splits the step into the game's per-step code (the fixedUpdate round: bearing
// drives, connection upkeep) and the physics step after it (engine sync and Bullet). Then a
// 10,000-block vehicle rolling on 50 driven wheels, beside the same vehicle built directly in
// Bullet, each also with its chassis as one box. Figures and the command that reproduces them
// are in bench/README.md.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "bench/catalogue_blocks.h"
#include "engine/math/mathf.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/cylinder_collider.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/execution_order.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "game/building/bs_bearing.h"
#include "game/building/bs_connection.h"
#include "game/building/bs_group.h"
#include "game/building/bs_structure.h"
#include "game/building/build_manager.h"
#include "game/building/cell_box_collider.h"
#include "game/content/catalogue.h"
#include "game/core/event_manager.h"

namespace {

using namespace gw;
using Clock = std::chrono::steady_clock;

constexpr int kBearings = 50;
constexpr int kRow = 10;
constexpr float kSpacing = 2.5f;              // the turning slabs never touch their neighbours
constexpr int kSlabWide = 3, kSlabHigh = 13;  // 39 blocks hang from each bearing
constexpr float kCell = 0.5f;

// Stamps the end of the fixedUpdate round: it ticks after every other component.
struct StepStamps {
  Clock::time_point frameStart, driveEnd, physicsEnd;
};
class DriveEndStamp final : public Component {
 public:
  explicit DriveEndStamp(StepStamps& stamps) : stamps_(stamps) {}

 protected:
  void fixedUpdate() override { stamps_.driveEnd = Clock::now(); }

 private:
  StepStamps& stamps_;
};
class StampSystem final : public FrameSystem {
 public:
  explicit StampSystem(StepStamps& stamps) : stamps_(stamps) {}
  void beginFrame() override { stamps_.frameStart = Clock::now(); }
  void afterFixedStep() override { stamps_.physicsEnd = Clock::now(); }

 private:
  StepStamps& stamps_;
};

bs_Structure& block(Vec3 position) { return bench::placeBlock("BlockCube", position); }

bs_Group& group(Vec3 position) {
  GameObject* object = GameObject::create("Group");
  object->transform().setPosition(position);
  return *object->addComponent<bs_Group>();
}

bs_Connection& driveBlock(ConnectTypes type) {
  auto* c = GameObject::create(type == ConnectTypes::Motor ? "Motor" : "Rotator")->addComponent<bs_Connection>();
  c->type = type;
  c->outputTypes = {ConnectTypes::Bearing};
  return *c;
}

// A grounded base of 50 blocks, each carrying a bearing on its top face with a 3 x 13 slab
// standing on it; even bearings turn at 250 degrees per second, odd ones hold 45 degrees.
class Machine {
 public:
  explicit Machine(const GameCatalogue& catalogue) {
    world_.addSystem(std::make_unique<StampSystem>(stamps));
    GameObject::create("EventManager")->addComponent<EventManager>();
    auto* manager = GameObject::create("BuildManager")->addComponent<BuildManager>();
    manager->cObjects = catalogue.cObjects;
    manager->bearingId = catalogue.bearingId;
    world_.runFrame(kStep);  // publishes the manager

    bs_Group& base = group({});
    for (int i = 0; i < kBearings; ++i) {
      bs_Structure& carrier =
          block({kSpacing * static_cast<float>(i % kRow), 0, kSpacing * static_cast<float>(i / kRow)});
      carrier.grounded = true;
      base.Attach(carrier, true);
      auto* bearing = carrier.AttachBearing(0, {0, 1, 0})->getComponent<bs_Bearing>();
      bearings_.push_back(bearing);
      hangSlab(*bearing);
    }
    for (std::size_t i = 0; i < bearings_.size(); ++i) {
      const bool continuous = i % 2 == 0;
      driveBlock(continuous ? ConnectTypes::Motor : ConnectTypes::Rotator).Connect(*bearings_[i]->connect);
      bearings_[i]->ApplyInput(1, 0.5f, continuous ? 0 : 90);
    }
    GameObject::create("stamp")->addComponent<DriveEndStamp>(stamps);
    for (int i = 0; i < 100; ++i) world_.runFrame(kStep);  // up to speed and angle
  }

  void step() { world_.runFrame(kStep); }

  StepStamps stamps;

 private:
  static constexpr float kStep = 0.02f;

  static void hangSlab(bs_Bearing& bearing) {
    const Vec3 hubAt = bearing.transform().position();
    bs_Structure& hub = block(hubAt);
    bs_Group& slab = group(hubAt);
    slab.Attach(hub, true);
    bearing.Attach(hub);
    for (int x = 0; x < kSlabWide; ++x)
      for (int y = 0; y < kSlabHigh; ++y)
        if (x != 1 || y != 0)
          slab.Attach(block(hubAt + Vec3{kCell * static_cast<float>(x - 1), kCell * static_cast<float>(y), 0}), true);
  }

  World world_;
  std::vector<bs_Bearing*> bearings_;
};

const GameCatalogue& gameCatalogue() {
  static const GameCatalogue& catalogue = []() -> const GameCatalogue& {
    setExecutionOrder<DriveEndStamp>(1 << 20);
    return *bench::catalogue();
  }();
  return catalogue;
}

// The stamps of a run's steps, split into the game's share and the physics after it.
struct StepTimes {
  double driveSeconds = 0, physicsSeconds = 0;

  void add(const StepStamps& s) {
    driveSeconds += std::chrono::duration<double>(s.driveEnd - s.frameStart).count();
    physicsSeconds += std::chrono::duration<double>(s.physicsEnd - s.driveEnd).count();
  }
  void report(benchmark::State& state) const {
    const double total = driveSeconds + physicsSeconds;
    state.counters["game_ms"] = benchmark::Counter(driveSeconds * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["physics_ms"] = benchmark::Counter(physicsSeconds * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["game_share_%"] = total > 0 ? 100 * driveSeconds / total : 0;
  }
};

void physicsStepOfA50BearingMachine(benchmark::State& state) {
  Machine machine(gameCatalogue());
  StepTimes times;
  for (auto _ : state) {
    machine.step();
    times.add(machine.stamps);
  }
  times.report(state);
}
BENCHMARK(physicsStepOfA50BearingMachine)->Unit(benchmark::kMillisecond);

// ---- a 10,000-block vehicle on 50 driven wheels ----

// A chassis of 20 x 10 x 50 cubes (x, y, z), its bottom row carrying a bearing on each side
// every second cell along z with a catalogue wheel on it: 50 wheels, each its own group, all
// fed by one motor at half power (250 degrees per second), the left side inverted so that all
// roll forward. A chassis of one box keeps the blocks' mass and swaps the group's merged boxes
// and the bearing carriers' own colliders for one box of the same size.
constexpr int kChassisWide = 20, kChassisHigh = 10, kChassisLong = 50;
constexpr int kWheelEvery = 2;  // cells along z
constexpr float kWheelTarget = 250;
constexpr float kVehicleStep = 0.02f;
constexpr int kVehicleWarmUp = 150;  // steps: landed, up to speed, rolling

Vec3 chassisCell(int x, int y, int z) {
  return Vec3{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)} * kCell;
}
constexpr float kChassisLift = 0.1f;               // dropped onto its wheels from a little above the ground
constexpr float kWheelRadius = kCell / 2 + 0.04f;  // the catalogue wheel's tread stands beyond its cell

// The largest speed error of any wheel against its target, in per cent.
template <class Wheels, class SpeedOf>
double worstSpeedError(const Wheels& wheels, SpeedOf speedOf) {
  double worst = 0;
  for (const auto& wheel : wheels) worst = std::max(worst, std::fabs(double(speedOf(wheel)) / kWheelTarget - 1) * 100);
  return worst;
}

// The chassis's forward speed against the speed its wheels would carry it at without slipping.
double rollingPercent(double forwardSpeed) { return 100 * forwardSpeed / (kWheelTarget * kDeg2Rad * kWheelRadius); }

class Vehicle {
 public:
  Vehicle(const GameCatalogue& catalogue, bool oneBoxChassis) {
    world_.addSystem(std::make_unique<StampSystem>(stamps));
    GameObject::create("EventManager")->addComponent<EventManager>();
    auto* manager = GameObject::create("BuildManager")->addComponent<BuildManager>();
    manager->cObjects = catalogue.cObjects;
    manager->bearingId = catalogue.bearingId;
    world_.runFrame(kVehicleStep);
    GameObject* ground = GameObject::create("Ground");
    ground->transform().setPosition({0, -0.5f, 0});
    ground->addComponent<BoxCollider>(BoxColliderDef{.size = {200, 1, 200}});

    const Vec3 origin{0, kCell / 2 + kChassisLift, 0};
    bs_Group& chassis = group(origin);
    auto& motor = driveBlock(ConnectTypes::Motor);
    for (int x = 0; x < kChassisWide; ++x)
      for (int y = 0; y < kChassisHigh; ++y)
        for (int z = 0; z < kChassisLong; ++z) {
          bs_Structure& b = block(origin + chassisCell(x, y, z));
          chassis.Attach(b, false);
          const bool side = x == 0 || x == kChassisWide - 1;
          if (side && y == 0 && z % kWheelEvery == 0) addWheel(b, motor, x == 0);
        }
    chassis.ResetPhysics();  // once for all its blocks, as a construction loads
    if (oneBoxChassis) swapCollidersForOneBox(chassis, origin);
    chassis_ = chassis._rb.get();
    GameObject::create("stamp")->addComponent<DriveEndStamp>(stamps);
    for (int i = 0; i < kVehicleWarmUp; ++i) step();
  }

  void step() { world_.runFrame(kVehicleStep); }
  double speedErrorPercent() const {
    return worstSpeedError(bearings_,
                           [](const bs_Bearing* b) { return b->joint->velocity() * (b->inverse ? -1.0f : 1.0f); });
  }
  double forwardSpeed() const { return chassis_->velocity().z; }

  StepStamps stamps;

 private:
  void addWheel(bs_Structure& carrier, bs_Connection& motor, bool left) {
    auto* bearing = carrier.AttachBearing(0, {left ? -1 : 1, 0, 0})->getComponent<bs_Bearing>();
    const Transform& at = bearing->transform();
    bs_Structure& wheel = bench::placeBlock("BlockWheel", at.position(), at.rotation());
    group(at.position()).Attach(wheel, true);
    bearing->Attach(wheel);
    motor.Connect(*bearing->connect);
    bearing->SetInverse(left);
    bearing->ApplyInput(1, 0.5f, 0);
    bearings_.push_back(bearing);
  }

  // The group's merged boxes go as well as the blocks' own colliders.
  static void swapCollidersForOneBox(bs_Group& chassis, Vec3 origin) {
    chassis.gameObject().getComponent<CellBoxCollider>()->setEnabled(false);
    for (BoxCollider* c : chassis.gameObject().getComponentsInChildren<BoxCollider>()) c->setEnabled(false);
    GameObject* hull = GameObject::create("Hull", &chassis.transform());
    hull->transform().setPosition(origin +
                                  (chassisCell(kChassisWide, kChassisHigh, kChassisLong) - Vec3::one() * kCell) / 2);
    hull->addComponent<BoxCollider>(BoxColliderDef{.size = chassisCell(kChassisWide, kChassisHigh, kChassisLong)});
  }

  World world_;
  std::vector<bs_Bearing*> bearings_;
  Rigidbody* chassis_ = nullptr;
};

void stepOfA10000BlockVehicleOn50DrivenWheels(benchmark::State& state) {
  Vehicle vehicle(gameCatalogue(), state.range(0) != 0);
  StepTimes times;
  double error = 0;
  for (auto _ : state) {
    vehicle.step();
    times.add(vehicle.stamps);
    error = std::max(error, vehicle.speedErrorPercent());
  }
  times.report(state);
  state.counters["wheel_speed_error_%"] = error;
  state.counters["rolling_%"] = rollingPercent(vehicle.forwardSpeed());
}
BENCHMARK(stepOfA10000BlockVehicleOn50DrivenWheels)->ArgName("one_box")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same vehicle directly in Bullet, with the engine's body and hinge settings (40 solver
// passes and error reduction 0.8 on hinges, angular damping 0.05 a second, sleep speeds 0.1)
// and Bullet's own two-sided hinge motor.
class PlainVehicle {
 public:
  explicit PlainVehicle(bool oneBoxChassis)
      : dispatcher_(&configuration_), world_(&dispatcher_, &broadphase_, &solver_, &configuration_) {
    world_.setGravity(btVector3(0, -9.81f, 0));
    ground_.setCollisionShape(&groundShape_);
    ground_.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
    world_.addCollisionObject(&ground_, btBroadphaseProxy::StaticFilter,
                              btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);

    const btVector3 origin(0, kCell / 2 + kChassisLift, 0);
    std::vector<btVector3> cells;
    if (oneBoxChassis) {
      const Vec3 size = chassisCell(kChassisWide, kChassisHigh, kChassisLong);
      hullShape_ = std::make_unique<btBoxShape>(btVector3(size.x, size.y, size.z) / 2);
      cells.push_back(btVector3(size.x - kCell, size.y - kCell, size.z - kCell) / 2);
    } else {
      for (int x = 0; x < kChassisWide; ++x)
        for (int y = 0; y < kChassisHigh; ++y)
          for (int z = 0; z < kChassisLong; ++z) cells.push_back(toBullet(chassisCell(x, y, z)));
    }
    for (const btVector3& c : cells)
      chassisShape_.addChildShape(btTransform(btQuaternion::getIdentity(), c),
                                  oneBoxChassis ? static_cast<btCollisionShape*>(hullShape_.get()) : &cellShape_);
    std::vector<btScalar> masses(cells.size(), kChassisMass / static_cast<float>(cells.size()));
    btTransform principal;
    btVector3 inertia;
    chassisShape_.calculatePrincipalAxisTransform(masses.data(), principal, inertia);
    for (int i = 0; i < chassisShape_.getNumChildShapes(); ++i)
      chassisShape_.updateChildTransform(i, principal.inverse() * chassisShape_.getChildTransform(i), false);
    chassisShape_.recalculateLocalAabb();
    chassis_ =
        addBody(kChassisMass, &chassisShape_, inertia, btTransform(btQuaternion::getIdentity(), origin) * principal);

    wheelShape_ = std::make_unique<btCylinderShapeX>(btVector3(kCell / 2, kWheelRadius, kWheelRadius));
    wheelShape_->setMargin(std::min(0.04f, 0.25f * kCell / 2));
    btVector3 wheelInertia;
    wheelShape_->calculateLocalInertia(kWheelMass, wheelInertia);
    for (int z = 0; z < kChassisLong; z += kWheelEvery)
      for (int side : {-1, 1}) {
        const int x = side < 0 ? -1 : kChassisWide;  // the cell beside the bottom row
        const btVector3 at = origin + toBullet(chassisCell(x, 0, z));
        btRigidBody* wheel =
            addBody(kWheelMass, wheelShape_.get(), wheelInertia, btTransform(btQuaternion::getIdentity(), at));
        addMotor(*wheel, static_cast<float>(side));
      }
    for (int i = 0; i < kVehicleWarmUp; ++i) step();
  }
  ~PlainVehicle() {
    for (auto& h : hinges_) world_.removeConstraint(h.get());
    for (auto& b : bodies_) world_.removeRigidBody(b.get());
    world_.removeCollisionObject(&ground_);
  }

  void step() { world_.stepSimulation(kVehicleStep, 0, kVehicleStep); }
  double speedErrorPercent() const {
    return worstSpeedError(hinges_, [this](const std::unique_ptr<btHingeConstraint>& h) {
      const btVector3 axis =
          h->getRigidBodyA().getCenterOfMassTransform().getBasis() * h->getAFrame().getBasis().getColumn(2);
      const btScalar turn = (h->getRigidBodyA().getAngularVelocity() - chassis_->getAngularVelocity()).dot(axis);
      return turn * kRad2Deg * (h->getMotorTargetVelocity() < 0 ? -1.0f : 1.0f);
    });
  }
  double forwardSpeed() const { return chassis_->getLinearVelocity().z(); }

 private:
  static constexpr float kChassisMass = kChassisWide * kChassisHigh * kChassisLong + 1;  // as groups weigh
  static constexpr float kWheelMass = 2;

  static btVector3 toBullet(Vec3 v) { return {v.x, v.y, v.z}; }

  btRigidBody* addBody(float mass, btCollisionShape* shape, const btVector3& inertia, const btTransform& pose) {
    auto body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(mass, nullptr, shape, inertia));
    body->setWorldTransform(pose);
    body->setSleepingThresholds(0.1f, 0.1f);
    body->setDamping(0, 1 - std::exp(-0.05f));
    world_.addRigidBody(body.get());
    bodies_.push_back(std::move(body));
    return bodies_.back().get();
  }

  // The axle points out of the chassis; the left side's target is mirrored, as inverted bearings do.
  void addMotor(btRigidBody& wheel, float side) {
    const btVector3 axis(side, 0, 0);
    btVector3 x, y;
    btPlaneSpace1(axis, x, y);
    const btTransform frameA(btMatrix3x3(x.x(), y.x(), axis.x(), x.y(), y.y(), axis.y(), x.z(), y.z(), axis.z()));
    const btTransform frameB =
        chassis_->getCenterOfMassTransform().inverse() * wheel.getCenterOfMassTransform() * frameA;
    auto hinge = std::make_unique<btHingeConstraint>(wheel, *chassis_, frameA, frameB, false);
    hinge->enableAngularMotor(true, side * kWheelTarget * kDeg2Rad, kChassisMass * 200 * kVehicleStep);
    hinge->setOverrideNumSolverIterations(40);
    hinge->setParam(BT_CONSTRAINT_ERP, 0.8f);
    world_.addConstraint(hinge.get(), true);
    hinges_.push_back(std::move(hinge));
  }

  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_;
  btBoxShape groundShape_{btVector3(100, 0.5f, 100)};
  btCollisionObject ground_;
  btBoxShape cellShape_{btVector3(kCell, kCell, kCell) / 2};
  std::unique_ptr<btBoxShape> hullShape_;
  btCompoundShape chassisShape_{true};
  std::unique_ptr<btCylinderShapeX> wheelShape_;
  btRigidBody* chassis_ = nullptr;
  std::vector<std::unique_ptr<btRigidBody>> bodies_;
  std::vector<std::unique_ptr<btHingeConstraint>> hinges_;
};

void stepOfTheSameVehicleDirectlyInBullet(benchmark::State& state) {
  PlainVehicle vehicle(state.range(0) != 0);
  double error = 0;
  for (auto _ : state) {
    vehicle.step();
    error = std::max(error, vehicle.speedErrorPercent());
  }
  state.counters["wheel_speed_error_%"] = error;
  state.counters["rolling_%"] = rollingPercent(vehicle.forwardSpeed());
}
BENCHMARK(stepOfTheSameVehicleDirectlyInBullet)->ArgName("one_box")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

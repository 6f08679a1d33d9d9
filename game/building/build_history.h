#pragma once
// The build manager's undo and redo: every block and bearing the player places or removes, and
// every block painted, is one step. A step keeps what it needs to put a block back relative to the blocks around it
// (its group, or the bearing or lift it stood on), not to the world, so it still fits after the construction was driven
// or carried away. A step also keeps the layout of the machine it touched, every group relative to the block it hangs
// from, and lays the machine out so again when it is undone or redone: pieces that fell apart meanwhile come back as
// they hung. Blocks are named through handles that follow a block across the copies undo and redo make of it.
#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/quat.h"
#include "engine/math/vec3.h"
#include "engine/math/vec3i.h"
#include "engine/scene/object.h"
#include "engine/scene/template.h"
#include "game/building/block_settings.h"
#include "game/building/bs_paint.h"

namespace gw {
class Transform;
}
class BuildManager;
class bs_Bearing;
class bs_Connection;
class bs_Group;
class bs_Structure;
class ConstructionContainer;

class BuildHistory {
 public:
  static constexpr std::size_t kDepth = 256;

  explicit BuildHistory(BuildManager& owner) : owner_(owner) {}

  // Called by the build manager after a block is placed; `joinedLoneBlock` is the standalone block
  // the new one was built against, which had to become a group for it.
  void recordPlacement(bs_Structure& placed, bs_Structure* joinedLoneBlock);
  // Called just before a block is removed (and its group split).
  void recordRemoval(bs_Structure& removed);
  void recordBearingPlacement(bs_Structure& carrier, int part, gw::Vec3i dir);
  // Called just before the bearing goes.
  void recordBearingRemoval(bs_Structure& carrier, int part, gw::Vec3i dir);
  // Called after a block was painted over `before`.
  void recordPaint(bs_Structure& painted, BlockColor before);

  // Each answers false when there was nothing to do. A step that cannot be undone (its cell is
  // taken now, the blocks it hung on are gone) is dropped with a notice.
  bool undo();
  bool redo();
  // "Undo" and "Redo" pressed this frame.
  void handleInput();
  void clear();

  std::size_t undoSteps() const { return done_.size(); }
  std::size_t redoSteps() const { return undone_.size(); }
  // The next step recorded is undone and redone together with the one before it.
  void linkNextStep() { linkNext_ = true; }
  // A log line, and a notice for the player (a localization key).
  void notify(const std::string& key, const std::string& logLine);

  // The last notice for the player (a localization key), and its serial number.
  const std::string& notice() const { return notice_; }
  int noticeSerial() const { return noticeSerial_; }

  struct Pose {
    gw::Vec3 position;
    gw::Quat rotation = gw::Quat::identity();
  };

 private:
  struct Handle {
    gw::Ref<bs_Structure> block;
  };
  using HandleRef = std::shared_ptr<Handle>;

  // One end of a control wire: the connection of a block, or of one of its bearings.
  struct WireEnd {
    HandleRef block;
    std::optional<std::pair<int, gw::Vec3i>> bearing;  // part and face
  };
  struct Wiring {
    std::optional<WireEnd> input;
    std::vector<WireEnd> outputs;
    // Where this end stood among its input's outputs, and the input's own settings then: a
    // seat keeps a control per output, so a motor brought back takes its place and its control.
    std::size_t placeAtInput = 0;
    std::size_t inputOutputs = 0;
    std::shared_ptr<const BlockSettingsRecorder::Kept> inputSettings;
  };

  // The face a bearing is mounted on, and which way it turns.
  struct Mount {
    int partId = 0;
    gw::Vec3i dir{};
    bool inverse = false;
  };
  struct BearingState {
    Mount mount;
    bool loop = false;
    float power = 0;
    float targetangle = 0;
    HandleRef hung;      // a block of the group it hinges, if any
    Pose hungGroupPose;  // that group, relative to the carrying block
    Wiring wiring;
  };

  // Where a block was, relative to what held it, and everything that hung on it.
  struct BlockState {
    gw::TemplateRef blockTemplate;
    std::shared_ptr<const BlockSettingsRecorder::Kept> settings;  // null: its template's
    bool grounded = false;
    Pose pose;  // relative to the frame below
    // Blocks of its group (one per piece a removal leaves); the first one alive gives the frame.
    std::vector<HandleRef> groupmates;
    Pose groupPose;  // the group, relative to the world, for a group of this block alone
    bool inGroup = false;
    // The bearing whose hinged group it started, when no groupmate is left.
    std::optional<WireEnd> hingedOn;
    gw::Ref<ConstructionContainer> container;
    std::vector<BearingState> bearings;
    Wiring wiring;
  };

  // A group of a machine (that of `hung`), relative to the block it hangs from.
  struct Hang {
    HandleRef carrier;
    HandleRef hung;
    Pose pose;
  };
  class Layout;

  enum class Kind { BlockPlaced, BlockRemoved, BearingPlaced, BearingRemoved, BlockPainted };
  struct Repaint {
    BlockColor before, after;
  };
  struct Step {
    Kind kind;
    HandleRef block;  // the block, or the bearing's carrying block
    BlockState state;
    BearingState bearing;
    HandleRef joinedLoneBlock;
    std::vector<Hang> machine;  // the block's group and the groups below it, from the top down
    bool withPrevious = false;
    Repaint paint{};
  };

  HandleRef handleOf(bs_Structure& block);
  void push(Step step);
  bool apply(Step& step, bool forward);

  BlockState capture(bs_Structure& block);
  BearingState captureBearing(bs_Structure& carrier, int part, gw::Vec3i dir);
  std::vector<Hang> captureMachine(const bs_Structure& block);
  Wiring captureWiring(const bs_Connection& connection);
  std::shared_ptr<const BlockSettingsRecorder::Kept> settingsOf(const bs_Structure& block) const;
  std::optional<WireEnd> wireEndOf(const bs_Connection& connection);
  bool restore(Step& step);
  bool putBearingBack(Step& step);
  bool repaint(const Step& step, bool forward);
  void restoreBearing(bs_Structure& carrier, const BearingState& state);
  void restoreWiring(bs_Connection& connection, const Wiring& wiring);
  void takeAway(Step& step, bool split);
  static bool cellsFree(const BlockState& state, Pose pose, const Layout& layout);
  static std::vector<bs_Group*> groupsOf(const std::vector<HandleRef>& blocks);
  static bs_Group* mainPiece(const std::vector<bs_Group*>& groups);
  static bool rejoin(bs_Group& main, const std::vector<bs_Group*>& groups);
  static void refreeze(bs_Group& group);

  BuildManager& owner_;
  std::deque<Step> done_;
  std::deque<Step> undone_;
  std::vector<HandleRef> handles_;
  bool replaying_ = false;
  bool linkNext_ = false;
  std::string notice_;
  int noticeSerial_ = 0;
};

#pragma once
// A component that writes every callback it gets into a shared journal, for order checks.
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace gw::test {

using Journal = std::vector<std::string>;

class JournalProbe : public Component {
 public:
  JournalProbe(Journal& journal, std::string label) : journal_(&journal), label_(std::move(label)) {}
  const std::string& label() const { return label_; }

 protected:
  void awake() override { note("awake"); }
  void onEnable() override { note("onEnable"); }
  void start() override { note("start"); }
  void fixedUpdate() override { note("fixedUpdate"); }
  void update() override { note("update"); }
  void lateUpdate() override { note("lateUpdate"); }
  void onDisable() override { note("onDisable"); }
  void onDestroy() override { note("onDestroy"); }
  void onParentChanged() override { note("onParentChanged"); }

  void note(const std::string& what) { journal_->push_back(label_ + "." + what); }

 private:
  Journal* journal_;
  std::string label_;
};

// Only the given callbacks, so a journal stays short.
inline Journal only(const Journal& journal, const std::string& suffix) {
  Journal out;
  for (const std::string& line : journal)
    if (line.size() >= suffix.size() && line.compare(line.size() - suffix.size(), suffix.size(), suffix) == 0)
      out.push_back(line);
  return out;
}

}  // namespace gw::test

/*
 * Sets up a small running game for request tests and lets them drive it and look at it. The
 * constructor resets the shared state, opens a scene with a canvas and starts capturing the log;
 * tests then run frames until something holds and read the open dialogs or the captured lines.
 */
#include "NetWorld.h"

#include <cstdlib>

#include "GameServer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "net/WsUtil.h"
#include "ui/DialogEvents.h"
#include "ui/LockUtil.h"
#include "ui/MultilanguageRepository.h"
#include "ui/RequestFailureDialogs.h"
#include "ui/UiTemplates.h"

namespace nettest {

using gloomward::DialogEvents;

NetWorld::NetWorld() {
  sink_ = engine::Log::addSink([this](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
  // The token and the locks are static and outlive a single test, so what an earlier one left
  // behind is cleared first.
  gloomward::WsUtil::ClearToken();
  gloomward::LockUtil::locked = false;
  gloomward::LockUtil::mapLocked = false;
  gloomward::LockUtil::panel.reset();
  gloomward::registerDialogTemplates(engine.templates());
  gloomward::installRequestFailureDialogs();
  gloomward::MultilanguageRepository::LoadXML();
  engine.scenes().registerScene("Home", [](engine::Scene& scene) { engine::createCanvas(scene); });
  engine.scenes().load("Home", engine::LoadMode::Single);
  engine.frame(1.0 / 60);
  // Drops what the setup itself logged, so logged() finds only lines of the test.
  lines.clear();
}

// The sink holds `this`, so it must go before `lines` does.
NetWorld::~NetWorld() { engine::Log::removeSink(sink_); }

void NetWorld::useServer(const std::string& url, const std::string& key) {
  setenv("GLOOMWARD_SERVER_URL", url.c_str(), 1);
  setenv("GLOOMWARD_PINNED_KEY", key.c_str(), 1);
}

bool NetWorld::runUntil(const std::function<bool()>& done, double seconds) {
  return testsupport::runFramesUntil(done, seconds);
}

void NetWorld::runFor(double seconds) {
  // The condition never holds, so only the time ends the run.
  testsupport::runFramesUntil([] { return false; }, seconds);
}

std::vector<ShownDialog> NetWorld::dialogs() const {
  std::vector<ShownDialog> shown;
  for (engine::GameObject* window : engine.findGameObjectsWithTag(DialogEvents::TAG)) {
    auto* events = window->getComponent<DialogEvents>();
    // A tagged window without DialogEvents is passed over; a missing title or message label reads
    // as empty text.
    if (!events) continue;
    shown.push_back({events->title ? events->title->text : "", events->message ? events->message->text : ""});
  }
  return shown;
}

std::string NetWorld::connectionTitle() { return gloomward::MultilanguageRepository::GetValue("connection_error"); }

std::string NetWorld::notVerifiedTitle() { return gloomward::MultilanguageRepository::GetValue("server_not_verified"); }

bool NetWorld::logged(const std::string& part) const {
  for (const auto& line : lines)
    if (line.find(part) != std::string::npos) return true;
  return false;
}

}  // namespace nettest

/*
 * Turns the events of a fight into plain records, keeps the latest fights in a JSON file and
 * renders them as localised sentences. BattleLogView collects lines while the fight reports to it;
 * a FightLog holding such lines is passed to BattleLog::Add, which rereads the file, appends,
 * trims and replaces it. Text is looked up at reading time from the stored ids and names, so the
 * file itself holds no finished sentences.
 */
#include "services/BattleLog.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <system_error>

#include "engine/core/Log.h"
#include "model/JsonRecord.h"
#include "platform/PreferenceStore.h"
#include "rules/battle/StatusType.h"
#include "ui/MultilanguageRepository.h"

namespace gloomward {

using Texts = MultilanguageRepository;

GLOOMWARD_JSON_RECORD(BattleLogLine, onEnemy, kind, type, value, skill, status)
GLOOMWARD_JSON_RECORD(FightLog, time, player, enemy, difficulty, won, lines)

namespace {

BattleLogLine logLine(bool onEnemy, std::string kind) {
  BattleLogLine line;
  line.onEnemy = onEnemy;
  line.kind = std::move(kind);
  return line;
}

}  // namespace

void BattleLogView::ExecuteDamage(const BattleAction& action, bool isMonster) {
  // The reference points into `lines` and is good only until the next line is appended.
  BattleLogLine& line = lines.emplace_back(logLine(isMonster, "hit"));
  line.type = action.type->name;
  line.value = action.value;
}

void BattleLogView::ShowEnemySkill(const Skill& skill) { lines.emplace_back(logLine(true, "skill")).skill = skill.nm; }

void BattleLogView::ActivateSkillCooldown(const Skill& skill) {
  lines.emplace_back(logLine(false, "skill")).skill = skill.nm;
}

// The type id is remembered under the key because RemoveStatus is told the key alone. A key added
// again takes the newer type.
void BattleLogView::AddStatus(bool isMonster, const std::string& key, const StatusType& type) {
  if (type.id.empty()) return;  // the kinds without a name
  statusOfKey_[key] = type.id;
  lines.emplace_back(logLine(isMonster, "status-on")).status = type.id;
}

void BattleLogView::RemoveStatus(bool isMonster, const std::string& key) {
  const auto found = statusOfKey_.find(key);
  if (found == statusOfKey_.end()) return;  // never shown, so its end is not either
  // The id is copied into the line before the erase, which invalidates `found`.
  lines.emplace_back(logLine(isMonster, "status-off")).status = found->second;
  statusOfKey_.erase(found);
}

std::filesystem::path BattleLog::File() { return platform::PreferenceStore::configFolder() / "battle-log.json"; }

// A file that cannot be opened, as before the first fight, gives an empty list silently; one that
// opens but does not parse or convert is logged as well.
std::vector<FightLog> BattleLog::Fights() {
  std::ifstream in(File());
  if (!in) return {};
  try {
    return Json::parse(in).get<std::vector<FightLog>>();
  } catch (const std::exception& error) {
    engine::Log::warning("The battle log " + File().string() + " is not a list of fights (" + error.what() +
                         "); it starts again empty.");
    return {};
  }
}

FightLog BattleLog::Last() {
  std::vector<FightLog> fights = Fights();
  return fights.empty() ? FightLog{} : std::move(fights.back());
}

void BattleLog::Add(const FightLog& fight) {
  std::vector<FightLog> fights = Fights();
  fights.push_back(fight);
  // With 20 kept and one added there are 21, so the range up to end - 20 covers just the oldest.
  // The size test is needed because end - KEPT would lie before the beginning of a shorter list.
  if (fights.size() > KEPT) fights.erase(fights.begin(), fights.end() - KEPT);
  const std::filesystem::path file = File();
  const std::filesystem::path written = file.string() + ".new";
  // A failure to create the folder is not tested here: opening the file below then fails too and
  // is reported there.
  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  {
    // The inner block closes the stream before the rename, so the complete file is on its way to
    // the system under its temporary name first.
    std::ofstream out(written, std::ios::trunc);
    out << Json(fights).dump();
    // Flushing brings out write errors still hidden in the buffer, and a stream that never opened
    // fails here too. Returning now leaves the previous log in place.
    if (!out.flush()) {
      engine::Log::error("The battle log could not be written to " + written.string() + "; this fight is not kept.");
      return;
    }
  }
  // Renamed over the old file, so a crash never leaves half a log.
  std::filesystem::rename(written, file, error);
  if (error) engine::Log::error("The battle log could not be saved as " + file.string() + ": " + error.message());
}

namespace {

// "battlelog_" and the action type's name in lower case: "battlelog_critical".
std::string hitKey(const std::string& type) {
  std::string key = "battlelog_" + type;
  // Taken as unsigned char because tolower is undefined for negative values other than EOF.
  std::ranges::transform(key, key.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return key;
}

// A kind that is neither a skill nor a status change is read as a hit. The name comes from
// onEnemy: the side that was hit, used the skill or carries the status.
std::string sentence(const FightLog& fight, const BattleLogLine& line) {
  const std::string& who = line.onEnemy ? fight.enemy : fight.player;
  if (line.kind == "skill") return Texts::GetValue("battlelog_skill", who, localised(line.skill));
  if (line.kind == "status-on" || line.kind == "status-off")
    return Texts::GetValue(line.kind == "status-on" ? "battlelog_status_on" : "battlelog_status_off", who,
                           Texts::GetValue("status_" + line.status));
  return Texts::GetValue(hitKey(line.type), who, std::to_string(line.value));
}

}  // namespace

std::vector<std::string> BattleLog::ReadableLines(const FightLog& fight) {
  std::vector<std::string> text;
  text.reserve(fight.lines.size());
  for (const BattleLogLine& line : fight.lines) text.push_back(sentence(fight, line));
  return text;
}

}  // namespace gloomward

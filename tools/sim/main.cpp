// gloomward-sim: fights the catalogue's monsters with the real core scripts and Battle, in fixed
// steps and seeded, and prints win rate, fight time and life left.
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <sched.h>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "rules/MapSight.h"
#include "rules/Power.h"
#include "rules/battle/Fighters.h"
#include "tools/sim/SimCharacter.h"
#include "tools/sim/SimFight.h"
#include "tools/sim/SimHost.h"

using namespace gloomward;
using namespace gloomward::sim;

namespace {

struct Options {
  std::vector<int> levels = {1, 5, 10, 20};
  std::vector<int> difficulties = {1, 2, 3, 4, 5};
  std::vector<std::string> builds;  // empty: all
  std::string race = "human";
  int fights = 40;
  bool csv = false;
  bool byMonster = false;
  bool shownOnly = false;  // only the monsters the map shows at the level
  std::string content = GLOOMWARD_CONTENT_DIR;
  std::string resources = GLOOMWARD_RESOURCES_DIR;
  uint64_t seed = 1;
};

// An empty part or a word makes stoi throw, as in "1,,5"; a trailing comma adds nothing, so "1,5,"
// gives 1 and 5.
std::vector<int> numbers(const std::string& text) {
  std::vector<int> list;
  std::stringstream in(text);
  for (std::string part; std::getline(in, part, ',');) list.push_back(std::stoi(part));
  return list;
}

std::vector<std::string> words(const std::string& text) {
  std::vector<std::string> list;
  std::stringstream in(text);
  for (std::string part; std::getline(in, part, ',');) list.push_back(part);
  return list;
}

void usage() {
  std::cerr << "usage: gloomward-sim [--levels 1,5,10,20] [--difficulties 1,2,3,4,5] [--builds warrior,mage]\n"
               "                     [--race human] [--fights N] [--seed N] [--csv] [--by-monster] [--shown]\n"
               "                     [--content DIR] [--resources DIR]\n"
               "Fights N times for every level x monster x difficulty x build; rows by level, difficulty\n"
               "and build over the whole catalogue (--shown: the monsters the map shows at that level;\n"
               "--by-monster: one row each), then at the suggested difficulty of every fitting monster.\n";
}

Options parse(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Advances i past the value, so the loop does not read it as an option of its own. An option
    // at the end of the line has no value and ends the program with code 2.
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        usage();
        std::exit(2);
      }
      return argv[++i];
    };
    if (arg == "--levels")
      options.levels = numbers(value());
    else if (arg == "--difficulties")
      options.difficulties = numbers(value());
    else if (arg == "--builds")
      options.builds = words(value());
    else if (arg == "--race")
      options.race = value();
    else if (arg == "--fights")
      options.fights = std::stoi(value());
    else if (arg == "--seed")
      options.seed = std::stoull(value());
    else if (arg == "--csv")
      options.csv = true;
    else if (arg == "--by-monster")
      options.byMonster = true;
    else if (arg == "--shown")
      options.shownOnly = true;
    else if (arg == "--content")
      options.content = value();
    else if (arg == "--resources")
      options.resources = value();
    else {
      usage();
      std::exit(arg == "--help" ? 0 : 2);
    }
  }
  return options;
}

// The cores this process may run on.
unsigned usableCores() {
  cpu_set_t set;
  // The affinity mask can be smaller than the machine, for example under taskset.
  // hardware_concurrency may return 0, hence the floor of 1 below.
  if (sched_getaffinity(0, sizeof set, &set) == 0) return static_cast<unsigned>(CPU_COUNT(&set));
  return std::max(1u, std::thread::hardware_concurrency());
}

// One combination to fight, the unit of work a thread takes. It points into the loaded content and
// into Builds(), so neither may change while cells exist.
struct Cell {
  int level;
  const MonsterBattle* monster;
  int difficulty;
  const SimBuild* build;
  bool recommended;
};

// Holds sums, not averages, so tallies of several cells can be added and divided once in printRow,
// each fight weighing the same.
struct Tally {
  int fights = 0, wins = 0, timeouts = 0, errors = 0;
  double seconds = 0, lifeLeft = 0;
  std::string firstError;
  void add(const FightResult& result) {
    ++fights;
    wins += result.won;
    timeouts += result.timedOut;
    // The count goes up only for a result with an error, as && stops before it otherwise, and
    // firstError is set while the count was still 0.
    if (!result.error.empty() && errors++ == 0) firstError = result.error;
    seconds += result.seconds;
    lifeLeft += result.lifeLeft;
  }
  void add(const Tally& other) {
    fights += other.fights;
    wins += other.wins;
    timeouts += other.timeouts;
    // Must come before errors is added: afterwards the count could no longer be 0 and the other
    // tally's first error would be lost.
    if (errors == 0) firstError = other.firstError;
    errors += other.errors;
    seconds += other.seconds;
    lifeLeft += other.lifeLeft;
  }
};

// Shared by the fighting threads. Runs under 2000 fights print no bar; longer ones redraw it every
// 200 fights and at the end.
class Progress {
 public:
  explicit Progress(long total) : total_(total), shown_(total >= 2000) {}
  void step() {
    // The atomic increment gives each call its own number, so exactly one call sees the total and
    // prints the closing line break.
    const long done = ++done_;
    if (!shown_ || (done % 200 != 0 && done != total_)) return;
    std::lock_guard lock(mutex_);
    const int width = 40;
    const int filled = static_cast<int>(width * done / total_);
    std::fprintf(stderr, "\r[%s%s] %ld/%ld fights", std::string(filled, '#').c_str(),
                 std::string(width - filled, '.').c_str(), done, total_);
    if (done == total_) std::fprintf(stderr, "\n");
  }

 private:
  long total_;
  bool shown_;
  std::atomic<long> done_{0};
  std::mutex mutex_;
};

void printRow(const Options& options, const std::string& label, const Tally& t) {
  const double n = std::max(1, t.fights);
  if (options.csv) {
    std::printf("%s,%d,%.1f,%.1f,%.0f,%d,%d\n", label.c_str(), t.fights, 100.0 * t.wins / n, t.seconds / n,
                100.0 * t.lifeLeft / n, t.timeouts, t.errors);
  } else {
    std::printf("%-44s %7d %6.1f%% %7.1f s %6.0f%% %6d %6d\n", label.c_str(), t.fights, 100.0 * t.wins / n,
                t.seconds / n, 100.0 * t.lifeLeft / n, t.timeouts, t.errors);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = parse(argc, argv);
  const SimContent content = SimContent::Load(options.content);
  // Installed before the characters are made, since their passives run as scripts. The host keeps
  // a reference to content, which must outlive its use.
  LuaHost::install(std::make_unique<SimHost>(content, options.resources));
  auto& host = static_cast<SimHost&>(LuaHost::current());

  std::vector<const SimBuild*> builds;
  for (const auto& build : sim::Builds()) {
    if (options.builds.empty() ||
        std::find(options.builds.begin(), options.builds.end(), build.name) != options.builds.end())
      builds.push_back(&build);
  }
  // The characters, made once.
  std::map<std::pair<int, const SimBuild*>, FighterVO> characters;
  // Made ahead of the threads, which then only read the map and so need no lock for it.
  for (int level : options.levels)
    for (const SimBuild* build : builds)
      characters.emplace(std::make_pair(level, build), MakeCharacter(content, options.race, level, *build));

  const auto find = [&](const std::string& id) { return content.FindSkill(id); };
  std::vector<Cell> cells;
  for (int level : options.levels)
    for (const auto& monster : content.monsters) {
      if (options.shownOnly && !IsMonsterShownAtLevel(monster.power, level)) continue;
      for (int difficulty : options.difficulties)
        for (const SimBuild* build : builds) {
          const int power = PowerOf(characters.at({level, build}).attr);
          // Fitting: a monster no stronger than the character at "Easy", at the difficulty the
          // pre-battle screen suggests for it.
          const bool fitting = monster.power <= power && RecommendedDifficulty(monster.power, power) == difficulty;
          cells.push_back({level, &monster, difficulty, build, fitting});
        }
    }

  // Sized in full before the threads start: each thread writes only the tallies of the cells it
  // took, so they need no lock, and growing the vector would move them.
  std::vector<Tally> tallies(cells.size());
  const long total = static_cast<long>(cells.size()) * options.fights;
  Progress progress(total);
  std::atomic<size_t> next{0};
  const unsigned threads = usableCores();
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t) {
    pool.emplace_back([&] {
      // fetch_add hands each index to one thread, so a thread done with its cell goes straight on
      // to the next free one.
      for (size_t i; (i = next.fetch_add(1)) < cells.size();) {
        const Cell& cell = cells[i];
        const FighterVO& player = characters.at({cell.level, cell.build});
        const FighterVO enemy = CreateMonsterVO(PowerUpMonster(*cell.monster, cell.difficulty), find);
        for (int f = 0; f < options.fights; ++f) {
          // Depends on the cell and the fight, not on the thread, so the number of cores does not
          // change the seeds. With --seed 1, cell 2 and fight 3 it is 1000003 + 20014 + 3 =
          // 1020020. Cells share no seed up to 10007 fights each; choosing other levels or builds
          // can renumber the cells and so change their seeds.
          const uint64_t seed = options.seed * 1'000'003 + i * 10'007 + static_cast<uint64_t>(f);
          tallies[i].add(Fight(player, enemy, seed));
          progress.step();
        }
      }
    });
  }
  for (auto& thread : pool) thread.join();

  if (options.csv) {
    std::printf("%s,fights,win%%,seconds,life left%%,undecided,errors\n",
                options.byMonster ? "level,difficulty,build,monster" : "level,difficulty,build");
  } else {
    std::printf("%d fights on %u cores; race %s in level gear; %s\n", static_cast<int>(total), threads,
                options.race.c_str(), options.shownOnly ? "monsters the map shows at each level" : "every monster");
    std::printf("%-44s %7s %7s %9s %7s %6s %6s\n", "level / difficulty / build", "fights", "won", "time", "life",
                "undec.", "errors");
  }
  // Keyed by a sort prefix, "|" and the label, so the map both merges cells that share a row and
  // puts the rows in order.
  std::map<std::string, Tally> rows;
  std::map<std::string, Tally> recommended;
  for (size_t i = 0; i < cells.size(); ++i) {
    const Cell& cell = cells[i];
    const std::string sep = options.csv ? "," : " / ";
    std::string label = std::to_string(cell.level) + sep + std::to_string(cell.difficulty) + " " +
                        std::string(DifficultyName(cell.difficulty)) + sep + cell.build->name;
    if (options.byMonster) label += sep + cell.monster->name;
    char key[32];
    // Zero-padded so that text order is number order: level 5, difficulty 2 and build 1 give
    // "0052001", ahead of level 10. The build's index is its distance from the start of Builds(),
    // which works because the cell points into that vector.
    std::snprintf(key, sizeof key, "%03d%d%03zu", cell.level, cell.difficulty,
                  static_cast<size_t>(cell.build - sim::Builds().data()));
    // Adding 100000 gives monster ids below 900000 six digits, so 7 becomes "100007" and sorts
    // before 12. Without --by-monster the monsters share a key and their fights add up.
    rows[std::string(key) + (options.byMonster ? std::to_string(100000 + cell.monster->id) : "") + "|" + label].add(
        tallies[i]);
    if (cell.recommended) {
      char level[16];
      std::snprintf(level, sizeof level, "%03d", cell.level);
      std::string suggested = std::to_string(cell.level) + sep + "recommended" + sep + cell.build->name;
      if (options.byMonster) suggested += sep + cell.monster->name;
      // The difficulty is left out, so a row can mix cells of several difficulties, and within a
      // level the rows follow the label's text, not the order of Builds().
      recommended[std::string(level) + "|" + suggested].add(tallies[i]);
    }
  }
  // The prefix holds digits alone, so the first "|" is the separator even if a label contains one.
  for (const auto& [key, tally] : rows) printRow(options, key.substr(key.find('|') + 1), tally);
  if (!options.csv) std::printf("\nAt the recommended difficulty, monsters no stronger than the character at Easy:\n");
  for (const auto& [key, tally] : recommended) printRow(options, key.substr(key.find('|') + 1), tally);
  long errors = 0;
  for (const auto& tally : tallies) errors += tally.errors;
  if (errors > 0) {
    // Cells are searched in order, so the error shown is the first by cell, not by time.
    for (const auto& tally : tallies)
      if (tally.errors > 0) {
        std::fprintf(stderr, "%ld fights stopped on a script error, the first: %s\n", errors, tally.firstError.c_str());
        break;
      }
    return 1;
  }
  (void)host;
  return 0;
}

/*
 * Reads a core script's whole text from the LUA folder under the resource folder, anew on each
 * call, and throws when the file cannot be opened.
 */
#include "tools/sim/SimHost.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace gloomward::sim {

std::string SimHost::coreScriptText(const std::string& name) {
  std::ifstream in(resources_ + "/LUA/" + name + ".txt");
  if (!in) throw std::runtime_error("Text not found location=LUA/" + name);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace gloomward::sim

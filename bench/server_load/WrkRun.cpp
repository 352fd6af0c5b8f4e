/*
 * Runs wrk once with a generated Lua script and turns its closing report into numbers. The script
 * carries the method, body and tokens, and its done() hook prints one marked line of key=value
 * pairs. runWrk() writes the script, waits for wrk with a time limit, deletes the script, and then
 * finds that line in the captured output and converts it. A non-zero exit, a timeout or a missing
 * key throws with the output attached.
 */
#include "WrkRun.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>

#include "ChildProcess.h"
#include "TextFiles.h"

namespace gloomward::bench {
namespace {

constexpr const char* RESULT_MARK = "gloomward-wrk";

// A Lua string literal of any bytes.
std::string luaString(const std::string& text) {
  std::string literal = "\"";
  for (const unsigned char c : text) {
    if (c == '"' || c == '\\' || c < 0x20 || c >= 0x7f) {
      // Three digits always, so that a digit after it is not read as part of it.
      char escape[5];
      // A newline, byte 10, becomes \010. The buffer holds just that: backslash, three digits and
      // the closing zero.
      std::snprintf(escape, sizeof escape, "\\%03u", c);
      literal += escape;
    } else {
      literal += static_cast<char>(c);
    }
  }
  return literal + "\"";
}

// Each thread starts at another token and takes the next one for each request. Prints one line
// of key=value pairs at the end. The tokens go in here, not on a command line anyone can read
// in the process list.
std::string script(const WrkRequest& request) {
  // The tokens become header values, so anything outside this alphabet, line breaks included, is
  // refused before a script exists. The message leaves the token itself out.
  for (const auto& token : request.tokens) {
    if (token.empty() || token.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_.") !=
                             std::string::npos) {
      throw std::runtime_error("A login token is no JWT (expected Base64url parts joined by dots)");
    }
  }
  std::string text = "wrk.method = " + luaString(request.method) + "\n";
  if (!request.body.empty()) {
    text += "wrk.body = " + luaString(request.body) + "\nwrk.headers[\"Content-Type\"] = \"application/json\"\n";
  }
  text += "local tokens = {";
  for (const auto& token : request.tokens) text += luaString(token) + ",";
  // wrk calls setup once per thread, which numbers them from 1, and request steps before it reads.
  // With 3 tokens, thread 1 starts at tokens[2], thread 2 at tokens[3] and thread 3, as 3 % 3 + 1
  // = 1, at tokens[1]. A single token is a fixed header, which spares the Lua call for each
  // request.
  text += R"(}
local threads = 0
setup = function(thread)
  threads = threads + 1
  thread:set("next_token", threads)
end
if #tokens == 1 then wrk.headers["jwt"] = tokens[1] end
if #tokens > 1 then
  request = function()
    next_token = next_token % #tokens + 1
    wrk.headers["jwt"] = tokens[next_token]
    return wrk.format()
  end
end
done = function(summary, latency, requests)
  local e = summary.errors
  io.write(string.format(")" +
          std::string(RESULT_MARK) +
          R"( requests=%d duration_us=%d p50_us=%d p99_us=%d socket_errors=%d bad_status=%d\n",
    summary.requests, summary.duration, latency:percentile(50), latency:percentile(99),
    e.connect + e.read + e.write + e.timeout, e.status))
end
)";
  return text;
}

// The file is created empty and restricted before the text goes in, so the tokens are never in it
// under wider permissions.
void writeOwnerOnly(const std::filesystem::path& file, const std::string& text) {
  std::ofstream(file).close();
  std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  writeText(file, text);
}

// Gives an empty map when the mark is absent. From "gloomward-wrk requests=500 p50_us=90" it makes
// requests 500 and p50_us 90; words without "=" are passed over.
std::map<std::string, long long> resultFields(const std::string& output) {
  std::map<std::string, long long> fields;
  const size_t at = output.find(std::string(RESULT_MARK) + " ");
  if (at == std::string::npos) return fields;
  std::istringstream line(output.substr(at, output.find('\n', at) - at));
  std::string pair;
  line >> pair;  // the mark
  while (line >> pair) {
    const size_t equals = pair.find('=');
    if (equals != std::string::npos) fields[pair.substr(0, equals)] = std::stoll(pair.substr(equals + 1));
  }
  return fields;
}

}  // namespace

WrkResult runWrk(const WrkRequest& request) {
  const auto scriptFile = request.folder / "wrk.lua";
  const auto output = request.folder / "wrk.out";
  writeOwnerOnly(scriptFile, script(request));
  // Output left by an earlier run in the same folder must not be taken for this one's.
  std::filesystem::remove(output);

  // wrk refuses fewer connections than threads, so the smaller number counts: 4 CPUs with 100
  // connections give 4 threads, with 2 connections 2. An empty CPU list still gives 1.
  const long threads = std::max<long>(1, std::min<long>(static_cast<long>(request.cpus.size()), request.connections));
  const std::string url = "https://127.0.0.1:" + std::to_string(request.port) + request.path;
  ChildProcess wrk({request.program.string(), "-t", std::to_string(threads), "-c", std::to_string(request.connections),
                    "-d", std::to_string(request.seconds) + "s", "-s", scriptFile.string(), url},
                   request.cpus, output);
  const auto limit = std::chrono::milliseconds((request.seconds + 60) * 1000LL);
  const auto code = wrk.waitFor(limit);
  // Deleted before the checks below can throw, so that the tokens don't stay on disk after a
  // failed run.
  std::filesystem::remove(scriptFile);
  const std::string text = readText(output);
  // No exit code means the limit passed; it compares unequal to 0 as well and is reported as
  // "hung".
  if (code != 0) {
    throw std::runtime_error("wrk " + url + (code ? " failed (exit code " + std::to_string(*code) + ")" : " hung") +
                             ":\n" + text);
  }
  const auto fields = resultFields(text);
  // Checked up front so that a missing figure is named along with wrk's output, rather than
  // failing in at() below.
  for (const char* key : {"requests", "duration_us", "p50_us", "p99_us", "socket_errors", "bad_status"}) {
    if (!fields.contains(key)) throw std::runtime_error("wrk printed no " + std::string(key) + ":\n" + text);
  }
  WrkResult result;
  result.requests = fields.at("requests");
  result.seconds = static_cast<double>(fields.at("duration_us")) / 1e6;
  result.p50Microseconds = static_cast<double>(fields.at("p50_us"));
  result.p99Microseconds = static_cast<double>(fields.at("p99_us"));
  result.socketErrors = fields.at("socket_errors");
  result.badStatus = fields.at("bad_status");
  return result;
}

}  // namespace gloomward::bench

/*
 * Writes fixed answers and a configuration into a folder, starts nginx on them and waits until it
 * answers over HTTPS. The port is picked first, because the configuration must name it.
 * writeAnswers() runs before configuration(): it makes the folders that the text refers to and
 * rejects paths that could not stand there unquoted. Each answer then has two halves that must
 * agree, a file under "answers" and a location with its content type.
 */
#include "NginxMirror.h"

#include <grp.h>
#include <pwd.h>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <unistd.h>

#include "FreePort.h"
#include "HttpsProbe.h"
#include "TextFiles.h"

namespace gloomward::bench {
namespace {

constexpr auto START_LIMIT = std::chrono::seconds(10);

// Characters that could end the string, escape, start a variable or break the line are refused
// rather than escaped.
std::string quoted(const std::string& text) {
  if (text.find_first_of("\"\\$\r\n") != std::string::npos) {
    throw std::runtime_error("Cannot put " + text + " into an nginx configuration");
  }
  return "\"" + text + "\"";
}

std::string quoted(const std::filesystem::path& path) { return quoted(path.string()); }

// Run by root, the master hands the workers to "nobody", who could not read the answers in an
// owner-only temporary folder; so they stay with the user who started the benchmark.
std::string workerUser() {
  // Only a master run by root can switch users, so otherwise the line is left out.
  if (::geteuid() != 0) return "";
  const passwd* user = ::getpwuid(::geteuid());
  const group* userGroup = ::getgrgid(::getegid());
  if (!user || !userGroup) throw std::runtime_error("Cannot name the user and group to run nginx's workers as");
  return "user " + std::string(user->pw_name) + " " + userGroup->gr_name + ";\n";
}

std::string configuration(const NginxSetup& setup, int port) {
  const auto& prefix = setup.folder;
  std::ostringstream text;
  // "daemon off" keeps the master as the very process that ChildProcess started; a daemon would
  // leave that process to exit, and running() would report a stopped nginx. The connection limit
  // leaves 64 spare, so the default 1000 becomes 1064.
  text << workerUser() << "daemon off;\n"
       << "master_process on;\n"
       << "worker_processes " << setup.workers << ";\n"
       << "pid " << quoted(prefix / "nginx.pid") << ";\n"
       << "error_log " << quoted(prefix / "error.log") << " warn;\n"
       << "events { worker_connections " << setup.maxConnections + 64 << "; }\n"
       << "http {\n"
       // Every request logged, as the game server logs every request.
       << "  access_log " << quoted(prefix / "access.log") << ";\n";
  // The built-in locations may be folders this user cannot write to, so each one is moved under
  // the prefix. nginx makes the last level itself, but "temp" must exist already.
  for (const char* kind : {"client_body", "proxy", "fastcgi", "uwsgi", "scgi"}) {
    text << "  " << kind << "_temp_path " << quoted(prefix / "temp" / kind) << ";\n";
  }
  // Connection reuse as the game server's: idle 5 s, at most 1000 requests a connection.
  text << "  keepalive_timeout 5s;\n"
       << "  keepalive_requests 1000;\n"
       << "  tcp_nodelay on;\n"
       << "  etag off;\n"
       << "  open_file_cache max=16;\n"
       << "  server {\n"
       << "    listen 127.0.0.1:" << port << " ssl;\n"
       << "    ssl_certificate " << quoted(setup.certificate) << ";\n"
       << "    ssl_certificate_key " << quoted(setup.privateKey) << ";\n"
       << "    ssl_protocols TLSv1.2 TLSv1.3;\n"
       << "    root " << quoted(prefix / "answers") << ";\n";
  for (const auto& answer : setup.answers) {
    // The files have no extension to derive a type from, so default_type decides the Content-Type
    // header. The "=" matches this exact path only.
    text << "    location = " << answer.path << " { default_type " << quoted(answer.contentType) << "; }\n";
  }
  text << "    location / { return 404; }\n"
       << "  }\n"
       << "}\n";
  return text.str();
}

void writeAnswers(const NginxSetup& setup) {
  // The whole path must match: "/info" passes, while "/a/b" and "/Info" are refused.
  const std::regex plainPath("/[a-z]+");
  std::filesystem::create_directories(setup.folder / "answers");
  std::filesystem::create_directories(setup.folder / "temp");
  for (const auto& answer : setup.answers) {
    if (!std::regex_match(answer.path, plainPath)) {
      throw std::runtime_error("nginx mirrors paths of one plain word only, not " + answer.path);
    }
    // The leading slash has to go: joined as an absolute path, "/info" would replace the folder
    // instead of extending it.
    writeText(setup.folder / "answers" / answer.path.substr(1), answer.body);
  }
}

}  // namespace

NginxMirror::NginxMirror(const NginxSetup& setup) : port_(freeLoopbackPort()) {
  // The first answer is also the one the start-up loop asks for.
  if (setup.answers.empty()) throw std::runtime_error("nginx needs at least one answer to mirror");
  writeAnswers(setup);
  const auto config = setup.folder / "nginx.conf";
  writeText(config, configuration(setup, port_));
  const auto errorLog = setup.folder / "error.log";
  // -e: the error log before the configuration is read, not the system's /var/log/nginx.
  process_ =
      std::make_unique<ChildProcess>(std::vector<std::string>{setup.program.string(), "-p", setup.folder.string(), "-c",
                                                              config.string(), "-e", errorLog.string()},
                                     setup.cpus, setup.folder / "nginx.out");

  const auto deadline = std::chrono::steady_clock::now() + START_LIMIT;
  for (;;) {
    // Asked before each probe, so an nginx that rejects its configuration is reported at once with
    // its log instead of after the time limit.
    if (!process_->running()) throw std::runtime_error("nginx stopped at start:\n" + readText(errorLog));
    try {
      // Any HTTP status ends the wait, since httpsRequest() throws only when no answer came. Until
      // nginx listens, the refused connection lands in the catch and the loop tries again.
      httpsRequest(port_, setup.answers.front().path, setup.certificate);
      return;
    } catch (const std::runtime_error&) {
      if (std::chrono::steady_clock::now() > deadline) {
        throw std::runtime_error("nginx did not answer within 10 s:\n" + readText(errorLog));
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

}  // namespace gloomward::bench

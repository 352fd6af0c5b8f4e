/*
 * Picks a handler for a request from a table of routes and makes sure that some answer is written.
 * dispatch decodes the path and tries the routes in the order they were added; the first that fits
 * both path and method goes to run. There the login token is checked if the route asks for it, and
 * the handler is called with the Call filled in so far. Exceptions from the token check, the store
 * or the handler end in run as plain-text answers.
 */
#include "server/http/Router.h"

#include "server/auth/TokenService.h"
#include "server/http/PercentEncoding.h"
#include "server/http/Responses.h"
#include "server/storage/Store.h"
#include "server/util/Clock.h"
#include "server/util/Log.h"

namespace gloomward::server {
namespace {

// Splits patterns and request paths alike, so both follow the same rules. The text must begin with
// "/", which is skipped. Empty segments are kept: "/" gives one empty segment, and "/chars/" gives
// "chars" and "", so it does not match the pattern "/chars".
std::vector<std::string> patternSegments(std::string_view pattern) {
  std::vector<std::string> segments;
  size_t start = 1;
  for (size_t slash = pattern.find('/', start); slash != std::string_view::npos; slash = pattern.find('/', start)) {
    segments.emplace_back(pattern.substr(start, slash - start));
    start = slash + 1;
  }
  segments.emplace_back(pattern.substr(start));
  return segments;
}

bool isParameter(const std::string& segment) { return !segment.empty() && segment[0] == ':'; }

// Gives the parameter values in pattern order, or nothing when the path does not fit. "/chars/:id"
// against "chars", "7" gives "7". A pattern without parameters gives an empty list, which still
// counts as a match. A parameter takes any segment, even an empty one.
std::optional<std::vector<std::string>> match(const std::vector<std::string>& pattern,
                                              const std::vector<std::string>& path) {
  if (pattern.size() != path.size()) return std::nullopt;
  std::vector<std::string> params;
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (isParameter(pattern[i])) {
      params.push_back(path[i]);
    } else if (pattern[i] != path[i]) {
      return std::nullopt;
    }
  }
  return params;
}

}  // namespace

std::optional<std::vector<std::string>> decodePathSegments(std::string_view target) {
  const std::string_view path = target.substr(0, target.find_first_of("?#"));
  if (path.empty() || path[0] != '/') return std::nullopt;
  std::vector<std::string> segments;
  for (const auto& raw : patternSegments(path)) {
    auto decoded = percentDecode(raw);
    if (!decoded) return std::nullopt;
    segments.push_back(std::move(*decoded));
  }
  return segments;
}

Router::Router(const TokenService& tokens, Store& store) : tokens_(tokens), store_(store) {}

void Router::add(Method method, Access access, std::string_view pattern, Handler handler) {
  routes_.push_back({method, access, patternSegments(pattern), std::move(handler)});
}

void Router::dispatch(const HttpRequest& request, HttpResponse& response) const {
  const auto path = decodePathSegments(request.target);
  if (!path) {
    sendText(response, 400, "Malformed request path: expected /segment/... with valid %XX escapes.");
    return;
  }
  // Other methods, such as PUT, leave this empty. An empty optional equals no route's method, so a
  // known path then ends in 405 and an unknown one in 404.
  const std::optional<Method> method = request.method == "GET"    ? std::optional(Method::Get)
                                       : request.method == "POST" ? std::optional(Method::Post)
                                                                  : std::nullopt;
  bool otherMethod = false;
  for (const auto& route : routes_) {
    auto params = match(route.segments, *path);
    if (!params) continue;
    // Keep looking: a later route may have the same path with the other method.
    if (route.method != method) {
      otherMethod = true;
      continue;
    }
    Call call{request, std::move(*params), 0, std::nullopt, 0};
    run(route, call, response);
    return;
  }
  if (otherMethod) {
    sendText(response, 405, "This endpoint does not answer " + request.method + ".");
  } else {
    sendText(response, 404, "No endpoint at this path.");
  }
}

void Router::run(const Route& route, Call& call, HttpResponse& response) const {
  try {
    if (route.access != Access::Public) {
      const TokenVerdict verdict = tokens_.verify(call.request.header("jwt"), unixSecondsNow());
      if (!verdict.accountId) {
        sendText(response, 401, refusalMessage(verdict.refusal));
        return;
      }
      // Read from the store on each call, so a changed generation ends older tokens at once, even
      // those that verify accepts.
      const auto generation = tokenGenerationOf(route.access, *verdict.accountId, call);
      if (!generation) {
        sendText(response, 401, "The account of this login token no longer exists. Log in again.");
        return;
      }
      // A generation the account no longer has: a new verification or a logout everywhere since.
      if (*generation != verdict.generation) {
        sendText(response, 401, refusalMessage(TokenRefusal::BadSignature));
        return;
      }
      call.accountId = *verdict.accountId;
    }
    route.handler(call, response);
  } catch (const HttpRefusal& refusal) {
    sendText(response, refusal.status(), refusal.what());
  } catch (const std::exception& error) {
    // The reason goes to the log only; the client gets a fixed text.
    logError(std::string("Request failed: ") + error.what());
    sendText(response, 500, "Internal server error.");
  }
}

// The account's token generation; on a PlayerWithCharacter route the call gets the character
// from the same read.
std::optional<std::string> Router::tokenGenerationOf(Access access, int64_t accountId, Call& call) const {
  if (access == Access::Player) return store_.tokenGenerationOf(accountId);
  auto found = store_.findAccountCharacter(accountId);
  if (!found) return std::nullopt;
  // Filled in before run compares the generations. On a mismatch run returns without calling the
  // handler, so the character goes no further.
  call.character = std::move(found->character);
  call.characterVersion = found->characterVersion;
  return std::move(found->tokenGeneration);
}

}  // namespace gloomward::server

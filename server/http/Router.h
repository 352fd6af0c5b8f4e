#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/http/HttpMessage.h"
#include "server/storage/Store.h"

namespace gloomward::server {

class TokenService;

enum class Method { Get, Post };

// Who may call a route: anyone, or a player with a good login token in the header "jwt";
// PlayerWithCharacter reads the player's character in the same step as the token's check.
enum class Access { Public, Player, PlayerWithCharacter };

// One request as a handler sees it.
struct Call {
  const HttpRequest& request;
  std::vector<std::string> params;  // decoded path segments of the pattern's ":name" parts, in order
  int64_t accountId = 0;            // the caller's account on player routes
  // On PlayerWithCharacter routes: the caller's character; nothing when the account has none yet.
  std::optional<StoredCharacter> character;
  int64_t characterVersion = 0;  // of the character's row: the same version, the same character
};

// A handler answers through the response, or throws HttpRefusal for a plain-text refusal.
using Handler = std::function<void(const Call&, HttpResponse&)>;

// Splits the path of a raw request target into its segments and percent-decodes each one on its
// own, so an encoded "/" or "?" stays inside its segment: "/chars/a%2Fb?x=1" gives "chars",
// "a/b". Nothing when the target is not a path, an escape is malformed, or it holds NUL, raw or
// escaped.
std::optional<std::vector<std::string>> decodePathSegments(std::string_view target);

// Finds the route of each request from its raw target, segment by segment (decoding the whole
// path before matching would let an encoded "/" change the route), checks the login token of
// player routes, and turns refusals and failures into plain-text answers.
class Router {
 public:
  Router(const TokenService& tokens, Store& store);

  // A pattern is a path whose segments are literals or ":name" parameters: "/chars/:id".
  void add(Method method, Access access, std::string_view pattern, Handler handler);

  // Answers every request: a route's own answer, or a plain-text 400, 401, 404, 405 or 500.
  void dispatch(const HttpRequest& request, HttpResponse& response) const;

 private:
  struct Route {
    Method method;
    Access access;
    std::vector<std::string> segments;
    Handler handler;
  };

  void run(const Route& route, Call& call, HttpResponse& response) const;
  std::optional<std::string> tokenGenerationOf(Access access, int64_t accountId, Call& call) const;

  const TokenService& tokens_;
  Store& store_;
  std::vector<Route> routes_;
};

}  // namespace gloomward::server

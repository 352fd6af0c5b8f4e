#pragma once

namespace gloomward {

// How long an idle HTTPS connection between the client and the game server is kept for a next
// request. The server closes a connection that has been idle longer than its keep-alive (its
// setting "keepAliveSeconds"); the client must stop reusing one sooner, or its next request
// goes out on a connection the server has already closed. Both sides count in whole seconds
// and round down (an idle time of 5.9 s is 5), so each limit lets a connection live up to a
// second longer than it says; the client keeps two seconds below the server for that and for
// the answer's travel.
inline constexpr long SERVER_KEEP_ALIVE_SECONDS = 5;
// The client's default limit (its setting "idleConnectionSeconds").
inline constexpr long CLIENT_IDLE_CONNECTION_SECONDS = SERVER_KEEP_ALIVE_SECONDS - 2;

}  // namespace gloomward

#pragma once

namespace gloomward::server {

// cpp-httplib listens with a backlog of 5 connections; the start-up road opens fifteen at
// once, and the kernel drops the SYNs beyond the backlog, which the client only sends again
// a second later. Finds this process's listening socket on `port` and listens on it again
// with the system's largest backlog (calling listen again only changes the backlog).
void widenListenBacklog(int port);

}  // namespace gloomward::server

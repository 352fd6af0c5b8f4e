#pragma once

#include "server/cli/CommandLine.h"

namespace gloomward::server {

// Each answers the process exit status; failures that stop the command throw.
int runServe(const ServeCommand& command);
int runAddAccount(const AddAccountCommand& command);
int runRemoveAccount(const RemoveAccountCommand& command);
int runLogoutEverywhere(const LogoutEverywhereCommand& command);

}  // namespace gloomward::server

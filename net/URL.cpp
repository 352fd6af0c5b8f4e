/*
 * Takes both base URLs from ServerSettings: IP_PROD once at static initialization, WS_URL() on
 * each call.
 */
#include "net/URL.h"

#include "net/ServerSettings.h"

namespace gloomward {

const std::string URL::IP_PROD = ServerSettings::build().url;

std::string URL::WS_URL() { return ServerSettings::effective().url; }

}  // namespace gloomward

#pragma once

namespace gloomward::server {

// How many CPUs this process may run on (its affinity), at least 1.
unsigned usableCores();

}  // namespace gloomward::server

#pragma once

namespace gloomward::bench {

// A port on 127.0.0.1 nobody listens on now, for a program that binds it a moment later.
int freeLoopbackPort();

}  // namespace gloomward::bench

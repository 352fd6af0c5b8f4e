#pragma once

namespace gloomward::server {

// One step of a driver's schema. Versions count from 1 and never change once released: a new
// need is a new migration. Both drivers number theirs alike, one version meaning one change.
struct Migration {
  int version;
  const char* description;
  const char* sql;
};

}  // namespace gloomward::server

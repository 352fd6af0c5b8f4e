#pragma once

#include <nlohmann/json.hpp>

#include "model/JsonFwd.h"

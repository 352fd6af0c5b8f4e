#pragma once

// cpp-httplib compiled with its OpenSSL half; the define must come before the header.
#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_OPENSSL_SUPPORT
#endif
#include <httplib.h>

#pragma once

// The Boost.Beast and Asio parts the front end is made of, with their usual short names.
#include <boost/asio/dispatch.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>

namespace gloomward::server {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = boost::beast::http;

// A connection's socket bound to its worker's own loop: no type-erased executor on every
// completion.
using WorkerSocket = asio::basic_stream_socket<asio::ip::tcp, asio::io_context::executor_type>;

using RequestParser = http::request_parser<http::string_body>;
using BeastRequest = http::request<http::string_body>;
using BeastResponse = http::response<http::string_body>;

}  // namespace gloomward::server
